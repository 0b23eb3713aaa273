// The main window's frames and controls: places (twips), captions, character limits, fonts and
// the colours that never change, held as tables; and the tab order.
#include "app/mainwindow.h"

#include "common/appicon.h"
#include "common/colours.h"
#include "common/droplist.h"
#include "common/fonts.h"
#include "common/optionbutton.h"
#include "common/textbox.h"
#include "common/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// A command button whose caption wraps onto a second line when it is wider than the button,
// as "  &New Subject" must in its 1110-twip button.
class WrappingButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QString caption = option.text;
        option.text.clear();
        p.drawControl(QStyle::CE_PushButton, option); // bevel and focus frame
        int flags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
        if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
            flags |= Qt::TextHideMnemonic;
        const QRect textArea =
            style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        p.drawItemText(textArea, flags, option.palette, isEnabled(), caption, QPalette::ButtonText);
    }
};

// A command button whose face shows its back colour flat (Fusion shades a button's colour from
// light at the top to dark at the bottom); pressed, the face darkens a little.
class FacedButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        p.drawControl(QStyle::CE_PushButtonBevel, option); // frame and focus outline
        const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
        QColor face = option.palette.color(QPalette::Button);
        if (option.state & (QStyle::State_Sunken | QStyle::State_On))
            face = face.darker(110);
        p.fillRect(option.rect.adjusted(frame + 1, frame + 1, -frame - 1, -frame - 1), face);
        p.drawControl(QStyle::CE_PushButtonLabel, option);
    }
};

enum class Face {
    Plain, // the window's 8.25 pt
    Label, // field labels, "  &New Subject": 8.25 pt bold
    Large, // frame captions, "&Analyze", everything in "Results": 9.75 pt bold
};

QFont fontOf(Face face)
{
    switch (face) {
    case Face::Plain:
        return fonts::regular825();
    case Face::Label:
        return fonts::bold825();
    case Face::Large:
        return fonts::bold975();
    }
    return fonts::regular825();
}

// Frames and buttons, placed in the client area (its top includes the toolbar).
struct FrameSpec
{
    const char* name;
    const char* caption;
    int left, top, width, height;
};
constexpr FrameSpec kFrames[] = {
    {"Frame1", "Subject Information", 75, 480, 4980, 1575},
    {"Frame2", "Testing Information", 5280, 480, 2775, 1575},
    {"Frame4", "Equations", 75, 2130, 4980, 1830},
    {"Frame3", "Skinfold Measurements", 5280, 2115, 2775, 3660},
    {"Frame5", "Results", 1305, 4005, 3750, 1770},
};
constexpr FrameSpec kButtons[] = {
    {"Command1", "&Analyze", 75, 4140, 1125, 870},
    {"Command2", "  &New Subject", 90, 5160, 1110, 600},
};

// Everything inside the frames but the site rows, placed within its frame. A label's width and
// height follow its text.
enum class Kind { Label, Box, CentredBox, Option, List };
struct ControlSpec
{
    const char* frame;
    Kind kind;
    const char* name;
    const char* text;
    int left, top, width, height;
    int maxLength; // 0: none
    Face face;
};

// Rows of boxes 285 twips high, with the labels' text level with the boxes' text.
constexpr int kRow1 = 330, kRow2 = 735, kRow3 = 1140, kLabelDrop = 45, kBoxHeight = 285;
constexpr int kListHeight = 330;
constexpr int kResultRow1 = 360, kResultRow2 = 810, kResultRow3 = 1260, kResultHeight = 330;

