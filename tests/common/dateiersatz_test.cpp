// Every save of the program replaces its file through common/dateiersatz; here each kind of file
// is saved over one that belongs to another user.
#include "common/dateiersatz.h"

#include "app/ini_datei.h"
#include "common/memo_datei.h"
#include "support/test_files.h"
#include "tools/werkzeugtabelle.h"
#include "zeropoints/nullpunktdatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace drehen {
namespace {

// nobody:nogroup on Debian; the numbers need no entry in the user database.
constexpr uid_t fremderBenutzer = 65534;
constexpr gid_t fremdeGruppe = 65534;
// A second user, for links from one user's folder into another's.
constexpr uid_t dritterBenutzer = 65533;

QByteArray lokal(const QString& pfad) {
    return QFile::encodeName(pfad);
}

// A folder of `besitzer` with mode 0755 at `pfad`.
void ordnerVon(const QString& pfad, uid_t besitzer) {
    ASSERT_TRUE(QDir().mkpath(pfad));
    ASSERT_EQ(::chmod(lokal(pfad).constData(), 0755), 0);
    ASSERT_EQ(::chown(lokal(pfad).constData(), besitzer, fremdeGruppe), 0);
}

struct stat statusVon(const QString& pfad) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(pfad).constData(), &st), 0) << pfad.toStdString();
    return st;
}

struct Speicherfall {
    const char* name;
    const char* datei;
    std::function<bool(const QString& pfad)> speichern;
};

// `sudo velmaro-drehen` (for the serial port) must leave the user's files the user's.
TEST(Dateiersatz, RootSavingAnotherUsersFileKeepsItsOwnerAndGroup) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a file to another user";
    }
    const std::vector<Speicherfall> faelle{
        {"settings", "Velmaro_Drehen.ini",
         [](const QString& pfad) {
             IniDatei ini(pfad);
             return ini.schreibenAlle(
                 {{QStringLiteral("Anzeige"), QStringLiteral("Anzeige"), QStringLiteral("3")}});
         }},
        {"tool table", "Drehbank.tol",
         [](const QString& pfad) { return !werkzeugtabelleSchreiben(pfad, Werkzeugtabelle{}); }},
        {"zero-point table", "Welle.nul",
         [](const QString& pfad) { return !nullpunktdateiSchreiben(pfad, Nullpunktwerte{}); }},
        {"memo", "DrehbankTol1.mem",
         [](const QString& pfad) {
             return !memoSchreiben(pfad, Memotext{QStringLiteral("Schruppen"), {}});
         }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        test::ProgramFolder ordner;
        const QString pfad = ordner.file(QString::fromLatin1(f.datei));
        ordner.write(QString::fromLatin1(f.datei), "alt\r\n");
        ASSERT_EQ(::chown(QFile::encodeName(pfad).constData(), fremderBenutzer, fremdeGruppe), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(pfad).constData(), 0640), 0);
        // A link in the user's folder is written through to its target, whose owner counts.
        const QString link = ordner.file(QStringLiteral("link-") + QString::fromLatin1(f.datei));
        ASSERT_TRUE(QFile::link(pfad, link));

        for (const QString& ziel : {pfad, link}) {
            ASSERT_TRUE(f.speichern(ziel)) << ziel.toStdString();
            const struct stat st = statusVon(pfad);
            EXPECT_EQ(st.st_uid, fremderBenutzer) << ziel.toStdString();
            EXPECT_EQ(st.st_gid, fremdeGruppe) << ziel.toStdString();
            EXPECT_EQ(st.st_mode & 07777, 0640U) << ziel.toStdString();
            EXPECT_NE(ordner.read(QString::fromLatin1(f.datei)), "alt\r\n");
            EXPECT_TRUE(QFileInfo(link).isSymLink());
        }
    }
}

TEST(Dateiersatz, RootSavingANewFileInAnotherUsersFolderGivesItToThatUser) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a file to another user";
    }
    test::ProgramFolder ordner;
    const QString teile = ordner.file(QStringLiteral("Teile"));
    ASSERT_TRUE(QDir().mkdir(teile));
    ASSERT_EQ(::chown(QFile::encodeName(teile).constData(), fremderBenutzer, fremdeGruppe), 0);

    const QString pfad = teile + QStringLiteral("/Welle.nul");
    ASSERT_FALSE(nullpunktdateiSchreiben(pfad, Nullpunktwerte{}));

    const struct stat st = statusVon(pfad);
    EXPECT_EQ(st.st_uid, fremderBenutzer);
    EXPECT_EQ(st.st_gid, fremdeGruppe);
}

