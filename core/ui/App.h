#pragma once
// The running program: its devices, its state and its frame window.

#include "core/Game.h"
#include "core/ui/FrameWindow.h"
#include "core/ui/QtDevices.h"

#include <QString>
#include <QTimer>
#include <memory>

namespace polka {

class AudioSystem;

struct AppOptions {
    QString programFolder;   // the folder of the executable
    QString soundFont;       // the SoundFont the sequencer plays with
};

class App {
public:
    explicit App(const AppOptions& options);
    ~App();

    // Start-up in the game's order, ending idle with the menu tune.
    void StartProgram();

    Game& game() { return *game_; }
    FrameWindow& frame() { return *frame_; }

private:
    AppOptions options_;
    SeededRnd rnd_;
    ElapsedTickClock clock_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<Game> game_;
    std::unique_ptr<FrameWindow> frame_;
    std::unique_ptr<QtMessageBoxes> messages_;
    QTimer sequencerStatus_;  // the sequencer's status notification, once a second
};

}  // namespace polka
