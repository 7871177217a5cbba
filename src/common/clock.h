#pragma once

#include <QDateTime>

namespace drehen {

// The time of day; tests replace it so that it stands still.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // The same instant as now(), without the local time zone's work: cheap enough for every
    // cycle.
    virtual qint64 msSeitEpoche() const { return now().toMSecsSinceEpoch(); }
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override;
    qint64 msSeitEpoche() const override;
};

} // namespace drehen
