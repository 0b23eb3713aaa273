// The frame around the main window: its menu bar, the toolbar Toolbar1 with its dispatch by key,
// and the status bar StatusBar1; it also sizes and places the window.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class MainWindow;
class QStatusBar;
class QToolBar;
class StatusClock;
class TextBox;

// What the menu entries and toolbar buttons run, besides the clipboard commands (which the
// frame runs itself on the focused control or on the remembered text box).
struct FrameCommands
{
    std::function<void()> newSubject;
    std::function<void()> printDataSheet;
    std::function<void()> exitProgram;
    std::function<void(const QString& windowName)> openWindow;
};

class MainFrame : public QObject
{
    Q_OBJECT
public:
    // Installs the menu bar, toolbar and status bar onto `window` and places it on the screen.
    // The frame is a child of the window and goes with it.
    MainFrame(MainWindow& window, FrameCommands commands);

    // Runs the action of the toolbar button whose key is `key`; a key that is none of the
    // eight runs nothing.
    void dispatchToolbarButton(const QString& key);

    QToolBar* toolbar() const { return toolbar_; }
    QStatusBar* statusBar() const { return statusBar_; }
    StatusClock* clock() const { return clock_; }

private:
    enum class Command { NewSubject, Print, Exit, OpenWindow, Cut, Copy, Paste };
    void run(Command command, const char* windowName);
    void giveFocusBack(TextBox* box);

    void buildMenuBar();
    void buildToolbar();
    void buildStatusBar();
    void placeWindow();

    MainWindow& window_;
    FrameCommands commands_;
    QToolBar* toolbar_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    StatusClock* clock_ = nullptr;
};
