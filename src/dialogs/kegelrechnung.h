#pragma once

#include <QChar>
#include <QString>
#include <array>
#include <variant>

namespace drehen {

// The four quantities of a taper, in the order of the boxes a_2, gd, kd, L.
enum class Kegelgroesse { Winkel, GrosserDurchmesser, KleinerDurchmesser, Laenge };
inline constexpr std::size_t Kegelgroessen = 4;

using Kegeltexte = std::array<QString, Kegelgroessen>;

enum class Kegelfehler { KeineDreiAngaben, KeineZahl, DivisionDurchNull };

// The box that was empty and the text it receives.
struct Kegelergebnis {
    Kegelgroesse groesse;
    QString text;
};

// Computes the one empty quantity from the other three: the setting angle a/2 in degrees, the
// large and small diameter and the length, a/2 = atan((D - d) / (2 L)).
std::variant<Kegelergebnis, Kegelfehler> kegelRechnen(const Kegeltexte& texte, QChar trenner);

// The message for each failure.
QString kegelfehlerText(Kegelfehler fehler);

} // namespace drehen
