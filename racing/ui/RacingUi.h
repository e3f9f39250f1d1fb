#pragma once
// A race from its set-up to the finishing board, as the training career, the
// private race and the replay call it.

#include "core/ui/ScreenWindow.h"

#include <functional>

namespace polka {

class Game;

// Puts the filled field on its start grid, shows frmRACE with the first frame
// and "START", starts a race tune and shows the race card. Needs all eight
// runners' values, bytDISTANCE, bytSTRAIGHT, strRACENAME and strNAME (and
// bytGRADE in training).
void SetUpRace(Ui ui);

// "START": arms a recording when the card asks for one (and stops here if
// its title is refused), applies Dawdles, plays "race1.wav", hides the button
// and, in a career or private race, shrinks the card to its list.
void StartRace(Ui ui);

// The eighth runner is placed: silence, "stop.wav", the race window closes,
// and the finishing board shows the places and both times.
void EndRace(Ui ui);

// "OK!" on the board: closes the card and the board, then books the result
// in training or ends a private race or a replay.
void CloseResultBoard(Ui ui);

// The video recording's side of a race; does nothing until one is attached.
class RaceRecorder {
public:
    virtual ~RaceRecorder() = default;
    // At "START", in a career or private race with the card's box ticked:
    // checks the title, builds the header and sets bytVTRREC. False when the
    // title is refused: the race then stays unstarted.
    virtual bool Arm(Ui) { return true; }
    // After each drawn step while bytVTRREC is 1.
    virtual void RecordFrame(Game&) {}
    // At the race end while bytVTRREC is 1, after the board's times are set.
    virtual void Finish(Ui) {}
};
void SetRaceRecorder(RaceRecorder* recorder);  // null: none
RaceRecorder& RecorderOf();

// What "OK!" does after a career race (the career's bookkeeping). Until it
// is set, the board closes and nothing further happens.
void SetBookRaceResult(std::function<void(Game&)> book);

}  // namespace polka