constexpr ControlSpec kControls[] = {
    // "Subject Information": name | age yrs; gender | weight kg; subject ID
    {"Frame1", Kind::Label, "lblName", "Name", 60, kRow1 + kLabelDrop, 0, 0, 0, Face::Label},
    {"Frame1", Kind::Box, "txtName", "", 720, kRow1, 1920, kBoxHeight, 0, Face::Plain},
    {"Frame1", Kind::Label, "lblAge", "Age", 2760, kRow1 + kLabelDrop, 0, 0, 0, Face::Label},
    {"Frame1", Kind::Box, "txtAge", "", 3480, kRow1, 750, kBoxHeight, 2, Face::Plain},
    {"Frame1", Kind::Label, "lblYrs", "yrs", 4290, kRow1 + kLabelDrop, 0, 0, 0, Face::Plain},
    {"Frame1", Kind::Label, "lblGender", "Gender", 60, kRow2 + kLabelDrop, 0, 0, 0, Face::Label},
    {"Frame1", Kind::Option, "optMale", "Male", 810, kRow2, 780, kBoxHeight, 0, Face::Plain},
    {"Frame1", Kind::Option, "optFemale", "Female", 1650, kRow2, 975, kBoxHeight, 0, Face::Plain},
    {"Frame1", Kind::Label, "lblWeight", "Weight", 2760, kRow2 + kLabelDrop, 0, 0, 0, Face::Label},
    {"Frame1", Kind::Box, "txtWeight", "", 3480, kRow2, 750, kBoxHeight, 6, Face::Plain},
    {"Frame1", Kind::Label, "lblKg", "kg", 4290, kRow2 + kLabelDrop, 0, 0, 0, Face::Plain},
    {"Frame1", Kind::Label, "lblId", "Subject ID (Optional)", 60, kRow3 + kLabelDrop, 0, 0, 0,
     Face::Label},
    {"Frame1", Kind::Box, "txtId", "", 2070, kRow3, 2160, kBoxHeight, 0, Face::Plain},
    // "Testing Information": three rows of free text
    {"Frame2", Kind::Label, "lblDate", "Date", 60, kRow1 + kLabelDrop, 0, 0, 0, Face::Label},
    {"Frame2", Kind::Box, "txtDate", "", 1050, kRow1, 1650, kBoxHeight, 0, Face::Plain},
    {"Frame2", Kind::Label, "lblTester", "Tester", 60, kRow2 + kLabelDrop, 0, 0, 0, Face::Label},
    {"Frame2", Kind::Box, "txtTester", "", 1050, kRow2, 1650, kBoxHeight, 0, Face::Plain},
    {"Frame2", Kind::Label, "lblCaliper", "Caliper ID", 60, kRow3 + kLabelDrop, 0, 0, 0,
     Face::Label},
    {"Frame2", Kind::Box, "txtCaliper", "", 1050, kRow3, 1650, kBoxHeight, 0, Face::Plain},
    // "Equations": each label above its list; male top left, conversions top right, female below
    {"Frame4", Kind::Label, "lblMale", "Male", 60, 330, 0, 0, 0, Face::Label},
    {"Frame4", Kind::List, "cboMeq", "", 60, 540, 2880, kListHeight, 0, Face::Plain},
    {"Frame4", Kind::Label, "lblBdbf", "BD to % BF", 3000, 330, 0, 0, 0, Face::Label},
    {"Frame4", Kind::List, "cboBdbfeq", "", 3000, 540, 1920, kListHeight, 0, Face::Plain},
    {"Frame4", Kind::Label, "lblFemale", "Female", 60, 960, 0, 0, 0, Face::Label},
    {"Frame4", Kind::List, "cboFeq", "", 60, 1170, 2880, kListHeight, 0, Face::Plain},
    // "Results": label, centred box, unit
    {"Frame5", Kind::Label, "Label1", "Body Fat", 90, kResultRow1 + kLabelDrop, 0, 0, 0,
     Face::Large},
    {"Frame5", Kind::CentredBox, "txtResults", "", 1950, kResultRow1, 1230, kResultHeight, 7,
     Face::Large},
    {"Frame5", Kind::Label, "Label4", "%", 3255, kResultRow1 + kLabelDrop, 0, 0, 0, Face::Large},
    {"Frame5", Kind::Label, "Label2", "Lean Body Mass", 90, kResultRow2 + kLabelDrop, 0, 0, 0,
     Face::Large},
    {"Frame5", Kind::CentredBox, "txtLbm", "", 1950, kResultRow2, 1230, kResultHeight, 0,
     Face::Large},
    {"Frame5", Kind::Label, "Label5", "kg", 3255, kResultRow2 + kLabelDrop, 0, 0, 0, Face::Large},
    {"Frame5", Kind::Label, "Label3", "Adipose Weight", 90, kResultRow3 + kLabelDrop, 0, 0, 0,
     Face::Large},
    {"Frame5", Kind::CentredBox, "txtFat", "", 1950, kResultRow3, 1230, kResultHeight, 0,
     Face::Large},
    {"Frame5", Kind::Label, "Label6", "kg", 3255, kResultRow3 + kLabelDrop, 0, 0, 0, Face::Large},
};

