#include "common/numbers.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace drehen {
namespace {

constexpr QChar comma(u',');
constexpr QChar point(u'.');

std::string show(const QString& s) {
    return s.toStdString();
}

// ---------------------------------------------------------------------------------------------
// parseNumber

struct ParseCase {
    const char16_t* text;
    char16_t separator;
    std::optional<double> expected;
};

TEST(ParseNumber, AcceptsTheUsersNotationWithEitherSeparator) {
    const std::vector<ParseCase> cases = {
        {u"0", u',', 0.0},
        {u"12,5", u',', 12.5},
        {u"12.5", u'.', 12.5},
        {u"-2,5", u',', -2.5},
        {u"+2,5", u',', 2.5},
        {u"5,", u',', 5.0},
        {u",5", u',', 0.5},
        {u"-,5", u',', -0.5},
        {u"5.", u'.', 5.0},
        {u".5", u'.', 0.5},
        {u"007", u',', 7.0},
        {u"  3,25  ", u',', 3.25},
        {u"\t3,25\t ", u',', 3.25},
        {u"1e3", u',', 1000.0},
        {u"1E3", u',', 1000.0},
        {u"1,5E+2", u',', 150.0},
        {u"1,5e-2", u',', 0.015},
        {u"-1.5E-2", u'.', -0.015},
        {u",5E1", u',', 5.0},
        {u"5,E1", u',', 50.0},
        {u"1e0", u',', 1.0},
        {u"1e007", u',', 1e7},
        {u"0,1", u',', 0.1},
        {u"123456789012345678", u',', 123456789012345678.0},
        {u"1,7976931348623157e308", u',', std::numeric_limits<double>::max()},
        {u"-0", u',', -0.0},
        // Underflow is not an error: the value becomes (nearly) zero.
        {u"1e-400", u',', 0.0},
    };
    for (const ParseCase& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(show(text) + " sep " + static_cast<char>(c.separator));
        const std::optional<double> got = parseNumber(text, QChar(c.separator));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, *c.expected);
    }
}

TEST(ParseNumber, RejectsEverythingElse) {
    const std::vector<ParseCase> cases = {
        {u"", u',', std::nullopt},
        {u" ", u',', std::nullopt},
        {u"\t  ", u',', std::nullopt},
        {u"12.5", u',', std::nullopt},    // the other separator
        {u"12,5", u'.', std::nullopt},    // the other separator
        {u"1.234,5", u',', std::nullopt}, // thousands separator
        {u"1,234.5", u'.', std::nullopt}, // thousands separator
        {u"1 234", u',', std::nullopt},   // blank inside
        {u"1,2,3", u',', std::nullopt},   // two separators
        {u",", u',', std::nullopt},
        {u"-", u',', std::nullopt},
        {u"+", u',', std::nullopt},
        {u"-,", u',', std::nullopt},
        {u"--1", u',', std::nullopt},
        {u"+-1", u',', std::nullopt},
        {u"- 1", u',', std::nullopt},
        {u"abc", u',', std::nullopt},
        {u"12a", u',', std::nullopt},
        {u"a12", u',', std::nullopt},
        {u"1e", u',', std::nullopt},
        {u"1E+", u',', std::nullopt},
        {u"1e-", u',', std::nullopt},
        {u"e5", u',', std::nullopt},
        {u",e5", u',', std::nullopt},
        {u"1e5,5", u',', std::nullopt},
        {u"1e 5", u',', std::nullopt},
        {u"1 e5", u',', std::nullopt},
        {u"1e5e5", u',', std::nullopt},
        {u"inf", u',', std::nullopt},
        {u"-INF", u',', std::nullopt},
        {u"infinity", u',', std::nullopt},
        {u"nan", u',', std::nullopt},
        {u"NAN", u',', std::nullopt},
        {u"0x10", u',', std::nullopt},
        {u"0x1p3", u'.', std::nullopt},
        {u"\u0661\u0662", u',', std::nullopt}, // Arabic-Indic digits are not ASCII digits
        {u"\u00a012", u',', std::nullopt},     // no-break space is not a blank
        {u"12\n", u',', std::nullopt},
        {u"1d5", u',', std::nullopt},
    };
    for (const ParseCase& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(show(text) + " sep " + static_cast<char>(c.separator));
        EXPECT_FALSE(parseNumber(text, QChar(c.separator)).has_value());
        EXPECT_FALSE(parseLongNumber(text, QChar(c.separator)).has_value());
    }
}

