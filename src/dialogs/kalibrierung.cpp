#include "dialogs/kalibrierung.h"

#include "common/numbers.h"

#include <QCoreApplication>
#include <cmath>

namespace drehen {

namespace {

constexpr int hoechsteStellen = 12;

QString ohneNullenAmEnde(QString text, QChar trenner) {
    if (!text.contains(trenner)) {
        return text;
    }
    while (text.endsWith(QLatin1Char('0'))) {
        text.chop(1);
    }
    if (text.endsWith(trenner)) {
        text.chop(1);
    }
    return text;
}

} // namespace

QString kurzeZahl(double wert, QChar trenner, int zeichen) {
    QString text;
    for (int stellen = hoechsteStellen; stellen >= 0; --stellen) {
        text = ohneNullenAmEnde(formatFixed(wert, stellen, trenner), trenner);
        if (text.size() <= zeichen) {
            break;
        }
    }
    return text;
}

std::variant<Kalibrierergebnis, QString> kalibrieren(double zaehlschritte, double streckeMm,
                                                     QChar trenner, int zeichen) {
    if (!std::isfinite(streckeMm) || streckeMm == 0.0) {
        return QCoreApplication::translate("Kalibrierung",
                                           "Bitte die gefahrene Strecke eingeben (nicht 0).");
    }
    if (!std::isfinite(zaehlschritte) || zaehlschritte == 0.0) {
        return QCoreApplication::translate(
            "Kalibrierung",
            "Seit „Nullen“ kam kein Zählschritt: erst die Achse fahren, dann übernehmen.");
    }
    Kalibrierergebnis e;
    e.periodenlaenge = std::fabs(streckeMm / zaehlschritte);
    e.umkehr = (zaehlschritte < 0.0) != (streckeMm < 0.0);
    e.periodentext = kurzeZahl(e.periodenlaenge, trenner, zeichen);
    const auto gerundet = parseNumber(e.periodentext, trenner);
    if (!gerundet || *gerundet <= 0.0) {
        return QCoreApplication::translate(
            "Kalibrierung",
            "Die Periodenlänge wäre kleiner, als sich eingeben lässt: Strecke und Zählschritte "
            "prüfen.");
    }
    return e;
}

} // namespace drehen
