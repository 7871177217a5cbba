#include "dialogs/parameter_dialog.h"

#include "support/scripted_message_service.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

namespace drehen {
namespace {

using Art = Parameterart;

// Values that show whether a check stored anything.
constexpr double altePeriode = 7.0;
constexpr double alteNachkommastellen = 2.0;
constexpr long double alteVerschiebung = 42.0L;

const QString keineZahl = QStringLiteral("Keine Zahl bitte neu eingeben !");
const QString zuGross = QStringLiteral("Zahl zu groß bitte neu eingeben !");
const QString winkel = QStringLiteral("Zahl kleiner 0 oder > 359,999 bitte neu eingeben !");
const QString nachkomma = QStringLiteral("Zahl zu groß oder zu klein bitte neu eingeben !");

// The dialog on its state, shown and active, with its callbacks recorded.
struct Pruefstand {
    Messzustand zustand;
    Parametertexte texte;
    test::ScriptedMessageService meldungen;
    QStringList ablauf;
    QString refTextBeimSpeichern;
    bool verstecktBeimSpeichern = false;
    std::unique_ptr<TReferenzpunktverschiebungform> dialog;

    Pruefstand() {
        for (auto& p : zustand.Achsparameter) {
            p.Periodenlaenge = altePeriode;
            p.Nachkommastellen = alteNachkommastellen;
            p.Refverschiebung = alteVerschiebung;
        }
        dialog = std::make_unique<TReferenzpunktverschiebungform>(ParameterdialogDienste{
            zustand, texte, meldungen,
            [this] {
                ablauf << QStringLiteral("speichernUndLaden");
                refTextBeimSpeichern = zustand.Achsparameter[0].RefverschiebungText;
                verstecktBeimSpeichern = dialog->isHidden();
            },
            [this] { ablauf << QStringLiteral("hauptfensterNachVorn"); },
            [this](bool oben) { ablauf << (oben ? "bAchseOben" : "bAchseUnten"); }});
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    template <typename W = QWidget> W* kind(const char* name) const {
        W* w = dialog->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit* box(const char* name) const { return kind<QLineEdit>(name); }

    // Focus into the box and replace its text by typing.
    void eingeben(const char* name, const QString& text) const {
        QLineEdit* b = box(name);
        b->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Delete);
        QTest::keyClicks(b, text);
    }

    static QString fokus() {
        const QWidget* w = QApplication::focusWidget();
        return w != nullptr ? w->objectName() : QString();
    }
};

enum class Verlassen { Tab, KlickAufAndereBox, FokusWeg };

struct Fall {
    const char* box;
    Art art;
    int kanal;
    const char* text;
    Verlassen wie;
    QStringList meldungen;
    std::optional<long double> gespeichert; // nullopt: the old value stays
    const char* fokusDanach;                // "" when no widget has the focus
};

const std::vector<Fall> faelle{
    {"RefverschiebungX",
     Art::Refverschiebung,
     0,
     "12,5",
     Verlassen::Tab,
     {},
     12.5L,
     "Refverschiebungy"},
    {"RefverschiebungX",
     Art::Refverschiebung,
     0,
     "12.5",
     Verlassen::Tab,
     {keineZahl},
     {},
     "RefverschiebungX"},
    {"Refverschiebungy",
     Art::Refverschiebung,
     1,
     "100000",
     Verlassen::Tab,
     {zuGross},
     {},
     "Refverschiebungy"},
    {"Refverschiebungz",
     Art::Refverschiebung,
     2,
     "-100000",
     Verlassen::KlickAufAndereBox,
     {zuGross},
     {},
     "Refverschiebungz"},
    {"Refverschiebungb",
     Art::Refverschiebung,
     3,
     "359,999",
     Verlassen::Tab,
     {},
     359.999L,
     "Nachkommastelleb"},
    {"Refverschiebungb",
     Art::Refverschiebung,
     3,
     "-1",
     Verlassen::FokusWeg,
     {winkel},
     {},
     "Refverschiebungb"},
    {"PeriodenlaengeX",
     Art::Periodenlaenge,
     0,
     "0",
     Verlassen::Tab,
     {zuGross},
     0.0L,
     "PeriodenlaengeX"},
    {"PeriodenlaengeY",
     Art::Periodenlaenge,
     1,
     "100",
     Verlassen::KlickAufAndereBox,
     {zuGross},
     100.0L,
     "PeriodenlaengeY"},
    {"Periodenlaengeb", Art::Periodenlaenge, 3, "0,5", Verlassen::FokusWeg, {}, 0.5L, ""},
    {"NachkommastelleY",
     Art::Nachkommastellen,
     1,
     "4,99",
     Verlassen::Tab,
     {},
     4.99L,
     "NachkommastelleZ"},
    {"Nachkommastelleb",
     Art::Nachkommastellen,
     3,
     "5",
     Verlassen::Tab,
     {nachkomma},
     5.0L,
     "Nachkommastelleb"},
    {"NachkommastelleX",
     Art::Nachkommastellen,
     0,
     "",
     Verlassen::KlickAufAndereBox,
     {keineZahl},
     {},
     "NachkommastelleX"},
};

void verlassen(const Pruefstand& s, const Fall& fall) {
    QLineEdit* b = s.box(fall.box);
    switch (fall.wie) {
    case Verlassen::Tab:
        QTest::keyClick(b, Qt::Key_Tab);
        break;
    case Verlassen::KlickAufAndereBox:
        QTest::mouseClick(
            s.box(fall.art == Art::Periodenlaenge ? "RefverschiebungX" : "PeriodenlaengeX"),
            Qt::LeftButton);
        break;
    case Verlassen::FokusWeg:
        b->clearFocus();
        break;
    }
    QApplication::processEvents();
}

// Only the checked parameter: leaving the box that had the focus before checks that one too.
void gespeichertPruefen(const Messzustand& z, const Fall& fall) {
    const Achsparameter& p = z.Achsparameter.at(static_cast<std::size_t>(fall.kanal));
    const long double neu = fall.gespeichert.value_or(-1.0L);
    const bool gespeichert = fall.gespeichert.has_value();
    switch (fall.art) {
    case Art::Refverschiebung:
        EXPECT_EQ(p.Refverschiebung, gespeichert ? neu : alteVerschiebung);
        break;
    case Art::Periodenlaenge:
        EXPECT_EQ(p.Periodenlaenge, gespeichert ? static_cast<double>(neu) : altePeriode);
        break;
    case Art::Nachkommastellen:
        EXPECT_EQ(p.Nachkommastellen,
                  gespeichert ? static_cast<double>(neu) : alteNachkommastellen);
        break;
    }
}

TEST(Parameterdialog, LeavingABoxChecksItOnceAndKeepsTheFocusOnFailure) {
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.box) + " '" + fall.text + "'");
        Pruefstand s;
        for (qsizetype i = 0; i < fall.meldungen.size(); ++i) {
            s.meldungen.answer(Answer::Ok);
        }
        s.eingeben(fall.box, QString::fromUtf8(fall.text));
        verlassen(s, fall);

