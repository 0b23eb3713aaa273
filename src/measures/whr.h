// Waist to hip ratio and its classification of risk by sex.
#pragma once

#include "common/bands.h"
#include "composition/types.h"

#include <array>
#include <optional>

namespace measures {

using composition::Gender;

// Waist over hip, a single-precision division. None for a hip of 0 and for a quotient beyond
// the single-precision range.
std::optional<float> waistToHipRatio(float waistCm, float hipCm);

// One sex's block of the classification: its heading, its desirable and its risk row, and the
// ratio up to which (included) the ratio counts as desirable.
struct WhrBlock
{
    Gender sex;
    QString heading;
    ClassificationBand desirable;
    ClassificationBand risk;
    double desirableUpTo;
};

// Male above female.
const std::array<WhrBlock, 2>& whrBlocks();
const WhrBlock& whrBlock(Gender sex);

// Whether the stored ratio is desirable for the sex: at most the threshold rounded to single
// precision (so 86 / 100 counts for a woman although 0.86f lies below the double 0.86).
bool whrDesirable(Gender sex, float ratio);

} // namespace measures
