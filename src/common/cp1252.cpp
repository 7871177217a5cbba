#include "common/cp1252.h"

#include <array>

namespace drehen {

namespace {

// 0x80-0x9F. The five bytes Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to
// the control characters of the same number, so every byte decodes and encodes back unchanged.
constexpr std::array<char16_t, 32> kObereSteuerzeichen = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

char16_t zeichenFuer(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        return kObereSteuerzeichen[static_cast<std::size_t>(byte - 0x80)];
    }
    return static_cast<char16_t>(byte);
}

// The byte for one UTF-16 code unit outside the surrogate range, or -1.
int byteFuer(char16_t zeichen) {
    if (zeichen < 0x80 || (zeichen >= 0xA0 && zeichen <= 0xFF)) {
        return zeichen;
    }
    for (std::size_t i = 0; i < kObereSteuerzeichen.size(); ++i) {
        if (kObereSteuerzeichen[i] == zeichen) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

} // namespace

QString fromCp1252(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* ziel = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        ziel[i] = QChar(zeichenFuer(static_cast<unsigned char>(bytes[i])));
    }
    return text;
}

QByteArray toCp1252(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar zeichen = text[i];
        if (zeichen.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            // One character outside the Basic Multilingual Plane: one "?", not two.
            ++i;
            bytes.append('?');
            continue;
        }
        const int byte = zeichen.isSurrogate() ? -1 : byteFuer(zeichen.unicode());
        bytes.append(byte < 0 ? '?' : static_cast<char>(byte));
    }
    return bytes;
}

} // namespace drehen
