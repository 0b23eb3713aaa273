// Reading numbers from boxes and showing results, in the system locale.
#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>
#include <optional>

namespace numbers {

// The box's text as a single-precision number; none for empty, blank or non-numeric text and for
// a number whose rounding to single overflows ("inf" and "nan" included).
std::optional<float> readNumber(const QString& text, const QLocale& locale = QLocale());

// The box's text as a 16-bit whole age; a fraction rounds to nearest, a half to the even number
// (".5" is 0, "2.5" is 2, "3.5" is 4). None like readNumber, and beyond the 16-bit range.
std::optional<std::int16_t> readAge(const QString& text, const QLocale& locale = QLocale());

// Seven significant digits, trailing zeros dropped, "0" before the separator below one, the
// locale's decimal separator; from 1E+07 up and below 1E-04 a mantissa with an exponent
// ("1.234568E+08", "1E-05"). Negative zero shows as "0".
QString formatNumber(float value, const QLocale& locale = QLocale());

} // namespace numbers
