// Reading boxes as numbers and ages, and showing results, in the C, en_US and de_DE locales,
// under a C library locale of another decimal point, and cut to the result boxes' characters.
#include "clibrarylocale.h"
#include "common/numbers.h"
#include "testregistry.h"

#include <QLineEdit>
#include <QtTest>

#include <clocale>
#include <cmath>
#include <cstring>

using numbers::formatNumber;
using numbers::readAge;
using numbers::readNumber;
using numbers::resultText;
using numbers::showResult;

namespace {

// Gives the float's bit pattern, so that a comparison is exact. QCOMPARE on two floats is tolerant
// and would accept a value a few units off in the last place. The copy by memcpy is the defined
// way to look at the bytes; a pointer cast would break the aliasing rules.
quint32 bits(float f)
{
    quint32 b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each row
// that one adds. Rename both together, and keep every QFETCH equal to its column in name and type,
// or the test fails as it runs.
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
    void formatAndReadWhateverTheCLibraryLocale_data();
    void formatAndReadWhateverTheCLibraryLocale();
    void resultBoxTexts_data();
    void resultBoxTexts();
    void wideResultShowsItsBeginning();
    void longTextsFailCleanly();
};

// Where ok is false the value column is only a filler: the test checks that nothing was read and
// doesn't look at it.
void TestNumbers::readNumberTable_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<float>("value");

    QTest::newRow("whole number") << "en_US"
                                  << "75" << true << 75.0f;
    QTest::newRow("decimal point") << "en_US"
                                   << "12.5" << true << 12.5f;
    QTest::newRow("surrounding blanks are ignored") << "en_US"
                                                    << "  9 " << true << 9.0f;
    QTest::newRow("negative") << "en_US"
                              << "-3.25" << true << -3.25f;
    QTest::newRow("leading point") << "en_US"
                                   << ".5" << true << 0.5f;
    QTest::newRow("exponent") << "en_US"
                              << "1e3" << true << 1000.0f;
    QTest::newRow("largest single") << "en_US"
                                    << "3.4028234e38" << true << 3.4028234e38f;
    // 0.1 has no exact binary form, so the text must come out as the very single the compiler
    // makes of 0.1f.
    QTest::newRow("rounds to single") << "en_US"
                                      << "0.1" << true << 0.1f;
    QTest::newRow("empty") << "en_US"
                           << "" << false << 0.0f;
    QTest::newRow("blanks") << "en_US"
                            << "   " << false << 0.0f;
    QTest::newRow("letters") << "en_US"
                             << "abc" << false << 0.0f;
    QTest::newRow("number then letters") << "en_US"
                                         << "12kg" << false << 0.0f;
    QTest::newRow("lone minus") << "en_US"
                                << "-" << false << 0.0f;
    QTest::newRow("lone point") << "en_US"
                                << "." << false << 0.0f;
    // 1e39 fits a double but not a single, whose largest value is about 3.4e38. A range check made
    // only on the double would let it through; 1e999 in the next row is too large even for the
    // double.
    QTest::newRow("beyond single range") << "en_US"
                                         << "1e39" << false << 0.0f;
    QTest::newRow("beyond double range") << "en_US"
                                         << "1e999" << false << 0.0f;
    // Infinity and NaN are values a float can hold, and their names are still refused, as text
    // that is no number.
    QTest::newRow("inf") << "en_US"
                         << "inf" << false << 0.0f;
    QTest::newRow("nan") << "en_US"
                         << "nan" << false << 0.0f;
    QTest::newRow("C locale point") << "C"
                                    << "12.5" << true << 12.5f;
    QTest::newRow("comma locale reads a comma") << "de_DE"
                                                << "12,5" << true << 12.5f;
    // In German the point groups thousands, and "12.5" is no proper grouping. It must be read
    // neither as 12.5 nor, by dropping the point, as 125.
    QTest::newRow("comma locale rejects a lone point decimal") << "de_DE"
                                                               << "12.5" << false << 0.0f;
}

void TestNumbers::readNumberTable()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(float, value);
    const auto read = readNumber(text, QLocale(locale));
    // A failing QCOMPARE leaves the function, so the value below is taken out only when the row
    // expects one and one is there.
    QCOMPARE(read.has_value(), ok);
    if (ok)
        QCOMPARE(bits(*read), bits(value));
}

