// Spurts by running style, and the quirk actions: hesitation (Frets, Loafs)
// and the dash (Bolts). All of it acts only with a rival near.

#include "core/Game.h"
#include "racing/Race.h"

namespace polka {
namespace {

// Along the heading by p; a negative p pushes back.
void Push(Runner& r, double p) {
    switch (r.bytRUNDIR) {
    case kHeadLeft: r.dblRUNCX -= p; break;
    case kHeadUp: r.dblRUNCY -= p; break;
    case kHeadDown: r.dblRUNCY += p; break;
    case kHeadRight: r.dblRUNCX += p; break;
    default: break;
    }
}

bool SpurtsHere(const Game& game, int c) {
    const RaceField& f = game.racing.field;
    const Runner& r = f.runners[c];
    const Runner& leader = f.runners[f.bytLEADER];
    const int sec = r.bytRUNSECTION;
    switch (r.bytRUNSTYLE) {
    case kNige:
        return !(sec == kLeftSide && f.bytLEADER == c);
    case kSenkou:
        if (sec == kHomeStraight) return true;
        // Short and long: the first 488 pixels from its own start box.
        switch (game.race.bytDISTANCE) {
        case kDistShort: return sec == kTopSide && r.intRUNX > 720 - 32 * c;
        case kDistMiddle: return sec == kRightSide;
        case kDistLong: return sec == kBottomRun && r.intRUNX < 520 + 32 * c;
        default: return false;
        }
    case kSashi:
        return sec == kHomeStraight || (sec == kLeftSide && r.intRUNY < 320) ||
               (sec == kTopSide && leader.intRUNX < leader.intRUNY + 200);
    case kMakuri:
        return sec == kLeftSide || sec == kHomeStraight;
    case kOikomi:
        return sec == kHomeStraight;
    default:
        return false;
    }
}

void StartQuirkAction(Game& game, Runner& r) {
    r.intRUNCOUNT = static_cast<std::int16_t>(Int(20 * game.Rnd()) + 10);
    r.bytRUNACT = kActQuirk;
}

}  // namespace

void ApplyTactics(Game& game, int c) {
    Runner& r = game.racing.field.runners[c];

    if (r.dblRUNSTAMINA > 0 && SpurtsHere(game, c)) r.bytRUNACT = kActSpurt;

    if (r.bytRUNACT == kActSpurt) {
        r.dblRUNSTAMINA -= 1;
        if (r.dblRUNSTAMINA > 0) Push(r, r.dblRUNGUTS);
        else r.dblRUNSPEED = r.dblRUNBASE;  // out of fuel: back to the base speed
    }

    if (r.bytRUNACT != kActNormal || r.bytRUNSECTION == kHomeStraight) return;

    const double rate = r.bytRUNQUIRKRATE;
    switch (r.bytRUNQUIRK) {
    case kQuirkFrets:
        // Counts blocked steps; an open course does not restart it.
        if (IsBlocked(game, c, r.bytRUNDIR) == 1) ++r.intRUNCOUNT;
        if (r.intRUNCOUNT >= 3) {
            if (game.Rnd() * 20 < rate) StartQuirkAction(game, r);
            else r.intRUNCOUNT = 0;
        }
        break;
    case kQuirkBolts:
        ++r.intRUNCOUNT;
        if (r.intRUNCOUNT >= 20) {
            if (game.Rnd() * 20 < rate && r.dblRUNSTAMINA > 0) StartQuirkAction(game, r);
            else r.intRUNCOUNT = 0;
        }
        break;
    case kQuirkLoafs:
        ++r.intRUNCOUNT;
        if (r.intRUNCOUNT >= 20) {
            if (game.Rnd() * 20 < rate) StartQuirkAction(game, r);
            else r.intRUNCOUNT = 0;
        }
        break;
    default:
        break;  // Dawdles acts at the start; None never acts
    }
}

void RunHesitation(Game& game, int c) {
    Runner& r = game.racing.field.runners[c];
    Push(r, -r.dblRUNSPEED / 5);
    --r.intRUNCOUNT;
    if (r.intRUNCOUNT <= 0) r.bytRUNACT = kActNormal;
}

void RunDash(Game& game, int c) {
    Runner& r = game.racing.field.runners[c];
    r.dblRUNSTAMINA -= 2;
    --r.intRUNCOUNT;
    if (r.intRUNCOUNT == 0) {
        r.bytRUNACT = kActNormal;  // the last step pushes no more
    } else if (r.dblRUNSTAMINA > 0) {
        Push(r, r.dblRUNGUTS);
    } else {
        r.intRUNCOUNT = 0;
        r.dblRUNSPEED = r.dblRUNBASE;
        r.bytRUNACT = kActNormal;
    }
}

}  // namespace polka
