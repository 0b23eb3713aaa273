// The body composition analysis behind the main window's Analyze button, free of widgets:
// the window hands in its lists and boxes through AnalysisInputs and stores the outcome.
#pragma once

#include "types.h"

#include <cstdint>
#include <optional>
#include <string>

namespace composition {

// What the analysis needs of the window. Boxes are read one at a time, when each is needed;
// a read gives no value when the box holds no number (empty, blank, text, out of range).
class AnalysisInputs
{
public:
    virtual ~AnalysisInputs() = default;
    virtual std::string maleEquationText() const = 0;   // chosen text of cboMeq ("" when none)
    virtual std::string femaleEquationText() const = 0; // chosen text of cboFeq
    virtual std::string conversionText() const = 0;     // chosen text of cboBdbfeq
    virtual bool conversionListEnabled() const = 0;     // cboBdbfeq enabled
    virtual std::optional<float> readSite(Site site) = 0;
    virtual std::optional<std::int16_t> readAge() = 0;
    virtual std::optional<float> readWeight() = 0;
};

enum class AnalysisFailure {
    None,
    NoEquationChosen,   // the open equation list has no entry chosen
    NoConversionChosen, // the conversion list is enabled and none of its entries is chosen
    InvalidData,        // a box held no number, or a step overflowed or divided by zero
};

struct AnalysisOutcome
{
    AnalysisFailure failure = AnalysisFailure::None;
    SubjectValues values;      // the record after the analysis (only meaningful on success)
    float shownPercentFat = 0; // p: shown in txtResults, the base of lean mass and adipose weight
    float adiposeWeight = 0;
    explicit operator bool() const { return failure == AnalysisFailure::None; }
};

// Reads every needed box and computes every value in the fixed order of reads; the caller stores
// the values and writes the result boxes only on success, so a failure changes nothing.
AnalysisOutcome analyze(AnalysisInputs& inputs, const SubjectValues& current);

} // namespace composition
