#include "tools/tooldaten_fenster.h"

#include "app/hauptfenster.h"
#include "readout/achszeile.h"
#include "readout/ziffernfeld.h"
#include "support/window_harness.h"
#include "tools/werkzeugtabelle.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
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

namespace drehen {
namespace {

using F = Werkzeugfeld;
using test::ProgrammUnterTest;
using test::warteBis;

const QString keineZahl = QStringLiteral("Keine Zahl bitte neu eingeben !");
const QString laengeZuGross = QStringLiteral("Länge zu Groß !");
const QString durchmesserZuGross = QStringLiteral("Durchmesser zu Groß !");
const QString beendenFrage = QStringLiteral("Soll das Programm verlassen werden ? ");
const QString praefix(16, QLatin1Char(' '));
const QColor petrol(0, 128, 128);

QByteArray le(double wert) {
    QByteArray b(8, Qt::Uninitialized);
    qToLittleEndian(std::bit_cast<std::uint64_t>(wert), b.data());
    return b;
}

// The whole program running on fixed scale values, with the tool editor and the main window's
// tool column at hand.
class Tooldaten : public ::testing::Test {
protected:
    void SetUp() override {
        p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"), test::einstellungsdatei());
        p.ordner.writeScenario(
            "kanal1.rohwert = 10000\nkanal2.rohwert = 20000\nkanal3.rohwert = 30000\n");
        p.starten();
    }

    TAnzeige_1& haupt() { return p.anwendung().hauptfenster(); }
    TTooldaten& editor() { return p.anwendung().tooldaten(); }
    Messzustand& zustand() { return p.anwendung().zustand(); }
    const Nummernspalte& spalte() { return haupt().nummernspalte(0); }
    QLineEdit* box(int werkzeug, F feld) { return editor().box({werkzeug - 1, feld}); }
    QPlainTextEdit* memo(int werkzeug) { return editor().memo(werkzeug - 1); }
    template <typename W = QWidget> W* kind(const QString& name) {
        W* w = editor().findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QPushButton* knopf(const char* name) { return kind<QPushButton>(QString::fromLatin1(name)); }
    QString fokus() {
        const QWidget* w = editor().focusWidget();
        return w != nullptr ? w->objectName() : QString();
    }

    void editorOeffnen() {
        editor().tooldatentabellenClick();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor()));
    }
    void hauptfensterAktivieren() {
        haupt().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&haupt()));
    }
    // Focus into the box and replace its text by typing.
    static void eingeben(QLineEdit* b, const QString& text) {
        b->setFocus(Qt::MouseFocusReason);
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Delete);
        QTest::keyClicks(b, text);
    }
    static void verlassen(QLineEdit* b) { QTest::keyClick(b, Qt::Key_Tab); }
    void werkzeugWaehlen(const QString& nummer) { spalte().nummer->setText(nummer); }
    QString gezeichnet(int achse) { return haupt().zeile(achse).paintBox()->zeile(); }

    QString tabelle(const QString& name) const { return p.ordner.file(name); }
    void tabelleAnlegen(const QString& name, const Werkzeugtabelle& t) const {
        ASSERT_FALSE(werkzeugtabelleSchreiben(tabelle(name), t));
    }
    QStringList memodateien() const {
        return QDir(p.ordner.path())
            .entryList({QStringLiteral("*.mem")}, QDir::AllEntries, QDir::Name);
    }

    ProgrammUnterTest p;
};

