#include "selvane_sim.h"

#include "device/serielle_verbindung.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <numbers>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace selvane {

namespace {

using Uhr = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr std::size_t feldbreite = 10;
constexpr double groessterBetrag = 99999.999; // what fits a field with its sign
constexpr auto leerlauf = 50ms;
constexpr auto aufgelegtPause = 10ms; // nobody has the terminal open: nothing to read
constexpr auto schreibgeduld = 50ms;
constexpr double zaehlschritte = 1000.0;
constexpr int bitsJeByte = 10; // 8N1: start bit, eight data bits, stop bit
constexpr int standardrate = 19200;

enum class Befehl : std::uint8_t {
    Kennung = 0x48,
    KennungFolge1 = 0x80,
    KennungFolge2 = 0x01,
    Start = 0x55,
    Referenz = 0x60,
};

struct Demobewegung {
    double amplitude;
    double periodeSekunden;
};
constexpr std::array<Demobewegung, 3> demo{{{25.0, 20.0}, {120.0, 33.0}, {8.0, 47.0}}};

struct Rate {
    speed_t speed;
    int baud;
};
constexpr std::array<Rate, 6> raten{
    {{B1200, 1200}, {B2400, 2400}, {B4800, 4800}, {B9600, 9600}, {B19200, 19200}, {B38400, 38400}}};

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

int millisekunden(Uhr::duration d) {
    return static_cast<int>(
        std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(d).count()));
}

} // namespace

std::string positionstelegramm(const std::array<double, 3>& werte) {
    return "X" + feld(werte[0]) + "Y" + feld(werte[1]) + "Z" + feld(werte[2]);
}

std::string folgetelegramm(std::uint64_t n) {
    const double wert = static_cast<double>(n) / zaehlschritte;
    return positionstelegramm({wert, -wert, 2.0 * wert});
}

Simulator::Simulator(Einstellungen einstellungen) : e_(std::move(einstellungen)) {}

Simulator::~Simulator() {
    beenden();
    if (!link_.empty()) {
        std::error_code egal;
        std::filesystem::remove(link_, egal);
    }
}

bool Simulator::starten(std::string& fehler) {
    if (!terminalOeffnen(fehler)) {
        return false;
    }
    beginn_ = Uhr::now();
    naechstesBild_ = beginn_;
    streamt_ = e_.streamtSchon;
    thread_ = std::jthread([this](const std::stop_token& halt) { lauf(halt); });
    return true;
}

bool Simulator::terminalOeffnen(std::string& fehler) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    std::array<char, 128> name{};
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0 ||
        ::ptsname_r(master, name.data(), name.size()) != 0) {
        fehler = std::string("Pseudo-Terminal: ") + std::strerror(errno);
        if (master >= 0) {
            ::close(master);
        }
        return false;
    }
    geraetepfad_ = name.data();
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    // Raw until the program configures its side, so nothing is echoed back at us.
    termios t{};
    if (::tcgetattr(master, &t) == 0) {
        ::cfmakeraw(&t);
        ::cfsetispeed(&t, B19200);
        ::cfsetospeed(&t, B19200);
        ::tcsetattr(master, TCSANOW, &t);
    }
    const std::lock_guard lock(schreibMutex_);
    master_ = master;
    leitungFrei_ = {};
    return true;
}

bool Simulator::comLinkAnlegen(const std::string& programmverzeichnis, int comNummer,
                               std::string& fehler) {
    namespace fs = std::filesystem;
    const fs::path ordner = fs::path(programmverzeichnis) / "dosdevices";
    std::error_code ec;
    fs::create_directories(ordner, ec);
    link_ = (ordner / ("com" + std::to_string(comNummer))).string();
    return linkSetzen(fehler);
}

// Through a new link renamed over the old one, so the path never goes missing in between.
bool Simulator::linkSetzen(std::string& fehler) {
    namespace fs = std::filesystem;
    const fs::path neu = link_ + ".neu";
    std::error_code ec;
    fs::remove(neu, ec);
    fs::create_symlink(geraetepfad_, neu, ec);
    if (!ec) {
        fs::rename(neu, link_, ec);
    }
    if (ec) {
        fehler = link_ + ": " + ec.message();
        fs::remove(neu, ec);
        return false;
    }
    return true;
}

