// File > Print end to end: the program's windows, the default printer of a private CUPS server
// (a driverless queue to an IPP Everywhere printer), the PDF it receives read back; and the
// printer failures CUPS can show.
#include "app/appwindows.h"
#include "app/mainwindow.h"
#include "app/printcommand.h"
#include "app/windowregistry.h"
#include "common/messages.h"
#include "measures/values.h"
#include "printout/defaultprinter.h"
#include "sheetcheck.h"
#include "testregistry.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace sheettest;

namespace {

struct App
{
    App() { registerProgramWindows(registry, values); }
    ~App() { registry.closeAll(); }

    void type(QWidget* window, const char* name, const QString& text)
    {
        auto* box = window->findChild<QLineEdit*>(name);
        QVERIFY2(box && box->isEnabled(), name);
        box->setFocus();
        QTest::keyClicks(box, text);
    }

    measures::MeasureValues values;
    WindowRegistry registry;
    MainWindow main;
};

} // namespace

class TestPrintoutCups : public QObject
{
    Q_OBJECT

    QTemporaryDir folder_;
    QString queue_;
    QString out_;
    bool started_ = false;

    // Runs the CUPS fixture; its exit code (-1 when it could not run) and what it printed.
    int fixture(const QStringList& arguments, QString* output = nullptr)
    {
        QProcess tool;
        tool.setProcessChannelMode(QProcess::MergedChannels);
        tool.start("python3", QStringList{PLIMETRA_CUPS_FIXTURE} + arguments);
        if (!tool.waitForFinished(120000) || tool.exitStatus() != QProcess::NormalExit) {
            if (output)
                *output = tool.errorString() + ' ' + QString::fromUtf8(tool.readAll());
            return -1;
        }
        if (output)
            *output = QString::fromUtf8(tool.readAll()).trimmed();
        return tool.exitCode();
    }

    QStringList pdfs() const
    {
        return QDir(out_).entryList({"*.pdf"}, QDir::Files, QDir::Time | QDir::Reversed);
    }

    QString jobsInQueue() const
    {
        QProcess lpstat;
        lpstat.start("lpstat", {"-o", queue_});
        lpstat.waitForFinished(30000);
        return QString::fromUtf8(lpstat.readAllStandardOutput()).trimmed();
    }

    // Prints through the program's command and waits for the PDF that reaches the printer.
    QString printAndWait(App& app, const messages::Recorder& boxes)
    {
        const auto before = pdfs().size();
        printDataSheetCommand(app.main, app.registry);
        if (!boxes.messages.isEmpty()) {
            QTest::qFail(qPrintable("print failed: " + boxes.messages.first().text), __FILE__,
                         __LINE__);
            return {};
        }
        QString newest;
        const int rc = fixture({"wait", folder_.path(), QString::number(before + 1)}, &newest);
        if (rc != 0) {
            QTest::qFail(qPrintable("no PDF: " + newest), __FILE__, __LINE__);
            return {};
        }
        return newest.split('\n').last();
    }

private slots:
    void initTestCase()
    {
        // The program's own printout loads the printer module, as an installed program does.
        setPrinterModuleFolder(QStringLiteral(PLIMETRA_PRINTER_MODULE_DIR));
        QVERIFY(folder_.isValid());
        QString output;
        // An A4 printer without margins at 1200 dpi, as fine as the PDFs are read back.
        const int rc = fixture({"start", folder_.path(), "--dpi", "1200"}, &output);
        if (rc != 0) {
            const QString why = "no private CUPS server: " + output;
            if (qgetenv("PLIMETRA_REQUIRE_E2E") == "1")
                QFAIL(qPrintable(why + " (PLIMETRA_REQUIRE_E2E=1)"));
            QSKIP(qPrintable(why));
        }
        started_ = true;
        for (const QString& line : output.split('\n')) {
            const QString key = line.section('=', 0, 0);
            const QString value = line.section('=', 1);
            if (key == "CUPS_SERVER")
                qputenv("CUPS_SERVER", value.toUtf8());
            else if (key == "PLIMETRA_CUPS_QUEUE")
                queue_ = value;
            else if (key == "PLIMETRA_CUPS_OUT")
                out_ = value;
        }
        QVERIFY(!queue_.isEmpty() && !out_.isEmpty());
    }

    void cleanupTestCase()
    {
        if (started_)
            fixture({"stop", folder_.path()});
    }

    // Whatever a failed case left behind: the queue enabled, accepting and the default.
    void cleanup()
    {
        if (!started_)
            return;
        for (const char* state : {"noquota", "default", "enable", "accept"}) {
            QString output;
            QVERIFY2(fixture({state, folder_.path()}, &output) == 0,
                     qPrintable(QString(state) + ": " + output));
        }
    }

    void sheetOnTheDefaultPrinter()
    {
        messages::Recorder boxes;
        App app;
        app.main.show();
        QTest::mouseClick(app.main.findChild<QRadioButton*>("optFemale"), Qt::LeftButton);
        app.type(&app.main, "txtName", "Ann Example");
        app.type(&app.main, "txtAge", "34");
        app.type(&app.main, "txtWeight", "61.5");
        app.type(&app.main, "txtTriceps", "18");
        app.type(&app.main, "txtCalf", "11");
        app.registry.openWindow("frmForm9");
        QWidget* bsa = app.registry.window("frmForm9");
        app.type(bsa, "txtBsaht", "165");
        auto* list = bsa->findChild<QComboBox*>("cboBsa");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down); // "Dubois"

        const QString pdf = printAndWait(app, boxes);
        QVERIFY(!pdf.isEmpty());
        QVERIFY(jobsInQueue().isEmpty());

