#include "printout/printermodule.h"
#include "printout/defaultprinter.h"

#include <QtGlobal>

// Needs C linkage so that the unmangled name can be resolved.
extern "C" Q_DECL_EXPORT printout::SheetPrinter* plimetraCreateDefaultPrinter()
{
    return new printout::DefaultPrinter;
}
