// The serial receive thread against the box simulator: its CPU time while frames stream at the
// box's full rate, and the time from a frame's last byte to the raw count being updated.
//
// Full figures: drehen_serial_benchmark --benchmark_filter=Cpu --benchmark_min_time=3
//               drehen_serial_benchmark --benchmark_filter=Latenz --benchmark_min_time=0.2

#include "common/clock.h"
#include "device/serielle_verbindung.h"
#include "selvane_sim.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <pthread.h>
#include <thread>
#include <time.h>
#include <vector>

namespace drehen {
namespace {

using namespace std::chrono_literals;
using Wanduhr = std::chrono::steady_clock;

class StummeAnsicht final : public SerielleAnsicht {
public:
    void statusZeigen(const QString&) override {}
    void refKnoepfeSchalten(bool) override {}
    void refBeschriftungSetzen(int, const QString&) override {}
    void loeschenFreigeben() override {}
    void schleifeFreigeben() override {}
    void telegrammZeigen(const QString&) override {}
};

// A link connected to a simulated box, with the real pauses.
struct Strecke {
    explicit Strecke(const selvane::Einstellungen& e) : box(e) {
        std::string fehler;
        zustand.ComClick = 1;
        bereit = box.starten(fehler) &&
                 box.comLinkAnlegen(ordner.path().toStdString(), 1, fehler) &&
                 link.InstallComClick();
    }

    QTemporaryDir ordner;
    Messzustand zustand;
    StummeAnsicht ansicht;
    SystemClock uhr;
    selvane::Simulator box;
    SerielleVerbindung link{zustand, ansicht, uhr, uhr, ordner.path()};
    bool bereit = false;
};

std::chrono::nanoseconds threadCpuZeit(pthread_t thread) {
    clockid_t uhr{};
    timespec t{};
    if (pthread_getcpuclockid(thread, &uhr) != 0 || clock_gettime(uhr, &t) != 0) {
        return {};
    }
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

void Cpu_EmpfangsthreadBeiVollerBildrate(benchmark::State& state) {
    Strecke s{selvane::Einstellungen{}};
    if (!s.bereit) {
        state.SkipWithError("box not connected");
        return;
    }
    const pthread_t thread = s.link.empfangsthread()->nativeHandle();
    const auto telegrammeVorher = s.link.counters().telegrams.load();
    std::chrono::nanoseconds cpu{};
    Wanduhr::duration wand{};
    for (auto _ : state) {
        const auto cpu0 = threadCpuZeit(thread);
        const auto wand0 = Wanduhr::now();
        std::this_thread::sleep_for(250ms);
        const auto abschnitt = Wanduhr::now() - wand0;
        cpu += threadCpuZeit(thread) - cpu0;
        wand += abschnitt;
        state.SetIterationTime(std::chrono::duration<double>(abschnitt).count());
    }
    const double sekunden = std::chrono::duration<double>(wand).count();
    state.counters["cpu_percent_of_core"] =
        100.0 * std::chrono::duration<double>(cpu).count() / sekunden;
    state.counters["frames_per_s"] =
        static_cast<double>(s.link.counters().telegrams.load() - telegrammeVorher) / sekunden;
}
BENCHMARK(Cpu_EmpfangsthreadBeiVollerBildrate)->UseManualTime()->Unit(benchmark::kMillisecond);

double perzentil(std::vector<double> werte, double anteil) {
    if (werte.empty()) {
        return 0.0;
    }
    const auto index = std::min(
        werte.size() - 1, static_cast<std::size_t>(anteil * static_cast<double>(werte.size())));
    std::nth_element(werte.begin(), werte.begin() + static_cast<std::ptrdiff_t>(index),
                     werte.end());
    return werte[index];
}

void Latenz_LetztesByteBisRohwert(benchmark::State& state) {
    selvane::Einstellungen e;
    e.streamen = false;
    e.weckpause = 1ms;
    Strecke s{e};
    if (!s.bereit) {
        state.SkipWithError("box not connected");
        return;
    }
    std::vector<double> mikrosekunden;
    int nummer = 0;
    int verloren = 0;
    // On a loaded machine the receiver may wake after the box's pause and drop that frame, as
    // the protocol does; such a frame is counted, not waited for.
    auto abwarten = [](const auto& erreicht) {
        const auto frist = Wanduhr::now() + 500ms;
        while (!erreicht()) {
            if (Wanduhr::now() > frist) {
                return false;
            }
            std::this_thread::yield();
        }
        return true;
    };
    for (auto _ : state) {
        nummer = nummer % 99999 + 1; // a new value every frame
        const double wert = nummer;
        const auto fertig = s.link.counters().telegrams.load() + 1;

        s.box.uebertragen({selvane::positionstelegramm({wert, 0.0, 0.0})});
        const auto gesendet = Wanduhr::now();
        const bool angekommen =
            abwarten([&] { return s.zustand.Rohwert[0].load() == wert * 1000.0; });
        const auto dauer = Wanduhr::now() - gesendet;

        state.SetIterationTime(std::chrono::duration<double>(dauer).count());
        if (angekommen) {
            mikrosekunden.push_back(std::chrono::duration<double, std::micro>(dauer).count());
        } else {
            ++verloren;
        }
        // The receiver is back to waiting before the next wake-up byte.
        abwarten([&] { return s.link.counters().telegrams.load() >= fertig; });
    }
    state.counters["median_us"] = perzentil(mikrosekunden, 0.5);
    state.counters["p99_us"] = perzentil(mikrosekunden, 0.99);
    state.counters["verloren"] = verloren;
}
BENCHMARK(Latenz_LetztesByteBisRohwert)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace drehen

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv); // the link's label notifier needs one
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
