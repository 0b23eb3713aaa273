/*
 * Computes body surface area from weight in kilograms and height in centimetres with one of two
 * power formulas. A caller may name the formula by its list text, which is matched to an enum
 * value and handed to the other overload. The work is done in double and narrowed once at the end,
 * and a power without a finite real value ends the calculation with no result.
 */
#include "measures/bsa.h"

#include "measures/single.h"

#include <cmath>

namespace measures {
namespace {

// base ^ exponent; a negative base with a fractional exponent has no real value, and a base of
// 0 gives 0.
std::optional<double> power(double base, double exponent)
{
    if (base == 0.0)
        return 0.0;
    // Both formulas raise weight and height to fractional exponents, so a negative weight or
    // height ends here, while a zero in either gives an area of 0.
    if (base < 0.0 && std::trunc(exponent) != exponent)
        return std::nullopt;
    const double result = std::pow(base, exponent);
    if (!std::isfinite(result))
        return std::nullopt;
    return result;
}

// ((71.84 * W^0.425 * H^0.725)^0.5 / 100)^2, step by step: the rounding of each step counts.
std::optional<double> dubois(double w, double h)
{
    // For 70 kg and 170 cm the powers are about 6.084 and 41.41, the product about 18097, its root
    // about 134.5, and the square of a hundredth of that about 1.81.
    const auto wPower = power(w, 0.425);
    if (!wPower)
        return std::nullopt;
    const double scaled = 71.84 * *wPower;
    const auto hPower = power(h, 0.725);
    if (!hPower)
        return std::nullopt;
    const double product = scaled * *hPower;
    const auto root = power(product, 0.5);
    if (!root)
        return std::nullopt;
    const double hundredth = *root / 100.0;
    return hundredth * hundredth; // the whole power 2
}

// 0.024265 * W^0.5378 * H^0.3964
std::optional<double> haycock(double w, double h)
{
    const auto wPower = power(w, 0.5378);
    if (!wPower)
        return std::nullopt;
    const double scaled = 0.024265 * *wPower;
    const auto hPower = power(h, 0.3964);
    if (!hPower)
        return std::nullopt;
    return scaled * *hPower;
}

} // namespace

const std::array<BsaEquationEntry, 2>& bsaEquations()
{
    static constexpr std::array<BsaEquationEntry, 2> entries{{
        {BsaEquation::Dubois, "Dubois"},
        {BsaEquation::Haycock, "Haycock"},
    }};
    return entries;
}

std::optional<BsaEquation> bsaEquationFromText(std::string_view text)
{
    // The whole text must match, case included; "dubois" finds nothing.
    for (const auto& entry : bsaEquations())
        if (entry.listText == text)
            return entry.equation;
    return std::nullopt;
}

std::optional<float> bodySurfaceArea(BsaEquation equation, float weightKg, float heightCm)
{
    const double w = weightKg;
    const double h = heightCm;
    // Whatever is not Dubois is computed as Haycock, so a further enum value needs its own branch
    // here.
    const auto area = equation == BsaEquation::Dubois ? dubois(w, h) : haycock(w, h);
    if (!area)
        return std::nullopt;
    return toSingle(*area);
}

std::optional<float> bodySurfaceArea(std::string_view equationText, float weightKg, float heightCm)
{
    const auto equation = bsaEquationFromText(equationText);
    if (!equation)
        return std::nullopt;
    return bodySurfaceArea(*equation, weightKg, heightCm);
}

} // namespace measures
