// The link to the interface box through the real receive thread and a real pseudo-terminal.
#include "device/serielle_verbindung.h"

#include "adapter_sim.h"
#include "selvane_sim.h"
#include "support/test_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <thread>

// Readable failure messages for texts.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace drehen {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// Records what the link shows, in order.
class AnsichtProtokoll final : public SerielleAnsicht {
public:
    void statusZeigen(const QString& text) override {
        protokoll << QStringLiteral("status ") + text;
    }
    void refKnoepfeSchalten(bool frei) override {
        protokoll << (frei ? QStringLiteral("ref an") : QStringLiteral("ref aus"));
    }
    void refBeschriftungSetzen(int achse, const QString& text) override {
        protokoll << QStringLiteral("beschriftung %1 %2").arg(achse).arg(text);
    }
    void loeschenFreigeben() override { protokoll << QStringLiteral("loeschen"); }
    void schleifeFreigeben() override { protokoll << QStringLiteral("schleife"); }
    void telegrammZeigen(const QString& text) override { telegramme.push_back(text); }
    void keineSelvaneGefunden() override { protokoll << QStringLiteral("keine selvane"); }
    void drehzahlZeigen(std::optional<std::int64_t> drehzahl) override {
        drehzahlen.push_back(drehzahl);
    }
    void tasterZeigen(std::optional<bool> beruehrt) override { taster.push_back(beruehrt); }

    QStringList protokoll;
    std::vector<QString> telegramme;
    std::vector<std::optional<std::int64_t>> drehzahlen;
    std::vector<std::optional<bool>> taster;
};

