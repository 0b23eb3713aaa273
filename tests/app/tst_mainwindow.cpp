// The main window driven like a tester would: clicks on options and buttons, keys into boxes
// and lists; state read back from the controls by name.
#include "app/mainwindow.h"
#include "common/colours.h"
#include "common/messages.h"
#include "common/optionbutton.h"
#include "common/textbox.h"
#include "common/twips.h"
#include "platformwheel.h"
#include "testregistry.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QtTest>

#include <memory>

namespace {

using colours::Black;
using colours::InactiveColour;
using colours::LightGrey;
using colours::RequiredColour;
using colours::ResultColour;
using colours::White;
// Default-constructed, so isValid() is false. startStateMismatches() takes that as the sign to
// look the wanted colour up in the application palette, which keeps the table independent of the
// desktop's colour scheme.
const QColor kSystem; // not set by the window: the application palette's colour

// The four kSite arrays and kSiteInputs run in parallel: one index names one skinfold row
// throughout. The record's siteSkinfolds follows the same order, as analysis() relies on when it
// reads index 1 for biceps and 8 for calf. A site moved in one array has to move in the others
// too.
constexpr const char* kSiteCodes[] = {"T", "B", "SI", "SS", "M", "C", "A", "TH", "CF"};
constexpr const char* kSiteBoxes[] = {"txtTriceps", "txtBiceps", "txtSupra", "txtSub", "txtMidax",
                                      "txtChest",   "txtAbd",    "txtThigh", "txtCalf"};
constexpr const char* kSiteLabels[] = {"lblTriceps", "lblBiceps", "lblSupra", "lblSub", "lblMidax",
                                       "lblChest",   "lblAbd",    "lblThigh", "lblCalf"};
constexpr const char* kSiteUnits[] = {"lblMm1", "lblMm2", "lblMm3", "lblMm4", "lblMm5",
                                      "lblMm6", "lblMm7", "lblMm8", "lblMm9"};

// The order counts: tests pick entries by index, and items() is compared with the whole list.
// Entries 0 and 1 read the same for both sexes, while 2 and 3 differ, which
// gatingIgnoresTextsOutsideTheList() uses to offer a male text to the female list.
const QStringList kMaleEquations = {"Jackson & Pollock 7-site", "Jackson & Pollock 4-site",
                                    "Jackson & Pollock 3-site (C,A,TH)",
                                    "Jackson & Pollock 3-site (C,T,SS)"};
const QStringList kFemaleEquations = {"Jackson & Pollock 7-site", "Jackson & Pollock 4-site",
                                      "Jackson & Pollock 3-site (T,SI,TH)",
                                      "Pollock & Schmidt 3-site (T,SI,A)"};
// The order in which the conversion list must show its entries after a sex choice; sexChoice()
// compares the full list with it.
const QStringList kConversions = {"Brozek", "Siri", "Lohman (8-12 yrs)", "Westrate (7-18 yrs)"};

// The tester's standard subject: biceps and calf hold text that is no number, as no equation
// reads them.
const QStringList kSiteInputs = {"10", "x", "15", "12", "9", "8", "20", "14", "?"};

// Picks the class a control must have in isKind() and the palette role of its background in
// backRole(). A new kind needs a case in both, or it is reported as the wrong kind and looked up
// under the window role.
enum class Kind { Frame, Button, Label, Box, Option, List };

// One row of the start-state table. It stays an aggregate with defaults on its last fields, so
// label rows can stop after `enabled`, while the result boxes write out four zeros merely to reach
// `centred`.
struct Expected
{
    // The object name, found at any depth below the window, so names must be unique for a row to
    // reach its own control.
    const char* name;
    Kind kind;
    const char* caption;
    int limit; // 0: no limit
    QColor back;
    QColor text;
    double points;
    bool bold;
    bool enabled;
    // A width of 0 means that position and parent are not checked for this row.
    int left = 0, top = 0, width = 0, height = 0; // frames and buttons: twips in the client area
    bool centred = false;
};

// The window as it first shows (and as New Subject leaves it).
const std::vector<Expected>& startState()
{
    // Built on the first call and shared by later ones. Being local to the function, it copies
    // kSystem after that colour has been constructed.
    static const std::vector<Expected> rows = {
        {"Frame1", Kind::Frame, "Subject Information", 0, kSystem, kSystem, 9.75, true, true, 75,
         480, 4980, 1575},
        {"Frame2", Kind::Frame, "Testing Information", 0, kSystem, kSystem, 9.75, true, true, 5280,
         480, 2775, 1575},
        {"Frame4", Kind::Frame, "Equations", 0, kSystem, kSystem, 9.75, true, true, 75, 2130, 4980,
         1830},
        {"Frame3", Kind::Frame, "Skinfold Measurements", 0, kSystem, kSystem, 9.75, true, true,
         5280, 2115, 2775, 3660},
        {"Frame5", Kind::Frame, "Results", 0, LightGrey, Black, 9.75, true, true, 1305, 4005, 3750,
         1770},
        {"Command1", Kind::Button, "&Analyze", 0, LightGrey, kSystem, 9.75, true, true, 75, 4140,
         1125, 870},
        {"Command2", Kind::Button, "  &New Subject", 0, kSystem, kSystem, 8.25, true, true, 90,
         5160, 1110, 600},
        {"lblName", Kind::Label, "Name", 0, kSystem, kSystem, 8.25, true, true},
        {"txtName", Kind::Box, "", 0, kSystem, kSystem, 8.25, false, true},
        {"lblAge", Kind::Label, "Age", 0, kSystem, kSystem, 8.25, true, true},
        {"txtAge", Kind::Box, "", 2, kSystem, kSystem, 8.25, false, true},
        {"lblYrs", Kind::Label, "yrs", 0, kSystem, kSystem, 8.25, false, true},
        {"lblGender", Kind::Label, "Gender", 0, kSystem, kSystem, 8.25, true, true},
        {"optMale", Kind::Option, "Male", 0, kSystem, kSystem, 8.25, false, true},
        {"optFemale", Kind::Option, "Female", 0, kSystem, kSystem, 8.25, false, true},
        {"lblWeight", Kind::Label, "Weight", 0, kSystem, kSystem, 8.25, true, true},
        {"txtWeight", Kind::Box, "", 6, kSystem, kSystem, 8.25, false, true},
        {"lblKg", Kind::Label, "kg", 0, kSystem, kSystem, 8.25, false, true},
        {"lblId", Kind::Label, "Subject ID (Optional)", 0, kSystem, kSystem, 8.25, true, true},
        {"txtId", Kind::Box, "", 0, kSystem, kSystem, 8.25, false, true},
        {"lblDate", Kind::Label, "Date", 0, kSystem, kSystem, 8.25, true, true},
        {"txtDate", Kind::Box, "", 0, White, kSystem, 8.25, false, true},
        {"lblTester", Kind::Label, "Tester", 0, kSystem, kSystem, 8.25, true, true},
        {"txtTester", Kind::Box, "", 0, kSystem, kSystem, 8.25, false, true},
        {"lblCaliper", Kind::Label, "Caliper ID", 0, kSystem, kSystem, 8.25, true, true},
        {"txtCaliper", Kind::Box, "", 0, kSystem, kSystem, 8.25, false, true},
        {"lblMale", Kind::Label, "Male", 0, kSystem, kSystem, 8.25, true, false},
        {"cboMeq", Kind::List, "", 0, InactiveColour, kSystem, 8.25, false, false},
        {"lblBdbf", Kind::Label, "BD to % BF", 0, kSystem, kSystem, 8.25, true, false},
        {"cboBdbfeq", Kind::List, "", 0, InactiveColour, kSystem, 8.25, false, false},
        {"lblFemale", Kind::Label, "Female", 0, kSystem, kSystem, 8.25, true, false},
        {"cboFeq", Kind::List, "", 0, InactiveColour, kSystem, 8.25, false, false},
        {"lblTriceps", Kind::Label, "Triceps (T)", 0, kSystem, kSystem, 8.25, true, true},
        {"txtTriceps", Kind::Box, "", 5, RequiredColour, kSystem, 8.25, false, true},
        {"lblMm1", Kind::Label, "mm", 0, kSystem, kSystem, 8.25, false, true},
        {"lblBiceps", Kind::Label, "Biceps (B)", 0, kSystem, kSystem, 8.25, true, true},
        {"txtBiceps", Kind::Box, "", 5, RequiredColour, kSystem, 8.25, false, true},
        {"lblMm2", Kind::Label, "mm", 0, kSystem, kSystem, 8.25, false, true},
        {"lblSupra", Kind::Label, "Suprailiac (SI)", 0, kSystem, kSystem, 8.25, true, true},
        {"txtSupra", Kind::Box, "", 5, RequiredColour, kSystem, 8.25, false, true},
        {"lblMm3", Kind::Label, "mm", 0, kSystem, kSystem, 8.25, false, true},
        {"lblSub", Kind::Label, "Subscapular (SS)", 0, kSystem, kSystem, 8.25, true, true},
        {"txtSub", Kind::Box, "", 5, RequiredColour, kSystem, 8.25, false, true},
        {"lblMm4", Kind::Label, "mm", 0, kSystem, kSystem, 8.25, false, true},
        {"lblMidax", Kind::Label, "Midaxillary (M)", 0, kSystem, kSystem, 8.25, true, true},
        {"txtMidax", Kind::Box, "", 5, RequiredColour, kSystem, 8.25, false, true},
        {"lblMm5", Kind::Label, "mm", 0, kSystem, kSystem, 8.25, false, true},
        {"lblChest", Kind::Label, "Chest (C)", 0, kSystem, kSystem, 8.25, true, true},
        {"txtChest", Kind::Box, "", 5, RequiredColour, kSystem, 8.25, false, true},
        {"lblMm6", Kind::Label, "mm", 0, kSystem, kSystem, 8.25, false, true},
        {"lblAbd", Kind::Label, "Abdominal (A)", 0, kSystem, kSystem, 8.25, true, true},
        {"txtAbd", Kind::Box, "", 5, RequiredColour, kSystem, 8.25, false, true},
        {"lblMm7", Kind::Label, "mm", 0, kSystem, kSystem, 8.25, false, true},
        {"lblThigh", Kind::Label, "Thigh (TH)", 0, kSystem, kSystem, 8.25, true, true},
        {"txtThigh", Kind::Box, "", 5, RequiredColour, kSystem, 8.25, false, true},
        {"lblMm8", Kind::Label, "mm", 0, kSystem, kSystem, 8.25, false, true},
        {"lblCalf", Kind::Label, "Calf (CF)", 0, kSystem, kSystem, 8.25, true, true},
        {"txtCalf", Kind::Box, "", 5, RequiredColour, kSystem, 8.25, false, true},
        {"lblMm9", Kind::Label, "mm", 0, kSystem, kSystem, 8.25, false, true},
        // Inside "Results" the frame's grey and black are its own; "Body Fat" has its own grey.
        {"Label1", Kind::Label, "Body Fat", 0, LightGrey, kSystem, 9.75, true, true},
        {"txtResults", Kind::Box, "", 7, ResultColour, kSystem, 9.75, true, true, 0, 0, 0, 0, true},
        {"Label4", Kind::Label, "%", 0, kSystem, kSystem, 9.75, true, true},
        {"Label2", Kind::Label, "Lean Body Mass", 0, kSystem, kSystem, 9.75, true, true},
        {"txtLbm", Kind::Box, "", 0, ResultColour, Black, 9.75, true, true, 0, 0, 0, 0, true},
        {"Label5", Kind::Label, "kg", 0, kSystem, kSystem, 9.75, true, true},
        {"Label3", Kind::Label, "Adipose Weight", 0, kSystem, kSystem, 9.75, true, true},
        {"txtFat", Kind::Box, "", 0, ResultColour, kSystem, 9.75, true, true, 0, 0, 0, 0, true},
        {"Label6", Kind::Label, "kg", 0, kSystem, kSystem, 9.75, true, true},
    };
    return rows;
}

// The role under which a control of this kind takes its background from the palette when the table
// gives no colour: boxes and lists use the Base role, buttons and options the Button role, frames
// and labels the Window role.
QPalette::ColorRole backRole(Kind kind)
{
    switch (kind) {
    case Kind::Box:
    case Kind::List:
        return QPalette::Base;
    case Kind::Button:
    case Kind::Option:
        return QPalette::Button;
    default:
        return QPalette::Window;
    }
}

// The cast yields null for another class, and null converts to false. Boxes and options are tested
// against the project's own TextBox and OptionButton, so a plain QLineEdit or QRadioButton under
// the right name still fails.
bool isKind(const QWidget* w, Kind kind)
{
    switch (kind) {
    case Kind::Frame:
        return qobject_cast<const QGroupBox*>(w);
    case Kind::Button:
        return qobject_cast<const QPushButton*>(w);
    case Kind::Label:
        return qobject_cast<const QLabel*>(w);
    case Kind::Box:
        return qobject_cast<const TextBox*>(w);
    case Kind::Option:
        return qobject_cast<const OptionButton*>(w);
    case Kind::List:
        return qobject_cast<const QComboBox*>(w);
    }
    // Reached only by a value outside the enumerators, since each of them returns from the switch.
    return false;
}

// Reduces a control to the one text that the table can compare, whatever its class calls it.
QString caption(const QWidget* w)
{
    if (auto* frame = qobject_cast<const QGroupBox*>(w))
        return frame->title();
    // QAbstractButton covers push buttons and options alike. The text keeps its mnemonic mark,
    // which is why the table says "&Analyze".
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (auto* box = qobject_cast<const QLineEdit*>(w))
        return box->text();
    // A list has no caption, so its emptiness stands in for one: no entries and no choice give the
    // empty text the table wants. One leftover entry gives "<not empty>" and so shows up as a
    // caption mismatch.
    if (auto* list = qobject_cast<const QComboBox*>(w))
        return list->count() == 0 && list->currentIndex() == -1 ? QString() : "<not empty>";
    return "<?>";
}

// Every property of the start-state table that the window does not have.
QStringList startStateMismatches(const MainWindow& w)
{
    // Differences are gathered rather than asserted one by one, so a single run reports all the
    // wrong properties. An empty result means that the window matches the table.
    QStringList wrong;
    // Takes both values as generic references, so strings, numbers, rectangles and pointers go
    // through the same comparison. Both sides must have types that compare with == and that QDebug
    // can print.
    const auto differ = [&wrong](const char* name, const char* what, const auto& got,
                                 const auto& want) {
        if (got == want)
            return;
        QString line;
        // The QDebug object is a temporary that writes into `line` and is gone at the end of this
        // statement, so the text is complete before the next line appends it.
        QDebug(&line).nospace() << name << " " << what << ": got " << got << ", want " << want;
        wrong << line;
    };
    for (const Expected& e : startState()) {
        const QWidget* c = w.findChild<QWidget*>(e.name);
        // The null test must come first, and the `continue` keeps the checks below from
        // dereferencing a control that is not there.
        if (!c || !isKind(c, e.kind)) {
            wrong << QStringLiteral("%1: missing or of the wrong kind").arg(e.name);
            continue;
        }
        differ(e.name, "caption", caption(c), QString::fromLatin1(e.caption));
        if (auto* box = qobject_cast<const QLineEdit*>(c)) {
            // 32767 is QLineEdit's default maximum length, so a 0 in the table demands that the
            // window set no limit of its own.
            differ(e.name, "limit", box->maxLength(), e.limit ? e.limit : 32767);
            // Tests the single centring bit, so whatever vertical alignment is set alongside it
            // does not matter.
            differ(e.name, "centred", bool(box->alignment() & Qt::AlignHCenter), e.centred);
        }
        if (auto* option = qobject_cast<const QRadioButton*>(c))
            differ(e.name, "set", option->isChecked(), false);
        // The palette the application gives to widgets of this class, not the control's own
        // palette. Comparing with the control's own would hide a colour that the window had set by
        // mistake.
        const QPalette system = QApplication::palette(c);
        // Colours are compared by name, in the form #rrggbb, which leaves the alpha channel out.
        // The Active group is named outright so that the wanted colour of a disabled control is
        // not the greyed one.
        differ(
            e.name, "back colour", colours::backColour(c).name(),
            (e.back.isValid() ? e.back : system.color(QPalette::Active, backRole(e.kind))).name());
        differ(e.name, "text colour", colours::textColour(c).name(),
               (e.text.isValid() ? e.text : system.color(QPalette::Active, c->foregroundRole()))
                   .name());
        differ(e.name, "font", c->font().family(), QStringLiteral("MS Sans Serif"));
        differ(e.name, "points", c->font().pointSizeF(), e.points);
        differ(e.name, "bold", c->font().bold(), e.bold);
        differ(e.name, "enabled", c->isEnabled(), e.enabled);
        // Only the frames and buttons have a width in the table, and they must also be direct
        // children of the central widget, as geometry() is relative to the parent.
        if (e.width > 0) {
            differ(e.name, "parent", c->parentWidget(), w.centralWidget());
            // The table counts tops from the client area with the toolbar in it, whereas the
            // central widget begins below the toolbar. The toolbar's height therefore comes off:
            // Frame1 is wanted at 480 minus kToolbarHeightTwips, before twips::rect() turns it
            // into pixels.
            differ(e.name, "place", c->geometry(),
                   twips::rect(e.left, e.top - MainWindow::kToolbarHeightTwips, e.width, e.height));
        }
    }
    return wrong;
}

// Flattens a record into one line, so that two records can be compared with QCOMPARE and a failure
// prints the fields of both. A field added to SubjectRecord escapes these tests until it is added
// here as well.
QString describe(const SubjectRecord& r)
{
    QStringList sites;
    // Nine significant digits are enough to tell any two different single-precision values apart,
    // so equal text here means equal numbers.
    for (float s : r.siteSkinfolds)
        sites << QString::number(s, 'g', 9);
    // The last four texts go in through one multi-argument arg() call, which fills their places in
    // a single pass, so a percent sign inside a name is not taken for a placeholder. The
    // remembered box appears by object name, or as "none" when the pointer is null.
    return QStringLiteral("age=%1 sites=[%2] sum=%3 bd=%4 pf=%5 4pf=%6 wt=%7 lbm=%8 "
                          "dname='%9' fname='%10' gender='%11' last=%12")
        .arg(r.ageYears)
        .arg(sites.join(','))
        .arg(r.skinfoldSum, 0, 'g', 9)
        .arg(r.bodyDensity, 0, 'g', 9)
        .arg(r.percentFat, 0, 'g', 9)
        .arg(r.fourSitePercentFat, 0, 'g', 9)
        .arg(r.weightKg, 0, 'g', 9)
        .arg(r.leanBodyMass, 0, 'g', 9)
        .arg(QString::fromStdString(r.densityEquationName),
             QString::fromStdString(r.fatEquationName), r.genderText,
             r.lastTextBox ? r.lastTextBox->objectName() : QStringLiteral("none"));
}

} // namespace

