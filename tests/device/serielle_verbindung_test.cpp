#include "device/serielle_verbindung.h"

#include "selvane_sim.h"
#include "support/test_clock.h"
#include "support/test_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <mutex>
#include <numeric>
#include <thread>

// Readable failure messages for texts.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace drehen {
namespace {

using namespace std::chrono_literals;
using Pausen = std::vector<std::chrono::milliseconds>;
using Bytes = std::vector<std::uint8_t>;

// Waits for what another thread does, with a generous bound; never a measure of speed.
bool warteBis(const std::function<bool()>& bedingung) {
    const auto grenze = std::chrono::steady_clock::now() + 10s;
    while (!bedingung()) {
        if (std::chrono::steady_clock::now() > grenze) {
            return false;
        }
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

    QStringList protokoll;
    std::vector<QString> telegramme;
};

// The user-interface thread's clock: records each pause and, in place of the wall-clock wait,
// lets the box and the receive thread finish what the bytes sent so far have set off.
class GleichlaufUhr final : public Clock {
public:
    explicit GleichlaufUhr(std::function<bool()> ruhig) : ruhig_(std::move(ruhig)) {}
    QDateTime now() const override { return aufzeichnung_.now(); }
    void sleep(std::chrono::milliseconds dauer) override {
        aufzeichnung_.sleep(dauer);
        EXPECT_TRUE(warteBis(ruhig_));
    }
    const Pausen& pausen() const { return aufzeichnung_.pauses(); }
    Pausen pausenAb(std::size_t beginn) const {
        return {pausen().begin() + static_cast<std::ptrdiff_t>(beginn), pausen().end()};
    }

private:
    std::function<bool()> ruhig_;
    test::TestClock aufzeichnung_;
};

// The receive thread's clock: records pauses, read once the thread has ended. Unlike the test
// clock it does no date arithmetic, whose time-zone state the C library shares between threads.
class Empfangsuhr final : public Clock {
public:
    QDateTime now() const override { return {}; }
    void sleep(std::chrono::milliseconds dauer) override { pausen_.push_back(dauer); }
    const Pausen& pauses() const { return pausen_; }

private:
    Pausen pausen_;
};

class SerielleVerbindungTest : public ::testing::Test {
protected:
    static constexpr int com = 7;

    static selvane::Einstellungen ohneStrom() {
        selvane::Einstellungen e;
        e.streamen = false;
        return e;
    }

    selvane::Simulator& boxAnschliessen(selvane::Einstellungen e, int nummer = com) {
        // The box sends the content only once the receiver has dropped the wake-up byte.
        e.nachWeckbyte = [this] {
            warteBis([this] {
                return aufraeumen || link.counters().portEvents.load() >= uebertragungen();
            });
        };
        auto& box = [&]() -> selvane::Simulator& {
            const std::lock_guard lock(boxenMutex);
            return *boxen.emplace_back(std::make_unique<selvane::Simulator>(std::move(e)));
        }();
        std::string fehler;
        EXPECT_TRUE(box.starten(fehler)) << fehler;
        EXPECT_TRUE(box.comLinkAnlegen(ordner.path().toStdString(), nummer, fehler)) << fehler;
        zustand.ComClick = nummer;
        return box;
    }

    ~SerielleVerbindungTest() override {
        aufraeumen = true;
        std::vector<std::unique_ptr<selvane::Simulator>> ende;
        {
            const std::lock_guard lock(boxenMutex);
            ende.swap(boxen);
        }
    }

    // Box threads read these too.
    std::uint64_t uebertragungen() const {
        const std::lock_guard lock(boxenMutex);
        return std::accumulate(
            boxen.begin(), boxen.end(), std::uint64_t{0},
            [](std::uint64_t n, const auto& b) { return n + b->uebertragungen(); });
    }
    std::uint64_t beiBoxenAngekommen() const {
        const std::lock_guard lock(boxenMutex);
        return std::accumulate(
            boxen.begin(), boxen.end(), std::uint64_t{0},
            [](std::uint64_t n, const auto& b) { return n + b->empfangeneBytes(); });
    }
    // Every byte sent has been handled by its box, and every transmission by the receiver.
    bool ruhig() const {
        return beiBoxenAngekommen() == link.counters().bytesSent.load() &&
               link.counters().telegrams.load() >= uebertragungen();
    }

    // What the box received after the start command.
    Bytes nachDemStart(const selvane::Simulator& box) const {
        const Bytes alles = box.empfangen();
        const auto start = std::find(alles.begin(), alles.end(), std::uint8_t{0x55});
        return start == alles.end() ? Bytes{} : Bytes(start + 1, alles.end());
    }

    // The text that reaches the label once the user-interface thread runs its events.
    QString label() {
        ansicht.telegramme.clear();
        EXPECT_TRUE(warteBis([this] {
            QCoreApplication::processEvents();
            return !ansicht.telegramme.empty();
        }));
        return ansicht.telegramme.empty() ? QStringLiteral("<nichts>") : ansicht.telegramme.back();
    }

    test::ProgramFolder ordner;
    Messzustand zustand;
    AnsichtProtokoll ansicht;
    GleichlaufUhr uhr{[this] { return ruhig(); }};
    Empfangsuhr empfangsuhr;
    SerielleVerbindung link{zustand, ansicht, uhr, empfangsuhr, ordner.path()};
    // Ended before the link: their threads look at its counters.
    mutable std::mutex boxenMutex;
    std::vector<std::unique_ptr<selvane::Simulator>> boxen;
    std::atomic<bool> aufraeumen{false};
};

TEST_F(SerielleVerbindungTest, ABoxAnsweringAtOnceIsConnectedAndStarted) {
    const auto& box = boxAnschliessen(ohneStrom());

    EXPECT_TRUE(link.portGewaehlt(com));

    EXPECT_EQ(ansicht.protokoll, QStringList({"status Schnittstelle COM7  wird geöffnet!",
                                              "status Selvane an COM7 angeschlossen!", "schleife",
                                              "ref an", "loeschen"}));
    EXPECT_EQ(box.empfangen(), Bytes({0x48, 0x80, 0x01, 0x55}));
    EXPECT_EQ(box.anfrageraten(), std::vector<int>{19200});
    EXPECT_EQ(uhr.pausen(), Pausen({150ms, 150ms, 250ms, 100ms}));
    EXPECT_TRUE(zustand.SeriellAktiv);
    EXPECT_EQ(zustand.ComClick, com);
    EXPECT_TRUE(link.verbunden());

    link.schliessen();
    EXPECT_EQ(empfangsuhr.pauses(), Pausen{150ms});
    EXPECT_FALSE(link.offen());
    EXPECT_TRUE(zustand.SeriellAktiv) << "stays set for the rest of the run";
}

TEST_F(SerielleVerbindungTest, ABoxListeningOnlyAt9600IsFoundOnTheTwelfthAttempt) {
    selvane::Einstellungen e = ohneStrom();
    e.nurBei9600 = true;
    const auto& box = boxAnschliessen(e);

    EXPECT_TRUE(link.InstallComClick());

    std::vector<int> raten(11, 19200);
    raten.push_back(9600);
    EXPECT_EQ(box.anfrageraten(), raten);
    EXPECT_EQ(ansicht.protokoll.first(), "status Selvane an COM7 angeschlossen!");
    EXPECT_EQ(uhr.pausen().size(), 12U * 2U + 2U);
}

TEST_F(SerielleVerbindungTest, NoReplyAfterTwentyAttemptsLeavesThePortOpenButUnused) {
    selvane::Einstellungen e = ohneStrom();
    e.stumm = true;
    const auto& box = boxAnschliessen(e);

    EXPECT_FALSE(link.InstallComClick());

    EXPECT_EQ(ansicht.protokoll, QStringList({"status An COM7 konnte keine Selvane gefunden werden",
                                              "ref aus", "loeschen"}));
    std::vector<int> raten(11, 19200);
    raten.insert(raten.end(), 9, 9600);
    EXPECT_EQ(box.anfrageraten(), raten);
    EXPECT_EQ(uhr.pausen(), Pausen(40, 150ms));
    EXPECT_EQ(zustand.ComClick, 0);
    EXPECT_FALSE(zustand.SeriellAktiv);
    EXPECT_TRUE(link.offen());
    EXPECT_FALSE(link.verbunden());
    EXPECT_FALSE(link.referenzAnfahren(1)) << "no box: the caller falls back to the library";
}

TEST_F(SerielleVerbindungTest, AReplyFromAnEarlierPortDoesNotIdentifyTheNext) {
    boxAnschliessen(ohneStrom(), com);
    selvane::Einstellungen stumm = ohneStrom();
    stumm.stumm = true;
    boxAnschliessen(stumm, com + 1);

    zustand.ComClick = com;
    ASSERT_TRUE(link.InstallComClick());
    zustand.ComClick = com + 1;
    EXPECT_FALSE(link.InstallComClick());
    EXPECT_FALSE(link.verbunden());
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
    EXPECT_TRUE(uhr.pausen().empty());
}

struct Telegrammfall {
    const char* name;
    std::int32_t refkanal;
    std::string vorspann; // what wakes the receiver; dropped with anything older
    std::vector<std::string> stuecke;
    std::optional<std::array<double, 3>> rohwert; // none: unchanged
    int gefundenerKanal;                          // 0: no reference mark
    std::string label;
};

TEST_F(SerielleVerbindungTest, FramesMarksAndBrokenTransmissions) {
    boxAnschliessen(ohneStrom());
    ASSERT_TRUE(link.InstallComClick());
    auto& box = *boxen.front(); // the test thread alone changes the list

    const std::string wecken(1, selvane::Weckbyte);
    const std::string ohneX = "Q" + gutesTelegramm.substr(1);
    const std::string unlesbar = telegramm(" -1.500   ", " 1        ", " 1        ");
    const std::vector<Telegrammfall> faelle{
        {"blanks read as zeros",
         0,
         wecken,
         {gutesTelegramm},
         gutesTelegrammWerte,
         0,
         gutesTelegramm},
        {"field that does not parse", 0, wecken, {unlesbar}, std::nullopt, 0, unlesbar},
        {"E marks the requested channel",
         2,
         wecken,
         {"E" + gutesTelegramm},
         gutesTelegrammWerte,
         2,
         gutesTelegramm},
        {"E with channel 4",
         4,
         wecken,
         {"E" + gutesTelegramm},
         gutesTelegrammWerte,
         4,
         gutesTelegramm},
        {"E without a requested channel",
         0,
         wecken,
         {"E" + gutesTelegramm},
         gutesTelegrammWerte,
         0,
         gutesTelegramm},
        {"too short", 0, wecken, {gutesTelegramm.substr(0, 20)}, std::nullopt, 0, ""},
        {"no X", 0, wecken, {ohneX}, std::nullopt, 0, ohneX},
        {"in pieces",
         0,
         wecken,
         {gutesTelegramm.substr(0, 5), gutesTelegramm.substr(5, 15), gutesTelegramm.substr(20)},
         gutesTelegrammWerte,
         0,
         gutesTelegramm},
        {"stale bytes dropped",
         0,
         "X 99.000  Y 98" + wecken,
         {gutesTelegramm},
         gutesTelegrammWerte,
         0,
         gutesTelegramm},
    };
    constexpr double unberuehrt = -7.0;
    for (const auto& f : faelle) {
        for (std::size_t i = 0; i < 4; ++i) {
            zustand.Rohwert[i] = unberuehrt;
            zustand.Refstatus[i] = 0.0;
        }
        zustand.Refkanal = f.refkanal;

        box.uebertragen(f.stuecke, f.vorspann);
        ASSERT_TRUE(warteBis([this] { return ruhig(); })) << f.name;

        const auto erwartet = f.rohwert.value_or(std::array{unberuehrt, unberuehrt, unberuehrt});
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(zustand.Rohwert[i].load(), erwartet[i])
                << f.name << ", channel " << i + 1;
        }
        for (std::size_t i = 0; i < 4; ++i) {
            const double status = static_cast<int>(i) + 1 == f.gefundenerKanal ? 16.0 : 0.0;
            EXPECT_EQ(zustand.Refstatus[i].load(), status) << f.name << ", channel " << i + 1;
        }
        EXPECT_EQ(label(), QString::fromLatin1(f.label)) << f.name;
    }
}

TEST_F(SerielleVerbindungTest, AReferenceRunOnChannelTwoSendsExactly0x60Then0x62) {
    const auto& box = boxAnschliessen(ohneStrom());
    ASSERT_TRUE(link.InstallComClick());
    ansicht.protokoll.clear();
    const std::size_t vorher = uhr.pausen().size();
    zustand.Refstatus[1] = 16.0;

    EXPECT_TRUE(link.referenzAnfahren(2));

    EXPECT_EQ(nachDemStart(box), Bytes({0x60, 0x62}));
    EXPECT_EQ(uhr.pausenAb(vorher), Pausen({100ms, 100ms, 100ms}));
    EXPECT_EQ(ansicht.protokoll, QStringList{"beschriftung 1 Ref anfahren"});
    EXPECT_EQ(zustand.Refstatus[1].load(), 0.0);
    EXPECT_EQ(zustand.Refkanal.load(), 2);

    for (const int kanal : {0, 4}) {
        EXPECT_FALSE(link.referenzAnfahren(kanal)) << kanal;
    }
    EXPECT_EQ(nachDemStart(box), Bytes({0x60, 0x62}));
}

TEST_F(SerielleVerbindungTest, TheStreamingBoxMarksTheReferenceInFrontOfTheNextFrame) {
    selvane::Einstellungen e;
    e.bilder = selvane::Bildart::Fest;
    e.festwerte = {1.5, -2.25, 3.0};
    e.referenzVerzoegerung = 0ms;
    boxAnschliessen(e);
    ASSERT_TRUE(link.InstallComClick());

    ASSERT_TRUE(link.referenzAnfahren(3));

    EXPECT_TRUE(warteBis([this] { return zustand.Refstatus[2] == 16.0; }));
    EXPECT_TRUE(warteBis([this] { return zustand.Rohwert[1] == -2250.0; }));
    EXPECT_EQ(zustand.Rohwert[0].load(), 1500.0);
    EXPECT_EQ(zustand.Rohwert[2].load(), 3000.0);
}

TEST_F(SerielleVerbindungTest, APeerHangingUpMidFrameNeitherSpinsNorHoldsUpClosing) {
    auto& box = boxAnschliessen(ohneStrom());
    ASSERT_TRUE(link.InstallComClick());

    box.uebertragen({gutesTelegramm.substr(0, 15)});
    box.beenden();
    ASSERT_TRUE(warteBis([this] { return link.counters().telegrams.load() >= uebertragungen(); }));
    EXPECT_EQ(label(), QString());

    // A receive loop that polls a hung-up line would turn thousands of times here.
    const auto vorher = link.counters().waits.load();
    std::this_thread::sleep_for(300ms);
    EXPECT_LT(link.counters().waits.load() - vorher, 20U);

    link.schliessen();
    EXPECT_FALSE(link.offen());
    link.schliessen();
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

TEST(SerielleVerbindung, ClosingANeverOpenedLinkIsHarmless) {
    test::ProgramFolder ordner;
    Messzustand zustand;
    AnsichtProtokoll ansicht;
    test::TestClock uhr;
    SerielleVerbindung link{zustand, ansicht, uhr, uhr, ordner.path()};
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
