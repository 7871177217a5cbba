#include "common/rechenzeile.h"

#include <gtest/gtest.h>

#include <vector>

namespace drehen {
namespace {

constexpr QChar komma(u',');

struct Fall {
    const char16_t* ausdruck;
    std::optional<double> wert;
};

TEST(Rechenzeile, ComputesTimesAndDivideBeforePlusAndMinus) {
    const std::vector<Fall> faelle{
        {u"12,5", 12.5},
        {u"-3", -3.0},
        {u"2+3\u00D74", 14.0},
        {u"10\u22122\u22123", 5.0},
        {u"20\u00F74\u00F72", 2.5},
        {u"1\u2212-1", 2.0},
        {u"100\u00F78+0,5\u00D72", 13.5},
        {u"", std::nullopt},
        {u"5+", std::nullopt},
        {u"5\u00F70", std::nullopt},
        {u"1,2,3", std::nullopt},
        {u"1E3", std::nullopt},
        {u"1.5", std::nullopt}, // the other separator
        {u"1e300\u00D71e300", std::nullopt},
    };
    for (const Fall& f : faelle) {
        const QString text = QString::fromUtf16(f.ausdruck);
        EXPECT_EQ(ausdruckRechnen(text, komma), f.wert) << text.toStdString();
    }
}

TEST(Rechenzeile, KeysBuildTheLineAndRefuseWhatMakesNoSense) {
    Rechenzeile z(komma);
    z.trenner(); // "0,"
    z.ziffer(5);
    z.trenner(); // a second separator in one number is refused
    EXPECT_EQ(z.text(), QStringLiteral("0,5"));
    z.rechenzeichen(malZeichen);
    z.rechenzeichen(plusZeichen); // replaces the operator just typed
    z.vorzeichen();
    z.rechenzeichen(malZeichen); // not after a bare sign
    z.ziffer(2);
    EXPECT_EQ(z.text(), QString::fromUtf16(u"0,5+-2"));
    EXPECT_EQ(z.ergebnistext(), QStringLiteral("-1,5"));
    z.vorzeichen();
    EXPECT_EQ(z.text(), QString::fromUtf16(u"0,5+2"));
    z.zurueck();
    EXPECT_EQ(z.ergebnistext(), QString()); // incomplete
    z.loeschen();
    z.rechenzeichen(plusZeichen); // nothing to add to
    EXPECT_EQ(z.text(), QString());
}

TEST(Rechenzeile, EqualsHalfAndTheAxisValue) {
    Rechenzeile z(komma, QStringLiteral("7"));
    z.rechenzeichen(plusZeichen);
    z.zahlEinsetzen(QStringLiteral("-2,500"));
    EXPECT_TRUE(z.gleich());
    EXPECT_EQ(z.text(), QStringLiteral("4,5"));
    EXPECT_TRUE(z.halbieren());
    EXPECT_EQ(z.text(), QStringLiteral("2,25"));
    z.zahlEinsetzen(QStringLiteral("12,000")); // no operator pending: replaces
    EXPECT_EQ(z.text(), QStringLiteral("12,000"));

    Rechenzeile kaputt(komma, QString::fromUtf16(u"3\u00F70"));
    EXPECT_FALSE(kaputt.gleich());
    EXPECT_FALSE(kaputt.halbieren());
    EXPECT_EQ(kaputt.text(), QString::fromUtf16(u"3\u00F70"));
}

// A plain number goes to the box exactly as typed, so the box's own check judges it; only a
// calculation is replaced by its result.
TEST(Rechenzeile, HandsOverThePlainTextOrTheResult) {
    EXPECT_EQ(Rechenzeile(komma, QStringLiteral("0012,50")).uebernahmetext(),
              QStringLiteral("0012,50"));
    EXPECT_EQ(Rechenzeile(komma, QString()).uebernahmetext(), QString());
    EXPECT_EQ(Rechenzeile(komma, QString::fromUtf16(u"10\u00F74")).uebernahmetext(),
              QStringLiteral("2,5"));
    EXPECT_EQ(Rechenzeile(komma, QString::fromUtf16(u"10\u00F7")).uebernahmetext(), std::nullopt);
    EXPECT_EQ(Rechenzeile(QChar(u'.'), QString::fromUtf16(u"1.5\u00D72")).uebernahmetext(),
              QStringLiteral("3"));
}

} // namespace
} // namespace drehen
