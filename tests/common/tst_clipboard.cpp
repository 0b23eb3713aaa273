// Cut, Copy and Paste through the real clipboard, from an Edit menu (its items and their
// shortcuts) and on a remembered, unfocused box.
#include "common/clipboard.h"
#include "common/messages.h"
#include "common/textbox.h"
#include "testregistry.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A window with an Edit menu, two boxes, a button and an option, like the program's windows.
struct EditWindow
{
    // The window owns the boxes and buttons below through Qt's parent links, so the raw pointers
    // stay valid as long as this struct lives and are never deleted by hand.
    QMainWindow window;
    TextBox* box = nullptr;
    TextBox* other = nullptr;
    QPushButton* button = nullptr;
    QRadioButton* option = nullptr;
    QMenu* menu = nullptr;

    // Builds the whole window and asks for it to be shown and activated, but activation arrives
    // later through the event loop. A test that sends keys or checks the focus must therefore
    // first wait with qWaitForWindowActive.
    EditWindow()
    {
        window.setObjectName(QStringLiteral("frmTest"));
        // The last argument is the prefix of the item names: item("Cut") looks for
        // "mnuTesteditCut". Changing the prefix here means changing it in item() as well.
        menu = clipboard::addEditMenu(window.menuBar(), &window, QStringLiteral("mnuTestedit"),
                                      QStringLiteral("mnuTestedit"));
        auto* central = new QWidget(&window);
        // Qt's default tab order follows creation order, so Tab leads from this box to `other`.
        // lostFocusNamesTheBox depends on that, so keep the two in this order.
        box = new TextBox(QStringLiteral("txtWeight"), central);
        box->setGeometry(10, 10, 120, 24);
        other = new TextBox(QStringLiteral("txtName"), central);
        other->setGeometry(10, 40, 120, 24);
        button = new QPushButton(QStringLiteral("&Analyze"), central);
        button->setGeometry(10, 70, 120, 24);
        option = new QRadioButton(QStringLiteral("Male"), central);
        option->setGeometry(10, 100, 120, 24);
        window.setCentralWidget(central);
        window.resize(300, 200);
        // Set before the window is shown, this only marks the box as the window's focus widget;
        // the box gets the real focus once the window becomes active.
        box->setFocus();
        window.show();
        window.activateWindow();
    }
    // Finds a menu item by its object name, not by its visible text. The result is null when no
    // name matches, and runCommand uses it without a check.
    QAction* item(const char* caption) const
    {
        return window.findChild<QAction*>(QStringLiteral("mnuTestedit") + QLatin1String(caption));
    }
};

QClipboard* board()
{
    return QGuiApplication::clipboard();
}

// Tells whether the clipboard offers text that is not empty. The mime data pointer may be null,
// and a clipboard holding an empty text counts the same as one without text.
bool clipboardHasText()
{
    const QMimeData* data = board()->mimeData();
    return data && data->hasText() && !data->text().isEmpty();
}

// Runs `command` ("Cut", "Copy", "Paste") from the menu item or by its shortcut.
void runCommand(EditWindow& w, const QString& command, const QString& via)
{
    if (via == QLatin1String("menu")) {
        // trigger() runs the action without opening the menu, so the keyboard focus stays where
        // the test put it and still decides the target.
        w.item(command.toLatin1().constData())->trigger();
        return;
    }
    // Whatever is neither "Cut" nor "Copy" becomes Ctrl+V, so a misspelt command in a table would
    // paste.
    const Qt::Key key = command == QLatin1String("Cut")    ? Qt::Key_X
                        : command == QLatin1String("Copy") ? Qt::Key_C
                                                           : Qt::Key_V;
    // The key goes to the widget that has the focus, as a user's key would. focusWidget() is null
    // while no window of the program is active, hence the wait at the start of the tests that come
    // here.
    QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
}

} // namespace

