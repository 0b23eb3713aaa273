// The body surface area window: its list filled at every build, the two formulas, the
// question for an equation, the failures and the area that outlives the window.
#include "testregistry.h"

#include "measuretest.h"

#include "common/numbers.h"
#include "measures/bsa.h"
#include "measures/bsawindow.h"
#include "platformwheel.h"

#include <QComboBox>
#include <QPointer>
#include <QtTest>

#include <memory>

using namespace measuretest;

namespace {

// Drives the body surface area window through its list, its two boxes and its buttons, and checks
// the shown text, the messages and the stored values. choose() picks an equation with the
// keyboard, and analyze() fills the boxes and clicks Command1 without touching the list, so a test
// has to choose first if it wants a formula to run. init() clears values_ and builds a new window
// on it for each test and data row. Several tests close that window and build another on the same
// values_ to see what is kept.
const QString kMessage = QStringLiteral("Missing or invalid data entered for height or weight");
// Differs from the message for bad boxes, so the tests can tell which of the two checks stopped
// the analysis.
const QString kNoEquation = QStringLiteral("Choose an equation before analyzing.");

} // namespace

class TestBsaWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init()
    {
        // The stored area starts at zero for each test, so a value found there later was put there
        // by that test.
        values_ = {};
        window_ = std::make_unique<measures::BsaWindow>(values_);
        QVERIFY(showActive(window_.get()));
    }
    void cleanup() { window_.reset(); }

    void listFilledAtEveryBuild();
    void analysis_data();
    void analysis();
    void theChoiceDecidesEachAnalyze();
    void noEquationAsksForOne_data();
    void noEquationAsksForOne();
    void badInputChangesNothing_data();
    void badInputChangesNothing();
    void areaSurvivesCloseAndRebuild();
    void wheelChoosesOnlyInTheFocusedList();

private:
    QWidget* w() { return window_.get(); }
    // Looks the list up again at each call, because tests replace the window. A pointer kept
    // across a rebuild would refer to a deleted list.
    QComboBox* list() { return child<QComboBox>(w(), "cboBsa"); }
    // Chooses by keyboard: the list's own keys, which the user's choice runs through.
    void choose(const QString& equation)
    {
        QComboBox* cbo = list();
        cbo->setFocus(Qt::TabFocusReason);
        // Home goes to the first entry, Dubois, from any state, including no choice at all. One
        // Down from there is Haycock, so the result does not depend on what was chosen before.
        QTest::keyClick(cbo, Qt::Key_Home);
        if (equation == "Haycock")
            QTest::keyClick(cbo, Qt::Key_Down);
        // A failure here marks the test as failed but returns only from this helper, so the caller
        // carries on.
        QCOMPARE(cbo->currentText(), equation);
    }
    // Typing starts with a click into each box, so this also takes the focus away from the list.
    void analyze(const QString& weight, const QString& height)
    {
        type(w(), "txtBsawt", weight);
        type(w(), "txtBsaht", height);
        click(w(), "Command1");
    }

    // Outlives the window built on it: members are destroyed in reverse order of declaration.
    measures::BsaValues values_;
    std::unique_ptr<measures::BsaWindow> window_;
};

void TestBsaWindow::listFilledAtEveryBuild()
{
    // The first two rounds work on shown windows. The window built at the end of the second is not
    // shown, so the third round fills, chooses and closes one that was never visible.
    for (int build = 0; build < 3; ++build) {
        QComboBox* cbo = list();
        QCOMPARE(cbo->count(), 2);
        QCOMPARE(cbo->itemText(0), QStringLiteral("Dubois"));
        QCOMPARE(cbo->itemText(1), QStringLiteral("Haycock"));
        // Two entries but none current: the window must not choose an equation on the user's
        // behalf.
        QCOMPARE(cbo->currentIndex(), -1);
        QVERIFY(cbo->currentText().isEmpty());
        QVERIFY(!cbo->isEditable());
        QCOMPARE(colours::backColour(cbo), QColor(255, 255, 0));
        // Rebuilt, seen or unseen, the list holds each item once, none chosen.
        choose("Haycock");
        // Ownership is given up before the close button is clicked, because the window deletes
        // itself. The next line but one waits for that.
        QPointer<measures::BsaWindow> old = window_.release();
        click(old, "Command2");
        QTRY_VERIFY(!old);
        window_ = std::make_unique<measures::BsaWindow>(values_);
        if (build == 0)
            QVERIFY(showActive(w()));
    }
    QVERIFY(!window_->isVisible()); // the last two were built without being shown
}

