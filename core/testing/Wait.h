#pragma once
// Waiting in tests for something the program does in its own time: on a busy
// machine that time has no bound, so a test waits for the condition itself.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <functional>

namespace polka::testing {

// Runs this thread's events until done holds; false if it still fails after
// many seconds, which even a busy machine never needs.
inline bool WaitUntil(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(20000);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    return true;
}

}  // namespace polka::testing
