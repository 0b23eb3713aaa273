// The data sheet on the default printer: the user's own choice (userdefault.h), else the CUPS
// server's default. The server says what page the printer takes (paper, printable area,
// resolution); Qt renders the sheet on exactly that page into a PDF, which goes to the printer
// as it is, so CUPS neither scales nor moves it. Qt's own printer setup is not used: it keeps
// its own A4 page and a resolution of 1200 whatever the printer, and its CUPS path hides a
// queue that rejects jobs. Any failure throws the page away: nothing is sent.
#pragma once

#include "printout/pdfpageprinter.h"
#include "printout/printerpage.h"
#include "printout/printserver.h"
#include "printout/sheetprinter.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace printout {

class DefaultPrinter : public SheetPrinter
{
public:
    DefaultPrinter();
    ~DefaultPrinter() override;
    DefaultPrinter(const DefaultPrinter&) = delete;
    DefaultPrinter& operator=(const DefaultPrinter&) = delete;

    bool setX(int twips) override;
    bool setY(int twips) override;
    // The first output finds the default printer and begins the page.
    bool writeLine(const QString& text) override;
    bool setPenWidth(int pixels) override;
    bool drawLine(int x1, int y1, int x2, int y2) override;
    // Finishes the page and submits it; true once CUPS has taken the job.
    bool endDocument() override;

    QString printerName() const override { return printerName_; }
    QString message() const override { return message_; }
    // The CUPS job id of the submitted page, 0 before.
    int jobId() const { return jobId_; }

private:
    bool begin();
    // Asks the server for the printer (at the first call the user's default, else the server's;
    // the same one after) and checks it can take a job now.
    bool checkPrinterReady();
    bool submit(const QString& filePath);
    bool fail(const QString& message);

    PrintServer server_;
    PdfPagePrinter page_;
    PrinterPage printerPage_;
    QByteArray printerUri_;
    std::unique_ptr<QTemporaryDir> folder_;
    QString filePath_;
    QString printerName_;
    QString message_;
    bool failed_ = false;
    int jobId_ = 0;
};

} // namespace printout
