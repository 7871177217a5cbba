#pragma once

#include "model/achsparameter.h"
#include "model/einheit.h"

#include <QString>
#include <array>

namespace drehen {

// Which axes the main window shows; the numbers are the ones stored in the settings file.
enum class Anzeigemodus { X = 1, XZ = 2, XZZo = 3, ZmitZoVerrechnet = 4 };

inline constexpr std::array<Anzeigemodus, 4> alleAnzeigemodi{
    Anzeigemodus::X, Anzeigemodus::XZ, Anzeigemodus::XZZo, Anzeigemodus::ZmitZoVerrechnet};

// The axis rows a mode shows; the sum mode shows channel 3 inside channel 2's readout.
inline constexpr std::array<bool, Achsanzahl> sichtbareAchsen(Anzeigemodus modus) {
    switch (modus) {
    case Anzeigemodus::X:
        return {true, false, false};
    case Anzeigemodus::XZZo:
        return {true, true, true};
    case Anzeigemodus::XZ:
    case Anzeigemodus::ZmitZoVerrechnet:
        break;
    }
    return {true, true, false};
}

// The display choices of the menu's check marks, which the cycle reads every run.
struct Anzeigekonfiguration {
    Anzeigemodus modus = Anzeigemodus::XZZo;
    bool durchmesser = false;
    std::array<bool, Achsanzahl> umkehr{};
    Einheit einheit = Einheit::Millimeter;
    // Per axis: the readout counts from the incremental zero (INK) instead of absolutely (ABS).
    std::array<bool, Achsanzahl> inkrementell{};
    // Distance to go: within this band (mm) the row shows the approach; a sound at the target.
    double zielband = 1.0;
    bool zielton = false;
};

// The texts of the axis parameter dialog's boxes (X, Y, Z, B), its working store.
struct Parametertexte {
    std::array<QString, Parameterkanaele> Refverschiebung{"0", "0", "0", "0"};
    std::array<QString, Parameterkanaele> Periodenlaenge{"1", "1", "1", "1"};
    std::array<QString, Parameterkanaele> Nachkommastellen{"3", "3", "3", "3"};
};

} // namespace drehen