TEST_F(Tooldaten, DesignNamesStartStateAndTabOrder) {
    EXPECT_EQ(editor().windowTitle(), "Tooldaten");
    EXPECT_FALSE(editor().isVisible());
    EXPECT_EQ(kind<QLineEdit>("T1d")->geometry(), QRect(130, 2, 93, 25));
    EXPECT_EQ(kind<QLineEdit>("T10Dk")->parentWidget(), kind("PanelT10"));
    EXPECT_EQ(kind("PanelT10")->geometry(), QRect(69, 463, 533, 30));
    EXPECT_EQ(kind<QLabel>("T10")->geometry(), QRect(9, 469, 41, 27));
    EXPECT_EQ(kind<QLabel>("TDurchmesser")->text(), "Ø");
    EXPECT_EQ(knopf("toeffnen")->text(), "&Öffnen");
    EXPECT_EQ(kind("Memot4")->geometry(), QRect(617, 57, 136, 152));
    for (int n = 1; n <= Werkzeuganzahl; ++n) {
        EXPECT_EQ(memo(n)->toPlainText(), QStringLiteral("T%1").arg(n));
        for (F f : alleWerkzeugfelder) {
            EXPECT_EQ(box(n, f)->text(), "0");
        }
    }
    EXPECT_EQ(spalte().nummer->text(), "0");
    EXPECT_EQ(spalte().datei->text(), "Keine");
    EXPECT_FALSE(spalte().memo->isVisible());
    EXPECT_EQ(zustand().TooldatenGeaendert, 0);

    QStringList erwartet;
    for (int n : {1, 4, 7, 8, 9, 3, 2, 5, 6, 10}) {
        for (F f : alleWerkzeugfelder) {
            erwartet << box(n, f)->objectName();
        }
    }
    erwartet << "Speichern_Tooldaten"
             << "toeffnen"
             << "Abbrechen_tooldaten";
    for (int n = 1; n <= Werkzeuganzahl; ++n) {
        erwartet << QStringLiteral("Memot%1").arg(n);
    }
    QStringList folge;
    QWidget* w = box(1, F::Laenge);
    do {
        if ((w->focusPolicy() & Qt::TabFocus) != 0 && w->window() == &editor()) {
            folge << w->objectName();
        }
        w = w->nextInFocusChain();
    } while (w != box(1, F::Laenge));
    EXPECT_EQ(folge, erwartet);
}

// At most eight characters are typed; each typed change marks the table changed.
TEST_F(Tooldaten, TypingStopsAtEightCharactersAndSetsTheChangedFlag) {
    editorOeffnen();
    eingeben(box(5, F::Laenge), QStringLiteral("-9999,999"));
    EXPECT_EQ(box(5, F::Laenge)->text(), "-9999,99");
    EXPECT_EQ(zustand().TooldatenGeaendert, 1);
}

TEST_F(Tooldaten, RowsHighlightAndPageKeysWrapAround) {
    editorOeffnen();
    box(7, F::LaengeFein)->setFocus(Qt::TabFocusReason);
    for (int n = 1; n <= Werkzeuganzahl; ++n) {
        const auto* panel = kind(QStringLiteral("PanelT%1").arg(n));
        EXPECT_EQ(panel->palette().color(QPalette::Window) == petrol, n == 7) << n;
        EXPECT_EQ(memo(n)->isVisible(), n == 7) << n;
    }

    struct Fall {
        int werkzeug;
        F feld;
        Qt::Key taste;
        const char* ziel;
    };
    const std::vector<Fall> faelle = {
        {10, F::DurchmesserFein, Qt::Key_PageDown, "T1L"},
        {1, F::Durchmesser, Qt::Key_PageUp, "T10L"},
        {4, F::LaengeFein, Qt::Key_PageDown, "T5L"},
        {4, F::LaengeFein, Qt::Key_PageUp, "T3L"},
    };
    for (const Fall& f : faelle) {
        box(f.werkzeug, f.feld)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box(f.werkzeug, f.feld), f.taste);
        EXPECT_EQ(fokus(), f.ziel) << f.werkzeug;
    }
    EXPECT_TRUE(p.meldungen.shown().empty());
}

