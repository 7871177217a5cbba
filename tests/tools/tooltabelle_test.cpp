#include "tools/tooltabelle.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace drehen {
namespace {

using F = Werkzeugfeld;

const QChar komma(QLatin1Char(','));
const QString keineZahl = QStringLiteral("Keine Zahl bitte neu eingeben !");
const QString durchmesserZuGross = QStringLiteral("Durchmesser zu Groß !");
const QString laengeZuGross = QStringLiteral("Länge zu Groß !");

// Offsets that show whether a run touched them.
constexpr std::array<double, 2> alterVersatz{7.0, 9.0};

// The forty boxes at "0", the table and offsets as a run finds them.
struct Stand {
    Werkzeugtexte boxen;
    Werkzeugtabelle tabelle{};
    std::array<double, 2> versatz = alterVersatz;

    Stand() {
        for (auto& zeile : boxen) {
            zeile.fill(QStringLiteral("0"));
        }
    }
    void setzen(int werkzeug, F feld, const char* text) {
        boxen[static_cast<std::size_t>(werkzeug - 1)][static_cast<std::size_t>(feld)] =
            QString::fromUtf8(text);
    }
    Tooltabellenergebnis lauf(const char* nummer) {
        return Tooltabelle(QString::fromUtf8(nummer), boxen, komma, tabelle, versatz);
    }
    const Werkzeug& werkzeug(int n) const { return tabelle[static_cast<std::size_t>(n - 1)]; }
};

QStringList meldungen(const Tooltabellenergebnis& e) {
    QStringList texte;
    for (const auto& z : e.zurueckweisungen) {
        texte.append(z.meldung);
    }
    return texte;
}

TEST(Tooltabelle, ActiveToolGivesHalfTheDiameterAndTheLengthWithTheirCorrections) {
    Stand s;
    s.setzen(3, F::Durchmesser, "8");
    s.setzen(3, F::DurchmesserFein, "0,1");
    s.setzen(3, F::Laenge, "25");
    s.setzen(3, F::LaengeFein, "-0,05");
    s.setzen(9, F::Laenge, "1,5E2");

    const Tooltabellenergebnis e = s.lauf("3");
    EXPECT_TRUE(e.zurueckweisungen.empty());
    EXPECT_DOUBLE_EQ(s.versatz[0], 4.05);
    EXPECT_DOUBLE_EQ(s.versatz[1], 24.95);
    EXPECT_EQ(s.werkzeug(3), (Werkzeug{25.0, 8.0, -0.05, 0.1}));
    EXPECT_EQ(s.werkzeug(9).Laenge, 150.0);
    EXPECT_EQ(e.memo, Memoanzeige::Zeigen);
    EXPECT_EQ(e.memozeile, 2);

    s.lauf("0");
    EXPECT_EQ(s.versatz, (std::array<double, 2>{0.0, 0.0}));
    EXPECT_EQ(s.werkzeug(3).Durchmesser, 8.0); // the table keeps every tool
}

TEST(Tooltabelle, ToolNumberTexts) {
    const QString zuGross11 = QStringLiteral(
        "Wekzeug Nr. 11  ist zu Groß !\r\rBitte neue Werkzeug Nr. eingeben\r\rzwischen  Nr.     0"
        "   bis   10");
    struct Fall {
        const char* nummer;
        QStringList meldungen;
        bool uebernommen;
        std::array<double, 2> versatz;
        Memoanzeige memo;
    };
    const std::vector<Fall> faelle = {
        {"11", {zuGross11}, true, {0.0, 0.0}, Memoanzeige::Verbergen},
        {"x", {keineZahl}, true, {0.0, 0.0}, Memoanzeige::Verbergen},
        {"2,5", {keineZahl}, true, {0.0, 0.0}, Memoanzeige::Verbergen},
        // Empty while the user retypes it: nothing taken over, the offsets stay.
        {"", {}, false, alterVersatz, Memoanzeige::Verbergen},
        // Below the range: no tool, no message; the offsets and the memo view stay.
        {"-1", {}, true, alterVersatz, Memoanzeige::Behalten},
        {"05", {}, true, {1.0, 2.0}, Memoanzeige::Zeigen},
        {"10", {}, true, {0.0, 0.0}, Memoanzeige::Zeigen},
    };
    for (const Fall& f : faelle) {
        Stand s;
        s.setzen(5, F::Durchmesser, "2");
        s.setzen(5, F::Laenge, "2");
        const Tooltabellenergebnis e = s.lauf(f.nummer);
        EXPECT_EQ(meldungen(e), f.meldungen) << f.nummer;
        for (const auto& z : e.zurueckweisungen) {
            EXPECT_FALSE(z.box) << f.nummer << ": the number is reset, not a box";
        }
        EXPECT_EQ(s.werkzeug(5).Laenge, f.uebernommen ? 2.0 : 0.0) << f.nummer;
        EXPECT_EQ(s.versatz, f.versatz) << f.nummer;
        EXPECT_EQ(e.memo, f.memo) << f.nummer;
        EXPECT_FALSE(e.boxAbgelehnt()) << f.nummer;
    }
}

TEST(Tooltabelle, LeavingTheNumberBoxEmptyNamesTheRange) {
    EXPECT_EQ(Werkzeug_NrExit(QString()),
              QStringLiteral("Bitte Werkzeug Nr. eingeben !\r\rzwischen  Nr.     0   bis   10"));
    EXPECT_FALSE(Werkzeug_NrExit(QStringLiteral("0")));
    EXPECT_FALSE(Werkzeug_NrExit(QStringLiteral(" ")));
}

// The rejected value stays in the table until the reset box is taken over again.
TEST(Tooltabelle, TooLargeDiameterOfTheActiveToolShiftsUntilTheResetBoxIsTakenOver) {
    Stand s;
    s.setzen(4, F::Durchmesser, "12000");
    s.setzen(4, F::DurchmesserFein, "2");
    const Tooltabellenergebnis e = s.lauf("4");
    ASSERT_EQ(e.zurueckweisungen.size(), 1u);
    EXPECT_EQ(e.zurueckweisungen[0].meldung, durchmesserZuGross);
    EXPECT_EQ(e.fokus(), (Werkzeugbox{3, F::Durchmesser}));
    EXPECT_DOUBLE_EQ(s.versatz[0], 6001.0);

    s.setzen(4, F::Durchmesser, "0"); // what the window does with the rejected box
    EXPECT_TRUE(s.lauf("4").zurueckweisungen.empty());
    EXPECT_DOUBLE_EQ(s.versatz[0], 1.0);
}

TEST(Tooltabelle, RangeBoundsThemselvesPass) {
    struct Fall {
        const char* text;
        bool angenommen;
    };
    const std::vector<Fall> faelle = {
        {"9999,999", true}, {"-9999,999", true}, {"9999,9991", false},
        {"-10000", false},  {"1E4", false},      {"9,999999E3", true},
    };
    for (const Fall& f : faelle) {
        for (F feld : alleWerkzeugfelder) {
            Stand s;
            s.setzen(5, feld, f.text);
            const Tooltabellenergebnis e = s.lauf("5");
            EXPECT_EQ(e.zurueckweisungen.empty(), f.angenommen)
                << f.text << " field " << static_cast<int>(feld);
            if (!f.angenommen) {
                const bool laenge = feld == F::Laenge || feld == F::LaengeFein;
                EXPECT_EQ(meldungen(e), QStringList{laenge ? laengeZuGross : durchmesserZuGross});
                EXPECT_EQ(e.fokus(), (Werkzeugbox{4, feld}));
            }
        }
    }
}

// Diameters are checked before lengths, each row's value before its correction, the parse before
// the range; the last rejected box gets the focus.
TEST(Tooltabelle, SeveralBadBoxesComeInTheirOrderAndTheLastKeepsTheFocus) {
    Stand s;
    s.tabelle[6].Durchmesser = 5.0;
    s.setzen(2, F::Laenge, "abc");
    s.setzen(7, F::DurchmesserFein, "20000");
    s.setzen(5, F::Durchmesser, "x");
    s.setzen(7, F::Durchmesser, "");
    const Tooltabellenergebnis e = s.lauf("7");

    ASSERT_EQ(e.zurueckweisungen.size(), 4u);
    const std::vector<std::pair<QString, Werkzeugbox>> erwartet = {
        {keineZahl, {4, F::Durchmesser}},
        {keineZahl, {6, F::Durchmesser}},
        {durchmesserZuGross, {6, F::DurchmesserFein}},
        {keineZahl, {1, F::Laenge}},
    };
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        EXPECT_EQ(e.zurueckweisungen[i].meldung, erwartet[i].first) << i;
        EXPECT_EQ(e.zurueckweisungen[i].box, erwartet[i].second) << i;
    }
    EXPECT_EQ(e.fokus(), (Werkzeugbox{1, F::Laenge}));
    // The empty box left the table's value as it was, the rejected one is in the offset.
    EXPECT_DOUBLE_EQ(s.versatz[0], (5.0 + 20000.0) / 2);
}

