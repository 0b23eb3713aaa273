// The body mass index window: the index shown, the row lit, the failures and the values that
// outlive the window.
#include "testregistry.h"

#include "clibrarylocale.h"
#include "measuretest.h"

#include "common/fonts.h"
#include "measures/bmiwindow.h"

#include <QClipboard>
#include <QPointer>
#include <QtTest>

#include <memory>

using namespace measuretest;

namespace {

// Works the body mass index window as a user would, typing a weight and a height and clicking
// Command1, then compares the result box, the twelve labels, the recorded messages and the stored
// values. init() clears values_ and builds a shown window on it for each test and each data row,
// and cleanup() destroys the window. analyze() does the typing and clicking, labels() reads the
// labels back, and lit() builds the list they should equal. The locale is C except inside two
// tests, which set it back before their checks.
const QColor kBlack(0, 0, 0);
const QColor kTeal(0, 128, 128);
const QColor kDarkYellow(192, 192, 0);
// Two rows, grade 2 and grade 3, share this colour, so only the position of the lit labels tells
// them apart.
const QColor kRed(255, 0, 0);
// One text for missing, unreadable and out-of-range input alike, so a test of a failure cannot
// tell from it which box was at fault.
const QString kMessage = QStringLiteral("Missing or invalid data entered for height or weight");

// The twelve labels with `row` (0 to 3) lit in `colour` and the others disabled and black;
// no row: the opening look, all enabled and black.
QList<LabelLook> lit(int row, const QColor& colour)
{
    QList<LabelLook> all;
    for (int i = 0; i < 12; ++i) {
        // The labels go three to a row, so i / 3 is the row: row 1 covers i = 3, 4 and 5, which
        // are lblClass4 to lblClass6. A negative row matches every label.
        const bool inRow = row < 0 || i / 3 == row;
        // With a negative row the colour argument is ignored and black is used, so callers may
        // pass any colour there.
        all.append({inRow, row >= 0 && inRow ? colour : kBlack});
    }
    return all;
}

} // namespace

// A failed check returns from its test at once. That is why tests that change the default locale
// read their results into variables, restore the locale and only then compare: otherwise one
// failure would leave the wrong locale for the tests after it.
class TestBmiWindow : public QObject
{
    Q_OBJECT

private slots:
    // Texts such as "1.75" and "22.85" need a point as the decimal sign whatever the machine's own
    // locale is.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init()
    {
        // Cleared before the window is built on it, so no result carries over from the previous
        // test or row.
        values_ = {};
        window_ = std::make_unique<measures::BmiWindow>(values_);
        QVERIFY(showActive(window_.get()));
    }
    // Also correct after a test has released the window, as resetting an empty pointer does
    // nothing.
    void cleanup() { window_.reset(); }

    void openingLook();
    void analysis_data();
    void analysis();
    void indexInAGapRestoresTheOpeningLook();
    void badInputChangesNothing_data();
    void badInputChangesNothing();
    void pastedTenThousandDigits();
    void commaLocale();
    void arabicSeparatorLocale();
    void valuesSurviveRebuilding();

private:
    // Both boxes are emptied before typing, so an empty string leaves a box empty. The result box
    // is not touched, which lets a test see whether a failed analysis kept the old result.
    void analyze(const QString& weight, const QString& height)
    {
        type(window_.get(), "txtBmiwt", weight);
        type(window_.get(), "txtBmiht", height);
        click(window_.get(), "Command1");
    }
    QList<LabelLook> labels() { return looks(window_.get(), "lblClass", 12); }

    // Declared before the window because members are destroyed in reverse order: the window built
    // on these values goes first.
    measures::BmiValues values_;
    std::unique_ptr<measures::BmiWindow> window_;
};

