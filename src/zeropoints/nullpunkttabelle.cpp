#include "zeropoints/nullpunkttabelle.h"

#include "common/laengentext.h"
#include "common/numbers.h"

#include <QCoreApplication>

namespace drehen {

namespace {

constexpr long double grenze = 9999.999L;

QString keineZahl() {
    return QCoreApplication::translate("Nullpunkttabelle", "Keine Zahl bitte neu eingeben !");
}

constexpr std::array<const char*, Nullpunktachsen> zuGross{
    QT_TRANSLATE_NOOP("Nullpunkttabelle", "Nullpunktverschiebung X zu Groß !"),
    QT_TRANSLATE_NOOP("Nullpunkttabelle", "Nullpunktverschiebung Y zu Groß !"),
    QT_TRANSLATE_NOOP("Nullpunkttabelle", "Nullpunktverschiebung Z zu Groß !")};

constexpr std::array<QLatin1String, Nullpunktanzahl> zeilennummern{
    QLatin1String("1"), QLatin1String("2"), QLatin1String("3"), QLatin1String("4"),
    QLatin1String("5"), QLatin1String("6"), QLatin1String("7"), QLatin1String("8"),
    QLatin1String("9"), QLatin1String("10")};

// Compared in extended precision, so that the typed bounds themselves pass.
bool imBereich(double wert) {
    const auto w = static_cast<long double>(wert);
    return w >= -grenze && w <= grenze;
}

const QString& text(const Nullpunkttexte& boxen, Nullpunktbox b) {
    return boxen[static_cast<std::size_t>(b.achse)][static_cast<std::size_t>(b.zeile)];
}

double& wert(Nullpunktwerte& werte, Nullpunktbox b) {
    return werte[static_cast<std::size_t>(b.achse)][static_cast<std::size_t>(b.zeile)];
}

std::optional<QString> boxPruefen(const QString& boxtext, QChar trenner, Einheit einheit, int achse,
                                  double& ziel) {
    const std::optional<double> zahl = laengeLesen(boxtext, einheit, trenner, ziel);
    if (!zahl) {
        ziel = 0.0;
        return keineZahl();
    }
    if (!imBereich(*zahl)) {
        ziel = 0.0;
        return QCoreApplication::translate("Nullpunkttabelle",
                                           zuGross[static_cast<std::size_t>(achse)]);
    }
    ziel = *zahl;
    return std::nullopt;
}

QString bereichstext() {
    return QCoreApplication::translate("Nullpunkttabelle", "zwischen  Nr.     %1   bis   %2")
        .arg(NullpunktNrMinimum)
        .arg(NullpunktNrMaximum);
}

QString zuGrosseNummer(const QString& nummer) {
    return QCoreApplication::translate(
               "Nullpunkttabelle",
               "Nullpunkt Nr. %1  ist zu Groß !\r\rBitte neue Nullpunkt Nr. eingeben\r\r")
               .arg(nummer) +
           bereichstext();
}

} // namespace

std::vector<Nullpunktzurueckweisung> Nullpunkttabelle(const Nullpunkttexte& boxen, QChar trenner,
                                                      Nullpunktwerte& werte, Einheit einheit) {
    std::vector<Nullpunktzurueckweisung> zurueckweisungen;
    for (int achse = 0; achse < Nullpunktachsen; ++achse) {
        for (int zeile = 0; zeile < Nullpunktanzahl; ++zeile) {
            const Nullpunktbox b{achse, zeile};
            if (auto meldung =
                    boxPruefen(text(boxen, b), trenner, einheit, achse, wert(werte, b))) {
                zurueckweisungen.push_back({std::move(*meldung), b});
            }
        }
    }
    return zurueckweisungen;
}

double nullpunktFuerAnzeige(const QString& boxtext, QChar trenner, double letzterWert,
                            Einheit einheit) {
    const double wert = laengeLesen(boxtext, einheit, trenner, letzterWert).value_or(letzterWert);
    return imBereich(wert) ? wert : 0.0;
}

std::optional<Nullpunktbox> nullpunkteUmwandeln(const Nullpunkttexte& boxen, QChar trenner,
                                                Nullpunktwerte& werte, Einheit einheit) {
    Nullpunktwerte neu = werte;
    for (int zeile = 0; zeile < Nullpunktanzahl; ++zeile) {
        for (int achse = 0; achse < Nullpunktachsen; ++achse) {
            const Nullpunktbox b{achse, zeile};
            const std::optional<double> zahl =
                laengeLesen(text(boxen, b), einheit, trenner, wert(werte, b));
            if (!zahl) {
                return b;
            }
            wert(neu, b) = *zahl;
        }
    }
    werte = neu;
    return std::nullopt;
}

Nullpunktnummer Nullpunkt_NRChange(const QString& nummer) {
    if (nummer.isEmpty()) {
        return {std::nullopt, Memoanzeige::Verbergen, 0};
    }
    const std::optional<long long> n = parseWholeNumber(nummer);
    if (!n) {
        return {keineZahl(), Memoanzeige::Verbergen, 0};
    }
    if (*n > NullpunktNrMaximum) {
        return {zuGrosseNummer(nummer), Memoanzeige::Verbergen, 0};
    }
    if (*n == 0) {
        return {std::nullopt, Memoanzeige::Verbergen, 0};
    }
    if (*n > 0) {
        return {std::nullopt, Memoanzeige::Zeigen, static_cast<int>(*n - 1)};
    }
    return {};
}

std::optional<QString> Nullpunkt_NRExit(const QString& nummer) {
    if (!nummer.isEmpty()) {
        return std::nullopt;
    }
    return QCoreApplication::translate("Nullpunkttabelle", "Bitte Nullpunkt Nr. eingeben !\r\r") +
           bereichstext();
}

std::optional<int> aktiveZeile(QStringView nummer) {
    for (std::size_t i = 0; i < zeilennummern.size(); ++i) {
        if (nummer == zeilennummern[i]) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

} // namespace drehen
