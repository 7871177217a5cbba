#include "app/ordnergedaechtnis.h"

#include "app/ini_datei.h"
#include "app/programmform.h"

#include <QDir>
#include <QFileInfo>

namespace drehen {

Ordnergedaechtnis::Ordnergedaechtnis(QString einstellungsdatei, QString vorgabe)
    : einstellungsdatei_(std::move(einstellungsdatei)), vorgabe_(std::move(vorgabe)) {}

QString Ordnergedaechtnis::startordner(const QString& art) const {
    const QString ordner = IniDatei(einstellungsdatei_).lesen(ordnerAbschnitt, art, QString());
    return !ordner.isEmpty() && QFileInfo(ordner).isDir() ? ordner : vorgabe_;
}

void Ordnergedaechtnis::merken(const QString& art, const QString& dateipfad) {
    const QString ordner = QFileInfo(dateipfad).absolutePath();
    if (ordner == startordner(art)) {
        return;
    }
    einstellungsordnerAnlegen(einstellungsdatei_);
    IniDatei ini(einstellungsdatei_);
    (void)ini.schreiben(ordnerAbschnitt, art, ordner);
}

} // namespace drehen