TEST(ParseNumber, ValuesBeyondTheDoubleRangeAreNotNumbers) {
    EXPECT_FALSE(parseNumber(u"1e400", comma).has_value());
    EXPECT_FALSE(parseNumber(u"-1e400", comma).has_value());
    EXPECT_FALSE(parseNumber(u"1,8e308", comma).has_value());
    EXPECT_FALSE(parseNumber(u"1.8e308", point).has_value());
    EXPECT_FALSE(parseNumber(u"100000000000000000000000000000000000000000000000000000000000000000"
                             u"000000000000000000000000000000000000000000000000000000000000000000"
                             u"000000000000000000000000000000000000000000000000000000000000000000"
                             u"000000000000000000000000000000000000000000000000000000000000000000"
                             u"000000000000000000000000000000000000000000000000000000000000000000",
                             comma)
                     .has_value());
}

TEST(ParseNumber, NegativeZeroKeepsItsSign) {
    const std::optional<double> got = parseNumber(u"-0,0", comma);
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(std::signbit(*got));
}

TEST(ParseNumber, DoesNotDependOnTheProcessLocale) {
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr ||
                        std::setlocale(LC_ALL, "de_DE") != nullptr;
    EXPECT_EQ(parseNumber(u"1.5", point), 1.5);
    EXPECT_EQ(parseNumber(u"1,5", comma), 1.5);
    EXPECT_EQ(parseLongNumber(u"1.5", point), 1.5L);
    EXPECT_EQ(parseLongNumber(u"1,5", comma), 1.5L);
    EXPECT_FALSE(parseNumber(u"1,5", point).has_value());
    EXPECT_EQ(formatGeneral(1.5, point), u"1.5");
    EXPECT_EQ(formatFixed(1.5, 2, point), u"1.50");
    std::setlocale(LC_ALL, previous.c_str());
    if (!german) {
        GTEST_LOG_(INFO) << "no German C locale installed; checked in the current locale only";
    }
}

// ---------------------------------------------------------------------------------------------
// parseLongNumber

TEST(ParseLongNumber, KeepsExtendedPrecision) {
    static_assert(std::numeric_limits<long double>::digits > std::numeric_limits<double>::digits,
                  "long double must be wider than double on this platform");
    const std::optional<long double> wide = parseLongNumber(u"0,1", comma);
    const std::optional<double> narrow = parseNumber(u"0,1", comma);
    ASSERT_TRUE(wide.has_value());
    ASSERT_TRUE(narrow.has_value());
    EXPECT_EQ(*wide, 0.1L);
    EXPECT_NE(*wide, static_cast<long double>(*narrow));

    EXPECT_EQ(parseLongNumber(u"359.999", point), 359.999L);
    EXPECT_EQ(parseLongNumber(u" -0,00001 ", comma), -0.00001L);
    EXPECT_EQ(parseLongNumber(u"1,5E+2", comma), 150.0L);
    EXPECT_EQ(parseLongNumber(u"12345678901234567,5", comma), 12345678901234567.5L);
}

TEST(ParseLongNumber, RangeIsThatOfLongDouble) {
    // 1e400 fits into long double (it overflows only double).
    EXPECT_EQ(parseLongNumber(u"1e400", comma), 1e400L);
    EXPECT_FALSE(parseLongNumber(u"1e5000", comma).has_value());
    EXPECT_FALSE(parseLongNumber(u"-1e5000", comma).has_value());
}

// ---------------------------------------------------------------------------------------------
// parseWholeNumber

struct WholeCase {
    const char16_t* text;
    std::optional<long long> expected;
};

