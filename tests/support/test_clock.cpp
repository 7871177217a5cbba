#include "support/test_clock.h"

namespace drehen::test {

void TestClock::sleep(std::chrono::milliseconds duration) {
    pauses_.push_back(duration);
    advance(duration);
}

void TestClock::advance(std::chrono::milliseconds duration) {
    now_ = now_.addMSecs(duration.count());
    ms_ = now_.toMSecsSinceEpoch();
}

} // namespace drehen::test
