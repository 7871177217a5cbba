#pragma once

#include "common/tabellendatei.h"

#include <array>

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

double& feldwert(Werkzeug& werkzeug, Werkzeugfeld feld);
double feldwert(const Werkzeug& werkzeug, Werkzeugfeld feld);

// The .tol file: 40 doubles, no header. All diameters each followed by its correction, then all
// lengths each followed by its correction.
inline constexpr int WerteProWerkzeugdatei = Werkzeuganzahl * Werkzeugfelder;
using Werkzeugdateiwerte = std::array<double, WerteProWerkzeugdatei>;

// Position of a tool's field in the file's order; zeile 0..9.
int dateiposition(int zeile, Werkzeugfeld feld);
Werkzeugdateiwerte inDateifolge(const Werkzeugtabelle& tabelle);
Werkzeugtabelle ausDateifolge(const Werkzeugdateiwerte& werte);

// A file shorter than 320 bytes is refused; longer ones are read up to there. On failure the
// table keeps what it held.
[[nodiscard]] Dateifehler werkzeugtabelleLesen(const QString& pfad, Werkzeugtabelle& tabelle);
// A failed write leaves an existing file whole.
[[nodiscard]] Dateifehler werkzeugtabelleSchreiben(const QString& pfad,
                                                   const Werkzeugtabelle& tabelle);

} // namespace drehen
