// Reading boxes as numbers and ages, and showing results, in the C, en_US and de_DE locales.
#include "common/numbers.h"
#include "testregistry.h"

#include <QLineEdit>
#include <QtTest>

#include <cstring>

using numbers::formatNumber;
using numbers::readAge;
using numbers::readNumber;

namespace {

// Gives the bit pattern of a float so that two values can be compared exactly. QCOMPARE on floats
// allows a small difference and would hide an error in the last digit. Copying the bytes avoids
// reading a float through a pointer of another type, which C++ does not allow.
quint32 bits(float f)
{
    quint32 b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

} // namespace

class TestNumbers : public QObject
{
    Q_OBJECT
private slots:
    void readNumberTable_data();
    void readNumberTable();
    void readAgeTable_data();
    void readAgeTable();
    void formatNumberTable_data();
    void formatNumberTable();
    void formatNumberUsesTheLocaleSeparator();
    void formattedValuesReadBack_data();
    void formattedValuesReadBack();
    void resultBoxCutsWithoutRounding();
    void longTextsFailCleanly();
};

// In rows that must fail, the value is only a filler: readNumberTable skips it when ok is false.
void TestNumbers::readNumberTable_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<float>("value");

    QTest::newRow("whole number") << "en_US" << "75" << true << 75.0f;
    QTest::newRow("decimal point") << "en_US" << "12.5" << true << 12.5f;
    QTest::newRow("surrounding blanks are ignored") << "en_US" << "  9 " << true << 9.0f;
    QTest::newRow("negative") << "en_US" << "-3.25" << true << -3.25f;
    QTest::newRow("leading point") << "en_US" << ".5" << true << 0.5f;
    QTest::newRow("exponent") << "en_US" << "1e3" << true << 1000.0f;
    QTest::newRow("largest single") << "en_US" << "3.4028234e38" << true << 3.4028234e38f;
    // 0.1 has no exact binary form, so the result must be the very single that the compiler picks
    // for 0.1f.
    QTest::newRow("rounds to single") << "en_US" << "0.1" << true << 0.1f;
    QTest::newRow("empty") << "en_US" << "" << false << 0.0f;
    QTest::newRow("blanks") << "en_US" << "   " << false << 0.0f;
    QTest::newRow("letters") << "en_US" << "abc" << false << 0.0f;
    QTest::newRow("number then letters") << "en_US" << "12kg" << false << 0.0f;
    QTest::newRow("lone minus") << "en_US" << "-" << false << 0.0f;
    QTest::newRow("lone point") << "en_US" << "." << false << 0.0f;
    // 1e39 still fits a double, so this fails only if the range of a single is checked as well.
    // The next row is too large even for a double.
    QTest::newRow("beyond single range") << "en_US" << "1e39" << false << 0.0f;
    QTest::newRow("beyond double range") << "en_US" << "1e999" << false << 0.0f;
    QTest::newRow("inf") << "en_US" << "inf" << false << 0.0f;
    QTest::newRow("nan") << "en_US" << "nan" << false << 0.0f;
    QTest::newRow("C locale point") << "C" << "12.5" << true << 12.5f;
    QTest::newRow("comma locale reads a comma") << "de_DE" << "12,5" << true << 12.5f;
    // In German the point groups thousands, so "12.5" is neither a decimal nor a properly grouped
    // number. It must be refused and not read as 125.
    QTest::newRow("comma locale rejects a lone point decimal") << "de_DE" << "12.5" << false << 0.0f;
}

void TestNumbers::readNumberTable()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(float, value);
    const auto read = readNumber(text, QLocale(locale));
    // Checked first, because a mismatch ends the function here and the value below is only read
    // when there is one.
    QCOMPARE(read.has_value(), ok);
    if (ok)
        QCOMPARE(bits(*read), bits(value));
}

// Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4, whereas 2.6 simply goes to the
// nearest, 3.
void TestNumbers::readAgeTable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("age");

    QTest::newRow("whole") << "25" << true << 25;
    QTest::newRow("a half rounds to even zero") << ".5" << true << 0;
    QTest::newRow("2.5 rounds down to even") << "2.5" << true << 2;
    QTest::newRow("3.5 rounds up to even") << "3.5" << true << 4;
    QTest::newRow("2.6 rounds to nearest") << "2.6" << true << 3;
    QTest::newRow("negative half to even") << "-2.5" << true << -2;
    QTest::newRow("top of 16 bits") << "32767" << true << 32767;
    QTest::newRow("bottom of 16 bits") << "-32768" << true << -32768;
    QTest::newRow("beyond 16 bits") << "32768" << false << 0;
    // The limit applies after rounding: 32767.5 lies halfway, its even neighbour is 32768, and
    // that no longer fits 16 bits.
    QTest::newRow("rounds beyond 16 bits") << "32767.5" << false << 0;
    QTest::newRow("below 16 bits") << "-32769" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("letters") << "ab" << false << 0;
    QTest::newRow("beyond single range") << "1e39" << false << 0;
    QTest::newRow("nan") << "nan" << false << 0;
}

void TestNumbers::readAgeTable()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, age);
    const auto read = readAge(text, QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(read.has_value(), ok);
    if (ok)
        QCOMPARE(int(*read), age);
}