void TestBmiWindow::openingLook()
{
    QWidget* w = window_.get();
    QCOMPARE(labels(), lit(-1, kBlack));
    const QStringList texts{
        "20 - 24.9 kg/m", "2", "Desirable range", "25 - 29.9 kg/m", "2", "Grade 1 obesity",
        "30 - 40 kg/m",   "2", "Grade 2 obesity", "> 40 kg/m",      "2", "Grade 3 obesity"};
    for (int i = 0; i < 12; ++i) {
        // The loop counts from 0 and the label names from 1, so i = 11 reads lblClass12.
        QLabel* l = child<QLabel>(w, QStringLiteral("lblClass%1").arg(i + 1));
        QCOMPARE(l->text(), texts[i]);
        QVERIFY(l->font().bold());
        QCOMPARE(l->font().pointSizeF(), 8.25);
    }
    // Each raised "2" sits higher than its range text and right after it, without touching it.
    for (int row = 0; row < 4; ++row) {
        QLabel* range = child<QLabel>(w, QStringLiteral("lblClass%1").arg(row * 3 + 1));
        QLabel* square = child<QLabel>(w, QStringLiteral("lblClass%1").arg(row * 3 + 2));
        QLabel* cls = child<QLabel>(w, QStringLiteral("lblClass%1").arg(row * 3 + 3));
        QVERIFY(square->y() < range->y());
        QVERIFY(square->x() >= range->geometry().right());
        QVERIFY(cls->x() > square->geometry().right());
        // The label must be at least as wide as its text in the font in use, or the range would be
        // cut off.
        QVERIFY(range->width() >= range->fontMetrics().horizontalAdvance(range->text()));
        QVERIFY(cls->geometry().right() < cls->parentWidget()->width());
    }
    // Building and showing the window computes nothing.
    QCOMPARE(values_.bodyMassIndex, 0.0f);
}

void TestBmiWindow::analysis_data()
{
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("row");
    QTest::addColumn<QColor>("colour");
    // 70 / (1.75 * 1.75) = 22.857143. Rounding to two decimals would give 22.86, so 22.85 proves
    // that the digits are cut.
    QTest::newRow("70 kg 1.75 m: 22.857143 cut to 22.85, desirable") << "70"
                                                                     << "1.75"
                                                                     << "22.85" << 0 << kTeal;
    // Dividing by 2 * 2 changes only the exponent of a binary number, so the index is exactly the
    // float nearest to 24.9. That float must still count as inside a row that ends at 24.9.
    QTest::newRow("99.6 kg 2 m: the float 24.9 still desirable") << "99.6"
                                                                 << "2"
                                                                 << "24.9" << 0 << kTeal;
    QTest::newRow("100 kg 2 m: 25 opens grade 1") << "100"
                                                  << "2"
                                                  << "25" << 1 << kDarkYellow;
    QTest::newRow("119.6 kg 2 m: the float 29.9 still grade 1") << "119.6"
                                                                << "2"
                                                                << "29.9" << 1 << kDarkYellow;
    QTest::newRow("120 kg 2 m: 30 opens grade 2") << "120"
                                                  << "2"
                                                  << "30" << 2 << kRed;
    // The limit of 40 belongs to the lower of the two rows: 160 / 4 = 40 lights row 2, and the
    // next case, just above 40, lights row 3.
    QTest::newRow("160 kg 2 m: 40 is grade 2, not 3") << "160"
                                                      << "2"
                                                      << "40" << 2 << kRed;
    QTest::newRow("160.1 kg 2 m: 40.025 cut to 40.02, grade 3") << "160.1"
                                                                << "2"
                                                                << "40.02" << 3 << kRed;
    // The height is squared, so its sign drops out: -1.75 * -1.75 is 3.0625 as well.
    QTest::newRow("negative height counts as positive") << "70"
                                                        << "-1.75"
                                                        << "22.85" << 0 << kTeal;
    // The texts expected in this table have at most five characters. For an exponent form, plain
    // cutting would give "2.285" and lose the exponent, so one digit is kept in front of it.
    QTest::newRow("70 kg 1750 m: 2.285714E-05 shows 2E-05, in no row") << "70"
                                                                       << "1750"
                                                                       << "2E-05" << -1 << kBlack;
    QTest::newRow("1000000 kg 1 m: 1E+06, grade 3") << "1000000"
                                                    << "1"
                                                    << "1E+06" << 3 << kRed;
    // The minus sign takes one of the five places, so the exponent is written with one digit
    // instead of two.
    QTest::newRow("-70 kg 1750 m: a negative tiny index -2E-5") << "-70"
                                                                << "1750"
                                                                << "-2E-5" << -1 << kBlack;
}

void TestBmiWindow::analysis()
{
    QFETCH(QString, weight);
    QFETCH(QString, height);
    QFETCH(QString, shown);
    QFETCH(int, row);
    QFETCH(QColor, colour);
    messages::Recorder recorder;
    analyze(weight, height);
    QVERIFY(recorder.messages.isEmpty());
    QCOMPARE(text(window_.get(), "txtBmires"), shown);
    // The description gives a readable failure, one entry per label such as on/#008080 for a lit
    // teal one.
    QVERIFY2(labels() == lit(row, colour), qPrintable(describe(labels())));
    QCOMPARE(values_.bmiWeightKg, weight.toFloat());
    QCOMPARE(values_.bmiHeightM, height.toFloat());
    // The height is widened to double before squaring, so the quotient is rounded to single
    // precision once, at the end. Squaring in float would round earlier and could give a different
    // last digit.
    const double h = height.toFloat();
    QCOMPARE(values_.bodyMassIndex, static_cast<float>(weight.toFloat() / (h * h)));
}

