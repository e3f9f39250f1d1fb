#pragma once
// The camera of the race view: eight phases that follow the leader round the
// course, and the world position of the 600 by 400 view.

#include <cstdint>

namespace polka {

// bytCAMERA. Each phase has a fixed view but the last, which tracks the leader.
enum CameraPhase : std::uint8_t {
    kCamBottomLeft = 0,    // (0, 440): start of the long race
    kCamBottomMiddle = 1,  // (320, 440)
    kCamBottomRight = 2,   // (640, 440): start of the middle race
    kCamTopRight = 3,      // (640, 0): start of the short race
    kCamTopMiddle = 4,     // (320, 0)
    kCamTopLeft = 5,       // (0, 0)
    kCamLastCorner = 6,    // (0, 440)
    kCamHomeStraight = 7,  // follows the leader up to the goal post
};

struct RaceCamera {
    std::uint8_t bytCAMERA = kCamBottomLeft;
    std::int16_t intCAMX = 0;  // world X of the view's left edge
    std::int16_t intCAMY = 0;  // world Y of the view's top edge
};

}  // namespace polka
