#pragma once

#include "common/tabellendatei.h"
#include "model/werkzeug.h"

#include <array>

namespace drehen {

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
