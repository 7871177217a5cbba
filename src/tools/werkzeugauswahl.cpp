#include "tools/werkzeugauswahl.h"

#include "common/message_service.h"
#include "common/numbers.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSpinBox>
#include <algorithm>

namespace drehen {

Werkzeugauswahl::Werkzeugauswahl(const Werkzeugspalte& spalte, TTooldaten& editor,
                                 Messzustand& zustand, MessageService& meldungen)
    : QObject(&editor), s_(spalte), editor_(editor), zustand_(zustand), meldungen_(meldungen) {
    setObjectName(QStringLiteral("Werkzeugauswahl"));
    // The arrows step the number box; typing goes into the box itself.
    s_.updown->setFocusPolicy(Qt::NoFocus);
    s_.updown->setWrapping(false);
    s_.memo->hide(); // as for tool 0
    updownAngleichen();
    connect(s_.nummer, &QLineEdit::textChanged, this, &Werkzeugauswahl::nummerGeaendert);
    connect(s_.updown, &QSpinBox::valueChanged, this, &Werkzeugauswahl::updownGeaendert);
    s_.nummer->installEventFilter(this);
}

QString Werkzeugauswahl::nummer() const {
    return s_.nummer->text();
}

void Werkzeugauswahl::nummerSetzen(const QString& text) {
    s_.nummer->setText(text);
}

void Werkzeugauswahl::dateiZeigen(const QString& text) {
    s_.datei->setText(text);
}

void Werkzeugauswahl::nummerGeaendert() {
    updownAngleichen();
    Tooltabelle();
}

void Werkzeugauswahl::updownGeaendert(int wert) {
    nummerSetzen(QString::number(wert));
}

void Werkzeugauswahl::updownAngleichen() {
    const std::optional<long long> n = parseWholeNumber(s_.nummer->text());
    if (!n) {
        return;
    }
    const QSignalBlocker sperre(s_.updown);
    s_.updown->setValue(
        static_cast<int>(std::clamp<long long>(*n, s_.updown->minimum(), s_.updown->maximum())));
}

bool Werkzeugauswahl::Tooltabelle(Uebernahme art) {
    // Our own resets change the number and the boxes; the result already holds their effect.
    if (laeuft_) {
        return true;
    }
    const QScopedValueRollback sperre(laeuft_, true);
    const QString nr = s_.nummer->text();
    const QChar trenner = systemDecimalSeparator();
    Tooltabellenergebnis ergebnis = drehen::Tooltabelle(
        nr, editor_.boxtexte(), trenner, zustand_.Werkzeugtabelle, zustand_.Werkzeugversatz);
    if (art == Uebernahme::Immer && nr.isEmpty()) {
        ergebnis.zurueckweisungen =
            werkzeugeUebernehmen(editor_.boxtexte(), trenner, zustand_.Werkzeugtabelle)
                .zurueckweisungen;
    }
    anwenden(ergebnis);
    return !ergebnis.boxAbgelehnt();
}

void Werkzeugauswahl::anwenden(const Tooltabellenergebnis& ergebnis) {
    for (const Zurueckweisung& z : ergebnis.zurueckweisungen) {
        meldungen_.show(meldung::fehler(z.meldung));
        if (z.box) {
            editor_.boxSetzen(*z.box, QStringLiteral("0"));
        } else {
            nummerSetzen(QStringLiteral("0"));
        }
    }
    // While the editor is hidden the box becomes its focus for the next showing, which puts the
    // active tool's box first anyway.
    if (const std::optional<Werkzeugbox> fokus = ergebnis.fokus()) {
        editor_.focusvergabe(*fokus);
    }
    memoAnzeigen(ergebnis);
}

void Werkzeugauswahl::memoAnzeigen(const Tooltabellenergebnis& ergebnis) {
    switch (ergebnis.memo) {
    case Memoanzeige::Verbergen:
        s_.memo->hide();
        break;
    case Memoanzeige::Zeigen:
        s_.memo->setPlainText(editor_.memotext(ergebnis.memozeile));
        s_.memo->show();
        break;
    case Memoanzeige::Behalten:
        break;
    }
}

void Werkzeugauswahl::Werkzeug_NrExit() {
    if (const std::optional<QString> text = drehen::Werkzeug_NrExit(s_.nummer->text())) {
        meldungen_.show(meldung::fehler(*text));
        nummerSetzen(QStringLiteral("0"));
        s_.nummer->setFocus(Qt::OtherFocusReason);
    }
}

bool Werkzeugauswahl::eventFilter(QObject* watched, QEvent* event) {
    if (watched != s_.nummer) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        editor_.tooldatentabellenClick();
        break;
    case QEvent::FocusOut: {
        // Switching windows leaves the main window, not the box.
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(event)->reason();
        if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason) {
            Werkzeug_NrExit();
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
