// The serial receive thread against the box simulator at the real line's pace (19200 baud, ten
// bits a byte), for each kind of box, on an idle machine and with both cores kept busy by other
// processes: frames taken of frames sent, values the box never sent, the longest gap between
// taken frames, the time from a frame's last byte on the line to the raw count, and the thread's
// CPU time. The same for an open DRO adapter at 115200 baud streaming x, y, z, w and t every
// 20 ms: records taken of records sent, counts it never sent, the time from a record's ";" on the
// line to its count, the thread's CPU time; and at 25 reports a second, from a record's ";" on
// the line to the repaint of the real main window's readout (offscreen), which shows it.
//
// Full figures (about five minutes): drehen_serial_benchmark
// Frames per run: SERIAL_BENCH_FRAMES (2000 by default; ctest's smoke run uses a few).

#include "adapter_sim.h"
#include "app/hauptfenster.h"
#include "device/serielle_verbindung.h"
#include "readout/achszeile.h"
#include "readout/ziffernfeld.h"
#include "selvane_sim.h"
#include "support/window_harness.h"

#include <QApplication>
#include <QEvent>
#include <QString>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <poll.h>
#include <pthread.h>
#include <set>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace drehen {
namespace {

using namespace std::chrono_literals;
using Wanduhr = std::chrono::steady_clock;

std::uint64_t bilderJeLauf() {
    const char* wert = std::getenv("SERIAL_BENCH_FRAMES");
    return wert != nullptr ? std::max(1UL, std::strtoul(wert, nullptr, 10)) : 2000UL;
}

std::chrono::nanoseconds threadCpuZeit(pthread_t thread) {
    clockid_t uhr{};
    timespec t{};
    if (pthread_getcpuclockid(thread, &uhr) != 0 || clock_gettime(uhr, &t) != 0) {
        return {};
    }
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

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

// Processes that keep every core busy for as long as they live.
class Last {
public:
    explicit Last(int prozesse) {
        for (int i = 0; i < prozesse; ++i) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                for (unsigned long n = 0;; ++n) {
                    benchmark::DoNotOptimize(n);
                }
            }
            if (pid > 0) {
                kinder_.push_back(pid);
            }
        }
    }
    ~Last() {
        for (const pid_t pid : kinder_) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    Last(const Last&) = delete;
    Last& operator=(const Last&) = delete;

private:
    std::vector<pid_t> kinder_;
};

struct Empfangen {
    Wanduhr::time_point zeit;
    std::array<double, 3> werte{}; // channels 1 to 3
    double x() const { return werte[0]; }
};

// The receive thread connected to a simulated device (box or adapter) on its pseudo-terminal.
template <class Geraet> class Strecke {
public:
    template <class Einstellungen>
    Strecke(Einstellungen e, const Geraetewahl& wahl) : geraet_(std::move(e)) {
        std::string fehler;
        if (!geraet_.starten(fehler) ||
            !port_.open(QString::fromStdString(geraet_.geraetepfad()))) {
            return;
        }
        empfangen_.reserve(bilderJeLauf() * 2 + 100);
        thread_ = std::make_unique<TSerialThread>(
            port_,
            TSerialThread::Verbindungsdaten{QString::fromStdString(geraet_.geraetepfad()),
                                            std::string(Kennungsantwort), wahl},
            zustand_, zaehler_,
            [this](Verbindungsereignis ereignis) {
                if (ereignis == Verbindungsereignis::Aktiv) {
                    thread_->uebernahmeFreigeben();
                    aktiv_ = true;
                }
            },
            [this](std::string_view) { merken(); });
        const auto frist = Wanduhr::now() + 10s;
        while (!aktiv_ && Wanduhr::now() < frist) {
            std::this_thread::sleep_for(1ms);
        }
    }
    ~Strecke() { beobachterEnde(); }
    Strecke(const Strecke&) = delete;
    Strecke& operator=(const Strecke&) = delete;

    // The adapter's records reach no label: notes the counts each time the thread has taken
    // records, woken by its record counter rather than by polling, so it takes no core.
    void beobachten() {
        beobachter_ = std::jthread([this](const std::stop_token& halt) {
            std::uint64_t gesehen = zaehler_.telegrams.load();
            while (!halt.stop_requested()) {
                zaehler_.telegrams.wait(gesehen);
                gesehen = zaehler_.telegrams.load();
                merken();
            }
        });
    }
    void beobachterEnde() {
        if (beobachter_.joinable()) {
            beobachter_.request_stop();
            ++zaehler_.telegrams; // wakes the wait
            zaehler_.telegrams.notify_all();
            beobachter_.join();
        }
    }

    bool bereit() const { return aktiv_; }
    Geraet& geraet() { return geraet_; }
    pthread_t thread() { return thread_->nativeHandle(); }
    const ReceiveCounters& zaehler() const { return zaehler_; }
    std::vector<Empfangen> empfangen() {
        const std::lock_guard lock(mutex_);
        return empfangen_;
    }

private:
    void merken() {
        const auto jetzt = Wanduhr::now();
        const std::array werte{zustand_.Rohwert[0].load(), zustand_.Rohwert[1].load(),
                               zustand_.Rohwert[2].load()};
        const std::lock_guard lock(mutex_);
        empfangen_.push_back({jetzt, werte});
    }

    Geraet geraet_;
    SerialPort port_;
    Messzustand zustand_;
    ReceiveCounters zaehler_;
    std::atomic<bool> aktiv_{false};
    std::mutex mutex_;
    std::vector<Empfangen> empfangen_;
    std::unique_ptr<TSerialThread> thread_; // after everything it uses
    std::jthread beobachter_;               // ends first
};

struct Boxart {
    selvane::Sendeart sendeart;
    std::chrono::milliseconds weckpause;
};

void Empfang(benchmark::State& state, Boxart art, int lastprozesse) {
    selvane::Einstellungen e;
    e.bilder = selvane::Bildart::Folge;
    e.sendeart = art.sendeart;
    e.weckpause = art.weckpause;
    e.leitungstakt = true;
    e.werteMerken = true;
    const Last last(lastprozesse);
    Strecke<selvane::Simulator> s(e, Geraetewahl{});
    if (!s.bereit()) {
        state.SkipWithError("box not connected");
        return;
    }
    const std::uint64_t bilder = bilderJeLauf();
    const auto lesenVorher = s.zaehler().reads.load();
    for (auto _ : state) {
        const auto beginn = s.geraet().gesendeteBilder();
        const auto cpu0 = threadCpuZeit(s.thread());
        const auto wand0 = Wanduhr::now();
        while (s.geraet().gesendeteBilder() < beginn + bilder) {
            std::this_thread::sleep_for(5ms);
        }
        std::this_thread::sleep_for(50ms); // the last frame's way through the receiver
        const double sekunden = std::chrono::duration<double>(Wanduhr::now() - wand0).count();
        state.SetIterationTime(sekunden);
        state.counters["cpu_percent_of_core"] =
            100.0 * std::chrono::duration<double>(threadCpuZeit(s.thread()) - cpu0).count() /
            sekunden;
    }

    const auto gesendet = s.geraet().gesendeteWerte();
    std::map<double, Wanduhr::time_point> gesendetAm;
    for (const auto& bild : gesendet) {
        gesendetAm.emplace(bild.werte[0], bild.fertig);
    }
    const auto empfangen = s.empfangen();
    std::vector<double> latenzUs;
    double fremd = 0.0;
    double luecke = 0.0;
    for (std::size_t i = 0; i < empfangen.size(); ++i) {
        const auto it = gesendetAm.find(empfangen[i].x());
        if (it == gesendetAm.end()) {
            ++fremd;
            continue;
        }
        latenzUs.push_back(
            std::chrono::duration<double, std::micro>(empfangen[i].zeit - it->second).count());
        if (i > 0) {
            luecke = std::max(luecke, std::chrono::duration<double, std::milli>(
                                          empfangen[i].zeit - empfangen[i - 1].zeit)
                                          .count());
        }
    }
    // Frames sent while the receiver took frames over, compared with those it took.
    const double erstes = empfangen.empty() ? 0.0 : empfangen.front().x();
    const double gesendetSeitdem = static_cast<double>(std::count_if(
        gesendet.begin(), gesendet.end(), [&](const auto& b) { return b.werte[0] >= erstes; }));
    state.counters["frames_sent"] = gesendetSeitdem;
    state.counters["reads_per_frame"] =
        static_cast<double>(s.zaehler().reads.load() - lesenVorher) / static_cast<double>(bilder);
    state.counters["frames_taken"] = static_cast<double>(latenzUs.size());
    state.counters["taken_percent"] =
        gesendetSeitdem > 0.0 ? 100.0 * static_cast<double>(latenzUs.size()) / gesendetSeitdem
                              : 0.0;
    state.counters["values_not_sent"] = fremd;
    state.counters["longest_gap_ms"] = luecke;
    state.counters["latency_median_us"] = perzentil(latenzUs, 0.5);
    state.counters["latency_p99_us"] = perzentil(latenzUs, 0.99);
}

// The thread's own cost as in the program, where nobody waits on its record counter: waking the
// benchmark's observer costs it a system call a report, and on a virtual machine an
// interrupt to the other core.
double cpuOhneBeobachter(Strecke<adapter::Simulator>& s, std::uint64_t berichte) {
    const auto beginn = s.geraet().gesendeteBerichte();
    s.geraet().schweigen(false);
    const auto cpu0 = threadCpuZeit(s.thread());
    const auto wand0 = Wanduhr::now();
    while (s.geraet().gesendeteBerichte() < beginn + berichte) {
        std::this_thread::sleep_for(5ms);
    }
    const double sekunden = std::chrono::duration<double>(Wanduhr::now() - wand0).count();
    const double cpu = std::chrono::duration<double>(threadCpuZeit(s.thread()) - cpu0).count();
    s.geraet().schweigen(true);
    return 100.0 * cpu / sekunden;
}

// `getaktet`: the bytes leave at the line's pace, as from a UART; otherwise each record at once, as
// a USB adapter hands them over.
void AdapterEmpfang(benchmark::State& state, std::chrono::milliseconds abstand, int lastprozesse,
                    bool getaktet) {
    adapter::Einstellungen e;
    e.buchstaben = "xyzw";
    e.drehzahl = 1200;
    e.werte = adapter::Werteart::Folge;
    e.abstand = abstand; // from one report's start to the next's
    e.leitungstakt = getaktet;
    e.werteMerken = true;
    const Last last(lastprozesse);
    Geraetewahl wahl;
    wahl.art = Geraeteart::Adapter;
    wahl.baudrate = 115200;
    wahl.kanalbuchstaben = {'x', 'y', 'z'}; // report n carries x = n, y = -n, z = 2n counts
    Strecke<adapter::Simulator> s(e, wahl);
    if (!s.bereit()) {
        state.SkipWithError("adapter not connected");
        return;
    }
    s.beobachten();
    const std::uint64_t berichte = bilderJeLauf();
    // Counted between two pauses of the adapter, so that no record is on its way at either end.
    constexpr auto ruhe = 30ms;
    s.geraet().schweigen(true);
    std::this_thread::sleep_for(ruhe);
    const auto lesenVorher = s.zaehler().reads.load();
    const auto genommenVorher = s.zaehler().telegrams.load();
    const auto beginn = s.geraet().gesendeteBerichte();
    const auto saetzeVorher = s.geraet().gesendeteSaetze().size();
    s.geraet().schweigen(false);
    for (auto _ : state) {
        const auto cpu0 = threadCpuZeit(s.thread());
        const auto wand0 = Wanduhr::now();
        while (s.geraet().gesendeteBerichte() < beginn + berichte) {
            std::this_thread::sleep_for(5ms);
        }
        s.geraet().schweigen(true);
        std::this_thread::sleep_for(ruhe); // the last records' way through the receiver
        const double sekunden = std::chrono::duration<double>(Wanduhr::now() - wand0).count();
        state.SetIterationTime(sekunden);
        state.counters["cpu_percent_observed"] =
            100.0 * std::chrono::duration<double>(threadCpuZeit(s.thread()) - cpu0).count() /
            sekunden;
    }
    const auto genommen = s.zaehler().telegrams.load() - genommenVorher;
    s.beobachterEnde();

    const auto gesendet = s.geraet().gesendeteSaetze();
    std::map<double, Wanduhr::time_point> xGesendetAm;
    std::set<double> gesendeteWerte;
    for (const auto& satz : gesendet) {
        if (satz.buchstabe == 'x') {
            xGesendetAm.emplace(static_cast<double>(satz.zaehler), satz.fertig);
        }
        gesendeteWerte.insert(static_cast<double>(satz.zaehler));
    }
    // The first moment each count of channel 1 was there; every count on every channel checked.
    std::vector<double> latenzUs;
    double fremd = 0.0;
    double letztesX = std::numeric_limits<double>::quiet_NaN();
    for (const auto& empfangen : s.empfangen()) {
        fremd += static_cast<double>(std::ranges::count_if(empfangen.werte, [&](double w) {
            return w != 0.0 && !gesendeteWerte.contains(w); // 0: before the first record
        }));
        if (empfangen.x() == letztesX) {
            continue;
        }
        letztesX = empfangen.x();
        if (const auto it = xGesendetAm.find(letztesX); it != xGesendetAm.end()) {
            latenzUs.push_back(
                std::chrono::duration<double, std::micro>(empfangen.zeit - it->second).count());
        }
    }
    // Records that went out while the iteration ran; the observer started before it.
    const double gesendetSeitdem = static_cast<double>(gesendet.size() - saetzeVorher);
    state.counters["records_sent"] = gesendetSeitdem;
    state.counters["records_taken"] = static_cast<double>(genommen);
    state.counters["taken_percent"] =
        gesendetSeitdem > 0.0 ? 100.0 * static_cast<double>(genommen) / gesendetSeitdem : 0.0;
    state.counters["reads_per_report"] =
        static_cast<double>(s.zaehler().reads.load() - lesenVorher) / static_cast<double>(berichte);
    state.counters["values_not_sent"] = fremd;
    state.counters["latency_median_us"] = perzentil(latenzUs, 0.5);
    state.counters["latency_p99_us"] = perzentil(latenzUs, 0.99);
    state.counters["cpu_percent_of_core"] = cpuOhneBeobachter(s, berichte / 2);
}

// What any thread pays on this machine for waking once a report: a bare poll and read of the
// same simulator handing over whole reports, 25 a second. The receive thread at one wake-up a
// report costs about this; on a virtual machine it varies from run to run several times over.
void Bodenlinie(benchmark::State& state) {
    adapter::Einstellungen e;
    e.buchstaben = "xyzw";
    e.drehzahl = 1200;
    e.abstand = 40ms;
    adapter::Simulator sim(e);
    std::string fehler;
    const int fd = sim.starten(fehler) ? ::open(sim.geraetepfad().c_str(), O_RDWR | O_NOCTTY) : -1;
    if (fd < 0) {
        state.SkipWithError("no line");
        return;
    }
    termios t{};
    ::tcgetattr(fd, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(fd, TCSANOW, &t);
    std::atomic<std::uint64_t> lesungen{0};
    std::jthread leser([&](const std::stop_token& halt) {
        std::array<char, 256> puffer{};
        while (!halt.stop_requested()) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 100) > 0 && ::read(fd, puffer.data(), puffer.size()) > 0) {
                ++lesungen;
            }
        }
    });
    const std::uint64_t berichte = bilderJeLauf();
    for (auto _ : state) {
        const auto beginn = sim.gesendeteBerichte();
        const auto lesungenVorher = lesungen.load();
        const auto cpu0 = threadCpuZeit(leser.native_handle());
        const auto wand0 = Wanduhr::now();
        while (sim.gesendeteBerichte() < beginn + berichte) {
            std::this_thread::sleep_for(5ms);
        }
        const double sekunden = std::chrono::duration<double>(Wanduhr::now() - wand0).count();
        state.SetIterationTime(sekunden);
        state.counters["cpu_percent_of_core"] =
            100.0 *
            std::chrono::duration<double>(threadCpuZeit(leser.native_handle()) - cpu0).count() /
            sekunden;
        state.counters["reads_per_report"] =
            static_cast<double>(lesungen.load() - lesungenVorher) / static_cast<double>(berichte);
    }
    leser.request_stop();
    leser.join();
    ::close(fd);
}