        const PdfPage page = readPdfWords(pdf);
        QVERIFY2(page.error.isEmpty(), qPrintable(page.error));
        // The queue's default page, A4 portrait, at its resolution.
        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(QPrinterInfo::defaultPrinterName());
        QCOMPARE(QPrinterInfo::defaultPrinterName(), queue_);
        const int dpi = printer.resolution();
        const QPoint origin = printer.pageLayout().paintRectPixels(dpi).topLeft();
        QCOMPARE(qRound(page.width),
                 qRound(printer.pageLayout().fullRect(QPageLayout::Point).width()));
        QCOMPARE(qRound(page.height),
                 qRound(printer.pageLayout().fullRect(QPageLayout::Point).height()));
        const Values values = {{"frmForm1.txtName", "Ann Example"}, {"frmForm1.txtAge", "34"},
                               {"frmForm1.txtWeight", "61.5"},      {"frmForm1.txtTriceps", "18"},
                               {"frmForm1.txtCalf", "11"},          {"record.genderText", "Female"},
                               {"frmForm9.txtBsaht", "165"},        {"frmForm9.cboBsa", "Dubois"}};
        const QStringList wordProblems =
            checkSheetWords(page, values, origin.x() * 72.0 / dpi, origin.y() * 72.0 / dpi);
        QVERIFY2(wordProblems.isEmpty(), qPrintable(wordProblems.join('\n')));
        const QStringList ruleProblems = checkSheetRules(pdf, dpi, origin.x(), origin.y());
        QVERIFY2(ruleProblems.isEmpty(), qPrintable(ruleProblems.join('\n')));
    }

    void printerFailure_data()
    {
        QTest::addColumn<QString>("breakQueue"); // fixture command that sets the failure up
        QTest::addColumn<QString>("cause");      // what the box says
        QTest::addColumn<bool>("namesQueue");
        QTest::addColumn<int>("failedOrder");

        // Found at the first output: nothing is read, no window loaded.
        QTest::newRow("no default printer, though a queue exists")
            << "nodefault"
            << "No default printer" << false << 1;
        QTest::newRow("the default queue is stopped (cupsdisable)") << "disable"
                                                                    << "stopped" << true << 1;
        QTest::newRow("the default queue rejects jobs (cupsreject)")
            << "reject"
            << "not accepting jobs" << true << 1;
        // An idle queue that accepts jobs, whose server refuses this one at the end.
        QTest::newRow("CUPS refuses the submission (quota used up)")
            << "quota"
            << "Quota limit reached" << true << 89;
    }

    void printerFailure()
    {
        QFETCH(QString, breakQueue);
        QFETCH(QString, cause);
        QFETCH(bool, namesQueue);
        QFETCH(int, failedOrder);

        App app;
        QString output;
        QVERIFY2(fixture({breakQueue, folder_.path()}, &output) == 0, qPrintable(output));
        const auto before = pdfs().size();
        {
            messages::Recorder boxes;
            printout::DefaultPrinter printer;
            const printout::PrintResult result =
                printDataSheetCommand(app.main, app.registry, printer);
            QVERIFY(!result.printed);
            QCOMPARE(result.failedOrder, failedOrder);
            QCOMPARE(printer.jobId(), 0);
            QCOMPARE(boxes.messages.size(), 1);
            const messages::Message& box = boxes.messages.first();
            QCOMPARE(box.title, messages::kPrintFailedTitle);
            QVERIFY2(box.text.contains(cause), qPrintable(box.text));
            QCOMPARE(box.text.contains('"' + queue_ + '"'), namesQueue);
        }
        // Nothing was queued, held or written.
        QVERIFY2(jobsInQueue().isEmpty(), qPrintable(jobsInQueue()));
        QTest::qWait(1000);
        QCOMPARE(pdfs().size(), before);
        const bool readAll = failedOrder == 89;
        for (const char* name : {"frmForm7", "frmForm8", "frmForm9"}) {
            QWidget* window = app.registry.window(name);
            QCOMPARE(window != nullptr, readAll);
            QVERIFY(!window || !window->isVisible());
        }
        // The program goes on: with the queue mended the next print comes out.
        cleanup();
        messages::Recorder boxes;
        QVERIFY(!printAndWait(app, boxes).isEmpty());
        QCOMPARE(pdfs().size(), before + 1);
    }

    void queueStoppedWhileTheSheetIsDrawn()
    {
        // The queue stops after the page has begun: the end of the document finds it, the
        // drawn page is thrown away and nothing reaches CUPS.
        class StopBeforeEnd : public printout::DefaultPrinter
        {
        public:
            std::function<void()> beforeEnd;
            bool endDocument() override
            {
                beforeEnd();
                return DefaultPrinter::endDocument();
            }
        } printer;
        printer.beforeEnd = [this] { QCOMPARE(fixture({"disable", folder_.path()}), 0); };
        App app;
        const auto before = pdfs().size();
        messages::Recorder boxes;
        const printout::PrintResult result = printDataSheetCommand(app.main, app.registry, printer);
        QVERIFY(!result.printed);
        QCOMPARE(result.failedOrder, 89);
        QCOMPARE(boxes.messages.size(), 1);
        QVERIFY2(boxes.messages[0].text.contains("stopped"), qPrintable(boxes.messages[0].text));
        QVERIFY(jobsInQueue().isEmpty());
        QTest::qWait(1000);
        QCOMPARE(pdfs().size(), before);
        for (const char* name : {"frmForm7", "frmForm8", "frmForm9"})
            QVERIFY(app.registry.window(name) && !app.registry.window(name)->isVisible());
    }
};

#include "tst_printout_cups.moc"
PLIMETRA_REGISTER_TEST(TestPrintoutCups);
