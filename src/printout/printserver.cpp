/*
 * Holds one connection to the CUPS server, opened by the first send() and reused until the object
 * is destroyed. A request made by newRequest() goes to send(), which hands back the response or
 * leaves the reason in message_.
 */
#include "printout/printserver.h"

#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>

namespace printout {

// Lowercasing comes before the match, which knows only small letters. "sr-RS@latin" gives "sr-rs";
// "de_DE" fails on its underscore and gives "en".
QString requestLanguage(const QString& language)
{
    static const QRegularExpression tag(QStringLiteral("^[a-z]{1,8}(-[a-z0-9]{1,8})*$"));
    const QString cut = language.section(QLatin1Char('@'), 0, 0).toLower();
    return tag.match(cut).hasMatch() ? cut : QStringLiteral("en");
}

PrintServer::PrintServer() = default;

PrintServer::~PrintServer()
{
    if (http_)
        httpClose(http_);
}

QString PrintServer::address()
{
    const QString server = QString::fromUtf8(cupsServer());
    // A leading slash means a local socket path, which has no port; otherwise the result reads
    // like "localhost:631".
    return server.startsWith(QLatin1Char('/')) ? server
                                               : QStringLiteral("%1:%2").arg(server).arg(ippPort());
}

bool PrintServer::connect()
{
    if (http_)
        return true;
    // This limit is in milliseconds, so 5 seconds becomes 5000, while httpSetTimeout() below takes
    // seconds. After a failure http_ stays null, so the next call tries again.
    http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                         kPrintServerTimeoutSeconds * 1000, nullptr);
    if (!http_) {
        message_ = QStringLiteral("No print server is answering at %1: it is not running or "
                                  "cannot be reached.")
                       .arg(address());
        return false;
    }
    // No callback: a wait that runs out fails the request.
    httpSetTimeout(http_, kPrintServerTimeoutSeconds, nullptr, nullptr);
    return true;
}

ipp_t* PrintServer::newRequest(ipp_op_t operation)
{
    ipp_t* request = ippNewRequest(operation);
    if (ipp_attribute_t* language =
            ippFindAttribute(request, "attributes-natural-language", IPP_TAG_LANGUAGE)) {
        const QByteArray sent =
            requestLanguage(QString::fromUtf8(ippGetString(language, 0, nullptr))).toUtf8();
        ippSetString(request, &language, 0, sent.constData());
    }
    return request;
}

ipp_t* PrintServer::send(ipp_t* request, const char* resource, const QString& documentPath)
{
    if (!connect()) {
        // The cupsDo calls below free the request themselves; only this early return has to do it
        // here.
        ippDelete(request);
        return nullptr;
    }
    ipp_t* response = nullptr;
    if (documentPath.isEmpty()) {
        response = cupsDoRequest(http_, request, resource);
    } else {
        const QByteArray file = QFile::encodeName(documentPath);
        response = cupsDoFileRequest(http_, request, resource, file.constData());
    }
    // Error statuses are returned as responses too, so the caller has to check the status.
    if (response)
        return response;
    // With no error recorded on the connection (0), the message falls back to the libcups text.
    const int error = httpError(http_);
    if (error == ETIMEDOUT)
        message_ = QStringLiteral("The print server at %1 is not answering: no reply within %2 "
                                  "seconds.")
                       .arg(address())
                       .arg(kPrintServerTimeoutSeconds);
    else
        message_ = QStringLiteral("The print server at %1 broke off the connection (%2).")
                       .arg(address(), QString::fromUtf8(error ? std::strerror(error)
                                                               : cupsLastErrorString()));
    return nullptr;
}

} // namespace printout
