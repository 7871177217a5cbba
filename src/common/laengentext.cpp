#include "common/laengentext.h"

#include "common/numbers.h"

#include <cmath>

namespace drehen {

namespace {

constexpr int zollStellen = 5;
// Beyond this the general form with its exponent says more than fixed places.
constexpr double festeGrenze = 1e15;

} // namespace

QString laengeText(double mm, Einheit einheit, QChar trenner) {
    const double wert = inEinheit(mm, einheit);
    if (einheit == Einheit::Millimeter || !std::isfinite(wert) || std::fabs(wert) >= festeGrenze) {
        return formatGeneral(wert, trenner);
    }
    QString text = formatFixed(wert, zollStellen, trenner);
    const qsizetype komma = text.indexOf(trenner);
    if (komma < 0) {
        return text;
    }
    qsizetype ende = text.size();
    while (ende > komma + 1 && text[ende - 1] == QLatin1Char('0')) {
        --ende;
    }
    if (ende == komma + 1) {
        ende = komma;
    }
    text.truncate(ende);
    return text;
}

std::optional<double> laengeLesen(const QString& text, Einheit einheit, QChar trenner,
                                  double bisher) {
    if (std::isfinite(bisher) && text == laengeText(bisher, einheit, trenner)) {
        return bisher;
    }
    const std::optional<double> zahl = parseNumber(text, trenner);
    if (!zahl) {
        return std::nullopt;
    }
    return inMillimeter(*zahl, einheit);
}

} // namespace drehen
