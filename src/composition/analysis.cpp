/*
 * Runs the whole analysis as one straight pass: settle the equation and the conversion, read the
 * skinfolds and the age, sum, evaluate, convert to percent fat where needed, then read the weight
 * and split it into lean and adipose mass. Each step writes into the outcome's own copy of the
 * record, and later steps read from that copy. A missing choice, a missing number or a failed
 * calculation returns early with a failure code, so the caller's record stays as it was.
 */
#include "analysis.h"

#include "catalogue.h"

namespace composition {
namespace {

AnalysisOutcome failed(AnalysisOutcome outcome, AnalysisFailure failure)
{
    outcome.failure = failure;
    return outcome;
}

// The male list is asked first and its match wins; the female text is read only when the male text
// matches nothing. Null means that neither list names an equation.
const SkinfoldEquation* chosenEquation(const AnalysisInputs& inputs)
{
    if (const SkinfoldEquation* male =
            lookupSkinfoldEquation(Gender::Male, inputs.maleEquationText()))
        return male;
    return lookupSkinfoldEquation(Gender::Female, inputs.femaleEquationText());
}

} // namespace

AnalysisOutcome analyze(AnalysisInputs& inputs, const SubjectValues& current)
{
    AnalysisOutcome outcome;
    // Starting from the current record keeps the values this run does not write, such as sites
    // outside the equation or a density from an earlier run.
    outcome.values = current;
    SubjectValues& v = outcome.values;

    // Both choices are settled before any box is read.
    const SkinfoldEquation* equation = chosenEquation(inputs);
    if (!equation)
        return failed(outcome, AnalysisFailure::NoEquationChosen);
    // A disabled list means the percent-fat path: whatever it still shows is ignored.
    const bool convert = inputs.conversionListEnabled();
    const DensityConversion* conversion = nullptr;
    if (convert) {
        conversion = lookupDensityConversion(inputs.conversionText());
        if (!conversion)
            return failed(outcome, AnalysisFailure::NoConversionChosen);
    }

    // Boxes are read one at a time, in this order; the first one without a number ends it.
    v.densityEquationName = std::string(equation->text);
    for (const Site site : equation->summedSites) {
        const auto skinfold = inputs.readSite(site);
        if (!skinfold)
            return failed(outcome, AnalysisFailure::InvalidData);
        v.siteSkinfolds[index(site)] = *skinfold;
    }
    const auto age = inputs.readAge();
    if (!age)
        return failed(outcome, AnalysisFailure::InvalidData);
    v.ageYears = *age;

    const auto sum = sumSkinfolds(*equation, v.siteSkinfolds);
    if (!sum)
        return failed(outcome, AnalysisFailure::InvalidData);
    v.skinfoldSum = *sum;
    const auto result = evaluateSkinfoldEquation(*equation, v.skinfoldSum, v.ageYears);
    if (!result)
        return failed(outcome, AnalysisFailure::InvalidData);
    if (equation->yield == Yield::BodyDensity)
        v.bodyDensity = *result;
    else
        v.fourSitePercentFat = *result;

    float p = 0;
    if (convert) {
        // The record's density: the new one, or the last one stored when a 4-site entry ran.
        v.fatEquationName = std::string(conversion->text);
        const auto fat = convertDensityToFat(*conversion, v.bodyDensity, v.ageYears);
        if (!fat)
            return failed(outcome, AnalysisFailure::InvalidData);
        v.percentFat = *fat;
        p = v.percentFat;
    } else {
        // percentFat keeps its earlier value on this path; p alone carries the new figure, and the
        // empty name records that no conversion took part.
        v.fatEquationName.clear();
        p = v.fourSitePercentFat;
    }

    const auto weight = inputs.readWeight();
    if (!weight)
        return failed(outcome, AnalysisFailure::InvalidData);
    v.weightKg = *weight;
    const auto lean = computeLeanBodyMass(v.weightKg, p);
    if (!lean)
        return failed(outcome, AnalysisFailure::InvalidData);
    v.leanBodyMass = *lean;
    const auto adipose = computeAdiposeWeight(v.weightKg, p);
    if (!adipose)
        return failed(outcome, AnalysisFailure::InvalidData);

    outcome.shownPercentFat = p;
    outcome.adiposeWeight = *adipose;
    return outcome;
}

} // namespace composition
