#include "common/numbers.h"

#include <QLineEdit>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace numbers {
namespace {

std::optional<double> readDouble(const QString& text, const QLocale& locale)
{
    // QLocale parses with its own separators and digits, never through the C library's locale.
    bool ok = false;
    const double d = locale.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

// A finite, non-zero magnitude rounded to `significant` digits: its digits with trailing zeros
// dropped, and the decimal exponent of the first one.
struct Rounded
{
    QString digits;
    int exponent = 0;
};

Rounded roundTo(float magnitude, int significant)
{
    // std::to_chars writes the "C" locale's form whatever setlocale chose: d[.ddd]e±XX.
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, static_cast<double>(magnitude),
                                   std::chars_format::scientific, significant - 1)
                         .ptr;
    const std::string_view text(buf, static_cast<std::size_t>(end - buf));
    const std::size_t e = text.find('e');
    Rounded r;
    r.digits.append(QLatin1Char(text[0]));
    for (std::size_t i = 2; i < e; ++i)
        r.digits.append(QLatin1Char(text[i]));
    while (r.digits.size() > 1 && r.digits.endsWith(QLatin1Char('0')))
        r.digits.chop(1);
    // The text is not terminated: read the exponent's digits within it.
    std::from_chars(text.data() + e + 2, end, r.exponent);
    if (text[e + 1] == '-')
        r.exponent = -r.exponent;
    return r;
}

// "-d.dddE+XX"; the compact form drops the exponent's plus sign and leading zero ("-dE6").
QString exponentForm(bool negative, const Rounded& r, const QString& point, bool compact = false)
{
    QString out = negative ? QStringLiteral("-") : QString();
    out += r.digits.left(1);
    if (r.digits.size() > 1)
        out += point + r.digits.mid(1);
    out += QLatin1Char('E');
    if (r.exponent < 0)
        out += QLatin1Char('-');
    else if (!compact)
        out += QLatin1Char('+');
    out += QStringLiteral("%1").arg(std::abs(r.exponent), compact ? 1 : 2, 10, QLatin1Char('0'));
    return out;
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
    const Rounded r = roundTo(std::fabs(value), 7);
    const QString point = locale.decimalPoint();
    if (r.exponent < -4 || r.exponent >= 7)
        return exponentForm(value < 0, r, point);

    QString out = value < 0 ? QStringLiteral("-") : QString();
    if (r.exponent >= 0) {
        const int intDigits = r.exponent + 1;
        if (r.digits.size() <= intDigits)
            out += r.digits + QString(intDigits - r.digits.size(), QLatin1Char('0'));
        else
            out += r.digits.left(intDigits) + point + r.digits.mid(intDigits);
    } else {
        out += QStringLiteral("0") + point + QString(-r.exponent - 1, QLatin1Char('0')) + r.digits;
    }
    return out;
}

QString resultText(float value, int boxLength, const QLocale& locale)
{
    const QString full = formatNumber(value, locale);
    if (full.size() <= boxLength || !std::isfinite(value))
        return full.left(boxLength);
    const QString point = locale.decimalPoint();
    const bool hasExponent = full.contains(QLatin1Char('E'));
    const qsizetype pointAt = full.indexOf(point);
    const qsizetype wholePart = pointAt < 0 ? full.size() : pointAt;
    if (!hasExponent && wholePart <= boxLength)
        return full.left(boxLength); // only decimals are dropped: the digits shown stay true

    const bool negative = value < 0;
    const float magnitude = std::fabs(value);
    for (int significant = 7; significant >= 1; --significant) {
        const QString text = exponentForm(negative, roundTo(magnitude, significant), point);
        if (text.size() <= boxLength)
            return text;
    }
    const QString compact = exponentForm(negative, roundTo(magnitude, 1), point, true);
    if (compact.size() <= boxLength || magnitude >= 1.0f)
        return compact.left(boxLength);
    const QString zero = negative ? QStringLiteral("-0") : QStringLiteral("0");
    return (zero + point + QString(boxLength, QLatin1Char('0'))).left(boxLength);
}

void showResult(QLineEdit& box, float value, const QLocale& locale)
{
    box.setText(resultText(value, box.maxLength(), locale));
    box.setCursorPosition(0); // a wider text shows its first characters, not its last
}

} // namespace numbers
