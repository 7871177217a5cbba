#include "readout/ziffernfeld.h"

#include <QEvent>
#include <QFontInfo>
#include <QPainter>
#include <algorithm>

namespace drehen {

namespace {

// Fonts kept at once; a readout uses one or two, a value that keeps changing width a few more.
constexpr qsizetype meisteZeichensaetze = 8;

bool zifferntext(QChar c) {
    return c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char(',') || c == QLatin1Char('.') ||
           c == QLatin1Char(' ') || c == QLatin1Char('E');
}

// The line without the blanks in front: they only wipe, and the background does that here.
QStringView sichtbar(const QString& zeile) {
    qsizetype anfang = 0;
    while (anfang < zeile.size() && zeile[anfang] == QLatin1Char(' ')) {
        ++anfang;
    }
    return QStringView(zeile).mid(anfang);
}

QFont mitPixeln(QFont schrift, int pixel) {
    schrift.setPixelSize(pixel);
    return schrift;
}

} // namespace

Ziffernfeld::Ziffernfeld(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

void Ziffernfeld::zeichnen(const QString& zeile, bool aktuell) {
    // Most cycles show the same text; repainting it 100 times a second would cost for nothing.
    if (zeile != zeile_ || aktuell != aktuell_) {
        zeile_ = zeile;
        aktuell_ = aktuell;
        update();
    }
}

void Ziffernfeld::auffrischen() {
    zeile_.clear();
    update();
}

void Ziffernfeld::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        zeichensaetze_.clear();
    }
    QWidget::changeEvent(event);
}

int Ziffernfeld::grundPixel() const {
    return font().pixelSize() > 0 ? font().pixelSize() : QFontInfo(font()).pixelSize();
}

Ziffernfeld::Zeichensatz& Ziffernfeld::zeichensatz(int pixel) {
    const int schluessel = pixel * 2 + (aktuell_ ? 0 : 1);
    auto it = zeichensaetze_.find(schluessel);
    if (it == zeichensaetze_.end()) {
        if (zeichensaetze_.size() >= meisteZeichensaetze) {
            zeichensaetze_.clear();
        }
        Zeichensatz satz;
        satz.schrift = mitPixeln(font(), pixel);
        satz.farbe = aktuell_ ? palette().color(QPalette::WindowText) : farbeNichtAktuell();
        satz.hoehe = QFontMetrics(satz.schrift).height();
        it = zeichensaetze_.insert(schluessel, satz);
    }
    return *it;
}

const Ziffernfeld::Zeichenbild& Ziffernfeld::zeichenbild(Zeichensatz& satz, QChar zeichen) {
    auto it = satz.bilder.find(zeichen);
    if (it == satz.bilder.end()) {
        const QFontMetrics metrics(satz.schrift);
        const qreal dpr = devicePixelRatioF();
        Zeichenbild z;
        z.vorschub = metrics.horizontalAdvance(zeichen);
        z.bild = QPixmap(QSize(qMax(1, z.vorschub), satz.hoehe) * dpr);
        z.bild.setDevicePixelRatio(dpr);
        z.bild.fill(palette().color(QPalette::Button));
        QPainter p(&z.bild);
        p.setFont(satz.schrift);
        p.setPen(satz.farbe);
        p.drawText(0, metrics.ascent(), QString(zeichen));
        p.end();
        it = satz.bilder.insert(zeichen, z);
    }
    return *it;
}

int Ziffernfeld::breite(Zeichensatz& satz, QStringView text) {
    int summe = 0;
    for (const QChar c : text) {
        summe += zeichenbild(satz, c).vorschub;
    }
    return summe;
}

int Ziffernfeld::passendePixel(QStringView text, int breiteBeiGrund) {
    const int grund = grundPixel();
    // The width grows with the size almost in proportion: start there, then step to the exact one.
    int pixel = std::clamp(
        static_cast<int>(static_cast<long long>(grund) * width() / std::max(1, breiteBeiGrund)), 1,
        grund - 1);
    while (pixel > 1 && breite(zeichensatz(pixel), text) > width()) {
        --pixel;
    }
    while (pixel + 1 < grund && breite(zeichensatz(pixel + 1), text) <= width()) {
        ++pixel;
    }
    return pixel;
}

void Ziffernfeld::ausZeichenbildern(QPainter& painter, QStringView text) {
    int pixel = grundPixel();
    const int grundBreite = breite(zeichensatz(pixel), text);
    if (grundBreite > width() && pixel > 1) {
        pixel = passendePixel(text, grundBreite);
    }
    Zeichensatz& satz = zeichensatz(pixel);
    const int textBreite = pixel == grundPixel() ? grundBreite : breite(satz, text);
    int x = width() - textBreite;
    // Only what the opaque glyphs leave free: left of the text and below it.
    const QColor hintergrund = palette().color(QPalette::Button);
    if (x > 0) {
        painter.fillRect(0, 0, x, height(), hintergrund);
    }
    if (satz.hoehe < height()) {
        painter.fillRect(std::max(x, 0), satz.hoehe, width() - std::max(x, 0),
                         height() - satz.hoehe, hintergrund);
    }
    for (const QChar c : text) {
        const Zeichenbild& z = zeichenbild(satz, c);
        if (x + z.vorschub > 0) {
            painter.drawPixmap(x, 0, z.bild);
        }
        x += z.vorschub;
    }
}

void Ziffernfeld::alsText(QPainter& painter, QStringView text) {
    QFont schrift = font();
    int textBreite = QFontMetrics(schrift).horizontalAdvance(text.toString());
    for (int pixel = grundPixel() - 1; textBreite > width() && pixel > 0; --pixel) {
        schrift = mitPixeln(schrift, pixel);
        textBreite = QFontMetrics(schrift).horizontalAdvance(text.toString());
    }
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.setFont(schrift);
    painter.setPen(aktuell_ ? palette().color(QPalette::WindowText) : farbeNichtAktuell());
    painter.drawText(width() - textBreite, QFontMetrics(schrift).ascent(), text.toString());
}

void Ziffernfeld::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QStringView text = sichtbar(zeile_);
    if (text.isEmpty()) {
        painter.fillRect(rect(), palette().color(QPalette::Button));
        return;
    }
    if (std::all_of(text.begin(), text.end(), zifferntext)) {
        ausZeichenbildern(painter, text);
    } else {
        alsText(painter, text);
    }
}

} // namespace drehen
