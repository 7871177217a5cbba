#include "common/widget_hilfen.h"

#include <QFocusEvent>

namespace drehen {

QFont arial(int pixel, bool fett) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixel);
    f.setBold(fett);
    return f;
}

void textfarbe(QWidget* w, const QColor& farbe) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, farbe);
    p.setColor(QPalette::Text, farbe);
    p.setColor(QPalette::ButtonText, farbe);
    w->setPalette(p);
}

void Eingabefeld::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    verlassen_(event->reason());
}

} // namespace drehen