// Waits for what other threads do while the user-interface thread takes in their reports; a
// generous bound, never a measure of speed.
bool warteBis(const std::function<bool()>& bedingung, std::chrono::seconds grenze = 20s) {
    const auto ende = std::chrono::steady_clock::now() + grenze;
    while (!bedingung()) {
        if (std::chrono::steady_clock::now() > ende) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// "X", "Y", "Z" each followed by a 10-character field.
std::string telegramm(std::string_view x, std::string_view y, std::string_view z) {
    return "X" + std::string(x) + "Y" + std::string(y) + "Z" + std::string(z);
}

const std::string gutesTelegramm = telegramm(" 12.345   ", "-2.000    ", " 0.5      ");
constexpr std::array<double, 3> gutesTelegrammWerte{12345.0, -2000.0, 500.0};

class SerielleVerbindungTest : public ::testing::Test {
protected:
    static constexpr int com = 7;

    static selvane::Einstellungen ohneStrom() {
        selvane::Einstellungen e;
        e.streamen = false;
        return e;
    }

    selvane::Simulator& boxAnschliessen(selvane::Einstellungen e, int nummer = com) {
        auto& box = *boxen.emplace_back(std::make_unique<selvane::Simulator>(std::move(e)));
        std::string fehler;
        EXPECT_TRUE(box.starten(fehler)) << fehler;
        EXPECT_TRUE(box.comLinkAnlegen(ordner.path().toStdString(), nummer, fehler)) << fehler;
        zustand.ComClick = nummer;
        return box;
    }

    bool bis(Verbindungsereignis ereignis, std::chrono::seconds grenze = 20s) {
        return warteBis([&] { return link.letztesEreignis() == ereignis; }, grenze);
    }

    // The box sends the bytes and the receive thread has handled all of them. An item left
    // incomplete waits in the line until it can be whole; line ends after it settle it, as
    // they settle everything held.
    bool uebertragenUndAbwarten(selvane::Simulator& box, std::vector<std::string> stuecke,
                                const std::string& vorspann) {
        stuecke.emplace_back(Positionstelegrammlaenge, '\n');
        std::size_t laenge = vorspann.size();
        for (const auto& s : stuecke) {
            laenge += s.size();
        }
        const auto ziel = link.counters().bytesReceived.load() + laenge;
        box.uebertragen(stuecke, vorspann);
        return warteBis([&] { return link.counters().bytesReceived.load() >= ziel; });
    }

    // What the box received after the start command.
    static Bytes nachDemStart(const selvane::Simulator& box) {
        const Bytes alles = box.empfangen();
        const auto start = std::find(alles.begin(), alles.end(), std::uint8_t{0x55});
        return start == alles.end() ? Bytes{} : Bytes(start + 1, alles.end());
    }

    test::ProgramFolder ordner;
    Messzustand zustand;
    AnsichtProtokoll ansicht;
    std::string konfigurierteKennung;
    SerielleVerbindung link{zustand, ansicht, ordner.path(),
                            [this] { return konfigurierteKennung; }};
    // Ended before the link.
    std::vector<std::unique_ptr<selvane::Simulator>> boxen;
    std::vector<std::unique_ptr<adapter::Simulator>> adapter_;
};

TEST_F(SerielleVerbindungTest, ABoxAnsweringIsConnectedAndStartedWithoutHoldingUpTheWindow) {
    const auto& box = boxAnschliessen(ohneStrom());

    EXPECT_TRUE(link.portGewaehlt(com));
    // Opened, but the attempts run on the receive thread.
    EXPECT_EQ(ansicht.protokoll,
              QStringList({"status Schnittstelle COM7  wird geöffnet!", "loeschen"}));
    ASSERT_TRUE(bis(Verbindungsereignis::Aktiv));

    EXPECT_EQ(ansicht.protokoll,
              QStringList({"status Schnittstelle COM7  wird geöffnet!", "loeschen",
                           "status Suche Selvane an COM7 …",
                           "status Selvane an COM7 angeschlossen!", "schleife", "ref an"}));
    EXPECT_EQ(box.empfangen(), Bytes({0x48, 0x80, 0x01, 0x55}));
    EXPECT_EQ(box.anfrageraten(), std::vector<int>{19200});
    EXPECT_TRUE(zustand.SeriellAktiv);
    EXPECT_TRUE(zustand.VerbindungVeraltet) << "no frame yet";
    EXPECT_EQ(zustand.ComClick, com);
    EXPECT_TRUE(link.verbunden());

    link.schliessen();
    EXPECT_FALSE(link.offen());
    EXPECT_TRUE(zustand.SeriellAktiv) << "stays set for the rest of the run";
}

TEST_F(SerielleVerbindungTest, ABoxListeningOnlyAt9600IsFoundOnTheTwelfthAttempt) {
    selvane::Einstellungen e = ohneStrom();
    e.nurBei9600 = true;
    const auto& box = boxAnschliessen(e);

    EXPECT_TRUE(link.InstallComClick());
    ASSERT_TRUE(bis(Verbindungsereignis::Aktiv));

    std::vector<int> raten(11, 19200);
    raten.push_back(9600);
    EXPECT_EQ(box.anfrageraten(), raten);
}

TEST_F(SerielleVerbindungTest, NoReplyAfterTwentyAttemptsLeavesThePortOpenButUnused) {
    selvane::Einstellungen e = ohneStrom();
    e.stumm = true;
    const auto& box = boxAnschliessen(e);

    EXPECT_TRUE(link.InstallComClick());
    ASSERT_TRUE(bis(Verbindungsereignis::NichtGefunden));

    EXPECT_EQ(ansicht.protokoll, QStringList({"loeschen", "status Suche Selvane an COM7 …",
                                              "status An COM7 konnte keine Selvane gefunden werden",
                                              "ref aus", "keine selvane"}));
    std::vector<int> raten(11, 19200);
    raten.insert(raten.end(), 9, 9600);
    EXPECT_EQ(box.anfrageraten(), raten);
    EXPECT_EQ(zustand.ComClick, 0);
    EXPECT_FALSE(zustand.SeriellAktiv);
    EXPECT_TRUE(link.offen());
    EXPECT_FALSE(link.verbunden());
    EXPECT_FALSE(link.referenzAnfahren(1)) << "no box: the caller falls back to the library";
}

TEST_F(SerielleVerbindungTest, ABoxOfAnotherMakeIsNamedAndFoundOnceTheSettingsNameItsReply) {
    selvane::Einstellungen e = ohneStrom();
    e.kennung = "VX-77 R2";
    boxAnschliessen(e);

    ASSERT_TRUE(link.InstallComClick());
    ASSERT_TRUE(bis(Verbindungsereignis::NichtGefunden));
    EXPECT_TRUE(
        ansicht.protokoll.contains("status An COM7 antwortet ein Gerät mit der Kennung „VX-77 R2“"))
        << ansicht.protokoll.join(QLatin1Char('|')).toStdString();

    konfigurierteKennung = "VX-77 R2";
    zustand.ComClick = com;
    ASSERT_TRUE(link.InstallComClick());
    EXPECT_TRUE(bis(Verbindungsereignis::Aktiv));
}

// A box left streaming by an earlier session goes on while it is asked: its reply comes between
// frames, and the end of the wait may cut the next one.
TEST_F(SerielleVerbindungTest, AStreamingBoxOfAnotherMakeIsNamedWithItsReply) {
    for (const auto art : {selvane::Sendeart::MitWeckbyte, selvane::Sendeart::Strom}) {
        ansicht.protokoll.clear();
        selvane::Einstellungen e;
        e.sendeart = art;
        e.leitungstakt = true;
        e.streamtSchon = true;
        e.anfrageHaeltAn = false;
        e.kennung = "ABC-9876";
        boxAnschliessen(e);

        ASSERT_TRUE(link.InstallComClick());
        ASSERT_TRUE(warteBis([this] { return ansicht.protokoll.contains("keine selvane"); }));

        EXPECT_TRUE(ansicht.protokoll.contains(
            "status An COM7 antwortet ein Gerät mit der Kennung „ABC-9876“"))
            << ansicht.protokoll.join(QLatin1Char('|')).toStdString();
        link.schliessen();
        boxen.clear();
    }
}

TEST_F(SerielleVerbindungTest, AReplyWhileTheBoxStillStreamsIsRecognised) {
    selvane::Einstellungen e;
    e.anfrageHaeltAn = false; // a box that keeps streaming its frames while asked
    boxAnschliessen(e);

    ASSERT_TRUE(link.InstallComClick());
    EXPECT_TRUE(bis(Verbindungsereignis::Aktiv));
}

TEST_F(SerielleVerbindungTest, APortThatCannotBeOpenedIsReported) {
    ASSERT_TRUE(QDir(ordner.path()).mkdir(QStringLiteral("dosdevices")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/nonexistent/ttyS9"),
                            ordner.file(QStringLiteral("dosdevices/com7"))));
    ASSERT_TRUE(
        QFile::link(QStringLiteral("/dev/null"), ordner.file(QStringLiteral("dosdevices/com8"))));
    // Dangling link, no terminal behind the link, a number that names no device.
    for (const int nummer : {7, 8, 250}) {
        ansicht.protokoll.clear();
        zustand.ComClick = nummer;

        EXPECT_FALSE(link.InstallComClick()) << nummer;

        EXPECT_EQ(
            ansicht.protokoll,
            QStringList({QStringLiteral("status COM%1 konnte nicht geöffnet werden").arg(nummer),
                         "ref aus", "loeschen"}));
        EXPECT_EQ(zustand.ComClick, 0);
        EXPECT_FALSE(link.offen());
    }
}

struct Telegrammfall {
    const char* name;
    std::int32_t refkanal;
    std::string vorspann;
    std::vector<std::string> stuecke;
    std::optional<std::array<double, 3>> rohwert; // none: unchanged
    int gefundenerKanal;                          // 0: no reference mark
};

TEST_F(SerielleVerbindungTest, FramesMarksAndBrokenTransmissions) {
    auto& box = boxAnschliessen(ohneStrom());
    ASSERT_TRUE(link.InstallComClick());
    ASSERT_TRUE(bis(Verbindungsereignis::Aktiv));

    const std::string wecken(1, selvane::Weckbyte);
    const std::string unlesbar = telegramm(" -1.500   ", " 1        ", " 1        ");
    // 30000.000 is 30 000 000 counts: beyond 24 bits, corrected once to 13 222 784.
    const std::string gross = telegramm(" 30000.000", "+1.0      ", "+1.0      ");
    const std::vector<Telegrammfall> faelle{
        {"blanks read as zeros", 0, wecken, {gutesTelegramm}, gutesTelegrammWerte, 0},
        {"no wake-up byte", 0, "", {gutesTelegramm}, gutesTelegrammWerte, 0},
        {"field that does not parse", 0, wecken, {unlesbar}, std::nullopt, 0},
        {"E marks the requested channel",
         2,
         wecken,
         {"E" + gutesTelegramm},
         gutesTelegrammWerte,
         2},
        {"E with channel 4", 4, wecken, {"E" + gutesTelegramm}, gutesTelegrammWerte, 4},
        {"E without a requested channel",
         0,
         wecken,
         {"E" + gutesTelegramm},
         gutesTelegrammWerte,
         0},
        {"too short", 0, wecken, {gutesTelegramm.substr(0, 20)}, std::nullopt, 0},
        {"in pieces",
         0,
         wecken,
         {gutesTelegramm.substr(0, 5), gutesTelegramm.substr(5, 15), gutesTelegramm.substr(20)},
         gutesTelegrammWerte,
         0},
        {"garbage and a broken frame before",
         0,
         "X 99.000  Y 98\r\n",
         {gutesTelegramm},
         gutesTelegrammWerte,
         0},
        {"sign taken off once", 0, wecken, {gross}, std::array{13222784.0, 1000.0, 1000.0}, 0},
    };
    constexpr double unberuehrt = -7.0;
    for (const auto& f : faelle) {
        for (std::size_t i = 0; i < 4; ++i) {
            zustand.Rohwert[i] = unberuehrt;
            zustand.Refstatus[i] = 0.0;
        }
        zustand.Refkanal = f.refkanal;
        ASSERT_TRUE(uebertragenUndAbwarten(box, f.stuecke, f.vorspann)) << f.name;

        const auto erwartet = f.rohwert.value_or(std::array{unberuehrt, unberuehrt, unberuehrt});
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(zustand.Rohwert[i].load(), erwartet[i])
                << f.name << ", channel " << i + 1;
        }
        for (std::size_t i = 0; i < 4; ++i) {
            const double status = static_cast<int>(i) + 1 == f.gefundenerKanal ? 16.0 : 0.0;
            EXPECT_EQ(zustand.Refstatus[i].load(), status) << f.name << ", channel " << i + 1;
        }
    }
    EXPECT_TRUE(warteBis([&] {
        return !ansicht.telegramme.empty() &&
               ansicht.telegramme.back() == QString::fromLatin1(gross);
    }));
}

TEST_F(SerielleVerbindungTest, AReferenceRunOnChannelTwoSendsExactly0x60Then0x62) {
    const auto& box = boxAnschliessen(ohneStrom());
    ASSERT_TRUE(link.InstallComClick());
    ASSERT_TRUE(bis(Verbindungsereignis::Aktiv));
    ansicht.protokoll.clear();
    zustand.Refstatus[1] = 16.0;

    EXPECT_TRUE(link.referenzAnfahren(2));

    EXPECT_EQ(ansicht.protokoll, QStringList{"beschriftung 1 Ref anfahren"});
    EXPECT_EQ(zustand.Refstatus[1].load(), 0.0);
    EXPECT_EQ(zustand.Refkanal.load(), 2);
    EXPECT_TRUE(warteBis([&] { return nachDemStart(box).size() >= 2; }));
    for (const int kanal : {0, 4}) {
        EXPECT_FALSE(link.referenzAnfahren(kanal)) << kanal;
    }
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(nachDemStart(box), Bytes({0x60, 0x62}));
}

TEST_F(SerielleVerbindungTest, TheStreamingBoxMarksTheReferenceInFrontOfTheNextFrame) {
    selvane::Einstellungen e;
    e.bilder = selvane::Bildart::Fest;
    e.festwerte = {1.5, -2.25, 3.0};
    e.referenzVerzoegerung = 0ms;
    boxAnschliessen(e);
    ASSERT_TRUE(link.InstallComClick());
    ASSERT_TRUE(bis(Verbindungsereignis::Aktiv));

    ASSERT_TRUE(link.referenzAnfahren(3));

    EXPECT_TRUE(warteBis([this] { return zustand.Refstatus[2] == 16.0; }));
    EXPECT_TRUE(warteBis([this] { return zustand.Rohwert[1] == -2250.0; }));
    EXPECT_EQ(zustand.Rohwert[0].load(), 1500.0);
    EXPECT_EQ(zustand.Rohwert[2].load(), 3000.0);
}

TEST_F(SerielleVerbindungTest, ASilentBoxIsMarkedAndFramesAgainMakeItCurrent) {
    auto& box = boxAnschliessen(ohneStrom());
    ASSERT_TRUE(link.InstallComClick());
    ASSERT_TRUE(bis(Verbindungsereignis::Aktiv));
    ansicht.protokoll.clear();

    ASSERT_TRUE(bis(Verbindungsereignis::KeineDaten));
    EXPECT_EQ(ansicht.protokoll, QStringList{"status Keine Daten von der Selvane an COM7!"});
    EXPECT_TRUE(zustand.VerbindungVeraltet);

    box.uebertragen({gutesTelegramm});
    ASSERT_TRUE(bis(Verbindungsereignis::DatenWieder));
    EXPECT_EQ(ansicht.protokoll.back(), "status Selvane an COM7 angeschlossen!");
    EXPECT_FALSE(zustand.VerbindungVeraltet);
    EXPECT_EQ(zustand.Rohwert[0].load(), 12345.0);
}

TEST_F(SerielleVerbindungTest, AVanishedBoxIsReportedAndUsedAgainWhenItComesBack) {
    selvane::Einstellungen e;
    e.bilder = selvane::Bildart::Fest;
    e.festwerte = {1.5, -2.25, 3.0};
    auto& box = boxAnschliessen(e);
    ASSERT_TRUE(link.InstallComClick());
    ASSERT_TRUE(bis(Verbindungsereignis::Aktiv));
    ASSERT_TRUE(warteBis([this] { return zustand.Rohwert[0] == 1500.0; }));

    box.verschwinden();
    ASSERT_TRUE(warteBis([&] {
        return ansicht.protokoll.contains("status Selvane an COM7 getrennt – neuer Versuch …");
    }));
    EXPECT_TRUE(zustand.VerbindungVeraltet);
    // Waiting for the box polls the device once a second, never in a busy loop.
    const auto vorher = link.counters().waits.load();
    std::this_thread::sleep_for(1500ms);
    EXPECT_LT(link.counters().waits.load() - vorher, 20U);

    zustand.Rohwert[0] = 0.0;
    std::string fehler;
    ASSERT_TRUE(box.wiederkommen(fehler)) << fehler;
    ASSERT_TRUE(warteBis([&] { return !zustand.VerbindungVeraltet; }));
    EXPECT_EQ(zustand.Rohwert[0].load(), 1500.0);
    EXPECT_EQ(ansicht.protokoll.back(), "status Selvane an COM7 angeschlossen!");
}

// After a replug the counts from before stay in Rohwert until the box sends again; a slow box
// leaves 0.3 s between the start command and its first frame.
TEST_F(SerielleVerbindungTest, AfterAReplugOnlyTheFirstNewFrameMakesTheReadoutsCurrent) {
    selvane::Einstellungen e;
    e.bilder = selvane::Bildart::Fest;
    e.festwerte = {1.5, -2.25, 3.0};
    e.ersterBildVerzug = 300ms;
    auto& box = boxAnschliessen(e);
    ASSERT_TRUE(link.InstallComClick());
    ASSERT_TRUE(bis(Verbindungsereignis::DatenWieder));
    EXPECT_EQ(zustand.Rohwert[0].load(), 1500.0);

    box.verschwinden();
    ASSERT_TRUE(bis(Verbindungsereignis::Getrennt));
    constexpr double alt = -7.0; // the count shown before the replug
    zustand.Rohwert[0] = alt;
    std::string fehler;
    ASSERT_TRUE(box.wiederkommen(fehler)) << fehler;
    bool gestartetOhneBild = false;
    bool altAlsAktuell = false;
    ASSERT_TRUE(warteBis([&] {
        const bool altesBild = zustand.Rohwert[0] == alt;
        gestartetOhneBild = gestartetOhneBild ||
                            (altesBild && link.letztesEreignis() == Verbindungsereignis::Aktiv);
        altAlsAktuell = altAlsAktuell || (altesBild && !zustand.VerbindungVeraltet);
        return !altesBild && !zustand.VerbindungVeraltet;
    }));
    EXPECT_TRUE(gestartetOhneBild) << "the box was started before its first frame came";
    EXPECT_FALSE(altAlsAktuell) << "the count from before the replug passed for a current one";
    EXPECT_EQ(zustand.Rohwert[0].load(), 1500.0);
}

// The hang-up is on the line at once; the silence limit (0.5 s after the last frame) is the
// clock it must beat, so the order of the reports tells whether it waited.
TEST_F(SerielleVerbindungTest, AHangUpIsReportedBeforeTheSilenceLimit) {
    selvane::Einstellungen e;
    e.bilder = selvane::Bildart::Fest;
    auto& box = boxAnschliessen(e);
    ASSERT_TRUE(link.InstallComClick());
    ASSERT_TRUE(bis(Verbindungsereignis::DatenWieder));
    for (int mal = 0; mal < 3; ++mal) {
        ansicht.protokoll.clear();

        box.verschwinden();
        ASSERT_TRUE(bis(Verbindungsereignis::Getrennt));
        EXPECT_EQ(ansicht.protokoll.value(0), "status Selvane an COM7 getrennt – neuer Versuch …")
            << ansicht.protokoll.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(zustand.VerbindungVeraltet);

        std::string fehler;
        ASSERT_TRUE(box.wiederkommen(fehler)) << fehler;
        ASSERT_TRUE(warteBis([this] {
            return link.letztesEreignis() == Verbindungsereignis::DatenWieder &&
                   !zustand.VerbindungVeraltet;
        }));
    }
}

TEST_F(SerielleVerbindungTest, AReconnectedBoxCountsAsNotReferenced) {
    selvane::Einstellungen e;
    e.bilder = selvane::Bildart::Fest;
    e.referenzVerzoegerung = 0ms;
    auto& box = boxAnschliessen(e);
    ASSERT_TRUE(link.InstallComClick());
    ASSERT_TRUE(bis(Verbindungsereignis::DatenWieder));
    ASSERT_TRUE(link.referenzAnfahren(1));
    ASSERT_TRUE(warteBis([this] { return zustand.Refstatus[0] == 16.0; }));
    EXPECT_FALSE(ansicht.protokoll.join(QLatin1Char('|')).contains("Referenz neu"))
        << "no hint on the first connection";

    box.verschwinden();
    ASSERT_TRUE(bis(Verbindungsereignis::Getrennt));
    EXPECT_EQ(zustand.Refstatus[0].load(), 16.0) << "kept while the box is away";
    std::string fehler;
    ASSERT_TRUE(box.wiederkommen(fehler)) << fehler;
    ASSERT_TRUE(bis(Verbindungsereignis::DatenWieder));

    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(zustand.Refstatus[k].load(), 0.0) << k;
    }
    EXPECT_EQ(zustand.AnfahrenAngezeigt[0], -1) << "the cycle goes straight to \"Ref1?\"";
    EXPECT_EQ(zustand.AnfahrenAngezeigt[1], 0) << "never referenced: left alone";
    const QString mitHinweis = "status Selvane an COM7 angeschlossen! – Referenz neu anfahren";
    EXPECT_EQ(ansicht.protokoll.back(), mitHinweis);
    EXPECT_EQ(ansicht.protokoll.count(mitHinweis), 2) << "on the reply and on the first frame";

    ASSERT_TRUE(link.referenzAnfahren(1));
    EXPECT_EQ(ansicht.protokoll.back(), "status Selvane an COM7 angeschlossen!");
    EXPECT_TRUE(warteBis([this] { return zustand.Refstatus[0] == 16.0; }));
}