// Notes what the readout of channel 1 shows at each of its repaints, and when.
class Malprotokoll final : public QObject {
public:
    explicit Malprotokoll(Ziffernfeld& feld) : feld_(feld) { feld.installEventFilter(this); }
    std::vector<std::pair<Wanduhr::time_point, QString>> bilder;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (objekt == &feld_ && ereignis->type() == QEvent::Paint) {
            bilder.emplace_back(Wanduhr::now(), feld_.zeile());
        }
        return false;
    }

private:
    Ziffernfeld& feld_;
};

// The count a readout line shows at 0.001 mm a count: "      12,345" or "12.345" is 12345.
std::optional<double> gezeigteZaehlung(const QString& zeile) {
    bool ok = false;
    const double mm = zeile.trimmed().replace(u',', u'.').toDouble(&ok);
    return ok ? std::optional(std::round(mm * 1000.0)) : std::nullopt;
}

// The whole way a value takes: the adapter writes a record, the receive thread takes it, the
// 10 ms cycle converts it and the readout repaints. Each count of channel 1 is timed from its
// record's ";" on the line to the first repaint that shows it.
void AdapterAnzeige(benchmark::State& state) {
    adapter::Einstellungen e;
    e.buchstaben = "xyz";
    e.werte = adapter::Werteart::Folge;
    // About 25 reports a second, but 41 ms apart and not 40: a real adapter's clock is not in
    // step with the cycle's, so its records meet the 10 ms tick at every phase. At 40 ms the
    // simulator would keep one phase, and the figures would be that phase's.
    e.abstand = 41ms;
    e.leitungstakt = true;
    e.werteMerken = true;
    adapter::Simulator sim(e);
    std::string fehler;
    test::ProgrammUnterTest p(
        {.usbRuntime = false, .sensorbibliothek = false, .ports = {QStringLiteral("COM7")}});
    if (!sim.starten(fehler) || !sim.comLinkAnlegen(p.ordner.path().toStdString(), 7, fehler)) {
        state.SkipWithError(fehler.c_str());
        return;
    }
    p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"), test::einstellungsdatei("0,001"));
    p.meldungen.answer(Answer::No); // no box: the adapter is chosen below
    p.starten();
    TAnzeige_1& f = p.anwendung().hauptfenster();
    Geraetewahl wahl;
    wahl.art = Geraeteart::Adapter;
    wahl.baudrate = 115200;
    f.verbindung().setGeraetewahl(wahl);
    f.verbindung().portGewaehlt(7);
    if (!test::warteBis([&] { return f.zeile(0).paintBox()->aktuell(); })) {
        state.SkipWithError("adapter not shown");
        return;
    }
    Malprotokoll protokoll(*f.zeile(0).paintBox());
    const auto thread = f.verbindung().empfangsthread()->nativeHandle();
    const std::uint64_t berichte = std::max<std::uint64_t>(1, bilderJeLauf() / 4);
    const auto lesenVorher = f.verbindung().counters().reads.load();
    for (auto _ : state) {
        const auto beginn = sim.gesendeteBerichte();
        const auto cpu0 = threadCpuZeit(thread);
        const auto wand0 = Wanduhr::now();
        // Waiting for events as the program's own loop does: the cycle's timer wakes it.
        while (sim.gesendeteBerichte() < beginn + berichte) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        test::warteBis([&] { return false; }, 100); // the last record's way to the screen
        const double sekunden = std::chrono::duration<double>(Wanduhr::now() - wand0).count();
        state.SetIterationTime(sekunden);
        state.counters["receive_cpu_percent_of_core"] =
            100.0 * std::chrono::duration<double>(threadCpuZeit(thread) - cpu0).count() / sekunden;
    }
    std::map<double, Wanduhr::time_point> xGesendetAm;
    for (const auto& satz : sim.gesendeteSaetze()) {
        if (satz.buchstabe == 'x') {
            xGesendetAm.emplace(static_cast<double>(satz.zaehler), satz.fertig);
        }
    }
    std::vector<double> latenzMs;
    std::set<double> gezeigt;
    for (const auto& [zeit, zeile] : protokoll.bilder) {
        const auto n = gezeigteZaehlung(zeile);
        if (!n || !gezeigt.insert(*n).second) {
            continue;
        }
        if (const auto it = xGesendetAm.find(*n); it != xGesendetAm.end() && zeit >= it->second) {
            latenzMs.push_back(
                std::chrono::duration<double, std::milli>(zeit - it->second).count());
        }
    }
    state.counters["reads_per_report"] =
        static_cast<double>(f.verbindung().counters().reads.load() - lesenVorher) /
        static_cast<double>(berichte);
    state.counters["repaints"] = static_cast<double>(protokoll.bilder.size());
    state.counters["x_records_sent"] = static_cast<double>(xGesendetAm.size());
    state.counters["counts_shown"] = static_cast<double>(latenzMs.size());
    state.counters["record_to_repaint_median_ms"] = perzentil(latenzMs, 0.5);
    state.counters["record_to_repaint_p99_ms"] = perzentil(latenzMs, 0.99);
    state.counters["record_to_repaint_max_ms"] =
        latenzMs.empty() ? 0.0 : *std::ranges::max_element(latenzMs);
    f.verbindung().schliessen();
}

