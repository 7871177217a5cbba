// The interface box on a pseudo-terminal, reached through the real main window and port dialog.
#include "adapter_sim.h"
#include "app/hauptfenster.h"
#include "device/port_dialog.h"
#include "readout/achszeile.h"
#include "readout/ziffernfeld.h"
#include "selvane_sim.h"
#include "support/window_harness.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace drehen {
namespace {

using test::ProgrammUnterTest;
using test::warteBis;

// A box that sends X 12.345, Y -1.5, Z 0.25.
selvane::Einstellungen festeWerte() {
    selvane::Einstellungen e;
    e.bilder = selvane::Bildart::Fest;
    e.festwerte = {12.345, -1.5, 0.25};
    return e;
}

TEST(SerielleAnbindung, FirstRunOpensTheBoxShowsFramesReferenceAndForgetsThePort) {
    selvane::Einstellungen e = festeWerte();
    e.referenzVerzoegerung = std::chrono::milliseconds(100);
    selvane::Simulator box(e);
    std::string fehler;
    ASSERT_TRUE(box.starten(fehler)) << fehler;

    ProgrammUnterTest p(
        {.usbRuntime = false, .sensorbibliothek = false, .ports = {QStringLiteral("COM7")}});
    ASSERT_TRUE(box.comLinkAnlegen(p.ordner.path().toStdString(), 7, fehler)) << fehler;
    p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"), test::einstellungsdatei("0,001"));
    p.meldungen.answer(Answer::Yes);
    p.starten();
    TAnzeige_1& f = p.anwendung().hauptfenster();
    auto& dialog = p.anwendung().portdialog();
    ASSERT_TRUE(dialog.isVisible());

    dialog.ComboBoxComChange(0);
    dialog.okClick();
    EXPECT_TRUE(warteBis([&] { return p.anwendung().zustand().SeriellAktiv; }, 10000));
    EXPECT_EQ(f.statustext(0), "Selvane an COM7 angeschlossen!");
    const QString praefix(16, QLatin1Char(' '));
    EXPECT_TRUE(warteBis([&] { return f.zeile(0).paintBox()->zeile() == praefix + "12,345"; }));
    EXPECT_TRUE(warteBis([&] { return f.zeile(1).paintBox()->zeile() == praefix + "-1,500"; }));

    QTest::mouseClick(f.zeile(0).referenz(), Qt::LeftButton);
    EXPECT_TRUE(warteBis([&] { return f.zeile(0).referenz()->text() == "Ref1 OK"; }, 10000));

    p.meldungen.answer(Answer::Yes);
    f.findChild<QAction*>(QStringLiteral("Loeschen"))->trigger();
    EXPECT_EQ(f.statustext(0), "Selvane von COM7 getrennt");
    EXPECT_TRUE(p.ordner.read(QStringLiteral("Velmaro_Drehen.ini")).contains("COM=0"));
    EXPECT_FALSE(f.verbindung().offen());
}

TEST(SerielleAnbindung, SavedPortIsOpenedAtStartWithoutQuestion) {
    selvane::Simulator box;
    std::string fehler;
    ASSERT_TRUE(box.starten(fehler)) << fehler;
    ProgrammUnterTest p({.usbRuntime = false, .sensorbibliothek = false, .ports = {}});
    ASSERT_TRUE(box.comLinkAnlegen(p.ordner.path().toStdString(), 9, fehler)) << fehler;
    p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"),
                   test::einstellungsdatei() + "[Schnittstelle]\r\nCOM=9\r\n");
    p.starten();
    EXPECT_TRUE(warteBis([&] { return p.anwendung().zustand().SeriellAktiv; }, 10000));
    EXPECT_EQ(p.anwendung().hauptfenster().statustext(0), "Selvane an COM9 angeschlossen!");
    EXPECT_TRUE(p.meldungen.shown().empty());
}

