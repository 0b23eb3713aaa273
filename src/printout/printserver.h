// The CUPS server the program prints through, over a connection of its own so that no request
// waits on the server longer than kPrintServerTimeoutSeconds: a server that is not running, or
// takes a request and never answers, is reported instead of freezing the program. CUPS_SERVER
// and client.conf pick the server, as they do for every libcups program.
#pragma once

#include <QString>

#include <cups/cups.h>

namespace printout {

// How long connecting and each answer may take.
inline constexpr int kPrintServerTimeoutSeconds = 5;

class PrintServer
{
public:
    PrintServer();
    ~PrintServer();
    PrintServer(const PrintServer&) = delete;
    PrintServer& operator=(const PrintServer&) = delete;

    // Connects once; false, with message(), when no server answers.
    bool connect();

    // A new request whose natural language the server accepts. libcups names it after the
    // locale, modifier and all ("sr-rs@latin" under sr_RS@latin), which is no language tag, so
    // CUPS refuses every such request; the modifier is dropped.
    static ipp_t* newRequest(ipp_op_t operation);

    // Sends `request` (freed here) to `resource`, followed by the file `documentPath` when one
    // is given, and returns the server's response, whatever its status (the caller frees it).
    // Null, with message(), when the server broke off or did not answer in time.
    ipp_t* send(ipp_t* request, const char* resource, const QString& documentPath = QString());

    // Where the server is, as the messages name it.
    static QString address();
    QString message() const { return message_; }

private:
    http_t* http_ = nullptr;
    QString message_;
};

// The language tag to send for libcups's own `language` value: the modifier dropped, and "en"
// for anything that still is no tag.
QString requestLanguage(const QString& language);

} // namespace printout