TEST_F(Tooldaten, LeavingABadBoxResetsItAndKeepsTheFocusThere) {
    struct Fall {
        int werkzeug;
        F feld;
        const char* text;
        QString meldung;
    };
    const std::vector<Fall> faelle = {
        {3, F::Durchmesser, "abc", keineZahl},
        {5, F::Laenge, "10000", laengeZuGross},
        {2, F::DurchmesserFein, "-20000", durchmesserZuGross},
        {8, F::LaengeFein, "", keineZahl},
    };
    editorOeffnen();
    for (const Fall& f : faelle) {
        p.meldungen.clear();
        p.meldungen.answer(Answer::Ok);
        eingeben(box(f.werkzeug, f.feld), QString::fromUtf8(f.text));
        verlassen(box(f.werkzeug, f.feld));
        EXPECT_EQ(p.meldungen.texts(), QStringList{f.meldung}) << f.text;
        EXPECT_EQ(box(f.werkzeug, f.feld)->text(), "0") << f.text;
        EXPECT_EQ(fokus(), box(f.werkzeug, f.feld)->objectName()) << f.text;
    }
    p.meldungen.clear();
    eingeben(box(5, F::Laenge), QStringLiteral("9999,999"));
    verlassen(box(5, F::Laenge));
    EXPECT_TRUE(p.meldungen.shown().empty());
    EXPECT_EQ(zustand().Werkzeugtabelle[4].Laenge, 9999.999);
}

TEST_F(Tooldaten, ShowingFocusesTheActiveToolsLengthBox) {
    struct Fall {
        const char* nummer;
        const char* fokus;
        int zeile;
    };
    // An empty number cannot be read; tool 1 is where the user starts then.
    const std::vector<Fall> faelle = {{"7", "T7L", 7}, {"0", "T1L", 1}, {"", "T1L", 1}};
    for (const Fall& f : faelle) {
        werkzeugWaehlen(QString::fromLatin1(f.nummer));
        editorOeffnen();
        EXPECT_EQ(fokus(), f.fokus) << f.nummer;
        EXPECT_TRUE(memo(f.zeile)->isVisible()) << f.nummer;
        knopf("Abbrechen_tooldaten")->click();
        EXPECT_FALSE(editor().isVisible());
    }
}

TEST_F(Tooldaten, LeftByBackCloseBoxOrAnotherWindowOfOurs) {
    editorOeffnen();
    knopf("Abbrechen_tooldaten")->click();
    EXPECT_FALSE(editor().isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&haupt()));

    editorOeffnen();
    editor().close();
    EXPECT_FALSE(editor().isVisible());

    editorOeffnen();
    hauptfensterAktivieren();
    EXPECT_TRUE(warteBis([&] { return !editor().isVisible(); }));
    EXPECT_TRUE(p.meldungen.shown().empty());
}

// "Zurück" without leaving the box (its accelerator): the take-over's message leaves the user in
// the editor, in the reset box.
TEST_F(Tooldaten, ARejectedBoxKeepsTheEditorOpenWhenLeaving) {
    editorOeffnen();
    eingeben(box(2, F::Laenge), QStringLiteral("abc"));
    p.meldungen.answer(Answer::Ok);
    knopf("Abbrechen_tooldaten")->click();
    EXPECT_EQ(p.meldungen.texts(), QStringList{keineZahl});
    EXPECT_TRUE(editor().isVisible());
    EXPECT_EQ(box(2, F::Laenge)->text(), "0");
    EXPECT_EQ(fokus(), "T2L");

    knopf("Abbrechen_tooldaten")->click();
    EXPECT_FALSE(editor().isVisible());
}

