#include "device/selvane_leser.h"

#include "device/selvane_befehle.h"
#include "model/rohwert.h"

#include <algorithm>

namespace drehen {

namespace {

using namespace std::chrono_literals;
using Uhr = std::chrono::steady_clock;

constexpr auto Kennungspause = 150ms;
constexpr auto Startpause = 250ms;
constexpr auto Nachstartpause = 100ms;
constexpr auto Referenzpause = 100ms;
// A box silent this long after it streamed may have been switched off and on behind an adapter
// that stays plugged in: it waits to be identified again.
constexpr auto Wiedersuchzeit = 2000ms;

constexpr int Identifikationsversuche = 20;
constexpr int VersucheMitStandardrate = 11;

using Befehl = Selvanebefehl;

} // namespace

Selvaneleser::Selvaneleser(std::string kennungsantwort, Leserausgaben ausgaben)
    : Geraeteleser(std::move(ausgaben)), parser_(kennungsantwort),
      erkennung_(Geraeteart::Selvane, std::move(kennungsantwort)) {}

void Selvaneleser::neuBeginnen(Leitung& leitung) {
    leitung.eingangVerwerfen();
    parser_.zuruecksetzen();
}

Schritt Selvaneleser::verbinden(Leitung& leitung) {
    erkennung_.zuruecksetzen();
    fremdantworten_.clear();
    fremdBestaetigt_ = false;
    befundAendern([](Verbindungsbefund& b) { b = {}; });
    {
        const std::lock_guard lock(auftragsMutex_);
        referenzAuftraege_.clear();
    }
    for (int versuch = 1; versuch <= Identifikationsversuche; ++versuch) {
        if (versuch > VersucheMitStandardrate) {
            leitung.baudSetzen(Selvaneersatzrate);
        }
        const Schritt e = kennungAnfragen(leitung);
        if (e != Schritt::Weiter) {
            return e;
        }
        // An adapter streaming here will never answer: say so now, not after 20 attempts.
        if (const auto anderes = erkennung_.gefunden()) {
            befundAendern([&](Verbindungsbefund& b) { b.fremdesGeraet = anderes; });
            return Schritt::NichtGefunden;
        }
    }
    return Schritt::NichtGefunden;
}

Schritt Selvaneleser::kennungAnfragen(Leitung& leitung) {
    neuBeginnen(leitung);
    kennungGesehen_ = false;
    kennungErwartet_ = false;
    leitung.senden(byteVon(Befehl::Kennung));
    Schritt e = leitung.empfangenBis(Uhr::now() + Kennungspause);
    if (e != Schritt::Weiter) {
        return e;
    }
    fremdantwort_.beginnen();
    kennungErwartet_ = true;
    leitung.senden(byteVon(Befehl::KennungFolge1));
    leitung.senden(byteVon(Befehl::KennungFolge2));
    e = leitung.empfangenBis(Uhr::now() + Kennungspause);
    kennungErwartet_ = false;
    if (e != Schritt::Weiter) {
        return e;
    }
    if (kennungGesehen_) {
        return Schritt::Gefunden;
    }
    if (auto fremd = fremdantwort_.kennung(parser_.gehaltenerText()); !fremd.empty()) {
        fremdeAntwortMerken(std::move(fremd));
    }
    return Schritt::Weiter;
}

// A reply cut by a late read differs from the whole ones around it: the name is the last reply
// that came more than once, or the last one while none has.
void Selvaneleser::fremdeAntwortMerken(std::string antwort) {
    const bool wiederholt = std::ranges::find(fremdantworten_, antwort) != fremdantworten_.end();
    if (!wiederholt) {
        fremdantworten_.push_back(antwort);
    }
    if (!wiederholt && fremdBestaetigt_) {
        return;
    }
    fremdBestaetigt_ = fremdBestaetigt_ || wiederholt;
    befundAendern([&](Verbindungsbefund& b) { b.fremdeKennung = std::move(antwort); });
}

Schritt Selvaneleser::starten(Leitung& leitung) {
    Schritt e = leitung.empfangenBis(Uhr::now() + Startpause);
    if (e != Schritt::Weiter) {
        return e;
    }
    leitung.senden(byteVon(Befehl::Start));
    return leitung.empfangenBis(Uhr::now() + Nachstartpause);
}

std::size_t Selvaneleser::lesen(std::string_view daten, Zeitpunkt jetzt, bool verbindend,
                                bool uebernehmen) {
    if (verbindend) {
        erkennung_.einspeisen(daten); // only while connecting: it costs time on every read
    }
    ereignisse_.clear();
    parser_.einspeisen(daten, ereignisse_);
    std::size_t bilder = 0;
    for (const auto& ereignis : ereignisse_) {
        if (kennungErwartet_) {
            fremdantwort_.aufnehmen(ereignis);
        }
        bilder += ereignisVerarbeiten(ereignis, jetzt, uebernehmen) ? 1 : 0;
    }
    return bilder;
}

// True for a frame taken over.
bool Selvaneleser::ereignisVerarbeiten(const Empfangsereignis& ereignis, Zeitpunkt jetzt,
                                       bool uebernehmen) {
    if (const auto* daten = std::get_if<Positionsdaten>(&ereignis)) {
        if (!uebernehmen) {
            return false;
        }
        // The 24-bit sign is taken off here, once per frame: the cycle leaves these counts alone.
        for (std::size_t i = 0; i < daten->rohwerte.size(); ++i) {
            aus_.zustand.Rohwert[i] = kanalwert(i, vorzeichenKorrigiert(daten->rohwerte[i]), jetzt);
        }
        if (aus_.telegramm) {
            aus_.telegramm(daten->text);
        }
        return true;
    }
    if (std::holds_alternative<Referenzmarke>(ereignis)) {
        const int kanal = aus_.zustand.Refkanal;
        if (uebernehmen && kanal >= 1 && kanal <= hoechsterReferenzkanal) {
            aus_.zustand.Refstatus[static_cast<std::size_t>(kanal - 1)] = Referenzgefunden;
        }
    } else if (std::holds_alternative<KennungEmpfangen>(ereignis)) {
        kennungGesehen_ = true;
    }
    return false;
}

void Selvaneleser::referenzAnfordern(int kanal) {
    const std::lock_guard lock(auftragsMutex_);
    referenzAuftraege_.push_back(kanal);
}

std::optional<int> Selvaneleser::naechsterAuftrag() {
    const std::lock_guard lock(auftragsMutex_);
    if (referenzAuftraege_.empty()) {
        return std::nullopt;
    }
    const int kanal = referenzAuftraege_.front();
    referenzAuftraege_.pop_front();
    return kanal;
}

Schritt Selvaneleser::befehleAusfuehren(Leitung& leitung) {
    while (const auto kanal = naechsterAuftrag()) {
        Schritt e = leitung.empfangenBis(Uhr::now() + Referenzpause);
        if (e == Schritt::Weiter) {
            leitung.senden(byteVon(Befehl::Referenz));
            e = leitung.empfangenBis(Uhr::now() + Referenzpause);
        }
        if (e == Schritt::Weiter) {
            leitung.senden(static_cast<std::uint8_t>(byteVon(Befehl::Referenz) + *kanal));
            e = leitung.empfangenBis(Uhr::now() + Referenzpause);
        }
        if (e != Schritt::Weiter) {
            return e;
        }
    }
    return Schritt::Weiter;
}

std::optional<std::chrono::milliseconds> Selvaneleser::wiedersuchenNachStille() const {
    return Wiedersuchzeit;
}

} // namespace drehen
