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

namespace drehen {
namespace {

// nobody:nogroup on Debian; the numbers need no entry in the user database.
constexpr uid_t fremderBenutzer = 65534;
constexpr gid_t fremdeGruppe = 65534;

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
    ASSERT_TRUE(dateiErsetzenMit(pfad, [](QIODevice& ziel) { return ziel.write("neu") == 3; }));
    EXPECT_EQ(statusVon(pfad).st_uid, ::geteuid());
    EXPECT_EQ(ordner.read(QStringLiteral("neu.tol")), "neu");

    EXPECT_FALSE(dateiErsetzenMit(pfad, [](QIODevice& ziel) {
        ziel.write("halb");
        return false;
    }));
    EXPECT_EQ(ordner.read(QStringLiteral("neu.tol")), "neu");
}

} // namespace
} // namespace drehen
