#pragma once

#include "device/empfangsparser.h"
#include "platform/serial_port.h"
#include "readout/messzustand.h"

#include <QString>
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
#include <thread>

class QSocketNotifier;

namespace drehen {

class Clock;

// The box sends a transmission in one go; a longer gap means the rest is not coming.
inline constexpr std::chrono::milliseconds Zeichenabstand{40};

// What the link shows; the main window implements it. All calls come on the user-interface
// thread.
class SerielleAnsicht {
public:
    virtual ~SerielleAnsicht() = default;
    virtual void statusZeigen(const QString& text) = 0; // status panel 0, painted at once
    virtual void refKnoepfeSchalten(bool frei) = 0;     // the three "Ref" buttons
    virtual void refBeschriftungSetzen(int achse, const QString& text) = 0; // axis 0..2
    virtual void loeschenFreigeben() = 0;                                   // menu entry "Löschen"
    virtual void schleifeFreigeben() = 0;                                   // the 10 ms cycle timer
    virtual void telegrammZeigen(const QString& text) = 0;                  // hidden label Label4
};

// For diagnostics, tests and the benchmark.
struct ReceiveCounters {
    std::atomic<std::uint64_t> portEvents{0}; // counted once the stale input is gone
    std::atomic<std::uint64_t> telegrams{0};  // collections finished, whatever came of them
    std::atomic<std::uint64_t> waits{0};      // turns of the receive thread's idle wait
    std::atomic<std::uint64_t> bytesSent{0};
};

// The link's fields that both threads use.
class Empfangsfelder {
public:
    std::atomic<std::int32_t> Telegrammlaenge{Positionstelegrammlaenge};
    std::atomic<bool> KennungAngefordert{false};
    std::atomic<bool> EmpfangAbbrechen{false};
    ReceiveCounters counters;

    void antwortSetzen(std::string text);
    std::string Antworttext() const;

private:
    mutable std::mutex mutex_;
    std::string antworttext_;
};

// Waits for port events and turns what follows into replies, frames and reference marks.
// Runs from construction to destruction; destruction ends it promptly.
class TSerialThread {
public:
    // Called on the receive thread with every collected frame (empty when it was incomplete).
    using Telegrammausgabe = std::function<void(std::string telegramm)>;

    TSerialThread(SerialPort& port, Empfangsfelder& felder, Messzustand& zustand, Clock& uhr,
                  Telegrammausgabe ausgabe);
    ~TSerialThread();
    TSerialThread(const TSerialThread&) = delete;
    TSerialThread& operator=(const TSerialThread&) = delete;

    std::jthread::native_handle_type nativeHandle() { return thread_.native_handle(); }

private:
    void Execute(const std::stop_token& halt);
    void ReleaseEvent(const std::stop_token& halt);
    void sammeln(const std::stop_token& halt);
    bool weiterSammeln(const std::stop_token& halt) const;
    void referenzmarkeAbtrennen();
    void antwortUebernehmen();
    void telegrammUebernehmen();

    SerialPort& port_;
    Empfangsfelder& felder_;
    Messzustand& zustand_;
    Clock& uhr_;
    Telegrammausgabe ausgabe_;
    std::string Empfangspuffer;
    std::jthread thread_; // last, so it starts once everything above exists
};

// The link to the interface box: opening, identification, commands and closing. Used on the
// user-interface thread.
class SerielleVerbindung {
public:
    // `empfangsuhr` is the receive thread's; `uhr` blocks the user-interface thread.
    SerielleVerbindung(Messzustand& zustand, SerielleAnsicht& ansicht, Clock& uhr,
                       Clock& empfangsuhr, QString programmverzeichnis);
    ~SerielleVerbindung();
    SerielleVerbindung(const SerielleVerbindung&) = delete;
    SerielleVerbindung& operator=(const SerielleVerbindung&) = delete;

    // The port dialog's choice: sets ComClick, announces the opening and runs InstallComClick.
    bool portGewaehlt(int comNummer);
    // Opens COM `ComClick` and identifies the box; true when it answered.
    bool InstallComClick();
    // Reference run of channel 1..3 over the link; false, doing nothing, when no box is connected.
    bool referenzAnfahren(int kanal);
    // Stops the receive thread and closes the port; harmless when nothing is open.
    void schliessen();

    bool offen() const { return Porthandle.isOpen(); }
    bool verbunden() const { return verbunden_; }
    const ReceiveCounters& counters() const { return felder_.counters; }
    TSerialThread* empfangsthread() { return Empfangsthread.get(); }

private:
    bool oeffnen(int nummer);
    bool identifizieren();
    bool kennungAnfragen();
    void angeschlossen(int nummer);
    void nichtGefunden(int nummer);
    void senden(std::uint8_t byte);
    void telegrammMerken(std::string telegramm); // receive thread
    void telegrammWeitergeben();                 // user-interface thread

    Messzustand& zustand_;
    SerielleAnsicht& ansicht_;
    Clock& uhr_;
    Clock& empfangsuhr_;
    QString programmverzeichnis_;
    SerialPort Porthandle;
    Empfangsfelder felder_;
    bool verbunden_ = false;

    std::mutex telegrammMutex_;
    std::string letztesTelegramm_;
    WakeSignal telegrammSignal_;
    std::unique_ptr<QSocketNotifier> telegrammMelder_;
    std::unique_ptr<TSerialThread> Empfangsthread; // last: its thread uses everything above
};

} // namespace drehen