TEST(Dateiersatz, ANewFileInTheSaversFolderIsTheSaversAndAFailedSaveLeavesTheOldWhole) {
    test::ProgramFolder ordner;
    const QString pfad = ordner.file(QStringLiteral("neu.tol"));
    ASSERT_FALSE(dateiErsetzenMit(pfad, [](QIODevice& ziel) { return ziel.write("neu") == 3; }));
    EXPECT_EQ(statusVon(pfad).st_uid, ::geteuid());
    EXPECT_EQ(ordner.read(QStringLiteral("neu.tol")), "neu");

    EXPECT_TRUE(dateiErsetzenMit(pfad, [](QIODevice& ziel) {
        ziel.write("halb");
        return false;
    }));
    EXPECT_EQ(ordner.read(QStringLiteral("neu.tol")), "neu");
}

// The user's folder holds the name as a link; root saves. Each kind of file goes through the one
// routine, so the settings and a memo stand for all of them.
TEST(Dateiersatz, RootSavingThroughALinkHandsNobodyAFileInAFolderNotTheirs) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a file to another user";
    }
    struct Linkfall {
        const char* name;
        uid_t zielordnerBesitzer;
        uid_t erwartet;
    };
    const std::vector<Linkfall> faelle{
        {"dangling link into a root folder", 0, 0},
        {"link into another user's folder", dritterBenutzer, 0},
        {"link into another folder of the same user", fremderBenutzer, fremderBenutzer},
    };
    const std::vector<Speicherfall> speicher{
        {"settings", "Velmaro_Drehen.ini",
         [](const QString& pfad) {
             IniDatei ini(pfad);
             return ini.schreibenAlle(
                 {{QStringLiteral("Anzeige"), QStringLiteral("Anzeige"), QStringLiteral("3")}});
         }},
        {"memo", "DrehbankTol1.mem",
         [](const QString& pfad) {
             return !memoSchreiben(pfad, Memotext{QStringLiteral("Schruppen"), {}});
         }},
    };
    for (const auto& f : faelle) {
        for (const auto& sp : speicher) {
            SCOPED_TRACE(std::string(f.name) + ", " + sp.name);
            test::ProgramFolder wurzel;
            const QString benutzerordner = wurzel.file(QStringLiteral("benutzer"));
            const QString zielordner = wurzel.file(QStringLiteral("ziel"));
            ordnerVon(benutzerordner, fremderBenutzer);
            ordnerVon(zielordner, f.zielordnerBesitzer);
            const QString link = benutzerordner + QLatin1Char('/') + QString::fromLatin1(sp.datei);
            ASSERT_TRUE(QFile::link(zielordner + QStringLiteral("/neu.conf"), link));

            ASSERT_TRUE(sp.speichern(link));

            const struct stat st = statusVon(zielordner + QStringLiteral("/neu.conf"));
            EXPECT_EQ(st.st_uid, f.erwartet);
            EXPECT_TRUE(QFileInfo(link).isSymLink());
            EXPECT_EQ(QDir(zielordner).entryList(QDir::Files | QDir::Hidden).size(), 1)
                << "no temporary file left";
        }
    }
}

