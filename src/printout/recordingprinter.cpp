/*
 * Writes each printer call into a string list through record, which also decides the result, so a
 * test can compare the whole sequence.
 */
#include "printout/recordingprinter.h"

namespace printout {

bool RecordingPrinter::record(const QString& call)
{
    calls.append(call);
    // The call is already in the list, so its size is this call's number. With 3, the third call
    // fails and the fourth succeeds again.
    if (failAt_ != 0 && calls.size() == failAt_) {
        message_ = QStringLiteral("failed at call %1").arg(failAt_);
        return false;
    }
    return true;
}

bool RecordingPrinter::setX(int twips)
{
    return record(QStringLiteral("setX %1").arg(twips));
}

bool RecordingPrinter::setY(int twips)
{
    return record(QStringLiteral("setY %1").arg(twips));
}

bool RecordingPrinter::writeLine(const QString& text)
{
    return record(QStringLiteral("writeLine ") + text);
}

bool RecordingPrinter::setPenWidth(int pixels)
{
    return record(QStringLiteral("setPenWidth %1").arg(pixels));
}

bool RecordingPrinter::drawLine(int x1, int y1, int x2, int y2)
{
    return record(QStringLiteral("drawLine %1 %2 %3 %4").arg(x1).arg(y1).arg(x2).arg(y2));
}

bool RecordingPrinter::endDocument()
{
    return record(QStringLiteral("endDocument"));
}

} // namespace printout
