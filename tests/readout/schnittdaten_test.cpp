#include "readout/schnittdaten.h"

#include "readout/messzyklus.h"
#include "support/scripted_message_service.h"

#include <gtest/gtest.h>

namespace drehen {
namespace {

struct LeereAnsicht final : ZyklusAnsicht {
    void statusZeigen(const QString&) override {}
    void refKnoepfeFreigeben() override {}
    void refBeschriftungSetzen(int, const QString&) override {}
    void ziffernfeldAuffrischen(int) override {}
    void fehlerZeigen(int, const QString&) override {}
    void wertZeigen(int, const QString&, Darstellung) override {}
    void layoutAnpassen() override {}
    void periodenlaengenSperren() override {}
    void portlisteErgaenzen(const QStringList&) override {}
    void portdialogZeigen() override {}
};

const QChar komma(QLatin1Char(','));

// An adapter stream as the receive thread leaves it: counts in thousandths of a mm, four
// samples a second, the spindle at a known speed and the carriage at a known feed.
struct Fall {
    const char* name;
    bool durchmesser;
    double werkzeugX; // tool offset on X, mm
    double nullpunktX;
    bool zMitZo;
    Einheit einheit;
    double zJeTakt;  // counts of channel 2 per sample
    double zoJeTakt; // counts of channel 3 per sample
    const char* text;
};

TEST(Schnittdaten, FromTheStreamOfSpeedAndCountsAsTheReadoutShowsThem) {
    const std::vector<Fall> faelle{
        // A diameter of 25, Vc = π·25·1200/1000 = 94,2; 0,5 mm per 250 ms = 120 mm/min.
        {"Durchmesser", true, 0.0, 0.0, false, Einheit::Millimeter, 500, 0,
         "Vc = 94 m/min   F = 120 mm/min   f = 0,100 mm/U"},
        {"Radius", false, 0.0, 0.0, false, Einheit::Millimeter, 500, 0,
         "Vc = 188 m/min   F = 120 mm/min   f = 0,100 mm/U"},
        {"Werkzeug", true, 5.0, 0.0, false, Einheit::Millimeter, 250, 0,
         "Vc = 113 m/min   F = 60 mm/min   f = 0,050 mm/U"},
        {"Nullpunkt", true, 0.0, 15.0, false, Einheit::Millimeter, 250, 0,
         "Vc = 38 m/min   F = 60 mm/min   f = 0,050 mm/U"},
        {"Z+Zo", true, 0.0, 0.0, true, Einheit::Millimeter, 250, 250,
         "Vc = 94 m/min   F = 120 mm/min   f = 0,100 mm/U"},
        {"Zo ohne Summe", true, 0.0, 0.0, false, Einheit::Millimeter, 0, 250,
         "Vc = 94 m/min   F = 0 mm/min   f = 0,000 mm/U"},
        {"Zoll", true, 0.0, 0.0, false, Einheit::Zoll, 500, 0,
         "SFM = 309   F = 4,72 Zoll/min   f = 0,0039 Zoll/U"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Messzustand z;
        for (auto& p : z.Achsparameter) {
            p.Periodenlaenge = 0.001;
        }
        z.AnzeigeNachkommastellen = {3, 3, 3, 3};
        z.SeriellAktiv = true;
        z.Zyklenzaehler = 1;
        z.Werkzeugversatz[0] = f.werkzeugX;
        Anzeigekonfiguration k;
        k.durchmesser = f.durchmesser;
        k.modus = f.zMitZo ? Anzeigemodus::ZmitZoVerrechnet : Anzeigemodus::XZZo;
        k.einheit = f.einheit;
        Parametertexte parameter;
        test::ScriptedMessageService meldungen;
        LeereAnsicht ansicht;
        Messzyklus zyklus(z, k, parameter, ZyklusDienste{{}, meldungen, {}, {}, {}}, ansicht);
        zyklus.setNullpunktwert([&](int achse) { return achse == 0 ? f.nullpunktX : 0.0; });
        zyklus.setLocale(QLocale(QLocale::German, QLocale::Germany));

        // The cross slide at 12,5 mm shows a diameter of 25; at 25 mm in radius mode 50.
        z.Rohwert[0] = f.durchmesser ? 12500.0 : 25000.0;
        Schnittdatenrechner rechner;
        for (int takt = 0; takt < 12; ++takt) {
            z.Rohwert[1] = 1000.0 + f.zJeTakt * takt;
            z.Rohwert[2] = 2000.0 + f.zoJeTakt * takt;
            for (int lauf = 0; lauf < 25; ++lauf) { // 25 cycles of 10 ms
                zyklus.lauf();
            }
            rechner.abtasten(takt * 250, 1200.0, schnittlageAus(z, k));
        }
        ASSERT_TRUE(rechner.stand());
        EXPECT_EQ(schnittdatenText(*rechner.stand(), f.einheit, komma), f.text);
        EXPECT_EQ(drehzahlText(rechner.stand()->drehzahl), "n = 1200 min⁻¹");
    }
}

// At a steady speed whose counts jitter the shown speed stands; a change shows within a second.
TEST(Schnittdaten, SpeedStandsStillWhileJitteringAndFollowsAChange) {
    Schnittdatenrechner r;
    const Schnittlage lage{20.0, 0.0};
    const std::vector<double> zittern{1200, 1203, 1198, 1201, 1197, 1202, 1199, 1200};
    qint64 ms = 0;
    for (const double n : zittern) {
        r.abtasten(ms, n, lage);
        ms += 250;
        EXPECT_EQ(r.stand()->drehzahl, 1200.0) << n;
    }
    for (int takt = 0; takt < 4; ++takt) { // one second at 800
        r.abtasten(ms, 800.0, lage);
        ms += 250;
    }
    EXPECT_NEAR(r.stand()->drehzahl, 800.0, 800.0 * 0.05);
    for (int takt = 0; takt < 8; ++takt) {
        r.abtasten(ms, 800.0, lage);
        ms += 250;
    }
    EXPECT_NEAR(r.stand()->drehzahl, 800.0, 800.0 * 0.003 + 0.5);

    r.abtasten(ms, std::nullopt, lage); // no speed: nothing to show
    EXPECT_FALSE(r.stand());
    r.abtasten(ms + 250, 0.0, lage); // a standing spindle: no feed per revolution
    ASSERT_TRUE(r.stand());
    EXPECT_FALSE(r.stand()->vorschubJeUmdrehung);
    EXPECT_EQ(schnittdatenText(*r.stand(), Einheit::Millimeter, komma),
              "Vc = 0 m/min   F = 0 mm/min");
}

} // namespace
} // namespace drehen
