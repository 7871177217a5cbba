#include "device/berichtsmass.h"

#include <algorithm>

namespace drehen {

namespace {

using namespace std::chrono_literals;

constexpr int BitsJeZeichen = 10;
// A quiet line this long, and at least three characters' time, ends a report.
constexpr auto Mindestluecke = 2ms;
// Past the time the rest of a report needs on the line: the sender's timing and ours are not
// exact.
constexpr auto Restzugabe = 250us;
// A value waits for the rest of its report at most about one cycle.
constexpr auto Hoechstpause = 10ms;
// Before the first whole report, a read this small is given a moment to gather.
constexpr std::size_t Sammelschwelle = 8;
constexpr auto Sammelpause = 1ms;

} // namespace

void Berichtsmass::zuruecksetzen(int baud) {
    *this = {};
    baud_ = baud;
}

Berichtsmass::Uhr::duration Berichtsmass::gelesen(std::size_t bytes, Uhr::time_point jetzt,
                                                  bool offen) {
    const auto zeichen = std::chrono::duration_cast<Uhr::duration>(
        std::chrono::duration<double>(BitsJeZeichen / static_cast<double>(std::max(baud_, 1))));
    if (jetzt - ruheAb_ > std::max<Uhr::duration>(Mindestluecke, 3 * zeichen)) {
        erwartet_ = bisher_ > 0 ? bisher_ : erwartet_;
        bisher_ = 0;
    }
    bisher_ += bytes;
    Uhr::duration pause{};
    if (erwartet_ == 0) {
        pause = bytes < Sammelschwelle ? Uhr::duration(Sammelpause) : Uhr::duration{};
    } else if (bisher_ < erwartet_ || offen) {
        // One byte more than the rest: a report grown by a digit is then whole too.
        const std::size_t rest = erwartet_ > bisher_ ? erwartet_ - bisher_ : 1;
        pause = std::min<Uhr::duration>(zeichen * static_cast<Uhr::rep>(rest + 1) + Restzugabe,
                                        Hoechstpause);
    }
    ruheAb_ = jetzt + pause;
    return pause;
}

} // namespace drehen
