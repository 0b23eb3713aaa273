// The three calculations and their classification tables, without any window.
#include "testregistry.h"

#include "common/colours.h"
#include "measures/bmi.h"
#include "measures/bsa.h"
#include "measures/whr.h"

#include <QtTest>

#include <cfloat>
#include <cmath>
#include <limits>

using measures::BsaEquation;
using measures::Gender;

// Qt Test keeps data columns as meta types, so each type used in addColumn and QFETCH that Qt
// doesn't know must be declared. This has to stand at global scope and before the first use.
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(BsaEquation)
Q_DECLARE_METATYPE(Gender)

class TestMeasureCalculations : public QObject
{
    Q_OBJECT

private slots:
    void bodyMassIndexValue_data();
    void bodyMassIndexValue();
    void bodyMassIndexFails_data();
    void bodyMassIndexFails();
    void bmiRowOfIndex_data();
    void bmiRowOfIndex();
    void bmiRowTable();
    void waistToHipRatioValue_data();
    void waistToHipRatioValue();
    void waistToHipRatioFails_data();
    void waistToHipRatioFails();
    void whrClassification_data();
    void whrClassification();
    void whrTable();
    void bodySurfaceAreaValue_data();
    void bodySurfaceAreaValue();
    void bodySurfaceAreaFails_data();
    void bodySurfaceAreaFails();
    void bsaEquationText_data();
    void bsaEquationText();
};

void TestMeasureCalculations::bodyMassIndexValue_data()
{
    QTest::addColumn<float>("weight");
    QTest::addColumn<float>("height");
    QTest::addColumn<float>("expected");
    // The quotient is taken in double and rounded once: 70 / 1.75f² is 22.857143 as a float.
    QTest::newRow("70 kg at 1.75 m")
        << 70.0f << 1.75f << static_cast<float>(70.0 / (double(1.75f) * double(1.75f)));
    // Dividing by 4 changes only the exponent of a float, so 99.6f / 4 is exactly 24.9f. That is
    // the upper edge of the first BMI band, which bmiRowOfIndex_data tests from both sides.
    QTest::newRow("99.6 kg at 2 m is the float 24.9") << 99.6f << 2.0f << 24.9f;
    QTest::newRow("100 kg at 2 m is exactly 25") << 100.0f << 2.0f << 25.0f;
    // Again an exact division by 4. The result lies just past 40 and so in the last band.
    QTest::newRow("160.1 kg at 2 m") << 160.1f << 2.0f << 40.025f;
    QTest::newRow("a negative height squares away its sign") << 70.0f << -1.75f << 22.857143f;
    QTest::newRow("a weight of 0") << 0.0f << 1.75f << 0.0f;
    // Weight carries its sign into the index: -50 / 4 is -12.5. Such an index is a value, not a
    // failure; it simply belongs to no band.
    QTest::newRow("a negative weight") << -50.0f << 2.0f << -12.5f;
    // A float square would overflow here; the double square does not.
    QTest::newRow("square beyond float range, quotient within") << 1e30f << 1e20f << 1e-10f;
}

void TestMeasureCalculations::bodyMassIndexValue()
{
    QFETCH(float, weight);
    QFETCH(float, height);
    QFETCH(float, expected);
    const auto index = measures::bodyMassIndex(weight, height);
    // The result is an optional, so it must be known to hold a value before it is read.
    QVERIFY(index);
    // QCOMPARE allows floats a small relative difference, about one part in 100,000. Exact band
    // edges are therefore tested on bmiRow, with neighbouring floats as input.
    QCOMPARE(*index, expected);
}

