// The Directions window and the two reference windows: every text exactly, the fixed dialog
// frame, the one focus stop, labels that neither overlap nor cut their text, and unloading.
#include "windowtesting.h"

#include "common/appicon.h"
#include "common/twips.h"
#include "reference/textwindow.h"
#include "testregistry.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// One row per label. The window and label strings are object names, used to build the window and
// to find the label in it, so a changed object name breaks the lookup even when the screen looks
// the same.
struct ExpectedLabel
{
    const char* window;
    const char* label;
    // Compared with the bold flag of the label's font. Headings differ from the other labels in
    // nothing else that labelTexts checks.
    bool heading;
    const char* text;
};

// Typed from the window designs: top to bottom, left column first.
const ExpectedLabel kExpected[] = {
    {"frmForm4", "Label1", true, "Body Composition Analysis"},
    {"frmForm4", "Label17", false, "1."},
    {"frmForm4", "Label2", false, "Enter subject information and testing information."},
    {"frmForm4", "Label18", false, "2."},
    {"frmForm4", "Label3", false,
     "Pick equations and enter skinfold measurements.  If Jackson and Pollock 4-site equation is "
     "selected, a BD to %BF equation is not necessary."},
    {"frmForm4", "Label19", false, "3."},
    {"frmForm4", "Label4", false, "Click on Analyze.  To clear all fields click on New Subject."},
    {"frmForm4", "Label5", true, "Body Mass Index"},
    {"frmForm4", "Label20", false, "1."},
    {"frmForm4", "Label6", false,
     "Enter subject weight and height.  Make sure height value is in meters."},
    {"frmForm4", "Label21", false, "2."},
    {"frmForm4", "Label7", false, "Click on Analyze."},
    {"frmForm4", "Label8", true, "Waist to Hip Ratio"},
    {"frmForm4", "Label22", false, "1."},
    {"frmForm4", "Label9", false, "Enter waist and hip circumferences."},
    {"frmForm4", "Label23", false, "2."},
    {"frmForm4", "Label10", false, "Click on Analyze."},
    {"frmForm4", "Label11", true, "Body Surface Area"},
    {"frmForm4", "Label24", false, "1."},
    {"frmForm4", "Label12", false,
     "Enter weight and height.  Make sure height value is in centimeters."},
    {"frmForm4", "Label25", false, "2."},
    {"frmForm4", "Label13", false, "Click on Analyze."},
    {"frmForm4", "Label14", true, "To Print Data"},
    {"frmForm4", "Label26", false, "1."},
    {"frmForm4", "Label15", false, "Click on Print button or Print from the file menu."},
    {"frmForm4", "Label27", false, "2."},
    {"frmForm4", "Label16", false,
     "In order to print BMI, WHR, or BSA data, the BMI, WHR, amd BSA forms must be open or "
     "minimized.  If you close the respective forms, the data will be cleared and not print on the "
     "data sheet."},
    {"frmForm6", "Label1", true, "Jackson and Pollock 7-site (male and female)"},
    {"frmForm6", "Label2", true, "Jackson and Pollock 4-site (male and female)"},
    {"frmForm6", "Label3", true, "Jackson and Pollock 3-site (C,T,SS) (male)"},
    {"frmForm6", "Label4", true, "Jackson and Pollock 3-site (C,A,TH) (male)"},
    {"frmForm6", "Label5", true, "Jackson and Pollock 3-site (T,SI,TH) (female)"},
    {"frmForm6", "Label6", false,
     "Jackson, A.S., Pollock, M.L.  Practical assessment of body composition.  Physician Sport "
     "Med.  13:  76-90, 1985."},
    {"frmForm6", "Label7", true, "Pollock and Schmidt (T,SI,A) (female)"},
    {"frmForm6", "Label8", false,
     "Pollock, M.L., Schmidt, D.H., and Jackson, A.S.  Measurement of cardiorespiratory fitness "
     "and body composition in the clinical setting.  Comprehensive Therapy.  6(9):  12-17, 1980."},
    {"frmForm6", "Label9", true, "Brozek"},
    {"frmForm6", "Label10", false,
     "Brozek, J., Grande, F., Anderson, T., and Keys, A.  Densitometric analysis of body "
     "composition; revision of some quantitative assumptions.  Ann. N.Y. Acad. Sci. 110:  113-140, "
     "1963."},
    {"frmForm6", "Label11", true, "Siri"},
    {"frmForm6", "Label12", false,
     "Siri, W.E.  Body composition from fluid spaces and density.  In Brozek, J. and Henschel, A., "
     "editors:  Techniques for Measuring Body Composition.  Washington, D.C., National Academy of "
     "Science, 223-244, 1961."},
    {"frmForm6", "Label13", true, "Lohman"},
    {"frmForm6", "Label14", false,
     "Lohman, T.G.  Research progress in validation of laboratory methods of assessing body "
     "composition.  Medicine and Science in Sports and Exercise.  16:  596-603, 1984."},
    {"frmForm6", "Label15", true, "Westrate"},
    {"frmForm6", "Label16", false,
     "Westrate, J.A., and Deurenberg, P.  Body composition in children, proposal for a method for "
     "calculating body fat percentage from total body density or skinfold thickness measurements.  "
     "American Journal of Clinical Nutrition.  50:  1104-1115, 1989."},
    {"frmForm10", "Label2", true, "Body Mass Index"},
    {"frmForm10", "Label1", false,
     "American College of Sports Medicine.  ACSM's Guidelines for Exercise Testing and "
     "Prescription 5th Edition.  Baltimore:  Williams and Wilkins, 1995."},
    {"frmForm10", "Label3", false,
     "Jaequier, E.  Energy, obesity, and body weight standards.  American Journal of Clinical "
     "Nutrition.  45:  1035-1047, 1987."},
    {"frmForm10", "Label4", true, "Waist to Hip Ratio"},
    {"frmForm10", "Label5", false,
     "American College of Sports Medicine.  ACSM's Guidelines for Exercise Testing and "
     "Prescription 5th Edition.  Baltimore:  Williams and Wilkins, 1995."},
    {"frmForm10", "Label6", false,
     "Bray, G.A., and Gray, D.S.  Obesity. Part 1-Pathogenesis.  Western Journal of Medicine.  "
     "149:  429-441. 1988"},
    {"frmForm10", "Label7", true, "Body Surface Area"},
    {"frmForm10", "Label8", false,
     "Dubois, D. and Dubois, E.F.  Clinical Calorimetry X.  A formula to estimate the approximate "
     "surface area if height and weight be known.  Arch. Int. Med.  17:  863, 1916."},
    {"frmForm10", "Label9", false,
     "Haycock, G.B., Chir, B., Schwartz, G.J. and Wisotsky, D.  Geometric method for measuring "
     "body surface area:  A height-weight formula validated for infants, children and adults.  "
     "Journal of Pediatrics.  93:  62-66, 1978."},
};

