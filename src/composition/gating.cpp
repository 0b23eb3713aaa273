#include "gating.h"

#include "catalogue.h"

namespace composition {

std::optional<SiteGating> gatingFor(Gender list, std::string_view text)
{
    const SkinfoldEquation* equation = lookupSkinfoldEquation(list, text);
    if (!equation)
        return std::nullopt;
    SiteGating gating; // every site closed until the equation's sums open it
    for (const Site site : equation->summedSites)
        gating.siteOpen[index(site)] = true;
    gating.conversionListOpen = equation->yield == Yield::BodyDensity;
    return gating;
}

} // namespace composition
