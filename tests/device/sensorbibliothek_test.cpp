#include "device/sensorbibliothek.h"

#include "support/test_files.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

namespace drehen {
namespace {

TEST(Sensorbibliothek, LoadsFromTheProgramFolderAndReadsTheScenario) {
    test::ProgramFolder ordner;
    ordner.installSensorLibrary();
    ordner.writeScenario("produktid = 24577\nfirmwareversion = 105\n"
                         "kanal1.rohwert = 16777215\nkanal2.fehlercode = 2\n"
                         "kanal3.refstatus = 16\n");
    Messzustand z;
    Sensorbibliothek bibliothek;
    ASSERT_TRUE(bibliothek.laden(z, ordner.path()));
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
    EXPECT_FALSE(bibliothek.laden(z, ordner.path()));
    EXPECT_FALSE(z.BibliothekAktiv);
    bibliothek.sensorwert(z); // harmless without a library
}

TEST(Sensorbibliothek, MissingFunctionLeavesTheLibraryUnused) {
    test::ProgramFolder ordner;
    ordner.installSensorLibrary(QString::fromUtf8(test::testlibDir) +
                                QStringLiteral("/libtrelvanix_unvollstaendig.so"));
    Messzustand z;
    Sensorbibliothek bibliothek;
    EXPECT_TRUE(bibliothek.laden(z, ordner.path()));
    EXPECT_FALSE(z.BibliothekAktiv);
    bibliothek.install(z);
    bibliothek.sensorwert(z);
    bibliothek.refPunktAnfahren(z, 1);
    EXPECT_EQ(z.Geraetestatus, 0.0);
}

} // namespace
} // namespace drehen
