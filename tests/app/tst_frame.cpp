// The frame around the windows: start-up and hand-over, the main window's menus, toolbar and
// status bar, the window registry, and the end of the program.
#include "app/application.h"
#include "app/mainframe.h"
#include "app/mainwindow.h"
#include "app/pictures.h"
#include "app/startupwindow.h"
#include "app/statusclock.h"
#include "app/windowregistry.h"
#include "common/messages.h"
#include "common/textbox.h"
#include "common/twips.h"
#include "testregistry.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

namespace {

const char* const kWindowNames[] = {"frmForm7", "frmForm8", "frmForm9", "frmForm4",
                                    "frmForm3", "frmForm6", "frmForm10"};

// A plain window with one box, standing in for a window nobody has registered yet.
QWidget* standIn(const QString& name, int* built = nullptr)
{
    // The counter is optional. A test that passes one can tell how often the registry ran the
    // factory, which separates a reused window from a rebuilt one.
    if (built)
        ++*built;
    // Having no parent makes this a top-level window, so the tests that count
    // QApplication::topLevelWidgets() see it. The box below is its child and is deleted with it.
    auto* w = new QWidget;
    w->setObjectName(name);
    w->resize(200, 100);
    auto* box = new TextBox(QStringLiteral("txtProbe"), w);
    box->setGeometry(10, 10, 100, 24);
    return w;
}

// The program with its end recorded rather than carried out.
struct Program
{
    // Declared before app so that it is set up before the callback could run and is still there
    // while app is destroyed. The callback captures this, so a Program has to stay where it was
    // built.
    int ended = 0;
    Application app{[this] { ++ended; }};
    Program()
    {
        for (const char* n : kWindowNames) {
            // The factory captures this copy by value because it runs long after the loop has
            // ended.
            const QString name = QString::fromLatin1(n);
            if (!app.registry().isRegistered(name))
                app.registry().registerWindow(name, [name] { return standIn(name); });
        }
    }
    // Reaches the main window the way a user does, by a click on the start-up window's button.
    // Returns null if no main window appears or if it does not become active in time, so callers
    // check the result before going on.
    MainWindow* begin()
    {
        app.showStartupWindow();
        QTest::mouseClick(app.startupWindow()->beginButton(), Qt::LeftButton);
        MainWindow* main = app.mainWindow();
        if (main) {
            // Focus and key handling depend on the active window: QApplication::focusWidget() is
            // null while no window of the program is active. Waiting here saves each test from
            // doing so.
            main->activateWindow();
            if (!QTest::qWaitForWindowActive(main))
                return nullptr;
        }
        return main;
    }
};

// A bare main window with its frame, recording which command each entry runs.
struct RecordedFrame
{
    MainWindow window;
    QStringList ran;
    MainFrame* frame;
    RecordedFrame()
    {
        // Each command appends to ran instead of doing its work, and openWindow adds its argument,
        // as in "openWindow frmForm7". Comparing the whole list then shows which command ran, that
        // it ran once and that nothing else did.
        FrameCommands c;
        c.newSubject = [this] { ran << QStringLiteral("newSubject"); };
        c.printDataSheet = [this] { ran << QStringLiteral("printDataSheet"); };
        c.exitProgram = [this] { ran << QStringLiteral("exitProgram"); };
        c.openWindow = [this](const QString& n) { ran << QStringLiteral("openWindow ") + n; };
        frame = new MainFrame(window, c);
    }
    // Finds a button by the exact key stored in its action's data. Null means that no action
    // carries the key. An empty key would match a separator, whose data turns into an empty
    // string.
    QAction* toolAction(const QString& key) const
    {
        for (QAction* a : frame->toolbar()->actions())
            if (a->data().toString() == key)
                return a;
        return nullptr;
    }
};

// Records, when the start-up window hides, whether the main window was visible then.
class HandOverWatch : public QObject
{
public:
    // Must be set before the watch is installed, because the first Hide event follows this
    // pointer.
    Application* app = nullptr;
    bool hidden = false;
    bool mainVisibleThen = false;
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Only the first Hide counts. A later one, such as during deletion, would otherwise
        // overwrite the answer with the state of a later moment.
        if (e->type() == QEvent::Hide && !hidden) {
            hidden = true;
            mainVisibleThen = app->mainWindow() && app->mainWindow()->isVisible();
        }
        // Returning false passes the event on, so watching does not change the hand-over being
        // watched.
        return false;
    }
};

} // namespace

// Qt Test calls each private slot as a test and runs it once per row of the slot with the same
// name plus _data. As the class is declared in a .cpp file, its moc output has to be included at
// the end of the file, or the meta-object would be undefined at link time.
class TestFrame : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init() before every test and every data row. The clipboard is shared by the
    // whole process, so text left by an earlier row could otherwise make a later check pass.
    void init() { QGuiApplication::clipboard()->clear(); }

    void startupControls_data();
    void startupControls();
    void startupWindowFrame();
    void beginShowsMainWindowBeforeStartupGoes();
    void beginByAccessKey_data();
    void beginByAccessKey();
    void startupCloseBoxEndsProgram();
    void mainWindowPlacement();

    void menuBarCaptions();
    void menuEntryRunsItsCommand_data();
    void menuEntryRunsItsCommand();
    void menuEntryByKeyboard_data();
    void menuEntryByKeyboard();

    void toolbarItems();
    void imageListPictures();
    void toolbarButtonRunsItsCommand_data();
    void toolbarButtonRunsItsCommand();
    void keyDifferingInCaseOrBlankRunsNothing_data();
    void keyDifferingInCaseOrBlankRunsNothing();
    void toolbarClipboardActsOnTheBoxTheUserWasIn_data();
    void toolbarClipboardActsOnTheBoxTheUserWasIn();
    void toolbarPasteOnDisabledRememberedBox();
    void toolbarCopyBeforeAnyBoxLostFocus();
    void toolbarNewSubjectEmptiesTheMainWindow();
    void menuAndToolbarReachOneWindow();
    void toolbarClipboardGivesTheFocusBack_data();
    void toolbarClipboardGivesTheFocusBack();
    void openingAShownWindowBringsItForward_data();
    void openingAShownWindowBringsItForward();

    void statusBarPanels();
    void statusClockArmsForTheNextMinute_data();
    void statusClockArmsForTheNextMinute();
    void timePanelDropsSeconds_data();
    void timePanelDropsSeconds();

    void registryOneWindowPerName();
    void registryClosedWindowIsBuiltAfresh_data();
    void registryClosedWindowIsBuiltAfresh();
    void registryOpenLeavesMinimisedAndPlace();
    void registryLoadIsUnseen();
    void registryUnknownNameOpensNothing();
    void registryCloseAllUnloadsShownAndUnseen();

    void exitEndsEverything_data();
    void exitEndsEverything();
};

