#include "readout/achsbefehle.h"

#include "common/numbers.h"

#include <gtest/gtest.h>

namespace drehen {
namespace {

const QChar komma(QLatin1Char(','));

// The shown value after the commands, as the next output computes it from an unchanged axis.
double gezeigt(const Messzustand& z, double achswert) {
    return achswert + z.Setzversatz[0];
}

TEST(Achsbefehle, SetZeroAndClearWorkOnTheShownValue) {
    Messzustand z;
    const double achswert = 12.345;
    z.Achswert[0] = achswert; // shown value, no offset yet

    EXPECT_FALSE(setzen(z, 0, QStringLiteral("0"), komma));
    EXPECT_DOUBLE_EQ(gezeigt(z, achswert), 0.0);

    z.Achswert[0] = gezeigt(z, achswert);
    EXPECT_FALSE(setzen(z, 0, QStringLiteral("100"), komma));
    EXPECT_DOUBLE_EQ(gezeigt(z, achswert), 100.0);

    z.Achswert[0] = -3.2;
    z.Setzversatz[0] = 0.0;
    nullen(z, 0);
    EXPECT_DOUBLE_EQ(-3.2 + z.Setzversatz[0], 0.0);

    z.Achswert[0] = 0.0;
    z.Setzversatz[0] = 7.0;
    nullen(z, 0);
    EXPECT_EQ(z.Setzversatz[0], 7.0); // exactly 0 changes nothing

    setzversatzLoeschen(z, 0);
    EXPECT_EQ(z.Setzversatz[0], 0.0);
}

TEST(Achsbefehle, SetRejectsWhatIsNoNumberOrOutOfRange) {
    struct Fall {
        const char* text;
        const char* meldung; // empty: accepted
    };
    const std::vector<Fall> faelle = {
        {"9999999", ""},
        {"-9999999,5", ""},
        {"10000000", "Zahl zu groß bitte neu eingeben !"},
        {"-10000000", "Zahl zu klein bitte neu eingeben !"},
        {"1.5", "Keine Zahl bitte neu eingeben !"},
        {"", "Keine Zahl bitte neu eingeben !"},
        {"abc", "Keine Zahl bitte neu eingeben !"},
    };
    for (const auto& f : faelle) {
        Messzustand z;
        z.Setzversatz[1] = 4.0;
        const auto meldung = setzen(z, 1, QString::fromUtf8(f.text), komma);
        EXPECT_EQ(meldung.value_or(QString()), QString::fromUtf8(f.meldung)) << f.text;
        if (meldung) {
            EXPECT_EQ(z.Setzversatz[1], 4.0) << f.text;
        }
    }
}

// The readout as the cycle would show it, in the unit and at the decimals of the unit.
QString anzeige(const Messzustand& z, const Anzeigekonfiguration& k, int achse, int stellenMm) {
    return formatFixed(inEinheit(anzeigewert(z, k, achse), k.einheit),
                       stellenIn(stellenMm, k.einheit), komma);
}

// A number typed in Zoll reads back as typed, and a readout in mm is the one before: the state
// stays in mm and only what is shown and typed is converted.
TEST(Achsfunktionen, TypedInchesReadBackAsTypedAndMmStayExact) {
    const std::vector<const char*> eingaben{"1",           "0,0001", "-3,9370", "12,3456",
                                            "393700,7874", "-0,5",   "9999999"};
    for (int achse = 0; achse < Achsanzahl; ++achse) {
        for (const bool ink : {false, true}) {
            for (const char* eingabe : eingaben) {
                SCOPED_TRACE(::testing::Message() << achse << ink << eingabe);
                Messzustand z;
                Anzeigekonfiguration k;
                k.inkrementell[static_cast<std::size_t>(achse)] = ink;
                const auto a = static_cast<std::size_t>(achse);
                const double roh = 17.125; // ABS value before the set offset, mm
                z.Achswert[a] = roh;
                k.einheit = Einheit::Zoll;
                ASSERT_FALSE(achseSetzen(z, k, achse, QString::fromUtf8(eingabe), komma));
                z.Achswert[a] = roh + z.Setzversatz[a]; // the next cycle
                const QString erwartet =
                    formatFixed(*parseNumber(QString::fromUtf8(eingabe), komma), 4, komma);
                EXPECT_EQ(anzeige(z, k, achse, 3), erwartet);
                // Back to mm: the readout is the mm value of the typed inches.
                k.einheit = Einheit::Millimeter;
                EXPECT_EQ(
                    anzeige(z, k, achse, 3),
                    formatFixed(*parseNumber(QString::fromUtf8(eingabe), komma) * 25.4, 3, komma));
            }
        }
    }
    EXPECT_EQ(inMillimeter(1.0, Einheit::Zoll), 25.4);
    EXPECT_EQ(stellenIn(3, Einheit::Zoll), 4);
    EXPECT_EQ(stellenIn(3, Einheit::Millimeter), 3);
}

// INK keeps its own zero beside the set offset; set, zero, clear and ½ act on the active mode's
// only, on every row.
TEST(Achsfunktionen, AbsAndInkKeepTheirOwnZeroOnEveryRow) {
    for (int achse = 0; achse < Achsanzahl; ++achse) {
        SCOPED_TRACE(achse);
        const auto a = static_cast<std::size_t>(achse);
        Messzustand z;
        Anzeigekonfiguration k;
        const double roh = 40.0; // axis value before the set offset
        auto zyklus = [&] { z.Achswert[a] = roh + z.Setzversatz[a]; };
        zyklus();
        ASSERT_FALSE(achseSetzen(z, k, achse, QStringLiteral("100"), komma)); // ABS 100
        zyklus();
        k.inkrementell[a] = true;
        EXPECT_EQ(anzeige(z, k, achse, 3), "100,000"); // INK starts where ABS is
        achseNullen(z, k, achse);
        zyklus();
        EXPECT_EQ(anzeige(z, k, achse, 3), "0,000");
        EXPECT_EQ(z.Setzversatz[a], 60.0); // ABS untouched
        z.Achswert[a] += 12.0;             // the slide moves 12 mm
        const double gefahren = z.Achswert[a];
        EXPECT_EQ(anzeige(z, k, achse, 3), "12,000");
        achseHalbieren(z, k, achse);
        EXPECT_EQ(anzeige(z, k, achse, 3), "6,000");
        k.inkrementell[a] = false;
        EXPECT_EQ(anzeige(z, k, achse, 3), "112,000"); // ABS as before
        k.inkrementell[a] = true;
        ASSERT_FALSE(achseSetzen(z, k, achse, QStringLiteral("-2,5"), komma));
        EXPECT_EQ(anzeige(z, k, achse, 3), "-2,500");
        achseLoeschen(z, k, achse); // CE in INK: counts from the ABS zero again
        EXPECT_EQ(anzeige(z, k, achse, 3), "112,000");
        EXPECT_EQ(z.Achswert[a], gefahren);
        EXPECT_EQ(z.Setzversatz[a], 60.0);

        k.inkrementell[a] = false; // ½ in ABS is one set offset step: CE undoes it
        achseHalbieren(z, k, achse);
        z.Achswert[a] = roh + 12.0 + z.Setzversatz[a];
        EXPECT_EQ(anzeige(z, k, achse, 3), "56,000");
        achseLoeschen(z, k, achse);
        z.Achswert[a] = roh + 12.0 + z.Setzversatz[a];
        EXPECT_EQ(anzeige(z, k, achse, 3), "52,000");
    }
}

TEST(Achsfunktionen, DistanceToGoCountsDownToTheTarget) {
    for (int achse = 0; achse < Achsanzahl; ++achse) {
        SCOPED_TRACE(achse);
        const auto a = static_cast<std::size_t>(achse);
        Messzustand z;
        Anzeigekonfiguration k;
        z.Achswert[a] = 10.0;
        ASSERT_FALSE(zielSetzen(z, k, achse, QStringLiteral("25"), komma));
        EXPECT_EQ(anzeige(z, k, achse, 3), "-15,000");
        z.Achswert[a] = 24.5;
        EXPECT_EQ(anzeige(z, k, achse, 3), "-0,500");
        k.inkrementell[a] = true; // the target holds in the active mode
        z.Inkversatz[a] = 1.0;
        EXPECT_EQ(anzeige(z, k, achse, 3), "0,500");
        k.einheit = Einheit::Zoll; // typed in inches, kept in mm
        ASSERT_FALSE(zielSetzen(z, k, achse, QStringLiteral("1"), komma));
        EXPECT_EQ(z.Ziel[a], 25.4);
        EXPECT_EQ(anzeige(z, k, achse, 3), "0,0039");
        zielLoeschen(z, achse);
        EXPECT_EQ(anzeige(z, k, achse, 3), "1,0039");
        EXPECT_EQ(zielSetzen(z, k, achse, QStringLiteral("x"), komma).value_or(QString()),
                  "Keine Zahl bitte neu eingeben !");
        EXPECT_FALSE(z.Ziel[a]);
    }
}

TEST(Achsfunktionen, ApproachIsNearWithinTheBandAndReachedAtZeroShown) {
    struct Fall {
        double rest;
        Einheit einheit;
        Annaeherung stufe;
        double anteil;
    };
    const std::vector<Fall> faelle{
        {5.0, Einheit::Millimeter, Annaeherung::Fern, 0.0},
        {-1.0, Einheit::Millimeter, Annaeherung::Fern, 0.0},
        {0.75, Einheit::Millimeter, Annaeherung::Nah, 0.25},
        {-0.25, Einheit::Millimeter, Annaeherung::Nah, 0.75},
        {0.0006, Einheit::Millimeter, Annaeherung::Nah, 0.9994},
        {0.00051, Einheit::Millimeter, Annaeherung::Nah, 0.99949},
        {0.00049, Einheit::Millimeter, Annaeherung::Erreicht, 1.0}, // shows 0,000
        {-0.0004, Einheit::Millimeter, Annaeherung::Erreicht, 1.0},
        {0.0, Einheit::Millimeter, Annaeherung::Erreicht, 1.0},
        {0.0013, Einheit::Zoll, Annaeherung::Nah, 0.9987},   // 0,0000512 in shows 0,0001
        {0.00254, Einheit::Zoll, Annaeherung::Nah, 0.99746}, // 0,0001 in
        {0.001, Einheit::Zoll, Annaeherung::Erreicht, 1.0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.rest);
        const Zielstand s = zielstandFuer(f.rest, 1.0, f.einheit, 3);
        EXPECT_EQ(s.stufe, f.stufe);
        EXPECT_NEAR(s.anteil, f.anteil, 1e-9);
    }
}

TEST(Achsfunktionen, TheTargetBandIsTypedInTheShownUnitAndKeptInMm) {
    struct Fall {
        const char* text;
        Einheit einheit;
        double band;         // mm afterwards
        const char* meldung; // empty: taken
    };
    const std::vector<Fall> faelle{
        {"2,5", Einheit::Millimeter, 2.5, ""},
        {"0,1", Einheit::Zoll, 2.54, ""},
        {"0,03937", Einheit::Zoll, 1.0, ""}, // how the default shows in Zoll: unchanged
        {"0", Einheit::Millimeter, 1.0, "Das Zielband muss größer als 0 sein !"},
        {"-1", Einheit::Zoll, 1.0, "Das Zielband muss größer als 0 sein !"},
        {"1E7", Einheit::Millimeter, 1.0, "Zahl zu groß bitte neu eingeben !"},
        {"1 mm", Einheit::Millimeter, 1.0, "Keine Zahl bitte neu eingeben !"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        Anzeigekonfiguration k;
        k.einheit = f.einheit;
        const auto meldung = zielbandSetzen(k, QString::fromUtf8(f.text), komma);
        EXPECT_EQ(meldung.value_or(QString()), QString::fromUtf8(f.meldung));
        EXPECT_EQ(k.zielband, f.band);
    }
}

} // namespace
} // namespace drehen
