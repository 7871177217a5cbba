// The first measurement cycle scans all 256 COM numbers on the user-interface thread: the scan
// must stay well below what a user notices.
#include "platform/serial_ports.h"

#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <pty.h>
#include <unistd.h>

namespace drehen {
namespace {

// This machine's devices, plus one pseudo-terminal linked as COM150 beside the program.
void BM_PortsSuchen(benchmark::State& state) {
    int master = -1;
    int slave = -1;
    char name[256] = {};
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    test::ProgramFolder ordner;
    QDir(ordner.path()).mkdir(QStringLiteral("dosdevices"));
    QFile::link(QString::fromLocal8Bit(name), ordner.file(QStringLiteral("dosdevices/com150")));
    qsizetype gefunden = 0;
    for (auto _ : state) {
        gefunden = portsSuchen(ordner.path()).size();
        benchmark::DoNotOptimize(gefunden);
    }
    state.counters["Ports"] = static_cast<double>(gefunden);
    ::close(slave);
    ::close(master);
}
BENCHMARK(BM_PortsSuchen)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace drehen
