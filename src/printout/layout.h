// The data sheet as one constant table: every text item, rule and pen-width change of the page
// in drawing order, then the end of the document. Pure data; no Qt.
#pragma once

#include <cstddef>
#include <cstdint>

namespace printout {

// The three texts of the main window's SubjectRecord that the sheet prints.
enum class RecordField { GenderText, DensityEquationName, FatEquationName };

struct Content
{
    enum class Kind { Fixed, Control, Record };
    Kind kind = Kind::Fixed;
    const char* text = "";    // Fixed: the sheet's own text
    const char* window = "";  // Control: object name of the window ("frmForm9")
    const char* control = ""; // Control: object name of the box or list ("txtBsaht")
    RecordField field = RecordField::GenderText;
};

struct LayoutEntry
{
    enum class Kind { Text, Rule, EndDocument };
    int order = 0;
    Kind kind = Kind::Text;
    // Text: the left edge and the top of the line, in twips from the printable area's corner.
    std::int16_t x = 0;
    std::int16_t y = 0;
    Content content;
    // Rule: the pen width in printer pixels to set first, or 0 to keep the current one.
    int penWidth = 0;
    std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

constexpr std::size_t kLayoutSize = 89;
extern const LayoutEntry kLayout[kLayoutSize];

} // namespace printout
