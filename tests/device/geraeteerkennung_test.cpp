#include "device/geraeteerkennung.h"

#include "support/stromteilung.h"

#include <gtest/gtest.h>

namespace drehen {
namespace {

constexpr auto Selvane = Geraeteart::Selvane;
constexpr auto Adapter = Geraeteart::Adapter;

const std::string boxbild = "X 12.345   Y-2.000    Z 0.500    ";
const std::string bericht = "x12345;y500;z-3200;t1200;\r\n";

std::string mal(int n, const std::string& text) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        s += text;
    }
    return s;
}

struct Fall {
    const char* name;
    Geraeteart gewaehlt;
    std::string strom;
    std::optional<Geraeteart> erwartet;
};

TEST(Geraeteerkennung, NamesTheOtherKindFromWhatArrivesHoweverTheStreamIsSplit) {
    const std::vector<Fall> faelle{
        {"adapter reports on a box line", Selvane, bericht, Adapter},
        {"upper case, nothing between", Selvane, "X1;Z2;X3;Z4;", Adapter},
        {"two records are not yet an adapter", Selvane, "x1;\r\nz2;\r\n", std::nullopt},
        {"box frames on a box line", Selvane, mal(5, "~" + boxbild), std::nullopt},
        {"garbage on a box line", Selvane, "x;y-;z1.5;q1;\xff\r\n", std::nullopt},
        {"box frames on an adapter line", Adapter, mal(3, "~" + boxbild), Selvane},
        {"the box's reply on an adapter line", Adapter, mal(3, "SLV-0192"), Selvane},
        {"two frames are not yet a box", Adapter, mal(2, boxbild), std::nullopt},
        {"adapter reports on an adapter line", Adapter, mal(5, bericht), std::nullopt},
        // Nine digits put "Y" and "Z" where a frame has them, but the fields are no numbers.
        {"upper-case records shaped like a frame", Adapter,
         mal(3, "X123456789;Y123456789;Z123456789;"), std::nullopt},
        {"the same records on a box line", Selvane, "X123456789;Y123456789;Z123456789;", Adapter},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        for (const auto& stuecke : test::aufteilungen(fall.strom)) {
            Geraeteerkennung erkennung(fall.gewaehlt, std::string(Kennungsantwort));
            for (const auto stueck : stuecke) {
                erkennung.einspeisen(stueck);
            }
            ASSERT_EQ(erkennung.gefunden(), fall.erwartet) << "in " << stuecke.size() << " pieces";
        }
    }
}

TEST(Geraeteerkennung, ResetStartsTheCountAfresh) {
    Geraeteerkennung erkennung(Selvane, std::string(Kennungsantwort));
    erkennung.einspeisen("x1;y2;z");
    erkennung.zuruecksetzen();
    erkennung.einspeisen("3;x4;y5;");
    EXPECT_EQ(erkennung.gefunden(), std::nullopt);
    erkennung.einspeisen("z6;");
    EXPECT_EQ(erkennung.gefunden(), Adapter);
}

} // namespace
} // namespace drehen
