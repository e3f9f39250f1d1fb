/*
 * Wires the private race and video commands to their modes, and attaches one video recorder so
 * races can be recorded.
 */
#include "racing/ui/RacingModes.h"

#include "core/ui/FrameWindow.h"
#include "racing/ui/PrivateWindow.h"
#include "racing/ui/VideoReplay.h"
#include "racing/ui/VideoWindow.h"

namespace polka {

void InstallRacingModes(FrameWindow& frame) {
    // Static, so the pointer handed to SetRaceRecorder stays valid for the whole program.
    static VideoRecorder recorder;
    SetRaceRecorder(&recorder);
    frame.SetCommand(MenuCommand::Private, [&frame] { EnterPrivateMode(frame.ui()); });
    frame.SetCommand(MenuCommand::Video, [&frame] { EnterVideoMode(frame.ui()); });
}

}  // namespace polka