        EXPECT_EQ(s.meldungen.texts(), fall.meldungen);
        gespeichertPruefen(s.zustand, fall);
        EXPECT_EQ(Pruefstand::fokus(), QString::fromLatin1(fall.fokusDanach));
        EXPECT_EQ(s.box(fall.box)->text(), QString::fromUtf8(fall.text));
        EXPECT_EQ(s.dialog->text(fall.art, fall.kanal), QString::fromUtf8(fall.text));
        const auto& texte = fall.art == Art::Refverschiebung  ? s.texte.Refverschiebung
                            : fall.art == Art::Periodenlaenge ? s.texte.Periodenlaenge
                                                              : s.texte.Nachkommastellen;
        EXPECT_EQ(texte.at(static_cast<std::size_t>(fall.kanal)), QString::fromUtf8(fall.text));
        EXPECT_TRUE(s.ablauf.isEmpty());
        EXPECT_TRUE(s.dialog->isVisible());
    }
}

TEST(Parameterdialog, ErrorsAreModalErrorBoxesWithOneButton) {
    Pruefstand s;
    s.meldungen.answer(Answer::Ok);
    s.eingeben("RefverschiebungX", QStringLiteral("x"));
    QTest::keyClick(s.box("RefverschiebungX"), Qt::Key_Tab);
    ASSERT_EQ(s.meldungen.shown().size(), 1U);
    EXPECT_EQ(s.meldungen.shown()[0].icon, MessageIcon::Error);
    EXPECT_EQ(s.meldungen.shown()[0].buttons, MessageButtons::Ok);
}

