#include "device/geraetediagnose.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drehen {
namespace {

using namespace std::chrono_literals;

TEST(Geraetediagnose, TheLineIsShownReadable) {
    const std::vector<std::pair<std::string, QString>> faelle{
        {"x12345;y-7;\r\n", "x12345;y-7;\\r\\n\n"},
        {std::string("J\0\xff\x7f\t\\", 6), "J\\x00\\xFF\\x7F\\t\\\\"},
        {"", ""},
    };
    for (const auto& [bytes, text] : faelle) {
        EXPECT_EQ(lesbar(bytes), text) << bytes;
    }
}

TEST(Geraetediagnose, TheRingKeepsTheLastBytesAcrossItsEnd) {
    Zeilenmitschnitt m;
    EXPECT_EQ(m.letzte(200), "");
    m.schreiben("abc");
    EXPECT_EQ(m.letzte(200), "abc");
    std::string lang;
    for (int i = 0; i < 1000; ++i) {
        lang += static_cast<char>('a' + i % 26);
    }
    m.schreiben(lang);
    EXPECT_EQ(m.letzte(200), lang.substr(lang.size() - 200));
    EXPECT_EQ(m.letzte(5000).size(), Zeilenmitschnitt::Groesse / 2);
    m.zuruecksetzen();
    EXPECT_EQ(m.letzte(200), "");
}

Zeitpunkt um(std::chrono::milliseconds t) {
    return Zeitpunkt{} + 1h + t;
}

void bericht(ReceiveCounters& z, std::size_t k, double roh, std::uint64_t anzahl, Zeitpunkt t) {
    z.kanaele[k].roh = roh;
    z.kanaele[k].berichte = anzahl;
    z.kanaele[k].zuletzt =
        std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

TEST(Geraetediagnose, ChannelsShowCountRateAndAgeFromTheCounters) {
    ReceiveCounters z;
    z.baud = 115200;
    z.bytesReceived = 4321;
    z.ungueltig = 3;
    Geraetewahl adapter;
    adapter.art = Geraeteart::Adapter;
    Diagnosemessung m;

    bericht(z, 0, -1234.0, 10, um(0ms));
    Diagnosestand s = m.messen(z, QStringLiteral("/dev/ttyUSB0"), adapter, um(40ms));
    EXPECT_EQ(s.geraetepfad, "/dev/ttyUSB0");
    EXPECT_EQ(s.art, Geraeteart::Adapter);
    EXPECT_EQ(s.baud, 115200);
    EXPECT_EQ(s.bytes, 4321U);
    EXPECT_EQ(s.ungueltig, std::optional<std::uint64_t>(3));
    EXPECT_EQ(s.kanaele[0].name, "x");
    EXPECT_EQ(s.kanaele[1].name, "z");
    EXPECT_EQ(s.kanaele[0].roh, -1234.0);
    EXPECT_EQ(s.kanaele[0].alter, 40ms);
    EXPECT_FALSE(s.kanaele[0].jeSekunde) << "not watched long enough";
    EXPECT_FALSE(s.kanaele[1].roh) << "nothing came for it";
    EXPECT_FALSE(s.kanaele[1].alter);

    bericht(z, 0, -1200.0, 35, um(990ms));
    s = m.messen(z, QStringLiteral("/dev/ttyUSB0"), adapter, um(1040ms));
    EXPECT_DOUBLE_EQ(*s.kanaele[0].jeSekunde, 25.0);
    EXPECT_EQ(s.kanaele[0].alter, 50ms);

    // Silent for three seconds: the rate falls to nothing, the age grows.
    s = m.messen(z, QStringLiteral("/dev/ttyUSB0"), adapter, um(4000ms));
    EXPECT_DOUBLE_EQ(*s.kanaele[0].jeSekunde, 0.0);
    EXPECT_EQ(s.kanaele[0].alter, 3010ms);

    // The port opened anew: the counters start over, and so do the rates.
    z.zuruecksetzen();
    bericht(z, 2, 5.0, 2, um(4100ms));
    s = m.messen(z, {}, Geraetewahl{}, um(4200ms));
    EXPECT_EQ(s.kanaele[2].name, "3") << "the box's channels have numbers";
    EXPECT_FALSE(s.ungueltig) << "a box's fill bytes are no fault";
    EXPECT_FALSE(s.kanaele[2].jeSekunde);
    EXPECT_EQ(s.baud, 0);
}

} // namespace
} // namespace drehen