TEST_F(SerielleVerbindungTest, ClosingWhileFramesStreamEndsTheThreadAndCanBeRepeated) {
    boxAnschliessen({});
    ASSERT_TRUE(link.InstallComClick());
    ASSERT_TRUE(warteBis([this] { return link.counters().telegrams.load() > 5; }));

    link.schliessen();
    const auto danach = link.counters().telegrams.load();
    EXPECT_FALSE(link.offen());
    EXPECT_FALSE(link.verbunden());
    EXPECT_EQ(link.empfangsthread(), nullptr);
    link.schliessen();
    EXPECT_EQ(link.counters().telegrams.load(), danach);
}

TEST_F(SerielleVerbindungTest, ClosingWhileIdentifyingOrWaitingForAVanishedBoxIsPrompt) {
    auto& box = boxAnschliessen(ohneStrom());
    ASSERT_TRUE(link.InstallComClick());
    link.schliessen(); // in the middle of the first attempt
    EXPECT_FALSE(link.offen());

    zustand.ComClick = com;
    ASSERT_TRUE(link.InstallComClick());
    ASSERT_TRUE(bis(Verbindungsereignis::Aktiv));
    box.beenden();
    ASSERT_TRUE(bis(Verbindungsereignis::Getrennt));
    link.schliessen();
    EXPECT_FALSE(link.offen());
}

