// What the three other-measure windows share: their frame, place, menu, buttons, boxes,
// fonts, focus order, and that Enter and Esc press no button.
#include "testregistry.h"

#include "measuretest.h"

#include "common/fonts.h"
#include "common/twips.h"
#include "measures/bmiwindow.h"
#include "measures/bsawindow.h"
#include "measures/whrwindow.h"

#include <QClipboard>
#include <QGroupBox>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace measuretest;

namespace {

// Builds the three measure windows one at a time and holds each against a table row of expected
// names, sizes, menu captions and tab order. The rows of frameAndPlace_data() also feed the cases
// whose data functions call it, so a window's expectations stand in one place. Cases find controls
// by object name, drive them with simulated keys and clicks, and read the outcome from text boxes,
// the clipboard or recorded message boxes. Except in closeButtonUnloads(), window_ owns the window
// under test. These windows delete themselves on close, so a case that closes one has to keep
// window_ from deleting it again.
enum class Kind { Bmi, Whr, Bsa };

// The caller owns the window returned. Each window is given just its own part of the values. The
// switch has no default, so a compiler can warn when Kind gains a value that is not handled here;
// nullptr is left for a value outside the enum.
QMainWindow* make(Kind kind, measures::MeasureValues& values)
{
    switch (kind) {
    case Kind::Bmi:
        return new measures::BmiWindow(values.bmi);
    case Kind::Whr:
        return new measures::WhrWindow(values.whr);
    case Kind::Bsa:
        return new measures::BsaWindow(values.bsa);
    }
    return nullptr;
}

// A valid pair of inputs for each window.
struct Inputs
{
    QString first;
    QString second;
};

// The two texts go into the first two entries of a row's tabOrder, in that order. The scale of the
// second differs by window: 1.75 for Bmi but 175 for Bsa.
Inputs validInputs(Kind kind)
{
    switch (kind) {
    case Kind::Bmi:
        return {"70", "1.75"};
    case Kind::Whr:
        return {"80", "97"};
    case Kind::Bsa:
        return {"70", "175"};
    }
    return {};
}

} // namespace

// Lets QTest carry a Kind in a data column and QFETCH read it back. The macro specialises a Qt
// template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Kind)

