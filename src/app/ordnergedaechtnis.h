#pragma once

#include <QString>

namespace drehen {

// The section of the settings file that keeps the folder last used per table kind. The Windows
// version does not know it and leaves it alone.
inline const QString ordnerAbschnitt = QStringLiteral("Zuletzt benutzte Ordner");
inline const QString ordnerTooldaten = QStringLiteral("Tooldaten");
inline const QString ordnerNullpunktdaten = QStringLiteral("Nullpunktdaten");

// Where the file dialogs of a table kind start: the folder last used for it, while it is still
// there, else `vorgabe`.
class Ordnergedaechtnis {
public:
    Ordnergedaechtnis(QString einstellungsdatei, QString vorgabe);

    QString startordner(const QString& art) const;
    // Remembers the folder of a file just opened or saved. A folder that cannot be remembered
    // costs only the next dialog's start, so a failed write is not reported.
    void merken(const QString& art, const QString& dateipfad);

private:
    QString einstellungsdatei_;
    QString vorgabe_;
};

} // namespace drehen
