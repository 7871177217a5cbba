#include "common/cp1252.h"

#include <gtest/gtest.h>

namespace drehen {
namespace {

TEST(Cp1252, EmptyStaysEmpty) {
    EXPECT_TRUE(fromCp1252(QByteArray()).isEmpty());
    EXPECT_TRUE(toCp1252(QString()).isEmpty());
}

TEST(Cp1252, AsciiAndLatin1RangeMapOneToOne) {
    EXPECT_EQ(fromCp1252("Normal X=true\r\n"), QStringLiteral("Normal X=true\r\n"));
    EXPECT_EQ(fromCp1252("Z\xe4hlrichtung Periodenl\xe4nge \xd6l \xdc \xdf \xa0\xff"),
              QStringLiteral("Z\u00e4hlrichtung Periodenl\u00e4nge \u00d6l \u00dc \u00df "
                             "\u00a0\u00ff"));
    EXPECT_EQ(toCp1252(QStringLiteral("Z\u00e4hlrichtung \u00b0 \u00b1 \u00e9")),
              QByteArray("Z\xe4hlrichtung \xb0 \xb1 \xe9"));
    for (int b = 0; b < 256; ++b) {
        if (b >= 0x80 && b <= 0x9F) {
            continue;
        }
        const QByteArray byte(1, static_cast<char>(b));
        EXPECT_EQ(fromCp1252(byte), QString(QChar(static_cast<char16_t>(b)))) << b;
    }
}

TEST(Cp1252, FullTableFor0x80To0x9F) {
    const char16_t erwartet[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, //
    };
    for (int i = 0; i < 32; ++i) {
        const QByteArray byte(1, static_cast<char>(0x80 + i));
        const QString zeichen(QChar(erwartet[i]));
        EXPECT_EQ(fromCp1252(byte), zeichen) << std::hex << 0x80 + i;
        EXPECT_EQ(toCp1252(zeichen), byte) << std::hex << 0x80 + i;
    }
}

TEST(Cp1252, UndefinedBytesBecomeSameNumberedControlCharacters) {
    EXPECT_EQ(fromCp1252("\x81\x8d\x8f\x90\x9d"), QStringLiteral("\u0081\u008d\u008f\u0090\u009d"));
    EXPECT_EQ(toCp1252(QStringLiteral("\u0081\u008d\u008f\u0090\u009d")),
              QByteArray("\x81\x8d\x8f\x90\x9d"));
}

TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
    QByteArray alle;
    for (int b = 0; b < 256; ++b) {
        alle.append(static_cast<char>(b));
    }
    const QString text = fromCp1252(alle);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(toCp1252(text), alle);
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    // U+0080 and U+009F are not in the code page: their bytes hold the euro sign and Y umlaut.
    EXPECT_EQ(toCp1252(QStringLiteral("a\u0080b\u009fc")), QByteArray("a?b?c"));
    EXPECT_EQ(toCp1252(QStringLiteral("\u03a9 \u4e2d \u0100")), QByteArray("? ? ?"));
    // A character beyond the BMP is one character, so one "?".
    EXPECT_EQ(toCp1252(QStringLiteral("x\U0001F600y")), QByteArray("x?y"));
    // Lone surrogates.
    QString kaputt = QStringLiteral("a");
    kaputt.append(QChar(0xD800)).append(u'b').append(QChar(0xDC00));
    EXPECT_EQ(toCp1252(kaputt), QByteArray("a?b?"));
}

TEST(Cp1252, EuroAndTypographicCharactersEncode) {
    EXPECT_EQ(toCp1252(QStringLiteral("5 \u20ac \u2013 \u201eja\u201c \u2026 \u2122")),
              QByteArray("5 \x80 \x96 \x84ja\x93 \x85 \x99"));
}

} // namespace
} // namespace drehen