// What a settings load leaves in the boxes and takes over as the last accepted texts.
void wieNachDemLaden(TReferenzpunktverschiebungform& d) {
    d.textSetzen(Art::Refverschiebung, 1, QStringLiteral("2,5"));
    d.textSetzen(Art::Periodenlaenge, 0, QStringLiteral("0,5"));
    d.textSetzen(Art::Nachkommastellen, 2, QStringLiteral("4"));
    d.letzteTexteUebernehmen();
}

TEST(Parameterdialog, OutOfRangePeriodActsUntilAbbrechenRestoresTheLoadedTexts) {
    Pruefstand s;
    wieNachDemLaden(*s.dialog);
    s.meldungen.answer({Answer::Ok, Answer::Ok});
    s.eingeben("Refverschiebungy", QStringLiteral("9"));
    s.eingeben("PeriodenlaengeX", QStringLiteral("100"));
    QTest::keyClick(s.box("PeriodenlaengeX"), Qt::Key_Tab);
    EXPECT_EQ(s.zustand.Achsparameter[0].Periodenlaenge, 100.0);
    EXPECT_EQ(s.zustand.Achsparameter[1].Refverschiebung, 9.0L);

    // The click leaves the box, whose check fails again, and cancels all the same.
    QTest::mouseClick(s.kind<QPushButton>("Abbrechen"), Qt::LeftButton);

    EXPECT_EQ(s.meldungen.texts(), (QStringList{zuGross, zuGross}));
    EXPECT_EQ(s.box("PeriodenlaengeX")->text(), "0,5");
    EXPECT_EQ(s.box("Refverschiebungy")->text(), "2,5");
    EXPECT_EQ(s.texte.Periodenlaenge[0], "0,5");
    EXPECT_EQ(s.texte.Refverschiebung[1], "2,5");
    EXPECT_EQ(s.zustand.Achsparameter[0].Periodenlaenge, 0.5);
    EXPECT_EQ(s.zustand.Achsparameter[1].Refverschiebung, 2.5L);
    EXPECT_EQ(s.zustand.Achsparameter[2].Nachkommastellen, 4.0);
    EXPECT_EQ(s.zustand.Achsparameter[3].Periodenlaenge, 1.0);
    EXPECT_TRUE(s.dialog->isHidden());
    EXPECT_EQ(s.ablauf, (QStringList{"bAchseOben", "hauptfensterNachVorn"}));
}

TEST(Parameterdialog, AbbrechenChecksShiftsThenPeriodsThenDecimals) {
    Pruefstand s;
    s.dialog->textSetzen(Art::Nachkommastellen, 0, QStringLiteral("7"));
    s.dialog->textSetzen(Art::Periodenlaenge, 3, QStringLiteral("0"));
    s.dialog->textSetzen(Art::Refverschiebung, 2, QStringLiteral("abc"));
    s.dialog->letzteTexteUebernehmen();
    s.meldungen.answer({Answer::Ok, Answer::Ok, Answer::Ok});
    s.dialog->abbrechenClick();
    EXPECT_EQ(s.meldungen.texts(), (QStringList{keineZahl, zuGross, nachkomma}));
    EXPECT_TRUE(s.dialog->isHidden());
}

TEST(Parameterdialog, SpeichernTakesTheTextsOverBeforeSavingAndLoading) {
    Pruefstand s;
    s.eingeben("RefverschiebungX", QStringLiteral("5"));
    QTest::mouseClick(s.kind<QPushButton>("Speichern"), Qt::LeftButton);
    EXPECT_EQ(s.ablauf, (QStringList{"bAchseOben", "hauptfensterNachVorn", "speichernUndLaden"}));
    EXPECT_EQ(s.refTextBeimSpeichern, "5");
    EXPECT_TRUE(s.verstecktBeimSpeichern);
    EXPECT_EQ(s.zustand.Achsparameter[0].Refverschiebung, 5.0L);
    EXPECT_TRUE(s.meldungen.shown().empty());
}

