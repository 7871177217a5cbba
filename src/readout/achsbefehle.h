#pragma once

#include "model/messzustand.h"

#include <QChar>
#include <QString>
#include <optional>

namespace drehen {

// "Setzen": the shown value of the axis becomes the typed number. Returns the message for
// input that is no number or out of range; the set offset is then unchanged.
std::optional<QString> setzen(Messzustand& zustand, int achse, const QString& text,
                              QChar dezimaltrenner);

// "Nullen": the shown value becomes 0.
void nullen(Messzustand& zustand, int achse);

// "CE": the set offset is removed.
void setzversatzLoeschen(Messzustand& zustand, int achse);

} // namespace drehen
