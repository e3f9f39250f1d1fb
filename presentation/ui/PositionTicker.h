#pragma once
// The beat of the windows that follow the tune's position (the demo and the
// music room). Their timers would read the position every few milliseconds
// although it changes only every sixteenth note; this runs their tick when
// the sequencer reports a new position, and again at once when a tick has
// more to do at the same position. A sequencer that cannot report one is
// polled instead.

#include <QObject>
#include <QTimer>
#include <atomic>
#include <functional>

namespace polka {

class Game;
class Sequencer;

class PositionTicker final : public QObject {
public:
    // The poll interval for a sequencer that cannot report its position:
    // far shorter than a sixteenth note of any tune, so no position is missed.
    static constexpr int kPollMs = 10;

    PositionTicker(Game& game, std::function<void()> tick);
    ~PositionTicker() override;

    // Starts following the position of the game's sequencer, with a first
    // tick as soon as the event loop is free.
    void Start();
    void Stop();
    bool Running() const { return running_; }
    // One more tick as soon as the event loop is free.
    void TickAgain();
    // Ticks run since the start, for watching the beat.
    long Ticks() const { return ticks_; }

private:
    void Run();

    Game& game_;
    Sequencer* watched_ = nullptr;
    std::function<void()> tick_;
    QTimer timer_;
    bool running_ = false;
    bool polling_ = false;
    long ticks_ = 0;
    // A tick already on its way from the sequencer's thread: later news joins it.
    std::atomic<bool> posted_{false};
};

}  // namespace polka
