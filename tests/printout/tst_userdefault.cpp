// The user's default printer, found from the environment and the lpoptions files alone: each case
// writes its files under a temporary folder, points HOME and CUPS_SERVERROOT there and restores
// the process's own settings afterwards.
#include "printout/userdefault.h"
#include "savedenvironment.h"
#include "testregistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace sheettest;

namespace {

// In the table: a variable left unset, a file that does not exist.
const QString kAbsent = QStringLiteral("-");

// A value of "-" removes the variable, while an empty string sets it to an empty value. The table
// needs both states: a row can leave LPDEST unset or set it to nothing.
void setVariable(const char* name, const QString& value)
{
    if (value == kAbsent)
        qunsetenv(name);
    else
        qputenv(name, value.toUtf8());
}

// Returns false when the folder cannot be made, the file cannot be opened or the write falls
// short, so a bad setup stops the case before the lookup. For "-" it succeeds and creates nothing,
// not even the folder.
bool writeFile(const QString& path, const QString& text)
{
    if (text == kAbsent)
        return true;
    QFile file(path);
    // The folder must come first, since opening a file for writing does not create its parents and
    // lookup() makes home but not .cups. The size compared is in UTF-8 bytes, which is what
    // write() counts. The file closes as the function returns, which flushes the text before
    // anything reads it.
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) &&
           file.write(text.toUtf8()) == text.toUtf8().size();
}

} // namespace

// QtTest calls lookup() once for each row that lookup_data() adds.
class TestUserDefault : public QObject
{
    Q_OBJECT

private slots:
    // Values are streamed in the order the columns are declared, so a new column means a new value
    // at the same place in each row.
    void lookup_data()
    {
        QTest::addColumn<QString>("lpdest");
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("userFile");   // ~/.cups/lpoptions
        QTest::addColumn<QString>("serverFile"); // $CUPS_SERVERROOT/lpoptions
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("instance");
        QTest::addColumn<QString>("source"); // LPDEST, PRINTER, user, server or empty

        const QString user = "Default mine\n";
        const QString server = "Default shared\n";
        QTest::newRow("nothing set, no files") << kAbsent << kAbsent << kAbsent << kAbsent << ""
                                               << ""
                                               << "";
        // The four sources name different printers (office, lab, mine, shared), so the name alone
        // tells which one was used.
        QTest::newRow("LPDEST before PRINTER and both files") << "office"
                                                              << "lab" << user << server << "office"
                                                              << ""
                                                              << "LPDEST";
        QTest::newRow("LPDEST with an instance")
            << "office/duplex" << kAbsent << kAbsent << kAbsent << "office"
            << "duplex"
            << "LPDEST";
        QTest::newRow("LPDEST=lp is a printer's name") << "lp"
                                                       << "lab" << user << server << "lp"
                                                       << ""
                                                       << "LPDEST";
        QTest::newRow("an empty LPDEST names nothing") << ""
                                                       << "lab" << user << server << "lab"
                                                       << ""
                                                       << "PRINTER";
        QTest::newRow("PRINTER before both files") << kAbsent << "lab" << user << server << "lab"
                                                   << ""
                                                   << "PRINTER";
        // The same value that counts as a name in LPDEST is skipped here, and the search goes on
        // to the user's file.
        QTest::newRow("PRINTER=lp is passed over") << kAbsent << "lp" << user << server << "mine"
                                                   << ""
                                                   << "user";
        QTest::newRow("the user's file before the server's")
            << kAbsent << kAbsent << user << server << "mine"
            << ""
            << "user";
        QTest::newRow("lpoptions -d with an instance and its options")
            << kAbsent << kAbsent << "Default office/duplex sides=two-sided-long-edge\n"
            << server << "office"
            << "duplex"
            << "user";
        // The last line is the only live default: it is indented, in lower case, split by a tab
        // and followed by a comment, and must still give "lab".
        QTest::newRow("comments, Dest lines, case and blanks")
            << kAbsent << kAbsent
            << "# Default old\nDest office media=a4\n\n  \tdefault\tlab  # chosen today\n"
            << server << "lab"
            << ""
            << "user";
        // The C++ escape puts a single backslash in the file, which then reads Default room\#2.
        // Without it the hash would start a comment.
        QTest::newRow("a backslash keeps a hash in the name")
            << kAbsent << kAbsent << "Default room\\#2\n"
            << server << "room#2"
            << ""
            << "user";
        QTest::newRow("the first Default line counts")
            << kAbsent << kAbsent << "Default one\nDefault two\n"
            << server << "one"
            << ""
            << "user";
        // The user's file exists here, so its mere presence must not end the search.
        QTest::newRow("a commented-out default: the server's file")
            << kAbsent << kAbsent << "#Default mine\nDest mine\n"
            << server << "shared"
            << ""
            << "server";
        QTest::newRow("a Default line without a name: the server's file")
            << kAbsent << kAbsent << "Default\n"
            << server << "shared"
            << ""
            << "server";
        QTest::newRow("no user file: the server's file")
            << kAbsent << kAbsent << kAbsent << "Default big/a3\n"
            << "big"
            << "a3"
            << "server";
        QTest::newRow("files without a default")
            << kAbsent << kAbsent << "Dest office sides=two-sided-long-edge\n"
            << "Dest lab\n"
            << ""
            << ""
            << "";
    }

    void lookup()
    {
        QFETCH(QString, lpdest);
        QFETCH(QString, printer);
        QFETCH(QString, userFile);
        QFETCH(QString, serverFile);
        QFETCH(QString, name);
        QFETCH(QString, instance);
        QFETCH(QString, source);

        // A new folder for each row keeps one row's files from being seen by the next.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString home = folder.filePath("home");
        const QString serverRoot = folder.filePath("etc/cups");
        QVERIFY(QDir().mkpath(home) && QDir().mkpath(serverRoot));
        const QString userPath = home + "/.cups/lpoptions";
        const QString serverPath = serverRoot + "/lpoptions";
        QVERIFY(writeFile(userPath, userFile));
        QVERIFY(writeFile(serverPath, serverFile));

        // Taken before the first change below. A failing QCOMPARE returns at once, so the
        // restoring is left to the destructor, which runs before the folder is removed.
        const SavedEnvironment saved;
        setVariable("LPDEST", lpdest);
        setVariable("PRINTER", printer);
        // Both are set in each row, even those without files, so the machine's own lpoptions
        // cannot affect the result.
        qputenv("HOME", QFile::encodeName(home));
        qputenv("CUPS_SERVERROOT", QFile::encodeName(serverRoot));
        const printout::UserDefaultPrinter found = printout::userDefaultPrinter();

        QCOMPARE(found.name, name);
        QCOMPARE(found.instance, instance);
        // The table cannot know the temporary paths, so "user" and "server" become them here. A
        // variable's name or an empty source is compared as it stands.
        const QString expectedSource = source == "user"     ? userPath
                                       : source == "server" ? serverPath
                                                            : source;
        QCOMPARE(found.source, expectedSource);
    }
};

#include "tst_userdefault.moc"
// Registers during static initialisation, before main() runs. The object itself is made later,
// once the QApplication exists.
PLIMETRA_REGISTER_TEST(TestUserDefault);
