#pragma once

#include <QChar>
#include <QString>
#include <QStringView>
#include <optional>

namespace drehen {

// A number as a user types it: optional blanks around, sign, digits with at most one decimal
// separator, optional exponent (E or e, signed). The other separator, thousands separators and
// an empty text are not numbers.
std::optional<double> parseNumber(QStringView text, QChar decimalSeparator);
std::optional<long double> parseLongNumber(QStringView text, QChar decimalSeparator);

// A number as a file holds it, written under whatever locale: its "," or "." becomes
// `decimalSeparator`, as long as the text holds only one kind of the two. Any other text stays.
QString withDecimalSeparator(const QString& text, QChar decimalSeparator);

// Optional sign and decimal digits, leading zeros allowed.
std::optional<long long> parseWholeNumber(QStringView text);

// Up to 15 significant digits, no trailing zeros, "0" for zero; exponent form ("1E-6", "1E16")
// only below 0.00001 or above 15 integer digits.
QString formatGeneral(double value, QChar decimalSeparator);

// Fixed notation with exactly `decimals` places (negative counts as 0), at most 18 significant
// digits, ties rounded away from zero on that decimal expansion. A value that rounds to zero
// carries no minus sign.
QString formatFixed(double value, int decimals, QChar decimalSeparator);

// Round to the nearest integer, ties to even (2.5 -> 2, 3.5 -> 4).
int roundHalfEven(double value);

// The decimal separator of the default locale, which is the user's regional setting.
QChar systemDecimalSeparator();

} // namespace drehen
