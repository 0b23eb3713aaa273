/*
 * Holds the wording and placing of three text windows, and the descriptions of the skinfold sites,
 * as compile-time tables handed out by const reference. Each label array passes through table(),
 * which adds its length, into a TextWindowSpec with the window's name, caption and measures. The
 * site table is used in two ways: SiteDescriptionsWindow walks all of it to build its options,
 * then picks a single row by site when an option is chosen. The second way depends on the row
 * order, which is checked during the build. Nothing is changed at run time, so the accessors can
 * be called in any order.
 */
#include "reference/texts.h"

namespace reference {
namespace {

using composition::Site;
// Used for the title above a block or a citation. In these tables such a row has 0, 0 for its
// size, so a title that needs a second line would need a size of its own.
constexpr TextStyle H = TextStyle::Heading;
// Used for step numbers, step texts and citations. Rows of this style have a width and height
// where the text is a block of several lines, and 0, 0 where it is a single line.
constexpr TextStyle P = TextStyle::Plain;

// Numbers at the left margin, step texts 300 twips to their right; one step line every 300
// twips, a heading 350 twips below the last step of the block before it. The two long steps
// are fixed blocks of two and three lines.
constexpr LabelSpec kDirections[] = {
    {"Label1", H, 120, 105, 0, 0, "Body Composition Analysis"},
    {"Label17", P, 120, 405, 0, 0, "1."},
    {"Label2", P, 420, 405, 0, 0, "Enter subject information and testing information."},
    {"Label18", P, 120, 705, 0, 0, "2."},
    {"Label3", P, 420, 705, 5640, 480,
     "Pick equations and enter skinfold measurements.  If Jackson and Pollock 4-site equation is "
     "selected, a BD to %BF equation is not necessary."},
    {"Label19", P, 120, 1185, 0, 0, "3."},
    {"Label4", P, 420, 1185, 0, 0, "Click on Analyze.  To clear all fields click on New Subject."},
    {"Label5", H, 120, 1535, 0, 0, "Body Mass Index"},
    {"Label20", P, 120, 1835, 0, 0, "1."},
    {"Label6", P, 420, 1835, 0, 0,
     "Enter subject weight and height.  Make sure height value is in meters."},
    {"Label21", P, 120, 2135, 0, 0, "2."},
    {"Label7", P, 420, 2135, 0, 0, "Click on Analyze."},
    {"Label8", H, 120, 2485, 0, 0, "Waist to Hip Ratio"},
    {"Label22", P, 120, 2785, 0, 0, "1."},
    {"Label9", P, 420, 2785, 0, 0, "Enter waist and hip circumferences."},
    {"Label23", P, 120, 3085, 0, 0, "2."},
    {"Label10", P, 420, 3085, 0, 0, "Click on Analyze."},
    {"Label11", H, 120, 3435, 0, 0, "Body Surface Area"},
    {"Label24", P, 120, 3735, 0, 0, "1."},
    {"Label12", P, 420, 3735, 0, 0,
     "Enter weight and height.  Make sure height value is in centimeters."},
    {"Label25", P, 120, 4035, 0, 0, "2."},
    {"Label13", P, 420, 4035, 0, 0, "Click on Analyze."},
    {"Label14", H, 120, 4385, 0, 0, "To Print Data"},
    {"Label26", P, 120, 4685, 0, 0, "1."},
    {"Label15", P, 420, 4685, 0, 0, "Click on Print button or Print from the file menu."},
    {"Label27", P, 120, 4985, 0, 0, "2."},
    {"Label16", P, 420, 4985, 5640, 585,
     "In order to print BMI, WHR, or BSA data, the BMI, WHR, amd BSA forms must be open or "
     "minimized.  If you close the respective forms, the data will be cleared and not print on the "
     "data sheet."},
};

// Headings at 90 and 4410 twips, their citations indented by 120; the five Jackson and
// Pollock headings share the citation under them.
constexpr LabelSpec kEquationReferences[] = {
    {"Label1", H, 90, 120, 0, 0, "Jackson and Pollock 7-site (male and female)"},
    {"Label2", H, 90, 360, 0, 0, "Jackson and Pollock 4-site (male and female)"},
    {"Label3", H, 90, 600, 0, 0, "Jackson and Pollock 3-site (C,T,SS) (male)"},
    {"Label4", H, 90, 840, 0, 0, "Jackson and Pollock 3-site (C,A,TH) (male)"},
    {"Label5", H, 90, 1080, 0, 0, "Jackson and Pollock 3-site (T,SI,TH) (female)"},
    {"Label6", P, 210, 1335, 4035, 585,
     "Jackson, A.S., Pollock, M.L.  Practical assessment of body composition.  Physician Sport "
     "Med.  13:  76-90, 1985."},
    {"Label7", H, 90, 2040, 0, 0, "Pollock and Schmidt (T,SI,A) (female)"},
    {"Label8", P, 210, 2280, 4035, 780,
     "Pollock, M.L., Schmidt, D.H., and Jackson, A.S.  Measurement of cardiorespiratory fitness "
     "and body composition in the clinical setting.  Comprehensive Therapy.  6(9):  12-17, 1980."},
    {"Label9", H, 90, 3180, 0, 0, "Brozek"},
    {"Label10", P, 210, 3420, 4035, 780,
     "Brozek, J., Grande, F., Anderson, T., and Keys, A.  Densitometric analysis of body "
     "composition; revision of some quantitative assumptions.  Ann. N.Y. Acad. Sci. 110:  113-140, "
     "1963."},
    {"Label11", H, 4410, 120, 0, 0, "Siri"},
    {"Label12", P, 4530, 360, 3720, 1170,
     "Siri, W.E.  Body composition from fluid spaces and density.  In Brozek, J. and Henschel, A., "
     "editors:  Techniques for Measuring Body Composition.  Washington, D.C., National Academy of "
     "Science, 223-244, 1961."},
    {"Label13", H, 4410, 1665, 0, 0, "Lohman"},
    {"Label14", P, 4530, 1905, 3720, 975,
     "Lohman, T.G.  Research progress in validation of laboratory methods of assessing body "
     "composition.  Medicine and Science in Sports and Exercise.  16:  596-603, 1984."},
    {"Label15", H, 4410, 3015, 0, 0, "Westrate"},
    {"Label16", P, 4530, 3255, 3720, 1170,
     "Westrate, J.A., and Deurenberg, P.  Body composition in children, proposal for a method for "
     "calculating body fat percentage from total body density or skinfold thickness measurements.  "
     "American Journal of Clinical Nutrition.  50:  1104-1115, 1989."},
};

// Two columns, with headings at 120 and 4350 twips and citations indented by 120. A left citation
// ends at 240 + 3990 = 4230, which leaves 120 before the right column. Heights have to be kept in
// step by hand: the first citation ends at 360 + 780 = 1140 and the next begins at 1200, so a
// longer text means moving the rows below it. Label numbers do not follow the row order, and the
// same name recurs in the other tables for a different text.
constexpr LabelSpec kOtherReferences[] = {
    {"Label2", H, 120, 120, 0, 0, "Body Mass Index"},
    {"Label1", P, 240, 360, 3990, 780,
     "American College of Sports Medicine.  ACSM's Guidelines for Exercise Testing and "
     "Prescription 5th Edition.  Baltimore:  Williams and Wilkins, 1995."},
    {"Label3", P, 240, 1200, 3990, 585,
     "Jaequier, E.  Energy, obesity, and body weight standards.  American Journal of Clinical "
     "Nutrition.  45:  1035-1047, 1987."},
    {"Label4", H, 120, 1920, 0, 0, "Waist to Hip Ratio"},
    {"Label5", P, 240, 2160, 3990, 780,
     "American College of Sports Medicine.  ACSM's Guidelines for Exercise Testing and "
     "Prescription 5th Edition.  Baltimore:  Williams and Wilkins, 1995."},
    {"Label6", P, 240, 3000, 3990, 585,
     "Bray, G.A., and Gray, D.S.  Obesity. Part 1-Pathogenesis.  Western Journal of Medicine.  "
     "149:  429-441. 1988"},
    {"Label7", H, 4350, 120, 0, 0, "Body Surface Area"},
    {"Label8", P, 4470, 360, 3585, 975,
     "Dubois, D. and Dubois, E.F.  Clinical Calorimetry X.  A formula to estimate the approximate "
     "surface area if height and weight be known.  Arch. Int. Med.  17:  863, 1916."},
    {"Label9", P, 4470, 1395, 3585, 1170,
     "Haycock, G.B., Chir, B., Schwartz, G.J. and Wisotsky, D.  Geometric method for measuring "
     "body surface area:  A height-weight formula validated for infants, children and adults.  "
     "Journal of Pediatrics.  93:  62-66, 1978."},
};

// Takes the array by reference so that the compiler deduces N; as a plain pointer the length would
// be lost. A label added to an array is therefore counted without another edit: the 27 rows of
// kDirections give N = 27. The arrays passed in are constants of static storage, so the result
// stays valid for the whole run.
template <std::size_t N> constexpr LabelTable table(const LabelSpec (&labels)[N])
{
    return {labels, N};
}

// The measures leave room for the labels: the widest block ends at 420 + 5640 = 6060 of 6375
// twips, and the lowest at 4985 + 585 = 5570, just above the final 5580. Another step at the end
// would mean raising both the height and that last number.
constexpr TextWindowSpec kDirectionsWindow{"frmForm4",         "Directions", 6375, 6060,
                                           table(kDirections), 9.75,         5580};
// The right column sets the limits here: its citations end at 4530 + 3720 = 8250 of 8325 twips
// across, and the lowest at 3255 + 1170 = 4425, above the final 4860. The left column ends
// earlier, at 3420 + 780 = 4200.
constexpr TextWindowSpec kEquationReferencesWindow{
    "frmForm6", "Body Fat Equations References", 8325, 5445, table(kEquationReferences), 8.25,
    4860};
// The left column is the longer one, ending at 3000 + 585 = 3585, above the final 3840; the right
// one stops at 1395 + 1170 = 2565.
constexpr TextWindowSpec kOtherReferencesWindow{
    "frmForm10", "Other References", 8175, 4590, table(kOtherReferences), 8.25, 3840};

// Most sentences are parted by two blanks, those of the calf by one.
constexpr std::array<SiteOption, composition::kSiteCount> kSiteOptions{{
    {Site::Triceps, "optTriceps", "Triceps", 1, 1,
     "Midline of the posterior aspect of the arm over the triceps muscle at the midway point "
     "between the lateral projection of the acromion process of the scapula and the inferior "
     "margin of the olecranon process of the ulna (vertical fold).  Measure the distance between "
     "the lateral projection of the acromial process and the inferior border of the olecranon "
     "process.  Make the measurement along the lateral side of the upper arm, extending below the "
     "elbow."},
    {Site::Biceps, "optBiceps", "Biceps", 1, 2,
     "Midline of the anterior aspect of the arm over the belly of the bicep muscle (vertical "
     "fold).  The skinfold site is marked 1 cm superior to the line marked for the triceps measure "
     "on a vertical line joining the anterior border of the acromion and the center of the "
     "antecubital fossa."},
    {Site::Suprailiac, "optSupra", "Suprailiac", 1, 3,
     "Measured in the midaxillary line immediately superior to the iliac crest.  An oblique "
     "skinfold is grasped just posterior to the midaxillary line following the natural cleavage of "
     "the skin."},
    {Site::Subscapular, "optSub", "Subscapular", 2, 1,
     "Measured on a diagonal inclined infero-laterally approximately 45 degrees to the horizontal "
     "plane in the natural cleavage of the skin.  The skinfold site is taken just inferior to the "
     "inferior angle of the bottom tip of the scapula."},
    {Site::Midaxillary, "optMidax", "Midaxillary", 2, 2,
     "The measure is taken in the horizontal plane at the level of the xiphi-sternal juncion in "
     "the midaxillary line."},
    {Site::Chest, "optChest", "Chest", 3, 1,
     "The measure is taken with its long axis directed to the nipple.  The skinfold is picked-up "
     "on the anterior axillary fold as high as possible.  The thickness is measured 1 cm inferior "
     "to this."},
    {Site::Abdominal, "optAbd", "Abdominal", 2, 3,
     "Measure a site 3 cm lateral to the midpoint of the umbilicus and 1 cm inferior to the "
     "umbilicus.  The measure shold be taken in the horizontal plane."},
    {Site::Thigh, "optThigh", "Thigh", 3, 2,
     "Measure in the midline of the anterior aspect of the thigh midway between the inguinal "
     "crease and the proximal border of the patella.  The skinfold should be made in the vertical "
     "plane."},
    {Site::Calf, "optCalf", "Calf", 3, 3,
     "The knee on the side to be measured should be flexed about 90 degrees. The level of the calf "
     "circumference is marked on the medial aspect of the calf. The skinfold should be taken in "
     "the vertical plane."},
}};

// Compares each row's position with the index of its site, and stops at the first mismatch. With
// Thigh and Calf exchanged, position 7 would hold the site of index 8, and the build would fail. A
// site entered twice fails as well, since one of its two rows must be in the wrong place. Being
// constexpr, it costs nothing at run time.
constexpr bool inSiteOrder()
{
    for (int i = 0; i < composition::kSiteCount; ++i)
        if (composition::index(kSiteOptions[static_cast<std::size_t>(i)].site) != i)
            return false;
    return true;
}
static_assert(inSiteOrder(), "siteOption() indexes the table by site");

} // namespace

// The reference is to a constant of static storage, so a caller may keep it for the whole run and
// must not delete it.
const TextWindowSpec& directionsTexts()
{
    return kDirectionsWindow;
}

// Shares its label names with the other two windows, so a label can be told apart only together
// with its window.
const TextWindowSpec& equationReferencesTexts()
{
    return kEquationReferencesWindow;
}

const TextWindowSpec& otherReferencesTexts()
{
    return kOtherReferencesWindow;
}

// The row order is also the Tab order, since SiteDescriptionsWindow links the options as it walks
// the table. The place on screen comes from each row's own column and row numbers, so Chest can
// precede Abdominal here and still stand in another column. That window reads names, captions and
// descriptions as Latin-1, so a UTF-8 character outside ASCII would come out as several wrong
// ones.
const std::array<SiteOption, composition::kSiteCount>& siteOptions()
{
    return kSiteOptions;
}

// Looks the row up directly, without a search.
const SiteOption& siteOption(composition::Site site)
{
    // There is no range check: `site` must be one of the sites in the table. The cast turns the
    // signed index into the array's unsigned one, so a negative index would become a huge one.
    return kSiteOptions[static_cast<std::size_t>(composition::index(site))];
}

} // namespace reference
