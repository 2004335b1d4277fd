/*
 * Implements the Clock on Qt: elapsed milliseconds since construction, local time split into
 * fields, and sleeps that wait inside a nested event loop.
 */
#include "app/EventLoopClock.h"

#include <QDateTime>
#include <QEventLoop>
#include <QTimer>

namespace dazeze::app {

EventLoopClock::EventLoopClock() { elapsed_.start(); }

void EventLoopClock::SleepMs(int milliseconds) {
    if (milliseconds <= 0) return;
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    // Input events are held back while timers and repaints still run, until the single-shot timer
    // quits the loop.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

std::int64_t EventLoopClock::NowMs() const { return elapsed_.elapsed(); }

LocalDateTime EventLoopClock::LocalNow() const {
    const QDateTime now = QDateTime::currentDateTime();
    return {now.date().year(), now.date().month(), now.date().day(),
            now.time().hour(), now.time().minute(), now.time().second()};
}

}  // namespace dazeze::app