TEST(ParseWholeNumber, Table) {
    const std::vector<WholeCase> cases = {
        {u"0", 0},
        {u"7", 7},
        {u"007", 7},
        {u"-12", -12},
        {u"+12", 12},
        {u"-0", 0},
        {u"  42\t", 42},
        {u"9223372036854775807", std::numeric_limits<long long>::max()},
        {u"-9223372036854775808", std::numeric_limits<long long>::min()},
        {u"00000000000000000000000001", 1},
        {u"9223372036854775808", std::nullopt},
        {u"-9223372036854775809", std::nullopt},
        {u"99999999999999999999", std::nullopt},
        {u"", std::nullopt},
        {u"  ", std::nullopt},
        {u"-", std::nullopt},
        {u"+", std::nullopt},
        {u"--1", std::nullopt},
        {u"1 2", std::nullopt},
        {u"- 1", std::nullopt},
        {u"1,0", std::nullopt},
        {u"1.0", std::nullopt},
        {u"1e3", std::nullopt},
        {u"0x10", std::nullopt},
        {u"abc", std::nullopt},
        {u"\u0661", std::nullopt},
    };
    for (const WholeCase& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(show(text));
        EXPECT_EQ(parseWholeNumber(text), c.expected);
    }
}

// ---------------------------------------------------------------------------------------------
// formatGeneral

struct GeneralCase {
    double value;
    const char16_t* comma;
    const char16_t* point;
};

TEST(FormatGeneral, Table) {
    const std::vector<GeneralCase> cases = {
        {0.0, u"0", u"0"},
        {-0.0, u"0", u"0"},
        {12.5, u"12,5", u"12.5"},
        {0.1, u"0,1", u"0.1"},
        {0.3, u"0,3", u"0.3"},
        {0.1 + 0.2, u"0,3", u"0.3"},
        {1.0 / 3.0, u"0,333333333333333", u"0.333333333333333"},
        {2.0 / 3.0, u"0,666666666666667", u"0.666666666666667"},
        {100.0, u"100", u"100"},
        {-2.5, u"-2,5", u"-2.5"},
        {1.0, u"1", u"1"},
        {-1.0, u"-1", u"-1"},
        {123456.789, u"123456,789", u"123456.789"},
        {359.999, u"359,999", u"359.999"},
        {1.05, u"1,05", u"1.05"},
        // lower boundary of the plain form
        {0.0001, u"0,0001", u"0.0001"},
        {0.00001, u"0,00001", u"0.00001"},
        {-0.00001, u"-0,00001", u"-0.00001"},
        {0.000012345, u"0,000012345", u"0.000012345"},
        {0.0000099, u"9,9E-6", u"9.9E-6"},
        {0.000001, u"1E-6", u"1E-6"},
        {-0.000001, u"-1E-6", u"-1E-6"},
        {1.5e-7, u"1,5E-7", u"1.5E-7"},
        {1e-100, u"1E-100", u"1E-100"},
        {5e-324, u"4,94065645841247E-324", u"4.94065645841247E-324"},
        // a value just below 0.00001 that rounds to it at 15 digits is shown plainly
        {9.999999999999999e-06, u"0,00001", u"0.00001"},
        // upper boundary: at most 15 integer digits plainly
        {999999999999999.0, u"999999999999999", u"999999999999999"},
        {123456789012345.0, u"123456789012345", u"123456789012345"},
        {12345678901234.5, u"12345678901234,5", u"12345678901234.5"},
        {1e15, u"1E15", u"1E15"},
        {1e16, u"1E16", u"1E16"},
        {-1e16, u"-1E16", u"-1E16"},
        {1234567890123456.0, u"1,23456789012346E15", u"1.23456789012346E15"},
        {123456789012345678.0, u"1,23456789012346E17", u"1.23456789012346E17"},
        // 9999999999999999 rounds to 1E16 at 15 digits
        {9999999999999998.0, u"1E16", u"1E16"},
        {1e300, u"1E300", u"1E300"},
        {std::numeric_limits<double>::max(), u"1,79769313486232E308", u"1.79769313486232E308"},
        // rounding to 15 significant digits, ties away from zero on the 18-digit expansion
        {0.123456789012345678, u"0,123456789012346", u"0.123456789012346"},
        {1234567890123445.0, u"1,23456789012345E15", u"1.23456789012345E15"},
        {1.0000000000000002, u"1", u"1"},
        {std::nan(""), u"NAN", u"NAN"},
        {std::numeric_limits<double>::infinity(), u"INF", u"INF"},
        {-std::numeric_limits<double>::infinity(), u"-INF", u"-INF"},
    };
    for (const GeneralCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(show(formatGeneral(c.value, comma)), show(QString::fromUtf16(c.comma)));
        EXPECT_EQ(show(formatGeneral(c.value, point)), show(QString::fromUtf16(c.point)));
    }
}

