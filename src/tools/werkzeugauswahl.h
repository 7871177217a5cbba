#pragma once

#include "readout/messzustand.h"
#include "tools/tooldaten_fenster.h"
#include "tools/tooltabelle.h"

#include <QObject>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace drehen {

class MessageService;

// The tool column of the main window.
struct Werkzeugspalte {
    QLineEdit* nummer = nullptr;    // Werkzeug_Nr: its text is the active tool
    QSpinBox* updown = nullptr;     // UpDown1: steps the number 0..10
    QLabel* datei = nullptr;        // ToolDatei: the table file last opened or saved
    QPlainTextEdit* memo = nullptr; // MemTool: a copy of the active tool's memo
};

// Binds the tool column to the tool editor: a new tool number runs the take-over, which sets the
// tool offsets and the memo view. A child of the editor, so it goes before the main window does.
class Werkzeugauswahl final : public QObject {
    Q_OBJECT
public:
    Werkzeugauswahl(const Werkzeugspalte& spalte, TTooldaten& editor, Messzustand& zustand,
                    MessageService& meldungen);

    // The take-over with its messages and resets; false when it rejected a box.
    bool Tooltabelle(Uebernahme art = Uebernahme::NachNummer);
    void Werkzeug_NrExit();

    QString nummer() const;
    // As if typed: a change runs the take-over.
    void nummerSetzen(const QString& text);
    void dateiZeigen(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void nummerGeaendert();
    void updownGeaendert(int wert);
    void updownAngleichen();
    void anwenden(const Tooltabellenergebnis& ergebnis);
    void memoAnzeigen(const Tooltabellenergebnis& ergebnis);

    Werkzeugspalte s_;
    TTooldaten& editor_;
    Messzustand& zustand_;
    MessageService& meldungen_;
    bool laeuft_ = false;
};

} // namespace drehen
