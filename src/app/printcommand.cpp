#include "app/printcommand.h"

#include "app/mainwindow.h"
#include "app/windowregistry.h"
#include "common/messages.h"
#include "printout/datasheet.h"
#include "printout/defaultprinter.h"
#include "printout/windowsource.h"

namespace {

QString recordText(const SubjectRecord& record, printout::RecordField field)
{
    switch (field) {
    case printout::RecordField::GenderText:
        return record.genderText;
    case printout::RecordField::DensityEquationName:
        return QString::fromStdString(record.densityEquationName);
    case printout::RecordField::FatEquationName:
        return QString::fromStdString(record.fatEquationName);
    }
    return {};
}

} // namespace

printout::PrintResult printDataSheetCommand(MainWindow& mainWindow, WindowRegistry& registry,
                                            printout::SheetPrinter& printer)
{
    printout::WindowSource source(
        mainWindow, [&registry](const QString& name) { return registry.load(name); },
        [&mainWindow](printout::RecordField field) {
            return recordText(mainWindow.record(), field);
        });
    printout::PrintResult result = printout::printDataSheet(source, printer);
    if (!result.printed)
        messages::show(&mainWindow, messages::kPrintFailedTitle,
                       printout::printFailureText(result));
    return result;
}

void printDataSheetCommand(MainWindow& mainWindow, WindowRegistry& registry)
{
    printout::DefaultPrinter printer;
    printDataSheetCommand(mainWindow, registry, printer);
}