void TestNumbers::readAgeTable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("age");

    QTest::newRow("whole") << "25" << true << 25;
    // Halves go to the even neighbour: .5 gives 0, 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    // Rounding halves away from zero, as std::round does, would give 1, 3, 4 and -3.
    QTest::newRow("a half rounds to even zero") << ".5" << true << 0;
    QTest::newRow("2.5 rounds down to even") << "2.5" << true << 2;
    QTest::newRow("3.5 rounds up to even") << "3.5" << true << 4;
    QTest::newRow("2.6 rounds to nearest") << "2.6" << true << 3;
    QTest::newRow("negative half to even") << "-2.5" << true << -2;
    QTest::newRow("top of 16 bits") << "32767" << true << 32767;
    QTest::newRow("bottom of 16 bits") << "-32768" << true << -32768;
    QTest::newRow("beyond 16 bits") << "32768" << false << 0;
    // The range holds for the rounded age, not for the number typed. 32767.5 lies halfway between
    // 32767 and 32768, goes to the even 32768, and that no longer fits 16 bits.
    QTest::newRow("rounds beyond 16 bits") << "32767.5" << false << 0;
    QTest::newRow("below 16 bits") << "-32769" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("letters") << "ab" << false << 0;
    QTest::newRow("beyond single range") << "1e39" << false << 0;
    // Converting a NaN to an integer is undefined in C++, so it has to be turned away before the
    // conversion.
    QTest::newRow("nan") << "nan" << false << 0;
}

void TestNumbers::readAgeTable()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, age);
    const auto read = readAge(text, QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(read.has_value(), ok);
    // The age comes back as a 16-bit integer and the column is an int; QCOMPARE wants one type on
    // both sides, hence the cast.
    if (ok)
        QCOMPARE(int(*read), age);
}

// The rows fix one format: at most seven significant digits, no trailing zeros, plain notation
// from 0.0001 up to below 1E+07, and outside that an exponent with a sign and at least two digits.
void TestNumbers::formatNumberTable_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0.0f << "0";
    QTest::newRow("negative zero shows as zero") << -0.0f << "0";
    QTest::newRow("whole") << 75.0f << "75";
    QTest::newRow("seven digits of a percent fat") << 12.594234f << "12.59423";
    // Seven digits of 12.282596 are 12.28260; the last zero is then dropped, which leaves six.
    QTest::newRow("Siri percent fat") << 12.282596f << "12.2826";
    QTest::newRow("lean body mass") << 65.788048f << "65.78805";
    QTest::newRow("adipose weight") << 9.2119465f << "9.211946";
    QTest::newRow("trailing zeros dropped") << 1.5f << "1.5";
    QTest::newRow("zero before the point") << 0.824742f << "0.824742";
    QTest::newRow("negative") << -5.76377f << "-5.76377";
    QTest::newRow("smallest fixed") << 0.0001f << "0.0001";
    QTest::newRow("below 1E-04 has an exponent") << 0.00001f << "1E-05";
    QTest::newRow("largest fixed") << 9999999.0f << "9999999";
    QTest::newRow("1E+07 has an exponent") << 10000000.0f << "1E+07";
    // The notation is chosen after rounding. The value is just under 1E-04, but at seven digits
    // 9.99999997E-05 carries to 1.000000E-04, which is in the plain range. Choosing by the raw
    // value would show an exponent here.
    QTest::newRow("rounding to seven digits decides the notation") << 0.0000999999997f << "0.0001";
    // 1.99999988 becomes 2.000000 at seven digits, and with the zeros the point has to go as well.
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
    // en_US would normally group thousands, so rows such as 9999999 also prove that no group
    // separators get in.
    QCOMPARE(formatNumber(value, QLocale(QLocale::English, QLocale::UnitedStates)), text);
}

void TestNumbers::formatNumberUsesTheLocaleSeparator()
{
    const QLocale german(QLocale::German, QLocale::Germany);
    QCOMPARE(formatNumber(12.5f, german), QStringLiteral("12,5"));
    QCOMPARE(formatNumber(1234567.0f, german), QStringLiteral("1234567")); // no grouping
    QCOMPARE(formatNumber(123456789.0f, german), QStringLiteral("1,234568E+08"));
    QCOMPARE(*readNumber(formatNumber(0.824742f, german), german), 0.824742f);
}

void TestNumbers::formattedValuesReadBack_data()
{
    QTest::addColumn<float>("value");
    QTest::newRow("percent") << 12.594234f;
    // The smallest normal single. Its seven digits, 1.175494E-38, lie slightly below it, so the
    // way back ends in the subnormal range, and the reader must not refuse that as an underflow.
    QTest::newRow("tiny") << 1.17549435e-38f;
    // The largest single is cut to 3.402823E+38, just under the limit. Rounded up to 3.402824E+38
    // it would be out of range and could not be read back.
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
        // Seven digits are off by at most half a unit in the last, a relative 5E-7 when the first
        // digit is 1. The bound of 1E-6 leaves room for that and for rounding to single; it is
        // worked out in double, as it would be too small for a normal single in the tiny row.
        QVERIFY(qAbs(double(*back) - double(value)) <= qAbs(double(value)) * 1e-6);
    }
}

