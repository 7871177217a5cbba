#pragma once

#include "common/nummernauswahl.h"
#include "common/qt_text_measure.h"
#include "common/tabelleneditor.h"
#include "tools/tooldaten_layout.h"
#include "tools/tooltabelle.h"

#include <QString>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace drehen {

class Werkzeugauswahl;

// Whether the take-over runs only for a tool number, as on leaving a box, or in any case, as
// before a save.
enum class Uebernahme { NachNummer, Immer };

// The tool editor: forty boxes, T1 to T10 with length, diameter and their fine corrections, one
// memo per tool. The boxes are the user's view, Werkzeugtabelle the store; the take-over
// (Tooltabelle) runs whenever a box is left and whenever the editor is left.
class TTooldaten final : public Tabelleneditor {
    Q_OBJECT
public:
    TTooldaten(Messzustand& zustand, MessageService& meldungen, QString programmverzeichnis,
               EditorRueckrufe rueckrufe);
    ~TTooldaten() override;

    // Binds the main window's tool column (number box, arrows, file label, memo view).
    void werkzeugspalteAnschliessen(const Nummernspalte& spalte);
    Werkzeugauswahl* werkzeugauswahl() const { return auswahl_; }

    QLineEdit* box(Werkzeugbox b) const;
    Werkzeugtexte boxtexte() const;
    // Writes a box as the program does: the text changes as if typed, whatever its length.
    void boxSetzen(Werkzeugbox b, const QString& text);

    // Menu "Tooldaten" and a double click on the tool number.
    void tooldatentabellenClick() { nachVorn(); }
    void FormShow() override;
    void focusvergabe(Werkzeugbox b);
    void toeffnenClick();
    void Speichern_TooldatenClick();
    // Leaving by "&Zurück", the close box or another window of ours becoming active. A box the
    // take-over rejects keeps the user in the editor, with the focus in it.
    void Abbrechen_tooldatenClick();
    void FormResize() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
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
    void deaktiviert();
    bool uebernehmen(Uebernahme art); // false when a box was rejected

    Werkzeugauswahl* auswahl_ = nullptr;

    std::array<QLabel*, Werkzeuganzahl> zeilenlabels_{};
    std::array<QLabel*, Tooldatenkoepfe> koepfe_{};
    Tooldatenreferenz referenz_;
    QtTextMeasure messung_;
    std::array<std::array<Zahlenbox*, Werkzeugfelder>, Werkzeuganzahl> boxen_{};
    QPushButton* Speichern_Tooldaten = nullptr;
    QPushButton* toeffnen = nullptr;
    QPushButton* Abbrechen_tooldaten = nullptr;
};

} // namespace drehen
