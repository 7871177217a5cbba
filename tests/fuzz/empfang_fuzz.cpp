// The receive thread on a real pseudo-terminal, after a real identification, fed the input in
// pieces as a line delivers them. Whatever the pieces, the thread must take over exactly the
// frames and reference marks that the stream parser finds in the same bytes, and nothing else.
// The first byte picks the reference channel, the second how the rest is cut into writes.

#include "device/serielle_verbindung.h"
#include "fuzz_support.h"

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <mutex>
#include <poll.h>
#include <span>
#include <stdlib.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace drehen {
namespace {

using namespace std::chrono_literals;

constexpr int erstesKanalfeld = -1; // channels -1..5: valid ones and neighbours on both sides
constexpr int Kanalfelder = 7;
constexpr std::uint8_t Kennungsende = 0x01;
constexpr std::string_view Lebenszeichen = "X 0.0      Y 0.0      Z 0.0      ";
static_assert(static_cast<int>(Lebenszeichen.size()) == Positionstelegrammlaenge);

// The receive thread must never hang: a wait that takes this long is a finding.
void warteBis(const std::function<bool()>& bedingung, const char* was) {
    const auto grenze = std::chrono::steady_clock::now() + 20s;
    while (!bedingung()) {
        fuzz::require(std::chrono::steady_clock::now() < grenze, was);
        std::this_thread::sleep_for(50us);
    }
}

class Box {
public:
    Box() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        fuzz::require(master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0,
                      "no pseudo-terminal");
        std::array<char, 128> name{};
        fuzz::require(::ptsname_r(master_, name.data(), name.size()) == 0, "no terminal name");
        pfad_ = QString::fromLocal8Bit(name.data());
    }
    ~Box() { ::close(master_); }
    Box(const Box&) = delete;
    Box& operator=(const Box&) = delete;

    const QString& pfad() const { return pfad_; }
    void senden(std::string_view bytes) const {
        fuzz::require(::write(master_, bytes.data(), bytes.size()) ==
                          static_cast<ssize_t>(bytes.size()),
                      "the terminal took fewer bytes than sent");
    }
    // Answers the first identification request, as the box does.
    void kennungBeantworten() const {
        std::uint8_t byte = 0;
        do {
            pollfd p{master_, POLLIN, 0};
            fuzz::require(::poll(&p, 1, 20000) == 1 && ::read(master_, &byte, 1) == 1,
                          "no identification request");
        } while (byte != Kennungsende);
        senden(Kennungsantwort);
    }

private:
    int master_ = -1;
    QString pfad_;
};

// One identified link for the whole run: identifying takes half a second.
struct Empfaenger {
    Box box;
    SerialPort port;
    Messzustand zustand;
    ReceiveCounters zaehler;
    std::mutex mutex;
    std::vector<std::string> telegramme;
    std::atomic<bool> aktiv{false};
    std::unique_ptr<TSerialThread> thread;

    Empfaenger() {
        fuzz::require(port.open(box.pfad()), "the port does not open on a pseudo-terminal");
        thread = std::make_unique<TSerialThread>(
            port, TSerialThread::Verbindungsdaten{box.pfad(), std::string(Kennungsantwort), {}},
            zustand, zaehler,
            [this](Verbindungsereignis e) {
                if (e == Verbindungsereignis::Aktiv) {
                    thread->uebernahmeFreigeben();
                    aktiv = true;
                }
            },
            [this](std::string_view t) {
                const std::lock_guard lock(mutex);
                telegramme.emplace_back(t);
            });
        box.kennungBeantworten();
        warteBis([this] { return aktiv.load(); }, "the link never became active");
    }

    std::vector<std::string> abholen() {
        const std::lock_guard lock(mutex);
        return std::exchange(telegramme, {});
    }
};

} // namespace
} // namespace drehen

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace drehen;
    if (size < 2) {
        return 0;
    }
    static Empfaenger e;
    // The same parser as the thread's, fed the same bytes in one piece: what the thread must find.
    static Empfangsparser erwartung{std::string(Kennungsantwort)};

    const int refkanal = erstesKanalfeld + data[0] % Kanalfelder;
    const std::size_t stueck = 1U + data[1] % 40U;
    // A frame first: after two seconds without one the link takes the box for restarted and asks
    // for its reply again, which this box gives only once. Line ends settle whatever the input
    // leaves begun: an item not yet whole waits in the line.
    const std::string rest = std::string(Lebenszeichen) +
                             std::string(reinterpret_cast<const char*>(data + 2), size - 2) +
                             std::string(Positionstelegrammlaenge, '\n');
    e.zustand.Refkanal = refkanal;
    for (auto& status : e.zustand.Refstatus) {
        status = 0.0;
    }
    const auto vorher = e.zaehler.bytesReceived.load();
    for (std::size_t i = 0; i < rest.size(); i += stueck) {
        e.box.senden(std::string_view(rest).substr(i, stueck));
    }
    warteBis([&] { return e.zaehler.bytesReceived.load() >= vorher + rest.size(); },
             "the thread did not take in every byte");

    std::vector<Empfangsereignis> ereignisse;
    erwartung.einspeisen(rest, ereignisse);
    std::vector<std::string> erwarteteTelegramme;
    bool marke = false;
    for (const auto& ereignis : ereignisse) {
        if (const auto* daten = std::get_if<Positionsdaten>(&ereignis)) {
            erwarteteTelegramme.push_back(daten->text);
        }
        marke = marke || std::holds_alternative<Referenzmarke>(ereignis);
    }
    fuzz::require(e.abholen() == erwarteteTelegramme,
                  "the thread took other frames than the stream holds");
    for (int kanal = 1; kanal <= Kanalanzahl; ++kanal) {
        const bool gesetzt =
            e.zustand.Refstatus[static_cast<std::size_t>(kanal - 1)].load() == Referenzgefunden;
        const bool markenkanal = kanal == refkanal && kanal <= hoechsterReferenzkanal;
        fuzz::require(gesetzt == (markenkanal && marke),
                      "a reference mark was lost or went to the wrong channel");
    }
    return 0;
}
