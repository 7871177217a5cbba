#include "app/einstellungen.h"
#include "common/numbers.h"

#include "app/ini_datei.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

namespace drehen {
namespace {

TEST(Einstellungen, EveryKeyRoundTripsThroughSaveAndLoad) {
    test::ProgramFolder ordner;
    IniDatei ini(ordner.file(QStringLiteral("Velmaro_Drehen.ini")));
    ZuSpeichernde w;
    w.versionsinfo = {"Kommentar", "2.0", "1.0.92.0", "1.0.92.0"};
    w.anzeigemodus = "4";
    w.durchmesser = false;
    w.achsnamen = {"D", "Z", "Zo"};
    w.com = 7;
    w.schnittstelleninfo = "Auswertelektronik Ubrik verbunden!";
    w.zaehlrichtungen = {true, true, false, false, false, true};
    w.refverschiebung = {"1,5", "-2", "0"};
    w.periodenlaenge = {"0,001", "1", "0,5"};
    w.nachkommastellen = {"3", "2", "4"};
    w.geraetewahl = {Geraeteart::Adapter, 57600, {'w', 'x', 'z'}, 4};
    w.glaettung = {true, false, true};
    ASSERT_TRUE(einstellungenSchreiben(ini, w));

    const GeleseneEinstellungen e = einstellungenLesen(ini, u',');
    EXPECT_EQ(e.com, "7");
    EXPECT_EQ(e.anzeigemodus, "4");
    EXPECT_FALSE(e.durchmesser);
    EXPECT_EQ(e.achsnamen, w.achsnamen);
    EXPECT_EQ(e.zaehlrichtungen,
              (std::array<QString, 6>{"true", "true", "false", "false", "false", "true"}));
    EXPECT_EQ(e.refverschiebung, w.refverschiebung);
    EXPECT_EQ(e.periodenlaenge, w.periodenlaenge);
    EXPECT_EQ(e.nachkommastellen, w.nachkommastellen);
    EXPECT_EQ(ini.lesen("Info", "Firma", "Error"), "Kestrum UG (haftungsbeschränkt)");
    EXPECT_EQ(ini.lesen("Versionsinfo", "Dateiversion DLL", "Error"), "2.0");
    EXPECT_EQ(ini.lesen("Schnittstelle", "Info", "Error"), w.schnittstelleninfo);
    EXPECT_EQ(e.geraetewahl, w.geraetewahl);
    EXPECT_EQ(e.glaettung, w.glaettung);
    EXPECT_TRUE(ordner.read(QStringLiteral("Velmaro_Drehen.ini"))
                    .contains("Gl\xe4ttung X=1\r\nGl\xe4ttung Y=0\r\nGl\xe4ttung Z=1\r\n"));
    // The key name in Windows-1252, as the Windows version writes it.
    EXPECT_TRUE(ordner.read(QStringLiteral("Velmaro_Drehen.ini"))
                    .contains("Ger\xe4t=Adapter\r\nBaudrate=57600\r\nAdapterkanal 1=w\r\n"));
    EXPECT_EQ(ini.lesen("Schnittstelle", "Impulse je Umdrehung", "Error"), "4");

    w.geraetewahl.baudrate = BaudrateAutomatisch;
    ASSERT_TRUE(einstellungenSchreiben(ini, w));
    EXPECT_EQ(ini.lesen("Schnittstelle", "Baudrate", "Error"), "Automatisch");
    EXPECT_EQ(einstellungenLesen(ini, u',').geraetewahl, w.geraetewahl);
}

// Files of the Windows version name no device and read as the box; a value that is not one of
// the choices keeps its default rather than opening the line wrongly.
TEST(Einstellungen, TheDeviceKindBaudAndLettersReadWithTheirDefaults) {
    struct Fall {
        QByteArray schnittstelle;
        Geraetewahl erwartet;
    };
    const Geraetewahl box;
    const std::vector<Fall> faelle = {
        {"COM=7\r\n", box},
        {"Ger\xe4t=Selvane\r\n", box},
        {"Ger\xe4t=Box\r\nBaudrate=9600\r\n", {Geraeteart::Selvane, 9600, {'x', 'z', 'y'}}},
        {"GER\xc4T= adapter \r\n", {Geraeteart::Adapter, BaudrateAutomatisch, {'x', 'z', 'y'}}},
        {"Ger\xe4t=Adapter\r\nBaudrate=14400\r\n",
         {Geraeteart::Adapter, BaudrateAutomatisch, {'x', 'z', 'y'}}},
        {"Ger\xe4t=Adapter\r\nBaudrate=Automatisch\r\nImpulse je Umdrehung=12\r\n",
         {Geraeteart::Adapter, BaudrateAutomatisch, {'x', 'z', 'y'}, 12}},
        {"Impulse je Umdrehung=0\r\n", box},
        {"Impulse je Umdrehung=1001\r\n", box},
        {"Impulse je Umdrehung=zwei\r\n", box},
        {"Ger\xe4t=Adapter\r\nBaudrate=19200\r\nAdapterkanal 1=Y\r\nAdapterkanal 2=t\r\n"
         "Adapterkanal 3=wx\r\n",
         {Geraeteart::Adapter, 19200, {'y', 'z', 'y'}}},
    };
    for (const auto& f : faelle) {
        test::ProgramFolder ordner;
        ordner.write(QStringLiteral("Velmaro_Drehen.ini"), "[Schnittstelle]\r\n" + f.schnittstelle);
        const IniDatei ini(ordner.file(QStringLiteral("Velmaro_Drehen.ini")));
        EXPECT_EQ(einstellungenLesen(ini, u',').geraetewahl, f.erwartet)
            << f.schnittstelle.toStdString();
    }
}

TEST(Einstellungen, AbsentKeysReadAsErrorAndDiameterDefaultsOn) {
    struct Fall {
        QByteArray datei;
        bool durchmesser;
    };
    const std::vector<Fall> faelle = {
        {"", true},
        {"[Achse 1]\r\nDurchmesser=0\r\n", false},
        {"[Achse 1]\r\nDurchmesser=1\r\n", true},
        {"[Achse 1]\r\nDurchmesser=0x0\r\n", false},
        {"[Achse 1]\r\nDurchmesser=nein\r\n", true},
    };
    for (const auto& f : faelle) {
        test::ProgramFolder ordner;
        if (!f.datei.isEmpty()) {
            ordner.write(QStringLiteral("Velmaro_Drehen.ini"), f.datei);
        }
        const IniDatei ini(ordner.file(QStringLiteral("Velmaro_Drehen.ini")));
        const GeleseneEinstellungen e = einstellungenLesen(ini, u',');
        EXPECT_EQ(e.durchmesser, f.durchmesser) << f.datei.constData();
        EXPECT_EQ(e.anzeigemodus, "Error");
        EXPECT_EQ(e.periodenlaenge[0], "Error");
        EXPECT_EQ(e.glaettung, (std::array<bool, Achsanzahl>{})) << "smoothing is off by default";
    }
}

// A file written under one locale reads the same under another: "LANG=C.UTF-8" must not turn
// "0,005" into "Keine Zahl". A value with both separators is left for the check to refuse.
TEST(Einstellungen, NumbersReadTheSameUnderEveryLocale) {
    struct Fall {
        const char* geschrieben;
        QChar trenner;
        const char* gelesen;
        bool zahl;
    };
    const std::vector<Fall> faelle{
        {"0,005", u'.', "0.005", true}, {"0.005", u',', "0,005", true},
        {"0,005", u',', "0,005", true}, {"-1.5E-3", u',', "-1,5E-3", true},
        {"3", u'.', "3", true},         {"1.000,5", u',', "1.000,5", false},
    };
    for (const Fall& f : faelle) {
        test::ProgramFolder ordner;
        ordner.write(QStringLiteral("Velmaro_Drehen.ini"),
                     QByteArray("[Periodenl\xE4nge]\r\nPeriodenl\xE4nge X=") + f.geschrieben +
                         "\r\n[Referenzpunktverschiebung]\r\nReferenzpunktverschiebung Z=" +
                         f.geschrieben + "\r\n");
        const GeleseneEinstellungen e = einstellungenLesen(
            IniDatei(ordner.file(QStringLiteral("Velmaro_Drehen.ini"))), f.trenner);
        EXPECT_EQ(e.periodenlaenge[0], QString::fromLatin1(f.gelesen)) << f.geschrieben;
        EXPECT_EQ(e.refverschiebung[2], QString::fromLatin1(f.gelesen)) << f.geschrieben;
        EXPECT_EQ(parseNumber(e.periodenlaenge[0], f.trenner).has_value(), f.zahl) << f.geschrieben;
    }
}

TEST(Einstellungen, ComNumbers) {
    const std::vector<std::pair<QString, std::int32_t>> faelle = {
        {"3", 3}, {"0", 0}, {"Error", 0}, {"2.5", 0}, {"drei", 0}, {"-1", 0}, {"99999999999", 0}};
    for (const auto& [text, nummer] : faelle) {
        EXPECT_EQ(comNummer(text), nummer) << text.toStdString();
    }
}

TEST(Einstellungen, SaveIntoAFolderThatCannotBeWrittenStopsAtTheFirstKey) {
    test::ProgramFolder ordner;
    IniDatei ini(ordner.file(QStringLiteral("fehlt/Velmaro_Drehen.ini")));
    EXPECT_FALSE(einstellungenSchreiben(ini, ZuSpeichernde{}));
}

} // namespace
} // namespace drehen
