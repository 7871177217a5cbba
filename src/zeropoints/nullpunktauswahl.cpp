#include "zeropoints/nullpunktauswahl.h"

#include "common/numbers.h"
#include "zeropoints/nullpunktdaten_fenster.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace drehen {

Nullpunktauswahl::Nullpunktauswahl(const Nummernspalte& spalte, TNullpunktdaten& editor,
                                   Messzustand& zustand, MessageService& meldungen)
    : Nummernauswahl(spalte, editor, meldungen), editor_(editor), zustand_(zustand) {
    setObjectName(QStringLiteral("Nullpunktauswahl"));
    // Until the number first changes the view shows its design line.
    memoansicht()->setPlainText(QStringLiteral("MemNullpunkt"));
    connect(spalte.nummer, &QLineEdit::textChanged, this,
            &Nullpunktauswahl::aktivenNullpunktBerechnen);
    for (int achse = 0; achse < Nullpunktachsen; ++achse) {
        for (int zeile = 0; zeile < Nullpunktanzahl; ++zeile) {
            connect(editor_.box({achse, zeile}), &QLineEdit::textChanged, this,
                    &Nullpunktauswahl::aktivenNullpunktBerechnen);
        }
    }
    aktivenNullpunktBerechnen();
}

void Nullpunktauswahl::nummerGeaendert() {
    Nullpunkt_NRChange();
}

void Nullpunktauswahl::nummerVerlassen() {
    Nullpunkt_NRExit();
}

void Nullpunktauswahl::Nullpunkt_NRChange() {
    const Nullpunktnummer pruefung = drehen::Nullpunkt_NRChange(nummer());
    if (pruefung.meldung) {
        fehler(*pruefung.meldung);
        nummerSetzen(QStringLiteral("0")); // runs the check again for "0"
        return;
    }
    memoAnzeigen(pruefung.memo, pruefung.memozeile);
}

void Nullpunktauswahl::Nullpunkt_NRExit() {
    verlassenMelden(drehen::Nullpunkt_NRExit(nummer()));
}

void Nullpunktauswahl::aktivenNullpunktBerechnen() {
    const std::optional<int> zeile = aktiveZeile(nummer());
    for (std::size_t achse = 0; achse < aktiv_.size(); ++achse) {
        if (!zeile) {
            aktiv_[achse] = 0.0;
            continue;
        }
        const double letzterWert = zustand_.Nullpunkt[achse][static_cast<std::size_t>(*zeile)];
        aktiv_[achse] =
            nullpunktFuerAnzeige(editor_.boxtext({static_cast<int>(achse), *zeile}),
                                 systemDecimalSeparator(), letzterWert, editor_.einheit());
    }
}

} // namespace drehen
