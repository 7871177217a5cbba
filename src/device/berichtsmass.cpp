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
// The rest of a report is waited for at most about one cycle.
constexpr auto Hoechstrest = 10ms;
// A report is waited for whole this long past the moment it was due; a shorter one is read then.
constexpr auto Spielraum = 3ms;
// Reports further apart than this wake the thread at their first byte, as unknown ones do.
constexpr auto Hoechstperiode = 500ms;

} // namespace

void Berichtsmass::zuruecksetzen(int baud) {
    *this = {};
    baud_ = baud;
}

Berichtsmass::Uhr::duration Berichtsmass::zeichenzeit() const {
    return std::chrono::duration_cast<Uhr::duration>(
        std::chrono::duration<double>(BitsJeZeichen / static_cast<double>(std::max(baud_, 1))));
}

void Berichtsmass::gelesen(std::size_t bytes, Uhr::time_point jetzt, bool offen) {
    // A wait for the rest of a report ends by its time at the latest: a read after it and a
    // quiet line's gap begins the next report.
    const auto ruheAb = std::max(letzteLesung_, restwunsch().bis);
    if (jetzt - ruheAb > std::max<Uhr::duration>(Mindestluecke, 3 * zeichenzeit())) {
        erwartet_ = bisher_ > 0 ? bisher_ : erwartet_;
        bisher_ = 0;
        beendet_ = false;
    }
    bisher_ += bytes;
    offen_ = offen;
    letzteLesung_ = jetzt;
    if (ganz() && !beendet_) {
        beenden(jetzt);
    }
}

void Berichtsmass::beenden(Uhr::time_point jetzt) {
    beendet_ = true;
    periode_ = ende_ ? std::optional(jetzt - *ende_) : std::nullopt;
    ende_ = jetzt;
}

// The rest of the report on its way, from the last read on.
Lesewunsch Berichtsmass::restwunsch() const {
    if (erwartet_ == 0 || ganz() || bisher_ == 0) {
        return {1, letzteLesung_};
    }
    const std::size_t rest = erwartet_ > bisher_ ? erwartet_ - bisher_ : 1;
    const auto zeit = zeichenzeit() * static_cast<Uhr::rep>(rest + 1) + Restzugabe;
    return {rest, letzteLesung_ + std::min<Uhr::duration>(zeit, Hoechstrest)};
}

Lesewunsch Berichtsmass::wunsch(Uhr::time_point jetzt) const {
    Lesewunsch w;
    if (!ganz()) {
        w = restwunsch();
    } else if (periode_ && *periode_ <= Hoechstperiode) {
        w = {erwartet_, *ende_ + *periode_ + Spielraum};
    }
    return jetzt < w.bis ? w : Lesewunsch{};
}

} // namespace drehen
