#pragma once

#include "device/empfangsparser.h"
#include "device/geraeteleser.h"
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
    // The adapter's probe: touching or not; none while it sends no probe state.
    virtual void tasterZeigen(std::optional<bool> beruehrt) { (void)beruehrt; }
};

// Owns the open port: connects through the reader of the device kind chosen, watches the line
// and reopens it when it fails. Runs from construction to destruction; destruction ends it
// promptly.
class TSerialThread final : private Leitung {
public:
    struct Verbindungsdaten {
        QString geraetepfad; // reopened after a failure
        std::string kennungsantwort;
        Geraetewahl wahl;
    };
    using Meldung = std::function<void(Verbindungsereignis)>;
    using Telegrammausgabe = std::function<void(std::string_view telegramm)>;
    using Drehzahlausgabe = std::function<void(std::optional<std::int64_t> drehzahl)>;
    using Tasterausgabe = std::function<void(std::optional<bool> beruehrt)>;

    TSerialThread(SerialPort& port, Verbindungsdaten daten, Messzustand& zustand,
                  ReceiveCounters& zaehler, Meldung meldung, Telegrammausgabe ausgabe,
                  Drehzahlausgabe drehzahl = {}, Tasterausgabe taster = {});
    ~TSerialThread();
    TSerialThread(const TSerialThread&) = delete;
    TSerialThread& operator=(const TSerialThread&) = delete;

    // Reference run of channel 1..3; queued and sent when the box is running.
    void referenzAnfordern(int kanal);
    // The user-interface thread has taken in Aktiv: from now on frames reach Rohwert.
    void uebernahmeFreigeben() { uebernehmen_ = true; }
    // The last 8 characters a box answered with instead of the reply, if any.
    std::string fremdeKennung() const { return leser_->befund().fremdeKennung; }
    // The other kind of device, when what arrived while connecting was its.
    std::optional<Geraeteart> fremdesGeraet() const { return leser_->befund().fremdesGeraet; }
    Kanallage kanallage() const { return leser_->befund().kanallage; }
    Verbindungsbefund befund() const { return leser_->befund(); }

    std::jthread::native_handle_type nativeHandle() { return thread_.native_handle(); }

private:
    enum class Datenlage {
        Erwartet, // started, no frame yet
        Aktuell,
        Still, // no frame for Datenzeitlimit, reported
    };

    void Execute(const std::stop_token& halt);
    Schritt betreiben();
    Schritt lesen();
    void datenGekommen(std::size_t anzahl, Zeitpunkt jetzt);
    void ueberwachen(Zeitpunkt jetzt);
    bool wiederOeffnen();
    void ruhen();
    // Frames and marks count only between the start command and a failure.
    bool imBetrieb() const { return ueberwacht_ && uebernehmen_; }
    // A device that streamed and fell silent may wait to be connected again.
    bool wiederSuchen() const {
        return ueberwacht_ && datenGesehen_ && datenlage_ == Datenlage::Still &&
               leser_->wiedersuchenNachStille();
    }

    // Leitung
    void senden(std::uint8_t byte) override;
    void baudSetzen(int baud) override;
    void eingangVerwerfen() override;
    Schritt empfangenBis(Zeitpunkt ende) override;

    SerialPort& port_;
    QString geraetepfad_;
    ModemLines steuerleitungen_;
    ReceiveCounters& zaehler_;
    Meldung meldung_;
    std::unique_ptr<Geraeteleser> leser_;

    // Only the receive thread uses these.
    std::stop_token halt_;
    bool ueberwacht_ = false;
    Datenlage datenlage_ = Datenlage::Erwartet;
    Zeitpunkt letzteDaten_{};
    bool datenGesehen_ = false; // since the start

    std::atomic<bool> uebernehmen_{false};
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
    // The device file of the open port; empty while none is open.
    const QString& geraetepfad() const { return geraetepfad_; }
    // What the open link is for.
    const Geraetewahl& geoeffneteWahl() const { return geoeffnet_; }
    TSerialThread* empfangsthread() { return Empfangsthread.get(); }

private:
    void melden(Verbindungsereignis ereignis);                 // receive thread
    void telegrammMerken(std::string_view telegramm);          // receive thread
    void drehzahlMerken(std::optional<std::int64_t> drehzahl); // receive thread
    void tasterMerken(std::optional<bool> beruehrt);           // receive thread
    void meldungenAbholen();                                   // user-interface thread
    void ereignisZeigen(Verbindungsereignis ereignis);
    void nichtGefunden();
    bool referenzenVergessen();
    void angeschlossenZeigen();
    void kanaeleZeigen();
    void adapterfelderLoeschen();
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
    QString geraetepfad_;
    Geraetewahl wahl_;
    Geraetewahl geoeffnet_; // what the open link is for
    bool verbunden_ = false;
    bool referenzHinweis_ = false; // the status asks for the reference to be run again
    std::optional<Verbindungsereignis> letztesEreignis_;

    std::mutex mutex_;
    std::vector<Verbindungsereignis> meldungen_;
    std::optional<std::string> letztesTelegramm_;
    std::optional<std::optional<std::int64_t>> letzteDrehzahl_;
    std::optional<std::optional<bool>> letzterTaster_;
    WakeSignal signal_;
    std::unique_ptr<QSocketNotifier> melder_;
    std::unique_ptr<TSerialThread> Empfangsthread; // last: its thread uses everything above
};

} // namespace drehen