// Boxes in Zoll: typed numbers become exact mm, the limits hold for the mm stored, and a box
// still showing its stored value keeps it to the last bit.
TEST(Tooltabelle, InZollTypedValuesAreStoredInMillimetresAndShownOnesStay) {
    Stand s;
    s.tabelle[0].Laenge = 12.3456;
    s.setzen(1, F::Laenge, "0,48605"); // how 12,3456 mm shows in Zoll
    s.setzen(2, F::Durchmesser, "1");
    s.setzen(2, F::Laenge, "0,5");
    s.setzen(3, F::Laenge, "400"); // 10160 mm
    const Tooltabellenergebnis e =
        Tooltabelle(QStringLiteral("2"), s.boxen, komma, s.tabelle, s.versatz, Einheit::Zoll);
    EXPECT_EQ(s.werkzeug(1).Laenge, 12.3456);
    EXPECT_EQ(s.werkzeug(2), (Werkzeug{12.7, 25.4, 0.0, 0.0}));
    EXPECT_EQ(s.versatz, (std::array<double, 2>{12.7, 12.7}));
    EXPECT_EQ(meldungen(e), QStringList{laengeZuGross});
    EXPECT_EQ(e.fokus(), (Werkzeugbox{2, F::Laenge}));
}

TEST(Tooltabelle, TakeOverAloneIgnoresTheToolNumber) {
    Stand s;
    s.setzen(1, F::Laenge, "3");
    s.setzen(2, F::Laenge, "y");
    const Tooltabellenergebnis e = werkzeugeUebernehmen(s.boxen, komma, s.tabelle);
    EXPECT_EQ(s.werkzeug(1).Laenge, 3.0);
    EXPECT_EQ(meldungen(e), QStringList{keineZahl});
    EXPECT_TRUE(e.boxAbgelehnt());
    EXPECT_EQ(e.memo, Memoanzeige::Behalten);
}

} // namespace
} // namespace drehen
