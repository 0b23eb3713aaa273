// Sets the C library's locale (setlocale LC_ALL) for a test and puts the previous one back. A
// UTF-8 locale the machine has not generated is made with localedef into a temporary folder
// put on LOCPATH, so the tests never depend on, nor change, the machine's own locales.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <clocale>

namespace testlocale {

class CLibraryLocale
{
public:
    // `name` as glibc's locale sources call it: "de_DE", "ps_AF", "sr_RS@latin"; "C" as it is.
    explicit CLibraryLocale(const QString& name)
    {
        if (const char* previous = std::setlocale(LC_ALL, nullptr))
            previous_ = previous;
        const QString full = utf8Name(name);
        if (std::setlocale(LC_ALL, full.toLatin1().constData()) || make(name, full))
            active_ = true;
    }
    ~CLibraryLocale()
    {
        if (!previous_.isEmpty())
            std::setlocale(LC_ALL, previous_.constData());
    }
    CLibraryLocale(const CLibraryLocale&) = delete;
    CLibraryLocale& operator=(const CLibraryLocale&) = delete;

    bool isActive() const { return active_; }
    QString error() const { return error_; }

private:
    static QString utf8Name(const QString& name)
    {
        if (name == QLatin1String("C"))
            return name;
        const qsizetype at = name.indexOf(QLatin1Char('@'));
        return at < 0 ? name + QStringLiteral(".UTF-8")
                      : name.left(at) + QStringLiteral(".UTF-8") + name.mid(at);
    }

    bool make(const QString& name, const QString& full)
    {
        static QTemporaryDir folder(
            QDir::temp().filePath(QStringLiteral("plimetra-locales-XXXXXX")));
        // glibc remembers a name it did not find under a LOCPATH: each made locale gets its own
        // folder and LOCPATH a new list, the earlier folders kept on it.
        static QStringList made;
        if (!folder.isValid()) {
            error_ = QStringLiteral("no temporary folder for the locales");
            return false;
        }
        const QString own = folder.filePath(QString::number(made.size()));
        if (!QDir().mkpath(own)) {
            error_ = QStringLiteral("cannot make %1").arg(own);
            return false;
        }
        QProcess localedef;
        localedef.setProcessChannelMode(QProcess::MergedChannels);
        // -c: glibc's own sources draw warnings that would otherwise stop the output.
        localedef.start(QStringLiteral("localedef"),
                        {QStringLiteral("-c"), QStringLiteral("-i"), name, QStringLiteral("-f"),
                         QStringLiteral("UTF-8"), own + QLatin1Char('/') + full});
        if (!localedef.waitForFinished(120000)) {
            error_ = QStringLiteral("localedef for %1 did not run: %2")
                         .arg(name, localedef.errorString());
            return false;
        }
        made.prepend(own);
        qputenv("LOCPATH", QFile::encodeName(made.join(QLatin1Char(':'))));
        if (std::setlocale(LC_ALL, full.toLatin1().constData()))
            return true;
        error_ = QStringLiteral("the C library does not take %1 even after localedef: %2")
                     .arg(full, QString::fromLocal8Bit(localedef.readAll()));
        return false;
    }

    QByteArray previous_;
    bool active_ = false;
    QString error_;
};

} // namespace testlocale