TEST_F(Tooldaten, ToolNumberChecksAndTheUpDown) {
    QLineEdit* nummer = spalte().nummer;
    hauptfensterAktivieren();
    p.meldungen.answer({Answer::Ok, Answer::Ok});
    eingeben(nummer, QStringLiteral("11"));
    eingeben(nummer, QStringLiteral("x"));
    EXPECT_EQ(p.meldungen.texts(),
              (QStringList{QStringLiteral("Wekzeug Nr. 11  ist zu Groß !\r\rBitte neue Werkzeug "
                                          "Nr. eingeben\r\rzwischen  Nr.     0   bis   10"),
                           keineZahl}));
    EXPECT_EQ(nummer->text(), "0");
    EXPECT_FALSE(spalte().memo->isVisible());

    // Cleared while retyping: no tool memo, the offsets stay; left empty it becomes 0 again.
    editor().boxSetzen({2, F::Laenge}, QStringLiteral("5"));
    eingeben(nummer, QStringLiteral("3"));
    EXPECT_TRUE(spalte().memo->isVisible());
    p.meldungen.clear();
    eingeben(nummer, QString());
    EXPECT_FALSE(spalte().memo->isVisible());
    EXPECT_EQ(zustand().Werkzeugversatz[1], 5.0);
    p.meldungen.answer(Answer::Ok);
    haupt().zeile(0).setzen()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(p.meldungen.texts(),
              QStringList{"Bitte Werkzeug Nr. eingeben !\r\rzwischen  Nr.     0   bis   10"});
    EXPECT_EQ(nummer->text(), "0");
    EXPECT_EQ(QApplication::focusWidget(), nummer);
    EXPECT_EQ(zustand().Werkzeugversatz[1], 0.0);

    // The arrows and the arrow keys step without wrapping and follow a typed number.
    QSpinBox* updown = spalte().updown;
    updown->stepBy(-1);
    EXPECT_EQ(nummer->text(), "0");
    eingeben(nummer, QStringLiteral("9"));
    QTest::keyClick(nummer, Qt::Key_Up);
    EXPECT_EQ(nummer->text(), "10");
    updown->stepBy(1);
    QTest::keyClick(nummer, Qt::Key_Up);
    EXPECT_EQ(nummer->text(), "10");
    QTest::keyClick(nummer, Qt::Key_Down);
    EXPECT_EQ(nummer->text(), "9");

    QTest::mouseDClick(nummer, Qt::LeftButton);
    EXPECT_TRUE(editor().isVisible());
    EXPECT_EQ(p.meldungen.shown().size(), 1u);
}

TEST_F(Tooldaten, ToolMemoViewFollowsTheActiveTool) {
    editorOeffnen();
    memo(5)->setPlainText(QStringLiteral("Schruppen\nKühlung an"));
    memo(10)->setPlainText(QStringLiteral("Abstechen"));
    werkzeugWaehlen(QStringLiteral("5"));
    EXPECT_TRUE(spalte().memo->isVisible());
    EXPECT_EQ(spalte().memo->toPlainText(), "Schruppen\nKühlung an");

    // Memo 10 reaches the view at once, the others at the next take-over.
    werkzeugWaehlen(QStringLiteral("10"));
    memo(10)->setFocus();
    memo(10)->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo(10), QStringLiteral(" links"));
    EXPECT_EQ(spalte().memo->toPlainText(), "Abstechen links");
    werkzeugWaehlen(QStringLiteral("0"));
    EXPECT_FALSE(spalte().memo->isVisible());
    EXPECT_EQ(zustand().TooldatenGeaendert, 0); // memos are not table data
}

