/*
 * Prints the data sheet through a printer module loaded at run time. The overload without a
 * printer obtains the module's factory, makes a printer for this one command and passes it to the
 * other overload, which collects the values through callbacks and reports a failure in a message
 * box. The factory is kept between printouts together with the folder setting it was found under,
 * so changing the folder makes the next printout search again.
 */
#include "app/printcommand.h"

#include "app/mainwindow.h"
#include "app/windowregistry.h"
#include "common/messages.h"
#include "printout/datasheet.h"
#include "printout/printermodule.h"
#include "printout/windowsource.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStringList>

#include <memory>

namespace {

// Shared by the setter and the loader; an empty string selects the standard folders.
QString& moduleFolderOverride()
{
    static QString folder;
    return folder;
}

// The module's factory, resolved once; the module stays loaded for the rest of the run.
printout::CreateDefaultPrinter loadPrinterModule(QString& error)
{
    static printout::CreateDefaultPrinter create = nullptr;
    static QString loadedFor;
    // A failed search leaves the factory null, so the next printout tries again instead of
    // repeating the old failure.
    if (create && loadedFor == moduleFolderOverride())
        return create;
    create = nullptr;
    loadedFor = moduleFolderOverride();
    QStringList folders;
    if (!moduleFolderOverride().isEmpty()) {
        folders << moduleFolderOverride();
    } else {
        const QString programFolder = QCoreApplication::applicationDirPath();
        folders << programFolder + QStringLiteral("/../lib/plimetra") << programFolder;
    }
    QStringList reasons;
    for (const QString& folder : folders) {
        const QString path =
            QDir(folder).filePath(QString::fromLatin1(printout::kPrinterModuleName));
        // Destroying a QLibrary does not unload its library, so the factory pointer outlives this
        // local object.
        QLibrary module(path);
        if (!module.load()) {
            reasons << module.errorString();
            continue;
        }
        // The cast is unchecked: the exported function must have exactly the CreateDefaultPrinter
        // signature.
        create = reinterpret_cast<printout::CreateDefaultPrinter>(
            module.resolve(printout::kCreateDefaultPrinterSymbol));
        if (create)
            return create;
        // Read before unload(), which can change the error text.
        reasons << module.errorString();
        module.unload();
    }
    error = QStringLiteral("The printer support of Plimetra could not be loaded (%1). Nothing "
                           "was printed.")
                .arg(reasons.join(QStringLiteral("; ")));
    return nullptr;
}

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
    // The callbacks hold references, which is enough as the source lives only within this call.
    // Windows they load stay in the registry afterwards.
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
    QString error;
    const printout::CreateDefaultPrinter create = loadPrinterModule(error);
    if (!create)
        return messages::show(&mainWindow, messages::kPrintFailedTitle, error);
    const std::unique_ptr<printout::SheetPrinter> printer(create());
    // The result can be dropped because a failure has already been shown.
    printDataSheetCommand(mainWindow, registry, *printer);
}

void setPrinterModuleFolder(const QString& folder)
{
    moduleFolderOverride() = folder;
}
