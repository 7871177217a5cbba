// Working sessions with the built program as a machinist has them: the probe build runs as its
// own process, offscreen, in a temporary program folder with the substitute sensor library or the
// box simulator on a pseudo-terminal, and is driven through its windows.
#include "e2e/pruefling_prozess.h"
#include "platform/usb_runtime.h"
#include "readout/messzyklus.h"
#include "selvane_sim.h"
#include "support/test_files.h"
#include "support/test_paths.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtEndian>
#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>

namespace drehen {
namespace {

using test::Pruefling;

const QString ini = QStringLiteral("Velmaro_Drehen.ini");
const QString abfrageTitel = QStringLiteral("     Abfrage ??");
const QString verlassenFrage = QStringLiteral("Soll das Programm verlassen werden ? ");
const QString tooldatenFrage =
    QStringLiteral("Tooldaten wurden geändert !\n\nSoll die Änderung gespeichert werden ? ");
const QStringList keineBox{QStringLiteral("keine")};

QStringList fehlerbox(const QString& text) {
    return {QStringLiteral("meldung"), QStringLiteral("Fehler"), text, QStringLiteral("fehler"),
            QStringLiteral("OK")};
}

QStringList frage(const QString& titel, const QString& text) {
    return {QStringLiteral("meldung"), titel, text, QStringLiteral("frage"),
            QStringLiteral("Ja|Nein")};
}

// X 0.001 mm a count, no diameter, three decimals, and a shift of 5 once X's reference is found.
QByteArray einstellungenMitVerschiebung() {
    return test::einstellungsdatei("0,001").replace("Referenzpunktverschiebung X=0",
                                                    "Referenzpunktverschiebung X=5");
}

class Sitzung : public ::testing::Test {
protected:
    // Whole and at once: the library re-reads the file while it is being written otherwise.
    void szenario(const QByteArray& inhalt) const {
        const QString neu = ordner.file(QStringLiteral("szenario.neu"));
        ordner.write(QStringLiteral("szenario.neu"), inhalt);
        ASSERT_EQ(::rename(QFile::encodeName(neu).constData(),
                           QFile::encodeName(ordner.file(QStringLiteral("trelvanix_szenario.txt")))
                               .constData()),
                  0);
    }

    // What the boxes of a start without a device add: the demo and the manual, on lines of
    // their own as the box shows them.
    QString ohneGeraet() const {
        const QString handbuch = ordner.file(QStringLiteral("handbuch.html"));
        Hinweislage lage;
        lage.bibliothek = QStringLiteral("libtrelvanix.so");
        lage.handbuch = QFile::exists(handbuch) ? handbuch : QString();
        return ohneGeraetHinweis(lage).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }

    // The library's box where the system has the USB runtime; without it no library is tried.
    void bibliothekFehltBestaetigen() {
        if (!usbRuntimeVorhanden()) {
            return;
        }
        ASSERT_TRUE(programm.boxZeigt(fehlerbox(
            QStringLiteral("Die Datei \"libtrelvanix.so\" wurde nicht gefunden!") + ohneGeraet())));
        ASSERT_TRUE(programm.antworte(QStringLiteral("OK")));
    }

    void beenden() {
        programm.sigterm();
        EXPECT_TRUE(programm.endetSauber());
    }

