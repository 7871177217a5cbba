#include "readout/achsbefehle.h"

#include "common/laengentext.h"
#include "common/numbers.h"

#include <QCoreApplication>

#include <cmath>

namespace drehen {

namespace {

constexpr double setzGrenze = 10000000.0;

std::optional<QString> bereichsfehler(double wert) {
    if (wert >= setzGrenze) {
        return QCoreApplication::translate("Achsbefehle", "Zahl zu groß bitte neu eingeben !");
    }
    if (wert <= -setzGrenze) {
        return QCoreApplication::translate("Achsbefehle", "Zahl zu klein bitte neu eingeben !");
    }
    return std::nullopt;
}

// Hands the typed number, in mm, to `uebernehmen`; the limits hold for the number as typed.
// Returns the message for a text that is no number or out of range, and nothing is handed on.
template <typename Uebernahme>
std::optional<QString> mitEingabeInMm(const QString& text, QChar dezimaltrenner, Einheit einheit,
                                      Uebernahme uebernehmen) {
    const auto wert = parseNumber(text, dezimaltrenner);
    if (!wert) {
        return QCoreApplication::translate("Achsbefehle", "Keine Zahl bitte neu eingeben !");
    }
    if (auto fehler = bereichsfehler(*wert)) {
        return fehler;
    }
    uebernehmen(inMillimeter(*wert, einheit));
    return std::nullopt;
}

bool inkrementell(const Anzeigekonfiguration& k, int achse) {
    return k.inkrementell[static_cast<std::size_t>(achse)];
}

// Moves the position of the active mode to `ziel` mm.
void positionVerschieben(Messzustand& z, const Anzeigekonfiguration& k, int achse, double ziel) {
    const auto a = static_cast<std::size_t>(achse);
    if (inkrementell(k, achse)) {
        z.Inkversatz[a] = ziel - z.Achswert[a];
    } else {
        z.Setzversatz[a] = ziel - (z.Achswert[a] - z.Setzversatz[a]);
    }
}

} // namespace

std::optional<QString> setzen(Messzustand& zustand, int achse, const QString& text,
                              QChar dezimaltrenner) {
    const auto a = static_cast<std::size_t>(achse);
    // The axis value holds the shown value, which already contains the old set offset.
    return mitEingabeInMm(text, dezimaltrenner, Einheit::Millimeter, [&](double wert) {
        zustand.Setzversatz[a] = wert - (zustand.Achswert[a] - zustand.Setzversatz[a]);
    });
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

std::optional<QString> achseSetzen(Messzustand& zustand, const Anzeigekonfiguration& konfiguration,
                                   int achse, const QString& text, QChar dezimaltrenner) {
    return mitEingabeInMm(text, dezimaltrenner, konfiguration.einheit, [&](double mm) {
        positionVerschieben(zustand, konfiguration, achse, mm);
    });
}

void achseNullen(Messzustand& zustand, const Anzeigekonfiguration& konfiguration, int achse) {
    if (!inkrementell(konfiguration, achse)) {
        nullen(zustand, achse);
    } else if (positionswert(zustand, konfiguration, achse) != 0.0) {
        positionVerschieben(zustand, konfiguration, achse, 0.0);
    }
}

void achseLoeschen(Messzustand& zustand, const Anzeigekonfiguration& konfiguration, int achse) {
    if (inkrementell(konfiguration, achse)) {
        zustand.Inkversatz[static_cast<std::size_t>(achse)] = 0.0;
    } else {
        setzversatzLoeschen(zustand, achse);
    }
}

void achseHalbieren(Messzustand& zustand, const Anzeigekonfiguration& konfiguration, int achse) {
    positionVerschieben(zustand, konfiguration, achse,
                        positionswert(zustand, konfiguration, achse) / 2.0);
}

std::optional<QString> zielSetzen(Messzustand& zustand, const Anzeigekonfiguration& konfiguration,
                                  int achse, const QString& text, QChar dezimaltrenner) {
    return mitEingabeInMm(text, dezimaltrenner, konfiguration.einheit,
                          [&](double mm) { zustand.Ziel[static_cast<std::size_t>(achse)] = mm; });
}

void zielLoeschen(Messzustand& zustand, int achse) {
    zustand.Ziel[static_cast<std::size_t>(achse)].reset();
}

std::optional<QString> zielbandSetzen(Anzeigekonfiguration& konfiguration, const QString& text,
                                      QChar dezimaltrenner) {
    const auto mm =
        laengeLesen(text, konfiguration.einheit, dezimaltrenner, konfiguration.zielband);
    if (!mm) {
        return QCoreApplication::translate("Achsbefehle", "Keine Zahl bitte neu eingeben !");
    }
    if (*mm <= 0.0) {
        return QCoreApplication::translate("Achsbefehle", "Das Zielband muss größer als 0 sein !");
    }
    if (*mm >= setzGrenze) {
        return QCoreApplication::translate("Achsbefehle", "Zahl zu groß bitte neu eingeben !");
    }
    konfiguration.zielband = *mm;
    return std::nullopt;
}

double positionswert(const Messzustand& zustand, const Anzeigekonfiguration& konfiguration,
                     int achse) {
    const auto a = static_cast<std::size_t>(achse);
    return inkrementell(konfiguration, achse) ? zustand.Achswert[a] + zustand.Inkversatz[a]
                                              : zustand.Achswert[a];
}

double anzeigewert(const Messzustand& zustand, const Anzeigekonfiguration& konfiguration,
                   int achse) {
    const double position = positionswert(zustand, konfiguration, achse);
    const auto& ziel = zustand.Ziel[static_cast<std::size_t>(achse)];
    return ziel ? position - *ziel : position;
}

QString einheitText(Einheit einheit) {
    return einheit == Einheit::Zoll ? QCoreApplication::translate("Einheit", "Zoll")
                                    : QCoreApplication::translate("Einheit", "mm");
}

Zielstand zielstandFuer(double restMm, double bandMm, Einheit einheit, int stellenMm) {
    const double schritt = std::pow(10.0, -stellenIn(stellenMm, einheit));
    const double rest = std::fabs(inEinheit(restMm, einheit));
    // Shown as zero at the readout's decimals (ties round to the even zero).
    if (rest <= schritt / 2.0) {
        return {Annaeherung::Erreicht, 1.0};
    }
    const double band = std::fabs(bandMm);
    if (std::fabs(restMm) < band) {
        return {Annaeherung::Nah, 1.0 - std::fabs(restMm) / band};
    }
    return {};
}

} // namespace drehen
