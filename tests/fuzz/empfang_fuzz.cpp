// The receive thread on a real pseudo-terminal, fed the way the box sends: a wake-up byte, and
// once the thread has dropped it, the content. The input is cut into transmissions, each led by
// one byte: bit 7 asks for the identification reply, bits 0-5 give the content's length. The
// first byte of the input picks the reference channel. What the thread makes of it is compared
// with the collecting rules: the bytes up to the expected length, each leading "E" a mark.

#include "common/clock.h"
#include "device/serielle_verbindung.h"
#include "fuzz_support.h"

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <stdlib.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace drehen {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t hoechsteUebertragungen = 4;
constexpr std::uint8_t kennungsBit = 0x80;
constexpr std::uint8_t laengenMaske = 0x3F;
constexpr int erstesKanalfeld = -1; // channels -1..5: valid ones and neighbours on both sides
constexpr int Kanalfelder = 7;
constexpr double Referenzgefunden = 16.0;
constexpr int hoechsterMarkenkanal = 4;
constexpr char Weckbyte = '~';

class OhnePausen final : public Clock {
public:
    QDateTime now() const override { return {}; }
    void sleep(std::chrono::milliseconds) override {}
};

// The receive thread must never hang: a wait that takes this long is a finding.
void warteBis(const std::function<bool()>& bedingung, const char* was) {
    const auto grenze = std::chrono::steady_clock::now() + 10s;
    while (!bedingung()) {
        fuzz::require(std::chrono::steady_clock::now() < grenze, was);
        std::this_thread::sleep_for(50us);
    }
}

struct Uebertragung {
    bool kennung = false;
    std::span<const std::uint8_t> inhalt;
};

std::vector<Uebertragung> zerlegen(std::span<const std::uint8_t> daten) {
    std::vector<Uebertragung> liste;
    while (!daten.empty() && liste.size() < hoechsteUebertragungen) {
        const std::uint8_t kopf = daten.front();
        daten = daten.subspan(1);
        const std::size_t laenge = std::min<std::size_t>(kopf & laengenMaske, daten.size());
        liste.push_back({(kopf & kennungsBit) != 0, daten.first(laenge)});
        daten = daten.subspan(laenge);
    }
    return liste;
}

// What the thread is expected to collect from one transmission.
struct Sammlung {
    std::string puffer;
    std::size_t verbraucht = 0; // bytes taken from the content
    bool vollstaendig = false;
    bool marke = false;
};

Sammlung erwarteteSammlung(const Uebertragung& u) {
    const std::size_t laenge = u.kennung ? Antwortlaenge : Positionstelegrammlaenge;
    Sammlung s;
    while (s.puffer.size() < laenge && s.verbraucht < u.inhalt.size()) {
        s.puffer.push_back(static_cast<char>(u.inhalt[s.verbraucht++]));
        if (s.puffer.front() == 'E') {
            s.puffer.erase(0, 1);
            s.marke = true;
        }
    }
    s.vollstaendig = s.puffer.size() >= laenge;
    return s;
}

class Box {
public:
    Box() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        fuzz::require(master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0,
                      "no pseudo-terminal");
        std::array<char, 128> name{};
        fuzz::require(::ptsname_r(master_, name.data(), name.size()) == 0, "no terminal name");
        pfad_ = QString::fromLocal8Bit(name.data());
    }
    ~Box() { ::close(master_); }
    Box(const Box&) = delete;
    Box& operator=(const Box&) = delete;

    const QString& pfad() const { return pfad_; }
    void senden(std::span<const std::uint8_t> bytes) const {
        fuzz::require(::write(master_, bytes.data(), bytes.size()) ==
                          static_cast<ssize_t>(bytes.size()),
                      "the terminal took fewer bytes than sent");
    }

private:
    int master_ = -1;
    QString pfad_;
};

// Reference marks sent: those of finished transmissions must have arrived, those of a cut-off
// last one may have.
struct Marken {
    bool sicher = false;
    bool moeglich = false;
};

