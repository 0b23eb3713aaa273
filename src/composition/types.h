// Basic types of the body composition catalogue: sexes, skinfold sites and the subject's values.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace composition {

enum class Gender { Male, Female };

// The nine skinfold sites in window order (top to bottom in the main window and on the sheet).
enum class Site {
    Triceps,
    Biceps,
    Suprailiac,
    Subscapular,
    Midaxillary,
    Chest,
    Abdominal,
    Thigh,
    Calf
};
constexpr int kSiteCount = 9;
constexpr int index(Site s)
{
    return static_cast<int>(s);
}

struct SiteInfo
{
    Site site;
    std::string_view code;     // "T", "B", "SI", ...
    std::string_view rowLabel; // "Triceps (T)"
    std::string_view boxName;  // "txtTriceps"
    bool summedByAnEquation;   // false for biceps and calf
};
const std::array<SiteInfo, kSiteCount>& siteTable();

// The main window's working values that the analysis reads and writes.
struct SubjectValues
{
    std::int16_t ageYears = 0;
    std::array<float, kSiteCount> siteSkinfolds{}; // biceps and calf are never written
    float skinfoldSum = 0;
    float bodyDensity = 0;
    float percentFat = 0;
    float fourSitePercentFat = 0;
    float weightKg = 0;
    float leanBodyMass = 0;
    std::string densityEquationName;
    std::string fatEquationName;

    friend bool operator==(const SubjectValues& a, const SubjectValues& b);
};

} // namespace composition