// The commands are reached in two ways. Through the menu or a shortcut, the focused widget decides
// what happens; noTargetFails, unfocusedBoxGivesItsKeptSelection and disabledBoxIsStillATarget
// instead call the clipboard functions directly and pass the target box, or null, as the second
// argument.
class TestClipboard : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void editMenuItems();
    void commandsOnTheFocusedBox_data();
    void commandsOnTheFocusedBox();
    void pictureOnlyClipboardPastesNothing_data();
    void pictureOnlyClipboardPastesNothing();
    void shortcutRunsTheMenuCommandOnce_data();
    void shortcutRunsTheMenuCommandOnce();
    void failedCutOrCopyKeepsTheClipboard_data();
    void failedCutOrCopyKeepsTheClipboard();
    void failedPasteChangesNothing();
    void noTargetFails_data();
    void noTargetFails();
    void unfocusedBoxGivesItsKeptSelection_data();
    void unfocusedBoxGivesItsKeptSelection();
    void disabledBoxIsStillATarget();
    void selectionSurvivesTheEditMenuByKeyboard();
    void lostFocusNamesTheBox();
};

// Qt Test runs this before each test function and again before each data row. The clipboard
// outlives the windows of a test, so text left by one row could otherwise make the next one pass
// or fail wrongly.
void TestClipboard::init()
{
    board()->clear();
}

void TestClipboard::editMenuItems()
{
    EditWindow w;
    QCOMPARE(w.menu->objectName(), QStringLiteral("mnuTestedit"));
    QCOMPARE(w.menu->title(), QStringLiteral("&Edit"));
    const QList<QAction*> actions = w.menu->actions();
    // QCOMPARE leaves the function on a mismatch, so the loop below cannot index past the end of a
    // shorter list. A separator would count as an action too and fail here.
    QCOMPARE(actions.size(), 3);
    const char* const captions[] = {"Cut", "Copy", "Paste"};
    const QKeySequence keys[] = {QKeySequence(QStringLiteral("Ctrl+X")),
                                 QKeySequence(QStringLiteral("Ctrl+C")),
                                 QKeySequence(QStringLiteral("Ctrl+V"))};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(actions[i]->text(), QString::fromLatin1(captions[i]));
        QCOMPARE(actions[i]->objectName(), QStringLiteral("mnuTestedit") + captions[i]);
        QCOMPARE(actions[i]->shortcut(), keys[i]);
        QVERIFY(actions[i]->isEnabled());
        QVERIFY(!actions[i]->isCheckable());
    }
}

// Each case is written once and added for both ways of giving the command, so the loop turns seven
// cases into fourteen rows.
void TestClipboard::commandsOnTheFocusedBox_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("via");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength"); // 0: only the caret, at selStart
    QTest::addColumn<QString>("clipboardBefore");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<QString>("clipboardAfter");

    for (const char* via : {"menu", "shortcut"}) {
        // The reference return type must be spelled out. Without it the lambda would return
        // QTestData by value, while the << values have to reach the row that Qt Test has stored.
        const auto row = [via](const char* what) -> QTestData& {
            return QTest::addRow("%s by %s", what, via);
        };
        // Start 1 and length 2 in "72.5" select "2.", which replaces "old" on the clipboard. For
        // the cut below, "7" and "5" remain and join to "75".
        row("copy takes exactly the selected characters")
            << "Copy" << via << "72.5" << 1 << 2 << "old"
            << "72.5"
            << "2.";
        row("cut takes the selection and removes only it")
            << "Cut" << via << "72.5" << 1 << 2 << "old"
            << "75"
            << "2.";
        // A caret without a selection is a valid target, so no message appears, yet "old" is gone
        // afterwards. This differs from a command on a button, which reports an error and keeps
        // the clipboard.
        row("copy with only a caret leaves the clipboard without text")
            << "Copy" << via << "72.5" << 2 << 0 << "old"
            << "72.5"
            << "";
        row("cut with only a caret leaves box unchanged and clipboard without text")
            << "Cut" << via << "72.5" << 2 << 0 << "old"
            << "72.5"
            << "";
        // Position 2 in "725" lies between the 2 and the 5, so the pasted point gives "72.5".
        row("paste inserts at the caret") << "Paste" << via << "725" << 2 << 0 << "."
                                          << "72.5"
                                          << ".";
        row("paste replaces the selection") << "Paste" << via << "72.5" << 0 << 2 << "81"
                                            << "81.5"
                                            << "81";
        // Start 2 and length 2 select ".5". Paste removes the selection even though there is
        // nothing to put in its place, which leaves "72".
        row("paste of an empty clipboard removes the selection")
            << "Paste" << via << "72.5" << 2 << 2 << ""
            << "72"
            << "";
    }
}

