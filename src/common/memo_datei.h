#pragma once

#include "common/tabellendatei.h"

#include <QString>
#include <QStringView>
#include <array>
#include <vector>

namespace drehen {

// Memo files are Windows-1252 without a mark; a file that began with a UTF-8 or UTF-16 mark is
// written back in that encoding.
enum class MemoKodierung { Cp1252, Utf8, Utf16Le, Utf16Be };

// A memo's text with CR LF line breaks and the encoding its file had.
struct Memotext {
    QString text;
    MemoKodierung kodierung = MemoKodierung::Cp1252;

    bool operator==(const Memotext&) const = default;
};

enum class Memostatus { Gelesen, Fehlt, Unlesbar };

struct Memolesung {
    Memostatus status = Memostatus::Fehlt;
    Memotext memo;  // with Gelesen
    QString fehler; // with Unlesbar
};

// Every lone CR or LF becomes CR LF; CR LF stays.
QString crlf(QStringView text);

Memotext memoDekodieren(const QByteArray& bytes);
// Text that Windows-1252 cannot hold goes out as UTF-8 with its mark instead of losing characters.
QByteArray memoKodieren(const Memotext& memo);

Memolesung memoLesen(const QString& pfad);
[[nodiscard]] Dateifehler memoSchreiben(const QString& pfad, const Memotext& memo);

// The ten memos of a table file, tool or zero point 1..10 at index 0..9.
inline constexpr int Memoanzahl = 10;
using Memos = std::array<Memotext, Memoanzahl>;

// What the main window's copy of the active row's memo does after a number was checked.
enum class Memoanzeige { Behalten, Verbergen, Zeigen };

// Kennung of the memo file names: stem + kennung + n + ".mem".
inline const QString toolKennung = QStringLiteral("Tol");
inline const QString nullpunktKennung = QStringLiteral("Nul");

// The table file's name without its folder, less its last four characters (".tol"); empty for
// names of four characters or fewer.
QString memostamm(const QString& tabellenpfad);
// Memo file `nummer` (1..10) in the folder of the table file.
QString memodateiPfad(const QString& tabellenpfad, QStringView kennung, int nummer);

struct Memoladebericht {
    // Files that exist but could not be read; their memos and the files stay as they were.
    std::vector<QString> unlesbar;
    // Creating a missing file failed; the memos after it were not loaded.
    Dateifehler fehler;
};

// Opening a table: each memo takes its file's text; a missing file is created from the memo's
// current text. Nothing happens for an empty stem.
Memoladebericht memosLaden(const QString& tabellenpfad, QStringView kennung, Memos& memos);

// Saving a table: all ten files are replaced, also for an empty stem. Stops at the first failure.
[[nodiscard]] Dateifehler memosSpeichern(const QString& tabellenpfad, QStringView kennung,
                                         const Memos& memos);

} // namespace drehen
