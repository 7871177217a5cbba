#pragma once

// One reader per device kind behind one interface: what to send when a link opens, what to do
// with the bytes read, what state the link is in. The receive thread owns the port, the waiting,
// the supervision and the reconnect, and knows no device kind.

#include "common/glaettung.h"
#include "device/geraetewahl.h"
#include "model/messzustand.h"
#include "platform/serial_port.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace drehen {

using Zeitpunkt = std::chrono::steady_clock::time_point;

// Refstatus of a channel whose reference mark was found; channels 1..4 take reference runs.
inline constexpr double Referenzgefunden = 16.0;
inline constexpr int hoechsterReferenzkanal = 4;
inline constexpr std::size_t Referenzkanaele = hoechsterReferenzkanal;

// No valid frame for this long: the readout no longer shows the box's current position.
inline constexpr std::chrono::milliseconds Datenzeitlimit{500};
// A vanished box is looked for again at this pace.
inline constexpr std::chrono::milliseconds Wiederholabstand{1000};

// The last bytes of the line, kept by the receive thread without a lock for the diagnostics.
class Zeilenmitschnitt {
public:
    static constexpr std::size_t Groesse = 512;
    // Receive thread.
    void schreiben(std::string_view daten);
    // Any thread: the last `anzahl` bytes (at most Groesse / 2), fewer while fewer came.
    std::string letzte(std::size_t anzahl) const;
    void zuruecksetzen() {
        geschrieben_.store(0, std::memory_order_relaxed);
        ueberschrieben_.store(0, std::memory_order_relaxed);
    }

private:
    std::array<std::atomic<char>, Groesse> bytes_{};
    std::atomic<std::uint64_t> geschrieben_{0};
    std::atomic<std::uint64_t> ueberschrieben_{0}; // where the write under way will end
};

// What arrived for one readout channel, as received (before any smoothing).
struct Kanalzaehler {
    std::atomic<double> roh{0.0};
    std::atomic<std::uint64_t> berichte{0};
    std::atomic<std::int64_t> zuletzt{0}; // steady clock, ns since its epoch; 0: nothing yet
};

// For diagnostics, tests and the benchmark. Written by the receive thread with plain relaxed
// stores: nothing here ever makes it wait.
struct ReceiveCounters {
    std::atomic<std::uint64_t> reads{0};     // chunks read from the line
    std::atomic<std::uint64_t> telegrams{0}; // valid frames (box) or records (adapter) taken over
    std::atomic<std::uint64_t> waits{0};     // turns of the receive thread's wait
    std::atomic<std::uint64_t> bytesReceived{0};
    std::atomic<std::uint64_t> ungueltig{0}; // adapter: runs of bytes that were no valid record
    std::atomic<int> baud{0};                // the line's rate now; 0 while closed
    std::array<Kanalzaehler, Achsanzahl> kanaele{};
    Zeilenmitschnitt zeile;

    // Only while no receive thread runs.
    void zuruecksetzen();
};

// What the receive thread reports to the user-interface thread, in order.
enum class Verbindungsereignis {
    Suche,         // identification attempts begin
    Angeschlossen, // the box answered
    Aktiv,         // the start command is out; frames are taken over from now on
    NichtGefunden, // 20 attempts without the reply
    KeineDaten,    // no valid frame within Datenzeitlimit
    DatenWieder,   // the first frame after the start or after silence
    Getrennt,      // the line failed; it is reopened every Wiederholabstand
    Kanaele,       // adapter: which channels' letters arrive has changed
};

// Which adapter channels show current values and which have missed their letter for
// Datenzeitlimit; bit k is channel k + 1.
struct Kanallage {
    std::uint8_t aktuell = 0;
    std::uint8_t fehlend = 0;
    bool operator==(const Kanallage&) const = default;
};

// What the window side reads of a link while it connects and runs.
struct Verbindungsbefund {
    std::string fremdeKennung;               // the reply of a box of another make
    std::optional<Geraeteart> fremdesGeraet; // the other kind, when what arrived was its
    Kanallage kanallage;
    bool ohneGueltigeSaetze = false; // bytes arrived, but no valid record of either kind
    int baudrate = 0;                // the adapter's rate once found; 0 before
};

// How a step of connecting or sending ended.
enum class Schritt { Weiter, Gefunden, NichtGefunden, Getrennt, Verstummt, Halt };

