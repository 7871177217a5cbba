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
#include "zeropoints/nullpunktdaten_fenster.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyleHints>
#include <QTest>
#include <gtest/gtest.h>

#include <iostream>
#include <limits>
#include <string>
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
    // The line inside a drop-down or a spin box is part of that control, the target.
    for (const QLineEdit* b : w.findChildren<QLineEdit*>()) {
        if (qobject_cast<QComboBox*>(b->parentWidget()) == nullptr &&
            qobject_cast<QAbstractSpinBox*>(b->parentWidget()) == nullptr) {
            pruefen(b);
        }
    }
    for (const QComboBox* b : w.findChildren<QComboBox*>()) {
        pruefen(b);
    }
    for (const QAbstractSpinBox* b : w.findChildren<QAbstractSpinBox*>()) {
        pruefen(b);
    }
    return kleinste;
}

// The name of a window's picture for the documentation, e.g. touch-800x480-TKegel.
QString bildname(Bedienung b, const char* fenster) {
    return QStringLiteral("%1-%2x%3-%4")
        .arg(b == Bedienung::Touch ? QStringLiteral("touch") : QStringLiteral("maus"))
        .arg(bildschirm().width())
        .arg(bildschirm().height())
        .arg(QString::fromLatin1(fenster));
}

// Whether a control lies whole in the part of its window the user sees, scrolled or not.
bool zuSehen(const QWidget& w) {
    QRect sichtbar = w.window()->rect();
    for (const QWidget* p = w.parentWidget(); p != nullptr && !p->isWindow();
         p = p->parentWidget()) {
        if (const auto* bereich = qobject_cast<const QScrollArea*>(p)) {
            sichtbar = QRect(bereich->viewport()->mapTo(w.window(), QPoint()),
                             bereich->viewport()->size());
        }
    }
    return sichtbar.contains(QRect(w.mapTo(w.window(), QPoint()), w.size()));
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
        EXPECT_TRUE(zuSehen(*knopf));
        QString welches;
        const int hoehe = kleinsteZielhoehe(*offen, &welches);
        if (GetParam() == Bedienung::Touch) {
            EXPECT_GE(hoehe, touchMindesthoehe) << welches.toStdString();
        }
        EXPECT_TRUE(test::bildAblegen(*offen, bildname(GetParam(), w.fenster)));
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

// The last tool's row lies below the screen's edge: the strip's arrow scrolls it into view.
TEST_P(TouchAufDemPanel, AToolLengthEnteredThroughThePadIsSaved) {
    menueTippen(f(), {"Bearbeiten", "Tooldaten1"});
    TTooldaten& editor = p.anwendung().tooldaten();
    ASSERT_TRUE(warteBis([&] { return editor.isVisible(); }));
    QLineEdit* laenge = editor.box({9, Werkzeugfeld::Laenge});
    EXPECT_FALSE(zuSehen(*laenge));
    auto* runter = editor.findChild<QPushButton*>(QStringLiteral("TouchRunter"));
    ASSERT_NE(runter, nullptr);
    for (int seite = 0; seite < 10 && !zuSehen(*laenge); ++seite) {
        ASSERT_TRUE(runter->isVisible() && runter->isEnabled());
        tippen(runter);
    }
    ASSERT_TRUE(zuSehen(*laenge));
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
    EXPECT_EQ(gelesen[9].Laenge, 25.5);
    EXPECT_TRUE(p.meldungen.shown().empty());
}

// At least 9 mm for every button and box of the main window and the pad, and the digits the
// largest text on the screen.
TEST_P(TouchAufDemPanel, TargetsAreLargeAndTheReadoutsStayTheLargest) {
    QString welches;
    EXPECT_GE(kleinsteZielhoehe(f(), &welches), touchMindesthoehe) << welches.toStdString();
    EXPECT_TRUE(test::bildAblegen(f(), bildname(Bedienung::Touch, "TAnzeige_1")));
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
    EXPECT_TRUE(test::bildAblegen(pad, bildname(Bedienung::Touch, "Zahlenblock")));
    padTippen(pad, {"Abbrechen"});
}

// What a double click on the tool or zero-point number does, a long press does; a short tap
// still asks for the number through the pad.
TEST_P(TouchAufDemPanel, ALongPressOnATableNumberOpensItsEditor) {
    QStyleHints* hinweise = QGuiApplication::styleHints();
    const int vorher = hinweise->mousePressAndHoldInterval();
    hinweise->setMousePressAndHoldInterval(50);
    const std::vector<std::pair<int, QWidget*>> tabellen{{0, &p.anwendung().tooldaten()},
                                                         {1, &p.anwendung().nullpunktdaten()}};
    for (const auto& [tabelle, editor] : tabellen) {
        SCOPED_TRACE(editor->objectName().toStdString());
        QLineEdit* nummer = f().nummernspalte(tabelle).nummer;
        QTest::mousePress(nummer, Qt::LeftButton, {}, nummer->rect().center());
        EXPECT_TRUE(warteBis([&] { return editor->isVisible(); }));
        QTest::mouseRelease(nummer, Qt::LeftButton, {}, nummer->rect().center());
        Zahlenblock* pad = f().zahlenblockanbindung().block(&f());
        EXPECT_TRUE(pad == nullptr || !pad->isVisible());
        tippen(editor->findChild<QPushButton*>(tabelle == 0
                                                   ? QStringLiteral("Abbrechen_tooldaten")
                                                   : QStringLiteral("Abbrechen_Nullpunktdaten")));
        ASSERT_TRUE(warteBis([&] { return !editor->isVisible(); }));

        tippen(nummer);
        pad = f().zahlenblockanbindung().block(&f());
        ASSERT_NE(pad, nullptr);
        EXPECT_TRUE(pad->isVisible());
        EXPECT_FALSE(editor->isVisible());
        padTippen(*pad, {"Abbrechen"});
    }
    hinweise->setMousePressAndHoldInterval(vorher);
    EXPECT_TRUE(p.meldungen.shown().empty());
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

// Whether the window placed the widget, not a control among its own parts.
bool vomFensterGesetzt(const QWidget& w) {
    for (const QWidget* p = w.parentWidget(); p != nullptr && !p->isWindow();
         p = p->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(p) != nullptr ||
            qobject_cast<const QComboBox*>(p) != nullptr ||
            qobject_cast<const QAbstractSpinBox*>(p) != nullptr ||
            qobject_cast<const QLineEdit*>(p) != nullptr) {
            return false;
        }
    }
    return true;
}

// Every control of every side window: parent, place, size, shown or not, in stacking order.
std::vector<std::string> zeichnungen() {
    std::vector<std::string> alle;
    for (const char* name :
         {"TTooldaten", "TNullpunktdaten", "TKegel", "TReferenzpunktverschiebungform", "TInfo",
          "TSerielle_Schnittstelle_oeffnen"}) {
        QWidget* w = fenster(name);
        if (w == nullptr) {
            alle.push_back(std::string(name) + " fehlt");
            continue;
        }
        alle.push_back(
            QStringLiteral("%1 %2x%3").arg(name).arg(w->width()).arg(w->height()).toStdString());
        for (const QWidget* k : w->findChildren<QWidget*>()) {
            if (!vomFensterGesetzt(*k)) {
                continue;
            }
            const QRect r = k->geometry();
            alle.push_back(QStringLiteral("%1/%2 %3,%4 %5x%6 %7")
                               .arg(k->parentWidget()->objectName(), k->objectName())
                               .arg(r.x())
                               .arg(r.y())
                               .arg(r.width())
                               .arg(r.height())
                               .arg(k->isVisibleTo(w))
                               .toStdString());
        }
    }
    return alle;
}

// Back in the mouse layout, every side window is as drawn, also one that was laid out anew
// while in the touch layout.
TEST(Bedienungswahl, TheSideWindowsComeBackExactlyAsDrawn) {
    ProgrammUnterTest p;
    p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"), test::einstellungsdatei());
    p.anwendung().starten();
    TAnzeige_1& f = p.anwendung().hauptfenster();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    TTooldaten& editor = p.anwendung().tooldaten();
    const auto editorOeffnenUndSchliessen = [&] {
        menueTippen(f, {"Bearbeiten", "Tooldaten1"});
        ASSERT_TRUE(warteBis([&] { return editor.isVisible(); }));
        tippen(editor.findChild<QPushButton*>(QStringLiteral("Abbrechen_tooldaten")));
        ASSERT_TRUE(warteBis([&] { return !editor.isVisible(); }));
    };
    editorOeffnenUndSchliessen();
    const std::vector<std::string> maus = zeichnungen();
    menueTippen(f, {"Einstellungen1", "TouchBedienung"});
    ASSERT_EQ(f.bedienung(), Bedienung::Touch);
    EXPECT_NE(zeichnungen(), maus);
    editorOeffnenUndSchliessen();
    menueTippen(f, {"Einstellungen1", "TouchBedienung"});
    ASSERT_EQ(f.bedienung(), Bedienung::Maus);
    const std::vector<std::string> zurueck = zeichnungen();
    ASSERT_EQ(zurueck.size(), maus.size());
    for (std::size_t i = 0; i < maus.size(); ++i) {
        EXPECT_EQ(zurueck[i], maus[i]);
    }
    EXPECT_TRUE(p.meldungen.shown().empty());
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