TEST_F(Tooldaten, ActiveToolShiftsXAndChannel2FromTheNextCycleNeverChannel3) {
    ASSERT_TRUE(warteBis([&] { return gezeichnet(0) == praefix + "10000,000"; }));
    editor().boxSetzen({2, F::Durchmesser}, QStringLiteral("8"));
    editor().boxSetzen({2, F::DurchmesserFein}, QStringLiteral("0,1"));
    editor().boxSetzen({2, F::Laenge}, QStringLiteral("25"));
    editor().boxSetzen({2, F::LaengeFein}, QStringLiteral("-0,05"));
    werkzeugWaehlen(QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(zustand().Werkzeugversatz[0], 4.05);
    EXPECT_DOUBLE_EQ(zustand().Werkzeugversatz[1], 24.95);
    EXPECT_TRUE(warteBis([&] { return gezeichnet(0) == praefix + "10004,050"; }));
    EXPECT_TRUE(warteBis([&] { return gezeichnet(1) == praefix + "20024,950"; }));
    EXPECT_EQ(gezeichnet(2), praefix + "30000,000");

    // A box of the active tool acts as soon as it is left, the editor still open.
    editorOeffnen();
    eingeben(box(3, F::Laenge), QStringLiteral("30"));
    verlassen(box(3, F::Laenge));
    EXPECT_TRUE(editor().isVisible());
    EXPECT_TRUE(warteBis([&] { return gezeichnet(1) == praefix + "20029,950"; }));
    EXPECT_EQ(gezeichnet(2), praefix + "30000,000");
}

TEST_F(Tooldaten, SaveWritesTableAndMemosAndClosesTheEditor) {
    editorOeffnen();
    eingeben(box(3, F::Durchmesser), QStringLiteral("8"));
    eingeben(box(3, F::Laenge), QStringLiteral("12,5"));
    memo(3)->setPlainText(QStringLiteral("Schlichten\nvorsichtig"));
    verlassen(box(3, F::Laenge));
    const QString pfad = tabelle(QStringLiteral("Drehbank.tol"));
    p.meldungen.chooseFile(pfad);
    knopf("Speichern_Tooldaten")->click();

    ASSERT_EQ(p.meldungen.fileRequests().size(), 1u);
    const FileRequest& r = p.meldungen.fileRequests()[0];
    EXPECT_EQ(r.folder, p.ordner.path());
    EXPECT_EQ(r.filter, "Tooldaten|*.tol");
    EXPECT_EQ(r.defaultSuffix, "tol");
    EXPECT_FALSE(r.mustExist);
    EXPECT_TRUE(r.confirmOverwrite);
    EXPECT_TRUE(r.confirmCreate);

    const QByteArray datei = p.ordner.read(QStringLiteral("Drehbank.tol"));
    EXPECT_EQ(datei.size(), 320);
    EXPECT_EQ(datei.mid(32, 8), le(8.0));
    EXPECT_EQ(datei.mid(192, 8), le(12.5));
    EXPECT_EQ(p.ordner.read(QStringLiteral("DrehbankTol3.mem")), "Schlichten\r\nvorsichtig");
    EXPECT_EQ(p.ordner.read(QStringLiteral("DrehbankTol10.mem")), "T10");
    EXPECT_EQ(spalte().datei->text(), "Drehbank.tol");
    EXPECT_FALSE(editor().isVisible());
    EXPECT_TRUE(haupt().schleife()->isActive());
    EXPECT_EQ(zustand().TooldatenGeaendert, 0);

    p.meldungen.answer(Answer::No);
    haupt().EndeClick();
    EXPECT_EQ(p.meldungen.texts(), QStringList{beendenFrage}); // no tool question
}

TEST_F(Tooldaten, CancelledSaveClosesTheEditorAndWritesNothing) {
    editorOeffnen();
    eingeben(box(1, F::Laenge), QStringLiteral("4"));
    p.meldungen.chooseFile(std::nullopt);
    knopf("Speichern_Tooldaten")->click();
    EXPECT_FALSE(editor().isVisible());
    EXPECT_TRUE(haupt().schleife()->isActive());
    EXPECT_EQ(zustand().TooldatenGeaendert, 1);
    EXPECT_TRUE(memodateien().isEmpty());
}

// The accelerator (Alt+S) saves without leaving the box; the value typed there must reach the file.
TEST_F(Tooldaten, SaveByAcceleratorTakesTheTypedValue) {
    editorOeffnen();
    eingeben(box(2, F::Laenge), QStringLiteral("12,5"));
    p.meldungen.chooseFile(tabelle(QStringLiteral("Teil.tol")));
    knopf("Speichern_Tooldaten")->click(); // as the accelerator does: the focus stays
    EXPECT_EQ(fokus(), "T2L");
    ASSERT_EQ(p.meldungen.fileRequests().size(), 1u);
    EXPECT_EQ(p.ordner.read(QStringLiteral("Teil.tol")).mid(176, 8), le(12.5));
}

// A full disk (here a file size limit, which binds root too) must not cost the old file, and the
// editor keeps the unsaved changes.
TEST_F(Tooldaten, FailedSaveKeepsTheOldFileTheEditorAndTheFlag) {
    const QByteArray alt(320, 'a');
    p.ordner.write(QStringLiteral("Drehbank.tol"), alt);
    editorOeffnen();
    eingeben(box(1, F::Laenge), QStringLiteral("4"));
    verlassen(box(1, F::Laenge));
    p.meldungen.chooseFile(tabelle(QStringLiteral("Drehbank.tol")));
    p.meldungen.answer(Answer::Ok);

    {
        const test::Dateigroessengrenze grenze(100);
        knopf("Speichern_Tooldaten")->click();
    }

    ASSERT_EQ(p.meldungen.texts().size(), 1);
    EXPECT_TRUE(p.meldungen.texts()[0].contains(QStringLiteral("Drehbank.tol")));
    EXPECT_EQ(p.ordner.read(QStringLiteral("Drehbank.tol")), alt);
    EXPECT_TRUE(editor().isVisible());
    EXPECT_EQ(zustand().TooldatenGeaendert, 1);
    EXPECT_TRUE(haupt().schleife()->isActive());
}

TEST_F(Tooldaten, OpenFillsBoxesAndMemosAndCreatesMissingMemoFiles) {
    Werkzeugtabelle t{};
    t[2] = {12.5, 8.0, -0.02, 0.1};
    t[9].Laenge = 1234.56789;
    tabelleAnlegen(QStringLiteral("Drehbank.tol"), t);
    p.ordner.write(QStringLiteral("DrehbankTol3.mem"), "Schlichten\rvorsichtig");
    p.ordner.write(QStringLiteral("DrehbankTol7.mem"), "\xEF\xBB\xBFGewinde \xE2\x8C\x80 8");
    werkzeugWaehlen(QStringLiteral("4"));
    editorOeffnen();
    p.meldungen.chooseFile(tabelle(QStringLiteral("Drehbank.tol")));
    knopf("toeffnen")->click();

    const FileRequest& r = p.meldungen.fileRequests().at(0);
    EXPECT_EQ(r.folder, p.ordner.path());
    EXPECT_EQ(r.filter, "Tooldaten|*.tol");
    EXPECT_EQ(r.defaultSuffix, "tol");
    EXPECT_TRUE(r.mustExist);
    EXPECT_EQ(spalte().nummer->text(), "0");
    EXPECT_EQ(box(3, F::Laenge)->text(), "12,5");
    EXPECT_EQ(box(3, F::Durchmesser)->text(), "8");
    EXPECT_EQ(box(3, F::LaengeFein)->text(), "-0,02");
    EXPECT_EQ(box(3, F::DurchmesserFein)->text(), "0,1");
    EXPECT_EQ(box(10, F::Laenge)->text(), "1234,56789"); // longer than typing allows
    EXPECT_EQ(spalte().datei->text(), "Drehbank.tol");
    EXPECT_EQ(memo(3)->toPlainText(), "Schlichten\nvorsichtig");
    EXPECT_EQ(memo(7)->toPlainText(), "Gewinde ⌀ 8");
    EXPECT_EQ(p.ordner.read(QStringLiteral("DrehbankTol1.mem")), "T1");
    EXPECT_EQ(memodateien().size(), 10);
    EXPECT_EQ(zustand().TooldatenGeaendert, 1);
    EXPECT_TRUE(editor().isVisible());
    EXPECT_TRUE(p.meldungen.shown().empty());

    // Saved again, the UTF-8 memo keeps its mark.
    p.meldungen.chooseFile(tabelle(QStringLiteral("Drehbank.tol")));
    knopf("Speichern_Tooldaten")->click();
    EXPECT_EQ(p.ordner.read(QStringLiteral("DrehbankTol7.mem")),
              "\xEF\xBB\xBFGewinde \xE2\x8C\x80 8");
    EXPECT_EQ(p.ordner.read(QStringLiteral("Drehbank.tol")).mid(304, 8), le(1234.56789));
}

TEST_F(Tooldaten, CancelledOpenStillSelectsToolZero) {
    werkzeugWaehlen(QStringLiteral("5"));
    ASSERT_TRUE(spalte().memo->isVisible());
    editorOeffnen();
    p.meldungen.chooseFile(std::nullopt);
    knopf("toeffnen")->click();
    EXPECT_EQ(spalte().nummer->text(), "0");
    EXPECT_FALSE(spalte().memo->isVisible());
    EXPECT_EQ(spalte().datei->text(), "Keine");
}

TEST_F(Tooldaten, ShortTableFileIsRefusedAndNothingChanges) {
    Werkzeugtabelle t{};
    t[0].Laenge = 99.0;
    tabelleAnlegen(QStringLiteral("Kurz.tol"), t);
    const QString pfad = tabelle(QStringLiteral("Kurz.tol"));
    p.ordner.write(QStringLiteral("Kurz.tol"), p.ordner.read(QStringLiteral("Kurz.tol")).left(319));
    editor().boxSetzen({0, F::Laenge}, QStringLiteral("7"));
    werkzeugWaehlen(QStringLiteral("1")); // takes the 7 over
    editorOeffnen();
    p.meldungen.chooseFile(pfad);
    p.meldungen.answer(Answer::Ok);
    knopf("toeffnen")->click();

    EXPECT_EQ(p.meldungen.texts(), QStringList{"Versuch hinter dem Dateiende zu lesen"});
    EXPECT_EQ(box(1, F::Laenge)->text(), "7");
    EXPECT_EQ(zustand().Werkzeugtabelle[0].Laenge, 7.0);
    EXPECT_EQ(spalte().datei->text(), QDir::toNativeSeparators(pfad));
    EXPECT_TRUE(memodateien().isEmpty());
    EXPECT_TRUE(editor().isVisible());
}

TEST_F(Tooldaten, ATableNamedDotTolHasNoMemosOnOpenButSavesThem) {
    tabelleAnlegen(QStringLiteral(".tol"), Werkzeugtabelle{});
    editorOeffnen();
    p.meldungen.chooseFile(tabelle(QStringLiteral(".tol")));
    knopf("toeffnen")->click();
    EXPECT_TRUE(memodateien().isEmpty());
    EXPECT_EQ(spalte().datei->text(), ".tol");

    p.meldungen.chooseFile(tabelle(QStringLiteral(".tol")));
    knopf("Speichern_Tooldaten")->click();
    EXPECT_EQ(memodateien().size(), 10);
    EXPECT_EQ(p.ordner.read(QStringLiteral("Tol10.mem")), "T10");
}

// An existing memo file that cannot be read is reported once and never replaced.
TEST_F(Tooldaten, UnreadableMemoFilesAreReportedOnceAndLeftAlone) {
    tabelleAnlegen(QStringLiteral("Drehbank.tol"), Werkzeugtabelle{});
    for (const char* name : {"DrehbankTol2.mem", "DrehbankTol6.mem"}) {
        ASSERT_TRUE(QDir(p.ordner.path()).mkdir(QString::fromLatin1(name)));
    }
    editorOeffnen();
    p.meldungen.chooseFile(tabelle(QStringLiteral("Drehbank.tol")));
    p.meldungen.answer(Answer::Ok);
    knopf("toeffnen")->click();

    ASSERT_EQ(p.meldungen.texts().size(), 1);
    EXPECT_TRUE(p.meldungen.texts()[0].contains(QStringLiteral("DrehbankTol2.mem")));
    EXPECT_TRUE(p.meldungen.texts()[0].contains(QStringLiteral("DrehbankTol6.mem")));
    EXPECT_EQ(memo(2)->toPlainText(), "T2");
    EXPECT_TRUE(QFileInfo(tabelle(QStringLiteral("DrehbankTol6.mem"))).isDir());
    EXPECT_EQ(p.ordner.read(QStringLiteral("DrehbankTol7.mem")), "T7");
}

// The boxes follow the unit; the table and its file stay in mm to the last bit, and switching
// is no change to save.
TEST_F(Tooldaten, ATableOpenedInMmShownInZollSavesByteForByte) {
    Werkzeugtabelle t{};
    t[0] = {12.3456, 0.1 + 0.2, -0.02, 25.4};
    t[9].Laenge = 1234.56789;
    tabelleAnlegen(QStringLiteral("Alt.tol"), t);
    const QByteArray alt = p.ordner.read(QStringLiteral("Alt.tol"));
    editorOeffnen();
    p.meldungen.chooseFile(tabelle(QStringLiteral("Alt.tol")));
    knopf("toeffnen")->click();
    knopf("Abbrechen_tooldaten")->click();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&haupt()));
    zustand().TooldatenGeaendert = 0;

    haupt().einheitSetzen(Einheit::Zoll);
    EXPECT_EQ(box(1, F::Laenge)->text(), "0,48605");
    EXPECT_EQ(box(1, F::Durchmesser)->text(), "0,01181");
    EXPECT_EQ(box(1, F::DurchmesserFein)->text(), "1");
    EXPECT_EQ(box(10, F::Laenge)->text(), "48,60504");
    EXPECT_EQ(kind<QLabel>("Labelmm1")->text(), "Zoll");
    EXPECT_EQ(kind<QLabel>("LabelLmm")->text(), "L Zoll");
    EXPECT_EQ(kind<QLabel>("LabelDurschmesser_mm")->text(), "Ø Zoll");
    EXPECT_EQ(zustand().TooldatenGeaendert, 0);

    // Through the editor and every take-over, untouched.
    werkzeugWaehlen(QStringLiteral("1"));
    editorOeffnen();
    verlassen(box(1, F::Laenge));
    p.meldungen.chooseFile(tabelle(QStringLiteral("Neu.tol")));
    knopf("Speichern_Tooldaten")->click();
    EXPECT_EQ(p.ordner.read(QStringLiteral("Neu.tol")), alt);
    EXPECT_EQ(zustand().Werkzeugtabelle, t);
    EXPECT_EQ(zustand().Werkzeugversatz,
              (std::array<double, 2>{(0.1 + 0.2 + 25.4) / 2, 12.3456 + -0.02}));

    haupt().einheitSetzen(Einheit::Millimeter);
    EXPECT_EQ(box(1, F::Laenge)->text(), "12,3456");
    EXPECT_EQ(box(1, F::Durchmesser)->text(), "0,3");
    EXPECT_EQ(kind<QLabel>("LabelLmm")->text(), "L mm");
    EXPECT_EQ(zustand().Werkzeugtabelle, t);
    EXPECT_TRUE(p.meldungen.shown().empty());
}

