#include "zeropoints/nullpunktdaten_fenster.h"

#include "app/hauptfenster.h"
#include "readout/achszeile.h"
#include "readout/ziffernfeld.h"
#include "support/window_harness.h"
#include "tools/tooldaten_fenster.h"
#include "zeropoints/nullpunktauswahl.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QtEndian>
#include <gtest/gtest.h>
#include <limits>

namespace drehen {
namespace {

using test::ProgrammUnterTest;
using test::warteBis;

constexpr int X = 0;
constexpr int Y = 1;
constexpr int Z = 2;

const QString keineZahl = QStringLiteral("Keine Zahl bitte neu eingeben !");
const QString nullpunktFrage =
    QStringLiteral("Nullpunktdaten wurden geändert !\r\rSoll die Änderung gespeichert werden ? ");
const QString toolFrage =
    QStringLiteral("Tooldaten wurden geändert !\r\rSoll die Änderung gespeichert werden ? ");
const QString beendenFrage = QStringLiteral("Soll das Programm verlassen werden ? ");
const QString praefix(16, QLatin1Char(' '));
const QColor petrol(0, 128, 128);

QByteArray le(double wert) {
    QByteArray b(8, Qt::Uninitialized);
    qToLittleEndian(std::bit_cast<std::uint64_t>(wert), b.data());
    return b;
}

// A table file with the given values and zeros elsewhere; [achse][nummer - 1].
QByteArray nulDatei(const std::vector<std::tuple<int, int, double>>& werte) {
    Nullpunktwerte w{};
    for (const auto& [achse, nummer, wert] : werte) {
        w[static_cast<std::size_t>(achse)][static_cast<std::size_t>(nummer - 1)] = wert;
    }
    QByteArray datei;
    for (const auto& spalte : w) {
        for (double v : spalte) {
            datei += le(v);
        }
    }
    return datei;
}

// The program on fixed scale values: X 25 mm, channel 2 12.3457 mm (shown 12,346), channel 3
// 30 mm; the zero-point editor and the main window's zero-point column at hand.
class Nullpunktdaten : public ::testing::Test {
protected:
    void SetUp() override {
        p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"), test::einstellungsdatei("0,0001"));
        p.ordner.writeScenario(
            "kanal1.rohwert = 250000\nkanal2.rohwert = 123457\nkanal3.rohwert = 300000\n");
        p.starten();
        ASSERT_TRUE(zeigt(X, "25,000"));
    }

    TAnzeige_1& haupt() { return p.anwendung().hauptfenster(); }
    TNullpunktdaten& editor() { return p.anwendung().nullpunktdaten(); }
    Messzustand& zustand() { return p.anwendung().zustand(); }
    const Nummernspalte& spalte() { return haupt().nummernspalte(1); }
    QLineEdit* nummer() { return spalte().nummer; }
    QLineEdit* box(int achse, int n) { return editor().box({achse, n - 1}); }
    QPlainTextEdit* memo(int n) { return editor().memo(n - 1); }
    template <typename W = QWidget> W* kind(const char* name) {
        W* w = editor().findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QPushButton* knopf(const char* name) { return kind<QPushButton>(name); }
    QString fokus() {
        const QWidget* w = editor().focusWidget();
        return w != nullptr ? w->objectName() : QString();
    }

    void editorOeffnen() {
        editor().NullpunktdatentabellenClick();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor()));
    }
    static void eingeben(QLineEdit* b, const QString& text) {
        b->setFocus(Qt::MouseFocusReason);
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Delete);
        QTest::keyClicks(b, text);
    }
    static void verlassen(QLineEdit* b) { QTest::keyClick(b, Qt::Key_Tab); }
    void setzen(int achse, int n, const char* text) {
        editor().boxSetzen({achse, n - 1}, QString::fromUtf8(text));
    }
    void waehlen(const char* n) { nummer()->setText(QString::fromLatin1(n)); }
    // The readout of the axis shows this text within the next cycles.
    bool zeigt(int achse, const char* text) {
        const QString zeile = praefix + QString::fromLatin1(text);
        return warteBis([&] { return haupt().zeile(achse).paintBox()->zeile() == zeile; });
    }

    QString datei(const char* name) const { return p.ordner.file(QString::fromLatin1(name)); }
    QStringList memodateien() const {
        return QDir(p.ordner.path()).entryList({QStringLiteral("*.mem")}, QDir::Files, QDir::Name);
    }

    ProgrammUnterTest p;
};

