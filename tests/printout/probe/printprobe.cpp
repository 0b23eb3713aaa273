// Prints the data sheet of fullSheet() on the default printer in a process of its own: libcups
// keeps the first print server (CUPS_SERVER) and language it meets for the life of a process,
// so each server and locale a test tries needs a fresh one. Writes what happened as KEY=VALUE
// lines: printed (0 or 1), order (the entry that failed), printer, job, message, seconds, and
// locale (the C library's, as the program runs under it).
#include "printout/datasheet.h"
#include "printout/defaultprinter.h"
#include "sheetfixtures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <clocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QElapsedTimer clock;
    clock.start();
    sheettest::ValuesSource source(sheettest::fullSheet());
    printout::DefaultPrinter printer;
    const printout::PrintResult result = printout::printDataSheet(source, printer);
    QTextStream out(stdout);
    out << "printed=" << int(result.printed) << '\n'
        << "order=" << result.failedOrder << '\n'
        << "printer=" << result.printerName << '\n'
        << "job=" << printer.jobId() << '\n'
        << "message=" << QString(result.message).replace('\n', ' ') << '\n'
        << "seconds=" << clock.elapsed() / 1000.0 << '\n'
        << "locale=" << setlocale(LC_ALL, nullptr) << '\n';
    return 0;
}