void TestMeasureCalculations::bodyMassIndexFails_data()
{
    QTest::addColumn<float>("weight");
    QTest::addColumn<float>("height");
    QTest::newRow("height 0") << 70.0f << 0.0f;
    // -0 compares equal to 0 and must be refused in the same way.
    QTest::newRow("height -0") << 70.0f << -0.0f;
    // 0 over 0 is not a number, while 70 over 0 is infinite. Neither may come out as an index.
    QTest::newRow("weight 0 over height 0") << 0.0f << 0.0f;
    // 3e38 / 0.0001 is about 3e42. A double holds that, but a float ends near 3.4e38, so the range
    // must be checked when the quotient is narrowed.
    QTest::newRow("index beyond float range") << 3e38f << 0.01f;
    // 1e-45f becomes the smallest float above 0, about 1.4e-45. One over its square is about 5e89,
    // far beyond float range, so there is no index although the height is not 0.
    QTest::newRow("height so small that its square is 0 in double") << 1.0f << 1e-45f;
}

void TestMeasureCalculations::bodyMassIndexFails()
{
    QFETCH(float, weight);
    QFETCH(float, height);
    QVERIFY(!measures::bodyMassIndex(weight, height));
}

// The result is a row counted from 0, while the row names here count from 1. Both ends of a band
// belong to it, and an index between two bands, such as 24.95, belongs to none.
void TestMeasureCalculations::bmiRowOfIndex_data()
{
    QTest::addColumn<float>("index");
    QTest::addColumn<std::optional<int>>("row");
    const std::optional<int> none;
    QTest::newRow("below 20") << 19.99f << none;
    QTest::newRow("exactly 20 opens row 1") << 20.0f << std::optional<int>(0);
    QTest::newRow("22.857143 in row 1") << 22.857143f << std::optional<int>(0);
    // The edge is the float nearest to 24.9. Comparing a float index with the double 24.9 could
    // put this very value on the wrong side.
    QTest::newRow("the float of 24.9 closes row 1") << 24.9f << std::optional<int>(0);
    // nextafter gives the very next float, about 0.000002 higher here. No float lies between this
    // row and the one above, so the edge is fixed exactly.
    QTest::newRow("one float step above 24.9 is a gap") << std::nextafter(24.9f, 100.0f) << none;
    QTest::newRow("24.95 is a gap") << 24.95f << none;
    QTest::newRow("exactly 25 opens row 2") << 25.0f << std::optional<int>(1);
    QTest::newRow("the float of 29.9 closes row 2") << 29.9f << std::optional<int>(1);
    QTest::newRow("one float step above 29.9 is a gap") << std::nextafter(29.9f, 100.0f) << none;
    QTest::newRow("exactly 30 opens row 3") << 30.0f << std::optional<int>(2);
    // 40 itself closes the third band, and the fourth starts directly after it: unlike the lower
    // bands, there is no gap at this edge.
    QTest::newRow("exactly 40 stays in row 3") << 40.0f << std::optional<int>(2);
    QTest::newRow("one float step above 40 is row 4")
        << std::nextafter(40.0f, 100.0f) << std::optional<int>(3);
    QTest::newRow("40.025 is row 4") << 40.025f << std::optional<int>(3);
    // The last band has no upper end.
    QTest::newRow("the largest float is row 4") << FLT_MAX << std::optional<int>(3);
    QTest::newRow("0 from a weight of 0") << 0.0f << none;
    QTest::newRow("negative from a negative weight") << -12.5f << none;
}

void TestMeasureCalculations::bmiRowOfIndex()
{
    QFETCH(float, index);
    QFETCH(std::optional<int>, row);
    // Compares the presence of a value as well as the value, so row 0 and "no row" can't be
    // confused.
    QCOMPARE(measures::bmiRow(index), row);
}

