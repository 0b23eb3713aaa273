// The printer the user has chosen as the default, found where every CUPS program looks, before
// the print server's own default: the LPDEST environment variable, then PRINTER (except "lp",
// the name every shell profile sets for the traditional default, which libcups skips), then the
// first "Default" line of the user's ~/.cups/lpoptions (written by `lpoptions -d`), then that of
// $CUPS_SERVERROOT/lpoptions (/etc/cups/lpoptions, written by root's `lpoptions -d`). Only local
// settings are read: nothing here talks to the server.
#pragma once

#include <QString>

namespace printout {

struct UserDefaultPrinter
{
    QString name;     // the printer (a destination may be "name/instance"); empty when unset
    QString instance; // the instance, empty for the printer itself
    QString source;   // where it was set: the variable or the file
};

UserDefaultPrinter userDefaultPrinter();

} // namespace printout