// The site rows of "Skinfold Measurements", one per site in window order; texts and box names
// come from the site table.
struct SiteRowNames
{
    const char* label;
    const char* unit;
};
constexpr SiteRowNames kSiteRowNames[composition::kSiteCount] = {
    {"lblTriceps", "lblMm1"}, {"lblBiceps", "lblMm2"}, {"lblSupra", "lblMm3"},
    {"lblSub", "lblMm4"},     {"lblMidax", "lblMm5"},  {"lblChest", "lblMm6"},
    {"lblAbd", "lblMm7"},     {"lblThigh", "lblMm8"},  {"lblCalf", "lblMm9"},
};
constexpr int kSiteFirstRow = 345, kSitePitch = 360, kSiteLabelLeft = 60, kSiteBoxLeft = 1695,
              kSiteBoxWidth = 645, kSiteUnitLeft = 2385, kSiteLimit = 5;

// The focus moves through these in this order; disabled ones are passed over.
constexpr const char* kTabOrder[] = {
    "txtName",   "txtAge",     "optMale",    "optFemale", "txtWeight", "txtId",      "txtDate",
    "txtTester", "txtCaliper", "cboMeq",     "cboFeq",    "cboBdbfeq", "txtTriceps", "txtBiceps",
    "txtSupra",  "txtSub",     "txtMidax",   "txtChest",  "txtAbd",    "txtThigh",   "txtCalf",
    "Command1",  "Command2",   "txtResults", "txtLbm",    "txtFat",
};

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QFont& font,
                  int left, int top)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->adjustSize();
    label->move(twips::point(left, top));
    return label;
}

TextBox* makeBox(QWidget* parent, const char* name, const QFont& font, const QRect& place,
                 int maxLength)
{
    auto* box = new TextBox(QString::fromLatin1(name), parent);
    box->setFont(font);
    box->setGeometry(place);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

} // namespace

template <class W> W* MainWindow::control(const char* name) const
{
    W* w = findChild<W*>(QString::fromLatin1(name));
    Q_ASSERT_X(w, "MainWindow::control", name);
    return w;
}

