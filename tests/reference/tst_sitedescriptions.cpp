// The Site Descriptions window: its options and their grid, the description each one puts
// into the box (whole, replacing what was there), keyboard and mouse choice, tab order, and
// a fresh window after closing.
#include "windowtesting.h"

#include "common/appicon.h"
#include "common/colours.h"
#include "common/textbox.h"
#include "common/twips.h"
#include "reference/sitedescriptionswindow.h"
#include "testregistry.h"

#include <QKeySequence>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>

using reference::SiteDescriptionsWindow;

namespace {

// Checks the Site Descriptions window from outside, finding its widgets by object name and working
// them with simulated clicks and keys. The table of expected texts feeds both the row-by-row
// description test and descriptionOf, which the other tests use to look up what the box should
// hold after a choice. The helpers find the options and the box, click an option where it reacts,
// and report which options are set. A typical test builds a window, shows it, chooses an option
// and compares the set options and the box with the expected values. Showing comes before clicks
// and Tab presses, because focus and layout are only settled in a window that is on screen.
struct ExpectedSite
{
    const char* option;
    const char* text;
};

// Typed from the window design, in site order.
const ExpectedSite kDescriptions[] = {
    {"optTriceps",
     "Midline of the posterior aspect of the arm over the triceps muscle at the midway point "
     "between the lateral projection of the acromion process of the scapula and the inferior "
     "margin of the olecranon process of the ulna (vertical fold).  Measure the distance between "
     "the lateral projection of the acromial process and the inferior border of the olecranon "
     "process.  Make the measurement along the lateral side of the upper arm, extending below the "
     "elbow."},
    {"optBiceps", "Midline of the anterior aspect of the arm over the belly of the bicep muscle "
                  "(vertical fold).  The skinfold site is marked 1 cm superior to the line marked "
                  "for the triceps measure on a vertical line joining the anterior border of the "
                  "acromion and the center of the antecubital fossa."},
    {"optSupra", "Measured in the midaxillary line immediately superior to the iliac crest.  An "
                 "oblique skinfold is grasped just posterior to the midaxillary line following the "
                 "natural cleavage of the skin."},
    {"optSub", "Measured on a diagonal inclined infero-laterally approximately 45 degrees to the "
               "horizontal plane in the natural cleavage of the skin.  The skinfold site is taken "
               "just inferior to the inferior angle of the bottom tip of the scapula."},
    {"optMidax", "The measure is taken in the horizontal plane at the level of the xiphi-sternal "
                 "juncion in the midaxillary line."},
    {"optChest", "The measure is taken with its long axis directed to the nipple.  The skinfold is "
                 "picked-up on the anterior axillary fold as high as possible.  The thickness is "
                 "measured 1 cm inferior to this."},
    {"optAbd", "Measure a site 3 cm lateral to the midpoint of the umbilicus and 1 cm inferior to "
               "the umbilicus.  The measure shold be taken in the horizontal plane."},
    {"optThigh", "Measure in the midline of the anterior aspect of the thigh midway between the "
                 "inguinal crease and the proximal border of the patella.  The skinfold should be "
                 "made in the vertical plane."},
    {"optCalf", "The knee on the side to be measured should be flexed about 90 degrees. The level "
                "of the calf circumference is marked on the medial aspect of the calf. The "
                "skinfold should be taken in the vertical plane."},
};

// Searches the table from the top and returns the text of the first entry with that name. An
// unknown name gives a null string.
QString descriptionOf(const QString& option)
{
    for (const ExpectedSite& e : kDescriptions)
        if (option == QLatin1String(e.option))
            return QString::fromLatin1(e.text);
    return {};
}

// This is the order in which Tab visits the options, not their order in the grid: Chest, at the
// head of the third column, comes before Abdominal, at the foot of the second.
const QStringList kSiteOrder{"optTriceps", "optBiceps", "optSupra", "optSub", "optMidax",
                             "optChest",   "optAbd",    "optThigh", "optCalf"};

// Returns null when no option has that name, so a caller that is not sure of the name checks the
// result first.
QRadioButton* option(QWidget* window, const QString& name)
{
    return window->findChild<QRadioButton*>(name);
}

// Only descriptionBox checks this result for null; the other tests take the box's existence for
// granted.
QTextEdit* box(QWidget* window)
{
    return window->findChild<QTextEdit*>("txtSite");
}

// A click in the middle of the option's indicator and caption, where the user aims.
void clickOption(QWidget* window, const QString& name)
{
    // QVERIFY2 returns from this helper only. A missing option is recorded as a failure, but the
    // calling test carries on with its next line.
    QRadioButton* o = option(window, name);
    QVERIFY2(o, qPrintable(name));
    QStyleOptionButton opt;
    // initFrom copies the widget's rectangle, state and font metrics but not its caption, so the
    // text is added by hand. Without it the style would work out the area for a button with no
    // caption.
    opt.initFrom(o);
    opt.text = o->text();
    // A radio button accepts clicks only inside this rectangle. The middle of the widget could
    // miss it when the widget is wider than its indicator and caption.
    const QRect area = o->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &opt, o);
    QTest::mouseClick(o, Qt::LeftButton, {}, area.center());
}

