#include "core/Mode.h"

#include "core/Game.h"
#include "core/Music.h"
#include "core/SaveFiles.h"
#include "core/Settings.h"

namespace polka {

namespace {

void MenusChanged(Game& game) {
    if (game.dev.frame) game.dev.frame->MenusChanged();
}

}  // namespace

void EnterModeMenus(Game& game, ModeEntry entry) {
    MenuState& m = game.menu;
    switch (entry) {
        case ModeEntry::NewTraining:
        case ModeEntry::ContinueTraining: game.core.bytMODE = kModeTraining; break;
        case ModeEntry::PrivateRace: game.core.bytMODE = kModePrivateRace; break;
        case ModeEntry::Demo: game.core.bytMODE = kModeDemo; break;
        case ModeEntry::VideoReplay: game.core.bytMODE = kModeVideoReplay; break;
        case ModeEntry::MusicRoom: game.core.bytMODE = kModeMusicRoom; break;
    }
    // Every entry closes the door to the other modes; only ending the mode reopens it.
    m.mnuNEW = m.mnuLOAD = m.mnuPRIVATE = m.mnuDEMO = m.mnuVIDEO = m.mnuLIVE = false;
    m.mnuRESET = true;
    // A continued career has a named mouse at once; a new one gets it at naming.
    m.mnuDATA = entry == ModeEntry::ContinueTraining;
    // The demo and the music room force music on while they run.
    if (entry == ModeEntry::Demo || entry == ModeEntry::MusicRoom) m.mnuMUSIC = false;
    MenusChanged(game);
}

void CloseAllFiles(Game& game) {
    game.racing.replay.Close();  // the replay keeps its video open until here
}

void EndMode(Game& game) {
    if (game.core.bytMODE == kModeDemo || game.core.bytMODE == kModeMusicRoom)
        LoadMusicSetting(game);
    game.core.bytMODE = kModeIdle;
    game.career.bytMATING = 0;

    MenuState& m = game.menu;
    m.mnuGAME = m.mnuNEW = m.mnuLOAD = m.mnuPRIVATE = m.mnuDEMO = m.mnuVIDEO = m.mnuLIVE = true;
    m.mnuEXIT = m.mnuKETO = m.mnuKAKO = m.mnuMUSIC = true;
    m.mnuRESET = m.mnuDATA = false;
    MenusChanged(game);

    if (game.dev.frame) game.dev.frame->UnloadScreens();
    CloseAllFiles(game);
    PlayMusic(game, QStringLiteral("mode0.mid"));
}

void OnGameMenuOpened(Game& game) {
    if (game.core.bytMODE != kModeIdle) return;
    const bool saved = PromoFileExists(game);
    if (game.menu.mnuLOAD != saved) {
        game.menu.mnuLOAD = saved;
        MenusChanged(game);
    }
}

void CloseProgram(Game& game) {
    EndMode(game);
    SaveMusicSetting(game);
    CloseAllFiles(game);
    // The menu tune EndMode started goes with the sequencer.
    if (game.dev.sequencer) game.dev.sequencer->Close();
}

}  // namespace polka