class TestMeasureWindows : public QObject
{
    Q_OBJECT

private slots:
    // Default-constructed QLocale objects then use a point as decimal separator whatever the
    // machine's settings, matching inputs such as 1.75.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    // QTest runs this after each data row. Deleting the window comes first; the second step then
    // destroys whatever was queued with deleteLater(), so that no leftover object reaches the next
    // row.
    void cleanup()
    {
        window_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void frameAndPlace_data();
    void frameAndPlace();
    // QFETCH reads just the columns a case names, so the full table can serve cases that need two
    // or three of them. A row added to frameAndPlace_data() runs in each case that borrows it.
    void editMenu_data() { frameAndPlace_data(); }
    void editMenu();
    void buttonsAndBoxes_data() { frameAndPlace_data(); }
    void buttonsAndBoxes();
    void tabOrderFromOpeningFocus_data() { frameAndPlace_data(); }
    void tabOrderFromOpeningFocus();
    void enterAndEscPressNoButton_data() { frameAndPlace_data(); }
    void enterAndEscPressNoButton();
    void accessKeyAnalyzes_data() { frameAndPlace_data(); }
    void accessKeyAnalyzes();
    void ctrlCCopiesFromThisWindowsBox_data() { frameAndPlace_data(); }
    void ctrlCCopiesFromThisWindowsBox();
    void iconsAreTheirOwn();
    void raisedSquareFollowsItsUnit_data();
    void raisedSquareFollowsItsUnit();
    void closeButtonUnloads_data() { frameAndPlace_data(); }
    void closeButtonUnloads();

private:
    // The new window is constructed before reset() deletes the former one, so two exist for a
    // moment. The pointer returned is borrowed: it goes stale at the next build(), at cleanup() or
    // when the window closes.
    QMainWindow* build(Kind kind)
    {
        window_.reset(make(kind, values_));
        return window_.get();
    }

    // Declared before window_ and so destroyed after it, which keeps the values alive as long as
    // the window built from them. One test object serves all rows and nothing here resets the
    // values between them.
    measures::MeasureValues values_;
    std::unique_ptr<QMainWindow> window_;
};

// clientTwips holds the screen position and the size of the client area. A twip is 1/1440 inch, so
// at 96 pixels per inch the first row's 7155 by 2790 comes to 477 by 186 pixels. In tabOrder the
// first two names must be the input boxes and the very first the control that has the focus on
// opening, because other cases index them that way.
void TestMeasureWindows::frameAndPlace_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("clientTwips");
    QTest::addColumn<QString>("menuName");
    QTest::addColumn<QStringList>("tabOrder");
    QTest::addColumn<QString>("resultBox");
    QTest::newRow("body mass index")
        << Kind::Bmi << "frmForm7"
        << "Body Mass Index" << QRect(990, 1695, 7155, 2790) << "mnuBmiedit"
        << QStringList{"txtBmiwt", "txtBmiht", "Command1", "txtBmires", "Command2"} << "txtBmires";
    QTest::newRow("waist to hip ratio")
        << Kind::Whr << "frmForm8"
        << "Waist to Hip Ratio" << QRect(1170, 2085, 7155, 3135) << "mnuWhredit"
        << QStringList{"txtWhrwaist", "txtWhrhip", "optwhrmale", "optWhrfemale",
                       "Command1",    "txtWhrres", "Command2"}
        << "txtWhrres";
    QTest::newRow("body surface area")
        << Kind::Bsa << "frmForm9"
        << "Body Surface Area" << QRect(1380, 2460, 6900, 2400) << "mnuBsaedit"
        << QStringList{"txtBsawt", "txtBsaht", "cboBsa", "Command1", "txtBsares", "Command2"}
        << "txtBsares";
}

void TestMeasureWindows::frameAndPlace()
{
    QFETCH(Kind, kind);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, clientTwips);
    QMainWindow* w = build(kind);
    QVERIFY(showActive(w));
    QCOMPARE(w->objectName(), name);
    QCOMPARE(w->windowTitle(), caption);
    QVERIFY(w->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(w->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // The client area lies below the menu bar.
    QWidget* client = w->centralWidget();
    // Size and position are taken from the central widget, so the height of the title bar and menu
    // bar does not enter into them.
    QCOMPARE(client->size(), twips::size(clientTwips.width(), clientTwips.height()));
    QCOMPARE(client->mapToGlobal(QPoint(0, 0)), twips::point(clientTwips.x(), clientTwips.y()));
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: a menu bar 22 pixels
    // high at the top ends at row 21 and the client area starts at 22.
    QCOMPARE(w->menuBar()->geometry().bottom() + 1, client->geometry().top());
    // Every control stays where it is when the window grows.
    QWidget* command2 = child<QWidget>(w, "Command2");
    const QRect before = command2->geometry();
    w->resize(w->size() + QSize(200, 150));
    // A resize may take effect only after the window system has answered, so this waits for the
    // new width. Checking Command2 sooner could pass simply because nothing had grown yet.
    QTRY_COMPARE(w->centralWidget()->width(), twips::toPixels(clientTwips.width()) + 200);
    QCOMPARE(command2->geometry(), before);
    // Frames inside the client area.
    for (QGroupBox* frame : w->findChildren<QGroupBox*>()) {
        QCOMPARE(frame->font().bold(), true);
        QCOMPARE(frame->font().pointSizeF(), 9.75);
        // A frame's geometry is relative to its parent, so the client rectangle starts at 0,0
        // here. A frame that touches the edge still counts as inside.
        QVERIFY2(QRect(QPoint(0, 0), twips::size(clientTwips.width(), clientTwips.height()))
                     .contains(frame->geometry()),
                 qPrintable(frame->objectName()));
    }
    // The loop above would pass with no frames at all; the count rules that out.
    QCOMPARE(w->findChildren<QGroupBox*>().size(), 3);
}

void TestMeasureWindows::editMenu()
{
    QFETCH(Kind, kind);
    QFETCH(QString, menuName);
    QMainWindow* w = build(kind);
    // The search goes through all levels, so a submenu would raise the count as well.
    const QList<QMenu*> menus = w->menuBar()->findChildren<QMenu*>();
    QCOMPARE(menus.size(), 1);
    QMenu* edit = menus.first();
    QCOMPARE(edit->objectName(), menuName);
    QCOMPARE(edit->title(), QStringLiteral("&Edit"));
    const QList<QAction*> items = edit->actions();
    // actions() includes separators, so three entries also means there is no dividing line.
    QCOMPARE(items.size(), 3);
    const QStringList captions{"Cut", "Copy", "Paste"};
    const QList<QKeySequence> keys{QKeySequence(Qt::CTRL | Qt::Key_X),
                                   QKeySequence(Qt::CTRL | Qt::Key_C),
                                   QKeySequence(Qt::CTRL | Qt::Key_V)};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(items[i]->text(), captions[i]);
        // The item's name is the menu's name plus the caption, for example mnuBmieditCut.
        QCOMPARE(items[i]->objectName(), menuName + captions[i]);
        QCOMPARE(items[i]->shortcut(), keys[i]);
        // The items are enabled although no text is selected at this point.
        QVERIFY(items[i]->isEnabled());
    }
}

