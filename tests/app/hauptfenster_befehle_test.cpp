// The command rows and the display configuration on the real main window.
#include "app/hauptfenster.h"
#include "dialogs/parameter_dialog.h"
#include "readout/achszeile.h"
#include "readout/ziffernfeld.h"
#include "support/window_harness.h"
#include "zeropoints/nullpunktdaten_fenster.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace drehen {
namespace {

using test::ProgrammUnterTest;
using test::warteBis;

const QString praefix(16, QLatin1Char(' '));

QAction* aktion(TAnzeige_1& f, const char* name) {
    return f.findChild<QAction*>(QString::fromLatin1(name));
}

// Counts in thousandths, so 12345 shows as 12,345.
void startenMitMillimetern(ProgrammUnterTest& p, const QByteArray& szenario) {
    p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"), test::einstellungsdatei("0,001"));
    p.ordner.writeScenario(szenario);
    p.starten();
}

bool zeigt(ProgrammUnterTest& p, int achse, const QString& text) {
    TAnzeige_1& f = p.anwendung().hauptfenster();
    return warteBis([&] { return f.zeile(achse).paintBox()->zeile() == praefix + text; });
}

void eintippenUndEnter(QComboBox* box, const QString& text) {
    box->setFocus();
    QTest::keyClicks(box->lineEdit(), text);
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
}

TEST(Befehlszeile, SetZeroAndClearThroughTheKeyboard) {
    ProgrammUnterTest p;
    startenMitMillimetern(p, "kanal1.rohwert = 12345\nkanal2.rohwert = 16774016\n");
    TAnzeige_1& f = p.anwendung().hauptfenster();
    Achszeile& x = f.zeile(0);
    ASSERT_TRUE(zeigt(p, 0, "12,345"));

    eintippenUndEnter(x.setzwert(), QStringLiteral("0"));
    EXPECT_EQ(QApplication::focusWidget(), x.setzen()); // Enter moved on like Tab
    QTest::keyClick(x.setzen(), Qt::Key_Space);
    EXPECT_TRUE(zeigt(p, 0, "0,000"));
    EXPECT_TRUE(x.setzwert()->currentText().isEmpty());

    eintippenUndEnter(x.setzwert(), QStringLiteral("100"));
    QTest::keyClick(x.setzen(), Qt::Key_Space);
    EXPECT_TRUE(zeigt(p, 0, "100,000"));
    EXPECT_EQ(x.setzwert()->findText(QStringLiteral("100")), x.setzwert()->count() - 1);

    QTest::mouseClick(x.loeschen(), Qt::LeftButton);
    EXPECT_TRUE(zeigt(p, 0, "12,345"));

    ASSERT_TRUE(zeigt(p, 1, "-3,200"));
    QTest::mouseClick(f.zeile(1).nullen(), Qt::LeftButton);
    EXPECT_TRUE(zeigt(p, 1, "0,000"));
    QTest::mouseClick(f.zeile(1).loeschen(), Qt::LeftButton);
    EXPECT_TRUE(zeigt(p, 1, "-3,200"));
    EXPECT_TRUE(p.meldungen.shown().empty());
}

TEST(Befehlszeile, BadValueIsReportedAndKeptForCorrection) {
    ProgrammUnterTest p;
    startenMitMillimetern(p, "kanal3.rohwert = 1000\n");
    TAnzeige_1& f = p.anwendung().hauptfenster();
    Achszeile& z = f.zeile(2);
    const std::vector<std::pair<QString, QString>> faelle = {
        {"10000000", "Zahl zu groß bitte neu eingeben !"},
        {"-10000000", "Zahl zu klein bitte neu eingeben !"},
        {"1.5", "Keine Zahl bitte neu eingeben !"},
    };
    for (const auto& [text, meldung] : faelle) {
        z.setzwert()->setEditText(QString());
        eintippenUndEnter(z.setzwert(), text);
        p.meldungen.answer(Answer::Ok);
        QTest::keyClick(z.setzen(), Qt::Key_Space);
        EXPECT_EQ(p.meldungen.texts().back(), meldung);
        EXPECT_EQ(p.meldungen.shown().back().icon, MessageIcon::Error);
        EXPECT_EQ(z.setzwert()->currentText(), text);
        EXPECT_EQ(QApplication::focusWidget(), z.setzwert());
    }
    EXPECT_TRUE(zeigt(p, 2, "1,000"));
    // A value with nine characters is the most the box takes.
    z.setzwert()->setEditText(QString());
    QTest::keyClicks(z.setzwert()->lineEdit(), QStringLiteral("1234567890"));
    EXPECT_EQ(z.setzwert()->currentText(), "123456789");
}

TEST(Befehlszeile, LeavingTheBoxAddsEvenAnEmptyEntryAndHotKeyEntersTheRow) {
    ProgrammUnterTest p;
    startenMitMillimetern(p, "");
    TAnzeige_1& f = p.anwendung().hauptfenster();
    Achszeile& y = f.zeile(1);
    y.setzwert()->setFocus();
    f.zeile(0).setzen()->setFocus();
    ASSERT_EQ(y.setzwert()->count(), 1);
    EXPECT_EQ(y.setzwert()->itemText(0), "");

    QTest::keyClick(&f, Qt::Key_Y, Qt::AltModifier);
    EXPECT_TRUE(warteBis([&] { return QApplication::focusWidget() == y.loeschen(); }));
}

TEST(Befehlszeile, ReferenceRunOverTheSensorLibrary) {
    ProgrammUnterTest p;
    startenMitMillimetern(p, "kanal1.rohwert = 5000\n");
    TAnzeige_1& f = p.anwendung().hauptfenster();
    ASSERT_TRUE(zeigt(p, 0, "5,000"));
    EXPECT_EQ(f.zeile(0).referenz()->text(), "Ref1?");
    QTest::mouseClick(f.zeile(0).referenz(), Qt::LeftButton);
    EXPECT_TRUE(warteBis([&] { return f.zeile(0).referenz()->text() == "Ref1 anfahren"; }));
    EXPECT_TRUE(warteBis([&] { return f.zeile(0).referenz()->text() == "Ref1 OK"; }));
    EXPECT_TRUE(p.anwendung().zustand().RefAngefordert[0]);
}

struct Beschriftungen {
    QStringList modi;
    QStringList hotkeys;
    QStringList uebernehmen;
};

Beschriftungen beschriftungen(ProgrammUnterTest& p) {
    TAnzeige_1& f = p.anwendung().hauptfenster();
    Beschriftungen b;
    for (const char* m : {"X1", "XZ1", "XZZo1", "XZalle1"}) {
        b.modi.append(aktion(f, m)->text());
    }
    for (int a = 0; a < Achsanzahl; ++a) {
        b.hotkeys.append(f.zeile(a).hotkey()->text());
    }
    for (const char* k : {"X_uebernehmen", "Y_uebernehmen", "Z_uebernehmen"}) {
        b.uebernehmen.append(
            p.anwendung().nullpunktdaten().findChild<QPushButton*>(QString::fromLatin1(k))->text());
    }
    return b;
}

TEST(Anzeigekonfiguration, CaptionsFollowTheAxisNames) {
    ProgrammUnterTest p;
    p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"),
                   test::einstellungsdatei().replace("2.=Y\r\n3.=Z", "2.=Z\r\n3.=Zo"));
    p.starten();
    TAnzeige_1& f = p.anwendung().hauptfenster();
    Beschriftungen b = beschriftungen(p);
    EXPECT_EQ(b.modi, (QStringList{"X", "X Z", "X Z Zo", "Z mit Zo verrechnen"}));
    EXPECT_EQ(b.hotkeys, (QStringList{"&X", "&Z", "&Zo"}));
    EXPECT_EQ(b.uebernehmen, (QStringList{"X übernehmen", "Z übernehmen", "Zo übernehmen"}));