// Collects every set option, not just the first. Comparing the result with a list of one name
// therefore proves both that the option is set and that no other is.
QStringList checkedOptions(QWidget* window)
{
    QStringList names;
    for (auto* o : window->findChildren<QRadioButton*>())
        if (o->isChecked())
            names << o->objectName();
    return names;
}

// Goes through the document by paragraph. A wrapped paragraph is a single block with one
// alignment, so one check covers all the lines it is broken into. The flag is masked out because
// alignment may carry vertical bits as well.
bool everyLineCentred(QTextEdit* edit)
{
    for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next())
        if (!(b.blockFormat().alignment() & Qt::AlignHCenter))
            return false;
    return true;
}

} // namespace

// Each test builds its own window, so no choice or typed text carries over. The window deletes
// itself when closed, so a test that keeps it on the stack must not close it; closingUnloads,
// which does close it, creates it with new.
class TestSiteDescriptions : public QObject
{
    Q_OBJECT

private slots:
    // Caption, icon, fixed frame and client size; closing deletes the window.
    void fixedDialogFrame()
    {
        SiteDescriptionsWindow w;
        QCOMPARE(w.objectName(), QStringLiteral("frmForm3"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Site Descriptions"));
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        QCOMPARE(w.minimumSize(), twips::size(5880, 4260));
        QCOMPARE(w.maximumSize(), twips::size(5880, 4260));
        QCOMPARE(w.windowType(), Qt::Dialog);
        QVERIFY(w.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(w.testAttribute(Qt::WA_DeleteOnClose));
        // QIcon has no comparison operator, so both icons are drawn at the same size and their
        // images compared.
        QCOMPARE(w.windowIcon().pixmap(16).toImage(), programIcon().pixmap(16).toImage());
        auto* close = w.findChild<QPushButton*>("Command1");
        QVERIFY(close);
        QCOMPARE(close->text(), QStringLiteral("&Close"));
        QCOMPARE(close->font().pointSizeF(), 9.75);
        QVERIFY(close->font().bold());
        // Compares the gaps left and right of the button. QRect::right() is the last column inside
        // the rectangle, hence the extra 1: a button 92 wide at x 150 in a window 392 wide has its
        // right edge at 241, and 392 - 241 - 1 = 150. One pixel of difference is allowed because
        // an odd remainder cannot be halved.
        QVERIFY(qAbs(close->x() - (w.width() - close->geometry().right() - 1)) <= 1);
        QVERIFY(close->y() > box(&w)->geometry().bottom());
        QVERIFY(close->geometry().bottom() < w.height());
    }

    // Empty, editable, light grey, bold, centred, wrapping at words, no scroll bars, under the
    // options and nearly as wide as the window.
    void descriptionBox()
    {
        SiteDescriptionsWindow w;
        QTextEdit* t = box(&w);
        QVERIFY(t);
        QVERIFY(t->toPlainText().isEmpty());
        QVERIFY(t->isEnabled());
        QVERIFY(!t->isReadOnly());
        // The box has the inactive colour although it is enabled and takes typing, so the colour
        // must not be read as a sign of its state.
        QCOMPARE(colours::backColour(t), colours::InactiveColour);
        QCOMPARE(t->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(t->font().pointSizeF(), 8.25);
        QVERIFY(t->font().bold());
        QCOMPARE(t->wordWrapMode(), QTextOption::WordWrap);
        QCOMPARE(t->lineWrapMode(), QTextEdit::WidgetWidth);
        QCOMPARE(t->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(t->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(t->size(), twips::size(5430, 2010));
        QCOMPARE(t->y(), twips::toPixels(1500));
        // The box is 5430 twips wide in a window of 5880, which leaves 225 on each side when
        // centred; the pixel of tolerance takes up rounding.
        QVERIFY(qAbs(t->x() - (w.width() - t->geometry().right() - 1)) <= 1);
        for (auto* o : w.findChildren<QRadioButton*>())
            QVERIFY(o->geometry().bottom() < t->y());
    }

    void optionGrid_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("caption");
        // Three values of left occur, one for each column of the grid: 210, 2280 and 4785. Rows
        // count from 1.
        QTest::addColumn<int>("left"); // twips
        QTest::addColumn<int>("row");
        QTest::newRow("triceps heads the first column") << "optTriceps"
                                                        << "Triceps" << 210 << 1;
        QTest::newRow("biceps") << "optBiceps"
                                << "Biceps" << 210 << 2;
        QTest::newRow("suprailiac ends the first column") << "optSupra"
                                                          << "Suprailiac" << 210 << 3;
        QTest::newRow("subscapular heads the second") << "optSub"
                                                      << "Subscapular" << 2280 << 1;
        QTest::newRow("midaxillary") << "optMidax"
                                     << "Midaxillary" << 2280 << 2;
        QTest::newRow("chest heads the third") << "optChest"
                                               << "Chest" << 4785 << 1;
        QTest::newRow("abdominal ends the second") << "optAbd"
                                                   << "Abdominal" << 2280 << 3;
        QTest::newRow("thigh") << "optThigh"
                               << "Thigh" << 4785 << 2;
        QTest::newRow("calf ends the third") << "optCalf"
                                             << "Calf" << 4785 << 3;
    }

    // Place in the grid, caption in bold 8.25 without an access key, not set at the start,
    // and the whole caption visible.
    void optionGrid()
    {
        QFETCH(QString, option);
        QFETCH(QString, caption);
        QFETCH(int, left);
        QFETCH(int, row);
        SiteDescriptionsWindow w;
        // QFETCH has just declared a local variable named option, which hides the helper function;
        // the leading colons reach the function.
        QRadioButton* o = ::option(&w, option);
        QVERIFY(o);
        QCOMPARE(o->text(), caption);
        // An ampersand in the caption would give the option an access key, and mnemonic would then
        // return a key sequence that is not empty.
        QVERIFY(QKeySequence::mnemonic(o->text()).isEmpty());
        QCOMPARE(o->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(o->font().pointSizeF(), 8.25);
        QVERIFY(o->font().bold());
        QVERIFY(!o->isChecked());
        QCOMPARE(o->x(), twips::toPixels(left));
        QVERIFY(o->width() >= o->sizeHint().width());
        // Rows stand about 470 twips apart: row r is r - 1 pitches below the first row.
        QRadioButton* first = ::option(&w, "optTriceps");
        // The distance is taken from the Triceps option, which stands in row 1, and turned from
        // pixels back into twips to be compared with the pitch.
        const int below = twips::fromPixels(o->y() - first->y());
        // The tolerance is 15 twips plus 15 more for each row further down, since rounding to
        // pixels can add up. Row 1 must lie within 15 of 0, row 2 within 30 of 470 and row 3
        // within 45 of 940, that is from 895 to 985.
        QVERIFY2(qAbs(below - (row - 1) * 470) <= (row - 1) * 15 + 15,
                 qPrintable(QString::number(below)));
        QVERIFY(QRect(QPoint(0, 0), w.size()).contains(o->geometry()));
    }

    void descriptions_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("text");
        // One row for each table entry, named after its option, so a failure tells which site's
        // text is wrong.
        for (const ExpectedSite& e : kDescriptions)
            QTest::addRow("%s shows its description", e.option)
                << QString::fromLatin1(e.option) << QString::fromLatin1(e.text);
    }

    // A click on the option sets it alone and puts its description, character for character,
    // into the box, every line centred and the whole of it inside the box.
    void descriptions()
    {
        QFETCH(QString, option);
        QFETCH(QString, text);
        SiteDescriptionsWindow w;
        w.show();
        // The viewport height compared further down is dependable only once the window has been
        // laid out and shown.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        clickOption(&w, option);
        QCOMPARE(checkedOptions(&w), QStringList{option});
        QTextEdit* t = box(&w);
        QCOMPARE(t->toPlainText(), text);
        QVERIFY(everyLineCentred(t));
        // The box has no scroll bars, so text taller than the viewport would be out of sight with
        // no hint that more follows.
        QVERIFY2(t->document()->size().height() <= t->viewport()->height(), "text cut off");
        // A maximum of 0 means there is nothing to scroll to. The hidden bar still keeps its
        // range, so this confirms the height check in another way.
        QCOMPARE(t->verticalScrollBar()->maximum(), 0);
    }

    // "Triceps" puts all 451 characters into the box; "Calf" next replaces them.
    void nextChoiceReplacesTheText()
    {
        SiteDescriptionsWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        clickOption(&w, "optTriceps");
        // The length is also held against a fixed number, so a change of length made alike in the
        // window and in the table still fails.
        QCOMPARE(box(&w)->toPlainText().size(), 451);
        QCOMPARE(box(&w)->toPlainText(), descriptionOf("optTriceps"));
        // The same window is used again on purpose: text added to the old description instead of
        // replacing it would fail the comparison below.
        clickOption(&w, "optCalf");
        QCOMPARE(box(&w)->toPlainText(), descriptionOf("optCalf"));
        QCOMPARE(checkedOptions(&w), QStringList{"optCalf"});
        QVERIFY(everyLineCentred(box(&w)));
    }

    void typedTextIsOverwritten_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("next");
        // An empty first name means that no option is chosen before the typing.
        QTest::newRow("typed into the empty box, then Biceps") << ""
                                                               << "optBiceps";
        QTest::newRow("typed after Chest, then Thigh") << "optChest"
                                                       << "optThigh";
        // A click on an option that is already set does not toggle it. This row therefore fails if
        // the window refills its box only when an option's state changes.
        QTest::newRow("typed after Chest, then Chest again") << "optChest"
                                                             << "optChest";
    }

    // What the user types stays until the next choice, which replaces all of it.
    void typedTextIsOverwritten()
    {
        QFETCH(QString, first);
        QFETCH(QString, next);
        SiteDescriptionsWindow w;
        // Focus needs an active window: focusWidget() returns null while none of the program's
        // windows is active.
        QVERIFY(showActive(&w));
        if (!first.isEmpty())
            clickOption(&w, first);
        QTextEdit* t = box(&w);
        // In a text edit the viewport receives the mouse, while the focus goes to the edit itself,
        // which is why the next line compares with t.
        QTest::mouseClick(t->viewport(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), t);
        // The click may have put the cursor in the middle of a description. Ctrl+End moves it
        // behind the last character, so the typed words become the end of the text.
        QTest::keyClick(t, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(t, "typed 12 mm");
        QVERIFY(t->toPlainText().endsWith("typed 12 mm"));
        clickOption(&w, next);
        QCOMPARE(t->toPlainText(), descriptionOf(next));
    }

    void keyboardChoice_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("option");
        QTest::newRow("Triceps, the first stop") << ""
                                                 << "optTriceps";
        QTest::newRow("Suprailiac") << ""
                                    << "optSupra";
        QTest::newRow("Abdominal, after its column neighbour in the tab order") << ""
                                                                                << "optAbd";
        // By default Qt takes Tab focus away from the other buttons of an exclusive group once one
        // is set. The rows with an option already chosen check that Tab still reaches the rest.
        QTest::newRow("Calf while Triceps is set") << "optTriceps"
                                                   << "optCalf";
        QTest::newRow("Biceps while Thigh is set") << "optThigh"
                                                   << "optBiceps";
    }

    // Tab to the option and Space set it and show its description.
    void keyboardChoice()
    {
        QFETCH(QString, before);
        QFETCH(QString, option);
        SiteDescriptionsWindow w;
        QVERIFY(showActive(&w));
        if (!before.isEmpty())
            clickOption(&w, before);
        // Close is the last stop, so the first Tab comes round to Triceps. From there the count
        // follows the site order: Suprailiac takes 3 presses, Abdominal 7 and Calf 9.
        w.findChild<QPushButton*>("Command1")->setFocus(Qt::TabFocusReason);
        // The cycle has 11 stops, so 12 presses are enough for a full round. The limit ends the
        // loop when Tab never reaches the option, and the comparison below then fails.
        for (int i = 0; i < 12 && QApplication::focusWidget()->objectName() != option; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), option);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(checkedOptions(&w), QStringList{option});
        QCOMPARE(box(&w)->toPlainText(), descriptionOf(option));
    }

    void tabOrder_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::newRow("nothing chosen") << "";
        // With an option set, the remaining eight must stay in the cycle, so the same order is
        // expected as with nothing chosen.
        QTest::newRow("Chest chosen") << "optChest";
        QTest::newRow("Calf chosen") << "optCalf";
    }

    // Tab visits the nine options in site order, then the box, then Close, and comes round.
    void tabOrder()
    {
        QFETCH(QString, chosen);
        SiteDescriptionsWindow w;
        QVERIFY(showActive(&w));
        if (!chosen.isEmpty())
            clickOption(&w, chosen);
        const QStringList cycle = kSiteOrder + QStringList{"txtSite", "Command1"};
        // The list of stops is compared first and then the real path of the focus, so a stop that
        // is listed but skipped by Tab still fails.
        QCOMPARE(tabStops(&w), cycle);
        // Starting on Close makes Triceps the first name expected, and Close itself the eleventh
        // and last.
        w.findChild<QPushButton*>("Command1")->setFocus(Qt::TabFocusReason);
        QCOMPARE(namesAlongTab(cycle.size()), cycle);
        // Tab in the box moves on; it types nothing.
        QCOMPARE(box(&w)->toPlainText(), chosen.isEmpty() ? QString() : descriptionOf(chosen));
    }

    // Choosing a site changes nothing outside the window: not another window's box, its colour
    // or enabled state, not another window's options, and opens no window.
    void touchesNoOtherWindow()
    {
        QWidget other;
        other.setObjectName("otherWindow");
        // The boxes and the option belong to the other window, which destroys them as their parent
        // at the end of the test.
        auto* supra = new TextBox("txtSupra", &other);
        supra->setText("14.5");
        colours::setBackColour(supra, colours::RequiredColour);
        // This box is set up unlike the first, disabled and in the inactive colour, so a change in
        // either direction would show.
        auto* abd = new TextBox("txtAbd", &other);
        abd->setEnabled(false);
        colours::setBackColour(abd, colours::InactiveColour);
        // Options exclude one another only among those with the same parent, so this one should
        // stay set whatever is clicked in the window under test.
        auto* male = new QRadioButton("Male", &other);
        male->move(0, 60);
        male->setChecked(true);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));

        SiteDescriptionsWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Taken after both windows are shown, so that only a window opened or closed by the clicks
        // can make the lists differ.
        const QWidgetList windowsBefore = QApplication::topLevelWidgets();
        // The two sites clicked are the ones whose names match the other window's boxes, where a
        // mix-up between windows would show.
        clickOption(&w, "optSupra");
        clickOption(&w, "optAbd");
        QCOMPARE(box(&w)->toPlainText(), descriptionOf("optAbd"));

        QCOMPARE(supra->text(), QStringLiteral("14.5"));
        QCOMPARE(colours::backColour(supra), colours::RequiredColour);
        QVERIFY(supra->isEnabled());
        QVERIFY(abd->text().isEmpty());
        QVERIFY(!abd->isEnabled());
        QCOMPARE(colours::backColour(abd), colours::InactiveColour);
        QVERIFY(male->isChecked());
        QCOMPARE(QApplication::topLevelWidgets(), windowsBefore);
    }