TEST(FormatGeneral, HidesTheBinaryNoiseOfFirmwareHundredths) {
    // 123 / 100 -> 1 before the point and a fraction 0.23 * 100 that is only about 23
    EXPECT_EQ(formatGeneral(std::trunc(123 / 100.0), comma), u"1");
    EXPECT_EQ(formatGeneral((1.23 - 1.0) * 100.0, comma), u"23");
    EXPECT_EQ(formatGeneral((1.05 - 1.0) * 100.0, comma), u"5");
}

TEST(FormatGeneral, RoundTripsThroughParseNumber) {
    const std::vector<double> values = {0.1,     12.5,    -2.5,    1.0 / 3.0,
                                        1e-6,    1.5e-7,  1e16,    123456789012345678.0,
                                        0.00001, 359.999, -7.25e-9};
    for (const double v : values) {
        SCOPED_TRACE(v);
        for (const QChar sep : {comma, point}) {
            const std::optional<double> back = parseNumber(formatGeneral(v, sep), sep);
            ASSERT_TRUE(back.has_value());
            EXPECT_NEAR(*back, v, std::fabs(v) * 1e-14);
        }
    }
}

TEST(FormatGeneral, NonAsciiSeparator) {
    const QChar arabic(u'\u066b');
    EXPECT_EQ(formatGeneral(12.5, arabic), QString::fromUtf16(u"12\u066b5"));
    EXPECT_EQ(formatGeneral(1.5e-7, arabic), QString::fromUtf16(u"1\u066b5E-7"));
    EXPECT_EQ(formatFixed(12.5, 1, arabic), QString::fromUtf16(u"12\u066b5"));
    EXPECT_EQ(parseNumber(QString::fromUtf16(u"12\u066b5"), arabic), 12.5);
    EXPECT_FALSE(parseNumber(u"12,5", arabic).has_value());
    EXPECT_FALSE(parseNumber(u"12.5", arabic).has_value());
}

// ---------------------------------------------------------------------------------------------
// formatFixed

struct FixedCase {
    double value;
    int decimals;
    const char16_t* comma;
};

