#include "dialogs/kegel_fenster.h"

#include "common/hilfe.h"
#include "support/scripted_message_service.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

namespace drehen {
namespace {

const QString keineZahl = QStringLiteral("Keine Zahl bitte neu eingeben !");
const QString dreiAngaben =
    QStringLiteral("Um einen Wert errechnen zu können müssen Sie drei angaben machen !");
const QString divisionDurchNull =
    QStringLiteral("Division durch Null: aus diesen Angaben lässt sich kein Wert errechnen !");

constexpr std::array<const char*, 4> boxnamen{"a_2", "gd", "kd", "L"};
using Texte = std::array<QString, 4>;

// The window, shown and active, with its boxes answered from a script.
struct Pruefstand {
    test::ScriptedMessageService meldungen;
    TKegel fenster{meldungen};

    Pruefstand() {
        fenster.show();
        fenster.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&fenster));
    }

    QLineEdit* box(const char* name) const {
        auto* b = fenster.findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    Texte texte() const {
        Texte t;
        for (std::size_t i = 0; i < t.size(); ++i) {
            t[i] = box(boxnamen[i])->text();
        }
        return t;
    }
    void setzen(const Texte& t) const {
        for (std::size_t i = 0; i < t.size(); ++i) {
            box(boxnamen[i])->setText(t[i]);
        }
    }
    void rechnen() const {
        QTest::mouseClick(fenster.findChild<QPushButton*>(QStringLiteral("Rechnen")),
                          Qt::LeftButton);
    }
};

std::string zeigen(const Texte& t) {
    return (t[0] + " | " + t[1] + " | " + t[2] + " | " + t[3]).toStdString();
}

TEST(Kegel, RechnenFillsTheOneEmptyBoxOrSaysWhyNot) {
    struct Fall {
        Texte vorher;
        Texte nachher;
        QStringList meldungen;
    };
    const std::vector<Fall> faelle{
        {{"", "12", "6", "3"}, {"45", "12", "6", "3"}, {}},
        {{"", "20", "10", "50"}, {"5,71059313749964", "20", "10", "50"}, {}},
        {{"45", "12", "6", ""}, {"45", "12", "6", "3"}, {}},
        {{"45", "12", "", "3"}, {"45", "12", "6", "3"}, {}},
        {{"45", "", "6", "3"}, {"45", "12", "6", "3"}, {}},
        {{"", "7,5", "7,5", "4"}, {"0", "7,5", "7,5", "4"}, {}},
        {{"45", "12", "6", "3"}, {"45", "12", "6", "3"}, {dreiAngaben}},
        {{"", "12", "", "3"}, {"", "12", "", "3"}, {dreiAngaben}},
        {{"0", "12", "6", ""}, {"0", "12", "6", ""}, {divisionDurchNull}},
        {{"", "12", "6", "0"}, {"", "12", "6", "0"}, {divisionDurchNull}},
    };
    Pruefstand s;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(zeigen(f.vorher));
        s.meldungen.clear();
        if (!f.meldungen.isEmpty()) {
            s.meldungen.answer(Answer::Ok);
        }
        s.setzen(f.vorher);
        s.rechnen();
        EXPECT_EQ(s.texte(), f.nachher) << zeigen(s.texte());
        EXPECT_EQ(s.meldungen.texts(), f.meldungen);
    }
}

TEST(Kegel, ASecondRechnenAfterAResultAsksForThreeValues) {
    Pruefstand s;
    s.rechnen();
    EXPECT_EQ(s.box("a_2")->text(), "45");
    EXPECT_TRUE(s.meldungen.texts().isEmpty());
    s.meldungen.answer(Answer::Ok);
    s.rechnen();
    EXPECT_EQ(s.meldungen.texts(), QStringList{dreiAngaben});
    EXPECT_EQ(s.texte(), (Texte{"45", "12", "6", "3"}));
}

