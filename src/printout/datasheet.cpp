/*
 * Draws the data sheet from the layout table and words the report when that fails. printDataSheet
 * walks kLayout in order, drawEntry turns an entry into printer calls, and contentText fetches its
 * text. The first failing entry ends the walk, and its order goes into the result with the
 * printer's name and message.
 */
#include "printout/datasheet.h"

namespace printout {
namespace {

QString contentText(const Content& content, SheetSource& source)
{
    switch (content.kind) {
    case Content::Kind::Fixed:
        return QString::fromUtf8(content.text);
    case Content::Kind::Control:
        return source.controlText(content.window, content.control);
    case Content::Kind::Record:
        return source.recordText(content.field);
    }
    // Reached by a kind without a case above, which then prints as empty text.
    return {};
}

// One entry; false as soon as one of its printer operations fails.
bool drawEntry(const LayoutEntry& entry, SheetSource& source, SheetPrinter& printer)
{
    switch (entry.kind) {
    case LayoutEntry::Kind::Text:
        // The content is read only once the position is set, so a window is loaded exactly
        // when its first text is drawn.
        return printer.setX(entry.x) && printer.setY(entry.y) &&
               printer.writeLine(contentText(entry.content, source));
    case LayoutEntry::Kind::Rule:
        // A width of 0 leaves the pen as it is, so a rule's thickness can depend on an earlier
        // entry.
        if (entry.penWidth != 0 && !printer.setPenWidth(entry.penWidth))
            return false;
        return printer.drawLine(entry.x1, entry.y1, entry.x2, entry.y2);
    case LayoutEntry::Kind::EndDocument:
        return printer.endDocument();
    }
    // A kind without a case counts as a failure and stops the printout.
    return false;
}

} // namespace

PrintResult printDataSheet(SheetSource& source, SheetPrinter& printer)
{
    PrintResult result;
    for (const LayoutEntry& entry : kLayout) {
        if (!drawEntry(entry, source, printer)) {
            result.failedOrder = entry.order;
            // Read after the drawing, because a printer may learn its name only when it is first
            // used.
            result.printerName = printer.printerName();
            result.message = printer.message();
            return result;
        }
    }
    result.printed = true;
    result.printerName = printer.printerName();
    return result;
}

QString printFailureText(const PrintResult& result)
{
    // The name is still empty when the failure came before a printer was found.
    const QString printer = result.printerName.isEmpty()
                                ? QStringLiteral("the default printer")
                                : QStringLiteral("the printer \"%1\"").arg(result.printerName);
    return QStringLiteral("The data sheet could not be printed on %1.\n\n%2\n\n"
                          "Nothing was sent to the printer.")
        .arg(printer, result.message);
}

} // namespace printout
