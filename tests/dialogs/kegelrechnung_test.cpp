#include "dialogs/kegelrechnung.h"

#include <gtest/gtest.h>

#include <vector>

namespace drehen {
namespace {

using Ergebnis = std::variant<Kegelergebnis, Kegelfehler>;

struct Fall {
    Kegeltexte texte; // a/2, D, d, L
    std::optional<Kegelgroesse> gesucht;
    const char* text;
    std::optional<Kegelfehler> fehler;
};

// The window runs the German comma; these run the point, and the failures no box shows.
TEST(Kegelrechnung, FourthQuantityOrTheReasonWhyNot) {
    const std::vector<Fall> faelle{
        {{"", "12", "6", "3"}, Kegelgroesse::Winkel, "45", {}},
        {{"1.5", "", "10", "20"}, Kegelgroesse::GrosserDurchmesser, "11.0474368627675", {}},
        {{"", "20", "10", "50"}, Kegelgroesse::Winkel, "5.71059313749964", {}},
        {{"-45", "6", "12", ""}, Kegelgroesse::Laenge, "3", {}},
        {{"45", "12", "6,5", ""}, {}, "", Kegelfehler::KeineZahl},
        {{"45", " ", "6", ""}, {}, "", Kegelfehler::KeineZahl},
        {{"0", "12", "6", ""}, {}, "", Kegelfehler::DivisionDurchNull},
        {{"", "12", "6", "0"}, {}, "", Kegelfehler::DivisionDurchNull},
        {{"", "6", "6", "-0"}, {}, "", Kegelfehler::DivisionDurchNull},
        // Finite in extended precision, too large for the box's 64-bit real.
        {{"0.0001", "1e308", "-1e308", ""}, {}, "", Kegelfehler::DivisionDurchNull},
        {{"45", "12", "6", "3"}, {}, "", Kegelfehler::KeineDreiAngaben},
        {{"", "12", "", "3"}, {}, "", Kegelfehler::KeineDreiAngaben},
        {{"", "", "", ""}, {}, "", Kegelfehler::KeineDreiAngaben},
    };
    for (const Fall& f : faelle) {
        const Ergebnis e = kegelRechnen(f.texte, QLatin1Char('.'));
        const QString eingabe = f.texte[0] + "|" + f.texte[1] + "|" + f.texte[2] + "|" + f.texte[3];
        SCOPED_TRACE(eingabe.toStdString());
        if (f.fehler) {
            ASSERT_TRUE(std::holds_alternative<Kegelfehler>(e));
            EXPECT_EQ(std::get<Kegelfehler>(e), *f.fehler);
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<Kegelergebnis>(e));
        EXPECT_EQ(std::get<Kegelergebnis>(e).groesse, *f.gesucht);
        EXPECT_EQ(std::get<Kegelergebnis>(e).text, QString::fromLatin1(f.text));
    }
}

} // namespace
} // namespace drehen
