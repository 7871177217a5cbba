#pragma once

// Simulator of the serial interface box on a pseudo-terminal, usable in-process by tests and by
// the selvane-sim program.

#include "device/empfangsparser.h"
#include "geraetesimulator.h"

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

// Opens every transmission of a box that wakes its receiver first.
inline constexpr char Weckbyte = '~';

enum class Bildart {
    Demo,       // three slides in a slow motion
    Fest,       // fixed values
    Fehlerhaft, // by turns a field that does not parse, a short frame, a frame without "X"
    Folge,      // frame n carries X = n, Y = -n, Z = 2n counts, so every value is traceable
};

enum class Sendeart {
    MitWeckbyte, // wake-up byte, pause, content
    Strom,       // frames back to back at the line's rate, no wake-up byte, no pause
};

struct Einstellungen {
    Bildart bilder = Bildart::Demo;
    Sendeart sendeart = Sendeart::MitWeckbyte;
    std::array<double, 3> festwerte{};
    bool streamen = true;       // frames after "U"; off: only what uebertragen() is given
    bool stumm = false;         // never answers the identification request
    bool nurBei9600 = false;    // answers only while the line runs at 9600 baud
    bool anfrageHaeltAn = true; // off: frames keep flowing while the box is asked who it is
    // Frames from the start, without "U": a box an earlier session left running.
    bool streamtSchon = false;
    // From "U" to the first frame; a slow box takes its time.
    std::chrono::milliseconds ersterBildVerzug{0};
    // Bytes leave at the rate the line is set to (10 bits a byte), not all at once.
    bool leitungstakt = false;
    // Every frame's counts and when it was out, for gesendeteWerte().
    bool werteMerken = false;
    // What the box answers to the identification request; another text plays a foreign box.
    std::string kennung = std::string(drehen::Kennungsantwort);
    // When set, the reply to request n (from 1) in place of `kennung`: a reply cut by the line.
    std::function<std::string(int anfrage)> kennungBeiAnfrage;
    std::chrono::milliseconds bildabstand{20}; // MitWeckbyte: from one frame's start to the next's
    std::chrono::milliseconds weckpause{10};
    std::chrono::milliseconds stueckpause{5};
    std::chrono::milliseconds referenzVerzoegerung{1500};
    // Runs after the wake-up byte in place of the pause; a test waits there for the receiver.
    std::function<void()> nachWeckbyte;
};

// A 33-character frame as the box formats it: "X", "Y", "Z", each followed by a 10-character
// field with the sign or a blank in front and blanks behind (" 12.345   ").
std::string positionstelegramm(const std::array<double, 3>& werte);
// Frame number n of Bildart::Folge (n from 1).
std::string folgetelegramm(std::uint64_t n);

struct GesendetesBild {
    std::array<double, 3> werte;                  // as the program reads them
    std::chrono::steady_clock::time_point fertig; // when the last byte had been written
};

// Started, pulled off and plugged back in as every simulated device (simleitung::
// Geraetesimulator); back, it is a box fresh from power-up.
class Simulator : public simleitung::Geraetesimulator {
public:
    using Uhr = std::chrono::steady_clock;

    explicit Simulator(Einstellungen einstellungen = {});
    ~Simulator() override;

    // One transmission: the lead-in (normally the wake-up byte), the pause, then the pieces with
    // short pauses between them. False when bytes were lost.
    bool uebertragen(const std::vector<std::string>& stuecke,
                     std::string_view vorspann = std::string_view(&Weckbyte, 1));
    std::vector<std::uint8_t> empfangen() const;
    // Line rate seen at each complete identification request.
    std::vector<int> anfrageraten() const;
    std::uint64_t empfangeneBytes() const { return empfangeneBytes_; }
    std::uint64_t uebertragungen() const { return uebertragungen_; }
    // Frames of the box's own stream that are fully out.
    std::uint64_t gesendeteBilder() const { return gesendeteBilder_; }
    // Those frames in order; only with werteMerken.
    std::vector<GesendetesBild> gesendeteWerte() const;
    // Switched off and on behind an adapter that stays plugged in: no hang-up, the stream stops
    // and the box waits to be identified and started again.
    void neuEinschalten() { neuEinschalten_ = true; }

private:
    void lauf(const std::stop_token& halt) override;
    void frischEingeschaltet() override;
    void eingangLesen();
    void befehl(std::uint8_t byte);
    void kennungBeantworten();
    std::chrono::nanoseconds bildSenden();
    bool ohnePauseSenden(std::string_view daten);
    std::string naechstesBild();
    bool schreiben(std::string_view daten);

    Einstellungen e_;

    // Only the simulator's thread uses these.
    int anfrageStufe_ = 0;
    bool referenzStufe_ = false;
    bool referenzAusstehend_ = false;
    std::chrono::steady_clock::time_point referenzFaellig_{};
    std::chrono::steady_clock::time_point naechstesBild_{};
    int fehlerart_ = 0;
    std::uint64_t folgenummer_ = 0;
    std::atomic<bool> streamt_{false};
    std::atomic<bool> neuEinschalten_{false};

    mutable std::mutex protokollMutex_;
    std::vector<std::uint8_t> empfangen_;
    std::vector<int> anfrageraten_;
    std::vector<GesendetesBild> gesendeteWerte_;
    std::atomic<std::uint64_t> empfangeneBytes_{0};
    std::atomic<std::uint64_t> uebertragungen_{0};
    std::atomic<std::uint64_t> gesendeteBilder_{0};
};

} // namespace selvane