void MainWindow::buildControls()
{
    setObjectName(QStringLiteral("frmForm1"));
    setWindowTitle(QStringLiteral("Plimetra"));
    setWindowIcon(programIcon());
    setFont(fonts::regular825());

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("frmForm1Client"));
    setCentralWidget(client);
    // The central widget starts below the toolbar.
    const auto inClient = [](int left, int top, int width, int height) {
        return twips::rect(left, top - kToolbarHeightTwips, width, height);
    };

    for (const FrameSpec& f : kFrames) {
        auto* frame = new QGroupBox(QString::fromLatin1(f.caption), client);
        frame->setObjectName(QString::fromLatin1(f.name));
        frame->setFont(fonts::bold975());
        frame->setGeometry(inClient(f.left, f.top, f.width, f.height));
    }
    command1_ = new FacedButton(QString::fromLatin1(kButtons[0].caption), client);
    command1_->setFont(fontOf(Face::Large));
    command2_ = new WrappingButton(QString::fromLatin1(kButtons[1].caption), client);
    command2_->setFont(fontOf(Face::Label));
    for (QPushButton* button : {command1_, command2_}) {
        const FrameSpec& b = kButtons[button == command1_ ? 0 : 1];
        button->setObjectName(QString::fromLatin1(b.name));
        button->setGeometry(inClient(b.left, b.top, b.width, b.height));
        // Return on the focused button presses it; no button is the window's default.
        button->setAutoDefault(true);
        button->setDefault(false);
    }

    for (const ControlSpec& c : kControls) {
        auto* frame = control<QGroupBox>(c.frame);
        const QFont font = fontOf(c.face);
        const QRect place = twips::rect(c.left, c.top, c.width, c.height);
        switch (c.kind) {
        case Kind::Label:
            makeLabel(frame, c.name, QString::fromLatin1(c.text), font, c.left, c.top);
            break;
        case Kind::Box:
            makeBox(frame, c.name, font, place, c.maxLength);
            break;
        case Kind::CentredBox:
            makeBox(frame, c.name, font, place, c.maxLength)->setAlignment(Qt::AlignCenter);
            break;
        case Kind::Option: {
            auto* option =
                new OptionButton(QString::fromLatin1(c.name), QString::fromLatin1(c.text), frame);
            option->setFont(font);
            option->setGeometry(place);
            break;
        }
        case Kind::List: {
            auto* list = new DropList(QString::fromLatin1(c.name), frame);
            list->setFont(font);
            list->setGeometry(place);
            break;
        }
        }
    }

    auto* skinfolds = control<QGroupBox>("Frame3");
    const auto& sites = composition::siteTable();
    for (int i = 0; i < composition::kSiteCount; ++i) {
        const int top = kSiteFirstRow + i * kSitePitch;
        const QString boxName =
            QString::fromUtf8(sites[i].boxName.data(), static_cast<int>(sites[i].boxName.size()));
        const QString labelText =
            QString::fromUtf8(sites[i].rowLabel.data(), static_cast<int>(sites[i].rowLabel.size()));
        SiteRow& row = siteRows_[i];
        row.label = makeLabel(skinfolds, kSiteRowNames[i].label, labelText, fontOf(Face::Label),
                              kSiteLabelLeft, top + kLabelDrop);
        row.box = makeBox(skinfolds, "", fontOf(Face::Plain),
                          twips::rect(kSiteBoxLeft, top, kSiteBoxWidth, kBoxHeight), kSiteLimit);
        row.box->setObjectName(boxName);
        row.unit = makeLabel(skinfolds, kSiteRowNames[i].unit, QStringLiteral("mm"),
                             fontOf(Face::Plain), kSiteUnitLeft, top + kLabelDrop);
    }

    txtName_ = control<TextBox>("txtName");
    txtAge_ = control<TextBox>("txtAge");
    txtWeight_ = control<TextBox>("txtWeight");
    txtId_ = control<TextBox>("txtId");
    txtDate_ = control<TextBox>("txtDate");
    txtTester_ = control<TextBox>("txtTester");
    txtCaliper_ = control<TextBox>("txtCaliper");
    txtResults_ = control<TextBox>("txtResults");
    txtLbm_ = control<TextBox>("txtLbm");
    txtFat_ = control<TextBox>("txtFat");
    optMale_ = control<OptionButton>("optMale");
    optFemale_ = control<OptionButton>("optFemale");
    cboMeq_ = control<QComboBox>("cboMeq");
    cboFeq_ = control<QComboBox>("cboFeq");
    cboBdbfeq_ = control<QComboBox>("cboBdbfeq");
    lblMale_ = control<QLabel>("lblMale");
    lblFemale_ = control<QLabel>("lblFemale");
    lblBdbf_ = control<QLabel>("lblBdbf");

    // Colours that no command changes; the lists and site boxes get theirs from the start state.
    // The grey and black of "Results" are the frame's own: Qt would hand them down to every
    // control inside it, which keep the system's colours but for those given here.
    auto* results = control<QGroupBox>("Frame5");
    colours::setBackColour(results, colours::LightGrey);
    colours::setTextColour(results, colours::Black);
    for (QWidget* inside : results->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QPalette system = QApplication::palette(inside);
        if (qobject_cast<QLabel*>(inside))
            colours::setBackColour(inside, system.color(QPalette::Window));
        colours::setTextColour(inside, system.color(inside->foregroundRole()));
    }
    colours::setBackColour(control<QLabel>("Label1"), colours::LightGrey);
    for (TextBox* result : {txtResults_, txtLbm_, txtFat_})
        colours::setBackColour(result, colours::ResultColour);
    colours::setTextColour(txtLbm_, colours::Black);
    colours::setBackColour(txtDate_, colours::White);
    colours::setBackColour(command1_, colours::LightGrey);

    setTabChain();
    resize(twips::size(kClientWidthTwips, kClientHeightTwips));
}

void MainWindow::setTabChain()
{
    QWidget* previous = nullptr;
    for (const char* name : kTabOrder) {
        QWidget* w = control<QWidget>(name);
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}
