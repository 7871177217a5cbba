#pragma once

#include <QChar>
#include <QString>
#include <QStringView>
#include <optional>

namespace drehen {

// The operators of the number pad, as it shows them.
inline constexpr QChar plusZeichen = u'+';
inline constexpr QChar minusZeichen = u'\u2212';
inline constexpr QChar malZeichen = u'\u00D7';
inline constexpr QChar durchZeichen = u'\u00F7';

// A line of numbers and the four operators, times and divide before plus and minus. A number is
// what the program's number parser accepts without exponent; its sign is a plain "-". Nothing
// when the line is incomplete, divides by zero or overflows.
std::optional<double> ausdruckRechnen(QStringView ausdruck, QChar dezimaltrenner);

// What a machinist types on the number pad, key by key. Keys that would make no sense at the
// point reached (a second separator in a number, an operator after an operator) change nothing.
class Rechenzeile {
public:
    explicit Rechenzeile(QChar dezimaltrenner, QString anfang = {});

    const QString& text() const { return text_; }
    std::optional<double> ergebnis() const;
    // The line as the pad shows its result: empty while nothing can be computed.
    QString ergebnistext() const;

    void ziffer(int ziffer);
    void trenner();
    void vorzeichen(); // of the number being typed
    void rechenzeichen(QChar zeichen);
    void zurueck();
    void loeschen();
    // "=": the line becomes its result; false, and the line unchanged, when it has none.
    bool gleich();
    // "½": the line becomes half its result; false as for gleich.
    bool halbieren();
    // A number from elsewhere (the axis's value): after an operator it is the next operand,
    // otherwise it replaces the line.
    void zahlEinsetzen(const QString& zahl);

    // What "Übernehmen" hands to the box: a plain number as typed, so the box's own check judges
    // exactly that text; a calculation as its result. Nothing when it cannot be computed.
    std::optional<QString> uebernahmetext() const;

private:
    bool endetMitRechenzeichen() const;
    qsizetype letzteZahlAnfang() const;
    bool hatRechenzeichen() const;

    QChar dezimal_;
    QString text_;
};

} // namespace drehen
