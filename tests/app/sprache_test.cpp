#include "app/sprache.h"

#include "app/ini_datei.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

namespace drehen {
namespace {

TEST(Sprache, AutomatischSpeaksEnglishOnlyForAnEnglishLocale) {
    struct Fall {
        Sprachwahl wahl;
        QLocale umgebung;
        Sprache erwartet;
    };
    const Fall faelle[] = {
        {Sprachwahl::Automatisch, QLocale(QLocale::English, QLocale::UnitedKingdom),
         Sprache::Englisch},
        {Sprachwahl::Automatisch, QLocale(QLocale::English, QLocale::UnitedStates),
         Sprache::Englisch},
        {Sprachwahl::Automatisch, QLocale::c(), Sprache::Deutsch},
        {Sprachwahl::Automatisch, QLocale(QLocale::German, QLocale::Austria), Sprache::Deutsch},
        {Sprachwahl::Automatisch, QLocale(QLocale::French, QLocale::France), Sprache::Deutsch},
        {Sprachwahl::Deutsch, QLocale(QLocale::English, QLocale::UnitedStates), Sprache::Deutsch},
        {Sprachwahl::English, QLocale::c(), Sprache::Englisch},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(spracheBestimmen(f.wahl, f.umgebung), f.erwartet)
            << f.umgebung.name().toStdString();
    }
}

TEST(Sprache, SettingsTextsAbsentOrUnknownAreAutomatisch) {
    EXPECT_EQ(sprachwahlAusText(QStringLiteral("English")), Sprachwahl::English);
    EXPECT_EQ(sprachwahlAusText(QStringLiteral(" english ")), Sprachwahl::English);
    EXPECT_EQ(sprachwahlAusText(QStringLiteral("Deutsch")), Sprachwahl::Deutsch);
    EXPECT_EQ(sprachwahlAusText(QStringLiteral("Automatisch")), Sprachwahl::Automatisch);
    EXPECT_EQ(sprachwahlAusText(QString()), Sprachwahl::Automatisch);
    EXPECT_EQ(sprachwahlAusText(QStringLiteral("Klingonisch")), Sprachwahl::Automatisch);
}

TEST(Sprache, ChoiceIsKeptInTheSettingsFileBesideTheOtherKeys) {
    test::ProgramFolder ordner;
    ordner.write(QStringLiteral("Velmaro_Drehen.ini"), "[Anzeige]\r\nAnzeige=2\r\n");
    IniDatei ini(ordner.file(QStringLiteral("Velmaro_Drehen.ini")));
    EXPECT_EQ(gespeicherteSprachwahl(ini), Sprachwahl::Automatisch);
    ASSERT_TRUE(sprachwahlSpeichern(ini, Sprachwahl::English));
    EXPECT_EQ(gespeicherteSprachwahl(ini), Sprachwahl::English);
    EXPECT_EQ(ini.lesen(QStringLiteral("Anzeige"), QStringLiteral("Sprache"), {}), "English");
    EXPECT_EQ(ini.lesen(QStringLiteral("Anzeige"), QStringLiteral("Anzeige"), {}), "2");
}

TEST(Sprache, NumbersFollowTheLanguageAndTheSystemWhereItSpeaksIt) {
    const QLocale c = QLocale::c();
    EXPECT_EQ(zahlenLocale(Sprache::Deutsch, c).decimalPoint(), ",");
    EXPECT_EQ(zahlenLocale(Sprache::Englisch, c).decimalPoint(), ".");
    const QLocale schweiz(QLocale::German, QLocale::Switzerland);
    EXPECT_EQ(zahlenLocale(Sprache::Deutsch, schweiz), schweiz);
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    EXPECT_EQ(zahlenLocale(Sprache::Englisch, deutsch).decimalPoint(), ".");
    const QLocale britisch(QLocale::English, QLocale::UnitedKingdom);
    EXPECT_EQ(zahlenLocale(Sprache::Englisch, britisch), britisch);
}

TEST(Sprache, EnglishManualWhereItLiesBesideTheGermanOne) {
    test::ProgramFolder ordner;
    const QString deutsch = ordner.file(QStringLiteral("handbuch.html"));
    ordner.write(QStringLiteral("handbuch.html"), "<html lang=\"de\">");
    EXPECT_EQ(handbuchInSprache(deutsch, Sprache::Englisch), deutsch); // no English one yet
    ordner.write(QStringLiteral("handbuch_en.html"), "<html lang=\"en\">");
    EXPECT_EQ(handbuchInSprache(deutsch, Sprache::Englisch),
              ordner.file(QStringLiteral("handbuch_en.html")));
    EXPECT_EQ(handbuchInSprache(deutsch, Sprache::Deutsch), deutsch);
    EXPECT_EQ(handbuchInSprache(QString(), Sprache::Englisch), QString());
}

} // namespace
} // namespace drehen
