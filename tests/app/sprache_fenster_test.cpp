// The program in English and in German: the same windows, each text in the chosen language.
#include "app/hauptfenster.h"
#include "app/info_fenster.h"
#include "app/ini_datei.h"
#include "app/sprache.h"
#include "app/statusleiste.h"
#include "device/geraetediagnose_fenster.h"
#include "device/geraetewahl.h"
#include "device/port_dialog.h"
#include "dialogs/kalibrier_fenster.h"
#include "dialogs/kegel_fenster.h"
#include "dialogs/parameter_dialog.h"
#include "readout/achszeile.h"
#include "readout/ziffernfeld.h"
#include "support/test_paths.h"
#include "support/window_harness.h"
#include "tools/tooldaten_fenster.h"
#include "zeropoints/nullpunktdaten_fenster.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace drehen {
namespace {

using test::ProgrammUnterTest;
using test::warteBis;

// The program's language for one test, with the numbers that go with it.
class Sprachumgebung {
public:
    explicit Sprachumgebung(Sprache sprache) : uebersetzung_(sprache), vorher_(QLocale()) {
        QLocale::setDefault(zahlenLocale(sprache, QLocale::c()));
    }
    ~Sprachumgebung() { QLocale::setDefault(vorher_); }
    Sprachumgebung(const Sprachumgebung&) = delete;
    Sprachumgebung& operator=(const Sprachumgebung&) = delete;

private:
    Uebersetzung uebersetzung_;
    QLocale vorher_;
};

QStringList menueleiste(TAnzeige_1& f) {
    QStringList texte;
    for (QAction* a : f.menuBar()->actions()) {
        texte.append(a->text());
    }
    return texte;
}

struct Erwartet {
    Sprache sprache;
    QStringList menue;
    QString status;
    QString setzen;
    QString nullen;
    QString portdialogTitel;
    QString portdialogKnopf;
    QString frage;
    QString frageTitel;
    QString gesetzt; // 12.5 typed in the language's convention, shown back
};

class SpracheFenster : public ::testing::TestWithParam<Erwartet> {};

TEST_P(SpracheFenster, MainWindowDialogAndBoxSpeakTheLanguage) {
    const Erwartet& e = GetParam();
    const Sprachumgebung umgebung(e.sprache);
    ProgrammUnterTest p;
    p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"), test::einstellungsdatei());
    p.ordner.writeScenario("kanal1.rohwert = 0\n");
    TAnzeige_1& f = p.anwendung().hauptfenster();
    EXPECT_EQ(menueleiste(f), e.menue);
    EXPECT_EQ(f.statustext(0), e.status);
    EXPECT_EQ(f.zeile(0).setzen()->text(), e.setzen);
    EXPECT_EQ(f.zeile(0).nullen()->text(), e.nullen);
    const auto& dialog = p.anwendung().portdialog();
    EXPECT_EQ(dialog.windowTitle(), e.portdialogTitel);
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("ok"))->text(), e.portdialogKnopf);

    p.starten();
    Achszeile& x = f.zeile(0);
    x.setzwert()->setFocus();
    QTest::keyClicks(x.setzwert()->lineEdit(), QLocale().toString(12.5));
    QTest::keyClick(x.setzwert()->lineEdit(), Qt::Key_Return);
    QTest::keyClick(x.setzen(), Qt::Key_Space);
    EXPECT_TRUE(warteBis([&] { return x.paintBox()->zeile().trimmed() == e.gesetzt; }))
        << x.paintBox()->zeile().toStdString();

    p.meldungen.answer(Answer::No);
    f.EndeClick();
    ASSERT_EQ(p.meldungen.shown().size(), 1U);
    EXPECT_EQ(p.meldungen.shown().back().text, e.frage);
    EXPECT_EQ(p.meldungen.shown().back().caption, e.frageTitel);
}

INSTANTIATE_TEST_SUITE_P(DeutschUndEnglisch, SpracheFenster,
                         ::testing::Values(Erwartet{Sprache::Deutsch,
                                                    {"Ende", "Einstellungen", "Tools", "    Info"},
                                                    "Auswertelektronik nicht verbunden",
                                                    "Setzen",
                                                    "Nullen",
                                                    "Serielle Schnittstelle öffnen",
                                                    "Öffnen",
                                                    "Soll das Programm verlassen werden ? ",
                                                    "     Abfrage ??",
                                                    "12,500"},
                                           Erwartet{Sprache::Englisch,
                                                    {"Exit", "Settings", "Tools", "    Info"},
                                                    "Interface not connected",
                                                    "Set",
                                                    "Zero",
                                                    "Open serial port",
                                                    "Open",
                                                    "Quit the program? ",
                                                    "     Question",
                                                    "12.500"}),
                         [](const ::testing::TestParamInfo<Erwartet>& fall) {
                             return fall.param.sprache == Sprache::Englisch
                                        ? std::string("Englisch")
                                        : std::string("Deutsch");
                         });

