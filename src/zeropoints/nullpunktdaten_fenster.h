#pragma once

#include "common/nummernauswahl.h"
#include "common/qt_text_measure.h"
#include "common/tabelleneditor.h"
#include "zeropoints/nullpunktdaten_layout.h"
#include "zeropoints/nullpunkttabelle.h"

#include <QString>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace drehen {

class Nullpunktauswahl;

// The zero-point editor: thirty boxes, X, Y and Z of N1 to N10, one memo per zero point and the
// take-over of the live axis values. The boxes are the table: the readout reads the active row
// straight from them, so the cycle keeps running while the editor is open.
class TNullpunktdaten final : public Tabelleneditor {
    Q_OBJECT
public:
    TNullpunktdaten(Messzustand& zustand, MessageService& meldungen, QString programmverzeichnis,
                    EditorRueckrufe rueckrufe);
    ~TNullpunktdaten() override;

    // Binds the main window's zero-point column (number box, arrows, file label, memo view).
    void nullpunktspalteAnschliessen(const Nummernspalte& spalte);
    Nullpunktauswahl* nullpunktauswahl() const { return auswahl_; }

    // Axis 0..2 is called `name` now: column heading and take-over button follow.
    void achsnameSetzen(int achse, const QString& name);

    QLineEdit* box(Nullpunktbox b) const;
    QString boxtext(Nullpunktbox b) const;
    Nullpunkttexte boxtexte() const;
    // Writes a box as the program does: the text changes as if typed, whatever its length.
    void boxSetzen(Nullpunktbox b, const QString& text);

    // Menu "Nullpunktdaten" and a double click on the zero-point number.
    void NullpunktdatentabellenClick() { nachVorn(); }
    void FormShow() override;
    // Also sets NullpunktZeile.
    void zeileBetreten(int zeile) override;
    void focusvergabe(Nullpunktbox b);
    // The check of all thirty boxes, run whenever one is left.
    // False when a box was refused (and reset to "0").
    bool Nullpunkttabelle();
    // X_uebernehmenClick, Y_uebernehmenClick, Z_uebernehmenClick.
    void uebernehmenClick(int achse);
    void Speichern_NullpunktdatenClick();
    void oeffnenClick();
    void Abbrechen_NullpunktdatenClick();
    void FormResize() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    Nummernauswahl* auswahl() const override;
    void boxVerlassen() override;
    Dateifehler tabelleLesen(const QString& pfad) override;
    bool tabelleSchreiben(const QString& pfad) override;
    void boxenAusTabelle() override;
    void einheitAnwenden(Einheit alt) override;

private:
    void kopfAnlegen();
    void zeileAnlegen(int zeile);
    void memosAnlegen();
    void knoepfeAnlegen();
    void tabReihenfolgeSetzen();
    void nummerAuffrischen();

    Nullpunktauswahl* auswahl_ = nullptr;
    bool pruefungLaeuft_ = false;

    std::array<QLabel*, Nullpunktachsen> spaltenlabels_{};
    std::array<QLabel*, 2 * Nullpunktachsen> koepfe_{}; // Label_X, _Y, _Z, mm_X, _Y, _Z
    std::array<QLabel*, Nullpunktanzahl> zeilenlabels_{};
    Nullpunktreferenz referenz_;
    QtTextMeasure messung_;
    std::array<std::array<Zahlenbox*, Nullpunktanzahl>, Nullpunktachsen> boxen_{};
    std::array<QPushButton*, Nullpunktachsen> uebernehmen_{};
    QPushButton* Speichern_Nullpunktdaten = nullptr;
    QPushButton* oeffnen = nullptr;
    QPushButton* Abbrechen_Nullpunktdaten = nullptr;
};

} // namespace drehen