void TestBmiWindow::indexInAGapRestoresTheOpeningLook()
{
    messages::Recorder recorder;
    analyze("100", "2");
    QCOMPARE(labels(), lit(1, kDarkYellow));
    // 16.32 lies below every row: all twelve labels go back to enabled and black.
    analyze("50", "1.75");
    QCOMPARE(text(window_.get(), "txtBmires"), QStringLiteral("16.32"));
    QVERIFY2(labels() == lit(-1, kBlack), qPrintable(describe(labels())));
    // So does an index between two rows, after a lit row.
    analyze("160.1", "2");
    QCOMPARE(labels(), lit(3, kRed));
    // 99.8 / 4 = 24.95, above the 24.9 that ends the first row and below the 25 that opens the
    // second. The lit row from the analysis before must be cleared, not left standing.
    analyze("99.8", "2");
    QCOMPARE(text(window_.get(), "txtBmires"), QStringLiteral("24.95"));
    QCOMPARE(labels(), lit(-1, kBlack));
    QVERIFY(recorder.messages.isEmpty());
}

void TestBmiWindow::badInputChangesNothing_data()
{
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("height");
    QTest::newRow("empty weight") << ""
                                  << "1.75";
    QTest::newRow("empty height") << "70"
                                  << "";
    QTest::newRow("both empty") << ""
                                << "";
    QTest::newRow("letters for weight") << "abc"
                                        << "1.75";
    QTest::newRow("letters for height") << "70"
                                        << "tall";
    // Zero can be read as a number but would be a divisor here, so it has to be refused like
    // unreadable text.
    QTest::newRow("height of 0") << "70"
                                 << "0";
    // A float ends near 3.4E+38, so 1e39 cannot be held even though it is well-formed.
    QTest::newRow("weight beyond float range") << "1e39"
                                               << "1.75";
    QTest::newRow("height beyond float range") << "70"
                                               << "1e39";
    // Both inputs fit a float, but 3e38 / 0.0001 is 3e42, so the result has to be checked as well
    // as the boxes.
    QTest::newRow("index beyond float range") << "3e38"
                                              << "0.01";
    QTest::newRow("blanks only") << "   "
                                 << "1.75";
}

void TestBmiWindow::badInputChangesNothing()
{
    QFETCH(QString, weight);
    QFETCH(QString, height);
    messages::Recorder recorder;
    // A good analysis comes first, so there is a result, a lit row and a stored index that the bad
    // one could damage.
    analyze("70", "1.75");
    const auto before = labels();
    QCOMPARE(before, lit(0, kTeal));
    analyze(weight, height);
    QCOMPARE(recorder.messages.size(), 1);
    QCOMPARE(recorder.messages[0].title, QStringLiteral("Plimetra Unable To Analyze Data"));
    QCOMPARE(recorder.messages[0].text, kMessage);
    QCOMPARE(recorder.messages[0].icon, QMessageBox::Warning);
    // The message belongs to this window, not to the application at large.
    QCOMPARE(recorder.messages[0].parent.data(), window_.get());
    QCOMPARE(text(window_.get(), "txtBmires"), QStringLiteral("22.85"));
    QCOMPARE(labels(), before);
    // 70 and 1.75 have exact binary forms, so working in double here gives the same index as the
    // typed text.
    QCOMPARE(values_.bodyMassIndex, static_cast<float>(70.0 / (1.75 * 1.75)));
    QVERIFY(window_->isVisible());
}

