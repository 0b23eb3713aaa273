// The data sheet's drawing order and contents, recorded by a RecordingPrinter, over fake windows
// loaded unseen by a registry-like loader.
#include "printout/datasheet.h"
#include "printout/layout.h"
#include "printout/recordingprinter.h"
#include "printout/windowsource.h"
#include "sheetfixtures.h"
#include "testregistry.h"

#include <QtTest>

using namespace sheettest;

namespace {

// The main window, the fake registry and a record, wired to a RecordingPrinter.
struct Bench
{
    // Members are built in declaration order, so printer exists by the time registry takes the
    // address of its call list. Swapping the two declarations would hand over the address of a
    // member not yet constructed.
    Bench() : registry(&printer.calls) { main = makeFakeWindow("frmForm1"); }
    // Makes a new WindowSource for each run, while the registry and its windows live as long as
    // the bench. A second print() therefore meets the windows the first one loaded.
    printout::PrintResult print()
    {
        printout::WindowSource source(
            *main, [this](const QString& name) { return registry.load(name); },
            [this](printout::RecordField field) { return recordValue(values, field); });
        return printout::printDataSheet(source, printer);
    }
    printout::RecordingPrinter printer;
    FakeRegistry registry;
    std::unique_ptr<QWidget> main;
    // Setting this fills no box: box texts are read from the widgets, so a test that wants both
    // must also call fill() on the main window.
    Values values; // record fields
};

const Values kFullSubject = fullSubject();

// Only the main window's part of a set of values.
Values mainPart(const Values& values)
{
    // The dot in each prefix keeps the match to the whole window name: "frmForm1.txtAge" is kept,
    // "frmForm8.txtWhrhip" is dropped.
    Values part;
    for (auto it = values.begin(); it != values.end(); ++it)
        if (it.key().startsWith("frmForm1.") || it.key().startsWith("record."))
            part.insert(it.key(), it.value());
    return part;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Because the class is defined in a .cpp, its moc output has to be included
// at the end.
class TestLayout : public QObject
{
    Q_OBJECT

private slots:
    // Comparing each order with its index rules out gaps, repeats and swaps. The number of entries
    // is held by sheetCalls, which compares the run with the separately typed sheet.
    void tableIsInDrawingOrder()
    {
        // The walk follows the table, so its entries must run 1 to 89 with the end last.
        for (std::size_t i = 0; i < printout::kLayoutSize; ++i)
            QCOMPARE(printout::kLayout[i].order, int(i) + 1);
        QCOMPARE(printout::kLayout[printout::kLayoutSize - 1].kind,
                 printout::LayoutEntry::Kind::EndDocument);
    }

    void sheetCalls_data()
    {
        QTest::addColumn<Values>("mainValues");  // main window boxes and record
        QTest::addColumn<QStringList>("opened"); // measure windows open before printing
        QTest::addColumn<Values>("measureValues");

        // Empty values still cost their calls: 82 texts at three calls each, 6 lines, 3 pen widths
        // and the end make 256 calls, whatever the values are.
        QTest::newRow("fresh start prints the labels and no value")
            << Values{} << QStringList{} << Values{};
        QTest::newRow("after New Subject the boxes print empty, the record's texts stay")
            << Values{{"record.genderText", "Male"},
                      {"record.densityEquationName", "Jackson & Pollock 7-site"},
                      {"record.fatEquationName", "Brozek"}}
            << QStringList{} << Values{};
        QTest::newRow("a 4-site analysis prints its name after BD: and nothing after BD to %BF:")
            << Values{{"frmForm1.txtResults", "19.5"},
                      {"record.genderText", "Male"},
                      {"record.densityEquationName", "Jackson & Pollock 4-site"},
                      {"record.fatEquationName", ""}}
            << QStringList{} << Values{};
        // expectedCalls appends the text as it stands, so trimming " 72,5 kg " or reformatting its
        // comma anywhere on the way to the printer would fail this row.
        QTest::newRow("texts that are no number print unchanged, blanks and all")
            << Values{{"frmForm1.txtAge", "forty"},
                      {"frmForm1.txtWeight", " 72,5 kg "},
                      {"frmForm1.txtBiceps", "n/a"},
                      {"frmForm1.txtName",
                       "A very long name that runs on to the right over whatever follows"}}
            << QStringList{} << Values{};
        QTest::newRow("a full subject with the three measure windows open")
            << kFullSubject << QStringList{"frmForm7", "frmForm8", "frmForm9"}
            << Values{
                   {"frmForm7.txtBmires", "22.57"},
                   {"frmForm7.txtBmiht", "1.65"}, // not printed: the sheet's height is frmForm9's
                   {"frmForm8.txtWhrwaist", "71"},
                   {"frmForm8.txtWhrhip", "98"},
                   {"frmForm8.txtWhrres", "0.7244898"},
                   {"frmForm9.txtBsaht", "165"},
                   {"frmForm9.txtBsawt", "61.5"},
                   {"frmForm9.txtBsares", "1.676"},
                   {"frmForm9.cboBsa", "Haycock"}};
        // With just frmForm8 open, the run itself has to load frmForm9 and then frmForm7.
        QTest::newRow("waist and hip typed without Analyze print beside an empty ratio")
            << Values{} << QStringList{"frmForm8"}
            << Values{{"frmForm8.txtWhrwaist", "80"}, {"frmForm8.txtWhrhip", "100"}};
    }

    void sheetCalls()
    {
        QFETCH(Values, mainValues);
        QFETCH(QStringList, opened);
        QFETCH(Values, measureValues);

        Bench bench;
        // fill() skips keys whose window part is not the widget's object name, so the "record."
        // entries pass by here and reach the run through bench.values.
        fill(*bench.main, mainValues);
        bench.values = mainValues;
        // Opening through the registry makes the run find these same instances. They are shown so
        // that the visibility check at the end can tell them from windows the run loads.
        for (const QString& name : opened) {
            QWidget* window = bench.registry.load(name);
            fill(*window, measureValues);
            window->show();
        }
        // Drops the loads made by the setup above, leaving the log to the run alone.
        bench.registry.loads.clear();

        const printout::PrintResult result = bench.print();

        QVERIFY(result.printed);
        // Orders start at 1, so 0 can stand for no failed entry.
        QCOMPARE(result.failedOrder, 0);
        Values all = mainValues;
        for (auto it = measureValues.begin(); it != measureValues.end(); ++it)
            if (it.key() != "frmForm7.txtBmiht" && it.key() != "frmForm9.txtBsawt")
                all.insert(it.key(), it.value());
        QCOMPARE(bench.printer.calls, expectedCalls(all));
        // Each measure window not open was loaded by the run, unseen, at its first read.
        const QStringList firstReads = {"frmForm9 after setY 2270", "frmForm7 after setY 7720",
                                        "frmForm8 after setY 9880"};
        // The expected loads follow drawing order, not height on the page: frmForm8 is first read
        // for the waist at 9880 (order 71), before the ratio at 9520 (order 74). Each read falls
        // between setY and writeLine, which is why setY is the last call noted.
        QStringList expectedLoads;
        // Window names here are 8 characters long, so left(8) turns "frmForm9 after setY 2270"
        // into "frmForm9".
        for (const QString& load : firstReads)
            if (!opened.contains(load.left(8)))
                expectedLoads << load;
        QCOMPARE(bench.registry.loads, expectedLoads);
        for (const char* name : {"frmForm7", "frmForm8", "frmForm9"}) {
            QWidget* window = bench.registry.window(name);
            QVERIFY2(window, name);
            QCOMPARE(window->isVisible(), opened.contains(name));
        }
    }

    void freshStartLeavesTheListFilledOnceAndUnchosen()
    {
        Bench bench;
        QVERIFY(bench.print().printed);
        auto* list = bench.registry.window("frmForm9")->findChild<QComboBox*>("cboBsa");
        QVERIFY(list);
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->itemText(0), QString("Dubois"));
        QCOMPARE(list->itemText(1), QString("Haycock"));
        QCOMPARE(list->currentIndex(), -1);
        // A second run finds it loaded: the list is not filled again.
        QVERIFY(bench.print().printed);
        // The pointer is still valid because the registry keeps the window until close(). Filling
        // the same list again would give 4 items.
        QCOMPARE(list->count(), 2);
    }

    void printingTwiceGivesTheSameCallsAndLoadsNothingNew()
    {
        Bench bench;
        fill(*bench.main, kFullSubject);
        bench.values = mainPart(kFullSubject);
        QVERIFY(bench.print().printed);
        const QStringList first = bench.printer.calls;
        const QStringList loads = bench.registry.loads;
        QCOMPARE(loads.size(), 3);
        // The first run's calls were copied above; emptying the list leaves the second run's calls
        // to compare with them.
        bench.printer.calls.clear();
        QVERIFY(bench.print().printed);
        QCOMPARE(bench.printer.calls, first);
        QCOMPARE(bench.registry.loads, loads);
    }

    void closedWindowPrintsEmptyAndIsLoadedAgain()
    {
        Bench bench;
        QWidget* whr = bench.registry.load("frmForm8");
        fill(*whr, {{"frmForm8.txtWhrwaist", "80"}});
        whr->show();
        // Closing destroys the window and the typed 80 with it, so whr must not be used from here
        // on. The run gets a new, empty frmForm8.
        bench.registry.close("frmForm8");
        bench.registry.loads.clear();
        QVERIFY(bench.print().printed);
        QCOMPARE(bench.printer.calls, expectedCalls({}));
        // The filter leaves out the loads of frmForm9 and frmForm7, which this run also makes.
        // Equality with a one-item list shows that frmForm8 was loaded exactly once.
        QCOMPARE(bench.registry.loads.filter("frmForm8"), QStringList{"frmForm8 after setY 9880"});
        QVERIFY(!bench.registry.window("frmForm8")->isVisible());
    }

    void failingPrinterStopsAtItsEntry_data()
    {
        QTest::addColumn<int>("order");         // the entry whose call fails
        QTest::addColumn<QString>("operation"); // its first call of this kind fails
        // Names are listed in load order, since the test compares whole lists.
        QTest::addColumn<QStringList>("loaded");

        QTest::newRow("the first set X stops before anything is read")
            << 1 << "setX" << QStringList{};
        QTest::newRow("the heading's output") << 1 << "writeLine" << QStringList{};
        // Orders 1 to 11 take 33 calls, so this setY is call 35 and the read would come just
        // before call 36.
        QTest::newRow("setting Y of the height: frmForm9 is not read yet")
            << 12 << "setY" << QStringList{};
        QTest::newRow("writing the height: frmForm9 was loaded by its read and stays")
            << 12 << "writeLine" << QStringList{"frmForm9"};
        QTest::newRow("the first rule's pen width")
            << 22 << "setPenWidth" << QStringList{"frmForm9"};
        QTest::newRow("the box's pen width") << 54 << "setPenWidth" << QStringList{"frmForm9"};
        // Order 56 has no pen change, so drawLine is its sole call, number 162.
        QTest::newRow("the box's left side") << 56 << "drawLine" << QStringList{"frmForm9"};
        QTest::newRow("writing the index: frmForm7 loaded, frmForm8 not")
            << 60 << "writeLine" << QStringList{"frmForm9", "frmForm7"};
        QTest::newRow("the end of the document, after every read")
            << 89 << "endDocument" << QStringList{"frmForm9", "frmForm7", "frmForm8"};
    }

    void failingPrinterStopsAtItsEntry()
    {
        QFETCH(int, order);
        QFETCH(QString, operation);
        QFETCH(QStringList, loaded);

        QList<int> orders;
        const QStringList all = expectedCalls({}, &orders);
        int failAt = -1;
        // Both tests are needed, as setX occurs in each text entry. For order 12 and "writeLine"
        // the search stops at index 35.
        for (int i = 0; i < all.size() && failAt < 0; ++i)
            if (orders[i] == order && all[i].split(' ').first() == operation)
                failAt = i;
        // Catches a data row naming an operation its entry never makes, before a meaningless call
        // number is passed on.
        QVERIFY(failAt >= 0);
        Bench bench;
        // The printer counts calls from 1 and the list from 0, so index 35 becomes call 36.
        bench.printer.failAtCall(failAt + 1);

        const printout::PrintResult result = bench.print();

        QVERIFY(!result.printed);
        QCOMPARE(result.failedOrder, order);
        QCOMPARE(result.printerName, QString("Recorder"));
        // The failing call is itself recorded, hence failAt + 1 items are expected.
        QCOMPARE(result.message, QString("failed at call %1").arg(failAt + 1));
        // Nothing after the failing call was asked of the printer.
        QCOMPARE(bench.printer.calls, all.mid(0, failAt + 1));
        QStringList loadedNames;
        for (const QString& load : bench.registry.loads)
            loadedNames << load.left(8);
        QCOMPARE(loadedNames, loaded);
        // A failed run leaves the windows it loaded in the registry, still hidden.
        for (const QString& name : loaded)
            QVERIFY(!bench.registry.window(name)->isVisible());
    }

    void failureTextNamesThePrinterAndTheCause()
    {
        printout::PrintResult result;
        result.failedOrder = 89;
        result.printerName = "Office_Laser";
        result.message = "The printer is not accepting jobs.";
        const QString text = printout::printFailureText(result);
        QVERIFY2(text.contains("\"Office_Laser\""), qPrintable(text));
        QVERIFY2(text.contains(result.message), qPrintable(text));
        // With no printer name the text must still give the cause; a fragment is matched, so the
        // wording around it may change.
        result.printerName.clear();
        result.message = "No default printer is set up.";
        QVERIFY(printout::printFailureText(result).contains("default printer"));
    }
};

#include "tst_layout.moc"
PLIMETRA_REGISTER_TEST(TestLayout);
