#include "app/hauptfenster.h"
#include "common/dateiersatz.h"
#include "readout/achszeile.h"

#include "app/info_fenster.h"
#include "app/ini_datei.h"
#include "device/port_dialog.h"
#include "readout/ziffernfeld.h"
#include "support/window_harness.h"
#include "tools/tooldaten_fenster.h"
#include "zeropoints/nullpunktdaten_fenster.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace drehen {
namespace {

using test::ProgrammUnterTest;
using test::warteBis;

const QString fehlendeIni = QStringLiteral(
    "Die Datei Velmaro_Drehen.ini konnte nicht gefunden werden! Die Anzeige wird mit den "
    "Standard Werten gestartet");
const QString praefix(16, QLatin1Char(' '));

QString gezeichnet(TAnzeige_1& f, int achse) {
    return f.zeile(achse).paintBox()->zeile();
}

QAction* aktion(TAnzeige_1& f, const char* name) {
    return f.findChild<QAction*>(QString::fromLatin1(name));
}

// Most tests start with a settings file so that no box interrupts the start.
void mitEinstellungen(ProgrammUnterTest& p) {
    p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"), test::einstellungsdatei());
}

TEST(Hauptfenster, WindowsMenusAndDesignStateAtCreation) {
    ProgrammUnterTest p;
    auto& a = p.anwendung();
    TAnzeige_1& f = a.hauptfenster();
    EXPECT_EQ(f.windowTitle(), hauptfensterTitel);
    EXPECT_EQ(a.tooldaten().windowTitle(), "Tooldaten");
    EXPECT_EQ(a.nullpunktdaten().windowTitle(), "Nullpunktdaten");
    EXPECT_EQ(a.info().windowTitle(), "Info");
    EXPECT_EQ(f.statustext(0), "Auswertelektronik nicht verbunden");

    EXPECT_TRUE(aktion(f, "XZZo1")->isChecked());
    EXPECT_FALSE(aktion(f, "X1")->isChecked());
    EXPECT_TRUE(aktion(f, "Normalx")->isChecked());
    EXPECT_FALSE(aktion(f, "Umkehrz")->isChecked());
    EXPECT_FALSE(aktion(f, "Durchmesser1")->isChecked());
    EXPECT_FALSE(aktion(f, "Loeschen")->isEnabled());
    EXPECT_EQ(aktion(f, "XZalle1")->text(), "Z. mit Zo. verrechnen");
    const QStringList leiste = [&] {
        QStringList texte;
        for (QAction* act : f.menuBar()->actions()) {
            texte.append(act->text());
        }
        return texte;
    }();
    EXPECT_EQ(leiste, (QStringList{"Ende", "Einstellungen", "Tools", "    Info"}));

    for (int achse = 0; achse < Achsanzahl; ++achse) {
        EXPECT_FALSE(f.zeile(achse).referenz()->isEnabled());
        EXPECT_EQ(f.zeile(achse).referenz()->text(), "Ref");
        EXPECT_EQ(f.zeile(achse).paintBox()->geometry(), QRect(93, 1, 326, 75));
    }
    EXPECT_EQ(f.zeile(2).geometry(), QRect(0, 336, 441, 161));
    EXPECT_TRUE(a.zustand().Programmverzeichnis == p.ordner.path());
}

TEST(Hauptfenster, LiveReadoutFromTheSensorLibrary) {
    ProgrammUnterTest p;
    mitEinstellungen(p);
    p.ordner.writeScenario("produktid = 24577\nfirmwareversion = 105\n"
                           "kanal1.rohwert = 12345\nkanal2.rohwert = 16777215\n"
                           "kanal3.rohwert = 0\nkanal3.refstatus = 16\n");
    p.starten();
    TAnzeige_1& f = p.anwendung().hauptfenster();

    EXPECT_EQ(f.statustext(0), "Auswertelektronik Ubrik verbunden!");
    EXPECT_EQ(f.statustext(1), " 15.12.26  08:30");
    EXPECT_EQ(p.anwendung().zustand().Geraeteinfo,
              "Auswertelektronik Ubrik: USB Version 1.05 PID 6001");
    EXPECT_EQ(gezeichnet(f, 0), praefix + "12345,000");
    EXPECT_EQ(gezeichnet(f, 1), praefix + "-1,000");
    EXPECT_EQ(gezeichnet(f, 2), praefix + "0,000");
    EXPECT_EQ(f.zeile(0).referenz()->text(), "Ref1?");
    EXPECT_EQ(f.zeile(2).referenz()->text(), "Ref3 OK");
    EXPECT_TRUE(f.zeile(0).referenz()->isEnabled());
    EXPECT_TRUE(f.schleife()->isActive());
    EXPECT_TRUE(p.meldungen.shown().empty());
}

TEST(Hauptfenster, DeviceErrorComesAndGoes) {
    ProgrammUnterTest p;
    mitEinstellungen(p);
    p.ordner.writeScenario("kanal2.rohwert = 500\n");
    p.starten();
    TAnzeige_1& f = p.anwendung().hauptfenster();
    const QColor normal = f.zeile(1).fehler()->palette().color(QPalette::Window);

    p.ordner.writeScenario("kanal2.rohwert = 500\nkanal2.fehlercode = 2\n");
    ASSERT_TRUE(warteBis([&] { return gezeichnet(f, 1) == "  Prüfsummenfehler! "; }));
    EXPECT_EQ(f.zeile(1).fehler()->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_EQ(gezeichnet(f, 0).trimmed().isEmpty(), false); // the other channels go on

    p.ordner.writeScenario("kanal2.rohwert = 700\n");
    ASSERT_TRUE(warteBis([&] { return gezeichnet(f, 1) == praefix + "700,000"; }));
    EXPECT_EQ(f.zeile(1).fehler()->palette().color(QPalette::Window), normal);
}

TEST(Hauptfenster, MissingSettingsFileAndMissingLibraryAreReported) {
    ProgrammUnterTest p({.usbRuntime = true, .sensorbibliothek = false, .ports = {"COM4"}});
    p.meldungen.answer({Answer::Ok, Answer::Ok, Answer::No});
    p.starten();
    const QStringList texte = p.meldungen.texts();
    ASSERT_EQ(texte.size(), 3);
    EXPECT_EQ(texte[0], fehlendeIni);
    // Both boxes of a start without hardware say how to try the demo and where the manual is;
    // the program folder has no menu entry to name.
    const QStringList ersteSaetze{
        QStringLiteral("Die Datei \"libtrelvanix.so\" wurde nicht gefunden!"),
        QStringLiteral("Ist eine Selvane an einer Seriellen Schnittstelle angeschlossen ?")};
    for (int i = 0; i < 2; ++i) {
        const QString& text = texte[i + 1];
        EXPECT_TRUE(text.startsWith(ersteSaetze[i] + QLatin1Char('\r'))) << text.toStdString();
        for (const char* teil :
             {"„--demo“", "„libtrelvanix.so“ neben das Programm", "F1", "„Info“ > „Hilfe“"}) {
            EXPECT_TRUE(text.contains(QString::fromUtf8(teil))) << teil;
        }
        EXPECT_FALSE(text.contains(QStringLiteral("Menü"))) << text.toStdString();
    }
    EXPECT_EQ(p.meldungen.shown()[0].icon, MessageIcon::Error);
    EXPECT_EQ(p.anwendung().hauptfenster().statustext(0), "Kein Auswertegerät verbunden!");
    // Zero counts are shown when there is no device at all.
    EXPECT_EQ(gezeichnet(p.anwendung().hauptfenster(), 0), praefix + "0,000");
}

// A FIFO as the settings file would hold the window thread in open() for ever.
TEST(Hauptfenster, SettingsFileThatIsAFifoIsNamedAndTheDefaultsApply) {
    ProgrammUnterTest p({.usbRuntime = false, .sensorbibliothek = false, .ports = {}});
    const QString ini = p.ordner.file(QStringLiteral("Velmaro_Drehen.ini"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(ini).constData(), 0600), 0);
    p.meldungen.answer({Answer::Ok, Answer::No});
    p.starten();
    ASSERT_FALSE(p.meldungen.texts().isEmpty());
    EXPECT_EQ(p.meldungen.texts()[0],
              QStringLiteral("\"%1\" ist keine gewöhnliche Datei, sondern eine benannte Pipe "
                             "(FIFO). Das Programm liest und schreibt dort nichts.\rDie Anzeige "
                             "wird mit den Standardwerten gestartet.")
                  .arg(ini));
    EXPECT_EQ(p.anwendung().parameter().Periodenlaenge[0], QStringLiteral("1"));

    // A save does not replace it either, and says why.
    p.meldungen.clear();
    p.meldungen.answer(Answer::Ok);
    aktion(p.anwendung().hauptfenster(), "Speichern1")->trigger();
    EXPECT_EQ(p.meldungen.texts(),
              QStringList{QStringLiteral("\"%1\" ist keine gewöhnliche Datei, sondern eine "
                                         "benannte Pipe (FIFO). Das Programm liest und schreibt "
                                         "dort nichts.")
                              .arg(ini)});
    EXPECT_EQ(dateiartVon(ini), Dateiart::Fifo);
}

// The manual, where installed beside the program, is named with its path.
TEST(Hauptfenster, BoxesWithoutHardwareNameTheManualsPath) {
    ProgrammUnterTest p({.usbRuntime = true, .sensorbibliothek = false, .ports = {}});
    mitEinstellungen(p);
    p.ordner.write(QStringLiteral("handbuch.html"), "<html></html>");
    p.meldungen.answer({Answer::Ok, Answer::No});
    p.starten();
    ASSERT_EQ(p.meldungen.texts().size(), 2);
    for (const QString& text : p.meldungen.texts()) {
        EXPECT_TRUE(text.endsWith(p.ordner.file(QStringLiteral("handbuch.html")) + '.'))
            << text.toStdString();
    }
}

// Grey, not red, whenever no device delivers values; the ink on the screen says so too.
TEST(Hauptfenster, ReadoutsGreyWithoutDevice) {
    struct Fall {
        const char* name;
        bool bibliothek;
        QByteArray szenario;
        QList<Answer> antworten;
    };
    const std::vector<Fall> faelle = {
        {"library missing", false, {}, {Answer::Ok, Answer::No}},
        {"library without its device", true, "geraetestatus = 0\n", {Answer::No}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        ProgrammUnterTest p({.usbRuntime = true, .sensorbibliothek = fall.bibliothek, .ports = {}});
        mitEinstellungen(p);
        if (!fall.szenario.isEmpty()) {
            p.ordner.writeScenario(fall.szenario);
        }
        for (const Answer antwort : fall.antworten) {
            p.meldungen.answer(antwort);
        }
        p.starten();
        TAnzeige_1& f = p.anwendung().hauptfenster();
        ASSERT_TRUE(warteBis([&] { return !gezeichnet(f, 2).isEmpty(); }));
        for (int achse = 0; achse < Achsanzahl; ++achse) {
            Ziffernfeld* feld = f.zeile(achse).paintBox();
            EXPECT_FALSE(feld->aktuell()) << achse;
            const QImage bild = feld->grab().toImage();
            bool grau = false;
            bool rot = false;
            for (int y = 0; y < bild.height(); ++y) {
                for (int x = 0; x < bild.width(); ++x) {
                    const QColor c = bild.pixelColor(x, y);
                    grau = grau || c == Ziffernfeld::farbeNichtAktuell();
                    rot = rot || (c.red() > 200 && c.green() < 60 && c.blue() < 60);
                }
            }
            EXPECT_TRUE(grau) << achse;
            EXPECT_FALSE(rot) << achse;
        }
    }
}

// The clock is the status bar's: it runs on while the cycle's timer stands (no device, a quit
// declined), to the minute here and to the second where the locale shows seconds.
TEST(Hauptfenster, ClockRunsWhileTheCycleStands) {
    for (const QLocale& locale : {QLocale(QLocale::German, QLocale::Germany), QLocale::c()}) {
        SCOPED_TRACE(locale.name().toStdString());
        const QLocale vorher;
        QLocale::setDefault(locale);
        ProgrammUnterTest p({.usbRuntime = false, .sensorbibliothek = false, .ports = {}});
        mitEinstellungen(p);
        p.meldungen.answer(Answer::No);
        p.starten();
        TAnzeige_1& f = p.anwendung().hauptfenster();
        p.meldungen.answer(Answer::No);
        f.EndeClick();
        ASSERT_FALSE(f.schleife()->isActive());
        QLocale::setDefault(vorher);

        const bool sekunden = locale.timeFormat(QLocale::ShortFormat).contains('s');
        const QString zuerst = f.statustext(1);
        EXPECT_TRUE(zuerst.endsWith(sekunden ? "08:30:00" : "08:30")) << zuerst.toStdString();
        p.uhr.advance(sekunden ? std::chrono::seconds(1) : std::chrono::seconds(60));
        const QString danach = sekunden ? QStringLiteral("08:30:01") : QStringLiteral("08:31");
        EXPECT_TRUE(warteBis([&] { return f.statustext(1).endsWith(danach); }))
            << f.statustext(1).toStdString();
        EXPECT_FALSE(f.schleife()->isActive());
    }
}

// "Einstellungen" > "Serielle Schnittstelle" > "Auswählen …" opens the port dialog at run time,
// with the ports as they are now, and a choice there opens the port.
TEST(Hauptfenster, PortDialogFromTheMenuAtRunTime) {
    ProgrammUnterTest p({.usbRuntime = false, .sensorbibliothek = false, .ports = {"COM7"}});
    mitEinstellungen(p);
    p.meldungen.answer(Answer::No);
    p.starten();
    TAnzeige_1& f = p.anwendung().hauptfenster();
    auto& dialog = p.anwendung().portdialog();
    ASSERT_FALSE(dialog.isVisible());

    QAction* auswaehlen = aktion(f, "Auswaehlen");
    ASSERT_NE(auswaehlen, nullptr);
    EXPECT_EQ(auswaehlen->text(), "Auswählen …");
    auswaehlen->trigger();
    ASSERT_TRUE(dialog.isVisible());
    auto* liste = dialog.findChild<QComboBox*>(QStringLiteral("ComboBoxCom"));
    ASSERT_EQ(liste->findText("COM7"), 0);
    liste->setCurrentIndex(0);
    Q_EMIT liste->activated(0);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    // No box behind COM7 in this folder: the open is tried and its failure reported.
    EXPECT_EQ(f.statustext(0), "COM7 konnte nicht geöffnet werden");
    EXPECT_TRUE(aktion(f, "Loeschen")->isEnabled());
}

TEST(Hauptfenster, WithoutUsbRuntimeTheLibraryIsNotTried) {
    ProgrammUnterTest p({.usbRuntime = false, .sensorbibliothek = true, .ports = {}});
    mitEinstellungen(p);
    p.meldungen.answer(Answer::No);
    p.starten();
    ASSERT_EQ(p.meldungen.texts().size(), 1U);
    EXPECT_FALSE(p.anwendung().zustand().BibliothekAktiv);
}

TEST(Hauptfenster, QuitQuestionsFromTheCloseBox) {
    ProgrammUnterTest p;
    mitEinstellungen(p);
    p.starten();
    TAnzeige_1& f = p.anwendung().hauptfenster();

    p.meldungen.answer(Answer::No);
    f.close();
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.schleife()->isActive()); // a device is connected, so the cycle goes on
    EXPECT_EQ(p.beendet, 0);

    p.anwendung().zustand().TooldatenGeaendert = 1;
    p.meldungen.answer(Answer::Yes);
    aktion(f, "Ende1")->trigger();
    EXPECT_TRUE(p.anwendung().tooldaten().isVisible());
    EXPECT_EQ(p.beendet, 0);

    p.meldungen.answer(Answer::Yes);
    f.close();
    EXPECT_EQ(p.beendet, 1);
    EXPECT_FALSE(f.schleife()->isActive());
    EXPECT_EQ(p.meldungen.texts().back(), "Soll das Programm verlassen werden ? ");
}

TEST(Hauptfenster, DeclinedQuitWithoutDeviceLeavesTheCycleStopped) {
    ProgrammUnterTest p({.usbRuntime = false, .sensorbibliothek = false, .ports = {}});
    mitEinstellungen(p);
    p.meldungen.answer(Answer::No); // the serial question of the first run
    p.starten();
    TAnzeige_1& f = p.anwendung().hauptfenster();
    p.meldungen.answer(Answer::No);
    f.EndeClick();
    EXPECT_FALSE(f.schleife()->isActive());
}

TEST(Hauptfenster, HelpFileMissingOrThere) {
    ProgrammUnterTest p;
    mitEinstellungen(p);
    p.starten();
    TAnzeige_1& f = p.anwendung().hauptfenster();

    p.meldungen.answer({Answer::Ok, Answer::Ok});
    QTest::keyClick(&f, Qt::Key_F1);
    p.anwendung().info().show();
    QTest::keyClick(&p.anwendung().info(), Qt::Key_F1);
    EXPECT_EQ(
        p.meldungen.texts(),
        (QStringList{"Die Hilfesatei  Velmaro Drehen Hilfe Version 15.chm konnte nicht gefunden "
                     "werden!",
                     "Die Hilfesatei Velmaro Drehen Hilfe Version 15.chm konnte nicht gefunden "
                     "werden!"}));

    p.ordner.write(hilfedateiName, "help");
    aktion(f, "Hilfe1")->trigger();
    EXPECT_EQ(p.geoeffneteHilfen, QStringList{p.ordner.file(hilfedateiName)});
}

TEST(Hauptfenster, EndingWithoutQuestionsClosesTheLibraryOnce) {
    ProgrammUnterTest p;
    mitEinstellungen(p);
    p.starten();
    TAnzeige_1& f = p.anwendung().hauptfenster();
    f.beendenOhneFragen();
    f.beendenOhneFragen();
    EXPECT_EQ(p.beendet, 1);
    EXPECT_FALSE(f.schleife()->isActive());
    EXPECT_TRUE(p.meldungen.shown().empty());
}

int dunklePixel(QWidget* w) {
    const QImage bild = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int anzahl = 0;
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb p = bild.pixel(x, y);
            anzahl += qRed(p) < 60 && qGreen(p) < 60 && qBlue(p) < 60 ? 1 : 0;
        }
    }
    return anzahl;
}

