// A SheetPrinter that records each call as a line of text, for tests; it can be told to fail
// at its Nth call.
#pragma once

#include "printout/sheetprinter.h"

#include <QStringList>

namespace printout {

class RecordingPrinter : public SheetPrinter
{
public:
    // Calls are counted from 1; 0 never fails.
    void failAtCall(int call) { failAt_ = call; }

    bool setX(int twips) override;
    bool setY(int twips) override;
    bool writeLine(const QString& text) override;
    bool setPenWidth(int pixels) override;
    bool drawLine(int x1, int y1, int x2, int y2) override;
    bool endDocument() override;

    QString printerName() const override { return QStringLiteral("Recorder"); }
    QString message() const override { return message_; }

    // "setX 100", "setY 100", "writeLine Plimetra Data Printout", "setPenWidth 7",
    // "drawLine 360 3140 10360 3140", "endDocument"; a failed call is recorded too.
    QStringList calls;

private:
    bool record(const QString& call);
    int failAt_ = 0;
    QString message_;
};

} // namespace printout
