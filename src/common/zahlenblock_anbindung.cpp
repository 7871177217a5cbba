#include "common/zahlenblock_anbindung.h"

#include "common/message_service.h"
#include "common/zahlenblock.h"
#include "common/zahlenbox.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>

namespace drehen {

namespace {

constexpr const char* zahlenfeldEigenschaft = "zahlenfeld";

QLineEdit* zahlenfeld(QObject* o) {
    auto* box = qobject_cast<QLineEdit*>(o);
    if (box == nullptr || !box->property(zahlenfeldEigenschaft).toBool()) {
        return nullptr;
    }
    return box->isEnabled() && !box->isReadOnly() ? box : nullptr;
}

} // namespace

void alsZahlenfeld(QWidget& box) {
    box.setProperty(zahlenfeldEigenschaft, true);
}

Zahlenblockanbindung::Zahlenblockanbindung(MessageService& meldungen, QObject* parent)
    : QObject(parent), meldungen_(meldungen) {}

Zahlenblockanbindung::~Zahlenblockanbindung() {
    setAktiv(false);
}

void Zahlenblockanbindung::setAktiv(bool aktiv) {
    if (aktiv == aktiv_) {
        return;
    }
    aktiv_ = aktiv;
    if (aktiv) {
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
    }
}

Zahlenblock* Zahlenblockanbindung::block(const QWidget* fenster) const {
    return bloecke_.value(fenster);
}

bool Zahlenblockanbindung::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* maus = static_cast<QMouseEvent*>(event);
        QLineEdit* box = zahlenfeld(watched);
        if (box != nullptr && maus->button() == Qt::LeftButton &&
            box->rect().contains(maus->position().toPoint())) {
            oeffnen(*box);
        }
    }
    return QObject::eventFilter(watched, event);
}

void Zahlenblockanbindung::oeffnen(QLineEdit& box) {
    QWidget* fenster = box.window();
    QPointer<Zahlenblock>& block = bloecke_[fenster];
    if (block == nullptr) {
        block = new Zahlenblock(meldungen_, fenster);
    }
    Zahlenfrage frage;
    frage.frage = box.accessibleName().isEmpty() ? fenster->windowTitle() : box.accessibleName();
    frage.anfang = box.text();
    frage.uebernehmen = [this, ziel = QPointer<QLineEdit>(&box)](const QString& text) {
        if (ziel == nullptr) {
            return true;
        }
        // Cutting the number to the box's length would change it unasked.
        if (text.size() > ziel->maxLength()) {
            meldungen_.show(meldung::fehler(tr("Zahl zu groß bitte neu eingeben !")));
            return false;
        }
        if (auto* tabellenbox = qobject_cast<Zahlenbox*>(ziel.data())) {
            tabellenbox->programmtext(text);
        } else {
            ziel->setText(text);
        }
        ziel->setFocus(Qt::OtherFocusReason);
        return true;
    };
    block->fragen(std::move(frage));
}

} // namespace drehen