void TestNumbers::resultBoxCutsWithoutRounding()
{
    // A result box of seven characters keeps the leading characters of the formatted text.
    QLineEdit box;
    // The limit must be set before the text, for the line edit itself does the cutting: "12.59423"
    // has eight characters, and the first seven stay.
    box.setMaxLength(7);
    box.setText(formatNumber(12.594234f, QLocale::c()));
    QCOMPARE(box.text(), QStringLiteral("12.5942"));
}

void TestNumbers::formatAndReadWhateverTheCLibraryLocale_data()
{
    QTest::addColumn<QString>("cLibrary");         // the C library's locale, by setlocale
    QTest::addColumn<QByteArray>("cLibraryPoint"); // its decimal point, as localeconv gives it
    QTest::addColumn<QString>("qtLocale");
    QTest::addColumn<QString>("point");

    const QString arabicPoint(QChar(0x066B));
    QTest::newRow("C") << "C" << QByteArray(".") << "C"
                       << ".";
    QTest::newRow("de_DE: a comma") << "de_DE" << QByteArray(",") << "de_DE"
                                    << ",";
    // U+066B is one QChar but two bytes in UTF-8, D9 AB. Code that takes the C library's decimal
    // point for a single char goes wrong on this row.
    QTest::newRow("ps_AF: the two-byte Arabic decimal separator")
        << "ps_AF" << QByteArray("\xd9\xab") << "ps_AF" << arabicPoint;
    QTest::newRow("sr_RS@latin: a locale with a modifier")
        << "sr_RS@latin" << QByteArray(",") << "sr_RS@latin"
        << ",";
    // The two locales differ on purpose: the text has to follow the QLocale handed in, not the one
    // set in the C library.
    QTest::newRow("C texts under a ps_AF C library") << "ps_AF" << QByteArray("\xd9\xab") << "C"
                                                     << ".";
}

void TestNumbers::formatAndReadWhateverTheCLibraryLocale()
{
    QFETCH(QString, cLibrary);
    QFETCH(QByteArray, cLibraryPoint);
    QFETCH(QString, qtLocale);
    QFETCH(QString, point);
    // This needs a name: a temporary would be destroyed at the end of the statement, before the
    // checks below.
    const testlocale::CLibraryLocale cLocale(cLibrary);
    QVERIFY2(cLocale.isActive(), qPrintable(cLocale.error()));
    // Being active is not enough. The row proves something only if the C library really uses the
    // expected point, so that is checked too, by content and not by pointer.
    QCOMPARE(QByteArray(std::localeconv()->decimal_point), cLibraryPoint);
    const QLocale locale(qtLocale);
    QCOMPARE(locale.decimalPoint(), point);

    const struct
    {
        float value;
        const char* cText; // the text in the C locale
    } cases[] = {
        {12.0f, "12"},
        {12345.0f, "12345"},
        {12.5f, "12.5"},
        {22.857143f, "22.85714"},
        {-5.76377f, "-5.76377"},
        {0.8247423f, "0.8247423"},
        {123456789.0f, "1.234568E+08"},
        {7.243095e-05f, "7.243095E-05"},
        {-9.155273e-05f, "-9.155273E-05"},
    };
    for (const auto& c : cases) {
        // Only the point is exchanged. Digits, minus sign and E stay as in the C locale, even for
        // ps_AF.
        const QString text = QString::fromLatin1(c.cText).replace(QLatin1Char('.'), point);
        QCOMPARE(formatNumber(c.value, locale), text);
        const auto back = readNumber(text, locale);
        QVERIFY2(back.has_value(), qPrintable(text));
        QVERIFY2(std::fabs(double(*back) - double(c.value)) <= std::fabs(double(c.value)) * 1e-6,
                 qPrintable(text));
        // The number read back may differ slightly from the original, but it must give the same
        // text again, so showing and reading a value repeatedly doesn't make it drift.
        QCOMPARE(formatNumber(*back, locale), text);
    }
    // The separator is one character of a box's five or seven.
    QCOMPARE(resultText(22.857143f, 5, locale), QStringLiteral("22") + point + "85");
    QCOMPARE(resultText(12.594234f, 7, locale), QStringLiteral("12") + point + "5942");
    // The full text 7.243095E-05 has twelve characters. With four kept for the exponent, seven
    // leave room for one digit, the separator and one decimal.
    QCOMPARE(resultText(7.243095e-05f, 7, locale), QStringLiteral("7") + point + "2E-05");
    QCOMPARE(*readAge(QStringLiteral("2") + point + "5", locale), std::int16_t(2));
}

