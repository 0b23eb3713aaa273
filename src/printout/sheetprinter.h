// The printer operations the data sheet is drawn with. Positions are in twips from the top left
// of the printable area, pen widths in printer pixels. Each operation returns whether it
// succeeded; after a failure the run stops and message() says what went wrong.
#pragma once

#include <QString>

namespace printout {

class SheetPrinter
{
public:
    virtual ~SheetPrinter() = default;

    virtual bool setX(int twips) = 0;
    virtual bool setY(int twips) = 0;
    // One line of text at the current position (top of the line at Y), then a line end.
    virtual bool writeLine(const QString& text) = 0;
    virtual bool setPenWidth(int pixels) = 0;
    virtual bool drawLine(int x1, int y1, int x2, int y2) = 0;
    // Sends the page.
    virtual bool endDocument() = 0;

    // The printer's name, empty while none is known.
    virtual QString printerName() const = 0;
    // What the last failed operation met.
    virtual QString message() const = 0;
};

} // namespace printout
