#include "app/beenden.h"

#include "support/scripted_message_service.h"

#include <gtest/gtest.h>

namespace drehen {
namespace {

const QString nullpunktFrage =
    QStringLiteral("Nullpunktdaten wurden geändert !\r\rSoll die Änderung gespeichert werden ? ");
const QString toolFrage =
    QStringLiteral("Tooldaten wurden geändert !\r\rSoll die Änderung gespeichert werden ? ");
const QString endeFrage = QStringLiteral("Soll das Programm verlassen werden ? ");

TEST(Beenden, BranchesOfTheQuitQuestions) {
    struct Fall {
        int nullpunkt;
        int tool;
        std::vector<Answer> antworten;
        QStringList fragen;
        Beendenentscheidung ergebnis;
    };
    using A = Answer;
    using E = Beendenentscheidung;
    const std::vector<Fall> faelle = {
        {0, 0, {A::Yes}, {endeFrage}, E::Beenden},
        {0, 0, {A::No}, {endeFrage}, E::Weiterlaufen},
        {1, 1, {A::Yes}, {nullpunktFrage}, E::NullpunkteditorZeigen},
        {1, 1, {A::No, A::Yes}, {nullpunktFrage, toolFrage}, E::TooleditorZeigen},
        {1, 1, {A::No, A::No, A::Yes}, {nullpunktFrage, toolFrage, endeFrage}, E::Beenden},
        {0, 1, {A::No, A::No}, {toolFrage, endeFrage}, E::Weiterlaufen},
    };
    for (const auto& f : faelle) {
        test::ScriptedMessageService meldungen;
        for (const Answer a : f.antworten) {
            meldungen.answer(a);
        }
        Messzustand z;
        z.NullpunktdatenGeaendert = f.nullpunkt;
        z.TooldatenGeaendert = f.tool;
        EXPECT_EQ(beendenAbfragen(z, meldungen), f.ergebnis);
        EXPECT_EQ(meldungen.texts(), f.fragen);
        for (const auto& m : meldungen.shown()) {
            EXPECT_EQ(m.caption, "     Abfrage ??");
            EXPECT_EQ(m.icon, MessageIcon::Question);
            EXPECT_EQ(m.buttons, MessageButtons::YesNo);
        }
    }
}

TEST(Beenden, AYesToSavingClearsOnlyThatFlag) {
    test::ScriptedMessageService meldungen;
    Messzustand z;
    z.NullpunktdatenGeaendert = 1;
    z.TooldatenGeaendert = 1;
    meldungen.answer(Answer::Yes);
    EXPECT_EQ(beendenAbfragen(z, meldungen), Beendenentscheidung::NullpunkteditorZeigen);
    EXPECT_EQ(z.NullpunktdatenGeaendert, 0);
    EXPECT_EQ(z.TooldatenGeaendert, 1);
    // The next attempt asks about the tools.
    meldungen.answer(Answer::Yes);
    EXPECT_EQ(beendenAbfragen(z, meldungen), Beendenentscheidung::TooleditorZeigen);
    EXPECT_EQ(z.TooldatenGeaendert, 0);
}

} // namespace
} // namespace drehen