TEST(SerielleAnbindung, ASavedPortWithoutABoxSaysSoThenAsksAsWithoutOne) {
    selvane::Einstellungen e;
    e.stumm = true;
    selvane::Simulator box(e);
    std::string fehler;
    ASSERT_TRUE(box.starten(fehler)) << fehler;
    ProgrammUnterTest p(
        {.usbRuntime = false, .sensorbibliothek = false, .ports = {QStringLiteral("COM9")}});
    ASSERT_TRUE(box.comLinkAnlegen(p.ordner.path().toStdString(), 9, fehler)) << fehler;
    p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"),
                   test::einstellungsdatei() + "[Schnittstelle]\r\nCOM=9\r\n");
    p.starten();
    TAnzeige_1& f = p.anwendung().hauptfenster();
    // The window keeps running while the box is looked for.
    EXPECT_EQ(f.statustext(0), "Suche Selvane an COM9 …");
    const auto zyklen = p.anwendung().zustand().Zyklenzaehler;
    EXPECT_TRUE(warteBis([&] { return p.anwendung().zustand().Zyklenzaehler > zyklen + 5; }));

    p.meldungen.answer(Answer::Yes);
    ASSERT_TRUE(warteBis([&] { return !p.meldungen.shown().empty(); }, 20000));
    EXPECT_TRUE(p.meldungen.shown().front().text.startsWith(selvaneFrage + '\r'));
    EXPECT_EQ(f.statustext(0), "An COM9 konnte keine Selvane gefunden werden");
    EXPECT_TRUE(p.anwendung().portdialog().isVisible());
}

// The machinist must see from across the room that the numbers stand still because the box
// fell silent or went away, and that they are live again once it is back.
TEST(SerielleAnbindung, ReadoutsGoGreyWhileTheBoxIsSilentOrGoneAndLiveWhenItIsBack) {
    selvane::Einstellungen e = festeWerte();
    e.leitungstakt = true;
    e.sendeart = selvane::Sendeart::Strom;
    selvane::Simulator box(e);
    std::string fehler;
    ASSERT_TRUE(box.starten(fehler)) << fehler;
    ProgrammUnterTest p({.usbRuntime = false, .sensorbibliothek = false, .ports = {}});
    ASSERT_TRUE(box.comLinkAnlegen(p.ordner.path().toStdString(), 4, fehler)) << fehler;
    p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"),
                   test::einstellungsdatei("0,001") + "[Schnittstelle]\r\nCOM=4\r\n");
    p.starten();
    TAnzeige_1& f = p.anwendung().hauptfenster();
    const auto alleAktuell = [&](bool aktuell) {
        for (int achse = 0; achse < 3; ++achse) {
            if (f.zeile(achse).paintBox()->aktuell() != aktuell) {
                return false;
            }
        }
        return true;
    };
    const QString praefix(16, QLatin1Char(' '));
    ASSERT_TRUE(
        warteBis([&] { return f.zeile(0).paintBox()->zeile() == praefix + "12,345"; }, 10000));
    EXPECT_TRUE(alleAktuell(true));

    box.verschwinden();
    ASSERT_TRUE(warteBis([&] { return alleAktuell(false); }, 10000));
    EXPECT_EQ(f.statustext(0), "Selvane an COM4 getrennt – neuer Versuch …");
    EXPECT_EQ(f.zeile(0).paintBox()->zeile(), praefix + "12,345") << "the last value stays, grey";

    ASSERT_TRUE(box.wiederkommen(fehler)) << fehler;
    ASSERT_TRUE(warteBis([&] { return alleAktuell(true); }, 15000));
    EXPECT_EQ(f.statustext(0), "Selvane an COM4 angeschlossen!");
    EXPECT_TRUE(p.meldungen.shown().empty());
}

