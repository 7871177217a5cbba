#include "common/clock.h"

namespace drehen {

QDateTime SystemClock::now() const {
    return QDateTime::currentDateTime();
}

qint64 SystemClock::msSeitEpoche() const {
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace drehen
