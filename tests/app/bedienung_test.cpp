#include "app/bedienung.h"

#include "app/ini_datei.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

namespace drehen {
namespace {

TEST(Bedienung, AbsentIsNoChoiceAndAChoiceRoundTrips) {
    test::ProgramFolder ordner;
    ordner.write(QStringLiteral("Velmaro_Drehen.ini"), "[Anzeige]\r\nAnzeige=3\r\n");
    IniDatei ini(ordner.file(QStringLiteral("Velmaro_Drehen.ini")));
    EXPECT_EQ(bedienungLesen(ini), std::nullopt);
    ASSERT_TRUE(bedienungSchreiben(ini, Bedienung::Touch));
    EXPECT_EQ(bedienungLesen(ini), Bedienung::Touch);
    EXPECT_EQ(ini.lesen(QStringLiteral("Anzeige"), QStringLiteral("Anzeige"), {}), "3");
    ASSERT_TRUE(bedienungSchreiben(ini, Bedienung::Maus));
    EXPECT_EQ(bedienungLesen(ini), Bedienung::Maus);
    ASSERT_TRUE(ini.schreiben(QStringLiteral("Anzeige"), QStringLiteral("Bedienung"), "Finger"));
    EXPECT_EQ(bedienungLesen(ini), Bedienung::Maus);
}

TEST(Bedienung, OfferedOnceOnSmallScreensOnly) {
    struct Fall {
        std::optional<Bedienung> gewaehlt;
        QSize bildschirm;
        bool angeboten;
    };
    const Fall faelle[]{
        {std::nullopt, {800, 480}, true},
        {std::nullopt, {1024, 600}, true},
        {std::nullopt, {1024, 768}, false},
        {std::nullopt, {1280, 600}, false},
        {std::nullopt, {}, false},
        {Bedienung::Maus, {800, 480}, false},
        {Bedienung::Touch, {800, 480}, false},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(touchAnbieten(f.gewaehlt, f.bildschirm), f.angeboten)
            << f.bildschirm.width() << "x" << f.bildschirm.height();
    }
}

} // namespace
} // namespace drehen
