#pragma once
// Program-wide state of the racing subsystem (runners, field, camera, video, private entries).

#include "racing/RaceCamera.h"
#include "racing/RaceField.h"
#include "racing/RaceHooks.h"

namespace polka {

struct RacingState {
    RaceField field;
    RaceCamera camera;
    // Set by the race window while a race is shown; null runs a race headless.
    RaceHooks* hooks = nullptr;
};

}  // namespace polka
