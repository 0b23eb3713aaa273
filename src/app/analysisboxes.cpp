/*
 * Hands the main window's lists and boxes to the analysis as plain strings and parsed numbers.
 * Nothing is cached, so each call sees the widget's present content, and text that is not a number
 * comes back as an empty optional. The pointers in AnalysisBoxes are not checked and must be set
 * first.
 */
#include "app/analysisboxes.h"

#include "common/numbers.h"
#include "common/textbox.h"

#include <QComboBox>

namespace {

std::string chosenText(const QComboBox* list)
{
    return list->currentText().toStdString();
}

} // namespace

std::string BoxReader::maleEquationText() const
{
    return chosenText(boxes_.maleList);
}

std::string BoxReader::femaleEquationText() const
{
    return chosenText(boxes_.femaleList);
}

std::string BoxReader::conversionText() const
{
    return chosenText(boxes_.conversionList);
}

bool BoxReader::conversionListEnabled() const
{
    // The list's own state, whatever its window's: the gating's flag for the 4-site path.
    return !boxes_.conversionList->testAttribute(Qt::WA_ForceDisabled);
}

std::optional<float> BoxReader::readSite(composition::Site site)
{
    return numbers::readNumber(boxes_.sites[composition::index(site)]->text());
}

std::optional<std::int16_t> BoxReader::readAge()
{
    return numbers::readAge(boxes_.age->text());
}

std::optional<float> BoxReader::readWeight()
{
    return numbers::readNumber(boxes_.weight->text());
}
