#pragma once

// The interface box: asked who it is (at 19200 baud, then 9600), started, then its frames and
// reference marks are read; reference runs are sent on the window's request.

#include "device/empfangsparser.h"
#include "device/geraeteerkennung.h"
#include "device/geraeteleser.h"

#include <deque>
#include <vector>

namespace drehen {

class Selvaneleser final : public Geraeteleser {
public:
    Selvaneleser(std::string kennungsantwort, Leserausgaben ausgaben);

    Schritt verbinden(Leitung& leitung) override;
    Schritt starten(Leitung& leitung) override;
    void betriebBeginnen(Zeitpunkt jetzt) override {
        (void)jetzt;
        glaettungZuruecksetzen();
    }
    std::size_t lesen(std::string_view daten, Zeitpunkt jetzt, bool verbindend,
                      bool uebernehmen) override;
    Schritt befehleAusfuehren(Leitung& leitung) override;
    void referenzAnfordern(int kanal) override;
    std::size_t mindestensLesen() const override { return parser_.fehlendeBytes(); }
    std::optional<std::chrono::milliseconds> wiedersuchenNachStille() const override;

private:
    Schritt kennungAnfragen(Leitung& leitung);
    void neuBeginnen(Leitung& leitung);
    bool ereignisVerarbeiten(const Empfangsereignis& ereignis, Zeitpunkt jetzt, bool uebernehmen);
    void fremdeAntwortMerken(std::string antwort);
    std::optional<int> naechsterAuftrag();

    Empfangsparser parser_;
    std::vector<Empfangsereignis> ereignisse_;
    Geraeteerkennung erkennung_;
    bool kennungGesehen_ = false;
    bool kennungErwartet_ = false;
    Fremdantwort fremdantwort_;
    std::vector<std::string> fremdantworten_; // this connection's replies, one of each
    bool fremdBestaetigt_ = false;

    std::mutex auftragsMutex_;
    std::deque<int> referenzAuftraege_;
};

} // namespace drehen
