#pragma once
// Music (one MIDI tune at a time through the sequencer) and sound effects.

#include <QString>

namespace polka {

class Game;

// Starts strPATH & name from its beginning, looping while music is on; an empty
// name only closes the sequencer. File names match without regard to case.
void PlayMusic(Game& game, const QString& name);

// Plays strPATH & name asynchronously, looping until the next sound replaces it.
void PlayWave(Game& game, const QString& name);

// Plays strPATH & name once and returns when it has ended.
void PlayWaveAndWait(Game& game, const QString& name);

// The sequencer's status notification, about once a second: restarts a
// stopped tune from its beginning while music is on.
void OnSequencerStatus(Game& game);

// The menu items "あり" and "なし".
void ChooseMusicOn(Game& game);
void ChooseMusicOff(Game& game);

}  // namespace polka
