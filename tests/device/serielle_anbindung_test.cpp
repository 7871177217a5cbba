// The interface box on a pseudo-terminal, reached through the real main window and port dialog.
#include "app/hauptfenster.h"
#include "device/port_dialog.h"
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

TEST(SerielleAnbindung, FirstRunOpensTheBoxShowsFramesReferenceAndForgetsThePort) {
    selvane::Einstellungen e;
    e.bilder = selvane::Bildart::Fest;
    e.festwerte = {12.345, -1.5, 0.25};
    e.referenzVerzoegerung = std::chrono::milliseconds(100);
    selvane::Simulator box(e);
    std::string fehler;
    ASSERT_TRUE(box.starten(fehler)) << fehler;

    ProgrammUnterTest p({.usbRuntime = false,
                         .sensorbibliothek = false,
                         .ports = {QStringLiteral("COM7")},
                         .echteWartezeiten = true});
    ASSERT_TRUE(box.comLinkAnlegen(p.ordner.path().toStdString(), 7, fehler)) << fehler;
    p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"), test::einstellungsdatei("0,001"));
    p.meldungen.answer(Answer::Yes);
    p.starten();
    TAnzeige_1& f = p.anwendung().hauptfenster();
    auto& dialog = p.anwendung().portdialog();
    ASSERT_TRUE(dialog.isVisible());

    dialog.ComboBoxComChange(0);
    dialog.okClick();
    EXPECT_EQ(f.statustext(0), "Selvane an COM7 angeschlossen!");
    EXPECT_TRUE(p.anwendung().zustand().SeriellAktiv);
    const QString praefix(16, QLatin1Char(' '));
    EXPECT_TRUE(warteBis([&] { return f.zeile(0).paintBox->zeile() == praefix + "12,345"; }));
    EXPECT_TRUE(warteBis([&] { return f.zeile(1).paintBox->zeile() == praefix + "-1,500"; }));

    // A receive thread woken later than the box's pause drops the frame with the mark, as on the
    // real line; the machinist presses "Ref" again.
    bool gefunden = false;
    for (int versuch = 0; versuch < 3 && !gefunden; ++versuch) {
        QTest::mouseClick(f.zeile(0).referenz, Qt::LeftButton);
        gefunden = warteBis([&] { return f.zeile(0).referenz->text() == "Ref1 OK"; }, 3000);
    }
    EXPECT_TRUE(gefunden);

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
    ProgrammUnterTest p(
        {.usbRuntime = false, .sensorbibliothek = false, .ports = {}, .echteWartezeiten = true});
    ASSERT_TRUE(box.comLinkAnlegen(p.ordner.path().toStdString(), 9, fehler)) << fehler;
    p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"),
                   test::einstellungsdatei() + "[Schnittstelle]\r\nCOM=9\r\n");
    p.starten();
    EXPECT_EQ(p.anwendung().hauptfenster().statustext(0), "Selvane an COM9 angeschlossen!");
    EXPECT_TRUE(p.meldungen.shown().empty());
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
