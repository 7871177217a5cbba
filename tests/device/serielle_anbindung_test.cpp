// The interface box on a pseudo-terminal, reached through the real main window and port dialog.
#include "app/hauptfenster.h"
#include "device/port_dialog.h"
#include "readout/achszeile.h"
#include "readout/ziffernfeld.h"
#include "selvane_sim.h"
#include "support/window_harness.h"

#include <QAction>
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

} // namespace
} // namespace drehen
