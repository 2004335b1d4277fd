#pragma once
// The program's clock: while it sleeps, the (disabled) windows keep painting
// and timers keep running, but no click gets through.

#include <QElapsedTimer>

#include "link/Clock.h"

namespace dazeze::app {

class EventLoopClock : public Clock {
public:
    EventLoopClock();
    void SleepMs(int milliseconds) override;
    std::int64_t NowMs() const override;
    LocalDateTime LocalNow() const override;

private:
    QElapsedTimer elapsed_;
};

}  // namespace dazeze::app
