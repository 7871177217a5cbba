#include "common/zahlenbox.h"

#include "common/zahlenblock_anbindung.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QValidator>
#include <algorithm>

namespace drehen {

class Tipplaenge final : public QValidator {
public:
    Tipplaenge(QObject* parent, qsizetype grenze)
        : QValidator(parent), tippGrenze_(grenze), grenze_(grenze) {}
    void erlauben(qsizetype laenge) { grenze_ = std::max(tippGrenze_, laenge); }
    State validate(QString& text, int& /*position*/) const override {
        return text.size() <= grenze_ ? Acceptable : Invalid;
    }

private:
    qsizetype tippGrenze_;
    qsizetype grenze_;
};

Zahlenbox::Zahlenbox(QWidget* parent, qsizetype tippGrenze, Rueckrufe rueckrufe)
    : QLineEdit(parent), r_(std::move(rueckrufe)), laenge_(new Tipplaenge(this, tippGrenze)),
      wache_(*this) {
    setValidator(laenge_);
    alsZahlenfeld(*this);
}

void Zahlenbox::programmtext(const QString& text) {
    laenge_->erlauben(text.size());
    setText(text);
}

void Zahlenbox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (r_.betreten && wache_.fensterGanz(*this)) {
        r_.betreten();
    }
}

void Zahlenbox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (r_.verlassen && wache_.fensterGanz(*this)) {
        r_.verlassen(event->reason());
    }
}

void Zahlenbox::keyPressEvent(QKeyEvent* event) {
    if (!r_.taste || !r_.taste(event->key())) {
        QLineEdit::keyPressEvent(event);
    }
}

} // namespace drehen
