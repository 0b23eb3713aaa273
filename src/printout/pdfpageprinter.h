// Draws the data sheet with Qt into a one-page PDF file: twips from the top left of the
// printable area scaled by resolution / 1440, each text with its top at Y in sheetFont(), pen
// widths in device pixels. DefaultPrinter renders through it before it hands
// the file to the print system; tests point it at a file of their own.
#pragma once

#include "printout/sheetprinter.h"

#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QPointF>
#include <QString>

#include <memory>

class QPdfWriter;

namespace printout {

class PdfPagePrinter : public SheetPrinter
{
public:
    PdfPagePrinter();
    ~PdfPagePrinter() override;
    PdfPagePrinter(const PdfPagePrinter&) = delete;
    PdfPagePrinter& operator=(const PdfPagePrinter&) = delete;

    // Begins the page in `filePath` with the page size, orientation and margins (the printable
    // area) of `layout`, at `dotsPerInch` device pixels to the inch.
    bool open(const QString& filePath, const QPageLayout& layout, int dotsPerInch);
    bool isOpen() const { return painter_.isActive(); }
    // Throws an unfinished page away: the painting stops and the file is removed.
    void discard();

    // Position and pen width are kept until the page is open; output needs an open page.
    bool setX(int twips) override;
    bool setY(int twips) override;
    bool writeLine(const QString& text) override;
    bool setPenWidth(int pixels) override;
    bool drawLine(int x1, int y1, int x2, int y2) override;
    // Finishes the file.
    bool endDocument() override;

    // The font every text of the sheet is printed in.
    static QFont sheetFont();

    void setPrinterName(const QString& name) { printerName_ = name; }
    QString printerName() const override { return printerName_; }
    QString message() const override { return message_; }

private:
    // Device pixels from the paper's corner for twips from the printable area's.
    QPointF toDevice(int x, int y) const;
    bool fail(const QString& message);

    std::unique_ptr<QPdfWriter> writer_;
    QPainter painter_;
    QString filePath_;
    int dotsPerInch_ = 0;
    QPointF origin_; // the printable area's corner, device pixels
    int x_ = 0;
    int y_ = 0;
    int penWidth_ = 1;
    QString printerName_;
    QString message_;
};

} // namespace printout
