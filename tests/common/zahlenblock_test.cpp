// The number pad on the real main window, driven by taps only.
#include "common/zahlenblock.h"

#include "app/hauptfenster.h"
#include "readout/achszeile.h"
#include "readout/ziffernfeld.h"
#include "support/window_harness.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <initializer_list>

namespace drehen {
namespace {

using test::ProgrammUnterTest;
using test::warteBis;

const QString praefix(16, QLatin1Char(' '));

struct Pad {
    ProgrammUnterTest p;
    TAnzeige_1* f = nullptr;

    explicit Pad(const QByteArray& szenario = "kanal1.rohwert = 12345\n") {
        p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"), test::einstellungsdatei("0,001"));
        p.ordner.writeScenario(szenario);
        p.starten();
        f = &p.anwendung().hauptfenster();
    }
    Zahlenblock& pad() const { return f->zahlenblock(); }
    bool zeigt(int achse, const QString& text) const {
        return warteBis([&] { return f->zeile(achse).paintBox()->zeile() == praefix + text; });
    }
    void ziffernTippen(int achse) const {
        QTest::mouseClick(f->zeile(achse).paintBox(), Qt::LeftButton);
        ASSERT_TRUE(warteBis([&] { return pad().isVisible(); }));
    }
    void tippen(std::initializer_list<const char*> tasten) const {
        for (const char* name : tasten) {
            QPushButton* t = pad().taste(name);
            ASSERT_NE(t, nullptr) << name;
            QTest::mouseClick(t, Qt::LeftButton);
        }
    }
    QString ausdruck() const {
        return pad().findChild<QLabel*>(QStringLiteral("Ausdruck"))->text();
    }
    QString ergebnis() const {
        return pad().findChild<QLabel*>(QStringLiteral("Ergebnis"))->text();
    }
};

TEST(Zahlenblock, TapOnTheDigitsSetsTheAxisAsSetzenDoes) {
    Pad t;
    ASSERT_TRUE(t.zeigt(0, "12,345"));
    t.ziffernTippen(0);
    EXPECT_TRUE(t.pad().taste("TasteHalb")->isVisible());
    EXPECT_TRUE(t.pad().taste("TasteAchswert")->isVisible());
    t.tippen({"Taste1", "Taste2", "TasteTrenner", "Taste5"});
    EXPECT_EQ(t.ausdruck(), QStringLiteral("12,5"));
    t.tippen({"Uebernehmen"});
    EXPECT_FALSE(t.pad().isVisible());
    EXPECT_TRUE(t.zeigt(0, "12,500"));
    EXPECT_TRUE(t.p.meldungen.shown().empty());
}

TEST(Zahlenblock, ComputesShowsTheResultAndHalvesTheAxisValue) {
    Pad t;
    ASSERT_TRUE(t.zeigt(0, "12,345"));
    t.ziffernTippen(0);
    t.tippen({"TasteAchswert", "TastePlus", "Taste5"});
    EXPECT_EQ(t.ausdruck(), QString::fromUtf16(u"12,345+5"));
    EXPECT_EQ(t.ergebnis(), QStringLiteral("= 17,345"));
    t.tippen({"TasteGleich", "TasteMinus", "Taste8", "TasteHalb"});
    EXPECT_EQ(t.ausdruck(), QStringLiteral("4,6725"));
    t.tippen({"TasteC", "Taste9", "TasteHalb", "Uebernehmen"});
    EXPECT_TRUE(t.zeigt(0, "4,500"));
}

// Refused as "Setzen" refuses, with its messages; the pad stays open with the text to correct.
TEST(Zahlenblock, InvalidOrOutOfRangeIsRefusedAndKept) {
    Pad t;
    ASSERT_TRUE(t.zeigt(0, "12,345"));
    t.p.meldungen.answer({Answer::Ok, Answer::Ok, Answer::Ok});
    t.ziffernTippen(0);
    t.tippen({"Taste5", "TasteDurch", "Taste0", "Uebernehmen"});
    EXPECT_TRUE(t.pad().isVisible());
    EXPECT_EQ(t.ausdruck(), QString::fromUtf16(u"5\u00F70"));
    t.tippen({"TasteC", "Uebernehmen"}); // empty, as an empty box
    t.tippen({"Taste1"});
    for (int i = 0; i < 7; ++i) {
        t.tippen({"Taste0"});
    }
    t.tippen({"Uebernehmen"});
    EXPECT_EQ(t.p.meldungen.texts(),
              QStringList({QStringLiteral("Keine Zahl bitte neu eingeben !"),
                           QStringLiteral("Keine Zahl bitte neu eingeben !"),
                           QStringLiteral("Zahl zu groß bitte neu eingeben !")}));
    EXPECT_TRUE(t.pad().isVisible());
    EXPECT_EQ(t.ausdruck(), QStringLiteral("10000000"));
    t.tippen({"Abbrechen"});
    EXPECT_FALSE(t.pad().isVisible());
    EXPECT_TRUE(t.zeigt(0, "12,345"));
}

TEST(Zahlenblock, KeysAreLargeEnoughAndThePadLiesOnTheScreen) {
    Pad t;
    t.ziffernTippen(0);
    const QRect bildschirm = t.pad().screen()->availableGeometry();
    EXPECT_TRUE(bildschirm.contains(t.pad().frameGeometry()));
    for (QPushButton* k : t.pad().findChildren<QPushButton*>()) {
        if (k->isVisible()) {
            EXPECT_GE(k->height(), 48) << k->objectName().toStdString();
            EXPECT_GE(k->width(), 48) << k->objectName().toStdString();
        }
    }
    t.tippen({"Abbrechen"});
}

} // namespace
} // namespace drehen
