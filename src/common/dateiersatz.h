#pragma once

#include "common/tabellendatei.h"

#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

namespace drehen {

// What stands under a name, after following its links.
enum class Dateiart { Fehlt, Datei, Ordner, Fifo, Geraet, Socket, Sonstige };

Dateiart dateiartVon(const QString& pfad);

// The message for a name that holds something other than a regular file, naming it.
QString keineDateiMeldung(const QString& pfad, Dateiart art);

struct Dateilesung {
    enum class Stand { Gelesen, Fehlt, KeineDatei, Unlesbar };
    Stand stand = Stand::Fehlt;
    QByteArray inhalt;                  // with Gelesen
    Dateiart art = Dateiart::Fehlt;     // with KeineDatei
    bool oeffnenFehlgeschlagen = false; // with Unlesbar: at opening, not at reading

    // The message for the user, naming the file; none with Gelesen.
    Dateifehler fehler(const QString& pfad) const;
};

// Reads a regular file whole, or its first `hoechstens` bytes, and never waits: a FIFO, a
// device, a socket or a folder under the name is reported, not opened for reading.
Dateilesung dateiLesen(const QString& pfad, qsizetype hoechstens = -1);

// Replaces the file by what `schreiben` writes, through a temporary file beside it and a rename:
// a failed save (`schreiben` false, a failed write) leaves an existing file whole and no
// half-written one behind. Links are followed to the file they name; anything but a regular file
// there is refused. When root saves, an existing file keeps its owner, group and mode, and a new
// one takes the owner of the folder it lands in, but only where that is also the owner of the
// folder named in `pfad` (whose files these are): root never hands anyone a file in a folder
// that is not theirs.
[[nodiscard]] Dateifehler dateiErsetzenMit(const QString& pfad,
                                           const std::function<bool(QIODevice& ziel)>& schreiben);

// Creates each missing folder of `ordner` for its owner alone (0700); folders that exist stay as
// they are. When root creates them, they belong to the owner of the folder they are made in,
// under the same rule as a new file. Run after each folder is made, so a test can interfere
// there as an attacker would.
using NachAnlegen = std::function<void(const QString& angelegt)>;
[[nodiscard]] bool privatenOrdnerAnlegen(const QString& ordner,
                                         const NachAnlegen& nachAnlegen = {});

} // namespace drehen
