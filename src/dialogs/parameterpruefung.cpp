#include "dialogs/parameterpruefung.h"

#include "common/numbers.h"

#include <QCoreApplication>

namespace drehen {

namespace {

QString keineZahl() {
    return QCoreApplication::translate("Parameterpruefung", "Keine Zahl bitte neu eingeben !");
}
QString zuGross() {
    return QCoreApplication::translate("Parameterpruefung", "Zahl zu groß bitte neu eingeben !");
}
QString zuKlein() {
    return QCoreApplication::translate("Parameterpruefung", "Zahl zu klein bitte neu eingeben !");
}
QString winkelAusserhalb() {
    return QCoreApplication::translate("Parameterpruefung",
                                       "Zahl kleiner 0 oder > 359,999 bitte neu eingeben !");
}
QString nachkommaAusserhalb() {
    return QCoreApplication::translate("Parameterpruefung",
                                       "Zahl zu groß oder zu klein bitte neu eingeben !");
}

constexpr double verschiebungGrenze = 100000.0;
// A hair below zero still counts as 0 degrees.
constexpr double winkelUntergrenze = -0.00001;
constexpr double winkelObergrenze = 360.0;
constexpr long double gespeicherteGrenze = 99999999.0L;
constexpr double periodeObergrenze = 100.0;
constexpr double nachkommaObergrenze = 5.0;

Achsparameter& parameterVon(Messzustand& zustand, int kanal) {
    return zustand.Achsparameter.at(static_cast<std::size_t>(kanal));
}

bool verschiebungImBereich(double wert, int kanal) {
    if (kanal == kanalB) {
        return winkelUntergrenze < wert && wert < winkelObergrenze;
    }
    return -verschiebungGrenze < wert && wert < verschiebungGrenze;
}

// What the typed text does to the stored shift.
std::optional<QString> verschiebungUebernehmen(Achsparameter& p, QStringView text, int kanal,
                                               QChar trenner) {
    const std::optional<double> wert = parseNumber(text, trenner);
    if (!wert) {
        return keineZahl();
    }
    if (!verschiebungImBereich(*wert, kanal)) {
        return kanal == kanalB ? winkelAusserhalb() : zuGross();
    }
    if (const std::optional<long double> genau = parseLongNumber(text, trenner)) {
        p.Refverschiebung = *genau;
    }
    return std::nullopt;
}

std::optional<QString> gespeicherteVerschiebungPruefen(long double wert) {
    if (wert > gespeicherteGrenze) {
        return zuGross();
    }
    if (wert < -gespeicherteGrenze) {
        return zuKlein();
    }
    return std::nullopt;
}

std::vector<QString> alsListe(const std::optional<QString>& meldung) {
    return meldung ? std::vector<QString>{*meldung} : std::vector<QString>{};
}

} // namespace

std::vector<QString> refverschiebungPruefen(Messzustand& zustand, QStringView text, int kanal,
                                            QChar trenner) {
    Achsparameter& p = parameterVon(zustand, kanal);
    std::vector<QString> meldungen = alsListe(verschiebungUebernehmen(p, text, kanal, trenner));
    if (const auto gespeichert = gespeicherteVerschiebungPruefen(p.Refverschiebung)) {
        meldungen.push_back(*gespeichert);
    }
    return meldungen;
}

std::optional<QString> periodenlaengePruefen(Messzustand& zustand, QStringView text, int kanal,
                                             QChar trenner) {
    const std::optional<double> wert = parseNumber(text, trenner);
    if (!wert) {
        return keineZahl();
    }
    parameterVon(zustand, kanal).Periodenlaenge = *wert;
    if (0.0 < *wert && *wert < periodeObergrenze) {
        return std::nullopt;
    }
    return zuGross();
}

std::optional<QString> nachkommastellenPruefen(Messzustand& zustand, QStringView text, int kanal,
                                               QChar trenner) {
    const std::optional<double> wert = parseNumber(text, trenner);
    if (!wert) {
        return keineZahl();
    }
    parameterVon(zustand, kanal).Nachkommastellen = *wert;
    if (0.0 <= *wert && *wert < nachkommaObergrenze) {
        return std::nullopt;
    }
    return nachkommaAusserhalb();
}

std::vector<QString> parameterPruefen(Parameterart art, Messzustand& zustand, QStringView text,
                                      int kanal, QChar trenner) {
    switch (art) {
    case Parameterart::Refverschiebung:
        return refverschiebungPruefen(zustand, text, kanal, trenner);
    case Parameterart::Periodenlaenge:
        return alsListe(periodenlaengePruefen(zustand, text, kanal, trenner));
    case Parameterart::Nachkommastellen:
        return alsListe(nachkommastellenPruefen(zustand, text, kanal, trenner));
    }
    return {};
}

} // namespace drehen