void TestMeasureCalculations::bmiRowTable()
{
    const auto& rows = measures::bmiRows();
    // The three lists run parallel to the table. The loop goes up to kBmiRowCount, so a row added
    // to the table needs an entry in each of them.
    const QStringList ranges{"20 - 24.9 kg/m", "25 - 29.9 kg/m", "30 - 40 kg/m", "> 40 kg/m"};
    const QStringList classes{"Desirable range", "Grade 1 obesity", "Grade 2 obesity",
                              "Grade 3 obesity"};
    // The last two grades share one colour, so the highlight alone doesn't tell them apart.
    const QList<QColor> highlights{QColor(0, 128, 128), QColor(192, 192, 0), QColor(255, 0, 0),
                                   QColor(255, 0, 0)};
    for (int i = 0; i < measures::kBmiRowCount; ++i) {
        const auto& band = rows[static_cast<std::size_t>(i)].band;
        QCOMPARE(band.rangeText, ranges[i]);
        QCOMPARE(band.classText, classes[i]);
        QCOMPARE(band.highlight, highlights[i]);
    }
}

void TestMeasureCalculations::waistToHipRatioValue_data()
{
    QTest::addColumn<float>("waist");
    QTest::addColumn<float>("hip");
    QTest::addColumn<float>("expected");
    // The division must give the same float as the literal 0.86f, because the classification
    // compares the ratio with that threshold.
    QTest::newRow("86 over 100 is the float 0.86") << 86.0f << 100.0f << 0.86f;
    QTest::newRow("95 over 100 is the float 0.95") << 95.0f << 100.0f << 0.95f;
    QTest::newRow("80 over 97") << 80.0f << 97.0f << 0.82474226f;
    QTest::newRow("a waist of 0") << 0.0f << 100.0f << 0.0f;
    // A negative hip is not refused. Only a hip of 0 or a ratio too large for a float has no
    // result.
    QTest::newRow("a negative hip") << 80.0f << -100.0f << -0.8f;
}

void TestMeasureCalculations::waistToHipRatioValue()
{
    QFETCH(float, waist);
    QFETCH(float, hip);
    QFETCH(float, expected);
    const auto ratio = measures::waistToHipRatio(waist, hip);
    QVERIFY(ratio);
    QCOMPARE(*ratio, expected);
}

void TestMeasureCalculations::waistToHipRatioFails_data()
{
    QTest::addColumn<float>("waist");
    QTest::addColumn<float>("hip");
    QTest::newRow("hip 0") << 80.0f << 0.0f;
    // Dividing by -0 would give minus infinity; it has to count as 0.
    QTest::newRow("hip -0") << 80.0f << -0.0f;
    QTest::newRow("waist 0 over hip 0") << 0.0f << 0.0f;
    // 3e38 / 0.5 is 6e38, above the float limit of about 3.4e38.
    QTest::newRow("ratio beyond float range") << 3e38f << 0.5f;
}

void TestMeasureCalculations::waistToHipRatioFails()
{
    QFETCH(float, waist);
    QFETCH(float, hip);
    QVERIFY(!measures::waistToHipRatio(waist, hip));
}

void TestMeasureCalculations::whrClassification_data()
{
    QTest::addColumn<Gender>("sex");
    QTest::addColumn<float>("waist");
    QTest::addColumn<float>("hip");
    QTest::addColumn<bool>("desirable");
    // 86 / 100 as a float is about 0.86000001, a little above 0.86. It equals the threshold only
    // if that is a float too, and a ratio equal to the threshold is desirable.
    QTest::newRow("woman 86/100: threshold rounded up to float")
        << Gender::Female << 86.0f << 100.0f << true;
    QTest::newRow("woman 87/100") << Gender::Female << 87.0f << 100.0f << false;
    QTest::newRow("man 95/100 equals the threshold") << Gender::Male << 95.0f << 100.0f << true;
    QTest::newRow("man 96/100") << Gender::Male << 96.0f << 100.0f << false;
    // This row and the next give each sex a ratio between the two thresholds, 0.86 and 0.95, so
    // mixing up the sexes would turn both answers round.
    QTest::newRow("man 86/100 is desirable for him") << Gender::Male << 86.0f << 100.0f << true;
    QTest::newRow("woman 95/100 is a risk for her") << Gender::Female << 95.0f << 100.0f << false;
    // There is no lower limit: -0.8 is below the threshold and counts as desirable.
    QTest::newRow("negative ratio is desirable") << Gender::Female << -80.0f << 100.0f << true;
}

