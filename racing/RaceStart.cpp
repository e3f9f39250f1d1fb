// The start grid, the reset of the runners and totals before a race, and
// what "START" does to the runners.

#include "core/Game.h"
#include "racing/Race.h"

namespace polka {

void PlaceStartGrid(Game& game) {
    RaceField& f = game.racing.field;
    // Gate 1 stands on the inner rail and furthest back; each further gate 32
    // pixels further forward and further out, boxes touching corner to corner.
    struct Grid {
        std::uint8_t camera, section, heading;
        int x0, dx, y0, dy;
    };
    static constexpr Grid kGrid[3] = {
        {kCamTopRight, kTopSide, kHeadLeft, 1208, -32, 288, -32},       // short
        {kCamBottomRight, kRightSide, kHeadUp, 920, 32, 808, -32},      // middle
        {kCamBottomLeft, kBottomRun, kHeadRight, 0, 32, 520, 32},       // long
    };
    if (game.race.bytDISTANCE >= 3) return;  // no grid for an unknown distance
    const Grid& g = kGrid[game.race.bytDISTANCE];
    game.racing.camera.bytCAMERA = g.camera;
    for (int i = 0; i < kRunners; ++i) {
        Runner& r = f.runners[i];
        r.bytRUNSECTION = g.section;
        r.bytRUNDIR = g.heading;
        r.intRUNX = static_cast<std::int16_t>(g.x0 + g.dx * i);
        r.intRUNY = static_cast<std::int16_t>(g.y0 + g.dy * i);
    }
}

void ResetRunners(Game& game) {
    for (Runner& r : game.racing.field.runners) {
        r.dblRUNVX = 0;
        r.dblRUNVY = 0;
        r.dblRUNCX = 0;
        r.dblRUNCY = 0;
        // One runner in four on average prefers the inner side-step.
        r.bytRUNSIDE = game.Rnd() * 4 < 1 ? 0 : 1;
        r.bytRUNFRAME = static_cast<std::uint8_t>(Int(2 * game.Rnd()));
        r.dblRUNBASE = r.dblRUNSPEED;
        r.bytRUNACT = kActNormal;
        r.intRUNCOUNT = 0;
        r.bytRUNGOAL = kRunning;
    }
}

void ResetRaceTotals(Game& game) {
    RaceField& f = game.racing.field;
    f.bytORDER.fill(0);
    f.bytPLACED = 0;
    f.intTIME = 0;
    f.intAGARI = 0;
}

void PrepareRace(Game& game) {
    PlaceStartGrid(game);
    ResetRunners(game);
    ResetRaceTotals(game);
    UpdateCamera(game);
}

void ApplyDawdles(Game& game) {
    for (Runner& r : game.racing.field.runners) {
        const int roll = Int(20 * game.Rnd());  // drawn for every runner, whatever its quirk
        if (r.bytRUNQUIRK == kQuirkDawdles && r.bytRUNSTYLE < kOikomi && roll < r.bytRUNQUIRKRATE)
            ++r.bytRUNSTYLE;
    }
}

}  // namespace polka