// The rows hold twips and the test converts them, so the expected pixels follow the same rounding
// as the window. At 96 dpi a pixel is 15 twips: Picture1's 3480 by 4230 becomes 232 by 282.
void TestFrame::startupControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("twipsRect");
    QTest::newRow("Picture1") << "Picture1"
                              << "frmForm2" << QRect(135, 135, 3480, 4230);
    // This position counts from Picture1's corner and not from the window's, since geometry() is
    // relative to the parent.
    QTest::newRow("Image1 inside Picture1") << "Image1"
                                            << "Picture1" << QRect(165, 150, 3105, 3900);
    QTest::newRow("Image2") << "Image2"
                            << "frmForm2" << QRect(3750, 135, 2970, 690);
    QTest::newRow("Label2") << "Label2"
                            << "frmForm2" << QRect(3960, 1860, 2655, 885);
    QTest::newRow("Label3") << "Label3"
                            << "frmForm2" << QRect(3990, 3045, 2775, 315);
    QTest::newRow("Label4") << "Label4"
                            << "frmForm2" << QRect(4065, 3315, 2460, 360);
    QTest::newRow("CmdBegin") << "CmdBegin"
                              << "frmForm2" << QRect(3855, 3915, 1290, 450);
}

void TestFrame::startupControls()
{
    QFETCH(QString, name);
    QFETCH(QString, parentName);
    QFETCH(QRect, twipsRect);
    StartupWindow w;
    auto* control = w.findChild<QWidget*>(name);
    QVERIFY(control);
    // The parent is checked first because the same geometry under another parent would be a
    // different place on the screen.
    QCOMPARE(control->parentWidget()->objectName(), parentName);
    QCOMPARE(control->geometry(),
             twips::rect(twipsRect.x(), twipsRect.y(), twipsRect.width(), twipsRect.height()));
}

void TestFrame::startupWindowFrame()
{
    StartupWindow w;
    QCOMPARE(w.objectName(), QStringLiteral("frmForm2"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Plimetra"));
    const Qt::WindowFlags flags = w.windowFlags();
    // The window type is a value within the masked bits, not a flag of its own. Qt::Tool shares
    // bits with Qt::Dialog and Qt::Popup, so a plain "flags & Qt::Tool" would also be true for a
    // dialog.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool); // kept off the task bar
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(w.minimumSize(), w.maximumSize()); // not resizable
    QCOMPARE(w.geometry(), twips::rect(1785, 1170, 6855, 4530));

    auto* label2 = w.findChild<QLabel*>(QStringLiteral("Label2"));
    QCOMPARE(label2->text(), QStringLiteral("The author of this software bears no responsibility "
                                            "for any problems incurred as a result of installing "
                                            "or using this software."));
    QVERIFY(label2->wordWrap());
    // Tested as a bit because the alignment may hold a vertical part as well; equality would tie
    // the test to that too.
    QVERIFY(label2->alignment() & Qt::AlignHCenter);
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Label3"))->text(),
             QStringLiteral("Visit the Plimetra web page at:"));
    auto* label4 = w.findChild<QLabel*>(QStringLiteral("Label4"));
    QCOMPARE(label4->text(), StartupWindow::kWebPageAddress);
    // The address is shown as plain, inert text: it is not read as rich text and can be neither
    // clicked nor selected. The width check below makes sure that it is not cut off in its label.
    QCOMPARE(label4->textFormat(), Qt::PlainText);
    QCOMPARE(label4->textInteractionFlags(), Qt::NoTextInteraction);
    QVERIFY(label4->fontMetrics().horizontalAdvance(label4->text()) <= label4->width());

    auto* begin = w.findChild<QPushButton*>(QStringLiteral("CmdBegin"));
    QCOMPARE(begin->text(), QStringLiteral("&Begin"));
    QCOMPARE(begin->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(begin->font().pointSizeF(), 9.75);
    QVERIFY(begin->font().bold());
    using pictures::PaintedPicture;
    // Both images are scaled to fill their areas, whereas Picture1 below keeps its natural size
    // and loses whatever does not fit.
    for (const char* picture : {"Image1", "Image2"}) {
        auto* image = w.findChild<PaintedPicture*>(QString::fromLatin1(picture));
        QVERIFY(image);
        QCOMPARE(image->fit(), PaintedPicture::Fit::Stretched);
    }
    auto* picture1 = w.findChild<PaintedPicture*>(QStringLiteral("Picture1"));
    QVERIFY(picture1);
    QCOMPARE(picture1->fit(), PaintedPicture::Fit::Unscaled);
    QCOMPARE(picture1->naturalSize(), QSize(640, 480)); // larger than the area: cut off
    QVERIFY(picture1->width() < 640 && picture1->height() < 480);
    // Each area shows a picture, not an empty face: many colours across its image.
    for (const char* picture : {"Picture1", "Image1", "Image2"}) {
        // grab() renders the widget although the window has not been shown yet. Every fourth pixel
        // in both directions is sampled, which is enough to tell a picture from a plain face with
        // its few colours; more than 8 must turn up.
        const QImage shown = w.findChild<QWidget*>(QString::fromLatin1(picture))->grab().toImage();
        QSet<QRgb> colours;
        for (int y = 0; y < shown.height(); y += 4)
            for (int x = 0; x < shown.width(); x += 4)
                colours.insert(shown.pixel(x, y));
        QVERIFY2(colours.size() > 8, picture);
    }

    // Keyboard focus can be read only once the window is shown and active. The button must have it
    // from the start, because beginByAccessKey sends Return and Space to whatever widget is
    // focused.
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(QApplication::focusWidget(), begin);
}

// Checks the order of the hand-over: the main window is on screen before the start-up window
// hides, so there is no moment without a visible window of the program.
void TestFrame::beginShowsMainWindowBeforeStartupGoes()
{
    Program p;
    p.app.showStartupWindow();
    // A QPointer, because the click below leads to the window's deletion and the test has to
    // notice that instead of following a dead pointer.
    QPointer<StartupWindow> startup = p.app.startupWindow();
    QVERIFY(startup && startup->isVisible());
    QVERIFY(!p.app.mainWindow());
    // Declared after p and so destroyed before it. Qt drops a destroyed filter object from the
    // objects it was watching.
    HandOverWatch watch;
    watch.app = &p.app;
    startup->installEventFilter(&watch);

    QTest::mouseClick(startup->beginButton(), Qt::LeftButton);

    // Checked without running the event loop first, so the hide must take place within the click
    // itself.
    QVERIFY(watch.hidden);
    QVERIFY(watch.mainVisibleThen);
    MainWindow* main = p.app.mainWindow();
    QVERIFY(main && main->isVisible());
    QCOMPARE(main->objectName(), QStringLiteral("frmForm1"));
    // The deletion may be deferred to the event loop, which QTRY_VERIFY keeps running while it
    // waits.
    QTRY_VERIFY(startup.isNull()); // unloaded, not merely hidden
    QCOMPARE(p.ended, 0);
    // The hand-over builds none of the measure windows: frmForm7 has no instance until something
    // opens or loads it.
    QCOMPARE(p.app.registry().window(QStringLiteral("frmForm7")), nullptr);
}

void TestFrame::beginByAccessKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Alt+B comes from the ampersand in the caption "&Begin". The other two rows rely on that
    // button holding the focus.
    QTest::newRow("Alt+B") << int(Qt::Key_B) << int(Qt::AltModifier);
    QTest::newRow("Return on the focused button") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("Space on the focused button") << int(Qt::Key_Space) << int(Qt::NoModifier);
}

void TestFrame::beginByAccessKey()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Program p;
    p.app.showStartupWindow();
    StartupWindow* startup = p.app.startupWindow();
    startup->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(startup));
    // The key goes to the focused widget, as a real key press would, so the test also depends on
    // the initial focus and not just on the button's handler.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_VERIFY(p.app.mainWindow() && p.app.mainWindow()->isVisible());
    QCOMPARE(p.ended, 0);
}

