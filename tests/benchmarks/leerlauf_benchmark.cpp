// CPU of the program at rest (scales standing still) beside a minimal Qt program that draws
// three fixed numbers with a 10 ms timer, both measured over the same span in one run.
//
//   build/bin/drehen_leerlauf_benchmark [seconds, default 60] [rounds, default 1]
//
// The program runs from a temporary folder with the substitute library, a settings file and a
// scenario that holds every scale still; the platform is $QT_QPA_PLATFORM (offscreen if unset).
#include "support/test_files.h"
#include "support/test_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

// Run time of all a process's threads in seconds: the scheduler's nanosecond count from
// /proc/<pid>/task/*/schedstat where the kernel keeps it, else utime + stime from
// /proc/<pid>/stat, which are sampled at the tick and scatter by a fifth over a minute at rest.
double cpuSekunden(qint64 pid) {
    const QString prozess = QStringLiteral("/proc/%1").arg(pid);
    static const bool genau = QFile::exists(QStringLiteral("/proc/self/schedstat"));
    if (genau) {
        // A thread that ended meanwhile takes its time with it; at rest the program has one.
        double ns = 0.0;
        const QDir tasks(prozess + QStringLiteral("/task"));
        for (const QString& t : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile sched(tasks.filePath(t + QStringLiteral("/schedstat")));
            if (sched.open(QIODevice::ReadOnly)) {
                ns += sched.readAll().split(' ').value(0).toDouble();
            }
        }
        return tasks.exists() ? ns / 1e9 : -1.0;
    }
    QFile stat(prozess + QStringLiteral("/stat"));
    if (!stat.open(QIODevice::ReadOnly)) {
        return -1.0;
    }
    const QByteArray zeile = stat.readAll();
    // Fields after the command name, which is in parentheses and may hold blanks.
    const QList<QByteArray> felder = zeile.mid(zeile.lastIndexOf(')') + 2).split(' ');
    const double ticks = felder.value(11).toDouble() + felder.value(12).toDouble();
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool kopieren(const QString& von, const QString& nach) {
    QFile::remove(nach);
    return QFile::copy(von, nach) &&
           QFile::setPermissions(nach, QFile::permissions(von) | QFileDevice::ExeOwner);
}

double median(std::vector<double> werte) {
    std::sort(werte.begin(), werte.end());
    return werte[werte.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int sekunden = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 60;
    const int runden = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 1;
    const QString bin = QString::fromUtf8(drehen::test::binDir);

    QTemporaryDir ordner;
    if (!ordner.isValid() ||
        !kopieren(bin + QStringLiteral("/velmaro-drehen"), ordner.filePath("velmaro-drehen")) ||
        !kopieren(bin + QStringLiteral("/libtrelvanix.so"), ordner.filePath("libtrelvanix.so"))) {
        std::fprintf(stderr, "Programm oder Ersatzbibliothek nicht kopierbar aus %s\n",
                     qPrintable(bin));
        return 1;
    }
    QFile ini(ordner.filePath(QStringLiteral("Velmaro_Drehen.ini")));
    QFile szenario(ordner.filePath(QStringLiteral("trelvanix_szenario.txt")));
    if (!ini.open(QIODevice::WriteOnly) || !szenario.open(QIODevice::WriteOnly)) {
        return 1;
    }
    ini.write(drehen::test::einstellungsdatei());
    szenario.write("produktid = 24577\nfirmwareversion = 105\nkanal1.rohwert = 12345\n"
                   "kanal2.rohwert = -678900\nkanal3.rohwert = 0\n");
    ini.close();
    szenario.close();

    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    if (!umgebung.contains(QStringLiteral("QT_QPA_PLATFORM"))) {
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    std::vector<double> programm;
    std::vector<double> minimal;
    for (int runde = 0; runde < runden; ++runde) {
        QProcess drehen;
        QProcess vergleich;
        for (QProcess* p : {&drehen, &vergleich}) {
            p->setProcessEnvironment(umgebung);
            p->setProcessChannelMode(QProcess::ForwardedChannels);
        }
        drehen.start(ordner.filePath(QStringLiteral("velmaro-drehen")), {});
        vergleich.start(bin + QStringLiteral("/drehen_minimal_anzeige"), {});
        if (!drehen.waitForStarted() || !vergleich.waitForStarted()) {
            std::fprintf(stderr, "Start fehlgeschlagen\n");
            return 1;
        }
        QThread::sleep(3); // past the start-up and the first layout
        const double d0 = cpuSekunden(drehen.processId());
        const double v0 = cpuSekunden(vergleich.processId());
        QThread::sleep(static_cast<unsigned long>(sekunden));
        const double d1 = cpuSekunden(drehen.processId());
        const double v1 = cpuSekunden(vergleich.processId());
        if (d0 < 0 || d1 < 0 || v0 < 0 || v1 < 0) {
            std::fprintf(stderr, "Ein Prozess lief nicht bis zum Ende der Messung\n");
            return 1;
        }
        programm.push_back(100.0 * (d1 - d0) / sekunden);
        minimal.push_back(100.0 * (v1 - v0) / sekunden);
        std::printf("round %d: velmaro-drehen %.2f %% of one core, minimal Qt program %.2f %%\n",
                    runde + 1, programm.back(), minimal.back());
        std::fflush(stdout);
        for (QProcess* p : {&drehen, &vergleich}) {
            p->terminate();
            if (!p->waitForFinished(5000)) {
                p->kill();
                p->waitForFinished();
            }
        }
    }
    const double p = median(programm);
    const double m = median(minimal);
    std::printf("still scales, %d s x %d: velmaro-drehen %.2f %%, minimal Qt program %.2f %%, "
                "ratio %.2f\n",
                sekunden, runden, p, m, m > 0 ? p / m : 0.0);
    return 0;
}
