#pragma once

#include "common/memo_datei.h"
#include "model/einheit.h"
#include "tools/werkzeugtabelle.h"

#include <QChar>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace drehen {

inline constexpr int WerkzeugNrMinimum = 0;
inline constexpr int WerkzeugNrMaximum = 10;

// One of the editor's forty boxes: tool row 0..9 and its field.
struct Werkzeugbox {
    int zeile = 0;
    Werkzeugfeld feld = Werkzeugfeld::Laenge;

    bool operator==(const Werkzeugbox&) const = default;
};

// The texts of the forty boxes, [zeile][feld].
using Werkzeugtexte = std::array<std::array<QString, Werkzeugfelder>, Werkzeuganzahl>;

// One error box and what follows it: the named box becomes "0" and gets the focus; without a box
// the tool number becomes "0".
struct Zurueckweisung {
    QString meldung;
    std::optional<Werkzeugbox> box;
};

struct Tooltabellenergebnis {
    // In the order the boxes come up; the last rejected box ends with the focus.
    std::vector<Zurueckweisung> zurueckweisungen;
    Memoanzeige memo = Memoanzeige::Behalten;
    int memozeile = 0; // 0..9, with Zeigen

    bool boxAbgelehnt() const;
    std::optional<Werkzeugbox> fokus() const;
};

// The take-over of the forty boxes into the table with their checks, then the offsets
// (X: half the diameter with its correction, channel 2: length with its correction) and the memo
// view for the tool number's text. An empty number takes nothing over and keeps the offsets; a
// rejected number is reset to "0" and the rest runs for tool 0; a negative number selects no tool.
// The boxes show `einheit`; a box still showing its stored value keeps it exactly.
Tooltabellenergebnis Tooltabelle(const QString& werkzeugNr, const Werkzeugtexte& boxen,
                                 QChar dezimaltrenner, Werkzeugtabelle& tabelle,
                                 std::array<double, 2>& werkzeugversatz,
                                 Einheit einheit = Einheit::Millimeter);

// The take-over and checks alone, whatever the tool number says.
Tooltabellenergebnis werkzeugeUebernehmen(const Werkzeugtexte& boxen, QChar dezimaltrenner,
                                          Werkzeugtabelle& tabelle,
                                          Einheit einheit = Einheit::Millimeter);

// The message for leaving the tool number box empty; none when it holds a text.
std::optional<QString> Werkzeug_NrExit(const QString& werkzeugNr);

} // namespace drehen
