/*
 * Checks how the texts of the zero-point table, three axes by ten rows, become numbers, and how
 * the row number field is judged. Two conversions are compared: Nullpunkttabelle handles each box
 * separately, stores 0 for a rejected one and returns the list of rejections, while
 * nullpunkteUmwandeln writes either the whole table or nothing and reports one box. A Stand
 * supplies valid texts, a test spoils some of them, and the run then writes into the same Stand's
 * numbers. The last tests cover the messages, memo row and active row derived from the number
 * text.
 */
#include "zeropoints/nullpunkttabelle.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace drehen {
namespace {

constexpr int X = 0;
constexpr int Y = 1;
constexpr int Z = 2;

const QChar komma(QLatin1Char(','));
const QString keineZahl = QStringLiteral("Keine Zahl bitte neu eingeben !");

// The thirty boxes at "0" and a parsed copy that shows what a run touched.
struct Stand {
    Nullpunkttexte boxen;
    Nullpunktwerte werte{};

    Stand() {
        for (auto& achse : boxen) {
            achse.fill(QStringLiteral("0"));
        }
        for (auto& achse : werte) {
            // 7.0 differs from the 0 that a default text or a rejection gives, so a value still at
            // 7 was never written.
            achse.fill(7.0);
        }
    }
    // Takes the row number as the user sees it, from 1 to 10, while the axis already counts from
    // 0.
    void setzen(int achse, int nummer, const char* text) {
        boxen[static_cast<std::size_t>(achse)][static_cast<std::size_t>(nummer - 1)] =
            QString::fromUtf8(text);
    }
    double wert(int achse, int nummer) const {
        return werte[static_cast<std::size_t>(achse)][static_cast<std::size_t>(nummer - 1)];
    }
    std::vector<Nullpunktzurueckweisung> pruefen() { return Nullpunkttabelle(boxen, komma, werte); }
};

TEST(Nullpunkttabelle, EachBoxOnItsOwn) {
    struct Fall {
        int achse;
        int nummer;
        const char* text;
        const char* meldung; // none: accepted
        double gespeichert;
    };
    // The limit itself is allowed: 9999,999 is stored with either sign, but -9999,9991 is rejected
    // and leaves 0.0 instead of the old 7.0.
    const std::vector<Fall> faelle = {
        {Y, 3, "abc", "Keine Zahl bitte neu eingeben !", 0.0},
        {X, 7, "abc", "Keine Zahl bitte neu eingeben !", 0.0}, // no silent reset for NX7
        {Z, 1, "", "Keine Zahl bitte neu eingeben !", 0.0},
        {X, 5, "1.5", "Keine Zahl bitte neu eingeben !", 0.0}, // the other separator
        {X, 2, "9999,999", nullptr, 9999.999},
        {Z, 10, "-9999,999", nullptr, -9999.999},
        {Y, 8, "1,50", nullptr, 1.5},
        {Y, 9, "-1E-6", nullptr, -1e-6},
        {X, 2, "10000", "Nullpunktverschiebung X zu Groß !", 0.0},
        {Y, 6, "-9999,9991", "Nullpunktverschiebung Y zu Groß !", 0.0},
        {Z, 4, "12000", "Nullpunktverschiebung Z zu Groß !", 0.0},
    };
    for (const Fall& f : faelle) {
        Stand s;
        s.setzen(f.achse, f.nummer, f.text);
        const auto z = s.pruefen();
        if (f.meldung == nullptr) {
            EXPECT_TRUE(z.empty()) << f.text;
        } else {
            // Must be an ASSERT, because z[0] is read next and an empty list has no such element.
            ASSERT_EQ(z.size(), 1u) << f.text;
            EXPECT_EQ(z[0].meldung, QString::fromUtf8(f.meldung)) << f.text;
            // The outer parentheses keep the comma inside the braces from splitting the macro's
            // arguments.
            EXPECT_EQ(z[0].box, (Nullpunktbox{f.achse, f.nummer - 1})) << f.text;
        }
        EXPECT_EQ(s.wert(f.achse, f.nummer), f.gespeichert) << f.text;
        EXPECT_EQ(s.wert(X, 1), 0.0) << "every other box is taken over too";
    }
}

// All X boxes first, then Y, then Z, whatever the row; the last one ends with the focus.
TEST(Nullpunkttabelle, SeveralBadBoxesComeInColumnOrder) {
    Stand s;
    // The boxes are spoiled in exactly the reverse of the expected order, so the result can't
    // simply follow the order of entry.
    s.setzen(Z, 1, "x");
    s.setzen(Y, 10, "20000");
    s.setzen(X, 9, "y");
    s.setzen(X, 2, "-");
    const auto z = s.pruefen();
    std::vector<Nullpunktbox> boxen;
    QStringList meldungen;
    for (const auto& r : z) {
        boxen.push_back(r.box);
        meldungen.append(r.meldung);
    }
    EXPECT_EQ(boxen, (std::vector<Nullpunktbox>{{X, 1}, {X, 8}, {Y, 9}, {Z, 0}}));
    EXPECT_EQ(meldungen,
              (QStringList{keineZahl, keineZahl,
                           QStringLiteral("Nullpunktverschiebung Y zu Groß !"), keineZahl}));
}

TEST(Nullpunkttabelle, SavingTakesAllOrNothingAndNamesTheFirstBadBoxRowByRow) {
    Stand s;
    s.setzen(X, 3, "1,50");
    s.setzen(Z, 4, "12000"); // no range check when saving
    Nullpunktwerte werte{};
    // An empty result means success: no box was refused and the numbers have been written.
    EXPECT_EQ(nullpunkteUmwandeln(s.boxen, komma, werte), std::nullopt);
    EXPECT_EQ(werte[X][2], 1.5);
    EXPECT_EQ(werte[Z][3], 12000.0);

    s.setzen(X, 6, "abc");
    s.setzen(Z, 5, "");
    const Nullpunktwerte vorher = s.werte;
    // Row by row, Z in row 5 comes before X in row 6, so the box is {Z, 4}; going axis by axis
    // would have named X first. The numbers all stay at 7.0, even for the good boxes ahead of it.
    EXPECT_EQ(nullpunkteUmwandeln(s.boxen, komma, s.werte), (Nullpunktbox{Z, 4}));
    EXPECT_EQ(s.werte, vorher);
}

TEST(Nullpunkttabelle, NumberChecksAndTheMemoView) {
    const QString zuGross12 =
        QStringLiteral("Nullpunkt Nr. 12  ist zu Groß !\r\rBitte neue Nullpunkt Nr. eingeben\r\r"
                       "zwischen  Nr.     0   bis   10");
    struct Fall {
        const char* nummer;
        std::optional<QString> meldung;
        Memoanzeige memo;
        int memozeile;
    };
    // The memo row is the number less one, so "10" gives 9. "05" counts as 5 here, and a number
    // too long for an integer is treated as no number.
    const std::vector<Fall> faelle = {
        {"0", std::nullopt, Memoanzeige::Verbergen, 0},
        {"", std::nullopt, Memoanzeige::Verbergen, 0}, // retyping: no error yet
        {"1", std::nullopt, Memoanzeige::Zeigen, 0},
        {"10", std::nullopt, Memoanzeige::Zeigen, 9},
        {"05", std::nullopt, Memoanzeige::Zeigen, 4},
        {"-1", std::nullopt, Memoanzeige::Behalten, 0},
        {"12", zuGross12, Memoanzeige::Verbergen, 0},
        {"x", keineZahl, Memoanzeige::Verbergen, 0},
        {"99999999999999999999", keineZahl, Memoanzeige::Verbergen, 0},
    };
    for (const Fall& f : faelle) {
        const Nullpunktnummer n = Nullpunkt_NRChange(QString::fromLatin1(f.nummer));
        EXPECT_EQ(n.meldung, f.meldung) << f.nummer;
        EXPECT_EQ(n.memo, f.memo) << f.nummer;
        // The row only matters when the memo is shown; the 0 in the other cases is a filler.
        if (f.memo == Memoanzeige::Zeigen) {
            EXPECT_EQ(n.memozeile, f.memozeile) << f.nummer;
        }
    }
    // Empty text passes while typing but is refused on leaving the field.
    EXPECT_EQ(Nullpunkt_NRExit(QString()),
              QStringLiteral("Bitte Nullpunkt Nr. eingeben !\r\rzwischen  Nr.     0   bis   10"));
    EXPECT_EQ(Nullpunkt_NRExit(QStringLiteral("3")), std::nullopt);
}

// The offsets take only the exact decimal text of a row number.
TEST(Nullpunkttabelle, ActiveRowOnlyForTheExactTexts) {
    for (int n = 1; n <= Nullpunktanzahl; ++n) {
        EXPECT_EQ(aktiveZeile(QString::number(n)), n - 1);
    }
    // "05" and "+5" would convert to 5, yet they select no row: the text has to equal what
    // QString::number gives. Nullpunkt_NRChange is more lenient and shows the memo for "05".
    for (const char* text : {"0", "05", "+5", " 5", "5 ", "-1", "11", "", "1,0"}) {
        EXPECT_EQ(aktiveZeile(QString::fromLatin1(text)), std::nullopt) << text;
    }
}

} // namespace
} // namespace drehen
