// The readout's paint boxes, alone and in the real main window, judged by the drawn pixels.
#include "readout/ziffernfeld.h"

#include "app/hauptfenster.h"
#include "common/widget_hilfen.h"
#include "readout/achszeile.h"
#include "support/window_harness.h"

#include <QImage>
#include <QMenuBar>
#include <gtest/gtest.h>
#include <vector>

namespace drehen {
namespace {

using test::ProgrammUnterTest;
using test::warteBis;

const QString praefix(16, QLatin1Char(' '));

bool rot(QRgb p) {
    return qRed(p) > 160 && qGreen(p) < 90 && qBlue(p) < 90;
}
bool grau(QRgb p) {
    return std::abs(qRed(p) - 128) < 40 && std::abs(qGreen(p) - qRed(p)) < 12 &&
           std::abs(qBlue(p) - qRed(p)) < 12;
}

// A run of columns with ink: one glyph, as Arial's digits, comma and sign stand apart.
struct Tintenstueck {
    int links, rechts, oben, unten;
    int hoehe() const { return unten - oben + 1; }
};

std::vector<Tintenstueck> tinte(const QImage& bild, bool (*istTinte)(QRgb)) {
    std::vector<Tintenstueck> stuecke;
    bool offen = false;
    for (int x = 0; x < bild.width(); ++x) {
        int oben = bild.height();
        int unten = -1;
        for (int y = 0; y < bild.height(); ++y) {
            if (istTinte(bild.pixel(x, y))) {
                oben = std::min(oben, y);
                unten = std::max(unten, y);
            }
        }
        if (unten < 0) {
            offen = false;
            continue;
        }
        if (!offen) {
            stuecke.push_back({x, x, oben, unten});
            offen = true;
        }
        auto& s = stuecke.back();
        s.rechts = x;
        s.oben = std::min(s.oben, oben);
        s.unten = std::max(s.unten, unten);
    }
    return stuecke;
}

QImage bildVon(QWidget* w) {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The sign is there and whole: the first piece of ink is a flat bar, clear of the left edge, and
// every character has its own piece.
void erwarteGanz(const QImage& bild, qsizetype zeichen, bool (*istTinte)(QRgb) = rot) {
    const auto stuecke = tinte(bild, istTinte);
    ASSERT_EQ(static_cast<qsizetype>(stuecke.size()), zeichen);
    EXPECT_GT(stuecke.front().links, 0);
    EXPECT_LT(stuecke.front().hoehe() * 3, stuecke[1].hoehe());
}

class ZiffernfeldTest : public ::testing::Test {
protected:
    ZiffernfeldTest() {
        fenster.resize(700, 120);
        feld->setFont(arial(80, false));
        textfarbe(feld, Qt::red);
        fenster.show();
    }
    QImage zeichnen(const QString& zeile, int breite, bool aktuell = true) {
        feld->setGeometry(0, 0, breite, 100);
        feld->zeichnen(zeile, aktuell);
        return bildVon(feld);
    }

    QWidget fenster;
    Ziffernfeld* feld = new Ziffernfeld(&fenster);
};

TEST_F(ZiffernfeldTest, ValueWiderThanTheBoxIsDrawnSmallerAndWhole) {
    const QString zeile = praefix + QStringLiteral("-1234,5670");
    const QImage weit = zeichnen(zeile, 690);
    erwarteGanz(weit, 10);
    const QImage eng = zeichnen(zeile, 300);
    erwarteGanz(eng, 10);
    // Right-aligned, and as large as fits: the ink nearly fills the box.
    const auto stuecke = tinte(eng, rot);
    EXPECT_GE(stuecke.back().rechts, 300 - 12);
    EXPECT_LT(stuecke.front().links, 300 / 10);
    EXPECT_LT(stuecke[1].hoehe(), tinte(weit, rot)[1].hoehe());
}

TEST_F(ZiffernfeldTest, ValueThatFitsKeepsTheFittedSize) {
    const QImage bild = zeichnen(praefix + QStringLiteral("-1,000"), 690);
    const auto stuecke = tinte(bild, rot);
    ASSERT_EQ(stuecke.size(), 6U);
    // The digit "1" at 80 px Arial stands about 57 px high.
    EXPECT_GT(stuecke[1].hoehe(), 50);
}

TEST_F(ZiffernfeldTest, NotCurrentValueIsGreyNotRed) {
    const QImage bild = zeichnen(praefix + QStringLiteral("12,500"), 690, false);
    EXPECT_TRUE(tinte(bild, rot).empty());
    EXPECT_EQ(tinte(bild, grau).size(), 6U);
    EXPECT_FALSE(feld->aktuell());
    EXPECT_EQ(tinte(zeichnen(praefix + QStringLiteral("12,500"), 690, true), rot).size(), 6U);
}

// Per-axis settings file: X 4 decimals at 0.001 per count, channel 2 at 0.01 per count.
QByteArray breiteWerte() {
    QByteArray ini = test::einstellungsdatei("0,001");
    ini.replace("Periodenl\xe4nge Y=0,001", "Periodenl\xe4nge Y=0,01");
    ini.replace("Nachkommastelle X=3", "Nachkommastelle X=4");
    return ini;
}

TEST(Hauptfensterziffern, ValuesWiderThanTheirBoxShowEveryCharacterAt1280x1024) {
    ProgrammUnterTest p;
    const QByteArray ini = breiteWerte();
    ASSERT_TRUE(ini.contains("Nachkommastelle X=4"));
    p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"), ini);
    p.ordner.writeScenario("kanal1.rohwert = -1234567\nkanal2.rohwert = -1234567\n");
    p.starten();
    TAnzeige_1& f = p.anwendung().hauptfenster();
    f.centralWidget()->resize(1280, 1024 - f.menuBar()->height());
    ASSERT_TRUE(warteBis([&] {
        return f.zeile(0).paintBox()->zeile() == praefix + "-1234,5670" &&
               f.zeile(1).paintBox()->zeile() == praefix + "-12345,670";
    }));
    erwarteGanz(bildVon(f.zeile(0).paintBox()), 10);
    erwarteGanz(bildVon(f.zeile(1).paintBox()), 10);
}

TEST(Hauptfensterziffern, FrozenChannelIsDrawnNotCurrentAlsoAfterARelayout) {
    ProgrammUnterTest p;
    p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"), test::einstellungsdatei());
    p.ordner.writeScenario("kanal2.rohwert = 500\n");
    p.starten();
    TAnzeige_1& f = p.anwendung().hauptfenster();
    Ziffernfeld* kanal2 = f.zeile(1).paintBox();
    ASSERT_TRUE(warteBis([&] { return kanal2->zeile() == praefix + "500,000"; }));

    // A supply error on a device that does not report it freezes the channel.
    p.ordner.writeScenario("kanal2.rohwert = 600\nkanal2.fehlercode = 1\n");
    ASSERT_TRUE(warteBis([&] { return !kanal2->aktuell(); }));
    EXPECT_EQ(kanal2->zeile(), praefix + "500,000");
    EXPECT_TRUE(tinte(bildVon(kanal2), rot).empty());
    EXPECT_EQ(tinte(bildVon(kanal2), grau).size(), 7U);

    // Another channel's error lays the window out anew: still not current.
    const int vorher = p.anwendung().zustand().Ziffergroesse[0];
    p.ordner.writeScenario("kanal1.fehlercode = 2\nkanal2.rohwert = 600\nkanal2.fehlercode = 1\n");
    ASSERT_TRUE(warteBis([&] { return p.anwendung().zustand().Ziffergroesse[0] != vorher; }));
    EXPECT_FALSE(kanal2->aktuell());
    EXPECT_TRUE(tinte(bildVon(kanal2), rot).empty());
    EXPECT_EQ(tinte(bildVon(kanal2), grau).size(), 7U);

    p.ordner.writeScenario("kanal2.rohwert = 600\n");
    ASSERT_TRUE(warteBis([&] { return kanal2->aktuell(); }));
    EXPECT_EQ(kanal2->zeile(), praefix + "600,000");
}

TEST(Hauptfensterziffern, StaleLinkGreysAllThreeReadouts) {
    ProgrammUnterTest p;
    p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"), test::einstellungsdatei());
    p.starten();
    TAnzeige_1& f = p.anwendung().hauptfenster();
    p.anwendung().zustand().VerbindungVeraltet = true;
    ASSERT_TRUE(warteBis([&] {
        return !f.zeile(0).paintBox()->aktuell() && !f.zeile(1).paintBox()->aktuell() &&
               !f.zeile(2).paintBox()->aktuell();
    }));
    p.anwendung().zustand().VerbindungVeraltet = false;
    EXPECT_TRUE(warteBis([&] { return f.zeile(2).paintBox()->aktuell(); }));
}

} // namespace
} // namespace drehen
