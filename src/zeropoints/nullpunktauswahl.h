#pragma once

#include "readout/messzustand.h"
#include "zeropoints/nullpunkttabelle.h"

#include <QObject>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace drehen {

class MessageService;
class TNullpunktdaten;

// The zero-point column of the main window.
struct Nullpunktspalte {
    QLineEdit* nummer = nullptr;    // Nullpunkt_NR: its exact text selects the active zero point
    QSpinBox* updown = nullptr;     // UpDown2: steps the number 0..10
    QLabel* datei = nullptr;        // NullpDatei: the table file last opened or saved
    QPlainTextEdit* memo = nullptr; // MemNullpunkt: a copy of the active zero point's memo
};

// Binds the zero-point column to the zero-point editor and gives the readout the active zero
// point. A child of the editor, so it goes before the main window does.
class Nullpunktauswahl final : public QObject {
    Q_OBJECT
public:
    Nullpunktauswahl(const Nullpunktspalte& spalte, TNullpunktdaten& editor, Messzustand& zustand,
                     MessageService& meldungen);

    // The number's checks and the memo view.
    void Nullpunkt_NRChange();
    void Nullpunkt_NRExit();
    // What the readout of axis 0..2 subtracts: the active row's box as it reads now, so typing in
    // the open editor acts at once. While that box holds no number (mid-typing) its last valid
    // value stands in, without a message.
    double Nullpunkt_tabelle_berechnenClick(int achse) const;

    QString nummer() const;
    // As if typed: a change runs Nullpunkt_NRChange.
    void nummerSetzen(const QString& text);
    void dateiZeigen(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void nummerGeaendert();
    void updownAngleichen();
    void memoAnzeigen(Memoanzeige anzeige, int zeile);

    Nullpunktspalte s_;
    TNullpunktdaten& editor_;
    Messzustand& zustand_;
    MessageService& meldungen_;
};

} // namespace drehen
