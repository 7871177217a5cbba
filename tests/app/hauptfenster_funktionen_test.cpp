// Unit, ABS/INK, ½ and distance to go on the real main window: menu, keys and taps.
#include "app/hauptfenster.h"
#include "app/sprache.h"
#include "app/statusleiste.h"
#include "dialogs/zielband_dialog.h"
#include "readout/achszeile.h"
#include "readout/ziffernfeld.h"
#include "support/window_harness.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace drehen {
namespace {

using test::ProgrammUnterTest;
using test::warteBis;

const QString praefix(16, QLatin1Char(' '));

// Counts in thousandths: X shows 12,345, the second row 50,800, the third 1,000.
void starten(ProgrammUnterTest& p, const QByteArray& zusatz = {}) {
    p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"), test::einstellungsdatei("0,001") + zusatz);
    p.ordner.writeScenario("kanal1.rohwert = 12345\nkanal2.rohwert = 50800\n"
                           "kanal3.rohwert = 1000\n");
    p.starten();
}

bool zeigt(TAnzeige_1& f, int achse, const QString& text) {
    const bool ok = warteBis([&] { return f.zeile(achse).paintBox()->zeile() == praefix + text; });
    if (!ok) {
        ADD_FAILURE() << "row " << achse << " shows \""
                      << f.zeile(achse).paintBox()->zeile().trimmed().toStdString()
                      << "\", expected " << text.toStdString();
    }
    return ok;
}

QAction* aktion(TAnzeige_1& f, const QString& name) {
    auto* a = f.findChild<QAction*>(name);
    EXPECT_NE(a, nullptr) << name.toStdString();
    return a;
}

QLabel* einheitsfeld(TAnzeige_1& f) {
    return f.statusleiste().findChild<QLabel*>(QStringLiteral("Einheit"));
}

TEST(Einheit, F8MenuAndATapSwitchTheReadoutAndTheTypedUnit) {
    ProgrammUnterTest p;
    starten(p);
    TAnzeige_1& f = p.anwendung().hauptfenster();
    ASSERT_TRUE(zeigt(f, 0, "12,345"));
    EXPECT_EQ(einheitsfeld(f)->text(), "mm");
    EXPECT_TRUE(einheitsfeld(f)->isVisible());

    QTest::keyClick(&f, Qt::Key_F8);
    EXPECT_TRUE(zeigt(f, 0, "0,4860"));
    EXPECT_TRUE(zeigt(f, 1, "2,0000"));
    EXPECT_EQ(einheitsfeld(f)->text(), "Zoll");
    EXPECT_TRUE(aktion(f, QStringLiteral("EinheitZoll"))->isChecked());
    EXPECT_FALSE(aktion(f, QStringLiteral("EinheitMm"))->isChecked());

    // Typed in inches; the set offset is kept in mm.
    f.zeile(2).setzwert()->setEditText(QStringLiteral("1"));
    QTest::mouseClick(f.zeile(2).setzen(), Qt::LeftButton);
    EXPECT_TRUE(zeigt(f, 2, "1,0000"));

    QTest::mouseClick(einheitsfeld(f), Qt::LeftButton); // a tap switches back
    EXPECT_TRUE(zeigt(f, 2, "25,400"));
    EXPECT_TRUE(zeigt(f, 0, "12,345"));
    aktion(f, QStringLiteral("EinheitZoll"))->trigger();
    EXPECT_TRUE(zeigt(f, 2, "1,0000"));
    aktion(f, QStringLiteral("EinheitMm"))->trigger();
    EXPECT_TRUE(zeigt(f, 2, "25,400"));
    EXPECT_TRUE(p.meldungen.shown().empty());
}

TEST(Einheit, SavedUnderAnzeigeAndReadAtTheNextStart) {
    QByteArray gespeichert;
    {
        ProgrammUnterTest p;
        starten(p);
        TAnzeige_1& f = p.anwendung().hauptfenster();
        f.einheitSetzen(Einheit::Zoll);
        f.inkUmschalten(1);
        f.zieltonSetzen(true);
        f.Speichern1Click();
        gespeichert = p.ordner.read(QStringLiteral("Velmaro_Drehen.ini"));
    }
    for (const char* zeile :
         {"Einheit=Zoll", "Z\xe4hlweise X=ABS", "Z\xe4hlweise Y=INK", "Zielband=1", "Zielton=1"}) {
        EXPECT_TRUE(gespeichert.contains(zeile)) << zeile;
    }
    // The keys stand in [Anzeige], before the next section.
    const auto anzeige = gespeichert.indexOf("[Anzeige]");
    const auto naechster = gespeichert.indexOf("[", anzeige + 1);
    EXPECT_GT(gespeichert.indexOf("Einheit=Zoll"), anzeige);
    EXPECT_LT(gespeichert.indexOf("Zielton=1"), naechster);

    ProgrammUnterTest p;
    p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"), gespeichert);
    p.ordner.writeScenario("kanal1.rohwert = 25400\n");
    p.starten();
    TAnzeige_1& f = p.anwendung().hauptfenster();
    EXPECT_EQ(einheitsfeld(f)->text(), "Zoll");
    EXPECT_TRUE(aktion(f, QStringLiteral("InkY"))->isChecked());
    EXPECT_TRUE(aktion(f, QStringLiteral("Zielton"))->isChecked());
    EXPECT_TRUE(warteBis([&] { return f.zeile(1).marken()->isVisible(); }));
}

TEST(AbsInk, F5SwitchesTheRowAndItsCommandsActOnTheIncrementalZero) {
    ProgrammUnterTest p;
    starten(p);
    TAnzeige_1& f = p.anwendung().hauptfenster();
    Achszeile& x = f.zeile(0);
    ASSERT_TRUE(zeigt(f, 0, "12,345"));
    EXPECT_FALSE(x.marken()->isVisible());

    QTest::keyClick(&f, Qt::Key_F5);
    EXPECT_TRUE(aktion(f, QStringLiteral("InkX"))->isChecked());
    EXPECT_TRUE(warteBis([&] { return x.marken()->isVisible(); }));
    EXPECT_TRUE(x.gezeigteMarken().inkrementell);
    QTest::mouseClick(x.nullen(), Qt::LeftButton);
    EXPECT_TRUE(zeigt(f, 0, "0,000"));
    QTest::keyClick(&f, Qt::Key_F5); // ABS as it was
    EXPECT_TRUE(zeigt(f, 0, "12,345"));
    EXPECT_TRUE(warteBis([&] { return !x.marken()->isVisible(); }));
    QTest::keyClick(&f, Qt::Key_F5); // INK keeps its zero
    EXPECT_TRUE(zeigt(f, 0, "0,000"));

    // ½ on the other rows, in ABS: one set offset step that CE undoes.
    QTest::keyClick(&f, Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_TRUE(zeigt(f, 1, "25,400"));
    QTest::mouseClick(f.zeile(1).loeschen(), Qt::LeftButton);
    EXPECT_TRUE(zeigt(f, 1, "50,800"));
    aktion(f, QStringLiteral("HalbierenZ"))->trigger();
    EXPECT_TRUE(zeigt(f, 2, "0,500"));
    QTest::mouseClick(f.zeile(2).nullen(), Qt::LeftButton);
    EXPECT_TRUE(zeigt(f, 2, "0,000"));
    EXPECT_TRUE(zeigt(f, 0, "0,000"));
    EXPECT_TRUE(p.meldungen.shown().empty());
}

TEST(Ziel, TheSetBoxNumberBecomesTheTargetAndTheRowShowsTheApproach) {
    ProgrammUnterTest p;
    starten(p);
    TAnzeige_1& f = p.anwendung().hauptfenster();
    Achszeile& z = f.zeile(1);
    ASSERT_TRUE(zeigt(f, 1, "50,800"));

    z.setzwert()->setEditText(QStringLiteral("51,3"));
    QTest::keyClick(&f, Qt::Key_F6, Qt::ControlModifier);
    EXPECT_TRUE(zeigt(f, 1, "-0,500"));
    EXPECT_TRUE(z.setzwert()->currentText().isEmpty());
    EXPECT_TRUE(warteBis([&] { return z.gezeigteMarken().stand.stufe == Annaeherung::Nah; }));
    EXPECT_EQ(z.gezeigteMarken().ziel, "Ziel 51,300 mm");
    EXPECT_TRUE(z.marken()->isVisible());

    ASSERT_TRUE(f.zielSetzenMit(1, QStringLiteral("50,8")));
    EXPECT_TRUE(zeigt(f, 1, "0,000"));
    EXPECT_TRUE(warteBis([&] { return z.gezeigteMarken().stand.stufe == Annaeherung::Erreicht; }));

    p.meldungen.answer(Answer::Ok);
    EXPECT_FALSE(f.zielSetzenMit(1, QStringLiteral("zehn")));
    EXPECT_EQ(p.meldungen.texts().back(), "Keine Zahl bitte neu eingeben !");
    EXPECT_TRUE(zeigt(f, 1, "0,000")); // the target stays

    QTest::keyClick(&f, Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(zeigt(f, 1, "50,800"));
    EXPECT_TRUE(warteBis([&] { return !z.marken()->isVisible(); }));
}

TEST(Ziel, ATapOnTheStripOpensTheAxisFunctions) {
    ProgrammUnterTest p;
    starten(p);
    TAnzeige_1& f = p.anwendung().hauptfenster();
    QTest::mouseClick(f.zeile(2).fehler(), Qt::LeftButton);
    EXPECT_TRUE(warteBis([&] {
        return QApplication::activePopupWidget() ==
               f.findChild<QMenu*>(QStringLiteral("AchsfunktionenZ"));
    }));
    if (QWidget* menue = QApplication::activePopupWidget()) {
        menue->close();
    }
}

// The marks fill the strip below the buttons at the small panel and a large screen, and nothing
// of the row moves when they come and go.
TEST(Ziel, MarksStayInTheStripAndMoveNothingAtEverySize) {
    ProgrammUnterTest p;
    starten(p);
    TAnzeige_1& f = p.anwendung().hauptfenster();
    for (const QSize groesse : {QSize(800, 480), QSize(1920, 1080)}) {
        SCOPED_TRACE(groesse.width());
        f.centralWidget()->resize(groesse.width(),
                                  groesse.height() - f.menuBar()->sizeHint().height());
        ASSERT_TRUE(warteBis([&] { return f.centralWidget()->width() == groesse.width(); }));
        QCoreApplication::processEvents();
        Achszeile& x = f.zeile(0);
        const QRect ziffern = x.paintBox()->geometry();
        const QRect leiste = x.fehler()->geometry();
        const QImage ohne = f.centralWidget()->grab().toImage();

        f.einheitSetzen(Einheit::Zoll);
        f.inkUmschalten(0);
        ASSERT_TRUE(f.zielSetzenMit(0, QStringLiteral("-1234,5678")));
        EXPECT_TRUE(warteBis([&] { return x.marken()->isVisible(); }));
        EXPECT_EQ(x.marken()->geometry(), x.fehler()->rect());
        EXPECT_EQ(x.paintBox()->geometry(), ziffern);
        EXPECT_EQ(x.fehler()->geometry(), leiste);
        EXPECT_EQ(x.gezeigteMarken().ziel, "Ziel -1234,5678 Zoll");

        f.zielLoeschenClick(0);
        f.inkUmschalten(0);
        f.einheitSetzen(Einheit::Millimeter);
        EXPECT_TRUE(warteBis([&] { return !x.marken()->isVisible(); }));
        EXPECT_TRUE(zeigt(f, 0, "12,345"));
        QCoreApplication::processEvents();
        const QImage wieder = f.centralWidget()->grab().toImage();
        const QRect ohneStatus(0, 0, ohne.width(), f.statusleiste().geometry().top());
        EXPECT_EQ(ohne.copy(ohneStatus), wieder.copy(ohneStatus));
    }
}

// "Einstellungen" > "Zielband …": the band in the shown unit; a refused number keeps the dialog.
TEST(Ziel, TheBandIsSetFromTheMenuInTheShownUnit) {
    ProgrammUnterTest p;
    starten(p);
    TAnzeige_1& f = p.anwendung().hauptfenster();
    Achszeile& z = f.zeile(1);
    ASSERT_TRUE(zeigt(f, 1, "50,800"));
    ASSERT_TRUE(f.zielSetzenMit(1, QStringLiteral("55,8")));
    EXPECT_TRUE(warteBis([&] { return z.gezeigteMarken().ziel == "Ziel 55,800 mm"; }));
    EXPECT_EQ(z.gezeigteMarken().stand.stufe, Annaeherung::Fern); // 5 mm off, band 1 mm

    f.einheitSetzen(Einheit::Zoll);
    aktion(f, QStringLiteral("Zielband"))->trigger();
    TZielband* dialog = f.zielbanddialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->box()->text(), "0,03937");
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("ZielbandFrage"))->text(),
              "Zielband in Zoll:");

