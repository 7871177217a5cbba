#pragma once

// Tells from what arrives on a line whether the other kind of device is behind it: adapter
// records on a line chosen for the interface box, or the box's frames or reply on a line chosen
// for an adapter. It only names what it found; the link never switches on its own.

#include "device/adapterparser.h"
#include "device/empfangsparser.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drehen {

enum class Geraeteart {
    Selvane, // the interface box
    Adapter, // an open DRO adapter
};

class Geraeteerkennung {
public:
    // Items of the other kind before it counts as found: a single one could be chance.
    static constexpr int Schwelle = 3;

    // `kennungsantwort` is the box reply the settings expect.
    Geraeteerkennung(Geraeteart gewaehlt, std::string kennungsantwort);

    // Fed the same bytes as the link's own parser, in whatever pieces.
    void einspeisen(std::string_view daten);
    // The other kind, once enough of its items have arrived since the last reset.
    std::optional<Geraeteart> gefunden() const;
    // On a line chosen for an adapter: the box's reply to an identification request arrived.
    bool kennungGesehen() const { return kennungGesehen_; }
    void zuruecksetzen();

private:
    Geraeteart gewaehlt_;
    Empfangsparser box_;
    Adapterparser adapter_;
    int fremde_ = 0;
    bool kennungGesehen_ = false;
    std::vector<Empfangsereignis> boxEreignisse_;
    std::vector<Adapterereignis> adapterEreignisse_;
};

} // namespace drehen
