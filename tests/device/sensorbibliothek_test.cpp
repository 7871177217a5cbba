#include "device/sensorbibliothek.h"

#include "app/programmform.h"
#include "support/test_files.h"
#include "support/test_paths.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace drehen {
namespace {

QStringList portabel(const test::ProgramFolder& ordner, bool demo = false) {
    return ablageorteBestimmen(Programmform::Portabel, ordner.path(), demo, {}).sensorbibliotheken;
}

TEST(Sensorbibliothek, LoadsFromTheProgramFolderAndReadsTheScenario) {
    test::ProgramFolder ordner;
    ordner.installSensorLibrary();
    ordner.writeScenario("produktid = 24577\nfirmwareversion = 105\n"
                         "kanal1.rohwert = 16777215\nkanal2.fehlercode = 2\n"
                         "kanal3.refstatus = 16\n");
    Messzustand z;
    Sensorbibliothek bibliothek;
    ASSERT_TRUE(bibliothek.laden(z, portabel(ordner)));
    ASSERT_TRUE(z.BibliothekAktiv);

    bibliothek.install(z);
    EXPECT_EQ(z.Geraetestatus, 1.0);
    EXPECT_EQ(z.ProduktId, 24577.0);
    EXPECT_EQ(z.Firmwareversion, 105.0);

    bibliothek.sensorwert(z);
    EXPECT_EQ(z.Rohwert[0].load(), 16777215.0);
    EXPECT_EQ(z.Fehlercode[1], 2.0);
    EXPECT_EQ(z.Refstatus[2].load(), 16.0);

    // A reference run on a channel the scenario leaves alone starts at once.
    bibliothek.refPunktAnfahren(z, 1);
    bibliothek.sensorwert(z);
    EXPECT_EQ(z.Refstatus[0].load(), 2.0);
    bibliothek.usbClose(z);
}

TEST(Sensorbibliothek, MissingFileIsReported) {
    test::ProgramFolder ordner;
    Messzustand z;
    Sensorbibliothek bibliothek;
    // The build folder is not on the search path, so nothing is found.
    EXPECT_FALSE(bibliothek.laden(z, portabel(ordner)));
    EXPECT_FALSE(z.BibliothekAktiv);
    bibliothek.sensorwert(z); // harmless without a library
}

TEST(Sensorbibliothek, MissingFunctionLeavesTheLibraryUnused) {
    test::ProgramFolder ordner;
    ordner.installSensorLibrary(QString::fromUtf8(test::testlibDir) +
                                QStringLiteral("/libtrelvanix_unvollstaendig.so"));
    Messzustand z;
    Sensorbibliothek bibliothek;
    EXPECT_TRUE(bibliothek.laden(z, portabel(ordner)));
    EXPECT_FALSE(z.BibliothekAktiv);
    bibliothek.install(z);
    bibliothek.sensorwert(z);
    bibliothek.refPunktAnfahren(z, 1);
    EXPECT_EQ(z.Geraetestatus, 0.0);
}

// An installed tree: the program in bin, the substitute library only in the demo folder.
TEST(Sensorbibliothek, InstalledFormLoadsTheSubstituteOnlyForTheDemo) {
    test::ProgramFolder wurzel;
    const QString bin = wurzel.file(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    ASSERT_TRUE(QDir().mkpath(wurzel.file(QStringLiteral("lib/velmaro-drehen/demo"))));
    ASSERT_TRUE(
        QFile::copy(QString::fromUtf8(test::binDir) + QStringLiteral("/libtrelvanix.so"),
                    wurzel.file(QStringLiteral("lib/velmaro-drehen/demo/libtrelvanix.so"))));
    const Benutzerumgebung umgebung{{}, wurzel.path(), {}};

    Messzustand ohneDemo;
    Sensorbibliothek echt;
    EXPECT_FALSE(echt.laden(
        ohneDemo,
        ablageorteBestimmen(Programmform::Installiert, bin, false, umgebung).sensorbibliotheken));
    EXPECT_FALSE(ohneDemo.BibliothekAktiv);

    Messzustand mitDemo;
    Sensorbibliothek demo;
    ASSERT_TRUE(demo.laden(
        mitDemo,
        ablageorteBestimmen(Programmform::Installiert, bin, true, umgebung).sensorbibliotheken));
    EXPECT_TRUE(mitDemo.BibliothekAktiv);
    EXPECT_EQ(demo.geladenAus(),
              wurzel.file(QStringLiteral("lib/velmaro-drehen/demo/libtrelvanix.so")));
}

} // namespace
} // namespace drehen
