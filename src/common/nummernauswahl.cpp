#include "common/nummernauswahl.h"

#include "common/zahlenblock_anbindung.h"

#include "common/message_service.h"
#include "common/numbers.h"
#include "common/tabelleneditor.h"
#include "common/widget_hilfen.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <algorithm>
#include <array>

namespace drehen {

namespace {

struct Nummernfeld {
    const char* label;
    const char* labelText;
    int labelBreite;
    const char* box;
    const char* updown;
    const char* datei;
    int dateiHoehe;
    const char* memo;
    int memoHoehe;
    int oben;
};

constexpr std::array<Nummernfeld, 2> nummernfelder{{
    {"Label_T", "T", 35, "Werkzeug_Nr", "UpDown1", "ToolDatei", 19, "MemTool", 113, 16},
    {"Label_N", "N", 40, "Nullpunkt_NR", "UpDown2", "NullpDatei", 18, "MemNullpunkt", 112, 270},
}};

const QColor gruen(0, 128, 0);

} // namespace

Nummernspalte nummernspalteAnlegen(QWidget* client, int tabelle) {
    const Nummernfeld& f = nummernfelder[static_cast<std::size_t>(tabelle)];
    Nummernspalte spalte;
    spalte.label = anlegen<QLabel>(client, f.label, {655, f.oben, f.labelBreite, 65},
                                   QString::fromLatin1(f.labelText));
    spalte.label->setFont(arial(56, false));
    textfarbe(spalte.label, gruen);
    spalte.nummer = anlegen<QLineEdit>(client, f.box, {695, f.oben, 66, 68}, QStringLiteral("0"));
    spalte.nummer->setFont(arial(52, false));
    alsZahlenfeld(*spalte.nummer);
    langdruckWieDoppelklick(*spalte.nummer);
    textfarbe(spalte.nummer, gruen);
    spalte.updown = anlegen<Pfeilfeld>(client, f.updown, {761, f.oben, 16, 68});
    spalte.updown->setRange(0, 10);
    spalte.datei = anlegen<QLabel>(client, f.datei, {624, f.oben + 80, 152, f.dateiHoehe},
                                   QCoreApplication::translate("Nummernauswahl", "Keine"));
    spalte.datei->setFont(arial(16, true));
    spalte.memo = anlegen<QPlainTextEdit>(client, f.memo, {580, f.oben + 112, 197, f.memoHoehe});
    spalte.memo->setReadOnly(true);
    spalte.memo->setFont(arial(16, false));
    textfarbe(spalte.memo, Qt::black);
    return spalte;
}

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
