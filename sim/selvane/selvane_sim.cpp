#include "selvane_sim.h"

#include "device/selvane_befehle.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <poll.h>
#include <unistd.h>

namespace selvane {

namespace {

using Uhr = std::chrono::steady_clock;
using namespace std::chrono_literals;
using simleitung::millisekunden;

constexpr std::size_t feldbreite = 10;
constexpr double groessterBetrag = 99999.999; // what fits a field with its sign
constexpr auto leerlauf = 50ms;
constexpr auto aufgelegtPause = 10ms; // nobody has the terminal open: nothing to read
constexpr double zaehlschritte = 1000.0;
constexpr int standardrate = drehen::Selvanerate;

using Befehl = drehen::Selvanebefehl;

struct Demobewegung {
    double amplitude;
    double periodeSekunden;
};
constexpr std::array<Demobewegung, 3> demo{{{25.0, 20.0}, {120.0, 33.0}, {8.0, 47.0}}};

std::string feld(double wert) {
    const double w = std::clamp(wert, -groessterBetrag, groessterBetrag);
    std::array<char, 32> puffer{};
    const auto [ende, fehler] =
        std::to_chars(puffer.data(), puffer.data() + puffer.size(), w, std::chars_format::fixed, 3);
    std::string text(puffer.data(), fehler == std::errc() ? ende : puffer.data());
    if (text.front() != '-') {
        text.insert(text.begin(), ' ');
    }
    text.resize(feldbreite, ' ');
    return text;
}

} // namespace

std::string positionstelegramm(const std::array<double, 3>& werte) {
    return "X" + feld(werte[0]) + "Y" + feld(werte[1]) + "Z" + feld(werte[2]);
}

std::string folgetelegramm(std::uint64_t n) {
    const double wert = static_cast<double>(n) / zaehlschritte;
    return positionstelegramm({wert, -wert, 2.0 * wert});
}

Simulator::Simulator(Einstellungen einstellungen)
    : Geraetesimulator(standardrate), e_(std::move(einstellungen)) {
    streamt_ = e_.streamtSchon;
}

Simulator::~Simulator() {
    beenden();
}

// Fresh from power-up: no stream, no half-received command, no pending mark.
void Simulator::frischEingeschaltet() {
    anfrageStufe_ = 0;
    referenzStufe_ = false;
    referenzAusstehend_ = false;
    streamt_ = false;
}

bool Simulator::uebertragen(const std::vector<std::string>& stuecke, std::string_view vorspann) {
    const std::lock_guard lock(schreibMutex_);
    ++uebertragungen_;
    bool ganz = schreiben(vorspann);
    if (e_.nachWeckbyte) {
        e_.nachWeckbyte();
    } else {
        std::this_thread::sleep_for(e_.weckpause);
    }
    for (std::size_t i = 0; i < stuecke.size(); ++i) {
        if (i > 0) {
            std::this_thread::sleep_for(e_.stueckpause);
        }
        ganz = schreiben(stuecke[i]) && ganz;
    }
    return ganz;
}

std::vector<std::uint8_t> Simulator::empfangen() const {
    const std::lock_guard lock(protokollMutex_);
    return empfangen_;
}

std::vector<int> Simulator::anfrageraten() const {
    const std::lock_guard lock(protokollMutex_);
    return anfrageraten_;
}

std::vector<GesendetesBild> Simulator::gesendeteWerte() const {
    const std::lock_guard lock(protokollMutex_);
    return gesendeteWerte_;
}

void Simulator::lauf(const std::stop_token& halt) {
    while (!halt.stop_requested()) {
        if (neuEinschalten_.exchange(false)) {
            frischEingeschaltet();
        }
        const bool bilderFaellig = streamt_ && e_.streamen;
        const int warten =
            bilderFaellig ? millisekunden(naechstesBild_ - Uhr::now()) : millisekunden(leerlauf);
        pollfd p{leitung_.deskriptor(), POLLIN, 0};
        const int bereit = ::poll(&p, 1, warten);
        if (bereit > 0 && (p.revents & POLLIN) != 0) {
            eingangLesen();
        } else if (bereit > 0) {
            std::this_thread::sleep_for(aufgelegtPause);
        }
        if (streamt_ && e_.streamen && Uhr::now() >= naechstesBild_) {
            const auto abstand = bildSenden();
            naechstesBild_ = std::max(naechstesBild_ + abstand, Uhr::now());
        }
    }
}

void Simulator::eingangLesen() {
    std::array<std::uint8_t, 64> puffer{};
    const ssize_t n = ::read(leitung_.deskriptor(), puffer.data(), puffer.size());
    if (n <= 0) {
        std::this_thread::sleep_for(aufgelegtPause);
        return;
    }
    for (ssize_t i = 0; i < n; ++i) {
        const std::uint8_t byte = puffer[static_cast<std::size_t>(i)];
        {
            const std::lock_guard lock(protokollMutex_);
            empfangen_.push_back(byte);
        }
        befehl(byte);
        // Counted once handled, so a test that sees the count knows the answer is out.
        ++empfangeneBytes_;
    }
}

void Simulator::befehl(std::uint8_t byte) {
    const int stufe = anfrageStufe_;
    const bool referenzFolge = referenzStufe_;
    anfrageStufe_ = 0;
    referenzStufe_ = false;
    switch (static_cast<Befehl>(byte)) {
    case Befehl::Kennung:
        // Back to command mode until the next start: a frame arriving while the reader waits for
        // the eight-character reply would be taken for it, every attempt alike.
        streamt_ = streamt_ && !e_.anfrageHaeltAn;
        anfrageStufe_ = 1;
        return;
    case Befehl::KennungFolge1:
        anfrageStufe_ = stufe == 1 ? 2 : 0;
        return;
    case Befehl::KennungFolge2:
        if (stufe == 2) {
            kennungBeantworten();
        }
        return;
    case Befehl::Start:
        if (!streamt_) {
            naechstesBild_ = Uhr::now() + e_.ersterBildVerzug;
            streamt_ = true;
        }
        return;
    case Befehl::Referenz:
        referenzStufe_ = true;
        return;
    }
    const int kanal = byte - static_cast<int>(Befehl::Referenz);
    if (referenzFolge && kanal >= 1 && kanal <= 3) {
        referenzAusstehend_ = true;
        referenzFaellig_ = Uhr::now() + e_.referenzVerzoegerung;
    }
}

void Simulator::kennungBeantworten() {
    const int rate = leitung_.leitungsrate();
    std::size_t anfrage = 0;
    {
        const std::lock_guard lock(protokollMutex_);
        anfrageraten_.push_back(rate);
        anfrage = anfrageraten_.size();
    }
    if (e_.stumm || (e_.nurBei9600 && rate != 9600)) {
        return;
    }
    const std::string kennung =
        e_.kennungBeiAnfrage ? e_.kennungBeiAnfrage(static_cast<int>(anfrage)) : e_.kennung;
    if (e_.sendeart == Sendeart::Strom) {
        ohnePauseSenden(kennung);
    } else {
        uebertragen({kennung});
    }
}

// The time until the next frame is due.
std::chrono::nanoseconds Simulator::bildSenden() {
    const std::string bild = naechstesBild();
    std::string text = bild;
    if (referenzAusstehend_ && Uhr::now() >= referenzFaellig_) {
        referenzAusstehend_ = false;
        text.insert(text.begin(), 'E');
    }
    bool ganz = true;
    if (e_.sendeart == Sendeart::Strom) {
        ganz = ohnePauseSenden(text);
    } else {
        ganz = uebertragen({text});
    }
    if (ganz) {
        const auto fertig = Uhr::now();
        if (e_.werteMerken) {
            const auto werte = drehen::telegrammAuswerten(bild);
            const std::lock_guard lock(protokollMutex_);
            gesendeteWerte_.push_back({werte.value_or(std::array<double, 3>{}), fertig});
        }
        ++gesendeteBilder_;
    }
    // A streaming box starts the next frame as soon as the line has taken this one.
    return e_.sendeart == Sendeart::Strom ? leitung_.leitungszeit(text.size()) : e_.bildabstand;
}

bool Simulator::ohnePauseSenden(std::string_view daten) {
    const std::lock_guard lock(schreibMutex_);
    ++uebertragungen_;
    return schreiben(daten);
}

std::string Simulator::naechstesBild() {
    switch (e_.bilder) {
    case Bildart::Fest:
        return positionstelegramm(e_.festwerte);
    case Bildart::Demo: {
        const double t = std::chrono::duration<double>(Uhr::now() - beginn_).count();
        std::array<double, 3> werte{};
        for (std::size_t i = 0; i < werte.size(); ++i) {
            werte[i] =
                demo[i].amplitude * std::sin(2.0 * std::numbers::pi * t / demo[i].periodeSekunden);
        }
        return positionstelegramm(werte);
    }
    case Bildart::Folge:
        return folgetelegramm(++folgenummer_);
    case Bildart::Fehlerhaft:
        break;
    }
    const std::string gut = positionstelegramm({1.0, 2.0, 3.0});
    const std::array<std::string, 3> fehlerhaft{
        "X -1.500   " + gut.substr(11), // blanks before the sign: not a number
        gut.substr(0, 20),              // too short
        "Q" + gut.substr(1),            // no "X"
    };
    fehlerart_ = (fehlerart_ + 1) % static_cast<int>(fehlerhaft.size());
    return fehlerhaft[static_cast<std::size_t>(fehlerart_)];
}

// Callers hold schreibMutex_. False when bytes were lost.
bool Simulator::schreiben(std::string_view daten) {
    return leitung_.schreiben(daten, e_.leitungstakt) == daten.size();
}

} // namespace selvane
