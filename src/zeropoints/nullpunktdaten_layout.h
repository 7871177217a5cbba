#pragma once

#include "common/text_measure.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <array>

namespace drehen {

inline constexpr int Nullpunktzeilen = 10;
inline constexpr int Nullpunktspalten = 3;

// Sizes of the zero-point editor recorded once at creation; every resize starts from them.
struct Nullpunktreferenz {
    QSize client{778, 536};
    QSize zeilenlabel{45, 27}; // LabelN1
    int kopfHoehe = 27;        // Label_X
    QSize knopf{140, 35};      // X_uebernehmen
    int memoSchrift = 18;      // pixels
};

struct Nullpunkteingaben {
    QSize client;
    Nullpunktreferenz referenz;
    std::array<int, Nullpunktzeilen> zeilenlabelLinks{12, 12, 12, 12, 12, 12, 12, 12, 12, 12};
    int kopfOben = 8;
    QPoint boxImPanel{10, 2}; // NX1 inside its panel
    Schrift zeilenlabelSchrift{QStringLiteral("Arial"), true};
    Schrift kopfSchrift{QStringLiteral("Arial"), true};
    Schrift boxSchrift{QStringLiteral("Arial"), true};
    Schrift knopfSchrift{QStringLiteral("Arial"), false};
    QString kopfText = QStringLiteral("X");             // Label_X, the X axis name
    QString knopfText = QStringLiteral("X übernehmen"); // X_uebernehmen
};

// Headings: Label_X, Label_Y, Label_Z, then mm_X, mm_Y, mm_Z. Boxes relative to their panel,
// X, Y, Z. Take-over buttons X, Y, Z; then "&Speichern", "&Öffnen", "&Zurück".
struct Nullpunktlayout {
    std::array<QRect, Nullpunktzeilen> zeilenlabel;
    std::array<QRect, 2 * Nullpunktspalten> kopf;
    std::array<QRect, Nullpunktzeilen> panel;
    std::array<QRect, Nullpunktspalten> box;
    std::array<QRect, Nullpunktspalten> uebernehmen;
    std::array<QRect, 3> knopf;
    QRect memo;
    int zeilenlabelGroesse = 0;
    int kopfGroesse = 0;
    int boxGroesse = 0;
    int knopfGroesse = 0;
    int memoSchrift = 0; // pixels
};

Nullpunktlayout nullpunktLayout(const Nullpunkteingaben& e, TextMeasure& messung);

} // namespace drehen
