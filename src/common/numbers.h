// Reading numbers from boxes and showing results, in the system locale.
#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>
#include <optional>

class QLineEdit;

namespace numbers {

// The box's text as a single-precision number; none for empty, blank or non-numeric text and for
// a number whose rounding to single overflows ("inf" and "nan" included).
std::optional<float> readNumber(const QString& text, const QLocale& locale = QLocale());

// The box's text as a 16-bit whole age; a fraction rounds to nearest, a half to the even number
// (".5" is 0, "2.5" is 2, "3.5" is 4). None like readNumber, and beyond the 16-bit range.
std::optional<std::int16_t> readAge(const QString& text, const QLocale& locale = QLocale());

// Seven significant digits, trailing zeros dropped, "0" before the separator below one, the
// locale's decimal separator; from 1E+07 up and below 1E-04 a mantissa with an exponent
// ("1.234568E+08", "1E-05"). Negative zero shows as "0". The digits, sign and exponent are
// ASCII whatever the C library's locale; only the separator is the locale's.
QString formatNumber(float value, const QLocale& locale = QLocale());

// What a result box of `boxLength` characters shows: formatNumber's text, cut to the box's
// characters without rounding ("12.59423" shows "12.5942" in seven). Where the cut would drop
// the exponent or digits before the separator, the value rounded to the most digits whose
// exponent form fits ("7.243095E-05" shows "7.2E-05" in seven, "1000000" shows "1E+06" in five);
// where even one digit does not fit, the exponent loses its plus sign and leading zero ("-1E6"),
// and a value too small for that shows its zeros ("-0.00" in five).
QString resultText(float value, int boxLength, const QLocale& locale = QLocale());

// Sets the result box's text to resultText for its maximum length, its beginning in view when
// the text is wider than the box.
void showResult(QLineEdit& box, float value, const QLocale& locale = QLocale());

} // namespace numbers
