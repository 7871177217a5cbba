// The receive stream parser behind a real pseudo-terminal, the box simulator clocking its bytes
// out at the line's real rate: frames taken of frames sent, values the box never sent, the
// longest gap between taken frames, last byte to item, and the receiving thread's CPU time. Each
// kind of box idle and with two busy processes, one for each core.
//
// Full figures: drehen_leitung_benchmark            (2 000 frames per run)
//               drehen_leitung_benchmark --bilder=N

#include "device/empfangsparser.h"
#include "selvane_sim.h"

#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Uhr = std::chrono::steady_clock;

// main sets this before the benchmarks run. It is both the frame number that ends empfangen() and
// the cap on the frames auswerten() counts.
std::uint64_t bilderJeLauf = 2000;
constexpr auto stille = 2s; // no byte for this long: the box has stopped
constexpr std::uint8_t start = 0x55;

// Processes that keep a core busy for as long as they live.
class Last {
public:
    explicit Last(int anzahl) {
        for (int i = 0; i < anzahl; ++i) {
            const pid_t pid = ::fork();
            // The child replaces itself with a shell, so it runs none of the benchmark's code. If
            // exec fails, _exit ends it without running the exit handlers inherited from the
            // parent.
            if (pid == 0) {
                ::execl("/bin/sh", "sh", "-c", "while :; do :; done", nullptr);
                ::_exit(127);
            }
            // A failed fork gives -1, which must stay out of the list: kill(-1, SIGKILL) in the
            // destructor would hit every process this user may signal.
            if (pid > 0) {
                pids_.push_back(pid);
            }
        }
    }
    // Waiting after the kill reaps each child, so the load of one case is gone before the next
    // begins.
    ~Last() {
        for (const pid_t pid : pids_) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    // A copy would kill and reap the same pids a second time, when the system may already have
    // given them to other processes.
    Last(const Last&) = delete;
    Last& operator=(const Last&) = delete;

private:
    std::vector<pid_t> pids_;
};

// The program's side of the line, raw at 19200 baud as the program sets it.
int leitungOeffnen(const QString& pfad) {
    const int fd =
        ::open(pfad.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    termios t{};
    if (fd >= 0 && ::tcgetattr(fd, &t) == 0) {
        ::cfmakeraw(&t);
        ::cfsetispeed(&t, B19200);
        ::cfsetospeed(&t, B19200);
        ::tcsetattr(fd, TCSANOW, &t);
    }
    return fd;
}

// Counts only the calling thread, so both readings of a difference must come from the thread that
// reads and parses.
std::chrono::nanoseconds threadCpu() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

// Frame n of the numbered stream carries n counts in X.
std::uint64_t nummer(const std::array<double, 3>& rohwerte) {
    // Values below 1, negative ones included, become 0, which auswerten() counts as foreign. Cast
    // directly, -3 would wrap to a huge number and end the reading at once.
    return rohwerte[0] >= 1.0 ? static_cast<std::uint64_t>(std::llround(rohwerte[0])) : 0;
}

struct Empfang {
    std::string text;
    std::uint64_t nummer;
    Uhr::time_point zeit;
};

// Reads until frame number `bilder` or silence; every frame found with the time it was found.
std::vector<Empfang> empfangen(int fd, std::uint64_t bilder, std::chrono::nanoseconds& cpu) {
    // One parser serves the whole run, because a read can end in the middle of a frame.
    drehen::Empfangsparser parser{std::string(drehen::Kennungsantwort)};
    std::vector<drehen::Empfangsereignis> ereignisse;
    std::vector<Empfang> empfangen;
    std::array<char, 512> puffer{};
    const auto cpu0 = threadCpu();
    bool fertig = false;
    while (!fertig) {
        pollfd p{fd, POLLIN, 0};
        // Both a timeout (0) and a failed poll (-1) end the run; the frames found so far are still
        // evaluated.
        if (::poll(&p, 1, static_cast<int>(std::chrono::milliseconds(stille).count())) <= 0) {
            break;
        }
        const ssize_t n = ::read(fd, puffer.data(), puffer.size());
        if (n <= 0) {
            continue;
        }
        // Taken once per read and before parsing: frames from the same read share this time, and
        // the parser's own work is not part of the latency.
        const auto jetzt = Uhr::now();
        parser.einspeisen(std::string_view(puffer.data(), static_cast<std::size_t>(n)), ereignisse);
        for (auto& e : ereignisse) {
            if (auto* d = std::get_if<drehen::Positionsdaten>(&e)) {
                // At least, not exactly, `bilder`: if frame 2000 is lost, frame 2001 still ends
                // the run. The remaining events of this read are kept too.
                fertig = fertig || nummer(d->rohwerte) >= bilder;
                empfangen.push_back({std::move(d->text), nummer(d->rohwerte), jetzt});
            }
        }
        ereignisse.clear();
    }
    cpu = threadCpu() - cpu0;
    return empfangen;
}

// Takes its own copy because nth_element reorders it. Of 4 values, 0.5 picks index 2, the upper of
// the middle two; a share of 1.0 would give index 4 and is held to 3.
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

void auswerten(benchmark::State& state, const std::vector<Empfang>& empfangen,
               const std::vector<selvane::GesendetesBild>& gesendet, Uhr::duration dauer,
               std::chrono::nanoseconds cpu) {
    // The box may send past the target before it is stopped. With a target of 2000, 2003 sent
    // frames count as 2000, and 1500 as 1500.
    const auto gesendetBis =
        std::min<std::size_t>(gesendet.size(), static_cast<std::size_t>(bilderJeLauf));
    // Indexed by frame number, which starts at 1; entry 0 stays false and does not affect the
    // count.
    std::vector<bool> genommen(gesendetBis + 1, false);
    std::vector<double> latenzen;
    double fremd = 0;
    double luecke = 0;
    Uhr::time_point vorige{};
    for (const auto& e : empfangen) {
        const auto n = static_cast<std::size_t>(e.nummer);
        // A frame counts as genuine only if the box got as far as its number and its text matches
        // that frame exactly. Foreign frames leave `vorige` alone, so gaps run between genuine
        // ones.
        if (n < 1 || n > gesendet.size() || e.text != selvane::folgetelegramm(n)) {
            ++fremd;
            continue;
        }
        // A repeated frame counts once, with its first arrival. Frame n stands at index n - 1 of
        // the sent list.
        if (n <= gesendetBis && !genommen[n]) {
            genommen[n] = true;
            latenzen.push_back(
                std::chrono::duration<double, std::micro>(e.zeit - gesendet[n - 1].fertig).count());
        }
        // The default time marks that no genuine frame has come yet, so the first one yields no
        // gap.
        if (vorige != Uhr::time_point{}) {
            luecke = std::max(luecke,
                              std::chrono::duration<double, std::milli>(e.zeit - vorige).count());
        }
        vorige = e.zeit;
    }
    const auto anzahl = static_cast<double>(std::count(genommen.begin(), genommen.end(), true));
    state.counters["gesendet"] = static_cast<double>(gesendetBis);
    state.counters["genommen_prozent"] =
        gesendetBis > 0 ? 100.0 * anzahl / static_cast<double>(gesendetBis) : 0.0;
    state.counters["fremd"] = fremd;
    state.counters["max_luecke_ms"] = luecke;
    state.counters["median_us"] = perzentil(latenzen, 0.5);
    state.counters["p99_us"] = perzentil(latenzen, 0.99);
    // Share of one core: 0.2 s of CPU time in a 40 s run gives 0.5.
    state.counters["cpu_prozent"] = 100.0 * std::chrono::duration<double>(cpu).count() /
                                    std::chrono::duration<double>(dauer).count();
}

// The order is tied to the box arguments 0, 1 and 2 of the registration below, which are cast
// straight to this type.
enum class Box { Weckpause10, Strom, Weckpause3 };

void Leitung_ParserAmTerminal(benchmark::State& state) {
    const auto box = static_cast<Box>(state.range(0));
    // Declared outside the loop so that the load runs throughout and also ends on the early
    // returns.
    const Last last(static_cast<int>(state.range(1)));
    for (auto _ : state) {
        selvane::Einstellungen e;
        // nummer() and the text comparison in auswerten() depend on the numbered stream.
        e.bilder = selvane::Bildart::Folge;
        e.leitungstakt = true;
        e.werteMerken = true;
        e.sendeart = box == Box::Strom ? selvane::Sendeart::Strom : selvane::Sendeart::MitWeckbyte;
        e.weckpause = box == Box::Weckpause3 ? 3ms : 10ms;
        selvane::Simulator sim(e);
        QTemporaryDir ordner;
        std::string fehler;
        if (!sim.starten(fehler) || !sim.comLinkAnlegen(ordner.path().toStdString(), 1, fehler)) {
            state.SkipWithError(fehler.c_str());
            return;
        }
        const int fd = leitungOeffnen(ordner.filePath(QStringLiteral("dosdevices/com1")));
        if (fd < 0 || ::write(fd, &start, 1) != 1) {
            state.SkipWithError("line not open");
            return;
        }
        const auto beginn = Uhr::now();
        std::chrono::nanoseconds cpu{};
        const auto liste = empfangen(fd, bilderJeLauf, cpu);
        const auto dauer = Uhr::now() - beginn;
        // `dauer` is already fixed here, so stopping the simulator does not count towards the run.
        sim.beenden();
        ::close(fd);
        // The registration uses manual time: only the reception is reported, not the simulator's
        // setup or the evaluation.
        state.SetIterationTime(std::chrono::duration<double>(dauer).count());
        auswerten(state, liste, sim.gesendeteWerte(), dauer, cpu);
    }
}
// Box kind (10 ms wake-up pause, streaming, 3 ms wake-up pause) × busy processes (0, 2).
BENCHMARK(Leitung_ParserAmTerminal)
    ->ArgsProduct({{0, 1, 2}, {0, 2}})
    ->ArgNames({"box", "last"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with("--bilder=")) {
            // 9 is the length of "--bilder=". The minimum is 2, since a gap needs two frames:
            // "--bilder=0" runs with 2.
            bilderJeLauf = std::max<std::uint64_t>(2, std::stoull(std::string(arg.substr(9))));
        } else {
            // Everything else, the program name included, goes on to the benchmark library, which
            // would reject --bilder as unrecognized.
            rest.push_back(argv[i]);
        }
    }
    int anzahl = static_cast<int>(rest.size());
    benchmark::Initialize(&anzahl, rest.data());
    if (benchmark::ReportUnrecognizedArguments(anzahl, rest.data())) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
