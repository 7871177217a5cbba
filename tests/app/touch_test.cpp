// The program on the workshop panel, worked by taps only: no key event anywhere here.
#include "app/bedienung.h"
#include "app/hauptfenster.h"
#include "app/ini_datei.h"
#include "common/zahlenblock.h"
#include "common/zahlenblock_anbindung.h"
#include "readout/achszeile.h"
#include "readout/ziffernfeld.h"
#include "support/window_harness.h"
#include "tools/tooldaten_fenster.h"
#include "tools/werkzeugtabelle.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <iostream>
#include <limits>
#include <vector>

namespace drehen {
namespace {

using test::ProgrammUnterTest;
using test::warteBis;

const QString praefix(16, QLatin1Char(' '));

QRect bildschirm() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

QWidget* fenster(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String(name)) {
            return w;
        }
    }
    return nullptr;
}

void tippen(QWidget* w, QPoint ort = {}) {
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
    QTest::mouseClick(w, Qt::LeftButton, {}, ort.isNull() ? w->rect().center() : ort);
}

QAction* aktionIn(const QList<QAction*>& aktionen, const char* name) {
    for (QAction* a : aktionen) {
        if (a->objectName() == QLatin1String(name)) {
            return a;
        }
    }
    return nullptr;
}

// Taps through the menu bar along the entries' object names, as a finger would.
void menueTippen(TAnzeige_1& f, const std::vector<const char*>& weg) {
    QMenuBar* leiste = f.menuBar();
    QWidget* offen = leiste;
    QList<QAction*> aktionen = leiste->actions();
    for (const char* name : weg) {
        QAction* a = aktionIn(aktionen, name);
        if (a == nullptr) {
            // A menu of the bar carries its name on the menu, not on its action.
            if (auto* m = f.findChild<QMenu*>(QString::fromLatin1(name))) {
                a = m->menuAction();
            }
        }
        ASSERT_NE(a, nullptr) << name;
        const QRect ort = offen == leiste ? leiste->actionGeometry(a)
                                          : static_cast<QMenu*>(offen)->actionGeometry(a);
        tippen(offen, ort.center());
        if (a->menu() == nullptr) {
            return;
        }
        QMenu* m = a->menu();
        ASSERT_TRUE(warteBis([m] { return m->isVisible(); })) << name;
        offen = m;
        aktionen = m->actions();
    }
}

// The smallest height among the window's visible controls a finger hits.
int kleinsteZielhoehe(const QWidget& w, QString* welches = nullptr) {
    int kleinste = std::numeric_limits<int>::max();
    const auto pruefen = [&](const QWidget* z) {
        if (z->isVisibleTo(&w) && z->height() < kleinste) {
            kleinste = z->height();
            if (welches != nullptr) {
                *welches = z->objectName();
            }
        }
    };
    for (const QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
        pruefen(b);
    }
    for (const QLineEdit* b : w.findChildren<QLineEdit*>()) {
        if (qobject_cast<QComboBox*>(b->parentWidget()) == nullptr) {
            pruefen(b);
        }
    }
    for (const QComboBox* b : w.findChildren<QComboBox*>()) {
        pruefen(b);
    }
    return kleinste;
}

class AufDemPanel : public ::testing::TestWithParam<Bedienung> {
protected:
    void SetUp() override {
        p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"), test::einstellungsdatei("0,001"));
        if (GetParam() == Bedienung::Touch) {
            IniDatei ini(p.ordner.file(QStringLiteral("Velmaro_Drehen.ini")));
            ASSERT_TRUE(bedienungSchreiben(ini, Bedienung::Touch));
        }
        p.ordner.writeScenario("kanal1.rohwert = 12345\n");
        p.anwendung().starten();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f()));
        ASSERT_TRUE(warteBis([this] { return zeigt(0, "12,345"); }));
    }
    TAnzeige_1& f() { return p.anwendung().hauptfenster(); }
    bool zeigt(int achse, const char* text) {
        return f().zeile(achse).paintBox()->zeile() == praefix + QString::fromLatin1(text);
    }
    void padTippen(Zahlenblock& pad, std::initializer_list<const char*> tasten) {
        for (const char* t : tasten) {
            tippen(pad.taste(t));
        }
    }

    ProgrammUnterTest p;
};

TEST_P(AufDemPanel, TapOnXDigitsThenThePadSetsX) {
    EXPECT_EQ(f().bedienung(), GetParam());
    tippen(f().zeile(0).paintBox());
    Zahlenblock& pad = f().zahlenblock();
    ASSERT_TRUE(warteBis([&] { return pad.isVisible(); }));
    EXPECT_TRUE(bildschirm().contains(pad.frameGeometry()));
    padTippen(pad, {"Taste1", "Taste2", "TasteTrenner", "Taste5", "Uebernehmen"});
    EXPECT_FALSE(pad.isVisible());
    EXPECT_TRUE(warteBis([this] { return zeigt(0, "12,500"); }));
    EXPECT_TRUE(p.meldungen.shown().empty());
}