    p.meldungen.answer(Answer::Ok);
    dialog->box()->setText(QStringLiteral("0"));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ZielbandUebernehmen")),
                      Qt::LeftButton);
    EXPECT_EQ(p.meldungen.texts(), QStringList{"Das Zielband muss größer als 0 sein !"});
    EXPECT_TRUE(dialog->isVisible());

    dialog->box()->setText(QStringLiteral("0,4")); // 10,16 mm
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ZielbandUebernehmen")),
                      Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(warteBis([&] { return z.gezeigteMarken().stand.stufe == Annaeherung::Nah; }));
    EXPECT_NEAR(z.gezeigteMarken().stand.anteil, 1.0 - 5.0 / 10.16, 1e-9);

    f.Speichern1Click();
    EXPECT_TRUE(p.ordner.read(QStringLiteral("Velmaro_Drehen.ini")).contains("Zielband=10.16"));
    aktion(f, QStringLiteral("Zielband"))->trigger();
    EXPECT_EQ(dialog->box()->text(), "0,4");
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ZielbandAbbrechen")),
                      Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
}

// Texts the row keeps between cycles follow a change of language, and come back with it.
TEST(Ziel, TheTargetAndTheUnitSpeakTheNewLanguage) {
    ProgrammUnterTest p;
    starten(p);
    TAnzeige_1& f = p.anwendung().hauptfenster();
    Achszeile& z = f.zeile(1);
    f.einheitSetzen(Einheit::Zoll);
    ASSERT_TRUE(f.zielSetzenMit(1, QStringLiteral("2")));
    ASSERT_TRUE(warteBis([&] { return z.gezeigteMarken().ziel == "Ziel 2,0000 Zoll"; }));
    {
        const Uebersetzung englisch(Sprache::Englisch);
        EXPECT_TRUE(warteBis([&] { return z.gezeigteMarken().ziel == "Target 2,0000 in"; }));
        EXPECT_EQ(einheitsfeld(f)->text(), "in");
    }
    EXPECT_TRUE(warteBis([&] { return z.gezeigteMarken().ziel == "Ziel 2,0000 Zoll"; }));
    EXPECT_EQ(einheitsfeld(f)->text(), "Zoll");
}

