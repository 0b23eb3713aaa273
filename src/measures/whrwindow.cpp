/*
 * Builds the waist to hip ratio window, switches its classification between the sexes and computes
 * the ratio. blocks_ runs parallel to whrBlocks(): the same index gives a sex's labels and option
 * button in one, and its texts, threshold and colours in the other. Choosing an option clears the
 * colours and enables that sex's labels; Analyze then stores and shows the ratio and colours a row
 * of the checked sex. Analyze never changes which labels are enabled.
 */
#include "measures/whrwindow.h"

#include "common/accessiblenames.h"
#include "common/clipboard.h"
#include "common/colours.h"
#include "common/fonts.h"
#include "common/messages.h"
#include "common/numbers.h"
#include "common/optionbutton.h"
#include "common/textbox.h"
#include "common/twips.h"
#include "measures/controls.h"
#include "measures/whr.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

#include <utility>

namespace measures {
namespace {

const QString kInvalidWhrData =
    QStringLiteral("Missing or invalid data entered for waist or hip circumference");

// Must follow the order of whrBlocks(), male first, because the result is compared with positions
// in blocks_.
std::size_t blockIndex(Gender sex)
{
    return sex == Gender::Male ? 0 : 1;
}

} // namespace

WhrWindow::WhrWindow(WhrValues& values, QWidget* parent) : QMainWindow(parent), values_(values)
{
    auto* client = new QWidget(this);
    setCentralWidget(client);
    clipboard::addEditMenu(menuBar(), this, QStringLiteral("mnuWhredit"),
                           QStringLiteral("mnuWhredit"));
    setUpWindow(this, QStringLiteral("frmForm8"), QStringLiteral("Waist to Hip Ratio"), whrIcon(),
                1170, 2085, 7155, 3135);

    const QFont bold = fonts::bold825();
    const QFont regular = fonts::regular825();

    QGroupBox* frame1 = addFrame(client, QStringLiteral("Frame1"),
                                 QStringLiteral("Subject Information"), 120, 60, 3495, 1755);
    addLabel(frame1, QStringLiteral("Label1"), QStringLiteral("Waist Circumference"), bold, 150,
             435);
    txtWhrwaist_ = addTextBox(frame1, QStringLiteral("txtWhrwaist"), 2190, 375, 840, 330);
    addLabel(frame1, QStringLiteral("Label2"), QStringLiteral("cm"), regular, 3105, 435);
    addLabel(frame1, QStringLiteral("Label3"), QStringLiteral("Hip Circumference"), bold, 150, 885);
    txtWhrhip_ = addTextBox(frame1, QStringLiteral("txtWhrhip"), 2190, 825, 840, 330);
    addLabel(frame1, QStringLiteral("Label4"), QStringLiteral("cm"), regular, 3105, 885);
    addLabel(frame1, QStringLiteral("Label5"), QStringLiteral("Gender"), bold, 150, 1335);
    auto* male = new OptionButton(QStringLiteral("optwhrmale"), QStringLiteral("Male"), frame1);
    auto* female =
        new OptionButton(QStringLiteral("optWhrfemale"), QStringLiteral("Female"), frame1);
    for (auto [option, left] : {std::pair{male, 1140}, std::pair{female, 2190}}) {
        option->setFont(regular);
        option->setGeometry(twips::rect(left, 1275, 1050, 330));
    }

    QGroupBox* frame2 = addFrame(client, QStringLiteral("Frame2"), QStringLiteral("Results"), 120,
                                 1920, 3495, 1095);
    addLabel(frame2, QStringLiteral("Label6"), QStringLiteral("Waist to Hip Ratio"), bold, 150,
             495);
    txtWhrres_ = addResultBox(frame2, QStringLiteral("txtWhrres"), 2190, 435, 840, 330);

    QGroupBox* frame3 = addFrame(client, QStringLiteral("Frame3"), QStringLiteral("Classification"),
                                 3735, 60, 3300, 2310);
    // One running number names the labels, five to a block: 1 to 5 for the first, 6 to 10 for the
    // second. The order of the addLabel() calls therefore fixes the names.
    int label = 0;
    const auto next = [&label] { return QStringLiteral("lblWhrclass%1").arg(++label); };
    const auto& table = whrBlocks();
    for (std::size_t b = 0; b < table.size(); ++b) {
        const WhrBlock& data = table[b];
        // The headings stand at 390 and 1380, with their rows at 660 and 930, then at 1650 and
        // 1920.
        const int top = 390 + static_cast<int>(b) * 990;
        Block& block = blocks_[b];
        block.heading = addLabel(frame3, next(), data.heading, bold, 150, top);
        // Elements of a braced list are evaluated left to right, so the range label takes its
        // number before the class label.
        block.desirable = {
            addLabel(frame3, next(), data.desirable.rangeText, bold, 225, top + 270),
            addLabel(frame3, next(), data.desirable.classText, bold, 900, top + 270)};
        block.risk = {addLabel(frame3, next(), data.risk.rangeText, bold, 225, top + 540),
                      addLabel(frame3, next(), data.risk.classText, bold, 900, top + 540)};
        block.option = data.sex == Gender::Male ? male : female;
        // Copied so that the lambda holds its own value after this pass of the loop has ended.
        const Gender sex = data.sex;
        connect(block.option, &QAbstractButton::clicked, this,
                [this, sex] { selectWhrGender(sex); });
    }

    command1_ = addButton(client, QStringLiteral("Command1"), QStringLiteral("&Analyze"), 3915,
                          2535, 1455, 450);
    command2_ = addButton(client, QStringLiteral("Command2"), QStringLiteral("&Close"), 5535, 2535,
                          1455, 450);
    connect(command1_, &QPushButton::clicked, this, &WhrWindow::analyzeWaistToHip);
    connect(command2_, &QPushButton::clicked, this, &QWidget::close);

    setTabOrder(txtWhrwaist_, txtWhrhip_);
    setTabOrder(txtWhrhip_, male);
    setTabOrder(male, female);
    setTabOrder(female, command1_);
    setTabOrder(command1_, txtWhrres_);
    setTabOrder(txtWhrres_, command2_);
    txtWhrwaist_->setFocus();
    accessibility::nameControlsFromLabels(this);
}

// Takes back the highlight of an earlier analysis, which was judged for the sex chosen then. The
// stored ratio and the result box are left alone, and Analyze must run again to colour a row.
void WhrWindow::selectWhrGender(Gender sex)
{
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        const Block& block = blocks_[b];
        const bool chosen = b == blockIndex(sex);
        for (QLabel* l : {block.heading, block.desirable[0], block.desirable[1], block.risk[0],
                          block.risk[1]}) {
            colours::setTextColour(l, colours::Black);
            l->setEnabled(chosen);
        }
    }
}

