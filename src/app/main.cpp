// Plimetra: body composition from caliper skinfolds.
#include "app/application.h"
#include "common/appicon.h"
#include "common/caretblink.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plimetra"));
    QApplication::setWindowIcon(programIcon());
    // The program ends itself: by Exit, or by the close box of the start-up or main window.
    QApplication::setQuitOnLastWindowClosed(false);
    CaretBlinkLimiter caret; // an idle program does not keep waking to blink the caret
    Application program;
    program.showStartupWindow();
    return app.exec();
}
