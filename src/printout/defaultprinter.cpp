/*
 * Draws the sheet into a temporary PDF and sends it to the default printer as a CUPS job. The
 * first writeLine, drawLine or endDocument looks up the printer and opens the page through
 * begin(); positions and pen widths go to page_ without that step. endDocument finishes the PDF,
 * checks the printer again and submits the file. Once fail() has set failed_, the drawing
 * operations return false at once.
 */
#include "printout/defaultprinter.h"

#include <QFile>
#include <QPrinter>

#include <algorithm>

#include <cups/cups.h>

namespace printout {
namespace {

const char kJobTitle[] = "Plimetra Data Printout";
// The page is rendered at no less than this; a printer reporting more is used as it is.
constexpr int kMinimumDotsPerInch = 300;

// The default destination with its current attributes, freed on scope exit.
struct Destination
{
    // A null name asks CUPS for the default destination; the result is null when there is none or
    // the lookup fails.
    Destination() : dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr)) {}
    ~Destination() { cupsFreeDests(1, dest); }
    // A copy would free the same destination twice.
    Destination(const Destination&) = delete;
    Destination& operator=(const Destination&) = delete;

    // Needs a non-null dest. An option the printer does not report comes back as an empty string.
    QString option(const char* name) const
    {
        return QString::fromUtf8(cupsGetOption(name, dest->num_options, dest->options));
    }
    cups_dest_t* dest;
};

// Call it before the next CUPS request, which replaces the text.
QString cupsError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

} // namespace

DefaultPrinter::DefaultPrinter() = default;

DefaultPrinter::~DefaultPrinter() = default;

// Returns false so that callers can end with it in one expression. The message is stored before
// the page is discarded, since some callers pass the page's own message.
bool DefaultPrinter::fail(const QString& message)
{
    failed_ = true;
    message_ = message;
    page_.discard();
    return false;
}

// Finds the default printer and checks it can take a job now.
bool DefaultPrinter::checkPrinterReady()
{
    const Destination destination;
    if (!destination.dest) {
        const ipp_status_t status = cupsLastError();
        QString why = QStringLiteral("No default printer is set up.");
        // Statuses up to IPP_STATUS_OK_CONFLICTING are successes, and "not found" adds nothing to
        // the sentence; other errors, such as an unreachable server, are appended.
        if (status > IPP_STATUS_OK_CONFLICTING && status != IPP_STATUS_ERROR_NOT_FOUND)
            why += QStringLiteral(" (%1)").arg(cupsError());
        return fail(why);
    }
    // Set before the checks below, so a refusal can still name the printer.
    printerName_ = QString::fromUtf8(destination.dest->name);
    const QString reason = destination.option("printer-state-message");
    const QString detail = reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason);
    // A missing state reads as 0 and passes, as does a missing accepting flag below: a printer is
    // refused only when it reports the trouble itself.
    if (destination.option("printer-state").toInt() == IPP_PSTATE_STOPPED)
        return fail(QStringLiteral("The printer is stopped.") + detail);
    if (destination.option("printer-is-accepting-jobs") == QLatin1String("false"))
        return fail(QStringLiteral("The printer is not accepting jobs.") + detail);
    return true;
}

bool DefaultPrinter::begin()
{
    // Each drawing operation calls begin(), so an open page must be kept and not started anew.
    if (page_.isOpen())
        return true;
    if (!checkPrinterReady())
        return false;
    // Qt gives the printer's default page size, orientation, printable area and resolution.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(printerName_);
    // A printer reporting 203 is rendered at 300, one reporting 600 at 600.
    const int dotsPerInch = std::max(printer.resolution(), kMinimumDotsPerInch);
    // The folder is deleted with this object, so filePath_ is good only while folder_ lives.
    folder_ = std::make_unique<QTemporaryDir>();
    if (!folder_->isValid())
        return fail(
            QStringLiteral("No temporary folder for the page: %1").arg(folder_->errorString()));
    filePath_ = folder_->filePath(QStringLiteral("datasheet.pdf"));
    page_.setPrinterName(printerName_);
    if (!page_.open(filePath_, printer.pageLayout(), dotsPerInch))
        return fail(page_.message());
    return true;
}

bool DefaultPrinter::setX(int twips)
{
    return !failed_ && page_.setX(twips);
}

bool DefaultPrinter::setY(int twips)
{
    return !failed_ && page_.setY(twips);
}

bool DefaultPrinter::setPenWidth(int pixels)
{
    return !failed_ && page_.setPenWidth(pixels);
}

bool DefaultPrinter::writeLine(const QString& text)
{
    if (failed_ || !begin())
        return false;
    return page_.writeLine(text) || fail(page_.message());
}

bool DefaultPrinter::drawLine(int x1, int y1, int x2, int y2)
{
    if (failed_ || !begin())
        return false;
    return page_.drawLine(x1, y1, x2, y2) || fail(page_.message());
}

bool DefaultPrinter::endDocument()
{
    if (failed_ || !begin())
        return false;
    // The PDF must be complete before submit() reads it back.
    if (!page_.endDocument())
        return fail(page_.message());
    // The queue may have been stopped or closed while the page was drawn.
    if (!checkPrinterReady())
        return false;
    const bool sent = submit(filePath_);
    // Runs whether or not the job was accepted; submit() has closed the file by then.
    QFile::remove(filePath_);
    return sent;
}

// Follows the CUPS sequence: create the job, start its document, write the data, finish. Once the
// job exists, a failure in a later step cancels it, so no incomplete job stays in the queue.
bool DefaultPrinter::submit(const QString& filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("The page could not be read back: %1").arg(file.errorString()));
    const QByteArray name = printerName_.toUtf8();
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), kJobTitle, 0, nullptr);
    if (job <= 0)
        return fail(QStringLiteral("The printer refused the job: %1").arg(cupsError()));
    // The final 1 marks this as the job's last document, so CUPS waits for no more.
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, kJobTitle, CUPS_FORMAT_PDF,
                          1) != HTTP_STATUS_CONTINUE) {
        // Saved first, because the cancel request would overwrite the error.
        const QString why = cupsError();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        return fail(QStringLiteral("The page could not be sent: %1").arg(why));
    }
    bool written = true;
    while (written && !file.atEnd()) {
        // A file of 150 KiB goes out as 64, 64 and 22. An empty chunk before the end means a read
        // error; it counts as a failure and ends the loop, which could otherwise repeat forever.
        const QByteArray chunk = file.read(64 * 1024);
        written =
            !chunk.isEmpty() && cupsWriteRequestData(CUPS_HTTP_DEFAULT, chunk.constData(),
                                                     size_t(chunk.size())) == HTTP_STATUS_CONTINUE;
    }
    // Called even after a failed write, to close the request that was started.
    const ipp_status_t status = cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData());
    if (!written || status > IPP_STATUS_OK_CONFLICTING) {
        const QString why = cupsError();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        return fail(QStringLiteral("The page could not be sent: %1").arg(why));
    }
    // Set only once CUPS has accepted the whole document.
    jobId_ = job;
    return true;
}

} // namespace printout