void TestClipboard::commandsOnTheFocusedBox()
{
    QFETCH(QString, command);
    QFETCH(QString, via);
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, clipboardBefore);
    QFETCH(QString, textAfter);
    QFETCH(QString, clipboardAfter);

    // The recorder is created before the command runs so that it catches a message raised by it;
    // the count of zero at the end proves that the command went through without complaint.
    messages::Recorder recorder;
    EditWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QCOMPARE(QApplication::focusWidget(), w.box);
    if (clipboardBefore.isEmpty())
        board()->clear();
    else
        board()->setText(clipboardBefore);
    // Setting the text moves the caret to the end and drops a selection, so the selection or caret
    // position has to be set afterwards.
    w.box->setText(text);
    if (selLength > 0)
        w.box->setSelection(selStart, selLength);
    else
        w.box->setCursorPosition(selStart);

    runCommand(w, command, via);

    QCOMPARE(w.box->text(), textAfter);
    QCOMPARE(board()->text(), clipboardAfter);
    QCOMPARE(clipboardHasText(), !clipboardAfter.isEmpty());
    // The second box is checked as well, to show that the command touched no box but the focused
    // one.
    QCOMPARE(w.other->text(), QString());
    QCOMPARE(recorder.messages.size(), 0);
}

void TestClipboard::pictureOnlyClipboardPastesNothing_data()
{
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("textAfter");
    QTest::newRow("with only a caret the box stays as it is") << 0 << "72.5";
    QTest::newRow("a selection is removed and nothing inserted") << 2 << "72";
}

// Puts an image without any text on the clipboard and pastes by shortcut. The outcome matches that
// of an empty clipboard: a selection goes, nothing comes in, and no message appears.
void TestClipboard::pictureOnlyClipboardPastesNothing()
{
    QFETCH(int, selLength);
    QFETCH(QString, textAfter);
    messages::Recorder recorder;
    EditWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    auto* data = new QMimeData;
    data->setImageData(picture);
    // The clipboard takes ownership of the mime data here, so the test must not delete it.
    board()->setMimeData(data);
    QVERIFY(board()->mimeData()->hasImage());
    w.box->setText(QStringLiteral("72.5"));
    // With length 2 this selects ".5", so removing it leaves "72". With length 0 the caret is
    // moved to the end of the text below.
    w.box->setSelection(2, selLength);
    if (selLength == 0)
        w.box->setCursorPosition(4);

    QTest::keyClick(w.box, Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(w.box->text(), textAfter);
    QCOMPARE(recorder.messages.size(), 0);
}

void TestClipboard::shortcutRunsTheMenuCommandOnce_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<QString>("clipboardAfter");
    // Were the line edit's own handling to run as well, Paste would insert twice and Cut
    // would leave a different clipboard.
    QTest::newRow("Ctrl+X") << "Cut"
                            << "5"
                            << "72.";
    QTest::newRow("Ctrl+C") << "Copy"
                            << "72.5"
                            << "72.";
    // The selection is "72.", so one paste of "9.8" before the remaining "5" gives "9.85". A
    // second insertion would give "9.89.85".
    QTest::newRow("Ctrl+V") << "Paste"
                            << "9.85"
                            << "9.8";
}

void TestClipboard::shortcutRunsTheMenuCommandOnce()
{
    QFETCH(QString, command);
    QFETCH(QString, textAfter);
    QFETCH(QString, clipboardAfter);
    messages::Recorder recorder;
    EditWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    board()->setText(QStringLiteral("9.8"));
    w.box->setText(QStringLiteral("72.5"));
    w.box->setSelection(0, 3);
    if (command == QLatin1String("Paste"))
        w.box->setSelection(0, 3);
    // The spy must be attached before the key is sent, as it records only the signals that come
    // after it.
    QSignalSpy triggered(w.item(command.toLatin1().constData()), &QAction::triggered);

    runCommand(w, command, QStringLiteral("shortcut"));

    // One signal shows that the shortcut reached the menu action; the text and clipboard checks
    // below show that the box did not act on the key a second time.
    QCOMPARE(triggered.size(), 1);
    QCOMPARE(w.box->text(), textAfter);
    QCOMPARE(board()->text(), clipboardAfter);
}