// Two programs on one line would each get part of every frame: the second is refused, reads
// nothing and leaves its readouts grey, and the first keeps every frame.
TEST_F(SerielleVerbindungTest, ASecondLinkOnTheSamePortIsRefusedAndReadsNothing) {
    selvane::Einstellungen e;
    e.bilder = selvane::Bildart::Folge;
    boxAnschliessen(e);
    ASSERT_TRUE(link.InstallComClick());
    ASSERT_TRUE(bis(Verbindungsereignis::DatenWieder));

    Messzustand zweiterZustand;
    AnsichtProtokoll zweiteAnsicht;
    SerielleVerbindung zweiter{zweiterZustand, zweiteAnsicht, ordner.path()};
    for (const auto art : {Geraeteart::Selvane, Geraeteart::Adapter}) {
        zweiteAnsicht.protokoll.clear();
        zweiter.setGeraetewahl(Geraetewahl{art});
        zweiterZustand.ComClick = com;

        EXPECT_FALSE(zweiter.InstallComClick());

        EXPECT_EQ(zweiteAnsicht.protokoll,
                  QStringList({"status COM7 wird schon von einem anderen Programm benutzt",
                               "ref aus", "loeschen"}));
        EXPECT_FALSE(zweiter.offen());
        EXPECT_FALSE(zweiterZustand.SeriellAktiv) << "its readouts stay grey";
    }
    // Frame n carries X = n: the first link still reads every frame whole, in order.
    const auto bisher = link.counters().telegrams.load();
    ASSERT_TRUE(warteBis([&] { return link.counters().telegrams.load() > bisher + 10; }));
    EXPECT_EQ(zustand.Rohwert[1].load(), -zustand.Rohwert[0].load());

    // Once the first lets go, the port is free for the second.
    link.schliessen();
    zweiter.setGeraetewahl(Geraetewahl{});
    zweiterZustand.ComClick = com;
    EXPECT_TRUE(zweiter.InstallComClick());
}

