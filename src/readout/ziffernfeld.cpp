#include "readout/ziffernfeld.h"

#include <QEvent>
#include <QPainter>

namespace drehen {

namespace {

bool zifferntext(QChar c) {
    return c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char(',') || c == QLatin1Char('.') ||
           c == QLatin1Char(' ') || c == QLatin1Char('E');
}

} // namespace

Ziffernfeld::Ziffernfeld(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

void Ziffernfeld::zeichnen(const QString& zeile) {
    // Most cycles show the same text; repainting it 100 times a second would cost for nothing.
    if (zeile != zeile_) {
        zeile_ = zeile;
        update();
    }
}

void Ziffernfeld::auffrischen() {
    zeile_.clear();
    update();
}

void Ziffernfeld::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        zeichenbilder_.clear();
    }
    QWidget::changeEvent(event);
}

const Ziffernfeld::Zeichenbild& Ziffernfeld::zeichenbild(QChar zeichen) {
    auto it = zeichenbilder_.find(zeichen);
    if (it == zeichenbilder_.end()) {
        const QFontMetrics metrics(font());
        const qreal dpr = devicePixelRatioF();
        Zeichenbild z;
        z.vorschub = metrics.horizontalAdvance(zeichen);
        z.bild = QPixmap(QSize(qMax(1, z.vorschub), metrics.height()) * dpr);
        z.bild.setDevicePixelRatio(dpr);
        z.bild.fill(palette().color(QPalette::Button));
        QPainter p(&z.bild);
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(0, metrics.ascent(), QString(zeichen));
        p.end();
        it = zeichenbilder_.insert(zeichen, z);
    }
    return *it;
}

bool Ziffernfeld::ausZeichenbildern(QPainter& painter) {
    int breite = 0;
    for (const QChar c : zeile_) {
        if (!zifferntext(c)) {
            return false;
        }
        breite += zeichenbild(c).vorschub;
    }
    int x = width() - breite;
    for (const QChar c : zeile_) {
        const Zeichenbild& z = zeichenbild(c);
        if (x + z.vorschub > 0) {
            painter.drawPixmap(x, 0, z.bild);
        }
        x += z.vorschub;
    }
    return true;
}

void Ziffernfeld::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    if (zeile_.isEmpty() || ausZeichenbildern(painter)) {
        return;
    }
    const QFontMetrics metrics(font());
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(width() - metrics.horizontalAdvance(zeile_), metrics.ascent(), zeile_);
}

} // namespace drehen