// The rows go through the choices in order: a plain cut if it loses only decimals, else an
// exponent form with as many mantissa digits as fit, else a shortened exponent, else zeros.
void TestNumbers::resultBoxTexts_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("boxLength"); // 0: a box with no maximum length
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("shown");

    // Ordinary values: the first characters, cut without rounding.
    QTest::newRow("Body Fat 12.59423 in seven") << 12.594234f << 7 << "C"
                                                << "12.5942";
    QTest::newRow("Body Fat 15.34567 in seven") << 15.34567f << 7 << "C"
                                                << "15.3456";
    QTest::newRow("Body Fat -5.76377 in seven") << -5.76377f << 7 << "C"
                                                << "-5.7637";
    QTest::newRow("Body Fat 12.2826 fits seven") << 12.282596f << 7 << "C"
                                                 << "12.2826";
    QTest::newRow("index 22.85714 in five") << 22.857143f << 5 << "C"
                                            << "22.85";
    // Rounding to two decimals would give 40.03; the cut gives 40.02.
    QTest::newRow("index 40.025 in five") << 40.025f << 5 << "C"
                                          << "40.02";
    QTest::newRow("index 25 in five") << 25.0f << 5 << "C"
                                      << "25";
    QTest::newRow("ratio 0.8247423 in five") << 0.8247423f << 5 << "C"
                                             << "0.824";
    QTest::newRow("area 1.848143 in five") << 1.848143f << 5 << "C"
                                           << "1.848";
    // The text is 12345.6, so the cut falls right before the point and all whole digits survive.
    // With one more whole digit, as in the 123456.7 row, a cut would show a tenth of the value.
    QTest::newRow("whole digits that just fit five") << 12345.6f << 5 << "C"
                                                     << "12345";
    // The cut loses only decimals, so it stands although nothing but zeros remains; 1E-04 would
    // have fitted but is not used.
    QTest::newRow("below one only decimals are cut") << 0.000123f << 5 << "C"
                                                     << "0.000";
    QTest::newRow("lean body mass 65.78805 whole") << 65.788048f << 0 << "C"
                                                   << "65.78805";
    QTest::newRow("adipose weight 2.172929E-05 whole") << 2.172929e-05f << 0 << "C"
                                                       << "2.172929E-05";
    // Cuts that would drop the exponent or whole digits: the exponent form that fits.
    QTest::newRow("Westrate Body Fat 7.243095E-05 in seven") << 7.243095e-05f << 7 << "C"
                                                             << "7.2E-05";
    // Unlike the plain cut, the exponent form rounds its mantissa. Two digits would make
    // "-9.2E-05", eight characters with the minus sign, so one digit is left and the text is
    // shorter than the box.
    QTest::newRow("Lohman Body Fat -9.155273E-05 in seven") << -9.155273e-05f << 7 << "C"
                                                            << "-9E-05";
    QTest::newRow("index 2.285714E-05 in five") << 2.285714e-05f << 5 << "C"
                                                << "2E-05";
    // The first five characters would be "10000", a hundredth of the value, hence the exponent.
    QTest::newRow("index 1000000 in five") << 1000000.0f << 5 << "C"
                                           << "1E+06";
    QTest::newRow("index 123456.7 in five") << 123456.7f << 5 << "C"
                                            << "1E+05";
    QTest::newRow("Body Fat 123456789 in seven") << 123456789.0f << 7 << "C"
                                                 << "1.2E+08";
    QTest::newRow("Body Fat -12345678 in seven") << -12345678.0f << 7 << "C"
                                                 << "-1E+07";
    // One digit of 9.96 rounds to 10, so the mantissa becomes 1 and the exponent goes up from -05
    // to -04.
    QTest::newRow("rounding carries into the exponent") << 9.96e-05f << 5 << "C"
                                                        << "1E-04";
    QTest::newRow("largest single in five") << 3.4028235e38f << 5 << "C"
                                            << "3E+38";
    // Negative values in five characters: the exponent without its plus sign or leading zero.
    QTest::newRow("negative tiny index -2.285714E-05 in five") << -2.285714e-05f << 5 << "C"
                                                               << "-2E-5";
    QTest::newRow("negative index -1000000 in five") << -1000000.0f << 5 << "C"
                                                     << "-1E6";
    QTest::newRow("negative index -12345.6 in five") << -12345.6f << 5 << "C"
                                                     << "-1E4";
    // "-1E-45" has six characters and its exponent no zero to give up, so no exponent form fits
    // five. What remains is the beginning of the plain decimal text.
    QTest::newRow("smallest negative single in five shows zeros") << -1.4e-45f << 5 << "C"
                                                                  << "-0.00";
    // The locale's separator, one character of the box.
    QTest::newRow("de_DE Body Fat 7,243095E-05 in seven") << 7.243095e-05f << 7 << "de_DE"
                                                          << "7,2E-05";
    QTest::newRow("de_DE index 22,85714 in five") << 22.857143f << 5 << "de_DE"
                                                  << "22,85";
    QTest::newRow("ps_AF index in five")
        << 22.857143f << 5 << "ps_AF" << QStringLiteral("22\u066B85");
    QTest::newRow("ps_AF Body Fat 1.234568E+08 in seven")
        << 123456789.0f << 7 << "ps_AF" << QStringLiteral("1\u066B2E+08");
}