TEST(NullpunktdatenEntwurf, DesignNamesStartStateAndTabOrder) {
    ProgrammUnterTest p;
    TNullpunktdaten& e = p.anwendung().nullpunktdaten();
    const Nummernspalte& s = p.anwendung().hauptfenster().nummernspalte(1);
    auto kind = [&](const char* name) {
        QWidget* w = e.findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    };
    EXPECT_EQ(e.windowTitle(), "Nullpunktdaten");
    EXPECT_FALSE(e.isVisible());
    EXPECT_EQ(kind("NZ10")->parentWidget(), kind("PanelN10"));
    EXPECT_EQ(kind("NY1")->geometry(), QRect(162, 2, 142, 27));
    EXPECT_EQ(kind("PanelN10")->geometry(), QRect(72, 441, 466, 31));
    EXPECT_EQ(kind("Memon7")->geometry(), QRect(563, 195, 190, 154));
    EXPECT_EQ(static_cast<QLabel*>(kind("mm_Z"))->text(), " mm");
    EXPECT_EQ(static_cast<QLabel*>(kind("LabelN10"))->text(), "N10");
    EXPECT_EQ(static_cast<QPushButton*>(kind("X_uebernehmen"))->text(), "X  übernehmen");
    EXPECT_EQ(static_cast<QPushButton*>(kind("oeffnen"))->text(), "&Öffnen");
    EXPECT_EQ(static_cast<QPushButton*>(kind("Abbrechen_Nullpunktdaten"))->text(), "&Zurück");
    for (int n = 1; n <= Nullpunktanzahl; ++n) {
        EXPECT_EQ(e.memo(n - 1)->toPlainText(), QStringLiteral("N%1").arg(n));
        for (int a = 0; a < Nullpunktachsen; ++a) {
            EXPECT_EQ(e.box({a, n - 1})->text(), "0");
        }
    }
    EXPECT_EQ(s.nummer->text(), "0");
    EXPECT_EQ(s.datei->text(), "Keine");
    EXPECT_FALSE(s.memo->isHidden());
    EXPECT_EQ(s.memo->toPlainText(), "MemNullpunkt");
    EXPECT_EQ(p.anwendung().zustand().NullpunktdatenGeaendert, 0);
    EXPECT_EQ(p.anwendung().zustand().NullpunktZeile, 0);

    QStringList erwartet;
    for (int n = 1; n <= Nullpunktanzahl; ++n) {
        for (const char* spalte : {"NX", "NY", "NZ", "Memon"}) {
            erwartet << QString::fromLatin1(spalte) + QString::number(n);
        }
    }
    erwartet << "X_uebernehmen"
             << "Y_uebernehmen"
             << "Z_uebernehmen"
             << "Speichern_Nullpunktdaten"
             << "oeffnen"
             << "Abbrechen_Nullpunktdaten";
    QStringList folge;
    QWidget* w = e.box({0, 0});
    do {
        if ((w->focusPolicy() & Qt::TabFocus) != 0 && w->window() == &e) {
            folge << w->objectName();
        }
        w = w->nextInFocusChain();
    } while (w != e.box({0, 0}));
    EXPECT_EQ(folge, erwartet);
}

// Nine characters at most; a typed change marks the table changed, a memo edit does not.
TEST_F(Nullpunktdaten, TypingStopsAtNineCharactersAndOnlyBoxesSetTheChangedFlag) {
    editorOeffnen();
    memo(1)->setFocus();
    QTest::keyClicks(memo(1), QStringLiteral("Futter"));
    EXPECT_EQ(zustand().NullpunktdatenGeaendert, 0);
    eingeben(box(Y, 5), QStringLiteral("-9999,9999"));
    EXPECT_EQ(box(Y, 5)->text(), "-9999,999");
    EXPECT_EQ(zustand().NullpunktdatenGeaendert, 1);
}

TEST_F(Nullpunktdaten, RowHighlightMemoAndPageKeysWrapAround) {
    editorOeffnen();
    box(Z, 6)->setFocus(Qt::TabFocusReason);
    for (int n = 1; n <= Nullpunktanzahl; ++n) {
        const auto* panel = kind(QStringLiteral("PanelN%1").arg(n).toLatin1().constData());
        EXPECT_EQ(panel->palette().color(QPalette::Window) == petrol, n == 6) << n;
        EXPECT_EQ(memo(n)->isVisible(), n == 6) << n;
    }
    EXPECT_EQ(zustand().NullpunktZeile, 6);

    struct Fall {
        int achse;
        int n;
        Qt::Key taste;
        const char* ziel;
    };
    const std::vector<Fall> faelle = {
        {Z, 10, Qt::Key_PageDown, "NX1"},
        {Y, 1, Qt::Key_PageUp, "NX10"},
        {Z, 4, Qt::Key_PageDown, "NX5"},
        {X, 4, Qt::Key_PageUp, "NX3"},
    };
    for (const Fall& f : faelle) {
        box(f.achse, f.n)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box(f.achse, f.n), f.taste);
        EXPECT_EQ(fokus(), f.ziel) << f.n;
    }
    EXPECT_TRUE(p.meldungen.shown().empty());
}

