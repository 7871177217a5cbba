#pragma once

// Finding an axis's period length by moving it a known distance: the counts it took and the
// distance give the length of one count and, from their signs, the counting direction.

#include <QChar>
#include <QString>
#include <variant>

namespace drehen {

struct Kalibrierergebnis {
    double periodenlaenge = 0.0; // mm a count, > 0
    bool umkehr = false;         // the counts run against the distance: count the other way
    QString periodentext;        // as the period box takes it, at most `zeichen` characters
};

// `zaehlschritte` counted while the axis moved `streckeMm` (signed, as the readout should
// show the move). A text says what is wrong when nothing can be found.
std::variant<Kalibrierergebnis, QString> kalibrieren(double zaehlschritte, double streckeMm,
                                                     QChar trenner, int zeichen);

// The number in at most `zeichen` characters, as many decimals as fit, no trailing zeros.
QString kurzeZahl(double wert, QChar trenner, int zeichen);

} // namespace drehen
