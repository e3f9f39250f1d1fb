// The race step: corner turns, each runner's action and movement, the
// leader, the finish line, the times and the placing.

#include "core/Game.h"
#include "racing/Race.h"

namespace polka {
namespace {

RaceHooks& HooksOf(Game& game) {
    static RaceHooks none;
    return game.racing.hooks ? *game.racing.hooks : none;
}

// The turn out of each section, tested on the position of the previous step.
void TurnCorner(Runner& r) {
    switch (r.bytRUNSECTION) {
    case kBottomRun:
        if (r.intRUNX > 920) { r.bytRUNDIR = kHeadUp; r.bytRUNSECTION = kRightSide; }
        break;
    case kRightSide:
        if (r.intRUNY < 288) { r.bytRUNDIR = kHeadLeft; r.bytRUNSECTION = kTopSide; }
        break;
    case kTopSide:
        if (r.intRUNX < 288) { r.bytRUNDIR = kHeadDown; r.bytRUNSECTION = kLeftSide; }
        break;
    case kLeftSide:
        if (r.intRUNY > 520) { r.bytRUNDIR = kHeadRight; r.bytRUNSECTION = kHomeStraight; }
        break;
    default:
        break;  // the home straight never turns
    }
}

void SimulateRunner(Game& game, int c) {
    Runner& r = game.racing.field.runners[c];
    if (r.bytRUNACT != kActQuirk) r.bytRUNACT = kActNormal;  // a spurt lasts one step

    if (r.bytRUNACT == kActQuirk) {
        if (r.bytRUNQUIRK == kQuirkFrets || r.bytRUNQUIRK == kQuirkLoafs) RunHesitation(game, c);
        else if (r.bytRUNQUIRK == kQuirkBolts) RunDash(game, c);
    } else if (IsRivalNear(game, c) == 1) {
        ApplyTactics(game, c);
    } else if (r.bytRUNQUIRK == kQuirkBolts || r.bytRUNQUIRK == kQuirkLoafs) {
        r.intRUNCOUNT = 0;  // their count needs a rival near in every step
    }

    UpdateVelocity(game, c);
    r.dblRUNCX += r.dblRUNVX;
    r.dblRUNCY += r.dblRUNVY;
    MoveRunner(game, c);
    r.dblRUNCX -= Int(r.dblRUNCX);
    r.dblRUNCY -= Int(r.dblRUNCY);
}

// c takes the lead only when strictly further on; runners after c are still
// where the previous step left them.
void UpdateLeader(RaceField& f, int c) {
    const Runner& r = f.runners[c];
    const Runner& l = f.runners[f.bytLEADER];
    bool ahead = false;
    if (l.bytRUNSECTION < r.bytRUNSECTION) {
        ahead = true;
    } else if (l.bytRUNSECTION == r.bytRUNSECTION) {
        switch (r.bytRUNSECTION) {
        case kBottomRun:
        case kHomeStraight: ahead = r.intRUNX > l.intRUNX; break;
        case kRightSide: ahead = r.intRUNY < l.intRUNY; break;
        case kTopSide: ahead = r.intRUNX < l.intRUNX; break;
        case kLeftSide: ahead = r.intRUNY > l.intRUNY; break;
        default: break;
        }
    }
    if (ahead) f.bytLEADER = static_cast<std::uint8_t>(c);
}

}  // namespace

void RunRaceStep(Game& game) {
    RaceHooks& hooks = HooksOf(game);
    RaceField& f = game.racing.field;
    const bool replay = game.core.bytMODE == kModeVideoReplay;

    hooks.ClearView(game);
    if (replay && hooks.ReadReplayMarker(game) == -1) {
        hooks.EndReplay(game);
        return;
    }

    const int finishX = 918 + 270 * game.race.bytSTRAIGHT;
    for (int c = 0; c < kRunners; ++c) {
        Runner& r = f.runners[c];
        TurnCorner(r);
        if (replay) {
            if (!hooks.ReadReplayFrame(game, c)) return;
        } else {
            SimulateRunner(game, c);
        }
        UpdateLeader(f, c);
        if (r.bytRUNGOAL == kRunning && r.bytRUNSECTION == kHomeStraight && r.intRUNX >= finishX)
            r.bytRUNGOAL = kCrossed;
        // A video stores the frame its race drew, after this toggle: a replay draws it as read.
        if (!replay) r.bytRUNFRAME = static_cast<std::uint8_t>(1 - r.bytRUNFRAME);
    }

    // Counted before the placing, so the step of the first finisher still counts.
    if (f.bytPLACED == 0) {
        ++f.intTIME;
        if (f.runners[f.bytLEADER].bytRUNSECTION == kHomeStraight) ++f.intAGARI;
    }
    PlaceFinishers(game);
    UpdateCamera(game);
    hooks.DrawFrame(game);
    if (game.race.bytVTRREC == 1) hooks.RecordFrame(game);
    if (f.bytPLACED > 7 && game.core.bytMODE < kModeVideoReplay) hooks.EndRace(game);
}

void PlaceFinishers(Game& game) {
    RaceField& f = game.racing.field;
    for (;;) {
        int best = -1;
        for (int i = 0; i < kRunners; ++i) {
            if (f.runners[i].bytRUNGOAL != kCrossed) continue;
            if (best < 0 || f.runners[i].intRUNX > f.runners[best].intRUNX) best = i;
        }
        if (best < 0) return;
        f.bytORDER[f.bytPLACED] = static_cast<std::uint8_t>(best);
        f.runners[best].bytRUNGOAL = kPlaced;
        ++f.bytPLACED;
    }
}

}  // namespace polka
