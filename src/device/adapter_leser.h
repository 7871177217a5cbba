#pragma once

// An open DRO adapter: it streams its records unasked; each readout channel takes the counts of
// its letter, and a channel whose letter stays away is named.

#include "device/adapterparser.h"
#include "device/berichtsmass.h"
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
    bool verbindenEntschieden() const override;
    void ueberwachen(Zeitpunkt jetzt, bool uebernehmen) override;
    // A report's length is not known before its end: no more than one byte can be promised.
    std::size_t mindestensLesen() const override { return 1; }
    Zeitpunkt::duration sammelpause() const override { return sammelpause_; }

private:
    bool automatisch() const { return wahl_.baudrate == BaudrateAutomatisch; }
    std::vector<int> zuProbierendeRaten() const;
    Schritt rateProbieren(Leitung& leitung, int rate);
    Schritt selvaneFragen(Leitung& leitung);
    void satzBeimVerbinden();
    bool satzUebernehmen(const Adaptersatz& satz, Zeitpunkt jetzt, bool uebernehmen);
    void drehzahlNehmen(const Adaptersatz& satz, Zeitpunkt jetzt);
    Zeitpunkt::duration fehlgrenze() const;
    void kanaeleUeberwachen(Zeitpunkt jetzt);
    void drehzahlUeberwachen(Zeitpunkt jetzt);
    void tasterUeberwachen(Zeitpunkt jetzt);

    Geraetewahl wahl_;
    Adapterparser parser_;
    std::vector<Adapterereignis> ereignisse_;
    Geraeteerkennung erkennung_;
    bool satzGesehen_ = false;   // enough valid records at the rate tried
    bool rateVerworfen_ = false; // looking for the rate: plainly not the one tried
    bool umschalten_ = false;    // the line settles at a new rate
    std::size_t saetzeBeimVerbinden_ = 0;
    std::size_t bytesOhneSatz_ = 0;      // skipped since the last record at the rate tried
    std::size_t bytesBeimVerbinden_ = 0; // at every rate tried
    int rate_ = 0;                       // the rate the line is set to
    Berichtsmass berichtsmass_;          // of the reports read since the link runs
    Zeitpunkt::duration sammelpause_{};
    std::optional<int> gefundeneRate_; // kept for the reconnects of this link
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
    std::optional<bool> taster_; // touching
    Zeitpunkt tasterZuletzt_{};
    std::optional<bool> tasterGemeldet_;
};

} // namespace drehen