TEST_F(SerielleVerbindungTest, ChoosingAnotherPortGreysTheValuesOfTheOldOne) {
    selvane::Einstellungen e;
    e.bilder = selvane::Bildart::Fest;
    boxAnschliessen(e);
    ASSERT_TRUE(link.InstallComClick());
    ASSERT_TRUE(warteBis([this] {
        return link.letztesEreignis() == Verbindungsereignis::DatenWieder &&
               !zustand.VerbindungVeraltet;
    }));

    EXPECT_FALSE(link.portGewaehlt(250)) << "no device there";

    EXPECT_TRUE(zustand.VerbindungVeraltet);
}

// Switched off and on behind an adapter that stays plugged in, the box neither hangs up nor
// streams: it waits to be identified. Nothing is sent to it while it streams.
TEST_F(SerielleVerbindungTest, ABoxRestartedWithoutAHangUpIsFoundAgainWithItsReferenceUnknown) {
    selvane::Einstellungen e;
    e.bilder = selvane::Bildart::Fest;
    e.festwerte = {1.5, -2.25, 3.0};
    e.referenzVerzoegerung = 0ms;
    auto& box = boxAnschliessen(e);
    ASSERT_TRUE(link.InstallComClick());
    ASSERT_TRUE(bis(Verbindungsereignis::DatenWieder));
    ASSERT_TRUE(link.referenzAnfahren(1));
    ASSERT_TRUE(warteBis([this] { return zustand.Refstatus[0] == 16.0; }));
    std::this_thread::sleep_for(2500ms); // longer than the silence that makes it ask again
    EXPECT_EQ(box.empfangen(), Bytes({0x48, 0x80, 0x01, 0x55, 0x60, 0x61}));

    box.neuEinschalten();
    ASSERT_TRUE(bis(Verbindungsereignis::KeineDaten));
    ASSERT_TRUE(warteBis([this] { return !ansicht.protokoll.filter("Suche Selvane").isEmpty(); }));
    EXPECT_EQ(zustand.Refstatus[0].load(), 16.0) << "kept until the box answers";
    ASSERT_TRUE(warteBis([this] {
        return link.letztesEreignis() == Verbindungsereignis::DatenWieder &&
               !zustand.VerbindungVeraltet;
    }));

    EXPECT_EQ(zustand.Refstatus[0].load(), 0.0);
    EXPECT_EQ(zustand.AnfahrenAngezeigt[0], -1) << "the cycle goes straight to \"Ref1?\"";
    EXPECT_EQ(ansicht.protokoll.back(),
              "status Selvane an COM7 angeschlossen! – Referenz neu anfahren");
    EXPECT_EQ(zustand.Rohwert[0].load(), 1500.0);
}

