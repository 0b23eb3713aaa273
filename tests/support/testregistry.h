// Lets each test file of a suite register its QtTest class; testmain.cpp runs them all.
#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

namespace testregistry {

using Factory = std::function<std::unique_ptr<QObject>()>;
struct Entry
{
    const char* name;
    Factory make;
};
std::vector<Entry>& entries();
bool add(const char* name, Factory make);

} // namespace testregistry

#define PLIMETRA_REGISTER_TEST(Class)                                                              \
    static const bool plimetraRegistered##Class =                                                  \
        testregistry::add(#Class, [] { return std::unique_ptr<QObject>(new Class); })