struct Empfaenger {
    Box box;
    SerialPort port;
    Empfangsfelder felder;
    Messzustand zustand;
    OhnePausen uhr;
    std::mutex mutex;
    std::vector<std::string> ausgaben;
    std::unique_ptr<TSerialThread> thread;

    explicit Empfaenger(int refkanal) {
        zustand.Refkanal = refkanal;
        fuzz::require(port.open(box.pfad()), "the port does not open on a pseudo-terminal");
        thread = std::make_unique<TSerialThread>(port, felder, zustand, uhr, [this](std::string t) {
            const std::lock_guard lock(mutex);
            ausgaben.push_back(std::move(t));
        });
    }

    std::string letzteAusgabe() {
        const std::lock_guard lock(mutex);
        return ausgaben.empty() ? std::string("<keine>") : ausgaben.back();
    }
};

// Returns false when the transmission stays incomplete and no later one follows, or when it left
// too late to be judged: the thread is then ended with the run.
bool uebertragen(Empfaenger& e, const Uebertragung& u, bool letzte, Marken& marken) {
    const auto ereignisse = e.felder.counters.portEvents.load();
    const auto telegramme = e.felder.counters.telegrams.load();
    e.felder.KennungAngefordert = u.kennung;
    const std::uint8_t weck = Weckbyte;
    const auto geweckt = std::chrono::steady_clock::now();
    e.box.senden({&weck, 1});
    warteBis([&] { return e.felder.counters.portEvents.load() > ereignisse; },
             "the wake-up byte was not noticed");

    const Sammlung s = erwarteteSammlung(u);
    e.box.senden(u.inhalt.first(s.verbraucht));
    marken.moeglich = marken.moeglich || s.marke;
    // The thread waits a character gap for each byte. Content that left later than that, because
    // other work held up this process, is rightly not collected and proves nothing.
    const bool puenktlich = std::chrono::steady_clock::now() - geweckt < Zeichenabstand / 2;
    if (!puenktlich || (!s.vollstaendig && letzte)) {
        return false;
    }
    warteBis([&] { return e.felder.counters.telegrams.load() > telegramme; },
             "the transmission was never finished");
    marken.sicher = marken.sicher || s.marke;

    if (u.kennung) {
        fuzz::require(e.felder.Antworttext() == s.puffer, "the reply differs from what was sent");
        fuzz::require(!e.felder.KennungAngefordert, "the reply request was not reset");
        return true;
    }
    const bool ganz = s.puffer.size() == static_cast<std::size_t>(Positionstelegrammlaenge);
    fuzz::require(e.letzteAusgabe() == (ganz ? s.puffer : std::string()),
                  "the frame shown differs from the one sent");
    if (const auto werte = ganz ? telegrammAuswerten(s.puffer) : std::nullopt) {
        for (std::size_t i = 0; i < werte->size(); ++i) {
            fuzz::require(e.zustand.Rohwert[i].load() == (*werte)[i], "a count was not taken over");
        }
    }
    return true;
}

} // namespace
} // namespace drehen

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace drehen;
    if (size == 0) {
        return 0;
    }
    const int refkanal = erstesKanalfeld + data[0] % Kanalfelder;
    const auto liste = zerlegen(std::span(data + 1, size - 1));
    Marken marken;
    {
        Empfaenger e(refkanal);
        for (std::size_t i = 0; i < liste.size(); ++i) {
            if (!uebertragen(e, liste[i], i + 1 == liste.size(), marken)) {
                break;
            }
        }
        e.thread.reset();
        for (int kanal = 1; kanal <= Kanalanzahl; ++kanal) {
            const bool gesetzt =
                e.zustand.Refstatus[static_cast<std::size_t>(kanal - 1)].load() == Referenzgefunden;
            const bool markenkanal = kanal == refkanal && kanal <= hoechsterMarkenkanal;
            fuzz::require(!gesetzt || (markenkanal && marken.moeglich),
                          "a reference mark went to the wrong channel");
            fuzz::require(gesetzt || !(markenkanal && marken.sicher), "a reference mark was lost");
        }
    }
    return 0;
}
