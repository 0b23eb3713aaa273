/*
 * Computes the waist to hip ratio and keeps the table that classifies it by sex. The range texts
 * and the numeric limits are separate entries, so a changed limit needs both.
 */
#include "measures/whr.h"

#include "common/colours.h"
#include "measures/single.h"

namespace measures {

std::optional<float> waistToHipRatio(float waistCm, float hipCm)
{
    if (hipCm == 0.0f)
        return std::nullopt;
    const float ratio = waistCm / hipCm;
    // Turns a quotient that overflowed to infinity into none, as for 1e30 over 1e-30.
    return toSingle(ratio);
}

const std::array<WhrBlock, 2>& whrBlocks()
{
    const QString risk = QStringLiteral("Increased risk of disease");
    // Male must stay first: whrBlock and the window both find a block by its index.
    static const std::array<WhrBlock, 2> blocks{{
        {Gender::Male,
         QStringLiteral("Male:"),
         {QStringLiteral("< 0.95"), QStringLiteral("Desirable"), colours::DesirableColour},
         {QStringLiteral("> 0.95"), risk, colours::RiskColour},
         0.95},
        {Gender::Female,
         QStringLiteral("Female:"),
         {QStringLiteral("< 0.86"), QStringLiteral("Desirable"), colours::DesirableColour},
         {QStringLiteral("> 0.86"), risk, colours::RiskColour},
         0.86},
    }};
    return blocks;
}

const WhrBlock& whrBlock(Gender sex)
{
    return whrBlocks()[sex == Gender::Male ? 0 : 1];
}

bool whrDesirable(Gender sex, float ratio)
{
    return ratio <= static_cast<float>(whrBlock(sex).desirableUpTo);
}

} // namespace measures
