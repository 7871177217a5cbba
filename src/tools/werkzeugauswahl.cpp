#include "tools/werkzeugauswahl.h"

#include "common/numbers.h"

#include <QPlainTextEdit>
#include <QScopedValueRollback>

namespace drehen {

Werkzeugauswahl::Werkzeugauswahl(const Nummernspalte& spalte, TTooldaten& editor,
                                 Messzustand& zustand, MessageService& meldungen)
    : Nummernauswahl(spalte, editor, meldungen), editor_(editor), zustand_(zustand) {
    setObjectName(QStringLiteral("Werkzeugauswahl"));
    memoansicht()->hide(); // as for tool 0
}

void Werkzeugauswahl::nummerGeaendert() {
    Tooltabelle();
}

void Werkzeugauswahl::nummerVerlassen() {
    Werkzeug_NrExit();
}

bool Werkzeugauswahl::Tooltabelle(Uebernahme art) {
    // Our own resets change the number and the boxes; the result already holds their effect.
    if (laeuft_) {
        return true;
    }
    const QScopedValueRollback sperre(laeuft_, true);
    const QString nr = nummer();
    const QChar trenner = systemDecimalSeparator();
    const Einheit einheit = editor_.einheit();
    Tooltabellenergebnis ergebnis =
        drehen::Tooltabelle(nr, editor_.boxtexte(), trenner, zustand_.Werkzeugtabelle,
                            zustand_.Werkzeugversatz, einheit);
    if (art == Uebernahme::Immer && nr.isEmpty()) {
        ergebnis.zurueckweisungen =
            werkzeugeUebernehmen(editor_.boxtexte(), trenner, zustand_.Werkzeugtabelle, einheit)
                .zurueckweisungen;
    }
    anwenden(ergebnis);
    return !ergebnis.boxAbgelehnt();
}

void Werkzeugauswahl::anwenden(const Tooltabellenergebnis& ergebnis) {
    for (const Zurueckweisung& z : ergebnis.zurueckweisungen) {
        fehler(z.meldung);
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
    memoAnzeigen(ergebnis.memo, ergebnis.memozeile);
}

void Werkzeugauswahl::Werkzeug_NrExit() {
    verlassenMelden(drehen::Werkzeug_NrExit(nummer()));
}

} // namespace drehen