// Closing the start-up window without Begin ends the program, whereas Begin leaves ended at 0. The
// two ways of going away have to stay distinct, although the window disappears in both.
void TestFrame::startupCloseBoxEndsProgram()
{
    Program p;
    p.app.showStartupWindow();
    QPointer<StartupWindow> startup = p.app.startupWindow();
    startup->close();
    // The end is reported before close() returns, as no event loop runs in between.
    QCOMPARE(p.ended, 1);
    QVERIFY(!p.app.mainWindow());
    QTRY_VERIFY(startup.isNull());
}

void TestFrame::mainWindowPlacement()
{
    Program p;
    MainWindow* main = p.begin();
    QVERIFY(main);
    QToolBar* toolbar = p.app.mainFrame()->toolbar();
    // The origin is measured at the toolbar and not at the window, because the title bar and menu
    // bar lie above the client area that the stored position describes.
    QStatusBar* status = p.app.mainFrame()->statusBar();
    // The client area (toolbar to status bar) starts at 810, 630 and is 8175 x 6105 twips.
    QCOMPARE(toolbar->mapToGlobal(QPoint(0, 0)), twips::point(810, 630));
    QCOMPARE(toolbar->width(), twips::toPixels(8175));
    // The point at y = height() is the first row below the status bar, thus the lower edge of the
    // client area. Both twips values are summed before the conversion so that rounding happens
    // once: 630 + 6105 = 6735, which is 449 pixels at 96 dpi.
    QCOMPARE(status->mapToGlobal(QPoint(0, status->height())).y(), twips::toPixels(630 + 6105));
    QCOMPARE(toolbar->height(), twips::toPixels(390));
    QCOMPARE(status->height(), twips::toPixels(270));
    QCOMPARE(status->width(), twips::toPixels(8175));
    // QRect::bottom() is the last row inside the rectangle, so the strict comparison lets the two
    // bars touch but not overlap.
    QVERIFY(main->menuBar()->geometry().bottom() < toolbar->geometry().top());
}

void TestFrame::menuBarCaptions()
{
    RecordedFrame f;
    const QList<QAction*> menus = f.window.menuBar()->actions();
    const QStringList captions = {"&File", "&Edit", "&Other Measures", "&Information"};
    const QStringList names = {"mnuFile", "mnuEdit", "mnuMeas", "mnuInfo"};
    // This list and entryNames run in parallel, both indexed by menu and then by entry. The empty
    // caption in the File menu is its separator, which has the object name SL and counts as an
    // entry.
    const QList<QStringList> entries = {
        {"&New Subject", "&Print", "", "E&xit"},
        {"Cut", "Copy", "Paste"},
        {"Body &Mass Index", "&Waist to Hip Ratio", "Body &Surface Area"},
        {"&Directions", "&Site Descriptions", "&References"},
    };
    const QList<QStringList> entryNames = {
        {"mnuFileNew", "mnuFilePrint", "SL", "mnuFileExit"},
        {"mnuEditCut", "mnuEditCopy", "mnuEditPaste"},
        {"mnuMeasBmi", "mnuMeasWhr", "mnuMeasBsa"},
        {"mnuInfoDir", "mnuInfoSite", "mnuInfoRef"},
    };
    QCOMPARE(menus.size(), 4);
    for (int m = 0; m < 4; ++m) {
        QCOMPARE(menus[m]->text(), captions[m]);
        QCOMPARE(menus[m]->menu()->objectName(), names[m]);
        QCOMPARE(menus[m]->objectName(), names[m]); // the menu bar's entry is named as its menu
        const QList<QAction*> items = menus[m]->menu()->actions();
        QCOMPARE(items.size(), entries[m].size());
        for (int i = 0; i < items.size(); ++i) {
            QCOMPARE(items[i]->text(), entries[m][i]);
            QCOMPARE(items[i]->objectName(), entryNames[m][i]);
            // The separator goes through this check too, so it must be enabled, visible and not
            // checkable like the rest.
            QVERIFY(items[i]->isEnabled() && items[i]->isVisible() && !items[i]->isCheckable());
        }
    }
    QVERIFY(f.window.findChild<QAction*>(QStringLiteral("SL"))->isSeparator());
    // The submenu's own action is also found under mnuInfoRef, as the loop above has checked.
    // Asking for a QMenu here picks the menu and not that action.
    QMenu* references = f.window.findChild<QMenu*>(QStringLiteral("mnuInfoRef"));
    QVERIFY(references);
    QCOMPARE(menus[3]->menu()->actions().last(), references->menuAction());
    QCOMPARE(references->actions().size(), 2);
    QCOMPARE(references->actions()[0]->text(), QStringLiteral("&Body Fat Equations"));
    QCOMPARE(references->actions()[0]->objectName(), QStringLiteral("mnuRefBf"));
    QCOMPARE(references->actions()[1]->text(), QStringLiteral("&Other References"));
    QCOMPARE(references->actions()[1]->objectName(), QStringLiteral("mnuRefOther"));
    // toolbarClipboardGivesTheFocusBack presses Ctrl+C in the main window and relies on this
    // shortcut.
    QCOMPARE(f.window.findChild<QAction*>(QStringLiteral("mnuEditCopy"))->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+C")));
}

// One row for each entry that runs a command. References has none, since it opens a submenu; its
// two entries are listed instead. Cut, Copy and Paste act on text boxes and are tested through the
// toolbar.
void TestFrame::menuEntryRunsItsCommand_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("expected");
    QTest::newRow("File New Subject") << "mnuFileNew"
                                      << "newSubject";
    QTest::newRow("File Print") << "mnuFilePrint"
                                << "printDataSheet";
    QTest::newRow("File Exit") << "mnuFileExit"
                               << "exitProgram";
    QTest::newRow("Body Mass Index") << "mnuMeasBmi"
                                     << "openWindow frmForm7";
    QTest::newRow("Waist to Hip Ratio") << "mnuMeasWhr"
                                        << "openWindow frmForm8";
    QTest::newRow("Body Surface Area") << "mnuMeasBsa"
                                       << "openWindow frmForm9";
    QTest::newRow("Directions") << "mnuInfoDir"
                                << "openWindow frmForm4";
    QTest::newRow("Site Descriptions") << "mnuInfoSite"
                                       << "openWindow frmForm3";
    QTest::newRow("References Body Fat Equations") << "mnuRefBf"
                                                   << "openWindow frmForm6";
    QTest::newRow("References Other References") << "mnuRefOther"
                                                 << "openWindow frmForm10";
}

void TestFrame::menuEntryRunsItsCommand()
{
    QFETCH(QString, entry);
    QFETCH(QString, expected);
    RecordedFrame f;
    QAction* action = f.window.findChild<QAction*>(entry);
    QVERIFY(action);
    // trigger() needs no visible window, so this covers the link from entry to command alone. The
    // path through the keyboard is tested in menuEntryByKeyboard.
    action->trigger();
    QCOMPARE(f.ran, QStringList{expected});
}