// Under load the last attempt's reply can arrive cut; the whole one seen before names the box.
TEST_F(SerielleVerbindungTest, AForeignBoxIsNamedByAWholeReplyNotByACutOne) {
    selvane::Einstellungen e = ohneStrom();
    e.kennungBeiAnfrage = [](int anfrage) {
        return anfrage < 20 ? std::string("ABC-9876") : std::string("~ABC-987");
    };
    boxAnschliessen(e);

    ASSERT_TRUE(link.InstallComClick());
    ASSERT_TRUE(bis(Verbindungsereignis::NichtGefunden));

    EXPECT_TRUE(
        ansicht.protokoll.contains("status An COM7 antwortet ein Gerät mit der Kennung „ABC-9876“"))
        << ansicht.protokoll.join(QLatin1Char('|')).toStdString();
}

TEST(SerielleVerbindung, ClosingANeverOpenedLinkIsHarmless) {
    test::ProgramFolder ordner;
    Messzustand zustand;
    AnsichtProtokoll ansicht;
    SerielleVerbindung link{zustand, ansicht, ordner.path()};
    link.schliessen();
    link.schliessen();
    EXPECT_FALSE(link.offen());
    EXPECT_FALSE(link.referenzAnfahren(1));
    EXPECT_TRUE(ansicht.protokoll.isEmpty());
}

} // namespace
} // namespace drehen

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

namespace drehen {
namespace {

// The open DRO adapters: text records streamed unasked, on the same link and supervision.
class AdapterVerbindungTest : public SerielleVerbindungTest {
protected:
    static adapter::Einstellungen festeWerte() {
        adapter::Einstellungen e;
        e.werte = adapter::Werteart::Fest;
        // x beyond 2^23: an adapter's counts are signed already and keep their value.
        e.festwerte = {9000000, 500, -3200, 7};
        e.buchstaben = "xyzw";
        e.abstand = 20ms;
        return e;
    }

    adapter::Simulator& adapterAnschliessen(adapter::Einstellungen e) {
        auto& a = *adapter_.emplace_back(std::make_unique<adapter::Simulator>(std::move(e)));
        std::string fehler;
        EXPECT_TRUE(a.starten(fehler)) << fehler;
        EXPECT_TRUE(a.comLinkAnlegen(ordner.path().toStdString(), com, fehler)) << fehler;
        zustand.ComClick = com;
        return a;
    }

    void alsAdapter() {
        Geraetewahl wahl;
        wahl.art = Geraeteart::Adapter;
        link.setGeraetewahl(wahl);
    }

    bool statusEnthaelt(const QString& text) {
        return warteBis(
            [&] { return ansicht.protokoll.contains(QStringLiteral("status ") + text); });
    }

    bool live() {
        return warteBis([&] {
            return link.letztesEreignis() == Verbindungsereignis::DatenWieder &&
                   !zustand.VerbindungVeraltet;
        });
    }