TEST(Parameterdialog, SpeichernClickAfterAFailedCheckSavesNothing) {
    Pruefstand s;
    s.meldungen.answer(Answer::Ok);
    s.eingeben("RefverschiebungX", QStringLiteral("abc"));
    QTest::mouseClick(s.kind<QPushButton>("Speichern"), Qt::LeftButton);
    EXPECT_EQ(s.meldungen.texts(), (QStringList{keineZahl}));
    EXPECT_TRUE(s.ablauf.isEmpty());
    EXPECT_TRUE(s.dialog->isVisible());
    EXPECT_EQ(Pruefstand::fokus(), "RefverschiebungX");
    EXPECT_EQ(s.zustand.Achsparameter[0].RefverschiebungText, "0");

    // Once corrected, the same button saves.
    s.eingeben("RefverschiebungX", QStringLiteral("6"));
    QTest::mouseClick(s.kind<QPushButton>("Speichern"), Qt::LeftButton);
    EXPECT_EQ(s.refTextBeimSpeichern, "6");
}

// Off by default; a tick acts at once, "Abbrechen" takes back what was not saved.
TEST(Parameterdialog, SmoothingPerAxisActsAtOnceAndAbbrechenTakesItBack) {
    Pruefstand s;
    for (const char* name : {"GlaettungX", "GlaettungY", "GlaettungZ"}) {
        EXPECT_FALSE(s.kind<QCheckBox>(name)->isChecked()) << name;
    }
    s.dialog->glaettungSetzen(2, true); // as the settings load it
    EXPECT_TRUE(s.zustand.Glaettung[2]);
    QTest::mouseClick(s.kind<QCheckBox>("GlaettungX"), Qt::LeftButton);
    QTest::mouseClick(s.kind<QCheckBox>("GlaettungZ"), Qt::LeftButton);
    EXPECT_TRUE(s.zustand.Glaettung[0]);
    EXPECT_FALSE(s.zustand.Glaettung[2]);
    s.dialog->achsnameSetzen(0, QStringLiteral("D"));
    EXPECT_EQ(s.kind<QCheckBox>("GlaettungX")->text(), "D");

    QTest::mouseClick(s.kind<QPushButton>("Abbrechen"), Qt::LeftButton);
    EXPECT_FALSE(s.zustand.Glaettung[0]);
    EXPECT_FALSE(s.dialog->glaettung(0));
    EXPECT_TRUE(s.zustand.Glaettung[2]);
    EXPECT_TRUE(s.dialog->glaettung(2));
    EXPECT_TRUE(s.meldungen.shown().empty());
}

// What the calibration found passes the box's own check, or changes nothing.
TEST(Parameterdialog, APeriodLengthFromOutsideGoesThroughTheBoxCheck) {
    Pruefstand s;
    wieNachDemLaden(*s.dialog);
    s.dialog->hide();
    EXPECT_TRUE(s.dialog->periodenlaengeUebernehmen(1, QStringLiteral("0,005")));
    EXPECT_EQ(s.box("PeriodenlaengeY")->text(), "0,005");
    EXPECT_EQ(s.texte.Periodenlaenge[1], "0,005");
    EXPECT_EQ(s.zustand.Achsparameter[1].Periodenlaenge, 0.005);
    EXPECT_EQ(s.zustand.Achsparameter[1].PeriodenlaengeText, "0,005") << "Abbrechen keeps it";

    s.meldungen.answer(Answer::Ok);
    EXPECT_FALSE(s.dialog->periodenlaengeUebernehmen(0, QStringLiteral("150")));
    EXPECT_EQ(s.meldungen.texts(), (QStringList{zuGross}));
    EXPECT_EQ(s.box("PeriodenlaengeX")->text(), "0,5");
    EXPECT_EQ(s.zustand.Achsparameter[0].Periodenlaenge, 0.5);

    s.dialog->periodenlaengenSperren();
    s.meldungen.answer(Answer::Ok);
    EXPECT_FALSE(s.dialog->periodenlaengeUebernehmen(1, QStringLiteral("0,001")));
    EXPECT_EQ(s.meldungen.texts().back(),
              "Dieses Gerät liefert fertige Längen: seine Periodenlänge ist fest.");
    EXPECT_EQ(s.zustand.Achsparameter[1].Periodenlaenge, 0.005);
    EXPECT_TRUE(s.ablauf.isEmpty()) << "saving is the caller's business";
}

