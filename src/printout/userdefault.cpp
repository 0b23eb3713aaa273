#include "printout/userdefault.h"

#include <QDir>
#include <QFile>

namespace printout {
namespace {

// Where Debian's libcups keeps the system-wide files when CUPS_SERVERROOT does not say.
const char kDefaultServerRoot[] = "/etc/cups";

// "name/instance" (an instance is a saved set of options for the printer).
UserDefaultPrinter destination(const QString& value, const QString& source)
{
    return {value.section(QLatin1Char('/'), 0, 0), value.section(QLatin1Char('/'), 1), source};
}

// The first "Default" line of an lpoptions file, read as libcups reads its configuration
// files: a '#' not preceded by a backslash begins a comment, the directive is matched without
// regard to case, and the destination is the value's first word (options may follow it).
UserDefaultPrinter fromOptionsFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    while (!file.atEnd()) {
        QString line = QString::fromUtf8(file.readLine());
        const int hash = line.indexOf(QLatin1Char('#'));
        if (hash > 0 && line.at(hash - 1) == QLatin1Char('\\'))
            line.remove(hash - 1, 1);
        else if (hash >= 0)
            line.truncate(hash);
        const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() >= 2 &&
            words.first().compare(QLatin1String("Default"), Qt::CaseInsensitive) == 0)
            return destination(words.at(1), path);
    }
    return {};
}

} // namespace

UserDefaultPrinter userDefaultPrinter()
{
    for (const char* variable : {"LPDEST", "PRINTER"}) {
        const QString value = qEnvironmentVariable(variable);
        if (value.isEmpty() || (qstrcmp(variable, "PRINTER") == 0 && value == QLatin1String("lp")))
            continue;
        return destination(value, QString::fromLatin1(variable));
    }
    const UserDefaultPrinter user =
        fromOptionsFile(QDir::homePath() + QLatin1String("/.cups/lpoptions"));
    if (!user.name.isEmpty())
        return user;
    const QString serverRoot =
        qEnvironmentVariable("CUPS_SERVERROOT", QString::fromLatin1(kDefaultServerRoot));
    return fromOptionsFile(serverRoot + QLatin1String("/lpoptions"));
}

} // namespace printout
