#include "common/glaettung.h"

#include <algorithm>
#include <cmath>

namespace drehen {

namespace {

// At rest the shown count stays while the median is at most this far from it.
constexpr double Hysterese = 1.0;
// Reports of one run that make a motion: three steps the same way.
constexpr std::size_t Laufberichte = 4;

} // namespace

double Glaettung::glaetten(double roh) {
    if (!std::isfinite(roh)) {
        anzahl_ = 0;
        return roh;
    }
    werte_[naechster_] = roh;
    naechster_ = (naechster_ + 1) % Fenster;
    anzahl_ = std::min(anzahl_ + 1, Fenster);
    if (anzahl_ == 1 || std::fabs(roh - gezeigt_) >= Sprung || gleichgerichtet()) {
        gezeigt_ = roh;
        return gezeigt_;
    }
    const double m = median();
    double kleinster = roh;
    double groesster = roh;
    for (std::size_t i = 1; i < anzahl_; ++i) {
        kleinster = std::min(kleinster, wert(i));
        groesster = std::max(groesster, wert(i));
    }
    const bool imBereich = kleinster <= gezeigt_ && gezeigt_ <= groesster;
    if (!imBereich || std::fabs(m - gezeigt_) > Hysterese) {
        gezeigt_ = m;
    }
    return gezeigt_;
}

double Glaettung::wert(std::size_t zurueck) const {
    return werte_[(naechster_ + Fenster - 1 - zurueck) % Fenster];
}

bool Glaettung::gleichgerichtet() const {
    if (anzahl_ < Laufberichte) {
        return false;
    }
    bool auf = true;
    bool ab = true;
    for (std::size_t i = 0; i + 1 < Laufberichte; ++i) {
        auf = auf && wert(i) > wert(i + 1);
        ab = ab && wert(i) < wert(i + 1);
    }
    return auf || ab;
}

// Of an even number of reports the upper middle one: a value that was sent, never a mean.
double Glaettung::median() const {
    std::array<double, Fenster> sortiert{};
    for (std::size_t i = 0; i < anzahl_; ++i) {
        sortiert[i] = wert(i);
    }
    const auto ende = sortiert.begin() + static_cast<std::ptrdiff_t>(anzahl_);
    std::sort(sortiert.begin(), ende);
    return sortiert[anzahl_ / 2];
}

} // namespace drehen