TEST_P(AufDemPanel, TheMainWindowAndItsControlsLieOnTheScreen) {
    EXPECT_TRUE(bildschirm().contains(f().frameGeometry()));
    const QRect innen = f().centralWidget()->rect();
    for (const QWidget* w : f().centralWidget()->findChildren<QWidget*>()) {
        if (w->isVisibleTo(&f()) && w->parentWidget() == f().centralWidget()) {
            EXPECT_TRUE(innen.contains(w->geometry())) << w->objectName().toStdString();
        }
    }
}

struct Fensterweg {
    std::vector<const char*> menue;
    const char* fenster;
    const char* schliessen;
};

TEST_P(AufDemPanel, EveryWindowFromTheMenuLiesOnTheScreenAndClosesByATap) {
    const std::vector<Fensterweg> wege{
        {{"Bearbeiten", "Tooldaten1"}, "TTooldaten", "Abbrechen_tooldaten"},
        {{"Bearbeiten", "Nullpunktdaten1"}, "TNullpunktdaten", "Abbrechen_Nullpunktdaten"},
        {{"Bearbeiten", "Kegel1"}, "TKegel", "Schliessen"},
        {{"Einstellungen1", "Achse1", "Referenzpunktverschiebung"},
         "TReferenzpunktverschiebungform",
         "Abbrechen"},
        {{"Info2", "Info1"}, "TInfo", "info_ok"},
        {{"Einstellungen1", "Schnittstelle1", "Auswaehlen"},
         "TSerielle_Schnittstelle_oeffnen",
         "Abbrechen"},
        {{"Einstellungen1", "Schnittstelle1", "Geraetediagnose"}, "TGeraetediagnose", "Schliessen"},
        {{"Einstellungen1", "Achse1", "Kalibrieren1", "KalibrierenX"}, "TKalibrieren", "Abbrechen"},
    };
    for (const Fensterweg& w : wege) {
        SCOPED_TRACE(w.fenster);
        menueTippen(f(), w.menue);
        QWidget* offen = fenster(w.fenster);
        ASSERT_NE(offen, nullptr);
        ASSERT_TRUE(warteBis([&] { return offen->isVisible(); }));
        QCoreApplication::processEvents();
        EXPECT_TRUE(bildschirm().contains(offen->frameGeometry()))
            << offen->frameGeometry().width() << "x" << offen->frameGeometry().height() << "+"
            << offen->frameGeometry().x() << "+" << offen->frameGeometry().y();
        auto* knopf = offen->findChild<QPushButton*>(QString::fromLatin1(w.schliessen));
        ASSERT_NE(knopf, nullptr);
        EXPECT_TRUE(offen->rect().contains(
            knopf->geometry().translated(knopf->parentWidget()->mapTo(offen, QPoint(0, 0)))));
        QString welches;
        const int hoehe = kleinsteZielhoehe(*offen, &welches);
        std::cout << "[Zielhoehe] " << bildschirm().width() << "x" << bildschirm().height() << " "
                  << (GetParam() == Bedienung::Touch ? "Touch " : "Maus ") << w.fenster << ": "
                  << hoehe << " px (" << welches.toStdString() << ")\n";
        tippen(knopf);
        // The information window's "ok" only brings the main window to the front, as designed.
        EXPECT_TRUE(
            warteBis([&] { return !offen->isVisible() || QApplication::activeWindow() == &f(); }));
        EXPECT_TRUE(p.meldungen.shown().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(BeideBedienungen, AufDemPanel,
                         ::testing::Values(Bedienung::Maus, Bedienung::Touch),
                         [](const ::testing::TestParamInfo<Bedienung>& i) {
                             return i.param == Bedienung::Touch ? "Touch" : "Maus";
                         });

class TouchAufDemPanel : public AufDemPanel {};

TEST_P(TouchAufDemPanel, AToolLengthEnteredThroughThePadIsSaved) {
    menueTippen(f(), {"Bearbeiten", "Tooldaten1"});
    TTooldaten& editor = p.anwendung().tooldaten();
    ASSERT_TRUE(warteBis([&] { return editor.isVisible(); }));
    QLineEdit* laenge = editor.box({0, Werkzeugfeld::Laenge});
    tippen(laenge);
    Zahlenblock* pad = f().zahlenblockanbindung().block(&editor);
    ASSERT_NE(pad, nullptr);
    ASSERT_TRUE(warteBis([&] { return pad->isVisible(); }));
    padTippen(*pad, {"TasteC", "Taste2", "Taste5", "TasteTrenner", "Taste5", "Uebernehmen"});
    EXPECT_FALSE(pad->isVisible());
    EXPECT_EQ(laenge->text(), QStringLiteral("25,5"));

    const QString pfad = p.ordner.file(QStringLiteral("Werkstatt.tol"));
    p.meldungen.chooseFile(pfad);
    tippen(editor.findChild<QPushButton*>(QStringLiteral("Speichern_Tooldaten")));
    ASSERT_TRUE(warteBis([&] { return !editor.isVisible(); }));
    Werkzeugtabelle gelesen{};
    ASSERT_EQ(werkzeugtabelleLesen(pfad, gelesen), std::nullopt);
    EXPECT_EQ(gelesen[0].Laenge, 25.5);
    EXPECT_TRUE(p.meldungen.shown().empty());
}

// At least 9 mm for every button and box of the main window and the pad, and the digits the
// largest text on the screen.
TEST_P(TouchAufDemPanel, TargetsAreLargeAndTheReadoutsStayTheLargest) {
    QString welches;
    EXPECT_GE(kleinsteZielhoehe(f(), &welches), touchMindesthoehe) << welches.toStdString();
    std::cout << "[Zielhoehe] " << bildschirm().width() << "x" << bildschirm().height()
              << " Touch TAnzeige_1: " << kleinsteZielhoehe(f(), &welches) << " px ("
              << welches.toStdString() << ")\n";
    const int ziffern = f().zeile(0).paintBox()->font().pixelSize();
    for (const QWidget* w : f().findChildren<QWidget*>()) {
        const bool text = qobject_cast<const QAbstractButton*>(w) != nullptr ||
                          qobject_cast<const QLineEdit*>(w) != nullptr ||
                          qobject_cast<const QLabel*>(w) != nullptr;
        // The axis letter belongs to the readout and shares its size.
        if (text && w->isVisibleTo(&f()) && w != f().zeile(0).buchstabe()) {
            EXPECT_LE(w->font().pixelSize(), ziffern) << w->objectName().toStdString();
        }
    }
    for (int i = 0; i < f().menuBar()->actions().size(); ++i) {
        EXPECT_GE(f().menuBar()->actionGeometry(f().menuBar()->actions()[i]).height(),
                  touchMindesthoehe);
    }
    tippen(f().zeile(0).setzen()); // no set box: Setzen asks through the pad
    Zahlenblock& pad = f().zahlenblock();
    ASSERT_TRUE(warteBis([&] { return pad.isVisible(); }));
    EXPECT_GE(kleinsteZielhoehe(pad, &welches), touchMindesthoehe) << welches.toStdString();
    std::cout << "[Zielhoehe] " << bildschirm().width() << "x" << bildschirm().height()
              << " Touch Zahlenblock: " << kleinsteZielhoehe(pad) << " px\n";
    padTippen(pad, {"Abbrechen"});
}

INSTANTIATE_TEST_SUITE_P(Touch, TouchAufDemPanel, ::testing::Values(Bedienung::Touch),
                         [](const ::testing::TestParamInfo<Bedienung>&) { return "Touch"; });

TEST(Bedienungswahl, TheMenuSwitchesTheLayoutAndStoresIt) {
    ProgrammUnterTest p;
    p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"), test::einstellungsdatei());
    p.anwendung().starten();
    TAnzeige_1& f = p.anwendung().hauptfenster();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const QRect mausSetzen = f.zeile(0).setzen()->geometry();
    menueTippen(f, {"Einstellungen1", "TouchBedienung"});
    EXPECT_EQ(f.bedienung(), Bedienung::Touch);
    EXPECT_FALSE(f.zeile(0).setzwert()->isVisible());
    IniDatei ini(p.ordner.file(QStringLiteral("Velmaro_Drehen.ini")));
    EXPECT_EQ(bedienungLesen(ini), Bedienung::Touch);
    menueTippen(f, {"Einstellungen1", "TouchBedienung"});
    EXPECT_EQ(bedienungLesen(ini), Bedienung::Maus);
    EXPECT_EQ(f.zeile(0).setzen()->geometry(), mausSetzen); // the mouse layout as it was
    EXPECT_TRUE(f.zeile(0).setzwert()->isVisible());
}

TEST(Bedienungswahl, ASmallScreenIsOfferedTouchOnceAtTheFirstStart) {
    for (const Answer antwort : {Answer::Yes, Answer::No}) {
        test::ProgramFolder ordner;
        ordner.write(QStringLiteral("Velmaro_Drehen.ini"), test::einstellungsdatei());
        for (int start = 0; start < 2; ++start) {
            ProgrammUnterTest::Optionen o;
            o.bildschirmgroesse = [] { return QSize(800, 480); };
            ProgrammUnterTest p(o);
            p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"),
                           ordner.read(QStringLiteral("Velmaro_Drehen.ini")));
            if (start == 0) {
                p.meldungen.answer(antwort);
            }
            p.starten();
            EXPECT_TRUE(p.meldungen.scriptUsedUp());
            EXPECT_EQ(p.meldungen.shown().size(), start == 0 ? 1u : 0u);
            EXPECT_EQ(p.anwendung().hauptfenster().bedienung(),
                      antwort == Answer::Yes ? Bedienung::Touch : Bedienung::Maus);
            ordner.write(QStringLiteral("Velmaro_Drehen.ini"),
                         p.ordner.read(QStringLiteral("Velmaro_Drehen.ini")));
        }
    }
}

} // namespace
} // namespace drehen