// Each private slot is a test, and a slot ending in _data supplies the rows for the slot of the
// same name. QtTest runs init() and cleanup() around each row, so no row inherits state from the
// one before.
class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    // Owned here from init() to cleanup(); pointers returned by get() die with it and must not be
    // kept across tests.
    std::unique_ptr<MainWindow> w_;

    // Looks a control up by object name and class. The result is never null, because a missing
    // control ends the whole run through qFatal(); callers can therefore use it without a test.
    // Asking for the wrong class counts as missing too.
    template <class T> T* get(const char* name) const
    {
        T* c = w_->findChild<T*>(QString::fromLatin1(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }

    // Clicks into the box, selects what it holds and types over it.
    void type(const char* name, const QString& text)
    {
        auto* box = get<TextBox>(name);
        // A real click rather than setFocus(), so that the box left behind loses the focus the way
        // it does for a tester and the window can remember it.
        QTest::mouseClick(box, Qt::LeftButton);
        // A disabled box does not take the focus, so typing into a closed row stops here. QCOMPARE
        // returns from this helper alone, not from the calling test, which is why some callers
        // look at currentTestFailed() afterwards.
        QCOMPARE(QApplication::focusWidget(), box);
        // The old text has to go first. In a box at its limit, such as an age box holding "25",
        // further keys would be refused. With an empty `text` the box is simply left blank, which
        // failedAnalysis() uses.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(QApplication::focusWidget(), text);
    }

    // Focuses the list and moves through it with the keys until `text` is chosen.
    void choose(const char* name, const QString& text)
    {
        auto* list = get<QComboBox>(name);
        // A closed list cannot be chosen from, so a conversion must be picked before a 4-site
        // equation closes its list.
        QVERIFY2(list->isEnabled(), name);
        list->setFocus(Qt::TabFocusReason);
        // QComboBox sends activated for a choice made by the user, not for setCurrentIndex(), so
        // the spy shows that the keys did the choosing.
        QSignalSpy activated(list, &QComboBox::activated);
        // Home gives a known starting point whatever was chosen before. The way down passes
        // through the entries in between, and the window sees each as a choice: going from the
        // first to the third entry also chooses the second.
        QTest::keyClick(list, Qt::Key_Home);
        // Bounded by the number of entries, so a text that the list does not hold ends the loop
        // and fails in the comparison below.
        for (int i = 0; i < list->count() && list->currentText() != text; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentText(), text);
        // Requires that the choice moved at least once. Asking for the first entry while it is
        // already chosen moves nothing and fails here, so callers must not do that.
        QVERIFY(!activated.isEmpty());
    }

    // The click lands in the middle of the control, QTest's default position.
    void click(const char* name) { QTest::mouseClick(get<QWidget>(name), Qt::LeftButton); }

    void clickSex(int sex) { click(sex == 0 ? "optMale" : "optFemale"); }

    // Age, weight and every skinfold box (all rows must be open).
    void enterSubject(const QString& age = "25", const QString& weight = "75")
    {
        // Must run before an equation is chosen: the 7-site entry already closes biceps and calf,
        // and type() would fail on them. The calf box is typed last, so it is the one left by
        // whatever is clicked next.
        type("txtAge", age);
        type("txtWeight", weight);
        for (int i = 0; i < 9; ++i)
            type(kSiteBoxes[i], kSiteInputs[i]);
    }

    // The codes of the open site rows; a row that is neither wholly open nor wholly closed shows
    // as its code with "?".
    QString openRows() const
    {
        // Codes come out in the order of kSiteCodes, not in that of an equation's name: the entry
        // "(C,T,SS)" reads "T SS C".
        QStringList open;
        for (int i = 0; i < 9; ++i) {
            const QWidget* label = get<QLabel>(kSiteLabels[i]);
            const QWidget* box = get<TextBox>(kSiteBoxes[i]);
            const QWidget* unit = get<QLabel>(kSiteUnits[i]);
            const QColor back = colours::backColour(box);
            // A row is open when its label, box and unit are all enabled and the box is yellow. If
            // just one of these lags behind, say a box that is enabled but still grey, the next
            // branch reports "T?" and the comparison in the test fails.
            if (label->isEnabled() && box->isEnabled() && unit->isEnabled() &&
                back == RequiredColour)
                open << kSiteCodes[i];
            else if (label->isEnabled() || box->isEnabled() || unit->isEnabled() ||
                     back != InactiveColour)
                open << QString::fromLatin1(kSiteCodes[i]) + "?";
        }
        return open.join(' ');
    }

    // "open", "closed", or "mixed" for a list with its label.
    QString listState(const char* listName, const char* labelName) const
    {
        const auto* list = get<QComboBox>(listName);
        const auto* label = get<QLabel>(labelName);
        const QColor back = colours::backColour(list);
        // The colour takes part in the test along with the two enabled flags, so a list that is
        // enabled but still grey is "mixed" rather than "open".
        if (list->isEnabled() && label->isEnabled() && back == RequiredColour)
            return "open";
        if (!list->isEnabled() && !label->isEnabled() && back == InactiveColour)
            return "closed";
        return "mixed";
    }

    QStringList items(const char* listName) const
    {
        // Returns the entries in list order; duplicates are kept, so a list filled twice does not
        // compare equal to the expected one.
        QStringList all;
        const auto* list = get<QComboBox>(listName);
        for (int i = 0; i < list->count(); ++i)
            all << list->itemText(i);
        return all;
    }

    // Everything a tester can see of every named control.
    QStringList snapshot() const
    {
        // Tests take one snapshot before an action and one after it, and compare the two. Focus,
        // geometry and label texts are not recorded, so a test that cares about these has to check
        // them itself.
        QStringList lines;
        for (const QWidget* c : w_->findChildren<QWidget*>()) {
            // Unnamed widgets and those with Qt's own "qt_" names are inner parts of other
            // controls. Some of them are created only when needed, so counting them would make two
            // snapshots differ without a change in the window's own controls.
            if (c->objectName().isEmpty() || c->objectName().startsWith("qt_"))
                continue;
            QString line = QStringLiteral("%1 enabled=%2 back=%3")
                               .arg(c->objectName())
                               .arg(c->isEnabled())
                               .arg(colours::backColour(c).name());
            if (auto* box = qobject_cast<const QLineEdit*>(c))
                line += " text=" + box->text();
            if (auto* option = qobject_cast<const QRadioButton*>(c))
                line += QStringLiteral(" set=%1").arg(option->isChecked());
            if (auto* list = qobject_cast<const QComboBox*>(c)) {
                QStringList all;
                for (int i = 0; i < list->count(); ++i)
                    all << list->itemText(i);
                // Entries and index are both recorded: the same index in a refilled list, or the
                // same entries with another choice, still count as a change.
                line += QStringLiteral(" items=%1 chosen=%2")
                            .arg(all.join('|'))
                            .arg(list->currentIndex());
            }
            lines << line;
        }
        // Sorting makes the result independent of the order in which findChildren() happens to
        // return the controls.
        lines.sort();
        return lines;
    }

    // The option each situation of the sex choice tests leaves set: 0 male, 1 female, -1 none.
    static int setBefore(const QString& situation)
    {
        // The prefix matters: "female chosen" contains "male" but does not start with it.
        // completeAnalysis() works with the male option, hence the second test. "start" and "after
        // New Subject" fall through to -1.
        if (situation.startsWith("male") || situation == "after an analysis")
            return 0;
        if (situation.startsWith("female"))
            return 1;
        return -1;
    }

    // Brings the window, with the standard subject typed, into one of those situations.
    void reach(const QString& situation)
    {
        // "start" needs nothing more than this, so it has no branch below. The helpers used here
        // may fail and return early, so callers check currentTestFailed() after reach().
        enterSubject();
        if (situation == "male chosen")
            clickSex(0);
        else if (situation == "female chosen")
            clickSex(1);
        else if (situation == "male 3-site and Siri chosen") {
            // The sex must come first, because a sex choice refills the lists and drops whatever
            // was chosen in them. The 3-site entry keeps the conversion list open, so "Siri" stays
            // chosen and visible.
            clickSex(0);
            choose("cboBdbfeq", "Siri");
            choose("cboMeq", kMaleEquations[2]);
        } else if (situation == "female 4-site chosen") {
            clickSex(1);
            choose("cboFeq", kFemaleEquations[1]);
        } else if (situation == "after an analysis") {
            completeAnalysis();
        } else if (situation == "after New Subject") {
            completeAnalysis();
            // New Subject blanks the boxes and reopens the rows that the 7-site equation had
            // closed, so the full subject can be typed again.
            click("Command2");
            enterSubject();
        }
    }

    QStringList resultTexts() const
    {
        // Percentage, lean mass and fat weight, in the order in which analysis_data() lists its
        // expected texts.
        return {get<TextBox>("txtResults")->text(), get<TextBox>("txtLbm")->text(),
                get<TextBox>("txtFat")->text()};
    }

    // Male, "Jackson & Pollock 7-site", "Siri" and the standard subject, analysed.
    void completeAnalysis()
    {
        // The order of these steps is fixed: the boxes while the rows are open, then the sex,
        // which empties earlier choices, then the equation and the conversion, and last the
        // button. It therefore needs a window whose nine rows are open.
        enterSubject();
        clickSex(0);
        choose("cboMeq", kMaleEquations[0]);
        choose("cboBdbfeq", "Siri");
        click("Command1");
        // Ensures that later steps really start from a good result; without it, failedAnalysis()
        // could find the boxes unchanged merely because they had been empty all along.
        QCOMPARE(get<TextBox>("txtResults")->text(), QStringLiteral("12.2826"));
    }

private slots:
    void init()
    {
        // Fixes the decimal point and number format, so texts such as "75.555" and "12.2826" mean
        // the same on a machine with a decimal comma. It is set before the window is created, so
        // the window is built under it.
        QLocale::setDefault(QLocale::c());
        w_ = std::make_unique<MainWindow>();
        w_->show();
        w_->activateWindow();
        // Focus exists only in the active window: until it is active, QApplication::focusWidget()
        // is null and the keyboard helpers have no target.
        QVERIFY(QTest::qWaitForWindowActive(w_.get()));
    }

    // Destroys the window after each row, so that the next init() starts from a fresh one.
    void cleanup() { w_.reset(); }

    void startStateMatchesTheTable()
    {
        QCOMPARE(w_->objectName(), QStringLiteral("frmForm1"));
        QCOMPARE(w_->windowTitle(), QStringLiteral("Plimetra"));
        // The table holds seven subject and testing boxes, nine sites and three results, 19 in
        // all. The count catches a box in the window that no row names, which a walk over the
        // table alone would miss.
        QCOMPARE(w_->findChildren<TextBox*>().size(), 19);
        const QStringList wrong = startStateMismatches(*w_);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
        QCOMPARE(QApplication::focusWidget(), get<QWidget>("txtName"));
        // Before the user does anything, the record must equal a default-constructed one,
        // including the remembered box, which is still "none".
        QCOMPARE(describe(w_->record()), describe(SubjectRecord{}));
    }

    // Nothing overlaps, nothing leaves its frame, no text of a list or a limited box is cut.
    void layoutShowsEverythingWhole()
    {
        QStringList wrong;
        for (const QWidget* parent : w_->findChildren<QWidget*>()) {
            // Only the frames and the central widget lay out controls of their own; the insides of
            // lists and boxes are Qt's business.
            if (!qobject_cast<const QGroupBox*>(parent) && parent != w_->centralWidget())
                continue;
            // Direct children only, so the controls compared are siblings and share one coordinate
            // system. With deeper descendants, a frame would appear to overlap its own contents.
            const auto children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            for (const QWidget* a : children) {
                // The containment test applies to the frames; children of the central widget are
                // exempt from it but still take part in the overlap test.
                if (!parent->contentsRect().contains(a->geometry()) &&
                    parent != w_->centralWidget())
                    wrong << a->objectName() + " leaves its frame";
                if (qobject_cast<const QLabel*>(a) && a->width() < a->sizeHint().width())
                    wrong << a->objectName() + " is narrower than its text";
                for (const QWidget* b : children)
                    if (a < b && a->geometry().intersects(b->geometry()))
                        wrong << a->objectName() + " overlaps " + b->objectName();
            }
        }
        // Fill the lists, then check each entry fits the closed list's text field.
        clickSex(0);
        // Asks the style for the rectangle in which a closed list draws its text, as the arrow and
        // the frame take up part of the control's width. The arrow's size varies by style, so a
        // fixed allowance would not do.
        const auto fits = [&wrong](QComboBox* list) {
            QStyleOptionComboBox o;
            o.initFrom(list);
            o.editable = false;
            const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &o,
                                                              QStyle::SC_ComboBoxEditField, list);
            for (int i = 0; i < list->count(); ++i)
                if (list->fontMetrics().horizontalAdvance(list->itemText(i)) > field.width() - 2)
                    wrong << list->objectName() + " cuts " + list->itemText(i);
        };
        fits(get<QComboBox>("cboMeq"));
        fits(get<QComboBox>("cboBdbfeq"));
        // The female list is empty while the male option is set, so the sex has to change before
        // its entries can be measured.
        w_->selectGender(Gender::Female);
        fits(get<QComboBox>("cboFeq"));
        // A box shows its longest text whole (Qt keeps 2 pixels of margin inside the frame).
        for (TextBox* box : w_->findChildren<TextBox*>()) {
            // Free-text boxes such as the name may hold more than they can show and are skipped.
            // The lean mass and fat weight boxes have no limit either, but they hold computed
            // numbers that must be readable.
            if (box->maxLength() == 32767 && box->objectName() != "txtLbm" &&
                box->objectName() != "txtFat")
                continue;
            // The test text is as long as the limit allows, so the age box must show "88". For the
            // two unlimited result boxes an eight-character number stands in, the length of
            // "65.78805".
            const QString longest = box->maxLength() == 32767 ? QStringLiteral("88.88888")
                                                              : QString(box->maxLength(), '8');
            QStyleOptionFrame o;
            o.initFrom(box);
            // initFrom() does not fill in the frame's width, yet the style needs it to work out
            // the inner rectangle. With 0 for a framed box, the room for text would come out too
            // large.
            o.lineWidth =
                box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
            const QRect text = box->style()->subElementRect(QStyle::SE_LineEditContents, &o, box);
            // Takes off the 2 pixels of margin on both sides, 4 in all.
            if (box->fontMetrics().horizontalAdvance(longest) > text.width() - 4)
                wrong << box->objectName() + " cuts " + longest;
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
    }

    void coloursOnScreen_data()
    {
        // "start" leaves the window untouched; the other situations are reached by
        // coloursOnScreen() itself, not by reach().
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QColor>("shown"); // invalid: the system's window colour
        for (const char* list : {"cboMeq", "cboFeq", "cboBdbfeq"})
            QTest::newRow(qPrintable(QStringLiteral("start: %1 shows its grey").arg(list)))
                << "start" << list << InactiveColour;
        QTest::newRow("male: cboMeq shows its yellow") << "male"
                                                       << "cboMeq" << RequiredColour;
        QTest::newRow("male: cboBdbfeq shows its yellow") << "male"
                                                          << "cboBdbfeq" << RequiredColour;
        QTest::newRow("male: the emptied cboFeq shows its grey") << "male"
                                                                 << "cboFeq" << InactiveColour;
        QTest::newRow("male 4-site: the closed cboBdbfeq shows its grey with Siri chosen")
            << "male 4-site"
            << "cboBdbfeq" << InactiveColour;
        QTest::newRow("male 4-site: a closed site box shows its grey")
            << "male 4-site"
            << "txtSub" << InactiveColour;
        QTest::newRow("start: a site box shows its yellow") << "start"
                                                            << "txtSub" << RequiredColour;
        QTest::newRow("Analyze shows its light grey face") << "start"
                                                           << "Command1" << LightGrey;
        QTest::newRow("Results shows its light grey") << "start"
                                                      << "Frame5" << LightGrey;
        QTest::newRow("Body Fat stands on its own light grey") << "start"
                                                               << "Label1" << LightGrey;
        // These labels stand inside the grey "Results" frame but must not take its colour, unlike
        // "Body Fat", which has a grey of its own.
        for (const char* label : {"Label2", "Label3", "Label4", "Label5", "Label6"})
            QTest::newRow(qPrintable(QStringLiteral("%1 keeps the system's colour").arg(label)))
                << "start" << label << QColor();
        QTest::newRow("a result box shows its green") << "start"
                                                      << "txtFat" << ResultColour;
    }

    // Read from the window as drawn: a point of each control's face away from its text.
    void coloursOnScreen()
    {
        QFETCH(QString, situation);
        QFETCH(QString, control);
        QFETCH(QColor, shown);
        // Both other situations need the male option. In the 4-site case the conversion is picked
        // first, because that equation closes the conversion list, and the row wants to see it
        // closed with an entry in it.
        if (situation != "start") {
            clickSex(0);
            if (situation == "male 4-site") {
                choose("cboBdbfeq", "Siri");
                choose("cboMeq", kMaleEquations[1]);
            }
        }
        get<QWidget>("txtName")->setFocus(); // no focus outline on the control read
        QWidget* c = get<QWidget>(qPrintable(control));
        // The point must hit plain background, so it depends on the class: text, arrow, frame line
        // or caption would give another colour than the face.
        QPoint at;
        if (auto* list = qobject_cast<QComboBox*>(c)) {
            QStyleOptionComboBox o;
            o.initFrom(list);
            const QRect arrow = list->style()->subControlRect(QStyle::CC_ComboBox, &o,
                                                              QStyle::SC_ComboBoxArrow, list);
            // Just left of the arrow, where an entry's text seldom reaches, and halfway down,
            // clear of the border.
            at = QPoint(arrow.left() - 5, list->height() / 2);
        } else if (qobject_cast<QLabel*>(c)) {
            at = QPoint(c->width() - 1, 0); // above the last letter
        } else if (qobject_cast<QGroupBox*>(c)) {
            at = QPoint(c->width() - 8, 4); // beside the caption, outside the drawn panel
        } else if (qobject_cast<QLineEdit*>(c)) {
            at = QPoint(c->width() - 5, c->height() / 2);
        } else {
            at = QPoint(8, 8);
        }
        // Renders the window into an image, so the test sees what the style actually paints. A
        // style may ignore a palette entry, in which case the colour set on the control would be
        // right and the one on screen wrong.
        const QImage window = w_->grab().toImage();
        const QColor want =
            shown.isValid() ? shown : QApplication::palette(c).color(QPalette::Window);
        // The point is relative to the control, hence the mapping into window coordinates before
        // the pixel is read.
        QCOMPARE(window.pixelColor(c->mapTo(w_.get(), at)).name(), want.name());
    }

    void tabOrder_data()
    {
        QTest::addColumn<int>("sex"); // -1: none chosen
        QTest::addColumn<QString>("equation");
        QTest::addColumn<QString>("order");
        // Both sex options are stops of their own here, even though they exclude each other.
        const QString head = "txtName txtAge optMale optFemale txtWeight txtId txtDate txtTester "
                             "txtCaliper ";
        const QString sites = "txtTriceps txtBiceps txtSupra txtSub txtMidax txtChest txtAbd "
                              "txtThigh txtCalf ";
        const QString tail = "Command1 Command2 txtResults txtLbm txtFat";
        // Without a sex the three lists are disabled, and Tab skips disabled controls, so the walk
        // goes from the caliper box straight to the sites.
        QTest::newRow("start: the disabled lists are passed over")
            << -1 << "" << head + sites + tail;
        QTest::newRow("male: its list and the conversions")
            << 0 << "" << head + "cboMeq cboBdbfeq " + sites + tail;
        QTest::newRow("female: her list and the conversions")
            << 1 << "" << head + "cboFeq cboBdbfeq " + sites + tail;
        QTest::newRow("male 3-site (C,A,TH): closed sites are passed over")
            << 0 << kMaleEquations[2] << head + "cboMeq cboBdbfeq txtChest txtAbd txtThigh " + tail;
        QTest::newRow("female 4-site: the closed conversion list is passed over")
            << 1 << kFemaleEquations[1]
            << head + "cboFeq txtTriceps txtSupra txtAbd txtThigh " + tail;
    }

    // Tab from txtName walks the whole order once; each box left becomes the remembered box.
    void tabOrder()
    {
        QFETCH(int, sex);
        QFETCH(QString, equation);
        QFETCH(QString, order);
        // The sex is set by a direct call: this test is about the order of the stops, not about
        // the option's click.
        if (sex >= 0)
            w_->selectGender(sex == 0 ? Gender::Male : Gender::Female);
        if (!equation.isEmpty()) {
            choose(sex == 0 ? "cboMeq" : "cboFeq", equation);
            // A failure inside choose() returns from that helper only; going on would walk the tab
            // order of the wrong state and hide the first error.
            if (QTest::currentTestFailed())
                return;
        }
        get<QWidget>("txtName")->setFocus(Qt::OtherFocusReason);
        QStringList walked;
        // The longest order has 25 stops: nine in the head, two lists, nine sites and five in the
        // tail. The limit of 40 leaves room for that and still ends a walk that never comes back
        // to txtName, which then fails in the final comparison.
        for (int i = 0; i < 40; ++i) {
            QWidget* here = QApplication::focusWidget();
            QVERIFY(here);
            // Being back at the first box closes the circle; the test on i lets the walk begin
            // there.
            if (i > 0 && here->objectName() == "txtName")
                break;
            walked << here->objectName();
            QTest::keyClick(here, Qt::Key_Tab);
            // `here` was read before the Tab, so it is the box just left. Options, lists and
            // buttons are not text boxes, and leaving them is not checked.
            if (auto* box = qobject_cast<TextBox*>(here))
                QCOMPARE(w_->record().lastTextBox.data(), box);
        }
        QCOMPARE(walked.join(' '), order);
    }

    void characterLimits_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The limit cuts while typing: of "251" the third key is refused and "25" stays. Likewise
        // the sites keep five characters, so "12.345" becomes "12.34" without rounding.
        QTest::newRow("a third age character") << "txtAge"
                                               << "251"
                                               << "25";
        QTest::newRow("a seventh weight character") << "txtWeight"
                                                    << "75.5551"
                                                    << "75.555";
        for (const char* site : kSiteBoxes)
            QTest::newRow(qPrintable(QStringLiteral("a sixth character in %1").arg(site)))
                << site << "12.345"
                << "12.34";
        // 300 characters are well beyond the limits of the other boxes, so a limit given to the
        // name box by mistake would show.
        QTest::newRow("the name has no limit")
            << "txtName" << QString(300, 'n') << QString(300, 'n');
    }

    void characterLimits()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // Typed key by key, as the point is what the box does with the character over the limit.
        type(qPrintable(box), typed);
        QCOMPARE(get<TextBox>(qPrintable(box))->text(), shown);
    }

    void gating_data()
    {
        // The expected rows follow the order of kSiteCodes. Biceps and calf appear in none of
        // them, since no equation opens these two.
        QTest::addColumn<int>("sex");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("openRows");
        QTest::addColumn<bool>("conversionOpen");
        QTest::newRow("male 7-site") << 0 << kMaleEquations[0] << "T SI SS M C A TH" << true;
        QTest::newRow("female 7-site gates alike")
            << 1 << kFemaleEquations[0] << "T SI SS M C A TH" << true;
        QTest::newRow("male 4-site closes the conversions")
            << 0 << kMaleEquations[1] << "T SI A TH" << false;
        QTest::newRow("female 4-site closes the conversions")
            << 1 << kFemaleEquations[1] << "T SI A TH" << false;
        QTest::newRow("male 3-site (C,A,TH)") << 0 << kMaleEquations[2] << "C A TH" << true;
        QTest::newRow("male 3-site (C,T,SS)") << 0 << kMaleEquations[3] << "T SS C" << true;
        QTest::newRow("female 3-site (T,SI,TH)") << 1 << kFemaleEquations[2] << "T SI TH" << true;
        QTest::newRow("female Pollock & Schmidt (T,SI,A)")
            << 1 << kFemaleEquations[3] << "T SI A" << true;
    }

    // Whatever was chosen before, the entry alone decides the rows and the conversion list;
    // the equation lists, the chosen conversion and every typed text stay.
    void gating()
    {
        QFETCH(int, sex);
        QFETCH(QString, entry);
        QFETCH(QString, openRows);
        QFETCH(bool, conversionOpen);
        const char* list = sex == 0 ? "cboMeq" : "cboFeq";
        const char* label = sex == 0 ? "lblMale" : "lblFemale";
        const QStringList& entries = sex == 0 ? kMaleEquations : kFemaleEquations;
        // Boxes first and the conversion before the equation, because the entry under test may
        // close site rows or the conversion list, and closed controls cannot be typed into or
        // chosen from.
        enterSubject();
        clickSex(sex);
        choose("cboBdbfeq", "Westrate (7-18 yrs)");
        choose(list, entry);
        const QStringList stateAfter = snapshot();
        // Through each other entry first, then this one: the same state as choosing it at once.
        for (const QString& other : entries) {
            // Besides being pointless, choosing the same entry again could fail: choose() wants a
            // sign of movement, and the first entry gives none when it is already chosen.
            if (other == entry)
                continue;
            choose(list, other);
            choose(list, entry);
            QCOMPARE(snapshot(), stateAfter);
        }
        // The fetched column has the same name as the helper and hides it, hence `this->`.
        QCOMPARE(this->openRows(), openRows);
        QCOMPARE(listState("cboBdbfeq", "lblBdbf"), conversionOpen ? "open" : "closed");
        QCOMPARE(get<QComboBox>("cboBdbfeq")->currentText(), QStringLiteral("Westrate (7-18 yrs)"));
        QCOMPARE(listState(list, label), QStringLiteral("open"));
        QCOMPARE(items(list), entries);
        QCOMPARE(listState(sex == 0 ? "cboFeq" : "cboMeq", sex == 0 ? "lblFemale" : "lblMale"),
                 QStringLiteral("closed"));
        // Closed boxes are checked too: closing a row greys it but keeps what was typed.
        for (int i = 0; i < 9; ++i)
            QCOMPARE(get<TextBox>(kSiteBoxes[i])->text(), kSiteInputs[i]);
        // Applying it once more changes nothing.
        w_->applyEquationGating(get<QComboBox>(list));
        QCOMPARE(snapshot(), stateAfter);
    }

    void gatingIgnoresTextsOutsideTheList()
    {
        clickSex(1);
        choose("cboFeq", kFemaleEquations[2]);
        const QStringList before = snapshot();
        auto* female = get<QComboBox>("cboFeq");
        // Set from code, so the list sends no activated signal and the direct call after it is the
        // sole attempt at gating with this text.
        female->setCurrentIndex(-1); // no entry chosen: the empty text
        w_->applyEquationGating(female);
        // The female list holds four entries, so the added one gets index 4. Its text names a real
        // equation of the other list; the rows would change to "C A TH" if the text were looked up
        // without regard to the list.
        female->addItem(kMaleEquations[2]); // a male entry is no entry of the female list
        female->setCurrentIndex(4);
        w_->applyEquationGating(female);
        // A list that is no equation list, and then no list at all: both calls must leave the
        // window as it is.
        w_->applyEquationGating(get<QComboBox>("cboBdbfeq"));
        w_->applyEquationGating(nullptr);
        // Puts the list itself back as it was, entries and index, so that a difference between the
        // snapshots can come only from the gating calls.
        female->removeItem(4);
        female->setCurrentIndex(2);
        QCOMPARE(snapshot(), before);
    }

    void sexChoice_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<int>("sex");
        // Seven situations with two sexes make 14 pairs. Five are left out because the sex is
        // already set, so nine rows remain; "start" and "after New Subject" supply two each.
        for (const char* situation :
             {"start", "male chosen", "female chosen", "male 3-site and Siri chosen",
              "female 4-site chosen", "after an analysis", "after New Subject"})
            for (int sex : {0, 1})
                if (setBefore(situation) != sex) // the option already set: no choice
                    QTest::newRow(qPrintable(
                        QStringLiteral("%1, then %2").arg(situation, sex == 0 ? "Male" : "Female")))
                        << QString::fromLatin1(situation) << sex;
    }

    // From any situation a sex choice rebuilds the lists once with nothing chosen, opens every
    // row with its text, and changes nothing else but genderText.
    void sexChoice()
    {
        QFETCH(QString, situation);
        QFETCH(int, sex);
        reach(situation);
        // reach() uses helpers whose failed checks do not end this test, so it has to stop here by
        // itself.
        if (QTest::currentTestFailed())
            return;
        // The focus goes to the option first, so the box it leaves is remembered before.
        get<QWidget>(sex == 0 ? "optMale" : "optFemale")->setFocus(Qt::OtherFocusReason);
        const QStringList resultsBefore = resultTexts();
        // A copy of the record, taken after the focus has moved. Only genderText is altered in it,
        // so the final comparison also shows that equation names, numbers and the remembered box
        // from an earlier analysis survive the sex choice.
        SubjectRecord expected = w_->record();
        expected.genderText = sex == 0 ? "Male" : "Female";

        clickSex(sex);

        const char* own = sex == 0 ? "cboMeq" : "cboFeq";
        const char* other = sex == 0 ? "cboFeq" : "cboMeq";
        QCOMPARE(items(own), sex == 0 ? kMaleEquations : kFemaleEquations);
        // The list is filled but nothing in it is chosen, so the tester has to pick an equation
        // anew after changing the sex.
        QCOMPARE(get<QComboBox>(own)->currentIndex(), -1);
        QCOMPARE(listState(own, sex == 0 ? "lblMale" : "lblFemale"), QStringLiteral("open"));
        QCOMPARE(items(other), QStringList());
        QCOMPARE(listState(other, sex == 0 ? "lblFemale" : "lblMale"), QStringLiteral("closed"));
        QCOMPARE(items("cboBdbfeq"), kConversions);
        QCOMPARE(get<QComboBox>("cboBdbfeq")->currentIndex(), -1);
        QCOMPARE(listState("cboBdbfeq", "lblBdbf"), QStringLiteral("open"));
        // Nine open rows, biceps and calf included: without an equation chosen there is nothing
        // yet to decide which sites are needed.
        QCOMPARE(openRows(), QStringLiteral("T B SI SS M C A TH CF"));
        for (int i = 0; i < 9; ++i)
            QCOMPARE(get<TextBox>(kSiteBoxes[i])->text(), kSiteInputs[i]);
        QCOMPARE(get<TextBox>("txtAge")->text(), QStringLiteral("25"));
        // Results of an earlier analysis stay on display; a sex choice does not clear them.
        QCOMPARE(resultTexts(), resultsBefore);
        QCOMPARE(describe(w_->record()), describe(expected));
    }

    void sexAlreadySetChangesNothing_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<bool>("byKeyboard");
        // Each has a choice that a new sex choice would drop.
        for (const char* situation :
             {"male 3-site and Siri chosen", "female 4-site chosen", "after an analysis"})
            for (bool byKeyboard : {true, false})
                QTest::newRow(qPrintable(QStringLiteral("%1, then %2 on its option")
                                             .arg(situation, byKeyboard ? "Space" : "a click")))
                    << QString::fromLatin1(situation) << byKeyboard;
    }

    // Space or a click on the option already set is no sex choice: the equation chosen, the
    // conversion, the rows and their colours stay, and the next Analyze still runs.
    void sexAlreadySetChangesNothing()
    {
        QFETCH(QString, situation);
        QFETCH(bool, byKeyboard);
        reach(situation);
        if (QTest::currentTestFailed())
            return;
        // Here it is 0 or 1, as the three situations in the data all leave an option set.
        const int sex = setBefore(situation);
        auto* option = get<QRadioButton>(sex == 0 ? "optMale" : "optFemale");
        QVERIFY(option->isChecked());
        // To the option as the tester goes there: Tab from the age box, or the mouse.
        type("txtAge", "25");
        if (byKeyboard) {
            // The options follow the age box in the tab order, Male first: one Tab reaches optMale
            // (sex 0) and two reach optFemale (sex 1).
            for (int i = 0; i <= sex; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(option));
        }
        const QStringList before = snapshot();
        SubjectRecord expected = w_->record();
        // With the mouse, the record is read while the age box still has the focus, so the box
        // must be filled in by hand; with the keyboard the Tab has already done so.
        expected.lastTextBox = get<TextBox>("txtAge"); // left by the Tab or the click

        if (byKeyboard)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        else
            QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));

        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(option));
        QCOMPARE(snapshot(), before);
        QCOMPARE(describe(w_->record()), describe(expected));
        // Of the three situations only this one has been analysed, so only here can a second
        // Analyze be expected to give the same texts without a message.
        if (situation == "after an analysis") {
            messages::Recorder boxes;
            const QStringList results = resultTexts();
            click("Command1");
            QCOMPARE(boxes.messages.size(), 0);
            QCOMPARE(resultTexts(), results);
        }
    }

    void wheelOverAnUnfocusedListChangesNothing_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("openAfterTurn"); // the rows once the focused list turns
        // Each expected value follows from one step down the list: male entry 2 becomes 3
        // (C,T,SS), and female entry 1 becomes 2 (T,SI,TH). For the conversion list, Siri gives
        // way to the next entry and the rows keep (C,A,TH).
        QTest::newRow("the male list on (C,A,TH)") << "male 3-site and Siri chosen"
                                                   << "cboMeq"
                                                   << "T SS C";
        QTest::newRow("the female list on the 4-site") << "female 4-site chosen"
                                                       << "cboFeq"
                                                       << "T SI TH";
        QTest::newRow("the conversion list on Siri") << "male 3-site and Siri chosen"
                                                     << "cboBdbfeq"
                                                     << "C A TH";
    }

    // The tester is in a box and the pointer rests on a list: a wheel turn there chooses
    // nothing and gates nothing. Once the list has the focus, the wheel moves its choice.
    void wheelOverAnUnfocusedListChangesNothing()
    {
        QFETCH(QString, situation);
        QFETCH(QString, list);
        QFETCH(QString, openAfterTurn);
        reach(situation);
        if (QTest::currentTestFailed())
            return;
        auto* turned = get<QComboBox>(qPrintable(list));
        // Puts the focus into the age box, away from the list that reach() used last.
        type("txtAge", "25");
        const QStringList before = snapshot();
        const int chosen = turned->currentIndex();
        QSignalSpy activated(turned, &QComboBox::activated);

        // Turns in both directions and several notches at once, four notches down on balance, so
        // that a list reacting to even one of them would most likely end on another entry. The
        // signal count catches a movement that cancels itself out.
        for (int notches : {1, 1, -1, 3})
            QVERIFY(platformwheel::turn(turned, notches));

        QCOMPARE(activated.count(), 0);
        QCOMPARE(QApplication::focusWidget(), get<QWidget>("txtAge"));
        QCOMPARE(snapshot(), before);

        // The counter-check: with the focus on it, the same turn moves the list by one entry. It
        // shows that the turns above did reach the control and were ignored there.
        turned->setFocus(Qt::TabFocusReason);
        QVERIFY(platformwheel::turn(turned, 1));
        QCOMPARE(turned->currentIndex(), chosen + 1);
        QCOMPARE(activated.count(), 1);
        QCOMPARE(openRows(), openAfterTurn);
    }

    void analysis_data()
    {
        QTest::addColumn<int>("sex");
        QTest::addColumn<QString>("conversion"); // chosen before the equation
        QTest::addColumn<QString>("equation");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("fatEquationName");
        // The three texts belong together: 12.2826 % of 75 kg is about 9.2119 kg of fat, which
        // leaves about 65.788 kg. The percentage box has a limit of seven characters, the other
        // two have none.
        QTest::newRow("male 7-site by Siri")
            << 0 << "Siri" << kMaleEquations[0] << QStringList{"12.2826", "65.78805", "9.211946"}
            << "Siri";
        QTest::newRow("male 7-site by Brozek: 12.59423 cut to seven characters")
            << 0 << "Brozek" << kMaleEquations[0] << QStringList{"12.5942"} << "Brozek";
        // The 4-site entry closes the conversion list but leaves "Siri" chosen in it; the empty
        // fat equation name shows that it was not used.
        QTest::newRow("male 4-site ignores the conversion left chosen")
            << 0 << "Siri" << kMaleEquations[1] << QStringList{"13.7369", "64.69732", "10.30268"}
            << "";
        QTest::newRow("female 4-site: 18.15583 cut to seven characters")
            << 1 << "" << kFemaleEquations[1] << QStringList{"18.1558"} << "";
    }

    void analysis()
    {
        QFETCH(int, sex);
        QFETCH(QString, conversion);
        QFETCH(QString, equation);
        QFETCH(QStringList, shown);
        QFETCH(QString, fatEquationName);
        // Must exist before the button is clicked, so that a message raised by the analysis is
        // recorded.
        messages::Recorder boxes;
        enterSubject();
        clickSex(sex);
        // Before the equation, since a 4-site entry would close this list.
        if (!conversion.isEmpty())
            choose("cboBdbfeq", conversion);
        choose(sex == 0 ? "cboMeq" : "cboFeq", equation);
        click("Command1");
        QCOMPARE(boxes.messages.size(), 0);
        // Rows may list fewer than three texts; the comparison covers as many boxes as the row
        // gives, starting with the percentage.
        QCOMPARE(resultTexts().mid(0, shown.size()), shown);
        const SubjectRecord& r = w_->record();
        QCOMPARE(QString::fromStdString(r.densityEquationName), equation);
        QCOMPARE(QString::fromStdString(r.fatEquationName), fatEquationName);
        QCOMPARE(r.ageYears, std::int16_t(25));
        QCOMPARE(r.weightKg, 75.0f);
        // The boxes hold "x" and "?", so a value of 0 with no message shows that the analysis did
        // not try to read them.
        QCOMPARE(r.siteSkinfolds[1], 0.0f); // biceps and calf are never read
        QCOMPARE(r.siteSkinfolds[8], 0.0f);
        QCOMPARE(r.genderText, sex == 0 ? QStringLiteral("Male") : QStringLiteral("Female"));
        // Once more with the same inputs: the same record and boxes.
        const QString first = describe(r);
        // The second run starts with results already in the boxes and the record, so a sum that
        // was added to instead of computed afresh would show up here.
        const QStringList before = snapshot();
        click("Command1");
        QCOMPARE(describe(w_->record()), first);
        QCOMPARE(snapshot(), before);
    }

    void failedAnalysis_data()
    {
        // A step without a sign in it is a control to click, and "box:=n" sets n letters by code.
        // The steps run in order on a window with a finished male 7-site analysis.
        QTest::addColumn<QStringList>("steps"); // box=text typed, or list>entry chosen
        QTest::addColumn<QString>("message");
        const QString invalid =
            "Missing or invalid data entered for age, weight, or skinfold measure";
        QTest::newRow("no equation chosen after a new sex choice")
            << QStringList{"optFemale"} << "Choose a skinfold equation before analyzing.";
        QTest::newRow("no equation chosen on a new subject")
            << QStringList{"Command2", "txtWeight=75"}
            << "Choose a skinfold equation before analyzing.";
        // The male option is already set after the good analysis, and clicking it again is no
        // choice. The detour through Female empties the lists, so that an equation can be chosen
        // with no conversion.
        QTest::newRow("no conversion chosen")
            << QStringList{"optFemale", "optMale", "cboMeq>" + kMaleEquations[2]}
            << "Choose a BD to % BF equation before analyzing.";
        QTest::newRow("letters in the suprailiac box") << QStringList{"txtSupra=abc"} << invalid;
        QTest::newRow("blank age") << QStringList{"txtAge="} << invalid;
        QTest::newRow("blanks in the thigh box") << QStringList{"txtThigh=   "} << invalid;
        QTest::newRow("a lone minus as weight") << QStringList{"txtWeight=-"} << invalid;
        QTest::newRow("a lone point as triceps") << QStringList{"txtTriceps=."} << invalid;
        // The largest single-precision value is about 3.4e38, so 1e39 is a well-formed number that
        // the record's type cannot hold.
        QTest::newRow("1e39 overflows a single as weight")
            << QStringList{"txtWeight=1e39"} << invalid;
        QTest::newRow("1e39 as chest") << QStringList{"txtChest=1e39"} << invalid;
        // Each 1e38 fits into a single by itself; the sum of 7e38 does not. This reaches the
        // overflow in the sum rather than the one in reading a box.
        QTest::newRow("seven sites of 1e38 overflow the sum")
            << QStringList{"txtTriceps=1e38", "txtSupra=1e38", "txtSub=1e38",  "txtMidax=1e38",
                           "txtChest=1e38",   "txtAbd=1e38",   "txtThigh=1e38"}
            << invalid;
        // The equation is valid and differs from the last one analysed, so a record updated before
        // all the inputs had been checked would be caught.
        QTest::newRow("a new equation computed, then a blank weight")
            << QStringList{"cboMeq>" + kMaleEquations[2], "txtWeight="} << invalid;
        QTest::newRow("a 4-site result computed, then letters as weight")
            << QStringList{"cboMeq>" + kMaleEquations[1], "txtWeight=kg"} << invalid;
        QTest::newRow("10,000 characters set into the abdominal box")
            << QStringList{"txtAbd:=10000"} << invalid;
    }

    // After a good analysis: a failing one shows its box and leaves record and boxes untouched.
    void failedAnalysis()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, message);
        completeAnalysis();
        for (const QString& step : steps) {
            // The order of the tests matters: a ":=" step also contains "=", and would be typed as
            // text if the plain sign were looked for first.
            if (step.contains(":=")) {
                const QString name = step.section(":=", 0, 0);
                get<TextBox>(qPrintable(name))
                    ->setText(QString(step.section(":=", 1).toInt(), 'x'));
            } else if (step.contains('=')) {
                // Everything after the sign is the text, blanks included: "txtAge=" empties the
                // box and the thigh row types three spaces.
                type(qPrintable(step.section('=', 0, 0)), step.section('=', 1));
            } else if (step.contains('>')) {
                choose(qPrintable(step.section('>', 0, 0)), step.section('>', 1));
            } else {
                click(qPrintable(step));
            }
            if (QTest::currentTestFailed())
                return;
        }
        get<QWidget>("Command1")->setFocus(); // the box left now is the one the click leaves
        // Record and controls are read after the steps, so what is compared is the effect of the
        // failing click alone.
        const QString record = describe(w_->record());
        const QStringList before = snapshot();
        messages::Recorder boxes;
        click("Command1");
        // Exactly one box: an input that is wrong in several ways must not raise a series of them.
        QCOMPARE(boxes.messages.size(), 1);
        QCOMPARE(boxes.messages[0].title, QStringLiteral("Plimetra Unable To Analyze Data"));
        QCOMPARE(boxes.messages[0].text, message);
        QCOMPARE(boxes.messages[0].icon, QMessageBox::Warning);
        // The message must belong to the main window, not stand without a parent.
        QCOMPARE(boxes.messages[0].parent.data(), static_cast<QWidget*>(w_.get()));
        QCOMPARE(describe(w_->record()), record);
        QCOMPARE(snapshot(), before);
    }

    void newSubject_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("start") << "start";
        QTest::newRow("after an analysis") << "after an analysis";
        QTest::newRow("after a 4-site analysis closed the conversions")
            << "after a 4-site analysis";
    }

    // The button brings back the start state, resets the record but the remembered box, and
    // leaves the focus on the button.
    void newSubject()
    {
        QFETCH(QString, situation);
        if (situation != "start") {
            completeAnalysis();
            if (situation == "after a 4-site analysis") {
                // The 4-site equation is analysed on top of the first result, so New Subject has
                // to reopen the conversion list and the rows as well as clear the boxes.
                choose("cboMeq", kMaleEquations[1]);
                click("Command1");
                QCOMPARE(listState("cboBdbfeq", "lblBdbf"), QStringLiteral("closed"));
            }
            type("txtDate", "21/12");
            // Weight is typed last on purpose: clicking the button then leaves this box, which
            // fixes the remembered box expected below.
            type("txtWeight", "80");
        }
        click("Command2");
        // Uses the same table as the test of the fresh window, so the two states cannot drift
        // apart unnoticed.
        const QStringList wrong = startStateMismatches(*w_);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
        QCOMPARE(QApplication::focusWidget(), get<QWidget>("Command2"));
        SubjectRecord expected;
        // The rest of the expected record is default-constructed. At the start the focus is in the
        // name box, so that is the box the click leaves; otherwise it is the weight box.
        expected.lastTextBox =
            situation == "start" ? get<TextBox>("txtName") : get<TextBox>("txtWeight");
        QCOMPARE(describe(w_->record()), describe(expected));
        // And once more: nothing changes.
        const QStringList after = snapshot();
        // The focus is already on the button, so this click leaves no text box and must find
        // nothing to change.
        click("Command2");
        QCOMPARE(snapshot(), after);
    }
};

#include "tst_mainwindow.moc"
// Hands the class to the test registry; there is no main function here.
PLIMETRA_REGISTER_TEST(TestMainWindow);
