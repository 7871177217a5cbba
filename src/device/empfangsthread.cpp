// The receive thread: it owns the open port, waits on it, hands what it reads to the reader of
// the device kind, supervises the line and reopens it; the window thread only reads its reports.
#include "device/serielle_verbindung.h"

#include <algorithm>
#include <array>
#include <filesystem>

namespace drehen {

namespace {

using namespace std::chrono_literals;
using Uhr = std::chrono::steady_clock;

// Only a safety net: stopping and commands wake the wait at once.
constexpr auto Leerlaufwartezeit = 1000ms;
constexpr std::size_t Lesepuffer = 256;

} // namespace

TSerialThread::TSerialThread(SerialPort& port, Verbindungsdaten daten, Messzustand& zustand,
                             ReceiveCounters& zaehler, Meldung meldung, Telegrammausgabe ausgabe,
                             Drehzahlausgabe drehzahl, Tasterausgabe taster)
    : port_(port), geraetepfad_(std::move(daten.geraetepfad)),
      steuerleitungen_(steuerleitungen(daten.wahl)), zaehler_(zaehler),
      meldung_(std::move(meldung)),
      leser_(geraeteleser(daten.wahl, std::move(daten.kennungsantwort),
                          Leserausgaben{zustand, meldung_, std::move(ausgabe), std::move(drehzahl),
                                        std::move(taster), &zaehler})),
      thread_([this](const std::stop_token& halt) {
          halt_ = halt;
          Execute(halt);
      }) {}

TSerialThread::~TSerialThread() {
    thread_.request_stop();
    port_.interrupt();
    thread_.join();
}

void TSerialThread::referenzAnfordern(int kanal) {
    leser_->referenzAnfordern(kanal);
    port_.interrupt();
}

void TSerialThread::Execute(const std::stop_token& halt) {
    bool schonGefunden = false;
    while (!halt.stop_requested()) {
        if (!port_.isOpen() && !wiederOeffnen()) {
            return;
        }
        meldung_(Verbindungsereignis::Suche);
        ueberwacht_ = false;
        Schritt e = leser_->verbinden(*this);
        if (e == Schritt::Gefunden) {
            schonGefunden = true;
            meldung_(Verbindungsereignis::Angeschlossen);
            e = leser_->starten(*this);
            if (e == Schritt::Weiter) {
                meldung_(Verbindungsereignis::Aktiv);
                e = betreiben();
            }
        } else if (e == Schritt::NichtGefunden && !schonGefunden) {
            meldung_(Verbindungsereignis::NichtGefunden);
            ruhen();
            return;
        }
        if (e == Schritt::Halt) {
            return;
        }
        if (e == Schritt::Verstummt) {
            continue; // the line holds: connect again on it
        }
        // Line failed, or a device that came back does not answer yet: start over on a fresh
        // open.
        port_.close();
        zaehler_.baud.store(0, std::memory_order_relaxed);
        meldung_(Verbindungsereignis::Getrennt);
    }
}

// The port stays open for nothing, as the user left it; a failing line is closed, and nothing
// else happens until the link is closed.
void TSerialThread::ruhen() {
    while (empfangenBis(Uhr::time_point::max()) == Schritt::Weiter) {
    }
    port_.close();
    while (!halt_.stop_requested()) {
        port_.waitReadable(Leerlaufwartezeit);
        port_.clearInterrupt();
    }
}

bool TSerialThread::wiederOeffnen() {
    while (!halt_.stop_requested()) {
        port_.waitReadable(Wiederholabstand); // closed: waits out the time, or the stop
        port_.clearInterrupt();
        if (!halt_.stop_requested() && port_.open(geraetepfad_, steuerleitungen_)) {
            zaehler_.baud.store(SerialPort::standardBaud, std::memory_order_relaxed);
            return true;
        }
    }
    return false;
}

Schritt TSerialThread::betreiben() {
    ueberwacht_ = true;
    // What the readouts show is from before the start until data come.
    datenlage_ = Datenlage::Erwartet;
    datenGesehen_ = false;
    letzteDaten_ = Uhr::now();
    leser_->betriebBeginnen(letzteDaten_);
    for (;;) {
        Schritt e = empfangenBis(Uhr::time_point::max());
        if (e == Schritt::Weiter) {
            e = leser_->befehleAusfuehren(*this);
        }
        if (e != Schritt::Weiter) {
            ueberwacht_ = false;
            return e;
        }
    }
}

// Receives until `ende`, or earlier when a command is waiting (Weiter), the line fails or the
// thread is to stop.
Schritt TSerialThread::empfangenBis(Zeitpunkt ende) {
    for (;;) {
        if (halt_.stop_requested()) {
            return Schritt::Halt;
        }
        const auto jetzt = Uhr::now();
        if (jetzt >= ende) {
            return Schritt::Weiter;
        }
        auto frist = std::min(ende, jetzt + Leerlaufwartezeit);
        if (ueberwacht_ && datenlage_ != Datenlage::Still) {
            frist = std::min(frist, letzteDaten_ + Datenzeitlimit);
        } else if (wiederSuchen()) {
            frist = std::min(frist, letzteDaten_ + *leser_->wiedersuchenNachStille());
        }
        const auto warten = std::chrono::ceil<std::chrono::milliseconds>(frist - jetzt);
        // An item begun wakes us again only once it can be whole: once a frame, not once a byte.
        port_.setMinimumInput(leser_->mindestensLesen());
        ++zaehler_.waits;
        const WaitResult ergebnis = port_.waitReadable(std::max(warten, 0ms));
        if (ergebnis == WaitResult::Readable && lesen() == Schritt::Getrennt) {
            return Schritt::Getrennt;
        }
        if (!ueberwacht_ && leser_->verbindenEntschieden()) {
            return Schritt::Weiter;
        }
        // A line that hands over a report a byte or two at a time would wake us for each: let
        // the rest of it arrive first. USB adapters hand over whole reports.
        if (ergebnis == WaitResult::Readable && ueberwacht_) {
            std::this_thread::sleep_for(leser_->sammelpause());
        }
        // Judged on the time the wait took: a wait that outlasted the silence limit has been
        // silence, also when a hang-up ended it.
        if (ueberwacht_) {
            ueberwachen(Uhr::now());
        }
        if (wiederSuchen() && Uhr::now() - letzteDaten_ >= *leser_->wiedersuchenNachStille()) {
            return Schritt::Verstummt;
        }
        switch (ergebnis) {
        case WaitResult::Readable:
            break;
        case WaitResult::HungUp:
            return Schritt::Getrennt;
        case WaitResult::Interrupted:
            port_.clearInterrupt();
            if (!halt_.stop_requested() && ende == Uhr::time_point::max()) {
                return Schritt::Weiter; // a command is waiting
            }
            break;
        case WaitResult::Timeout:
            if (ueberwacht_ && datenlage_ == Datenlage::Still &&
                !std::filesystem::exists(geraetepfad_.toStdString())) {
                return Schritt::Getrennt; // an adapter pulled out may not even hang up
            }
            break;
        }
    }
}

Schritt TSerialThread::lesen() {
    std::array<char, Lesepuffer> puffer{};
    const auto gelesen = port_.readAvailable(puffer);
    if (!gelesen) {
        return Schritt::Getrennt;
    }
    ++zaehler_.reads;
    zaehler_.zeile.schreiben(std::string_view(puffer.data(), *gelesen));
    const auto jetzt = Uhr::now();
    const std::size_t genommen =
        leser_->lesen(std::string_view(puffer.data(), *gelesen), jetzt, !ueberwacht_, imBetrieb());
    zaehler_.bytesReceived += *gelesen;
    datenGekommen(genommen, jetzt);
    return Schritt::Weiter;
}

// Reported after Rohwert holds the data, so the readouts turn current on its values.
void TSerialThread::datenGekommen(std::size_t anzahl, Zeitpunkt jetzt) {
    if (anzahl == 0) {
        return;
    }
    zaehler_.telegrams += anzahl;
    // The benchmark waits on the counter; without a waiter this costs no system call.
    zaehler_.telegrams.notify_all();
    letzteDaten_ = jetzt;
    datenGesehen_ = true;
    if (datenlage_ != Datenlage::Aktuell) {
        datenlage_ = Datenlage::Aktuell;
        meldung_(Verbindungsereignis::DatenWieder);
    }
}

void TSerialThread::ueberwachen(Zeitpunkt jetzt) {
    leser_->ueberwachen(jetzt, uebernehmen_);
    if (datenlage_ != Datenlage::Still && jetzt - letzteDaten_ >= Datenzeitlimit) {
        datenlage_ = Datenlage::Still;
        meldung_(Verbindungsereignis::KeineDaten);
    }
}

void TSerialThread::senden(std::uint8_t byte) {
    // A failed write is not reported; the device simply does not answer.
    port_.writeByte(byte);
}

void TSerialThread::baudSetzen(int baud) {
    if (port_.setBaud(baud)) {
        zaehler_.baud.store(baud, std::memory_order_relaxed);
    }
}

void TSerialThread::eingangVerwerfen() {
    port_.discardInput();
}

} // namespace drehen
