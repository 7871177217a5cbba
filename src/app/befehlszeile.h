#pragma once

#include <QString>
#include <QStringList>

namespace drehen {

enum class Befehl { Starten, HilfeZeigen, VersionZeigen, Fehler };

struct Befehlszeile {
    Befehl befehl = Befehl::Starten;
    bool demo = false;
    bool vollbild = false; // the whole screen, no window frame: a workshop computer
    QString fehler;        // the option that was not understood
};

// The arguments after the program name.
Befehlszeile befehlszeileLesen(const QStringList& argumente);

QString aufrufText(const QString& programmname);
// The line before the usage when an option is not understood.
QString optionsfehlerText(const QString& programmname, const QString& option);
QString versionsText(const QString& programmname);

// What to tell a user who starts the program where it cannot open a window.
QString keineAnzeigeText(const QString& programmname);
// The same when Qt tried and failed: ours first, then what Qt said, line by line.
QString plattformFehlerText(const QString& programmname, const QStringList& qtMeldungen);

// Whether the environment names a display or a platform to draw on.
bool anzeigeVorhanden();

// Exit codes of the command line.
inline constexpr int exitOk = 0;
inline constexpr int exitKeineAnzeige = 1;
inline constexpr int exitAufruffehler = 2;

} // namespace drehen