    std::string protokoll() const { return ansicht.protokoll.join(QLatin1Char('|')).toStdString(); }
};

TEST_F(AdapterVerbindungTest, ConnectsOnItsFirstRecordAndFeedsTheChannelsByTheirLetters) {
    auto e = festeWerte();
    e.drehzahl = 1200;
    adapterAnschliessen(e);
    alsAdapter();

    ASSERT_TRUE(link.portGewaehlt(com));
    ASSERT_TRUE(live()) << protokoll();
    ASSERT_TRUE(warteBis(
        [&] { return std::ranges::none_of(zustand.KanalVeraltet, [](bool v) { return v; }); }));

    EXPECT_EQ(ansicht.protokoll.mid(0, 6),
              QStringList({"status Schnittstelle COM7  wird geöffnet!", "loeschen",
                           "status Warte auf DRO-Adapter an COM7 …",
                           "status DRO-Adapter an COM7 angeschlossen! – 115200 Baud erkannt",
                           "schleife", "ref aus"}));
    EXPECT_EQ(ansicht.protokoll.back(),
              "status DRO-Adapter an COM7 angeschlossen! – 115200 Baud erkannt");
    // Channels 1, 2, 3 are x, z, y by default; w feeds nothing.
    EXPECT_EQ(zustand.Rohwert[0].load(), 9000000.0);
    EXPECT_EQ(zustand.Rohwert[1].load(), -3200.0);
    EXPECT_EQ(zustand.Rohwert[2].load(), 500.0);
    EXPECT_TRUE(zustand.SeriellAktiv);
    ASSERT_TRUE(warteBis([&] { return !ansicht.drehzahlen.empty(); }));
    EXPECT_EQ(ansicht.drehzahlen.front(), std::optional<std::int64_t>(1200));
    EXPECT_FALSE(link.referenzAnfahren(1)) << "an adapter has no reference marks";

    // Other letters for the channels, taken at the next opening.
    Geraetewahl wahl = link.geraetewahl();
    wahl.kanalbuchstaben = {'w', 'x', 'z'};
    link.setGeraetewahl(wahl);
    ASSERT_TRUE(link.InstallComClick());
    EXPECT_TRUE(warteBis([&] {
        return zustand.Rohwert[0].load() == 7.0 && zustand.Rohwert[1].load() == 9000000.0 &&
               zustand.Rohwert[2].load() == -3200.0;
    }));
}

TEST_F(AdapterVerbindungTest, AMissingLetterGreysItsChannelAndIsNamed) {
    auto e = festeWerte();
    e.buchstaben = "xz"; // channel 3 is y
    adapterAnschliessen(e);
    alsAdapter();

    ASSERT_TRUE(link.InstallComClick());
    ASSERT_TRUE(live()) << protokoll();
    ASSERT_TRUE(statusEnthaelt(
        "DRO-Adapter an COM7 angeschlossen! – 115200 Baud erkannt – fehlt: „y“ (Kanal 3)"))
        << protokoll();
    EXPECT_EQ(zustand.KanalVeraltet, (std::array{false, false, true}));
    EXPECT_FALSE(zustand.VerbindungVeraltet);
    EXPECT_TRUE(ansicht.drehzahlen.empty()) << "no t: no speed shown";
}

TEST_F(AdapterVerbindungTest, DisturbedRecordsNeverYieldAValueThatWasNotSent) {
    adapter::Einstellungen e;
    e.werte = adapter::Werteart::Folge;
    e.stoerungAlle = 1;
    e.abstand = 10ms;
    e.werteMerken = true;
    auto& a = adapterAnschliessen(e);
    alsAdapter();

    ASSERT_TRUE(link.InstallComClick());
    ASSERT_TRUE(live()) << protokoll();
    std::vector<double> gesehen;
    ASSERT_TRUE(warteBis([&] {
        const double x = zustand.Rohwert[0].load();
        // 0: no x record yet (the first report's may be disturbed); the sequence starts at 1.
        if (x != 0.0 && (gesehen.empty() || gesehen.back() != x)) {
            gesehen.push_back(x);
        }
        return gesehen.size() >= 20;
    }));
    const auto gesendet = a.gesendeteSaetze();
    for (const double x : gesehen) {
        EXPECT_TRUE(std::ranges::any_of(gesendet, [x](const adapter::GesendeterSatz& s) {
            return s.buchstabe == 'x' && static_cast<double>(s.zaehler) == x;
        })) << x;
    }
}

TEST_F(AdapterVerbindungTest, SilenceGreysTheReadoutsAndRecordsMakeThemLiveAgain) {
    auto e = festeWerte();
    e.drehzahl = 800;
    auto& a = adapterAnschliessen(e);
    alsAdapter();
    ASSERT_TRUE(link.InstallComClick());
    ASSERT_TRUE(live()) << protokoll();
    ASSERT_TRUE(warteBis([&] { return !ansicht.drehzahlen.empty(); }));

    a.schweigen(true);
    ASSERT_TRUE(bis(Verbindungsereignis::KeineDaten));
    EXPECT_TRUE(statusEnthaelt("Keine Daten vom DRO-Adapter an COM7!"));
    EXPECT_TRUE(zustand.VerbindungVeraltet);
    ASSERT_TRUE(warteBis([&] { return ansicht.drehzahlen.back() == std::nullopt; }))
        << "the speed goes with the records";

    a.schweigen(false);
    ASSERT_TRUE(live()) << protokoll();
    EXPECT_EQ(ansicht.protokoll.back(),
              "status DRO-Adapter an COM7 angeschlossen! – 115200 Baud erkannt");
    EXPECT_TRUE(warteBis([&] { return ansicht.drehzahlen.back() == 800; }));
}

TEST_F(AdapterVerbindungTest, AnAdapterGoneIsReportedAndUsedAgainWhenItComesBack) {
    auto& a = adapterAnschliessen(festeWerte());
    alsAdapter();
    ASSERT_TRUE(link.InstallComClick());
    ASSERT_TRUE(live()) << protokoll();

    a.verschwinden();
    ASSERT_TRUE(statusEnthaelt("DRO-Adapter an COM7 getrennt – neuer Versuch …")) << protokoll();
    EXPECT_TRUE(zustand.VerbindungVeraltet);
    // Not back yet: every reopening finds no record and tries again a second later.
    std::this_thread::sleep_for(1500ms);

    zustand.Rohwert[0] = 0.0;
    std::string fehler;
    ASSERT_TRUE(a.wiederkommen(fehler)) << fehler;
    ASSERT_TRUE(live()) << protokoll();
    // Each channel is grey until its own letter is back, not just the first record.
    bool altAlsAktuell = false;
    ASSERT_TRUE(warteBis([&] {
        altAlsAktuell = altAlsAktuell || (!zustand.KanalVeraltet[0] && zustand.Rohwert[0] == 0.0);
        return !zustand.KanalVeraltet[0];
    }));
    EXPECT_FALSE(altAlsAktuell);
    EXPECT_EQ(zustand.Rohwert[0].load(), 9000000.0);
    EXPECT_EQ(ansicht.protokoll.back(),
              "status DRO-Adapter an COM7 angeschlossen! – 115200 Baud erkannt");
}

TEST_F(AdapterVerbindungTest, NoRecordWithinASecondIsReported) {
    auto& a = adapterAnschliessen(festeWerte());
    a.schweigen(true);
    alsAdapter();

    ASSERT_TRUE(link.InstallComClick());
    ASSERT_TRUE(bis(Verbindungsereignis::NichtGefunden));
    EXPECT_TRUE(ansicht.protokoll.contains("status An COM7 sendet kein DRO-Adapter"))
        << protokoll();
    EXPECT_FALSE(link.verbunden());
}

// Never switched over: the status names what arrives and where to choose it.
TEST_F(AdapterVerbindungTest, TheWrongKindChosenIsNamedFromWhatArrives) {
    adapterAnschliessen(festeWerte());
    ASSERT_TRUE(link.InstallComClick()); // chosen as the box
    ASSERT_TRUE(bis(Verbindungsereignis::NichtGefunden));
    EXPECT_TRUE(ansicht.protokoll.contains(
        "status An COM7 sendet ein DRO-Adapter – unter „Einstellungen“ > „Serielle "
        "Schnittstelle“ als Gerät wählen"))
        << protokoll();
    EXPECT_FALSE(link.verbunden());
    link.schliessen();
    adapter_.clear();

    ansicht.protokoll.clear();
    selvane::Einstellungen box;
    box.streamtSchon = true; // left streaming by an earlier session
    box.anfrageHaeltAn = false;
    boxAnschliessen(box);
    alsAdapter();
    ASSERT_TRUE(link.InstallComClick());
    EXPECT_TRUE(statusEnthaelt("An COM7 sendet eine Selvane – unter „Einstellungen“ > „Serielle "
                               "Schnittstelle“ als Gerät wählen"))
        << protokoll();
    EXPECT_EQ(link.letztesEreignis(), Verbindungsereignis::NichtGefunden);
    EXPECT_FALSE(zustand.SeriellAktiv);
}

} // namespace
} // namespace drehen

