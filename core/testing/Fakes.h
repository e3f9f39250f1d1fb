#pragma once
// Fakes of every device, and a Game wired to them, for headless tests.

#include "core/Game.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace polka::testing {

// Follows the sequencer's modes; a file opens when it exists on disk.
class FakeSequencer final : public Sequencer {
public:
    void SetFileName(const QString& path) override { file_ = path; log.push_back("FileName " + path); }
    QString FileName() const override { return file_; }
    void Open() override {
        log.push_back("Open");
        mode_ = QFileInfo::exists(file_) ? kModeStopped : kModeNotOpen;
        Move(0);
    }
    void Play() override {
        log.push_back("Play");
        if (mode_ == kModeStopped) mode_ = kModePlaying;
    }
    void Stop() override {
        log.push_back("Stop");
        if (mode_ == kModePlaying) mode_ = kModeStopped;
    }
    void Close() override {
        log.push_back("Close");
        mode_ = kModeNotOpen;
        Move(0);
    }
    int Mode() const override { return mode_; }
    long Position() const override { return position_; }
    // Tells at once, as the real one tells from its own thread.
    bool WatchPosition(std::function<void()> notify) override {
        notify_ = std::move(notify);
        return watchable;
    }

    // Test controls.
    void PlayTo(long position) { Move(position); }
    bool watchable = true;  // false: a sequencer that must be polled
    void Finish() { if (mode_ == kModePlaying) mode_ = kModeStopped; }

    QStringList log;

private:
    void Move(long position) {
        if (position == position_) return;
        position_ = position;
        if (notify_ && watchable) notify_();
    }

    QString file_;
    int mode_ = kModeNotOpen;
    long position_ = 0;
    std::function<void()> notify_;
};

class FakeSound final : public SoundPlayer {
public:
    void PlayLooping(const QString& path) override { log.push_back("loop " + QFileInfo(path).fileName()); }
    void PlayOnceAndWait(const QString& path) override { log.push_back("once " + QFileInfo(path).fileName()); }
    QStringList log;
};

class FakeMessages final : public MessageBoxes {
public:
    void Show(const QString& text, const QString& title) override {
        texts.push_back(text);
        titles.push_back(title);
    }
    void ShowStop(const QString& text, const QString& title) override {
        Show(text, title);
        stops.push_back(text);
    }
    QStringList texts;
    QStringList titles;
    QStringList stops;  // the texts shown with the stop icon
};

class FakeClock final : public TickClock {
public:
    std::uint32_t GetTickCount() const override { return now; }
    std::uint32_t now = 0;
};

class FakeFrame final : public Frame {
public:
    void UnloadScreens() override { ++unloads; }
    void MenusChanged() override { ++menuChanges; }
    int unloads = 0;
    int menuChanges = 0;
};

// A Game with every device faked and its program folder in a fresh temporary
// directory (with "Private" and "Vtr"), removed when the harness goes.
struct GameHarness {
    GameHarness() {
        dir = std::make_unique<QTemporaryDir>();
        QDir(dir->path()).mkdir("Private");
        QDir(dir->path()).mkdir("Vtr");
        game = std::make_unique<Game>(Devices{&rnd, &sequencer, &sound, &messages, &clock, &frame});
        game->core.strPATH = dir->path() + "/";
    }
    QString Path(const QString& name) const { return game->PathOf(name); }

    ScriptedRnd rnd;
    FakeSequencer sequencer;
    FakeSound sound;
    FakeMessages messages;
    FakeClock clock;
    FakeFrame frame;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<Game> game;
};

}  // namespace polka::testing
