/*
 * Holds the formula tables and does the arithmetic on them. The lookups turn a list text into a
 * table entry, and the numeric functions take that entry and work through its formula one step at
 * a time. Each step passes through a helper that yields nothing for an infinite or NaN result, and
 * the functions stop at the first empty step, so a bad value cannot reach a later one. The
 * precision and the order of the steps are part of the result: regrouping an expression or
 * widening a type can change the last digits.
 */
#include "catalogue.h"

#include <cfloat>
#include <cmath>
#include <limits>

// Every single-precision step must round to single: no evaluation in extended precision.
static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must not be evaluated in wider precision");

namespace composition {
namespace {

using S = Site;

// Rows stand in the order of the Site enum, so the row at index(s) describes site s; a new site
// has to go in at the same place in both.
constexpr std::array<SiteInfo, kSiteCount> kSites = {{
    {S::Triceps, "T", "Triceps (T)", "txtTriceps", true},
    {S::Biceps, "B", "Biceps (B)", "txtBiceps", false},
    {S::Suprailiac, "SI", "Suprailiac (SI)", "txtSupra", true},
    {S::Subscapular, "SS", "Subscapular (SS)", "txtSub", true},
    {S::Midaxillary, "M", "Midaxillary (M)", "txtMidax", true},
    {S::Chest, "C", "Chest (C)", "txtChest", true},
    {S::Abdominal, "A", "Abdominal (A)", "txtAbd", true},
    {S::Thigh, "TH", "Thigh (TH)", "txtThigh", true},
    {S::Calf, "CF", "Calf (CF)", "txtCalf", false},
}};

// clang-format off
constexpr std::array<SkinfoldEquation, kEquationCount> kEquations = {{
    {Gender::Male, 1, "Jackson & Pollock 7-site", Yield::BodyDensity,
     {S::Triceps, S::Suprailiac, S::Subscapular, S::Midaxillary, S::Chest, S::Abdominal, S::Thigh},
     {S::Chest, S::Midaxillary, S::Triceps, S::Subscapular, S::Abdominal, S::Suprailiac, S::Thigh},
     {1.112, 0.00043499, 0.00000055, 0.00028826}},
    {Gender::Male, 2, "Jackson & Pollock 4-site", Yield::PercentFat,
     {S::Triceps, S::Suprailiac, S::Abdominal, S::Thigh},
     {S::Abdominal, S::Suprailiac, S::Triceps, S::Thigh},
     {-5.76377, 0.29288, 0.0005, 0.15845}},
    {Gender::Male, 3, "Jackson & Pollock 3-site (C,A,TH)", Yield::BodyDensity,
     {S::Chest, S::Abdominal, S::Thigh},
     {S::Chest, S::Abdominal, S::Thigh},
     {1.10938, 0.0008267, 0.0000016, 0.000257}},
    {Gender::Male, 4, "Jackson & Pollock 3-site (C,T,SS)", Yield::BodyDensity,
     {S::Triceps, S::Subscapular, S::Chest},
     {S::Chest, S::Triceps, S::Subscapular},
     {1.1125025, 0.0013125, 0.0000055, 0.000244}},
    {Gender::Female, 1, "Jackson & Pollock 7-site", Yield::BodyDensity,
     {S::Triceps, S::Suprailiac, S::Subscapular, S::Midaxillary, S::Chest, S::Abdominal, S::Thigh},
     {S::Chest, S::Midaxillary, S::Triceps, S::Subscapular, S::Abdominal, S::Suprailiac, S::Thigh},
     {1.097, 0.00046971, 0.00000056, 0.00012828}},
    {Gender::Female, 2, "Jackson & Pollock 4-site", Yield::PercentFat,
     {S::Triceps, S::Suprailiac, S::Abdominal, S::Thigh},
     {S::Abdominal, S::Suprailiac, S::Triceps, S::Thigh},
     {1.4072, 0.29669, 0.00043, 0.02963}},
    {Gender::Female, 3, "Jackson & Pollock 3-site (T,SI,TH)", Yield::BodyDensity,
     {S::Triceps, S::Suprailiac, S::Thigh},
     {S::Triceps, S::Suprailiac, S::Thigh},
     {1.0994921, 0.0009929, 0.0000023, 0.0001391}},
    {Gender::Female, 4, "Pollock & Schmidt 3-site (T,SI,A)", Yield::BodyDensity,
     {S::Triceps, S::Suprailiac, S::Abdominal},
     {S::Triceps, S::Suprailiac, S::Abdominal},
     {1.0902369, 0.0009379, 0.0000026, 0.0001087}},
}};
// clang-format on

constexpr std::array<DensityConversion, kConversionCount> kConversions = {{
    // text, precision, numerator, subtrahend, scale, usesAge, ageBase, per-year terms
    {"Brozek", Precision::Double, 4.57, 4.142, 100, false, 0, 0, 0},
    {"Siri", Precision::Double, 4.95, 4.5, 100, false, 0, 0, 0},
    {"Lohman (8-12 yrs)", Precision::Single, 530, 489, 1, false, 0, 0, 0},
    {"Westrate (7-18 yrs)", Precision::Double, 562, 525, 1, true, 2, 4.2, 4.7},
}};

// Values at or beyond this magnitude round to infinity in single precision (the midpoint
// between the largest single and 2^128 rounds up, to even).
constexpr double kSingleOverflowBound = 0x1.ffffffp+127;

// A single-precision step's result, or none when it is not finite.
std::optional<float> single(float value)
{
    // isfinite turns away NaN as well as both infinities, so a division such as 0 / 0 is caught
    // here too.
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

// A double-precision step's result, or none when it is not finite.
std::optional<double> twice(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

// The final rounding of a double-precision formula; converting only values that fit keeps
// the conversion well defined.
std::optional<float> roundToSingle(double value)
{
    // The finite test is needed beside the bound: NaN compares false with >= and would otherwise
    // get through to the cast.
    if (!std::isfinite(value) || std::fabs(value) >= kSingleOverflowBound)
        return std::nullopt;
    return static_cast<float>(value);
}

std::optional<float> convertInSingle(const DensityConversion& k, float bd)
{
    // The table constants are doubles; narrowing them first keeps the division itself in single
    // precision.
    const auto q = single(static_cast<float>(k.numerator) / bd);
    if (!q)
        return std::nullopt;
    const auto r = single(*q - static_cast<float>(k.subtrahend));
    if (!r)
        return std::nullopt;
    return single(*r * static_cast<float>(k.scale));
}

// Works in double throughout and rounds to single once, at the end. With the Westrate row, age 12
// and density 1.04: a = 10, x = 562 - 42 = 520, z = 525 - 47 = 478, and 520 / 1.04 - 478 gives
// about 22 percent. Rows without age terms use the numerator and subtrahend as they stand.
std::optional<float> convertInDouble(const DensityConversion& k, float bodyDensity,
                                     std::int16_t age)
{
    double a = 0;
    if (k.usesAge) {
        // a = age - ageBase in 16-bit integer arithmetic: leaving its range is an overflow.
        const int difference = age - k.ageBase;
        // The subtraction runs in int, so it cannot wrap before this test. With an ageBase of 2,
        // an age of -32768 gives -32770 and is turned away.
        if (difference < std::numeric_limits<std::int16_t>::min() ||
            difference > std::numeric_limits<std::int16_t>::max())
            return std::nullopt;
        a = static_cast<std::int16_t>(difference);
    }
    const double bd = bodyDensity;
    // Both arms become optional<double>, so the tests on x and z below ask whether a value is
    // present, not whether it is nonzero.
    const auto x = k.usesAge ? twice(k.numerator - k.numeratorPerYear * a) : k.numerator;
    const auto y = x ? twice(*x / bd) : std::nullopt;
    const auto z = k.usesAge ? twice(k.subtrahend - k.subtrahendPerYear * a) : k.subtrahend;
    const auto r = (y && z) ? twice(*y - *z) : std::nullopt;
    const auto fat = r ? twice(*r * k.scale) : std::nullopt;
    return fat ? roundToSingle(*fat) : std::nullopt;
}

} // namespace

const std::array<SiteInfo, kSiteCount>& siteTable()
{
    return kSites;
}

const std::array<SkinfoldEquation, kEquationCount>& skinfoldEquations()
{
    return kEquations;
}

std::array<std::string_view, kEquationsPerList> equationTexts(Gender list)
{
    std::array<std::string_view, kEquationsPerList> texts{};
    for (const SkinfoldEquation& e : kEquations) {
        // Positions count from 1 and array slots from 0, so position 4 fills slot 3. Positions
        // within one list must be unique and lie in 1 to 4, or a slot stays empty or the write
        // leaves the array.
        if (e.list == list)
            texts[e.position - 1] = e.text;
    }
    return texts;
}

std::array<std::string_view, kConversionCount> conversionTexts()
{
    std::array<std::string_view, kConversionCount> texts{};
    for (std::size_t i = 0; i < kConversions.size(); ++i)
        texts[i] = kConversions[i].text;
    return texts;
}

// The list is part of the key because texts repeat: "Jackson & Pollock 7-site" stands in both
// lists with different coefficients. The pointer refers to the constant table, so it stays valid
// and the caller must not delete it.
const SkinfoldEquation* lookupSkinfoldEquation(Gender list, std::string_view text)
{
    for (const SkinfoldEquation& e : kEquations) {
        if (e.list == list && e.text == text)
            return &e;
    }
    return nullptr;
}

const DensityConversion* lookupDensityConversion(std::string_view text)
{
    for (const DensityConversion& k : kConversions) {
        if (k.text == text)
            return &k;
    }
    return nullptr;
}

// Adds in sumOrder, not in the order the boxes were read, because rounding after each addition
// makes the total depend on the order. An equation without sites gives no value.
std::optional<float> sumSkinfolds(const SkinfoldEquation& equation,
                                  const std::array<float, kSiteCount>& values)
{
    const SiteList& order = equation.sumOrder;
    if (order.size() == 0)
        return std::nullopt;
    // The first value goes through the same check as the sums, so an infinite or NaN skinfold is
    // refused even before anything is added.
    auto sum = single(values[index(order[0])]);
    for (int i = 1; sum && i < order.size(); ++i)
        sum = single(*sum + values[index(order[i])]);
    return sum;
}

// The yield selects one of two formulas, both worked in double and rounded once. For the male
// C,A,TH equation with sum 60 and age 30: 1.10938 - 0.049602 + 0.00576 - 0.00771 gives a density
// of about 1.05783. For the male 4-site equation with the same input: 17.5728 - 1.8 + 4.7535 -
// 5.76377 gives about 14.76 percent.
std::optional<float> evaluateSkinfoldEquation(const SkinfoldEquation& equation, float sum,
                                              std::int16_t age)
{
    const Coefficients& c = equation.coefficients;
    const double s = sum;
    const double years = age;
    // The sum began as a single, so its square is at most about 1.2e77 and fits easily in a
    // double.
    const double square = std::pow(s, 2);
    std::optional<double> w;
    if (equation.yield == Yield::BodyDensity) {
        const auto u = twice(c.c0 - c.c1 * s);
        const auto v = u ? twice(*u + c.c2 * square) : std::nullopt;
        w = v ? twice(*v - c.c3 * years) : std::nullopt;
    } else {
        // Here the constant c0 is added last, whereas the density formula starts from it; the
        // order affects rounding.
        const auto u = twice(c.c1 * s);
        const auto v = u ? twice(*u - c.c2 * square) : std::nullopt;
        const auto x = v ? twice(*v + c.c3 * years) : std::nullopt;
        w = x ? twice(*x + c.c0) : std::nullopt;
    }
    if (!w)
        return std::nullopt;
    return roundToSingle(*w);
}

std::optional<float> convertDensityToFat(const DensityConversion& conversion, float bodyDensity,
                                         std::int16_t age)
{
    // A density of 0 is also what a record holds before any density equation has run, so
    // converting from such a record ends here.
    if (bodyDensity == 0.0f)
        return std::nullopt; // division by zero
    if (conversion.precision == Precision::Single)
        return convertInSingle(conversion, bodyDensity);
    return convertInDouble(conversion, bodyDensity, age);
}

// Takes the fat fraction from 1 and scales the weight by the rest: 80 kg at 25 percent gives 1 -
// 0.25 = 0.75, hence 60 kg.
std::optional<float> computeLeanBodyMass(float weight, float percentFat)
{
    const auto q = single(percentFat / 100.0f);
    const auto r = q ? single(1.0f - *q) : std::nullopt;
    return r ? single(weight * *r) : std::nullopt;
}

// Computed from the percentage, not as weight minus lean mass, so the two rounded parts need not
// add up exactly to the weight. 80 kg at 25 percent gives 20 kg.
std::optional<float> computeAdiposeWeight(float weight, float percentFat)
{
    const auto q = single(percentFat / 100.0f);
    return q ? single(weight * *q) : std::nullopt;
}

} // namespace composition
