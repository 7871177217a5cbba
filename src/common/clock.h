#pragma once

#include <QDateTime>
#include <chrono>

namespace drehen {

// Time and the program's fixed pauses; tests replace it so nothing waits on the wall clock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // The same instant as now(), without the local time zone's work: cheap enough for every
    // cycle.
    virtual qint64 msSeitEpoche() const { return now().toMSecsSinceEpoch(); }
    virtual void sleep(std::chrono::milliseconds duration) = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override;
    qint64 msSeitEpoche() const override;
    void sleep(std::chrono::milliseconds duration) override;
};

} // namespace drehen