TEST(Kegel, ABoxLeftWithoutANumberIsEmptiedAndTheClickDoesNotCompute) {
    Pruefstand s;
    s.setzen({"45", "", "6", "3"});
    QLineEdit* gd = s.box("gd");
    gd->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(gd, "1x");
    s.meldungen.answer(Answer::Ok);
    s.rechnen();
    EXPECT_EQ(s.meldungen.texts(), QStringList{keineZahl});
    EXPECT_EQ(gd->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), gd);

    // Now the box is empty and left without complaint: this click computes it.
    s.rechnen();
    EXPECT_EQ(gd->text(), "12");
    EXPECT_EQ(s.meldungen.texts(), QStringList{keineZahl});

    // An empty box, or leaving by Tab with a number, says nothing.
    s.meldungen.clear();
    s.box("L")->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(s.box("L"), Qt::Key_Tab);
    EXPECT_TRUE(s.meldungen.texts().isEmpty());
}

TEST(Kegel, DesignTextsPlaceAndHelpKeyword) {
    Pruefstand s;
    EXPECT_EQ(s.fenster.windowTitle(), "Kegelberechnen ");
    EXPECT_EQ(hilfe::schluessel(s.fenster), "Kegelberechnen");
    EXPECT_EQ(s.texte(), (Texte{"", "12", "6", "3"}));
    EXPECT_TRUE(s.fenster.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(s.fenster.frameGeometry().topLeft(), QPoint(0, 0));

    const auto text = [&](const char* name) {
        auto* l = s.fenster.findChild<QLabel*>(QString::fromLatin1(name));
        return l != nullptr ? l->text() : QStringLiteral("<fehlt>");
    };
    EXPECT_EQ((QStringList{text("FormelA"), text("FormelGleich"), text("FormelZaehler"),
                           text("FormelNenner")}),
              (QStringList{"a", "=", "D - d", "2     2 * L "}));
    EXPECT_EQ((QStringList{text("Einstellwinkel"), text("GrosserDurchmesser"),
                           text("KleinerDurchmesser"), text("Kegellaenge")}),
              (QStringList{"Einstellwinkel", "großer Durchmesser ", "kleiner Durchmesser ",
                           "Kegellänge"}));

    // Boxes top to bottom, the button to their right.
    int oben = -1;
    for (const char* name : boxnamen) {
        EXPECT_GT(s.box(name)->y(), oben) << name;
        oben = s.box(name)->y();
    }
    EXPECT_GT(s.fenster.findChild<QPushButton*>("Rechnen")->x(), s.box("L")->geometry().right());

    // Closing only hides it, and the boxes keep their texts.
    s.box("L")->setText("9");
    s.fenster.close();
    EXPECT_TRUE(s.fenster.isHidden());
    s.fenster.show();
    EXPECT_EQ(s.box("L")->text(), "9");
}

bool schwarz(const QImage& bild, int x, int y) {
    return bild.pixelColor(x, y) == QColor(Qt::black);
}

// Letters may be smoothed at their edges; lines are not.
int dunkleIn(const QImage& bild, QRect feld) {
    int n = 0;
    for (int y = feld.top(); y <= feld.bottom(); ++y) {
        for (int x = feld.left(); x <= feld.right(); ++x) {
            n += bild.pixelColor(x, y).lightness() < 128 ? 1 : 0;
        }
    }
    return n;
}

TEST(Kegel, TheSketchIsDrawnAtItsDesignPixels) {
    Pruefstand s;
    const QImage bild = s.fenster.findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().toImage();
    ASSERT_EQ(bild.size(), QSize(612, 317));

    // Thin lines one pixel wide: dimension lines of D, L and d.
    for (const QPoint p : {QPoint(115, 100), QPoint(300, 250), QPoint(490, 120), QPoint(470, 65),
                           QPoint(130, 15), QPoint(150, 232)}) {
        EXPECT_TRUE(schwarz(bild, p.x(), p.y())) << p.x() << "," << p.y();
    }
    EXPECT_FALSE(schwarz(bild, 114, 100));
    EXPECT_FALSE(schwarz(bild, 116, 100));
    EXPECT_FALSE(schwarz(bild, 300, 249));
    EXPECT_FALSE(schwarz(bild, 300, 251));

    // Thick lines three pixels wide: large face, small face, both flanks.
    for (const int x : {149, 150, 151}) {
        EXPECT_TRUE(schwarz(bild, x, 100)) << x;
    }
    EXPECT_FALSE(schwarz(bild, 153, 100));
    for (const int x : {454, 455, 456}) {
        EXPECT_TRUE(schwarz(bild, x, 100)) << x;
    }
    EXPECT_TRUE(schwarz(bild, 302, 40));  // upper flank, y = 15 + 50 * (x - 150) / 305
    EXPECT_TRUE(schwarz(bild, 302, 190)); // lower flank
    EXPECT_FALSE(schwarz(bild, 302, 36));
    EXPECT_FALSE(schwarz(bild, 302, 100));

    // The centre line alternates long dashes, short dots and gaps.
    std::set<int> striche;
    int lauf = 0;
    for (int x = 160; x <= 445; ++x) {
        if (schwarz(bild, x, 115)) {
            ++lauf;
        } else if (lauf > 0) {
            striche.insert(lauf);
            lauf = 0;
        }
    }
    EXPECT_GE(striche.size(), 2U);
    EXPECT_EQ(dunkleIn(bild, QRect(160, 113, 285, 1)), 0);
    EXPECT_EQ(dunkleIn(bild, QRect(160, 117, 285, 1)), 0);

    // The letters beside their lines, clear of them.
    EXPECT_GT(dunkleIn(bild, QRect(103, 108, 10, 16)), 0);
    EXPECT_GT(dunkleIn(bild, QRect(478, 108, 10, 16)), 0);
    EXPECT_GT(dunkleIn(bild, QRect(298, 235, 10, 13)), 0);
    EXPECT_EQ(dunkleIn(bild, QRect(20, 280, 580, 30)), 0);
}

TEST(Kegel, SchliessenHidesTheWindowAndKeepsItsBoxes) {
    Pruefstand p;
    p.box("a_2")->setText(QStringLiteral("30"));
    auto* schliessen = p.fenster.findChild<QPushButton*>(QStringLiteral("Schliessen"));
    ASSERT_NE(schliessen, nullptr);
    EXPECT_TRUE(p.fenster.rect().contains(schliessen->geometry()));
    QTest::mouseClick(schliessen, Qt::LeftButton);
    EXPECT_FALSE(p.fenster.isVisible());
    EXPECT_EQ(p.box("a_2")->text(), QStringLiteral("30"));
}

// In Zoll the lengths are typed and computed in inches; what a box stands for survives a switch,
// and boxes nobody touched come back to their very text.
TEST(Kegel, InZollTheLengthsAreInchesAndSwitchingBackRestoresThem) {
    Pruefstand s;
    const auto einheit = [&] {
        return s.fenster.findChild<QLabel*>(QStringLiteral("Laengeneinheit"))->text();
    };
    EXPECT_EQ(einheit(), "Längen in mm");

    s.fenster.einheitSetzen(Einheit::Zoll);
    EXPECT_EQ(einheit(), "Längen in Zoll");
    EXPECT_EQ(s.texte(), (Texte{"", "0,47244", "0,23622", "0,11811"}));
    s.rechnen();
    EXPECT_EQ(s.texte(), (Texte{"45", "0,47244", "0,23622", "0,11811"}));

    s.setzen({"45", "1", "0,5", ""});
    s.rechnen();
    EXPECT_EQ(s.texte(), (Texte{"45", "1", "0,5", "0,25"}));

    s.fenster.einheitSetzen(Einheit::Millimeter);
    EXPECT_EQ(s.texte(), (Texte{"45", "25,4", "12,7", "6,35"}));
    s.fenster.einheitSetzen(Einheit::Zoll);
    EXPECT_EQ(s.texte(), (Texte{"45", "1", "0,5", "0,25"}));
    s.setzen({"", "12", "6", "3"});
    s.fenster.einheitSetzen(Einheit::Millimeter);
    s.fenster.einheitSetzen(Einheit::Zoll);
    s.fenster.einheitSetzen(Einheit::Millimeter);
    EXPECT_EQ(s.texte(), (Texte{"", "304,8", "152,4", "76,2"}));
    EXPECT_TRUE(s.meldungen.shown().empty());
}

} // namespace
} // namespace drehen
