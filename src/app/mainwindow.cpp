/*
 * Wires the main window's controls together and keeps three things in step: the widgets, which of
 * them are open, and the record. Choosing a sex fills the equation lists, choosing an equation
 * opens or closes site rows and the conversion list, and analyzing reads the boxes and writes the
 * results. Opening and closing changes only the enabled state and back colour, so texts and
 * choices stay until something clears them. The calculation and the equation tables belong to the
 * composition code; this code passes it widgets' contents and shows what comes back.
 */
#include "app/mainwindow.h"

#include "app/analysisboxes.h"
#include "common/accessiblenames.h"
#include "common/colours.h"
#include "common/messages.h"
#include "common/numbers.h"
#include "common/optionbutton.h"
#include "common/textbox.h"
#include "composition/catalogue.h"
#include "composition/gating.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

namespace {

QStringList listTexts(const std::array<std::string_view, 4>& texts)
{
    QStringList items;
    // A string_view need not end in a null character, so its length is passed along with its
    // pointer.
    for (const std::string_view t : texts)
        items.append(QString::fromUtf8(t.data(), static_cast<int>(t.size())));
    return items;
}

// Fills an emptied list with nothing chosen: the first item added would otherwise be chosen.
void fill(QComboBox* list, const QStringList& items)
{
    list->addItems(items);
    list->setCurrentIndex(-1);
}

struct FailureMessage
{
    composition::AnalysisFailure failure;
    const char* text;
};
// A failure without a row here would still end the analysis, but with no error box, so a new
// failure value needs its own row.
constexpr FailureMessage kFailureMessages[] = {
    {composition::AnalysisFailure::NoEquationChosen,
     "Choose a skinfold equation before analyzing."},
    {composition::AnalysisFailure::NoConversionChosen,
     "Choose a BD to % BF equation before analyzing."},
    {composition::AnalysisFailure::InvalidData,
     "Missing or invalid data entered for age, weight, or skinfold measure"},
};

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    // Creates the widgets and sets the member pointers; everything below dereferences them or
    // searches for the children made here.
    buildControls();
    clearControls();

    for (TextBox* box : findChildren<TextBox*>())
        connect(box, &TextBox::lostFocus, this, &MainWindow::rememberTextBox);
    connect(optMale_, &QAbstractButton::clicked, this, [this] { selectGender(Gender::Male); });
    connect(optFemale_, &QAbstractButton::clicked, this, [this] { selectGender(Gender::Female); });
    // Qt emits activated only for a user's choice, so clearing and refilling the lists in code
    // does not run the gating.
    for (QComboBox* list : {cboMeq_, cboFeq_})
        connect(list, &QComboBox::activated, this, [this, list] { applyEquationGating(list); });
    connect(command1_, &QPushButton::clicked, this, &MainWindow::analyzeBodyFat);
    connect(command2_, &QPushButton::clicked, this, &MainWindow::newSubject);

    // Given before the window is first shown, or Qt starts the focus elsewhere.
    txtName_->setFocus(Qt::OtherFocusReason);
    accessibility::nameControlsFromLabels(this);
}

MainWindow::~MainWindow()
{
    // Hiding the window in the base destructor takes the focus from its box, whose lostFocus
    // must not reach this half-destroyed window.
    for (TextBox* box : findChildren<TextBox*>())
        disconnect(box, nullptr, this, nullptr);
}

// Const because only the widgets pointed to change, not the row. A closed box keeps its text.
void MainWindow::SiteRow::setOpen(bool open) const
{
    label->setEnabled(open);
    box->setEnabled(open);
    unit->setEnabled(open);
    colours::setBackColour(box, open ? colours::RequiredColour : colours::InactiveColour);
}

QComboBox* MainWindow::equationList(Gender g) const
{
    return g == Gender::Male ? cboMeq_ : cboFeq_;
}

QLabel* MainWindow::equationLabel(Gender g) const
{
    return g == Gender::Male ? lblMale_ : lblFemale_;
}

OptionButton* MainWindow::option(Gender g) const
{
    return g == Gender::Male ? optMale_ : optFemale_;
}

void MainWindow::setListOpen(QComboBox* list, QLabel* label, bool open)
{
    label->setEnabled(open);
    list->setEnabled(open);
    colours::setBackColour(list, open ? colours::RequiredColour : colours::InactiveColour);
}

void MainWindow::openAllSiteRows()
{
    for (const SiteRow& row : siteRows_)
        row.setOpen(true);
}