// Texts of labels and buttons that do not fit their widget, and in English German ones left.
QStringList abgeschnitten(const QWidget& fenster) {
    QStringList liste;
    for (const QWidget* w : fenster.findChildren<QWidget*>()) {
        QString text;
        int platz = 0;
        if (const auto* l = qobject_cast<const QLabel*>(w); l != nullptr && !l->wordWrap()) {
            text = l->text();
            platz = l->contentsRect().width() - 2 * l->margin() - 2 * l->indent();
        } else if (const auto* k = qobject_cast<const QAbstractButton*>(w)) {
            text = k->text();
            platz = k->width();
        }
        text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        if (!w->isVisibleTo(&fenster) || text.isEmpty() || text.contains(QLatin1Char('\n'))) {
            continue;
        }
        // German left in the English windows; the maker's name is German in both.
        if (QCoreApplication::translate("meldung", "Fehler") != QLatin1String("Fehler") &&
            text.contains(QRegularExpression(QStringLiteral("[äöüßÄÖÜ]"))) &&
            !text.contains(QStringLiteral("Kestrum"))) {
            liste.append(QStringLiteral("%1 %2: \"%3\" is German")
                             .arg(fenster.objectName(), w->objectName(), text));
        }
        const int breite = w->fontMetrics().horizontalAdvance(text);
        if (breite > platz) {
            liste.append(QStringLiteral("%1 %2: \"%3\" %4 > %5")
                             .arg(fenster.objectName(), w->objectName(), text)
                             .arg(breite)
                             .arg(platz));
        }
    }
    return liste;
}

// Shown in the diagnostics window and the status bar; the box keeps its maker's name.
TEST(Sprache, DeviceKindsAreNamedInTheLanguage) {
    const Sprachumgebung umgebung(Sprache::Englisch);
    EXPECT_EQ(geraetename(Geraeteart::Adapter), QStringLiteral("DRO adapter"));
    EXPECT_EQ(geraetename(Geraeteart::Selvane), QStringLiteral("Selvane"));
}

class SpracheEinpassen : public ::testing::TestWithParam<Sprache> {};

TEST_P(SpracheEinpassen, EveryTextWholeAt800x480) {
    const Sprachumgebung umgebung(GetParam());
    ProgrammUnterTest p;
    p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"), test::einstellungsdatei());
    p.ordner.writeScenario("kanal1.rohwert = 0\n");
    p.starten();
    Anwendung& a = p.anwendung();
    TAnzeige_1& f = a.hauptfenster();
    f.showNormal();
    f.setGeometry(0, 0, 800, 480);
    ASSERT_TRUE(warteBis([&] { return f.size() == QSize(800, 480); }));
    QCoreApplication::processEvents();
    QStringList fehler = abgeschnitten(f);
    if (GetParam() == Sprache::Englisch) {
        for (const QAction* eintrag : f.findChildren<QAction*>()) {
            if (eintrag->text().contains(QRegularExpression(QStringLiteral("[äöüßÄÖÜ]")))) {
                fehler.append(QStringLiteral("menu: \"%1\" is German").arg(eintrag->text()));
            }
        }
    }
    const std::vector<QWidget*> fenster{&a.tooldaten(),  &a.nullpunktdaten(), &a.parameterdialog(),
                                        &a.portdialog(), &a.info(),           &a.kalibrieren(),
                                        &a.diagnose()};
    for (QWidget* w : fenster) {
        w->show();
        QCoreApplication::processEvents();
        fehler += abgeschnitten(*w);
        w->hide();
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<TKegel*>(w) != nullptr) {
            w->show();
            QCoreApplication::processEvents();
            fehler += abgeschnitten(*w);
            w->hide();
        }
    }
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(DeutschUndEnglisch, SpracheEinpassen,
                         ::testing::Values(Sprache::Deutsch, Sprache::Englisch),
                         [](const ::testing::TestParamInfo<Sprache>& fall) {
                             return fall.param == Sprache::Englisch ? std::string("Englisch")
                                                                    : std::string("Deutsch");
                         });

TEST(Sprachmenue, ChoiceIsSavedAndAppliesAtTheNextStart) {
    ProgrammUnterTest p;
    p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"), test::einstellungsdatei());
    p.starten();
    TAnzeige_1& f = p.anwendung().hauptfenster();
    auto* automatisch = f.findChild<QAction*>(QStringLiteral("SpracheAutomatisch"));
    auto* englisch = f.findChild<QAction*>(QStringLiteral("SpracheEnglish"));
    ASSERT_NE(englisch, nullptr);
    EXPECT_TRUE(automatisch->isChecked());

    p.meldungen.answer(Answer::Ok);
    englisch->trigger();
    EXPECT_TRUE(englisch->isChecked());
    EXPECT_FALSE(automatisch->isChecked());
    const IniDatei ini(p.ordner.file(QStringLiteral("Velmaro_Drehen.ini")));
    EXPECT_EQ(gespeicherteSprachwahl(ini), Sprachwahl::English);
    ASSERT_EQ(p.meldungen.shown().size(), 1U);
    EXPECT_EQ(p.meldungen.shown().back().text,
              "Die gewählte Sprache gilt ab dem nächsten Start des Programms.");
    // The window stays German until then; the same choice again asks nothing.
    EXPECT_EQ(menueleiste(f).front(), "Ende");
    englisch->trigger();
    EXPECT_EQ(p.meldungen.shown().size(), 1U);
}

} // namespace
} // namespace drehen
