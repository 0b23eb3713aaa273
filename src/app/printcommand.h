// File > Print and the toolbar's Print: the data sheet of the main window and the three
// other-measure windows (loaded unseen when they are not loaded) on the default printer.
#pragma once

class MainWindow;
class WindowRegistry;

namespace printout {
class SheetPrinter;
struct PrintResult;
} // namespace printout

void printDataSheetCommand(MainWindow& mainWindow, WindowRegistry& registry);

// The same on a printer of the caller's (tests record the calls); a failure shows the box.
printout::PrintResult printDataSheetCommand(MainWindow& mainWindow, WindowRegistry& registry,
                                            printout::SheetPrinter& printer);