    // Rename X by clicking its letter and typing a lower-case d.
    QTest::mouseClick(f.zeile(0).buchstabe(), Qt::LeftButton);
    ASSERT_TRUE(f.zeile(0).umbenennen()->isVisible());
    QTest::keyClicks(f.zeile(0).umbenennen(), QStringLiteral("d"));
    QTest::keyClick(f.zeile(0).umbenennen(), Qt::Key_Return);
    EXPECT_FALSE(f.zeile(0).umbenennen()->isVisible());
    b = beschriftungen(p);
    EXPECT_EQ(b.modi, (QStringList{"D", "D Z", "D Z Zo", "Z mit Zo verrechnen"}));
    EXPECT_EQ(b.hotkeys[0], "&D");
    EXPECT_EQ(b.uebernehmen[0], "D übernehmen");
    EXPECT_EQ(f.zeile(0).buchstabe()->text(), "D");
    EXPECT_EQ(aktion(f, "Xumbennenen")->text(), "D");
    EXPECT_EQ(f.findChild<QMenu*>(QStringLiteral("x_zaehlrichtung"))->title(), "D");
    EXPECT_EQ(p.anwendung().parameterdialog().findChild<QLabel*>(QStringLiteral("x_ref"))->text(),
              "D");

    // Channel 3 keeps lower case and takes two characters; an empty name leaves only "&".
    f.umbenennenClick(2);
    f.zeile(2).umbenennen()->clear();
    QTest::keyClicks(f.zeile(2).umbenennen(), QStringLiteral("zox"));
    f.zeile(0).setzen()->setFocus();
    EXPECT_EQ(f.zeile(2).buchstabe()->text(), "zo");
    f.umbenennenClick(1);
    f.zeile(1).umbenennen()->clear();
    f.zeile(0).setzen()->setFocus();
    EXPECT_EQ(f.zeile(1).hotkey()->text(), "&");
}

