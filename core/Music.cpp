#include "core/Music.h"

#include "core/FileLookup.h"
#include "core/Game.h"

namespace polka {

namespace {

void MarksChanged(Game& game) {
    if (game.dev.frame) game.dev.frame->MenusChanged();
}

}  // namespace

void PlayMusic(Game& game, const QString& name) {
    Sequencer& seq = *game.dev.sequencer;
    if (name.isEmpty()) {
        seq.Close();
        return;
    }
    // The sequencer reports positions in its own unit (sixteenth notes), so
    // there is no time format to choose before the stop.
    seq.Stop();
    seq.Close();
    seq.SetFileName(PathNoCase(game.core.strPATH, name));
    seq.Open();
    if (game.core.bytMUSICOFF == 0) seq.Play();
}

void PlayWave(Game& game, const QString& name) {
    game.dev.sound->PlayLooping(PathNoCase(game.core.strPATH, name));
}

void PlayWaveAndWait(Game& game, const QString& name) {
    game.dev.sound->PlayOnceAndWait(PathNoCase(game.core.strPATH, name));
}

void OnSequencerStatus(Game& game) {
    Sequencer& seq = *game.dev.sequencer;
    if (seq.Mode() != Sequencer::kModeStopped || game.core.bytMUSICOFF != 0) return;
    // Same file name: the tune starts again from its beginning.
    seq.Stop();
    seq.Close();
    seq.Open();
    seq.Play();
}

void ChooseMusicOn(Game& game) {
    game.menu.checkMUSICON = true;
    game.menu.checkMUSICOFF = false;
    game.core.bytMUSICOFF = 0;
    MarksChanged(game);
}

void ChooseMusicOff(Game& game) {
    game.menu.checkMUSICON = false;
    game.menu.checkMUSICOFF = true;
    game.core.bytMUSICOFF = 1;
    MarksChanged(game);
    game.dev.sequencer->Stop();
}

}  // namespace polka
