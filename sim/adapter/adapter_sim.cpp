#include "adapter_sim.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <poll.h>
#include <unistd.h>

namespace adapter {

namespace {

// A report on its way while the rates came to match is noise; the next one is whole.
constexpr auto rateEingeschwungen = std::chrono::milliseconds(20);

// What a receiver at another rate makes of the bytes: frames of wrong length, mostly with the
// high bit set, never a record.
std::string rauschen(std::string_view text) {
    std::string r(text);
    for (char& c : r) {
        c = static_cast<char>((static_cast<unsigned char>(c) ^ 0x5AU) | 0x80U);
    }
    return r;
}

using Uhr = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto aufgelegtPause = 10ms; // nobody has the terminal open: nothing to read
constexpr int standardrate = 115200;

struct Demobewegung {
    double amplitude; // counts: 25 mm, 120 mm, 8 mm, 40 mm at 5 µm a count
    double periodeSekunden;
};
constexpr std::array<Demobewegung, 4> demo{
    {{5000.0, 20.0}, {24000.0, 33.0}, {1600.0, 47.0}, {8000.0, 60.0}}};
constexpr std::array<std::int64_t, 4> folgefaktor{1, -1, 2, 3};

std::size_t skalenstelle(char buchstabe) {
    return std::min(Skalenbuchstaben.find(buchstabe), Skalenbuchstaben.size() - 1);
}

char gross(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

enum class Stoerung { Abgeschnitten, ElfStellen, OhneZiffern, FremderBuchstabe, Rauschen, Anzahl };

} // namespace

std::int64_t folgewert(char buchstabe, std::uint64_t n) {
    return folgefaktor[skalenstelle(buchstabe)] * static_cast<std::int64_t>(n);
}

Simulator::Simulator(Einstellungen einstellungen)
    : Geraetesimulator(standardrate), e_(std::move(einstellungen)) {
    tasterSetzen(e_.taster);
}

Simulator::~Simulator() {
    beenden();
}

// Reports sent before the program is there would reach it stale.
void Simulator::terminalGeoeffnet() {
    leitung_.einmalAuflegen();
}

std::vector<GesendeterSatz> Simulator::gesendeteSaetze() const {
    const std::lock_guard lock(protokollMutex_);
    return gesendeteSaetze_;
}

// The program opens its end at one rate and sets its own a moment later: bytes reach it whole
// only once the rates have matched for a while.
bool Simulator::rateFalsch() {
    if (e_.eigeneRate == 0) {
        return false;
    }
    if (leitung_.leitungsrate() != e_.eigeneRate) {
        rateGleichSeit_.reset();
        return true;
    }
    const auto jetzt = Uhr::now();
    if (!rateGleichSeit_) {
        rateGleichSeit_ = jetzt;
    }
    return jetzt - *rateGleichSeit_ < rateEingeschwungen;
}

std::vector<std::uint8_t> Simulator::empfangen() const {
    const std::lock_guard lock(protokollMutex_);
    return empfangen_;
}

void Simulator::lauf(const std::stop_token& halt) {
    auto naechster = Uhr::now();
    while (!halt.stop_requested()) {
        pollfd p{leitung_.deskriptor(), POLLIN, 0};
        const int bereit = ::poll(&p, 1, simleitung::millisekunden(naechster - Uhr::now()));
        if (bereit > 0 && (p.revents & POLLIN) != 0) {
            eingangLesen();
        } else if (bereit > 0) {
            std::this_thread::sleep_for(
                std::clamp<Uhr::duration>(naechster - Uhr::now(), 0ms, aufgelegtPause));
        }
        if (Uhr::now() >= naechster) {
            if (!schweigt_) {
                berichtSenden();
            }
            naechster = std::max(naechster + e_.abstand, Uhr::now());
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
    const std::lock_guard lock(protokollMutex_);
    empfangen_.insert(empfangen_.end(), puffer.begin(), puffer.begin() + n);
}

// Record by record, so each taken value has the moment its ";" was out. Bytes the line did not
// take are lost, as on a real line; what follows them cuts the record they belong to.
void Simulator::berichtSenden() {
    auto bericht = naechsterBericht();
    const std::lock_guard lock(schreibMutex_);
    if (!leitung_.gegenstelleDa()) {
        return; // nobody listens: the report is lost
    }
    bool ganz = true;
    const bool verrauscht = rateFalsch();
    for (const auto& s : bericht) {
        const std::string text = verrauscht ? rauschen(s.text) : s.text;
        const bool raus = leitung_.schreiben(text, e_.leitungstakt) == text.size();
        ganz = ganz && raus;
        if (raus && s.gilt && e_.werteMerken) {
            const std::lock_guard protokoll(protokollMutex_);
            gesendeteSaetze_.push_back({s.buchstabe, s.zaehler, Uhr::now()});
        }
    }
    if (ganz) {
        ++gesendeteBerichte_;
    }
}

std::vector<Simulator::Satz> Simulator::naechsterBericht() {
    ++berichtnummer_;
    std::vector<Satz> bericht;
    for (const char b : e_.buchstaben) {
        bericht.push_back(satz(b, wert(b)));
    }
    if (e_.drehzahl) {
        bericht.push_back(satz('t', *e_.drehzahl));
    }
    if (e_.drehzahlRoh) {
        const auto [mikrosekunden, impulse] = *e_.drehzahlRoh;
        bericht.push_back({'t', mikrosekunden,
                           (e_.gross ? "T" : "t") + std::to_string(mikrosekunden) + "/" +
                               std::to_string(impulse) + ";",
                           true});
    }
    if (const int taster = taster_; taster >= 0) {
        bericht.push_back(satz('p', taster));
    }
    if (e_.stoerungAlle > 0 && berichtnummer_ % static_cast<std::uint64_t>(e_.stoerungAlle) == 0 &&
        !bericht.empty()) {
        stoeren(bericht);
    }
    constexpr std::array<std::string_view, 3> zeilenenden{"\r\n", "\n", ""};
    const auto ende = zeilenenden[static_cast<std::size_t>(e_.zeilenende)];
    if (!ende.empty()) {
        bericht.push_back({0, 0, std::string(ende), false});
    }
    return bericht;
}

void Simulator::stoeren(std::vector<Satz>& bericht) {
    const auto art = static_cast<Stoerung>(stoerart_);
    stoerart_ = (stoerart_ + 1) % static_cast<int>(Stoerung::Anzahl);
    Satz& erster = bericht.front();
    Satz& letzter = bericht.back();
    switch (art) {
    case Stoerung::Abgeschnitten: {
        const auto ziffer = erster.text.find_first_of("0123456789");
        erster.text.insert(ziffer + 1, 1, '\x07');
        erster.gilt = false;
        return;
    }
    case Stoerung::ElfStellen:
        letzter.text = letzter.text.substr(0, 1) + "12345678901;";
        letzter.gilt = false;
        return;
    case Stoerung::OhneZiffern:
        erster.text = erster.text.substr(0, 1) + "-;";
        erster.gilt = false;
        return;
    case Stoerung::FremderBuchstabe:
        bericht.insert(bericht.begin(), {'q', 17, e_.gross ? "Q17;" : "q17;", false});
        return;
    case Stoerung::Rauschen:
    case Stoerung::Anzahl:
        bericht.insert(bericht.begin(), {0, 0, std::string("\xff\0~", 3), false});
        return;
    }
}

std::int64_t Simulator::wert(char buchstabe) const {
    const std::size_t i = skalenstelle(buchstabe);
    switch (e_.werte) {
    case Werteart::Fest:
        return e_.festwerte[i];
    case Werteart::Folge:
        return folgewert(buchstabe, berichtnummer_);
    case Werteart::Demo:
        break;
    }
    const double t = std::chrono::duration<double>(Uhr::now() - beginn_).count();
    return std::llround(demo[i].amplitude *
                        std::sin(2.0 * std::numbers::pi * t / demo[i].periodeSekunden));
}

Simulator::Satz Simulator::satz(char buchstabe, std::int64_t zaehler) const {
    const char zeichen = e_.gross ? gross(buchstabe) : buchstabe;
    return {buchstabe, zaehler, zeichen + std::to_string(zaehler) + ";", true};
}

} // namespace adapter
