// The main window's layout with real font metrics (offscreen, 96 dots per inch).
#include "readout/hauptfenster_layout.h"

#include "app/hauptfenster.h"
#include "common/qt_text_measure.h"
#include "readout/achszeile.h"
#include "readout/ziffernfeld.h"
#include "support/window_harness.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace drehen {
namespace {

const Schrift arial{QStringLiteral("Arial"), false};
const Schrift arialFett{QStringLiteral("Arial"), true};

// The plain searches, one size at a time, that the fits must agree with.
int hoeheLinear(TextMeasure& m, const Schrift& s, int hoehe) {
    int g = grundschrift;
    do {
        ++g;
    } while (m.MusterTexthoehe(s, g) <= hoehe);
    return g - 1;
}

int breiteLinear(TextMeasure& m, const QString& text, const Schrift& s, int start, int zugabe,
                 int breite, int untergrenze) {
    int g = start;
    while (g > untergrenze && m.Textbreite(text, s, g) + zugabe > breite) {
        --g;
    }
    return std::max(g, untergrenze);
}

TEST(Schriftpassung, FitsEqualThePlainSearch) {
    QtTextMeasure m;
    for (const Schrift& s : {arial, arialFett}) {
        for (int hoehe = 0; hoehe <= 900; hoehe += 7) {
            ASSERT_EQ(hoehePassen(m, s, hoehe), hoeheLinear(m, s, hoehe)) << hoehe;
        }
        for (int breite = 0; breite <= 2000; breite += 37) {
            ASSERT_EQ(breitePassen(m, ziffernmuster, s, 300, 103, breite, kleinsteSchrift),
                      breiteLinear(m, ziffernmuster, s, 300, 103, breite, kleinsteSchrift))
                << breite;
        }
    }
}

TEST(Hauptfensterlayout, DesignSizeGivesTheRecordedSizes) {
    QtTextMeasure m;
    Layouteingaben e;
    e.client = e.entwurf.client;
    const Hauptfensterlayout l = FormResize(e, m);
    EXPECT_EQ(l.updown[0], QRect(780, 16, 16, 65));
    EXPECT_EQ(l.nummer[0].width(), 66);
    EXPECT_EQ(l.label[0].width(), 35);
    EXPECT_EQ(l.memo[0].size(), QSize(197, 113));
    EXPECT_EQ(l.statusleisteHoehe, 29);
    EXPECT_EQ(l.hotkey.size(), QSize(17, 25));
    EXPECT_EQ(l.loeschen.width(), 41);
    EXPECT_EQ(l.setzen.width(), 49);
    EXPECT_EQ(l.nullen.width(), 49);
    EXPECT_EQ(l.referenz.width(), 89);
    for (int a = 0; a < Achsanzahl; ++a) {
        EXPECT_EQ(l.anzeige[static_cast<std::size_t>(a)].height(), 165);
        EXPECT_EQ(l.anzeige[static_cast<std::size_t>(a)].top(), a * 170);
    }
    // Chain of the right column: 5 pixels apart, 20 between the two tables.
    EXPECT_EQ(l.datei[0].top(), 16 + 65 + 5);
    EXPECT_EQ(l.memo[0].top(), l.datei[0].bottom() + 1 + 5);
    EXPECT_EQ(l.nummer[1].top(), l.memo[0].bottom() + 1 + 20);
    EXPECT_EQ(l.memo[1].height(), l.memo[0].height());
}

TEST(Hauptfensterlayout, DoubleWidthDoublesWidthsAndKeepsHeights) {
    QtTextMeasure m;
    Layouteingaben e;
    e.client = e.entwurf.client;
    const Hauptfensterlayout einfach = FormResize(e, m);
    e.client.setWidth(2 * e.client.width());
    const Hauptfensterlayout doppelt = FormResize(e, m);
    for (const auto& [a, b] : {std::pair{einfach.updown[0], doppelt.updown[0]},
                               {einfach.nummer[0], doppelt.nummer[0]},
                               {einfach.label[1], doppelt.label[1]},
                               {einfach.memo[1], doppelt.memo[1]},
                               {einfach.hotkey, doppelt.hotkey},
                               {einfach.loeschen, doppelt.loeschen},
                               {einfach.setzen, doppelt.setzen},
                               {einfach.referenz, doppelt.referenz}}) {
        EXPECT_EQ(b.width(), 2 * a.width());
        EXPECT_EQ(b.height(), a.height());
    }
    EXPECT_EQ(doppelt.anzeige[1].height(), einfach.anzeige[1].height());
    // The digits grow only as far as the panel height allows.
    EXPECT_EQ(doppelt.ziffergroesse[0], hoehePassen(m, arial, doppelt.panel.height()));
    EXPECT_LE(einfach.ziffergroesse[0], doppelt.ziffergroesse[0]);
}

TEST(Hauptfensterlayout, ErrorSampleAndLimitsForAnySize) {
    QtTextMeasure m;
    Layouteingaben e;
    e.client = e.entwurf.client;
    e.fehler = {false, true, false};
    const Hauptfensterlayout l = FormResize(e, m);
    EXPECT_LT(l.ziffergroesse[1], l.ziffergroesse[0]);
    EXPECT_LE(m.Textbreite(fehlermuster, arial, l.ziffergroesse[1]) + 43 + 60, l.panel.width());

    for (const QSize client : {QSize(0, 0), QSize(1, 1), QSize(120, 3000), QSize(3000, 40)}) {
        e.client = client;
        const Hauptfensterlayout klein = FormResize(e, m);
        for (const int s : klein.ziffergroesse) {
            EXPECT_GE(s, kleinsteSchrift);
        }
        EXPECT_GE(klein.befehlsgroesse, grundschrift);
        EXPECT_GE(klein.nummerngroesse, grundschrift);
        EXPECT_GE(klein.statusgroesse, grundschrift);
    }
}

TEST(Hauptfensterlayout, RealWindowFollowsItsSizeAndTheErrorState) {
    test::ProgrammUnterTest p;
    p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"), test::einstellungsdatei());
    p.ordner.writeScenario("kanal2.rohwert = 100\n");
    p.starten();
    TAnzeige_1& f = p.anwendung().hauptfenster();
    QWidget* client = f.centralWidget();
    client->resize(806, 555);
    EXPECT_EQ(f.zeile(1).geometry(), QRect(0, 170, 806 - 197 - 10 - 10, 165));
    const int vorher = p.anwendung().zustand().Ziffergroesse[1];
    EXPECT_EQ(f.zeile(1).paintBox()->font().pixelSize(), QtTextMeasure::pixel(vorher));

    p.ordner.writeScenario("kanal2.rohwert = 100\nkanal2.fehlercode = 2\n");
    ASSERT_TRUE(test::warteBis([&] { return p.anwendung().zustand().Ziffergroesse[1] < vorher; }));
    p.ordner.writeScenario("kanal2.rohwert = 100\n");
    EXPECT_TRUE(test::warteBis([&] { return p.anwendung().zustand().Ziffergroesse[1] == vorher; }));

    client->resize(1612, 555);
    EXPECT_EQ(f.nummernspalte(0).nummer->width(), 132);
    EXPECT_EQ(f.zeile(0).referenz()->width(), 178);
    EXPECT_EQ(f.zeile(0).referenz()->height(), 25);
}

} // namespace
} // namespace drehen
