#include "readout/bildschirmausgabe.h"

#include <gtest/gtest.h>

namespace drehen {
namespace {

const QChar komma(QLatin1Char(','));
const QChar punkt(QLatin1Char('.'));
const QString praefix(16, QLatin1Char(' '));

TEST(Bildschirmausgabe, OffsetsInTheirOrderAndValuesKept) {
    Messzustand z;
    z.AnzeigeNachkommastellen = {3, 3, 3, 3};
    z.Achswert = {10.0, 20.0, 30.0};
    z.Werkzeugversatz = {1.5, 2.5};
    z.Setzversatz = {0.25, 0.5, 0.75};

    EXPECT_EQ(bildschirmausgabe(z, 0, 4.0, komma), praefix + "7,750");
    EXPECT_EQ(bildschirmausgabe(z, 1, 0.0, komma), praefix + "23,000");
    // Channel 3 never gets a tool offset.
    EXPECT_EQ(bildschirmausgabe(z, 2, 1.0, komma), praefix + "29,750");

    EXPECT_EQ(z.Uebernahmewert, (std::array<double, 3>{10.0, 20.0, 30.0}));
    EXPECT_DOUBLE_EQ(z.Achswert[0], 7.75);
    EXPECT_DOUBLE_EQ(z.Achswert[2], 29.75);
}

TEST(Bildschirmausgabe, TextFollowsDecimalsAndSeparator) {
    struct Fall {
        double wert;
        double stellen;
        QChar trenner;
        const char* text;
    };
    const std::vector<Fall> faelle = {
        {12.3456, 3, komma, "12,346"},    {12.3456, 3, punkt, "12.346"},
        {12.3456, 0, komma, "12"},        {12.3456, 2.5, komma, "12,35"},
        {12.3456, 3.5, komma, "12,3456"}, {-3.2, 3, komma, "-3,200"},
        {-0.0004, 3, komma, "0,000"},     {0.0, 3, komma, "0,000"},
    };
    for (const auto& f : faelle) {
        Messzustand z;
        z.AnzeigeNachkommastellen[0] = f.stellen;
        z.Achswert[0] = f.wert;
        EXPECT_EQ(bildschirmausgabe(z, 0, 0.0, f.trenner), praefix + f.text)
            << f.wert << " " << f.stellen;
    }
}

} // namespace
} // namespace drehen
