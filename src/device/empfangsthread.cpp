// The receive thread: it owns the open port, identifies the box or waits for the adapter's first
// record, takes values over and supervises the line; the window thread only reads its reports.
#include "device/serielle_verbindung.h"

#include "model/rohwert.h"

#include <algorithm>
#include <array>
#include <filesystem>

namespace drehen {

namespace {

using namespace std::chrono_literals;
using Uhr = std::chrono::steady_clock;

constexpr auto Kennungspause = 150ms;
constexpr auto Startpause = 250ms;
constexpr auto Nachstartpause = 100ms;
constexpr auto Referenzpause = 100ms;
// An adapter streams unasked: its first record must come this soon after opening.
constexpr auto Adapterfrist = 1000ms;
// A report read in pieces smaller than this is given this long to gather (at 115200 baud about
// eleven bytes): a third of the wake-ups, and a value waits at most that long for the program.
constexpr std::size_t Sammelschwelle = 8;
constexpr auto Sammelpause = 1ms;
// The speed in the status bar changes no more often than this.
constexpr auto Drehzahlabstand = 250ms;
// A box silent this long after it streamed may have been switched off and on behind an adapter
// that stays plugged in: it waits to be identified again.
constexpr auto Wiedersuchzeit = 2000ms;
// Only a safety net: stopping and commands wake the wait at once.
constexpr auto Leerlaufwartezeit = 1000ms;

constexpr int Identifikationsversuche = 20;
constexpr int VersucheMitStandardrate = 11;
constexpr int Ersatzrate = 9600;
constexpr std::size_t Lesepuffer = 256;

enum class Befehl : std::uint8_t {
    Kennung = 0x48,
    KennungFolge1 = 0x80,
    KennungFolge2 = 0x01,
    Start = 0x55,
    Referenz = 0x60,
};

constexpr std::uint8_t byteVon(Befehl befehl) {
    return static_cast<std::uint8_t>(befehl);
}

} // namespace

TSerialThread::TSerialThread(SerialPort& port, Verbindungsdaten daten, Messzustand& zustand,
                             ReceiveCounters& zaehler, Meldung meldung, Telegrammausgabe ausgabe,
                             Drehzahlausgabe drehzahl)
    : port_(port), daten_(std::move(daten)), zustand_(zustand), zaehler_(zaehler),
      meldung_(std::move(meldung)), ausgabe_(std::move(ausgabe)),
      drehzahlausgabe_(std::move(drehzahl)), parser_(daten_.kennungsantwort),
      erkennung_(daten_.wahl.art, daten_.kennungsantwort),
      thread_([this](const std::stop_token& halt) { Execute(halt); }) {}

TSerialThread::~TSerialThread() {
    thread_.request_stop();
    port_.interrupt();
    thread_.join();
}

void TSerialThread::referenzAnfordern(int kanal) {
    {
        const std::lock_guard lock(mutex_);
        referenzAuftraege_.push_back(kanal);
    }
    port_.interrupt();
}

std::string TSerialThread::fremdeKennung() const {
    const std::lock_guard lock(mutex_);
    return fremdeKennung_;
}

std::optional<Geraeteart> TSerialThread::fremdesGeraet() const {
    const std::lock_guard lock(mutex_);
    return fremdesGeraet_;
}

Kanallage TSerialThread::kanallage() const {
    const std::lock_guard lock(mutex_);
    return kanallage_;
}

void TSerialThread::Execute(const std::stop_token& halt) {
    bool schonGefunden = false;
    while (!halt.stop_requested()) {
        if (!port_.isOpen() && !wiederOeffnen(halt)) {
            return;
        }
        meldung_(Verbindungsereignis::Suche);
        Ergebnis e = adapter() ? adapterErwarten(halt) : identifizieren(halt);
        if (e == Ergebnis::Gefunden) {
            schonGefunden = true;
            meldung_(Verbindungsereignis::Angeschlossen);
            // An adapter needs no start: it streams already.
            e = adapter() ? Ergebnis::Weiter : starten(halt);
            if (e == Ergebnis::Weiter) {
                meldung_(Verbindungsereignis::Aktiv);
                e = betreiben(halt);
            }
        } else if (e == Ergebnis::NichtGefunden && !schonGefunden) {
            meldung_(Verbindungsereignis::NichtGefunden);
            ruhen(halt);
            return;
        }
        if (e == Ergebnis::Halt) {
            return;
        }
        if (e == Ergebnis::Verstummt) {
            continue; // the line holds: ask again on it
        }
        // Line failed, or a box that came back does not answer yet: start over on a fresh open.
        port_.close();
        meldung_(Verbindungsereignis::Getrennt);
    }
}

// The port stays open for nothing, as the user left it; a failing line is closed, and nothing
// else happens until the link is closed.
void TSerialThread::ruhen(const std::stop_token& halt) {
    while (empfangenBis(Uhr::time_point::max(), halt) == Ergebnis::Weiter) {
    }
    port_.close();
    while (!halt.stop_requested()) {
        port_.waitReadable(Leerlaufwartezeit);
        port_.clearInterrupt();
    }
}

bool TSerialThread::wiederOeffnen(const std::stop_token& halt) {
    while (!halt.stop_requested()) {
        port_.waitReadable(Wiederholabstand); // closed: waits out the time, or the stop
        port_.clearInterrupt();
        if (!halt.stop_requested() && port_.open(daten_.geraetepfad)) {
            return true;
        }
    }
    return false;
}

void TSerialThread::neuBeginnen() {
    port_.discardInput();
    parser_.zuruecksetzen();
    adapterparser_.zuruecksetzen();
}

void TSerialThread::verbindenBeginnen() {
    ueberwacht_ = false;
    erkennung_.zuruecksetzen();
    fremdantworten_.clear();
    fremdBestaetigt_ = false;
    const std::lock_guard lock(mutex_);
    fremdeKennung_.clear();
    fremdesGeraet_.reset();
    referenzAuftraege_.clear();
}

TSerialThread::Ergebnis TSerialThread::identifizieren(const std::stop_token& halt) {
    verbindenBeginnen();
    for (int versuch = 1; versuch <= Identifikationsversuche; ++versuch) {
        if (versuch > VersucheMitStandardrate) {
            port_.setBaud(Ersatzrate);
        }
        const Ergebnis e = kennungAnfragen(halt);
        if (e != Ergebnis::Weiter) {
            return e;
        }
        // An adapter streaming here will never answer: say so now, not after 20 attempts.
        if (erkennung_.gefunden()) {
            const std::lock_guard lock(mutex_);
            fremdesGeraet_ = erkennung_.gefunden();
            return Ergebnis::NichtGefunden;
        }
    }
    return Ergebnis::NichtGefunden;
}

TSerialThread::Ergebnis TSerialThread::adapterErwarten(const std::stop_token& halt) {
    verbindenBeginnen();
    port_.setBaud(daten_.wahl.baudrate); // an rfcomm port ignores it
    neuBeginnen();
    satzGesehen_ = false;
    const Ergebnis e = empfangenBis(Uhr::now() + Adapterfrist, halt);
    if (e != Ergebnis::Weiter) {
        return e;
    }
    if (satzGesehen_) {
        return Ergebnis::Gefunden;
    }
    const std::lock_guard lock(mutex_);
    fremdesGeraet_ = erkennung_.gefunden();
    return Ergebnis::NichtGefunden;
}

TSerialThread::Ergebnis TSerialThread::kennungAnfragen(const std::stop_token& halt) {
    neuBeginnen();
    kennungGesehen_ = false;
    kennungErwartet_ = false;
    senden(byteVon(Befehl::Kennung));
    Ergebnis e = empfangenBis(Uhr::now() + Kennungspause, halt);
    if (e != Ergebnis::Weiter) {
        return e;
    }
    fremdantwort_.beginnen();
    kennungErwartet_ = true;
    senden(byteVon(Befehl::KennungFolge1));
    senden(byteVon(Befehl::KennungFolge2));
    e = empfangenBis(Uhr::now() + Kennungspause, halt);
    kennungErwartet_ = false;
    if (e != Ergebnis::Weiter) {
        return e;
    }
    if (kennungGesehen_) {
        return Ergebnis::Gefunden;
    }
    if (auto fremd = fremdantwort_.kennung(parser_.gehaltenerText()); !fremd.empty()) {
        fremdeAntwortMerken(std::move(fremd));
    }
    return Ergebnis::Weiter;
}

// A reply cut by a late read differs from the whole ones around it: the name is the last reply
// that came more than once, or the last one while none has.
void TSerialThread::fremdeAntwortMerken(std::string antwort) {
    const bool wiederholt =
        std::find(fremdantworten_.begin(), fremdantworten_.end(), antwort) != fremdantworten_.end();
    if (!wiederholt) {
        fremdantworten_.push_back(antwort);
    }
    if (!wiederholt && fremdBestaetigt_) {
        return;
    }
    fremdBestaetigt_ = fremdBestaetigt_ || wiederholt;
    const std::lock_guard lock(mutex_);
    fremdeKennung_ = std::move(antwort);
}

TSerialThread::Ergebnis TSerialThread::starten(const std::stop_token& halt) {
    Ergebnis e = empfangenBis(Uhr::now() + Startpause, halt);
    if (e != Ergebnis::Weiter) {
        return e;
    }
    senden(byteVon(Befehl::Start));
    return empfangenBis(Uhr::now() + Nachstartpause, halt);
}

TSerialThread::Ergebnis TSerialThread::betreiben(const std::stop_token& halt) {
    ueberwacht_ = true;
    // What the readouts show is from before the start until a frame comes.
    datenlage_ = Datenlage::Erwartet;
    letztesTelegramm_ = Uhr::now();
    betriebsbeginn_ = letztesTelegramm_;
    bilderGesehen_ = false;
    kanalZuletzt_ = {};
    kanallageGemeldet_ = {};
    drehzahl_.reset();
    drehzahlGemeldet_.reset();
    for (;;) {
        Ergebnis e = empfangenBis(Uhr::time_point::max(), halt);
        if (e == Ergebnis::Weiter) {
            e = befehleAusfuehren(halt);
        }
        if (e != Ergebnis::Weiter) {
            ueberwacht_ = false;
            return e;
        }
    }
}

// Receives until `ende`, or earlier when a command is waiting (Weiter), the line fails or the
// thread is to stop.
TSerialThread::Ergebnis TSerialThread::empfangenBis(Zeitpunkt ende, const std::stop_token& halt) {
    for (;;) {
        if (halt.stop_requested()) {
            return Ergebnis::Halt;
        }
        const auto jetzt = Uhr::now();
        if (jetzt >= ende) {
            return Ergebnis::Weiter;
        }
        auto frist = std::min(ende, jetzt + Leerlaufwartezeit);
        if (ueberwacht_ && datenlage_ != Datenlage::Still) {
            frist = std::min(frist, letztesTelegramm_ + Datenzeitlimit);
        } else if (wiederSuchen()) {
            frist = std::min(frist, letztesTelegramm_ + Wiedersuchzeit);
        }
        const auto warten = std::chrono::ceil<std::chrono::milliseconds>(frist - jetzt);
        // A frame begun wakes us again only once it can be whole: once a frame, not once a byte.
        // An adapter's records are too short for that to save wake-ups (see Sammelpause).
        port_.setMinimumInput(adapter() ? 1 : parser_.fehlendeBytes());
        ++zaehler_.waits;
        const WaitResult ergebnis = port_.waitReadable(std::max(warten, 0ms));
        if (ergebnis == WaitResult::Readable && lesen() == Ergebnis::Getrennt) {
            return Ergebnis::Getrennt;
        }
        if (satzGesehen_ && !ueberwacht_ && adapter()) {
            return Ergebnis::Weiter; // the adapter's first record: connected
        }
        // A line that hands over a report a byte or two at a time would wake us for each: let
        // the rest of the report gather first. USB adapters hand over whole reports.
        if (ergebnis == WaitResult::Readable && adapter() && ueberwacht_ &&
            zuletztGelesen_ < Sammelschwelle) {
            std::this_thread::sleep_for(Sammelpause);
        }
        // Judged on the time the wait took: a wait that outlasted the silence limit has been
        // silence, also when a hang-up ended it.
        if (ueberwacht_) {
            ueberwachen(Uhr::now());
        }
        if (wiederSuchen() && Uhr::now() - letztesTelegramm_ >= Wiedersuchzeit) {
            return Ergebnis::Verstummt;
        }
        switch (ergebnis) {
        case WaitResult::Readable:
            break;
        case WaitResult::HungUp:
            return Ergebnis::Getrennt;
        case WaitResult::Interrupted:
            port_.clearInterrupt();
            if (!halt.stop_requested() && ende == Uhr::time_point::max()) {
                return Ergebnis::Weiter; // a command is waiting
            }
            break;
        case WaitResult::Timeout:
            if (ueberwacht_ && datenlage_ == Datenlage::Still &&
                !std::filesystem::exists(daten_.geraetepfad.toStdString())) {
                return Ergebnis::Getrennt; // an adapter pulled out may not even hang up
            }
            break;
        }
    }
}

TSerialThread::Ergebnis TSerialThread::lesen() {
    std::array<char, Lesepuffer> puffer{};
    const auto gelesen = port_.readAvailable(puffer);
    if (!gelesen) {
        return Ergebnis::Getrennt;
    }
    const std::string_view daten(puffer.data(), *gelesen);
    ++zaehler_.reads;
    zuletztGelesen_ = *gelesen;
    if (!ueberwacht_) {
        erkennung_.einspeisen(daten); // only while connecting: it costs time on every read
    }
    if (adapter()) {
        adapterLesen(daten);
        zaehler_.bytesReceived += *gelesen;
        return Ergebnis::Weiter;
    }
    ereignisse_.clear();
    parser_.einspeisen(daten, ereignisse_);
    for (const auto& ereignis : ereignisse_) {
        if (kennungErwartet_) {
            fremdantwort_.aufnehmen(ereignis);
        }
        ereignisVerarbeiten(ereignis);
    }
    zaehler_.bytesReceived += *gelesen;
    return Ergebnis::Weiter;
}

void TSerialThread::adapterLesen(std::string_view daten) {
    adapterereignisse_.clear();
    adapterparser_.einspeisen(daten, adapterereignisse_);
    const auto jetzt = Uhr::now();
    const auto vorher = zaehler_.telegrams.load(std::memory_order_relaxed);
    for (const auto& ereignis : adapterereignisse_) {
        if (const auto* satz = std::get_if<Adaptersatz>(&ereignis)) {
            adapterSatzUebernehmen(*satz, jetzt);
        }
    }
    // The benchmark waits on the counter; without a waiter this costs no system call.
    if (zaehler_.telegrams.load(std::memory_order_relaxed) != vorher) {
        zaehler_.telegrams.notify_all();
    }
}

void TSerialThread::adapterSatzUebernehmen(const Adaptersatz& satz, Zeitpunkt jetzt) {
    satzGesehen_ = true;
    if (!imBetrieb()) {
        return;
    }
    // Signed already: no 24-bit correction. The cycle scales by the channel's period length.
    const auto& buchstaben = daten_.wahl.kanalbuchstaben;
    for (std::size_t k = 0; k < buchstaben.size(); ++k) {
        if (buchstaben[k] == satz.buchstabe) {
            zustand_.Rohwert[k] = static_cast<double>(satz.zaehler);
            kanalZuletzt_[k] = jetzt;
        }
    }
    if (satz.buchstabe == 't') {
        drehzahl_ = satz.zaehler;
        drehzahlZuletzt_ = jetzt;
    }
    ++zaehler_.telegrams;
    letztesTelegramm_ = jetzt;
    if (datenlage_ != Datenlage::Aktuell) {
        datenlage_ = Datenlage::Aktuell;
        meldung_(Verbindungsereignis::DatenWieder);
    }
}

// A channel is current while its letter came within Datenzeitlimit; it is missing once that
// long passed without it, counted from the start for a letter never seen.
void TSerialThread::kanaeleUeberwachen(Zeitpunkt jetzt) {
    Kanallage lage;
    for (std::size_t k = 0; k < kanalZuletzt_.size(); ++k) {
        const auto bit = static_cast<std::uint8_t>(1U << k);
        const Zeitpunkt zuletzt = kanalZuletzt_[k].value_or(betriebsbeginn_);
        if (jetzt - zuletzt >= Datenzeitlimit) {
            lage.fehlend |= bit;
        } else if (kanalZuletzt_[k]) {
            lage.aktuell |= bit;
        }
    }
    if (lage == kanallageGemeldet_) {
        return;
    }
    kanallageGemeldet_ = lage;
    {
        const std::lock_guard lock(mutex_);
        kanallage_ = lage;
    }
    meldung_(Verbindungsereignis::Kanaele);
}

void TSerialThread::drehzahlUeberwachen(Zeitpunkt jetzt) {
    const std::optional<std::int64_t> drehzahl =
        drehzahl_ && jetzt - drehzahlZuletzt_ < Datenzeitlimit ? drehzahl_ : std::nullopt;
    if (drehzahl == drehzahlGemeldet_ || !drehzahlausgabe_) {
        return;
    }
    // Appearing and going are shown at once, a changing value a few times a second.
    if (drehzahl && drehzahlGemeldet_ && jetzt - drehzahlMeldung_ < Drehzahlabstand) {
        return;
    }
    drehzahlGemeldet_ = drehzahl;
    drehzahlMeldung_ = jetzt;
    drehzahlausgabe_(drehzahl);
}

void TSerialThread::ereignisVerarbeiten(const Empfangsereignis& ereignis) {
    if (const auto* daten = std::get_if<Positionsdaten>(&ereignis)) {
        telegrammUebernehmen(*daten);
    } else if (std::holds_alternative<Referenzmarke>(ereignis)) {
        const int kanal = zustand_.Refkanal;
        if (imBetrieb() && kanal >= 1 && kanal <= hoechsterReferenzkanal) {
            zustand_.Refstatus[static_cast<std::size_t>(kanal - 1)] = Referenzgefunden;
        }
    } else if (std::holds_alternative<KennungEmpfangen>(ereignis)) {
        kennungGesehen_ = true;
    }
}

void TSerialThread::telegrammUebernehmen(const Positionsdaten& daten) {
    if (!imBetrieb()) {
        return;
    }
    // The 24-bit sign is taken off here, once per frame: the cycle leaves these counts alone.
    for (std::size_t i = 0; i < daten.rohwerte.size(); ++i) {
        zustand_.Rohwert[i] = vorzeichenKorrigiert(daten.rohwerte[i]);
    }
    ++zaehler_.telegrams;
    letztesTelegramm_ = Uhr::now();
    bilderGesehen_ = true;
    ausgabe_(daten.text);
    // Reported after Rohwert holds the frame, so the readouts turn current on its values.
    if (datenlage_ != Datenlage::Aktuell) {
        datenlage_ = Datenlage::Aktuell;
        meldung_(Verbindungsereignis::DatenWieder);
    }
}

void TSerialThread::ueberwachen(Zeitpunkt jetzt) {
    if (adapter() && uebernehmen_) {
        kanaeleUeberwachen(jetzt);
        drehzahlUeberwachen(jetzt);
    }
    if (datenlage_ != Datenlage::Still && jetzt - letztesTelegramm_ >= Datenzeitlimit) {
        datenlage_ = Datenlage::Still;
        meldung_(Verbindungsereignis::KeineDaten);
    }
}

TSerialThread::Ergebnis TSerialThread::befehleAusfuehren(const std::stop_token& halt) {
    for (;;) {
        int kanal = 0;
        {
            const std::lock_guard lock(mutex_);
            if (referenzAuftraege_.empty()) {
                return Ergebnis::Weiter;
            }
            kanal = referenzAuftraege_.front();
            referenzAuftraege_.pop_front();
        }
        Ergebnis e = empfangenBis(Uhr::now() + Referenzpause, halt);
        if (e == Ergebnis::Weiter) {
            senden(byteVon(Befehl::Referenz));
            e = empfangenBis(Uhr::now() + Referenzpause, halt);
        }
        if (e == Ergebnis::Weiter) {
            senden(static_cast<std::uint8_t>(byteVon(Befehl::Referenz) + kanal));
            e = empfangenBis(Uhr::now() + Referenzpause, halt);
        }
        if (e != Ergebnis::Weiter) {
            return e;
        }
    }
}

void TSerialThread::senden(std::uint8_t byte) {
    // A failed write is not reported; the box simply does not answer.
    port_.writeByte(byte);
}

} // namespace drehen