TEST_F(Nullpunktdaten, LeavingABadBoxResetsItAndKeepsTheFocusThere) {
    struct Fall {
        int achse;
        int n;
        const char* text;
        const char* meldung;
    };
    const std::vector<Fall> faelle = {
        {Y, 3, "abc", "Keine Zahl bitte neu eingeben !"},
        {X, 7, "abc", "Keine Zahl bitte neu eingeben !"},
        {X, 2, "10000", "Nullpunktverschiebung X zu Groß !"},
        {Z, 5, "-10000", "Nullpunktverschiebung Z zu Groß !"},
    };
    editorOeffnen();
    for (const Fall& f : faelle) {
        p.meldungen.clear();
        p.meldungen.answer(Answer::Ok);
        eingeben(box(f.achse, f.n), QString::fromLatin1(f.text));
        verlassen(box(f.achse, f.n));
        EXPECT_EQ(p.meldungen.texts(), QStringList{QString::fromUtf8(f.meldung)}) << f.text;
        EXPECT_EQ(box(f.achse, f.n)->text(), "0") << f.text;
        EXPECT_EQ(fokus(), box(f.achse, f.n)->objectName()) << f.text;
    }
    p.meldungen.clear();
    eingeben(box(X, 2), QStringLiteral("9999,999"));
    eingeben(box(Y, 2), QStringLiteral("-9999,999"));
    verlassen(box(Y, 2));
    EXPECT_TRUE(p.meldungen.shown().empty());
    EXPECT_EQ(zustand().Nullpunkt[X][1], 9999.999);
    EXPECT_EQ(zustand().Nullpunkt[Y][1], -9999.999);
}

TEST_F(Nullpunktdaten, AValueOpenedOutOfRangeComplainsOnlyAtTheNextPass) {
    p.ordner.write(QStringLiteral("Weit.nul"), nulDatei({{Z, 4, 12000.0}}));
    editorOeffnen();
    p.meldungen.chooseFile(datei("Weit.nul"));
    knopf("oeffnen")->click();
    EXPECT_EQ(box(Z, 4)->text(), "12000");
    EXPECT_TRUE(p.meldungen.shown().empty());

    p.meldungen.answer(Answer::Ok);
    box(X, 1)->setFocus(Qt::TabFocusReason);
    verlassen(box(X, 1));
    EXPECT_EQ(p.meldungen.texts(), QStringList{"Nullpunktverschiebung Z zu Groß !"});
    EXPECT_EQ(box(Z, 4)->text(), "0");
    EXPECT_EQ(fokus(), "NZ4");
}

// A file may hold what no box accepts; the readouts never show it, and "Zurück" refuses it with
// the boxes of the check, as the tool editor does.
TEST_F(Nullpunktdaten, NonFiniteOrHugeValuesFromAFileAreRefusedOnLeavingAndNeverShown) {
    constexpr double unendlich = std::numeric_limits<double>::infinity();
    p.ordner.write(QStringLiteral("Kaputt.nul"),
                   nulDatei({{X, 1, std::numeric_limits<double>::quiet_NaN()},
                             {Y, 1, unendlich},
                             {Z, 1, -1e308},
                             {X, 2, -unendlich},
                             {Y, 2, 1e308}}));
    editorOeffnen();
    p.meldungen.chooseFile(datei("Kaputt.nul"));
    knopf("oeffnen")->click();
    ASSERT_EQ(box(X, 1)->text(), "NAN");
    waehlen("1");
    EXPECT_TRUE(zeigt(X, "25,000"));
    EXPECT_TRUE(zeigt(Y, "12,346"));
    EXPECT_TRUE(zeigt(Z, "30,000"));
    waehlen("2");
    QTest::qWait(30);
    EXPECT_TRUE(zeigt(X, "25,000"));
    EXPECT_TRUE(zeigt(Y, "12,346"));

    p.meldungen.answer({Answer::Ok, Answer::Ok, Answer::Ok, Answer::Ok, Answer::Ok});
    knopf("Abbrechen_Nullpunktdaten")->click();
    EXPECT_EQ(p.meldungen.texts(),
              (QStringList{keineZahl, keineZahl, keineZahl, "Nullpunktverschiebung Y zu Groß !",
                           "Nullpunktverschiebung Z zu Groß !"}));
    EXPECT_TRUE(editor().isVisible());
    for (const auto& [achse, n] : {std::pair{X, 1}, {Y, 1}, {Z, 1}, {X, 2}, {Y, 2}}) {
        EXPECT_EQ(box(achse, n)->text(), "0");
    }
    EXPECT_EQ(zustand().Nullpunkt[Y][1], 0.0);

    knopf("Abbrechen_Nullpunktdaten")->click();
    EXPECT_FALSE(editor().isVisible());
    EXPECT_EQ(p.meldungen.shown().size(), 5u);
}

