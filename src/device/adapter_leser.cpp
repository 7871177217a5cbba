#include "device/adapter_leser.h"

#include "device/selvane_befehle.h"

#include <algorithm>

namespace drehen {

namespace {

using namespace std::chrono_literals;
using Uhr = std::chrono::steady_clock;

// An adapter streams unasked: its first record must come this soon after opening.
constexpr auto Adapterfrist = 1000ms;
// Bytes that may be chance (a plug-in spike) rather than an adapter at another rate.
constexpr std::size_t Rauschschwelle = 16;
// Looking for the rate: this many bytes without a record are no adapter at this rate. Room for a
// record cut by the switch and a short greeting of the firmware before the first whole one.
constexpr std::size_t Rauschgrenze = 64;
// Looking for the rate: two records, so that noise at a wrong rate is never taken for one.
constexpr std::size_t SaetzeZumFinden = 2;
// Bytes on their way at the old rate when the rate changes are dropped with the input.
constexpr auto Umschaltpause = 50ms;
// A letter absent for a whole report period and this long is named as missing.
constexpr auto Fehlzugabe = 1000ms;
// A box speaks only when asked: a silent line is asked once, at the box's rate.
constexpr auto Kennungspause = 150ms;
// The speed in the status bar changes no more often than this.
constexpr auto Drehzahlabstand = 250ms;
constexpr char Tasterbuchstabe = 'p';

} // namespace

Adapterleser::Adapterleser(const Geraetewahl& wahl, std::string kennungsantwort,
                           Leserausgaben ausgaben)
    : Geraeteleser(std::move(ausgaben)), wahl_(wahl),
      erkennung_(Geraeteart::Adapter, std::move(kennungsantwort)) {}

Schritt Adapterleser::verbinden(Leitung& leitung) {
    erkennung_.zuruecksetzen();
    befundAendern([](Verbindungsbefund& b) { b = {}; });
    bytesBeimVerbinden_ = 0;
    for (const int rate : zuProbierendeRaten()) {
        const Schritt e = rateProbieren(leitung, rate);
        if (e != Schritt::Weiter) {
            return e;
        }
        if (satzGesehen_) {
            gefundeneRate_ = rate;
            befundAendern([&](Verbindungsbefund& b) { b.baudrate = rate; });
            return Schritt::Gefunden;
        }
        if (bytesBeimVerbinden_ == 0) {
            break; // a silent line is silent at every rate
        }
    }
    if (bytesBeimVerbinden_ == 0) {
        const Schritt e = selvaneFragen(leitung);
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

// The rate set, or when looking for it the one found before first and then the common ones.
std::vector<int> Adapterleser::zuProbierendeRaten() const {
    if (!automatisch()) {
        return {wahl_.baudrate};
    }
    std::vector<int> raten;
    if (gefundeneRate_) {
        raten.push_back(*gefundeneRate_);
    }
    for (const int rate : Suchreihenfolge) {
        if (rate != gefundeneRate_) {
            raten.push_back(rate);
        }
    }
    return raten;
}

// Until records arrive, or the time is out; looking for the rate, also until it is plainly the
// wrong one.
Schritt Adapterleser::rateProbieren(Leitung& leitung, int rate) {
    rate_ = rate;
    leitung.baudSetzen(rate);
    if (automatisch()) {
        umschalten_ = true;
        const Schritt e = leitung.empfangenBis(Uhr::now() + Umschaltpause);
        umschalten_ = false;
        if (e != Schritt::Weiter) {
            return e;
        }
    }
    leitung.eingangVerwerfen();
    parser_.zuruecksetzen();
    satzGesehen_ = false;
    rateVerworfen_ = false;
    saetzeBeimVerbinden_ = 0;
    bytesOhneSatz_ = 0;
    return leitung.empfangenBis(Uhr::now() + Adapterfrist);
}

bool Adapterleser::verbindenEntschieden() const {
    return !umschalten_ && (satzGesehen_ || rateVerworfen_);
}

// Nothing streams, so no adapter is disturbed: a box would answer the request it knows. The
// line goes back to the adapter's rate after.
Schritt Adapterleser::selvaneFragen(Leitung& leitung) {
    leitung.baudSetzen(Selvanerate);
    leitung.senden(byteVon(Kennungsanfrage[0]));
    Schritt e = leitung.empfangenBis(Uhr::now() + Kennungspause);
    if (e == Schritt::Weiter) {
        leitung.senden(byteVon(Kennungsanfrage[1]));
        leitung.senden(byteVon(Kennungsanfrage[2]));
        e = leitung.empfangenBis(Uhr::now() + Kennungspause);
    }
    leitung.baudSetzen(rate_);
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
    taster_.reset();
    tasterGemeldet_.reset();
    glaettungZuruecksetzen();
    berichtsmass_.zuruecksetzen(rate_);
}

std::size_t Adapterleser::lesen(std::string_view daten, Zeitpunkt jetzt, bool verbindend,
                                bool uebernehmen) {
    if (verbindend) {
        erkennung_.einspeisen(daten);
        bytesBeimVerbinden_ += daten.size();
    }
    ereignisse_.clear();
    parser_.einspeisen(daten, ereignisse_);
    sammelpause_ = verbindend
                       ? Zeitpunkt::duration{}
                       : berichtsmass_.gelesen(daten.size(), jetzt, parser_.gehalteneBytes() > 0);
    std::size_t saetze = 0;
    for (const auto& ereignis : ereignisse_) {
        if (const auto* satz = std::get_if<Adaptersatz>(&ereignis)) {
            if (verbindend) {
                satzBeimVerbinden();
            }
            saetze += satzUebernehmen(*satz, jetzt, uebernehmen) ? 1 : 0;
        } else {
            if (aus_.zaehler != nullptr) {
                aus_.zaehler->ungueltig.fetch_add(1, std::memory_order_relaxed);
            }
            if (verbindend) {
                bytesOhneSatz_ += std::get<Verworfen>(ereignis).bytes.size();
            }
        }
    }
    rateVerworfen_ = automatisch() && !satzGesehen_ && bytesOhneSatz_ >= Rauschgrenze;
    return saetze;
}

void Adapterleser::satzBeimVerbinden() {
    ++saetzeBeimVerbinden_;
    bytesOhneSatz_ = 0;
    satzGesehen_ = saetzeBeimVerbinden_ >= (automatisch() ? SaetzeZumFinden : 1);
}

bool Adapterleser::satzUebernehmen(const Adaptersatz& satz, Zeitpunkt jetzt, bool uebernehmen) {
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
    if (satz.buchstabe == Drehzahlbuchstabe) {
        drehzahlNehmen(satz, jetzt);
    } else if (satz.buchstabe == Tasterbuchstabe) {
        taster_ = satz.zaehler != 0;
        tasterZuletzt_ = jetzt;
    }
    return true;
}

void Adapterleser::drehzahlNehmen(const Adaptersatz& satz, Zeitpunkt jetzt) {
    const std::optional<std::int64_t> drehzahl =
        satz.impulse ? drehzahlAusImpulsen(satz.zaehler, *satz.impulse, wahl_.impulseJeUmdrehung)
                     : std::optional(satz.zaehler);
    if (drehzahl) {
        drehzahl_ = drehzahl;
        drehzahlZuletzt_ = jetzt;
    }
}

void Adapterleser::ueberwachen(Zeitpunkt jetzt, bool uebernehmen) {
    if (uebernehmen) {
        kanaeleUeberwachen(jetzt);
        drehzahlUeberwachen(jetzt);
        tasterUeberwachen(jetzt);
    }
}

// A probe's touch is shown the moment it is reported, and goes with the records.
void Adapterleser::tasterUeberwachen(Zeitpunkt jetzt) {
    const std::optional<bool> taster =
        taster_ && jetzt - tasterZuletzt_ < Datenzeitlimit ? taster_ : std::nullopt;
    if (taster == tasterGemeldet_ || !aus_.taster) {
        return;
    }
    tasterGemeldet_ = taster;
    aus_.taster(taster);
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