// The rows pair a focused widget that holds no editable text with either way of giving the
// command.
void TestClipboard::failedCutOrCopyKeepsTheClipboard_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("via");
    QTest::addColumn<QString>("focus");
    QTest::newRow("Ctrl+C on a command button") << "Copy"
                                                << "shortcut"
                                                << "button";
    QTest::newRow("Ctrl+X on a command button") << "Cut"
                                                << "shortcut"
                                                << "button";
    QTest::newRow("Edit Copy on an option button") << "Copy"
                                                   << "menu"
                                                   << "option";
    QTest::newRow("Edit Cut on an option button") << "Cut"
                                                  << "menu"
                                                  << "option";
}

void TestClipboard::failedCutOrCopyKeepsTheClipboard()
{
    QFETCH(QString, command);
    QFETCH(QString, via);
    QFETCH(QString, focus);
    messages::Recorder recorder;
    EditWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    // The box is given a full selection before it loses the focus. A command that wrongly fell
    // back to this box would then change the clipboard or the text, and the checks at the end
    // would notice.
    w.box->setText(QStringLiteral("72.5"));
    w.box->selectAll();
    board()->setText(QStringLiteral("the user's text"));
    // The cast gives both branches a common type, since a QPushButton pointer and a QRadioButton
    // pointer do not convert to each other.
    QWidget* target = focus == QLatin1String("button") ? static_cast<QWidget*>(w.button) : w.option;
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);

    runCommand(w, command, via);

    QCOMPARE(recorder.messages.size(), 1);
    QCOMPARE(recorder.messages[0].title, QStringLiteral("Invalid Selection"));
    QCOMPARE(recorder.messages[0].text,
             QStringLiteral("Text must be selected or cursor must be in data box to use cut, "
                            "copy, or paste commands"));
    QCOMPARE(recorder.messages[0].icon, QMessageBox::Warning);
    // The message must belong to the window that was handed to addEditMenu.
    QCOMPARE(recorder.messages[0].parent.data(), &w.window);
    QCOMPARE(board()->text(), QStringLiteral("the user's text"));
    QCOMPARE(w.box->text(), QStringLiteral("72.5"));
}

// Paste on a button must report the error and leave everything alone. With "72" selected in the
// unfocused box, a paste that went astray there would show as "99.5".
void TestClipboard::failedPasteChangesNothing()
{
    messages::Recorder recorder;
    EditWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.box->setText(QStringLiteral("72.5"));
    w.box->setSelection(0, 2);
    board()->setText(QStringLiteral("99"));
    w.button->setFocus();

    QTest::keyClick(w.button, Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(recorder.messages.size(), 1);
    QCOMPARE(recorder.messages[0].title, QStringLiteral("Invalid Selection"));
    QCOMPARE(w.box->text(), QStringLiteral("72.5"));
    QCOMPARE(w.other->text(), QString());
    QCOMPARE(w.button->text(), QStringLiteral("&Analyze"));
    QCOMPARE(board()->text(), QStringLiteral("99"));
}

// The number is an index into the function table in noTargetFails: 0 cuts, 1 copies and 2 pastes.
// unfocusedBoxGivesItsKeptSelection uses the same order, so the tables and arrays must change
// together.
void TestClipboard::noTargetFails_data()
{
    QTest::addColumn<int>("command");
    QTest::newRow("cut without a remembered box") << 0;
    QTest::newRow("copy without a remembered box") << 1;
    QTest::newRow("paste without a remembered box") << 2;
}

void TestClipboard::noTargetFails()
{
    QFETCH(int, command);
    messages::Recorder recorder;
    QWidget window;
    board()->setText(QStringLiteral("kept"));
    void (*const commands[])(QWidget*, QWidget*) = {
        clipboard::cutSelection, clipboard::copySelection, clipboard::pasteSelection};
    // The null second argument stands for "no box remembered". The call must report that once and
    // keep the clipboard, even for cut and copy.
    commands[command](&window, nullptr);
    QCOMPARE(recorder.messages.size(), 1);
    QCOMPARE(recorder.messages[0].title, QStringLiteral("Invalid Selection"));
    QCOMPARE(board()->text(), QStringLiteral("kept"));
}

// All rows start from "72.5" with the point selected and "," on the clipboard. Cut leaves "725"
// and copy leaves the text, both putting "." on the clipboard; paste swaps the point for the comma
// and keeps the comma there.
void TestClipboard::unfocusedBoxGivesItsKeptSelection_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<QString>("clipboardAfter");
    QTest::newRow("cut on the box left before") << 0 << "725"
                                                << ".";
    QTest::newRow("copy on the box left before") << 1 << "72.5"
                                                 << ".";
    QTest::newRow("paste on the box left before") << 2 << "72,5"
                                                  << ",";
}