    test::ProgramFolder ordner;
    Pruefling programm{ordner};
};

// Raw counts of channels 1 to 3 and further scenario lines.
QByteArray szenarioText(const std::map<int, int>& rohwerte, const QByteArray& dazu = {}) {
    QByteArray text;
    for (const auto& [kanal, wert] : rohwerte) {
        text +=
            "kanal" + QByteArray::number(kanal) + ".rohwert = " + QByteArray::number(wert) + "\n";
    }
    return text + dazu;
}

TEST_F(Sitzung, UsbScalesWithReferenceRunAndDeviceErrorsThatComeAndGo) {
    ordner.installSensorLibrary();
    ordner.write(ini, einstellungenMitVerschiebung());
    // Channel 2 below zero: the library's 24-bit count wraps round.
    std::map<int, int> roh{{1, 1234}, {2, -1000}, {3, 500}};
    szenario(szenarioText(roh));
    programm.starten();

    EXPECT_TRUE(programm.zeigt(QStringLiteral("StatusPanel0"),
                               QStringLiteral("Auswertelektronik Kalvo verbunden!")));
    EXPECT_TRUE(programm.wert(1, QStringLiteral("1,234")));
    EXPECT_TRUE(programm.wert(2, QStringLiteral("-1,000")));
    EXPECT_TRUE(programm.wert(3, QStringLiteral("0,500")));
    EXPECT_EQ(programm.text(QStringLiteral("Referenzpunkt_X")), "Ref1?");

    ASSERT_TRUE(programm.klicke(QStringLiteral("Referenzpunkt_X")));
    EXPECT_TRUE(programm.zeigt(QStringLiteral("Referenzpunkt_X"), QStringLiteral("Ref1 OK")));
    EXPECT_TRUE(programm.wert(1, QStringLiteral("6,234")));
    EXPECT_EQ(programm.text(QStringLiteral("Referenzpunkt_y")), "Ref2?");

    // An error replaces its channel's number while another channel moves on; once it is gone,
    // the number is back.
    struct Geraetefehler {
        int kanal;
        int code;
        const char* text;
        const char* wiederWert;
        int andererKanal;
        int andererRohwert;
        const char* andererWert;
    };
    constexpr std::array<Geraetefehler, 3> fehler{{
        {2, 2, "Prüfsummenfehler!", "-1,000", 1, 2234, "7,234"},
        {3, 5, "Sensor bereit Fehler!", "0,500", 2, -900, "-0,900"},
        {1, 7, "Fehler 5V!", "7,234", 3, 600, "0,600"},
    }};
    for (const Geraetefehler& f : fehler) {
        SCOPED_TRACE(f.text);
        roh[f.andererKanal] = f.andererRohwert;
        szenario(szenarioText(roh, "kanal" + QByteArray::number(f.kanal) +
                                       ".fehlercode = " + QByteArray::number(f.code) + "\n"));
        EXPECT_TRUE(programm.wert(f.kanal, QString::fromUtf8(f.text)));
        EXPECT_TRUE(programm.wert(f.andererKanal, QString::fromUtf8(f.andererWert)));
        szenario(szenarioText(roh));
        EXPECT_TRUE(programm.wert(f.kanal, QString::fromUtf8(f.wiederWert)));
    }

    // A supply error counts only for the device that scales itself: this one's channel keeps its
    // last number, neither the error nor the new count, while the others go on.
    roh[1] = 3234;
    roh[3] = 700;
    szenario(szenarioText(roh, "kanal3.fehlercode = 1\n"));
    EXPECT_TRUE(programm.wert(1, QStringLiteral("8,234")));
    EXPECT_EQ(programm.text(QStringLiteral("PaintBox3")).trimmed(), "0,600");
    szenario(szenarioText(roh));
    EXPECT_TRUE(programm.wert(3, QStringLiteral("0,700")));
    beenden();
}

// The box simulator on a pseudo-terminal, reachable as COM `nummer` beside the program.
class Selvane {
public:
    Selvane(const test::ProgramFolder& ordner, int nummer, const QStringList& optionen)
        : link_(ordner.file(QStringLiteral("dosdevices/com%1").arg(nummer))) {
        box_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        box_.start(QString::fromUtf8(test::binDir) + QStringLiteral("/selvane-sim"),
                   QStringList{ordner.path(), QString::number(nummer)} + optionen);
    }
    ~Selvane() {
        box_.terminate();
        box_.waitForFinished();
    }
    Selvane(const Selvane&) = delete;
    Selvane& operator=(const Selvane&) = delete;