void TestBsaWindow::analysis_data()
{
    QTest::addColumn<QString>("equation");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Dubois 70 kg 175 cm: 1.848143") << "Dubois"
                                                   << "70"
                                                   << "175"
                                                   << "1.848";
    // 1.846776 is cut after five characters to 1.846; rounding would show 1.847.
    QTest::newRow("Haycock 70 kg 175 cm: 1.846776") << "Haycock"
                                                    << "70"
                                                    << "175"
                                                    << "1.846";
    // The zero at the end stays, since 1.640526 is cut as text and not formatted again as a
    // number.
    QTest::newRow("Haycock 60 kg 160 cm: 1.640526") << "Haycock"
                                                    << "60"
                                                    << "160"
                                                    << "1.640";
    // A weight of zero is valid input: the area is 0 and no message appears, in contrast to an
    // empty box.
    QTest::newRow("Dubois weight 0") << "Dubois"
                                     << "0"
                                     << "175"
                                     << "0";
    QTest::newRow("Haycock weight 0") << "Haycock"
                                      << "0"
                                      << "175"
                                      << "0";
    QTest::newRow("Dubois height 0") << "Dubois"
                                     << "70"
                                     << "0"
                                     << "0";
    // In exponent form the one digit left is rounded, not cut: 1.608297 becomes 2. Plain cutting
    // to five characters would drop the exponent and show 1.608.
    QTest::newRow("Dubois 1e9 kg 1e9 cm: 1.608297E+08 shows 2E+08") << "Dubois"
                                                                    << "1e9"
                                                                    << "1e9"
                                                                    << "2E+08";
    QTest::newRow("Haycock 0.000001 kg 0.000001 cm: 6.022548E-08 shows 6E-08") << "Haycock"
                                                                               << "0.000001"
                                                                               << "0.000001"
                                                                               << "6E-08";
}

void TestBsaWindow::analysis()
{
    QFETCH(QString, equation);
    QFETCH(QString, weight);
    QFETCH(QString, height);
    QFETCH(QString, shown);
    messages::Recorder recorder;
    // Has to come before the click, as a new window has no equation chosen.
    choose(equation);
    analyze(weight, height);
    QVERIFY(recorder.messages.isEmpty());
    QCOMPARE(text(w(), "txtBsares"), shown);
    QCOMPARE(values_.bsaWeightKg, weight.toFloat());
    QCOMPARE(values_.bsaHeightCm, height.toFloat());
    // The stored area keeps its single precision whatever the box shows.
    const auto area = measures::bodySurfaceArea(
        equation == "Dubois" ? measures::BsaEquation::Dubois : measures::BsaEquation::Haycock,
        weight.toFloat(), height.toFloat());
    // The function may return no area, so the result is checked before it is dereferenced.
    QVERIFY(area);
    QCOMPARE(values_.bodySurfaceArea, *area);
}

void TestBsaWindow::theChoiceDecidesEachAnalyze()
{
    messages::Recorder recorder;
    choose("Dubois");
    analyze("70", "175");
    QCOMPARE(text(w(), "txtBsares"), QStringLiteral("1.848"));
    choose("Haycock");
    analyze("60", "160");
    QCOMPARE(text(w(), "txtBsares"), QStringLiteral("1.640"));
    choose("Dubois");
    // Only the list has changed since the last analysis. The boxes are not typed again, so a
    // window that remembered the earlier equation would still show 1.640.
    click(w(), "Command1");
    // Dubois of the same 60 kg and 160 cm, not the Haycock area shown before.
    const auto dubois = measures::bodySurfaceArea(measures::BsaEquation::Dubois, 60.0f, 160.0f);
    QVERIFY(dubois);
    // The expected text is built from the formula's own result by taking its first five
    // characters. The literal on the next line pins the number down as well, so a mistake common
    // to both sides would still be noticed.
    QCOMPARE(text(w(), "txtBsares"), numbers::formatNumber(*dubois).left(5));
    QCOMPARE(text(w(), "txtBsares"), QStringLiteral("1.622"));
    QVERIFY(recorder.messages.isEmpty());
}

