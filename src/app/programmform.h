#pragma once

#include <QString>
#include <QStringList>

namespace drehen {

// Portable: the program folder holds settings and libraries, as the Windows version had it.
// Installed: a package under /usr; settings per user, the substitute library only on request.
enum class Programmform { Portabel, Installiert };

// Installed when the build says so or the program lies under /usr. Never decided by whether a
// folder is writable: root can write /usr.
Programmform programmform(const QString& programmverzeichnis, bool installiertGebaut);

// The parts of the user's environment the locations depend on.
struct Benutzerumgebung {
    QString xdgConfigHome; // empty when unset
    QString home;
    QString dokumente; // the desktop's documents folder; empty when there is none
};

Benutzerumgebung benutzerumgebungLesen();

// Where the program finds and keeps its files.
struct Ablageorte {
    Programmform form = Programmform::Portabel;
    bool demo = false;
    QString programmverzeichnis;
    QString einstellungsdatei;
    // Tried in this order; a bare file name goes through the system's library search path.
    QStringList sensorbibliotheken;
    // The user manual shipped with the program.
    QString handbuch;
    // Where the table file dialogs start while no folder is remembered; empty: the program folder.
    QString dokumentenordner;
    // The folder whose "dosdevices" links name serial ports: the program's, or the user's
    // configuration folder when installed (nobody may write beside an installed program).
    QString geraeteordner;
};

Ablageorte ablageorteBestimmen(Programmform form, const QString& programmverzeichnis, bool demo,
                               const Benutzerumgebung& umgebung);

// Creates the folder of the settings file, so that the first save can write it; what it creates
// only the user may enter (0700), and when root makes it, it belongs to the owner of the
// folder it is made in.
bool einstellungsordnerAnlegen(const QString& einstellungsdatei);

} // namespace drehen
