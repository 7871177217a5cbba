#pragma once

#include "readout/hauptfenster_layout.h"
#include "readout/messzyklus.h"

#include <QWidget>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace drehen {

class Ziffernfeld;

// One axis row of the main window: the digits panel with the axis letter and its rename box, the
// set box with its list, CE, Setzen, Nullen and Ref, and the error strip below. The three rows
// are built from one table of design places. Commands leave the row as signals; the row keeps
// only what is its own: the list of values left in the set box, the rename box, the letter.
class Achszeile final : public QWidget {
    Q_OBJECT
public:
    Achszeile(int achse, QWidget* parent);

    int achse() const { return achse_; }
    QString name() const;
    // Takes a name as if the user had typed it into the rename box and left it.
    void nameSetzen(const QString& name);
    // Shows the rename box over the letter, its text selected so typing replaces it.
    void umbenennenBeginnen();

    void wertZeigen(const QString& zeile, Darstellung darstellung);
    // Draws the text over the digits and colours the error strip red.
    void fehlerZeigen(const QString& text);
    void refBeschriften(const QString& text);
    void hotkeyBeschriften(const QString& text);

    // The design sizes of the row's controls, for the layout's scaling.
    void entwurfsmasseEintragen(Entwurfsmasse& masse) const;
    void layoutAnwenden(const Hauptfensterlayout& l);

    QLabel* buchstabe() const { return buchstabe_; }
    QLineEdit* umbenennen() const { return umbenennen_; }
    Ziffernfeld* paintBox() const { return paintBox_; }
    QPushButton* hotkey() const { return hotkey_; }
    QPushButton* loeschen() const { return loeschen_; }
    QComboBox* setzwert() const { return setzwert_; }
    QPushButton* setzen() const { return setzen_; }
    QPushButton* nullen() const { return nullen_; }
    QPushButton* referenz() const { return referenz_; }
    QFrame* panel() const { return panel_; }
    QFrame* fehler() const { return fehler_; }

Q_SIGNALS:
    void setzenGeklickt();
    void nullenGeklickt();
    void loeschenGeklickt(); // CE
    void referenzGeklickt();
    void umbenannt(const QString& name);
    // A tap on the digits: the way to set the axis on a screen without keyboard.
    void ziffernGetippt();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void anlegen();
    void verbinden();
    void setzwertVerlassen();
    void umbenennenVerlassen();
    void buchstabeAnpassen();
    void fehlerleisteFaerben(bool fehler);

    const int achse_;
    int panelOben_ = 0;
    std::optional<bool> leisteRot_; // error strip red, as last coloured

    QFrame* panel_ = nullptr;
    QLabel* buchstabe_ = nullptr;
    QLineEdit* umbenennen_ = nullptr;
    Ziffernfeld* paintBox_ = nullptr;
    QPushButton* hotkey_ = nullptr;
    QPushButton* loeschen_ = nullptr;
    QComboBox* setzwert_ = nullptr;
    QPushButton* setzen_ = nullptr;
    QPushButton* nullen_ = nullptr;
    QPushButton* referenz_ = nullptr;
    QFrame* fehler_ = nullptr;
};

} // namespace drehen
