#include "selvane_sim.h"

#include "device/empfangsparser.h"
#include "platform/serial_port.h"

#include <QTemporaryDir>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace selvane {
namespace {

using namespace std::chrono_literals;
using Ereignisse = std::vector<drehen::Empfangsereignis>;

constexpr int com = 4;
constexpr std::uint8_t kennung = 0x48;
constexpr std::uint8_t kennungFolge1 = 0x80;
constexpr std::uint8_t kennungFolge2 = 0x01;
constexpr std::uint8_t start = 0x55;

// The program's side of the line, reached through the box's link.
struct Gegenstelle {
    explicit Gegenstelle(Einstellungen e) : box(std::move(e)) {
        std::string fehler;
        EXPECT_TRUE(box.starten(fehler)) << fehler;
        EXPECT_TRUE(box.comLinkAnlegen(ordner.path().toStdString(), com, fehler)) << fehler;
        link = ordner.filePath(QStringLiteral("dosdevices/com%1").arg(com));
        EXPECT_TRUE(port.open(link));
    }

    void senden(std::initializer_list<std::uint8_t> bytes) {
        for (const auto byte : bytes) {
            EXPECT_TRUE(port.writeByte(byte));
        }
    }

    // Reads until `genug` holds for what the parser found; a silent line ends it early.
    Ereignisse empfangen(const std::function<bool(const Ereignisse&)>& genug) {
        Ereignisse ereignisse;
        while (!genug(ereignisse)) {
            const auto byte = port.readByte(5s);
            if (!byte) {
                break;
            }
            const char zeichen = static_cast<char>(*byte);
            parser.einspeisen(std::string_view(&zeichen, 1), ereignisse);
        }
        return ereignisse;
    }

    QTemporaryDir ordner;
    Simulator box;
    QString link;
    drehen::SerialPort port;
    drehen::Empfangsparser parser{std::string(drehen::Kennungsantwort)};
};

std::size_t bilder(const Ereignisse& ereignisse) {
    return static_cast<std::size_t>(
        std::count_if(ereignisse.begin(), ereignisse.end(), [](const auto& e) {
            return std::holds_alternative<drehen::Positionsdaten>(e);
        }));
}

TEST(SelvaneSimulator, PacedFramesArriveWholeAndInOrder) {
    struct Fall {
        Sendeart art;
        int baud;
        std::string_view vorspann;
    };
    constexpr std::size_t anzahl = 12;
    for (const auto& fall : {Fall{Sendeart::Strom, 19200, ""}, Fall{Sendeart::Strom, 9600, ""},
                             Fall{Sendeart::MitWeckbyte, 19200, "~"}}) {
        SCOPED_TRACE(fall.baud);
        Einstellungen e;
        e.bilder = Bildart::Folge;
        e.sendeart = fall.art;
        e.leitungstakt = true;
        e.werteMerken = true;
        e.weckpause = 3ms;
        Gegenstelle g(std::move(e));
        ASSERT_TRUE(g.port.setBaud(fall.baud));
        g.senden({start});

        const auto ereignisse =
            g.empfangen([](const Ereignisse& bisher) { return bilder(bisher) == anzahl; });

        std::size_t n = 0;
        for (const auto& ereignis : ereignisse) {
            if (const auto* d = std::get_if<drehen::Positionsdaten>(&ereignis)) {
                ++n;
                EXPECT_EQ(d->text, folgetelegramm(n));
            } else {
                EXPECT_EQ(std::get<drehen::Verworfen>(ereignis).bytes, fall.vorspann);
            }
        }
        EXPECT_EQ(n, anzahl);
        g.box.beenden();
        const auto werte = g.box.gesendeteWerte();
        ASSERT_GE(werte.size(), anzahl);
        EXPECT_EQ(g.box.gesendeteBilder(), werte.size());
        EXPECT_EQ(werte[anzahl - 1].werte, (std::array{12.0, -12.0, 24.0}));
    }
}

TEST(SelvaneSimulator, ComesBackBehindTheSameLinkAndAnswersAgain) {
    Einstellungen e;
    e.streamen = false;
    e.kennung = "ABCD1234"; // a box of another maker
    Gegenstelle g(std::move(e));
    g.parser = drehen::Empfangsparser("ABCD1234");
    const auto kennungErhalten = [&g] {
        g.senden({kennung, kennungFolge1, kennungFolge2});
        const auto ereignisse = g.empfangen([](const Ereignisse& bisher) {
            return !bisher.empty() &&
                   std::holds_alternative<drehen::KennungEmpfangen>(bisher.back());
        });
        return !ereignisse.empty() &&
               std::holds_alternative<drehen::KennungEmpfangen>(ereignisse.back());
    };
    EXPECT_TRUE(kennungErhalten());

    g.box.verschwinden();
    EXPECT_EQ(g.port.waitReadable(50ms), drehen::WaitResult::HungUp);
    EXPECT_FALSE(std::filesystem::exists(g.link.toStdString())); // dangles
    EXPECT_FALSE(g.port.open(g.link));

    std::string fehler;
    ASSERT_TRUE(g.box.wiederkommen(fehler)) << fehler;
    EXPECT_EQ(std::filesystem::read_symlink(g.link.toStdString()), g.box.geraetepfad());
    ASSERT_TRUE(g.port.open(g.link));
    g.parser.zuruecksetzen();
    EXPECT_TRUE(kennungErhalten());
}

// Waits for what the box's thread does, with a generous bound; never a measure of speed.
void warteBis(const std::function<bool()>& bedingung) {
    const auto grenze = std::chrono::steady_clock::now() + 10s;
    while (!bedingung() && std::chrono::steady_clock::now() < grenze) {
        std::this_thread::sleep_for(1ms);
    }
}

TEST(SelvaneSimulator, StopsWhenItsLineIsFullAndNobodyIsThere) {
    Einstellungen e;
    e.bilder = Bildart::Fest;
    e.bildabstand = 0ms;
    e.weckpause = 0ms;
    Gegenstelle g(std::move(e));
    auto& box = g.box;
    g.senden({start});
    // Frames stop going out: nobody reads, the terminal's buffer is full.
    warteBis([&box] { return box.uebertragungen() > box.gesendeteBilder() + 1; });
    g.port.close();
    const auto vorher = box.uebertragungen();
    // A box that spins on the full, hung-up line never tries another frame, and hangs below.
    warteBis([&box, vorher] { return box.uebertragungen() > vorher + 1; });

    auto ende = std::async(std::launch::async, [&box] { box.beenden(); });
    EXPECT_EQ(ende.wait_for(10s), std::future_status::ready);
    if (ende.wait_for(0s) != std::future_status::ready) {
        std::abort(); // nothing else would end this test
    }
}

} // namespace
} // namespace selvane
