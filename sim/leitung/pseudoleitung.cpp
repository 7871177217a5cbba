#include "pseudoleitung.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace simleitung {

namespace {

using namespace std::chrono_literals;

constexpr auto schreibgeduld = 50ms;
constexpr int bitsJeByte = 10; // 8N1: start bit, eight data bits, stop bit

struct Rate {
    speed_t speed;
    int baud;
};
constexpr std::array<Rate, 8> raten{{{B1200, 1200},
                                     {B2400, 2400},
                                     {B4800, 4800},
                                     {B9600, 9600},
                                     {B19200, 19200},
                                     {B38400, 38400},
                                     {B57600, 57600},
                                     {B115200, 115200}}};

speed_t speedFuer(int baud) {
    const auto* it =
        std::find_if(raten.begin(), raten.end(), [baud](const Rate& r) { return r.baud == baud; });
    return it == raten.end() ? B19200 : it->speed;
}

} // namespace

int millisekunden(Uhr::duration d) {
    return static_cast<int>(
        std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(d).count()));
}

std::optional<int> ganzzahl(std::string_view text) {
    int wert = 0;
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    if (fehler != std::errc() || ende != text.data() + text.size()) {
        return std::nullopt;
    }
    return wert;
}

std::optional<Comziel> comzielLesen(const std::vector<std::string_view>& ziel) {
    if (ziel.empty()) {
        return Comziel{};
    }
    const auto nummer = ziel.size() == 2 ? ganzzahl(ziel[1]) : std::nullopt;
    if (!nummer || *nummer < 1) {
        return std::nullopt;
    }
    return Comziel{std::string(ziel[0]), *nummer};
}

Pseudoleitung::Pseudoleitung(int anfangsrate) : anfangsrate_(anfangsrate) {}

Pseudoleitung::~Pseudoleitung() {
    schliessen();
    if (!link_.empty()) {
        std::error_code egal;
        std::filesystem::remove(link_, egal);
    }
}

bool Pseudoleitung::oeffnen(std::string& fehler) {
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
        ::cfsetispeed(&t, speedFuer(anfangsrate_));
        ::cfsetospeed(&t, speedFuer(anfangsrate_));
        ::tcsetattr(master, TCSANOW, &t);
    }
    master_ = master;
    leitungFrei_ = {};
    if (!link_.empty() && !linkSetzen(fehler)) {
        schliessen();
        return false;
    }
    return true;
}

void Pseudoleitung::einmalAuflegen() {
    const int seite = ::open(geraetepfad_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (seite >= 0) {
        ::close(seite);
    }
}

bool Pseudoleitung::gegenstelleDa() const {
    pollfd p{master_, 0, 0};
    return master_ >= 0 && ::poll(&p, 1, 0) >= 0 && (p.revents & (POLLHUP | POLLNVAL)) == 0;
}

void Pseudoleitung::schliessen() {
    const int master = master_.exchange(-1);
    if (master >= 0) {
        ::close(master);
    }
}

namespace {

// Only for the user, as the program makes them: run before the first save, a simulator may be
// the one that makes the settings folder.
void privateOrdnerAnlegen(const std::filesystem::path& ordner, std::error_code& ec) {
    namespace fs = std::filesystem;
    fs::path bisher;
    for (const fs::path& teil : ordner) {
        bisher /= teil;
        if (fs::create_directory(bisher, ec)) {
            fs::permissions(bisher, fs::perms::owner_all, fs::perm_options::replace, ec);
        }
    }
}

} // namespace

bool Pseudoleitung::comLinkAnlegen(const std::string& programmverzeichnis, int comNummer,
                                   std::string& fehler) {
    namespace fs = std::filesystem;
    const fs::path ordner = fs::path(programmverzeichnis) / "dosdevices";
    std::error_code ec;
    privateOrdnerAnlegen(ordner, ec);
    link_ = (ordner / ("com" + std::to_string(comNummer))).string();
    return linkSetzen(fehler);
}

// Through a new link renamed over the old one, so the path never goes missing in between.
bool Pseudoleitung::linkSetzen(std::string& fehler) {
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

std::size_t Pseudoleitung::schreiben(std::string_view daten, bool getaktet) {
    return getaktet ? getaktetSchreiben(daten) : direktSchreiben(daten);
}

// Each byte leaves when the line has clocked it out. The deadlines follow on from each other,
// so sleeping late makes no drift: whatever is due by then goes out as one slice.
std::size_t Pseudoleitung::getaktetSchreiben(std::string_view daten) {
    const auto zeichen = leitungszeit(1);
    const auto jetzt = Uhr::now();
    // Within a transmission the line runs on; after a pause it starts afresh.
    auto frei = jetzt - leitungFrei_ < zeichen ? leitungFrei_ : jetzt;
    std::size_t geschrieben = 0;
    while (geschrieben < daten.size()) {
        std::this_thread::sleep_until(frei + zeichen);
        const auto faellig = static_cast<std::size_t>((Uhr::now() - frei) / zeichen);
        const std::size_t anzahl = std::clamp<std::size_t>(faellig, 1, daten.size() - geschrieben);
        frei += zeichen * static_cast<long>(anzahl);
        leitungFrei_ = frei;
        const std::size_t raus = direktSchreiben(daten.substr(geschrieben, anzahl));
        geschrieben += raus;
        if (raus < anzahl) {
            break;
        }
    }
    return geschrieben;
}

std::size_t Pseudoleitung::direktSchreiben(std::string_view daten) {
    std::size_t geschrieben = 0;
    while (geschrieben < daten.size()) {
        const int master = master_;
        if (master < 0) {
            break;
        }
        const ssize_t n = ::write(master, daten.data() + geschrieben, daten.size() - geschrieben);
        if (n > 0) {
            geschrieben += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            break; // nobody listening: the bytes are lost, as on a real line
        }
        // A full line whose far end has gone reports only the hang-up: waiting again would spin.
        pollfd p{master, POLLOUT, 0};
        if (::poll(&p, 1, millisekunden(schreibgeduld)) <= 0 || (p.revents & POLLOUT) == 0) {
            break;
        }
    }
    return geschrieben;
}

int Pseudoleitung::leitungsrate() const {
    termios t{};
    if (::tcgetattr(master_, &t) != 0) {
        return 0;
    }
    const speed_t speed = ::cfgetospeed(&t);
    const auto* it = std::find_if(raten.begin(), raten.end(),
                                  [speed](const Rate& r) { return r.speed == speed; });
    return it == raten.end() ? 0 : it->baud;
}

std::chrono::nanoseconds Pseudoleitung::leitungszeit(std::size_t bytes) const {
    const int rate = leitungsrate();
    constexpr auto sekunde = std::chrono::nanoseconds(std::chrono::seconds(1));
    return sekunde * static_cast<long>(bytes) * bitsJeByte / (rate > 0 ? rate : anfangsrate_);
}

} // namespace simleitung
