#include "tools/werkzeugtabelle.h"

namespace drehen {

namespace {

// Where each field's block begins in the file and which of the pair it is.
struct Dateiplatz {
    Werkzeugfeld feld;
    int block;
    int paarstelle;
};

constexpr int blockgroesse = Werkzeuganzahl * 2;

constexpr std::array<Dateiplatz, Werkzeugfelder> dateiplaetze{{
    {Werkzeugfeld::Durchmesser, 0, 0},
    {Werkzeugfeld::DurchmesserFein, 0, 1},
    {Werkzeugfeld::Laenge, blockgroesse, 0},
    {Werkzeugfeld::LaengeFein, blockgroesse, 1},
}};

} // namespace

int dateiposition(int zeile, Werkzeugfeld feld) {
    for (const Dateiplatz& p : dateiplaetze) {
        if (p.feld == feld) {
            return p.block + 2 * zeile + p.paarstelle;
        }
    }
    return 0;
}

Werkzeugdateiwerte inDateifolge(const Werkzeugtabelle& tabelle) {
    Werkzeugdateiwerte werte{};
    for (int z = 0; z < Werkzeuganzahl; ++z) {
        for (Werkzeugfeld f : alleWerkzeugfelder) {
            werte[static_cast<std::size_t>(dateiposition(z, f))] =
                feldwert(tabelle[static_cast<std::size_t>(z)], f);
        }
    }
    return werte;
}

Werkzeugtabelle ausDateifolge(const Werkzeugdateiwerte& werte) {
    Werkzeugtabelle tabelle{};
    for (int z = 0; z < Werkzeuganzahl; ++z) {
        for (Werkzeugfeld f : alleWerkzeugfelder) {
            feldwert(tabelle[static_cast<std::size_t>(z)], f) =
                werte[static_cast<std::size_t>(dateiposition(z, f))];
        }
    }
    return tabelle;
}

Dateifehler werkzeugtabelleLesen(const QString& pfad, Werkzeugtabelle& tabelle) {
    Werkzeugdateiwerte werte{};
    if (Dateifehler fehler = zahlenLesen(pfad, werte)) {
        return fehler;
    }
    tabelle = ausDateifolge(werte);
    return std::nullopt;
}

Dateifehler werkzeugtabelleSchreiben(const QString& pfad, const Werkzeugtabelle& tabelle) {
    const Werkzeugdateiwerte werte = inDateifolge(tabelle);
    return zahlenSchreiben(pfad, werte);
}

} // namespace drehen
