#include "app/programmform.h"

#include "app/befehlszeile.h"
#include "app/ini_datei.h"
#include "app/ordnergedaechtnis.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace drehen {
namespace {

TEST(Programmform, InstalledByBuildOrByLocationUnderUsr) {
    const struct {
        const char* ordner;
        bool paket;
        Programmform form;
    } faelle[] = {
        {"/usr/bin", false, Programmform::Installiert},
        {"/usr/local/bin", false, Programmform::Installiert},
        {"/usr/bin/../bin", false, Programmform::Installiert},
        {"/home/anna/velmaro/build/bin", false, Programmform::Portabel},
        {"/opt/velmaro-drehen", false, Programmform::Portabel},
        {"/usrlocal/bin", false, Programmform::Portabel},
        {"/home/anna/velmaro", true, Programmform::Installiert},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(programmform(QString::fromLatin1(f.ordner), f.paket), f.form) << f.ordner;
    }
}

TEST(Programmform, SettingsFileBesideTheProgramOrPerUser) {
    const Benutzerumgebung mitXdg{
        QStringLiteral("/home/anna/cfg"), QStringLiteral("/home/anna"), {}};
    const Benutzerumgebung ohneXdg{{}, QStringLiteral("/home/anna"), {}};
    const Benutzerumgebung relativ{QStringLiteral("cfg"), QStringLiteral("/home/anna"), {}};
    const struct {
        Programmform form;
        Benutzerumgebung umgebung;
        const char* datei;
    } faelle[] = {
        {Programmform::Portabel, mitXdg, "/srv/drehen/Velmaro_Drehen.ini"},
        {Programmform::Portabel, ohneXdg, "/srv/drehen/Velmaro_Drehen.ini"},
        {Programmform::Installiert, mitXdg, "/home/anna/cfg/velmaro-drehen/Velmaro_Drehen.ini"},
        {Programmform::Installiert, ohneXdg,
         "/home/anna/.config/velmaro-drehen/Velmaro_Drehen.ini"},
        {Programmform::Installiert, relativ,
         "/home/anna/.config/velmaro-drehen/Velmaro_Drehen.ini"},
    };
    for (const auto& f : faelle) {
        const Ablageorte a =
            ablageorteBestimmen(f.form, QStringLiteral("/srv/drehen"), false, f.umgebung);
        EXPECT_EQ(a.einstellungsdatei, QString::fromLatin1(f.datei))
            << static_cast<int>(f.form) << " " << f.umgebung.xdgConfigHome.toStdString();
        // The "dosdevices" links of serial ports lie beside the settings.
        EXPECT_EQ(a.geraeteordner, QFileInfo(a.einstellungsdatei).path());
    }
}

mode_t modus(const QString& pfad) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(pfad).constData(), &st), 0) << pfad.toStdString();
    return st.st_mode & 07777;
}

// What the first save creates is the user's alone; a folder that exists keeps its mode. Under
// sudo the folders made in the user's home are the user's.
TEST(Programmform, SettingsFolderIsCreatedForTheUserOnly) {
    test::ProgramFolder ordner;
    const QString vorhanden = ordner.file(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkdir(vorhanden));
    ASSERT_EQ(::chmod(QFile::encodeName(vorhanden).constData(), 0755), 0);
    const bool alsRoot = ::geteuid() == 0;
    constexpr uid_t benutzer = 65534; // nobody:nogroup
    if (alsRoot) {
        ASSERT_EQ(::chown(QFile::encodeName(vorhanden).constData(), benutzer, benutzer), 0);
    }

    ASSERT_TRUE(
        einstellungsordnerAnlegen(vorhanden + "/.config/velmaro-drehen/Velmaro_Drehen.ini"));

    for (const char* neu : {"/.config", "/.config/velmaro-drehen"}) {
        const QString pfad = vorhanden + neu;
        EXPECT_EQ(modus(pfad), 0700U) << neu;
        EXPECT_EQ(QFileInfo(pfad).ownerId(), alsRoot ? benutzer : ::geteuid()) << neu;
        EXPECT_EQ(QFileInfo(pfad).groupId(), alsRoot ? benutzer : ::getegid()) << neu;
    }
    EXPECT_EQ(modus(vorhanden), 0755U);
    EXPECT_TRUE(einstellungsordnerAnlegen(vorhanden + "/.config/velmaro-drehen/x.ini"));
}

