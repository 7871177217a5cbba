// Pictures of the main window at 800 x 480 for the manual: the unit in Zoll, an INK row, a target
// within its band and reached, the lathe numbers. Written only when DREHEN_BILDER names a folder;
// the states they show are checked either way.
#include "app/hauptfenster.h"
#include "app/statusleiste.h"
#include "readout/achszeile.h"
#include "readout/ziffernfeld.h"
#include "support/window_harness.h"

#include <QLabel>
#include <QTimer>
#include <chrono>
#include <gtest/gtest.h>

namespace drehen {
namespace {

using test::bildAblegen;
using test::ProgrammUnterTest;
using test::warteBis;

// The three scales standing still, the carriage (channel 2) at `schlitten` counts.
QByteArray szenario(int schlitten) {
    return "kanal1.rohwert = 12345\nkanal2.rohwert = " + QByteArray::number(schlitten) +
           "\nkanal3.rohwert = 1000\n";
}

bool zeigt(TAnzeige_1& f, int achse, const QString& text) {
    return warteBis([&] { return f.zeile(achse).paintBox()->zeile().trimmed() == text; });
}

TEST(Bilder, TheReadoutFunctionsAt800x480) {
    ProgrammUnterTest p;
    p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"), test::einstellungsdatei("0,001"));
    p.ordner.writeScenario(szenario(50800));
    p.starten();
    TAnzeige_1& f = p.anwendung().hauptfenster();
    f.resize(800, 480);
    ASSERT_TRUE(warteBis([&] { return f.size() == QSize(800, 480); }));
    ASSERT_TRUE(zeigt(f, 0, QStringLiteral("12,345")));

    f.einheitSetzen(Einheit::Zoll);
    EXPECT_TRUE(zeigt(f, 0, QStringLiteral("0,4860")));
    EXPECT_TRUE(bildAblegen(f, QStringLiteral("zoll")));
    f.einheitSetzen(Einheit::Millimeter);

    f.inkUmschalten(0);
    f.nullenClick(0);
    EXPECT_TRUE(zeigt(f, 0, QStringLiteral("0,000")));
    EXPECT_TRUE(warteBis([&] { return f.zeile(0).marken()->isVisible(); }));
    EXPECT_TRUE(bildAblegen(f, QStringLiteral("ink")));
    f.inkUmschalten(0);

    Achszeile& z = f.zeile(1);
    ASSERT_TRUE(f.zielSetzenMit(1, QStringLiteral("51,1")));
    EXPECT_TRUE(warteBis([&] { return z.gezeigteMarken().stand.stufe == Annaeherung::Nah; }));
    EXPECT_TRUE(zeigt(f, 1, QStringLiteral("-0,300")));
    EXPECT_TRUE(bildAblegen(f, QStringLiteral("ziel_nah")));
    ASSERT_TRUE(f.zielSetzenMit(1, QStringLiteral("50,8")));
    EXPECT_TRUE(warteBis([&] { return z.gezeigteMarken().stand.stufe == Annaeherung::Erreicht; }));
    EXPECT_TRUE(bildAblegen(f, QStringLiteral("ziel_erreicht")));
    f.zielLoeschenClick(1);

    // 1200 min⁻¹ and the carriage moving 0,5 mm every quarter second: F = 120 mm/min, f = 0,1 mm.
    // The carriage moves on the scale, so the cycle keeps running and the Y row shows where it is.
    f.drehzahlZeigen(1200);
    f.findChild<QTimer*>(QStringLiteral("Schnittdatentakt"))->stop(); // ticked here instead
    auto* schnitt = f.statusleiste().findChild<QLabel*>(QStringLiteral("Schnittdaten"));
    int schlitten = 50800;
    for (int takt = 0; takt < 40 && !schnitt->text().contains(QStringLiteral("0,100")); ++takt) {
        schlitten -= 500;
        p.ordner.writeScenario(szenario(schlitten));
        ASSERT_TRUE(zeigt(f, 1, QString::number(schlitten / 1000.0, 'f', 3).replace('.', ',')));
        p.uhr.advance(std::chrono::milliseconds(250));
        f.schnittdatenTakt();
    }
    EXPECT_FALSE(z.marken()->isVisible()); // the target cleared above
    EXPECT_EQ(schnitt->text(), QStringLiteral("Vc = 93 m/min   F = 120 mm/min   f = 0,100 mm/U"));
    EXPECT_TRUE(bildAblegen(f, QStringLiteral("schnittdaten")));
}

} // namespace
} // namespace drehen
