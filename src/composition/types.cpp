/*
 * Compares two subject records field by field; floats must match exactly, without tolerance, so a
 * NaN in either record makes them unequal, even a record with itself.
 */
#include "types.h"

namespace composition {

bool operator==(const SubjectValues& a, const SubjectValues& b)
{
    return a.ageYears == b.ageYears && a.siteSkinfolds == b.siteSkinfolds &&
           a.skinfoldSum == b.skinfoldSum && a.bodyDensity == b.bodyDensity &&
           a.percentFat == b.percentFat && a.fourSitePercentFat == b.fourSitePercentFat &&
           a.weightKg == b.weightKg && a.leanBodyMass == b.leanBodyMass &&
           a.densityEquationName == b.densityEquationName && a.fatEquationName == b.fatEquationName;
}

} // namespace composition
