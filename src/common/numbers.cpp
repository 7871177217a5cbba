#include "common/numbers.h"

#include <QLocale>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>
#include <system_error>

namespace drehen {

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

QStringView trimmedBlanks(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(text[end - 1])) {
        --end;
    }
    return text.mid(begin, end - begin);
}

// Checks the user's number syntax and returns a plain ASCII copy in C notation ('.' as the
// separator), or nothing when the text is not a number. Only ASCII digits are accepted, so the
// copy never contains anything strtod could read as hex, inf or nan.
std::optional<std::string> normalisedNumber(QStringView text, QChar decimalSeparator) {
    const QStringView t = trimmedBlanks(text);
    std::string out;
    out.reserve(static_cast<std::size_t>(t.size()));
    qsizetype i = 0;
    const qsizetype n = t.size();

    if (i < n && (t[i] == u'+' || t[i] == u'-')) {
        out.push_back(t[i] == u'-' ? '-' : '+');
        ++i;
    }
    int mantissaDigits = 0;
    bool separatorSeen = false;
    for (; i < n; ++i) {
        const QChar c = t[i];
        if (isDigit(c)) {
            out.push_back(static_cast<char>(c.unicode()));
            ++mantissaDigits;
        } else if (c == decimalSeparator && !separatorSeen) {
            out.push_back('.');
            separatorSeen = true;
        } else {
            break;
        }
    }
    if (mantissaDigits == 0) {
        return std::nullopt;
    }
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        out.push_back('e');
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-')) {
            out.push_back(t[i] == u'-' ? '-' : '+');
            ++i;
        }
        int exponentDigits = 0;
        for (; i < n && isDigit(t[i]); ++i) {
            out.push_back(static_cast<char>(t[i].unicode()));
            ++exponentDigits;
        }
        if (exponentDigits == 0) {
            return std::nullopt;
        }
    }
    if (i != n) {
        return std::nullopt;
    }
    return out;
}

// The "C" locale, created once, so parsing never depends on the process locale.
locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// A decimal number: sign, significant digits d0 d1 d2 ... and the exponent e with
// value = d0.d1d2... * 10^e. Empty digits mean zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// The decimal expansion of a finite value to 18 significant digits, as the Windows version produced
// it before rounding to the requested precision.
Decimal decimalExpansion(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17e", value);
    Decimal d;
    const char* p = buffer;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; *p != '\0' && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') {
            d.digits.push_back(*p);
        }
    }
    if (*p == 'e') {
        ++p;
        if (*p == '+') {
            ++p;
        }
        const char* end = p;
        while (*end != '\0') {
            ++end;
        }
        std::from_chars(p, end, d.exponent);
    }
    if (d.digits.find_first_not_of('0') == std::string::npos) {
        d.digits.clear();
        d.exponent = 0;
    }
    return d;
}

// Keeps the first `keep` significant digits, rounding half away from zero on the digit after them.
void roundToDigits(Decimal& d, long long keep) {
    if (d.digits.empty() || keep >= static_cast<long long>(d.digits.size())) {
        return;
    }
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const auto k = static_cast<std::size_t>(keep);
    const bool up = d.digits[k] >= '5';
    d.digits.resize(k);
    if (up) {
        std::size_t j = k;
        while (j > 0 && d.digits[j - 1] == '9') {
            --j;
        }
        if (j == 0) {
            // All nines (or nothing kept): the carry makes a new leading 1.
            d.digits.assign(1, '1'); // not = "1": GCC 12 -Wrestrict false positive at -O2
            ++d.exponent;
        } else {
            ++d.digits[j - 1];
            d.digits.resize(j);
        }
    }
    const std::size_t last = d.digits.find_last_not_of('0');
    if (last == std::string::npos) {
        d.digits.clear();
    } else {
        d.digits.resize(last + 1);
    }
}

QString nonFiniteText(double value) {
    if (std::isnan(value)) {
        return QStringLiteral("NAN");
    }
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

} // namespace

