#pragma once
// Game modes: the menu states of each mode entry, and the way back to idle.

#include "core/GameState.h"

namespace polka {

class Game;

// Which mode command is being entered; each has its own menu column.
enum class ModeEntry {
    NewTraining,       // 育成モードはじめから
    ContinueTraining,  // 育成モードつづきから
    PrivateRace,
    Demo,
    VideoReplay,
    MusicRoom,
};

// Sets bytMODE for the entry, then the menu items of its column.
void EnterModeMenus(Game& game, ModeEntry entry);

// Returns from any mode to idle: restores the saved music choice after the demo
// or the music room, clears the mode and the mating flag, sets the idle menus,
// unloads every screen, closes every file and starts the menu tune.
// Safe in any state, also twice in a row.
void EndMode(Game& game);

// The ゲーム menu opens: in idle, "育成モードつづきから" follows whether a
// training save can be opened.
void OnGameMenuOpened(Game& game);

// Closing the frame, after its screens have unloaded: ends the mode and keeps
// the music choice in the settings file.
void CloseProgram(Game& game);

// Closes the files a mode may keep open (the replay's video file).
void CloseAllFiles(Game& game);

}  // namespace polka
