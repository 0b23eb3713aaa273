// printDataSheet: walks the layout table in order and draws each entry on a SheetPrinter,
// taking each content from a SheetSource at the moment its entry is drawn.
#pragma once

#include "printout/layout.h"
#include "printout/sheetprinter.h"

#include <QString>

namespace printout {

// Where the sheet's texts come from. Reading a window's control may load that window (unseen);
// reads cannot fail.
class SheetSource
{
public:
    virtual ~SheetSource() = default;
    // The current text of a box or list of a window, empty for a list with nothing chosen.
    virtual QString controlText(const char* window, const char* control) = 0;
    virtual QString recordText(RecordField field) = 0;
};

struct PrintResult
{
    bool printed = false;
    int failedOrder = 0; // the layout entry whose printer operation failed; 0 when printed
    QString printerName; // the printer as far as it was known
    QString message;     // the printer's account of the failure
};

PrintResult printDataSheet(SheetSource& source, SheetPrinter& printer);

// The text of the box that reports a failed printout.
QString printFailureText(const PrintResult& result);

} // namespace printout
