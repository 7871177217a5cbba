#pragma once

// Simulator of the serial interface box on a pseudo-terminal, usable in-process by tests and by
// the selvane-sim program.

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace selvane {

// Opens every transmission; the receiver throws it away together with anything older.
inline constexpr char Weckbyte = '~';

enum class Bildart {
    Demo,       // three slides in a slow motion
    Fest,       // fixed values
    Fehlerhaft, // by turns a field that does not parse, a short frame, a frame without "X"
};

struct Einstellungen {
    Bildart bilder = Bildart::Demo;
    std::array<double, 3> festwerte{};
    bool streamen = true;    // frames after "U"; off: only what uebertragen() is given
    bool stumm = false;      // never answers the identification request
    bool nurBei9600 = false; // answers only while the line runs at 9600 baud
    std::chrono::milliseconds bildabstand{20};
    std::chrono::milliseconds weckpause{10};
    std::chrono::milliseconds stueckpause{5};
    std::chrono::milliseconds referenzVerzoegerung{1500};
    // Runs after the wake-up byte in place of the pause; a test waits there for the receiver.
    std::function<void()> nachWeckbyte;
};

// A 33-character frame as the box formats it: "X", "Y", "Z", each followed by a 10-character
// field with the sign or a blank in front and blanks behind (" 12.345   ").
std::string positionstelegramm(const std::array<double, 3>& werte);

class Simulator {
public:
    explicit Simulator(Einstellungen einstellungen = {});
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Opens the pseudo-terminal and starts answering; false with the reason in `fehler`.
    bool starten(std::string& fehler);
    const std::string& geraetepfad() const { return geraetepfad_; }
    // Creates <programmverzeichnis>/dosdevices/com<n> pointing at the terminal; removed again
    // when the simulator ends.
    bool comLinkAnlegen(const std::string& programmverzeichnis, int comNummer, std::string& fehler);

    // One transmission: the lead-in (normally the wake-up byte), the pause, then the pieces with
    // short pauses between them.
    void uebertragen(const std::vector<std::string>& stuecke,
                     std::string_view vorspann = std::string_view(&Weckbyte, 1));
    // Stops and closes the terminal: the program's side hangs up.
    void beenden();

    std::vector<std::uint8_t> empfangen() const;
    // Line rate seen at each complete identification request.
    std::vector<int> anfrageraten() const;
    std::uint64_t empfangeneBytes() const { return empfangeneBytes_; }
    std::uint64_t uebertragungen() const { return uebertragungen_; }

private:
    void lauf(const std::stop_token& halt);
    void eingangLesen();
    void befehl(std::uint8_t byte);
    void kennungBeantworten();
    void bildSenden();
    std::string naechstesBild();
    void schreiben(std::string_view daten);
    int leitungsrate() const;

    Einstellungen e_;
    int master_ = -1;
    std::string geraetepfad_;
    std::string link_;
    std::chrono::steady_clock::time_point beginn_;

    // Only the simulator's thread uses these.
    int anfrageStufe_ = 0;
    bool referenzStufe_ = false;
    bool referenzAusstehend_ = false;
    std::chrono::steady_clock::time_point referenzFaellig_{};
    std::chrono::steady_clock::time_point naechstesBild_{};
    int fehlerart_ = 0;
    std::atomic<bool> streamt_{false};

    std::mutex schreibMutex_;
    mutable std::mutex protokollMutex_;
    std::vector<std::uint8_t> empfangen_;
    std::vector<int> anfrageraten_;
    std::atomic<std::uint64_t> empfangeneBytes_{0};
    std::atomic<std::uint64_t> uebertragungen_{0};

    std::jthread thread_;
};

} // namespace selvane
