#pragma once

#include <QString>

namespace drehen {

inline constexpr int Kanalanzahl = 12;     // channels the sensor library reports
inline constexpr int Parameterkanaele = 4; // X, Y, Z and B
inline constexpr int Achsanzahl = 3;       // axes with a readout: X, channel 2, channel 3

// Per-channel parameters, parsed from the parameter dialog's texts.
struct Achsparameter {
    double Periodenlaenge = 0.0;
    double Nachkommastellen = 0.0;
    long double Refverschiebung = 0.0L;
    QString PeriodenlaengeText;
    QString RefverschiebungText;
    QString NachkommastellenText;
};

} // namespace drehen
