#include "readout/ziffernfeld.h"

#include <QPainter>

namespace drehen {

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

void Ziffernfeld::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    if (zeile_.isEmpty()) {
        return;
    }
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics(font());
    const int x = width() - metrics.horizontalAdvance(zeile_);
    painter.drawText(x, metrics.ascent(), zeile_);
}

} // namespace drehen
