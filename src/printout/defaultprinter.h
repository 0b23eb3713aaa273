// The data sheet on the default printer. Qt renders the page into a PDF with the default
// printer's page layout and resolution; libcups then submits it, because Qt's own CUPS path
// hides a queue that rejects jobs and a refused submission. Any failure throws the page away:
// nothing is sent. CUPS_SERVER, as always with libcups, picks the server.
#pragma once

#include "printout/pdfpageprinter.h"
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
    bool checkPrinterReady();
    bool submit(const QString& filePath);
    bool fail(const QString& message);

    PdfPagePrinter page_;
    std::unique_ptr<QTemporaryDir> folder_;
    QString filePath_;
    QString printerName_;
    QString message_;
    bool failed_ = false;
    int jobId_ = 0;
};

} // namespace printout
