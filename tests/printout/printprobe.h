// Runs the print probe (probe/printprobe.cpp), which prints the data sheet on the default
// printer in a process of its own, and reads back what it wrote.
#pragma once

#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace sheettest {

struct ProbeResult
{
    QMap<QString, QString> values; // what the probe wrote
    double seconds = 0;            // measured here, from start to exit
    QString error;
};

// Runs the probe with `environment` over this process's own.
inline ProbeResult runProbe(const QMap<QString, QString>& environment)
{
    ProbeResult result;
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = environment.begin(); it != environment.end(); ++it)
        env.insert(it.key(), it.value());
    probe.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    probe.start(PLIMETRA_PRINT_PROBE, {});
    // Far beyond any bounded wait: a hang shows as a failure, not as a stuck suite.
    if (!probe.waitForFinished(120000)) {
        probe.kill();
        probe.waitForFinished();
        result.error = "the probe did not finish within 120 s";
        return result;
    }
    result.seconds = clock.elapsed() / 1000.0;
    if (probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        result.error = "the probe failed: " + QString::fromUtf8(probe.readAllStandardError());
    for (const QString& line : QString::fromUtf8(probe.readAllStandardOutput()).split('\n'))
        if (line.contains('='))
            result.values.insert(line.section('=', 0, 0), line.section('=', 1));
    return result;
}

} // namespace sheettest
