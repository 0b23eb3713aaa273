// File > Print and the toolbar's Print: the data sheet of the main window and the three
// other-measure windows (loaded unseen when they are not loaded) on the default printer.
#pragma once

class MainWindow;
class QString;
class WindowRegistry;

namespace printout {
class SheetPrinter;
struct PrintResult;
} // namespace printout

// The default printer comes from the printer module, loaded from beside the program (the build
// tree) or from ../lib/plimetra (an installed program) on the first printout.
void printDataSheetCommand(MainWindow& mainWindow, WindowRegistry& registry);

// Looks for the printer module in `folder` only (tests, whose executables stand elsewhere).
void setPrinterModuleFolder(const QString& folder);

// The same on a printer of the caller's (tests record the calls); a failure shows the box.
printout::PrintResult printDataSheetCommand(MainWindow& mainWindow, WindowRegistry& registry,
                                            printout::SheetPrinter& printer);
