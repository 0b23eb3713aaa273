// The working values of the three other-measure windows. The app owns one MeasureValues for
// the whole run; a window only borrows its part, so closing the window loses none of them.
#pragma once

namespace measures {

struct BmiValues
{
    float bmiWeightKg = 0;   // kg, as read from txtBmiwt
    float bmiHeightM = 0;    // m, as read from txtBmiht
    float bodyMassIndex = 0; // kg/m², as stored and classified
};

struct WhrValues
{
    float waistCm = 0;
    float hipCm = 0;
    float waistToHipRatio = 0;
};

struct BsaValues
{
    float bsaWeightKg = 0;
    float bsaHeightCm = 0;
    float bodySurfaceArea = 0; // m²: the last area an equation computed
};

struct MeasureValues
{
    BmiValues bmi;
    WhrValues whr;
    BsaValues bsa;
};

} // namespace measures
