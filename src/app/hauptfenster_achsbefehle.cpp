// The axis commands of the main window: set, zero, clear, half, target, ABS/INK, the unit, the
// reference run; one function each, whatever calls them (buttons, menu, keys, a tap, the pad).
#include "app/hauptfenster.h"
#include "app/hauptmenue.h"
#include "app/statusleiste.h"
#include "common/laengentext.h"
#include "common/message_service.h"
#include "common/numbers.h"
#include "common/zahlenblock.h"
#include "device/sensorbibliothek.h"
#include "dialogs/kegel_fenster.h"
#include "dialogs/zielband_dialog.h"
#include "readout/achsbefehle.h"
#include "readout/achszeile.h"
#include "readout/ziffernfeld.h"
#include "tools/tooldaten_fenster.h"
#include "zeropoints/nullpunktdaten_fenster.h"

#include <QComboBox>
#include <QCursor>
#include <QMenu>
#include <QPushButton>

namespace drehen {

void TAnzeige_1::setzenClick(int achse) {
    if (bedienung_ == Bedienung::Touch) {
        setzwertFragen(achse); // the touch layout has no set box: the pad is its box
        return;
    }
    Achszeile& z = zeile(achse);
    if (!setzwertAnwenden(achse, z.setzwert()->currentText())) {
        z.setzwert()->setFocus();
        return;
    }
    z.setzwert()->setEditText(QString());
}

bool TAnzeige_1::setzwertAnwenden(int achse, const QString& text) {
    zeile(achse).paintBox()->auffrischen();
    if (const auto fehler =
            achseSetzen(d_.zustand, d_.konfiguration, achse, text, systemDecimalSeparator())) {
        d_.meldungen.show(meldung::fehler(*fehler));
        return false;
    }
    return true;
}

// The pad starts with what the set box holds; "Achswert" takes the value as shown, not an
// error text the digits may carry.
void TAnzeige_1::setzwertFragen(int achse) {
    Achszeile& z = zeile(achse);
    Zahlenfrage frage;
    frage.frage = tr("%1 setzen").arg(z.name());
    frage.anfang = z.setzwert()->currentText();
    frage.achswert = [&z] {
        const QString wert = z.paintBox()->zeile().trimmed();
        return parseNumber(wert, systemDecimalSeparator()) ? wert : QString();
    };
    frage.uebernehmen = [this, achse](const QString& text) {
        return setzwertAnwenden(achse, text);
    };
    zahlenblock_->fragen(std::move(frage));
}

void TAnzeige_1::nullenClick(int achse) {
    zeile(achse).paintBox()->auffrischen();
    achseNullen(d_.zustand, d_.konfiguration, achse);
}

void TAnzeige_1::setzversatzLoeschenClick(int achse) {
    zeile(achse).loeschen()->setFocus();
    achseLoeschen(d_.zustand, d_.konfiguration, achse);
}

void TAnzeige_1::halbierenClick(int achse) {
    zeile(achse).paintBox()->auffrischen();
    achseHalbieren(d_.zustand, d_.konfiguration, achse);
}

// The target comes from the row's set box, as the number for "Setzen" does.
void TAnzeige_1::zielClick(int achse) {
    Achszeile& z = zeile(achse);
    if (!zielSetzenMit(achse, z.setzwert()->currentText())) {
        z.setzwert()->setFocus();
        return;
    }
    z.setzwert()->setEditText(QString());
}

bool TAnzeige_1::zielSetzenMit(int achse, const QString& text) {
    if (const auto fehler =
            zielSetzen(d_.zustand, d_.konfiguration, achse, text, systemDecimalSeparator())) {
        d_.meldungen.show(meldung::fehler(*fehler));
        return false;
    }
    zeile(achse).paintBox()->auffrischen();
    return true;
}

void TAnzeige_1::zielLoeschenClick(int achse) {
    zeile(achse).paintBox()->auffrischen();
    zielLoeschen(d_.zustand, achse);
}

void TAnzeige_1::inkUmschalten(int achse) {
    auto& ink = d_.konfiguration.inkrementell[static_cast<std::size_t>(achse)];
    ink = !ink;
    menue_->inkAnzeigen(achse, ink);
    zeile(achse).paintBox()->auffrischen();
}

void TAnzeige_1::einheitSetzen(Einheit einheit) {
    d_.konfiguration.einheit = einheit;
    menue_->einheitAnzeigen(einheit);
    statusleiste_->einheitZeigen(einheitText(einheit));
    schnittdatenZeigen();
    for (Achszeile* z : zeilen_) {
        z->paintBox()->auffrischen();
    }
    if (fenster_.tooldaten != nullptr) {
        fenster_.tooldaten->einheitSetzen(einheit);
    }
    if (fenster_.nullpunktdaten != nullptr) {
        fenster_.nullpunktdaten->einheitSetzen(einheit);
    }
    if (fenster_.kegel != nullptr) {
        fenster_.kegel->einheitSetzen(einheit);
    }
}

void TAnzeige_1::einheitUmschalten() {
    einheitSetzen(d_.konfiguration.einheit == Einheit::Zoll ? Einheit::Millimeter : Einheit::Zoll);
}

void TAnzeige_1::zieltonSetzen(bool an) {
    d_.konfiguration.zielton = an;
    menue_->zieltonAnzeigen(an);
}

void TAnzeige_1::zielbandFragen() {
    if (zielband_ == nullptr) {
        zielband_ = new TZielband(
            d_.meldungen,
            [this](const QString& text) {
                return zielbandSetzen(d_.konfiguration, text, systemDecimalSeparator());
            },
            this);
    }
    const Einheit einheit = d_.konfiguration.einheit;
    zielband_->fragen(laengeText(d_.konfiguration.zielband, einheit, systemDecimalSeparator()),
                      einheitText(einheit), bedienung_ == Bedienung::Touch ? touchMindesthoehe : 0);
}

void TAnzeige_1::achsfunktionenZeigen(int achse) {
    if (zeile(achse).isVisible()) {
        menue_->achsfunktionen(achse)->popup(QCursor::pos());
    }
}

void TAnzeige_1::referenzpunktClick(int achse) {
    zeile(achse).paintBox()->auffrischen();
    // A reference run clears the set offset whatever the mode shows.
    zeile(achse).loeschen()->setFocus();
    setzversatzLoeschen(d_.zustand, achse);
    d_.zustand.RefAngefordert[static_cast<std::size_t>(achse)] = true;
    // The interface box takes precedence once it has answered.
    if (!verbindung_->referenzAnfahren(achse + 1)) {
        d_.bibliothek.refPunktAnfahren(d_.zustand, achse + 1);
    }
}

} // namespace drehen
