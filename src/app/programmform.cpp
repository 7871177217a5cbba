#include "app/programmform.h"

#include "common/dateiersatz.h"
#include "device/sensorbibliothek.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace drehen {

namespace {

const QString paketname = QStringLiteral("velmaro-drehen");
const QString einstellungsdateiname = QStringLiteral("Velmaro_Drehen.ini");
const QString handbuchdatei = QStringLiteral("handbuch.html");

// Relative to the program's folder (bin) in the installed tree.
const QString installierteBibliotheken = QStringLiteral("../lib/velmaro-drehen");
const QString installiertesHandbuch = QStringLiteral("../share/velmaro-drehen");

QString konfigurationsordner(const Benutzerumgebung& u) {
    // As the XDG base directories have it: a relative path counts as unset.
    if (!u.xdgConfigHome.isEmpty() && QDir::isAbsolutePath(u.xdgConfigHome)) {
        return u.xdgConfigHome;
    }
    return QDir(u.home).filePath(QStringLiteral(".config"));
}

QString pfad(const QString& ordner, const QString& relativ) {
    return QDir::cleanPath(QDir(ordner).filePath(relativ));
}

} // namespace

Programmform programmform(const QString& programmverzeichnis, bool installiertGebaut) {
    if (installiertGebaut) {
        return Programmform::Installiert;
    }
    const QString ordner = QDir::cleanPath(programmverzeichnis);
    return ordner.startsWith(QStringLiteral("/usr/")) ? Programmform::Installiert
                                                      : Programmform::Portabel;
}

Benutzerumgebung benutzerumgebungLesen() {
    Benutzerumgebung u;
    u.xdgConfigHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    u.home = QDir::homePath();
    const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Without a documents folder Qt names the home folder or one that does not exist.
    if (!dokumente.isEmpty() && QFileInfo(dokumente).isDir() &&
        QDir::cleanPath(dokumente) != QDir::cleanPath(u.home)) {
        u.dokumente = dokumente;
    }
    return u;
}

Ablageorte ablageorteBestimmen(Programmform form, const QString& programmverzeichnis, bool demo,
                               const Benutzerumgebung& umgebung) {
    Ablageorte a;
    a.form = form;
    a.demo = demo;
    a.programmverzeichnis = programmverzeichnis;
    const QString beiProgramm = QDir(programmverzeichnis).filePath(sensorbibliothekDatei);
    if (form == Programmform::Portabel) {
        a.einstellungsdatei = QDir(programmverzeichnis).filePath(einstellungsdateiname);
        a.geraeteordner = programmverzeichnis;
        a.sensorbibliotheken =
            demo ? QStringList{beiProgramm} : QStringList{beiProgramm, sensorbibliothekDatei};
        a.handbuch = pfad(programmverzeichnis, handbuchdatei);
        return a;
    }
    a.geraeteordner = pfad(konfigurationsordner(umgebung), paketname);
    a.einstellungsdatei = QDir(a.geraeteordner).filePath(einstellungsdateiname);
    // The demo folder is never searched for the real library, so an installed copy shows
    // simulated scales only when asked to.
    const QString demoordner = pfad(programmverzeichnis, installierteBibliotheken + "/demo");
    a.sensorbibliotheken = demo ? QStringList{QDir(demoordner).filePath(sensorbibliothekDatei)}
                                : QStringList{beiProgramm, sensorbibliothekDatei};
    a.handbuch =
        pfad(programmverzeichnis, installiertesHandbuch + QLatin1Char('/') + handbuchdatei);
    a.dokumentenordner = umgebung.dokumente.isEmpty() ? umgebung.home : umgebung.dokumente;
    return a;
}

bool einstellungsordnerAnlegen(const QString& einstellungsdatei) {
    return privatenOrdnerAnlegen(QFileInfo(einstellungsdatei).absolutePath());
}

} // namespace drehen
