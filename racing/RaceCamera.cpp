// The camera: phases that follow the leader, the two sound cues, the
// last-corner boost and the view origin.

#include "core/Game.h"
#include "core/Music.h"
#include "racing/Race.h"

namespace polka {
namespace {

// At the last corner every runner behind the leader with stamina left gains
// top and base speed by how far behind it is: its height above the leader,
// and for one still on the top side its distance from the corner. Top speed
// gains a quarter more than base speed.
void BoostAtLastCorner(RaceField& f) {
    const int leaderY = f.runners[f.bytLEADER].intRUNY;
    for (Runner& r : f.runners) {
        if (!(r.intRUNY < 400 && r.dblRUNSTAMINA > 0)) continue;
        r.dblRUNSPEED += (leaderY - r.intRUNY) / 40.0;
        r.dblRUNBASE += (leaderY - r.intRUNY) / 50.0;
        if (r.intRUNX > 320) {
            r.dblRUNSPEED += (r.intRUNX - 320) / 40.0;
            r.dblRUNBASE += (r.intRUNX - 320) / 50.0;
        }
    }
}

}  // namespace

void UpdateCamera(Game& game) {
    RaceCamera& cam = game.racing.camera;
    RaceField& f = game.racing.field;
    const Runner& l = f.runners[f.bytLEADER];

    switch (cam.bytCAMERA) {
    case kCamBottomLeft:
        if (l.intRUNX > 400) cam.bytCAMERA = kCamBottomMiddle;
        break;
    case kCamBottomMiddle:
        if (l.intRUNX > 800) cam.bytCAMERA = kCamBottomRight;
        break;
    case kCamBottomRight:
        if (l.intRUNY < 368) cam.bytCAMERA = kCamTopRight;
        break;
    case kCamTopRight:
        if (l.intRUNX < 688) cam.bytCAMERA = kCamTopMiddle;
        break;
    case kCamTopMiddle:
        if (l.intRUNX < 288) {
            cam.bytCAMERA = kCamTopLeft;
            PlayWave(game, QStringLiteral("race2.wav"));
        }
        break;
    case kCamTopLeft:
        // The only way into the last-corner phase, so the boost comes once a race.
        if (l.intRUNY > 400) {
            cam.bytCAMERA = kCamLastCorner;
            PlayWave(game, QStringLiteral("race3.wav"));
            BoostAtLastCorner(f);
        }
        break;
    case kCamLastCorner:
        if (l.intRUNX > 520) cam.bytCAMERA = kCamHomeStraight;
        break;
    default:
        break;
    }

    static constexpr std::int16_t kOrigin[7][2] = {
        {0, 440}, {320, 440}, {640, 440}, {640, 0}, {320, 0}, {0, 0}, {0, 440},
    };
    if (cam.bytCAMERA < kCamHomeStraight) {
        cam.intCAMX = kOrigin[cam.bytCAMERA][0];
        cam.intCAMY = kOrigin[cam.bytCAMERA][1];
        return;
    }
    // Home straight: the leader stands 520 pixels from the left edge until the
    // view reaches its end stop.
    const int straight = game.race.bytSTRAIGHT;
    cam.intCAMX = static_cast<std::int16_t>(l.intRUNX <= 950 + 210 * straight ? l.intRUNX - 520
                                                                               : 430 + 210 * straight);
    cam.intCAMY = 440;
    RaceHooks* hooks = game.racing.hooks;
    if (hooks) hooks->DrawGoalPost(game, 937 + 270 * straight - cam.intCAMX, 446 - cam.intCAMY);
}

}  // namespace polka