// A box that was away may have lost its count: the reference found before no longer holds.
TEST(SerielleAnbindung, AfterAReconnectTheReferenceMustBeRunAgain) {
    selvane::Einstellungen e = festeWerte();
    e.referenzVerzoegerung = std::chrono::milliseconds(100);
    selvane::Simulator box(e);
    std::string fehler;
    ASSERT_TRUE(box.starten(fehler)) << fehler;
    ProgrammUnterTest p({.usbRuntime = false, .sensorbibliothek = false, .ports = {}});
    ASSERT_TRUE(box.comLinkAnlegen(p.ordner.path().toStdString(), 4, fehler)) << fehler;
    p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"),
                   test::einstellungsdatei("0,001").replace("Referenzpunktverschiebung X=0",
                                                            "Referenzpunktverschiebung X=5") +
                       "[Schnittstelle]\r\nCOM=4\r\n");
    p.starten();
    TAnzeige_1& f = p.anwendung().hauptfenster();
    QPushButton* ref = f.zeile(0).referenz();
    const QString praefix(16, QLatin1Char(' '));
    const auto zeigt = [&](const char* wert, const char* beschriftung) {
        return f.zeile(0).paintBox()->aktuell() &&
               f.zeile(0).paintBox()->zeile() == praefix + wert && ref->text() == beschriftung;
    };
    ASSERT_TRUE(warteBis([&] { return zeigt("12,345", "Ref1?"); }, 10000));
    QTest::mouseClick(ref, Qt::LeftButton);
    ASSERT_TRUE(warteBis([&] { return zeigt("17,345", "Ref1 OK"); }, 10000));

    box.verschwinden();
    ASSERT_TRUE(warteBis([&] { return !f.zeile(0).paintBox()->aktuell(); }, 10000));
    ASSERT_TRUE(box.wiederkommen(fehler)) << fehler;

    ASSERT_TRUE(warteBis([&] { return f.zeile(0).paintBox()->aktuell(); }, 15000));
    EXPECT_TRUE(zeigt("12,345", "Ref1?"))
        << f.zeile(0).paintBox()->zeile().toStdString() << " " << ref->text().toStdString();
    EXPECT_EQ(f.statustext(0), "Selvane an COM4 angeschlossen! – Referenz neu anfahren");

    QTest::mouseClick(ref, Qt::LeftButton);
    EXPECT_EQ(f.statustext(0), "Selvane an COM4 angeschlossen!");
    EXPECT_TRUE(warteBis([&] { return zeigt("17,345", "Ref1 OK"); }, 10000));
}

TEST(SerielleAnbindung, ForgettingWithoutAnOpenPortStillWritesZero) {
    ProgrammUnterTest p;
    p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"), test::einstellungsdatei());
    p.starten();
    TAnzeige_1& f = p.anwendung().hauptfenster();
    p.meldungen.answer(Answer::No);
    f.LoeschenClick();
    EXPECT_FALSE(p.ordner.read(QStringLiteral("Velmaro_Drehen.ini")).contains("COM="));
    p.meldungen.answer(Answer::Yes);
    f.LoeschenClick();
    EXPECT_EQ(f.statustext(0), "Selvane von COM0 getrennt");
    EXPECT_TRUE(p.ordner.read(QStringLiteral("Velmaro_Drehen.ini")).contains("COM=0"));
}