void TestFrame::menuEntryByKeyboard_data()
{
    QTest::addColumn<QList<int>>("keys"); // the first with Alt
    QTest::addColumn<QString>("expected");
    // The letters are the ones after the ampersands in menuBarCaptions: "&File" and "E&xit" give
    // Alt+F X. The same letter may serve in two menus, as S does for Body Surface Area and Site
    // Descriptions, because the open menu decides.
    QTest::newRow("Alt+F N") << QList<int>{Qt::Key_F, Qt::Key_N} << "newSubject";
    QTest::newRow("Alt+F P") << QList<int>{Qt::Key_F, Qt::Key_P} << "printDataSheet";
    QTest::newRow("Alt+F X") << QList<int>{Qt::Key_F, Qt::Key_X} << "exitProgram";
    QTest::newRow("Alt+O M") << QList<int>{Qt::Key_O, Qt::Key_M} << "openWindow frmForm7";
    QTest::newRow("Alt+O W") << QList<int>{Qt::Key_O, Qt::Key_W} << "openWindow frmForm8";
    QTest::newRow("Alt+O S") << QList<int>{Qt::Key_O, Qt::Key_S} << "openWindow frmForm9";
    QTest::newRow("Alt+I D") << QList<int>{Qt::Key_I, Qt::Key_D} << "openWindow frmForm4";
    QTest::newRow("Alt+I S") << QList<int>{Qt::Key_I, Qt::Key_S} << "openWindow frmForm3";
    QTest::newRow("Alt+I R B") << QList<int>{Qt::Key_I, Qt::Key_R, Qt::Key_B}
                               << "openWindow frmForm6";
    QTest::newRow("Alt+I R O") << QList<int>{Qt::Key_I, Qt::Key_R, Qt::Key_O}
                               << "openWindow frmForm10";
}

void TestFrame::menuEntryByKeyboard()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, expected);
    RecordedFrame f;
    f.window.show();
    f.window.activateWindow();
    // Access keys act in the active window only, so a key sent too early would be lost.
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QTest::keyClick(&f.window, Qt::Key(keys[0]), Qt::AltModifier);
    for (int i = 1; i < keys.size(); ++i) {
        // Each further key goes to the popup that is in front at that moment. With Alt+I R B the R
        // goes to the Information menu, and B then goes to the popup that R leaves on top.
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key(keys[i]));
    }
    QTRY_COMPARE(f.ran, QStringList{expected});
    // A popup left open would catch the keys of the next row.
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

void TestFrame::toolbarItems()
{
    RecordedFrame f;
    QToolBar* toolbar = f.frame->toolbar();
    QCOMPARE(toolbar->objectName(), QStringLiteral("Toolbar1"));
    QVERIFY(!toolbar->isMovable());
    QCOMPARE(f.window.toolBarArea(toolbar), Qt::TopToolBarArea);
    const QList<QAction*> items = toolbar->actions();
    // Eight buttons and three separators, the latter at positions 0, 3 and 7.
    // toolbarNewSubjectEmptiesTheMainWindow takes action 1 as New Subject and so depends on the
    // leading separator.
    QCOMPARE(items.size(), 11);
    // Keys and tips are parallel to the toolbar's actions. An empty key marks a separator, for
    // which the remaining checks are skipped.
    const QStringList keys = {"", "New Subject", "Print", "",   "Cut", "Copy", "Paste",
                              "", "Bmi",         "Whr",   "Bsa"};
    const QStringList tips = {"",
                              "New Subject",
                              "Print",
                              "",
                              "Cut",
                              "Copy",
                              "Paste",
                              "",
                              "Body Mass Index",
                              "Waist to Hip Ratio",
                              "Body Surface Area"};
    for (int i = 0; i < 11; ++i) {
        QCOMPARE(items[i]->isSeparator(), keys[i].isEmpty());
        if (keys[i].isEmpty())
            continue;
        QCOMPARE(items[i]->data().toString(), keys[i]);
        QCOMPARE(items[i]->toolTip(), tips[i]);
        // The button must show its picture alone: either the action has no text, or the toolbar's
        // style hides it.
        QVERIFY(items[i]->text().isEmpty() || toolbar->toolButtonStyle() == Qt::ToolButtonIconOnly);
        QVERIFY(!items[i]->icon().pixmap(16, 16).isNull());
        auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(items[i]));
        QVERIFY(button);
        QCOMPARE(button->size(), twips::size(360, 330));
        // Cut, Copy and Paste take the focus on a click, so the text box being left becomes
        // record().lastTextBox, the box they act on. The other buttons take no focus, and the
        // user's place in the window is undisturbed. Giving the three Qt::NoFocus would make them
        // act on an earlier box.
        const bool clipboardButton = i >= 4 && i <= 6;
        QCOMPARE(button->focusPolicy(), clipboardButton ? Qt::ClickFocus : Qt::NoFocus);
    }
}

void TestFrame::imageListPictures()
{
    QList<QImage> seen;
    // The image list counts from 1, so the loop includes the last index. The two checks at the end
    // make sure that 0 and 9 give a null pixmap.
    for (int index = 1; index <= pictures::kImageListCount; ++index) {
        const QPixmap picture = pictures::imageListPicture(index);
        QCOMPARE(picture.size(), QSize(16, 16));
        // Converted to one format with alpha, so that the pixel checks and the comparison with the
        // images already seen do not depend on how the pixmap was stored.
        const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
        int transparent = 0, opaque = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QColor c = image.pixelColor(x, y);
                // Light grey stands for the background and must have become transparent.
                // QColor::rgb() leaves the alpha out, so a partly transparent light grey pixel
                // fails as well.
                if (c.alpha() == 0)
                    ++transparent;
                else if (c.rgb() == QColor(192, 192, 192).rgb())
                    QFAIL("light grey must be transparent");
                else
                    ++opaque;
            }
        // Of the 256 pixels at least one must be see-through and more than 16 drawn, which rules
        // out both a solid block and an almost empty picture.
        QVERIFY2(transparent > 0 && opaque > 16, qPrintable(QString::number(index)));
        QVERIFY(!seen.contains(image));
        seen << image;
    }
    QVERIFY(pictures::imageListPicture(0).isNull());
    QVERIFY(pictures::imageListPicture(9).isNull());
}

void TestFrame::toolbarButtonRunsItsCommand_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("New Subject") << "New Subject"
                                 << "newSubject";
    QTest::newRow("Print") << "Print"
                           << "printDataSheet";
    QTest::newRow("Bmi") << "Bmi"
                         << "openWindow frmForm7";
    QTest::newRow("Whr") << "Whr"
                         << "openWindow frmForm8";
    QTest::newRow("Bsa") << "Bsa"
                         << "openWindow frmForm9";
}

void TestFrame::toolbarButtonRunsItsCommand()
{
    QFETCH(QString, key);
    QFETCH(QString, expected);
    RecordedFrame f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QWidget* button = f.frame->toolbar()->widgetForAction(f.toolAction(key));
    // The key is tried twice, by a real click and then by a direct call, and both must run the
    // same command. The list is cleared in between, or the second comparison would find two
    // entries.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(f.ran, QStringList{expected});
    f.ran.clear();
    f.frame->dispatchToolbarButton(key);
    QCOMPARE(f.ran, QStringList{expected});
}

