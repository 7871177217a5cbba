#include "readout/achsbefehle.h"

#include "common/numbers.h"

#include <QCoreApplication>

namespace drehen {

namespace {

constexpr double setzGrenze = 10000000.0;

} // namespace

std::optional<QString> setzen(Messzustand& zustand, int achse, const QString& text,
                              QChar dezimaltrenner) {
    const auto wert = parseNumber(text, dezimaltrenner);
    if (!wert) {
        return QCoreApplication::translate("Achsbefehle", "Keine Zahl bitte neu eingeben !");
    }
    if (*wert >= setzGrenze) {
        return QCoreApplication::translate("Achsbefehle", "Zahl zu groß bitte neu eingeben !");
    }
    if (*wert <= -setzGrenze) {
        return QCoreApplication::translate("Achsbefehle", "Zahl zu klein bitte neu eingeben !");
    }
    const auto a = static_cast<std::size_t>(achse);
    // The axis value holds the shown value, which already contains the old set offset.
    zustand.Setzversatz[a] = *wert - (zustand.Achswert[a] - zustand.Setzversatz[a]);
    return std::nullopt;
}

void nullen(Messzustand& zustand, int achse) {
    const auto a = static_cast<std::size_t>(achse);
    if (zustand.Achswert[a] != 0.0) {
        zustand.Setzversatz[a] = zustand.Setzversatz[a] - zustand.Achswert[a];
    }
}

void setzversatzLoeschen(Messzustand& zustand, int achse) {
    zustand.Setzversatz[static_cast<std::size_t>(achse)] = 0.0;
}

} // namespace drehen
