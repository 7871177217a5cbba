#pragma once

#include "common/memo_datei.h"
#include "common/qt_text_measure.h"
#include "readout/messzustand.h"
#include "tools/tooldaten_layout.h"
#include "tools/tooltabelle.h"

#include <QString>
#include <QWidget>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace drehen {

class MessageService;
class Werkzeugauswahl;
struct Werkzeugspalte;

// Whether the take-over runs only for a tool number, as on leaving a box, or in any case, as
// before a save.
enum class Uebernahme { NachNummer, Immer };

// What the tool editor needs from the main window.
struct TooldatenRueckrufe {
    std::function<void()> schleifeAnhalten;
    std::function<void()> schleifeFortsetzen; // runs again only once a device was found
    std::function<void()> hauptfensterZeigen;
    // The companion window "B-Achse": out of the always-on-top band while the editor is open
    // (false), back into it when the editor is left (true). May be empty.
    std::function<void(bool oben)> bAchseOben;
};

// The tool editor: forty boxes, T1 to T10 with length, diameter and their fine corrections, one
// memo per tool. The boxes are the user's view, Werkzeugtabelle the store; the take-over
// (Tooltabelle) runs whenever a box is left and whenever the editor is left.
class TTooldaten final : public QWidget {
    Q_OBJECT
public:
    TTooldaten(Messzustand& zustand, MessageService& meldungen, QString programmverzeichnis,
               TooldatenRueckrufe rueckrufe);
    ~TTooldaten() override;

    // Binds the main window's tool column (number box, arrows, file label, memo view).
    void werkzeugspalteAnschliessen(const Werkzeugspalte& spalte);
    Werkzeugauswahl* werkzeugauswahl() const { return auswahl_; }

    QLineEdit* box(Werkzeugbox b) const;
    Werkzeugtexte boxtexte() const;
    QPlainTextEdit* memo(int zeile) const { return memos_[static_cast<std::size_t>(zeile)]; }
    // Memo 0..9 with its line breaks as "\n".
    QString memotext(int zeile) const;
    // Writes a box as the program does: the text changes as if typed, whatever its length.
    void boxSetzen(Werkzeugbox b, const QString& text);

    // Menu "Tooldaten" and a double click on the tool number.
    void tooldatentabellenClick();
    void FormShow();
    // Entering any box of row 0..9: its panel teal, its memo the one shown.
    void zeileBetreten(int zeile);
    void focusvergabe(Werkzeugbox b);
    void toeffnenClick();
    void Speichern_TooldatenClick();
    // Leaving by "&Zurück", the close box or another window of ours becoming active. A box the
    // take-over rejects keeps the user in the editor, with the focus in it.
    void Abbrechen_tooldatenClick();
    // Lays the editor out for its client size and fits every font.
    void FormResize();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void kopfAnlegen();
    void zeileAnlegen(int zeile);
    void memosAnlegen();
    void knoepfeAnlegen();
    void tabReihenfolgeSetzen();
    bool boxTaste(Werkzeugbox b, int taste);
    void boxVerlassen(Qt::FocusReason grund);
    void deaktiviert();
    bool tabelleSpeichern(const QString& pfad);
    void tabelleLaden(const QString& pfad);
    void boxenAusTabelle();
    Memos memotexte() const;
    void memosZeigen(const Memos& memos);
    bool uebernehmen(Uebernahme art); // false when a box was rejected
    void dateiZeigen(const QString& text);
    void fehler(const QString& text);
    void bAchse(bool oben);

    Messzustand& zustand_;
    MessageService& meldungen_;
    QString programmverzeichnis_;
    TooldatenRueckrufe r_;
    Werkzeugauswahl* auswahl_ = nullptr;

    std::array<QLabel*, Werkzeuganzahl> panels_{};
    std::array<QLabel*, Werkzeuganzahl> zeilenlabels_{};
    std::array<QLabel*, Tooldatenkoepfe> koepfe_{};
    Tooldatenreferenz referenz_;
    QtTextMeasure messung_;
    std::array<std::array<QLineEdit*, Werkzeugfelder>, Werkzeuganzahl> boxen_{};
    std::array<QPlainTextEdit*, Werkzeuganzahl> memos_{};
    std::array<MemoKodierung, Werkzeuganzahl> memokodierungen_{};
    QPushButton* Speichern_Tooldaten = nullptr;
    QPushButton* toeffnen = nullptr;
    QPushButton* Abbrechen_tooldaten = nullptr;
};

} // namespace drehen
