// The fixed texts of the four reference windows and where each of their labels stands: one
// constant table per window.
#pragma once

#include "composition/types.h"

#include <array>
#include <cstddef>

namespace reference {

enum class TextStyle {
    Heading, // bold 8.25-point
    Plain    // the window's regular font
};

// One label of a text window; places and sizes in twips within the client area. A label with
// no width sizes itself to its one-line text; the others are fixed blocks that wrap at word
// boundaries.
struct LabelSpec
{
    const char* name;
    TextStyle style;
    int left;
    int top;
    int width;
    int height;
    const char* text;

    constexpr bool isBlock() const { return width > 0; }
};

struct LabelTable
{
    const LabelSpec* first;
    std::size_t count;

    constexpr const LabelSpec* begin() const { return first; }
    constexpr const LabelSpec* end() const { return first + count; }
};

// A window of fixed texts with one "&Close" button centred at the bottom.
struct TextWindowSpec
{
    const char* name;
    const char* caption;
    int clientWidth; // twips
    int clientHeight;
    LabelTable labels;
    double closePoints; // bold size of the Close caption
    int closeTop;       // twips
};

const TextWindowSpec& directionsTexts();
const TextWindowSpec& equationReferencesTexts();
const TextWindowSpec& otherReferencesTexts();

// One option of the Site Descriptions window and the description it shows.
struct SiteOption
{
    composition::Site site;
    const char* name;
    const char* caption;
    int column; // 1 to 3, from the left
    int row;    // 1 to 3, from the top
    const char* description;
};

// In site order, which is also the tab order.
const std::array<SiteOption, composition::kSiteCount>& siteOptions();
const SiteOption& siteOption(composition::Site site);

} // namespace reference
