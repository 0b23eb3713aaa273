// Body surface area by the Dubois or the Haycock formula, chosen by its list text.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace measures {

enum class BsaEquation { Dubois, Haycock };

struct BsaEquationEntry
{
    BsaEquation equation;
    std::string_view listText;
};

// The list's items, in list order.
const std::array<BsaEquationEntry, 2>& bsaEquations();

// The equation whose list text is exactly `text` (whole text, case-sensitive), or none.
std::optional<BsaEquation> bsaEquationFromText(std::string_view text);

// The area in m² of a weight W in kg and a height H in cm, each step in double precision and
// the result stored as float. None for a negative W or H (a fractional power of a negative
// number) and for an area beyond the single-precision range.
std::optional<float> bodySurfaceArea(BsaEquation equation, float weightKg, float heightCm);
// The same, by the list text; none also for a text that names no equation.
std::optional<float> bodySurfaceArea(std::string_view equationText, float weightKg, float heightCm);

} // namespace measures