// What the receive thread offers a reader while it connects or sends commands.
class Leitung {
public:
    virtual void senden(std::uint8_t byte) = 0; // a failed write shows as no answer
    virtual void baudSetzen(int baud) = 0;      // an rfcomm port ignores it
    virtual void eingangVerwerfen() = 0;
    // Reads until `ende`, handing every byte to the reader; returns earlier when the reader is
    // connected, a command waits, the line fails or the thread is to stop.
    virtual Schritt empfangenBis(Zeitpunkt ende) = 0;

protected:
    ~Leitung() = default;
};

// Where a reader's results go; only the channels' values go to Messzustand directly.
struct Leserausgaben {
    Messzustand& zustand;
    std::function<void(Verbindungsereignis)> meldung;
    std::function<void(std::string_view telegramm)> telegramm;
    std::function<void(std::optional<std::int64_t> drehzahl)> drehzahl;
    std::function<void(std::optional<bool> beruehrt)> taster; // a probe's state, none without
    ReceiveCounters* zaehler = nullptr;                       // the diagnostics; may be absent
};

// Used by the receive thread only, except befund() and referenzAnfordern().
class Geraeteleser {
public:
    virtual ~Geraeteleser() = default;
    Geraeteleser(const Geraeteleser&) = delete;
    Geraeteleser& operator=(const Geraeteleser&) = delete;

    // From a fresh or a still open line until the device is found (Gefunden) or not
    // (NichtGefunden), or what ended the wait.
    virtual Schritt verbinden(Leitung& leitung) = 0;
    // After Gefunden: whatever the device needs before it sends; Weiter when it runs.
    virtual Schritt starten(Leitung& leitung) = 0;
    // Values are taken over from now on, as far as `uebernehmen` allows in lesen().
    virtual void betriebBeginnen(Zeitpunkt jetzt) { (void)jetzt; }
    // The bytes read; `verbindend` while connecting, `uebernehmen` while values may reach
    // Rohwert. Returns how many valid frames or records were taken over.
    virtual std::size_t lesen(std::string_view daten, Zeitpunkt jetzt, bool verbindend,
                              bool uebernehmen) = 0;
    // The wait while connecting may end before its time (an adapter's records, or a rate
    // plainly wrong while looking for it).
    virtual bool verbindenEntschieden() const { return false; }
    // While running, at every wake-up.
    virtual void ueberwachen(Zeitpunkt jetzt, bool uebernehmen) {
        (void)jetzt;
        (void)uebernehmen;
    }
    // Commands the window queued, sent while the device runs.
    virtual Schritt befehleAusfuehren(Leitung& leitung) {
        (void)leitung;
        return Schritt::Weiter;
    }
    // Window thread: a reference run of channel 1..3; a kind without marks ignores it.
    virtual void referenzAnfordern(int kanal) { (void)kanal; }
    // The wait reports input only once this many bytes are there.
    virtual std::size_t mindestensLesen() const = 0;
    // After a read: how long the rest of what it began takes to arrive. The thread sleeps that
    // long before it watches the line again: a line watched wakes its waiter at every byte that
    // arrives, also while fewer than it waits for are there.
    virtual Zeitpunkt::duration sammelpause() const { return {}; }
    // After data and then this long a silence, connecting begins again on the open line.
    virtual std::optional<std::chrono::milliseconds> wiedersuchenNachStille() const { return {}; }

    Verbindungsbefund befund() const {
        const std::lock_guard lock(mutex_);
        return befund_;
    }

protected:
    explicit Geraeteleser(Leserausgaben ausgaben) : aus_(std::move(ausgaben)) {}
    template <class Aenderung> void befundAendern(Aenderung aenderung) {
        const std::lock_guard lock(mutex_);
        aenderung(befund_);
    }

    // Channel k's count as Rohwert takes it: smoothed where the axis asks for it. The count as
    // received goes to the diagnostics.
    double kanalwert(std::size_t k, double roh, Zeitpunkt jetzt);
    void glaettungZuruecksetzen();

    Leserausgaben aus_;

private:
    std::array<Glaettung, Achsanzahl> glaettung_{};
    mutable std::mutex mutex_;
    Verbindungsbefund befund_;
};

// DTR and RTS as the kind chosen wants them from the moment the port opens.
ModemLines steuerleitungen(const Geraetewahl& wahl);

// The reader for the kind chosen; `kennungsantwort` is the box reply the settings expect.
std::unique_ptr<Geraeteleser> geraeteleser(const Geraetewahl& wahl, std::string kennungsantwort,
                                           Leserausgaben ausgaben);

} // namespace drehen
