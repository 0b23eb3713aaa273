// Results too small for their boxes, typed at the keyboard into the main window and the body
// mass index window: what each box shows, and the data sheet, drawn into a PDF file and read
// back, printing just that.
#include "app/appwindows.h"
#include "app/mainwindow.h"
#include "app/printcommand.h"
#include "app/windowregistry.h"
#include "common/messages.h"
#include "common/numbers.h"
#include "measures/values.h"
#include "printout/datasheet.h"
#include "printout/pdfpageprinter.h"
#include "sheetcheck.h"
#include "testregistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPageLayout>
#include <QTemporaryDir>
#include <QtTest>

using namespace sheettest;

namespace {

// One skinfold box by object name and the text to type into it. Both pointers refer to string
// literals, so nothing has to be freed.
struct SiteEntry
{
    const char* box;
    const char* text;
};

// The keyboard only: Tab to a control, type over a box's text, step through a list.
struct Keyboard
{
    // Tabs forward from the focused control until `name` has the focus.
    static bool tabTo(const char* name)
    {
        // The focus is looked at before Tab is pressed, so a control that already has it gets no
        // key. The limit ends the search for a control that is disabled or absent, which Tab would
        // otherwise circle past for ever.
        for (int i = 0; i < 60; ++i) {
            QWidget* focus = QApplication::focusWidget();
            if (focus && focus->objectName() == QLatin1String(name))
                return true;
            QTest::keyClick(focus ? focus : QApplication::activeWindow(), Qt::Key_Tab);
        }
        return false;
    }
    // Tab into a box selects its text: typing replaces it.
    static void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    // Works on whatever tabTo left focused, and returns false if that is not a list.
    static bool choose(const QString& text)
    {
        auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
        if (!list)
            return false;
        // Home gives a known start, so Down alone can reach any entry: the third takes two
        // presses. A text that is not in the list uses up the count and ends in false.
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < list->count() && list->currentText() != text; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        return list->currentText() == text;
    }
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
};

// Must succeed before any key is sent, because Qt reports a focus widget just for the active
// window. False means the window did not become active in time.
bool showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

} // namespace

// Needed for the "sites" column, and placed after the anonymous namespace closes because the macro
// has to be used at global scope.
Q_DECLARE_METATYPE(QList<SiteEntry>)

