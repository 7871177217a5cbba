#include "readout/messzyklus.h"

#include "app/einstellungen.h"
#include "app/ini_datei.h"
#include "support/scripted_message_service.h"
#include "support/test_files.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <map>

namespace drehen {
namespace {

using test::ScriptedMessageService;

// Records what the cycle shows, as the main window would show it.
struct AnsichtProtokoll final : ZyklusAnsicht {
    QStringList status;
    int refFreigaben = 0;
    std::array<QString, 3> refText;
    std::array<QString, 3> gezeichnet;
    std::array<Darstellung, 3> darstellung{};
    std::array<bool, 3> fehlerleisteRot{};
    std::array<int, 3> auffrischungen{};
    std::array<int, 3> zeichnungen{};
    int layouts = 0;
    int periodenlaengenGesperrt = 0;
    QStringList portliste;
    int portdialoge = 0;

    void statusZeigen(const QString& text) override { status.append(text); }
    void refKnoepfeFreigeben() override { ++refFreigaben; }
    void refBeschriftungSetzen(int a, const QString& text) override { refText[idx(a)] = text; }
    void ziffernfeldAuffrischen(int a) override { ++auffrischungen[idx(a)]; }
    void fehlerZeigen(int a, const QString& text) override {
        gezeichnet[idx(a)] = text;
        fehlerleisteRot[idx(a)] = true;
        ++zeichnungen[idx(a)];
    }
    void wertZeigen(int a, const QString& zeile, Darstellung d) override {
        gezeichnet[idx(a)] = zeile.trimmed();
        darstellung[idx(a)] = d;
        if (d != Darstellung::Eingefroren) {
            fehlerleisteRot[idx(a)] = false;
        }
        ++zeichnungen[idx(a)];
    }
    void layoutAnpassen() override { ++layouts; }
    void periodenlaengenSperren() override { ++periodenlaengenGesperrt; }
    void portlisteErgaenzen(const QStringList& ports) override { portliste += ports; }
    void portdialogZeigen() override { ++portdialoge; }

    static std::size_t idx(int a) { return static_cast<std::size_t>(a); }
};

class MesszyklusTest : public ::testing::Test {
protected:
    MesszyklusTest() {
        for (auto& p : zustand.Achsparameter) {
            p.Periodenlaenge = 1.0;
        }
        zustand.AnzeigeNachkommastellen = {3, 3, 3, 3};
        // A device is there and announced, and the first run is over: nothing asks.
        zustand.BibliothekAktiv = true;
        zustand.Geraetestatus = 1.0;
        zustand.UsbVerbunden = -1;
        zustand.Zyklenzaehler = 1;
        zyklus.setLocale(QLocale(QLocale::German, QLocale::Germany));
    }

    void roh(std::array<double, 3> werte) {
        for (std::size_t k = 0; k < 3; ++k) {
            zustand.Rohwert[k] = werte[k];
        }
    }