// Near misses of the eight keys, differing in case or blanks, and the empty key that separators
// have. They guard against matching that trims or ignores case.
void TestFrame::keyDifferingInCaseOrBlankRunsNothing_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("lower case new subject") << "new subject";
    QTest::newRow("New subject") << "New subject";
    QTest::newRow("trailing blank") << "New Subject ";
    QTest::newRow("leading blank") << " Print";
    QTest::newRow("no blank") << "NewSubject";
    QTest::newRow("PRINT") << "PRINT";
    QTest::newRow("cut") << "cut";
    QTest::newRow("Copy with blank") << "Copy ";
    QTest::newRow("paste") << "paste";
    QTest::newRow("BMI") << "BMI";
    QTest::newRow("whr") << "whr";
    QTest::newRow("Bsa with blank") << " Bsa";
    QTest::newRow("empty") << "";
}

void TestFrame::keyDifferingInCaseOrBlankRunsNothing()
{
    QFETCH(QString, key);
    messages::Recorder recorder;
    RecordedFrame f;
    // Known text, so that a change to the clipboard by a mistaken Cut or Copy would show.
    QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
    f.frame->dispatchToolbarButton(key);
    QCOMPARE(f.ran, QStringList());
    // No box has been remembered in this bare frame, and toolbarCopyBeforeAnyBoxLostFocus shows
    // that Cut, Copy and Paste then bring up a message. The absence of one shows that "cut", "Copy
    // " and "paste" were not taken for the real keys.
    QCOMPARE(recorder.messages.size(), 0);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("untouched"));
}

void TestFrame::toolbarClipboardActsOnTheBoxTheUserWasIn_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("weightAfter");
    QTest::addColumn<QString>("clipboardAfter");
    // The box holds "72.5" with "2." selected and the clipboard holds "8". Cut leaves "7" and "5",
    // giving "75"; Copy changes the clipboard alone; Paste puts "8" in place of the selection,
    // giving "785".
    QTest::newRow("Cut") << "Cut"
                         << "75"
                         << "2.";
    QTest::newRow("Copy") << "Copy"
                          << "72.5"
                          << "2.";
    QTest::newRow("Paste") << "Paste"
                           << "785"
                           << "8";
}

void TestFrame::toolbarClipboardActsOnTheBoxTheUserWasIn()
{
    QFETCH(QString, key);
    QFETCH(QString, weightAfter);
    QFETCH(QString, clipboardAfter);
    messages::Recorder recorder;
    Program p;
    MainWindow* main = p.begin();
    QVERIFY(main);
    auto* weight = main->findChild<TextBox*>(QStringLiteral("txtWeight"));
    auto* name = main->findChild<TextBox*>(QStringLiteral("txtName"));
    // The name box has the focus until this click, which makes it the remembered one. This is what
    // sets the trap: a command that used the box remembered before the button was clicked would
    // change the name.
    QTest::mouseClick(weight, Qt::LeftButton);
    QTest::keyClicks(weight, QStringLiteral("72.5"));
    // The arguments are start and length, so this selects "2." from "72.5".
    weight->setSelection(1, 2);
    QGuiApplication::clipboard()->setText(QStringLiteral("8"));
    QCOMPARE(main->record().lastTextBox.data(), name); // the box left by the click

    QToolBar* toolbar = p.app.mainFrame()->toolbar();
    QAction* action = nullptr;
    for (QAction* a : toolbar->actions())
        if (a->data().toString() == key)
            action = a;
    // A real click is needed here. It moves the focus out of the weight box, which is then
    // recorded before the command runs; a direct dispatchToolbarButton call would leave the name
    // box as the target.
    QTest::mouseClick(toolbar->widgetForAction(action), Qt::LeftButton);

    QCOMPARE(main->record().lastTextBox.data(), weight);
    QCOMPARE(weight->text(), weightAfter);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboardAfter);
    QCOMPARE(name->text(), QString());
    QCOMPARE(recorder.messages.size(), 0);
}

void TestFrame::toolbarPasteOnDisabledRememberedBox()
{
    messages::Recorder recorder;
    Program p;
    MainWindow* main = p.begin();
    QVERIFY(main);
    auto* biceps = main->findChild<TextBox*>(QStringLiteral("txtBiceps"));
    QTest::mouseClick(biceps, Qt::LeftButton);
    QTest::keyClicks(biceps, QStringLiteral("12.5"));
    // With everything selected, Paste replaces "12.5". Without this the result would be a mixture
    // of both numbers.
    biceps->selectAll();
    // The focus goes to an option, not a box: the biceps box stays the remembered one.
    QTest::mouseClick(main->findChild<QRadioButton*>(QStringLiteral("optMale")), Qt::LeftButton, {},
                      QPoint(5, 5));
    QCOMPARE(main->record().lastTextBox.data(), biceps);
    biceps->setEnabled(false); // as a later equation choice closes its row
    QGuiApplication::clipboard()->setText(QStringLiteral("9.5"));

    // Called directly so that no focus change comes first. The remembered box is used even though
    // it is now disabled and could not take the focus itself.
    p.app.mainFrame()->dispatchToolbarButton(QStringLiteral("Paste"));

    QCOMPARE(biceps->text(), QStringLiteral("9.5"));
    QCOMPARE(recorder.messages.size(), 0);
}

void TestFrame::toolbarCopyBeforeAnyBoxLostFocus()
{
    messages::Recorder recorder;
    Program p;
    MainWindow* main = p.begin();
    QVERIFY(main);
    // A box is remembered when it loses the focus. The name box has had the focus since the start
    // but has not lost it, so nothing is remembered yet.
    QVERIFY(main->record().lastTextBox.isNull());
    QGuiApplication::clipboard()->setText(QStringLiteral("the user's text"));
    // A click on the buttons would take the focus out of the name box and so make it the
    // remembered one. The direct calls keep the record empty.
    for (const char* key : {"Copy", "Cut", "Paste"})
        p.app.mainFrame()->dispatchToolbarButton(QString::fromLatin1(key));
    // One message for each of the three keys. Each belongs to the main window, and the clipboard
    // must come through even Cut and Copy unchanged.
    QCOMPARE(recorder.messages.size(), 3);
    for (const messages::Message& m : recorder.messages) {
        QCOMPARE(m.title, QStringLiteral("Invalid Selection"));
        QCOMPARE(m.parent.data(), main);
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("the user's text"));
}

void TestFrame::toolbarNewSubjectEmptiesTheMainWindow()
{
    Program p;
    MainWindow* main = p.begin();
    QVERIFY(main);
    auto* name = main->findChild<TextBox*>(QStringLiteral("txtName"));
    QTest::keyClicks(name, QStringLiteral("Ann"));
    QToolBar* toolbar = p.app.mainFrame()->toolbar();
    // Action 0 is a separator, so action 1 is the New Subject button.
    QTest::mouseClick(toolbar->widgetForAction(toolbar->actions()[1]), Qt::LeftButton);
    QCOMPARE(name->text(), QString());
    QTest::keyClicks(name, QStringLiteral("Bo"));
    main->findChild<QAction*>(QStringLiteral("mnuFileNew"))->trigger();
    QCOMPARE(name->text(), QString());
    QCOMPARE(QApplication::focusWidget(), name); // New Subject moves no focus
}