TEST_F(Nullpunktdaten, ShowingFocusesTheActiveRow) {
    struct Fall {
        const char* nummer;
        const char* fokus;
    };
    for (const Fall& f : std::vector<Fall>{{"7", "NX7"}, {"0", "NX1"}}) {
        waehlen(f.nummer);
        editorOeffnen();
        EXPECT_EQ(fokus(), f.fokus) << f.nummer;
        knopf("Abbrechen_Nullpunktdaten")->click();
        EXPECT_FALSE(editor().isVisible());
    }
    EXPECT_EQ(zustand().NullpunktZeile, 1);

    // A number that is no whole number moves no focus; a negative one neither, silently.
    box(Y, 4)->setFocus(Qt::OtherFocusReason);
    waehlen("");
    p.meldungen.answer(Answer::Ok);
    editorOeffnen();
    EXPECT_EQ(p.meldungen.texts(), QStringList{"'' ist keine gültige ganze Zahl."});
    EXPECT_EQ(fokus(), "NY4");
    knopf("Abbrechen_Nullpunktdaten")->click();
    waehlen("-1");
    box(Z, 8)->setFocus(Qt::OtherFocusReason);
    editorOeffnen();
    EXPECT_EQ(fokus(), "NZ8");
    EXPECT_EQ(p.meldungen.shown().size(), 1u);
}

TEST_F(Nullpunktdaten, ActiveZeroPointShiftsEveryAxisByItsRow) {
    setzen(X, 3, "10");
    setzen(Y, 3, "2");
    setzen(Z, 3, "-5");
    memo(3)->setPlainText(QStringLiteral("Spannfutter"));
    memo(5)->setPlainText(QStringLiteral("Planscheibe"));
    waehlen("3");
    EXPECT_TRUE(zeigt(X, "15,000"));
    EXPECT_TRUE(zeigt(Y, "10,346"));
    EXPECT_TRUE(zeigt(Z, "35,000"));
    EXPECT_TRUE(spalte().memo->isVisible());
    EXPECT_EQ(spalte().memo->toPlainText(), "Spannfutter");

    waehlen("0");
    EXPECT_TRUE(zeigt(X, "25,000"));
    EXPECT_FALSE(spalte().memo->isVisible());

    // "05" names memo 5 but no row for the offsets.
    setzen(X, 5, "1");
    waehlen("05");
    EXPECT_EQ(spalte().memo->toPlainText(), "Planscheibe");
    EXPECT_TRUE(spalte().memo->isVisible());
    QTest::qWait(50);
    EXPECT_TRUE(zeigt(X, "25,000"));

    // A negative number: no message, no offset, the memo view as it was.
    waehlen("-1");
    EXPECT_EQ(spalte().memo->toPlainText(), "Planscheibe");
    EXPECT_TRUE(spalte().memo->isVisible());
    EXPECT_TRUE(p.meldungen.shown().empty());

    p.meldungen.answer(Answer::Ok);
    waehlen("12");
    EXPECT_EQ(p.meldungen.texts(),
              QStringList{"Nullpunkt Nr. 12  ist zu Groß !\r\rBitte neue Nullpunkt Nr. "
                          "eingeben\r\rzwischen  Nr.     0   bis   10"});
    EXPECT_EQ(nummer()->text(), "0");
    EXPECT_FALSE(spalte().memo->isVisible());
}

TEST_F(Nullpunktdaten, InDiameterModeTheZeroPointIsADiameter) {
    haupt().findChild<QAction*>(QStringLiteral("Durchmesser1"))->trigger();
    ASSERT_TRUE(zeigt(X, "50,000"));
    setzen(X, 1, "20");
    waehlen("1");
    EXPECT_TRUE(zeigt(X, "30,000"));
}

// The readout reads the active row while the user types; a half-typed box keeps its last number.
TEST_F(Nullpunktdaten, TypingInTheActiveRowActsAtOnceWithoutMessages) {
    waehlen("3");
    editorOeffnen();
    eingeben(box(X, 3), QStringLiteral("10"));
    verlassen(box(X, 3));
    EXPECT_TRUE(zeigt(X, "15,000"));
    eingeben(box(X, 3), QStringLiteral("-"));
    QTest::qWait(50);
    EXPECT_TRUE(zeigt(X, "15,000"));
    QTest::keyClicks(box(X, 3), QStringLiteral("4"));
    EXPECT_TRUE(zeigt(X, "29,000"));
    EXPECT_TRUE(p.meldungen.shown().empty());
    EXPECT_TRUE(haupt().schleife()->isActive());
}

