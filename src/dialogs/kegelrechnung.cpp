#include "dialogs/kegelrechnung.h"

#include "common/numbers.h"

#include <QCoreApplication>
#include <cmath>
#include <numbers>
#include <optional>

namespace drehen {

namespace {

using Werte = std::array<long double, Kegelgroessen>;

// Defined when the quantity can be computed; none for a division by zero.
using Rechnung = std::optional<long double> (*)(const Werte&);

constexpr long double pi = std::numbers::pi_v<long double>;

std::size_t index(Kegelgroesse g) {
    return static_cast<std::size_t>(g);
}

long double wert(const Werte& w, Kegelgroesse g) {
    return w[index(g)];
}

long double tangensHalbwinkel(const Werte& w) {
    return std::tan(wert(w, Kegelgroesse::Winkel) * pi / 180.0L);
}

std::optional<long double> laenge(const Werte& w) {
    const long double t = tangensHalbwinkel(w);
    if (t == 0.0L) {
        return std::nullopt;
    }
    return ((wert(w, Kegelgroesse::GrosserDurchmesser) -
             wert(w, Kegelgroesse::KleinerDurchmesser)) /
            2.0L) /
           t;
}

std::optional<long double> kleinerDurchmesser(const Werte& w) {
    return wert(w, Kegelgroesse::GrosserDurchmesser) -
           tangensHalbwinkel(w) * 2.0L * wert(w, Kegelgroesse::Laenge);
}

std::optional<long double> grosserDurchmesser(const Werte& w) {
    return tangensHalbwinkel(w) * 2.0L * wert(w, Kegelgroesse::Laenge) +
           wert(w, Kegelgroesse::KleinerDurchmesser);
}

std::optional<long double> winkel(const Werte& w) {
    const long double nenner = 2.0L * wert(w, Kegelgroesse::Laenge);
    if (nenner == 0.0L) {
        return std::nullopt;
    }
    return std::atan((wert(w, Kegelgroesse::GrosserDurchmesser) -
                      wert(w, Kegelgroesse::KleinerDurchmesser)) /
                     nenner) *
           180.0L / pi;
}

struct Fall {
    Kegelgroesse gesucht;
    Rechnung rechnung;
};

// Tried in this order; each applies when its box is the only empty one.
constexpr std::array<Fall, Kegelgroessen> faelle{{
    {Kegelgroesse::Laenge, laenge},
    {Kegelgroesse::KleinerDurchmesser, kleinerDurchmesser},
    {Kegelgroesse::GrosserDurchmesser, grosserDurchmesser},
    {Kegelgroesse::Winkel, winkel},
}};

bool giltFuer(const Fall& fall, const Kegeltexte& texte) {
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (texte[i].isEmpty() != (i == index(fall.gesucht))) {
            return false;
        }
    }
    return true;
}

std::variant<Kegelergebnis, Kegelfehler> rechnen(const Fall& fall, const Kegeltexte& texte,
                                                 QChar trenner) {
    Werte werte{};
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (i == index(fall.gesucht)) {
            continue;
        }
        const auto zahl = parseNumber(texte[i], trenner);
        if (!zahl) {
            return Kegelfehler::KeineZahl;
        }
        werte[i] = *zahl;
    }
    const auto ergebnis = fall.rechnung(werte);
    // Overflowing inputs end up here too; nothing infinite ever reaches a box.
    if (!ergebnis || !std::isfinite(static_cast<double>(*ergebnis))) {
        return Kegelfehler::DivisionDurchNull;
    }
    return Kegelergebnis{fall.gesucht, formatGeneral(static_cast<double>(*ergebnis), trenner)};
}

} // namespace

std::variant<Kegelergebnis, Kegelfehler> kegelRechnen(const Kegeltexte& texte, QChar trenner) {
    for (const Fall& fall : faelle) {
        if (giltFuer(fall, texte)) {
            return rechnen(fall, texte, trenner);
        }
    }
    return Kegelfehler::KeineDreiAngaben;
}

QString kegelfehlerText(Kegelfehler fehler) {
    switch (fehler) {
    case Kegelfehler::KeineDreiAngaben:
        return QCoreApplication::translate(
            "Kegelrechnung", "Um einen Wert errechnen zu können müssen Sie drei angaben machen !");
    case Kegelfehler::KeineZahl:
        return QCoreApplication::translate("Kegelrechnung", "Keine Zahl bitte neu eingeben !");
    case Kegelfehler::DivisionDurchNull:
        return QCoreApplication::translate(
            "Kegelrechnung",
            "Division durch Null: aus diesen Angaben lässt sich kein Wert errechnen !");
    }
    return {};
}

} // namespace drehen
