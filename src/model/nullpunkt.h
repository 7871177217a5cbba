#pragma once

#include <array>

namespace drehen {

inline constexpr int Nullpunktanzahl = 10;
inline constexpr int Nullpunktachsen = 3; // X, Y, Z

// [achse][zeile]: X, Y and Z of zero points 1..10 at index 0..9, in millimetres.
using Nullpunktwerte = std::array<std::array<double, Nullpunktanzahl>, Nullpunktachsen>;

} // namespace drehen