void Simulator::beenden() {
    if (thread_.joinable()) {
        thread_.request_stop();
        thread_.join();
    }
    const std::lock_guard lock(schreibMutex_);
    if (master_ >= 0) {
        ::close(master_);
        master_ = -1;
    }
}

bool Simulator::wiederkommen(std::string& fehler) {
    if (laeuft()) {
        return true;
    }
    // Fresh from power-up: no stream, no half-received command, no pending mark.
    anfrageStufe_ = 0;
    referenzStufe_ = false;
    referenzAusstehend_ = false;
    streamt_ = false;
    if (!terminalOeffnen(fehler) || (!link_.empty() && !linkSetzen(fehler))) {
        beenden();
        return false;
    }
    thread_ = std::jthread([this](const std::stop_token& halt) { lauf(halt); });
    return true;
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
        const bool bilderFaellig = streamt_ && e_.streamen;
        const int warten =
            bilderFaellig ? millisekunden(naechstesBild_ - Uhr::now()) : millisekunden(leerlauf);
        pollfd p{master_, POLLIN, 0};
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
    const ssize_t n = ::read(master_, puffer.data(), puffer.size());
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
    const int rate = leitungsrate();
    {
        const std::lock_guard lock(protokollMutex_);
        anfrageraten_.push_back(rate);
    }
    if (e_.stumm || (e_.nurBei9600 && rate != 9600)) {
        return;
    }
    if (e_.sendeart == Sendeart::Strom) {
        ohnePauseSenden(e_.kennung);
    } else {
        uebertragen({e_.kennung});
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
    return e_.sendeart == Sendeart::Strom ? leitungszeit(text.size()) : e_.bildabstand;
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
    return e_.leitungstakt ? getaktetSchreiben(daten) : direktSchreiben(daten);
}

// Each byte leaves when the line has clocked it out. The deadlines follow on from each other,
// so sleeping late makes no drift: whatever is due by then goes out as one slice.
bool Simulator::getaktetSchreiben(std::string_view daten) {
    const auto zeichen = leitungszeit(1);
    const auto jetzt = Uhr::now();
    // Within a transmission the line runs on; after a pause it starts afresh.
    auto frei = jetzt - leitungFrei_ < zeichen ? leitungFrei_ : jetzt;
    while (!daten.empty()) {
        std::this_thread::sleep_until(frei + zeichen);
        const auto faellig = static_cast<std::size_t>((Uhr::now() - frei) / zeichen);
        const std::size_t anzahl = std::clamp<std::size_t>(faellig, 1, daten.size());
        frei += zeichen * static_cast<long>(anzahl);
        leitungFrei_ = frei;
        if (!direktSchreiben(daten.substr(0, anzahl))) {
            return false;
        }
        daten.remove_prefix(anzahl);
    }
    return true;
}

bool Simulator::direktSchreiben(std::string_view daten) {
    while (!daten.empty()) {
        if (master_ < 0) {
            return false;
        }
        const ssize_t n = ::write(master_, daten.data(), daten.size());
        if (n > 0) {
            daten.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            return false; // nobody listening: the bytes are lost, as on a real line
        }
        // A full line whose far end has gone reports only the hang-up: waiting again would spin.
        pollfd p{master_, POLLOUT, 0};
        if (::poll(&p, 1, millisekunden(schreibgeduld)) <= 0 || (p.revents & POLLOUT) == 0) {
            return false;
        }
    }
    return true;
}

int Simulator::leitungsrate() const {
    termios t{};
    if (::tcgetattr(master_, &t) != 0) {
        return 0;
    }
    const speed_t speed = ::cfgetospeed(&t);
    const auto* it = std::find_if(raten.begin(), raten.end(),
                                  [speed](const Rate& r) { return r.speed == speed; });
    return it == raten.end() ? 0 : it->baud;
}

std::chrono::nanoseconds Simulator::leitungszeit(std::size_t bytes) const {
    const int rate = leitungsrate();
    constexpr auto sekunde = std::chrono::nanoseconds(std::chrono::seconds(1));
    return sekunde * static_cast<long>(bytes) * bitsJeByte / (rate > 0 ? rate : standardrate);
}

} // namespace selvane
