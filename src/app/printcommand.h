// File > Print and the toolbar's Print: the data sheet of the main window and the three
// other-measure windows (loaded unseen when they are not loaded) on the default printer.
#pragma once

class MainWindow;
class WindowRegistry;

void printDataSheetCommand(MainWindow& mainWindow, WindowRegistry& registry);
