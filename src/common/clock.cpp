#include "common/clock.h"

#include <thread>

namespace drehen {

QDateTime SystemClock::now() const {
    return QDateTime::currentDateTime();
}

qint64 SystemClock::msSeitEpoche() const {
    return QDateTime::currentMSecsSinceEpoch();
}

void SystemClock::sleep(std::chrono::milliseconds duration) {
    std::this_thread::sleep_for(duration);
}

} // namespace drehen