void TestBsaWindow::noEquationAsksForOne_data()
{
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("height");
    QTest::newRow("valid boxes") << "70"
                                 << "175";
    // -70 reads as a number, and with no equation chosen no power is taken, so the question for an
    // equation is what appears. The same boxes with Dubois chosen give the bad-input message
    // instead.
    QTest::newRow("a negative weight fails no power") << "-70"
                                                      << "175";
    QTest::newRow("a negative height fails no power") << "70"
                                                      << "-175";
}

void TestBsaWindow::noEquationAsksForOne()
{
    QFETCH(QString, weight);
    QFETCH(QString, height);
    messages::Recorder recorder;
    analyze(weight, height);
    QCOMPARE(recorder.messages.size(), 1);
    QCOMPARE(recorder.messages[0].title, QStringLiteral("Plimetra Unable To Analyze Data"));
    QCOMPARE(recorder.messages[0].text, kNoEquation);
    QCOMPARE(recorder.messages[0].parent.data(), w());
    QVERIFY(text(w(), "txtBsares").isEmpty());
    // No formula ran, so the area is still the zero set by init().
    QCOMPARE(values_.bodySurfaceArea, 0.0f);
    // Both boxes were read before the question.
    QCOMPARE(values_.bsaWeightKg, weight.toFloat());
    QCOMPARE(values_.bsaHeightCm, height.toFloat());
}

void TestBsaWindow::badInputChangesNothing_data()
{
    QTest::addColumn<QString>("equation"); // empty: none chosen
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("height");
    QTest::newRow("empty weight, Dubois") << "Dubois"
                                          << ""
                                          << "175";
    QTest::newRow("empty height, Haycock") << "Haycock"
                                           << "70"
                                           << "";
    // Two things are wrong at once, and the message must be the one about the boxes: they are
    // checked before the list.
    QTest::newRow("empty weight, no equation: the boxes come first") << ""
                                                                     << ""
                                                                     << "175";
    QTest::newRow("letters, no equation") << ""
                                          << "70"
                                          << "tall";
    QTest::newRow("letters, Dubois") << "Dubois"
                                     << "heavy"
                                     << "175";
    // A negative number has no real fractional power, so the formula itself fails although both
    // boxes read well.
    QTest::newRow("negative weight, Dubois") << "Dubois"
                                             << "-70"
                                             << "175";
    QTest::newRow("negative height, Haycock") << "Haycock"
                                              << "70"
                                              << "-175";
    QTest::newRow("weight beyond float range") << "Dubois"
                                               << "1e39"
                                               << "175";
    // Each 3e38 fits a float, but the area worked out from them does not, so the failure comes
    // from the result.
    QTest::newRow("area beyond float range") << "Dubois"
                                             << "3e38"
                                             << "3e38";
    // Far more digits than a float can hold. The typing helper pastes texts of over 100
    // characters, so this row does not send ten thousand keys.
    QTest::newRow("ten thousand digits") << "Haycock"
                                         << "70" << QString(10000, QLatin1Char('1'));
}