TEST(FormatFixed, Table) {
    const std::vector<FixedCase> cases = {
        {12.3456, 3, u"12,346"},
        {12.3456, 0, u"12"},
        {12.3456, 1, u"12,3"},
        {12.3456, 6, u"12,345600"},
        {0.0, 3, u"0,000"},
        {0.0, 0, u"0"},
        {-0.0, 2, u"0,00"},
        {1.0, 2, u"1,00"},
        {-1.0, 2, u"-1,00"},
        {100.0, 0, u"100"},
        // ties away from zero
        {2.5, 0, u"3"},
        {3.5, 0, u"4"},
        {0.5, 0, u"1"},
        {1.5, 0, u"2"},
        {-1.5, 0, u"-2"},
        {-2.5, 0, u"-3"},
        {-0.5, 0, u"-1"},
        {0.125, 2, u"0,13"},
        {-0.125, 2, u"-0,13"},
        {0.375, 2, u"0,38"},
        // the 18-digit expansion decides: 1.005 is 1.00499999999999989... -> down
        {1.005, 2, u"1,00"},
        {9.995, 2, u"9,99"},
        // 1.015 is 1.01499999999999990... -> down; 1.025 is 1.02499999999999991... -> down
        {1.015, 2, u"1,01"},
        // 0.15 is 0.149999999999999994... -> down; 0.35 is 0.349999999999999978 -> down
        {0.15, 1, u"0,1"},
        {0.35, 1, u"0,3"},
        // 0.45 is 0.450000000000000011 -> up
        {0.45, 1, u"0,5"},
        // carries through nines
        {9.9999, 3, u"10,000"},
        {999.96, 1, u"1000,0"},
        {-999.96, 1, u"-1000,0"},
        {0.96, 0, u"1"},
        {0.096, 1, u"0,1"},
        // small values and no minus on zero
        {-0.0004, 3, u"0,000"},
        {-0.0005, 3, u"-0,001"},
        {0.0004, 3, u"0,000"},
        {-0.4, 0, u"0"},
        {-0.49, 0, u"0"},
        {-1e-20, 5, u"0,00000"},
        {1e-20, 18, u"0,000000000000000000"},
        // 1.5e-18 is 1.49999999999999991e-18, 2.5e-18 is 2.50000000000000018e-18
        {1.5e-18, 18, u"0,000000000000000001"},
        {-1.5e-18, 18, u"-0,000000000000000001"},
        {2.5e-18, 18, u"0,000000000000000003"},
        {-2.5e-18, 18, u"-0,000000000000000003"},
        {0.04, 1, u"0,0"},
        {0.05, 1, u"0,1"},
        // negative decimals count as 0, more than 18 as 18
        {12.5, -3, u"13"},
        {0.1, 20, u"0,100000000000000006"},
        {0.1, 18, u"0,100000000000000006"},
        {0.1, 17, u"0,10000000000000001"},
        // at most 18 significant digits, the rest zeros
        {123456.789, 15, u"123456,789000000004000"},
        {1.0 / 3.0, 18, u"0,333333333333333315"},
        {999999999999999872.0, 0, u"999999999999999872"},
        {999999999999999872.0, 2, u"999999999999999872,00"},
        {123456789.125, 2, u"123456789,13"},
        // 1e18 and beyond, and non-finite values: the general form
        {1e18, 2, u"1E18"},
        {-1e18, 2, u"-1E18"},
        {1.5e20, 0, u"1,5E20"},
        {std::nan(""), 3, u"NAN"},
        {std::numeric_limits<double>::infinity(), 3, u"INF"},
        {-std::numeric_limits<double>::infinity(), 3, u"-INF"},
    };
    for (const FixedCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " decimals " + std::to_string(c.decimals));
        const QString expectedComma = QString::fromUtf16(c.comma);
        QString expectedPoint = expectedComma;
        expectedPoint.replace(u',', u'.');
        EXPECT_EQ(show(formatFixed(c.value, c.decimals, comma)), show(expectedComma));
        EXPECT_EQ(show(formatFixed(c.value, c.decimals, point)), show(expectedPoint));
    }
}

TEST(FormatFixed, NeverShowsAMinusOnZero) {
    for (int decimals = 0; decimals <= 18; ++decimals) {
        for (const double v : {-0.0, -1e-300, -4e-19, -0.4 * std::pow(10.0, -decimals)}) {
            SCOPED_TRACE(std::to_string(v) + " decimals " + std::to_string(decimals));
            const QString text = formatFixed(v, decimals, comma);
            EXPECT_FALSE(text.startsWith(u'-')) << show(text);
            EXPECT_EQ(text.size(), decimals == 0 ? 1 : decimals + 2);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// roundHalfEven

TEST(RoundHalfEven, Table) {
    struct Case {
        double value;
        int expected;
    };
    const std::vector<Case> cases = {
        {0.0, 0},
        {-0.0, 0},
        {0.4, 0},
        {0.5, 0},
        {0.6, 1},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {4.5, 4},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {-3.5, -4},
        {2.4999999999999996, 2},
        {2.5000000000000004, 3},
        {-2.5000000000000004, -3},
        {3.0, 3},
        {-7.0, -7},
        {1e10, std::numeric_limits<int>::max()},
        {-1e10, std::numeric_limits<int>::min()},
        {2147483646.5, 2147483646},
        {2147483647.0, std::numeric_limits<int>::max()},
        {-2147483648.0, std::numeric_limits<int>::min()},
        {-2147483647.5, -2147483648},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<int>::max()},
        {-std::numeric_limits<double>::infinity(), std::numeric_limits<int>::min()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(roundHalfEven(c.value), c.expected);
    }
}

// ---------------------------------------------------------------------------------------------
// systemDecimalSeparator

TEST(SystemDecimalSeparator, FollowsTheRegionalSetting) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(systemDecimalSeparator(), QLatin1Char(','));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(systemDecimalSeparator(), QLatin1Char('.'));
    QLocale::setDefault(before);
}

} // namespace
} // namespace drehen
