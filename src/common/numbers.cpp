/*
 * Turns box text into numbers and single-precision results into display text, following a locale.
 * Both readers go through readDouble, which gives nothing for unparsable or non-finite text, and
 * then narrow the double with their own range check. formatNumber leaves the rounding to snprintf
 * and lays out the resulting digits itself.
 */
#include "common/numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace numbers {
namespace {

std::optional<double> readDouble(const QString& text, const QLocale& locale)
{
    bool ok = false;
    const double d = locale.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

} // namespace

std::optional<float> readNumber(const QString& text, const QLocale& locale)
{
    const auto d = readDouble(text, locale);
    if (!d)
        return std::nullopt;
    const float f = static_cast<float>(*d);
    if (!std::isfinite(f))
        return std::nullopt;
    return f;
}

std::optional<std::int16_t> readAge(const QString& text, const QLocale& locale)
{
    const auto d = readDouble(text, locale);
    if (!d || !std::isfinite(static_cast<float>(*d)))
        return std::nullopt;
    // Rounding comes before the range check, so 32767.4 is accepted as 32767, while 32767.5
    // becomes 32768 and gives nothing.
    const double rounded = std::nearbyint(*d); // the default rounding mode: half to even
    if (rounded < std::numeric_limits<std::int16_t>::min() ||
        rounded > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

QString formatNumber(float value, const QLocale& locale)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    if (value == 0.0f)
        return QStringLiteral("0");

    // Round to seven significant digits first: the rounded exponent decides the notation.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(std::fabs(value)));
    // buf: d.dddddde±XX
    QString digits;
    digits.append(QChar(buf[0]));
    for (int i = 2; i < 8; ++i)
        digits.append(QChar(buf[i]));
    // Offset 9 skips the first digit, the point, six decimals and the e, so 1.250000e-02 is read
    // here as -2.
    const int exponent = std::atoi(buf + 9);
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);

    const QString point = locale.decimalPoint();
    QString out;
    if (exponent >= -4 && exponent < 7) {
        if (exponent >= 0) {
            // The digits carry no separator: 1200 has digits 12 and exponent 3, so two zeros are
            // appended, while 12.5 has digits 125 and exponent 1 and is split after the second.
            const int intDigits = exponent + 1;
            if (digits.size() <= intDigits)
                out = digits + QString(intDigits - digits.size(), QLatin1Char('0'));
            else
                out = digits.left(intDigits) + point + digits.mid(intDigits);
        } else {
            // For 0.0125 the digits are 125 and the exponent is -2, so one zero goes between the
            // separator and the digits.
            out = QStringLiteral("0") + point + QString(-exponent - 1, QLatin1Char('0')) + digits;
        }
    } else {
        out = digits.left(1);
        if (digits.size() > 1)
            out += point + digits.mid(1);
        out += QStringLiteral("E%1%2")
                   .arg(exponent < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                   .arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
    }
    if (value < 0)
        out.prepend(QLatin1Char('-'));
    return out;
}

} // namespace numbers