// One row per window. The name selects the branch in makeWindow and must also be the window's
// object name, while the caption doubles as the tag of the data rows and so has to be unique.
struct ExpectedWindow
{
    const char* name;
    const char* caption;
    // At 96 pixels per inch 15 twips make one pixel, so 6375 by 6060 twips come to 425 by 404
    // pixels.
    int clientWidth; // twips
    int clientHeight;
    double closePoints;
    // Repeats the number of kExpected rows for this window on purpose. If a label vanished from
    // both the window and kExpected, the two name lists would still agree and only this count
    // would fail.
    int labelCount;
};

// A further window needs a row here, a branch in makeWindow and its labels in kExpected.
const ExpectedWindow kWindows[] = {
    {"frmForm4", "Directions", 6375, 6060, 9.75, 27},
    {"frmForm6", "Body Fat Equations References", 8325, 5445, 8.25, 16},
    {"frmForm10", "Other References", 8175, 4590, 8.25, 9},
};

// Builds a new window for each call and hands it to the caller. An unknown name gives null, which
// the tests dereference unchecked, so every name in kWindows needs a branch here. A caller that
// closes the window must first release it from the unique_ptr, because closing already deletes it.
std::unique_ptr<QWidget> makeWindow(const QString& name)
{
    if (name == "frmForm4")
        return std::make_unique<reference::DirectionsWindow>();
    if (name == "frmForm6")
        return std::make_unique<reference::EquationReferencesWindow>();
    if (name == "frmForm10")
        return std::make_unique<reference::OtherReferencesWindow>();
    return nullptr;
}

// Shared by the tests that run once per window. The column's name and type must match the
// QFETCH(QString, window) in each of them.
void addWindowRows()
{
    QTest::addColumn<QString>("window");
    for (const ExpectedWindow& w : kWindows)
        QTest::newRow(w.caption) << QString::fromLatin1(w.name);
}

