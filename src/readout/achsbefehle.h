#pragma once

#include "model/anzeigekonfiguration.h"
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

// The commands as the user gives them: in the axis's active mode (ABS acts on the set offset,
// INK on the incremental zero only) and with numbers in the shown unit. Menu, keys, buttons and
// the number pad all come here. Achswert must hold the ABS value last shown.
std::optional<QString> achseSetzen(Messzustand& zustand, const Anzeigekonfiguration& konfiguration,
                                   int achse, const QString& text, QChar dezimaltrenner);
void achseNullen(Messzustand& zustand, const Anzeigekonfiguration& konfiguration, int achse);
void achseLoeschen(Messzustand& zustand, const Anzeigekonfiguration& konfiguration, int achse);
// "½": the position in the active mode becomes half of itself (centring); CE and Nullen undo it.
void achseHalbieren(Messzustand& zustand, const Anzeigekonfiguration& konfiguration, int achse);
// "Ziel": the readout counts down to the typed position (shown unit, active mode).
std::optional<QString> zielSetzen(Messzustand& zustand, const Anzeigekonfiguration& konfiguration,
                                  int achse, const QString& text, QChar dezimaltrenner);
void zielLoeschen(Messzustand& zustand, int achse);
// The target band, typed in the shown unit: a positive number; kept in mm. Returns the message
// for anything else, the band then unchanged.
std::optional<QString> zielbandSetzen(Anzeigekonfiguration& konfiguration, const QString& text,
                                      QChar dezimaltrenner);

// The position in the active mode, mm.
double positionswert(const Messzustand& zustand, const Anzeigekonfiguration& konfiguration,
                     int achse);
// What the digits show, mm: the position, or while a target is set the distance to go.
double anzeigewert(const Messzustand& zustand, const Anzeigekonfiguration& konfiguration,
                   int achse);

// "mm" or "Zoll", as the status bar and the target mark name the unit.
QString einheitText(Einheit einheit);

enum class Annaeherung { Fern, Nah, Erreicht };

struct Zielstand {
    Annaeherung stufe = Annaeherung::Fern;
    double anteil = 0.0; // of the band already covered, 0..1

    bool operator==(const Zielstand&) const = default;
};

// How close the distance to go is: "erreicht" once the readout shows zero at its decimals, near
// within the band (mm).
Zielstand zielstandFuer(double restMm, double bandMm, Einheit einheit, int stellenMm);

} // namespace drehen