    test::ProgramFolder ordner;
    IniDatei ini{ordner.file(QStringLiteral("Velmaro_Drehen.ini"))};
    Messzustand zustand;
    Anzeigekonfiguration konfiguration;
    Parametertexte parameter;
    ScriptedMessageService meldungen;
    QStringList gefundenePorts{QStringLiteral("COM3")};
    int portsuchen = 0;
    AnsichtProtokoll ansicht;
    Messzyklus zyklus{zustand, konfiguration, parameter,
                      ZyklusDienste{{},
                                    meldungen,
                                    [this] { return gespeicherterPort(ini); },
                                    [this] {
                                        ++portsuchen;
                                        return gefundenePorts;
                                    },
                                    {}},
                      ansicht};
};

TEST(Vorzeichenkorrektur, Wraps24BitCountsAboveTwoTo23) {
    const std::vector<std::pair<double, double>> faelle = {
        {0, 0}, {8388607, 8388607}, {8388608, 8388608}, {8388609, -8388607}, {16777215, -1}};
    for (const auto& [roh, erwartet] : faelle) {
        EXPECT_EQ(vorzeichenKorrigiert(roh), erwartet) << roh;
    }
}

TEST(Geraetetexte, FirmwareTextHasExactlyTwoDecimals) {
    // 106 and 1001 printed binary leftovers before ("1.06,00000000000001", "10.00,99999…").
    const std::vector<std::pair<double, const char*>> faelle = {
        {0, "0.00"},     {99, "0.99"},    {100, "1.00"},   {105, "1.05"},
        {106, "1.06"},   {123, "1.23"},   {1001, "10.01"}, {1234, "12.34"},
        {2999, "29.99"}, {-105, "-1.05"}, {105.4, "1.05"}};
    for (const auto& [firmware, text] : faelle) {
        EXPECT_EQ(versionstextFuer(firmware), QString::fromUtf8(text)) << firmware;
    }
    for (int firmware = 0; firmware <= 2999; ++firmware) {
        ASSERT_EQ(versionstextFuer(firmware), QStringLiteral("%1.%2")
                                                  .arg(firmware / 100)
                                                  .arg(firmware % 100, 2, 10, QLatin1Char('0')));
    }
}

TEST(Geraetetexte, PidAndModelTexts) {
    EXPECT_EQ(pidTextFuer(24577), "6001");
    EXPECT_EQ(pidTextFuer(63623), "F887");
    EXPECT_EQ(pidTextFuer(10), "000A");
    EXPECT_EQ(pidTextFuer(0x12345), "2345"); // only the last four digits

    EXPECT_EQ(geraetenameFuer(62166, "alt"), "Auswertelektronik Merrin");
    EXPECT_EQ(geraetenameFuer(24577, "alt"), "Auswertelektronik Ubrik");
    EXPECT_EQ(geraetenameFuer(4711, "alt"), "alt");
}

TEST(Fehlertabelle, TextsAndTheirDeviceConditions) {
    struct Fall {
        double code;
        double produktId;
        bool gezeigt;
        bool normal;
    };
    const std::vector<Fall> faelle = {
        {1, 62166, true, false}, {1, 63623, false, false}, {2, 63623, true, false},
        {3, 62166, true, false}, {3, 24577, false, false}, {5, 63623, true, false},
        {7, 63623, true, false}, {4, 62166, false, true},  {9, 63623, false, true},
        {0, 63623, false, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.code);
        EXPECT_EQ(fehlerGiltFuer(f.code, f.produktId), f.gezeigt);
        EXPECT_EQ(!fehlertextFuer(f.code).has_value(), f.normal);
    }
    EXPECT_EQ(*fehlertextFuer(3), "  Geschwindigkeitsfehler! ");
    EXPECT_EQ(*fehlertextFuer(2), "  Prüfsummenfehler! ");
}

TEST_F(MesszyklusTest, ScalesByPeriodLengthExceptForPreScaledDevice) {
    for (auto& p : zustand.Achsparameter) {
        p.Periodenlaenge = 0.5;
    }
    roh({1000, 16777215, 0});
    zustand.ProduktId = 63623;
    zyklus.lauf();
    EXPECT_EQ(ansicht.gezeichnet[0], "500,000");
    EXPECT_EQ(ansicht.gezeichnet[1], "-0,500");
    EXPECT_EQ(ansicht.periodenlaengenGesperrt, 0);

    zustand.ProduktId = produktIdSkaliert;
    roh({1000, 16777215, 0});
    zyklus.lauf();
    EXPECT_EQ(ansicht.gezeichnet[0], "1000,000");
    EXPECT_EQ(ansicht.gezeichnet[1], "-1,000");
    EXPECT_EQ(ansicht.periodenlaengenGesperrt, 1);
}

// The library's counts come afresh every cycle and are corrected there; the box's counts were
// corrected once by the receive thread and must read the same in every cycle until a new frame.
TEST_F(MesszyklusTest, TheBoxsCountsAreNotSignCorrectedAgain) {
    zustand.SeriellAktiv = true;
    roh({13222784, -1, 0});
    for (int lauf = 0; lauf < 3; ++lauf) {
        zyklus.lauf();
        EXPECT_EQ(ansicht.gezeichnet[0], "13222784,000") << lauf;
        EXPECT_EQ(ansicht.gezeichnet[1], "-1,000") << lauf;
    }
    EXPECT_EQ(zustand.Rohwert[0].load(), 13222784.0);
}

TEST_F(MesszyklusTest, DirectionThenSumThenDiameterThenShift) {
    roh({100, 10000, 2500});
    konfiguration.umkehr = {true, false, false};
    konfiguration.durchmesser = true;
    konfiguration.modus = Anzeigemodus::ZmitZoVerrechnet;
    zyklus.lauf();
    EXPECT_EQ(ansicht.gezeichnet[0], "-200,000");
    EXPECT_EQ(ansicht.gezeichnet[1], "12500,000");

    konfiguration.umkehr = {true, true, false};
    roh({100, 10000, 2500});
    zyklus.lauf();
    EXPECT_EQ(ansicht.gezeichnet[1], "-7500,000");

    // The shift comes after doubling and after the sum.
    parameter.Refverschiebung = {"1,5", "0,25", "0", "0"};
    zustand.Refstatus[0] = 16.0;
    zustand.Refstatus[1] = 16.0;
    roh({100, 10000, 2500});
    zyklus.lauf();
    EXPECT_EQ(ansicht.gezeichnet[0], "-198,500");
    EXPECT_EQ(ansicht.gezeichnet[1], "-7499,750");
}

TEST_F(MesszyklusTest, ReferenceCaptionsFollowTheStatus) {
    struct Schritt {
        double status;
        bool angefordert;
        const char* beschriftung;
    };
    const std::vector<Schritt> ablauf = {
        {0, false, "Ref1?"},   {0, true, "Ref1 anfahren"}, {2, true, "Ref1 anfahren"},
        {16, true, "Ref1 OK"}, {16, true, "Ref1 OK"},      {0, true, "Ref1 anfahren"},
        {0, true, "Ref1?"},
    };
    for (const auto& s : ablauf) {
        zustand.Refstatus[0] = s.status;
        zustand.RefAngefordert[0] = s.angefordert;
        zyklus.lauf();
        EXPECT_EQ(ansicht.refText[0], QString::fromUtf8(s.beschriftung)) << s.status;
    }
    // The paint box is refreshed once when the mark is found.
    EXPECT_EQ(ansicht.auffrischungen[0], 1);
}

TEST_F(MesszyklusTest, FoundMarkOnChannel3DoesNotRefreshItsPaintBox) {
    zustand.Refstatus[2] = 16.0;
    zyklus.lauf();
    EXPECT_EQ(ansicht.refText[2], "Ref3 OK");
    EXPECT_EQ(ansicht.auffrischungen[2], 0);
}

TEST_F(MesszyklusTest, ShiftTextThatIsNoNumberKeepsTheLastShift) {
    zustand.Refstatus[0] = 16.0;
    roh({10, 0, 0});
    parameter.Refverschiebung[0] = "2";
    zyklus.lauf();
    EXPECT_EQ(ansicht.gezeichnet[0], "12,000");
    parameter.Refverschiebung[0] = "-";
    roh({10, 0, 0});
    zyklus.lauf();
    EXPECT_EQ(ansicht.gezeichnet[0], "12,000");
    EXPECT_TRUE(meldungen.shown().empty());
}

TEST_F(MesszyklusTest, ErrorsShowTheirTextOrFreezeTheChannel) {
    zustand.ProduktId = 63623;
    roh({1000, 2000, 3000});
    zyklus.lauf();

    zustand.Fehlercode = {2, 1, 0};
    roh({1100, 2100, 3100});
    zyklus.lauf();
    EXPECT_EQ(ansicht.gezeichnet[0], "  Prüfsummenfehler! ");
    EXPECT_TRUE(ansicht.fehlerleisteRot[0]);
    // Supply error on a device that does not report it: channel 2 keeps its last value, drawn
    // as not current.
    EXPECT_EQ(ansicht.gezeichnet[1], "2000,000");
    EXPECT_EQ(ansicht.darstellung[1], Darstellung::Eingefroren);
    EXPECT_EQ(ansicht.darstellung[2], Darstellung::Aktuell);
    EXPECT_EQ(ansicht.gezeichnet[2], "3100,000");
    EXPECT_EQ(ansicht.layouts, 1);

    zyklus.lauf();
    EXPECT_EQ(ansicht.layouts, 1); // only a change of the error state lays out anew

    zustand.Fehlercode = {4, 9, 0};
    roh({1200, 2200, 3200});
    zyklus.lauf();
    EXPECT_EQ(ansicht.gezeichnet[0], "1200,000");
    EXPECT_FALSE(ansicht.fehlerleisteRot[0]);
    EXPECT_EQ(ansicht.gezeichnet[1], "2200,000");
    EXPECT_EQ(ansicht.darstellung[1], Darstellung::Aktuell);
    EXPECT_EQ(ansicht.layouts, 2);
}

TEST_F(MesszyklusTest, StaleLinkDrawsAllReadoutsAsNotCurrentWhileValuesGoOn) {
    roh({1000, 2000, 3000});
    zustand.SeriellAktiv = true;
    zustand.VerbindungVeraltet = true;
    zyklus.lauf();
    for (std::size_t a = 0; a < 3; ++a) {
        EXPECT_EQ(ansicht.darstellung[a], Darstellung::Veraltet) << a;
    }
    // Commands still work on the shown value.
    zustand.Setzversatz[0] = 5.0;
    zyklus.lauf();
    EXPECT_EQ(ansicht.gezeichnet[0], "1005,000");

    zustand.VerbindungVeraltet = false;
    zyklus.lauf();
    EXPECT_EQ(ansicht.darstellung[0], Darstellung::Aktuell);
}

// Values count as current only while a device delivers them; else the start's or the last
// counts stay, drawn grey.
TEST_F(MesszyklusTest, ReadoutsAreCurrentOnlyWhileADeviceDeliversValues) {
    struct Fall {
        const char* name;
        bool bibliothek;
        double geraetestatus;
        bool seriell;
        bool veraltet;
        Darstellung erwartet;
    };
    const std::vector<Fall> faelle = {
        {"no library, no box", false, 0.0, false, false, Darstellung::Veraltet},
        {"library without its device", true, 0.0, false, false, Darstellung::Veraltet},
        {"library with its device", true, 1.0, false, false, Darstellung::Aktuell},
        {"box with frames", false, 0.0, true, false, Darstellung::Aktuell},
        {"box silent", true, 1.0, true, true, Darstellung::Veraltet},
    };
    for (const auto& f : faelle) {
        zustand.BibliothekAktiv = f.bibliothek;
        zustand.Geraetestatus = f.geraetestatus;
        zustand.SeriellAktiv = f.seriell;
        zustand.VerbindungVeraltet = f.veraltet;
        zyklus.lauf();
        for (std::size_t a = 0; a < 3; ++a) {
            EXPECT_EQ(ansicht.darstellung[a], f.erwartet) << f.name << ", axis " << a;
        }
    }
}

// An adapter channel whose letter does not arrive is grey on its own; Z + Zo is as current as
// the older of its two channels.
TEST_F(MesszyklusTest, AChannelWithoutValuesGreysItsReadoutAndTheSumItIsIn) {
    roh({1000, 2000, 3000});
    zustand.KanalVeraltet = {false, false, true};
    zyklus.lauf();
    EXPECT_EQ(ansicht.darstellung,
              (std::array{Darstellung::Aktuell, Darstellung::Aktuell, Darstellung::Veraltet}));

    konfiguration.modus = Anzeigemodus::ZmitZoVerrechnet;
    zyklus.lauf();
    EXPECT_EQ(ansicht.darstellung[1], Darstellung::Veraltet);
    EXPECT_EQ(ansicht.darstellung[0], Darstellung::Aktuell);
}

TEST_F(MesszyklusTest, ValueTextFollowsEveryInputThatChangesIt) {
    roh({1000, 2000, 3000});
    zyklus.lauf();
    zyklus.lauf(); // unchanged: the text made once stands
    EXPECT_EQ(ansicht.gezeichnet[0], "1000,000");
    zustand.AnzeigeNachkommastellen[0] = 1;
    zyklus.lauf();
    EXPECT_EQ(ansicht.gezeichnet[0], "1000,0");
    zustand.Setzversatz[0] = -0.25;
    zyklus.lauf();
    EXPECT_EQ(ansicht.gezeichnet[0], "999,8");
    zyklus.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    zyklus.lauf();
    EXPECT_EQ(ansicht.gezeichnet[0], "999.8");
    zyklus.setNullpunktwert([](int achse) { return achse == 0 ? 1.0 : 0.0; });
    zyklus.lauf();
    EXPECT_EQ(ansicht.gezeichnet[0], "998.8");
}

TEST_F(MesszyklusTest, AnnouncesTheUsbDeviceOnce) {
    zustand.UsbVerbunden = 0;
    zustand.ProduktId = 24577;
    zustand.Firmwareversion = 105;
    zyklus.lauf();
    zyklus.lauf();
    EXPECT_EQ(ansicht.status, QStringList{"Auswertelektronik Ubrik verbunden!"});
    EXPECT_EQ(zustand.Geraeteinfo, "Auswertelektronik Ubrik: USB Version 1.05 PID 6001");
    EXPECT_EQ(ansicht.refFreigaben, 1);
    EXPECT_EQ(zustand.UsbVerbunden, -1);
}

TEST_F(MesszyklusTest, WithoutFirmwareVersionTheAnnouncementRepeats) {
    zustand.UsbVerbunden = 0;
    zustand.ProduktId = 62170;
    zyklus.lauf();
    zyklus.lauf();
    EXPECT_EQ(ansicht.status.size(), 2);
    EXPECT_EQ(zustand.UsbVerbunden, 0);
    EXPECT_TRUE(meldungen.shown().empty());
}

TEST_F(MesszyklusTest, FirstRunWithoutDeviceScansPortsAndAsks) {
    zustand.Geraetestatus = 0.0;
    zustand.UsbVerbunden = 0;
    zustand.Zyklenzaehler = 0;
    meldungen.answer(Answer::Yes);
    zyklus.lauf();
    ASSERT_EQ(meldungen.shown().size(), 1U);
    EXPECT_EQ(meldungen.shown()[0].text,
              "Ist eine Selvane an einer Seriellen Schnittstelle angeschlossen ?");
    EXPECT_EQ(meldungen.shown()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(ansicht.status, QStringList{"Kein Auswertegerät verbunden!"});
    EXPECT_EQ(ansicht.portliste, QStringList{"COM3"});
    EXPECT_EQ(ansicht.portdialoge, 1);

    zyklus.lauf(); // only the very first run asks
    EXPECT_EQ(meldungen.shown().size(), 1U);
}

// Whether a box answers on a saved port is known only later; the question then comes from the
// window (nachSelvaneFragen), so here only a port that does not open leads to it at once, with
// the status left saying why.
TEST_F(MesszyklusTest, ConfiguredPortIsOpenedWithoutQuestionUnlessItCannotBeOpened) {
    struct Fall {
        QByteArray datei;
        bool oeffnet;
        int geoeffnet;
        bool gefragt;
        bool keinGeraetGemeldet;
    };
    const std::vector<Fall> faelle = {
        {"[Schnittstelle]\r\nCOM=3\r\n", true, 1, false, false},
        {"[Schnittstelle]\r\nCOM=3\r\n", false, 1, true, false},
        {"[Schnittstelle]\r\nCOM=drei\r\n", true, 0, true, true},
        {"[Schnittstelle]\r\nCOM=2.5\r\n", true, 0, true, true},
    };
    for (const auto& f : faelle) {
        ordner.write(QStringLiteral("Velmaro_Drehen.ini"), f.datei);
        Messzustand z;
        AnsichtProtokoll a;
        int suchen = 0;
        int geoeffnet = 0;
        Messzyklus erster(z, konfiguration, parameter,
                          ZyklusDienste{{},
                                        meldungen,
                                        [&] { return gespeicherterPort(ini); },
                                        [&suchen] {
                                            ++suchen;
                                            return QStringList{};
                                        },
                                        [&] {
                                            ++geoeffnet;
                                            // As the link does: no port, no port number.
                                            if (!f.oeffnet) {
                                                z.ComClick = 0;
                                            }
                                            return f.oeffnet;
                                        }},
                          a);
        if (f.gefragt) {
            meldungen.answer(Answer::No);
        }
        erster.lauf();
        SCOPED_TRACE(f.datei.constData());
        EXPECT_EQ(geoeffnet, f.geoeffnet);
        EXPECT_EQ(suchen, f.gefragt ? 1 : 0);
        EXPECT_EQ(a.status.contains("Kein Auswertegerät verbunden!"), f.keinGeraetGemeldet);
        EXPECT_TRUE(meldungen.scriptUsedUp());
    }
}

TEST_F(MesszyklusTest, CycleCounterSaturates) {
    zustand.Zyklenzaehler = std::numeric_limits<std::int32_t>::max() - 1;
    zyklus.lauf();
    zyklus.lauf();
    EXPECT_EQ(zustand.Zyklenzaehler, std::numeric_limits<std::int32_t>::max());
}

} // namespace
} // namespace drehen

namespace drehen {
namespace {

// The sensor library's counts are smoothed in the cycle, on the axes that ask for it only.
TEST_F(MesszyklusTest, SmoothingCalmsTheJitteringAxisAndLeavesTheOthers) {
    zustand.Glaettung[0] = true;
    std::vector<double> x;
    std::vector<double> z;
    for (const double w : {1000.0, 1001.0, 999.0, 1000.0, 1001.0, 1000.0, 999.0, 1001.0}) {
        roh({w, w, 0.0});
        zyklus.lauf();
        x.push_back(zustand.Messwert[0]);
        z.push_back(zustand.Messwert[1]);
    }
    EXPECT_TRUE(std::all_of(x.begin() + 1, x.end(), [](double w) { return w == 1000.0; }))
        << "the jitter is gone";
    EXPECT_EQ(z,
              (std::vector<double>{1000.0, 1001.0, 999.0, 1000.0, 1001.0, 1000.0, 999.0, 1001.0}));
    zustand.Glaettung[0] = false;
    roh({999.0, 0.0, 0.0});
    zyklus.lauf();
    EXPECT_EQ(zustand.Messwert[0], 999.0) << "off: the count as it comes";
}

} // namespace
} // namespace drehen