void TestMeasureWindows::buttonsAndBoxes()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, tabOrder);
    QFETCH(QString, resultBox);
    QMainWindow* w = build(kind);
    auto* analyze = child<QPushButton>(w, "Command1");
    auto* close = child<QPushButton>(w, "Command2");
    QCOMPARE(analyze->text(), QStringLiteral("&Analyze"));
    QCOMPARE(close->text(), QStringLiteral("&Close"));
    for (QPushButton* b : {analyze, close}) {
        QVERIFY(!b->isDefault());
        QVERIFY(b->font().bold());
        QCOMPARE(b->font().pointSizeF(), 8.25);
    }
    for (const QString& name : tabOrder) {
        // Buttons, option buttons and the list are in tabOrder too; for those the lookup gives
        // null and the entry is skipped.
        auto* box = w->findChild<QLineEdit*>(name);
        if (!box)
            continue;
        QVERIFY2(box->text().isEmpty(), qPrintable(name));
        if (name == resultBox) {
            QCOMPARE(box->maxLength(), 5);
            QVERIFY(box->font().bold());
            QCOMPARE(colours::backColour(box), QColor(0, 255, 0));
        } else {
            // 32767 is the length QLineEdit starts with.
            QCOMPARE(box->maxLength(), 32767);               // no limit of its own
            QVERIFY2(!box->font().bold(), qPrintable(name)); // not the frame's bold caption
        }
    }
    // The tester may type into the result box, five characters at most.
    QVERIFY(showActive(w));
    // The window has to be active first: in an inactive one, setFocus() would not change the
    // application's focus widget, which receives the keys on the next line.
    child<QLineEdit>(w, resultBox)->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), "1234567");
    QCOMPARE(text(w, resultBox), QStringLiteral("12345"));
}

void TestMeasureWindows::tabOrderFromOpeningFocus()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, tabOrder);
    QMainWindow* w = build(kind);
    QVERIFY(showActive(w));
    QCOMPARE(QApplication::focusWidget()->objectName(), tabOrder.first());
    QStringList visited;
    // There are as many Tab presses as controls, so the last one has to wrap. For Bmi the five
    // presses visit txtBmiht, Command1, txtBmires, Command2 and again txtBmiwt.
    for (int i = 0; i < tabOrder.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    // Round the whole chain and back to the first control.
    QCOMPARE(visited, tabOrder.mid(1) + QStringList{tabOrder.first()});
}

