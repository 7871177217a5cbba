#pragma once

#include "common/nummernauswahl.h"
#include "model/messzustand.h"
#include "zeropoints/nullpunkttabelle.h"

namespace drehen {

class TNullpunktdaten;

// The zero-point column: the number's checks, the memo view and, for the readout, the active
// zero point.
class Nullpunktauswahl final : public Nummernauswahl {
    Q_OBJECT
public:
    Nullpunktauswahl(const Nummernspalte& spalte, TNullpunktdaten& editor, Messzustand& zustand,
                     MessageService& meldungen);

    // The number's checks and the memo view.
    void Nullpunkt_NRChange();
    void Nullpunkt_NRExit();
    // What the readout of axis 0..2 subtracts: the active row's box as it reads now, so typing in
    // the open editor acts at once. While that box holds no number (mid-typing) its last valid
    // value stands in, without a message. Parsed when a box or the number changes, not per cycle.
    double Nullpunkt_tabelle_berechnenClick(int achse) const {
        return aktiv_[static_cast<std::size_t>(achse)];
    }
    // Reads the active row's boxes again, as after the editor's unit changed.
    void aktivenNullpunktBerechnen();

protected:
    void nummerGeaendert() override;
    void nummerVerlassen() override;

private:
    TNullpunktdaten& editor_;
    Messzustand& zustand_;
    std::array<double, Nullpunktachsen> aktiv_{};
};

} // namespace drehen
