// Opens and closes one reference window again and again, as a tester looking things up all day
// would, and prints the resident memory after the first round and after the last:
//   rounds=<n> rss_first_kib=<..> rss_last_kib=<..>
// Run it on a real X server: the title bar's icon and the window's mapping are part of the cost.
#include "app/application.h"
#include "app/mainwindow.h"
#include "app/startupwindow.h"
#include "app/windowregistry.h"
#include "common/appicon.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace {

long residentKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("VmRSS:\\s*(\\d+)"))
                                          .match(QString::fromLatin1(status.readAll()));
    return m.hasMatch() ? m.captured(1).toLong() : -1;
}

// Lets the window system catch up until `done` holds, or two seconds pass.
template <typename Done> bool settle(Done done)
{
    const QDeadlineTimer deadline(2000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// One opening of the window from the registry and one press of its Close button.
bool openAndClose(WindowRegistry& registry, const QString& name)
{
    registry.openWindow(name);
    QWidget* window = registry.window(name);
    if (!window ||
        !settle([window] { return window->windowHandle() && window->windowHandle()->isExposed(); }))
        return false;
    auto* close = window->findChild<QPushButton*>(QStringLiteral("Command1"));
    if (!close)
        return false;
    close->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return registry.window(name) == nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setWindowIcon(programIcon()); // as the program itself starts
    QApplication::setQuitOnLastWindowClosed(false);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 1000;
    const QString name = QStringLiteral("frmForm4"); // Directions

    Application program([] {});
    program.showStartupWindow();
    program.startupWindow()->beginButton()->click();
    MainWindow* main = program.mainWindow();
    if (!main ||
        !settle([main] { return main->windowHandle() && main->windowHandle()->isExposed(); })) {
        std::fprintf(stderr, "windowmemory: the main window did not come up\n");
        return 1;
    }

    if (!openAndClose(program.registry(), name)) {
        std::fprintf(stderr, "windowmemory: the window did not open and close\n");
        return 1;
    }
    const long first = residentKib();
    for (int i = 1; i < rounds; ++i)
        if (!openAndClose(program.registry(), name)) {
            std::fprintf(stderr, "windowmemory: round %d failed\n", i + 1);
            return 1;
        }
    std::printf("rounds=%d rss_first_kib=%ld rss_last_kib=%ld\n", rounds, first, residentKib());
    return 0;
}
