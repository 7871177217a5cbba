#pragma once

#include "device/adapterparser.h"
#include "device/empfangsparser.h"
#include "device/geraeteerkennung.h"
#include "device/geraetewahl.h"
#include "model/messzustand.h"
#include "platform/serial_port.h"

#include <QString>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class QSocketNotifier;

namespace drehen {

// Refstatus of a channel whose reference mark was found; channels 1..4 take reference runs.
inline constexpr double Referenzgefunden = 16.0;
inline constexpr int hoechsterReferenzkanal = 4;
inline constexpr std::size_t Referenzkanaele = hoechsterReferenzkanal;

// No valid frame for this long: the readout no longer shows the box's current position.
inline constexpr std::chrono::milliseconds Datenzeitlimit{500};
// A vanished box is looked for again at this pace.
inline constexpr std::chrono::milliseconds Wiederholabstand{1000};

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
    // The box did not identify itself on a port the user did not just choose.
    virtual void keineSelvaneGefunden() = 0;
    // The adapter's spindle speed in 1/min, a few times a second; none while it sends none.
    virtual void drehzahlZeigen(std::optional<std::int64_t> drehzahl) { (void)drehzahl; }
};

// For diagnostics, tests and the benchmark.
struct ReceiveCounters {
    std::atomic<std::uint64_t> reads{0};     // chunks read from the line
    std::atomic<std::uint64_t> telegrams{0}; // valid frames (box) or records (adapter) taken over
    std::atomic<std::uint64_t> waits{0};     // turns of the receive thread's wait
    std::atomic<std::uint64_t> bytesReceived{0};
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

// Owns the open port from the identification on: identifies the box, starts it, takes over its
// frames and reference marks, sends the reference commands, watches the line and reopens it
// when it fails. Runs from construction to destruction; destruction ends it promptly.
class TSerialThread {
public:
    struct Verbindungsdaten {
        QString geraetepfad; // reopened after a failure
        std::string kennungsantwort;
        Geraetewahl wahl;
    };
    using Meldung = std::function<void(Verbindungsereignis)>;
    using Telegrammausgabe = std::function<void(std::string_view telegramm)>;
    using Drehzahlausgabe = std::function<void(std::optional<std::int64_t> drehzahl)>;

    TSerialThread(SerialPort& port, Verbindungsdaten daten, Messzustand& zustand,
                  ReceiveCounters& zaehler, Meldung meldung, Telegrammausgabe ausgabe,
                  Drehzahlausgabe drehzahl = {});
    ~TSerialThread();
    TSerialThread(const TSerialThread&) = delete;
    TSerialThread& operator=(const TSerialThread&) = delete;

    // Reference run of channel 1..3; queued and sent when the box is running.
    void referenzAnfordern(int kanal);
    // The user-interface thread has taken in Aktiv: from now on frames reach Rohwert.
    void uebernahmeFreigeben() { uebernehmen_ = true; }
    // The last 8 characters a box answered with instead of the reply, if any.
    std::string fremdeKennung() const;
    // The other kind of device, when what arrived while connecting was its.
    std::optional<Geraeteart> fremdesGeraet() const;
    Kanallage kanallage() const;

    std::jthread::native_handle_type nativeHandle() { return thread_.native_handle(); }

private:
    enum class Ergebnis { Weiter, Gefunden, NichtGefunden, Getrennt, Verstummt, Halt };
    enum class Datenlage {
        Erwartet, // started, no frame yet
        Aktuell,
        Still, // no frame for Datenzeitlimit, reported
    };
    using Zeitpunkt = std::chrono::steady_clock::time_point;

    void Execute(const std::stop_token& halt);
    Ergebnis identifizieren(const std::stop_token& halt);
    Ergebnis kennungAnfragen(const std::stop_token& halt);
    Ergebnis starten(const std::stop_token& halt);
    Ergebnis betreiben(const std::stop_token& halt);
    Ergebnis empfangenBis(Zeitpunkt ende, const std::stop_token& halt);
    Ergebnis adapterErwarten(const std::stop_token& halt);
    Ergebnis lesen();
    void adapterLesen(std::string_view daten);
    void adapterSatzUebernehmen(const Adaptersatz& satz, Zeitpunkt jetzt);
    void kanaeleUeberwachen(Zeitpunkt jetzt);
    void drehzahlUeberwachen(Zeitpunkt jetzt);
    void verbindenBeginnen();
    bool adapter() const { return daten_.wahl.art == Geraeteart::Adapter; }
    void ereignisVerarbeiten(const Empfangsereignis& ereignis);
    void telegrammUebernehmen(const Positionsdaten& daten);
    void ueberwachen(Zeitpunkt jetzt);
    Ergebnis befehleAusfuehren(const std::stop_token& halt);
    bool wiederOeffnen(const std::stop_token& halt);
    void ruhen(const std::stop_token& halt);
    // Frames and marks count only between the start command and a failure.
    bool imBetrieb() const { return ueberwacht_ && uebernehmen_; }
    // A box that streamed and fell silent is asked again; an adapter streams unasked.
    bool wiederSuchen() const {
        return ueberwacht_ && !adapter() && bilderGesehen_ && datenlage_ == Datenlage::Still;
    }
    void fremdeAntwortMerken(std::string antwort);
    void neuBeginnen();
    void senden(std::uint8_t byte);