    ::testing::AssertionResult bereit() {
        return test::warteBis([this] { return QFileInfo(link_).isSymLink(); },
                              QStringLiteral("the simulator's port ") + link_);
    }

private:
    QString link_;
    QProcess box_;
};

// The box sends the mark once. When the receive thread wakes later than the box's pause, it drops
// that frame with the mark, as on the real line, and the machinist presses "Ref" again.
::testing::AssertionResult referenzGefunden(Pruefling& programm, const QString& knopf,
                                            const QString& gefunden) {
    constexpr int versuche = 3;
    constexpr int geduldMs = 6000; // the simulator marks 1.5 s after the request
    for (int i = 0; i < versuche; ++i) {
        if (auto geklickt = programm.klicke(knopf); !geklickt) {
            return geklickt;
        }
        if (test::warteBis([&] { return programm.text(knopf) == gefunden; }, gefunden, geduldMs)) {
            return ::testing::AssertionSuccess();
        }
    }
    return ::testing::AssertionFailure()
           << knopf.toStdString() << " never showed " << gefunden.toStdString();
}

TEST_F(Sitzung, SerialBoxIdentifiesStreamsFramesAndSendsAReferenceMark) {
    // No sensor library: the first cycle asks for the box.
    ordner.write(ini, einstellungenMitVerschiebung());
    const QStringList festwerte{QStringLiteral("--fest"), QStringLiteral("12.345"),
                                QStringLiteral("-2"), QStringLiteral("0.5")};
    Selvane selvane(ordner, 7, festwerte);
    ASSERT_TRUE(selvane.bereit());
    programm.starten();
    bibliothekFehltBestaetigen();
    ASSERT_TRUE(
        programm.boxZeigt(frage(QStringLiteral("Bestätigen"), selvaneFrage + ohneGeraet())));
    EXPECT_EQ(programm.text(QStringLiteral("StatusPanel0")), "Kein Auswertegerät verbunden!");
    ASSERT_TRUE(programm.antworte(QStringLiteral("Ja")));

    ASSERT_TRUE(programm.hat(QStringLiteral("TSerielle_Schnittstelle_oeffnen"),
                             QStringLiteral("visible"), QStringLiteral("true")));
    ASSERT_TRUE(programm.waehle(QStringLiteral("ComboBoxCom"), QStringLiteral("COM7")));
    ASSERT_TRUE(programm.klicke(QStringLiteral("TSerielle_Schnittstelle_oeffnen/ok")));
    EXPECT_TRUE(programm.zeigt(QStringLiteral("StatusPanel0"),
                               QStringLiteral("Selvane an COM7 angeschlossen!")));
    EXPECT_TRUE(programm.wert(1, QStringLiteral("12,345")));
    EXPECT_TRUE(programm.wert(2, QStringLiteral("-2,000")));
    EXPECT_TRUE(programm.wert(3, QStringLiteral("0,500")));

    EXPECT_TRUE(
        referenzGefunden(programm, QStringLiteral("Referenzpunkt_X"), QStringLiteral("Ref1 OK")));
    EXPECT_TRUE(programm.wert(1, QStringLiteral("17,345")));
    EXPECT_EQ(programm.text(QStringLiteral("Referenzpunkt_y")), "Ref2?");

    // A saved port is opened at the next start without the question, the box still streaming.
    ASSERT_TRUE(programm.menue(QStringLiteral("Speichern1")));
    EXPECT_TRUE(ordner.read(ini).contains("COM=7"));
    beenden();
    programm.starten();
    bibliothekFehltBestaetigen();
    EXPECT_TRUE(programm.zeigt(QStringLiteral("StatusPanel0"),
                               QStringLiteral("Selvane an COM7 angeschlossen!")));
    EXPECT_TRUE(programm.wert(2, QStringLiteral("-2,000")));
    EXPECT_EQ(programm.box(), keineBox);
    beenden();
}

// The readout follows the slides.
::testing::AssertionResult folgt(Pruefling& programm, int kanal) {
    for (int aenderung = 0; aenderung < 3; ++aenderung) {
        const QString vorher = programm.text(QStringLiteral("PaintBox%1").arg(kanal)).trimmed();
        if (const auto r = test::warteBis(
                [&] {
                    return programm.text(QStringLiteral("PaintBox%1").arg(kanal)).trimmed() !=
                           vorher;
                },
                QStringLiteral("the readout moving on from ") + vorher);
            !r) {
            return r;
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_F(Sitzung, SerialReadoutFollowsTheSlidesAgainAfterATransmissionCutShort) {
    ordner.write(ini, test::einstellungsdatei("0,001") + "[Schnittstelle]\r\nCOM=7\r\n");
    selvane::Simulator box; // the slow demo motion of the three slides
    std::string fehler;
    ASSERT_TRUE(box.starten(fehler)) << fehler;
    ASSERT_TRUE(box.comLinkAnlegen(ordner.path().toStdString(), 7, fehler)) << fehler;
    programm.starten();
    bibliothekFehltBestaetigen();
    ASSERT_TRUE(programm.zeigt(QStringLiteral("StatusPanel0"),
                               QStringLiteral("Selvane an COM7 angeschlossen!")));
    ASSERT_TRUE(folgt(programm, 1));

    // Line noise cuts one transmission short; the rest of the next one must not stick.
    box.uebertragen({selvane::positionstelegramm({1.0, 2.0, 3.0}).substr(0, 20)});
    EXPECT_TRUE(folgt(programm, 1));
    beenden();
}

TEST_F(Sitzung, SettingsSavedFromTheMenuComeBackAtTheNextStart) {
    ordner.installSensorLibrary();
    szenario(szenarioText({{1, 1500}, {2, 2000}, {3, 500}}));
    programm.starten();
    ASSERT_TRUE(programm.boxZeigt(
        fehlerbox(QStringLiteral("Die Datei Velmaro_Drehen.ini konnte nicht gefunden werden! Die "
                                 "Anzeige wird mit den Standard Werten gestartet"))));
    ASSERT_TRUE(programm.antworte(QStringLiteral("OK")));
    // The defaults: period length 1, three decimals, X as a diameter, all three rows.
    EXPECT_TRUE(programm.wert(1, QStringLiteral("3000,000")));
    EXPECT_TRUE(programm.wert(2, QStringLiteral("2000,000")));
    EXPECT_TRUE(programm.wert(3, QStringLiteral("500,000")));

    // Axis parameters in their dialog; its "Speichern" writes the file and loads it again.
    ASSERT_TRUE(programm.menue(QStringLiteral("Referenzpunktverschiebung")));
    for (const QString& box : {QStringLiteral("PeriodenlaengeX"), QStringLiteral("PeriodenlaengeY"),
                               QStringLiteral("PeriodenlaengeZ")}) {
        ASSERT_TRUE(programm.tippe(box, QStringLiteral("0,001")));
        ASSERT_TRUE(programm.taste(box, QStringLiteral("Tab")));
    }
    ASSERT_TRUE(programm.tippe(QStringLiteral("NachkommastelleX"), QStringLiteral("2")));
    ASSERT_TRUE(programm.taste(QStringLiteral("NachkommastelleX"), QStringLiteral("Tab")));
    ASSERT_TRUE(programm.klicke(QStringLiteral("TReferenzpunktverschiebungform/Speichern")));
    EXPECT_EQ(programm.box(), keineBox);
    EXPECT_TRUE(programm.wert(1, QStringLiteral("3,00")));

    // Zo counts the other way and is added to Z; then its direction menu is out of reach.
    ASSERT_TRUE(programm.menue(QStringLiteral("Umkehrz")));
    ASSERT_TRUE(programm.menue(QStringLiteral("XZalle1")));
    EXPECT_FALSE(programm.menue(QStringLiteral("Normalz")));
    ASSERT_TRUE(programm.menue(QStringLiteral("Durchmesser1")));
    ASSERT_TRUE(programm.klicke(QStringLiteral("Anzeige1X")));
    ASSERT_TRUE(programm.tippe(QStringLiteral("x_umbenennen"), QStringLiteral("d")));
    ASSERT_TRUE(programm.taste(QStringLiteral("x_umbenennen"), QStringLiteral("Tab")));
    EXPECT_EQ(programm.text(QStringLiteral("ButtonX")), "&D");
    EXPECT_TRUE(programm.wert(1, QStringLiteral("1,50")));
    EXPECT_TRUE(programm.wert(2, QStringLiteral("1,500")));
    EXPECT_EQ(programm.eigenschaft(QStringLiteral("Anzeige_z"), QStringLiteral("visible")),
              "false");
    ASSERT_TRUE(programm.menue(QStringLiteral("Speichern1")));
    // In the 8-bit code page of the Windows version's files.
    EXPECT_TRUE(ordner.read(ini).contains("[Z\xe4hlrichtung]\r\n"));
    beenden();

    programm.starten();
    EXPECT_TRUE(programm.wert(1, QStringLiteral("1,50")));
    EXPECT_TRUE(programm.wert(2, QStringLiteral("1,500")));
    EXPECT_EQ(programm.box(), keineBox);
    struct Zustand {
        const char* ziel;
        const char* eigenschaft;
        const char* wert;
    };
    constexpr std::array<Zustand, 7> wieder{{
        {"XZalle1", "checked", "true"},
        {"Umkehrz", "checked", "true"},
        {"Normalz", "checked", "false"},
        {"Durchmesser1", "checked", "false"},
        {"Anzeige_z", "visible", "false"},
        {"ButtonX", "text", "&D"},
        {"Anzeige1X", "text", "D"},
    }};
    for (const Zustand& z : wieder) {
        EXPECT_EQ(
            programm.eigenschaft(QString::fromLatin1(z.ziel), QString::fromLatin1(z.eigenschaft)),
            QString::fromLatin1(z.wert))
            << z.ziel;
    }
    beenden();
}

// A box and what the machinist types into it.
struct Eingabe {
    const char* box;
    const char* text;
};

// Tool 3: half of 8 + 0.1 goes onto X, 25 - 0.05 onto Z.
constexpr std::array<Eingabe, 4> werkzeug3{{
    {"T3D", "8"},
    {"T3Dk", "0,1"},
    {"T3LK", "-0,05"},
    {"T3L", "25"},
}};

TEST_F(Sitzung, ToolTableSavedOpenedAgainAndAppliedToTheReadout) {
    ordner.installSensorLibrary();
    ordner.write(ini, test::einstellungsdatei("0,001"));
    szenario(szenarioText({{1, 1000}, {2, 2000}, {3, 500}}));
    const QString tabelle = ordner.file(QStringLiteral("Drehbank.tol"));
    programm.starten();
    EXPECT_TRUE(programm.wert(1, QStringLiteral("1,000")));

    ASSERT_TRUE(programm.menue(QStringLiteral("Tooldaten1")));
    for (const Eingabe& t : werkzeug3) {
        ASSERT_TRUE(programm.tippe(QString::fromLatin1(t.box), QString::fromUtf8(t.text)));
    }
    ASSERT_TRUE(programm.tippe(QStringLiteral("Memot3"), QStringLiteral("Schruppen")));
    ASSERT_TRUE(programm.klicke(QStringLiteral("Speichern_Tooldaten")));
    ASSERT_TRUE(programm.boxZeigt({QStringLiteral("dateidialog"), QStringLiteral("speichern"),
                                   QFileInfo(ordner.path()).canonicalFilePath()}));
    ASSERT_TRUE(programm.datei(tabelle));
    // A new file is created only when the user confirms it.
    ASSERT_TRUE(programm.antworte(QStringLiteral("Ja")));
    EXPECT_EQ(programm.box(), keineBox);
    EXPECT_EQ(programm.eigenschaft(QStringLiteral("TTooldaten"), QStringLiteral("visible")),
              "false");
    EXPECT_EQ(programm.text(QStringLiteral("ToolDatei")), "Drehbank.tol");
    EXPECT_EQ(QFileInfo(tabelle).size(), 320);
    EXPECT_EQ(ordner.read(QStringLiteral("DrehbankTol3.mem")), "Schruppen");

    ASSERT_TRUE(programm.tippe(QStringLiteral("Werkzeug_Nr"), QStringLiteral("3")));
    EXPECT_TRUE(programm.wert(1, QStringLiteral("5,050")));
    EXPECT_TRUE(programm.wert(2, QStringLiteral("26,950")));
    EXPECT_EQ(programm.text(QStringLiteral("MemTool")), "Schruppen");
    beenden();

    programm.starten();
    ASSERT_TRUE(programm.menue(QStringLiteral("Tooldaten1")));
    ASSERT_TRUE(programm.klicke(QStringLiteral("toeffnen")));
    ASSERT_TRUE(programm.boxZeigt({QStringLiteral("dateidialog"), QStringLiteral("oeffnen"),
                                   QFileInfo(ordner.path()).canonicalFilePath()}));
    ASSERT_TRUE(programm.datei(tabelle));
    EXPECT_EQ(programm.box(), keineBox);
    for (const Eingabe& t : werkzeug3) {
        EXPECT_EQ(programm.text(QString::fromLatin1(t.box)), QString::fromUtf8(t.text));
    }
    EXPECT_EQ(programm.text(QStringLiteral("ToolDatei")), "Drehbank.tol");
    EXPECT_EQ(programm.text(QStringLiteral("Werkzeug_Nr")), "0");
    ASSERT_TRUE(programm.klicke(QStringLiteral("Abbrechen_tooldaten")));
    ASSERT_TRUE(programm.tippe(QStringLiteral("Werkzeug_Nr"), QStringLiteral("3")));
    EXPECT_TRUE(programm.wert(1, QStringLiteral("5,050")));
    EXPECT_TRUE(programm.wert(2, QStringLiteral("26,950")));
    EXPECT_EQ(programm.text(QStringLiteral("MemTool")), "Schruppen");

    // One length changed and saved over the file: declined, the file on disk stays as it was;
    // agreed, it differs from before in that value alone.
    const QByteArray vorher = ordner.read(QStringLiteral("Drehbank.tol"));
    ASSERT_TRUE(programm.menue(QStringLiteral("Tooldaten1")));
    ASSERT_TRUE(programm.tippe(QStringLiteral("T3L"), QStringLiteral("30")));
    ASSERT_TRUE(programm.klicke(QStringLiteral("Speichern_Tooldaten")));
    ASSERT_TRUE(programm.datei(tabelle));
    const QStringList ersetzen = programm.box();
    EXPECT_EQ(ersetzen.value(0), "meldung");
    EXPECT_EQ(ersetzen.value(4), "Ja|Nein");
    ASSERT_TRUE(programm.antworte(QStringLiteral("Nein")));
    EXPECT_EQ(programm.box().value(0), "dateidialog");
    EXPECT_EQ(ordner.read(QStringLiteral("Drehbank.tol")), vorher);
    ASSERT_TRUE(programm.datei(tabelle));
    ASSERT_TRUE(programm.antworte(QStringLiteral("Ja")));
    EXPECT_EQ(programm.box(), keineBox);
    constexpr qsizetype laengeT3 = 160 + 2 * 16; // all diameters first, then the lengths
    QByteArray erwartet = vorher;
    const double dreissig = qToLittleEndian(30.0);
    erwartet.replace(laengeT3, sizeof dreissig,
                     QByteArray(reinterpret_cast<const char*>(&dreissig), sizeof dreissig));
    EXPECT_EQ(ordner.read(QStringLiteral("Drehbank.tol")), erwartet);
    EXPECT_TRUE(programm.wert(2, QStringLiteral("31,950")));
    beenden();
}

// Zero point 3 as the machinist types it.
constexpr std::array<Eingabe, 3> nullpunkt3{{
    {"NX3", "10"},
    {"NY3", "-1,5"},
    {"NZ3", "0,25"},
}};

// The readout relative to zero point 3: X 25 - 10, Z 2 + 1.5, Zo 0.5 - 0.25.
void zeigtNullpunkt3(Pruefling& programm) {
    EXPECT_TRUE(programm.wert(1, QStringLiteral("15,000")));
    EXPECT_TRUE(programm.wert(2, QStringLiteral("3,500")));
    EXPECT_TRUE(programm.wert(3, QStringLiteral("0,250")));
    EXPECT_EQ(programm.text(QStringLiteral("MemNullpunkt")), "Spannfutter");
}

TEST_F(Sitzung, ZeroPointTableSavedOpenedAgainAndAppliedToTheReadout) {
    ordner.installSensorLibrary();
    ordner.write(ini, test::einstellungsdatei("0,001"));
    szenario(szenarioText({{1, 25000}, {2, 2000}, {3, 500}}));
    const QString tabelle = ordner.file(QStringLiteral("Drehteil.nul"));
    const QString programmordner = QFileInfo(ordner.path()).canonicalFilePath();
    programm.starten();
    EXPECT_TRUE(programm.wert(1, QStringLiteral("25,000")));

    ASSERT_TRUE(programm.menue(QStringLiteral("Nullpunktdaten1")));
    for (const Eingabe& n : nullpunkt3) {
        ASSERT_TRUE(programm.tippe(QString::fromLatin1(n.box), QString::fromUtf8(n.text)));
    }
    ASSERT_TRUE(programm.tippe(QStringLiteral("Memon3"), QStringLiteral("Spannfutter")));
    ASSERT_TRUE(programm.klicke(QStringLiteral("Speichern_Nullpunktdaten")));
    ASSERT_TRUE(programm.boxZeigt(
        {QStringLiteral("dateidialog"), QStringLiteral("speichern"), programmordner}));
    ASSERT_TRUE(programm.datei(tabelle));
    ASSERT_TRUE(programm.antworte(QStringLiteral("Ja")));
    EXPECT_EQ(programm.box(), keineBox);
    EXPECT_EQ(programm.eigenschaft(QStringLiteral("TNullpunktdaten"), QStringLiteral("visible")),
              "false");
    EXPECT_EQ(programm.text(QStringLiteral("NullpDatei")), "Drehteil.nul");
    EXPECT_EQ(QFileInfo(tabelle).size(), 240);
    EXPECT_EQ(ordner.read(QStringLiteral("DrehteilNul3.mem")), "Spannfutter");
    ASSERT_TRUE(programm.tippe(QStringLiteral("Nullpunkt_NR"), QStringLiteral("3")));
    zeigtNullpunkt3(programm);
    beenden();

    programm.starten();
    ASSERT_TRUE(programm.menue(QStringLiteral("Nullpunktdaten1")));
    ASSERT_TRUE(programm.klicke(QStringLiteral("oeffnen")));
    ASSERT_TRUE(programm.boxZeigt(
        {QStringLiteral("dateidialog"), QStringLiteral("oeffnen"), programmordner}));
    // The saved table is there to pick, whatever the case of its extension.
    EXPECT_TRUE(programm.listet(QStringLiteral("treeView"), {QStringLiteral("Drehteil.nul")}));
    ASSERT_TRUE(programm.datei(tabelle));
    for (const Eingabe& n : nullpunkt3) {
        EXPECT_EQ(programm.text(QString::fromLatin1(n.box)), QString::fromUtf8(n.text));
    }
    EXPECT_EQ(programm.text(QStringLiteral("NullpDatei")), "Drehteil.nul");
    EXPECT_EQ(programm.text(QStringLiteral("Nullpunkt_NR")), "0");
    ASSERT_TRUE(programm.klicke(QStringLiteral("Abbrechen_Nullpunktdaten")));
    ASSERT_TRUE(programm.tippe(QStringLiteral("Nullpunkt_NR"), QStringLiteral("3")));
    zeigtNullpunkt3(programm);

    // X taken over where the slide stands becomes the origin, in full precision.
    ASSERT_TRUE(programm.menue(QStringLiteral("Nullpunktdaten1")));
    ASSERT_TRUE(programm.klicke(QStringLiteral("X_uebernehmen")));
    EXPECT_EQ(programm.text(QStringLiteral("NX3")), "25");
    EXPECT_TRUE(programm.wert(1, QStringLiteral("0,000")));
    ASSERT_TRUE(programm.klicke(QStringLiteral("Abbrechen_Nullpunktdaten")));

    // Unsaved zero points come first when quitting.
    ASSERT_TRUE(programm.menue(QStringLiteral("Ende1")));
    ASSERT_TRUE(programm.boxZeigt(
        frage(abfrageTitel,
              QStringLiteral(
                  "Nullpunktdaten wurden geändert !\n\nSoll die Änderung gespeichert werden ? "))));
    ASSERT_TRUE(programm.antworte(QStringLiteral("Nein")));
    ASSERT_TRUE(programm.boxZeigt(frage(abfrageTitel, verlassenFrage)));
    ASSERT_TRUE(programm.antworte(QStringLiteral("Ja")));
    EXPECT_TRUE(programm.endetSauber());
}

TEST_F(Sitzung, QuitAsksAboutChangedToolsThenWhetherToLeave) {
    ordner.installSensorLibrary();
    ordner.write(ini, test::einstellungsdatei("0,001"));
    szenario(szenarioText({{1, 1000}}));
    programm.starten();
    EXPECT_TRUE(programm.wert(1, QStringLiteral("1,000")));

    ASSERT_TRUE(programm.menue(QStringLiteral("Ende1")));
    ASSERT_TRUE(programm.boxZeigt(frage(abfrageTitel, verlassenFrage)));
    ASSERT_TRUE(programm.antworte(QStringLiteral("Nein")));
    // With a device connected the readout goes on after a no.
    szenario(szenarioText({{1, 1500}}));
    EXPECT_TRUE(programm.wert(1, QStringLiteral("1,500")));

    // Closing the window asks as "Ende" does, changed tool data first.
    ASSERT_TRUE(programm.menue(QStringLiteral("Tooldaten1")));
    ASSERT_TRUE(programm.tippe(QStringLiteral("T1L"), QStringLiteral("5")));
    ASSERT_TRUE(programm.klicke(QStringLiteral("Abbrechen_tooldaten")));
    ASSERT_TRUE(programm.schliesse(QStringLiteral("TAnzeige_1")));
    ASSERT_TRUE(programm.boxZeigt(frage(abfrageTitel, tooldatenFrage)));
    ASSERT_TRUE(programm.antworte(QStringLiteral("Ja")));
    EXPECT_TRUE(programm.hat(QStringLiteral("TTooldaten"), QStringLiteral("visible"),
                             QStringLiteral("true")));
    EXPECT_EQ(programm.box(), keineBox);

    ASSERT_TRUE(programm.klicke(QStringLiteral("Abbrechen_tooldaten")));
    ASSERT_TRUE(programm.menue(QStringLiteral("Ende1")));
    ASSERT_TRUE(programm.boxZeigt(frage(abfrageTitel, verlassenFrage)));
    ASSERT_TRUE(programm.antworte(QStringLiteral("Ja")));
    EXPECT_TRUE(programm.endetSauber());
}

// The system ends the program while it waits for the user in a modal window.
struct OffenesFenster {
    const char* name;
    void (*oeffnen)(Pruefling& programm);
    QStringList box;
};

void PrintTo(const OffenesFenster& fenster, std::ostream* os) {
    *os << fenster.name;
}

void verlassenFragen(Pruefling& p) {
    ASSERT_TRUE(p.menue(QStringLiteral("Ende1")));
}

void toolsAendernUndVerlassenFragen(Pruefling& p) {
    ASSERT_TRUE(p.menue(QStringLiteral("Tooldaten1")));
    ASSERT_TRUE(p.tippe(QStringLiteral("T1L"), QStringLiteral("5")));
    ASSERT_TRUE(p.klicke(QStringLiteral("Abbrechen_tooldaten")));
    ASSERT_TRUE(p.menue(QStringLiteral("Ende1")));
}

void tooltabelleSpeichern(Pruefling& p) {
    ASSERT_TRUE(p.menue(QStringLiteral("Tooldaten1")));
    ASSERT_TRUE(p.klicke(QStringLiteral("Speichern_Tooldaten")));
}

class SigtermWhileWaiting : public Sitzung, public ::testing::WithParamInterface<OffenesFenster> {};

TEST_P(SigtermWhileWaiting, EndsCleanly) {
    ordner.installSensorLibrary();
    ordner.write(ini, test::einstellungsdatei("0,001"));
    szenario(szenarioText({{1, 1000}}));
    programm.starten();
    EXPECT_TRUE(programm.wert(1, QStringLiteral("1,000")));
    GetParam().oeffnen(programm);
    const QStringList& erwartet = GetParam().box;
    ASSERT_EQ(programm.box().mid(0, erwartet.size()), erwartet);
    beenden();
}

INSTANTIATE_TEST_SUITE_P(
    Sitzung, SigtermWhileWaiting,
    ::testing::Values(OffenesFenster{"QuitQuestion", verlassenFragen,
                                     frage(abfrageTitel, verlassenFrage)},
                      OffenesFenster{"ChangedToolsQuestion", toolsAendernUndVerlassenFragen,
                                     frage(abfrageTitel, tooldatenFrage)},
                      OffenesFenster{"ToolSaveDialog",
                                     tooltabelleSpeichern,
                                     {QStringLiteral("dateidialog"), QStringLiteral("speichern")}}),
    [](const ::testing::TestParamInfo<OffenesFenster>& fall) { return fall.param.name; });

} // namespace
} // namespace drehen
