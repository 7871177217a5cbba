#pragma once

#include "common/clock.h"

#include <chrono>

namespace drehen::test {

// A clock whose time stands still unless a test moves it.
class TestClock final : public Clock {
public:
    explicit TestClock(QDateTime start = QDateTime(QDate(2026, 12, 15), QTime(8, 30, 0)))
        : now_(std::move(start)), ms_(now_.toMSecsSinceEpoch()) {}

    QDateTime now() const override { return now_; }
    qint64 msSeitEpoche() const override { return ms_; }

    void advance(std::chrono::milliseconds duration);

private:
    QDateTime now_;
    qint64 ms_;
};

} // namespace drehen::test
