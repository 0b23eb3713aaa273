// The waist to hip ratio window: the ratio shown, the sex choice, the rows coloured and the
// failures.
#include "testregistry.h"

#include "measuretest.h"

#include "measures/whrwindow.h"

#include <QPointer>
#include <QRadioButton>
#include <QtTest>

#include <memory>

using namespace measuretest;

namespace {

// Drives a WhrWindow through simulated clicks and keys and compares what it then shows, the ratio
// text and the looks of ten labels, with what expected() computes for a sex choice and a coloured
// row. Each test gets a fresh window over the shared values_, which lets a test check both the
// screen and the stored numbers. The data-driven tests feed waist and hip texts through choose()
// and then analyze(); that order matters, because choosing a sex clears the colours of an earlier
// analysis.
const QColor kBlack(0, 0, 0);
const QColor kTeal(0, 128, 128);
const QColor kRed(255, 0, 0);
const QString kMessage =
    QStringLiteral("Missing or invalid data entered for waist or hip circumference");

// None means neither option button is checked; no button stands for it.
enum class Choice { None, Male, Female };

// What the ten labels show. `chosen` decides which block is enabled (all with no choice);
// `lit` is the row of the chosen sex that is coloured: 0 none, 1 desirable, 2 risk.
QList<LabelLook> expected(Choice chosen, int lit)
{
    // The order must match lblWhrclass1 to lblWhrclass10: per sex a heading, then limit and
    // verdict of the desirable row, then limit and verdict of the risk row. Block 0 is male, block
    // 1 female.
    QList<LabelLook> all;
    for (int block = 0; block < 2; ++block) {
        // With Female chosen, block 0 gives true == false, so it is greyed, and block 1 gives
        // false == false, so it stays enabled.
        const bool enabled = chosen == Choice::None || (block == 0) == (chosen == Choice::Male);
        // Without a choice both blocks are enabled but neither may be coloured, so being enabled
        // is not enough here.
        const bool colouredBlock = enabled && chosen != Choice::None;
        all.append({enabled, kBlack}); // the heading never changes colour
        for (int row = 1; row <= 2; ++row) {
            const QColor c = colouredBlock && lit == row ? (row == 1 ? kTeal : kRed) : kBlack;
            all.append({enabled, c});
            all.append({enabled, c});
        }
    }
    return all;
}

} // namespace

// Test data columns store their values by metatype, so Choice needs this for addColumn and QFETCH.
// The macro specialises a global template and therefore stands outside the anonymous namespace.
Q_DECLARE_METATYPE(Choice)

class TestWhrWindow : public QObject
{
    Q_OBJECT

private slots:
    // Keeps number texts made with the default locale independent of the machine, since the
    // expected ratios use a decimal point.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init()
    {
        values_ = {};
        window_ = std::make_unique<measures::WhrWindow>(values_);
        QVERIFY(showActive(window_.get()));
    }
    // Destroys the window before the next init() resets values_, so no window is alive while its
    // values are replaced.
    void cleanup() { window_.reset(); }

    void openingLook();
    void analysis_data();
    void analysis();
    void sexChoiceBlackensAndGreys();
    void spaceOnAnOptionChoosesIt();
    void sexChoiceBeforeAnalyzeColoursNothing();
    void badInputChangesNothing_data();
    void badInputChangesNothing();
    void valuesSurviveRebuilding();

private:
    QWidget* w() { return window_.get(); }
    void choose(Choice c)
    {
        if (c != Choice::None)
            click(w(), c == Choice::Male ? "optwhrmale" : "optWhrfemale");
    }
    // badInputChangesNothing() calls this twice on one window, so it counts on type() replacing
    // the old text: an empty waist must really leave the box empty.
    void analyze(const QString& waist, const QString& hip)
    {
        type(w(), "txtWhrwaist", waist);
        type(w(), "txtWhrhip", hip);
        click(w(), "Command1");
    }
    QList<LabelLook> labels() { return looks(w(), "lblWhrclass", 10); }

    // Declared before window_ so that it is destroyed after it; the window writes its results
    // here.
    measures::WhrValues values_;
    std::unique_ptr<measures::WhrWindow> window_;
};