std::optional<double> parseNumber(QStringView text, QChar decimalSeparator) {
    const std::optional<std::string> normalised = normalisedNumber(text, decimalSeparator);
    if (!normalised) {
        return std::nullopt;
    }
    errno = 0;
    char* end = nullptr;
    const double value = strtod_l(normalised->c_str(), &end, cLocale());
    if (end != normalised->c_str() + normalised->size()) {
        return std::nullopt;
    }
    // ERANGE also reports underflow; only overflow is not a number, a tiny value becomes 0 or
    // a subnormal as it would in the Windows version.
    if (std::isinf(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<long double> parseLongNumber(QStringView text, QChar decimalSeparator) {
    const std::optional<std::string> normalised = normalisedNumber(text, decimalSeparator);
    if (!normalised) {
        return std::nullopt;
    }
    errno = 0;
    char* end = nullptr;
    const long double value = strtold_l(normalised->c_str(), &end, cLocale());
    if (end != normalised->c_str() + normalised->size()) {
        return std::nullopt;
    }
    if (std::isinf(value)) {
        return std::nullopt;
    }
    return value;
}

QString withDecimalSeparator(const QString& text, QChar decimalSeparator) {
    const bool komma = text.contains(u',');
    const bool punkt = text.contains(u'.');
    if (komma == punkt) {
        return text;
    }
    QString angeglichen = text;
    return angeglichen.replace(komma ? u',' : u'.', decimalSeparator);
}

std::optional<long long> parseWholeNumber(QStringView text) {
    const QStringView t = trimmedBlanks(text);
    std::string digits;
    digits.reserve(static_cast<std::size_t>(t.size()));
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        if (t[i] == u'-') {
            digits.push_back('-');
        }
        ++i;
    }
    bool any = false;
    for (; i < t.size(); ++i) {
        if (!isDigit(t[i])) {
            return std::nullopt;
        }
        digits.push_back(static_cast<char>(t[i].unicode()));
        any = true;
    }
    if (!any) {
        return std::nullopt;
    }
    long long value = 0;
    const char* first = digits.data();
    const char* last = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc{} || ptr != last) {
        return std::nullopt;
    }
    return value;
}

QString formatGeneral(double value, QChar decimalSeparator) {
    if (!std::isfinite(value)) {
        return nonFiniteText(value);
    }
    constexpr int precision = 15;
    Decimal d = decimalExpansion(value);
    roundToDigits(d, precision);
    if (d.digits.empty()) {
        return QStringLiteral("0");
    }

    std::string out;
    if (d.negative) {
        out.push_back('-');
    }
    const int e = d.exponent;
    const auto len = static_cast<int>(d.digits.size());
    std::string sep;
    const bool asciiSeparator = decimalSeparator.unicode() < 0x80;
    // Built as ASCII with a placeholder; a non-ASCII separator is put in afterwards.
    sep.push_back(asciiSeparator ? static_cast<char>(decimalSeparator.unicode()) : '\x01');

    if (e >= -5 && e < precision) {
        if (e >= 0) {
            for (int i = 0; i <= e; ++i) {
                out.push_back(i < len ? d.digits[static_cast<std::size_t>(i)] : '0');
            }
            if (len > e + 1) {
                out += sep;
                out.append(d.digits, static_cast<std::size_t>(e + 1), std::string::npos);
            }
        } else {
            out.push_back('0');
            out += sep;
            out.append(static_cast<std::size_t>(-e - 1), '0');
            out += d.digits;
        }
    } else {
        out.push_back(d.digits[0]);
        if (len > 1) {
            out += sep;
            out.append(d.digits, 1, std::string::npos);
        }
        out.push_back('E');
        out += std::to_string(e);
    }

    QString result = QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
    if (!asciiSeparator) {
        result.replace(QChar(u'\x01'), decimalSeparator);
    }
    return result;
}

QString formatFixed(double value, int decimals, QChar decimalSeparator) {
    if (!std::isfinite(value) || std::fabs(value) >= 1e18) {
        return formatGeneral(value, decimalSeparator);
    }
    const int places = decimals < 0 ? 0 : (decimals > 18 ? 18 : decimals);
    Decimal d = decimalExpansion(value);
    // The last kept digit is the one at 10^-places, i.e. significant digit number e + places.
    roundToDigits(d, static_cast<long long>(d.exponent) + 1 + places);

    const auto len = static_cast<int>(d.digits.size());
    auto digitAt = [&](int power) -> QChar { // the digit standing for 10^power
        const int index = d.exponent - power;
        if (index >= 0 && index < len) {
            return QLatin1Char(d.digits[static_cast<std::size_t>(index)]);
        }
        return QChar(u'0');
    };

    QString out;
    out.reserve(24 + places);
    if (d.negative && !d.digits.empty()) {
        out.append(u'-');
    }
    if (d.digits.empty() || d.exponent < 0) {
        out.append(u'0');
    } else {
        for (int power = d.exponent; power >= 0; --power) {
            out.append(digitAt(power));
        }
    }
    if (places > 0) {
        out.append(decimalSeparator);
        for (int power = -1; power >= -places; --power) {
            out.append(d.digits.empty() ? QChar(u'0') : digitAt(power));
        }
    }
    return out;
}

int roundHalfEven(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    double r = std::floor(value);
    const double diff = value - r; // exact for |value| < 2^52, and 0 beyond
    if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) {
        r += 1.0;
    }
    if (r >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (r <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(r);
}

QChar systemDecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? QChar(u'.') : point.front();
}

} // namespace drehen
