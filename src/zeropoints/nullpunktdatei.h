#pragma once

#include "common/tabellendatei.h"
#include "model/nullpunkt.h"

#include <array>

namespace drehen {

// The .nul file: 30 little-endian doubles, no header; all X, then all Y, then all Z. A file
// shorter than 240 bytes is refused, a longer one read up to there. On failure `werte` keeps what
// it held.
[[nodiscard]] Dateifehler nullpunktdateiLesen(const QString& pfad, Nullpunktwerte& werte);
// A failed write leaves an existing file whole.
[[nodiscard]] Dateifehler nullpunktdateiSchreiben(const QString& pfad, const Nullpunktwerte& werte);

} // namespace drehen