void TestWhrWindow::openingLook()
{
    QCOMPARE(labels(), expected(Choice::None, 0));
    const QStringList texts{
        "Male:",   "< 0.95", "Desirable", "> 0.95", "Increased risk of disease",
        "Female:", "< 0.86", "Desirable", "> 0.86", "Increased risk of disease"};
    for (int i = 0; i < 10; ++i) {
        QLabel* l = child<QLabel>(w(), QStringLiteral("lblWhrclass%1").arg(i + 1));
        QCOMPARE(l->text(), texts[i]);
        QVERIFY(l->font().bold());
        // The whole text is seen inside the frame.
        QVERIFY2(l->geometry().right() < l->parentWidget()->width() - 2, qPrintable(texts[i]));
    }
    auto* male = child<QRadioButton>(w(), "optwhrmale");
    auto* female = child<QRadioButton>(w(), "optWhrfemale");
    QCOMPARE(male->text(), QStringLiteral("Male"));
    QCOMPARE(female->text(), QStringLiteral("Female"));
    QVERIFY(!male->isChecked());
    QVERIFY(!female->isChecked());
    QVERIFY(!male->font().bold());
}

void TestWhrWindow::analysis_data()
{
    QTest::addColumn<Choice>("sex");
    QTest::addColumn<QString>("waist");
    QTest::addColumn<QString>("hip");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("lit");
    // The nearest float to 0.86 lies slightly above the double 0.86, so a comparison made in
    // double would colour the risk row.
    QTest::newRow("woman 86/100: 0.86 desirable as float, a risk in double")
        << Choice::Female << "86"
        << "100"
        << "0.86" << 1;
    QTest::newRow("woman 87/100: risk") << Choice::Female << "87"
                                        << "100"
                                        << "0.87" << 2;
    QTest::newRow("man 95/100: the threshold itself is desirable") << Choice::Male << "95"
                                                                   << "100"
                                                                   << "0.95" << 1;
    QTest::newRow("man 96/100: increased risk") << Choice::Male << "96"
                                                << "100"
                                                << "0.96" << 2;
    // Rounding would give 0.825. No ratio in these rows is shown with more than five characters,
    // exponent and sign included.
    QTest::newRow("no sex chosen, 80/97: 0.8247423 cut to 0.824, nothing coloured")
        << Choice::None << "80"
        << "97"
        << "0.824" << 0;
    QTest::newRow("woman waist 0: ratio 0 is desirable") << Choice::Female << "0"
                                                         << "100"
                                                         << "0" << 1;
    QTest::newRow("man negative hip: negative ratio is desirable") << Choice::Male << "80"
                                                                   << "-100"
                                                                   << "-0.8" << 1;
    QTest::newRow("no sex chosen, 3/70000: 4.285714E-05 shows 4E-05") << Choice::None << "3"
                                                                      << "70000"
                                                                      << "4E-05" << 0;
    QTest::newRow("man -3/70000: a negative tiny ratio -4E-5 is desirable") << Choice::Male << "-3"
                                                                            << "70000"
                                                                            << "-4E-5" << 1;
    QTest::newRow("man 1234567/1: 1E+06 is a risk") << Choice::Male << "1234567"
                                                    << "1"
                                                    << "1E+06" << 2;
}

void TestWhrWindow::analysis()
{
    QFETCH(Choice, sex);
    QFETCH(QString, waist);
    QFETCH(QString, hip);
    QFETCH(QString, shown);
    QFETCH(int, lit);
    messages::Recorder recorder;
    choose(sex);
    analyze(waist, hip);
    QVERIFY(recorder.messages.isEmpty());
    QCOMPARE(text(w(), "txtWhrres"), shown);
    QVERIFY2(labels() == expected(sex, lit), qPrintable(describe(labels())));
    QCOMPARE(values_.waistToHipRatio, waist.toFloat() / hip.toFloat());
    // Proves that the row can tell the two precisions apart: the stored float, widened to double,
    // really exceeds 0.86, yet row 1 was lit.
    if (QByteArray(QTest::currentDataTag()).startsWith("woman 86/100"))
        QVERIFY(static_cast<double>(values_.waistToHipRatio) > 0.86);
}

void TestWhrWindow::sexChoiceBlackensAndGreys()
{
    choose(Choice::Male);
    analyze("96", "100");
    QCOMPARE(labels(), expected(Choice::Male, 2));
    // Female: every label black, the male block greyed, the ratio still shown.
    choose(Choice::Female);
    QVERIFY2(labels() == expected(Choice::Female, 0), qPrintable(describe(labels())));
    QVERIFY(!child<QRadioButton>(w(), "optwhrmale")->isChecked());
    QCOMPARE(text(w(), "txtWhrres"), QStringLiteral("0.96"));
    // The next Analyze colours the female rows only.
    click(w(), "Command1");
    // The boxes still hold 96 and 100; 0.96 is a risk for a woman too, as it is above 0.86.
    QCOMPARE(labels(), expected(Choice::Female, 2));
    // Choosing the set option again clicks it again: the colours go.
    choose(Choice::Female);
    // Qt reports a click on an already checked radio button but no toggle, so the window has to
    // react to the click for the colours to go.
    QCOMPARE(labels(), expected(Choice::Female, 0));
    choose(Choice::Male);
    click(w(), "Command1");
    QCOMPARE(labels(), expected(Choice::Male, 2));
}

