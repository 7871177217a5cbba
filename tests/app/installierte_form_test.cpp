// The program in its installed form: settings per user, the substitute library only for the
// demo, the manual, file dialogs that start in the documents folder and remember the last one.
#include "app/hauptfenster.h"
#include "app/ordnergedaechtnis.h"
#include "app/programmform.h"
#include "readout/messzyklus.h"
#include "support/test_paths.h"
#include "support/window_harness.h"
#include "tools/tooldaten_fenster.h"
#include "zeropoints/nullpunktdaten_fenster.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace drehen {
namespace {

using test::ProgrammUnterTest;

// No manual in these trees: the boxes name the demo's two ways and F1 without a path.
const QString installiertOhneGeraet =
    QStringLiteral("\rOhne Messgerät zeigt die Vorführung das Programm: im Terminal "
                   "„velmaro-drehen --demo“, im Menü der Arbeitsumgebung „Velmaro Drehen "
                   "(Vorführung)“.\rDas Handbuch öffnet F1 oder „Info“ > „Hilfe“.");
const QString bibliothekFehlt =
    QStringLiteral("Die Datei \"libtrelvanix.so\" wurde nicht gefunden!") + installiertOhneGeraet;
const QString serielleFrage = selvaneFrage + installiertOhneGeraet;

// An installed tree below `wurzel`: bin/, lib/velmaro-drehen/demo/, share/velmaro-drehen/, and
// the user's home with its own configuration and documents folder.
struct Baum {
    explicit Baum(QString w) : wurzel(std::move(w)) {
        for (const char* ordner : {"bin", "lib/velmaro-drehen/demo", "share/velmaro-drehen",
                                   "home/Dokumente", "home/Werkzeuge"}) {
            QDir().mkpath(pfad(ordner));
        }
    }
    QString pfad(const char* relativ) const { return wurzel + u'/' + QString::fromLatin1(relativ); }
    Ablageorte orte(bool demo) const {
        return ablageorteBestimmen(Programmform::Installiert, pfad("bin"), demo,
                                   {pfad("cfg"), pfad("home"), pfad("home/Dokumente")});
    }
    QString ini() const { return pfad("cfg/velmaro-drehen/Velmaro_Drehen.ini"); }
    QString wurzel;
};

ProgrammUnterTest::Optionen installiert(const QString& wurzel, bool demo = false) {
    ProgrammUnterTest::Optionen o;
    o.usbRuntime = true;
    o.sensorbibliothek = true; // beside the temporary folder's root, where nothing looks
    o.ablage = [wurzel, demo](const QString&) { return Baum(wurzel).orte(demo); };
    return o;
}

QAction* aktion(TAnzeige_1& f, const char* name) {
    return f.findChild<QAction*>(QString::fromLatin1(name));
}

TEST(InstallierteForm, SettingsPerUserFolderComesWithTheFirstSaveThenNoMoreBox) {
    test::ProgramFolder ordner;
    const Baum baum(ordner.path());
    // A settings file beside the program is not the user's.
    ordner.write(QStringLiteral("bin/Velmaro_Drehen.ini"), test::einstellungsdatei());
    {
        // No settings yet is how an installed program starts: no box about it.
        ProgrammUnterTest p(installiert(baum.wurzel));
        p.meldungen.answer({Answer::Ok, Answer::No});
        p.starten();
        EXPECT_EQ(p.meldungen.texts(), (QStringList{bibliothekFehlt, serielleFrage}));
        EXPECT_FALSE(p.anwendung().zustand().BibliothekAktiv);
        EXPECT_EQ(p.anwendung().hauptfenster().windowTitle(), hauptfensterTitel);
        EXPECT_FALSE(QDir(baum.pfad("cfg")).exists());

        aktion(p.anwendung().hauptfenster(), "Speichern1")->trigger();
        EXPECT_EQ(p.meldungen.texts().size(), 2);
        EXPECT_EQ(IniDatei(baum.ini())
                      .lesen(QStringLiteral("Anzeige"), QStringLiteral("Anzeige"),
                             QStringLiteral("Error")),
                  "3");
    }
    ProgrammUnterTest wieder(installiert(baum.wurzel));
    wieder.meldungen.answer({Answer::Ok, Answer::No});
    wieder.starten();
    EXPECT_EQ(wieder.meldungen.texts(), (QStringList{bibliothekFehlt, serielleFrage}));
}

TEST(InstallierteForm, DemoLoadsTheSubstituteFromTheDemoFolderAndSaysSo) {
    test::ProgramFolder ordner;
    const Baum baum(ordner.path());
    ordner.installSensorLibrary(); // at the root: must not be found
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(test::binDir) + QStringLiteral("/libtrelvanix.so"),
                            baum.pfad("lib/velmaro-drehen/demo/libtrelvanix.so")));
    auto o = installiert(baum.wurzel, true);
    o.usbRuntime = false; // the substitute needs none
    ProgrammUnterTest p(o);
    p.starten();
    EXPECT_EQ(p.meldungen.texts(), QStringList{});
    EXPECT_TRUE(p.anwendung().zustand().BibliothekAktiv);
    EXPECT_EQ(p.anwendung().hauptfenster().windowTitle(),
              hauptfensterTitel + QStringLiteral(" – Vorführung"));
    // The information window names the version of the library in use.
    EXPECT_FALSE(p.anwendung().zustand().Versionsangaben.DateiversionDLL.isEmpty());
}

