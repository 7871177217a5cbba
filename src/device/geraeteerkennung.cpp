#include "device/geraeteerkennung.h"

#include <algorithm>

namespace drehen {

Geraeteerkennung::Geraeteerkennung(Geraeteart gewaehlt, std::string kennungsantwort)
    : gewaehlt_(gewaehlt), box_(std::move(kennungsantwort)) {}

void Geraeteerkennung::einspeisen(std::string_view daten) {
    // Only the other kind's parser runs: the link's own one already reads the line.
    if (gewaehlt_ == Geraeteart::Selvane) {
        adapter_.einspeisen(daten, adapterEreignisse_);
        fremde_ += static_cast<int>(std::count_if(
            adapterEreignisse_.begin(), adapterEreignisse_.end(),
            [](const Adapterereignis& e) { return std::holds_alternative<Adaptersatz>(e); }));
        adapterEreignisse_.clear();
    } else {
        box_.einspeisen(daten, boxEreignisse_);
        kennungGesehen_ = kennungGesehen_ || std::ranges::any_of(boxEreignisse_, [](const auto& e) {
                              return std::holds_alternative<KennungEmpfangen>(e);
                          });
        fremde_ += static_cast<int>(
            std::count_if(boxEreignisse_.begin(), boxEreignisse_.end(), [](const auto& e) {
                return std::holds_alternative<Positionsdaten>(e) ||
                       std::holds_alternative<KennungEmpfangen>(e);
            }));
        boxEreignisse_.clear();
    }
    fremde_ = std::min(fremde_, Schwelle);
}

std::optional<Geraeteart> Geraeteerkennung::gefunden() const {
    if (fremde_ < Schwelle) {
        return std::nullopt;
    }
    return gewaehlt_ == Geraeteart::Selvane ? Geraeteart::Adapter : Geraeteart::Selvane;
}

void Geraeteerkennung::zuruecksetzen() {
    box_.zuruecksetzen();
    adapter_.zuruecksetzen();
    fremde_ = 0;
    kennungGesehen_ = false;
}

} // namespace drehen
