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
#include "printout/pdfpageprinter.h"
#include "printprobe.h"
#include "savedenvironment.h"
#include "sheetcheck.h"
#include "testregistry.h"

#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

using namespace sheettest;

namespace {

// Set in a case's own process: the fixture folder of the server its parent started for it.
constexpr char kCaseFolder[] = "PLIMETRA_CUPS_CASE_FOLDER";

// The KEY=VALUE lines the fixture's "start" prints.
QMap<QString, QString> startExports(const QString& output)
{
    QMap<QString, QString> exports;
    for (const QString& line : output.split('\n'))
        if (line.contains('='))
            exports.insert(line.section('=', 0, 0), line.section('=', 1));
    return exports;
}

// The default page a queue's PPD gives, read from the file itself: the page the printout must
// have, whatever libcups or Qt make of it.
struct PpdPage
{
    QSizeF paper;      // points
    QMarginsF margins; // points
    int dpi = 0;
    QString error;
};

PpdPage readPpdPage(const QString& path)
{
    PpdPage page;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        page.error = "cannot read " + path;
        return page;
    }
    const QString ppd = QString::fromUtf8(file.readAll());
    auto value = [&ppd](const QString& pattern) {
        return QRegularExpression(pattern, QRegularExpression::MultilineOption).match(ppd);
    };
    const QString size = value(R"(^\*DefaultPageSize:\s*(\S+))").captured(1);
    const auto dimension = value(R"(^\*PaperDimension )" + QRegularExpression::escape(size) +
                                 R"re([/:][^"]*"([0-9.]+) ([0-9.]+)")re");
    const auto area = value(R"(^\*ImageableArea )" + QRegularExpression::escape(size) +
                            R"re([/:][^"]*"([0-9.]+) ([0-9.]+) ([0-9.]+) ([0-9.]+)")re");
    const auto resolution = value(R"(^\*DefaultResolution:\s*([0-9]+)(x[0-9]+)?dpi)");
    if (size.isEmpty() || !dimension.hasMatch() || !area.hasMatch() || !resolution.hasMatch()) {
        page.error =
            "no default page size, paper dimension, imageable area or resolution in " + path;
        return page;
    }
    page.paper = QSizeF(dimension.captured(1).toDouble(), dimension.captured(2).toDouble());
    // The imageable area is given from the bottom left: left, bottom, right, top.
    page.margins =
        QMarginsF(area.captured(1).toDouble(), page.paper.height() - area.captured(4).toDouble(),
                  page.paper.width() - area.captured(3).toDouble(), area.captured(2).toDouble());
    page.dpi = resolution.captured(1).toInt();
    return page;
}

// The top left of the ink of the heading's first word, in points, from a rendering of the part
// of the page around `near` (points); a null point when nothing is dark there.
QPointF inkTopLeft(const QString& pdf, QPointF near)
{
    constexpr int dpi = 600;
    const QRect part(int((near.x() - 10) * dpi / 72), int((near.y() - 10) * dpi / 72),
                     30 * dpi / 72, 30 * dpi / 72);
    const QImage image = rasterise(pdf, dpi, part.x(), part.y(), part.width(), part.height());
    int top = -1, left = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isDark(image, x, y)) {
                if (top < 0)
                    top = y;
                if (left < 0 || x < left)
                    left = x;
            }
    if (top < 0)
        return {};
    return QPointF(part.x() + left, part.y() + top) * (72.0 / dpi);
}

