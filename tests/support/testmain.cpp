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

namespace {

// With test functions named on the command line, only the classes that have one of them run.
bool hasAnyNamedFunction(const QObject* test, int argc, char** argv)
{
    bool named = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg.startsWith('-'))
            return true; // options: leave the selection to QtTest
        named = true;
        const qsizetype colon = arg.indexOf(':');
        const QByteArray name = colon < 0 ? arg : arg.left(colon);
        const QMetaObject* meta = test->metaObject();
        for (int m = meta->methodOffset(); m < meta->methodCount(); ++m)
            if (meta->method(m).name() == name)
                return true;
    }
    return !named;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QTEST_DISABLE_STACK_DUMP", "1");
    QApplication app(argc, argv);
    int failed = 0;
    for (const auto& entry : testregistry::entries()) {
        std::unique_ptr<QObject> test = entry.make();
        if (hasAnyNamedFunction(test.get(), argc, argv))
            failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
