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

namespace {

const std::type_info& fenstertyp(const QWidget& steuerelement) {
    const QWidget* fenster = steuerelement.window();
    return typeid(*fenster);
}

} // namespace

Fensterwache::Fensterwache(const QWidget& steuerelement)
    : fenstertyp_(&fenstertyp(steuerelement)) {}

bool Fensterwache::fensterGanz(const QWidget& steuerelement) const {
    return fenstertyp(steuerelement) == *fenstertyp_;
}

Eingabefeld::Eingabefeld(std::function<void(Qt::FocusReason)> verlassen, QWidget* parent)
    : QLineEdit(parent), verlassen_(std::move(verlassen)), wache_(*this) {}

void Eingabefeld::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (wache_.fensterGanz(*this)) {
        verlassen_(event->reason());
    }
}

} // namespace drehen
