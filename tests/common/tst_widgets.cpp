// The text box that keeps its selection, the option buttons that are each a tab stop, the
// drop-down list, and the colour helpers, in real widgets.
#include "common/colours.h"
#include "common/droplist.h"
#include "common/optionbutton.h"
#include "common/textbox.h"
#include "platformwheel.h"
#include "testregistry.h"

#include <QAbstractItemView>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

// Puts the project's controls into real windows, drives them with simulated keys, clicks and wheel
// turns, and checks selection, focus, signals and painted pixels. The tests share no state: the
// top-level widgets stand on the stack of the test that uses them and delete their children when
// it ends. Where the keyboard matters, the window is shown and active before the first key is
// sent, because Qt gives focus only inside the active window. Focus changes are awaited with the
// retrying checks, and a slot ending in _data fills the rows for the slot it is named after.
class TestWidgets : public QObject
{
    Q_OBJECT
private slots:
    void textBoxKeepsSelectionWhileUnfocused();
    void textBoxReportsLostFocus();
    void textBoxLeavesClipboardKeysToTheMenu();
    void altLetterTypesNothing();
    void optionsAreEachATabStop();
    void unsetIsNoClick();
    void optionAlreadySetIsNoChoice_data();
    void optionAlreadySetIsNoChoice();
    void listAnswersTheWheelOnlyWithTheFocus();
    void openedListShowsItsFieldColour_data();
    void openedListShowsItsFieldColour();
    void coloursKeepDisabledGrey();
};

void TestWidgets::textBoxKeepsSelectionWhileUnfocused()
{
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    auto* box = new TextBox(QStringLiteral("txtWeight"), &w);
    auto* other = new TextBox(QStringLiteral("txtOther"), &w);
    layout->addWidget(box);
    layout->addWidget(other);
    box->setText(QStringLiteral("75.25"));
    box->setFocus();
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Start 1 and length 3: in "75.25" index 1 is the first 5, so the selection is "5.2".
    box->setSelection(1, 3);
    QCOMPARE(box->selectedText(), QStringLiteral("5.2"));

    // A plain QLineEdit drops its selection when it loses focus for a reason other than a window
    // change or a popup, so a mouse reason puts the box's own behaviour to the test.
    other->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(other->hasFocus());
    QCOMPARE(box->selectedText(), QStringLiteral("5.2"));

    // Leaving the window and coming back keeps it too.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The reason matters: with a Tab reason a line edit selects its whole text, which would hide
    // whether "5.2" itself had been kept.
    box->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(box->hasFocus());
    QCOMPARE(box->selectedText(), QStringLiteral("5.2"));

    // Text set by the program while unfocused makes the old selection void.
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    // The box must be out of focus here. The old range, characters 1 to 3, does not even fit the
    // two characters of "80", so bringing it back on focus would select something the user never
    // chose.
    box->setText(QStringLiteral("80"));
    box->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(box->hasFocus());
    QVERIFY(!box->hasSelectedText());
}

void TestWidgets::textBoxReportsLostFocus()
{
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    auto* box = new TextBox(QStringLiteral("txtAge"), &w);
    auto* button = new QPushButton(QStringLiteral("&Analyze"), &w);
    layout->addWidget(box);
    layout->addWidget(button);
    box->setFocus();
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Made only once the window is active, so that focus moves during showing are not counted.
    QSignalSpy spy(box, &TextBox::lostFocus);
    // Tab order follows the order of creation, so the button is the next stop after the box.
    QTest::keyClick(box, Qt::Key_Tab);
    QTRY_VERIFY(button->hasFocus());
    QCOMPARE(spy.count(), 1);
    // The signal hands over the box that lost the focus, so one slot can serve several boxes.
    QCOMPARE(spy.at(0).at(0).value<TextBox*>(), box);
}