void MainWindow::clearControls()
{
    for (QComboBox* list : {cboMeq_, cboFeq_, cboBdbfeq_})
        list->clear();
    txtName_->clear();
    txtAge_->clear();
    optMale_->unset();
    optFemale_->unset();
    for (TextBox* box : {txtWeight_, txtId_, txtDate_, txtTester_, txtCaliper_})
        box->clear();
    // With no sex chosen there are no equations to offer, so all three lists start closed, while
    // the site rows start open.
    setListOpen(cboMeq_, lblMale_, false);
    setListOpen(cboFeq_, lblFemale_, false);
    setListOpen(cboBdbfeq_, lblBdbf_, false);
    for (const SiteRow& row : siteRows_)
        row.box->clear();
    openAllSiteRows();
    for (TextBox* box : {txtResults_, txtLbm_, txtFat_})
        box->clear();
}

void MainWindow::newSubject()
{
    clearControls();
    // A new subject starts with no values of the last one; the toolbar's clipboard target stays.
    static_cast<composition::SubjectValues&>(record_) = composition::SubjectValues{};
    record_.genderText.clear();
}

// Choosing the same sex again also drops the chosen equations. For Male, cboMeq_ is refilled and
// opened and cboFeq_ is emptied and closed; skinfold texts already typed stay.
void MainWindow::selectGender(Gender g)
{
    const Gender other = g == Gender::Male ? Gender::Female : Gender::Male;
    QComboBox* own = equationList(g);

    own->clear();
    fill(own, listTexts(composition::equationTexts(g)));
    cboBdbfeq_->clear();
    equationList(other)->clear();
    fill(cboBdbfeq_, listTexts(composition::conversionTexts()));
    // If the option is not checked, the record keeps its former text.
    if (option(g)->isChecked())
        record_.genderText = g == Gender::Male ? QStringLiteral("Male") : QStringLiteral("Female");
    setListOpen(equationList(other), equationLabel(other), false);
    setListOpen(own, equationLabel(g), true);
    setListOpen(cboBdbfeq_, lblBdbf_, true);
    // An equation chosen earlier may have closed some rows; with no equation chosen now, that
    // gating no longer applies.
    openAllSiteRows();
}

void MainWindow::applyEquationGating(QComboBox* list)
{
    if (list != cboMeq_ && list != cboFeq_)
        return;
    const Gender g = list == cboMeq_ ? Gender::Male : Gender::Female;
    const auto gating = composition::gatingFor(g, list->currentText().toStdString());
    // A text without a gating entry leaves the rows and the conversion list as they were.
    if (!gating)
        return;
    // Index i must mean the same site in siteOpen and siteRows_; the rows are built in site table
    // order.
    for (int i = 0; i < composition::kSiteCount; ++i)
        siteRows_[i].setOpen(gating->siteOpen[i]);
    setListOpen(cboBdbfeq_, lblBdbf_, gating->conversionListOpen);
}

void MainWindow::analyzeBodyFat()
{
    AnalysisBoxes boxes;
    boxes.maleList = cboMeq_;
    boxes.femaleList = cboFeq_;
    boxes.conversionList = cboBdbfeq_;
    for (int i = 0; i < composition::kSiteCount; ++i)
        boxes.sites[i] = siteRows_[i].box;
    boxes.age = txtAge_;
    boxes.weight = txtWeight_;
    BoxReader reader(boxes);

    const composition::AnalysisOutcome outcome = composition::analyze(reader, record_);
    if (!outcome) {
        for (const FailureMessage& m : kFailureMessages)
            if (m.failure == outcome.failure)
                reportInvalidData(this, QString::fromLatin1(m.text));
        // Leaves before the record and result boxes are written, so results of an earlier analysis
        // stay on show.
        return;
    }
    // Assigns only the SubjectValues part, so the remembered text box survives.
    static_cast<composition::SubjectValues&>(record_) = outcome.values;
    numbers::showResult(*txtResults_, outcome.shownPercentFat);
    numbers::showResult(*txtLbm_, outcome.values.leanBodyMass);
    numbers::showResult(*txtFat_, outcome.adiposeWeight);
}

// Each loss of focus replaces the box remembered before; the result boxes count too, as the
// constructor connects every TextBox in the window.
void MainWindow::rememberTextBox(TextBox* box)
{
    record_.lastTextBox = box;
}