void TestMeasureWindows::enterAndEscPressNoButton()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, tabOrder);
    QFETCH(QString, resultBox);
    messages::Recorder recorder;
    QMainWindow* w = build(kind);
    // Turns null when the window is destroyed, which window_ would not notice.
    QPointer<QMainWindow> guard(w);
    QVERIFY(showActive(w));
    const Inputs in = validInputs(kind);
    // With valid inputs in place, a stray press of Analyze would show as a result or a message,
    // and the checks below would catch it.
    type(w, tabOrder[0], in.first);
    type(w, tabOrder[1], in.second);
    // In a box, and on the buttons, Enter and Esc press no button that lacks the focus.
    for (const QString& target : {tabOrder[0], tabOrder[1]}) {
        child<QWidget>(w, target)->setFocus();
        // Return is the main key and Enter the one on the keypad; Qt reports them as different
        // keys.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
    child<QWidget>(w, QStringLiteral("Command2"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // A closed window is only queued for deletion. Flushing the queue makes a wrong close show in
    // guard at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard);
    QVERIFY(w->isVisible());
    QVERIFY(text(w, resultBox).isEmpty());
    QVERIFY(recorder.messages.isEmpty());

    // Return on the focused button presses that button, as a click would.
    auto* analyze = child<QPushButton>(w, QStringLiteral("Command1"));
    QSignalSpy pressed(analyze, &QAbstractButton::clicked);
    analyze->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(pressed.count(), 1);
    child<QWidget>(w, QStringLiteral("Command2"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The outcome is stored first because a failing QVERIFY leaves the function. window_ must let
    // go of a window that is already gone, or cleanup() would delete it a second time; if the
    // window is still open, window_ stays its owner.
    const bool closed = !guard;
    if (closed)
        (void)window_.release(); // the window deleted itself on close
    QVERIFY(closed);
}

void TestMeasureWindows::accessKeyAnalyzes()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, tabOrder);
    QFETCH(QString, resultBox);
    messages::Recorder recorder;
    QMainWindow* w = build(kind);
    QVERIFY(showActive(w));
    type(w, tabOrder[0], validInputs(kind).first);
    type(w, tabOrder[1], validInputs(kind).second);
    // Alt+A is the access key made by the & in "&Analyze". It is sent to the focused box, as a
    // user would press it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    // The body surface area window has no equation chosen yet: it asks for one instead.
    if (kind == Kind::Bsa) {
        // An access key presses the button with a short animation, so the click arrives a little
        // later and the result has to be waited for.
        QTRY_COMPARE(recorder.messages.size(), 1);
        QCOMPARE(recorder.messages[0].text, QStringLiteral("Choose an equation before analyzing."));
    } else {
        QTRY_VERIFY(!text(w, resultBox).isEmpty());
        QVERIFY(recorder.messages.isEmpty());
    }
}

void TestMeasureWindows::ctrlCCopiesFromThisWindowsBox()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, tabOrder);
    QMainWindow* w = build(kind);
    QVERIFY(showActive(w));
    type(w, tabOrder[1], "12.5");
    QClipboard* clipboard = QGuiApplication::clipboard();
    // A known text shows whether the copy replaced it.
    clipboard->setText("before");
    QWidget* box = QApplication::focusWidget();
    QCOMPARE(box->objectName(), tabOrder[1]);
    // The caret stands after the last character of 12.5, so two steps left with Shift select ".5".
    QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral(".5"));
    // Ctrl+X takes the selection out of the box; Ctrl+V puts it back at the caret.
    QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(text(w, tabOrder[1]), QStringLiteral("12"));
    // Home puts the caret before the 1, so the paste gives .512 and not 12.5, which shows that it
    // follows the caret.
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(text(w, tabOrder[1]), QStringLiteral(".512"));
    // On a button the command finds no text: the invalid selection box.
    messages::Recorder recorder;
    child<QWidget>(w, "Command1")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(recorder.messages.size(), 1);
    QCOMPARE(recorder.messages[0].title, QStringLiteral("Invalid Selection"));
    // The box has to belong to this window.
    QCOMPARE(recorder.messages[0].parent.data(), w);
}

