#pragma once
// Time as the program sees it: millisecond sleeps, a monotonic millisecond
// count and the local date and time. The window's clock keeps repainting while
// it sleeps; tests and the virtual printer share a virtual one.

#include <cstdint>

namespace dazeze {

struct LocalDateTime {
    int year = 2000;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual void SleepMs(int milliseconds) = 0;
    virtual std::int64_t NowMs() const = 0;
    virtual LocalDateTime LocalNow() const = 0;
};

// A clock for machines without a window: sleeps for real.
class SystemClock : public Clock {
public:
    void SleepMs(int milliseconds) override;
    std::int64_t NowMs() const override;
    LocalDateTime LocalNow() const override;
};

// Advances only when someone sleeps on it, so long printer cycles finish at
// once. The time of day starts at `start` and moves with the same count.
class VirtualClock : public Clock {
public:
    explicit VirtualClock(LocalDateTime start = {2026, 1, 1, 9, 0, 0}) : start_(start) {}
    void SleepMs(int milliseconds) override;
    std::int64_t NowMs() const override { return nowMs_; }
    LocalDateTime LocalNow() const override;
    void Advance(std::int64_t milliseconds) { nowMs_ += milliseconds; }
    // Sets the time of day from now on; it moves on with the count as before.
    void SetLocalNow(LocalDateTime now) {
        start_ = now;
        startMs_ = nowMs_;
    }
    // Total time slept, for tests that check the waits.
    std::int64_t SleptMs() const { return sleptMs_; }
    int SleepCount() const { return sleepCount_; }

private:
    LocalDateTime start_;
    std::int64_t startMs_ = 0;  // the count at which the time of day was start_
    std::int64_t nowMs_ = 0;
    std::int64_t sleptMs_ = 0;
    int sleepCount_ = 0;
};

}  // namespace dazeze
