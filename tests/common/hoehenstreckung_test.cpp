#include "common/hoehenstreckung.h"

#include <gtest/gtest.h>

namespace drehen {
namespace {

constexpr int mindest = 48;

struct Zeichnung {
    const char* name;
    std::vector<QRect> andere; // labels, panels, memos
    std::vector<QRect> ziele;  // buttons, boxes
    int hoehe;
};

std::vector<QRect> alle(const Zeichnung& z) {
    std::vector<QRect> a = z.andere;
    a.insert(a.end(), z.ziele.begin(), z.ziele.end());
    return a;
}

std::vector<QRect> gestreckt(const Hoehenstreckung& s, const std::vector<QRect>& orte) {
    std::vector<QRect> neu;
    for (const QRect& r : orte) {
        neu.push_back(s.abbilden(r));
    }
    return neu;
}

// Drawings as the windows have them: a box beside its label, boxes on a panel, rows with gaps,
// columns whose rows do not line up, a target high enough already.
const std::vector<Zeichnung> zeichnungen{
    {"BoxMitLabel", {{10, 14, 40, 18}}, {{60, 10, 120, 25}, {60, 45, 120, 25}}, 100},
    {"BoxenAufPanel",
     {{0, 5, 300, 30}, {0, 45, 300, 30}},
     {{10, 7, 90, 22}, {110, 7, 90, 22}, {10, 47, 90, 22}},
     90},
    {"VersetzteSpalten",
     {{0, 0, 50, 300}},
     {{60, 0, 80, 20}, {160, 10, 80, 30}, {60, 30, 80, 19}, {160, 200, 80, 60}},
     300},
    {"SchonGross", {{0, 0, 40, 20}}, {{50, 0, 100, 48}, {50, 60, 100, 80}}, 200},
};

TEST(Hoehenstreckung, EveryTargetReachesTheMinimumAndTheDrawingKeepsItsOrder) {
    for (const Zeichnung& z : zeichnungen) {
        SCOPED_TRACE(z.name);
        const std::vector<QRect> vorher = alle(z);
        const Hoehenstreckung s(vorher, z.ziele, z.hoehe, mindest);
        const std::vector<QRect> nachher = gestreckt(s, vorher);
        for (const QRect& ziel : gestreckt(s, z.ziele)) {
            EXPECT_GE(ziel.height(), mindest);
        }
        for (std::size_t i = 0; i < vorher.size(); ++i) {
            EXPECT_EQ(nachher[i].left(), vorher[i].left());
            EXPECT_EQ(nachher[i].width(), vorher[i].width());
            EXPECT_GE(nachher[i].height(), vorher[i].height());
            for (std::size_t j = 0; j < vorher.size(); ++j) {
                if (vorher[i].contains(vorher[j])) {
                    EXPECT_TRUE(nachher[i].contains(nachher[j])) << i << " " << j;
                }
                if (vorher[i].top() + vorher[i].height() <= vorher[j].top()) {
                    EXPECT_LE(nachher[i].top() + nachher[i].height(), nachher[j].top());
                }
            }
        }
        EXPECT_GE(s.abbilden(z.hoehe), z.hoehe);

        // Applied again, nothing moves.
        const std::vector<QRect> zieleNachher = gestreckt(s, z.ziele);
        const Hoehenstreckung nochmal(nachher, zieleNachher, s.abbilden(z.hoehe), mindest);
        EXPECT_EQ(gestreckt(nochmal, nachher), nachher);
    }
}

TEST(Hoehenstreckung, OnlyTheBandsOfSmallTargetsGrowGapsKeepTheirHeight) {
    const Zeichnung& z = zeichnungen[0];
    const Hoehenstreckung s(alle(z), z.ziele, z.hoehe, mindest);
    EXPECT_EQ(s.abbilden(z.ziele[0]), QRect(60, 10, 120, 48));
    // The label inside the box's band grows with it, in proportion: 14 + 4 * (48 / 25 - 1).
    EXPECT_EQ(s.abbilden(z.andere[0]), QRect(10, 18, 40, 34));
    // The gap of 10 below the first box stays 10.
    EXPECT_EQ(s.abbilden(z.ziele[1]), QRect(60, 68, 120, 48));
    EXPECT_EQ(s.abbilden(z.hoehe), 100 + 2 * (48 - 25));
    EXPECT_EQ(s.abbilden(-5), -5);
}

} // namespace
} // namespace drehen
