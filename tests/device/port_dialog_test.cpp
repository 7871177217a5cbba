#include "device/port_dialog.h"

#include "support/scripted_message_service.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace drehen {
namespace {

struct Portdialog {
    Portdialog() {
        dialog.setOeffnen([this](int nummer) {
            geoeffnet.push_back(nummer);
            sichtbarBeimOeffnen = dialog.isVisible();
        });
        dialog.show();
    }
    QComboBox& liste() { return *dialog.findChild<QComboBox*>(QStringLiteral("ComboBoxCom")); }
    QPushButton& ok() { return *dialog.findChild<QPushButton*>(QStringLiteral("ok")); }

    TSerielle_Schnittstelle_oeffnen dialog;
    std::vector<int> geoeffnet;
    bool sichtbarBeimOeffnen = true;
};

TEST(Portdialog, ListsEachPortOnceAndOpensOnlyAfterAChoice) {
    Portdialog p;
    p.dialog.portsErgaenzen({"COM3", "COM12"});
    p.dialog.portsErgaenzen({"COM12", "COM200"});

    ASSERT_EQ(p.liste().count(), 3);
    EXPECT_EQ(p.liste().itemText(2), QStringLiteral("COM200"));
    EXPECT_EQ(p.liste().currentIndex(), -1);
    EXPECT_EQ(p.liste().placeholderText(), QStringLiteral("Schnittstelle auswählen"));
    EXPECT_FALSE(p.ok().isEnabled());
    QTest::mouseClick(&p.ok(), Qt::LeftButton);
    EXPECT_TRUE(p.geoeffnet.empty());
}

TEST(Portdialog, OpeningClosesTheDialogFirstAndHandsOverTheChosenNumber) {
    Portdialog p;
    p.dialog.portsErgaenzen({"COM3", "COM12"});
    p.liste().setFocus();

    QTest::keyClick(&p.liste(), Qt::Key_Down);
    QTest::keyClick(&p.liste(), Qt::Key_Down);
    ASSERT_EQ(p.liste().currentText(), QStringLiteral("COM12"));
    EXPECT_TRUE(p.ok().isEnabled());
    EXPECT_EQ(p.dialog.ComClick(), 12);

    QTest::mouseClick(&p.ok(), Qt::LeftButton);

    EXPECT_EQ(p.geoeffnet, std::vector<int>{12});
    EXPECT_FALSE(p.sichtbarBeimOeffnen);
    EXPECT_FALSE(p.ok().isEnabled());
    EXPECT_EQ(p.liste().currentIndex(), -1);
    EXPECT_EQ(p.liste().placeholderText(), QStringLiteral("Serielle Schnittstelle öffnen"));
}

TEST(Portdialog, APortTheUserMayNotOpenIsExplainedAndCannotBeOpened) {
    Portdialog p;
    test::ScriptedMessageService meldungen;
    const QString gesperrt = QStringLiteral("COM33 – /dev/ttyUSB0");
    const QString verweigert = QStringLiteral("Die Schnittstelle COM33 (/dev/ttyUSB0) darf …");
    p.dialog.setZugriffPruefen(meldungen, [&](const QString& eintrag) {
        return eintrag == gesperrt ? verweigert : QString();
    });
    p.dialog.portsErgaenzen({QStringLiteral("COM3 – /dev/ttyS2"), gesperrt});
    p.liste().setFocus();
    meldungen.answer(Answer::Ok);

    QTest::keyClick(&p.liste(), Qt::Key_Down);
    QTest::keyClick(&p.liste(), Qt::Key_Down);
    ASSERT_EQ(p.liste().currentText(), gesperrt);
    EXPECT_EQ(meldungen.texts(), QStringList{verweigert});
    EXPECT_EQ(meldungen.shown().back().icon, MessageIcon::Error);
    EXPECT_EQ(p.dialog.ComClick(), 33);
    EXPECT_FALSE(p.ok().isEnabled());

    // The other port still opens, with its number.
    QTest::keyClick(&p.liste(), Qt::Key_Up);
    EXPECT_TRUE(p.ok().isEnabled());
    QTest::mouseClick(&p.ok(), Qt::LeftButton);
    EXPECT_EQ(p.geoeffnet, std::vector<int>{3});
    EXPECT_EQ(meldungen.texts().size(), 1);
}

// Two channels on one letter would show one count twice and an axis not at all.
TEST(Portdialog, DuplicateLettersAreRefusedWithTheChannelsNamed) {
    Portdialog p;
    test::ScriptedMessageService meldungen;
    p.dialog.setZugriffPruefen(meldungen, [](const QString&) { return QString(); });
    p.dialog.portsErgaenzen({"COM3"});
    auto& geraet = *p.dialog.findChild<QComboBox*>(QStringLiteral("Geraet"));
    auto& kanal3 = *p.dialog.findChild<QComboBox*>(QStringLiteral("Adapterkanal3"));
    p.liste().setFocus();
    QTest::keyClick(&p.liste(), Qt::Key_Down);
    geraet.setFocus();
    QTest::keyClick(&geraet, Qt::Key_Down); // the adapter is second
    ASSERT_EQ(p.dialog.geraetewahl().art, Geraeteart::Adapter);
    kanal3.setFocus();
    QTest::keyClick(&kanal3, Qt::Key_Home); // x, as channel 1
    meldungen.answer(Answer::Ok);

    QTest::mouseClick(&p.ok(), Qt::LeftButton);

    EXPECT_EQ(meldungen.texts(),
              QStringList{"Kanal 1 und Kanal 3 haben denselben Buchstaben „x“. Jeder Kanal "
                          "braucht einen eigenen Buchstaben."});
    EXPECT_EQ(meldungen.shown().back().icon, MessageIcon::Error);
    EXPECT_TRUE(p.dialog.isVisible());
    EXPECT_TRUE(p.geoeffnet.empty());
    EXPECT_EQ(p.dialog.focusWidget(), &kanal3) << "the box to change has the focus";

    QTest::keyClick(&kanal3, Qt::Key_End); // w
    QTest::mouseClick(&p.ok(), Qt::LeftButton);
    EXPECT_EQ(p.geoeffnet, std::vector<int>{3});
    EXPECT_EQ(p.dialog.geraetewahl().kanalbuchstaben, (std::array{'x', 'z', 'w'}));
    EXPECT_EQ(meldungen.texts().size(), 1);
}

// The letters mean nothing to the box: the same letters twice do not hold it up.
TEST(Portdialog, TheBoxOpensWhateverTheLetters) {
    Portdialog p;
    Geraetewahl wahl;
    wahl.kanalbuchstaben = {'x', 'x', 'x'};
    p.dialog.setGeraetewahl(wahl);
    p.dialog.portsErgaenzen({"COM3"});
    p.liste().setCurrentIndex(0);
    p.dialog.ComboBoxComChange(0);
    QTest::mouseClick(&p.ok(), Qt::LeftButton);
    EXPECT_EQ(p.geoeffnet, std::vector<int>{3});
}

// Without a keyboard there is no Escape: a tap leaves the dialog and opens nothing.
TEST(Portdialog, AbbrechenClosesWithoutOpening) {
    Portdialog p;
    p.dialog.portsErgaenzen({"COM3"});
    p.liste().setCurrentIndex(0);
    p.dialog.ComboBoxComChange(0);
    auto* abbrechen = p.dialog.findChild<QPushButton*>(QStringLiteral("Abbrechen"));
    ASSERT_NE(abbrechen, nullptr);
    EXPECT_TRUE(p.dialog.rect().contains(abbrechen->geometry()));
    QTest::mouseClick(abbrechen, Qt::LeftButton);
    EXPECT_FALSE(p.dialog.isVisible());
    EXPECT_TRUE(p.geoeffnet.empty());
}

} // namespace
} // namespace drehen