void TestWidgets::textBoxLeavesClipboardKeysToTheMenu()
{
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    auto* box = new TextBox(QStringLiteral("txtName"), &w);
    layout->addWidget(box);
    int copies = 0;
    auto* copy = new QAction(&w);
    // A line edit normally claims Ctrl+C for itself before the window's shortcuts are tried. If
    // the box did so here, the action would never trigger and the count would stay at 0.
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    w.addAction(copy);
    connect(copy, &QAction::triggered, [&] { ++copies; });
    box->setFocus();
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClicks(box, QStringLiteral("abc"));
    // With the whole text selected, a key that wrongly typed something would replace "abc", which
    // the last check would notice.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(copies, 1); // the window's action ran once, instead of the line edit's own copy
    QCOMPARE(box->text(), QStringLiteral("abc"));
}

void TestWidgets::altLetterTypesNothing()
{
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    auto* box = new TextBox(QStringLiteral("txtBsawt"), &w);
    layout->addWidget(box);
    box->setFocus();
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClicks(box, QStringLiteral("70"));
    // Alt with a letter, with and without Shift, is how menus and button mnemonics are reached, so
    // neither key may add a character to the number.
    QTest::keyClick(box, Qt::Key_O, Qt::AltModifier);
    QTest::keyClick(box, Qt::Key_Z, Qt::AltModifier | Qt::ShiftModifier);
    QCOMPARE(box->text(), QStringLiteral("70"));
    // Ordinary typing must go on where it stopped: "70" and ".5" give "70.5", so the Alt keys
    // moved neither the caret nor the focus.
    QTest::keyClicks(box, QStringLiteral(".5"));
    QCOMPARE(box->text(), QStringLiteral("70.5"));
}

void TestWidgets::optionsAreEachATabStop()
{
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    auto* before = new TextBox(QStringLiteral("txtAge"), &w);
    auto* male = new OptionButton(QStringLiteral("optMale"), QStringLiteral("Male"), &w);
    auto* female = new OptionButton(QStringLiteral("optFemale"), QStringLiteral("Female"), &w);
    auto* after = new TextBox(QStringLiteral("txtWeight"), &w);
    for (QWidget* c : {static_cast<QWidget*>(before), static_cast<QWidget*>(male),
                       static_cast<QWidget*>(female), static_cast<QWidget*>(after)})
        layout->addWidget(c);
    before->setFocus();
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Six Tabs from the first box: over both options to the last box, round the end to the first
    // box, then through both options again. Tab has to stop at each option, not once for the pair.
    const QList<QWidget*> expected{male, female, after, before, male, female};
    for (QWidget* next : expected) {
        // The key goes to whichever widget has the focus at that moment, so each step starts where
        // the one before ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), next);
    }
    // Space on the focused option sets it, as a click.
    QSignalSpy clicks(female, &QAbstractButton::clicked);
    // The loop ended on this option, so Space reaches the focused widget.
    QTest::keyClick(female, Qt::Key_Space);
    QVERIFY(female->isChecked());
    QCOMPARE(clicks.count(), 1);
    // Qt normally leaves only the checked button of an exclusive group in the tab order. With the
    // second option now checked, Shift+Tab must still stop at the unchecked first one.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(male));
}

void TestWidgets::unsetIsNoClick()
{
    QWidget w;
    auto* male = new OptionButton(QStringLiteral("optMale"), QStringLiteral("Male"), &w);
    auto* female = new OptionButton(QStringLiteral("optFemale"), QStringLiteral("Female"), &w);
    male->setChecked(true);
    QSignalSpy clicks(male, &QAbstractButton::clicked);
    // Qt ignores setChecked(false) on the checked button of an exclusive group, so clearing an
    // option needs a call of its own. The second call covers an option that is already clear.
    male->unset();
    female->unset();
    QVERIFY(!male->isChecked());
    QVERIFY(!female->isChecked());
    // Clearing must leave the button exclusive, or two options could be set together afterwards.
    QVERIFY(male->autoExclusive());
    // Has to be read before the click below, which raises this same signal.
    QCOMPARE(clicks.count(), 0);
    male->click();
    female->click();
    QVERIFY(!male->isChecked()); // still one group
}

void TestWidgets::optionAlreadySetIsNoChoice_data()
{
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("Space") << true;
    QTest::newRow("mouse click") << false;
}

