// Cut, Copy and Paste between the desktop clipboard (plain text) and a text box's selection,
// for the Edit menus of the main window and the three other-measure windows and for the
// main window's toolbar.
#pragma once

#include <QString>

class QMenu;
class QMenuBar;
class QWidget;

namespace clipboard {

// The control that has the focus in `window`; while the menu bar holds the keyboard, the
// control the user was in before it.
QWidget* focusedControl(QWidget* window);

// Each command acts on `target` (the focused control, or the toolbar's remembered box). A target
// that is no text box (none, a button, an option, a list) shows reportInvalidSelection over
// `window` and leaves the clipboard and every box as they were. An empty selection is no
// failure: Cut and Copy then leave the clipboard without text.
void cutSelection(QWidget* window, QWidget* target);
void copySelection(QWidget* window, QWidget* target);
void pasteSelection(QWidget* window, QWidget* target);

// Adds the "&Edit" menu (object name `menuName`) with "Cut" (Ctrl+X), "Copy" (Ctrl+C) and
// "Paste" (Ctrl+V), named itemPrefix + "Cut" / "Copy" / "Paste", acting on the focused control
// of `window`.
QMenu* addEditMenu(QMenuBar* bar, QWidget* window, const QString& menuName,
                   const QString& itemPrefix);

} // namespace clipboard
