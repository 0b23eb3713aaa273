/*
 * Builds the Edit menu and runs its commands on the line edit the user was working in. Using the
 * menu bar can take the focus away from that box, so a focusChanged handler records the last other
 * control per window, and focusedControl falls back on that record. The commands take their target
 * as a parameter, cast it to QLineEdit and report an invalid selection if the cast fails.
 */
#include "common/clipboard.h"

#include "common/messages.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace clipboard {
namespace {

// The last control outside the menu bar that had the focus, per window.
QHash<const QWidget*, QPointer<QWidget>>& lastControls()
{
    static QHash<const QWidget*, QPointer<QWidget>> controls;
    return controls;
}

void trackFocus()
{
    // The initializer of a static runs once, so several windows calling addEditMenu share one
    // connection.
    static const bool connected = [] {
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
            if (now && !qobject_cast<QMenuBar*>(now) && !qobject_cast<QMenu*>(now))
                lastControls().insert(now->window(), now);
        });
        return true;
    }();
    Q_UNUSED(connected);
}

QLineEdit* textBox(QWidget* target)
{
    return qobject_cast<QLineEdit*>(target);
}

} // namespace

QWidget* focusedControl(QWidget* window)
{
    if (!window)
        return nullptr;
    QWidget* w = window->focusWidget();
    // The record holds a QPointer, so a control destroyed since, or a window without a record,
    // gives null, which the commands report as an invalid selection.
    if (qobject_cast<QMenuBar*>(w) || qobject_cast<QMenu*>(w))
        w = lastControls().value(window);
    return w;
}

void copySelection(QWidget* window, QWidget* target)
{
    QLineEdit* box = textBox(target);
    if (!box)
        return reportInvalidSelection(window);
    QClipboard* cb = QGuiApplication::clipboard();
    const QString text = box->selectedText();
    cb->clear();
    if (!text.isEmpty())
        cb->setText(text);
}

void cutSelection(QWidget* window, QWidget* target)
{
    QLineEdit* box = textBox(target);
    if (!box)
        return reportInvalidSelection(window);
    // Copying must come before the insert, which removes the selection that copySelection reads.
    copySelection(window, box);
    if (box->hasSelectedText())
        box->insert(QString()); // removes the selected characters, nothing else
}

void pasteSelection(QWidget* window, QWidget* target)
{
    QLineEdit* box = textBox(target);
    if (!box)
        return reportInvalidSelection(window);
    // Replaces the selection, or inserts at the caret; the box's maximum length cuts the rest.
    box->insert(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
}

QMenu* addEditMenu(QMenuBar* bar, QWidget* window, const QString& menuName,
                   const QString& itemPrefix)
{
    trackFocus();
    QMenu* menu = bar->addMenu(QStringLiteral("&Edit"));
    menu->setObjectName(menuName);
    struct Item
    {
        const char* caption;
        QKeySequence key;
        void (*run)(QWidget*, QWidget*);
    };
    const Item items[] = {
        {"Cut", QKeySequence(Qt::CTRL | Qt::Key_X), cutSelection},
        {"Copy", QKeySequence(Qt::CTRL | Qt::Key_C), copySelection},
        {"Paste", QKeySequence(Qt::CTRL | Qt::Key_V), pasteSelection},
    };
    for (const Item& item : items) {
        QAction* a = menu->addAction(QString::fromLatin1(item.caption));
        a->setObjectName(itemPrefix + QString::fromLatin1(item.caption));
        a->setShortcut(item.key);
        a->setShortcutContext(Qt::WindowShortcut);
        // The focused control is looked up when the action fires, not when the menu is built. The
        // function pointer is captured by value because items is local to this function, and with
        // window as the context object the connection ends when the window is destroyed.
        QObject::connect(a, &QAction::triggered, window,
                         [window, run = item.run] { run(window, focusedControl(window)); });
    }
    return menu;
}

} // namespace clipboard
