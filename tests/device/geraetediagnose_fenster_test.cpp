// "Gerätediagnose" on a real adapter stream over a pseudo-terminal, through the main window.
#include "device/geraetediagnose_fenster.h"

#include "adapter_sim.h"
#include "app/hauptfenster.h"
#include "support/window_harness.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace drehen {
namespace {

using test::ProgrammUnterTest;
using test::warteBis;

QString text(const TGeraetediagnose& d, const char* name) {
    const auto* l = d.findChild<QLabel*>(QString::fromLatin1(name));
    EXPECT_NE(l, nullptr) << name;
    return l != nullptr ? l->text() : QString();
}

TEST(Geraetediagnose, ShowsTheLineTheChannelsAndTheFaultsLiveWhileOpen) {
    adapter::Einstellungen e;
    e.werte = adapter::Werteart::Fest;
    e.festwerte = {12345, 500, -3200, 0};
    e.abstand = std::chrono::milliseconds(20);
    e.stoerungAlle = 4;
    adapter::Simulator sim(e);
    std::string fehler;
    ASSERT_TRUE(sim.starten(fehler)) << fehler;
    ProgrammUnterTest p({.usbRuntime = false, .sensorbibliothek = false, .ports = {}});
    ASSERT_TRUE(sim.comLinkAnlegen(p.ordner.path().toStdString(), 7, fehler)) << fehler;
    p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"),
                   test::einstellungsdatei("0,001") +
                       "[Schnittstelle]\r\nCOM=7\r\nGer\xe4t=Adapter\r\nBaudrate=115200\r\n");
    p.starten();
    TAnzeige_1& f = p.anwendung().hauptfenster();
    ASSERT_TRUE(warteBis([&] { return p.anwendung().zustand().SeriellAktiv; }, 10000));
    TGeraetediagnose& d = p.anwendung().diagnose();
    EXPECT_FALSE(d.laeuft()) << "closed, it looks at nothing";

    f.findChild<QAction*>(QStringLiteral("Geraetediagnose"))->trigger();
    ASSERT_TRUE(d.isVisible());
    EXPECT_TRUE(d.laeuft());
    EXPECT_EQ(text(d, "Geraeteart"), "DRO-Adapter");
    EXPECT_TRUE(text(d, "Geraetepfad").endsWith("com7")) << text(d, "Geraetepfad").toStdString();
    EXPECT_EQ(text(d, "Baudrate"), "115200");
    // Channels 1, 2, 3 are x, z, y.
    EXPECT_TRUE(warteBis([&] { return text(d, "Kanal1Roh") == "12345"; }));
    EXPECT_EQ(text(d, "Kanal1Name"), "x");
    EXPECT_EQ(text(d, "Kanal2Name"), "z");
    EXPECT_EQ(text(d, "Kanal2Roh"), "-3200");
    EXPECT_EQ(text(d, "Kanal3Roh"), "500");
    EXPECT_TRUE(text(d, "Kanal1Alter").endsWith(" s")) << text(d, "Kanal1Alter").toStdString();
    // A rate once half a second has been watched.
    ASSERT_TRUE(warteBis([&] { return text(d, "Kanal1Rate") != "–"; }, 5000));
    bool zahl = false;
    EXPECT_GT(text(d, "Kanal1Rate").replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&zahl),
              0.0);
    EXPECT_TRUE(zahl);
    EXPECT_TRUE(warteBis([&] { return text(d, "Ungueltig").toInt() > 0; }, 5000))
        << "every fourth report is disturbed";
    EXPECT_GT(text(d, "Bytes").toLongLong(), 0);
    const QString zeile = d.findChild<QPlainTextEdit*>(QStringLiteral("Zeile"))->toPlainText();
    EXPECT_TRUE(zeile.contains("x12345;")) << zeile.toStdString();
    EXPECT_TRUE(zeile.contains("\\r\\n\n")) << zeile.toStdString();
    EXPECT_LE(zeile.count(QLatin1Char('\n')), 40);

    QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("Schliessen")), Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.laeuft());

    f.verbindung().schliessen();
    d.auffrischen();
    EXPECT_EQ(text(d, "Geraeteart"), "keine Schnittstelle geöffnet");
    EXPECT_EQ(text(d, "Baudrate"), "–");
}

} // namespace
} // namespace drehen
