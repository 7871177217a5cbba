#include "support/test_clock.h"

namespace drehen::test {

void TestClock::advance(std::chrono::milliseconds duration) {
    now_ = now_.addMSecs(duration.count());
    ms_ = now_.toMSecsSinceEpoch();
}

} // namespace drehen::test
