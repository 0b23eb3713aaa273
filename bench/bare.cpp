// The baseline for start-up time and memory: the least a Qt Widgets program does to show a window.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Plimetra bench bare"));
    window.resize(457, 302); // the start-up window's size
    window.show();
    return app.exec();
}
