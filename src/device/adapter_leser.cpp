#include "device/adapter_leser.h"

#include <algorithm>

namespace drehen {

namespace {

using namespace std::chrono_literals;
using Uhr = std::chrono::steady_clock;

// An adapter streams unasked: its first record must come this soon after opening.
constexpr auto Adapterfrist = 1000ms;
// A report read in pieces smaller than this is given a moment to gather (at 115200 baud about
// eleven bytes): a third of the wake-ups, and a value waits at most that long for the program.
constexpr std::size_t Sammelschwelle = 8;
// Bytes that may be chance (a plug-in spike) rather than an adapter at another rate.
constexpr std::size_t Rauschschwelle = 16;
// A letter absent for a whole report period and this long is named as missing.
constexpr auto Fehlzugabe = 1000ms;
// A box speaks only when asked, at this rate: a silent line is asked once.
constexpr int Selvanerate = 19200;
constexpr auto Kennungspause = 150ms;
constexpr std::array<std::uint8_t, 3> Kennungsanfrage{0x48, 0x80, 0x01};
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
    bytesBeimVerbinden_ = 0;
    Schritt e = leitung.empfangenBis(Uhr::now() + Adapterfrist);
    if (e != Schritt::Weiter) {
        return e;
    }
    if (satzGesehen_) {
        return Schritt::Gefunden;
    }
    if (bytesBeimVerbinden_ == 0) {
        e = selvaneFragen(leitung);
        if (e != Schritt::Weiter) {
            return e;
        }
    }
    const auto anderes =
        erkennung_.kennungGesehen() ? std::optional(Geraeteart::Selvane) : erkennung_.gefunden();
    const bool rauschen = !anderes && bytesBeimVerbinden_ >= Rauschschwelle;
    befundAendern([&](Verbindungsbefund& b) {
        b.fremdesGeraet = anderes;
        b.ohneGueltigeSaetze = rauschen;
    });
    return Schritt::NichtGefunden;
}

// Nothing streams, so no adapter is disturbed: a box would answer the request it knows. The
// line goes back to the adapter's rate after.
Schritt Adapterleser::selvaneFragen(Leitung& leitung) {
    leitung.baudSetzen(Selvanerate);
    leitung.senden(Kennungsanfrage[0]);
    Schritt e = leitung.empfangenBis(Uhr::now() + Kennungspause);
    if (e == Schritt::Weiter) {
        leitung.senden(Kennungsanfrage[1]);
        leitung.senden(Kennungsanfrage[2]);
        e = leitung.empfangenBis(Uhr::now() + Kennungspause);
    }
    leitung.baudSetzen(wahl_.baudrate);
    return e;
}

Schritt Adapterleser::starten(Leitung& leitung) {
    (void)leitung;
    return Schritt::Weiter; // it streams already
}

void Adapterleser::betriebBeginnen(Zeitpunkt jetzt) {
    betriebsbeginn_ = jetzt;
    wiederbeginn_ = jetzt;
    letzterSatz_ = jetzt;
    kanalZuletzt_ = {};
    kanalAbstand_ = {};
    kanallageGemeldet_ = {};
    drehzahl_.reset();
    drehzahlGemeldet_.reset();
    glaettungZuruecksetzen();
}

bool Adapterleser::sammeln(std::size_t gelesen) const {
    return gelesen < Sammelschwelle;
}

std::size_t Adapterleser::lesen(std::string_view daten, Zeitpunkt jetzt, bool verbindend,
                                bool uebernehmen) {
    if (verbindend) {
        erkennung_.einspeisen(daten);
        bytesBeimVerbinden_ += daten.size();
    }
    ereignisse_.clear();
    parser_.einspeisen(daten, ereignisse_);
    std::size_t saetze = 0;
    for (const auto& ereignis : ereignisse_) {
        if (const auto* satz = std::get_if<Adaptersatz>(&ereignis)) {
            saetze += satzUebernehmen(*satz, jetzt, uebernehmen) ? 1 : 0;
        } else if (aus_.zaehler != nullptr) {
            aus_.zaehler->ungueltig.fetch_add(1, std::memory_order_relaxed);
        }
    }
    return saetze;
}

bool Adapterleser::satzUebernehmen(const Adaptersatz& satz, Zeitpunkt jetzt, bool uebernehmen) {
    satzGesehen_ = true;
    if (!uebernehmen) {
        return false;
    }
    if (jetzt - letzterSatz_ >= Datenzeitlimit) {
        wiederbeginn_ = jetzt; // absence counts from here, not from before the silence
    }
    letzterSatz_ = jetzt;
    // Signed already: no 24-bit correction. The cycle scales by the channel's period length.
    const auto& buchstaben = wahl_.kanalbuchstaben;
    for (std::size_t k = 0; k < buchstaben.size(); ++k) {
        if (buchstaben[k] == satz.buchstabe) {
            aus_.zustand.Rohwert[k] = kanalwert(k, static_cast<double>(satz.zaehler), jetzt);
            if (kanalZuletzt_[k] && *kanalZuletzt_[k] >= wiederbeginn_) {
                kanalAbstand_[k] = jetzt - *kanalZuletzt_[k];
            }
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

// A whole report period (the longest gap of any letter) and a second: a slow report or one
// read in pieces is not yet missing anything.
Zeitpunkt::duration Adapterleser::fehlgrenze() const {
    return *std::ranges::max_element(kanalAbstand_) + Fehlzugabe;
}

// A channel is current while its letter came within Datenzeitlimit. It is missing once its
// letter stayed away for fehlgrenze(), counted from the start for a letter never seen and from
// the end of a silence, during which every letter was away alike.
void Adapterleser::kanaeleUeberwachen(Zeitpunkt jetzt) {
    Kanallage lage;
    const auto grenze = fehlgrenze();
    for (std::size_t k = 0; k < kanalZuletzt_.size(); ++k) {
        const auto bit = static_cast<std::uint8_t>(1U << k);
        const Zeitpunkt zuletzt =
            std::max(kanalZuletzt_[k].value_or(betriebsbeginn_), wiederbeginn_);
        if (jetzt - zuletzt >= grenze && jetzt - letzterSatz_ < Datenzeitlimit) {
            lage.fehlend |= bit;
        }
        if (kanalZuletzt_[k] && jetzt - *kanalZuletzt_[k] < Datenzeitlimit) {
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