// Empty when the heading's ink on the printed page stands where the same sheet drawn straight
// onto a page of `paper` and `margins` at `dpi` has it, within 1.5 pt: CUPS neither scaled nor
// moved the page (poppler's word tops differ once the print system has rewritten the fonts,
// so the ink is compared).
QString headingInkProblem(const QString& printed, QSizeF paper, QMarginsF margins, int dpi,
                          const Values& values)
{
    QTemporaryDir reference;
    const QString drawn = reference.filePath("drawn.pdf");
    printout::PdfPagePrinter direct;
    if (!direct.open(drawn,
                     QPageLayout(QPageSize(paper, QPageSize::Point), QPageLayout::Portrait, margins,
                                 QPageLayout::Point),
                     dpi))
        return "cannot draw the reference page";
    ValuesSource source(values);
    if (!printout::printDataSheet(source, direct).printed)
        return "cannot print the reference sheet";
    const QPointF headingPlace = QPointF(margins.left(), margins.top()) + QPointF(5, 5);
    const QPointF printedInk = inkTopLeft(printed, headingPlace);
    const QPointF drawnInk = inkTopLeft(drawn, headingPlace);
    if (printedInk.isNull() || drawnInk.isNull())
        return "no heading near its place";
    if ((printedInk - drawnInk).manhattanLength() <= 1.5)
        return {};
    return QString("heading's ink at (%1, %2) pt printed, (%3, %4) pt drawn")
        .arg(printedInk.x())
        .arg(printedInk.y())
        .arg(drawnInk.x())
        .arg(drawnInk.y());
}

struct App
{
    App() { registerProgramWindows(registry, values); }
    // A destructor's body runs before the members are destroyed, so the windows close while main,
    // registry and values still exist.
    ~App() { registry.closeAll(); }

    // A failed check leaves only this helper: the case is marked as failed but runs on. The keys
    // are added to whatever the box already holds.
    void type(QWidget* window, const char* name, const QString& text)
    {
        auto* box = window->findChild<QLineEdit*>(name);
        QVERIFY2(box && box->isEnabled(), name);
        box->setFocus();
        QTest::keyClicks(box, text);
    }

    // A subject and the body surface area window filled in as a user would; the texts the
    // sheet must then show.
    Values fillIn()
    {
        main.show();
        QTest::mouseClick(main.findChild<QRadioButton*>("optFemale"), Qt::LeftButton);
        type(&main, "txtName", "Ann Example");
        type(&main, "txtAge", "34");
        type(&main, "txtWeight", "61.5");
        type(&main, "txtTriceps", "18");
        type(&main, "txtCalf", "11");
        registry.openWindow("frmForm9");
        QWidget* bsa = registry.window("frmForm9");
        type(bsa, "txtBsaht", "165");
        auto* list = bsa->findChild<QComboBox*>("cboBsa");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down); // "Dubois"
        return {{"frmForm1.txtName", "Ann Example"}, {"frmForm1.txtAge", "34"},
                {"frmForm1.txtWeight", "61.5"},      {"frmForm1.txtTriceps", "18"},
                {"frmForm1.txtCalf", "11"},          {"record.genderText", "Female"},
                {"frmForm9.txtBsaht", "165"},        {"frmForm9.cboBsa", "Dubois"}};
    }

    // Members are destroyed from the last to the first, so the values outlive both the registry
    // and the main window.
    measures::MeasureValues values;
    WindowRegistry registry;
    MainWindow main;
};

} // namespace

class TestPrintoutCups : public QObject
{
    Q_OBJECT

    QTemporaryDir folder_;
    SavedEnvironment userEnvironment_;
    QString serverFolder_; // the fixture's folder of the server this process prints on
    QString queue_;
    QString letterQueue_; // a second queue, not the server's default
    QString out_;
    bool ownsServer_ = false; // false in a case's own process, whose server its parent keeps

    // Runs the CUPS fixture; its exit code (-1 when it could not run) and what it printed.
    int fixture(const QStringList& arguments, QString* output = nullptr)
    {
        QProcess tool;
        // Error text goes into the same stream, so a failing script's complaint ends up in output.
        tool.setProcessChannelMode(QProcess::MergedChannels);
        tool.start("python3", QStringList{PLIMETRA_CUPS_FIXTURE} + arguments);
        // False both when python3 cannot start and when two minutes run out; in the second case
        // QProcess kills the script as it is destroyed. A crash counts as not run too.
        if (!tool.waitForFinished(120000) || tool.exitStatus() != QProcess::NormalExit) {
            if (output)
                *output = tool.errorString() + ' ' + QString::fromUtf8(tool.readAll());
            return -1;
        }
        if (output)
            *output = QString::fromUtf8(tool.readAll()).trimmed();
        return tool.exitCode();
    }

