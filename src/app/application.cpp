#include "app/application.h"

#include "app/appwindows.h"
#include "app/mainframe.h"
#include "app/mainwindow.h"
#include "app/printcommand.h"
#include "app/startupwindow.h"
#include "common/nestedloop.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>

Application::Application(EndProcess endProcess, QObject* parent)
    : QObject(parent), endProcess_(std::move(endProcess))
{
    if (!endProcess_)
        endProcess_ = [] { QCoreApplication::exit(0); };
    registerProgramWindows(registry_, measureValues_);
}

Application::~Application()
{
    registry_.closeAll();
    delete main_.data();
    delete startup_.data();
}

StartupWindow* Application::startupWindow() const
{
    return startup_;
}

MainWindow* Application::mainWindow() const
{
    return main_;
}

MainFrame* Application::mainFrame() const
{
    return frame_;
}

void Application::showStartupWindow()
{
    if (!startup_) {
        startup_ = new StartupWindow;
        startup_->installEventFilter(this);
        connect(startup_->beginButton(), &QPushButton::clicked, this, &Application::openMainWindow);
    }
    startup_->show();
}

void Application::openMainWindow()
{
    if (main_)
        return;
    main_ = new MainWindow;
    MainWindow& window = *main_;
    FrameCommands commands;
    commands.newSubject = [&window] { window.newSubject(); };
    commands.printDataSheet = [this, &window] { printDataSheetCommand(window, registry_); };
    commands.exitProgram = [this] { exitProgram(); };
    commands.openWindow = [this](const QString& name) { registry_.openWindow(name); };
    frame_ = new MainFrame(window, std::move(commands));
    main_->installEventFilter(this);
    main_->show();

    // The main window is shown before the start-up window goes. This runs inside Begin's
    // click, so the start-up window is deleted once the click has been handled.
    if (startup_) {
        startup_->removeEventFilter(this);
        startup_->hide();
        startup_->deleteLater();
        startup_.clear();
    }
}

void Application::exitProgram()
{
    // Exit from inside a message box's loop would delete the windows under the box: refused,
    // like every close while a box is up.
    if (ending_ || nestedloop::running())
        return;
    ending_ = true;
    // No close events: no handler of any window runs any more.
    registry_.closeAll();
    for (QWidget* w :
         {static_cast<QWidget*>(main_.data()), static_cast<QWidget*>(startup_.data())}) {
        if (w) {
            w->removeEventFilter(this);
            w->hide();
            w->deleteLater(); // exitProgram may run inside one of the main window's menus
        }
    }
    endProcess_();
}

bool Application::eventFilter(QObject* watched, QEvent* event)
{
    // No window closes while a message box runs over the program.
    if (event->type() == QEvent::Close && nestedloop::refuseClose(event))
        return true;
    // The close box of the start-up window (before Begin) or of the main window ends the
    // program, with every window still loaded.
    if (event->type() == QEvent::Close && !ending_ &&
        (watched == startup_.data() || watched == main_.data()))
        exitProgram();
    return QObject::eventFilter(watched, event);
}
