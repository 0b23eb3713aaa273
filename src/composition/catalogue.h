// The constant catalogue of body composition formulas: the skinfold sites, the eight skinfold
// equations of the two equation lists, the four density-to-fat conversions, and the numeric steps.
#pragma once

#include "types.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace composition {

enum class Yield { BodyDensity, PercentFat };
enum class Precision { Single, Double };

constexpr int kMaxSummedSites = 7;
constexpr int kEquationsPerList = 4;
constexpr int kEquationCount = 2 * kEquationsPerList;
constexpr int kConversionCount = 4;

// A short, fixed-capacity sequence of sites, usable in constant tables.
class SiteList
{
public:
    constexpr SiteList(std::initializer_list<Site> sites)
    {
        for (const Site s : sites) {
            if (count_ == kMaxSummedSites)
                throw std::length_error("too many sites");
            sites_[count_++] = s;
        }
    }
    constexpr const Site* begin() const { return sites_.data(); }
    constexpr const Site* end() const { return sites_.data() + count_; }
    constexpr int size() const { return count_; }
    constexpr Site operator[](int i) const { return sites_[i]; }

private:
    std::array<Site, kMaxSummedSites> sites_{};
    int count_ = 0;
};

// Body density:     BD    = c0 - c1*S + c2*S^2 - c3*age
// Percent body fat: %fat  = c1*S - c2*S^2 + c3*age + c0
struct Coefficients
{
    double c0, c1, c2, c3;
};

struct SkinfoldEquation
{
    Gender list;           // cboMeq (Male) or cboFeq (Female)
    int position;          // 1..4 in that list
    std::string_view text; // the list text, stored as densityEquationName
    Yield yield;
    SiteList summedSites; // window order: the boxes read, the rows the gating opens
    SiteList sumOrder;    // the order of the single-precision additions; it decides the rounding
    Coefficients coefficients;
};

// Percent body fat = (x / BD - z) * scale, where x = numerator - numeratorPerYear * a,
// z = subtrahend - subtrahendPerYear * a and a = age - ageBase (used only when a per-year
// term is not zero). Single-precision conversions have no age terms.
struct DensityConversion
{
    std::string_view text; // the list text, stored as fatEquationName
    Precision precision;
    double numerator;
    double subtrahend;
    double scale;
    bool usesAge;
    std::int16_t ageBase;
    double numeratorPerYear;
    double subtrahendPerYear;
};

const std::array<SkinfoldEquation, kEquationCount>& skinfoldEquations();

// The texts of a list in list order, as the window shows them.
std::array<std::string_view, kEquationsPerList> equationTexts(Gender list);
std::array<std::string_view, kConversionCount> conversionTexts();

// The entry of `list` whose text is exactly `text` (whole, case-sensitive), or nullptr.
const SkinfoldEquation* lookupSkinfoldEquation(Gender list, std::string_view text);
const DensityConversion* lookupDensityConversion(std::string_view text);

// Each computation gives no value when a step overflows or divides by zero.
std::optional<float> sumSkinfolds(const SkinfoldEquation& equation,
                                  const std::array<float, kSiteCount>& values);
std::optional<float> evaluateSkinfoldEquation(const SkinfoldEquation& equation, float sum,
                                              std::int16_t age);
std::optional<float> convertDensityToFat(const DensityConversion& conversion, float bodyDensity,
                                         std::int16_t age);
std::optional<float> computeLeanBodyMass(float weight, float percentFat);
std::optional<float> computeAdiposeWeight(float weight, float percentFat);

} // namespace composition