    SerialPort& port_;
    Verbindungsdaten daten_;
    Messzustand& zustand_;
    ReceiveCounters& zaehler_;
    Meldung meldung_;
    Telegrammausgabe ausgabe_;
    Drehzahlausgabe drehzahlausgabe_;
    Empfangsparser parser_;
    std::vector<Empfangsereignis> ereignisse_;
    Adapterparser adapterparser_;
    std::vector<Adapterereignis> adapterereignisse_;
    Geraeteerkennung erkennung_;

    // Only the receive thread uses these.
    bool kennungGesehen_ = false;
    bool kennungErwartet_ = false;
    Fremdantwort fremdantwort_;
    std::vector<std::string> fremdantworten_; // this connection's replies, one of each
    bool fremdBestaetigt_ = false;
    bool bilderGesehen_ = false; // box: a frame since the start
    bool ueberwacht_ = false;
    Datenlage datenlage_ = Datenlage::Erwartet;
    Zeitpunkt letztesTelegramm_{};
    bool satzGesehen_ = false; // adapter: a valid record since connecting began
    std::size_t zuletztGelesen_ = 0;
    Zeitpunkt betriebsbeginn_{};
    std::array<std::optional<Zeitpunkt>, Achsanzahl> kanalZuletzt_{};
    Kanallage kanallageGemeldet_;
    std::optional<std::int64_t> drehzahl_;
    Zeitpunkt drehzahlZuletzt_{};
    std::optional<std::int64_t> drehzahlGemeldet_;
    Zeitpunkt drehzahlMeldung_{};

    std::atomic<bool> uebernehmen_{false};
    mutable std::mutex mutex_;
    std::deque<int> referenzAuftraege_;
    std::string fremdeKennung_;
    std::optional<Geraeteart> fremdesGeraet_;
    Kanallage kanallage_;
    std::jthread thread_; // last, so it starts once everything above exists
};

// The link to the interface box: opening, the commands from the window, the reports of the
// receive thread, closing. Used on the user-interface thread; it never waits there.
class SerielleVerbindung {
public:
    // `kennungsantwort` gives the reply to expect at every opening (the settings may name one).
    SerielleVerbindung(Messzustand& zustand, SerielleAnsicht& ansicht, QString geraeteordner,
                       std::function<std::string()> kennungsantwort = {});
    ~SerielleVerbindung();
    SerielleVerbindung(const SerielleVerbindung&) = delete;
    SerielleVerbindung& operator=(const SerielleVerbindung&) = delete;

    // The device the next opening is for; the box until set.
    void setGeraetewahl(const Geraetewahl& wahl) { wahl_ = wahl; }
    const Geraetewahl& geraetewahl() const { return wahl_; }

    // The port dialog's choice: sets ComClick, announces the opening and runs InstallComClick.
    bool portGewaehlt(int comNummer);
    // Opens COM `ComClick` and starts identifying the box there; false when the port could not
    // be opened. The outcome arrives later through the view.
    bool InstallComClick();
    // Reference run of channel 1..3 over the link; false, doing nothing, when no box is connected.
    bool referenzAnfahren(int kanal);
    // Stops the receive thread and closes the port; harmless when nothing is open.
    void schliessen();

    bool offen() const { return Empfangsthread != nullptr; }
    bool verbunden() const { return verbunden_; }
    std::optional<Verbindungsereignis> letztesEreignis() const { return letztesEreignis_; }
    const ReceiveCounters& counters() const { return zaehler_; }
    TSerialThread* empfangsthread() { return Empfangsthread.get(); }

private:
    void melden(Verbindungsereignis ereignis);                 // receive thread
    void telegrammMerken(std::string_view telegramm);          // receive thread
    void drehzahlMerken(std::optional<std::int64_t> drehzahl); // receive thread
    void meldungenAbholen();                                   // user-interface thread
    void ereignisZeigen(Verbindungsereignis ereignis);
    void nichtGefunden();
    bool referenzenVergessen();
    void angeschlossenZeigen();
    void kanaeleZeigen();
    void drehzahlLoeschen();
    QString comText(const char* vorlage) const;
    bool adapter() const { return geoeffnet_.art == Geraeteart::Adapter; }
    std::string erwarteteKennung() const;

    Messzustand& zustand_;
    SerielleAnsicht& ansicht_;
    QString geraeteordner_;
    std::function<std::string()> kennungsantwort_;
    SerialPort Porthandle;
    ReceiveCounters zaehler_;
    int nummer_ = 0;
    Geraetewahl wahl_;
    Geraetewahl geoeffnet_; // what the open link is for
    bool verbunden_ = false;
    bool referenzHinweis_ = false; // the status asks for the reference to be run again
    std::optional<Verbindungsereignis> letztesEreignis_;

    std::mutex mutex_;
    std::vector<Verbindungsereignis> meldungen_;
    std::optional<std::string> letztesTelegramm_;
    std::optional<std::optional<std::int64_t>> letzteDrehzahl_;
    WakeSignal signal_;
    std::unique_ptr<QSocketNotifier> melder_;
    std::unique_ptr<TSerialThread> Empfangsthread; // last: its thread uses everything above
};

} // namespace drehen
