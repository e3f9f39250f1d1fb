#pragma once
// The devices the game talks to, each behind a small interface so that the
// logic runs headless and tests can watch what it asks for.

#include <QString>
#include <cstdint>
#include <functional>

namespace polka {

// The MIDI sequencer: a file name, four commands, a mode and a position.
class Sequencer {
public:
    static constexpr int kModeNotOpen = 524;
    static constexpr int kModeStopped = 525;  // also: played to its end, or opened and not played
    static constexpr int kModePlaying = 526;

    virtual ~Sequencer() = default;
    virtual void SetFileName(const QString& path) = 0;
    virtual QString FileName() const = 0;
    virtual void Open() = 0;   // at position 0; a failure leaves it not open, silently
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void Close() = 0;
    virtual int Mode() const = 0;
    // Position of the open tune in sixteenth notes, 0 when nothing is open,
    // capped at the tune's end.
    virtual long Position() const = 0;
    // Calls notify whenever Position() changes, possibly on another thread
    // and while the sequencer is busy: notify must only pass the news on. An
    // empty notify ends the calls. False when the sequencer cannot tell, and
    // the position must then be polled.
    virtual bool WatchPosition(std::function<void()> notify) {
        (void)notify;
        return false;
    }
};

// The WAV channel: one sound at a time.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Returns at once; loops until the next call replaces it. A missing file is silent.
    virtual void PlayLooping(const QString& path) = 0;
    // Plays once and returns when the sound has ended (replacing any other sound).
    virtual void PlayOnceAndWait(const QString& path) = 0;
};

// Message boxes with an OK button and no icon.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual void Show(const QString& text, const QString& title) = 0;
    // The same with the stop icon (an unreadable video).
    virtual void ShowStop(const QString& text, const QString& title) { Show(text, title); }
};

// The system's millisecond tick.
class TickClock {
public:
    virtual ~TickClock() = default;
    virtual std::uint32_t GetTickCount() const = 0;
};

// The frame window as the logic sees it: its screens, which ending a mode
// unloads in a fixed order, and its menu bar, which shows MenuState.
class Frame {
public:
    virtual ~Frame() = default;
    virtual void UnloadScreens() = 0;
    virtual void MenusChanged() = 0;
};

}  // namespace polka