// A machinist with an adapter streaming x, y, z and t: chosen in the port dialog, live values
// by the chosen letters, the speed in the status bar, no reference runs, and the choice saved so
// the next start opens it without a question.
TEST(SerielleAnbindung, AnAdapterChosenInThePortDialogShowsItsValuesAndTheSpeed) {
    adapter::Einstellungen e;
    e.werte = adapter::Werteart::Fest;
    e.festwerte = {12345, 500, -3200, 7};
    e.buchstaben = "xyzw";
    e.drehzahl = 1200;
    adapter::Simulator sim(e);
    std::string fehler;
    ASSERT_TRUE(sim.starten(fehler)) << fehler;
    ProgrammUnterTest p(
        {.usbRuntime = false, .sensorbibliothek = false, .ports = {QStringLiteral("COM7")}});
    ASSERT_TRUE(sim.comLinkAnlegen(p.ordner.path().toStdString(), 7, fehler)) << fehler;
    p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"), test::einstellungsdatei("0,001"));
    p.meldungen.answer(Answer::Yes);
    p.starten();
    TAnzeige_1& f = p.anwendung().hauptfenster();
    auto& dialog = p.anwendung().portdialog();
    ASSERT_TRUE(dialog.isVisible());
    auto* drehzahl = f.findChild<QLabel*>(QStringLiteral("Drehzahl"));
    ASSERT_NE(drehzahl, nullptr);
    EXPECT_TRUE(drehzahl->isHidden());

    auto* geraet = dialog.findChild<QComboBox*>(QStringLiteral("Geraet"));
    auto* baud = dialog.findChild<QComboBox*>(QStringLiteral("Baudrate"));
    auto* kanal2 = dialog.findChild<QComboBox*>(QStringLiteral("Adapterkanal2"));
    auto* kanal3 = dialog.findChild<QComboBox*>(QStringLiteral("Adapterkanal3"));
    geraet->setFocus();
    QTest::keyClick(geraet, Qt::Key_Down);
    ASSERT_EQ(geraet->currentText(), "DRO-Adapter");
    EXPECT_EQ(baud->currentText(), "Automatisch");
    EXPECT_TRUE(baud->isEnabled());
    baud->setFocus();
    QTest::keyClick(baud, Qt::Key_End);
    QTest::keyClick(baud, Qt::Key_Up); // 57600: a pseudo-terminal takes any rate
    kanal2->setFocus();
    QTest::keyClick(kanal2, Qt::Key_Up); // y instead of z
    kanal3->setFocus();
    QTest::keyClick(kanal3, Qt::Key_End); // w instead of y
    dialog.ComboBoxComChange(0);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);

    const QString praefix(16, QLatin1Char(' '));
    EXPECT_TRUE(warteBis([&] { return f.zeile(0).paintBox()->zeile() == praefix + "12,345"; }));
    EXPECT_TRUE(warteBis([&] { return f.zeile(1).paintBox()->zeile() == praefix + "0,500"; }));
    EXPECT_TRUE(warteBis([&] { return f.zeile(2).paintBox()->zeile() == praefix + "0,007"; }));
    EXPECT_TRUE(f.zeile(0).paintBox()->aktuell());
    EXPECT_EQ(f.statustext(0), "DRO-Adapter an COM7 angeschlossen!");
    EXPECT_TRUE(warteBis([&] { return !drehzahl->isHidden(); }));
    EXPECT_EQ(drehzahl->text(), QStringLiteral("n = 1200 min⁻¹"));
    // X at 12,345 in radius mode: a diameter of 24,69 mm; the carriage stands.
    auto* schnitt = f.findChild<QLabel*>(QStringLiteral("Schnittdaten"));
    ASSERT_NE(schnitt, nullptr);
    EXPECT_TRUE(warteBis([&] {
        return schnitt->text() == "Vc = 93 m/min   F = 0 mm/min   f = 0,000 mm/U";
    })) << schnitt->text().toStdString();
    EXPECT_TRUE(schnitt->isVisible());
    for (int achse = 0; achse < 3; ++achse) {
        EXPECT_FALSE(f.zeile(achse).referenz()->isEnabled()) << achse;
    }

    f.Speichern1Click();
    const QByteArray datei = p.ordner.read(QStringLiteral("Velmaro_Drehen.ini"));
    EXPECT_TRUE(datei.contains("COM=7\r\n")) << datei.toStdString();
    EXPECT_TRUE(datei.contains("Ger\xe4t=Adapter\r\nBaudrate=57600\r\nAdapterkanal 1=x\r\n"
                               "Adapterkanal 2=y\r\nAdapterkanal 3=w\r\n"))
        << datei.toStdString();

    f.verbindung().schliessen();
    EXPECT_TRUE(drehzahl->isHidden()) << "no adapter, no speed";
    EXPECT_TRUE(schnitt->isHidden());
}

// Files of the Windows version name no device: the box, as before.
TEST(SerielleAnbindung, TheSettingsChooseTheDeviceAndTheDialogShowsIt) {
    ProgrammUnterTest p({.usbRuntime = false, .sensorbibliothek = false, .ports = {}});
    p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"),
                   test::einstellungsdatei() +
                       "[Schnittstelle]\r\nCOM=0\r\nGER\xc4T=adapter\r\nBaudrate=38400\r\n"
                       "Adapterkanal 1=W\r\nAdapterkanal 3=q\r\n");
    p.meldungen.answer(Answer::No);
    p.starten();
    auto& dialog = p.anwendung().portdialog();
    Geraetewahl erwartet;
    erwartet.art = Geraeteart::Adapter;
    erwartet.baudrate = 38400;
    erwartet.kanalbuchstaben = {'w', 'z', 'y'}; // "q" is no scale letter: the default stays
    EXPECT_EQ(dialog.geraetewahl(), erwartet);
    EXPECT_EQ(p.anwendung().hauptfenster().verbindung().geraetewahl(), erwartet);

    dialog.setGeraetewahl({});
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("Geraet"))->currentText(), "Selvane-Box");
    EXPECT_FALSE(dialog.findChild<QComboBox*>(QStringLiteral("Baudrate"))->isEnabled());
    EXPECT_FALSE(dialog.findChild<QComboBox*>(QStringLiteral("Adapterkanal1"))->isEnabled());
}

} // namespace
} // namespace drehen