// The reference points into the constant table, so it stays valid for the whole run. The search is
// linear over the rows of kWindows.
const ExpectedWindow& expectedWindow(const QString& name)
{
    for (const ExpectedWindow& w : kWindows)
        if (name == QLatin1String(w.name))
            return w;
    // Ends the program and does not return, which is why no return statement follows the loop.
    qFatal("unknown window");
}

} // namespace

// QtTest calls the private slots, and a slot whose name ends in _data supplies the rows for the
// slot it is named after. The class has no fields: each test builds its own window, so the tests
// can run alone or in any order.
class TestTextWindows : public QObject
{
    Q_OBJECT

private slots:
    void labelTexts_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("heading");
        QTest::addColumn<QString>("text");
        // The tag holds window, label and at most 30 characters of the text. Window and label keep
        // it unique where texts repeat: "Click on Analyze." belongs to Label7, Label10 and Label13
        // of frmForm4.
        for (const ExpectedLabel& e : kExpected)
            QTest::addRow("%s %s is \"%.30s\"", e.window, e.label, e.text)
                << QString::fromLatin1(e.window) << QString::fromLatin1(e.label) << e.heading
                << QString::fromLatin1(e.text);
    }

    // Each text character for character, headings bold and citations and steps regular,
    // all in 8.25-point "MS Sans Serif".
    void labelTexts()
    {
        QFETCH(QString, window);
        QFETCH(QString, label);
        QFETCH(bool, heading);
        QFETCH(QString, text);
        const auto w = makeWindow(window);
        auto* l = w->findChild<QLabel*>(label);
        // A failed check returns from the test function, so the lines below never use a null
        // label.
        QVERIFY2(l, qPrintable(label));
        QCOMPARE(l->text(), text);
        // Plain text keeps QLabel from guessing whether a string is markup.
        QCOMPARE(l->textFormat(), Qt::PlainText);
        // This is the family the font asks for, not the one the system substitutes, so the check
        // also holds on a machine without that font.
        QCOMPARE(l->font().family(), QStringLiteral("MS Sans Serif"));
        // pointSizeF gives -1 for a font sized in pixels, so this also proves that the size was
        // set in points.
        QCOMPARE(l->font().pointSizeF(), 8.25);
        QCOMPARE(l->font().bold(), heading);
    }

    void noLabelBeyondTheList_data() { addWindowRows(); }

    // The window holds exactly the labels of its list, no more.
    void noLabelBeyondTheList()
    {
        QFETCH(QString, window);
        const auto w = makeWindow(window);
        QStringList expected;
        for (const ExpectedLabel& e : kExpected)
            if (window == QLatin1String(e.window))
                expected << QString::fromLatin1(e.label);
        QStringList actual;
        // The search covers nested children too. A label without an object name adds an empty
        // string and makes the comparison fail.
        for (auto* l : w->findChildren<QLabel*>())
            actual << l->objectName();
        // The table is in reading order and findChildren follows the object tree, so both lists
        // are sorted before comparing. Text order puts Label10 before Label2, which does no harm
        // as both sides use it. Duplicates are kept, so two labels of the same name fail.
        expected.sort();
        actual.sort();
        QCOMPARE(actual, expected);
        QCOMPARE(actual.size(), expectedWindow(window).labelCount);
    }

    void fixedDialogFrame_data() { addWindowRows(); }

    // Name, caption, icon and client size; a fixed frame with a close box and no minimise or
    // maximise box; closing deletes the window.
    void fixedDialogFrame()
    {
        QFETCH(QString, window);
        const ExpectedWindow& e = expectedWindow(window);
        const auto w = makeWindow(window);
        QCOMPARE(w->objectName(), window);
        QCOMPARE(w->windowTitle(), QString::fromLatin1(e.caption));
        QVERIFY(w->isWindow());
        const QSize client = twips::size(e.clientWidth, e.clientHeight);
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        QCOMPARE(w->minimumSize(), client);
        QCOMPARE(w->maximumSize(), client);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(w->size(), client);
        const Qt::WindowFlags flags = w->windowFlags();
        // Compares the whole window type. Testing the Qt::Dialog flag alone would also accept
        // Qt::Tool, whose bits include those of Qt::Dialog.
        QCOMPARE(w->windowType(), Qt::Dialog);
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        // Checks only that the attribute is set; closeUnloads checks that the window really goes
        // away.
        QVERIFY(w->testAttribute(Qt::WA_DeleteOnClose));
        // QIcon has no equality operator, so both icons are drawn at 16 pixels and their images
        // compared.
        QCOMPARE(w->windowIcon().pixmap(16).toImage(), programIcon().pixmap(16).toImage());
    }

    void closeButton_data() { addWindowRows(); }

    // "&Close" in bold at the window's size, centred below every label, inside the window.
    void closeButton()
    {
        QFETCH(QString, window);
        const ExpectedWindow& e = expectedWindow(window);
        const auto w = makeWindow(window);
        auto* close = w->findChild<QPushButton*>("Command1");
        QVERIFY(close);
        QCOMPARE(close->text(), QStringLiteral("&Close"));
        QCOMPARE(close->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(close->font().pointSizeF(), e.closePoints);
        QVERIFY(close->font().bold());
        const QRect r = close->geometry();
        QVERIFY(QRect(QPoint(0, 0), w->size()).contains(r));
        // QRect::right() is the last column inside the rectangle, hence the extra 1. In a
        // 425-pixel window an 80-pixel button at 172 ends at column 251, leaving 172 pixels on the
        // left and 173 on the right. One pixel of difference must pass because an odd remainder
        // cannot be split evenly.
        QVERIFY2(qAbs(r.left() - (w->width() - r.right() - 1)) <= 1, "not centred");
        for (auto* l : w->findChildren<QLabel*>())
            QVERIFY2(l->geometry().bottom() < r.top(), qPrintable(l->objectName()));
        // Above the bottom edge by no more than a quarter of the window: it sits at the bottom.
        QVERIFY(r.bottom() > w->height() * 3 / 4);
    }

    void onlyFocusStop_data() { addWindowRows(); }

    // The Close button holds the focus and Tab leaves it there: labels take no focus.
    void onlyFocusStop()
    {
        QFETCH(QString, window);
        const auto w = makeWindow(window);
        // The window must be active first, since QApplication::focusWidget() reports a widget only
        // while one of the program's windows has the keyboard.
        QVERIFY(showActive(w.get()));
        QCOMPARE(tabStops(w.get()), QStringList{"Command1"});
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Command1"));
        // With a single stop, Tab wraps round to the same button. namesAlongTab notes the focus
        // after each press, so three presses give the name three times.
        QCOMPARE(namesAlongTab(3), (QStringList{"Command1", "Command1", "Command1"}));
        // tabStops lists only widgets that accept Tab, so a label that took focus by a click would
        // slip past it; this check catches that.
        for (auto* l : w->findChildren<QLabel*>())
            QCOMPARE(l->focusPolicy(), Qt::NoFocus);
    }

    void labelsShowTheirWholeText_data() { addWindowRows(); }

    // Every label lies inside the window, none overlaps another, a label sized to its text
    // holds it on one line and each fixed block is high enough for its wrapped lines.
    void labelsShowTheirWholeText()
    {
        QFETCH(QString, window);
        const auto w = makeWindow(window);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const QList<QLabel*> labels = w->findChildren<QLabel*>();
        const QRect client(QPoint(0, 0), w->size());
        for (QLabel* l : labels) {
            const QString name = l->objectName();
            QVERIFY2(client.contains(l->geometry()), qPrintable(name));
            const QFontMetrics fm(l->font());
            // Wrapped labels are judged by height at their fixed width, the others by the width of
            // their single line.
            if (l->wordWrap()) {
                QVERIFY2(l->heightForWidth(l->width()) <= l->height(), qPrintable(name));
                // A block lower than two lines would have no reason to wrap.
                QVERIFY2(l->height() >= 2 * fm.lineSpacing(), qPrintable(name));
            } else {
                QVERIFY2(l->width() >= fm.horizontalAdvance(l->text()), qPrintable(name));
                QVERIFY2(l->height() >= fm.height(), qPrintable(name));
            }
            // A label always intersects itself, so it is skipped. Labels that merely touch pass,
            // because intersects needs a shared pixel. Geometry is relative to the parent, so the
            // comparison relies on the labels having the same one.
            for (QLabel* other : labels)
                if (other != l)
                    QVERIFY2(!l->geometry().intersects(other->geometry()),
                             qPrintable(name + " overlaps " + other->objectName()));
        }
    }

    void directionsStepsStandBesideTheirNumbers_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("step");
        // The eleven pairs take in Label17 to Label27, each number once. The plain C strings
        // streamed below are stored as QString, which fits the column type.
        const char* pairs[][2] = {
            {"Label17", "Label2"},  {"Label18", "Label3"},  {"Label19", "Label4"},
            {"Label20", "Label6"},  {"Label21", "Label7"},  {"Label22", "Label9"},
            {"Label23", "Label10"}, {"Label24", "Label12"}, {"Label25", "Label13"},
            {"Label26", "Label15"}, {"Label27", "Label16"}};
        for (const auto& p : pairs)
            QTest::addRow("%s beside %s", p[0], p[1]) << p[0] << p[1];
    }

    // Number and step on one line, the step about 300 twips to the right of the number; the
    // numbers stand at the headings' margin.
    void directionsStepsStandBesideTheirNumbers()
    {
        QFETCH(QString, number);
        QFETCH(QString, step);
        // The window lives on the stack and must not be closed here, as closing would try to
        // delete it.
        reference::DirectionsWindow w;
        auto* n = w.findChild<QLabel*>(number);
        auto* s = w.findChild<QLabel*>(step);
        QVERIFY(n && s);
        QCOMPARE(s->y(), n->y());
        // The 30 twips of slack absorb rounding to whole pixels. At 15 twips per pixel the step
        // may stand 18 to 22 pixels from its number.
        QVERIFY(qAbs(twips::fromPixels(s->x() - n->x()) - 300) <= 30);
        QCOMPARE(n->x(), w.findChild<QLabel*>("Label1")->x());
    }

    // The two long steps wrap inside 5640-twip blocks; every other label is one line.
    void directionsLongStepsAreFixedBlocks()
    {
        reference::DirectionsWindow w;
        const QStringList blocks{"Label3", "Label16"};
        // Checks both directions: the two blocks must wrap and no other label may.
        for (auto* l : w.findChildren<QLabel*>())
            QCOMPARE(l->wordWrap(), blocks.contains(l->objectName()));
        for (const QString& name : blocks) {
            auto* l = w.findChild<QLabel*>(name);
            QCOMPARE(twips::fromPixels(l->width()), 5640);
            // The text needs more than one line at this width, so wrapping is really in use.
            QVERIFY2(l->heightForWidth(l->width()) > QFontMetrics(l->font()).lineSpacing(),
                     qPrintable(name));
        }
    }

    void closeUnloads_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("byButton");
        // Two rows per window, one for each way of closing it.
        for (const ExpectedWindow& w : kWindows) {
            QTest::addRow("%s by its Close button", w.caption)
                << QString::fromLatin1(w.name) << true;
            QTest::addRow("%s by its title bar", w.caption) << QString::fromLatin1(w.name) << false;
        }
    }

    // The Close button and the close box both delete the window.
    void closeUnloads()
    {
        QFETCH(QString, window);
        QFETCH(bool, byButton);
        // The window deletes itself on closing, so the unique_ptr must give it up or it would be
        // deleted twice. The QPointer owns nothing and turns null once the window is destroyed.
        QPointer<QWidget> w = makeWindow(window).release();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        if (byButton)
            QTest::mouseClick(w->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        else
            QVERIFY(w->close());
        // Closing only posts the deletion. No event loop runs between these lines to carry it out,
        // so without this call the pointer would still be set.
        runDeferredDeletes();
        QVERIFY(w.isNull());
    }

    // The two reference windows stand open together; closing one leaves the other.
    void referencesOpenTogether()
    {
        // Owned tracks its window through a QPointer, so its destructor deletes nothing for the
        // window that closed itself and still deletes the one left open.
        Owned<reference::EquationReferencesWindow> equations;
        Owned<reference::OtherReferencesWindow> others;
        equations->show();
        others->show();
        QVERIFY(QTest::qWaitForWindowExposed(equations.get()));
        QVERIFY(QTest::qWaitForWindowExposed(others.get()));
        QTest::mouseClick(equations->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        runDeferredDeletes();
        QVERIFY(equations.pointer().isNull());
        QVERIFY(others.get() && others->isVisible());
        // Reading a label shows that the remaining window kept its contents as well as staying
        // visible.
        QCOMPARE(others->findChild<QLabel*>("Label7")->text(), QStringLiteral("Body Surface Area"));
    }
};

#include "tst_textwindows.moc"
// Registers a factory during static initialisation. The object itself is created in main, after
// the QApplication exists. The macro pastes the class name into a variable name, so it must be a
// plain, unqualified identifier.
PLIMETRA_REGISTER_TEST(TestTextWindows);
