// The program's multi-line box: a QTextEdit that takes plain text alone from every paste (keys,
// context menu, middle click) and drop, and takes nothing from data that holds no text.
#pragma once

#include <QTextEdit>

class PlainTextArea : public QTextEdit
{
    Q_OBJECT
public:
    explicit PlainTextArea(QWidget* parent = nullptr);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
