#include "device/berichtsmass.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace drehen {
namespace {

using namespace std::chrono_literals;
using std::chrono::microseconds;

// A read at `am` (none when `bytes` is 0), then what the next wait is to wait for.
struct Schritt {
    microseconds am; // since the start
    std::size_t bytes;
    bool offen; // the read ends within a record
    std::size_t wunschBytes;
    std::optional<microseconds> wunschBis; // none: no time limit
};

struct Fall {
    const char* name;
    int baud;
    std::vector<Schritt> schritte;
};

TEST(Berichtsmass, WaitsForWholeReportsOnceItKnowsTheirLengthAndPace) {
    // At 115200 baud a byte takes 86.8 µs: the rest of a report is due after its bytes and one
    // more, and 250 µs; a report 3 ms past its due time.
    const std::vector<Fall> faelle{
        {"whole reports at once: from the third on, one wake-up a report",
         115200,
         {{0us, 20, false, 1, {}},
          {40000us, 20, false, 1, {}},
          {80000us, 20, false, 20, 123000us},
          {123000us, 0, false, 1, {}}}},
        {"a report in pieces: the rest is waited for as a whole once the length is known",
         115200,
         {{0us, 1, true, 1, {}},
          {100us, 19, false, 1, {}},
          {40000us, 1, true, 19, 41986us},
          {41900us, 19, false, 1, {}},
          {80000us, 1, true, 19, 81986us},
          {81900us, 19, false, 20, 124900us}}},
        {"a report grown by a digit: the record cut off is waited for past the known length",
         115200,
         {{0us, 20, false, 1, {}}, {40000us, 20, true, 1, 40423us}, {40300us, 1, false, 1, {}}}},
        {"a report shorter than the last: read when its rest is due, and the next one by it",
         115200,
         {{0us, 20, false, 1, {}},
          {40000us, 15, false, 5, 40770us},
          {40771us, 0, false, 1, {}},
          {80000us, 1, true, 14, 81552us}}},
        {"a slow line: the rest waited for at most 10 ms at a time, and the report stays one",
         9600,
         {{0us, 30, false, 1, {}},
          {100000us, 1, true, 29, 110000us},
          {110050us, 10, true, 19, 120050us},
          {120100us, 19, false, 1, {}}}},
        {"reports a second apart are not waited for whole",
         115200,
         {{0us, 20, false, 1, {}}, {1000000us, 20, false, 1, {}}, {2000000us, 20, false, 1, {}}}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Berichtsmass mass;
        mass.zuruecksetzen(fall.baud);
        const auto beginn = Berichtsmass::Uhr::time_point{} + 1h;
        for (const auto& s : fall.schritte) {
            if (s.bytes > 0) {
                mass.gelesen(s.bytes, beginn + s.am, s.offen);
            }
            const Lesewunsch w = mass.wunsch(beginn + s.am);
            EXPECT_EQ(w.bytes, s.wunschBytes) << "at " << s.am.count() << " us";
            const auto bis =
                w.bis == Lesewunsch{}.bis
                    ? std::nullopt
                    : std::optional(std::chrono::duration_cast<microseconds>(w.bis - beginn));
            EXPECT_EQ(bis, s.wunschBis) << "at " << s.am.count() << " us";
        }
    }
}

} // namespace
} // namespace drehen
