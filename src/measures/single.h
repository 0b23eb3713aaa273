// Storing a double-precision step as the single-precision result the measures keep.
#pragma once

#include <cfloat>
#include <cmath>
#include <optional>

namespace measures {

// The value rounded to single precision; none when it is not finite or rounds beyond the
// single-precision range.
inline std::optional<float> toSingle(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // Halfway between FLT_MAX and the next power of two: from here on the rounding gives infinity.
    constexpr double kOverflow = 0x1.ffffffp127;
    const double magnitude = std::fabs(value);
    if (magnitude >= kOverflow)
        return std::nullopt;
    if (magnitude > static_cast<double>(FLT_MAX))
        return value < 0 ? -FLT_MAX : FLT_MAX;
    return static_cast<float>(value);
}

} // namespace measures
