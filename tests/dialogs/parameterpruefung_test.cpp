#include "dialogs/parameterpruefung.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace drehen {
namespace {

// Values the checks must leave alone when they store nothing.
constexpr double altePeriode = 7.0;
constexpr double alteNachkommastellen = 2.0;
constexpr long double alteVerschiebung = 42.0L;

const QString keineZahl = QStringLiteral("Keine Zahl bitte neu eingeben !");
const QString zuGross = QStringLiteral("Zahl zu groß bitte neu eingeben !");
const QString zuKlein = QStringLiteral("Zahl zu klein bitte neu eingeben !");
const QString winkel = QStringLiteral("Zahl kleiner 0 oder > 359,999 bitte neu eingeben !");
const QString nachkomma = QStringLiteral("Zahl zu groß oder zu klein bitte neu eingeben !");

using Art = Parameterart;

struct Fall {
    const char* name;
    Art art;
    int kanal;
    const char* text;
    std::vector<QString> meldungen;
    // Expected stored value of the checked parameter; nullopt: the old value stays.
    std::optional<long double> verschiebung = std::nullopt;
    std::optional<double> zahl = std::nullopt;
    long double vorherVerschiebung = alteVerschiebung;
    QChar trenner = u',';
};

const std::vector<Fall> faelle{
    {"shift X inside", Art::Refverschiebung, 0, "12,5", {}, 12.5L},
    {"shift with point separator", Art::Refverschiebung, 1, "-12.5", {}, -12.5L, {}, 42.0L, u'.'},
    {"shift, wrong separator", Art::Refverschiebung, 0, "12.5", {keineZahl}},
    {"shift just inside", Art::Refverschiebung, 2, "-99999,999", {}, -99999.999L},
    {"shift kept in extended precision", Art::Refverschiebung, 0, "0,1", {}, 0.1L},
    {"shift 100000", Art::Refverschiebung, 1, "100000", {zuGross}},
    {"shift -100000 is too big as well", Art::Refverschiebung, 2, "-100000", {zuGross}},
    {"shift empty", Art::Refverschiebung, 0, "", {keineZahl}},
    {"B 359,999", Art::Refverschiebung, 3, "359,999", {}, 359.999L},
    {"B a hair below 0", Art::Refverschiebung, 3, "-0,000009", {}, -0.000009L},
    {"B -0,00001", Art::Refverschiebung, 3, "-0,00001", {winkel}},
    {"B 360", Art::Refverschiebung, 3, "360", {winkel}},
    {"B -1", Art::Refverschiebung, 3, "-1", {winkel}},
    {"B takes what X refuses", Art::Refverschiebung, 3, "200", {}, 200.0L},
    // The stored shift may come from elsewhere; it is checked after every text.
    {"stored too big after no number",
     Art::Refverschiebung,
     0,
     "abc",
     {keineZahl, zuGross},
     {},
     {},
     123456789.0L},
    {"stored too small after out of range",
     Art::Refverschiebung,
     1,
     "100000",
     {zuGross, zuKlein},
     {},
     {},
     -123456789.0L},
    {"B out of range, stored too big",
     Art::Refverschiebung,
     3,
     "400",
     {winkel, zuGross},
     {},
     {},
     1.0e9L},
    {"stored limit itself is fine", Art::Refverschiebung, 2, "x", {keineZahl}, {}, {}, 99999999.0L},
    {"valid text replaces a bad stored shift",
     Art::Refverschiebung,
     0,
     "5",
     {},
     5.0L,
     {},
     -123456789.0L},
    {"period inside", Art::Periodenlaenge, 0, "0,02", {}, {}, 0.02},
    {"period just below 100", Art::Periodenlaenge, 3, "99,99", {}, {}, 99.99},
    {"period 0 stored anyway", Art::Periodenlaenge, 1, "0", {zuGross}, {}, 0.0},
    {"period 100 stored anyway", Art::Periodenlaenge, 2, "100", {zuGross}, {}, 100.0},
    {"period negative stored anyway", Art::Periodenlaenge, 0, "-2", {zuGross}, {}, -2.0},
    {"period no number", Art::Periodenlaenge, 1, "1,2,3", {keineZahl}},
    {"decimals 4,99", Art::Nachkommastellen, 0, "4,99", {}, {}, 4.99},
    {"decimals 0", Art::Nachkommastellen, 3, "0", {}, {}, 0.0},
    {"decimals 5 stored anyway", Art::Nachkommastellen, 1, "5", {nachkomma}, {}, 5.0},
    {"decimals -1 stored anyway", Art::Nachkommastellen, 2, "-1", {nachkomma}, {}, -1.0},
    {"decimals empty", Art::Nachkommastellen, 3, " ", {keineZahl}},
};

void vorbereiten(Messzustand& z, const Fall& fall) {
    for (auto& p : z.Achsparameter) {
        p.Periodenlaenge = altePeriode;
        p.Nachkommastellen = alteNachkommastellen;
        p.Refverschiebung = alteVerschiebung;
    }
    z.Achsparameter.at(static_cast<std::size_t>(fall.kanal)).Refverschiebung =
        fall.vorherVerschiebung;
}

void gespeichertPruefen(const Fall& fall, const Achsparameter& p) {
    EXPECT_EQ(p.Refverschiebung, fall.verschiebung.value_or(fall.vorherVerschiebung));
    const bool periode = fall.art == Art::Periodenlaenge;
    const bool nachkommaArt = fall.art == Art::Nachkommastellen;
    EXPECT_EQ(p.Periodenlaenge, periode ? fall.zahl.value_or(altePeriode) : altePeriode);
    EXPECT_EQ(p.Nachkommastellen,
              nachkommaArt ? fall.zahl.value_or(alteNachkommastellen) : alteNachkommastellen);
}

TEST(Parameterpruefung, TableOfCases) {
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Messzustand z;
        vorbereiten(z, fall);
        const auto meldungen =
            parameterPruefen(fall.art, z, QString::fromUtf8(fall.text), fall.kanal, fall.trenner);
        EXPECT_EQ(meldungen, fall.meldungen);
        for (int k = 0; k < Parameterkanaele; ++k) {
            const Achsparameter& p = z.Achsparameter.at(static_cast<std::size_t>(k));
            if (k == fall.kanal) {
                gespeichertPruefen(fall, p);
            } else {
                EXPECT_EQ(p.Refverschiebung, alteVerschiebung) << "channel " << k;
                EXPECT_EQ(p.Periodenlaenge, altePeriode) << "channel " << k;
                EXPECT_EQ(p.Nachkommastellen, alteNachkommastellen) << "channel " << k;
            }
        }
    }
}

} // namespace
} // namespace drehen
