// The variables the user's default printer is read from (LPDEST, PRINTER, HOME,
// CUPS_SERVERROOT), put back as they were, set or unset, on scope exit.
#pragma once

#include <QByteArray>
#include <QList>

namespace sheettest {

class SavedEnvironment
{
public:
    SavedEnvironment()
    {
        for (const char* name : {"LPDEST", "PRINTER", "HOME", "CUPS_SERVERROOT"})
            saved_.append({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
    }
    ~SavedEnvironment()
    {
        for (const Saved& variable : saved_) {
            if (variable.set)
                qputenv(variable.name, variable.value);
            else
                qunsetenv(variable.name);
        }
    }
    SavedEnvironment(const SavedEnvironment&) = delete;
    SavedEnvironment& operator=(const SavedEnvironment&) = delete;

private:
    struct Saved
    {
        const char* name;
        bool set;
        QByteArray value;
    };
    QList<Saved> saved_;
};

} // namespace sheettest
