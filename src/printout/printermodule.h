// The entry point of the printer module: the program resolves it by name after loading the
// module on its first printout.
#pragma once

namespace printout {

class SheetPrinter;

// Makes a new printer on the default printer; the caller owns it.
using CreateDefaultPrinter = SheetPrinter* (*)();
inline constexpr char kCreateDefaultPrinterSymbol[] = "plimetraCreateDefaultPrinter";
inline constexpr char kPrinterModuleName[] = "plimetra_printer";

} // namespace printout
