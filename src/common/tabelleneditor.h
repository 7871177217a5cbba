#pragma once

#include "common/memo_datei.h"
#include "model/einheit.h"
#include "model/messzustand.h"

#include <QRect>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace drehen {

class MessageService;
class Nummernauswahl;
class Zahlenbox;
struct FileRequest;

// What a table editor needs from the main window.
struct EditorRueckrufe {
    std::function<void()> schleifeAnhalten;
    std::function<void()> schleifeFortsetzen; // runs again only once a device was found
    std::function<void()> hauptfensterZeigen;
    // The companion window "B-Achse": out of the always-on-top band while the editor is open
    // (false), back into it when the editor is left (true). May be empty.
    std::function<void(bool oben)> bAchseOben;
};

inline constexpr int Tabellenzeilen = Memoanzahl;

// What the tool and the zero-point editor share: ten rows of number boxes on panels, the active
// row's panel teal and its memo shown, Page Up and Page Down from row to row, a table file with
// its memo files to open and save, and the way back to the main window.
class Tabelleneditor : public QWidget {
    Q_OBJECT
public:
    // A heading or button at its design place.
    struct Beschriftung {
        const char* name;
        const char* text;
        QRect ort;
    };

    QPlainTextEdit* memo(int zeile) const { return memos_[static_cast<std::size_t>(zeile)]; }
    // Memo 0..9 with its line breaks as "\n".
    QString memotext(int zeile) const;
    // The menu entry and a double click on the number: the editor in front.
    void nachVorn();
    // Where the file dialogs start and what remembers the folder of a chosen file; without them
    // the dialogs start in the program folder.
    void setDateiordner(std::function<QString()> startordner,
                        std::function<void(const QString& datei)> merken) {
        startordner_ = std::move(startordner);
        ordnerMerken_ = std::move(merken);
    }

    // The unit the boxes show and take; the table and its files stay in mm. Every box keeps what
    // it stands for, rewritten in the new unit, and the table counts as no more changed than it
    // was.
    void einheitSetzen(Einheit einheit);
    Einheit einheit() const { return einheit_; }

    // Puts the focus into the active row when the editor comes up.
    virtual void FormShow() = 0;
    // Lays the editor out for its client size and fits every font.
    virtual void FormResize() = 0;
    // Entering any box of row 0..9: its panel teal, its memo the one shown.
    virtual void zeileBetreten(int zeile);

protected:
    struct Tabelle {
        QString memokennung;
        std::int32_t Messzustand::*geaendert; // set by typing, cleared by a save
    };

    Tabelleneditor(Messzustand& zustand, MessageService& meldungen, QString programmverzeichnis,
                   EditorRueckrufe rueckrufe, Tabelle tabelle);

    virtual Nummernauswahl* auswahl() const = 0;
    // Leaving a box for another control of the editor.
    virtual void boxVerlassen() = 0;
    // Reads the table file into the table; nothing changes on failure.
    virtual Dateifehler tabelleLesen(const QString& pfad) = 0;
    // Writes the table file; reports its own failures.
    virtual bool tabelleSchreiben(const QString& pfad) = 0;
    virtual void boxenAusTabelle() = 0;
    // Rewrites the boxes, shown in `alt` so far, in einheit(), and names the unit in the headings.
    virtual void einheitAnwenden(Einheit alt) = 0;

    // A bold black heading, centred.
    QLabel* kopfAnlegen(const Beschriftung& b, int pixel);
    QPushButton* knopfAnlegen(const Beschriftung& b, int pixel);
    // A number box of row `zeile` on its panel, "0", blue and bold; `taste` sees its keys first.
    Zahlenbox* boxAnlegen(QWidget* panel, int zeile, qsizetype tippGrenze, int pixel,
                          std::function<bool(int taste)> taste);
    // A box showing a length in `alt` (its stored value `gespeichert` mm) rewritten in einheit();
    // a text that is no number stays as it is.
    void boxUmrechnen(Zahlenbox* box, double gespeichert, Einheit alt);
    // The unit's name as the headings show it: `mm` or `zoll`, each from the editor's texts.
    QString kopftext(const char* mm, const char* zoll) const;
    // Page Up and Page Down wrap round the rows, into `erste` of the row; Enter moves on as Tab
    // does. True when the key is used up.
    bool zeilenTaste(int zeile, int taste, const std::function<void(int zeile)>& erste);

    // The number "0", then the open dialog; none when cancelled.
    std::optional<QString> oeffnenDialog(const FileRequest& dialog);
    void tabelleLaden(const QString& pfad);
    // The cycle stands still while the dialog is open and the file written. False when writing
    // failed: the editor stays open with its changes, the cycle runs again.
    bool speichernDialog(const FileRequest& dialog);
    void zumHauptfenster();

    void dateiZeigen(const QString& text);
    void fehler(const QString& text);
    // False after reporting a failure.
    bool gelungen(const Dateifehler& f);

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    Messzustand& zustand_;
    MessageService& meldungen_;
    const QString programmverzeichnis_;
    const EditorRueckrufe r_;
    std::array<QWidget*, Tabellenzeilen> panels_{};
    std::array<QPlainTextEdit*, Tabellenzeilen> memos_{};

private:
    bool tabelleSpeichern(const QString& pfad);
    FileRequest mitStartordner(FileRequest dialog) const;
    void ordnerMerken(const std::optional<QString>& datei) const;

    std::function<QString()> startordner_;
    std::function<void(const QString&)> ordnerMerken_;
    Memos memotexte() const;
    void memosZeigen(const Memos& memos);
    void bAchse(bool oben);

    const Tabelle tabelle_;
    Einheit einheit_ = Einheit::Millimeter;
    std::array<MemoKodierung, Tabellenzeilen> memokodierungen_{};
};

} // namespace drehen
