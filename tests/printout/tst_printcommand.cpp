// File > Print over the program's own windows: the main window driven like a tester would, the
// registry that loads the three measure windows unseen, a RecordingPrinter for the page.
#include "app/appwindows.h"
#include "app/mainwindow.h"
#include "app/printcommand.h"
#include "app/windowregistry.h"
#include "common/messages.h"
#include "measures/values.h"
#include "printout/datasheet.h"
#include "printout/recordingprinter.h"
#include "sheetfixtures.h"
#include "testregistry.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace sheettest;

namespace {
// Set in the process that runs one case with no CUPS to reach.
constexpr char kNoCupsChild[] = "PLIMETRA_TEST_NO_CUPS_CHILD";
} // namespace

namespace {

struct App
{
    App()
    {
        registerProgramWindows(registry, values);
        QObject::connect(&registry, &WindowRegistry::windowLoaded, &registry,
                         [this](const QString& name, QWidget*) {
                             loads << name + " after " +
                                          (printer.calls.isEmpty() ? QString()
                                                                   : printer.calls.constLast());
                         });
    }
    ~App() { registry.closeAll(); }

    QLineEdit* box(const QString& window, const char* name)
    {
        QWidget* w = window == "frmForm1" ? &main : registry.window(window);
        return w ? w->findChild<QLineEdit*>(name) : nullptr;
    }

    // Clicks into the box and types, as a tester does.
    void type(const QString& window, const char* name, const QString& text)
    {
        QLineEdit* target = box(window, name);
        QVERIFY2(target, name);
        QVERIFY2(target->isEnabled(), name);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(target, text);
    }

    // Steps through the list with the Down key, as a tester does, until `text` is chosen.
    void choose(QWidget* window, const char* listName, const QString& text)
    {
        auto* list = window->findChild<QComboBox*>(listName);
        QVERIFY2(list && list->isEnabled(), listName);
        QVERIFY2(list->findText(text) >= 0, qPrintable(text));
        list->setFocus();
        for (int i = 0; i < list->count() && list->currentText() != text; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentText(), text);
    }

    printout::PrintResult print() { return printDataSheetCommand(main, registry, printer); }

    measures::MeasureValues values;
    WindowRegistry registry;
    MainWindow main;
    printout::RecordingPrinter printer;
    QStringList loads;
};

// The texts of the main window's boxes, keyed as the expected sheet names them.
Values mainBoxes(App& app)
{
    Values values;
    for (const QString& name : sheetControls().value("frmForm1"))
        values.insert("frmForm1." + name, app.box("frmForm1", qPrintable(name))->text());
    return values;
}

} // namespace

class TestPrintCommand : public QObject
{
    Q_OBJECT

private slots:
    void freshStartPrintsLabelsAndLoadsTheMeasureWindowsUnseen()
    {
        messages::Recorder boxes;
        App app;
        const printout::PrintResult result = app.print();
        QVERIFY(result.printed);
        QCOMPARE(app.printer.calls, expectedCalls({}));
        QCOMPARE(app.loads, (QStringList{"frmForm9 after setY 2270", "frmForm7 after setY 7720",
                                         "frmForm8 after setY 9880"}));
        for (const char* name : {"frmForm7", "frmForm8", "frmForm9"}) {
            QWidget* window = app.registry.window(name);
            QVERIFY2(window, name);
            QVERIFY2(!window->isVisible(), name);
        }
        auto* list = app.registry.window("frmForm9")->findChild<QComboBox*>("cboBsa");
        QVERIFY(list);
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->itemText(0), QString("Dubois"));
        QCOMPARE(list->itemText(1), QString("Haycock"));
        QCOMPARE(list->currentIndex(), -1);
        QVERIFY(boxes.messages.isEmpty());

