// Body mass index: the index of a weight and a height and its four-row obesity classification.
#pragma once

#include "common/bands.h"

#include <array>
#include <optional>

namespace measures {

// Weight (kg) over the square of the height (m): square and quotient in double, stored as
// float. None for a height of 0 and for an index beyond the single-precision range.
std::optional<float> bodyMassIndex(float weightKg, float heightM);

constexpr int kBmiRowCount = 4;

// One row of the classification: its band and the index range it holds.
struct BmiRow
{
    ClassificationBand band;
    double atLeast; // the row holds from this index on, the bound included
    double atMost;  // up to this index, the bound included (infinity: no upper bound)
    bool aboveOnly; // the lower bound itself is excluded ("> 40")
};

// The four rows, top to bottom.
const std::array<BmiRow, kBmiRowCount>& bmiRows();

// The row (0 to 3) that holds the stored index, or none for an index in a gap or below 20.
// The bounds are rounded to single precision before they are compared with the index.
std::optional<int> bmiRow(float index);

} // namespace measures