// Keys go to whichever widget has the focus, so this also fixes the tab order: hip box, male,
// female, Command1. The last stop is proved by its effect, the ratio appearing.
void TestWhrWindow::spaceOnAnOptionChoosesIt()
{
    type(w(), "txtWhrwaist", "86");
    type(w(), "txtWhrhip", "100");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("optwhrmale"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("optWhrfemale"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(labels(), expected(Choice::Female, 0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); // on Command1
    QCOMPARE(text(w(), "txtWhrres"), QStringLiteral("0.86"));
    QCOMPARE(labels(), expected(Choice::Female, 1));
}

void TestWhrWindow::sexChoiceBeforeAnalyzeColoursNothing()
{
    choose(Choice::Male);
    QVERIFY(text(w(), "txtWhrres").isEmpty());
    QCOMPARE(labels(), expected(Choice::Male, 0));
    // QCOMPARE on floats is a relative comparison, so against zero only an exact zero passes.
    QCOMPARE(values_.waistToHipRatio, 0.0f);
}

void TestWhrWindow::badInputChangesNothing_data()
{
    QTest::addColumn<QString>("waist");
    QTest::addColumn<QString>("hip");
    QTest::newRow("empty waist") << ""
                                 << "100";
    QTest::newRow("empty hip") << "80"
                               << "";
    QTest::newRow("letters for waist") << "waist"
                                       << "100";
    QTest::newRow("letters for hip") << "80"
                                     << "x1";
    // 80/0 is infinite and 0/0 in the next row is not a number; a waist of 0 with a valid hip is
    // accepted in analysis_data().
    QTest::newRow("hip of 0") << "80"
                              << "0";
    QTest::newRow("waist and hip of 0") << "0"
                                        << "0";
    QTest::newRow("waist beyond float range") << "1e39"
                                              << "100";
    // Both inputs fit a float, whose largest value is about 3.4e38, but the quotient 3e39 does
    // not, so checking the inputs alone would miss it.
    QTest::newRow("ratio beyond float range") << "3e38"
                                              << "0.1";
    QTest::newRow("ten thousand digits") << QString(10000, QLatin1Char('7')) << "100";
}

void TestWhrWindow::badInputChangesNothing()
{
    QFETCH(QString, waist);
    QFETCH(QString, hip);
    messages::Recorder recorder;
    choose(Choice::Female);
    // A good analysis first gives the window a ratio, a colour and a stored value, so that a
    // wrongly cleared or overwritten one shows up.
    analyze("86", "100");
    const auto before = labels();
    QCOMPARE(before, expected(Choice::Female, 1));
    analyze(waist, hip);
    // The recorder was already listening during the good analysis, so one message in total also
    // means that one raised none.
    QCOMPARE(recorder.messages.size(), 1);
    QCOMPARE(recorder.messages[0].title, QStringLiteral("Plimetra Unable To Analyze Data"));
    QCOMPARE(recorder.messages[0].text, kMessage);
    QCOMPARE(recorder.messages[0].parent.data(), w());
    QCOMPARE(text(w(), "txtWhrres"), QStringLiteral("0.86"));
    QCOMPARE(labels(), before);
    QCOMPARE(values_.waistToHipRatio, 0.86f);
}

void TestWhrWindow::valuesSurviveRebuilding()
{
    choose(Choice::Male);
    analyze("80", "97");
    // Command2 makes the window delete itself, so the unique_ptr must give up ownership first or
    // it would be deleted twice. The QPointer turns null on deletion.
    QPointer<measures::WhrWindow> first = window_.release();
    click(first, "Command2");
    // Retries while events are processed, so the deletion may happen after the click has returned.
    QTRY_VERIFY(!first);
    QCOMPARE(values_.waistToHipRatio, 80.0f / 97.0f);
    QCOMPARE(values_.waistCm, 80.0f);
    QCOMPARE(values_.hipCm, 97.0f);
    window_ = std::make_unique<measures::WhrWindow>(values_);
    QVERIFY(showActive(w()));
    // The numbers outlive the window, but a new one starts without the ratio text, the sex choice
    // or the colours.
    QVERIFY(text(w(), "txtWhrres").isEmpty());
    QVERIFY(!child<QRadioButton>(w(), "optwhrmale")->isChecked());
    QCOMPARE(labels(), expected(Choice::None, 0));
}

#include "tst_whrwindow.moc"
// The class is declared in a .cpp file, so the .moc include above has to bring in its meta-object
// code.
PLIMETRA_REGISTER_TEST(TestWhrWindow);