        // Opened afterwards, the body surface area window is the loaded one, its list not
        // filled again; a second sheet is the same and loads nothing.
        app.registry.openWindow("frmForm9");
        QVERIFY(app.registry.window("frmForm9")->isVisible());
        QCOMPARE(list->count(), 2);
        app.printer.calls.clear();
        QVERIFY(app.print().printed);
        QCOMPARE(app.printer.calls, expectedCalls({}));
        QCOMPARE(app.loads.size(), 3);
    }

    void fourSiteAnalysisThenNewSubject()
    {
        messages::Recorder boxes;
        App app;
        app.main.show();
        app.main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&app.main));

        auto* male = app.main.findChild<QRadioButton*>("optMale");
        QVERIFY(male);
        QTest::mouseClick(male, Qt::LeftButton);
        // Typed while every site is open; the 4-site equation then closes the calf, whose text
        // prints as it stands.
        app.type("frmForm1", "txtCalf", "n/a");
        app.choose(&app.main, "cboMeq", "Jackson & Pollock 4-site");
        QVERIFY(!app.box("frmForm1", "txtCalf")->isEnabled());
        app.type("frmForm1", "txtName", "Sam Tester");
        app.type("frmForm1", "txtAge", "30");
        app.type("frmForm1", "txtWeight", "80");
        for (const char* site :
             {"txtTriceps", "txtSupra", "txtAbd", "txtThigh", "txtChest", "txtSub", "txtMidax"}) {
            QLineEdit* b = app.box("frmForm1", site);
            if (b->isEnabled())
                app.type("frmForm1", site, "12");
        }
        QTest::mouseClick(app.main.findChild<QPushButton*>("Command1"), Qt::LeftButton);
        QVERIFY2(boxes.messages.isEmpty(), "the analysis failed");
        QVERIFY(!app.box("frmForm1", "txtResults")->text().isEmpty());

        QVERIFY(app.print().printed);
        Values expected = mainBoxes(app);
        QCOMPARE(expected.value("frmForm1.txtCalf"), QString("n/a"));
        expected.insert("record.genderText", "Male");
        expected.insert("record.densityEquationName", "Jackson & Pollock 4-site");
        expected.insert("record.fatEquationName", "");
        QCOMPARE(app.printer.calls, expectedCalls(expected));

        // New Subject forgets the subject: the next sheet carries neither the boxes nor the
        // previous subject's sex and equation.
        QTest::mouseClick(app.main.findChild<QPushButton*>("Command2"), Qt::LeftButton);
        app.printer.calls.clear();
        QVERIFY(app.print().printed);
        QCOMPARE(app.printer.calls, expectedCalls({}));
    }

    void openMeasureWindowsPrintWhatTheyHold()
    {
        messages::Recorder boxes;
        App app;
        app.registry.openWindow("frmForm8");
        app.registry.openWindow("frmForm9");
        app.type("frmForm8", "txtWhrwaist", "80"); // no Analyze: the ratio stays empty
        app.type("frmForm8", "txtWhrhip", "100");
        app.type("frmForm9", "txtBsawt", "70");
        app.type("frmForm9", "txtBsaht", "175");
        app.choose(app.registry.window("frmForm9"), "cboBsa", "Haycock");
        app.loads.clear();

        QVERIFY(app.print().printed);
        QCOMPARE(app.printer.calls, expectedCalls({{"frmForm8.txtWhrwaist", "80"},
                                                   {"frmForm8.txtWhrhip", "100"},
                                                   {"frmForm9.txtBsaht", "175"},
                                                   {"frmForm9.cboBsa", "Haycock"}}));
        QCOMPARE(app.loads, QStringList{"frmForm7 after setY 7720"});

        // Closed, the window has discarded its texts: it prints empty and is loaded again.
        app.registry.closeWindow("frmForm8");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.printer.calls.clear();
        QVERIFY(app.print().printed);
        QCOMPARE(app.printer.calls,
                 expectedCalls({{"frmForm9.txtBsaht", "175"}, {"frmForm9.cboBsa", "Haycock"}}));
        QCOMPARE(app.loads.last(), QString("frmForm8 after setY 9880"));
        QVERIFY(!app.registry.window("frmForm8")->isVisible());
    }

    void printerFailureShowsOneBoxAndTheProgramGoesOn()
    {
        messages::Recorder boxes;
        App app;
        // The printer fails at the writing of the body mass index (order 60).
        const QStringList all = expectedCalls({});
        const int writeIndex = int(all.indexOf("setX 3960")) + 2;
        app.printer.failAtCall(writeIndex + 1);

        const printout::PrintResult result = app.print();

        QVERIFY(!result.printed);
        QCOMPARE(result.failedOrder, 60);
        QCOMPARE(boxes.messages.size(), 1);
        QCOMPARE(boxes.messages[0].title, messages::kPrintFailedTitle);
        QCOMPARE(boxes.messages[0].icon, QMessageBox::Warning);
        QVERIFY(boxes.messages[0].text.contains("\"Recorder\""));
        QCOMPARE(boxes.messages[0].parent.data(), static_cast<QWidget*>(&app.main));
        // frmForm9 and frmForm7 were read before the failure and stay loaded, hidden.
        QCOMPARE(app.loads.size(), 2);
        QVERIFY(app.registry.window("frmForm7") && !app.registry.window("frmForm7")->isVisible());
        QVERIFY(!app.registry.window("frmForm8"));

        // The next print runs whole.
        app.printer.failAtCall(0);
        app.printer.calls.clear();
        QVERIFY(app.print().printed);
        QCOMPARE(app.printer.calls, all);
        QCOMPARE(boxes.messages.size(), 1);
    }

    void defaultPrinterComesFromThePrinterModule()
    {
        // libcups keeps the first server it reached for the whole process, so the case runs in
        // a process of its own that starts with no CUPS server, client set-up or lpoptions to
        // find: the module's printer finds no default printer.
        if (qEnvironmentVariableIsEmpty(kNoCupsChild)) {
            QTemporaryDir nothing;
            QVERIFY(nothing.isValid());
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            for (const char* name : {"LPDEST", "PRINTER", "CUPS_USER", "IPP_PORT"})
                env.remove(QString::fromLatin1(name));
            env.insert("CUPS_SERVER", nothing.filePath("no-server.sock"));
            env.insert("CUPS_SERVERROOT", nothing.path());
            env.insert("HOME", nothing.path());
            env.insert("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + nothing.filePath("no-bus"));
            env.insert(kNoCupsChild, "1");
            QProcess child;
            child.setProcessEnvironment(env);
            child.setProcessChannelMode(QProcess::MergedChannels);
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("defaultPrinterComesFromThePrinterModule")});
            QVERIFY2(child.waitForFinished(120000), qPrintable(child.errorString()));
            const QString output = QString::fromUtf8(child.readAll());
            QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                     qPrintable(output));
            QVERIFY2(output.contains(
                         "PASS   : TestPrintCommand::defaultPrinterComesFromThePrinterModule()"),
                     qPrintable(output));
            return;
        }
        messages::Recorder boxes;
        App app;

        setPrinterModuleFolder(QStringLiteral(PLIMETRA_PRINTER_MODULE_DIR));
        printDataSheetCommand(app.main, app.registry);
        QCOMPARE(boxes.messages.size(), 1);
        QCOMPARE(boxes.messages[0].title, messages::kPrintFailedTitle);
        QVERIFY2(boxes.messages[0].text.contains("No print server is answering"),
                 qPrintable(boxes.messages[0].text));
        QVERIFY(app.loads.isEmpty()); // it stopped at the heading

        // Without the module nothing is read or printed, and the box says why.
        setPrinterModuleFolder(QDir::temp().filePath(QStringLiteral("plimetra-no-module")));
        printDataSheetCommand(app.main, app.registry);
        QCOMPARE(boxes.messages.size(), 2);
        QVERIFY2(boxes.messages[1].text.contains("could not be loaded"),
                 qPrintable(boxes.messages[1].text));
        QVERIFY(app.loads.isEmpty());

        setPrinterModuleFolder(QString());
    }
};

#include "tst_printcommand.moc"
PLIMETRA_REGISTER_TEST(TestPrintCommand);