class TestResultSheet : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the rows. The typed 5.7 and the expected texts use a decimal point, which
    // must not depend on the locale of the machine.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void tinyResultsOnScreenAndSheet_data()
    {
        // The equation and conversion texts have to match the list entries letter for letter, as
        // they are used both to choose the entry and to check the sheet.
        QTest::addColumn<bool>("female");
        QTest::addColumn<QString>("equation");
        QTest::addColumn<QString>("conversion");
        QTest::addColumn<QList<SiteEntry>>("sites");
        QTest::addColumn<QString>("age");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("percentFat"); // the record's value, by formatNumber
        QTest::addColumn<QStringList>("shown");  // Body Fat, Lean Body Mass, Adipose Weight

        // Body fat of 7.243095E-05 percent of 30 kg is 2.172929E-05 kg, leaving 29.99998 kg lean.
        // Just the percentage is shortened for its box; the adipose weight keeps all its digits.
        QTest::newRow("female 3-site (T,SI,TH), Westrate, age 9: 7.243095E-05 shows 7.2E-05")
            << true << "Jackson & Pollock 3-site (T,SI,TH)"
            << "Westrate (7-18 yrs)"
            << QList<SiteEntry>{{"txtTriceps", "5"}, {"txtSupra", "5.7"}, {"txtThigh", "6"}} << "9"
            << "30"
            << "7.243095E-05" << QStringList{"7.2E-05", "29.99998", "2.172929E-05"};
        // A negative percentage makes the lean mass exceed the weight: 75.00007 kg out of 75. The
        // minus sign costs a digit, since -9.2E-05 would be one character longer than 7.2E-05.
        QTest::newRow("male 3-site (C,A,TH), Lohman, age 39: -9.155273E-05 shows -9E-05")
            << false << "Jackson & Pollock 3-site (C,A,TH)"
            << "Lohman (8-12 yrs)"
            << QList<SiteEntry>{{"txtChest", "5"}, {"txtAbd", "8.5"}, {"txtThigh", "6"}} << "39"
            << "75"
            << "-9.155273E-05" << QStringList{"-9E-05", "75.00007", "-6.866455E-05"};
    }

    void tinyResultsOnScreenAndSheet()
    {
        QFETCH(bool, female);
        QFETCH(QString, equation);
        QFETCH(QString, conversion);
        QFETCH(QList<SiteEntry>, sites);
        QFETCH(QString, age);
        QFETCH(QString, weight);
        QFETCH(QString, percentFat);
        QFETCH(QStringList, shown);

        messages::Recorder boxes;
        // Declared before the registry that is handed it, so it is destroyed after the registry.
        measures::MeasureValues values;
        WindowRegistry registry;
        registerProgramWindows(registry, values);
        MainWindow main;
        QVERIFY(showActive(&main));

        QVERIFY(Keyboard::tabTo("txtAge"));
        Keyboard::type(age);
        QVERIFY(Keyboard::tabTo(female ? "optFemale" : "optMale"));
        Keyboard::press(Qt::Key_Space);
        QVERIFY(Keyboard::tabTo("txtWeight"));
        Keyboard::type(weight);
        // The equation is chosen before the sites are typed, because an equation can close site
        // boxes and Tab does not stop at a disabled one.
        QVERIFY(Keyboard::tabTo(female ? "cboFeq" : "cboMeq"));
        QVERIFY(Keyboard::choose(equation));
        QVERIFY(Keyboard::tabTo("cboBdbfeq"));
        QVERIFY(Keyboard::choose(conversion));
        for (const SiteEntry& site : sites) {
            QVERIFY2(Keyboard::tabTo(site.box), site.box);
            Keyboard::type(QString::fromLatin1(site.text));
        }
        Keyboard::press(Qt::Key_A, Qt::AltModifier);
        auto* results = main.findChild<QLineEdit*>("txtResults");
        auto* lbm = main.findChild<QLineEdit*>("txtLbm");
        auto* fat = main.findChild<QLineEdit*>("txtFat");
        QVERIFY(results && lbm && fat);
        QTRY_VERIFY(!results->text().isEmpty()); // the access key clicks a moment later
        QVERIFY(boxes.messages.isEmpty());
        // The record keeps the full value and the box alone is shortened, so the two are compared
        // with different texts.
        QCOMPARE(numbers::formatNumber(main.record().percentFat), percentFat);
        QCOMPARE((QStringList{results->text(), lbm->text(), fat->text()}), shown);
        // The adipose weight is wider than its box: its first characters are the ones in view.
        fat->repaint();
        // Confirms the premise: if the text fitted its box, the caret checks below would prove
        // nothing.
        QVERIFY(fat->fontMetrics().horizontalAdvance(fat->text()) > fat->contentsRect().width());
        // QLineEdit settles its scroll offset while painting, hence the repaint before this query.
        // Position 0 alone would not do: in a box scrolled to its end, the caret at 0 lies left of
        // the visible area.
        const QRect caret = fat->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        QCOMPARE(fat->cursorPosition(), 0);
        QVERIFY2(caret.center().x() >= 0 && caret.center().x() < fat->width() / 4,
                 qPrintable(QString::number(caret.center().x())));

        // The body mass index of 70 kg at 1750 m (millimetres typed for metres), by keyboard.
        registry.openWindow("frmForm7");
        QWidget* bmi = registry.window("frmForm7");
        // Activated again, so that the following keys go to this window and not to the main one.
        QVERIFY(bmi && showActive(bmi));
        QVERIFY(Keyboard::tabTo("txtBmiwt"));
        Keyboard::type("70");
        QVERIFY(Keyboard::tabTo("txtBmiht"));
        Keyboard::type("1750");
        Keyboard::press(Qt::Key_A, Qt::AltModifier);
        auto* index = bmi->findChild<QLineEdit*>("txtBmires");
        QVERIFY(index);
        // 70 / (1750 x 1750) is 2.2857E-05, of which the box shows one digit.
        QTRY_COMPARE(index->text(), QStringLiteral("2E-05"));

        // The sheet prints what the boxes show.
        QTemporaryDir folder;
        const QString pdf = folder.filePath("sheet.pdf");
        const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                             QMarginsF(10, 10, 10, 10), QPageLayout::Point);
        const int dpi = 600;
        printout::PdfPagePrinter page;
        QVERIFY2(page.open(pdf, a4, dpi), qPrintable(page.message()));
        const printout::PrintResult result = printDataSheetCommand(main, registry, page);
        QVERIFY2(result.printed, qPrintable(result.message));
        QVERIFY(boxes.messages.isEmpty());

        Values expected;
        // Gathered after printing, because printing loads the measure windows that were not open
        // and the registry has no window for them before. The main window is not in the registry
        // and is taken directly.
        for (auto it = sheetControls().begin(); it != sheetControls().end(); ++it) {
            QWidget* window = it.key() == "frmForm1" ? &main : registry.window(it.key());
            for (const QString& name : it.value())
                if (auto* box = window ? window->findChild<QLineEdit*>(name) : nullptr)
                    expected.insert(it.key() + '.' + name, box->text());
        }
        // These three checks make sure the loop really found the boxes and their shortened texts;
        // an empty set of expectations must not pass.
        QCOMPARE(expected.value("frmForm1.txtResults"), shown[0]);
        QCOMPARE(expected.value("frmForm1.txtFat"), shown[2]);
        QCOMPARE(expected.value("frmForm7.txtBmires"), QStringLiteral("2E-05"));
        // Sex and equation names are no box texts, so they are added from the row's own choices.
        expected.insert("record.genderText", female ? "Female" : "Male");
        expected.insert("record.densityEquationName", equation);
        expected.insert("record.fatEquationName", conversion);

        // The printer object still exists here, so the file has to be complete once the print
        // command returns.
        const PdfPage read = readPdfWords(pdf);
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        const QMarginsF margins = a4.margins(QPageLayout::Point);
        const QStringList problems = checkSheetWords(read, expected, margins.left(), margins.top());
        // All problems are joined into one message, so a single run shows every misplaced or wrong
        // word found.
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        registry.closeAll();
    }
};

#include "tst_resultsheet.moc"
PLIMETRA_REGISTER_TEST(TestResultSheet);