TEST(Hauptfenster, DisabledRefButtonsLookDisabled) {
    ProgrammUnterTest p;
    TAnzeige_1& f = p.anwendung().hauptfenster();
    f.show();
    QPushButton* ref = f.zeile(0).referenz();
    ASSERT_FALSE(ref->isEnabled());
    const QImage gesperrt = ref->grab().toImage();
    EXPECT_EQ(dunklePixel(ref), 0); // no black text on a disabled button
    ref->setEnabled(true);
    EXPECT_GT(dunklePixel(ref), 20);
    EXPECT_NE(ref->grab().toImage(), gesperrt);
}

TEST(Hauptfenster, RenamedAxisLetterIsLaidOutWholeAfterStart) {
    ProgrammUnterTest p;
    QByteArray ini = test::einstellungsdatei();
    ini.replace("3.=Z\r\n", "3.=Zo\r\n");
    p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"), ini);
    p.starten();
    TAnzeige_1& f = p.anwendung().hauptfenster();
    for (int achse = 0; achse < Achsanzahl; ++achse) {
        const QLabel* buchstabe = f.zeile(achse).buchstabe();
        EXPECT_GE(buchstabe->width(),
                  QFontMetrics(buchstabe->font()).horizontalAdvance(buchstabe->text()));
        // The paint box, drawn over the letter, starts right of it.
        EXPECT_LT(buchstabe->geometry().right(), f.zeile(achse).paintBox()->geometry().left())
            << achse;
    }
    EXPECT_EQ(f.zeile(2).buchstabe()->text(), "Zo");
}

