// Which skinfold sites and whether the density-to-fat list an equation choice opens,
// derived from the equation catalogue so that there is one source for both.
#pragma once

#include "types.h"

#include <array>
#include <optional>
#include <string_view>

namespace composition {

struct SiteGating
{
    std::array<bool, kSiteCount> siteOpen{};
    bool conversionListOpen = false;
    friend bool operator==(const SiteGating& a, const SiteGating& b)
    {
        return a.siteOpen == b.siteOpen && a.conversionListOpen == b.conversionListOpen;
    }
};

// The gating of the entry of `list` whose text is exactly `text`; none when no entry matches.
std::optional<SiteGating> gatingFor(Gender list, std::string_view text);

} // namespace composition
