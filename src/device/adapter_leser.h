#pragma once

// An open DRO adapter: it streams its records unasked; each readout channel takes the counts of
// its letter, and a channel whose letter stays away is named.

#include "device/adapterparser.h"
#include "device/geraeteerkennung.h"
#include "device/geraeteleser.h"

#include <array>
#include <vector>

namespace drehen {

class Adapterleser final : public Geraeteleser {
public:
    Adapterleser(const Geraetewahl& wahl, std::string kennungsantwort, Leserausgaben ausgaben);

    Schritt verbinden(Leitung& leitung) override;
    Schritt starten(Leitung& leitung) override;
    void betriebBeginnen(Zeitpunkt jetzt) override;
    std::size_t lesen(std::string_view daten, Zeitpunkt jetzt, bool verbindend,
                      bool uebernehmen) override;
    bool verbunden() const override { return satzGesehen_; }
    void ueberwachen(Zeitpunkt jetzt, bool uebernehmen) override;
    // A report's length is not known before its end: no more than one byte can be promised.
    std::size_t mindestensLesen() const override { return 1; }
    bool sammeln(std::size_t gelesen) const override;

private:
    Schritt selvaneFragen(Leitung& leitung);
    bool satzUebernehmen(const Adaptersatz& satz, Zeitpunkt jetzt, bool uebernehmen);
    Zeitpunkt::duration fehlgrenze() const;
    void kanaeleUeberwachen(Zeitpunkt jetzt);
    void drehzahlUeberwachen(Zeitpunkt jetzt);

    Geraetewahl wahl_;
    Adapterparser parser_;
    std::vector<Adapterereignis> ereignisse_;
    Geraeteerkennung erkennung_;
    bool satzGesehen_ = false; // a valid record since connecting began
    std::size_t bytesBeimVerbinden_ = 0;
    Zeitpunkt betriebsbeginn_{};
    std::array<std::optional<Zeitpunkt>, Achsanzahl> kanalZuletzt_{};
    // The last gap between two records of the channel's letter: one report period.
    std::array<Zeitpunkt::duration, Achsanzahl> kanalAbstand_{};
    Zeitpunkt letzterSatz_{};
    Zeitpunkt wiederbeginn_{}; // the first record after a silence
    Kanallage kanallageGemeldet_;
    std::optional<std::int64_t> drehzahl_;
    Zeitpunkt drehzahlZuletzt_{};
    std::optional<std::int64_t> drehzahlGemeldet_;
    Zeitpunkt drehzahlMeldung_{};
};

} // namespace drehen