void TestBsaWindow::badInputChangesNothing()
{
    QFETCH(QString, equation);
    QFETCH(QString, weight);
    QFETCH(QString, height);
    messages::Recorder recorder;
    choose("Dubois");
    analyze("70", "175");
    // Kept from a good analysis, so the checks at the end have something other than zero to
    // compare with.
    const float area = values_.bodySurfaceArea;
    QCOMPARE(text(w(), "txtBsares"), QStringLiteral("1.848"));
    if (equation.isEmpty()) {
        // Back to no choice: a fresh window shows the stored area's box empty, so rebuild.
        QPointer<measures::BsaWindow> old = window_.release();
        // Closing directly deletes the window just as its button does, so ownership is released
        // first here too.
        old->close();
        QTRY_VERIFY(!old);
        window_ = std::make_unique<measures::BsaWindow>(values_);
        QVERIFY(showActive(w()));
    } else {
        choose(equation);
    }
    // Read after the branch above, since it differs by row: empty in a rebuilt window, "1.848"
    // where the window was kept.
    const QString shown = text(w(), "txtBsares");
    analyze(weight, height);
    QCOMPARE(recorder.messages.size(), 1);
    QCOMPARE(recorder.messages[0].text, kMessage);
    QCOMPARE(recorder.messages[0].title, QStringLiteral("Plimetra Unable To Analyze Data"));
    QCOMPARE(text(w(), "txtBsares"), shown);
    // Holds in the rebuilt window as well, where the box is empty but the stored area is still the
    // one from 70 kg and 175 cm.
    QCOMPARE(values_.bodySurfaceArea, area);
}

void TestBsaWindow::areaSurvivesCloseAndRebuild()
{
    messages::Recorder recorder;
    choose("Dubois");
    analyze("70", "175");
    QCOMPARE(text(w(), "txtBsares"), QStringLiteral("1.848"));
    const float area = values_.bodySurfaceArea;
    // Released because closing deletes the window; the pointer turning null shows that it is gone
    // before the next is built.
    QPointer<measures::BsaWindow> first = window_.release();
    click(first, "Command2");
    QTRY_VERIFY(!first);
    window_ = std::make_unique<measures::BsaWindow>(values_);
    QVERIFY(showActive(w()));
    QCOMPARE(list()->count(), 2);
    QCOMPARE(list()->currentIndex(), -1);
    // No equation chosen in the new window: it asks for one and keeps the area from before.
    analyze("60", "160");
    QCOMPARE(recorder.messages.size(), 1);
    QCOMPARE(recorder.messages[0].text, kNoEquation);
    // The area from before is stored but not shown, so an empty box does not mean that no area is
    // held.
    QVERIFY(text(w(), "txtBsares").isEmpty());
    QCOMPARE(values_.bodySurfaceArea, area);
    choose("Haycock");
    // Nothing is typed again: the boxes still hold 60 and 160 after the question, so choosing an
    // equation is enough to go on.
    click(w(), "Command1");
    QCOMPARE(text(w(), "txtBsares"), QStringLiteral("1.640"));
    // Still the one message from the first attempt; the second raised none.
    QCOMPARE(recorder.messages.size(), 1);
}

// The pointer over the list while the tester is in the weight box: a wheel turn chooses
// nothing, so Analyze still uses the equation the tester chose.
void TestBsaWindow::wheelChoosesOnlyInTheFocusedList()
{
    // Dubois is the first entry, so a turn towards the next one would move to Haycock if the list
    // answered it.
    choose("Dubois");
    type(w(), "txtBsawt", "70");
    // Made after the keyboard choice, so that choice is not counted.
    QSignalSpy activated(list(), &QComboBox::activated);
    QVERIFY(platformwheel::turn(list(), 1));
    QVERIFY(platformwheel::turn(list(), 1));
    QCOMPARE(list()->currentText(), QStringLiteral("Dubois"));
    QCOMPARE(activated.count(), 0);
    // The turns must not pull the focus to the list either, or a further turn would begin to
    // choose.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtBsawt"));
    type(w(), "txtBsaht", "175");
    click(w(), "Command1");
    QCOMPARE(text(w(), "txtBsares"), QStringLiteral("1.848"));

    list()->setFocus(Qt::TabFocusReason);
    QVERIFY(platformwheel::turn(list(), 1));
    QCOMPARE(list()->currentText(), QStringLiteral("Haycock"));
    // One signal over the whole test: the two turns without focus added none, and the turn with
    // focus added this one.
    QCOMPARE(activated.count(), 1);
}

#include "tst_bsawindow.moc"
PLIMETRA_REGISTER_TEST(TestBsaWindow);
