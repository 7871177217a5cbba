#include "readout/achsbefehle.h"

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

} // namespace
} // namespace drehen