namespace drehen {
namespace {

// An adapter at one rate and the program at another: bytes arrive, records do not.
TEST_F(AdapterVerbindungTest, ABaudMismatchEitherWayIsNamedWithTheRateSet) {
    for (const auto& [adapterrate, eingestellt] : {std::pair{115200, 9600}, {9600, 115200}}) {
        ansicht.protokoll.clear();
        auto e = festeWerte();
        e.eigeneRate = adapterrate;
        adapterAnschliessen(e);
        Geraetewahl wahl;
        wahl.art = Geraeteart::Adapter;
        wahl.baudrate = eingestellt;
        link.setGeraetewahl(wahl);

        ASSERT_TRUE(link.InstallComClick());

        EXPECT_TRUE(statusEnthaelt(
            QStringLiteral(
                "An COM7 kommen Daten ohne gültige Sätze – Baudrate prüfen (eingestellt %1)")
                .arg(eingestellt)))
            << protokoll();
        link.schliessen();
        adapter_.clear();
    }
}

// A box speaks only when asked: a silent adapter port asks once and names it.
TEST_F(AdapterVerbindungTest, ABoxOnAnAdapterPortIsNamed) {
    auto& box = boxAnschliessen(ohneStrom());
    alsAdapter();

    ASSERT_TRUE(link.InstallComClick());
    ASSERT_TRUE(bis(Verbindungsereignis::NichtGefunden)) << protokoll();

    EXPECT_TRUE(statusEnthaelt("An COM7 sendet eine Selvane – unter „Einstellungen“ > "
                               "„Serielle Schnittstelle“ als Gerät wählen"))
        << protokoll();
    EXPECT_EQ(box.empfangen(), Bytes({0x48, 0x80, 0x01})) << "asked once, never started";
}

// An adapter at 115200 on a port set for the box sends noise at the box's rates: no name.
TEST_F(AdapterVerbindungTest, NoiseOnABoxPortIsNeverShownAsADeviceName) {
    auto e = festeWerte();
    e.eigeneRate = 115200;
    e.abstand = 5ms;
    adapterAnschliessen(e);

    ASSERT_TRUE(link.InstallComClick());
    ASSERT_TRUE(bis(Verbindungsereignis::NichtGefunden, 30s)) << protokoll();

    EXPECT_EQ(ansicht.protokoll.filter("Kennung").size(), 0) << protokoll();
    EXPECT_TRUE(statusEnthaelt("An COM7 konnte keine Selvane gefunden werden")) << protokoll();
}

// Reports slower than the silence limit, and a silence: every report carries every letter, so
// none is ever named missing.
TEST_F(AdapterVerbindungTest, SlowReportsAndASilenceNeverNameALetterMissing) {
    auto e = festeWerte();
    e.abstand = 450ms;
    auto& a = adapterAnschliessen(e);
    alsAdapter();
    ASSERT_TRUE(link.InstallComClick());
    ASSERT_TRUE(live()) << protokoll();
    std::this_thread::sleep_for(2500ms);
    a.schweigen(true);
    ASSERT_TRUE(bis(Verbindungsereignis::KeineDaten));
    std::this_thread::sleep_for(1500ms);
    a.schweigen(false);
    ASSERT_TRUE(live()) << protokoll();
    ASSERT_TRUE(warteBis([&] {
        std::this_thread::sleep_for(10ms);
        return a.gesendeteBerichte() > 12;
    }));

    EXPECT_EQ(ansicht.protokoll.filter("fehlt").size(), 0) << protokoll();
}

} // namespace
} // namespace drehen

namespace drehen {
namespace {

// "Automatisch" tries the common rates until records arrive, and says which it found; noise at
// every rate is named as such.
TEST_F(AdapterVerbindungTest, TheAutomaticBaudRateFindsTheAdaptersRate) {
    for (const int rate : {9600, 115200, 14400}) {
        SCOPED_TRACE(rate);
        ansicht.protokoll.clear();
        zustand.Rohwert[0] = 0.0;
        auto e = festeWerte();
        e.eigeneRate = rate; // 14400: none the program tries
        adapterAnschliessen(e);
        alsAdapter();
        ASSERT_EQ(link.geraetewahl().baudrate, BaudrateAutomatisch);

        ASSERT_TRUE(link.InstallComClick());

        if (rate == 14400) {
            EXPECT_TRUE(statusEnthaelt("An COM7 kommen Daten ohne gültige Sätze, bei keiner "
                                       "Baudrate – Adapter und Kabel prüfen"))
                << protokoll();
        } else {
            ASSERT_TRUE(live()) << protokoll();
            EXPECT_TRUE(statusEnthaelt(
                QStringLiteral("DRO-Adapter an COM7 angeschlossen! – %1 Baud erkannt").arg(rate)))
                << protokoll();
            EXPECT_EQ(link.empfangsthread()->befund().baudrate, rate);
            EXPECT_TRUE(warteBis([&] { return zustand.Rohwert[0].load() == 9000000.0; }));
        }
        link.schliessen();
        adapter_.clear();
    }
}

// The raw speed form counts pulses in microseconds; the probe's state shows while it is sent.
TEST_F(AdapterVerbindungTest, TheRawSpeedFormAndTheProbeReachTheView) {
    auto e = festeWerte();
    e.drehzahlRoh = std::pair<std::int64_t, std::int64_t>{250000, 10}; // 40 pulses a second
    e.taster = false;
    auto& a = adapterAnschliessen(e);
    Geraetewahl wahl;
    wahl.art = Geraeteart::Adapter;
    wahl.impulseJeUmdrehung = 2;
    link.setGeraetewahl(wahl);
    ASSERT_TRUE(link.InstallComClick());
    ASSERT_TRUE(live()) << protokoll();

    ASSERT_TRUE(warteBis([&] { return !ansicht.drehzahlen.empty(); }));
    EXPECT_EQ(ansicht.drehzahlen.back(), std::optional<std::int64_t>(1200));
    ASSERT_TRUE(warteBis([&] { return !ansicht.taster.empty(); }));
    EXPECT_EQ(ansicht.taster.back(), std::optional(false));
    a.tasterSetzen(true);
    EXPECT_TRUE(warteBis([&] { return ansicht.taster.back() == std::optional(true); }));
    a.tasterSetzen(std::nullopt);
    EXPECT_TRUE(warteBis([&] { return ansicht.taster.back() == std::nullopt; }))
        << "no probe state sent: no mark";
}

} // namespace
} // namespace drehen
