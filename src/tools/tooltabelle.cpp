#include "tools/tooltabelle.h"

#include "common/laengentext.h"
#include "common/numbers.h"

#include <QCoreApplication>

namespace drehen {

namespace {

constexpr long double grenze = 9999.999L;

QString keineZahl() {
    return QCoreApplication::translate("Tooltabelle", "Keine Zahl bitte neu eingeben !");
}

// The diameters first, then the lengths; each pass ends with its offset for the active tool.
struct Durchgang {
    Werkzeugfeld wert;
    Werkzeugfeld fein;
    const char* zuGross;
    std::size_t versatz;
    double faktor;
};

constexpr std::array<Durchgang, 2> durchgaenge{{
    {Werkzeugfeld::Durchmesser, Werkzeugfeld::DurchmesserFein,
     QT_TRANSLATE_NOOP("Tooltabelle", "Durchmesser zu Groß !"), 0, 0.5},
    {Werkzeugfeld::Laenge, Werkzeugfeld::LaengeFein,
     QT_TRANSLATE_NOOP("Tooltabelle", "Länge zu Groß !"), 1, 1.0},
}};

// The bounds themselves pass; anything that is no finite number in between does not.
bool imBereich(double wert) {
    const auto w = static_cast<long double>(wert);
    return w >= -grenze && w <= grenze;
}

QString bereichstext() {
    return QCoreApplication::translate("Tooltabelle", "zwischen  Nr.     %1   bis   %2")
        .arg(WerkzeugNrMinimum)
        .arg(WerkzeugNrMaximum);
}

QString zuGrosseNummer(const QString& text) {
    return QCoreApplication::translate(
               "Tooltabelle",
               "Wekzeug Nr. %1  ist zu Groß !\r\rBitte neue Werkzeug Nr. eingeben\r\r")
               .arg(text) +
           bereichstext();
}

// How the boxes read: decimal separator and unit.
struct Boxformat {
    QChar trenner;
    Einheit einheit;
};

void feldUebernehmen(const QString& text, Boxformat format, Werkzeugbox box, Werkzeug& werkzeug,
                     Tooltabellenergebnis& ergebnis) {
    double& feld = feldwert(werkzeug, box.feld);
    if (const auto wert = laengeLesen(text, format.einheit, format.trenner, feld)) {
        feld = *wert;
    } else {
        ergebnis.zurueckweisungen.push_back({keineZahl(), box});
    }
}

// The offsets to set and the tool number, after its own checks, that selects them.
struct Versatzziel {
    long long werkzeugNr;
    std::array<double, 2>& versatz;
};

// Takes over one row's pair and checks it, then sets the pass's offset when the row is active.
void durchgangZeile(const Durchgang& d, int zeile, const Werkzeugtexte& boxen, Boxformat format,
                    Werkzeugtabelle& tabelle, const std::optional<Versatzziel>& ziel,
                    Tooltabellenergebnis& ergebnis) {
    Werkzeug& w = tabelle[static_cast<std::size_t>(zeile)];
    const auto& texte = boxen[static_cast<std::size_t>(zeile)];
    for (Werkzeugfeld f : {d.wert, d.fein}) {
        feldUebernehmen(texte[static_cast<std::size_t>(f)], format, {zeile, f}, w, ergebnis);
    }
    // The table keeps a rejected value until the box's "0" is taken over at the next run.
    for (Werkzeugfeld f : {d.wert, d.fein}) {
        if (!imBereich(feldwert(w, f))) {
            ergebnis.zurueckweisungen.push_back(
                {QCoreApplication::translate("Tooltabelle", d.zuGross), Werkzeugbox{zeile, f}});
        }
    }
    if (!ziel) {
        return;
    }
    if (ziel->werkzeugNr == 0) {
        ziel->versatz[d.versatz] = 0.0;
    } else if (ziel->werkzeugNr == zeile + 1) {
        ziel->versatz[d.versatz] = (feldwert(w, d.wert) + feldwert(w, d.fein)) * d.faktor;
    }
}

void alleDurchgaenge(const Werkzeugtexte& boxen, Boxformat format, Werkzeugtabelle& tabelle,
                     const std::optional<Versatzziel>& ziel, Tooltabellenergebnis& ergebnis) {
    for (const Durchgang& d : durchgaenge) {
        for (int zeile = 0; zeile < Werkzeuganzahl; ++zeile) {
            durchgangZeile(d, zeile, boxen, format, tabelle, ziel, ergebnis);
        }
    }
}

// The number that counts, after a rejected one has been reset to 0.
long long nummerPruefen(const QString& text, Tooltabellenergebnis& ergebnis) {
    const std::optional<long long> nummer = parseWholeNumber(text);
    if (!nummer) {
        ergebnis.zurueckweisungen.push_back({keineZahl(), std::nullopt});
        return 0;
    }
    if (*nummer > WerkzeugNrMaximum) {
        ergebnis.zurueckweisungen.push_back({zuGrosseNummer(text), std::nullopt});
        return 0;
    }
    return *nummer;
}

void memoWaehlen(long long nummer, Tooltabellenergebnis& ergebnis) {
    if (nummer == 0) {
        ergebnis.memo = Memoanzeige::Verbergen;
    } else if (nummer >= 1 && nummer <= Werkzeuganzahl) {
        ergebnis.memo = Memoanzeige::Zeigen;
        ergebnis.memozeile = static_cast<int>(nummer - 1);
    }
}

} // namespace

bool Tooltabellenergebnis::boxAbgelehnt() const {
    return fokus().has_value();
}

std::optional<Werkzeugbox> Tooltabellenergebnis::fokus() const {
    for (auto it = zurueckweisungen.rbegin(); it != zurueckweisungen.rend(); ++it) {
        if (it->box) {
            return it->box;
        }
    }
    return std::nullopt;
}

Tooltabellenergebnis Tooltabelle(const QString& werkzeugNr, const Werkzeugtexte& boxen,
                                 QChar dezimaltrenner, Werkzeugtabelle& tabelle,
                                 std::array<double, 2>& werkzeugversatz, Einheit einheit) {
    Tooltabellenergebnis ergebnis;
    if (werkzeugNr.isEmpty()) {
        ergebnis.memo = Memoanzeige::Verbergen;
        return ergebnis;
    }
    const long long nummer = nummerPruefen(werkzeugNr, ergebnis);
    alleDurchgaenge(boxen, {dezimaltrenner, einheit}, tabelle, Versatzziel{nummer, werkzeugversatz},
                    ergebnis);
    memoWaehlen(nummer, ergebnis);
    return ergebnis;
}

Tooltabellenergebnis werkzeugeUebernehmen(const Werkzeugtexte& boxen, QChar dezimaltrenner,
                                          Werkzeugtabelle& tabelle, Einheit einheit) {
    Tooltabellenergebnis ergebnis;
    alleDurchgaenge(boxen, {dezimaltrenner, einheit}, tabelle, std::nullopt, ergebnis);
    return ergebnis;
}

std::optional<QString> Werkzeug_NrExit(const QString& werkzeugNr) {
    if (!werkzeugNr.isEmpty()) {
        return std::nullopt;
    }
    return QCoreApplication::translate("Tooltabelle", "Bitte Werkzeug Nr. eingeben !\r\r") +
           bereichstext();
}

} // namespace drehen