    // A queue's PPD (the default queue's without a name) as clients get it from the server,
    // saved in the test's folder.
    QString ppdPath(const QString& queue = QString())
    {
        const QString name = queue.isEmpty() ? queue_ : queue;
        QString ppd;
        if (fixture({"ppd", serverFolder_, name}, &ppd) != 0)
            return QString();
        const QString path = QDir(serverFolder_).filePath(name + ".ppd");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(ppd.toUtf8()) < 0)
            return QString();
        return path;
    }

    QString userOptionsPath() const { return folder_.filePath("home/.cups/lpoptions"); }

    // The user's own default, as LPDEST or ~/.cups/lpoptions give it (cleanup() takes it away).
    bool chooseUserDefault(const QString& lpdest, const QString& userOptions) const
    {
        if (!lpdest.isEmpty())
            qputenv("LPDEST", lpdest.toUtf8());
        if (userOptions.isEmpty())
            return true;
        QFile options(userOptionsPath());
        return QDir().mkpath(QFileInfo(userOptionsPath()).path()) &&
               options.open(QIODevice::WriteOnly) && options.write(userOptions.toUtf8()) > 0;
    }

    QStringList pdfs() const
    {
        // QDir::Time puts the newest first and Reversed turns that round, so the oldest PDF leads.
        return QDir(out_).entryList({"*.pdf"}, QDir::Files, QDir::Time | QDir::Reversed);
    }

    QString jobsInQueue() const
    {
        QProcess lpstat;
        // lpstat inherits this process's environment, so the CUPS_SERVER set in initTestCase()
        // sends it to the private server. It lists unfinished jobs, so an empty text means that
        // none is waiting.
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
        const int rc = fixture({"wait", serverFolder_, QString::number(before + 1)}, &newest);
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
        if (!qEnvironmentVariableIsEmpty(kCaseFolder)) {
            // A case's own process: its parent started the server and named it in CUPS_SERVER.
            serverFolder_ = qEnvironmentVariable(kCaseFolder);
            queue_ = qEnvironmentVariable("PLIMETRA_CUPS_QUEUE");
            out_ = qEnvironmentVariable("PLIMETRA_CUPS_OUT");
            QVERIFY(!queue_.isEmpty() && !out_.isEmpty());
            return;
        }
        QVERIFY(folder_.isValid());
        serverFolder_ = folder_.path();
        QString output;
        // An A4 printer without margins at 1200 dpi, as fine as the PDFs are read back.
        const int rc = fixture({"start", serverFolder_, "--dpi", "1200"}, &output);
        if (rc != 0) {
            const QString why = "no private CUPS server: " + output;
            if (qgetenv("PLIMETRA_REQUIRE_E2E") == "1")
                QFAIL(qPrintable(why + " (PLIMETRA_REQUIRE_E2E=1)"));
            QSKIP(qPrintable(why));
        }
        ownsServer_ = true;
        const auto exports = startExports(output);
        qputenv("CUPS_SERVER", exports.value("CUPS_SERVER").toUtf8());
        queue_ = exports.value("PLIMETRA_CUPS_QUEUE");
        out_ = exports.value("PLIMETRA_CUPS_OUT");
        QVERIFY(!queue_.isEmpty() && !out_.isEmpty());

        // The user's own default printer comes first: the machine's user and system choices
        // must not reach this server. HOME holds no lpoptions until a case writes one, and the
        // server's etc folder none at all.
        qunsetenv("LPDEST");
        qunsetenv("PRINTER");
        QVERIFY(QDir().mkpath(folder_.filePath("home")));
        qputenv("HOME", QFile::encodeName(folder_.filePath("home")));
        qputenv("CUPS_SERVERROOT", QFile::encodeName(folder_.filePath("etc")));
        QVERIFY(!QFile::exists(folder_.filePath("etc/lpoptions")));

        // A second queue to the same printer (its documents land beside the first one's)
        // whose default paper is Letter.
        letterQueue_ = queue_ + "_letter";
        QVERIFY2(fixture({"addqueue", serverFolder_, letterQueue_, "--paper", "letter"},
                         &output) == 0,
                 qPrintable("addqueue: " + output));
    }

    void cleanupTestCase()
    {
        if (ownsServer_)
            fixture({"stop", serverFolder_});
    }

    // Whatever a failed case left behind: the queue enabled, accepting and the default, and no
    // default of the user's own.
    void cleanup()
    {
        if (!ownsServer_)
            return;
        qunsetenv("LPDEST");
        QFile::remove(userOptionsPath());
        for (const char* state : {"noquota", "default", "enable", "accept"}) {
            QString output;
            QVERIFY2(fixture({state, serverFolder_}, &output) == 0,
                     qPrintable(QString(state) + ": " + output));
        }
    }

    void sheetOnTheDefaultPrinter()
    {
        messages::Recorder boxes;
        App app;
        const Values values = app.fillIn();
        const QString pdf = printAndWait(app, boxes);
        QVERIFY(!pdf.isEmpty());
        QVERIFY(jobsInQueue().isEmpty());

        const PdfPage page = readPdfWords(pdf);
        QVERIFY2(page.error.isEmpty(), qPrintable(page.error));
        // The queue's own default page, as its PPD gives it.
        const PpdPage queuePage = readPpdPage(ppdPath());
        QVERIFY2(queuePage.error.isEmpty(), qPrintable(queuePage.error));
        const int dpi = queuePage.dpi;
        const QPointF origin(queuePage.margins.left(), queuePage.margins.top());
        QCOMPARE(qRound(page.width), qRound(queuePage.paper.width()));
        QCOMPARE(qRound(page.height), qRound(queuePage.paper.height()));
        const QStringList wordProblems = checkSheetWords(page, values, origin.x(), origin.y());
        QVERIFY2(wordProblems.isEmpty(), qPrintable(wordProblems.join('\n')));
        // Rules of the queue's own dots: 7 and 3 at its resolution.
        const QStringList ruleProblems =
            checkSheetRules(pdf, dpi, origin.x() * dpi / 72, origin.y() * dpi / 72);
        QVERIFY2(ruleProblems.isEmpty(), qPrintable(ruleProblems.join('\n')));
        const QString heading =
            headingInkProblem(pdf, queuePage.paper, queuePage.margins, dpi, values);
        QVERIFY2(heading.isEmpty(), qPrintable(heading));
    }

    // Each case is a server of its own whose default queue has one default paper, printable
    // area and resolution; the figures the checks expect are the case's own, not the queue's.
    void sheetOnTheQueuesOwnPage_data()
    {
        QTest::addColumn<QString>("paper"); // the fixture's name for it
        QTest::addColumn<QSizeF>("size");   // points
        QTest::addColumn<double>("margin"); // points, on every side
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("desktopFont"); // the application's font size in points; 0: as is
        const QSizeF letter(612, 792), a4(210 * 72 / 25.4, 297 * 72 / 25.4);
        QTest::newRow("Letter, 300 dpi, whole page") << "letter" << letter << 0.0 << 300 << 0;
        QTest::newRow("A4, 600 dpi, whole page") << "a4" << a4 << 0.0 << 600 << 0;
        QTest::newRow("Letter, 150 dpi, 18 pt margins") << "letter" << letter << 18.0 << 150 << 0;
        QTest::newRow("A4, 300 dpi, 18 pt margins, desktop font of 16 pt")
            << "a4" << a4 << 18.0 << 300 << 16;
    }

    void sheetOnTheQueuesOwnPage()
    {
        QFETCH(QString, paper);
        QFETCH(QSizeF, size);
        QFETCH(double, margin);
        QFETCH(int, dpi);
        QFETCH(int, desktopFont);
        if (ownsServer_) {
            // libcups keeps the first server it reached for the whole process: the case runs
            // in a process of its own, on a server started for it.
            QTemporaryDir caseFolder;
            QVERIFY(caseFolder.isValid());
            QString output;
            const int rc = fixture({"start", caseFolder.path(), "--paper", paper, "--margins",
                                    QString::number(margin), "--dpi", QString::number(dpi)},
                                   &output);
            const auto stop = qScopeGuard([&] {
                if (rc == 0)
                    fixture({"stop", caseFolder.path()});
            });
            QVERIFY2(rc == 0, qPrintable(output));
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            const auto exports = startExports(output);
            for (auto it = exports.begin(); it != exports.end(); ++it)
                env.insert(it.key(), it.value());
            env.insert(kCaseFolder, caseFolder.path());
            QProcess child;
            child.setProcessEnvironment(env);
            child.setProcessChannelMode(QProcess::MergedChannels);
            const QString tag = QString::fromUtf8(QTest::currentDataTag());
            child.start(QCoreApplication::applicationFilePath(),
                        {"sheetOnTheQueuesOwnPage:" + tag});
            QVERIFY2(child.waitForFinished(180000), qPrintable(child.errorString()));
            const QString childOutput = QString::fromUtf8(child.readAll());
            QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                     qPrintable(childOutput));
            QVERIFY2(childOutput.contains("PASS   : TestPrintoutCups::sheetOnTheQueuesOwnPage(" +
                                          tag + ')'),
                     qPrintable(childOutput));
            return;
        }

        // The server is the case's: its queue's PPD gives the case's figures.
        const PpdPage queuePage = readPpdPage(ppdPath());
        QVERIFY2(queuePage.error.isEmpty(), qPrintable(queuePage.error));
        QVERIFY2(std::abs(queuePage.paper.width() - size.width()) < 0.5 &&
                     std::abs(queuePage.paper.height() - size.height()) < 0.5,
                 qPrintable(QString("the queue's paper is %1 x %2 pt")
                                .arg(queuePage.paper.width())
                                .arg(queuePage.paper.height())));
        for (double side : {queuePage.margins.left(), queuePage.margins.top(),
                            queuePage.margins.right(), queuePage.margins.bottom()})
            QVERIFY2(std::abs(side - margin) < 0.1,
                     qPrintable(QString("the queue's margin is %1 pt").arg(side)));
        QCOMPARE(queuePage.dpi, dpi);

        const QFont desktop = QApplication::font();
        const auto restoreFont = qScopeGuard([&] { QApplication::setFont(desktop); });
        if (desktopFont > 0) {
            QApplication::setFont(QFont(QStringLiteral("DejaVu Serif"), desktopFont));
            QCOMPARE(QApplication::font().pointSize(), desktopFont);
        }
        messages::Recorder boxes;
        App app;
        const Values values = app.fillIn();
        const QString pdf = printAndWait(app, boxes);
        QVERIFY(!pdf.isEmpty());
        const PdfPage page = readPdfWords(pdf);
        QVERIFY2(page.error.isEmpty(), qPrintable(page.error));

        // The printed page is the paper.
        QVERIFY2(std::abs(page.width - size.width()) <= 0.05 &&
                     std::abs(page.height - size.height()) <= 0.05,
                 qPrintable(QString("printed page %1 x %2 pt").arg(page.width).arg(page.height)));
        // The heading's top left at 100 twips right of and below the printable area's.
        const auto heading = std::find_if(page.words.begin(), page.words.end(),
                                          [](const PdfWord& w) { return w.text == "Plimetra"; });
        QVERIFY(heading != page.words.end());
        QVERIFY2(
            std::abs(heading->xMin - (margin + 5)) <= 1.5 &&
                std::abs(heading->yMin - (margin + 5)) <= 1.5,
            qPrintable(QString("heading at (%1, %2) pt").arg(heading->xMin).arg(heading->yMin)));
        const QMarginsF margins(margin, margin, margin, margin);
        const QString ink = headingInkProblem(pdf, size, margins, dpi, values);
        QVERIFY2(ink.isEmpty(), qPrintable(ink));
        // Every text at its place, and every rule, the first one's 7 dots included, in the
        // case's dots.
        const QStringList wordProblems = checkSheetWords(page, values, margin, margin);
        QVERIFY2(wordProblems.isEmpty(), qPrintable(wordProblems.join('\n')));
        const double origin = margin * dpi / 72;
        const QStringList ruleProblems = checkSheetRules(pdf, dpi, origin, origin);
        QVERIFY2(ruleProblems.isEmpty(), qPrintable(ruleProblems.join('\n')));

        if (desktopFont > 0) {
            // With the desktop's font as it was, the same print has the same words in the
            // same boxes.
            QApplication::setFont(desktop);
            const PdfPage plain = readPdfWords(printAndWait(app, boxes));
            QVERIFY2(plain.error.isEmpty(), qPrintable(plain.error));
            QCOMPARE(plain.words.size(), page.words.size());
            for (int i = 0; i < page.words.size(); ++i) {
                const PdfWord& a = page.words[i];
                const PdfWord& b = plain.words[i];
                QVERIFY2(a.text == b.text && std::abs(a.xMin - b.xMin) < 0.01 &&
                             std::abs(a.yMin - b.yMin) < 0.01 && std::abs(a.xMax - b.xMax) < 0.01 &&
                             std::abs(a.yMax - b.yMax) < 0.01,
                         qPrintable(QString("\"%1\" at (%2, %3)-(%4, %5) pt with the large font, "
                                            "\"%6\" at (%7, %8)-(%9, %10) pt without")
                                        .arg(a.text)
                                        .arg(a.xMin)
                                        .arg(a.yMin)
                                        .arg(a.xMax)
                                        .arg(a.yMax)
                                        .arg(b.text)
                                        .arg(b.xMin)
                                        .arg(b.yMin)
                                        .arg(b.xMax)
                                        .arg(b.yMax)));
            }
        }
    }

    // libcups names the request language after the locale, modifier and all, which the server
    // refuses; the program's requests carry a tag it takes.
    void localeWithAModifier_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("sr_RS@latin") << "sr_RS@latin";
        QTest::newRow("de_DE@euro") << "de_DE@euro";
    }

    void localeWithAModifier()
    {
        QFETCH(QString, locale);
        // The C library's locale, made here: the machine need not have it.
        QTemporaryDir locales;
        QProcess localedef;
        localedef.setProcessChannelMode(QProcess::MergedChannels);
        localedef.start("localedef", {"-i", locale, "-f", "UTF-8", locales.filePath(locale)});
        QVERIFY2(localedef.waitForFinished(120000) &&
                     localedef.exitStatus() == QProcess::NormalExit && localedef.exitCode() == 0,
                 qPrintable("localedef: " + localedef.errorString() + ' ' +
                            QString::fromUtf8(localedef.readAll())));

        const auto before = pdfs().size();
        const ProbeResult result = runProbe({{"CUPS_SERVER", qEnvironmentVariable("CUPS_SERVER")},
                                             {"LOCPATH", locales.path()},
                                             {"LC_ALL", locale},
                                             {"LANG", locale}});
        QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
        // The probe really ran under that locale.
        QCOMPARE(result.values.value("locale"), locale);
        QVERIFY2(result.values.value("printed") == "1", qPrintable(result.values.value("message")));
        QVERIFY(result.values.value("job").toInt() > 0);
        QCOMPARE(result.values.value("printer"), queue_);

        QString newest;
        QVERIFY2(fixture({"wait", serverFolder_, QString::number(before + 1)}, &newest) == 0,
                 qPrintable("no PDF: " + newest));
        const PdfPage page = readPdfWords(newest.split('\n').last());
        QVERIFY2(page.error.isEmpty(), qPrintable(page.error));
        const PpdPage queuePage = readPpdPage(ppdPath());
        QVERIFY2(queuePage.error.isEmpty(), qPrintable(queuePage.error));
        const QStringList problems =
            checkSheetWords(page, fullSheet(), queuePage.margins.left(), queuePage.margins.top());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // The user's own default printer, not the server's: the server's default queue is stopped,
    // so a sheet can only come out of the chosen queue, on that queue's own (Letter) paper.
    void sheetOnTheUserDefaultPrinter_data()
    {
        QTest::addColumn<QString>("lpdest");
        QTest::addColumn<QString>("userOptions"); // ~/.cups/lpoptions, as `lpoptions -d` writes it
        // The rows are made after initTestCase: the second queue's name is known.
        QTest::newRow("lpoptions -d with an instance")
            << QString() << "Default " + letterQueue_ + "/duplex sides=two-sided-long-edge\n";
        QTest::newRow("LPDEST") << letterQueue_ << QString();
    }

    void sheetOnTheUserDefaultPrinter()
    {
        QFETCH(QString, lpdest);
        QFETCH(QString, userOptions);
        const PpdPage letter = readPpdPage(ppdPath(letterQueue_));
        const PpdPage serverDefault = readPpdPage(ppdPath());
        QVERIFY2(letter.error.isEmpty(), qPrintable(letter.error));
        QVERIFY2(serverDefault.error.isEmpty(), qPrintable(serverDefault.error));
        QCOMPARE(qRound(letter.paper.height()), 792);
        QVERIFY(qRound(serverDefault.paper.height()) != 792);

        QString output;
        QVERIFY2(fixture({"disable", serverFolder_}, &output) == 0, qPrintable(output));
        QVERIFY(chooseUserDefault(lpdest, userOptions));

        App app;
        app.main.show();
        QTest::mouseClick(app.main.findChild<QRadioButton*>("optFemale"), Qt::LeftButton);
        app.type(&app.main, "txtName", "Ann Example");
        const auto before = pdfs().size();
        messages::Recorder boxes;
        printout::DefaultPrinter printer;
        const printout::PrintResult result = printDataSheetCommand(app.main, app.registry, printer);
        QVERIFY2(result.printed, qPrintable(result.message));
        QVERIFY(boxes.messages.isEmpty());
        QCOMPARE(printer.printerName(), letterQueue_);
        QVERIFY(printer.jobId() > 0);

        QString newest;
        QVERIFY2(fixture({"wait", serverFolder_, QString::number(before + 1)}, &newest) == 0,
                 qPrintable("no PDF: " + newest));
        // Nothing waits on the server's stopped default.
        QVERIFY2(jobsInQueue().isEmpty(), qPrintable(jobsInQueue()));
        const PdfPage page = readPdfWords(newest.split('\n').last());
        QVERIFY2(page.error.isEmpty(), qPrintable(page.error));
        QCOMPARE(qRound(page.width), qRound(letter.paper.width()));
        QCOMPARE(qRound(page.height), qRound(letter.paper.height()));
        const QStringList problems = checkSheetWords(
            page, {{"frmForm1.txtName", "Ann Example"}, {"record.genderText", "Female"}},
            letter.margins.left(), letter.margins.top());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // A user default the server does not know is reported as such, before anything is read.
    void unknownUserDefault_data()
    {
        QTest::addColumn<QString>("lpdest");
        QTest::addColumn<QString>("userOptions");
        QTest::addColumn<bool>("fromFile"); // the message names the file, else LPDEST
        QTest::newRow("lpoptions -d names a removed printer") << ""
                                                              << "Default gone_printer/duplex\n"
                                                              << true;
        QTest::newRow("LPDEST names a printer of another server") << "gone_printer"
                                                                  << "" << false;
    }

    void unknownUserDefault()
    {
        QFETCH(QString, lpdest);
        QFETCH(QString, userOptions);
        QFETCH(bool, fromFile);
        QVERIFY(chooseUserDefault(lpdest, userOptions));

        App app;
        const auto before = pdfs().size();
        messages::Recorder boxes;
        printout::DefaultPrinter printer;
        const printout::PrintResult result = printDataSheetCommand(app.main, app.registry, printer);
        QVERIFY(!result.printed);
        QCOMPARE(result.failedOrder, 1);
        QCOMPARE(printer.jobId(), 0);
        QCOMPARE(boxes.messages.size(), 1);
        const QString text = boxes.messages.first().text;
        const QString named = fromFile ? userOptionsPath() : QString("LPDEST");
        QVERIFY2(text.contains("The default printer \"gone_printer\" (named by " + named +
                               ") is not known to the print server."),
                 qPrintable(text));
        // Not the server's default in its place.
        QVERIFY2(!text.contains(queue_), qPrintable(text));
        QVERIFY(jobsInQueue().isEmpty());
        QTest::qWait(1000);
        QCOMPARE(pdfs().size(), before);
    }

    // failedOrder tells how far the output got: 1 is the very first step, 89 the end of the
    // document. With no default printer there is no queue to name, so namesQueue is false in that
    // row alone.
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
        QVERIFY2(fixture({breakQueue, serverFolder_}, &output) == 0, qPrintable(output));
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
        printer.beforeEnd = [this] { QCOMPARE(fixture({"disable", serverFolder_}), 0); };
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