void TestMeasureCalculations::whrClassification()
{
    QFETCH(Gender, sex);
    QFETCH(float, waist);
    QFETCH(float, hip);
    QFETCH(bool, desirable);
    // The ratio comes from the real calculation, not from a literal, so its rounding is part of
    // what is classified.
    const auto ratio = measures::waistToHipRatio(waist, hip);
    QVERIFY(ratio);
    QCOMPARE(measures::whrDesirable(sex, *ratio), desirable);
    // Tied to the row by the start of its name: if that row is renamed, this check no longer runs.
    if (QByteArray(QTest::currentDataTag()).startsWith("woman 86/100")) {
        // The same comparison in double would have called it a risk.
        QVERIFY(static_cast<double>(*ratio) > 0.86);
    }
}

void TestMeasureCalculations::whrTable()
{
    const auto& male = measures::whrBlock(Gender::Male);
    const auto& female = measures::whrBlock(Gender::Female);
    QCOMPARE(male.heading, QStringLiteral("Male:"));
    QCOMPARE(male.desirable.rangeText, QStringLiteral("< 0.95"));
    QCOMPARE(male.desirable.classText, QStringLiteral("Desirable"));
    QCOMPARE(male.risk.rangeText, QStringLiteral("> 0.95"));
    QCOMPARE(male.risk.classText, QStringLiteral("Increased risk of disease"));
    QCOMPARE(female.heading, QStringLiteral("Female:"));
    QCOMPARE(female.desirable.rangeText, QStringLiteral("< 0.86"));
    QCOMPARE(female.risk.rangeText, QStringLiteral("> 0.86"));
    QCOMPARE(female.risk.classText, QStringLiteral("Increased risk of disease"));
    // Pointers, so that the loop visits the two blocks themselves without copying them.
    for (const auto* block : {&male, &female}) {
        QCOMPARE(block->desirable.highlight, QColor(0, 128, 128));
        QCOMPARE(block->risk.highlight, QColor(255, 0, 0));
    }
    // The male block comes first. The ten labels of the window follow the same order, male 1 to 5
    // and female 6 to 10.
    QCOMPARE(measures::whrBlocks()[0].sex, Gender::Male);
}

void TestMeasureCalculations::bodySurfaceAreaValue_data()
{
    QTest::addColumn<BsaEquation>("equation");
    QTest::addColumn<float>("weight");
    QTest::addColumn<float>("height");
    QTest::addColumn<float>("expected");
    // 5e-7 is half a unit in the sixth decimal, the last one given in the expected areas. Areas of
    // 0 have a tolerance of 0 and must be met exactly.
    QTest::addColumn<double>("tolerance");
    QTest::newRow("Dubois 70 kg 175 cm")
        << BsaEquation::Dubois << 70.0f << 175.0f << 1.848143f << 5e-7;
    QTest::newRow("Haycock 70 kg 175 cm")
        << BsaEquation::Haycock << 70.0f << 175.0f << 1.846776f << 5e-7;
    QTest::newRow("Haycock 60 kg 160 cm")
        << BsaEquation::Haycock << 60.0f << 160.0f << 1.640526f << 5e-7;
    QTest::newRow("Dubois weight 0") << BsaEquation::Dubois << 0.0f << 175.0f << 0.0f << 0.0;
    QTest::newRow("Haycock weight 0") << BsaEquation::Haycock << 0.0f << 175.0f << 0.0f << 0.0;
    QTest::newRow("Dubois height 0") << BsaEquation::Dubois << 70.0f << 0.0f << 0.0f << 0.0;
    // A weight of -0 is accepted as 0. The tolerance can't see the sign of a zero, so the signbit
    // check in bodySurfaceAreaValue is what catches a result of -0.
    QTest::newRow("Haycock weight -0 is 0")
        << BsaEquation::Haycock << -0.0f << 175.0f << 0.0f << 0.0;
}