    void closingUnloads_data()
    {
        QTest::addColumn<bool>("byButton");
        QTest::newRow("by the Close button") << true;
        QTest::newRow("by the title bar's close box") << false;
    }

    // Closing deletes the window with its choice and text; the next one starts empty.
    void closingUnloads()
    {
        QFETCH(bool, byButton);
        // QPointer turns null when its object is destroyed, which lets the test see the deletion
        // without touching freed memory.
        QPointer<SiteDescriptionsWindow> w = new SiteDescriptionsWindow;
        QVERIFY(showActive(w));
        clickOption(w, "optMidax");
        QTest::keyClicks(box(w), " and more");
        if (byButton)
            QTest::mouseClick(w->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        else
            QVERIFY(w->close());
        // Closing only schedules the deletion. The pointer would still be set here if the pending
        // deletes were not carried out first.
        runDeferredDeletes();
        QVERIFY(w.isNull());

        // Built after the first window is gone, so a choice or text kept anywhere outside that
        // window would turn up here.
        Owned<SiteDescriptionsWindow> fresh;
        QVERIFY(checkedOptions(fresh.get()).isEmpty());
        QVERIFY(box(fresh.get())->toPlainText().isEmpty());
    }
};

#include "tst_sitedescriptions.moc"
PLIMETRA_REGISTER_TEST(TestSiteDescriptions);
