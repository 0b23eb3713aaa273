/*
 * Finds the text of a named control, first choosing the window and then searching its children,
 * boxes before lists.
 */
#include "printout/windowsource.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace printout {

WindowSource::WindowSource(QWidget& mainWindow, Loader loader, RecordReader record)
    : mainWindow_(mainWindow), loader_(std::move(loader)), record_(std::move(record))
{
}

QString WindowSource::controlText(const char* window, const char* control)
{
    const QString windowName = QString::fromUtf8(window);
    // The loader is not asked for the main window itself.
    QWidget* owner = windowName == mainWindow_.objectName() ? &mainWindow_ : loader_(windowName);
    if (!owner)
        return {};
    const QString name = QString::fromUtf8(control);
    if (const auto* box = owner->findChild<QLineEdit*>(name))
        return box->text();
    if (const auto* list = owner->findChild<QComboBox*>(name))
        return list->currentText(); // empty while nothing is chosen
    // A missing control reads the same as an empty box.
    return {};
}

} // namespace printout
