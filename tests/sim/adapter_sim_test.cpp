#include "adapter_sim.h"

#include "device/adapterparser.h"
#include "platform/serial_port.h"

#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace adapter {
namespace {

using namespace std::chrono_literals;
using Ereignisse = std::vector<drehen::Adapterereignis>;

constexpr int com = 5;

// The program's side of the line, reached through the adapter's link, read as the receive
// thread reads: whatever has arrived, through the stream parser.
struct Gegenstelle {
    explicit Gegenstelle(Einstellungen e) : sim(std::move(e)) {
        std::string fehler;
        EXPECT_TRUE(sim.starten(fehler)) << fehler;
        EXPECT_TRUE(sim.comLinkAnlegen(ordner.path().toStdString(), com, fehler)) << fehler;
        link = ordner.filePath(QStringLiteral("dosdevices/com%1").arg(com));
        EXPECT_TRUE(port.open(link));
    }

    // Reads until `anzahl` records were taken; a silent line ends it early.
    Ereignisse empfangen(std::size_t anzahl) {
        Ereignisse ereignisse;
        std::array<char, 256> puffer{};
        while (saetze(ereignisse).size() < anzahl &&
               port.waitReadable(5s) == drehen::WaitResult::Readable) {
            const auto n = port.readAvailable(puffer);
            if (!n) {
                break;
            }
            roh.append(puffer.data(), *n);
            parser.einspeisen(std::string_view(puffer.data(), *n), ereignisse);
        }
        return ereignisse;
    }

    static std::vector<drehen::Adaptersatz> saetze(const Ereignisse& ereignisse) {
        std::vector<drehen::Adaptersatz> liste;
        for (const auto& e : ereignisse) {
            if (const auto* s = std::get_if<drehen::Adaptersatz>(&e)) {
                liste.push_back(*s);
            }
        }
        return liste;
    }

    QTemporaryDir ordner;
    Simulator sim;
    QString link;
    drehen::SerialPort port;
    drehen::Adapterparser parser;
    std::string roh; // every byte read
};

// What the parser took is exactly what the simulator sent as records to take, in order.
void vergleichen(const std::vector<drehen::Adaptersatz>& genommen,
                 const std::vector<GesendeterSatz>& gesendet) {
    ASSERT_LE(genommen.size(), gesendet.size());
    for (std::size_t i = 0; i < genommen.size(); ++i) {
        ASSERT_EQ(genommen[i].buchstabe, gesendet[i].buchstabe) << i;
        ASSERT_EQ(genommen[i].zaehler, gesendet[i].zaehler) << i;
    }
}

// Run before the program's first save, the simulator makes the settings folder: only for the
// user, as the program would.
TEST(AdapterSimulator, FoldersItMakesAreTheUsersAlone) {
    QTemporaryDir wurzel;
    const std::string ordner =
        wurzel.filePath(QStringLiteral(".config/velmaro-drehen")).toStdString();
    Simulator sim;
    std::string fehler;
    ASSERT_TRUE(sim.starten(fehler)) << fehler;
    ASSERT_TRUE(sim.comLinkAnlegen(ordner, com, fehler)) << fehler;
    namespace fs = std::filesystem;
    for (const fs::path& p :
         {fs::path(ordner).parent_path(), fs::path(ordner), fs::path(ordner) / "dosdevices"}) {
        EXPECT_EQ(fs::status(p).permissions(), fs::perms::owner_all) << p;
    }
}

TEST(AdapterSimulator, ReportsArriveWholeAndInOrderAsSet) {
    struct Fall {
        const char* name;
        std::string buchstaben;
        bool gross;
        Zeilenende ende;
        std::optional<std::int64_t> drehzahl;
        bool leitungstakt;
        int baud;
    };
    const std::vector<Fall> faelle{
        {"CR LF, paced at 115200", "xyzw", false, Zeilenende::CrLf, 1200, true, 115200},
        {"upper case, LF, paced at 9600", "xz", true, Zeilenende::Lf, std::nullopt, true, 9600},
        {"nothing between, unpaced", "zyx", false, Zeilenende::Keins, 0, false, 19200},
    };
    constexpr std::uint64_t berichte = 6;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Einstellungen e;
        e.buchstaben = fall.buchstaben;
        e.gross = fall.gross;
        e.zeilenende = fall.ende;
        e.drehzahl = fall.drehzahl;
        e.leitungstakt = fall.leitungstakt;
        e.werte = Werteart::Folge;
        e.werteMerken = true;
        e.abstand = 5ms;
        Gegenstelle g(std::move(e));
        ASSERT_TRUE(g.port.setBaud(fall.baud));
        const std::size_t jeBericht = fall.buchstaben.size() + (fall.drehzahl ? 1 : 0);

        const auto ereignisse = g.empfangen(berichte * jeBericht);
        g.sim.beenden();

        // Nothing skipped: line ends lie between records.
        const auto genommen = Gegenstelle::saetze(ereignisse);
        EXPECT_EQ(ereignisse.size(), genommen.size());
        ASSERT_GE(genommen.size(), berichte * jeBericht);
        vergleichen(genommen, g.sim.gesendeteSaetze());
        // Consecutive reports: the first one read may be any, the next ones follow on.
        const std::string reihenfolge = fall.buchstaben + (fall.drehzahl ? "t" : "");
        const std::uint64_t erste = static_cast<std::uint64_t>(
            genommen.front().zaehler / folgewert(fall.buchstaben.front(), 1));
        for (std::size_t i = 0; i < genommen.size(); ++i) {
            const char b = reihenfolge[i % jeBericht];
            const auto n = erste + i / jeBericht;
            EXPECT_EQ(genommen[i].buchstabe, b) << i;
            EXPECT_EQ(genommen[i].zaehler, b == 't' ? *fall.drehzahl : folgewert(b, n)) << i;
            EXPECT_EQ(genommen[i].text.front(), fall.gross ? b - 'a' + 'A' : b) << i;
        }
        const auto zeilen = std::count(g.roh.begin(), g.roh.end(), '\n');
        const auto wagenruecklaeufe = std::count(g.roh.begin(), g.roh.end(), '\r');
        EXPECT_EQ(wagenruecklaeufe, fall.ende == Zeilenende::CrLf ? zeilen : 0);
        EXPECT_EQ(zeilen > 0, fall.ende != Zeilenende::Keins);
    }
}

