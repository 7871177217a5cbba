#pragma once

namespace drehen {

// The unit the readout shows and the user types in. Everything kept, computed and stored is in
// mm; inches exist only on the screen and in what the user types.
enum class Einheit { Millimeter, Zoll };

inline constexpr double mmJeZoll = 25.4;

inline constexpr double inEinheit(double mm, Einheit einheit) {
    return einheit == Einheit::Zoll ? mm / mmJeZoll : mm;
}

inline constexpr double inMillimeter(double wert, Einheit einheit) {
    return einheit == Einheit::Zoll ? wert * mmJeZoll : wert;
}

// An inch is 25.4 mm, so one more decimal keeps about the resolution of the mm readout.
inline constexpr int stellenIn(int stellenMm, Einheit einheit) {
    return einheit == Einheit::Zoll ? stellenMm + 1 : stellenMm;
}

} // namespace drehen
