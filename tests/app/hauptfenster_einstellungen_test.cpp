// Loading and saving the settings through the real main window and parameter dialog.
#include "app/hauptfenster.h"
#include "dialogs/parameter_dialog.h"
#include "readout/achszeile.h"
#include "support/window_harness.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace drehen {
namespace {

using test::ProgrammUnterTest;

const QString ini = QStringLiteral("Velmaro_Drehen.ini");

QAction* aktion(TAnzeige_1& f, const char* name) {
    return f.findChild<QAction*>(QString::fromLatin1(name));
}

TEST(Einstellungsdatei, SavedSettingsComeBackAtTheNextStart) {
    QByteArray gespeichert;
    {
        ProgrammUnterTest p;
        p.meldungen.answer(Answer::Ok); // no settings file yet
        p.starten();
        TAnzeige_1& f = p.anwendung().hauptfenster();
        aktion(f, "XZalle1")->trigger();
        aktion(f, "Durchmesser1")->trigger();
        aktion(f, "Umkehry")->trigger();
        f.umbenennenClick(0);
        QTest::keyClicks(f.zeile(0).umbenennen(), QStringLiteral("d"));
        f.zeile(0).setzen()->setFocus();
        auto& dialog = p.anwendung().parameterdialog();
        dialog.textSetzen(Parameterart::Periodenlaenge, 0, QStringLiteral("0,001"));
        dialog.textSetzen(Parameterart::Nachkommastellen, 1, QStringLiteral("2"));
        dialog.textSetzen(Parameterart::Refverschiebung, 2, QStringLiteral("-1,25"));
        aktion(f, "Speichern1")->trigger();
        gespeichert = p.ordner.read(ini);
        ASSERT_EQ(p.meldungen.texts().size(), 1);
    }
    ProgrammUnterTest p;
    p.ordner.write(ini, gespeichert);
    p.starten();
    TAnzeige_1& f = p.anwendung().hauptfenster();
    EXPECT_TRUE(p.meldungen.shown().empty());
    EXPECT_TRUE(aktion(f, "XZalle1")->isChecked());
    EXPECT_FALSE(aktion(f, "XZZo1")->isChecked());
    EXPECT_FALSE(f.zeile(2).isVisibleTo(&f));
    EXPECT_FALSE(aktion(f, "Durchmesser1")->isChecked()); // on without a file, then toggled
    EXPECT_TRUE(aktion(f, "Umkehry")->isChecked());
    EXPECT_FALSE(aktion(f, "Normaly")->isChecked());
    EXPECT_TRUE(aktion(f, "Normalz")->isChecked());
    EXPECT_EQ(f.zeile(0).buchstabe()->text(), "D");
    EXPECT_EQ(f.zeile(0).hotkey()->text(), "&D");
    const auto& z = p.anwendung().zustand();
    EXPECT_DOUBLE_EQ(z.Achsparameter[0].Periodenlaenge, 0.001);
    EXPECT_EQ(z.AnzeigeNachkommastellen[1], 2.0);
    EXPECT_EQ(z.Achsparameter[2].Refverschiebung, -1.25L);
    EXPECT_EQ(z.Achsparameter[0].PeriodenlaengeText, "0,001");
    EXPECT_EQ(p.anwendung().parameter().Refverschiebung[2], "-1,25");
}

TEST(Einstellungsdatei, HandWrittenFileKeepsEverythingASaveDoesNotWrite) {
    ProgrammUnterTest p;
    const QByteArray vorher = "; von Hand\r\n" +
                              test::einstellungsdatei()
                                  .replace("Anzeige=3", "Anzeige=2")
                                  .replace("Normal Z=true", "Normal Z=false")
                                  .replace("Umkehr Z=false", "Umkehr Z=true") +
                              "\r\n[Fremd]\r\nSchl\xfcssel=Wert ; bleibt\n";
    p.ordner.write(ini, vorher);
    p.starten();
    TAnzeige_1& f = p.anwendung().hauptfenster();
    EXPECT_TRUE(aktion(f, "XZ1")->isChecked());
    EXPECT_TRUE(aktion(f, "Umkehrz")->isChecked());

    // Every key the save writes holds the value it had, so the old text stays as it was and
    // only the keys it lacked are added: the display functions' keys inside [Anzeige], the rest
    // at the end, with its own line ends.
    f.Speichern1Click();
    const QByteArray nachher = p.ordner.read(ini);
    const QByteArray neueAnzeige = "Einheit=mm\r\nZ\xe4hlweise X=ABS\r\nZ\xe4hlweise Y=ABS\r\n"
                                   "Z\xe4hlweise Z=ABS\r\nZielband=1\r\nZielton=0\r\n"
                                   "Gl\xe4ttung X=0\r\nGl\xe4ttung Y=0\r\nGl\xe4ttung Z=0\r\n";
    EXPECT_TRUE(nachher.contains("[Anzeige]\r\nAnzeige=2\r\n" + neueAnzeige))
        << nachher.constData();
    EXPECT_TRUE(QByteArray(nachher).replace(neueAnzeige, "").startsWith(vorher))
        << nachher.constData();
    EXPECT_TRUE(nachher.contains("[Info]\r\nFirma=Kestrum UG (haftungsbeschr\xe4nkt)"));
}

TEST(Einstellungsdatei, BadNumbersAreReportedAndLoadingGoesOn) {
    ProgrammUnterTest p;
    p.ordner.write(ini, test::einstellungsdatei()
                            .replace("Periodenl\xe4nge X=1", "Periodenl\xe4nge X=abc")
                            .replace("Periodenl\xe4nge Y=1", "Periodenl\xe4nge Y=0,5")
                            .replace("Nachkommastelle Y=3", "Nachkommastelle Y=10000")
                            .replace("Nachkommastelle Z=3", "Nachkommastelle Z=9999"));
    p.meldungen.answer({Answer::Ok, Answer::Ok});
    p.starten();
    EXPECT_EQ(p.meldungen.texts(), (QStringList{"Keine Zahl bitte neu eingeben !",
                                                "Zahl zu groß bitte neu eingeben !"}));
    const auto& z = p.anwendung().zustand();
    EXPECT_EQ(p.anwendung().parameter().Periodenlaenge[0], "abc");
    EXPECT_EQ(z.Achsparameter[0].Periodenlaenge, 1.0);
    EXPECT_EQ(z.Achsparameter[1].Periodenlaenge, 0.5);
    EXPECT_EQ(z.AnzeigeNachkommastellen[2], 9999.0);
    EXPECT_TRUE(p.anwendung().parameterdialog().isVisible());
}

TEST(Einstellungsdatei, DefaultsWithoutModeKeyButDiameterFromTheFile) {
    ProgrammUnterTest p;
    p.ordner.write(ini, "[Achse 1]\r\nDurchmesser=0\r\n");
    p.starten();
    TAnzeige_1& f = p.anwendung().hauptfenster();
    EXPECT_FALSE(aktion(f, "Durchmesser1")->isChecked());
    EXPECT_TRUE(aktion(f, "XZZo1")->isChecked());
    EXPECT_EQ(f.zeile(1).buchstabe()->text(), "Y");
    EXPECT_EQ(p.anwendung().parameter().Nachkommastellen[3], "3");

    ProgrammUnterTest ohne;
    ohne.meldungen.answer(Answer::Ok);
    ohne.starten();
    EXPECT_TRUE(aktion(ohne.anwendung().hauptfenster(), "Durchmesser1")->isChecked());
}

TEST(Einstellungsdatei, FileThatCannotBeWrittenIsReported) {
    ProgrammUnterTest p;
    p.ordner.write(ini, test::einstellungsdatei());
    p.starten();
    p.meldungen.answer(Answer::Ok);
    {
        // A full disk: the limit binds root too.
        const test::Dateigroessengrenze grenze(16);
        p.anwendung().hauptfenster().Speichern1Click();
    }
    EXPECT_EQ(p.meldungen.texts().back(),
              QStringLiteral("In %1 kann nicht geschrieben werden").arg(p.ordner.file(ini)));
    EXPECT_EQ(p.ordner.read(ini), test::einstellungsdatei());

    // A folder where the file should be is named as such, at the start and at a save.
    ProgrammUnterTest ordner;
    ASSERT_TRUE(QDir(ordner.ordner.path()).mkdir(ini));
    ordner.meldungen.answer(Answer::Ok);
    ordner.starten();
    ordner.meldungen.answer(Answer::Ok);
    ordner.anwendung().hauptfenster().Speichern1Click();
    const QString meldung = QStringLiteral("\"%1\" ist keine gewöhnliche Datei, sondern ein "
                                           "Ordner. Das Programm liest und schreibt dort nichts.")
                                .arg(ordner.ordner.file(ini));
    EXPECT_EQ(ordner.meldungen.texts(),
              (QStringList{meldung + QStringLiteral("\rDie Anzeige wird mit den Standardwerten "
                                                    "gestartet."),
                           meldung}));
}

} // namespace
} // namespace drehen