TEST_F(Nullpunktdaten, TakeOverWritesTheLiveValueIntoTheRowLastFocused) {
    knopf("X_uebernehmen")->click(); // no row focused yet
    EXPECT_EQ(box(X, 1)->text(), "0");
    EXPECT_EQ(zustand().NullpunktdatenGeaendert, 0);

    // Row 4 active with an offset of its own: the value taken is the one before offsets.
    setzen(Y, 4, "2");
    waehlen("4");
    ASSERT_TRUE(zeigt(Y, "10,346"));
    editorOeffnen();
    box(Y, 4)->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(knopf("Y_uebernehmen"), Qt::LeftButton);
    EXPECT_EQ(box(Y, 4)->text(), "12,3457");
    QTest::mouseClick(knopf("Z_uebernehmen"), Qt::LeftButton);
    EXPECT_EQ(box(Z, 4)->text(), "30");
    EXPECT_EQ(box(X, 4)->text(), "0");
    EXPECT_EQ(zustand().NullpunktdatenGeaendert, 1);
    EXPECT_TRUE(zeigt(Y, "0,000"));
}

TEST_F(Nullpunktdaten, SaveWritesTableAndMemosAndOpenBringsThemBackBitForBit) {
    editorOeffnen();
    eingeben(box(X, 3), QStringLiteral("1,50"));
    eingeben(box(Z, 10), QStringLiteral("-0,001"));
    setzen(Y, 2, "0,1");
    memo(3)->setPlainText(QStringLiteral("Spannfutter\nweich"));
    verlassen(box(Z, 10));
    p.meldungen.chooseFile(datei("Drehteil.nul"));
    knopf("Speichern_Nullpunktdaten")->click();

    ASSERT_EQ(p.meldungen.fileRequests().size(), 1u);
    const FileRequest& r = p.meldungen.fileRequests()[0];
    EXPECT_EQ(r.folder, p.ordner.path());
    EXPECT_EQ(r.filter, "Nullpunktdaten|*.nul");
    EXPECT_EQ(r.defaultSuffix, "nul");
    EXPECT_FALSE(r.mustExist);
    EXPECT_TRUE(r.confirmOverwrite);
    EXPECT_TRUE(r.confirmCreate);

    const QByteArray gespeichert = p.ordner.read(QStringLiteral("Drehteil.nul"));
    EXPECT_EQ(gespeichert, nulDatei({{X, 3, 1.5}, {Y, 2, 0.1}, {Z, 10, -0.001}}));
    EXPECT_EQ(p.ordner.read(QStringLiteral("DrehteilNul3.mem")), "Spannfutter\r\nweich");
    EXPECT_EQ(p.ordner.read(QStringLiteral("DrehteilNul10.mem")), "N10");
    EXPECT_EQ(memodateien().size(), 10);
    EXPECT_EQ(spalte().datei->text(), "Drehteil.nul");
    EXPECT_FALSE(editor().isVisible());
    EXPECT_TRUE(haupt().schleife()->isActive());
    EXPECT_EQ(zustand().NullpunktdatenGeaendert, 0);

    setzen(X, 3, "9");
    memo(3)->setPlainText(QStringLiteral("anders"));
    editorOeffnen();
    p.meldungen.chooseFile(datei("Drehteil.nul"));
    knopf("oeffnen")->click();
    EXPECT_EQ(box(X, 3)->text(), "1,5");
    EXPECT_EQ(box(Y, 2)->text(), "0,1");
    EXPECT_EQ(box(Z, 10)->text(), "-0,001");
    EXPECT_EQ(memo(3)->toPlainText(), "Spannfutter\nweich");
    p.meldungen.chooseFile(datei("Nochmal.nul"));
    knopf("Speichern_Nullpunktdaten")->click();
    EXPECT_EQ(p.ordner.read(QStringLiteral("Nochmal.nul")), gespeichert);

    p.meldungen.answer(Answer::No);
    haupt().EndeClick();
    EXPECT_EQ(p.meldungen.texts(), QStringList{beendenFrage}); // no zero-point question
}

TEST_F(Nullpunktdaten, CancelledSaveReturnsToTheMainWindowAndKeepsTheFlag) {
    editorOeffnen();
    eingeben(box(X, 1), QStringLiteral("4"));
    p.meldungen.chooseFile(std::nullopt);
    knopf("Speichern_Nullpunktdaten")->click();
    EXPECT_FALSE(editor().isVisible());
    EXPECT_TRUE(haupt().schleife()->isActive());
    EXPECT_EQ(zustand().NullpunktdatenGeaendert, 1);
    EXPECT_TRUE(memodateien().isEmpty());
    EXPECT_EQ(spalte().datei->text(), "Keine");
}

