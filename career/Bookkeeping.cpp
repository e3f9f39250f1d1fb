#include "career/Bookkeeping.h"

#include "career/Record.h"
#include "career/Training.h"
#include "core/Codec.h"
#include "core/Game.h"

namespace polka {

namespace {

// A promotion brings its gains from this condition on; a loss brings its small
// gains only above it.
constexpr int kGainCondition = 80;

void SwingCondition(Game& game) {
    MouseRecord& m = game.mouse;
    const int swing = 10 + Int(15 * game.Rnd());
    if (m.bytTREND == kTrendRising) {
        m.intCONDITION += swing;
        if (m.intCONDITION >= 100) {
            m.intCONDITION = 100;
            m.bytTREND = kTrendFalling;
        }
    } else {
        m.intCONDITION -= swing;
        if (m.intCONDITION <= 0) {
            m.intCONDITION = 0;
            m.bytTREND = kTrendRising;
        }
    }
}

// A count stops at the most a save holds of it (a byte, one letter for the SS
// wins): a loaded save may already hold that much, and one more would write a
// save that cannot load.
void CountUp(std::uint8_t& count, int most) {
    if (count < most) ++count;
}

}  // namespace

bool WonTheRace(const Game& game) {
    const RaceField& f = game.racing.field;
    return f.runners[f.bytORDER[0] % kRunners].strRUNNAME == game.mouse.strNAME;
}

void BookRaceResult(Game& game) {
    MouseRecord& m = game.mouse;
    CountUp(m.bytRACES, kByteMax);
    if (WonTheRace(game)) {
        CountUp(m.bytWINS, kByteMax);
        if (m.bytRANK < kRankS) {
            m.bytRANK += 1;
            if (m.intCONDITION >= kGainCondition) {
                m.dblSPEED += 0.75;
                m.dblACCEL += 0.1;
                m.dblGUTS += 0.3;
                m.dblSTAMINA += 3;
                m.dblDEX += 0.1;
            }
        }
        if (game.race.bytGRADE == kGradeSpecialSS || game.race.bytGRADE == kGradeFinal) {
            CountUp(m.bytSSWINS, FieldMax(1));
        }
    } else if (m.intCONDITION > kGainCondition) {
        m.dblSPEED += 0.1;
        m.dblACCEL += 0.01;
        m.dblGUTS += 0.03;
        m.dblDEX += 0.01;
    }
    if (game.core.bytSEISEKIOPEN == 1) ShowSEISEKI(game);
    SwingCondition(game);
    AdvanceWeek(game);
}

}  // namespace polka
