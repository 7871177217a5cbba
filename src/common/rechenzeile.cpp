#include "common/rechenzeile.h"

#include "common/numbers.h"

#include <cmath>
#include <vector>

namespace drehen {

namespace {

bool istRechenzeichen(QChar c) {
    return c == plusZeichen || c == minusZeichen || c == malZeichen || c == durchZeichen;
}

std::optional<double> verknuepfen(double a, QChar op, double b) {
    if (op == durchZeichen && b == 0.0) {
        return std::nullopt;
    }
    const double r = op == plusZeichen    ? a + b
                     : op == minusZeichen ? a - b
                     : op == malZeichen   ? a * b
                                          : a / b;
    if (!std::isfinite(r)) {
        return std::nullopt;
    }
    return r;
}

// A number of the pad: no exponent, though the program's parser would take one.
std::optional<double> operand(QStringView text, QChar dezimal) {
    if (text.contains(u'e', Qt::CaseInsensitive)) {
        return std::nullopt;
    }
    return parseNumber(text, dezimal);
}

} // namespace

std::optional<double> ausdruckRechnen(QStringView ausdruck, QChar dezimal) {
    // Products and quotients are folded into the last term as they come; sums at the end.
    std::vector<double> summanden;
    QChar offenesZeichen = plusZeichen;
    qsizetype anfang = 0;
    for (qsizetype i = 0; i <= ausdruck.size(); ++i) {
        const bool ende = i == ausdruck.size();
        if (!ende && !istRechenzeichen(ausdruck[i])) {
            continue;
        }
        const auto zahl = operand(ausdruck.mid(anfang, i - anfang), dezimal);
        if (!zahl) {
            return std::nullopt;
        }
        if (offenesZeichen == malZeichen || offenesZeichen == durchZeichen) {
            const auto r = verknuepfen(summanden.back(), offenesZeichen, *zahl);
            if (!r) {
                return std::nullopt;
            }
            summanden.back() = *r;
        } else {
            summanden.push_back(offenesZeichen == minusZeichen ? -*zahl : *zahl);
        }
        if (!ende) {
            offenesZeichen = ausdruck[i];
        }
        anfang = i + 1;
    }
    double summe = 0.0;
    for (const double s : summanden) {
        summe += s;
    }
    if (!std::isfinite(summe)) {
        return std::nullopt;
    }
    return summe;
}

Rechenzeile::Rechenzeile(QChar dezimaltrenner, QString anfang)
    : dezimal_(dezimaltrenner), text_(std::move(anfang)) {}

std::optional<double> Rechenzeile::ergebnis() const {
    return ausdruckRechnen(text_, dezimal_);
}

QString Rechenzeile::ergebnistext() const {
    const auto r = ergebnis();
    return r ? formatGeneral(*r, dezimal_) : QString();
}

bool Rechenzeile::endetMitRechenzeichen() const {
    return !text_.isEmpty() && istRechenzeichen(text_.back());
}

bool Rechenzeile::hatRechenzeichen() const {
    for (const QChar c : text_) {
        if (istRechenzeichen(c)) {
            return true;
        }
    }
    return false;
}

qsizetype Rechenzeile::letzteZahlAnfang() const {
    qsizetype i = text_.size();
    while (i > 0 && !istRechenzeichen(text_[i - 1])) {
        --i;
    }
    return i;
}

void Rechenzeile::ziffer(int ziffer) {
    if (ziffer >= 0 && ziffer <= 9) {
        text_.append(QChar(u'0' + ziffer));
    }
}

void Rechenzeile::trenner() {
    const QStringView zahl = QStringView(text_).mid(letzteZahlAnfang());
    if (zahl.contains(dezimal_)) {
        return;
    }
    if (zahl.isEmpty() || zahl == u"-") {
        text_.append(u'0');
    }
    text_.append(dezimal_);
}

void Rechenzeile::vorzeichen() {
    const qsizetype anfang = letzteZahlAnfang();
    if (anfang < text_.size() && text_[anfang] == u'-') {
        text_.remove(anfang, 1);
    } else {
        text_.insert(anfang, u'-');
    }
}

void Rechenzeile::rechenzeichen(QChar zeichen) {
    if (!istRechenzeichen(zeichen) || text_.isEmpty() || text_.back() == u'-') {
        return;
    }
    if (endetMitRechenzeichen()) {
        text_.back() = zeichen;
        return;
    }
    text_.append(zeichen);
}

void Rechenzeile::zurueck() {
    text_.chop(1);
}

void Rechenzeile::loeschen() {
    text_.clear();
}

bool Rechenzeile::gleich() {
    const auto r = ergebnis();
    if (!r) {
        return false;
    }
    text_ = formatGeneral(*r, dezimal_);
    return true;
}

bool Rechenzeile::halbieren() {
    const auto r = ergebnis();
    if (!r) {
        return false;
    }
    text_ = formatGeneral(*r / 2.0, dezimal_);
    return true;
}

void Rechenzeile::zahlEinsetzen(const QString& zahl) {
    if (endetMitRechenzeichen()) {
        text_.append(zahl);
    } else {
        text_ = zahl;
    }
}

std::optional<QString> Rechenzeile::uebernahmetext() const {
    if (!hatRechenzeichen()) {
        return text_;
    }
    const auto r = ergebnis();
    if (!r) {
        return std::nullopt;
    }
    return formatGeneral(*r, dezimal_);
}

} // namespace drehen