// The accelerator (Alt+S) saves without leaving the box, so a half-typed text can reach the save.
TEST_F(Nullpunktdaten, ABoxThatIsNoNumberStopsTheSaveBeforeAnyFileIsTouched) {
    const QByteArray alt = nulDatei({{X, 1, 3.0}});
    p.ordner.write(QStringLiteral("Drehteil.nul"), alt);
    editorOeffnen();
    eingeben(box(Y, 6), QStringLiteral("-"));
    p.meldungen.chooseFile(datei("Drehteil.nul"));
    p.meldungen.answer(Answer::Ok);
    knopf("Speichern_Nullpunktdaten")->click(); // as the accelerator does: the focus stays

    EXPECT_EQ(p.meldungen.texts(), QStringList{keineZahl});
    EXPECT_EQ(p.ordner.read(QStringLiteral("Drehteil.nul")), alt);
    EXPECT_TRUE(memodateien().isEmpty());
    EXPECT_TRUE(editor().isVisible());
    EXPECT_EQ(fokus(), "NY6");
    EXPECT_EQ(box(Y, 6)->text(), "-"); // left for the user to correct
    EXPECT_EQ(zustand().NullpunktdatenGeaendert, 1);
    EXPECT_TRUE(haupt().schleife()->isActive());
}

// A full disk (here a file size limit, which binds root too) must not cost the old file.
TEST_F(Nullpunktdaten, FailedSaveKeepsTheOldFileTheEditorAndTheFlag) {
    const QByteArray alt(240, 'a');
    p.ordner.write(QStringLiteral("Drehteil.nul"), alt);
    editorOeffnen();
    eingeben(box(X, 1), QStringLiteral("4"));
    verlassen(box(X, 1));
    p.meldungen.chooseFile(datei("Drehteil.nul"));
    p.meldungen.answer(Answer::Ok);

    {
        const test::Dateigroessengrenze grenze(100);
        knopf("Speichern_Nullpunktdaten")->click();
    }

    ASSERT_EQ(p.meldungen.texts().size(), 1);
    EXPECT_TRUE(p.meldungen.texts()[0].contains(QStringLiteral("Drehteil.nul")));
    EXPECT_EQ(p.ordner.read(QStringLiteral("Drehteil.nul")), alt);
    EXPECT_TRUE(editor().isVisible());
    EXPECT_EQ(zustand().NullpunktdatenGeaendert, 1);
    EXPECT_TRUE(haupt().schleife()->isActive());
}

TEST_F(Nullpunktdaten, OpenResetsTheNumberFirstAndCreatesMissingMemoFiles) {
    p.ordner.write(QStringLiteral("Drehteil.nul"), nulDatei({{Y, 7, 1234.56789}}));
    p.ordner.write(QStringLiteral("DrehteilNul3.mem"), "Spannfutter\rweich");
    memo(8)->setPlainText(QStringLiteral("Reitstock"));
    waehlen("5");
    ASSERT_TRUE(spalte().memo->isVisible());
    editorOeffnen();
    box(Z, 2)->setFocus(Qt::TabFocusReason);
    p.meldungen.chooseFile(datei("Drehteil.nul"));
    knopf("oeffnen")->click();

    const FileRequest& r = p.meldungen.fileRequests().at(0);
    EXPECT_EQ(r.folder, p.ordner.path());
    EXPECT_EQ(r.filter, "Nullpunktverschiebung|*.Nul");
    EXPECT_EQ(r.defaultSuffix, "nul");
    EXPECT_TRUE(r.mustExist);
    EXPECT_EQ(nummer()->text(), "0");
    EXPECT_FALSE(spalte().memo->isVisible());
    EXPECT_EQ(box(Y, 7)->text(), "1234,56789"); // longer than typing allows
    EXPECT_EQ(spalte().datei->text(), "Drehteil.nul");
    EXPECT_EQ(memo(3)->toPlainText(), "Spannfutter\nweich");
    EXPECT_EQ(p.ordner.read(QStringLiteral("DrehteilNul8.mem")), "Reitstock");
    EXPECT_EQ(memodateien().size(), 10);
    EXPECT_EQ(zustand().NullpunktdatenGeaendert, 1);
    EXPECT_TRUE(editor().isVisible());
    EXPECT_EQ(fokus(), "NZ2");
    EXPECT_TRUE(p.meldungen.shown().empty());
}

TEST_F(Nullpunktdaten, CancelledOpenStillSelectsNoZeroPoint) {
    setzen(X, 5, "10");
    waehlen("5");
    ASSERT_TRUE(zeigt(X, "15,000"));
    editorOeffnen();
    p.meldungen.chooseFile(std::nullopt);
    knopf("oeffnen")->click();
    EXPECT_EQ(nummer()->text(), "0");
    EXPECT_FALSE(spalte().memo->isVisible());
    EXPECT_EQ(spalte().datei->text(), "Keine");
    EXPECT_TRUE(zeigt(X, "25,000"));
}

