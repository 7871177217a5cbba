#include "readout/bildschirmausgabe.h"

#include "common/numbers.h"

namespace drehen {

QString bildschirmausgabe(Messzustand& zustand, int achse, double nullpunkt, QChar dezimaltrenner) {
    double& wert = zustand.Achswert[achse];
    zustand.Uebernahmewert[achse] = wert;
    if (achse < static_cast<int>(zustand.Werkzeugversatz.size())) {
        wert = wert + zustand.Werkzeugversatz[achse];
    }
    wert = wert - nullpunkt;
    wert = wert + zustand.Setzversatz[achse];
    const int stellen = roundHalfEven(zustand.AnzeigeNachkommastellen[achse]);
    return QString(ausgabePraefixLaenge, QLatin1Char(' ')) +
           formatFixed(wert, stellen, dezimaltrenner);
}

} // namespace drehen
