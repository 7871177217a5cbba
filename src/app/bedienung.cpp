#include "app/bedienung.h"

#include "app/ini_datei.h"

namespace drehen {

namespace {

const QString abschnitt = QStringLiteral("Anzeige");
const QString schluessel = QStringLiteral("Bedienung");
const QString touch = QStringLiteral("Touch");
const QString maus = QStringLiteral("Maus");

} // namespace

std::optional<Bedienung> bedienungLesen(const IniDatei& ini) {
    const QString wert = ini.lesen(abschnitt, schluessel, {}).trimmed();
    if (wert.isEmpty()) {
        return std::nullopt;
    }
    return wert.compare(touch, Qt::CaseInsensitive) == 0 ? Bedienung::Touch : Bedienung::Maus;
}

bool bedienungSchreiben(IniDatei& ini, Bedienung bedienung) {
    return ini.schreiben(abschnitt, schluessel, bedienung == Bedienung::Touch ? touch : maus);
}

bool touchAnbieten(const std::optional<Bedienung>& gewaehlt, QSize bildschirm) {
    return !gewaehlt && !bildschirm.isEmpty() && bildschirm.width() <= 1024 &&
           bildschirm.height() <= 600;
}

} // namespace drehen
