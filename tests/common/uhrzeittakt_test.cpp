#include "common/uhrzeittakt.h"

#include "support/test_clock.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace drehen {
namespace {

using namespace std::chrono_literals;

TEST(Uhrzeittakt, GermanShortTimeChangesTextOncePerMinute) {
    test::TestClock uhr;
    Uhrzeittakt takt(uhr, QLocale(QLocale::German, QLocale::Germany));
    EXPECT_FALSE(takt.zeigtSekunden());
    EXPECT_EQ(takt.neuerText(), " 15.12.26  08:30");
    uhr.advance(59s);
    EXPECT_EQ(takt.neuerText(), std::nullopt);
    uhr.advance(1s);
    EXPECT_EQ(takt.neuerText(), " 15.12.26  08:31");
    uhr.advance(24h);
    EXPECT_EQ(takt.neuerText(), " 16.12.26  08:31");
}

TEST(Uhrzeittakt, LocaleWithSecondsChangesTextEverySecond) {
    test::TestClock uhr;
    Uhrzeittakt takt(uhr, QLocale::c());
    ASSERT_TRUE(takt.zeigtSekunden());
    const auto erster = takt.neuerText();
    ASSERT_TRUE(erster);
    EXPECT_TRUE(erster->endsWith("08:30:00")) << erster->toStdString();
    uhr.advance(999ms);
    EXPECT_EQ(takt.neuerText(), std::nullopt);
    uhr.advance(1ms);
    EXPECT_TRUE(takt.neuerText().value_or(QString()).endsWith("08:30:01"));
}

TEST(Uhrzeittakt, NextCheckJustAfterTheNextSecondNeverLaterThanOne) {
    test::TestClock uhr;
    Uhrzeittakt takt(uhr, QLocale(QLocale::German, QLocale::Germany));
    const int voll = takt.msBisZurNaechstenPruefung();
    EXPECT_GT(voll, 1000);
    EXPECT_LE(voll, 1010);
    uhr.advance(999ms);
    EXPECT_GT(takt.msBisZurNaechstenPruefung(), 0);
    EXPECT_LE(takt.msBisZurNaechstenPruefung(), 10);
    // Before 1970 the second also turns at the whole second.
    test::TestClock frueh(QDateTime::fromMSecsSinceEpoch(-1500, QTimeZone::utc()));
    Uhrzeittakt alt(frueh, QLocale::c());
    EXPECT_GT(alt.msBisZurNaechstenPruefung(), 500);
    EXPECT_LE(alt.msBisZurNaechstenPruefung(), 510);
}

} // namespace
} // namespace drehen