void TestFrame::menuAndToolbarReachOneWindow()
{
    Program p;
    MainWindow* main = p.begin();
    QVERIFY(main);
    main->findChild<QAction*>(QStringLiteral("mnuMeasBmi"))->trigger();
    QPointer<QWidget> bmi = p.app.registry().window(QStringLiteral("frmForm7"));
    QVERIFY(bmi && bmi->isVisible());
    QCOMPARE(bmi->objectName(), QStringLiteral("frmForm7"));
    TextBox* box = bmi->findChild<TextBox*>();
    QVERIFY(box);
    // The text marks this instance. A rebuilt window would have lost it, even if it happened to
    // lie at the same address.
    box->setText(QStringLiteral("70"));
    main->findChild<QAction*>(QStringLiteral("mnuMeasBmi"))->trigger();
    p.app.mainFrame()->dispatchToolbarButton(QStringLiteral("Bmi"));
    QCOMPARE(p.app.registry().window(QStringLiteral("frmForm7")), bmi.data());
    QCOMPARE(box->text(), QStringLiteral("70"));
    int bmiWindows = 0;
    // Adds 1 for each match. Counting the top-level windows also finds a second copy that the
    // registry does not know about, which a look at the registry alone would miss.
    for (QWidget* w : QApplication::topLevelWidgets())
        bmiWindows += w->objectName() == QLatin1String("frmForm7");
    QCOMPARE(bmiWindows, 1);
}

void TestFrame::statusBarPanels()
{
    RecordedFrame f;
    QStatusBar* status = f.frame->statusBar();
    QCOMPARE(status->objectName(), QStringLiteral("StatusBar1"));
    QCOMPARE(f.window.statusBar(), status);
    // Direct children only, so labels nested deeper in the bar do not count as panels. The index
    // used below is the order among the children; the x positions at the end confirm that it is
    // also the order on screen.
    const QList<QLabel*> panels =
        status->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(panels.size(), 3);
    const QLocale locale;
    // The minute or the date may turn while the test runs. Times taken before and after refresh()
    // enclose the moment it used, and either one is accepted: with 10:15:59.9 and 10:16:00.1 the
    // panel may show 10:15 or 10:16.
    const QDateTime before = QDateTime::currentDateTime();
    QCOMPARE(panels[0]->text(), QStringLiteral("Plimetra"));
    f.frame->clock()->refresh();
    const QDateTime after = QDateTime::currentDateTime();
    const QString format = StatusClock::minuteFormat(locale);
    QVERIFY(panels[1]->text() == locale.toString(before.time(), format) ||
            panels[1]->text() == locale.toString(after.time(), format));
    QVERIFY(panels[2]->text() == locale.toString(before.date(), QLocale::ShortFormat) ||
            panels[2]->text() == locale.toString(after.date(), QLocale::ShortFormat));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(panels[i]->alignment(), Qt::AlignCenter);
        QCOMPARE(panels[i]->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(panels[i]->font().pointSizeF(), 8.25);
        QVERIFY(panels[i]->font().bold());
    }
    QCOMPARE(panels[1]->minimumWidth(), twips::toPixels(1200));
    QCOMPARE(panels[2]->minimumWidth(), twips::toPixels(1200));
    // The layout places the panels when the window is shown, so their positions and widths mean
    // nothing earlier.
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QVERIFY(panels[0]->x() < panels[1]->x() && panels[1]->x() < panels[2]->x());
    QVERIFY(panels[0]->width() >= panels[0]->fontMetrics().horizontalAdvance("Plimetra"));
}

void TestFrame::statusClockArmsForTheNextMinute_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("later");
    QTest::addColumn<int>("expectedMsecs");
    const QDate day(2024, 3, 9);
    // The wait is the rest of the minute plus 25 ms: from 42.500 s there are 17500 ms left, making
    // 17525. The extra puts the timeout past the boundary, so one that comes slightly early still
    // reads the new minute.
    QTest::newRow("mid-minute") << QDateTime(day, QTime(10, 15, 42, 500))
                                << QDateTime(day, QTime(10, 16, 0, 25)) << 17500 + 25;
    // Shortly after a boundary the wait is almost a full minute: 60000 - 25 + 25 gives 60000 ms.
    QTest::newRow("just after a boundary") << QDateTime(day, QTime(10, 16, 0, 25))
                                           << QDateTime(day, QTime(10, 17, 0, 25)) << 59975 + 25;
    // With 10 ms left the wait is 35 ms, and the refresh must change the date panel along with the
    // time.
    QTest::newRow("last minute of the day turns the date")
        << QDateTime(day, QTime(23, 59, 59, 990)) << QDateTime(day.addDays(1), QTime(0, 0, 0, 15))
        << 10 + 25;
}

void TestFrame::statusClockArmsForTheNextMinute()
{
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, later);
    QFETCH(int, expectedMsecs);
    // The clock writes to these labels, so they are declared before it and outlive it.
    QLabel time, date;
    QDateTime clockTime = now;
    // The clock reads the time through this function. It captures clockTime by reference, so the
    // test moves time on by assigning to it and need not wait for a real minute.
    StatusClock clock(&time, &date, nullptr, [&clockTime] { return clockTime; });
    const QLocale locale;
    QCOMPARE(time.text(), locale.toString(now.time(), StatusClock::minuteFormat(locale)));
    QCOMPARE(date.text(), locale.toString(now.date(), QLocale::ShortFormat));
    // The checks up to here run before any call to refresh(), so construction alone must fill both
    // labels and start the timer. As the timer is single-shot, each refresh has to arm it again
    // with a new wait; a repeating one would keep the first interval, such as 17525 ms.
    QVERIFY(clock.timer().isSingleShot());
    QVERIFY(clock.timer().isActive());
    QCOMPARE(clock.timer().interval(), expectedMsecs);
    QCOMPARE(StatusClock::msecsToNextMinute(now.time()), expectedMsecs);

    clockTime = later;
    clock.refresh(); // what the timer's timeout runs
    QCOMPARE(time.text(), locale.toString(later.time(), StatusClock::minuteFormat(locale)));
    QCOMPARE(date.text(), locale.toString(later.date(), QLocale::ShortFormat));
    // Makes sure that the rows differ in the minute shown. Otherwise a label that was not updated
    // could pass the comparisons above.
    QVERIFY(time.text() != locale.toString(now.time(), StatusClock::minuteFormat(locale)));
    QVERIFY(clock.timer().isActive());
    QCOMPARE(clock.timer().interval(), StatusClock::msecsToNextMinute(later.time()));
}

void TestFrame::timePanelDropsSeconds_data()
{
    QTest::addColumn<QString>("locale");
    // The locales differ in their time formats, for instance in a 12-hour or 24-hour clock and in
    // whether something follows the seconds.
    QTest::newRow("C") << "C";
    QTest::newRow("en_US") << "en_US";
    QTest::newRow("de_DE") << "de_DE";
    QTest::newRow("en_GB") << "en_GB";
}

void TestFrame::timePanelDropsSeconds()
{
    QFETCH(QString, locale);
    const QLocale l(locale);
    const QString format = StatusClock::minuteFormat(l);
    // The digits are chosen so that "37" can come from the seconds only and "05" from the minutes
    // only. The last check catches the colon left behind when just the seconds are cut from
    // "14:05:37".
    const QString shown = l.toString(QTime(14, 5, 37), format);
    QVERIFY2(!shown.contains(QStringLiteral("37")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("05")), qPrintable(shown));
    QVERIFY2(!shown.endsWith(QLatin1Char(':')), qPrintable(shown));
}

