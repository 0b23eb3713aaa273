/*
 * Computes the body mass index and finds its row in a fixed four-row table. The table is built on
 * first use and shared by the classification and by callers that need its texts and colours. An
 * index can be valid and still belong to no row.
 */
#include "measures/bmi.h"

#include "common/colours.h"
#include "measures/single.h"

#include <limits>

namespace measures {

// For 70 kg and 1.75 m the square is 3.0625 and the index about 22.86, which falls in the first
// row.
std::optional<float> bodyMassIndex(float weightKg, float heightM)
{
    const double height = heightM;
    const double square = height * height;
    if (square == 0.0)
        return std::nullopt;
    return toSingle(static_cast<double>(weightKg) / square);
}

const std::array<BmiRow, kBmiRowCount>& bmiRows()
{
    constexpr double kNoLimit = std::numeric_limits<double>::infinity();
    static const std::array<BmiRow, kBmiRowCount> rows{{
        {{QStringLiteral("20 - 24.9 kg/m"), QStringLiteral("Desirable range"),
          colours::DesirableColour},
         20.0,
         24.9,
         false},
        {{QStringLiteral("25 - 29.9 kg/m"), QStringLiteral("Grade 1 obesity"),
          colours::Grade1Colour},
         25.0,
         29.9,
         false},
        {{QStringLiteral("30 - 40 kg/m"), QStringLiteral("Grade 2 obesity"), colours::RiskColour},
         30.0,
         40.0,
         false},
        {{QStringLiteral("> 40 kg/m"), QStringLiteral("Grade 3 obesity"), colours::RiskColour},
         40.0,
         kNoLimit,
         true},
    }};
    return rows;
}

// The first matching row wins. An index of 40 belongs to the third row because the fourth excludes
// its lower bound, while 24.95 lies between two rows and gives none.
std::optional<int> bmiRow(float index)
{
    const auto& rows = bmiRows();
    for (int i = 0; i < kBmiRowCount; ++i) {
        const BmiRow& row = rows[static_cast<std::size_t>(i)];
        // 24.9 and 29.9 are compared as the floats they round to, like the stored index.
        const float low = static_cast<float>(row.atLeast);
        const float high = static_cast<float>(row.atMost);
        const bool aboveLow = row.aboveOnly ? index > low : index >= low;
        if (aboveLow && index <= high)
            return i;
    }
    return std::nullopt;
}

} // namespace measures
