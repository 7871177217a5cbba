#include "common/laengentext.h"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace drehen {
namespace {

const QChar komma(QLatin1Char(','));

std::uint64_t bits(double wert) {
    return std::bit_cast<std::uint64_t>(wert);
}

TEST(Laengentext, ShowsMillimetresAsBeforeAndZollToFiveDecimals) {
    struct Fall {
        double mm;
        Einheit einheit;
        const char* text;
    };
    const Fall faelle[] = {
        {12.5, Einheit::Millimeter, "12,5"}, {0.1 + 0.2, Einheit::Millimeter, "0,3"},
        {25.4, Einheit::Zoll, "1"},          {12.7, Einheit::Zoll, "0,5"},
        {12.3456, Einheit::Zoll, "0,48605"}, {-1.0, Einheit::Zoll, "-0,03937"},
        {0.0001, Einheit::Zoll, "0"}, // rounds to zero: no minus, no decimals
        {-0.0001, Einheit::Zoll, "0"},       {1e20, Einheit::Zoll, "3,93700787401575E18"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(laengeText(f.mm, f.einheit, komma), QString::fromUtf8(f.text)) << f.mm;
    }
    EXPECT_EQ(laengeText(0.5, Einheit::Zoll, QLatin1Char('.')), "0.01969");
}

// A value shown and read back unchanged is the very same double; switching units cannot drift.
TEST(Laengentext, AShownValueReadsBackBitForBitInBothUnits) {
    const double werte[] = {12.3456, 0.1 + 0.2, -7.0001, 1234.56789, 1e-7, 9999.999, 0.0};
    for (double mm : werte) {
        for (Einheit e : {Einheit::Millimeter, Einheit::Zoll}) {
            const auto gelesen = laengeLesen(laengeText(mm, e, komma), e, komma, mm);
            ASSERT_TRUE(gelesen.has_value());
            EXPECT_EQ(bits(*gelesen), bits(mm)) << mm;
        }
    }
}

TEST(Laengentext, ATypedNumberIsInTheShownUnit) {
    struct Fall {
        const char* text;
        Einheit einheit;
        double bisher;
        std::optional<double> mm;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Fall faelle[] = {
        {"1", Einheit::Zoll, 0.0, 25.4},
        {"0,5", Einheit::Zoll, 0.0, 12.7},
        {"-2", Einheit::Zoll, 7.0, -50.8},
        {"0,48605", Einheit::Zoll, 12.3456, 12.3456},         // as shown: the stored value
        {"0,486050", Einheit::Zoll, 12.3456, 0.48605 * 25.4}, // retyped: what was typed
        {"12,5", Einheit::Millimeter, 3.0, 12.5},
        {"0,3", Einheit::Millimeter, 0.1 + 0.2, 0.1 + 0.2},
        {"abc", Einheit::Zoll, 5.0, std::nullopt},
        {"", Einheit::Millimeter, 0.0, std::nullopt},
        {"nan", Einheit::Millimeter, nan, std::nullopt}, // a non-finite value is never kept
    };
    for (const Fall& f : faelle) {
        const auto gelesen = laengeLesen(QString::fromUtf8(f.text), f.einheit, komma, f.bisher);
        ASSERT_EQ(gelesen.has_value(), f.mm.has_value()) << f.text;
        if (f.mm) {
            EXPECT_EQ(bits(*gelesen), bits(*f.mm)) << f.text;
        }
    }
}

} // namespace
} // namespace drehen