void TestMeasureCalculations::bodySurfaceAreaValue()
{
    QFETCH(BsaEquation, equation);
    QFETCH(float, weight);
    QFETCH(float, height);
    QFETCH(float, expected);
    QFETCH(double, tolerance);
    const auto area = measures::bodySurfaceArea(equation, weight, height);
    QVERIFY(area);
    // On failure the area is printed with nine digits, enough to identify a float without doubt.
    QVERIFY2(std::fabs(static_cast<double>(*area) - static_cast<double>(expected)) <= tolerance,
             qPrintable(QString::number(static_cast<double>(*area), 'g', 9)));
    QVERIFY(!std::signbit(*area));
}

void TestMeasureCalculations::bodySurfaceAreaFails_data()
{
    QTest::addColumn<BsaEquation>("equation");
    QTest::addColumn<float>("weight");
    QTest::addColumn<float>("height");
    // A negative number raised to a fractional power is not a number, so a negative weight or
    // height can't have an area.
    QTest::newRow("Dubois negative weight") << BsaEquation::Dubois << -70.0f << 175.0f;
    QTest::newRow("Dubois negative height") << BsaEquation::Dubois << 70.0f << -175.0f;
    QTest::newRow("Haycock negative weight") << BsaEquation::Haycock << -70.0f << 175.0f;
    QTest::newRow("Haycock negative height") << BsaEquation::Haycock << 70.0f << -175.0f;
    // Two negatives don't cancel out: weight and height are each raised to a power of their own
    // before they are multiplied.
    QTest::newRow("Dubois negative both") << BsaEquation::Dubois << -70.0f << -175.0f;
    QTest::newRow("Dubois area beyond float range") << BsaEquation::Dubois << FLT_MAX << FLT_MAX;
}

void TestMeasureCalculations::bodySurfaceAreaFails()
{
    QFETCH(BsaEquation, equation);
    QFETCH(float, weight);
    QFETCH(float, height);
    QVERIFY(!measures::bodySurfaceArea(equation, weight, height));
}

void TestMeasureCalculations::bsaEquationText_data()
{
    // Names match only as a whole and in their exact case. In the rows with `known` false the area
    // is a filler that is not compared.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("known");
    QTest::addColumn<float>("area"); // of 70 kg and 175 cm
    QTest::newRow("Dubois") << "Dubois" << true << 1.848143f;
    QTest::newRow("Haycock") << "Haycock" << true << 1.846776f;
    QTest::newRow("lower case names nothing") << "dubois" << false << 0.0f;
    QTest::newRow("a trailing blank names nothing") << "Haycock " << false << 0.0f;
    QTest::newRow("empty names nothing") << "" << false << 0.0f;
}

void TestMeasureCalculations::bsaEquationText()
{
    QFETCH(QString, text);
    QFETCH(bool, known);
    QFETCH(float, area);
    const std::string name = text.toStdString();
    QCOMPARE(measures::bsaEquationFromText(name).has_value(), known);
    // The version taking a name must agree with the lookup above: an area for a known name, and
    // nothing for an unknown one rather than a default equation.
    const auto byText = measures::bodySurfaceArea(name, 70.0f, 175.0f);
    QCOMPARE(byText.has_value(), known);
    if (known)
        QVERIFY(std::fabs(static_cast<double>(*byText) - static_cast<double>(area)) <= 5e-7);
    // The order matters, since the window's list shows Dubois as item 0 and Haycock as item 1.
    const auto& list = measures::bsaEquations();
    QCOMPARE(list[0].listText, std::string_view("Dubois"));
    QCOMPARE(list[1].listText, std::string_view("Haycock"));
}

#include "tst_calculations.moc"
PLIMETRA_REGISTER_TEST(TestMeasureCalculations);
