/*
 * Builds the texts shown around a race from the race info, the mode and the runners. RaceTuneName
 * draws from game.Rnd, so calling it advances the random sequence.
 */
#include "racing/RaceCardText.h"

#include "core/Game.h"
#include "core/HalfWidth.h"

#include <vector>

namespace polka {

QString RaceTuneName(Game& game) {
    bool special;
    if (game.core.bytMODE == kModeTraining) {
        special = game.race.bytGRADE == kGradeFinal;
    } else {
        special = Int(8 * game.Rnd()) >= 5;
    }
    if (special) return QStringLiteral("srace%1.mid").arg(Int(3 * game.Rnd()) + 1);
    return QStringLiteral("nrace%1.mid").arg(Int(5 * game.Rnd()) + 1);
}

QString StyleText(int style) {
    if (style < 0 || style > kOikomi) return QString();
    // Each style word is two characters, so style 2 takes characters 4 and 5, "差し". A style out of
    // range gives an empty string.
    return kStyleNames.mid(2 * style, 2);
}

QString RaceCardTitle(const Game& game) {
    const RaceInfo& race = game.race;
    // mid with length 1 picks one letter by index, and an index past the end gives an empty
    // string.
    return QStringLiteral("＜") + race.strRACENAME + QStringLiteral("＞　") + kDistanceLetters.mid(race.bytDISTANCE, 1) +
           QStringLiteral("距離／") + kStraightLetters.mid(race.bytSTRAIGHT, 1) + QStringLiteral("直線戦");
}

QString DefaultVideoTitle(const Game& game) {
    if (game.core.bytMODE == kModeTraining)
        return ConvertToHalfWidth(game.race.strRACENAME + QStringLiteral("_") + game.mouse.strNAME);
    return ConvertToHalfWidth(game.race.strRACENAME);
}

PredictionTable PredictionMarks(const RaceField& field) {
    PredictionTable marks;
    for (int j = 0; j < 5; ++j) {
        // The lambda reads j, so each column scores by its own formula: stamina plus speed, speed
        // alone, then accel, guts or dex plus a fifth of speed.
        auto score = [&](int r) {
            const Runner& x = field.runners[r];
            switch (j) {
            case 0: return x.dblRUNSTAMINA + x.dblRUNSPEED;
            case 1: return x.dblRUNSPEED;
            case 2: return x.dblRUNACCEL + x.dblRUNSPEED / 5;
            case 3: return x.dblRUNGUTS + x.dblRUNSPEED / 5;
            default: return x.dblRUNDEX + x.dblRUNSPEED / 5;
            }
        };
        // Each runner goes in before the first one with a strictly lower
        // score, so equal scores keep the gate order.
        std::vector<int> order;
        for (int r = 0; r < kRunners; ++r) {
            auto at = order.begin();
            while (at != order.end() && !(score(*at) < score(r))) ++at;
            order.insert(at, r);
        }
        // Position p in order is rank p + 1, so the column's best gets ◎ and its worst ×.
        for (int p = 0; p < kRunners; ++p) marks[order[p]][j] = kPredictionMarks.mid(p, 1);
    }
    return marks;
}

QString RaceTimeText(int steps) {
    // The remainder is padded to two digits, so 125 steps give 2.05.
    return QStringLiteral("%1.%2").arg(steps / 60).arg(steps % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace polka
