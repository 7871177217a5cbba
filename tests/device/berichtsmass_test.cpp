#include "device/berichtsmass.h"

#include <gtest/gtest.h>

#include <vector>

namespace drehen {
namespace {

using namespace std::chrono_literals;
using std::chrono::microseconds;

struct Lesung {
    microseconds am; // since the first read
    std::size_t bytes;
    bool offen;         // the read ends within a record
    microseconds pause; // expected, to the microsecond
};

struct Fall {
    const char* name;
    int baud;
    std::vector<Lesung> lesungen;
};

TEST(Berichtsmass, SleepsThroughTheRestOfAReportItKnowsTheLengthOf) {
    // At 115200 baud a byte takes 86.8 µs: the rest of a report is due after its bytes and one
    // more, and 250 µs.
    const std::vector<Fall> faelle{
        {"whole reports at once, as USB adapters hand them over: never a pause",
         115200,
         {{0us, 20, false, 0us}, {40000us, 20, false, 0us}, {80000us, 20, false, 0us}}},
        {"the first report gathers by the size of its pieces, the next by its length",
         115200,
         {{0us, 1, true, 1000us},
          {1050us, 12, true, 0us},
          {1100us, 7, false, 1000us},
          {40000us, 1, true, 1986us},
          {42000us, 19, false, 0us}}},
        {"a report grown by a digit: the record cut off is waited for past the known length",
         115200,
         {{0us, 20, false, 0us}, {40000us, 20, true, 423us}, {40500us, 1, false, 0us}}},
        {"a report shorter than the last is waited for no longer than the last one's rest, and "
         "the next one is measured by it",
         115200,
         {{0us, 20, false, 0us},
          {40000us, 1, true, 1986us},
          {42000us, 14, false, 770us},
          {80000us, 1, true, 1552us}}},
        {"a slow line: the pause outlasts any gap yet the report stays one, and is cut short",
         9600,
         {{0us, 30, false, 0us},
          {100000us, 1, true, 10000us},
          {110050us, 10, true, 10000us},
          {120100us, 19, false, 0us}}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Berichtsmass mass;
        mass.zuruecksetzen(fall.baud);
        const auto beginn = Berichtsmass::Uhr::time_point{} + 1h;
        for (const auto& l : fall.lesungen) {
            const auto pause = mass.gelesen(l.bytes, beginn + l.am, l.offen);
            EXPECT_EQ(std::chrono::duration_cast<microseconds>(pause), l.pause)
                << "read at " << l.am.count() << " us";
        }
    }
}

} // namespace
} // namespace drehen
