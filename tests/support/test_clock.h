#pragma once

#include "common/clock.h"

#include <vector>

namespace drehen::test {

// A clock whose time stands still unless a test moves it; pauses are recorded, not waited.
class TestClock final : public Clock {
public:
    explicit TestClock(QDateTime start = QDateTime(QDate(2026, 12, 15), QTime(8, 30, 0)))
        : now_(std::move(start)), ms_(now_.toMSecsSinceEpoch()) {}

    QDateTime now() const override { return now_; }
    qint64 msSeitEpoche() const override { return ms_; }
    void sleep(std::chrono::milliseconds duration) override;

    void advance(std::chrono::milliseconds duration);
    const std::vector<std::chrono::milliseconds>& pauses() const { return pauses_; }

private:
    QDateTime now_;
    qint64 ms_;
    std::vector<std::chrono::milliseconds> pauses_;
};

} // namespace drehen::test
