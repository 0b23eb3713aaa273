// Fuzzes the body composition analysis over arbitrary list choices and box texts, read the way the
// main window reads them (readNumber, readAge). Beyond staying free of crashes and undefined
// behaviour, the analysis must read only the boxes the chosen equation opens, each once, and on
// success leave every result finite and the record naming the chosen equations.
#include "common/numbers.h"
#include "composition/analysis.h"
#include "composition/catalogue.h"
#include "composition/gating.h"

#include <QLocale>
#include <QString>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace composition;

namespace {

[[noreturn]] void fault(const char* what)
{
    std::fprintf(stderr, "analysis: %s\n", what);
    std::abort();
}

// A list's text: mostly one of its entries (so the numeric paths are reached), sometimes none,
// sometimes an entry with a change a user cannot make but a bug could.
std::string listText(FuzzedDataProvider& data, const std::string_view* entries, std::size_t count)
{
    switch (data.ConsumeIntegralInRange(0, 5)) {
    case 0:
        return {};
    case 1:
        return data.ConsumeRandomLengthString(64);
    case 2: {
        std::string text(entries[data.ConsumeIntegralInRange<std::size_t>(0, count - 1)]);
        if (!text.empty())
            text.pop_back();
        return text;
    }
    default:
        return std::string(entries[data.ConsumeIntegralInRange<std::size_t>(0, count - 1)]);
    }
}

// A box's text: digits in the shapes a person types, or arbitrary bytes.
QString boxText(FuzzedDataProvider& data)
{
    if (data.ConsumeBool()) {
        const std::string raw = data.ConsumeRandomLengthString(24);
        return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
    }
    const float value = data.ConsumeFloatingPoint<float>();
    return QString::number(static_cast<double>(value), 'g', data.ConsumeIntegralInRange(1, 9));
}

class FuzzedInputs : public AnalysisInputs
{
public:
    explicit FuzzedInputs(FuzzedDataProvider& data)
    {
        const auto male = equationTexts(Gender::Male);
        const auto female = equationTexts(Gender::Female);
        const auto conversions = conversionTexts();
        // The window fills one equation list at a time; a bug could leave text in both.
        const int lists = data.ConsumeIntegralInRange(0, 3);
        if (lists & 1)
            male_ = listText(data, male.data(), male.size());
        if (lists & 2)
            female_ = listText(data, female.data(), female.size());
        conversion_ = listText(data, conversions.data(), conversions.size());
        conversionEnabled_ = data.ConsumeBool();
        for (auto& text : siteTexts_)
            text = boxText(data);
        ageText_ = boxText(data);
        weightText_ = boxText(data);
    }

    std::string maleEquationText() const override { return male_; }
    std::string femaleEquationText() const override { return female_; }
    std::string conversionText() const override { return conversion_; }
    bool conversionListEnabled() const override { return conversionEnabled_; }

    std::optional<float> readSite(Site site) override
    {
        ++siteReads[index(site)];
        return numbers::readNumber(siteTexts_[index(site)], locale_);
    }
    std::optional<std::int16_t> readAge() override
    {
        ++ageReads;
        return numbers::readAge(ageText_, locale_);
    }
    std::optional<float> readWeight() override
    {
        ++weightReads;
        return numbers::readNumber(weightText_, locale_);
    }