// Results show at most seven significant digits without trailing zeros. From 0.0001 up to below
// 1E+07 they are written out; outside that range they take an exponent of at least two digits.
void TestNumbers::formatNumberTable_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0.0f << "0";
    QTest::newRow("negative zero shows as zero") << -0.0f << "0";
    QTest::newRow("whole") << 75.0f << "75";
    QTest::newRow("seven digits of a percent fat") << 12.594234f << "12.59423";
    // Seven digits give 12.28260, and the final zero is then dropped.
    QTest::newRow("Siri percent fat") << 12.282596f << "12.2826";
    QTest::newRow("lean body mass") << 65.788048f << "65.78805";
    // The single nearest to this literal is about 9.21194649, slightly below it, so the seventh
    // digit stays 6.
    QTest::newRow("adipose weight") << 9.2119465f << "9.211946";
    QTest::newRow("trailing zeros dropped") << 1.5f << "1.5";
    QTest::newRow("zero before the point") << 0.824742f << "0.824742";
    QTest::newRow("negative") << -5.76377f << "-5.76377";
    QTest::newRow("smallest fixed") << 0.0001f << "0.0001";
    QTest::newRow("below 1E-04 has an exponent") << 0.00001f << "1E-05";
    QTest::newRow("largest fixed") << 9999999.0f << "9999999";
    QTest::newRow("1E+07 has an exponent") << 10000000.0f << "1E+07";
    // The value lies just under 0.0001, but seven digits round it up to 1.000000E-04. The notation
    // is chosen after that rounding, so no exponent appears.
    QTest::newRow("rounding to seven digits decides the notation") << 0.0000999999997f << "0.0001";
    QTest::newRow("rounding carries a digit") << 1.99999988f << "2";
    QTest::newRow("mantissa of seven digits") << 123456789.0f << "1.234568E+08";
    QTest::newRow("largest single") << 3.4028235e38f << "3.402823E+38";
    QTest::newRow("negative exponent form") << -0.000012345f << "-1.2345E-05";
}

void TestNumbers::formatNumberTable()
{
    QFETCH(float, value);
    QFETCH(QString, text);
    QCOMPARE(formatNumber(value, QLocale::c()), text);
    // Both locales use a decimal point, so one expected text serves for the two.
    QCOMPARE(formatNumber(value, QLocale(QLocale::English, QLocale::UnitedStates)), text);
}

void TestNumbers::formatNumberUsesTheLocaleSeparator()
{
    const QLocale german(QLocale::German, QLocale::Germany);
    QCOMPARE(formatNumber(12.5f, german), QStringLiteral("12,5"));
    // German would normally write 1.234.567; the formatted number must leave out the group
    // separators.
    QCOMPARE(formatNumber(1234567.0f, german), QStringLiteral("1234567")); // no grouping
    QCOMPARE(formatNumber(123456789.0f, german), QStringLiteral("1,234568E+08"));
    QCOMPARE(*readNumber(formatNumber(0.824742f, german), german), 0.824742f);
}

void TestNumbers::formattedValuesReadBack_data()
{
    QTest::addColumn<float>("value");
    QTest::newRow("percent") << 12.594234f;
    QTest::newRow("tiny") << 1.17549435e-38f;
    // The largest single is shown as 3.402823E+38, rounded down, so it still fits when read back.
    // Rounding up would push it out of range.
    QTest::newRow("huge") << 3.4028235e38f;
    QTest::newRow("negative") << -987654.3f;
    QTest::newRow("fraction") << 0.00123456f;
}

void TestNumbers::formattedValuesReadBack()
{
    QFETCH(float, value);
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        const auto back = readNumber(formatNumber(value, locale), locale);
        QVERIFY2(back.has_value(), qPrintable(formatNumber(value, locale)));
        // Seven digits can lose up to about 5e-7 of the value, and reading into a single adds a
        // little more, so 1e-6 is just wide enough. The sums are done in double to add no further
        // rounding.
        QVERIFY(qAbs(double(*back) - double(value)) <= qAbs(double(value)) * 1e-6);
    }
}

void TestNumbers::resultBoxCutsWithoutRounding()
{
    // A result box of seven characters keeps the leading characters of the formatted text.
    QLineEdit box;
    box.setMaxLength(7);
    // The formatted text is "12.59423", eight characters with the point, so the limit of seven
    // drops the final 3.
    box.setText(formatNumber(12.594234f, QLocale::c()));
    QCOMPARE(box.text(), QStringLiteral("12.5942"));
}

void TestNumbers::longTextsFailCleanly()
{
    const QString digits(10000, QLatin1Char('9'));
    QVERIFY(!readNumber(digits).has_value()); // beyond single range
    QVERIFY(!readAge(digits).has_value());
    const QString letters(10000, QLatin1Char('x'));
    QVERIFY(!readNumber(letters).has_value());
    QVERIFY(!readAge(letters).has_value());
    // This text is also 10000 characters long but its value is about 0.56, so it must be read:
    // length alone is no reason to fail. The C locale is passed because the text is written with a
    // point.
    QString fraction = QStringLiteral("0.") + QString(9998, QLatin1Char('5'));
    QVERIFY(readNumber(fraction, QLocale::c()).has_value());
}

#include "tst_numbers.moc"
PLIMETRA_REGISTER_TEST(TestNumbers);
