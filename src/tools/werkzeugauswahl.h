#pragma once

#include "common/nummernauswahl.h"
#include "model/messzustand.h"
#include "tools/tooldaten_fenster.h"
#include "tools/tooltabelle.h"

namespace drehen {

// The tool column: a new tool number runs the take-over, which sets the tool offsets and the
// memo view.
class Werkzeugauswahl final : public Nummernauswahl {
    Q_OBJECT
public:
    Werkzeugauswahl(const Nummernspalte& spalte, TTooldaten& editor, Messzustand& zustand,
                    MessageService& meldungen);

    // The take-over with its messages and resets; false when it rejected a box.
    bool Tooltabelle(Uebernahme art = Uebernahme::NachNummer);
    void Werkzeug_NrExit();

protected:
    void nummerGeaendert() override;
    void nummerVerlassen() override;

private:
    void anwenden(const Tooltabellenergebnis& ergebnis);

    TTooldaten& editor_;
    Messzustand& zustand_;
    bool laeuft_ = false;
};

} // namespace drehen
