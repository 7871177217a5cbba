#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

namespace drehen::hilfe {

// The help file is opened as a whole by the desktop; each window still carries its topic's
// keyword, so a viewer that can jump to a topic finds it on the window.
inline constexpr const char* schluesselEigenschaft = "hilfeSchluessel";

inline const QString Willkommen = QStringLiteral("Willkommen"); // menu "Hilfe"
inline const QString Wilkommen = QStringLiteral("Wilkommen");   // the main window's own
inline const QString Info = QStringLiteral("Info");
inline const QString Kegelberechnen = QStringLiteral("Kegelberechnen");
inline const QString Einstellungen = QStringLiteral("Einstellungen");
inline const QString Tooltabelle = QStringLiteral("Tooltabelle");
inline const QString Nullpunkttabelle = QStringLiteral("Nullpunkttabelle");

inline void schluesselSetzen(QObject& fenster, const QString& schluessel) {
    fenster.setProperty(schluesselEigenschaft, schluessel);
}

inline QString schluessel(const QObject& fenster) {
    return fenster.property(schluesselEigenschaft).toString();
}

} // namespace drehen::hilfe