TEST_F(Nullpunktdaten, LongerFilesOpenShorterOnesAreRefusedAndNothingChanges) {
    p.ordner.write(QStringLiteral("Lang.nul"), nulDatei({{X, 1, 2.5}}) + QByteArray(60, '\x7F'));
    p.ordner.write(QStringLiteral("Kurz.nul"), nulDatei({{X, 1, 9.0}}).left(239));
    editorOeffnen();
    p.meldungen.chooseFile(datei("Lang.nul"));
    knopf("oeffnen")->click();
    EXPECT_EQ(box(X, 1)->text(), "2,5");
    EXPECT_TRUE(p.meldungen.shown().empty());

    memo(1)->setPlainText(QStringLiteral("bleibt"));
    p.meldungen.chooseFile(datei("Kurz.nul"));
    p.meldungen.answer(Answer::Ok);
    knopf("oeffnen")->click();
    EXPECT_EQ(p.meldungen.texts(), QStringList{"Versuch hinter dem Dateiende zu lesen"});
    EXPECT_EQ(box(X, 1)->text(), "2,5");
    EXPECT_EQ(zustand().Nullpunkt[X][0], 2.5);
    EXPECT_EQ(memo(1)->toPlainText(), "bleibt");
    EXPECT_EQ(spalte().datei->text(), "Lang.nul");
    EXPECT_FALSE(memodateien().contains(QStringLiteral("KurzNul1.mem")));
}

TEST_F(Nullpunktdaten, ATableNamedDotNulHasNoMemosOnOpenButSavesThem) {
    p.ordner.write(QStringLiteral(".nul"), nulDatei({{Z, 1, 7.0}}));
    editorOeffnen();
    p.meldungen.chooseFile(datei(".nul"));
    knopf("oeffnen")->click();
    EXPECT_EQ(box(Z, 1)->text(), "7");
    EXPECT_TRUE(memodateien().isEmpty());
    EXPECT_EQ(spalte().datei->text(), ".nul");

    p.meldungen.chooseFile(datei(".nul"));
    knopf("Speichern_Nullpunktdaten")->click();
    EXPECT_EQ(memodateien().size(), 10);
    EXPECT_EQ(p.ordner.read(QStringLiteral("Nul10.mem")), "N10");
}

TEST_F(Nullpunktdaten, NumberBoxArrowsDoubleClickAndLeavingItEmpty) {
    haupt().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&haupt()));
    QSpinBox* updown = spalte().updown;
    updown->stepBy(-1);
    EXPECT_EQ(nummer()->text(), "0");
    eingeben(nummer(), QStringLiteral("9"));
    QTest::keyClick(nummer(), Qt::Key_Up);
    EXPECT_EQ(nummer()->text(), "10");
    updown->stepBy(1);
    EXPECT_EQ(nummer()->text(), "10");
    QTest::keyClick(nummer(), Qt::Key_Down);
    EXPECT_EQ(nummer()->text(), "9");

    // Empty while typing is no error; leaving it empty is.
    eingeben(nummer(), QString());
    EXPECT_FALSE(spalte().memo->isVisible());
    EXPECT_TRUE(p.meldungen.shown().empty());
    p.meldungen.answer(Answer::Ok);
    haupt().zeile(0).setzen()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(p.meldungen.texts(),
              QStringList{"Bitte Nullpunkt Nr. eingeben !\r\rzwischen  Nr.     0   bis   10"});
    EXPECT_EQ(nummer()->text(), "0");
    EXPECT_EQ(QApplication::focusWidget(), nummer());

    QTest::mouseDClick(nummer(), Qt::LeftButton);
    EXPECT_TRUE(editor().isVisible());
    EXPECT_EQ(p.meldungen.shown().size(), 1u);
}

// The memo view is a copy, refreshed when the editor is left, by any of its ways.
TEST_F(Nullpunktdaten, LeavingTheEditorRefreshesTheMemoView) {
    waehlen("2");
    editorOeffnen();
    memo(2)->setFocus();
    memo(2)->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo(2), QStringLiteral(" links"));
    EXPECT_EQ(spalte().memo->toPlainText(), "N2");
    knopf("Abbrechen_Nullpunktdaten")->click();
    EXPECT_FALSE(editor().isVisible());
    EXPECT_EQ(spalte().memo->toPlainText(), "N2 links");
    EXPECT_TRUE(QTest::qWaitForWindowActive(&haupt()));

    editorOeffnen();
    memo(2)->setPlainText(QStringLiteral("zu"));
    editor().close();
    EXPECT_FALSE(editor().isVisible());
    EXPECT_EQ(spalte().memo->toPlainText(), "zu");
}

