/*
 * Draws the data sheet into a PDF and sends it to the print server as one job. Positions and pen
 * widths are only stored; the first writeLine() or drawLine() runs begin(), which asks the server
 * for the printer and opens the page in a temporary folder. endDocument() closes the PDF, checks
 * the same printer again and submits the file. Failures are recorded through fail(), and nothing
 * here clears failed_, so after one the drawing calls return false without reaching the server.
 */
#include "printout/defaultprinter.h"

#include "printout/userdefault.h"

#include <QFile>

#include <iterator>

namespace printout {
namespace {

const char kJobTitle[] = "Plimetra Data Printout";
// For a printer that reports no resolution of its own.
constexpr int kFallbackDotsPerInch = 300;

// What is asked of the printer: where it is, whether it takes jobs, and its default page.
const char* const kPrinterAttributes[] = {
    "printer-name",          "printer-uri-supported",      "printer-state",
    "printer-state-message", "printer-is-accepting-jobs",  "media-col-default",
    "media-default",         "printer-resolution-default",
};

// A missing attribute gives an empty string, which checkPrinterReady() treats as not reported.
QString text(ipp_t* response, const char* name)
{
    ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_ZERO);
    return attribute ? QString::fromUtf8(ippGetString(attribute, 0, nullptr)) : QString();
}

// libcups keeps only the outcome of the latest request, so this has to be read before another one
// is sent.
QString cupsError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

// Frees a response on scope exit.
struct Response
{
    explicit Response(ipp_t* response) : ipp(response) {}
    // ippDelete() ignores null, so a request that got no answer can be held here too.
    ~Response() { ippDelete(ipp); }
    Response(const Response&) = delete;
    Response& operator=(const Response&) = delete;

    // The successful statuses run from 0 to 2 (IPP_STATUS_OK_CONFLICTING); not-found, 0x0406, lies
    // above them and counts as refused.
    bool refused() const { return ippGetStatusCode(ipp) > IPP_STATUS_OK_CONFLICTING; }
    ipp_t* ipp;
};

} // namespace

DefaultPrinter::DefaultPrinter() = default;

DefaultPrinter::~DefaultPrinter() = default;

// Returns false so that a caller can record the failure and leave in one statement. Discarding the
// page also removes its file.
bool DefaultPrinter::fail(const QString& message)
{
    failed_ = true;
    message_ = message;
    page_.discard();
    return false;
}

// An empty printerUri_ marks the first call. Only that call fills in the name, URI, paper and
// resolution; a later one just tests the printer's state, so the page cannot change under a sheet
// already drawn.
bool DefaultPrinter::checkPrinterReady()
{
    const bool first = printerUri_.isEmpty();
    // The user's own choice comes before the server's default, as in every CUPS program.
    const UserDefaultPrinter chosen = first ? userDefaultPrinter() : UserDefaultPrinter();
    QByteArray uri = printerUri_;
    QByteArray resource = "/";
    if (!chosen.name.isEmpty()) {
        resource = "/printers/" + chosen.name.toUtf8();
        char assembled[HTTP_MAX_URI];
        httpAssembleURI(HTTP_URI_CODING_ALL, assembled, sizeof assembled, "ipp", nullptr,
                        "localhost", 0, resource.constData());
        uri = assembled;
    }
    ipp_t* request = PrintServer::newRequest(uri.isEmpty() ? IPP_OP_CUPS_GET_DEFAULT
                                                           : IPP_OP_GET_PRINTER_ATTRIBUTES);
    if (!uri.isEmpty())
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                     uri.constData());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  int(std::size(kPrinterAttributes)), nullptr, kPrinterAttributes);
    const Response response(server_.send(request, resource.constData()));
    if (!response.ipp)
        return fail(server_.message());
    // This has to come before refused(), which would also catch not-found but with a less exact
    // message.
    if (first && ippGetStatusCode(response.ipp) == IPP_STATUS_ERROR_NOT_FOUND)
        return fail(chosen.name.isEmpty()
                        ? QStringLiteral("No default printer is set up.")
                        : QStringLiteral("The default printer \"%1\" (named by %2) is not "
                                         "known to the print server.")
                              .arg(chosen.name, chosen.source));
    if (response.refused())
        return fail(
            QStringLiteral("The print server refused to name the printer: %1").arg(cupsError()));
    if (first) {
        printerName_ = text(response.ipp, "printer-name");
        // The URI the server reports replaces the one assembled above; the second check and the
        // job are addressed to it.
        printerUri_ = text(response.ipp, "printer-uri-supported").toUtf8();
        if (printerName_.isEmpty() || printerUri_.isEmpty())
            return fail(QStringLiteral("The print server named no default printer."));
        printerPage_.layout = pageLayoutFromMedia(
            ippFindAttribute(response.ipp, "media-col-default", IPP_TAG_BEGIN_COLLECTION),
            ippFindAttribute(response.ipp, "media-default", IPP_TAG_ZERO));
        printerPage_.dotsPerInch = dotsPerInchFromResolution(
            ippFindAttribute(response.ipp, "printer-resolution-default", IPP_TAG_RESOLUTION));
        // PdfPagePrinter::open() rejects a resolution of 0, which is what a missing attribute
        // yields.
        if (printerPage_.dotsPerInch <= 0)
            printerPage_.dotsPerInch = kFallbackDotsPerInch;
    }
    // A reported "Paper jam" ends up as "The printer is stopped. (Paper jam)"; with no report
    // nothing is appended.
    const QString reason = text(response.ipp, "printer-state-message");
    const QString detail = reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason);
    ipp_attribute_t* state = ippFindAttribute(response.ipp, "printer-state", IPP_TAG_ENUM);
    // A printer that reports no state passes; only an explicit stopped state blocks it. The
    // accepting-jobs test below works the same way.
    if (state && ippGetInteger(state, 0) == IPP_PSTATE_STOPPED)
        return fail(QStringLiteral("The printer is stopped.") + detail);
    ipp_attribute_t* accepting =
        ippFindAttribute(response.ipp, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    if (accepting && !ippGetBoolean(accepting, 0))
        return fail(QStringLiteral("The printer is not accepting jobs.") + detail);
    return true;
}

