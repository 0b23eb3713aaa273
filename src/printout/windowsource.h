// A SheetSource over real windows: the texts of boxes (QLineEdit) and lists (QComboBox) found
// by object name, and the record's texts through a callback. Windows other than the main one
// come from a loader that loads a window unseen when it is not loaded.
#pragma once

#include "printout/datasheet.h"

#include <QString>

#include <functional>

class QWidget;

namespace printout {

class WindowSource : public SheetSource
{
public:
    using Loader = std::function<QWidget*(const QString& windowName)>;
    using RecordReader = std::function<QString(RecordField)>;

    WindowSource(QWidget& mainWindow, Loader loader, RecordReader record);

    QString controlText(const char* window, const char* control) override;
    QString recordText(RecordField field) override { return record_(field); }

private:
    QWidget& mainWindow_;
    Loader loader_;
    RecordReader record_;
};

} // namespace printout
