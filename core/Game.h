#pragma once
// The one game-state object: every program-wide record of the game and the
// devices it talks to. Tests create a fresh one with fakes (core/testing/Fakes.h).

#include "career/CareerState.h"
#include "core/Devices.h"
#include "core/GameState.h"
#include "core/Rnd.h"
#include "core/SireTable.h"
#include "presentation/PresentationState.h"
#include "racing/RacingState.h"

#include <QString>

namespace polka {

inline const QString kMessageTitle = QStringLiteral("ポルカリーナ2");

struct Devices {
    Rnd* rnd = nullptr;
    Sequencer* sequencer = nullptr;
    SoundPlayer* sound = nullptr;
    MessageBoxes* messages = nullptr;
    TickClock* clock = nullptr;
    Frame* frame = nullptr;
};

class Game {
public:
    explicit Game(const Devices& devices) : dev(devices) {}
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    CoreState core;
    MouseRecord mouse;
    HomeDam home;
    RaceInfo race;
    SireTable sires;
    MenuState menu;
    RacingState racing;
    CareerState career;
    PresentationState presentation;

    Devices dev;

    // One draw of the game's random source, uniform in [0, 1).
    double Rnd() { return dev.rnd->Next(); }
    // A message box with OK only and no icon.
    void Message(const QString& text, const QString& title = kMessageTitle) {
        dev.messages->Show(text, title);
    }
    // A file of the program folder.
    QString PathOf(const QString& name) const { return core.strPATH + name; }
};

}  // namespace polka
