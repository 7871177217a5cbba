#pragma once

#include "model/einheit.h"

#include <QChar>
#include <QString>
#include <optional>

namespace drehen {

// A stored length (mm) as a box shows it: mm as a general number, Zoll to five decimals
// (0,00001 Zoll is a quarter of a micrometre, finer than any scale).
QString laengeText(double mm, Einheit einheit, QChar trenner);

// What a box's text stands for, in mm. A text that still reads as `bisher` was shown by
// laengeText gives `bisher` back unchanged, so switching the unit back and forth never alters a
// stored value; any other text is a number typed in `einheit`. None: no number.
std::optional<double> laengeLesen(const QString& text, Einheit einheit, QChar trenner,
                                  double bisher);

} // namespace drehen
