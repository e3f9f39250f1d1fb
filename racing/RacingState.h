#pragma once
// Program-wide state of the racing subsystem (runners, field, camera, video, private entries).

namespace polka {

struct RacingState {};

}  // namespace polka
