// "Kalibrieren …" in the running program, fed by the substitute sensor library's scenario.
#include "dialogs/kalibrier_fenster.h"

#include "app/hauptfenster.h"
#include "dialogs/parameter_dialog.h"
#include "support/window_harness.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace drehen {
namespace {

using test::ProgrammUnterTest;
using test::warteBis;

class Kalibrieren : public ::testing::Test {
protected:
    void SetUp() override {
        p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"), test::einstellungsdatei("1"));
        p.ordner.writeScenario("kanal1.rohwert = 12345\n");
        p.starten();
        ASSERT_TRUE(warteBis([this] { return p.anwendung().zustand().Rohwert[0] == 12345.0; }));
    }

    TKalibrieren& oeffnen() {
        p.anwendung().hauptfenster().findChild<QAction*>(QStringLiteral("KalibrierenX"))->trigger();
        TKalibrieren& k = p.anwendung().kalibrieren();
        EXPECT_TRUE(k.isVisible());
        return k;
    }
    template <typename W = QWidget> W* kind(TKalibrieren& k, const char* name) {
        auto* w = k.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void klick(TKalibrieren& k, const char* name) {
        QTest::mouseClick(kind<QPushButton>(k, name), Qt::LeftButton);
    }
    // Zero, move the scale to `ziel` counts, type the distance.
    void messen(TKalibrieren& k, const char* ziel, const char* strecke) {
        klick(k, "Nullen");
        EXPECT_EQ(kind<QLabel>(k, "Zaehlschritte")->text(), "0");
        p.ordner.writeScenario(QByteArray("kanal1.rohwert = ") + ziel + "\n");
        kind<QLineEdit>(k, "Strecke")->setFocus();
        QTest::keyClicks(kind<QLineEdit>(k, "Strecke"), QString::fromLatin1(strecke));
    }
    QByteArray einstellungen() { return p.ordner.read(QStringLiteral("Velmaro_Drehen.ini")); }

    ProgrammUnterTest p;
};

TEST_F(Kalibrieren, ACountingDownScaleGetsItsPeriodAndTheReversedDirectionSaved) {
    TKalibrieren& k = oeffnen();
    EXPECT_EQ(k.windowTitle(), "Kalibrieren – X");
    messen(k, "7345", "25");
    ASSERT_TRUE(warteBis([&] { return kind<QLabel>(k, "Zaehlschritte")->text() == "-5000"; }));
    EXPECT_EQ(kind<QLabel>(k, "Periodenlaenge")->text(), "0,005");
    EXPECT_EQ(kind<QLabel>(k, "Zaehlrichtung")->text(), "Umkehr");

    klick(k, "Uebernehmen");
    EXPECT_FALSE(k.isVisible());
    EXPECT_TRUE(p.meldungen.shown().empty());
    auto& parameter = p.anwendung().parameterdialog();
    EXPECT_EQ(parameter.text(Parameterart::Periodenlaenge, 0), "0,005");
    EXPECT_EQ(p.anwendung().zustand().Achsparameter[0].Periodenlaenge, 0.005);
    EXPECT_TRUE(p.anwendung().konfiguration().umkehr[0]);
    const QByteArray datei = einstellungen();
    EXPECT_TRUE(datei.contains("Periodenl\xe4nge X=0,005\r\n")) << datei.toStdString();
    EXPECT_TRUE(datei.contains("Umkehr X=true\r\n")) << datei.toStdString();
    // 7345 counts of 5 µm, counted the other way.
    EXPECT_TRUE(
        warteBis([&] { return std::abs(p.anwendung().zustand().Achswert[0] + 36.725) < 1e-9; }));
}

TEST_F(Kalibrieren, AbbrechenAndRefusedInputChangeNothing) {
    const QByteArray vorher = einstellungen();
    TKalibrieren& k = oeffnen();
    p.meldungen.answer(Answer::Ok);
    klick(k, "Uebernehmen"); // not zeroed yet
    EXPECT_EQ(p.meldungen.texts().back(), "Zuerst „Nullen“ drücken, dann die Achse fahren.");
    EXPECT_TRUE(k.isVisible());

    messen(k, "12345", "25"); // not moved
    p.meldungen.answer(Answer::Ok);
    klick(k, "Uebernehmen");
    EXPECT_TRUE(p.meldungen.texts().back().startsWith("Seit „Nullen“ kam kein Zählschritt"));
    EXPECT_EQ(kind<QLabel>(k, "Periodenlaenge")->text(), "–");

    // 25 mm in 2 counts: a period the axis parameter dialog refuses.
    p.ordner.writeScenario("kanal1.rohwert = 12347\n");
    ASSERT_TRUE(warteBis([&] { return kind<QLabel>(k, "Zaehlschritte")->text() == "2"; }));
    kind<QLineEdit>(k, "Strecke")->setText(QStringLiteral("250"));
    p.meldungen.answer(Answer::Ok);
    klick(k, "Uebernehmen");
    EXPECT_EQ(p.meldungen.texts().back(), "Zahl zu groß bitte neu eingeben !");
    EXPECT_TRUE(k.isVisible());

    kind<QLineEdit>(k, "Strecke")->setText(QStringLiteral("0,01"));
    EXPECT_EQ(kind<QLabel>(k, "Periodenlaenge")->text(), "0,005");
    klick(k, "Abbrechen");
    EXPECT_FALSE(k.isVisible());
    EXPECT_EQ(p.anwendung().zustand().Achsparameter[0].Periodenlaenge, 1.0);
    EXPECT_EQ(p.anwendung().parameterdialog().text(Parameterart::Periodenlaenge, 0), "1");
    EXPECT_FALSE(p.anwendung().konfiguration().umkehr[0]);
    EXPECT_EQ(einstellungen(), vorher);
    EXPECT_TRUE(p.meldungen.scriptUsedUp());
}

} // namespace
} // namespace drehen
