// Runs every test class that a suite's files registered, in one executable per module.
#include "testregistry.h"

#include <QApplication>
#include <QtTest>

namespace testregistry {

std::vector<Entry>& entries()
{
    static std::vector<Entry> all;
    return all;
}

bool add(const char* name, Factory make)
{
    entries().push_back({name, std::move(make)});
    return true;
}

} // namespace testregistry

int main(int argc, char** argv)
{
    qputenv("QTEST_DISABLE_STACK_DUMP", "1");
    QApplication app(argc, argv);
    int failed = 0;
    for (const auto& entry : testregistry::entries()) {
        std::unique_ptr<QObject> test = entry.make();
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