TEST(Hauptfenster, DateAndTimeFitTheStatusBarAtEverySize) {
    ProgrammUnterTest p;
    mitEinstellungen(p);
    p.starten();
    TAnzeige_1& f = p.anwendung().hauptfenster();
    auto* panel = f.findChild<QWidget*>(QStringLiteral("StatusPanel1"));
    ASSERT_NE(panel, nullptr);
    for (const QSize bildschirm : {QSize(800, 600), QSize(1920, 1080), QSize(3840, 2160)}) {
        f.centralWidget()->resize(bildschirm.width(),
                                  bildschirm.height() - f.menuBar()->sizeHint().height());
        const QString text = f.statustext(1);
        const int noetig = QFontMetrics(panel->font()).horizontalAdvance(text);
        EXPECT_TRUE(warteBis([&] { return panel->contentsRect().width() >= noetig; }))
            << bildschirm.width() << " " << panel->contentsRect().width() << " < " << noetig;
        EXPECT_EQ(text, " 15.12.26  08:30");
    }
}

TEST(Hauptfenster, UpDownControlsShowArrowsOnly) {
    ProgrammUnterTest p;
    mitEinstellungen(p);
    p.starten();
    TAnzeige_1& f = p.anwendung().hauptfenster();
    for (int tabelle = 0; tabelle < 2; ++tabelle) {
        QSpinBox* pfeile = f.nummernspalte(tabelle).updown;
        pfeile->stepBy(3);
        EXPECT_EQ(pfeile->value(), 3);
        EXPECT_TRUE(pfeile->text().isEmpty()) << tabelle;
        EXPECT_EQ(f.nummernspalte(tabelle).nummer->text(), "3");
    }
}

TEST(Hauptfenster, FirmwareTextWithTwoDecimalsInStatusAndSavedInfo) {
    ProgrammUnterTest p;
    mitEinstellungen(p);
    p.ordner.writeScenario("produktid = 24577\nfirmwareversion = 106\n");
    p.starten();
    TAnzeige_1& f = p.anwendung().hauptfenster();
    const QString info = QStringLiteral("Auswertelektronik Ubrik: USB Version 1.06 PID 6001");
    EXPECT_EQ(p.anwendung().zustand().Geraeteinfo, info);
    f.Speichern1Click();
    const IniDatei ini(p.ordner.file(QStringLiteral("Velmaro_Drehen.ini")));
    EXPECT_EQ(ini.lesen(QStringLiteral("Schnittstelle"), QStringLiteral("Info"), {}), info);
}

} // namespace
} // namespace drehen
