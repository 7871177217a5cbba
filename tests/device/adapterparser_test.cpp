#include "device/adapterparser.h"

#include "support/stromteilung.h"

#include <gtest/gtest.h>

namespace drehen {
namespace {

using test::Ablauf;

struct Beschreiber {
    std::string operator()(const Adaptersatz& s) const {
        return "Satz " + s.text + " = " + s.buchstabe + ' ' + std::to_string(s.zaehler) +
               (s.impulse ? " / " + std::to_string(*s.impulse) : "");
    }
    std::string operator()(const Verworfen& v) const { return "Verworfen " + v.bytes; }
};

// Feeds the stream in the given pieces, checking after each that no more than a record is held.
Ablauf einspeisen(const std::vector<std::string_view>& stuecke) {
    Adapterparser parser;
    Ablauf ablauf;
    for (const auto stueck : stuecke) {
        std::vector<Adapterereignis> ereignisse;
        parser.einspeisen(stueck, ereignisse);
        test::anhaengen(ablauf, ereignisse, Beschreiber{});
        EXPECT_LE(parser.gehalteneBytes(), Adaptersatzhoechstlaenge);
    }
    return ablauf;
}

struct Fall {
    const char* name;
    std::string strom;
    Ablauf erwartet;
};

TEST(Adapterparser, FindsRecordsByContentHoweverTheStreamIsSplit) {
    const std::vector<Fall> faelle{
        {"a report with CR LF",
         "x12345;y500;z-3200;t1200;\r\n",
         {"Satz x12345; = x 12345", "Satz y500; = y 500", "Satz z-3200; = z -3200",
          "Satz t1200; = t 1200"}},
        {"upper case, every letter",
         "X12;Y-3;Z0;W7;T1200;P1;V102;",
         {"Satz X12; = x 12", "Satz Y-3; = y -3", "Satz Z0; = z 0", "Satz W7; = w 7",
          "Satz T1200; = t 1200", "Satz P1; = p 1", "Satz V102; = v 102"}},
        {"reports with LF, then with nothing between",
         "x1;y2;\nx3;y4;x5;",
         {"Satz x1; = x 1", "Satz y2; = y 2", "Satz x3; = x 3", "Satz y4; = y 4",
          "Satz x5; = x 5"}},
        {"blanks and line ends between records",
         " x1; \r\n\r\n y2;\n\r",
         {"Satz x1; = x 1", "Satz y2; = y 2"}},
        {"ten digits, leading zeros, minus zero",
         "x9999999999;y-9999999999;z0000000001;w-0;",
         {"Satz x9999999999; = x 9999999999", "Satz y-9999999999; = y -9999999999",
          "Satz z0000000001; = z 1", "Satz w-0; = w 0"}},
        {"unknown letter skipped", "a5;x1;", {"Verworfen a5;", "Satz x1; = x 1"}},
        {"no digits", "x;y-;z3;", {"Verworfen x;y-;", "Satz z3; = z 3"}},
        {"eleven digits", "x12345678901;y2;", {"Verworfen x12345678901;", "Satz y2; = y 2"}},
        {"cut by a stray byte",
         std::string("x12\x07") + "34;y5;",
         {"Verworfen x12\x07"
          "34;",
          "Satz y5; = y 5"}},
        {"cut by a line end: the rest of the count is no record",
         "x12\r\n34;y5;",
         {"Verworfen x1234;", "Satz y5; = y 5"}},
        {"cut by a blank", "x1 2;", {"Verworfen x12;"}},
        {"cut by the next letter", "x12y5;", {"Verworfen x12", "Satz y5; = y 5"}},
        {"sign twice, sign late, plus sign", "x--5;y1-2;z+3;", {"Verworfen x--5;y1-2;z+3;"}},
        {"decimal point", "x1.5;y2;", {"Verworfen x1.5;", "Satz y2; = y 2"}},
        {"bytes outside ASCII and NUL",
         std::string("\xff\0x1;", 5),
         {std::string("Verworfen \xff\0", 12), "Satz x1; = x 1"}},
        {"a box frame yields nothing",
         "X 12.345   Y-2.000    Z 0.500    ",
         {"Verworfen X12.345Y-2.000Z0.500"}},
        {"record not yet complete", "x1;y-123", {"Satz x1; = x 1"}},
        {"the speed's raw form, also at ten digits each",
         "T250000/4;t0/0;t9999999999/9999999999;",
         {"Satz T250000/4; = t 250000 / 4", "Satz t0/0; = t 0 / 0",
          "Satz t9999999999/9999999999; = t 9999999999 / 9999999999"}},
        {"a slash only once, after digits, in a speed without sign",
         "x1/2;t/2;t1/;t1/2/3;t-1/2;t1/12345678901;",
         {"Verworfen x1/2;t/2;t1/;t1/2/3;t-1/2;t1/12345678901;"}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        for (const auto& stuecke : test::aufteilungen(fall.strom)) {
            ASSERT_EQ(einspeisen(stuecke), fall.erwartet)
                << "in " << stuecke.size() << " pieces, the first " << stuecke.front().size()
                << " bytes long";
        }
    }
}

TEST(Adapterparser, ResetForgetsARecordBegun) {
    Adapterparser parser;
    std::vector<Adapterereignis> ereignisse;
    parser.einspeisen("x12", ereignisse);
    parser.zuruecksetzen();
    parser.einspeisen("34;y5;", ereignisse);
    Ablauf ablauf;
    test::anhaengen(ablauf, ereignisse, Beschreiber{});
    EXPECT_EQ(ablauf, (Ablauf{"Verworfen 34;", "Satz y5; = y 5"}));
}

// What the receive thread may ask the line to collect before it wakes: no byte more than the
// record begun needs, or a value would wait for the next report.
TEST(Adapterparser, KnowsHowManyBytesTheRecordBegunStillNeeds) {
    const std::vector<std::pair<std::string, std::size_t>> faelle{
        {"", 1},   {"x1;\r\n", 1}, {"x", 2}, {"X-", 2},   {"x-1", 1},
        {"x1", 1}, {"x1?", 1},     {"q", 1}, {"t12/", 2}, {"t12/3", 1},
    };
    for (const auto& [strom, erwartet] : faelle) {
        Adapterparser parser;
        std::vector<Adapterereignis> ereignisse;
        parser.einspeisen(strom, ereignisse);
        EXPECT_EQ(parser.fehlendeBytes(), erwartet) << '"' << strom << '"';
    }
}

// The raw form counts pulses within a time in microseconds; the setting says how many pulses a
// revolution gives.
TEST(Adapterparser, TheRawSpeedFormGivesRevolutionsPerMinute) {
    struct Drehzahlfall {
        std::int64_t mikrosekunden;
        std::int64_t impulse;
        int jeUmdrehung;
        std::optional<std::int64_t> drehzahl;
    };
    const std::vector<Drehzahlfall> faelle{
        {250000, 5, 1, 1200},    // 5 revolutions in a quarter second
        {250000, 10, 2, 1200},   // two magnets
        {60000000, 1, 1, 1},     // one a minute
        {3, 1, 1, 20000000},     // a very short time
        {750000, 1, 3, 27},      // 26.67, rounded
        {0, 0, 1, 0},            // standing still
        {0, 4, 1, std::nullopt}, // no time for pulses: no value
        {9999999999, 9999999999, 1, 60000000},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(drehzahlAusImpulsen(f.mikrosekunden, f.impulse, f.jeUmdrehung), f.drehzahl)
            << f.mikrosekunden << " µs, " << f.impulse << " pulses, " << f.jeUmdrehung;
    }
}

} // namespace
} // namespace drehen