TEST_F(Nullpunktdaten, QuitAsksAboutZeroPointsFirstAndAYesKeepsTheProgramWithTheEditor) {
    setzen(X, 1, "1");
    p.anwendung().tooldaten().boxSetzen({0, Werkzeugfeld::Laenge}, QStringLiteral("1"));
    ASSERT_EQ(zustand().TooldatenGeaendert, 1);

    p.meldungen.answer(Answer::Yes);
    haupt().EndeClick();
    EXPECT_EQ(p.meldungen.texts(), QStringList{nullpunktFrage});
    EXPECT_TRUE(editor().isVisible());
    EXPECT_EQ(p.beendet, 0);
    EXPECT_TRUE(haupt().schleife()->isActive());

    // Left without saving: the question was answered, the next quit goes on to the tools.
    knopf("Abbrechen_Nullpunktdaten")->click();
    p.meldungen.clear();
    p.meldungen.answer({Answer::No, Answer::No});
    haupt().EndeClick();
    EXPECT_EQ(p.meldungen.texts(), (QStringList{toolFrage, beendenFrage}));
    EXPECT_EQ(p.beendet, 0);
}

// The boxes follow the unit, the readout reads them in it, and the table stays in mm to the bit.
TEST_F(Nullpunktdaten, ATableOpenedInMmShownInZollSavesByteForByte) {
    const QByteArray alt = nulDatei({{X, 3, 10.0}, {Y, 3, 0.1 + 0.2}, {Z, 10, -12.3456}});
    p.ordner.write(QStringLiteral("Alt.nul"), alt);
    editorOeffnen();
    p.meldungen.chooseFile(datei("Alt.nul"));
    knopf("oeffnen")->click();
    knopf("Abbrechen_Nullpunktdaten")->click();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&haupt()));
    waehlen("3");
    ASSERT_TRUE(zeigt(X, "15,000"));
    zustand().NullpunktdatenGeaendert = 0;
    Nullpunktauswahl& auswahl = *editor().nullpunktauswahl();

    haupt().einheitSetzen(Einheit::Zoll);
    EXPECT_EQ(box(X, 3)->text(), "0,3937");
    EXPECT_EQ(box(Y, 3)->text(), "0,01181");
    EXPECT_EQ(box(Z, 10)->text(), "-0,48605");
    EXPECT_EQ(kind<QLabel>("mm_X")->text(), "Zoll");
    EXPECT_EQ(kind<QLabel>("mm_Z")->text(), "Zoll");
    EXPECT_EQ(auswahl.Nullpunkt_tabelle_berechnenClick(X), 10.0);
    EXPECT_EQ(auswahl.Nullpunkt_tabelle_berechnenClick(Y), 0.1 + 0.2);
    EXPECT_EQ(zustand().NullpunktdatenGeaendert, 0);

    editorOeffnen();
    verlassen(box(X, 3));
    p.meldungen.chooseFile(datei("Neu.nul"));
    knopf("Speichern_Nullpunktdaten")->click();
    EXPECT_EQ(p.ordner.read(QStringLiteral("Neu.nul")), alt);

    // Typed in Zoll: exact mm in the table and at once in the readout.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&haupt())); // the save went back to it
    editorOeffnen();
    eingeben(box(X, 3), QStringLiteral("1"));
    verlassen(box(X, 3));
    EXPECT_TRUE(warteBis([&] { return zustand().Nullpunkt[X][2] == 25.4; }));
    EXPECT_EQ(auswahl.Nullpunkt_tabelle_berechnenClick(X), 25.4);
    p.meldungen.chooseFile(datei("Zoll.nul"));
    knopf("Speichern_Nullpunktdaten")->click();
    EXPECT_EQ(p.ordner.read(QStringLiteral("Zoll.nul")),
              nulDatei({{X, 3, 25.4}, {Y, 3, 0.1 + 0.2}, {Z, 10, -12.3456}}));

    // The live value taken over is shown in Zoll and kept to the bit.
    editor().uebernehmenClick(Y);
    EXPECT_EQ(box(Y, 3)->text(), "0,48605");
    EXPECT_EQ(auswahl.Nullpunkt_tabelle_berechnenClick(Y), zustand().Uebernahmewert[Y]);

    haupt().einheitSetzen(Einheit::Millimeter);
    EXPECT_EQ(box(X, 3)->text(), "25,4");
    EXPECT_EQ(box(Z, 10)->text(), "-12,3456");
    EXPECT_EQ(box(Y, 3)->text(), "12,3457");
    EXPECT_EQ(kind<QLabel>("mm_Z")->text(), " mm");
    EXPECT_TRUE(zeigt(X, "-0,400"));
    EXPECT_TRUE(p.meldungen.shown().empty());
}

} // namespace
} // namespace drehen