TEST(Dateiersatz, RootMakesTheSettingsFolderForTheUserAndNeverThroughALink) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a folder to another user";
    }
    test::ProgramFolder wurzel;
    const QString heim = wurzel.file(QStringLiteral("heim"));
    const QString rootordner = wurzel.file(QStringLiteral("system"));
    ordnerVon(heim, fremderBenutzer);
    ordnerVon(rootordner, 0);

    const QString konfiguration = heim + QStringLiteral("/.config/velmaro-drehen");
    ASSERT_TRUE(privatenOrdnerAnlegen(konfiguration));
    for (const QString& ordner : {heim + QStringLiteral("/.config"), konfiguration}) {
        const struct stat st = statusVon(ordner);
        EXPECT_EQ(st.st_uid, fremderBenutzer) << ordner.toStdString();
        EXPECT_EQ(st.st_mode & 07777, 0700U) << ordner.toStdString();
    }

    // The user's ".config" leads into a root folder: what root makes there stays root's.
    const QString zweitesHeim = wurzel.file(QStringLiteral("heim2"));
    ordnerVon(zweitesHeim, fremderBenutzer);
    ASSERT_TRUE(QFile::link(rootordner, zweitesHeim + QStringLiteral("/.config")));
    ASSERT_TRUE(privatenOrdnerAnlegen(zweitesHeim + QStringLiteral("/.config/velmaro-drehen")));
    EXPECT_EQ(statusVon(rootordner + QStringLiteral("/velmaro-drehen")).st_uid, 0U);

    // The folder just made is swapped for a link to a root folder before it is given away.
    const QString drittesHeim = wurzel.file(QStringLiteral("heim3"));
    ordnerVon(drittesHeim, fremderBenutzer);
    const QString geplant = drittesHeim + QStringLiteral("/velmaro-drehen");
    EXPECT_FALSE(privatenOrdnerAnlegen(geplant, [&](const QString& angelegt) {
        ASSERT_EQ(angelegt, geplant);
        ASSERT_TRUE(QDir().rename(angelegt, drittesHeim + QStringLiteral("/weg")));
        ASSERT_TRUE(QFile::link(rootordner, angelegt));
    }));
    const struct stat st = statusVon(rootordner);
    EXPECT_EQ(st.st_uid, 0U);
    EXPECT_EQ(st.st_mode & 07777, 0755U);
}

// A FIFO, a folder or a device under a file's name is reported at once, naming the path, and
// never replaced.
TEST(Dateiersatz, OnlyRegularFilesAreReadOrReplacedAndNothingWaits) {
    test::ProgramFolder ordner;
    const QString fifo = ordner.file(QStringLiteral("Welle.nul"));
    ASSERT_EQ(::mkfifo(lokal(fifo).constData(), 0600), 0);
    const QString unterordner = ordner.file(QStringLiteral("Drehbank.tol"));
    ASSERT_TRUE(QDir().mkdir(unterordner));
    struct Fall {
        QString pfad;
        Dateiart art;
        const char* wort;
    };
    const std::vector<Fall> faelle{{fifo, Dateiart::Fifo, "FIFO"},
                                   {unterordner, Dateiart::Ordner, "Ordner"},
                                   {QStringLiteral("/dev/null"), Dateiart::Geraet, "Gerät"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.pfad.toStdString());
        const Dateilesung lesung = dateiLesen(f.pfad);
        EXPECT_EQ(lesung.stand, Dateilesung::Stand::KeineDatei);
        EXPECT_EQ(lesung.art, f.art);
        const QString meldung = lesung.fehler(f.pfad).value_or(QString());
        EXPECT_TRUE(meldung.contains(f.pfad)) << meldung.toStdString();
        EXPECT_TRUE(meldung.contains(QString::fromUtf8(f.wort))) << meldung.toStdString();

        std::array<double, 30> werte{};
        EXPECT_EQ(zahlenLesen(f.pfad, werte), meldung);
        EXPECT_EQ(memoLesen(f.pfad).fehler, meldung);
        EXPECT_EQ(IniDatei(f.pfad).lesen(QStringLiteral("Anzeige"), QStringLiteral("Anzeige"),
                                         QStringLiteral("Error")),
                  QStringLiteral("Error"));
        EXPECT_FALSE(IniDatei(f.pfad).schreiben(QStringLiteral("Anzeige"),
                                                QStringLiteral("Anzeige"), QStringLiteral("3")));
        EXPECT_EQ(memoSchreiben(f.pfad, Memotext{}), meldung);
        EXPECT_EQ(dateiartVon(f.pfad), f.art);
    }
    // Also through a link.
    const QString link = ordner.file(QStringLiteral("link.nul"));
    ASSERT_TRUE(QFile::link(fifo, link));
    EXPECT_EQ(dateiLesen(link).art, Dateiart::Fifo);
    EXPECT_TRUE(memoSchreiben(link, Memotext{}).has_value());
    EXPECT_EQ(dateiartVon(fifo), Dateiart::Fifo);
}

} // namespace
} // namespace drehen
