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

Simulator::Simulator(Einstellungen einstellungen) : e_(std::move(einstellungen)) {}

Simulator::~Simulator() {
    beenden();
    if (!link_.empty()) {
        std::error_code egal;
        std::filesystem::remove(link_, egal);
    }
}

bool Simulator::starten(std::string& fehler) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    std::array<char, 128> name{};
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0 ||
        ::ptsname_r(master_, name.data(), name.size()) != 0) {
        fehler = std::string("Pseudo-Terminal: ") + std::strerror(errno);
        return false;
    }
    geraetepfad_ = name.data();
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    // Raw until the program configures its side, so nothing is echoed back at us.
    termios t{};
    if (::tcgetattr(master_, &t) == 0) {
        ::cfmakeraw(&t);
        ::cfsetispeed(&t, B19200);
        ::cfsetospeed(&t, B19200);
        ::tcsetattr(master_, TCSANOW, &t);
    }
    beginn_ = Uhr::now();
    thread_ = std::jthread([this](const std::stop_token& halt) { lauf(halt); });
    return true;
}

bool Simulator::comLinkAnlegen(const std::string& programmverzeichnis, int comNummer,
                               std::string& fehler) {
    namespace fs = std::filesystem;
    const fs::path ordner = fs::path(programmverzeichnis) / "dosdevices";
    const fs::path link = ordner / ("com" + std::to_string(comNummer));
    std::error_code ec;
    fs::create_directories(ordner, ec);
    fs::remove(link, ec);
    fs::create_symlink(geraetepfad_, link, ec);
    if (ec) {
        fehler = link.string() + ": " + ec.message();
        return false;
    }
    link_ = link.string();
    return true;
}

void Simulator::beenden() {
    if (thread_.joinable()) {
        thread_.request_stop();
        thread_.join();
    }
    if (master_ >= 0) {
        ::close(master_);
        master_ = -1;
    }
}

void Simulator::uebertragen(const std::vector<std::string>& stuecke, std::string_view vorspann) {
    const std::lock_guard lock(schreibMutex_);
    ++uebertragungen_;
    schreiben(vorspann);
    if (e_.nachWeckbyte) {
        e_.nachWeckbyte();
    } else {
        std::this_thread::sleep_for(e_.weckpause);
    }
    for (std::size_t i = 0; i < stuecke.size(); ++i) {
        if (i > 0) {
            std::this_thread::sleep_for(e_.stueckpause);
        }
        schreiben(stuecke[i]);
    }
}

std::vector<std::uint8_t> Simulator::empfangen() const {
    const std::lock_guard lock(protokollMutex_);
    return empfangen_;
}

std::vector<int> Simulator::anfrageraten() const {
    const std::lock_guard lock(protokollMutex_);
    return anfrageraten_;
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
            bildSenden();
            naechstesBild_ = std::max(naechstesBild_ + e_.bildabstand, Uhr::now());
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
        streamt_ = false;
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
            naechstesBild_ = Uhr::now();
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
    uebertragen({std::string(drehen::Kennungsantwort)});
}

void Simulator::bildSenden() {
    std::string bild = naechstesBild();
    if (referenzAusstehend_ && Uhr::now() >= referenzFaellig_) {
        referenzAusstehend_ = false;
        bild.insert(bild.begin(), 'E');
    }
    uebertragen({bild});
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

void Simulator::schreiben(std::string_view daten) {
    while (!daten.empty() && master_ >= 0) {
        const ssize_t n = ::write(master_, daten.data(), daten.size());
        if (n > 0) {
            daten.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            return; // nobody listening: the bytes are lost, as on a real line
        }
        pollfd p{master_, POLLOUT, 0};
        if (::poll(&p, 1, millisekunden(schreibgeduld)) <= 0) {
            return;
        }
    }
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

} // namespace selvane
