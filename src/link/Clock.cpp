/*
 * Implements the real clock on the steady clock and local time, and the virtual clock, whose count
 * moves only through sleeps and explicit advances.
 */
#include "link/Clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace dazeze {

void SystemClock::SleepMs(int milliseconds) {
    // Zero or negative sleeps return at once.
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::int64_t SystemClock::NowMs() const {
    using namespace std::chrono;
    // Steady clock, so wall-clock changes never move this count.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

LocalDateTime SystemClock::LocalNow() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour, local.tm_min, local.tm_sec};
}

void VirtualClock::SleepMs(int milliseconds) {
    // Every call is counted, even one that sleeps for zero or less.
    ++sleepCount_;
    if (milliseconds <= 0) return;
    nowMs_ += milliseconds;
    sleptMs_ += milliseconds;
}

LocalDateTime VirtualClock::LocalNow() const {
    std::tm t{};
    t.tm_year = start_.year - 1900;
    t.tm_mon = start_.month - 1;
    t.tm_mday = start_.day;
    t.tm_hour = start_.hour;
    t.tm_min = start_.minute;
    // Elapsed whole seconds are added to the seconds field alone: starting at 09:00:00 with 90500
    // ms elapsed gives tm_sec 90.
    t.tm_sec = start_.second + static_cast<int>((nowMs_ - startMs_) / 1000);
    // Normalisation carries the overflow, so that 90 seconds becomes 09:01:30.
    timegm(&t);  // normalises the fields; no time zone involved
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

}  // namespace dazeze
