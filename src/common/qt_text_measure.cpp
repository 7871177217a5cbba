#include "common/qt_text_measure.h"

#include <QFont>
#include <QFontMetrics>
#include <cmath>

namespace drehen {

namespace {

constexpr int punktJeZoll = 72;
constexpr int bildpunkteJeZoll = 96;
constexpr double zollJeMeter = 39.37007874015748;

QString schluessel(const Schrift& schrift, int punkte) {
    return schrift.name + (schrift.fett ? QStringLiteral("|b|") : QStringLiteral("|r|")) +
           QString::number(punkte);
}

} // namespace

QtTextMeasure::QtTextMeasure() : bild_(1, 1, QImage::Format_ARGB32) {
    const int proMeter = static_cast<int>(std::lround(bildpunkteJeZoll * zollJeMeter));
    bild_.setDotsPerMeterX(proMeter);
    bild_.setDotsPerMeterY(proMeter);
}

int QtTextMeasure::pixel(int punkte) {
    return std::max(1,
                    static_cast<int>(std::lround(punkte * double(bildpunkteJeZoll) / punktJeZoll)));
}

QFont QtTextMeasure::font(const Schrift& schrift, int punkte) {
    QFont f(schrift.name);
    f.setPixelSize(pixel(punkte));
    f.setBold(schrift.fett);
    return f;
}

int QtTextMeasure::MusterTexthoehe(const Schrift& schrift, int punkte) {
    const QString k = schluessel(schrift, punkte);
    auto it = hoehen_.constFind(k);
    if (it == hoehen_.constEnd()) {
        const QFontMetrics metrics(font(schrift, punkte), &bild_);
        // The cell height of the font, as the sample is drawn: ascent plus descent.
        it = hoehen_.insert(k, metrics.height());
    }
    return *it;
}

int QtTextMeasure::Textbreite(const QString& text, const Schrift& schrift, int punkte) {
    const QString k = schluessel(schrift, punkte) + QLatin1Char('|') + text;
    auto it = breiten_.constFind(k);
    if (it == breiten_.constEnd()) {
        const QFontMetrics metrics(font(schrift, punkte), &bild_);
        it = breiten_.insert(k, metrics.horizontalAdvance(text));
    }
    return *it;
}

} // namespace drehen
