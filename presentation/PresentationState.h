#pragma once
// Program-wide state of the demo and the music room.

#include <cstdint>

namespace polka {

// The demo's clock, held while frmDEMO is loaded. Nothing in the demo keeps
// time of its own: every tick reads the theme tune's position into intSONGPOS
// and the scene and lyric steps wait for their windows of it.
struct DemoClock {
    static constexpr std::uint8_t kLyricsDone = 99;

    std::uint8_t bytSCENE = 0;      // 0 to 4
    std::uint8_t bytSCENESTEP = 0;  // step within the scene
    std::uint8_t bytLYRICSTEP = 0;  // next lyric step 0 to 27, or kLyricsDone
    std::int16_t intSONGPOS = 0;    // the position read at the current tick
};

// The music room's dancers, held while frmLIVE is loaded.
struct LiveRoom {
    std::uint8_t bytDANCE = 0;  // frame shown, 0 or 1
    long intLASTPOS = 0;        // the position seen at the last change
};

struct PresentationState {
    DemoClock demo;
    LiveRoom live;
};

}  // namespace polka
