#include "readout/schnittdaten.h"

#include "common/numbers.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace drehen {

namespace {

constexpr double zeitkonstanteS = 0.3;
constexpr double fussJeMeter = 1.0 / 0.3048;
// Below this the spindle stands: no feed per revolution.
constexpr double drehzahlMinimum = 1.0;

} // namespace

Schnittlage schnittlageAus(const Messzustand& zustand, const Anzeigekonfiguration& konfiguration) {
    // Achswert holds the ABS values last shown: tool, zero point and set offset applied.
    const double x = zustand.Achswert[0];
    return {std::fabs(konfiguration.durchmesser ? x : 2.0 * x), zustand.Achswert[1]};
}

void Schnittdatenrechner::folgen(Glaettung& g, double roh, double anteil, double schwelle) {
    g.wert += anteil * (roh - g.wert);
    if (std::fabs(g.wert - g.gezeigt) >= schwelle) {
        g.gezeigt = g.wert;
    }
}

void Schnittdatenrechner::abtasten(qint64 ms, std::optional<double> drehzahl,
                                   const Schnittlage& lage) {
    if (!drehzahl) {
        zuletzt_.reset();
        stand_.reset();
        return;
    }
    if (!zuletzt_ || ms <= *zuletzt_) {
        // The first sample: the speed as it is, the feed not known before the next.
        drehzahl_ = {*drehzahl, *drehzahl};
        vorschub_ = {};
        vorschubBekannt_ = false;
    } else {
        const double dt = static_cast<double>(ms - *zuletzt_) / 1000.0;
        const double anteil = 1.0 - std::exp(-dt / zeitkonstanteS);
        // Held within a few tenths of a percent: the adapter's counts jitter by a few 1/min.
        folgen(drehzahl_, *drehzahl, anteil, std::max(1.5, 0.003 * std::fabs(drehzahl_.gezeigt)));
        const double feed = std::fabs(lage.schlitten - schlittenZuletzt_) / dt * 60.0;
        if (vorschubBekannt_) {
            folgen(vorschub_, feed, anteil, std::max(0.5, 0.002 * vorschub_.gezeigt));
        } else {
            vorschub_ = {feed, feed};
            vorschubBekannt_ = true;
        }
    }
    zuletzt_ = ms;
    schlittenZuletzt_ = lage.schlitten;
    Schnittdaten d;
    d.drehzahl = std::round(drehzahl_.gezeigt);
    d.schnittgeschw = std::numbers::pi * lage.durchmesser * d.drehzahl / 1000.0;
    d.vorschub = vorschub_.gezeigt < 0.5 ? 0.0 : vorschub_.gezeigt;
    if (d.drehzahl >= drehzahlMinimum) {
        d.vorschubJeUmdrehung = d.vorschub / d.drehzahl;
    }
    stand_ = d;
}

QString drehzahlText(double drehzahl) {
    return QCoreApplication::translate("Schnittdaten", "n = %1 min⁻¹")
        .arg(static_cast<qint64>(std::llround(drehzahl)));
}

QString schnittdatenText(const Schnittdaten& d, Einheit einheit, QChar trenner) {
    const QString abstand = QStringLiteral("   ");
    QString text;
    if (einheit == Einheit::Zoll) {
        text = QCoreApplication::translate("Schnittdaten", "SFM = %1")
                   .arg(formatFixed(d.schnittgeschw * fussJeMeter, 0, trenner)) +
               abstand +
               QCoreApplication::translate("Schnittdaten", "F = %1 Zoll/min")
                   .arg(formatFixed(inEinheit(d.vorschub, einheit), 2, trenner));
        if (d.vorschubJeUmdrehung) {
            text += abstand +
                    QCoreApplication::translate("Schnittdaten", "f = %1 Zoll/U")
                        .arg(formatFixed(inEinheit(*d.vorschubJeUmdrehung, einheit), 4, trenner));
        }
        return text;
    }
    text = QCoreApplication::translate("Schnittdaten", "Vc = %1 m/min")
               .arg(formatFixed(d.schnittgeschw, 0, trenner)) +
           abstand +
           QCoreApplication::translate("Schnittdaten", "F = %1 mm/min")
               .arg(formatFixed(d.vorschub, 0, trenner));
    if (d.vorschubJeUmdrehung) {
        text += abstand + QCoreApplication::translate("Schnittdaten", "f = %1 mm/U")
                              .arg(formatFixed(*d.vorschubJeUmdrehung, 3, trenner));
    }
    return text;
}

} // namespace drehen
