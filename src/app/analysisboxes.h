// The main window's lists and boxes as the analysis sees them: each box is read, in the
// system locale, only when the analysis asks for it.
#pragma once

#include "composition/analysis.h"

#include <array>

class QComboBox;
class TextBox;

struct AnalysisBoxes
{
    const QComboBox* maleList = nullptr;                         // cboMeq
    const QComboBox* femaleList = nullptr;                       // cboFeq
    const QComboBox* conversionList = nullptr;                   // cboBdbfeq
    std::array<const TextBox*, composition::kSiteCount> sites{}; // window order
    const TextBox* age = nullptr;
    const TextBox* weight = nullptr;
};

class BoxReader : public composition::AnalysisInputs
{
public:
    explicit BoxReader(const AnalysisBoxes& boxes) : boxes_(boxes) {}

    std::string maleEquationText() const override;
    std::string femaleEquationText() const override;
    std::string conversionText() const override;
    bool conversionListEnabled() const override;
    std::optional<float> readSite(composition::Site site) override;
    std::optional<std::int16_t> readAge() override;
    std::optional<float> readWeight() override;

private:
    AnalysisBoxes boxes_;
};