void TestClipboard::unfocusedBoxGivesItsKeptSelection()
{
    QFETCH(int, command);
    QFETCH(QString, textAfter);
    QFETCH(QString, clipboardAfter);
    messages::Recorder recorder;
    EditWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QTest::keyClicks(w.box, QStringLiteral("72.5"));
    // Select the decimal point by keyboard, then leave the box by a click elsewhere.
    QTest::keyClick(w.box, Qt::Key_Left);
    // Typing leaves the caret at position 4 and the plain Left moves it to 3, so this step selects
    // the character at index 2, the point.
    QTest::keyClick(w.box, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(w.box->selectedText(), QStringLiteral("."));
    QTest::mouseClick(w.other, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), w.other);
    // A plain QLineEdit drops its selection when a click takes the focus away. The commands below
    // need it, so the test makes sure that the box has kept it before going on.
    QCOMPARE(w.box->selectedText(), QStringLiteral("."));
    board()->setText(QStringLiteral(","));

    void (*const commands[])(QWidget*, QWidget*) = {
        clipboard::cutSelection, clipboard::copySelection, clipboard::pasteSelection};
    // The box is named in the call while the focus sits in `other`. `other` must stay empty, which
    // shows that the argument and not the focus picks the target.
    commands[command](&w.window, w.box);

    QCOMPARE(w.box->text(), textAfter);
    QCOMPARE(board()->text(), clipboardAfter);
    QCOMPARE(w.other->text(), QString());
    QCOMPARE(recorder.messages.size(), 0);
}

void TestClipboard::disabledBoxIsStillATarget()
{
    messages::Recorder recorder;
    EditWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QTest::keyClicks(w.box, QStringLiteral("12.5"));
    // Shift+Home from the end selects all of "12.5", so the paste replaces everything and leaves
    // "9". Were the selection lost, the old digits would still be there.
    QTest::keyClick(w.box, Qt::Key_Home, Qt::ShiftModifier);
    QTest::mouseClick(w.button, Qt::LeftButton);
    w.box->setEnabled(false); // a later equation choice closes the box's row
    board()->setText(QStringLiteral("9"));

    clipboard::pasteSelection(&w.window, w.box);

    QCOMPARE(w.box->text(), QStringLiteral("9"));
    QCOMPARE(recorder.messages.size(), 0);
}

// Opens the real menu by keyboard, unlike runCommand, so the popup takes over the keyboard before
// the command runs. Copy must still find the box and its selected "72".
void TestClipboard::selectionSurvivesTheEditMenuByKeyboard()
{
    messages::Recorder recorder;
    EditWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QTest::keyClicks(w.box, QStringLiteral("72.5"));
    w.box->setSelection(0, 2);
    board()->setText(QStringLiteral("old"));

    // Alt+E is the mnemonic set by the ampersand in the title "&Edit".
    QTest::keyClick(&w.window, Qt::Key_E, Qt::AltModifier);
    // The popup may need a few turns of the event loop to open, and the following keys are meant
    // for it, so the test waits until it is the active popup.
    QTRY_VERIFY(QApplication::activePopupWidget() == w.menu);
    QTest::keyClick(w.menu, Qt::Key_Down); // from Cut to Copy
    QTest::keyClick(w.menu, Qt::Key_Return);

    QTRY_COMPARE(board()->text(), QStringLiteral("72"));
    QCOMPARE(w.box->text(), QStringLiteral("72.5"));
    QCOMPARE(recorder.messages.size(), 0);
}

void TestClipboard::lostFocusNamesTheBox()
{
    EditWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QSignalSpy lost(w.box, &TextBox::lostFocus);
    QTest::keyClick(w.box, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.other);
    QCOMPARE(lost.size(), 1);
    // The spy keeps the arguments of each signal as variants; this reads the first argument of the
    // first signal back as a box pointer.
    QCOMPARE(lost.at(0).at(0).value<TextBox*>(), w.box);
}

#include "tst_clipboard.moc"
PLIMETRA_REGISTER_TEST(TestClipboard);
