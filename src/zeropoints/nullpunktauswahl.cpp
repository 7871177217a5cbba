#include "zeropoints/nullpunktauswahl.h"

#include "common/numbers.h"
#include "zeropoints/nullpunktdaten_fenster.h"

#include <QPlainTextEdit>

namespace drehen {

Nullpunktauswahl::Nullpunktauswahl(const Nummernspalte& spalte, TNullpunktdaten& editor,
                                   Messzustand& zustand, MessageService& meldungen)
    : Nummernauswahl(spalte, editor, meldungen), editor_(editor), zustand_(zustand) {
    setObjectName(QStringLiteral("Nullpunktauswahl"));
    // Until the number first changes the view shows its design line.
    memoansicht()->setPlainText(QStringLiteral("MemNullpunkt"));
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

double Nullpunktauswahl::Nullpunkt_tabelle_berechnenClick(int achse) const {
    const std::optional<int> zeile = aktiveZeile(nummer());
    if (!zeile) {
        return 0.0;
    }
    const double letzterWert =
        zustand_.Nullpunkt[static_cast<std::size_t>(achse)][static_cast<std::size_t>(*zeile)];
    return parseNumber(editor_.boxtext({achse, *zeile}), systemDecimalSeparator())
        .value_or(letzterWert);
}

} // namespace drehen
