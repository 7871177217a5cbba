#pragma once

// A line that hands a report over a byte or two at a time would wake the receive thread for each
// piece. Knowing how long the last report was, the thread sleeps through the rest of one once its
// first bytes are in: two wake-ups a report, and a value held back no longer than its report
// takes on the line.

#include <chrono>
#include <cstddef>

namespace drehen {

class Berichtsmass {
public:
    using Uhr = std::chrono::steady_clock;

    // A line of `baud`; nothing known about its reports yet.
    void zuruecksetzen(int baud);
    // Notes a read of `bytes` at `jetzt` (`offen`: its last record is not yet whole) and answers
    // how long the rest of its report takes to arrive; zero when it should be whole.
    Uhr::duration gelesen(std::size_t bytes, Uhr::time_point jetzt, bool offen);

private:
    int baud_ = 0;
    std::size_t bisher_ = 0;   // bytes of the report on its way
    std::size_t erwartet_ = 0; // bytes of the last whole report
    Uhr::time_point ruheAb_{}; // the last read and the pause it asked for
};

} // namespace drehen