// Every output call comes through here, so an open page must return at once, before the server is
// asked.
bool DefaultPrinter::begin()
{
    if (page_.isOpen())
        return true;
    if (!checkPrinterReady())
        return false;
    // Kept as a member because the PDF must last until it is submitted; QTemporaryDir deletes its
    // folder when destroyed.
    folder_ = std::make_unique<QTemporaryDir>();
    if (!folder_->isValid())
        return fail(
            QStringLiteral("No temporary folder for the page: %1").arg(folder_->errorString()));
    filePath_ = folder_->filePath(QStringLiteral("datasheet.pdf"));
    page_.setPrinterName(printerName_);
    if (!page_.open(filePath_, printerPage_.layout, printerPage_.dotsPerInch))
        return fail(page_.message());
    return true;
}

// Does not begin the page. The page object keeps the value, and opening it does not reset the
// position, so one set before the first output still applies.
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

// With nothing drawn yet, begin() opens a page first, so a blank sheet is submitted.
bool DefaultPrinter::endDocument()
{
    if (failed_ || !begin())
        return false;
    if (!page_.endDocument())
        return fail(page_.message());
    // The queue may have been stopped or closed while the page was drawn.
    if (!checkPrinterReady())
        return false;
    // send() returns only after the request has been answered, so the file can be removed straight
    // afterwards.
    const bool sent = submit(filePath_);
    QFile::remove(filePath_);
    return sent;
}

bool DefaultPrinter::submit(const QString& filePath)
{
    // Checked first because send() words every missing response other than a timeout as a broken
    // connection.
    if (!QFile::exists(filePath))
        return fail(QStringLiteral("The page could not be read back from %1.").arg(filePath));
    ipp_t* request = PrintServer::newRequest(IPP_OP_PRINT_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 printerUri_.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, kJobTitle);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr,
                 CUPS_FORMAT_PDF);
    const QByteArray resource = "/printers/" + printerName_.toUtf8();
    const Response response(server_.send(request, resource.constData(), filePath));
    if (!response.ipp)
        return fail(QStringLiteral("The page could not be sent: %1").arg(server_.message()));
    if (response.refused())
        return fail(QStringLiteral("The printer refused the job: %1").arg(cupsError()));
    ipp_attribute_t* job = ippFindAttribute(response.ipp, "job-id", IPP_TAG_INTEGER);
    // An accepted status alone is not enough: a missing job-id becomes 0 and is reported as a
    // failure.
    jobId_ = job ? ippGetInteger(job, 0) : 0;
    if (jobId_ <= 0)
        return fail(QStringLiteral("The print server gave the page no job."));
    return true;
}

} // namespace printout
