#include "device/empfangsparser.h"

#include "support/stromteilung.h"

#include <gtest/gtest.h>
#include <sstream>
#include <tuple>

namespace drehen {
namespace {

// "X", "Y", "Z" each followed by a 10-character field.
std::string telegramm(std::string_view x, std::string_view y, std::string_view z) {
    return "X" + std::string(x) + "Y" + std::string(y) + "Z" + std::string(z);
}

const std::string gutesTelegramm = telegramm(" 12.345   ", "-2.000    ", " 0.5      ");
constexpr std::array<double, 3> gutesTelegrammWerte{12345.0, -2000.0, 500.0};

TEST(TelegrammAuswerten, CutsTheThreeNumbersAndRejectsWhatDoesNotParse) {
    using Werte = std::optional<std::array<double, 3>>;
    const std::vector<std::pair<std::string, Werte>> faelle{
        {gutesTelegramm, gutesTelegrammWerte},
        // Trailing blanks are zeros too: a whole number "7" followed by blanks would be 700000000.
        {telegramm("          ", "0000000001", "+7.0      "), std::array{0.0, 1000.0, 7000.0}},
        // Blanks in front of the sign become zeros: "0-1.500000" is no number.
        {telegramm(" -1.500   ", " 1        ", " 1        "), std::nullopt},
        {telegramm(" 1,5      ", " 1        ", " 1        "), std::nullopt},
        {telegramm(" 1E308    ", " 1        ", " 1        "), std::nullopt},
        {"X 1.0      Z 2.0      Y 3.0      ", std::nullopt},
        {"X 1.0      A 2.0      Z 3.0      ", std::nullopt},
        {"Q" + gutesTelegramm.substr(1), std::nullopt},
        {gutesTelegramm.substr(0, 32), std::nullopt},
        {gutesTelegramm + " ", std::nullopt},
    };
    for (const auto& [text, erwartet] : faelle) {
        EXPECT_EQ(telegrammAuswerten(text), erwartet) << '"' << text << '"';
    }
}

using test::Ablauf;
using test::aufteilungen;

std::string beschreibung(const Empfangsereignis& ereignis) {
    struct Beschreiber {
        std::string operator()(const Positionsdaten& d) const {
            std::ostringstream s;
            s << "Bild " << d.text << " = " << d.rohwerte[0] << ' ' << d.rohwerte[1] << ' '
              << d.rohwerte[2];
            return s.str();
        }
        std::string operator()(const Referenzmarke&) const { return "Marke"; }
        std::string operator()(const KennungEmpfangen&) const { return "Kennung"; }
        std::string operator()(const Verworfen& v) const { return "Verworfen " + v.bytes; }
    };
    return std::visit(Beschreiber{}, ereignis);
}

void anhaengen(Ablauf& ablauf, const std::vector<Empfangsereignis>& ereignisse) {
    test::anhaengen(ablauf, ereignisse, [](const auto& e) { return beschreibung(e); });
}

// Feeds the stream in the given pieces, checking after each that no more than a frame is held.
Ablauf einspeisen(std::string_view kennung, const std::vector<std::string_view>& stuecke) {
    Empfangsparser parser{std::string(kennung)};
    Ablauf ablauf;
    for (const auto stueck : stuecke) {
        std::vector<Empfangsereignis> ereignisse;
        parser.einspeisen(stueck, ereignisse);
        anhaengen(ablauf, ereignisse);
        EXPECT_LE(parser.gehalteneBytes(), static_cast<std::size_t>(Positionstelegrammlaenge));
    }
    return ablauf;
}

struct Fall {
    const char* name;
    std::string strom;
    Ablauf erwartet;
    std::string kennung = std::string(Kennungsantwort);
};

std::string bild(const std::string& text, double x, double y, double z) {
    std::ostringstream s;
    s << "Bild " << text << " = " << x << ' ' << y << ' ' << z;
    return s.str();
}

TEST(Empfangsparser, FindsItemsByContentHoweverTheStreamIsSplit) {
    const std::string a = gutesTelegramm;
    const std::string b = telegramm("-0.001    ", " 99999.999", "          ");
    // Blanks read as zeros, so an exponent fills its field.
    const std::string exponent = telegramm("0001.5E+02", "-0002.0E-3", "000001.0e1");
    const std::string bA = bild(a, 12345, -2000, 500);
    const std::string bB = bild(b, -1, 99999999, 0);
    const std::string unlesbar = telegramm(" 1,5      ", " 1        ", " 1        ");
    const std::vector<Fall> faelle{
        {"frame alone", a, {bA}},
        {"wake-up byte, then frame", "~" + a, {"Verworfen ~", bA}},
        {"back to back", a + b + a, {bA, bB, bA}},
        {"wake-up bytes back to back", "~" + a + "~" + b, {"Verworfen ~", bA, "Verworfen ~", bB}},
        {"garbage between",
         a + std::string("ab\0\xff", 4) + b,
         {bA, "Verworfen " + std::string("ab\0\xff", 4), bB}},
        {"CR LF after each", a + "\r\n" + b + "\r\n", {bA, "Verworfen \r\n", bB, "Verworfen \r\n"}},
        {"exponents are part of the frame",
         "E" + exponent,
         {"Marke", bild(exponent, 150000, -2, 10000)}},
        {"mark before a frame", "E" + a, {"Marke", bA}},
        {"wake-up byte, mark, frame", "~E" + b, {"Verworfen ~", "Marke", bB}},
        {"mark between frames", a + "E" + b, {bA, "Marke", bB}},
        {"reply between frames", a + "SLV-0192" + b, {bA, "Kennung", bB}},
        {"reply after a wake-up byte", "~SLV-0192", {"Verworfen ~", "Kennung"}},
        {"another box's reply", "SLV-0193" + a, {"Verworfen SLV-0193", bA}},
        {"start of the reply, then frame", "SLV-" + a, {"Verworfen SLV-", bA}},
        {"false X, then frame", "X12" + a, {"Verworfen X12", bA}},
        {"false X with a Y in place, then frame",
         "X0123456789Y" + a,
         {"Verworfen X0123456789Y", bA}},
        {"frame broken off, then frame", a.substr(0, 25) + b, {"Verworfen " + a.substr(0, 25), bB}},
        {"field that does not parse, then frame", unlesbar + a, {"Verworfen " + unlesbar, bA}},
        {"frame not yet complete", "~" + a.substr(0, 32), {"Verworfen ~"}},
        {"configured reply", "~ABCDEFGH" + a, {"Verworfen ~", "Kennung", bA}, "ABCDEFGH"},
        {"default reply when another is configured",
         "SLV-0192",
         {"Verworfen SLV-0192"},
         "ABCDEFGH"},
        {"reply of the wrong length is never recognised",
         "ABCDFGH" + a,
         {"Verworfen ABCDFGH", bA},
         "ABCDFGH"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        for (const auto& stuecke : aufteilungen(fall.strom)) {
            ASSERT_EQ(einspeisen(fall.kennung, stuecke), fall.erwartet)
                << "in " << stuecke.size() << " pieces, the first " << stuecke.front().size()
                << " bytes long";
        }
    }
}

TEST(Empfangsparser, ResetForgetsAPartialItem) {
    const std::string rest = gutesTelegramm.substr(20) + gutesTelegramm;
    const std::vector<std::tuple<std::string, std::string, Ablauf>> faelle{
        {gutesTelegramm.substr(0, 20),
         rest,
         {"Verworfen " + gutesTelegramm.substr(20), bild(gutesTelegramm, 12345, -2000, 500)}},
        {"SLV-01", "92", {"Verworfen 92"}},
    };
    for (const auto& [vorher, nachher, erwartet] : faelle) {
        Empfangsparser parser{std::string(Kennungsantwort)};
        std::vector<Empfangsereignis> ereignisse;
        parser.einspeisen(vorher, ereignisse);
        EXPECT_TRUE(ereignisse.empty());
        parser.zuruecksetzen();
        parser.einspeisen(nachher, ereignisse);
        Ablauf ablauf;
        anhaengen(ablauf, ereignisse);
        EXPECT_EQ(ablauf, erwartet) << vorher;
    }
}

// What the receive thread asks the line to collect before it wakes: exactly what the item begun
// still needs, so the last byte of a frame wakes it and no byte before.
TEST(Empfangsparser, KnowsHowManyBytesTheItemBegunStillNeeds) {
    const std::vector<std::pair<std::string, std::size_t>> faelle{
        {"", 1},
        {"~\r\n", 1}, // skipped: nothing begun
        {"X", 32},
        {"X 12.345   Y-2.0", 17},
        {"SLV", 5},          // the reply begun
        {"X 12.345   Q", 1}, // no frame after all: nothing held
    };
    for (const auto& [strom, erwartet] : faelle) {
        Empfangsparser parser{std::string(Kennungsantwort)};
        std::vector<Empfangsereignis> ereignisse;
        parser.einspeisen(strom, ereignisse);
        EXPECT_EQ(parser.fehlendeBytes(), erwartet) << '"' << strom << '"';
    }
}

// What a box of another make answered, from the bytes after the request however the reads cut
// them and wherever the wait for the reply ended.
TEST(Fremdantwort, IsTheEightCharactersBetweenTheFrames) {
    const std::string a = gutesTelegramm;
    const std::vector<std::pair<std::string, std::string>> faelle{
        {"ABC-9876", "ABC-9876"},
        {"~ABC-9876", "ABC-9876"},
        {"\r\nVX-77 R2\r\n", "VX-77 R2"},
        {a + "~ABC-9876~" + a.substr(0, 3), "ABC-9876"}, // the wait ended in the next frame
        {a + "ABC-9876" + a + a.substr(0, 20), "ABC-9876"},
        {"~ABC-9876~" + a + "~" + a + "~", "ABC-9876"},
        {a + "AEC-9876" + a, "AEC-9876"}, // an "E" is no mark here
        {"XYZ-1234", "XYZ-1234"},         // held as a frame's start to the end
        {"~ABC-987~~", "ABC-987~"},       // a reply may end in a lead-in byte
        {"~AB-98~", ""},                  // too short
        {a + "~" + a, ""},
        {"", ""},
        // Noise of a line at another rate: never a name, whatever letters it holds.
        {"\xE6J fJ AJ\x06\xFE", ""},
        {"J\x80"
         "fJ AJxyz",
         ""},
        {"\x01\x02\x03\x04\x05\x06\x07\x08", ""},
    };
    for (const auto& [strom, erwartet] : faelle) {
        for (const auto& stuecke : aufteilungen(strom)) {
            Empfangsparser parser{std::string(Kennungsantwort)};
            Fremdantwort antwort;
            antwort.beginnen();
            for (const auto stueck : stuecke) {
                std::vector<Empfangsereignis> ereignisse;
                parser.einspeisen(stueck, ereignisse);
                for (const auto& e : ereignisse) {
                    antwort.aufnehmen(e);
                }
            }
            ASSERT_EQ(antwort.kennung(parser.gehaltenerText()), erwartet)
                << '"' << strom << "\" in " << stuecke.size() << " pieces";
        }
    }
}

} // namespace
} // namespace drehen
