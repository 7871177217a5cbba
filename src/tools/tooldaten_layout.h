#pragma once

#include "common/text_measure.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <array>

namespace drehen {

inline constexpr int Tooldatenzeilen = 10;
inline constexpr int Tooldatenspalten = 4;
inline constexpr int Tooldatenkoepfe = 7;
inline constexpr int Tooldatenknoepfe = 3;

// Sizes of the tool editor recorded once at creation; every resize starts from them.
struct Tooldatenreferenz {
    QSize client{778, 521};
    QSize zeilenlabel{28, 27}; // T1
    int kopfHoehe = 27;        // Laenge
    QSize memo{136, 152};
    int memoSchrift = 23; // pixels
    int knopfHoehe = 31;
};

// Places the layout never changes, and the texts and fonts it fits.
struct Tooldateneingaben {
    QSize client;
    Tooldatenreferenz referenz;
    std::array<int, Tooldatenzeilen> zeilenlabelLinks{20, 20, 20, 20, 20, 20, 20, 20, 20, 9};
    int kopfOben = 2;
    QPoint boxImPanel{12, 2};
    Schrift zeilenlabelSchrift{QStringLiteral("Arial"), true};
    Schrift kopfSchrift{QStringLiteral("Arial"), true};
    Schrift boxSchrift{QStringLiteral("Arial"), true};
    Schrift knopfSchrift{QStringLiteral("Arial"), false};
    QString kopfText = QStringLiteral("Länge");
    QString knopfText = QStringLiteral("&Speichern");
};

// Header labels in this order: Laenge, TDurchmesser, fein, Labelmm1, Labelmm2, LabelLmm,
// LabelDurschmesser_mm. Boxes relative to their panel, in the order length, diameter, length
// correction, diameter correction. Buttons: Speichern, Öffnen, Zurück.
struct Tooldatenlayout {
    std::array<QRect, Tooldatenzeilen> zeilenlabel;
    std::array<QRect, Tooldatenkoepfe> kopf;
    std::array<QRect, Tooldatenzeilen> panel;
    std::array<QRect, Tooldatenspalten> box;
    QRect memo;
    std::array<QRect, Tooldatenknoepfe> knopf;
    int zeilenlabelGroesse = 0;
    int kopfGroesse = 0;
    int boxGroesse = 0;
    int knopfGroesse = 0;
    int memoSchrift = 0; // pixels
};

Tooldatenlayout tooldatenLayout(const Tooldateneingaben& e, TextMeasure& messung);

} // namespace drehen
