#pragma once

// The check shared by the table file targets: a file shorter than the table changes nothing, any
// other is taken as it stands and saved again bit for bit.

#include "common/tabellendatei.h"
#include "fuzz_support.h"

#include <cstring>

namespace drehen::fuzz {

template <typename Tabelle> bool bitgleich(const Tabelle& a, const Tabelle& b) {
    return std::memcmp(&a, &b, sizeof(Tabelle)) == 0;
}

// `vorbelegt` is what the table holds before the file is read; `lesen` and `schreiben` are the
// table's file functions.
template <typename Tabelle, typename Lesen, typename Schreiben>
void tabellendateiPruefen(const QByteArray& inhalt, const QString& endung, const Tabelle& vorbelegt,
                          Lesen lesen, Schreiben schreiben) {
    constexpr auto groesse = static_cast<qsizetype>(sizeof(Tabelle));
    const QString pfad = writeFile(QStringLiteral("tabelle") + endung, inhalt);

    Tabelle tabelle = vorbelegt;
    const Dateifehler fehler = lesen(pfad, tabelle);
    if (inhalt.size() < groesse) {
        require(fehler == dateiendeFehler, "a short file was not refused");
        require(bitgleich(tabelle, vorbelegt), "a refused file changed the table");
        return;
    }
    require(!fehler, "a long enough file was refused");

    const QString kopie = pathFor(QStringLiteral("kopie") + endung);
    require(!schreiben(kopie, tabelle), "the table could not be saved");
    require(readFile(kopie) == inhalt.left(groesse),
            "the saved table differs from the file it came from");
}

} // namespace drehen::fuzz