struct Fall {
    const char* name;
    Boxart art;
    int lastprozesse;
};

const std::array faelle{
    Fall{"Empfang/WeckbyteUnd10ms/leer", {selvane::Sendeart::MitWeckbyte, 10ms}, 0},
    Fall{"Empfang/WeckbyteUnd3ms/leer", {selvane::Sendeart::MitWeckbyte, 3ms}, 0},
    Fall{"Empfang/Strom/leer", {selvane::Sendeart::Strom, 0ms}, 0},
    Fall{"Empfang/WeckbyteUnd10ms/zweiBeschaeftigteKerne",
         {selvane::Sendeart::MitWeckbyte, 10ms},
         2},
    Fall{"Empfang/WeckbyteUnd3ms/zweiBeschaeftigteKerne", {selvane::Sendeart::MitWeckbyte, 3ms}, 2},
    Fall{"Empfang/Strom/zweiBeschaeftigteKerne", {selvane::Sendeart::Strom, 0ms}, 2},
};

} // namespace
} // namespace drehen

int main(int argc, char** argv) {
    // The repaint case runs the real main window, offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    for (const auto& f : drehen::faelle) {
        benchmark::RegisterBenchmark(f.name, drehen::Empfang, f.art, f.lastprozesse)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    }
    using namespace std::chrono_literals;
    for (const int last : {0, 2}) {
        benchmark::RegisterBenchmark(last == 0 ? "Adapter115200/leer"
                                               : "Adapter115200/zweiBeschaeftigteKerne",
                                     drehen::AdapterEmpfang, 20ms, last, true)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    }
    for (const bool getaktet : {true, false}) {
        benchmark::RegisterBenchmark(getaktet ? "Adapter115200/25Berichte/leer"
                                              : "Adapter115200/25Berichte/ungetaktet/leer",
                                     drehen::AdapterEmpfang, 40ms, 0, getaktet)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    }
    benchmark::RegisterBenchmark("Bodenlinie/25Berichte/leer", drehen::Bodenlinie)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("AdapterBisAnzeige/25Berichte/leer", drehen::AdapterAnzeige)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