TEST(Programmform, LibrarySearchOrderWithAndWithoutDemo) {
    const Benutzerumgebung u{{}, QStringLiteral("/home/anna"), {}};
    const auto orte = [&](Programmform form, const char* ordner, bool demo) {
        return ablageorteBestimmen(form, QString::fromLatin1(ordner), demo, u).sensorbibliotheken;
    };
    EXPECT_EQ(orte(Programmform::Portabel, "/srv/drehen", false),
              (QStringList{"/srv/drehen/libtrelvanix.so", "libtrelvanix.so"}));
    EXPECT_EQ(orte(Programmform::Portabel, "/srv/drehen", true),
              QStringList{"/srv/drehen/libtrelvanix.so"});
    // The demo folder is never searched for the real library.
    EXPECT_EQ(orte(Programmform::Installiert, "/usr/bin", false),
              (QStringList{"/usr/bin/libtrelvanix.so", "libtrelvanix.so"}));
    EXPECT_EQ(orte(Programmform::Installiert, "/usr/bin", true),
              QStringList{"/usr/lib/velmaro-drehen/demo/libtrelvanix.so"});
    EXPECT_EQ(orte(Programmform::Installiert, "/usr/local/bin", true),
              QStringList{"/usr/local/lib/velmaro-drehen/demo/libtrelvanix.so"});
}

TEST(Programmform, ManualAndFileDialogStart) {
    const Benutzerumgebung mitDokumente{
        {}, QStringLiteral("/home/anna"), QStringLiteral("/home/anna/Dokumente")};
    const Benutzerumgebung ohneDokumente{{}, QStringLiteral("/home/anna"), {}};
    const Ablageorte installiert = ablageorteBestimmen(
        Programmform::Installiert, QStringLiteral("/usr/bin"), false, mitDokumente);
    EXPECT_EQ(installiert.handbuch, "/usr/share/velmaro-drehen/handbuch.html");
    EXPECT_EQ(installiert.dokumentenordner, "/home/anna/Dokumente");
    EXPECT_EQ(ablageorteBestimmen(Programmform::Installiert, QStringLiteral("/usr/bin"), false,
                                  ohneDokumente)
                  .dokumentenordner,
              "/home/anna");
    const Ablageorte portabel = ablageorteBestimmen(
        Programmform::Portabel, QStringLiteral("/srv/drehen"), false, mitDokumente);
    EXPECT_EQ(portabel.handbuch, "/srv/drehen/handbuch.html");
    EXPECT_TRUE(portabel.dokumentenordner.isEmpty());
}

TEST(Aufrufoptionen, ParsedWithoutADisplay) {
    const struct {
        QStringList argumente;
        Befehl befehl;
        bool demo;
        const char* fehler;
    } faelle[] = {
        {{}, Befehl::Starten, false, ""},
        {{"--demo"}, Befehl::Starten, true, ""},
        {{"--vollbild", "--demo"}, Befehl::Starten, true, ""},
        {{"--help"}, Befehl::HilfeZeigen, false, ""},
        {{"-h"}, Befehl::HilfeZeigen, false, ""},
        {{"--version"}, Befehl::VersionZeigen, false, ""},
        {{"--version", "--help"}, Befehl::HilfeZeigen, false, ""},
        {{"--help", "--version"}, Befehl::HilfeZeigen, false, ""},
        {{"--demo", "--hilfe"}, Befehl::Fehler, false, "--hilfe"},
        {{"demo"}, Befehl::Fehler, false, "demo"},
        {{"-platform"}, Befehl::Fehler, false, "-platform"},
    };
    for (const auto& f : faelle) {
        const Befehlszeile b = befehlszeileLesen(f.argumente);
        EXPECT_EQ(b.befehl, f.befehl) << f.argumente.join(' ').toStdString();
        EXPECT_EQ(b.demo, f.demo) << f.argumente.join(' ').toStdString();
        EXPECT_EQ(b.fehler, QString::fromLatin1(f.fehler));
        EXPECT_EQ(b.vollbild,
                  f.argumente.contains(QStringLiteral("--vollbild")) && b.befehl != Befehl::Fehler);
    }
}