// Only a press that sets the option is a choice; Qt's clicked() comes for both.
void TestWidgets::optionAlreadySetIsNoChoice()
{
    QFETCH(bool, byKeyboard);
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    auto* male = new OptionButton(QStringLiteral("optMale"), QStringLiteral("Male"), &w);
    auto* female = new OptionButton(QStringLiteral("optFemale"), QStringLiteral("Female"), &w);
    layout->addWidget(male);
    layout->addWidget(female);
    male->setFocus();
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QSignalSpy maleChosen(male, &OptionButton::chosen);
    QSignalSpy maleClicked(male, &QAbstractButton::clicked);
    QSignalSpy femaleChosen(female, &OptionButton::chosen);
    // Presses an option in the way the row asks for. The keyboard way moves the focus first, since
    // Space acts on the focused widget. The mouse way aims 6 pixels from the left edge at half
    // height, because the layout may stretch the button far beyond its text and its centre could
    // then be empty ground.
    const auto press = [byKeyboard](OptionButton* option) {
        if (byKeyboard) {
            option->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        } else {
            QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
        }
    };

    press(male);
    QVERIFY(male->isChecked());
    QCOMPARE(maleChosen.count(), 1);
    press(male); // already set
    QVERIFY(male->isChecked());
    // Two presses give two clicked() signals but one chosen(): the second press found the option
    // already set.
    QCOMPARE(maleClicked.count(), 2);
    QCOMPARE(maleChosen.count(), 1);

    press(female);
    QVERIFY(female->isChecked() && !male->isChecked());
    QCOMPARE(femaleChosen.count(), 1);
    press(female);
    QCOMPARE(femaleChosen.count(), 1);
    // The press on the other option cleared this one, so pressing it changes its state again and
    // its count goes from 1 to 2.
    press(male); // set again after the other: a choice once more
    QCOMPARE(maleChosen.count(), 2);

    // Set from code and then pressed: the press changes nothing, so it chooses nothing.
    female->setChecked(true);
    // The count stays at 1 through both steps: neither setting the option from code nor pressing
    // it while set is a choice.
    press(female);
    QCOMPARE(femaleChosen.count(), 1);
}

void TestWidgets::listAnswersTheWheelOnlyWithTheFocus()
{
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    auto* box = new TextBox(QStringLiteral("txtAge"), &w);
    auto* list = new DropList(QStringLiteral("cboMeq"), &w);
    layout->addWidget(box);
    layout->addWidget(list);
    list->addItems({QStringLiteral("Brozek"), QStringLiteral("Siri"), QStringLiteral("Lohman")});
    list->setCurrentIndex(0);
    box->setFocus();
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // QComboBox raises activated() for a choice by the user and not for setCurrentIndex(), so it
    // tells a wheel choice from a change made by code.
    QSignalSpy activated(list, &QComboBox::activated);

    // Turned towards the next entry on purpose: from index 0 the list has room to move that way,
    // so an unwanted answer would show as index 1.
    QVERIFY(platformwheel::turn(list, 1));
    QCOMPARE(list->currentIndex(), 0);
    QCOMPARE(activated.count(), 0);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box)); // not taken by the wheel

    list->setFocus(Qt::TabFocusReason);
    QVERIFY(platformwheel::turn(list, 1));
    QCOMPARE(list->currentIndex(), 1);
    QCOMPARE(activated.count(), 1);
    // The opposite turn takes the list back from 1 to 0 and counts as a second choice by the user.
    QVERIFY(platformwheel::turn(list, -1));
    QCOMPARE(list->currentIndex(), 0);
    QCOMPARE(activated.count(), 2);
}

void TestWidgets::openedListShowsItsFieldColour_data()
{
    // Each row is a background for the closed field that the opened list has to repeat.
    QTest::addColumn<QColor>("back");
    QTest::newRow("yellow") << colours::RequiredColour;
    QTest::newRow("grey") << colours::InactiveColour;
}

