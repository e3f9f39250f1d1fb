#pragma once
// The window side of race videos: the recording of a race shown in the race
// window, and the replay of a chosen video through the race window, the race
// card and the finishing board.

#include "core/ui/ScreenWindow.h"
#include "racing/ui/RacingUi.h"

namespace polka {

// The recorder that "START", each step and the race end call.
class VideoRecorder final : public RaceRecorder {
public:
    // The card's box is ticked: title checks and header from the card.
    bool Arm(Ui ui) override;
    void RecordFrame(Game& game) override;
    // Writes the video with the board's two times under the card's title.
    void Finish(Ui ui) override;
};

// "再生": the card filled from the chosen video's header, the race window on
// the start grid with "START", a race tune. An unreadable header ends the mode
// with "このファイルは読み込めません".
void SetUpReplay(Ui ui);

// The race step's replay hooks. ReadReplayMarker gives the next marker (-1:
// the end); ReadReplayFrame fills runner c from the video. Any field that
// cannot be read ends the mode as an unreadable video, after which
// ReadReplayFrame answers false.
int ReadReplayMarker(Ui ui);
bool ReadReplayFrame(Ui ui, int c);
// The end marker: silence, "stop.wav", the race window closes and the board
// shows the recorded times and order with the card's names.
void EndReplay(Ui ui);

}  // namespace polka
