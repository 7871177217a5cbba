#pragma once

// What the diagnostics window shows of the serial line: read from the receive thread's counters
// whenever the window asks, so that nothing is gathered for it while it is closed.

#include "device/geraeteleser.h"
#include "device/geraetewahl.h"

#include <QString>
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

namespace drehen {

// The bytes of the line shown: characters as they are, the rest as \r, \n, \t or \xHH; a new
// line follows each \n, so that an adapter's reports stand one a line.
QString lesbar(std::string_view bytes);

// How many of the last bytes of the line the window shows.
inline constexpr std::size_t Diagnosezeichen = 200;

struct Diagnosekanal {
    QString name;                    // the adapter's letter, or the channel's number
    std::optional<double> roh;       // the count as received; none before the first report
    std::optional<double> jeSekunde; // reports a second, once half a second has been watched
    std::optional<std::chrono::milliseconds> alter; // since the last report
};

struct Diagnosestand {
    QString geraetepfad; // empty while no port is open
    Geraeteart art = Geraeteart::Selvane;
    int baud = 0;
    std::uint64_t bytes = 0;
    std::optional<std::uint64_t> ungueltig; // adapters only: a box's fill bytes are no fault
    std::array<Diagnosekanal, Achsanzahl> kanaele{};
    QString zeile;
};

// The rates are the reports counted between the window's looks, over the last two seconds.
class Diagnosemessung {
public:
    Diagnosestand messen(const ReceiveCounters& zaehler, const QString& geraetepfad,
                         const Geraetewahl& wahl, Zeitpunkt jetzt);

private:
    struct Probe {
        Zeitpunkt zeit;
        std::array<std::uint64_t, Achsanzahl> berichte{};
    };
    std::deque<Probe> proben_;
};

} // namespace drehen
