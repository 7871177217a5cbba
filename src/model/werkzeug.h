#pragma once

#include <array>
#include <cstddef>

namespace drehen {

inline constexpr int Werkzeuganzahl = 10;

// One tool, all values in millimetres.
struct Werkzeug {
    double Laenge = 0.0;
    double Durchmesser = 0.0;
    double LaengeFein = 0.0;
    double DurchmesserFein = 0.0;

    bool operator==(const Werkzeug&) const = default;
};

// Tools 1..10 at index 0..9.
using Werkzeugtabelle = std::array<Werkzeug, Werkzeuganzahl>;

enum class Werkzeugfeld { Laenge, Durchmesser, LaengeFein, DurchmesserFein };
inline constexpr int Werkzeugfelder = 4;
inline constexpr std::array<Werkzeugfeld, Werkzeugfelder> alleWerkzeugfelder{
    Werkzeugfeld::Laenge, Werkzeugfeld::Durchmesser, Werkzeugfeld::LaengeFein,
    Werkzeugfeld::DurchmesserFein};

namespace detail {
// In the order of Werkzeugfeld.
inline constexpr std::array<double Werkzeug::*, Werkzeugfelder> feldzeiger{
    &Werkzeug::Laenge, &Werkzeug::Durchmesser, &Werkzeug::LaengeFein, &Werkzeug::DurchmesserFein};
} // namespace detail

inline double& feldwert(Werkzeug& werkzeug, Werkzeugfeld feld) {
    return werkzeug.*detail::feldzeiger[static_cast<std::size_t>(feld)];
}

inline double feldwert(const Werkzeug& werkzeug, Werkzeugfeld feld) {
    return werkzeug.*detail::feldzeiger[static_cast<std::size_t>(feld)];
}

} // namespace drehen