// The lathe numbers share the status bar with the message at the small panel: both whole, the
// numbers drawn smaller where needed, clear of the date and the unit.
TEST(Schnittdaten, StayWholeInTheStatusBarAt800x480) {
    ProgrammUnterTest p;
    starten(p);
    TAnzeige_1& f = p.anwendung().hauptfenster();
    f.centralWidget()->resize(800, 480 - f.menuBar()->sizeHint().height());
    ASSERT_TRUE(warteBis([&] { return f.statusleiste().width() == 800; }));
    f.drehzahlZeigen(1200);
    Statusleiste& leiste = f.statusleiste();
    auto* schnitt = leiste.findChild<QLabel*>(QStringLiteral("Schnittdaten"));
    auto* drehzahl = leiste.findChild<QLabel*>(QStringLiteral("Drehzahl"));
    ASSERT_TRUE(warteBis([&] { return schnitt->isVisible() && drehzahl->isVisible(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(drehzahl->text(), QStringLiteral("n = 1200 min⁻¹"));
    EXPECT_TRUE(schnitt->text().startsWith("Vc = ")) << schnitt->text().toStdString();
    EXPECT_LE(QFontMetrics(leiste.schnittdatenschrift()).horizontalAdvance(schnitt->text()) + 1,
              schnitt->contentsRect().width());
    EXPECT_LE(QFontMetrics(leiste.drehzahlschrift()).horizontalAdvance(drehzahl->text()) + 1,
              drehzahl->contentsRect().width());
    const QRect datum = leiste.panel(Statusleiste::Uhrzeit)->geometry();
    EXPECT_LE(schnitt->geometry().right(), datum.left());
    EXPECT_LE(drehzahl->geometry().right(), schnitt->geometry().left());
    EXPECT_LE(datum.right(), einheitsfeld(f)->geometry().left());
    EXPECT_LE(einheitsfeld(f)->geometry().right(), leiste.width());
    EXPECT_GT(leiste.panel(Statusleiste::Meldung)->width(), 100) << "the message keeps room";

    f.drehzahlZeigen(std::nullopt);
    EXPECT_TRUE(schnitt->isHidden());
    EXPECT_TRUE(drehzahl->isHidden());
}

} // namespace
} // namespace drehen