// What the user sees: the pixels the opened list paints, beside those of its closed field.
void TestWidgets::openedListShowsItsFieldColour()
{
    QFETCH(QColor, back);
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    auto* list = new DropList(QStringLiteral("cboBdbfeq"), &w);
    layout->addWidget(list);
    list->addItems({QStringLiteral("Brozek"), QStringLiteral("Siri"),
                    QStringLiteral("Lohman (8-12 yrs)"), QStringLiteral("Westrate (7-18 yrs)")});
    // With no entry chosen the field stays empty, so the pixel sampled below is background and not
    // part of a letter.
    list->setCurrentIndex(-1);
    colours::setBackColour(list, back);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    const QImage field = list->grab().toImage();
    QCOMPARE(field.pixelColor(6, field.height() / 2), back);

    list->showPopup();
    // The view sits inside a popup window of its own. Grabbing that window takes in the frame and
    // margins around the entries too, where another colour could show.
    QWidget* popup = list->view()->window();
    QTRY_VERIFY(popup->isVisible());
    const QImage opened = popup->grab().toImage();
    list->hidePopup();
    // Pixels per colour over the whole popup, used for the commonest colour, its share and the
    // absence of the menu's grey.
    QHash<QRgb, int> counts;
    for (int y = 0; y < opened.height(); ++y)
        for (int x = 0; x < opened.width(); ++x)
            ++counts[opened.pixel(x, y)];
    // A colour that was not counted looks up as 0, so the first counted colour normally replaces
    // this start value and larger counts replace it in turn.
    QRgb most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(most))
            most = it.key();
    QCOMPARE(QColor(most), back); // the ground behind the entries
    // Being the commonest colour is not enough, since several colours could split the area. This
    // one must cover more than half of the popup.
    QVERIFY(counts.value(back.rgb()) > opened.width() * opened.height() / 2);
    // The menu's own grey, which the style paints an opened list in by default, shows nowhere.
    const QColor menuGrey = QApplication::palette("QMenu").color(QPalette::Window);
    // If the theme's menu colour equalled the field's, the zero count below could not hold, so the
    // two must differ for that check to mean anything.
    QVERIFY(menuGrey != back);
    QCOMPARE(counts.value(menuGrey.rgb()), 0);
}

void TestWidgets::coloursKeepDisabledGrey()
{
    // What the user sees: the pixels the widgets paint, not only their palettes.
    const auto paints = [](QWidget& w, const QColor& c) {
        const QImage image = w.grab().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).rgb() == c.rgb())
                    return true;
        return false;
    };

    QLabel label(QStringLiteral("Desirable range"));
    label.setFont(QFont(label.font().family(), 20, QFont::Bold)); // strokes wide enough to be solid
    label.adjustSize();
    colours::setTextColour(&label, colours::DesirableColour);
    QCOMPARE(colours::textColour(&label), colours::DesirableColour);
    // Setting the text colour must leave the palette's disabled group alone, or a disabled label
    // would look like one that is lit.
    QVERIFY(label.palette().color(QPalette::Disabled, QPalette::WindowText) !=
            colours::DesirableColour);
    QVERIFY(paints(label, colours::DesirableColour));
    // The same label loses the colour on screen by being disabled, with no second call to set a
    // colour.
    label.setEnabled(false);
    QVERIFY(!paints(label, colours::DesirableColour));

    TextBox box;
    // The box is never shown, so it is given a size by hand for grab() to paint.
    box.resize(120, 30);
    colours::setBackColour(&box, colours::InactiveColour);
    box.setEnabled(false);
    QCOMPARE(colours::backColour(&box), colours::InactiveColour);
    // Unlike the text colour, a background also has to hold in the disabled group. The centre
    // pixel below confirms it in the painted box, which is empty and so has no letter there.
    QCOMPARE(box.palette().color(QPalette::Disabled, QPalette::Base), colours::InactiveColour);
    QCOMPARE(box.grab().toImage().pixelColor(box.width() / 2, box.height() / 2),
             colours::InactiveColour);
}

#include "tst_widgets.moc"
PLIMETRA_REGISTER_TEST(TestWidgets);
