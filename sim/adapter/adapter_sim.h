#pragma once

// Simulator of an open DRO adapter on a pseudo-terminal: streams reports of text records
// ("x12345;y500;z-3200;t1200;" + line end) without being asked. Usable in-process by tests and
// by the adapter-sim program.

#include "geraetesimulator.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace adapter {

// The scale inputs in the order an adapter names them.
inline constexpr std::string_view Skalenbuchstaben = "xyzw";

enum class Zeilenende { CrLf, Lf, Keins };

enum class Werteart {
    Demo,  // four slides in a slow motion
    Fest,  // fixed counts
    Folge, // report n carries x = n, y = -n, z = 2n, w = 3n counts, so every value is traceable
};

struct Einstellungen {
    std::string buchstaben = "xyz"; // scale letters sent, in this order; each of Skalenbuchstaben
    bool gross = false;             // upper-case letters, as some firmwares send
    Zeilenende zeilenende = Zeilenende::CrLf;
    std::chrono::milliseconds abstand{40}; // from one report's start to the next's
    // Bytes leave at the rate the program set on its end (10 bits a byte), not all at once.
    bool leitungstakt = false;
    // Every n-th report carries a disturbance, by turns: a record cut by a stray byte, a count of
    // eleven digits, a record without digits, a record of an unknown letter, bytes of noise
    // before the report. 0: none.
    int stoerungAlle = 0;
    std::optional<std::int64_t> drehzahl; // sent as "t", in 1/min
    // The speed in the raw form "T<time>/<pulses>;": pulses counted within microseconds.
    std::optional<std::pair<std::int64_t, std::int64_t>> drehzahlRoh;
    std::optional<bool> taster; // a probe's state, sent as "p" (1: touching) from the start
    Werteart werte = Werteart::Demo;
    std::array<std::int64_t, 4> festwerte{}; // x, y, z, w
    // The adapter's own baud rate; a program set to another one receives only noise. 0: any.
    int eigeneRate = 0;
    // Every record taken and when its ";" was out, for gesendeteSaetze().
    bool werteMerken = false;
};

// The counts of letter `buchstabe` in report n of Werteart::Folge (n from 1).
std::int64_t folgewert(char buchstabe, std::uint64_t n);

struct GesendeterSatz {
    char buchstabe = 0; // lower case
    std::int64_t zaehler = 0;
    std::chrono::steady_clock::time_point fertig; // when its ";" had been written
};

// Started, pulled off (an adapter unplugged or out of Bluetooth range) and plugged back in as
// every simulated device (simleitung::Geraetesimulator); it streams from the start.
class Simulator : public simleitung::Geraetesimulator {
public:
    using Uhr = std::chrono::steady_clock;

    explicit Simulator(Einstellungen einstellungen = {});
    ~Simulator() override;

    // Reports that went out whole.
    std::uint64_t gesendeteBerichte() const { return gesendeteBerichte_; }
    // The records a parser must take, in order; only with werteMerken. A record that did not
    // go out whole is not among them.
    std::vector<GesendeterSatz> gesendeteSaetze() const;
    // Stops sending reports while on, as an adapter whose firmware hangs; the line stays up.
    void schweigen(bool an) { schweigt_ = an; }
    // The probe touches, lets go, or is no longer sent (none).
    void tasterSetzen(std::optional<bool> taster) { taster_ = taster ? (*taster ? 1 : 0) : -1; }
    // What the program sent; an adapter ignores it.
    std::vector<std::uint8_t> empfangen() const;

private:
    bool rateFalsch();
    std::optional<Uhr::time_point> rateGleichSeit_; // the simulator's thread only
    struct Satz {
        char buchstabe;
        std::int64_t zaehler;
        std::string text;
        bool gilt = true; // a parser takes it
    };

    void lauf(const std::stop_token& halt) override;
    void terminalGeoeffnet() override;
    void eingangLesen();
    void berichtSenden();
    std::vector<Satz> naechsterBericht();
    void stoeren(std::vector<Satz>& bericht);
    std::int64_t wert(char buchstabe) const;
    Satz satz(char buchstabe, std::int64_t zaehler) const;

    Einstellungen e_;

    // Only the simulator's thread uses these.
    std::uint64_t berichtnummer_ = 0;
    int stoerart_ = 0;

    mutable std::mutex protokollMutex_;
    std::vector<GesendeterSatz> gesendeteSaetze_;
    std::vector<std::uint8_t> empfangen_;
    std::atomic<std::uint64_t> gesendeteBerichte_{0};
    std::atomic<bool> schweigt_{false};
    std::atomic<int> taster_{-1}; // -1: none, else the state sent
};

} // namespace adapter
