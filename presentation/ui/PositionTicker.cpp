/*
 * Runs a window's tick whenever the sequencer reports a new position; if WatchPosition declines, a
 * repeating 10 ms timer drives it instead. TickAgain queues one extra tick. Start stops any
 * earlier watch and resets the count. Run ignores ticks that arrive after Stop.
 */
#include "presentation/ui/PositionTicker.h"

#include "core/Game.h"

#include <QMetaObject>

namespace polka {

PositionTicker::PositionTicker(Game& game, std::function<void()> tick) : game_(game), tick_(std::move(tick)) {
    connect(&timer_, &QTimer::timeout, this, [this] { Run(); });
}

PositionTicker::~PositionTicker() { Stop(); }

void PositionTicker::Start() {
    Stop();
    running_ = true;
    ticks_ = 0;
    watched_ = game_.dev.sequencer;
    // The callback may run on the sequencer's thread. posted_ makes sure only one queued tick is
    // pending, however many reports arrive before it runs.
    polling_ = !watched_->WatchPosition([this] {
        if (!posted_.exchange(true))
            QMetaObject::invokeMethod(this, [this] { posted_ = false; Run(); }, Qt::QueuedConnection);
    });
    if (polling_) {
        timer_.setSingleShot(false);
        timer_.start(kPollMs);
    }
    // Gives the first tick without waiting for a position change.
    TickAgain();
}

void PositionTicker::Stop() {
    if (!running_) return;
    running_ = false;
    // After this returns the sequencer calls nothing more; a tick already
    // posted finds the ticker stopped.
    watched_->WatchPosition({});
    watched_ = nullptr;
    timer_.stop();
}

void PositionTicker::TickAgain() {
    if (!running_) return;
    if (polling_) {
        QMetaObject::invokeMethod(this, [this] { Run(); }, Qt::QueuedConnection);
        return;
    }
    // When the sequencer reports its position, timer_ is used only as this zero-delay single shot.
    timer_.setSingleShot(true);
    timer_.start(0);
}

void PositionTicker::Run() {
    if (!running_) return;
    ++ticks_;
    tick_();
}

}  // namespace polka