void TestNumbers::resultBoxTexts()
{
    QFETCH(float, value);
    QFETCH(int, boxLength);
    QFETCH(QString, locale);
    QFETCH(QString, shown);
    const QLocale loc(locale);
    QLineEdit box;
    // A limit of 0 would let the line edit hold no text at all, so 0 in the table means leaving
    // the box at its default, which is far longer than these texts.
    if (boxLength > 0) {
        box.setMaxLength(boxLength);
        QCOMPARE(resultText(value, boxLength, loc), shown);
    }
    // No length is passed here, so showResult has to respect the limit set on the box and arrive
    // at the same text as resultText.
    showResult(box, value, loc);
    QCOMPARE(box.text(), shown);
    // Whatever is shown reads back as a number of the value's size, or as a zero.
    const auto back = readNumber(shown, loc);
    QVERIFY(back.has_value());
    // The sign must survive, except where the digits shown are all zeros: "-0.00" reads as
    // negative zero, which is not less than 0 although the value is.
    QVERIFY((*back < 0) == (value < 0) || *back == 0);
    // A factor of two is wide enough for a mantissa of one digit: 123456.7 shown as 1E+05 gives
    // 0.81. A lost whole digit gives about 0.1 and fails. Zeros are left out, as their ratio is 0.
    if (*back != 0) {
        const double ratio = std::fabs(double(*back) / double(value));
        QVERIFY2(ratio > 0.5 && ratio < 2, qPrintable(QString::number(ratio)));
    }
}

void TestNumbers::wideResultShowsItsBeginning()
{
    QWidget window;
    QLineEdit* box = new QLineEdit(&window);
    // Sixty pixels are meant to be too few for either text; the width check in the loop makes sure
    // of it, since a text that fits would prove nothing about scrolling.
    box->setGeometry(10, 10, 60, 24);
    box->setAlignment(Qt::AlignCenter);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const float value : {2.172929e-05f, -123456789.0f}) {
        showResult(*box, value, QLocale::c());
        QCOMPARE(box->text(), formatNumber(value, QLocale::c()));
        QVERIFY(box->fontMetrics().horizontalAdvance(box->text()) > box->width());
        box->repaint(); // the line edit scrolls its text as it paints
        QCOMPARE(box->cursorPosition(), 0);
        // The caret rectangle is in the box's own coordinates. With the cursor at 0 it marks where
        // the text begins: in the left quarter, below 15 pixels, the beginning is in view, while a
        // text scrolled to its end would put it left of the box.
        const QRect caret = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        QVERIFY2(caret.center().x() >= 0 && caret.center().x() < box->width() / 4,
                 qPrintable(QString::number(caret.center().x())));
    }
}

void TestNumbers::longTextsFailCleanly()
{
    const QString digits(10000, QLatin1Char('9'));
    QVERIFY(!readNumber(digits).has_value()); // beyond single range
    QVERIFY(!readAge(digits).has_value());
    const QString letters(10000, QLatin1Char('x'));
    QVERIFY(!readNumber(letters).has_value());
    QVERIFY(!readAge(letters).has_value());
    // Ten thousand characters again, but the value is about 0.56. Length alone is no reason to
    // refuse a text; the digits above fail for their size and the letters for not being a number.
    QString fraction = QStringLiteral("0.") + QString(9998, QLatin1Char('5'));
    QVERIFY(readNumber(fraction, QLocale::c()).has_value());
}

#include "tst_numbers.moc"
PLIMETRA_REGISTER_TEST(TestNumbers);
