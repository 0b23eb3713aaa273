// A print server that cannot serve: the sheet is printed by the probe, in a process of its own
// pointed at the server (libcups keeps the first one it meets), and the message must come
// within the bounded wait and name the cause.
#include "printout/printserver.h"
#include "printprobe.h"
#include "testregistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace sheettest;

namespace {

// A Unix socket that takes connections (the kernel queues them) and never reads or answers.
struct SilentSocket
{
    ~SilentSocket()
    {
        if (fd >= 0)
            ::close(fd);
    }
    bool listen(const QString& path)
    {
        fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        if (fd < 0 || size_t(name.size()) >= sizeof(address.sun_path))
            return false;
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        return ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
               ::listen(fd, 64) == 0;
    }
    int fd = -1;
};

} // namespace

class TestPrintServer : public QObject
{
    Q_OBJECT

private slots:
    void serverThatCannotServe_data()
    {
        QTest::addColumn<bool>("listening"); // a socket that takes connections, never answers
        QTest::addColumn<QString>("cause");
        QTest::newRow("no server at the socket") << false << "it is not running";
        QTest::newRow("a server that never answers")
            << true
            << QString("no reply within %1 seconds").arg(printout::kPrintServerTimeoutSeconds);
    }

    void serverThatCannotServe()
    {
        QFETCH(bool, listening);
        QFETCH(QString, cause);
        QTemporaryDir folder;
        const QString socket = folder.filePath("cups.sock");
        SilentSocket silent;
        if (listening)
            QVERIFY2(silent.listen(socket), std::strerror(errno));
        const ProbeResult result = runProbe({{"CUPS_SERVER", socket}});
        QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
        QCOMPARE(result.values.value("printed"), QString("0"));
        QCOMPARE(result.values.value("order"), QString("1")); // stopped at the heading
        QCOMPARE(result.values.value("job"), QString("0"));
        const QString message = result.values.value("message");
        QVERIFY2(message.contains("print server at " + socket) ||
                     message.contains("print server is answering at " + socket),
                 qPrintable(message));
        QVERIFY2(message.contains(cause), qPrintable(message));
        QVERIFY2(!message.contains("No default printer"), qPrintable(message));
        // The connect and one answer at most, with generous slack for a loaded machine.
        const double bound = 2 * printout::kPrintServerTimeoutSeconds + 10;
        QVERIFY2(result.seconds < bound,
                 qPrintable(QString("%1 s, more than %2 s").arg(result.seconds).arg(bound)));
        qInfo("%s: the message came after %.1f s", QTest::currentDataTag(), result.seconds);
    }
};

#include "tst_printserver.moc"
PLIMETRA_REGISTER_TEST(TestPrintServer);