void TestFrame::toolbarClipboardGivesTheFocusBack_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("afterCommand");
    QTest::addColumn<QString>("afterTyping"); // "1" typed on, in the box the focus is back in
    // The box holds "72.5" with "2." selected. Cut leaves the caret after the "7", so "1" makes
    // "715". After Copy the selection still stands and "1" replaces it, giving "715" too. Paste
    // leaves the caret after the "8", which gives "7815".
    QTest::newRow("Cut") << "Cut"
                         << "75"
                         << "715";
    QTest::newRow("Copy: the selection stays, and the typed key replaces it") << "Copy"
                                                                              << "72.5"
                                                                              << "715";
    QTest::newRow("Paste") << "Paste"
                           << "785"
                           << "7815";
}

// After the toolbar's Cut, Copy or Paste the tester types on in the box, and Ctrl+C there acts
// on it, as before the click.
void TestFrame::toolbarClipboardGivesTheFocusBack()
{
    QFETCH(QString, key);
    QFETCH(QString, afterCommand);
    QFETCH(QString, afterTyping);
    messages::Recorder recorder;
    Program p;
    MainWindow* main = p.begin();
    QVERIFY(main);
    // Keys sent to the QWindow are passed on to whichever widget has the focus. Sent to the box
    // directly they would arrive even if the focus had stayed on the button, and the test would
    // prove nothing.
    QWindow* window = main->windowHandle();
    auto* weight = main->findChild<TextBox*>(QStringLiteral("txtWeight"));
    QTest::mouseClick(weight, Qt::LeftButton);
    QTest::keyClicks(weight, QStringLiteral("72.5"));
    // From the end of "72.5" one Left puts the caret before the "5", and two with Shift extend the
    // selection back over ".", then "2".
    QTest::keyClick(window, Qt::Key_Left);
    QTest::keyClick(window, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(window, Qt::Key_Left, Qt::ShiftModifier); // "2." selected
    QCOMPARE(weight->selectedText(), QStringLiteral("2."));
    QGuiApplication::clipboard()->setText(QStringLiteral("8"));

    QToolBar* toolbar = p.app.mainFrame()->toolbar();
    QWidget* button = nullptr;
    for (QAction* a : toolbar->actions())
        if (a->data().toString() == key)
            button = toolbar->widgetForAction(a);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(weight->text(), afterCommand);
    QCOMPARE(main->record().lastTextBox.data(), weight);

    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(weight));
    QTest::keyClick(window, Qt::Key_1); // through the window, to whatever has the focus
    QCOMPARE(weight->text(), afterTyping);
    // Selects the "1" just typed, so the Ctrl+C that follows must put exactly that on the
    // clipboard and replace what the toolbar command left there.
    QTest::keyClick(window, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier); // the Edit menu's Copy
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1"));
    QCOMPARE(recorder.messages.size(), 0);
}

void TestFrame::openingAShownWindowBringsItForward_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<int>>("keys"); // the menu entry, the first with Alt; none: toolbar
    QTest::addColumn<QString>("toolbarKey");
    QTest::addColumn<bool>("minimised");
    QTest::newRow("Body Mass Index by Alt+O M")
        << "frmForm7" << QList<int>{Qt::Key_O, Qt::Key_M} << "" << false;
    QTest::newRow("Body Mass Index by its toolbar key")
        << "frmForm7" << QList<int>{} << "Bmi" << false;
    QTest::newRow("Waist to Hip Ratio by its toolbar key")
        << "frmForm8" << QList<int>{} << "Whr" << false;
    QTest::newRow("Body Surface Area by Alt+O S")
        << "frmForm9" << QList<int>{Qt::Key_O, Qt::Key_S} << "" << false;
    QTest::newRow("Directions by Alt+I D")
        << "frmForm4" << QList<int>{Qt::Key_I, Qt::Key_D} << "" << false;
    QTest::newRow("Other References by Alt+I R O")
        << "frmForm10" << QList<int>{Qt::Key_I, Qt::Key_R, Qt::Key_O} << "" << false;
    QTest::newRow("minimised Body Mass Index by its toolbar key stays minimised")
        << "frmForm7" << QList<int>{} << "Bmi" << true;
    QTest::newRow("minimised Waist to Hip Ratio by Alt+O W stays minimised")
        << "frmForm8" << QList<int>{Qt::Key_O, Qt::Key_W} << "" << true;
}

// A window opened again while it is shown behind the main window comes to the front with the
// keyboard; a minimised one stays minimised and the main window keeps the keyboard.
void TestFrame::openingAShownWindowBringsItForward()
{
    QFETCH(QString, name);
    QFETCH(QList<int>, keys);
    QFETCH(QString, toolbarKey);
    QFETCH(bool, minimised);
    Program p;
    MainWindow* main = p.begin();
    QVERIFY(main);
    // The first opening goes straight through the registry. Only the second one, by menu or
    // toolbar, is under test.
    p.app.registry().openWindow(name);
    QPointer<QWidget> shown = p.app.registry().window(name);
    QVERIFY(shown && shown->isVisible());
    if (minimised) {
        shown->showMinimized();
        QVERIFY(shown->isMinimized());
    }
    // Puts the main window in front and gives it the keyboard again. The opened window may have
    // taken both, and then its coming forward later would show nothing.
    main->raise();
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));

    if (keys.isEmpty()) {
        QToolBar* toolbar = p.app.mainFrame()->toolbar();
        for (QAction* a : toolbar->actions())
            if (a->data().toString() == toolbarKey)
                QTest::mouseClick(toolbar->widgetForAction(a), Qt::LeftButton);
    } else {
        QTest::keyClick(main, Qt::Key(keys[0]), Qt::AltModifier);
        for (int i = 1; i < keys.size(); ++i) {
            QTRY_VERIFY(QApplication::activePopupWidget());
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key(keys[i]));
        }
        // The menus must be gone before the active window is examined, as an open popup still
        // holds the keyboard.
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }

    QCOMPARE(p.app.registry().window(name), shown.data()); // the same window, not a new one
    QVERIFY(shown->isVisible());
    if (minimised) {
        QTest::qWait(100); // an activation would come by now
        QVERIFY(shown->isMinimized());
        // A minimised window could be made active without being restored, so this is checked apart
        // from isMinimized().
        QVERIFY(QApplication::activeWindow() != shown.data());
    } else {
        // The window system may report the activation later, hence the wait.
        QTRY_COMPARE(QApplication::activeWindow(), shown.data());
        QVERIFY(!shown->isMinimized());
        // Being active is not enough: the focus must be on a widget inside the window, so that the
        // user can type at once.
        QVERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == shown);
    }
}

void TestFrame::registryOneWindowPerName()
{
    WindowRegistry registry;
    int built = 0;
    registry.registerWindow("frmForm7", [&built] { return standIn("frmForm7", &built); });
    registry.openWindow("frmForm7");
    QWidget* first = registry.window("frmForm7");
    QVERIFY(first && first->isVisible());
    registry.openWindow("frmForm7");
    QCOMPARE(registry.window("frmForm7"), first);
    // load() hands back the instance already open, and the counter confirms that the factory did
    // not run for it.
    QCOMPARE(registry.load("frmForm7"), first);
    QCOMPARE(built, 1);
}

