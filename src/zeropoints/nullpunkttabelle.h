#pragma once

#include "common/memo_datei.h"
#include "model/einheit.h"
#include "zeropoints/nullpunktdatei.h"

#include <QChar>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>
#include <vector>

namespace drehen {

inline constexpr int NullpunktNrMinimum = 0;
inline constexpr int NullpunktNrMaximum = 10;

// One of the editor's thirty boxes: axis 0..2 (X, Y, Z) and zero point 0..9.
struct Nullpunktbox {
    int achse = 0;
    int zeile = 0;

    bool operator==(const Nullpunktbox&) const = default;
};

// The texts of the thirty boxes, [achse][zeile].
using Nullpunkttexte = std::array<std::array<QString, Nullpunktanzahl>, Nullpunktachsen>;

// One error box; the box then becomes "0" and gets the focus.
struct Nullpunktzurueckweisung {
    QString meldung;
    Nullpunktbox box;
};

// The check run whenever a box is left: all thirty boxes in the order NX1..NX10, NY1..NY10,
// NZ1..NZ10. Good numbers go into `werte`; a rejected box counts as the "0" it is reset to. The
// last rejection is the box that ends with the focus. The boxes show `einheit`; a box still
// showing its value in `werte` keeps it exactly.
std::vector<Nullpunktzurueckweisung> Nullpunkttabelle(const Nullpunkttexte& boxen, QChar trenner,
                                                      Nullpunktwerte& werte,
                                                      Einheit einheit = Einheit::Millimeter);

// The offset a box stands for in the readout: its number, else the value last taken over. A
// value the check refuses (not finite, beyond ±9999.999, as a table file may hold) counts as the
// 0 the check resets it to.
double nullpunktFuerAnzeige(const QString& boxtext, QChar trenner, double letzterWert,
                            Einheit einheit = Einheit::Millimeter);

// Saving takes the boxes row by row (X, Y, Z of row 1, then row 2 ...) without range checks.
// The first box that is no number stops it and `werte` stays as it was.
std::optional<Nullpunktbox> nullpunkteUmwandeln(const Nullpunkttexte& boxen, QChar trenner,
                                                Nullpunktwerte& werte,
                                                Einheit einheit = Einheit::Millimeter);

struct Nullpunktnummer {
    std::optional<QString> meldung; // shown, then the number becomes "0"
    Memoanzeige memo = Memoanzeige::Behalten;
    int memozeile = 0; // 0..9, with Zeigen
};

// A new text in the number box: its checks and what the memo view shows. Empty is no error and
// selects nothing; a negative number leaves the memo view alone.
Nullpunktnummer Nullpunkt_NRChange(const QString& nummer);

// The message for leaving the number box empty; none when it holds a text.
std::optional<QString> Nullpunkt_NRExit(const QString& nummer);

// The row whose number is exactly the text ("1".."10"); "05", "+5" or "0" select none.
std::optional<int> aktiveZeile(QStringView nummer);

} // namespace drehen
