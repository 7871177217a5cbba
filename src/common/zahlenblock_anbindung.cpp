#include "common/zahlenblock_anbindung.h"

#include "common/message_service.h"
#include "common/zahlenblock.h"
#include "common/zahlenbox.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTimer>
#include <utility>

namespace drehen {

namespace {

constexpr const char* zahlenfeldEigenschaft = "zahlenfeld";
constexpr const char* langdruckEigenschaft = "langdruckWieDoppelklick";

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

void langdruckWieDoppelklick(QWidget& steuerelement) {
    steuerelement.setProperty(langdruckEigenschaft, true);
}

Zahlenblockanbindung::Zahlenblockanbindung(MessageService& meldungen, QObject* parent)
    : QObject(parent), meldungen_(meldungen), halten_(new QTimer(this)) {
    halten_->setSingleShot(true);
    connect(halten_, &QTimer::timeout, this, &Zahlenblockanbindung::langdruckAusloesen);
}

Zahlenblockanbindung::~Zahlenblockanbindung() {
    setAktiv(false);
}

void Zahlenblockanbindung::setAktiv(bool aktiv) {
    if (aktiv == aktiv_) {
        return;
    }
    aktiv_ = aktiv;
    halten_->stop();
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
    langdruckVerfolgen(watched, event);
    if (event->type() == QEvent::MouseButtonRelease) {
        // The window's own release comes first; the control's is the one to swallow.
        if (watched == gedrueckt_ && std::exchange(langdruckErledigt_, false)) {
            return QObject::eventFilter(watched, event);
        }
        const auto* maus = static_cast<QMouseEvent*>(event);
        QLineEdit* box = zahlenfeld(watched);
        if (box != nullptr && maus->button() == Qt::LeftButton &&
            box->rect().contains(maus->position().toPoint())) {
            oeffnen(*box);
        }
    }
    return QObject::eventFilter(watched, event);
}

void Zahlenblockanbindung::langdruckVerfolgen(QObject* watched, const QEvent* event) {
    const auto typ = event->type();
    if (typ != QEvent::MouseButtonPress && typ != QEvent::MouseMove &&
        typ != QEvent::MouseButtonRelease) {
        return;
    }
    const auto* maus = static_cast<const QMouseEvent*>(event);
    if (typ == QEvent::MouseButtonPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        // The window sees the press first, a parent again when the control passes it on.
        if (w == nullptr || (w != gedrueckt_ && w->isAncestorOf(gedrueckt_))) {
            return;
        }
        langdruckErledigt_ = false;
        halten_->stop();
        if (maus->button() == Qt::LeftButton && w->property(langdruckEigenschaft).toBool() &&
            w->isEnabled()) {
            gedrueckt_ = w;
            druckort_ = maus->position().toPoint();
            halten_->start(QGuiApplication::styleHints()->mousePressAndHoldInterval());
        }
        return;
    }
    if (watched != gedrueckt_ || !halten_->isActive()) {
        return;
    }
    // A finger that slides or lifts early was no long press.
    if (typ == QEvent::MouseButtonRelease ||
        (maus->position().toPoint() - druckort_).manhattanLength() >
            QApplication::startDragDistance()) {
        halten_->stop();
    }
}

void Zahlenblockanbindung::langdruckAusloesen() {
    if (gedrueckt_ == nullptr || !gedrueckt_->isVisible()) {
        return;
    }
    langdruckErledigt_ = true;
    QMouseEvent doppelklick(QEvent::MouseButtonDblClick, druckort_,
                            gedrueckt_->mapToGlobal(druckort_), Qt::LeftButton, Qt::LeftButton,
                            Qt::NoModifier);
    QCoreApplication::sendEvent(gedrueckt_, &doppelklick);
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
