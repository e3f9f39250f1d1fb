#pragma once
// The texts around a race: its tune, the race card's title, marks and default
// video title, the running-style words and the finishing board's times.

#include "racing/RaceField.h"

#include <QString>
#include <array>

namespace polka {

class Game;

// The race tune of a set-up. In training the final plays a special tune and
// every other race a normal one; elsewhere five races in eight are normal.
// Draws: one for the kind outside training, then one for the number.
QString RaceTuneName(Game& game);

// Two characters of "逃げ先行差し捲り追込" for a running style.
QString StyleText(int style);

// ＜race name＞　distance word／straight word, e.g. ＜Dランク戦＞　中距離／長直線戦.
QString RaceCardTitle(const Game& game);

// The video title the card offers: the race name, plus "_" and the mouse's
// name in training, with full-width letters and digits made half-width.
QString DefaultVideoTitle(const Game& game);

// Marks of the five prediction columns: marks[r][j] for runner r in column j.
// Each column ranks the field by its own score, highest first, a lower gate
// first on equal scores; ranks 1 to 4 get ◎○▲△, 5 to 7 a blank, 8 ×.
using PredictionTable = std::array<std::array<QString, 5>, kRunners>;
inline const QString kPredictionMarks = QStringLiteral("◎○▲△   ×");  // by rank 1 to 8
PredictionTable PredictionMarks(const RaceField& field);

// A count of race steps as a time: whole minutes of 60 steps, ".", two digits
// of the rest (65 steps read 1.05).
QString RaceTimeText(int steps);

}  // namespace polka
