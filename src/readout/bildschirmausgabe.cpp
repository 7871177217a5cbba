#include "readout/bildschirmausgabe.h"

#include "common/numbers.h"

namespace drehen {

double bildschirmwert(Messzustand& zustand, int achse, double nullpunkt) {
    double& wert = zustand.Achswert[static_cast<std::size_t>(achse)];
    const auto a = static_cast<std::size_t>(achse);
    zustand.Uebernahmewert[a] = wert;
    if (a < zustand.Werkzeugversatz.size()) {
        wert = wert + zustand.Werkzeugversatz[a];
    }
    wert = wert - nullpunkt;
    wert = wert + zustand.Setzversatz[a];
    return wert;
}

QString ausgabezeileFuer(double wert, int stellen, QChar dezimaltrenner) {
    return QString(ausgabePraefixLaenge, QLatin1Char(' ')) +
           formatFixed(wert, stellen, dezimaltrenner);
}

QString bildschirmausgabe(Messzustand& zustand, int achse, double nullpunkt, QChar dezimaltrenner) {
    const double wert = bildschirmwert(zustand, achse, nullpunkt);
    const int stellen =
        roundHalfEven(zustand.AnzeigeNachkommastellen[static_cast<std::size_t>(achse)]);
    return ausgabezeileFuer(wert, stellen, dezimaltrenner);
}

} // namespace drehen
