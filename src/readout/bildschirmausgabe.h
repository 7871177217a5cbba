#pragma once

#include "model/messzustand.h"

#include <QChar>
#include <QString>

namespace drehen {

// Blanks in front of every readout line; drawn opaque, they wipe digits a longer text left.
inline constexpr int ausgabePraefixLaenge = 16;

// Adds the display offsets to the axis value in their fixed order (tool, minus zero point, set
// offset), leaves the shown value in Achswert and the value before offsets in Uebernahmewert,
// and returns the shown value.
double bildschirmwert(Messzustand& zustand, int achse, double nullpunkt);

// The line to draw right-aligned: the blanks, then the value in fixed notation.
QString ausgabezeileFuer(double wert, int stellen, QChar dezimaltrenner);

// Both of the above: adds the display offsets to the axis value in their fixed order (tool, minus
// zero point, set offset), leaves the shown value in Achswert and the value before offsets in
// Uebernahmewert, and returns the line to draw right-aligned.
QString bildschirmausgabe(Messzustand& zustand, int achse, double nullpunkt, QChar dezimaltrenner);

} // namespace drehen
