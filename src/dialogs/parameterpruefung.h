#pragma once

#include "model/messzustand.h"

#include <QChar>
#include <QString>
#include <QStringView>
#include <cstddef>
#include <optional>
#include <vector>

namespace drehen {

// The three parameters every channel (X, Y, Z, B) carries.
enum class Parameterart { Refverschiebung, Periodenlaenge, Nachkommastellen };
inline constexpr std::size_t Parameterarten = 3;

inline constexpr int kanalB = 3; // the angle channel, with its own range for the reference shift

// Each check parses the text of one box of channel `kanal` (0..3 = X, Y, Z, B) with the given
// decimal separator, stores into the channel's Achsparameter what its rule allows and returns
// the error texts to show.

// The typed shift is taken only inside its range, in full extended precision. The stored shift
// is checked afterwards in any case, because the settings load and the cycle write it too; so
// there can be two texts.
std::vector<QString> refverschiebungPruefen(Messzustand& zustand, QStringView text, int kanal,
                                            QChar trenner);

// Period length and decimals are stored even when out of range: they act until corrected.
std::optional<QString> periodenlaengePruefen(Messzustand& zustand, QStringView text, int kanal,
                                             QChar trenner);
std::optional<QString> nachkommastellenPruefen(Messzustand& zustand, QStringView text, int kanal,
                                               QChar trenner);

// One entry point for callers that treat the twelve boxes alike.
std::vector<QString> parameterPruefen(Parameterart art, Messzustand& zustand, QStringView text,
                                      int kanal, QChar trenner);

} // namespace drehen
