#include "device/adapter_leser.h"

namespace drehen {

namespace {

using namespace std::chrono_literals;
using Uhr = std::chrono::steady_clock;

// An adapter streams unasked: its first record must come this soon after opening.
constexpr auto Adapterfrist = 1000ms;
// A report read in pieces smaller than this is given a moment to gather (at 115200 baud about
// eleven bytes): a third of the wake-ups, and a value waits at most that long for the program.
constexpr std::size_t Sammelschwelle = 8;
// The speed in the status bar changes no more often than this.
constexpr auto Drehzahlabstand = 250ms;

} // namespace

Adapterleser::Adapterleser(const Geraetewahl& wahl, std::string kennungsantwort,
                           Leserausgaben ausgaben)
    : Geraeteleser(std::move(ausgaben)), wahl_(wahl),
      erkennung_(Geraeteart::Adapter, std::move(kennungsantwort)) {}

Schritt Adapterleser::verbinden(Leitung& leitung) {
    erkennung_.zuruecksetzen();
    befundAendern([](Verbindungsbefund& b) { b = {}; });
    leitung.baudSetzen(wahl_.baudrate);
    leitung.eingangVerwerfen();
    parser_.zuruecksetzen();
    satzGesehen_ = false;
    const Schritt e = leitung.empfangenBis(Uhr::now() + Adapterfrist);
    if (e != Schritt::Weiter) {
        return e;
    }
    if (satzGesehen_) {
        return Schritt::Gefunden;
    }
    befundAendern([this](Verbindungsbefund& b) { b.fremdesGeraet = erkennung_.gefunden(); });
    return Schritt::NichtGefunden;
}

Schritt Adapterleser::starten(Leitung& leitung) {
    (void)leitung;
    return Schritt::Weiter; // it streams already
}

void Adapterleser::betriebBeginnen(Zeitpunkt jetzt) {
    betriebsbeginn_ = jetzt;
    kanalZuletzt_ = {};
    kanallageGemeldet_ = {};
    drehzahl_.reset();
    drehzahlGemeldet_.reset();
}

bool Adapterleser::sammeln(std::size_t gelesen) const {
    return gelesen < Sammelschwelle;
}

std::size_t Adapterleser::lesen(std::string_view daten, Zeitpunkt jetzt, bool verbindend,
                                bool uebernehmen) {
    if (verbindend) {
        erkennung_.einspeisen(daten);
    }
    ereignisse_.clear();
    parser_.einspeisen(daten, ereignisse_);
    std::size_t saetze = 0;
    for (const auto& ereignis : ereignisse_) {
        if (const auto* satz = std::get_if<Adaptersatz>(&ereignis)) {
            saetze += satzUebernehmen(*satz, jetzt, uebernehmen) ? 1 : 0;
        }
    }
    return saetze;
}

bool Adapterleser::satzUebernehmen(const Adaptersatz& satz, Zeitpunkt jetzt, bool uebernehmen) {
    satzGesehen_ = true;
    if (!uebernehmen) {
        return false;
    }
    // Signed already: no 24-bit correction. The cycle scales by the channel's period length.
    const auto& buchstaben = wahl_.kanalbuchstaben;
    for (std::size_t k = 0; k < buchstaben.size(); ++k) {
        if (buchstaben[k] == satz.buchstabe) {
            aus_.zustand.Rohwert[k] = static_cast<double>(satz.zaehler);
            kanalZuletzt_[k] = jetzt;
        }
    }
    if (satz.buchstabe == 't') {
        drehzahl_ = satz.zaehler;
        drehzahlZuletzt_ = jetzt;
    }
    return true;
}

void Adapterleser::ueberwachen(Zeitpunkt jetzt, bool uebernehmen) {
    if (uebernehmen) {
        kanaeleUeberwachen(jetzt);
        drehzahlUeberwachen(jetzt);
    }
}

// A channel is current while its letter came within Datenzeitlimit; it is missing once that
// long passed without it, counted from the start for a letter never seen.
void Adapterleser::kanaeleUeberwachen(Zeitpunkt jetzt) {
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
    befundAendern([&](Verbindungsbefund& b) { b.kanallage = lage; });
    aus_.meldung(Verbindungsereignis::Kanaele);
}

void Adapterleser::drehzahlUeberwachen(Zeitpunkt jetzt) {
    const std::optional<std::int64_t> drehzahl =
        drehzahl_ && jetzt - drehzahlZuletzt_ < Datenzeitlimit ? drehzahl_ : std::nullopt;
    if (drehzahl == drehzahlGemeldet_ || !aus_.drehzahl) {
        return;
    }
    // Appearing and going are shown at once, a changing value a few times a second.
    if (drehzahl && drehzahlGemeldet_ && jetzt - drehzahlMeldung_ < Drehzahlabstand) {
        return;
    }
    drehzahlGemeldet_ = drehzahl;
    drehzahlMeldung_ = jetzt;
    aus_.drehzahl(drehzahl);
}

} // namespace drehen