TEST(Parameterdialog, CloseBoxOnlyHides) {
    Pruefstand s;
    s.eingeben("RefverschiebungX", QStringLiteral("8"));
    s.dialog->close();
    QApplication::processEvents();
    EXPECT_TRUE(s.dialog->isHidden());
    EXPECT_TRUE(s.ablauf.isEmpty());
    EXPECT_TRUE(s.meldungen.shown().empty());
    EXPECT_EQ(s.box("RefverschiebungX")->text(), "8");
    EXPECT_EQ(s.zustand.Achsparameter[0].RefverschiebungText, "0");
    EXPECT_EQ(s.zustand.Achsparameter[0].Refverschiebung, alteVerschiebung);
}

TEST(Parameterdialog, TabWalksTheDesignOrder) {
    Pruefstand s;
    s.box("RefverschiebungX")->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QStringList besucht{Pruefstand::fokus()};
    for (int i = 0; i < 17; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        besucht << Pruefstand::fokus();
    }
    EXPECT_EQ(besucht,
              (QStringList{"RefverschiebungX", "Refverschiebungy", "Refverschiebungz", "Speichern",
                           "Abbrechen", "PeriodenlaengeZ", "PeriodenlaengeY", "PeriodenlaengeX",
                           "NachkommastelleX", "NachkommastelleY", "NachkommastelleZ",
                           "Refverschiebungb", "Nachkommastelleb", "Periodenlaengeb", "GlaettungX",
                           "GlaettungY", "GlaettungZ", "RefverschiebungX"}));
    EXPECT_TRUE(s.meldungen.shown().empty());
}

TEST(Parameterdialog, ScaleFactorFollowsTheScreenHeight) {
    struct Bildschirm {
        QSize groesse;
        double faktor;
    };
    for (const auto& [groesse, faktor] : std::vector<Bildschirm>{{{1024, 768}, 1.0},
                                                                 {{1366, 768}, 1.0},
                                                                 {{800, 600}, 0.78125},
                                                                 {{1280, 1024}, 1024.0 / 768},
                                                                 {{1920, 1080}, 1.40625},
                                                                 {{1024, 767}, 767.0 / 768}}) {
        EXPECT_DOUBLE_EQ(skalierungsfaktor(groesse), faktor)
            << groesse.width() << "x" << groesse.height();
    }
}

TEST(Parameterdialog, DesignPlacesNamesAndFontsScaledToTheScreen) {
    Pruefstand s;
    const double f = skalierungsfaktor(QGuiApplication::primaryScreen()->geometry().size());
    const auto px = [f](int v) { return static_cast<int>(std::lround(v * f)); };
    struct Ort {
        const char* name;
        int links, oben, breite, hoehe, pixel;
        const char* text;
    };
    const std::vector<Ort> orte{
        {"UeberschriftRefverschiebung", 16, 16, 0, 0, 24, "Referenzpunktverschiebung"},
        {"UeberschriftNachkommastellen", 376, 16, 0, 0, 24, "Nachkommastellen "},
        {"UeberschriftPeriodenlaenge", 16, 232, 0, 0, 24, "Periodenlänge "},
        {"x_ref", 48, 72, 0, 0, 21, "X"},
        {"Label7", 48, 192, 0, 0, 21, "B"},
        {"z_Nachkommastelle", 400, 112, 0, 0, 21, "Y"},
        {"Label9", 400, 192, 0, 0, 21, "B"},
        {"Label5", 48, 288, 0, 0, 21, "X"},
        {"Label10", 48, 408, 0, 0, 21, "B"},
        {"RefverschiebungX", 120, 64, 121, 30, 19, "0"},
        {"Refverschiebungb", 120, 184, 121, 30, 19, "0"},
        {"NachkommastelleZ", 472, 144, 121, 30, 19, "3"},
        {"PeriodenlaengeX", 120, 280, 121, 30, 19, "1"},
        {"Periodenlaengeb", 120, 400, 121, 30, 19, "1"},
        {"Speichern", 232, 454, 121, 35, 16, "&Speichern"},
        {"Abbrechen", 392, 454, 121, 35, 16, "&Abbrechen"},
    };
    for (const Ort& o : orte) {
        SCOPED_TRACE(o.name);
        const QWidget* w = s.kind(o.name);
        EXPECT_EQ(w->pos(), QPoint(px(o.links), px(o.oben)));
        if (o.breite > 0) {
            EXPECT_EQ(w->size(), QSize(px(o.breite), px(o.hoehe)));
        }
        EXPECT_EQ(w->font().pixelSize(), px(o.pixel));
        EXPECT_TRUE(w->font().bold());
        EXPECT_EQ(w->font().family(), "Arial");
        const QString text = w->property("text").toString();
        EXPECT_EQ(text, QString::fromUtf8(o.text));
    }
    EXPECT_EQ(s.box("Nachkommastelleb")->maxLength(), 9);
    EXPECT_EQ(s.dialog->windowTitle(), "Referenzpunktverschiebung");
}