    std::array<int, kSiteCount> siteReads{};
    int ageReads = 0;
    int weightReads = 0;

private:
    QLocale locale_ = QLocale::c();
    std::string male_, female_, conversion_;
    bool conversionEnabled_ = false;
    std::array<QString, kSiteCount> siteTexts_;
    QString ageText_, weightText_;
};

// A record left behind by earlier analyses: any values, names from the catalogue or not.
SubjectValues earlierRecord(FuzzedDataProvider& data)
{
    SubjectValues v;
    v.ageYears = data.ConsumeIntegral<std::int16_t>();
    for (float& s : v.siteSkinfolds)
        s = data.ConsumeFloatingPoint<float>();
    v.skinfoldSum = data.ConsumeFloatingPoint<float>();
    v.bodyDensity = data.ConsumeFloatingPoint<float>();
    v.percentFat = data.ConsumeFloatingPoint<float>();
    v.fourSitePercentFat = data.ConsumeFloatingPoint<float>();
    v.weightKg = data.ConsumeFloatingPoint<float>();
    v.leanBodyMass = data.ConsumeFloatingPoint<float>();
    v.densityEquationName = data.ConsumeRandomLengthString(40);
    v.fatEquationName = data.ConsumeRandomLengthString(40);
    return v;
}

bool finite(float f)
{
    return std::isfinite(f);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const SubjectValues earlier = earlierRecord(data);
    FuzzedInputs inputs(data);
    const AnalysisOutcome outcome = analyze(inputs, earlier);

    // The equation that counts is the male list's when it holds an entry, else the female list's.
    std::optional<SiteGating> gating = gatingFor(Gender::Male, inputs.maleEquationText());
    const SkinfoldEquation* equation =
        lookupSkinfoldEquation(Gender::Male, inputs.maleEquationText());
    if (!gating) {
        gating = gatingFor(Gender::Female, inputs.femaleEquationText());
        equation = lookupSkinfoldEquation(Gender::Female, inputs.femaleEquationText());
    }

    for (int s = 0; s < kSiteCount; ++s) {
        if (inputs.siteReads[s] > 1)
            fault("a skinfold box was read twice");
        if (inputs.siteReads[s] == 1 && !(gating && gating->siteOpen[s]))
            fault("a skinfold box the equation keeps closed was read");
    }
    if (inputs.ageReads > 1 || inputs.weightReads > 1)
        fault("the age or weight box was read twice");
    if (!equation && (inputs.ageReads || inputs.weightReads ||
                      std::any_of(inputs.siteReads.begin(), inputs.siteReads.end(),
                                  [](int n) { return n != 0; })))
        fault("boxes were read without an equation chosen");

    if (!outcome)
        return 0;

    if (!equation)
        fault("the analysis succeeded without an equation chosen");
    const bool convert = inputs.conversionListEnabled();
    const DensityConversion* conversion =
        convert ? lookupDensityConversion(inputs.conversionText()) : nullptr;
    if (convert && !conversion)
        fault("the analysis succeeded with the conversion list open and nothing chosen");
    for (int s = 0; s < kSiteCount; ++s)
        if (gating->siteOpen[s] && inputs.siteReads[s] != 1)
            fault("the analysis succeeded without reading an open skinfold box");
    if (inputs.ageReads != 1 || inputs.weightReads != 1)
        fault("the analysis succeeded without reading the age and weight boxes");

    const SubjectValues& v = outcome.values;
    if (v.densityEquationName != equation->text)
        fault("the record does not name the chosen skinfold equation");
    if (convert ? v.fatEquationName != conversion->text : !v.fatEquationName.empty())
        fault("the record's conversion name does not follow the conversion list");
    if (!finite(v.skinfoldSum) || !finite(outcome.shownPercentFat) || !finite(v.leanBodyMass) ||
        !finite(outcome.adiposeWeight) || !finite(v.weightKg))
        fault("a result of a successful analysis is not finite");
    if (outcome.shownPercentFat != (convert ? v.percentFat : v.fourSitePercentFat))
        fault("the shown percent fat is neither the converted nor the 4-site one");
    for (int s = 0; s < kSiteCount; ++s)
        if (!gating->siteOpen[s] && v.siteSkinfolds[s] != earlier.siteSkinfolds[s] &&
            !(std::isnan(v.siteSkinfolds[s]) && std::isnan(earlier.siteSkinfolds[s])))
            fault("a skinfold of a closed site was overwritten");
    return 0;
}
