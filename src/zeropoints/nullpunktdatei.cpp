#include "zeropoints/nullpunktdatei.h"

namespace drehen {

namespace {

constexpr std::size_t werteProDatei = Nullpunktanzahl * Nullpunktachsen;
using Dateiwerte = std::array<double, werteProDatei>;

// The file's order is the table's own: axis by axis, each with its ten rows.
Dateiwerte inDateifolge(const Nullpunktwerte& werte) {
    Dateiwerte flach{};
    std::size_t i = 0;
    for (const auto& achse : werte) {
        for (double wert : achse) {
            flach[i++] = wert;
        }
    }
    return flach;
}

Nullpunktwerte ausDateifolge(const Dateiwerte& flach) {
    Nullpunktwerte werte{};
    std::size_t i = 0;
    for (auto& achse : werte) {
        for (double& wert : achse) {
            wert = flach[i++];
        }
    }
    return werte;
}

} // namespace

Dateifehler nullpunktdateiLesen(const QString& pfad, Nullpunktwerte& werte) {
    Dateiwerte flach{};
    if (Dateifehler fehler = zahlenLesen(pfad, flach)) {
        return fehler;
    }
    werte = ausDateifolge(flach);
    return std::nullopt;
}

Dateifehler nullpunktdateiSchreiben(const QString& pfad, const Nullpunktwerte& werte) {
    const Dateiwerte flach = inDateifolge(werte);
    return zahlenSchreiben(pfad, flach);
}

} // namespace drehen
