#pragma once
// Program-wide state of the racing subsystem (runners, field, camera, video, private entries).

#include "racing/RaceCamera.h"
#include "racing/RaceField.h"
#include "racing/RaceHooks.h"
#include "racing/Private.h"
#include "racing/Video.h"

namespace polka {

struct RacingState {
    RaceField field;
    RaceCamera camera;
    // Set by the race window while a race is shown; null runs a race headless.
    RaceHooks* hooks = nullptr;
    // The recording of the running race.
    VideoBuffer video;
    // The video being replayed, open from its set-up until the mode ends.
    VideoReader replay;
    // The gates of a private race.
    PrivateEntries entries;
};

}  // namespace polka
