/*
 * Builds the body surface area window and computes the area by the equation chosen in its list.
 * The constructor lays out the controls and then fills the list, leaving nothing chosen. Analyze
 * takes the weight, the height and the list text through parsing and equation lookup, stores the
 * area in the borrowed values and shows it from there. Its checks run in that order, and the first
 * that fails reports a message and ends the analysis.
 */
#include "measures/bsawindow.h"

#include "common/accessiblenames.h"
#include "common/clipboard.h"
#include "common/colours.h"
#include "common/fonts.h"
#include "common/messages.h"
#include "common/numbers.h"
#include "common/textbox.h"
#include "common/twips.h"
#include "measures/bsa.h"
#include "measures/controls.h"

#include "common/droplist.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

namespace measures {
namespace {

const QString kInvalidBsaData =
    QStringLiteral("Missing or invalid data entered for height or weight");
// Given only once both boxes have been read, so bad numbers are reported before a missing choice.
const QString kNoEquation = QStringLiteral("Choose an equation before analyzing.");

// The raised "2" of m² sits this much above the line of the text it follows.
constexpr int kRaise = 60;

} // namespace

BsaWindow::BsaWindow(BsaValues& values, QWidget* parent) : QMainWindow(parent), values_(values)
{
    auto* client = new QWidget(this);
    setCentralWidget(client);
    clipboard::addEditMenu(menuBar(), this, QStringLiteral("mnuBsaedit"),
                           QStringLiteral("mnuBsaedit"));
    setUpWindow(this, QStringLiteral("frmForm9"), QStringLiteral("Body Surface Area"), bsaIcon(),
                1380, 2460, 6900, 2400);

    const QFont bold = fonts::bold825();
    const QFont unit = fonts::regular825();

    QGroupBox* frame1 = addFrame(client, QStringLiteral("Frame1"),
                                 QStringLiteral("Subject Information"), 120, 60, 3495, 1335);
    addLabel(frame1, QStringLiteral("Label1"), QStringLiteral("Bodyweight"), bold, 180, 435);
    txtBsawt_ = addTextBox(frame1, QStringLiteral("txtBsawt"), 1620, 375, 1215, 330);
    addLabel(frame1, QStringLiteral("Label2"), QStringLiteral("kg"), unit, 2940, 435);
    addLabel(frame1, QStringLiteral("Label3"), QStringLiteral("Height"), bold, 180, 885);
    txtBsaht_ = addTextBox(frame1, QStringLiteral("txtBsaht"), 1620, 825, 1215, 330);
    addLabel(frame1, QStringLiteral("Label4"), QStringLiteral("cm"), unit, 2940, 885);

    QGroupBox* frame2 = addFrame(client, QStringLiteral("Frame2"), QStringLiteral("Equation"), 120,
                                 1500, 3495, 795);
    cboBsa_ = new DropList(QStringLiteral("cboBsa"), frame2);
    // The list is made here rather than by addTextBox(), so it needs plainFont() by hand;
    // otherwise the bold caption font of the frame would reach it.
    cboBsa_->setFont(plainFont());
    cboBsa_->setGeometry(twips::rect(180, 345, 2655, 330));
    colours::setBackColour(cboBsa_, colours::RequiredColour);

    QGroupBox* frame3 =
        addFrame(client, QStringLiteral("Frame3"), QStringLiteral("Results"), 3735, 60, 3045, 1335);
    addLabel(frame3, QStringLiteral("Label5"), QStringLiteral("Body Surface Area"), bold, 180, 435);
    txtBsares_ = addResultBox(frame3, QStringLiteral("txtBsares"), 180, 825, 915, 330);
    QLabel* metre =
        addLabel(frame3, QStringLiteral("Label6"), QStringLiteral("m"), unit, 1170, 885);
    // The "2" follows the "m" wherever the face ends it.
    addLabel(frame3, QStringLiteral("Label7"), QStringLiteral("2"), unit,
             twips::fromPixels(metre->geometry().right() + 1), 885 - kRaise);

    command1_ = addButton(client, QStringLiteral("Command1"), QStringLiteral("&Analyze"), 3735,
                          1710, 1455, 450);
    command2_ = addButton(client, QStringLiteral("Command2"), QStringLiteral("&Close"), 5325, 1710,
                          1455, 450);
    connect(command1_, &QPushButton::clicked, this, &BsaWindow::analyzeBodySurfaceArea);
    connect(command2_, &QPushButton::clicked, this, &QWidget::close);

    setTabOrder(txtBsawt_, txtBsaht_);
    setTabOrder(txtBsaht_, cboBsa_);
    setTabOrder(cboBsa_, command1_);
    setTabOrder(command1_, txtBsares_);
    setTabOrder(txtBsares_, command2_);
    txtBsawt_->setFocus();

    // Needs cboBsa_ to exist, and runs once per window because it appends without clearing.
    fillBsaEquations();
    accessibility::nameControlsFromLabels(this);
}

void BsaWindow::fillBsaEquations()
{
    // A string_view need not end in a null character, so the length is passed with the pointer.
    for (const auto& entry : bsaEquations())
        cboBsa_->addItem(
            QString::fromUtf8(entry.listText.data(), static_cast<int>(entry.listText.size())));
    cboBsa_->setCurrentIndex(-1); // the first item added became current
}

// Weight and height are stored before the equation is checked, so a missing choice still leaves
// them updated, while the last computed area stays as it was.
void BsaWindow::analyzeBodySurfaceArea()
{
    const auto weight = numbers::readNumber(txtBsawt_->text());
    if (!weight)
        return reportInvalidData(this, kInvalidBsaData);
    values_.bsaWeightKg = *weight;
    const auto height = numbers::readNumber(txtBsaht_->text());
    if (!height)
        return reportInvalidData(this, kInvalidBsaData);
    values_.bsaHeightCm = *height;

    // With no item current the text is empty and names no equation. The temporary std::string
    // lives until the call returns, and the result is an enum value, so no view into the string
    // remains.
    const auto equation = bsaEquationFromText(cboBsa_->currentText().toStdString());
    if (!equation)
        return reportInvalidData(this, kNoEquation);
    const auto area = bodySurfaceArea(*equation, values_.bsaWeightKg, values_.bsaHeightCm);
    // Reached for numbers that parse but give no area, such as a weight of -70, which has no real
    // fractional power.
    if (!area)
        return reportInvalidData(this, kInvalidBsaData);
    values_.bodySurfaceArea = *area;
    numbers::showResult(*txtBsares_, values_.bodySurfaceArea);
}

} // namespace measures
