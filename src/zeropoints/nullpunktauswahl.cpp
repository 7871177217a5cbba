#include "zeropoints/nullpunktauswahl.h"

#include "common/message_service.h"
#include "common/numbers.h"
#include "zeropoints/nullpunktdaten_fenster.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <algorithm>

namespace drehen {

Nullpunktauswahl::Nullpunktauswahl(const Nullpunktspalte& spalte, TNullpunktdaten& editor,
                                   Messzustand& zustand, MessageService& meldungen)
    : QObject(&editor), s_(spalte), editor_(editor), zustand_(zustand), meldungen_(meldungen) {
    setObjectName(QStringLiteral("Nullpunktauswahl"));
    // The arrows step the number box; typing goes into the box itself.
    s_.updown->setFocusPolicy(Qt::NoFocus);
    s_.updown->setWrapping(false);
    // Until the number first changes the view shows its design line.
    s_.memo->setPlainText(QStringLiteral("MemNullpunkt"));
    updownAngleichen();
    connect(s_.nummer, &QLineEdit::textChanged, this, &Nullpunktauswahl::nummerGeaendert);
    connect(s_.updown, &QSpinBox::valueChanged, this,
            [this](int wert) { nummerSetzen(QString::number(wert)); });
    s_.nummer->installEventFilter(this);
}

QString Nullpunktauswahl::nummer() const {
    return s_.nummer->text();
}

void Nullpunktauswahl::nummerSetzen(const QString& text) {
    s_.nummer->setText(text);
}

void Nullpunktauswahl::dateiZeigen(const QString& text) {
    s_.datei->setText(text);
}

void Nullpunktauswahl::nummerGeaendert() {
    updownAngleichen();
    Nullpunkt_NRChange();
}

void Nullpunktauswahl::updownAngleichen() {
    const std::optional<long long> n = parseWholeNumber(s_.nummer->text());
    if (!n) {
        return;
    }
    const QSignalBlocker sperre(s_.updown);
    s_.updown->setValue(
        static_cast<int>(std::clamp<long long>(*n, s_.updown->minimum(), s_.updown->maximum())));
}

void Nullpunktauswahl::Nullpunkt_NRChange() {
    const Nullpunktnummer pruefung = drehen::Nullpunkt_NRChange(s_.nummer->text());
    if (pruefung.meldung) {
        meldungen_.show(meldung::fehler(*pruefung.meldung));
        nummerSetzen(QStringLiteral("0")); // runs the check again for "0"
        return;
    }
    memoAnzeigen(pruefung.memo, pruefung.memozeile);
}

void Nullpunktauswahl::memoAnzeigen(Memoanzeige anzeige, int zeile) {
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

void Nullpunktauswahl::Nullpunkt_NRExit() {
    if (const std::optional<QString> text = drehen::Nullpunkt_NRExit(s_.nummer->text())) {
        meldungen_.show(meldung::fehler(*text));
        nummerSetzen(QStringLiteral("0"));
        s_.nummer->setFocus(Qt::OtherFocusReason);
    }
}

double Nullpunktauswahl::Nullpunkt_tabelle_berechnenClick(int achse) const {
    const std::optional<int> zeile = aktiveZeile(s_.nummer->text());
    if (!zeile) {
        return 0.0;
    }
    const double letzterWert =
        zustand_.Nullpunkt[static_cast<std::size_t>(achse)][static_cast<std::size_t>(*zeile)];
    return parseNumber(editor_.boxtext({achse, *zeile}), systemDecimalSeparator())
        .value_or(letzterWert);
}

bool Nullpunktauswahl::eventFilter(QObject* watched, QEvent* event) {
    if (watched != s_.nummer) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        editor_.NullpunktdatentabellenClick();
        break;
    case QEvent::FocusOut: {
        // Switching windows leaves the main window, not the box.
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(event)->reason();
        if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason) {
            Nullpunkt_NRExit();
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
