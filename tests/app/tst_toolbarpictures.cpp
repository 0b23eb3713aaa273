// The toolbar shows the program's own pictures whatever icon theme the desktop has, and the
// windows share their icons: one program icon for all, one for each calculator at every opening.
#include "app/application.h"
#include "app/mainframe.h"
#include "app/mainwindow.h"
#include "app/pictures.h"
#include "app/startupwindow.h"
#include "app/windowregistry.h"
#include "common/appicon.h"
#include "testregistry.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <iterator>

namespace {

// The icon names a desktop theme offers for the office commands of a toolbar.
const char* const kThemedNames[] = {"document-new", "document-print", "edit-cut", "edit-copy",
                                    "edit-paste"};

// The colour of every icon of the stand-in theme: no picture of the program uses it.
const QColor kThemeColour(255, 0, 255);

// A small icon theme, written to a temporary folder and made the current theme for the
// fixture's life: each of its icons a magenta square with a black frame, at 16 and 22 pixels.
class StandInTheme
{
public:
    StandInTheme()
        : oldName_(QIcon::themeName()), oldPaths_(QIcon::themeSearchPaths()),
          oldFallback_(QIcon::fallbackThemeName())
    {
        const QDir root(dir_.path());
        const QString theme = root.filePath(QStringLiteral("standin"));
        QDir().mkpath(theme);
        QFile index(theme + QStringLiteral("/index.theme"));
        if (!index.open(QIODevice::WriteOnly))
            return;
        index.write("[Icon Theme]\nName=Stand-in\nComment=Icons the program must not show\n"
                    "Directories=16x16/actions,22x22/actions\n\n"
                    "[16x16/actions]\nSize=16\nContext=Actions\nType=Fixed\n\n"
                    "[22x22/actions]\nSize=22\nContext=Actions\nType=Fixed\n");
        index.close();
        for (const int size : {16, 22}) {
            const QString folder = theme + QStringLiteral("/%1x%1/actions").arg(size);
            QDir().mkpath(folder);
            QImage image(size, size, QImage::Format_ARGB32);
            image.fill(kThemeColour);
            {
                QPainter p(&image);
                p.setPen(Qt::black);
                p.drawRect(0, 0, size - 1, size - 1);
            }
            for (const char* name : kThemedNames)
                written_ &= image.save(folder + QLatin1Char('/') + QLatin1String(name) +
                                       QStringLiteral(".png"));
        }
        QIcon::setThemeSearchPaths({root.path()});
        QIcon::setThemeName(QStringLiteral("standin"));
        QIcon::setFallbackThemeName(QStringLiteral("standin"));
    }
    ~StandInTheme()
    {
        QIcon::setThemeName(oldName_);
        QIcon::setFallbackThemeName(oldFallback_);
        QIcon::setThemeSearchPaths(oldPaths_);
    }
    StandInTheme(const StandInTheme&) = delete;
    StandInTheme& operator=(const StandInTheme&) = delete;

    bool ready() const { return dir_.isValid() && written_; }

private:
    QTemporaryDir dir_;
    bool written_ = true;
    QString oldName_;
    QStringList oldPaths_;
    QString oldFallback_;
};

QImage argb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

bool hasColour(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).rgb() == colour.rgb() && image.pixelColor(x, y).alpha())
                return true;
    return false;
}

// Whether the opaque pixels of `picture` appear, unscaled and unchanged, somewhere in `shot`.
bool contains(const QImage& shot, const QImage& picture)
{
    for (int top = 0; top + picture.height() <= shot.height(); ++top)
        for (int left = 0; left + picture.width() <= shot.width(); ++left) {
            bool match = true;
            for (int y = 0; match && y < picture.height(); ++y)
                for (int x = 0; match && x < picture.width(); ++x)
                    if (qAlpha(picture.pixel(x, y)) == 255)
                        match =
                            (shot.pixel(left + x, top + y) | 0xff000000u) == picture.pixel(x, y);
            if (match)
                return true;
        }
    return false;
}

// A main window with its frame; the commands do nothing, only the pictures matter here.
struct Frame
{
    MainWindow window;
    MainFrame* frame = new MainFrame(window, FrameCommands{});
};

QStringList calculatorNames()
{
    return {"frmForm7", "frmForm8", "frmForm9"};
}

QStringList windowNames()
{
    return calculatorNames() + QStringList{"frmForm4", "frmForm3", "frmForm6", "frmForm10"};
}

} // namespace

class TestToolbarPictures : public QObject
{
    Q_OBJECT
private slots:
    void picturesAreDrawnInOneStyle_data();
    void picturesAreDrawnInOneStyle();
    void buttonShowsTheProgramsOwnPicture_data();
    void buttonShowsTheProgramsOwnPicture();
    void everyWindowSharesOneProgramIcon();
};

void TestToolbarPictures::picturesAreDrawnInOneStyle_data()
{
    QTest::addColumn<int>("picture");
    const char* const names[] = {"New Subject", "Print", "Cut", "Copy",
                                 "Paste",       "Bmi",   "Whr", "Bsa"};
    for (int i = 0; i < pictures::kImageListCount; ++i)
        QTest::newRow(names[i]) << i + 1;
}