// The readings are stored one by one, so a bad hip value leaves the new waist stored beside the
// earlier ratio. The failure paths return before any label is recoloured here.
void WhrWindow::analyzeWaistToHip()
{
    const auto waist = numbers::readNumber(txtWhrwaist_->text());
    if (!waist)
        return reportInvalidData(this, kInvalidWhrData);
    values_.waistCm = *waist;
    const auto hip = numbers::readNumber(txtWhrhip_->text());
    if (!hip)
        return reportInvalidData(this, kInvalidWhrData);
    values_.hipCm = *hip;
    // A waist of 90 over a hip of 100 gives 0.9; a hip of 0 gives none and ends in the same
    // message as an unreadable box.
    const auto ratio = waistToHipRatio(values_.waistCm, values_.hipCm);
    if (!ratio)
        return reportInvalidData(this, kInvalidWhrData);
    values_.waistToHipRatio = *ratio;
    numbers::showResult(*txtWhrres_, values_.waistToHipRatio);

    // Each sex's test reads its own option; the headings never change colour.
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        const Block& block = blocks_[b];
        // With neither option checked the ratio is still stored and shown, but no row is coloured.
        if (!block.option->isChecked())
            continue;
        const WhrBlock& data = whrBlocks()[b];
        const bool desirable = whrDesirable(data.sex, values_.waistToHipRatio);
        // One row gets its highlight and the other goes back to black, so a second analysis with a
        // different outcome leaves no old colour behind.
        for (QLabel* l : block.desirable)
            colours::setTextColour(l, desirable ? data.desirable.highlight : colours::Black);
        for (QLabel* l : block.risk)
            colours::setTextColour(l, desirable ? colours::Black : data.risk.highlight);
    }
}

} // namespace measures
