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
    // Not the disabled group: a disabled control keeps the style's look of being disabled.
    for (const auto gruppe : {QPalette::Active, QPalette::Inactive}) {
        for (const auto rolle : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            p.setColor(gruppe, rolle, farbe);
        }
    }
    w->setPalette(p);
}

Pfeilfeld::Pfeilfeld(QWidget* parent) : QSpinBox(parent) {
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setFocusPolicy(Qt::NoFocus);
}

QString Pfeilfeld::textFromValue(int) const {
    return {};
}

int Pfeilfeld::valueFromText(const QString&) const {
    return value();
}

QValidator::State Pfeilfeld::validate(QString&, int&) const {
    return QValidator::Acceptable;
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