void TestToolbarPictures::picturesAreDrawnInOneStyle()
{
    // Flat, opaque colours of the sixteen-colour palette, outlined in black.
    QFETCH(int, picture);
    static const QRgb palette[] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                   0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                   0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    const QImage image = argb(pictures::imageListPicture(picture).toImage());
    QCOMPARE(image.size(), QSize(16, 16));
    int black = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 0)
                continue;
            QCOMPARE(qAlpha(pixel), 255);
            const QRgb rgb = pixel & 0xffffffu;
            QVERIFY2(std::find(std::begin(palette), std::end(palette), rgb) != std::end(palette),
                     qPrintable(QStringLiteral("#%1 at %2,%3 is no palette colour")
                                    .arg(rgb, 6, 16, QLatin1Char('0'))
                                    .arg(x)
                                    .arg(y)));
            black += rgb == 0;
        }
    QVERIFY2(black >= 12, qPrintable(QStringLiteral("%1 black pixels").arg(black)));
}

void TestToolbarPictures::buttonShowsTheProgramsOwnPicture_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("picture");
    QTest::newRow("New Subject, though the theme has document-new") << "New Subject" << 1;
    QTest::newRow("Print, though the theme has document-print") << "Print" << 2;
    QTest::newRow("Cut, though the theme has edit-cut") << "Cut" << 3;
    QTest::newRow("Copy, though the theme has edit-copy") << "Copy" << 4;
    QTest::newRow("Paste, though the theme has edit-paste") << "Paste" << 5;
    QTest::newRow("Bmi") << "Bmi" << 6;
    QTest::newRow("Whr") << "Whr" << 7;
    QTest::newRow("Bsa") << "Bsa" << 8;
}

void TestToolbarPictures::buttonShowsTheProgramsOwnPicture()
{
    QFETCH(QString, key);
    QFETCH(int, picture);
    StandInTheme theme;
    QVERIFY(theme.ready());
    // The theme is live: a program asking it for the office icons gets its magenta squares.
    for (const char* name : kThemedNames) {
        const QIcon themed = QIcon::fromTheme(QLatin1String(name));
        QVERIFY2(!themed.isNull(), name);
        QVERIFY2(hasColour(argb(themed.pixmap(16, 16).toImage()), kThemeColour), name);
    }

    Frame f;
    QAction* action = nullptr;
    for (QAction* a : f.frame->toolbar()->actions())
        if (a->data().toString() == key)
            action = a;
    QVERIFY(action);
    auto* button = qobject_cast<QToolButton*>(f.frame->toolbar()->widgetForAction(action));
    QVERIFY(button);

    const QImage own = argb(pictures::imageListPicture(picture).toImage());
    QCOMPARE(argb(button->icon().pixmap(16, 16).toImage()), own);

    // And on the screen: the button as drawn holds the picture, pixel for pixel, and nothing
    // of the theme's.
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    const QImage shot = argb(button->grab().toImage());
    QVERIFY2(contains(shot, own), qPrintable(key + QStringLiteral(" does not show its picture")));
    QVERIFY2(!hasColour(shot, kThemeColour),
             qPrintable(key + QStringLiteral(" shows the theme's icon")));
}

void TestToolbarPictures::everyWindowSharesOneProgramIcon()
{
    const QIcon oldApplicationIcon = QApplication::windowIcon();
    QApplication::setWindowIcon(programIcon()); // as the program sets it when it starts
    {
        Application program([] {});
        program.showStartupWindow();
        const qint64 shared = programIcon().cacheKey();
        QVERIFY(shared != 0);
        QCOMPARE(program.startupWindow()->windowIcon().cacheKey(), shared);
        program.startupWindow()->beginButton()->click();
        QVERIFY(program.mainWindow());
        QCOMPARE(program.mainWindow()->windowIcon().cacheKey(), shared);

        // The reference windows show the program icon; each calculator shows its own, the
        // same one at every opening.
        WindowRegistry& registry = program.registry();
        QHash<QString, qint64> first;
        for (const QString& name : windowNames()) {
            registry.openWindow(name);
            QWidget* window = registry.window(name);
            QVERIFY2(window, qPrintable(name));
            first[name] = window->windowIcon().cacheKey();
            QVERIFY(first[name] != 0);
            if (!calculatorNames().contains(name))
                QCOMPARE(first[name], shared);
        }
        // A window closed and built afresh takes the same icon again, not a copy of its own.
        for (const QString& name : windowNames()) {
            QPointer<QWidget> old = registry.window(name);
            registry.closeWindow(name);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY2(old.isNull(), qPrintable(name));
            registry.openWindow(name);
            QVERIFY(registry.window(name));
            QCOMPARE(registry.window(name)->windowIcon().cacheKey(), first[name]);
        }
        // The same pictures as before, drawn at the title bar's size.
        QCOMPARE(registry.window("frmForm4")->windowIcon().pixmap(32, 32).toImage(),
                 programIcon().pixmap(32, 32).toImage());
    }
    QApplication::setWindowIcon(oldApplicationIcon);
}

#include "tst_toolbarpictures.moc"
PLIMETRA_REGISTER_TEST(TestToolbarPictures);