class Ordnerspeicher : public ::testing::Test {
protected:
    QString ini() const {
        return ordner.file(QStringLiteral("cfg/velmaro-drehen/Velmaro_Drehen.ini"));
    }
    QString unterordner(const QString& name) const {
        const QString pfad = ordner.file(name);
        QDir().mkpath(pfad);
        return pfad;
    }
    test::ProgramFolder ordner;
};

TEST_F(Ordnerspeicher, StartsInTheDefaultThenInTheFolderLastUsedPerTableKind) {
    const QString dokumente = unterordner(QStringLiteral("Dokumente"));
    const QString werkzeuge = unterordner(QStringLiteral("Werkzeuge"));
    const QString teile = unterordner(QStringLiteral("Teile"));
    Ordnergedaechtnis g(ini(), dokumente);
    EXPECT_EQ(g.startordner(ordnerTooldaten), dokumente);
    // Choosing a file in the default folder writes nothing, so no settings file appears.
    g.merken(ordnerTooldaten, dokumente + QStringLiteral("/a.tol"));
    EXPECT_FALSE(QFile::exists(ini()));

    g.merken(ordnerTooldaten, werkzeuge + QStringLiteral("/Drehbank.tol"));
    g.merken(ordnerNullpunktdaten, teile + QStringLiteral("/Welle.nul"));
    EXPECT_EQ(Ordnergedaechtnis(ini(), dokumente).startordner(ordnerTooldaten), werkzeuge);
    EXPECT_EQ(g.startordner(ordnerNullpunktdaten), teile);

    // A remembered folder that is gone: the default again.
    ASSERT_TRUE(QDir(teile).removeRecursively());
    EXPECT_EQ(g.startordner(ordnerNullpunktdaten), dokumente);
}

TEST_F(Ordnerspeicher, SettingsOfTheWindowsVersionStayAsTheyWere) {
    const QString werkzeuge = unterordner(QStringLiteral("Werkzeuge"));
    QDir().mkpath(ordner.file(QStringLiteral("cfg/velmaro-drehen")));
    const QByteArray windows = "[Anzeige]\r\nAnzeige=3\r\n[Z\xe4hlrichtung]\r\nNormal X=true\r\n"
                               "[Eigenes]\r\nSchl\xfcssel=Wert\r\n";
    QFile datei(ini());
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(windows);
    datei.close();

    Ordnergedaechtnis(ini(), ordner.path()).merken(ordnerTooldaten, werkzeuge + "/x.tol");

    QFile gelesen(ini());
    ASSERT_TRUE(gelesen.open(QIODevice::ReadOnly));
    const QByteArray inhalt = gelesen.readAll();
    EXPECT_TRUE(inhalt.startsWith(windows)) << inhalt.toStdString();
    const IniDatei i(ini());
    EXPECT_EQ(i.lesen(QStringLiteral("Zählrichtung"), QStringLiteral("Normal X"), {}), "true");
    EXPECT_EQ(i.lesen(QStringLiteral("Eigenes"), QStringLiteral("Schlüssel"), {}), "Wert");
    EXPECT_EQ(i.lesen(ordnerAbschnitt, ordnerTooldaten, {}), werkzeuge);
}

} // namespace
} // namespace drehen
