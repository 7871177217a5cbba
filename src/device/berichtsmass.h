#pragma once

// A line that hands a report over a byte or two at a time would wake the receive thread for each
// piece. Knowing how long the last reports were and how far apart, the thread can wait for a whole
// report at once: one wake-up a report, two when it comes in pieces, and never a value held back
// longer than a few milliseconds past the moment its report was due.

#include <chrono>
#include <cstddef>
#include <optional>

namespace drehen {

// What a wait waits for: this many bytes, or whatever is there by `bis`.
struct Lesewunsch {
    std::size_t bytes = 1;
    std::chrono::steady_clock::time_point bis = std::chrono::steady_clock::time_point::max();
    bool operator==(const Lesewunsch&) const = default;
};

class Berichtsmass {
public:
    using Uhr = std::chrono::steady_clock;

    // A line of `baud`; nothing known about its reports yet.
    void zuruecksetzen(int baud);
    // A read of `bytes` at `jetzt`; `offen`: its last record is not yet whole.
    void gelesen(std::size_t bytes, Uhr::time_point jetzt, bool offen);
    Lesewunsch wunsch(Uhr::time_point jetzt) const;

private:
    Uhr::duration zeichenzeit() const;
    bool ganz() const { return erwartet_ > 0 && bisher_ >= erwartet_ && !offen_; }
    void beenden(Uhr::time_point jetzt);
    Lesewunsch restwunsch() const;

    int baud_ = 0;
    std::size_t bisher_ = 0;   // bytes of the report on its way
    std::size_t erwartet_ = 0; // bytes of the last whole report
    bool offen_ = false;
    bool beendet_ = false; // the report on its way is whole
    Uhr::time_point letzteLesung_{};
    std::optional<Uhr::time_point> ende_; // when the last whole report was read
    std::optional<Uhr::duration> periode_;
};

} // namespace drehen