// Asked for the demo, the boxes do not offer it again but say what it lacks.
TEST(InstallierteForm, DemoWithoutItsLibrarySaysSo) {
    test::ProgramFolder ordner;
    const Baum baum(ordner.path());
    auto o = installiert(baum.wurzel, true);
    o.usbRuntime = false;
    ProgrammUnterTest p(o);
    p.meldungen.answer({Answer::Ok, Answer::No});
    p.starten();
    const QString fehlt =
        QStringLiteral("\rDie Vorführung braucht die Ersatzbibliothek %1; sie fehlt dort.\rDas "
                       "Handbuch öffnet F1 oder „Info“ > „Hilfe“.")
            .arg(baum.pfad("lib/velmaro-drehen/demo/libtrelvanix.so"));
    EXPECT_EQ(
        p.meldungen.texts(),
        (QStringList{QStringLiteral("Die Datei \"libtrelvanix.so\" wurde nicht gefunden!") + fehlt,
                     selvaneFrage + fehlt}));
}

TEST(InstallierteForm, ManualOpensWhenTheWindowsHelpFileIsMissing) {
    test::ProgramFolder ordner;
    const Baum baum(ordner.path());
    ordner.write(QStringLiteral("share/velmaro-drehen/handbuch.html"), "<html></html>");
    ProgrammUnterTest p(installiert(baum.wurzel));
    p.meldungen.answer({Answer::Ok, Answer::Ok, Answer::No});
    p.starten();
    p.meldungen.clear();
    TAnzeige_1& f = p.anwendung().hauptfenster();
    QTest::keyClick(&f, Qt::Key_F1);
    aktion(f, "Hilfe1")->trigger();
    EXPECT_TRUE(p.meldungen.texts().isEmpty()) << p.meldungen.texts().join('|').toStdString();
    const QString handbuch = baum.pfad("share/velmaro-drehen/handbuch.html");
    EXPECT_EQ(p.geoeffneteHilfen, (QStringList{handbuch, handbuch}));

    // Nothing but the program lies beside an installed one: a help file of the Windows
    // version there is not looked at.
    ordner.write(QStringLiteral("bin/") + hilfedateiName, "help");
    aktion(f, "Hilfe1")->trigger();
    EXPECT_EQ(p.geoeffneteHilfen.back(), handbuch);

    // Without a launcher the user learns where the manual is.
    p.hilfeOeffnet = false;
    p.meldungen.answer(Answer::Ok);
    QTest::keyClick(&f, Qt::Key_F1);
    EXPECT_EQ(
        p.meldungen.texts(),
        QStringList{QStringLiteral("Kein Programm konnte die Hilfe öffnen. Sie liegt unter:\r") +
                    handbuch});
}

TEST(InstallierteForm, TableDialogsStartInDocumentsAndRememberTheLastFolderPerKind) {
    test::ProgramFolder ordner;
    const Baum baum(ordner.path());
    ProgrammUnterTest p(installiert(baum.wurzel));
    p.meldungen.answer({Answer::Ok, Answer::Ok, Answer::No});
    p.starten();
    TTooldaten& werkzeuge = p.anwendung().tooldaten();
    const auto speichern = [&](const QString& datei) {
        werkzeuge.tooldatentabellenClick();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&werkzeuge));
        p.meldungen.chooseFile(datei);
        werkzeuge.findChild<QPushButton*>(QStringLiteral("Speichern_Tooldaten"))->click();
    };
    speichern(baum.pfad("home/Werkzeuge/Drehbank.tol"));
    speichern(baum.pfad("home/Werkzeuge/Fraesen.tol"));
    ASSERT_EQ(p.meldungen.fileRequests().size(), 2u);
    EXPECT_EQ(p.meldungen.fileRequests()[0].folder, baum.pfad("home/Dokumente"));
    EXPECT_EQ(p.meldungen.fileRequests()[1].folder, baum.pfad("home/Werkzeuge"));
    EXPECT_EQ(QFile(baum.pfad("home/Werkzeuge/Drehbank.tol")).size(), 320);
    EXPECT_EQ(IniDatei(baum.ini()).lesen(ordnerAbschnitt, ordnerTooldaten, {}),
              baum.pfad("home/Werkzeuge"));

    // The zero-point tables keep their own folder.
    p.meldungen.chooseFile(baum.pfad("home/Dokumente/Welle.nul"));
    p.anwendung()
        .nullpunktdaten()
        .findChild<QPushButton*>(QStringLiteral("Speichern_Nullpunktdaten"))
        ->click();
    ASSERT_EQ(p.meldungen.fileRequests().size(), 3u);
    EXPECT_EQ(p.meldungen.fileRequests()[2].folder, baum.pfad("home/Dokumente"));
}

} // namespace
} // namespace drehen