void TestBmiWindow::pastedTenThousandDigits()
{
    messages::Recorder recorder;
    analyze("70", "1.75");
    // Ten thousand characters through the Edit menu's Paste: a number far beyond float range.
    QGuiApplication::clipboard()->setText(QString(10000, QLatin1Char('9')));
    // Typing an empty text only clicks into the box and clears it. That leaves the focus there for
    // the paste on the next line and does not touch the clipboard.
    type(window_.get(), "txtBmiwt", "");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    // The whole text must have arrived: a box that shortened it would put a different number to
    // the test.
    QCOMPARE(text(window_.get(), "txtBmiwt").size(), 10000);
    click(window_.get(), "Command1");
    QCOMPARE(recorder.messages.size(), 1);
    QCOMPARE(recorder.messages[0].text, kMessage);
    QCOMPARE(text(window_.get(), "txtBmires"), QStringLiteral("22.85"));
    // Ten thousand letters fail the same way.
    QGuiApplication::clipboard()->setText(QString(10000, QLatin1Char('x')));
    type(window_.get(), "txtBmiht", "");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    // The weight is made good again, so the letters in the height box are the only reason left for
    // the second message.
    type(window_.get(), "txtBmiwt", "70");
    click(window_.get(), "Command1");
    QCOMPARE(recorder.messages.size(), 2);
    QCOMPARE(labels(), lit(0, kTeal));
}

void TestBmiWindow::commaLocale()
{
    // Set after init() has built the window, so the locale must be looked up at the time of the
    // analysis and not kept from construction.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    messages::Recorder recorder;
    analyze("70", "1,75");
    QLocale::setDefault(QLocale::c());
    QVERIFY(recorder.messages.isEmpty());
    QCOMPARE(text(window_.get(), "txtBmires"), QStringLiteral("22,85"));
    QCOMPARE(labels(), lit(0, kTeal));
}

void TestBmiWindow::arabicSeparatorLocale()
{
    // The C library's locale too, whose decimal point is two bytes: the box shows Qt's one
    // character and digits, never bytes of the C library's output.
    const testlocale::CLibraryLocale cLocale(QStringLiteral("ps_AF"));
    // If the C library's locale could not be set, the test stops here instead of passing without
    // having tried the two-byte decimal point.
    QVERIFY2(cLocale.isActive(), qPrintable(cLocale.error()));
    QLocale::setDefault(QLocale(QStringLiteral("ps_AF")));
    // The Arabic decimal separator, one QChar but two bytes in UTF-8.
    const QChar point(0x066B);
    messages::Recorder recorder;
    analyze("12", "1");
    const QString whole = text(window_.get(), "txtBmires");
    // Five digits fill the box, and the text expected below has no grouping sign between the
    // thousands.
    analyze("12345", "1");
    const QString longer = text(window_.get(), "txtBmires");
    analyze("70", QStringLiteral("1") + point + "75");
    const QString fraction = text(window_.get(), "txtBmires");
    const QList<LabelLook> rows = labels();
    QLocale::setDefault(QLocale::c());
    QVERIFY(recorder.messages.isEmpty());
    QCOMPARE(whole, QStringLiteral("12"));
    QCOMPARE(longer, QStringLiteral("12345"));
    QCOMPARE(fraction, QStringLiteral("22") + point + "85");
    // Counted in characters: two digits, the separator and two digits. Cutting by bytes would lose
    // a digit.
    QCOMPARE(fraction.size(), 5);
    QCOMPARE(rows, lit(0, kTeal));
    QCOMPARE(values_.bmiHeightM, 1.75f);
}

void TestBmiWindow::valuesSurviveRebuilding()
{
    messages::Recorder recorder;
    analyze("160.1", "2");
    const measures::BmiValues stored = values_;
    // The window deletes itself once closed, so the test gives up ownership first; otherwise it
    // would be deleted twice. The QPointer turns null when the window is gone.
    QPointer<measures::BmiWindow> first = window_.release();
    click(first, "Command2");
    // Waits with the event loop running, because the deletion may come only after the click has
    // returned.
    QTRY_VERIFY(!first);
    QCOMPARE(values_.bodyMassIndex, stored.bodyMassIndex);
    QCOMPARE(values_.bmiWeightKg, 160.1f);
    QCOMPARE(values_.bmiHeightM, 2.0f);
    // The new window opens in its opening look; the values are still the app's.
    window_ = std::make_unique<measures::BmiWindow>(values_);
    QVERIFY(showActive(window_.get()));
    // Stored values are not written back into the boxes, although the struct still holds 160.1 and
    // 2.
    QVERIFY(text(window_.get(), "txtBmiwt").isEmpty());
    QVERIFY(text(window_.get(), "txtBmires").isEmpty());
    QCOMPARE(labels(), lit(-1, kBlack));
    QCOMPARE(values_.bodyMassIndex, stored.bodyMassIndex);
    // The second window must write to the same struct: 100 / 4 replaces the old index with 25.
    analyze("100", "2");
    QCOMPARE(values_.bodyMassIndex, 25.0f);
}

#include "tst_bmiwindow.moc"
PLIMETRA_REGISTER_TEST(TestBmiWindow);