TEST_F(Tooldaten, ValuesTypedInZollAreStoredAsExactMillimetres) {
    haupt().einheitSetzen(Einheit::Zoll);
    werkzeugWaehlen(QStringLiteral("2"));
    editorOeffnen();
    eingeben(box(2, F::Durchmesser), QStringLiteral("1"));
    eingeben(box(2, F::Laenge), QStringLiteral("0,5"));
    verlassen(box(2, F::Laenge));
    EXPECT_TRUE(warteBis([&] {
        return zustand().Werkzeugversatz == (std::array<double, 2>{12.7, 12.7});
    }));

    // The limit is the stored one: 400 Zoll are more than 9999,999 mm.
    p.meldungen.answer(Answer::Ok);
    eingeben(box(3, F::Laenge), QStringLiteral("400"));
    verlassen(box(3, F::Laenge));
    EXPECT_TRUE(warteBis([&] { return !p.meldungen.texts().isEmpty(); }));
    EXPECT_EQ(p.meldungen.texts(), QStringList{laengeZuGross});
    EXPECT_EQ(box(3, F::Laenge)->text(), "0");

    p.meldungen.chooseFile(tabelle(QStringLiteral("Zoll.tol")));
    knopf("Speichern_Tooldaten")->click();
    Werkzeugtabelle gelesen{};
    ASSERT_FALSE(werkzeugtabelleLesen(tabelle(QStringLiteral("Zoll.tol")), gelesen));
    EXPECT_EQ(gelesen[1], (Werkzeug{12.7, 25.4, 0.0, 0.0}));
    EXPECT_EQ(gelesen[2], Werkzeug{});

    haupt().einheitSetzen(Einheit::Millimeter);
    EXPECT_EQ(box(2, F::Laenge)->text(), "12,7");
    EXPECT_EQ(box(2, F::Durchmesser)->text(), "25,4");
}

} // namespace
} // namespace drehen