void TestFrame::registryClosedWindowIsBuiltAfresh_data()
{
    QTest::addColumn<QString>("how");
    // A window may close itself or be closed through the registry. The registry must notice the
    // first case although nobody tells it.
    QTest::newRow("its Close button calls close()") << "close";
    QTest::newRow("closeWindow") << "closeWindow";
}

void TestFrame::registryClosedWindowIsBuiltAfresh()
{
    QFETCH(QString, how);
    WindowRegistry registry;
    int built = 0;
    registry.registerWindow("frmForm9", [&built] { return standIn("frmForm9", &built); });
    registry.openWindow("frmForm9");
    // A QPointer, since the old window may be deleted at once or only later, and both are allowed.
    QPointer<QWidget> old = registry.window("frmForm9");
    old->findChild<TextBox*>()->setText(QStringLiteral("180"));
    if (how == QLatin1String("close"))
        old->close();
    else
        registry.closeWindow("frmForm9");
    QCOMPARE(registry.window("frmForm9"), nullptr); // forgotten at once
    // Either already deleted or still waiting for it, but in no case on screen.
    QVERIFY(!old || !old->isVisible());
    registry.openWindow("frmForm9");
    QWidget* fresh = registry.window("frmForm9");
    // While the old window still exists, no new one can have its address, so the comparison is
    // meaningful. If it is already gone, the pointer is null and the counter below supplies the
    // proof.
    QVERIFY(fresh && fresh != old.data());
    QCOMPARE(built, 2);
    QCOMPARE(fresh->findChild<TextBox*>()->text(), QString());
    // The old window may outlive the opening of the new one. When its deletion comes, the registry
    // must not clear the entry by name alone, as that would drop the fresh window.
    QTRY_VERIFY(old.isNull());                    // the closed instance is deleted
    QCOMPARE(registry.window("frmForm9"), fresh); // its deletion forgets nothing newer
}

void TestFrame::registryOpenLeavesMinimisedAndPlace()
{
    WindowRegistry registry;
    registry.registerWindow("frmForm8", [] { return standIn("frmForm8"); });
    registry.openWindow("frmForm8");
    QWidget* w = registry.window("frmForm8");
    w->move(321, 234);
    // Read back rather than taken from the numbers above, because the window system may place the
    // window differently.
    const QPoint place = w->pos();
    w->showMinimized();
    QVERIFY(w->windowState() & Qt::WindowMinimized);
    // Opening again neither restores a minimised window nor moves it. Qt still counts a minimised
    // window as visible, so isVisible() cannot tell the two states apart.
    registry.openWindow("frmForm8");
    QVERIFY(w->windowState() & Qt::WindowMinimized);
    QVERIFY(w->isVisible());
    QCOMPARE(w->pos(), place);
}

void TestFrame::registryLoadIsUnseen()
{
    WindowRegistry registry;
    int built = 0;
    registry.registerWindow("frmForm9", [&built] { return standIn("frmForm9", &built); });
    // load() builds a window without showing it, so its boxes can be used while the user sees
    // nothing. A later openWindow shows this same instance with its contents kept.
    QWidget* loaded = registry.load("frmForm9");
    QVERIFY(loaded);
    QVERIFY(!loaded->isVisible());
    loaded->findChild<TextBox*>()->setText(QStringLiteral("read by the sheet"));
    registry.openWindow("frmForm9");
    QCOMPARE(registry.window("frmForm9"), loaded);
    QVERIFY(loaded->isVisible());
    QCOMPARE(built, 1); // its load ran once
    QCOMPARE(loaded->findChild<TextBox*>()->text(), QStringLiteral("read by the sheet"));
}

void TestFrame::registryUnknownNameOpensNothing()
{
    WindowRegistry registry;
    // The count shows that an unknown name does not create a stray window either, which the null
    // results alone would not reveal.
    const int before = QApplication::topLevelWidgets().size();
    registry.openWindow("frmForm7");
    QCOMPARE(registry.load("frmForm7"), nullptr);
    QCOMPARE(registry.window("frmForm7"), nullptr);
    QCOMPARE(QApplication::topLevelWidgets().size(), before);
}

void TestFrame::registryCloseAllUnloadsShownAndUnseen()
{
    WindowRegistry registry;
    registry.registerWindow("frmForm7", [] { return standIn("frmForm7"); });
    registry.registerWindow("frmForm9", [] { return standIn("frmForm9"); });
    registry.openWindow("frmForm7");
    QPointer<QWidget> shown = registry.window("frmForm7");
    QPointer<QWidget> unseen = registry.load("frmForm9");
    registry.closeAll();
    // No event loop runs between closeAll() and these checks, so it must delete the windows before
    // it returns. A deferred deletion, which the single close tests allow, would fail here.
    QVERIFY(shown.isNull());
    QVERIFY(unseen.isNull());
    QCOMPARE(registry.window("frmForm7"), nullptr);
    QCOMPARE(registry.window("frmForm9"), nullptr);
}

void TestFrame::exitEndsEverything_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("File Exit") << "exit";
    QTest::newRow("File Exit by Alt+F X") << "keys";
    QTest::newRow("the main window's close box") << "closeBox";
}

void TestFrame::exitEndsEverything()
{
    QFETCH(QString, how);
    messages::Recorder recorder;
    Program p;
    MainWindow* mainWindow = p.begin();
    QVERIFY(mainWindow);
    // Exit deletes the main window, so from here on the test goes through this guarded pointer.
    QPointer<MainWindow> main = mainWindow;
    p.app.registry().openWindow("frmForm7");
    p.app.registry().openWindow("frmForm4");
    QPointer<QWidget> bmi = p.app.registry().window("frmForm7");
    QPointer<QWidget> directions = p.app.registry().window("frmForm4");
    // A window loaded but not shown is not closed by any user action, yet it must go with the
    // others when the program ends.
    QPointer<QWidget> unseen = p.app.registry().load("frmForm9");
    QVERIFY(bmi && directions && unseen);
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));

    if (how == QLatin1String("exit")) {
        main->findChild<QAction*>(QStringLiteral("mnuFileExit"))->trigger();
    } else if (how == QLatin1String("keys")) {
        QTest::keyClick(main, Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_X);
        // The menu may run its entry from the event loop, so this way needs a wait. The other two
        // must have ended the program when the call returns.
        QTRY_COMPARE(p.ended, 1);
    } else {
        main->close();
    }

    // Exactly one end is reported on each path, even where ending the program closes the main
    // window, whose close box ends the program as well.
    QCOMPARE(p.ended, 1);
    QVERIFY(bmi.isNull());
    QVERIFY(directions.isNull());
    QVERIFY(unseen.isNull());
    // The main window may be deleted later than the others, but it must be hidden at once. The
    // wait that follows then requires it to be deleted too.
    QVERIFY(!main || !main->isVisible());
    QTRY_VERIFY(main.isNull());
    QCOMPARE(recorder.messages.size(), 0);
}

#include "tst_frame.moc"
PLIMETRA_REGISTER_TEST(TestFrame);
