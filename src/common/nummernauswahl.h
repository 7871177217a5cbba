#pragma once

#include "common/memo_datei.h"

#include <QObject>
#include <QString>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QWidget;

namespace drehen {

class MessageService;
class Tabelleneditor;

// The number box, its arrows, the file label and the memo view of one table on the main window.
struct Nummernspalte {
    QLabel* label = nullptr;
    QLineEdit* nummer = nullptr;    // its text selects the active row
    QSpinBox* updown = nullptr;     // steps the number 0..10
    QLabel* datei = nullptr;        // the table file last opened or saved
    QPlainTextEdit* memo = nullptr; // a copy of the active row's memo
};

// The column of table 0 (tools) or 1 (zero points) at its design place on the main window.
Nummernspalte nummernspalteAnlegen(QWidget* client, int tabelle);

// Binds a number column of the main window to its table editor: the arrows step the number, a
// new number runs the table's check, leaving the box checks for a whole number, a double click
// opens the editor. A child of the editor, so it goes before the main window does.
class Nummernauswahl : public QObject {
    Q_OBJECT
public:
    QString nummer() const;
    // As if typed: a change runs the check.
    void nummerSetzen(const QString& text);
    void dateiZeigen(const QString& text);

protected:
    Nummernauswahl(const Nummernspalte& spalte, Tabelleneditor& editor, MessageService& meldungen);

    // A new number: the table's check and the memo view.
    virtual void nummerGeaendert() = 0;
    // Leaving the number box.
    virtual void nummerVerlassen() = 0;
    // What leaving found wrong: the message, then "0" and the focus back in the box.
    void verlassenMelden(const std::optional<QString>& meldung);
    void memoAnzeigen(Memoanzeige anzeige, int zeile);
    void fehler(const QString& text);
    QPlainTextEdit* memoansicht() const { return s_.memo; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updownAngleichen();

    Nummernspalte s_;
    Tabelleneditor& editor_;
    MessageService& meldungen_;
};

} // namespace drehen
