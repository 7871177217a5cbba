#include "common/glaettung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <random>
#include <vector>

namespace drehen {
namespace {

// A scale moving at `schritt` counts a report whose count jitters by up to ±`rauschen`, more
// often by one than by two, as capacitive scales do.
struct Strom {
    double schritt = 0.0;
    int rauschen = 0;
    std::uint32_t saat = 7;

    std::vector<double> wahr(int berichte) const {
        std::vector<double> w;
        for (int n = 0; n < berichte; ++n) {
            w.push_back(1000.0 + schritt * n);
        }
        return w;
    }
    std::vector<double> roh(const std::vector<double>& wahr) const {
        std::mt19937 zufall(saat);
        std::discrete_distribution<int> verteilung({1, 3, 8, 3, 1}); // -2 .. +2
        std::vector<double> r;
        for (double w : wahr) {
            const int stoerung = std::clamp(verteilung(zufall) - 2, -rauschen, rauschen);
            r.push_back(w + stoerung);
        }
        return r;
    }
};

struct Fall {
    const char* name;
    Strom strom;
    double hoechsterAbstand; // from the true count, after the first reports
    bool ruhe;               // at rest: the count shown changes a tenth as often as the raw one
};

TEST(Glaettung, CalmsJitterAtRestAndFollowsMotionWithoutLag) {
    constexpr int berichte = 500;
    constexpr int anlauf = 5;
    // Slow motion through jitter may trail by less than a jump; clean or fast motion not at all.
    const std::vector<Fall> faelle{
        {"rest, +-1", {0.0, 1}, 1.0, true},
        {"rest, +-2", {0.0, 2}, 2.0, true},
        {"slow, 1 count a report", {1.0, 0}, 0.0, false},
        {"slow, 1 count a report, +-1", {1.0, 1}, Glaettung::Sprung, false},
        {"slow, 1 count in 3 reports", {1.0 / 3.0, 0}, 1.0, false},
        {"fast, 40 counts a report, +-2", {40.0, 2}, 2.0, false},
        {"fast backwards, 250 counts a report, +-1", {-250.0, 1}, 1.0, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto wahr = f.strom.wahr(berichte);
        const auto roh = f.strom.roh(wahr);
        Glaettung g;
        double abstand = 0.0;
        int wechsel = 0;
        int rohwechsel = 0;
        double voriger = std::numeric_limits<double>::quiet_NaN();
        for (int n = 0; n < berichte; ++n) {
            const double gezeigt = g.glaetten(roh[n]);
            if (n < anlauf) {
                voriger = gezeigt;
                continue;
            }
            rohwechsel += roh[n] != roh[n - 1] ? 1 : 0;
            // Motion beyond a jump is shown as sent: no lag at all.
            if (std::fabs(f.strom.schritt) >= Glaettung::Sprung) {
                EXPECT_EQ(gezeigt, roh[n]) << n;
            }
            abstand = std::max(abstand, std::fabs(gezeigt - std::round(wahr[n])));
            wechsel += gezeigt != voriger ? 1 : 0;
            voriger = gezeigt;
        }
        EXPECT_LE(abstand, f.hoechsterAbstand);
        if (f.ruhe) {
            EXPECT_LE(wechsel * 10, rohwechsel) << wechsel << " of " << rohwechsel;
        }
    }
}

TEST(Glaettung, AfterAStopTheCountComesToRestAtOnce) {
    Glaettung g;
    for (double w : {100.0, 200.0, 300.0, 400.0, 500.0}) {
        EXPECT_EQ(g.glaetten(w), w);
    }
    std::vector<double> gezeigt;
    for (double w : {501.0, 499.0, 500.0, 501.0, 500.0, 499.0, 500.0, 501.0, 500.0}) {
        gezeigt.push_back(g.glaetten(w));
    }
    // At most one step to settle, then still.
    EXPECT_TRUE(std::all_of(gezeigt.begin() + 2, gezeigt.end(),
                            [&](double w) { return w == gezeigt.back(); }));
    EXPECT_LE(std::fabs(gezeigt.back() - 500.0), 1.0);
}

// Never a count that lies outside what the last reports said, whatever they said.
TEST(Glaettung, NeverShowsACountOutsideTheRangeOfTheReportsItWasMadeFrom) {
    std::mt19937 zufall(11);
    std::uniform_int_distribution<int> art(0, 3);
    std::uniform_int_distribution<int> stoerung(-3, 3);
    Glaettung g;
    std::deque<double> letzte;
    double lage = 0.0;
    for (int n = 0; n < 20000; ++n) {
        switch (art(zufall)) {
        case 0:
            lage += stoerung(zufall) * 100.0;
            break;
        case 1:
            lage += 1.0;
            break;
        default:
            break;
        }
        const double roh = lage + stoerung(zufall);
        letzte.push_back(roh);
        if (letzte.size() > Glaettung::Fenster) {
            letzte.pop_front();
        }
        const double gezeigt = g.glaetten(roh);
        const auto [kleinster, groesster] = std::minmax_element(letzte.begin(), letzte.end());
        ASSERT_GE(gezeigt, *kleinster) << n;
        ASSERT_LE(gezeigt, *groesster) << n;
    }
}

TEST(Glaettung, ANonNumberPassesAndStartsAnew) {
    Glaettung g;
    g.glaetten(10.0);
    g.glaetten(11.0);
    EXPECT_TRUE(std::isnan(g.glaetten(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(g.glaetten(500.0), 500.0);
    EXPECT_EQ(g.glaetten(501.0), 500.0); // at rest again from here
    g.zuruecksetzen();
    EXPECT_EQ(g.glaetten(-7.0), -7.0);
}

} // namespace
} // namespace drehen
