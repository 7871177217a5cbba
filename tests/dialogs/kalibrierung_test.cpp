#include "dialogs/kalibrierung.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace drehen {
namespace {

constexpr QChar komma(u',');

TEST(Kalibrierung, PeriodLengthAndDirectionFromCountsAndDistance) {
    struct Fall {
        double zaehlschritte;
        double strecke;
        const char* text;
        bool umkehr;
    };
    const std::vector<Fall> faelle{
        {5000, 25.0, "0,005", false},    // a 5 µm scale over a 25 mm gauge block
        {-5000, 25.0, "0,005", true},    // it counts down where the readout should go up
        {-2000, -10.0, "0,005", false},  // moved the other way, typed as such
        {5003, 25.0, "0,004997", false}, // slack: as many decimals as the box holds
        {1270, 25.4, "0,02", false},     // an inch typed as mm
        {3, 100.0, "33,333333", false},  // nine characters, no more
        {1, -0.5, "0,5", true},          {7, 1e-6, "0,0000001", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        const auto ergebnis = kalibrieren(f.zaehlschritte, f.strecke, komma, 9);
        const auto* e = std::get_if<Kalibrierergebnis>(&ergebnis);
        ASSERT_NE(e, nullptr) << std::get<QString>(ergebnis).toStdString();
        EXPECT_EQ(e->periodentext, QString::fromUtf8(f.text));
        EXPECT_DOUBLE_EQ(e->periodenlaenge, std::abs(f.strecke / f.zaehlschritte));
        EXPECT_EQ(e->umkehr, f.umkehr);
    }
}

TEST(Kalibrierung, NothingToFindIsSaid) {
    struct Fall {
        double zaehlschritte;
        double strecke;
        const char* anfang;
    };
    const std::vector<Fall> faelle{
        {5000, 0.0, "Bitte die gefahrene Strecke"},
        {0, 25.0, "Seit „Nullen“ kam kein Zählschritt"},
        {1e9, 1.0, "Die Periodenlänge wäre kleiner"},
        {5000, std::numeric_limits<double>::infinity(), "Bitte die gefahrene Strecke"},
    };
    for (const Fall& f : faelle) {
        const auto ergebnis = kalibrieren(f.zaehlschritte, f.strecke, komma, 9);
        const auto* text = std::get_if<QString>(&ergebnis);
        ASSERT_NE(text, nullptr) << f.anfang;
        EXPECT_TRUE(text->startsWith(QString::fromUtf8(f.anfang))) << text->toStdString();
    }
}

TEST(Kalibrierung, ShortNumbersFitTheirBox) {
    EXPECT_EQ(kurzeZahl(0.001, komma, 9), "0,001");
    EXPECT_EQ(kurzeZahl(0.00123456789, QChar(u'.'), 9), "0.0012346");
    EXPECT_EQ(kurzeZahl(12.0, komma, 9), "12");
    EXPECT_EQ(kurzeZahl(99.9999999, komma, 5), "100");
}

} // namespace
} // namespace drehen