TEST(Anzeigekonfiguration, ModesShowPanelsInPlaceAndEnableEntries) {
    ProgrammUnterTest p;
    startenMitMillimetern(p, "kanal2.rohwert = 10000\nkanal3.rohwert = 2500\n");
    TAnzeige_1& f = p.anwendung().hauptfenster();
    struct Fall {
        const char* modus;
        std::array<bool, 3> sichtbar;
    };
    const std::vector<Fall> faelle = {{"X1", {true, false, false}},
                                      {"XZ1", {true, true, false}},
                                      {"XZZo1", {true, true, true}},
                                      {"XZalle1", {true, true, false}}};
    const QRect ortZ = f.zeile(2).geometry();
    for (const auto& fall : faelle) {
        aktion(f, fall.modus)->trigger();
        for (int a = 0; a < Achsanzahl; ++a) {
            EXPECT_EQ(f.zeile(a).isVisibleTo(&f), fall.sichtbar[a]) << fall.modus;
        }
        EXPECT_EQ(aktion(f, "yumbennenen")->isEnabled(), fall.sichtbar[1]) << fall.modus;
        EXPECT_EQ(aktion(f, "Zumbennenen")->isEnabled(), fall.sichtbar[2]) << fall.modus;
        EXPECT_EQ(aktion(f, "Z_zaehlrichtung")->isEnabled(), fall.sichtbar[2]) << fall.modus;
        EXPECT_EQ(aktion(f, fall.modus)->isChecked(), true);
        EXPECT_EQ(f.zeile(2).geometry(), ortZ);
    }
    // Mode 4 shows channel 2 plus channel 3, each after its own direction.
    EXPECT_TRUE(zeigt(p, 1, "12,500"));
    aktion(f, "Umkehry")->trigger();
    EXPECT_TRUE(zeigt(p, 1, "-7,500"));

    aktion(f, "Durchmesser1")->trigger();
    aktion(f, "Durchmesser1")->trigger();
    EXPECT_FALSE(aktion(f, "Durchmesser1")->isChecked());
}

} // namespace
} // namespace drehen
