// The program's run: the start-up window, the hand-over to the main window (openMainWindow),
// the window registry behind the menus and toolbar, and the end (exitProgram).
#pragma once

#include "app/windowregistry.h"
#include "measures/values.h"

#include <QObject>
#include <QPointer>

#include <functional>

class MainFrame;
class MainWindow;
class StartupWindow;

class Application : public QObject
{
    Q_OBJECT
public:
    using EndProcess = std::function<void()>;

    // `endProcess` ends the event loop (QCoreApplication::exit when none is given); tests
    // record it instead.
    explicit Application(EndProcess endProcess = {}, QObject* parent = nullptr);
    ~Application() override;

    // Shows frmForm2, the first and only window at start.
    void showStartupWindow();
    // "&Begin": builds and shows the main window in its start state, then unloads frmForm2.
    void openMainWindow();
    // Closes every window, shown or loaded unseen, and ends the program at once; refused while
    // a message box runs.
    void exitProgram();

    WindowRegistry& registry() { return registry_; }
    StartupWindow* startupWindow() const;
    MainWindow* mainWindow() const;
    MainFrame* mainFrame() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EndProcess endProcess_;
    measures::MeasureValues measureValues_;
    WindowRegistry registry_;
    QPointer<StartupWindow> startup_;
    QPointer<MainWindow> main_;
    QPointer<MainFrame> frame_;
    bool ending_ = false;
};
