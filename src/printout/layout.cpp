/*
 * Builds the printed page as one constant table, through small helpers that each fill one sort of
 * LayoutEntry and leave the other fields at their defaults. An entry is a text, a rule or the end
 * of the document, and a text further says whether its words are fixed, read from a window's
 * control or taken from the record. Array position gives the drawing order; `order` repeats it,
 * counted from 1. The pen width is the one setting that an entry may take over from an earlier
 * one.
 */
#include "printout/layout.h"

namespace printout {
namespace {

using Kind = LayoutEntry::Kind;

// Only the pointer is kept, so `text` must live as long as the table, as a string literal does.
// Both coordinates are needed for each text, because PdfPagePrinter::writeLine puts X back to 0
// and moves Y down a line.
constexpr LayoutEntry fixed(int order, std::int16_t x, std::int16_t y, const char* text)
{
    LayoutEntry e;
    e.order = order;
    e.x = x;
    e.y = y;
    // The entry's own kind stays Text by default; this inner kind only tells where the words come
    // from.
    e.content.kind = Content::Kind::Fixed;
    e.content.text = text;
    return e;
}

// WindowSource looks both names up as object names. A name it cannot find gives an empty text and
// no error, so a misspelling here is easily missed.
constexpr LayoutEntry control(int order, std::int16_t x, std::int16_t y, const char* window,
                              const char* name)
{
    LayoutEntry e;
    e.order = order;
    e.x = x;
    e.y = y;
    e.content.kind = Content::Kind::Control;
    e.content.window = window;
    e.content.control = name;
    return e;
}

// WindowSource reads its main window directly when that window has this name, and asks its loader
// otherwise.
constexpr LayoutEntry mainBox(int order, std::int16_t x, std::int16_t y, const char* name)
{
    return control(order, x, y, "frmForm1", name);
}

// The words come through the record callback, so the window and control names stay empty.
constexpr LayoutEntry record(int order, std::int16_t x, std::int16_t y, RecordField field)
{
    LayoutEntry e;
    e.order = order;
    e.x = x;
    e.y = y;
    e.content.kind = Content::Kind::Record;
    e.content.field = field;
    return e;
}

// The ends are in twips but the pen is in printer pixels: a rule keeps its length at any
// resolution, while 7 pixels are 7/300 inch at 300 dpi and 7/600 inch at 600.
constexpr LayoutEntry rule(int order, int penWidth, std::int16_t x1, std::int16_t y1,
                           std::int16_t x2, std::int16_t y2)
{
    LayoutEntry e;
    e.order = order;
    e.kind = Kind::Rule;
    // Entry 54 sets 3 and entries 55 to 57 keep it, so the four sides of the results box match.
    // Placed before entry 54, they would take the 7 of entry 22.
    e.penWidth = penWidth;
    e.x1 = x1;
    e.y1 = y1;
    e.x2 = x2;
    e.y2 = y2;
    return e;
}

// Stands last, because PdfPagePrinter refuses output once the document has ended. A table longer
// than kLayoutSize does not compile; a shorter one is filled up with empty text entries after this
// one.
constexpr LayoutEntry endOfDocument(int order)
{
    LayoutEntry e;
    e.order = order;
    e.kind = Kind::EndDocument;
    return e;
}

// As 0 means "no change", it cannot ask for a pen of width 0.
constexpr int kKeepPen = 0;

} // namespace

// clang-format off
const LayoutEntry kLayout[kLayoutSize] = {
    fixed(1, 100, 100, "Plimetra Data Printout"),
    // subject information, left column
    fixed(2, 360, 720, "Subject Information"),
    fixed(3, 720, 1190, "Name:"),
    mainBox(4, 1600, 1190, "txtName"),
    fixed(5, 720, 1550, "Age:"),
    mainBox(6, 1440, 1550, "txtAge"),
    fixed(7, 720, 1910, "Gender:"),
    record(8, 1800, 1910, RecordField::GenderText),
    fixed(9, 720, 2270, "Weight(kg):"),
    mainBox(10, 2520, 2270, "txtWeight"),
    fixed(11, 3600, 2270, "Height(cm):"),
    control(12, 5400, 2270, "frmForm9", "txtBsaht"),
    fixed(13, 720, 2630, "Subject ID:"),
    mainBox(14, 2520, 2630, "txtId"),
    // testing information, top right
    fixed(15, 7200, 720, "Testing Information"),
    fixed(16, 7560, 1190, "Date:"),
    mainBox(17, 8640, 1190, "txtDate"),
    fixed(18, 7560, 1550, "Tester:"),
    mainBox(19, 8840, 1550, "txtTester"),
    fixed(20, 7560, 1910, "Caliper ID:"),
    mainBox(21, 9360, 1910, "txtCaliper"),
    rule(22, 7, 360, 3140, 10360, 3140),
    // skinfolds
    fixed(23, 360, 3500, "Skinfold Measurements(mm)"),
    fixed(24, 720, 3970, "Tricep(T):"),
    mainBox(25, 2340, 3970, "txtTriceps"),
    fixed(26, 720, 4330, "Bicep(B):"),
    mainBox(27, 2160, 4330, "txtBiceps"),
    fixed(28, 720, 4690, "Suprailiac(SI):"),
    mainBox(29, 3240, 4690, "txtSupra"),
    fixed(30, 720, 5050, "Subscapular(SS):"),
    mainBox(31, 3240, 5050, "txtSub"),
    fixed(32, 720, 5410, "Midaxillary(M):"),
    mainBox(33, 3240, 5410, "txtMidax"),
    fixed(34, 720, 5770, "Chest(C):"),
    mainBox(35, 2340, 5770, "txtChest"),
    fixed(36, 720, 6130, "Abdominal(A):"),
    mainBox(37, 2880, 6130, "txtAbd"),
    fixed(38, 720, 6490, "Thigh(TH):"),
    mainBox(39, 2520, 6490, "txtThigh"),
    fixed(40, 720, 6850, "Calf(CF):"),
    mainBox(41, 2340, 6850, "txtCalf"),
    // equations and results, right column
    fixed(42, 5184, 3500, "Equations"),
    fixed(43, 5544, 3970, "BD:"),
    record(44, 6084, 3970, RecordField::DensityEquationName),
    fixed(45, 5544, 4330, "BD to %BF:"),
    record(46, 7164, 4330, RecordField::FatEquationName),
    fixed(47, 5184, 5410, "Results"),
    fixed(48, 5544, 5880, "Body Fat %:"),
    mainBox(49, 7344, 5880, "txtResults"),
    fixed(50, 5544, 6240, "Lean Body Mass(kg):"),
    mainBox(51, 8514, 6240, "txtLbm"),
    fixed(52, 5544, 6600, "Adipose Weight(kg):"),
    mainBox(53, 8514, 6600, "txtFat"),
    // the box around the results
    rule(54, 3, 5004, 5230, 9864, 5230),
    rule(55, kKeepPen, 5004, 6960, 9864, 6960),
    rule(56, kKeepPen, 5004, 5230, 5004, 6960),
    rule(57, kKeepPen, 9864, 5230, 9864, 6960),
    rule(58, 7, 360, 7360, 10360, 7360),
    // body mass index and its bands
    fixed(59, 360, 7720, "Body Mass Index(kg/m2):"),
    control(60, 3960, 7720, "frmForm7", "txtBmires"),
    fixed(61, 5760, 7720, "20-24.9"),
    fixed(62, 7200, 7720, "Desirable range"),
    fixed(63, 5760, 8080, "25-29.9"),
    fixed(64, 7200, 8080, "Grade 1 obesity"),
    fixed(65, 5760, 8440, "30-40"),
    fixed(66, 7200, 8440, "Grade 2 obesity"),
    fixed(67, 5760, 8800, ">40"),
    fixed(68, 7200, 8800, "Grade 3 obesity"),
    // waist to hip ratio and its bands; the ratio stands on the heading's line
    fixed(69, 360, 9520, "Waist to Hip Ratio:"),
    fixed(70, 720, 9880, "Waist Circumference(cm):"),
    control(71, 4320, 9880, "frmForm8", "txtWhrwaist"),
    fixed(72, 720, 10240, "Hip Circumference(cm):"),
    control(73, 4140, 10240, "frmForm8", "txtWhrhip"),
    control(74, 3240, 9520, "frmForm8", "txtWhrres"),
    fixed(75, 5760, 9520, "Male"),
    fixed(76, 6120, 9880, "<0.95"),
    fixed(77, 7200, 9880, "Desirable"),
    fixed(78, 6120, 10240, ">0.95"),
    fixed(79, 7200, 10240, "Increased risk of disease"),
    fixed(80, 5760, 10600, "Female"),
    fixed(81, 6120, 10960, "<0.86"),
    fixed(82, 7200, 10960, "Desirable"),
    fixed(83, 6120, 11320, ">0.86"),
    fixed(84, 7200, 11320, "Increased risk of disease"),
    // body surface area
    fixed(85, 360, 12040, "Body Surface Area(m2):"),
    control(86, 3780, 12040, "frmForm9", "txtBsares"),
    fixed(87, 5760, 12040, "Equation:"),
    control(88, 7290, 12040, "frmForm9", "cboBsa"),
    endOfDocument(89),
};
// clang-format on

} // namespace printout
