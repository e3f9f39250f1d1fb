// Velocity, pixel-by-pixel movement with side-steps, and the two proximity
// tests that the rest of the race is built on.

#include "core/Game.h"
#include "racing/Race.h"

#include <cstdlib>

namespace polka {

void UpdateVelocity(Game& game, int c) {
    Runner& r = game.racing.field.runners[c];
    const double s = r.dblRUNSPEED;
    const double a = r.dblRUNACCEL;
    const double k = r.dblRUNDEX;
    double& vx = r.dblRUNVX;
    double& vy = r.dblRUNVY;
    // Along the heading the velocity grows towards the top speed; across it
    // only what is left from the previous heading dies away. X before Y.
    switch (r.bytRUNDIR) {
    case kHeadLeft:
        if (vx > -s) {
            vx = vx - a - game.Rnd();
            if (vx < -s) vx = -s;
        }
        if (vy < 0) {
            vy = vy + k + game.Rnd();
            if (vy > 0) vy = 0;
        }
        break;
    case kHeadUp:
        if (vx > 0) {
            vx = vx - k - game.Rnd();
            if (vx < 0) vx = 0;
        }
        if (vy > -s) {
            vy = vy - a - game.Rnd();
            if (vy < -s) vy = -s;
        }
        break;
    case kHeadDown:
        if (vx < 0) {
            vx = vx + k + game.Rnd();
            if (vx > 0) vx = 0;
        }
        if (vy < s) {
            vy = vy + a + game.Rnd();
            if (vy > s) vy = s;
        }
        break;
    case kHeadRight:
        // Inequality, not less-than: a vx above a fallen top speed is cut at once.
        if (vx != s) {
            vx = vx + a + game.Rnd();
            if (vx > s) vx = s;
        }
        if (vy > 0) {
            vy = vy - k - game.Rnd();
            if (vy < 0) vy = 0;
        }
        break;
    default:
        break;
    }
}

int IsBlocked(const Game& game, int c, int d) {
    const auto& runners = game.racing.field.runners;
    const Runner& r = runners[c];
    const int x = r.intRUNX;
    const int y = r.intRUNY;
    switch (d) {
    case kHeadLeft:
        if (x == 0) return 1;
        break;
    case kHeadUp:
        if (y == 0) return 1;
        break;
    case kHeadDown:
        if (y == 808) return 1;
        break;
    case kHeadRight:
        if (x > 1500 || (x == 1208 && r.bytRUNSECTION != kHomeStraight)) return 1;
        break;
    default:
        break;
    }
    // A rival blocks when one more pixel would make the boxes overlap, or when
    // they already overlap with the rival ahead; a rival exactly level does not.
    for (int j = 0; j < kRunners; ++j) {
        if (j == c) continue;
        const int jx = runners[j].intRUNX;
        const int jy = runners[j].intRUNY;
        bool hit = false;
        switch (d) {
        case kHeadLeft:
            hit = x - 33 < jx && jx < x && y - 32 < jy && jy < y + 32;
            break;
        case kHeadUp:
            hit = y - 33 < jy && jy < y && x - 32 < jx && jx < x + 32;
            break;
        case kHeadDown:
            hit = y < jy && jy < y + 33 && x - 32 < jx && jx < x + 32;
            break;
        case kHeadRight:
            hit = x < jx && jx < x + 33 && y - 32 < jy && jy < y + 32;
            break;
        default:
            break;
        }
        if (hit) return 1;
    }
    return 0;
}

int IsRivalNear(const Game& game, int c) {
    const auto& runners = game.racing.field.runners;
    const Runner& r = runners[c];
    const int x = r.intRUNX;
    const int y = r.intRUNY;
    const bool straight = r.bytRUNSECTION == kHomeStraight;
    for (int j = 0; j < kRunners; ++j) {
        if (j == c) continue;
        const int jx = runners[j].intRUNX;
        const int jy = runners[j].intRUNY;
        if (straight) {
            // From 32 pixels behind to 100 ahead.
            if (x - 32 <= jx && jx <= x + 100 && std::abs(jy - y) < 100) return 1;
        } else if (std::abs(jx - x) < 48 && std::abs(jy - y) < 48) {
            return 1;
        }
    }
    return 0;
}

void MoveRunner(Game& game, int c) {
    Runner& r = game.racing.field.runners[c];
    const int nx = Int(r.dblRUNCX);
    const int ny = Int(r.dblRUNCY);
    auto freeTo = [&](int d) { return IsBlocked(game, c, d) == 0; };

    // A blocked try goes into a side-step away from the infield, or into
    // nothing; it is not made good later.
    for (int t = 0; t < -nx; ++t) {
        if (freeTo(kHeadLeft)) --r.intRUNX;
        else if (freeTo(kHeadUp)) --r.intRUNY;
    }
    for (int t = 0; t < -ny; ++t) {
        if (freeTo(kHeadUp)) --r.intRUNY;
        else if (freeTo(kHeadRight)) ++r.intRUNX;
    }
    for (int t = 0; t < ny; ++t) {
        if (freeTo(kHeadDown)) {
            ++r.intRUNY;
        } else if (freeTo(kHeadLeft)) {
            --r.intRUNX;
            r.bytRUNSIDE = 1;
        }
    }
    for (int t = 0; t < nx; ++t) {
        if (freeTo(kHeadRight)) {
            ++r.intRUNX;
        } else if (r.bytRUNSIDE == 1) {
            if (freeTo(kHeadDown)) {
                ++r.intRUNY;
            } else if (freeTo(kHeadUp) && r.intRUNY > 520) {
                --r.intRUNY;
                r.bytRUNSIDE = 0;
            }
        } else {
            // Never steps up to a Y below 520: the rightward runs lie below the infield.
            if (freeTo(kHeadUp) && r.intRUNY > 520) {
                --r.intRUNY;
            } else if (freeTo(kHeadDown)) {
                ++r.intRUNY;
                r.bytRUNSIDE = 1;
            }
        }
    }
}

}  // namespace polka
