// Fuzzes reading and showing numbers: formatNumber never fails on any float, what it shows reads
// back with readNumber as the float rounded to seven significant digits, and readNumber and readAge
// take any text without undefined behaviour, giving only values they can stand behind.
#include "common/numbers.h"

#include <QLocale>
#include <QString>

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// The locales a tester's desktop might run in: point and comma separators, grouping by blank
// and by apostrophe.
const QLocale& pickLocale(FuzzedDataProvider& data)
{
    static const QLocale locales[] = {
        QLocale::c(),
        QLocale(QLocale::English, QLocale::UnitedStates),
        QLocale(QLocale::German, QLocale::Germany),
        QLocale(QLocale::French, QLocale::France),
        QLocale(QLocale::German, QLocale::Switzerland),
        QLocale(QLocale::Spanish, QLocale::Spain),
        QLocale(QLocale::English, QLocale::India),
    };
    return locales[data.ConsumeIntegralInRange<std::size_t>(0, std::size(locales) - 1)];
}

[[noreturn]] void fault(const char* what, const QString& text, double value)
{
    std::fprintf(stderr, "%s: text \"%s\", value %.9g\n", what, text.toUtf8().constData(), value);
    std::abort();
}

// x rounded to seven significant digits, read back as a float, the way a person typing the
// shown digits would get it.
float sevenDigits(float x)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(x));
    return static_cast<float>(std::strtod(buf, nullptr));
}

void checkRoundTrip(float x, const QLocale& locale)
{
    const QString shown = numbers::formatNumber(x, locale);
    if (shown.isEmpty())
        fault("formatNumber gave no text", shown, x);
    if (shown.size() > 16)
        fault("formatNumber gave more than seven digits with exponent", shown, x);
    if (!std::isfinite(x))
        return;
    const auto back = numbers::readNumber(shown, locale);
    if (!back)
        fault("readNumber rejects what formatNumber showed", shown, x);
    const float expected = x == 0.0f ? 0.0f : sevenDigits(x);
    if (*back != expected)
        fault("readNumber(formatNumber(x)) is not x to seven digits", shown, *back);
    if (std::signbit(*back) && *back == 0.0f)
        fault("negative zero shown with a sign", shown, x);
    // Whole numbers in the age range are shown so that they read back as that age.
    if (x == std::nearbyint(x) && std::fabs(x) <= 32767.0f) {
        const auto age = numbers::readAge(shown, locale);
        if (!age || *age != static_cast<std::int16_t>(x))
            fault("readAge does not read back a shown whole number", shown, x);
    }
}

void checkReading(const QString& text, const QLocale& locale)
{
    const auto number = numbers::readNumber(text, locale);
    if (number && !std::isfinite(*number))
        fault("readNumber gave a value that is not finite", text, *number);
    const auto age = numbers::readAge(text, locale);
    if (age) {
        // An age is the typed number rounded to whole years: a number must stand behind it.
        if (!number)
            fault("readAge accepts text readNumber rejects", text, *age);
        if (std::fabs(static_cast<double>(*age) - static_cast<double>(*number)) > 0.5 + 1e-3 &&
            std::fabs(static_cast<double>(*number)) < 32767.0)
            fault("readAge is further than a half from the number", text, *number);
    } else if (number && std::fabs(*number) < 32767.0f) {
        fault("readAge rejects a number well inside the age range", text, *number);
    }
    if (number)
        checkRoundTrip(*number, locale);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const QLocale& locale = pickLocale(data);
    if (data.ConsumeBool()) {
        // Any bit pattern: subnormals, infinities, NaNs with payloads, negative zero.
        const auto pattern = data.ConsumeIntegral<std::uint32_t>();
        float x;
        static_assert(sizeof x == sizeof pattern);
        std::memcpy(&x, &pattern, sizeof x);
        checkRoundTrip(x, locale);
    } else {
        const std::string raw = data.ConsumeRemainingBytesAsString();
        checkReading(QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size())), locale);
    }
    return 0;
}
