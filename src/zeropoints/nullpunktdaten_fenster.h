#pragma once

#include "common/memo_datei.h"
#include "common/qt_text_measure.h"
#include "readout/messzustand.h"
#include "zeropoints/nullpunktdaten_layout.h"
#include "zeropoints/nullpunkttabelle.h"

#include <QString>
#include <QWidget>
#include <array>
#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace drehen {

class MessageService;
class Nullpunktauswahl;
class Zahlenbox;
struct Nullpunktspalte;

// What the zero-point editor needs from the main window.
struct NullpunktdatenRueckrufe {
    std::function<void()> schleifeAnhalten;
    std::function<void()> schleifeFortsetzen; // runs again only once a device was found
    std::function<void()> hauptfensterZeigen;
    // The companion window "B-Achse": out of the always-on-top band while the editor is open
    // (false), back into it when the editor is left (true). May be empty.
    std::function<void(bool oben)> bAchseOben;
};

// The zero-point editor: thirty boxes, X, Y and Z of N1 to N10, one memo per zero point and the
// take-over of the live axis values. The boxes are the table: the readout reads the active row
// straight from them, so the cycle keeps running while the editor is open.
class TNullpunktdaten final : public QWidget {
    Q_OBJECT
public:
    TNullpunktdaten(Messzustand& zustand, MessageService& meldungen, QString programmverzeichnis,
                    NullpunktdatenRueckrufe rueckrufe);
    ~TNullpunktdaten() override;

    // Binds the main window's zero-point column (number box, arrows, file label, memo view).
    void nullpunktspalteAnschliessen(const Nullpunktspalte& spalte);
    Nullpunktauswahl* nullpunktauswahl() const { return auswahl_; }

    // Axis 0..2 is called `name` now: column heading and take-over button follow.
    void achsnameSetzen(int achse, const QString& name);

    QLineEdit* box(Nullpunktbox b) const;
    QString boxtext(Nullpunktbox b) const;
    Nullpunkttexte boxtexte() const;
    // Writes a box as the program does: the text changes as if typed, whatever its length.
    void boxSetzen(Nullpunktbox b, const QString& text);
    QPlainTextEdit* memo(int zeile) const { return memos_[static_cast<std::size_t>(zeile)]; }
    // Memo 0..9 with its line breaks as "\n".
    QString memotext(int zeile) const;

    // Menu "Nullpunktdaten" and a double click on the zero-point number.
    void NullpunktdatentabellenClick();
    void FormShow();
    // Entering any box of row 0..9: its panel teal, its memo the one shown, NullpunktZeile.
    void zeileBetreten(int zeile);
    void focusvergabe(Nullpunktbox b);
    // The check of all thirty boxes, run whenever one is left.
    void Nullpunkttabelle();
    // X_uebernehmenClick, Y_uebernehmenClick, Z_uebernehmenClick.
    void uebernehmenClick(int achse);
    void Speichern_NullpunktdatenClick();
    void oeffnenClick();
    void Abbrechen_NullpunktdatenClick();
    // Lays the editor out for its client size and fits every font.
    void FormResize();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void kopfAnlegen();
    void zeileAnlegen(int zeile);
    void memosAnlegen();
    void knoepfeAnlegen();
    void tabReihenfolgeSetzen();
    bool boxTaste(Nullpunktbox b, int taste);
    void boxVerlassen(Qt::FocusReason grund);
    bool tabelleSpeichern(const QString& pfad);
    void tabelleLaden(const QString& pfad);
    void boxenAusTabelle();
    Memos memotexte() const;
    void memosZeigen(const Memos& memos);
    void nummerAuffrischen();
    void zumHauptfenster();
    void dateiZeigen(const QString& text);
    void fehler(const QString& text);
    void bAchse(bool oben);

    Messzustand& zustand_;
    MessageService& meldungen_;
    QString programmverzeichnis_;
    NullpunktdatenRueckrufe r_;
    Nullpunktauswahl* auswahl_ = nullptr;
    bool pruefungLaeuft_ = false;

    std::array<QLabel*, Nullpunktachsen> spaltenlabels_{};
    std::array<QLabel*, 2 * Nullpunktachsen> koepfe_{}; // Label_X, _Y, _Z, mm_X, _Y, _Z
    std::array<QLabel*, Nullpunktanzahl> zeilenlabels_{};
    Nullpunktreferenz referenz_;
    QtTextMeasure messung_;
    std::array<QFrame*, Nullpunktanzahl> panels_{};
    std::array<std::array<Zahlenbox*, Nullpunktanzahl>, Nullpunktachsen> boxen_{};
    std::array<QPlainTextEdit*, Nullpunktanzahl> memos_{};
    std::array<MemoKodierung, Nullpunktanzahl> memokodierungen_{};
    std::array<QPushButton*, Nullpunktachsen> uebernehmen_{};
    QPushButton* Speichern_Nullpunktdaten = nullptr;
    QPushButton* oeffnen = nullptr;
    QPushButton* Abbrechen_Nullpunktdaten = nullptr;
};

} // namespace drehen
