#include "common/nummernauswahl.h"

#include "common/message_service.h"
#include "common/numbers.h"
#include "common/tabelleneditor.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <algorithm>

namespace drehen {

Nummernauswahl::Nummernauswahl(const Nummernspalte& spalte, Tabelleneditor& editor,
                               MessageService& meldungen)
    : QObject(&editor), s_(spalte), editor_(editor), meldungen_(meldungen) {
    // The arrows step the number box; typing goes into the box itself.
    s_.updown->setFocusPolicy(Qt::NoFocus);
    s_.updown->setWrapping(false);
    updownAngleichen();
    connect(s_.nummer, &QLineEdit::textChanged, this, [this] {
        updownAngleichen();
        nummerGeaendert();
    });
    connect(s_.updown, &QSpinBox::valueChanged, this,
            [this](int wert) { nummerSetzen(QString::number(wert)); });
    s_.nummer->installEventFilter(this);
}

QString Nummernauswahl::nummer() const {
    return s_.nummer->text();
}

void Nummernauswahl::nummerSetzen(const QString& text) {
    s_.nummer->setText(text);
}

void Nummernauswahl::dateiZeigen(const QString& text) {
    s_.datei->setText(text);
}

void Nummernauswahl::updownAngleichen() {
    const std::optional<long long> n = parseWholeNumber(s_.nummer->text());
    if (!n) {
        return;
    }
    const QSignalBlocker sperre(s_.updown);
    s_.updown->setValue(
        static_cast<int>(std::clamp<long long>(*n, s_.updown->minimum(), s_.updown->maximum())));
}

void Nummernauswahl::verlassenMelden(const std::optional<QString>& meldung) {
    if (meldung) {
        fehler(*meldung);
        nummerSetzen(QStringLiteral("0"));
        s_.nummer->setFocus(Qt::OtherFocusReason);
    }
}

void Nummernauswahl::memoAnzeigen(Memoanzeige anzeige, int zeile) {
    switch (anzeige) {
    case Memoanzeige::Verbergen:
        s_.memo->hide();
        break;
    case Memoanzeige::Zeigen:
        s_.memo->setPlainText(editor_.memotext(zeile));
        s_.memo->show();
        break;
    case Memoanzeige::Behalten:
        break;
    }
}

void Nummernauswahl::fehler(const QString& text) {
    meldungen_.show(meldung::fehler(text));
}

bool Nummernauswahl::eventFilter(QObject* watched, QEvent* event) {
    if (watched != s_.nummer) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        editor_.nachVorn();
        break;
    case QEvent::FocusOut: {
        // Switching windows leaves the main window, not the box.
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(event)->reason();
        if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason) {
            nummerVerlassen();
        }
        break;
    }
    case QEvent::KeyPress: {
        const int taste = static_cast<QKeyEvent*>(event)->key();
        if (taste == Qt::Key_Up || taste == Qt::Key_Down) {
            s_.updown->stepBy(taste == Qt::Key_Up ? 1 : -1);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace drehen