TEST(AdapterSimulator, DisturbedReportsYieldOnlyTheRecordsSentWhole) {
    Einstellungen e;
    e.buchstaben = "xyz";
    e.drehzahl = 800;
    e.werte = Werteart::Folge;
    e.werteMerken = true;
    e.stoerungAlle = 1; // every report, each kind of disturbance by turns
    e.abstand = 5ms;
    e.leitungstakt = true;
    Gegenstelle g(std::move(e));
    ASSERT_TRUE(g.port.setBaud(57600));

    constexpr std::size_t anzahl = 40; // more than ten reports, each kind twice
    const auto ereignisse = g.empfangen(anzahl);
    g.sim.beenden();

    const auto genommen = Gegenstelle::saetze(ereignisse);
    ASSERT_GE(genommen.size(), anzahl);
    vergleichen(genommen, g.sim.gesendeteSaetze());
    for (const std::string_view stoerung : {"\x07", "12345678901;", "-;", "q17;", "\xff"}) {
        EXPECT_NE(g.roh.find(stoerung), std::string::npos) << stoerung;
    }
}

TEST(AdapterSimulator, ComesBackBehindTheSameLinkAndSendsOnlyWhileTheLineIsOpen) {
    Einstellungen e;
    e.werte = Werteart::Folge;
    e.werteMerken = true;
    e.abstand = 2ms;
    Gegenstelle g(std::move(e));
    ASSERT_GE(Gegenstelle::saetze(g.empfangen(3)).size(), 3U);

    g.sim.verschwinden();
    EXPECT_EQ(g.port.waitReadable(50ms), drehen::WaitResult::HungUp);
    EXPECT_FALSE(std::filesystem::exists(g.link.toStdString())); // dangles
    g.port.close();

    std::string fehler;
    ASSERT_TRUE(g.sim.wiederkommen(fehler)) << fehler;
    EXPECT_EQ(std::filesystem::read_symlink(g.link.toStdString()), g.sim.geraetepfad());
    // Reports while nobody has the line open are lost, not kept for later.
    std::this_thread::sleep_for(20ms);
    const auto vorher = g.sim.gesendeteSaetze().size();
    ASSERT_TRUE(g.port.open(g.link));
    g.parser.zuruecksetzen();
    const auto genommen = Gegenstelle::saetze(g.empfangen(6));
    ASSERT_GE(genommen.size(), 6U);
    const auto gesendet = g.sim.gesendeteSaetze();
    ASSERT_GT(gesendet.size(), vorher);
    EXPECT_EQ(genommen.front().zaehler, gesendet[vorher].zaehler);
    EXPECT_EQ(genommen.front().buchstabe, gesendet[vorher].buchstabe);
}

} // namespace
} // namespace adapter