// unit and square are object names of labels. Label6 and Label7 occur in two windows, which is no
// clash because the lookup stays inside the window built for the row.
void TestMeasureWindows::raisedSquareFollowsItsUnit_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("square");
    QTest::newRow("kg/m2 after the body mass index") << Kind::Bmi << "Label6"
                                                     << "Label7";
    QTest::newRow("kg/m2 of the desirable row") << Kind::Bmi << "lblClass1"
                                                << "lblClass2";
    QTest::newRow("kg/m2 of the grade 3 row") << Kind::Bmi << "lblClass10"
                                              << "lblClass11";
    QTest::newRow("m2 after the body surface area") << Kind::Bsa << "Label6"
                                                    << "Label7";
}

// The raised "2" reads as the square of the unit: it starts where the unit's text ends, no
// blank between them, and stands higher.
void TestMeasureWindows::raisedSquareFollowsItsUnit()
{
    QFETCH(Kind, kind);
    QFETCH(QString, unit);
    QFETCH(QString, square);
    // The window is not shown, so the labels must have their places as soon as it is constructed.
    QMainWindow* w = build(kind);
    QLabel* u = child<QLabel>(w, unit);
    QLabel* two = child<QLabel>(w, square);
    QVERIFY(u && two);
    // x() and y() count from the parent, so the comparisons below hold only for labels with the
    // same parent.
    QCOMPARE(two->parentWidget(), u->parentWidget());
    QCOMPARE(two->text(), QStringLiteral("2"));
    // The end of the text is measured, not the label's right edge, which may lie further out. With
    // the label at 100 and a text 31 pixels wide it is 131; a square at 131 or 132 passes, one at
    // 130 overlaps and fails.
    const int textEnd = u->x() + u->fontMetrics().horizontalAdvance(u->text());
    const int gap = two->x() - textEnd;
    QVERIFY2(gap >= 0 && gap <= 1,
             qPrintable(QStringLiteral("%1 px between the unit and its square").arg(gap)));
    QVERIFY(two->y() < u->y());
    // y grows downwards. The square starts higher than the unit but must still reach below the
    // unit's top, so it cannot float clear above it.
    QVERIFY(two->geometry().bottom() > u->y());
}

void TestMeasureWindows::iconsAreTheirOwn()
{
    QList<QImage> images;
    for (Kind kind : {Kind::Bmi, Kind::Whr, Kind::Bsa}) {
        // Each pass deletes the window before it, so the images kept for comparison are copies
        // that do not depend on a window.
        QMainWindow* w = build(kind);
        const QIcon icon = w->windowIcon();
        // The icon must hold a 16 by 16 picture itself; otherwise the pixmap could be one scaled
        // down from a larger size.
        QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
        const QImage image = icon.pixmap(16, 16).toImage();
        QCOMPARE(image.size(), QSize(16, 16));
        QVERIFY(image.hasAlphaChannel() || image.pixelColor(0, 0).alpha() == 255);
        // Collects the distinct pixel values, alpha included. At least 3 rules out an empty or
        // two-coloured picture.
        QSet<QRgb> colours;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                colours.insert(image.pixel(x, y));
        QVERIFY(colours.size() >= 3);
        QVERIFY(colours.size() <= 16);
        // The second image is compared with one and the third with two, which covers all three
        // pairs.
        for (const QImage& other : images)
            QVERIFY(image != other);
        images.append(image);
    }
}

void TestMeasureWindows::closeButtonUnloads()
{
    QFETCH(Kind, kind);
    // Kept out of window_ because the close is meant to delete the window; the QPointer turns null
    // when that happens.
    QPointer<QMainWindow> w = make(kind, values_);
    QVERIFY(showActive(w));
    click(w, "Command2");
    // The window still exists here, since its deletion waits for the event loop; it only has to be
    // hidden.
    QVERIFY(!w->isVisible());
    QTRY_VERIFY(!w); // deleted at the next deferred-delete pass
}

#include "tst_windows.moc"
PLIMETRA_REGISTER_TEST(TestMeasureWindows);
