/*
 * Builds the body mass index window and runs its calculation. Analyze takes the box texts through
 * number reading and bodyMassIndex() into the borrowed values, and the stored index then drives
 * both the result box and showClassification(). The labels sit in classLabels_ three to a row, so
 * a label's position divided by three is its row; the constructor and the lighting code both
 * depend on that order.
 */
#include "measures/bmiwindow.h"

#include "common/accessiblenames.h"
#include "common/clipboard.h"
#include "common/colours.h"
#include "common/fonts.h"
#include "common/messages.h"
#include "common/numbers.h"
#include "common/textbox.h"
#include "common/twips.h"
#include "measures/bmi.h"
#include "measures/controls.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

namespace measures {
namespace {

// Shown for an unreadable box, and also when both numbers read well but give no index, as with a
// height of 0.
const QString kInvalidBmiData =
    QStringLiteral("Missing or invalid data entered for height or weight");

// The raised "2" of m² sits this much above the line of the text it follows.
constexpr int kRaise = 60;

} // namespace

BmiWindow::BmiWindow(BmiValues& values, QWidget* parent) : QMainWindow(parent), values_(values)
{
    auto* client = new QWidget(this);
    setCentralWidget(client);
    // The menu goes in before setUpWindow(), which measures the menu bar's height to place the
    // client area.
    clipboard::addEditMenu(menuBar(), this, QStringLiteral("mnuBmiedit"),
                           QStringLiteral("mnuBmiedit"));
    setUpWindow(this, QStringLiteral("frmForm7"), QStringLiteral("Body Mass Index"), bmiIcon(), 990,
                1695, 7155, 2790);

    const QFont bold = fonts::bold825();
    const QFont unit = fonts::regular825();

    QGroupBox* frame1 = addFrame(client, QStringLiteral("Frame1"),
                                 QStringLiteral("Subject Information"), 120, 60, 3495, 1335);
    addLabel(frame1, QStringLiteral("Label1"), QStringLiteral("Bodyweight"), bold, 180, 435);
    txtBmiwt_ = addTextBox(frame1, QStringLiteral("txtBmiwt"), 1620, 375, 1215, 330);
    addLabel(frame1, QStringLiteral("Label2"), QStringLiteral("kg"), unit, 2940, 435);
    addLabel(frame1, QStringLiteral("Label3"), QStringLiteral("Height"), bold, 180, 885);
    txtBmiht_ = addTextBox(frame1, QStringLiteral("txtBmiht"), 1620, 825, 1215, 330);
    addLabel(frame1, QStringLiteral("Label4"), QStringLiteral("m"), unit, 2940, 885);

    QGroupBox* frame2 = addFrame(client, QStringLiteral("Frame2"), QStringLiteral("Results"), 120,
                                 1500, 3495, 1170);
    addLabel(frame2, QStringLiteral("Label5"), QStringLiteral("Body Mass Index"), bold, 180, 555);
    txtBmires_ = addResultBox(frame2, QStringLiteral("txtBmires"), 1830, 495, 840, 330);
    QLabel* perSquare =
        addLabel(frame2, QStringLiteral("Label6"), QStringLiteral("kg/m"), unit, 2745, 555);
    // The "2" follows "kg/m" wherever the face ends it, as in the classification rows.
    addLabel(frame2, QStringLiteral("Label7"), QStringLiteral("2"), unit,
             twips::fromPixels(perSquare->geometry().right() + 1), 555 - kRaise);

    QGroupBox* frame3 = addFrame(client, QStringLiteral("Frame3"), QStringLiteral("Classification"),
                                 3735, 60, 3300, 2010);
    const auto& rows = bmiRows();
    for (int row = 0; row < kBmiRowCount; ++row) {
        const ClassificationBand& band = rows[static_cast<std::size_t>(row)].band;
        // Rows stand 390 twips apart: tops 420, 810, 1200 and 1590. Row 2 starts at label 6, so
        // its names run from lblClass7 to lblClass9.
        const int top = 420 + row * 390;
        const int first = row * 3;
        const auto name = [first](int k) {
            return QStringLiteral("lblClass%1").arg(first + k + 1);
        };
        // addLabel() has already fitted the label to its text, so its width can be relied on here.
        // QRect::right() is the last pixel inside the label, hence the + 1 for the first one after
        // it.
        QLabel* range = addLabel(frame3, name(0), band.rangeText, bold, 150, top);
        // The "2" follows the range text wherever the face ends it.
        const int squareLeft = twips::fromPixels(range->geometry().right() + 1);
        classLabels_[first] = range;
        classLabels_[first + 1] =
            addLabel(frame3, name(1), QStringLiteral("2"), bold, squareLeft, top - kRaise);
        classLabels_[first + 2] = addLabel(frame3, name(2), band.classText, bold, 1710, top);
    }

    command1_ = addButton(client, QStringLiteral("Command1"), QStringLiteral("&Analyze"), 3915,
                          2205, 1455, 450);
    command2_ = addButton(client, QStringLiteral("Command2"), QStringLiteral("&Close"), 5535, 2205,
                          1455, 450);
    connect(command1_, &QPushButton::clicked, this, &BmiWindow::analyzeBodyMassIndex);
    connect(command2_, &QPushButton::clicked, this, &QWidget::close);

    setTabOrder(txtBmiwt_, txtBmiht_);
    setTabOrder(txtBmiht_, command1_);
    setTabOrder(command1_, txtBmires_);
    setTabOrder(txtBmires_, command2_);
    txtBmiwt_->setFocus();
    accessibility::nameControlsFromLabels(this);
}

// Values are stored as they are read, so a bad height leaves the new weight stored beside the
// previous index. The failure paths return before the result box and the labels are updated here.
void BmiWindow::analyzeBodyMassIndex()
{
    const auto weight = numbers::readNumber(txtBmiwt_->text());
    if (!weight)
        return reportInvalidData(this, kInvalidBmiData);
    values_.bmiWeightKg = *weight;
    const auto height = numbers::readNumber(txtBmiht_->text());
    if (!height)
        return reportInvalidData(this, kInvalidBmiData);
    values_.bmiHeightM = *height;
    const auto index = bodyMassIndex(values_.bmiWeightKg, values_.bmiHeightM);
    if (!index)
        return reportInvalidData(this, kInvalidBmiData);
    values_.bodyMassIndex = *index;
    numbers::showResult(*txtBmires_, values_.bodyMassIndex);
    // The stored index is classified, not the text in the result box, so the five-character limit
    // of that box cannot move it to another row.
    showClassification(bmiRow(values_.bodyMassIndex));
}

void BmiWindow::showClassification(std::optional<int> row)
{
    // The matching row's three labels enabled and in its colour, the other nine disabled and
    // black; an index in no row gives all twelve their opening look back, enabled and black.
    const auto inRow = [row](std::size_t label) {
        // Integer division maps labels 6, 7 and 8 to row 2. Testing `row` first makes this false
        // for every label when there is no row, and keeps an empty optional from being read.
        return row && static_cast<int>(label / 3) == *row;
    };
    for (std::size_t i = 0; i < classLabels_.size(); ++i)
        classLabels_[i]->setEnabled(!row || inRow(i));
    // `*row` is read only where inRow() is true, which implies that a row exists. All twelve
    // colours are set so that a row lit by an earlier analysis goes back to black.
    for (std::size_t i = 0; i < classLabels_.size(); ++i)
        colours::setTextColour(classLabels_[i],
                               inRow(i) ? bmiRows()[static_cast<std::size_t>(*row)].band.highlight
                                        : colours::Black);
}

} // namespace measures