TEST(Parameterdialog, TextsAndLabelsSetFromOutside) {
    Pruefstand s;
    for (const auto& p : s.zustand.Achsparameter) {
        EXPECT_EQ(p.RefverschiebungText, "0");
        EXPECT_EQ(p.PeriodenlaengeText, "1");
        EXPECT_EQ(p.NachkommastellenText, "3");
    }
    s.dialog->textSetzen(Art::Nachkommastellen, 3, QStringLiteral("4"));
    EXPECT_EQ(s.box("Nachkommastelleb")->text(), "4");
    EXPECT_EQ(s.texte.Nachkommastellen[3], "4");
    EXPECT_EQ(s.zustand.Achsparameter[3].Nachkommastellen, alteNachkommastellen);
    EXPECT_EQ(s.zustand.Achsparameter[3].NachkommastellenText, "3");
    s.dialog->letzteTexteUebernehmen();
    EXPECT_EQ(s.zustand.Achsparameter[3].NachkommastellenText, "4");

    // A text longer than the box holds: store and box stay equal.
    s.dialog->textSetzen(Art::Refverschiebung, 0, QStringLiteral("1234567,891"));
    EXPECT_EQ(s.texte.Refverschiebung[0], s.box("RefverschiebungX")->text());

    s.meldungen.answer(Answer::Ok);
    s.dialog->textSetzen(Art::Periodenlaenge, 2, QStringLiteral("Error"));
    s.dialog->PeriodenlaengeExit(2);
    EXPECT_EQ(s.meldungen.texts(), (QStringList{keineZahl}));

    s.dialog->achsnameSetzen(1, QStringLiteral("Zo"));
    s.dialog->achsnameSetzen(3, QStringLiteral("Q"));
    for (const char* name : {"y_ref", "z_Nachkommastelle", "Label3"}) {
        EXPECT_EQ(s.kind<QLabel>(name)->text(), "Zo") << name;
    }
    for (const char* name : {"Label7", "Label9", "Label10", "x_ref", "Label8"}) {
        EXPECT_NE(s.kind<QLabel>(name)->text(), "Zo") << name;
        EXPECT_NE(s.kind<QLabel>(name)->text(), "Q") << name;
    }

    // The focus sits in the period box with "Error" now; disabling it is no leaving.
    s.dialog->periodenlaengenSperren();
    EXPECT_EQ(s.meldungen.shown().size(), 1U);
    for (const char* name : {"PeriodenlaengeX", "PeriodenlaengeY", "PeriodenlaengeZ",
                             "Periodenlaengeb", "Label5", "Label3", "Label4", "Label10"}) {
        EXPECT_FALSE(s.kind(name)->isEnabled()) << name;
    }
    EXPECT_TRUE(s.box("RefverschiebungX")->isEnabled());
    EXPECT_TRUE(s.kind("x_ref")->isEnabled());
}

} // namespace
} // namespace drehen
