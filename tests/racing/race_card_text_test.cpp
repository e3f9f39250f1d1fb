// The race tune rule, the race card's texts and marks, and the board's times.

#include "core/testing/Fakes.h"
#include "racing/RaceCardText.h"

#include <gtest/gtest.h>

#include <vector>

namespace polka::testing {
namespace {

// One row of the tune rule: the mode and grade set on the game, the draws pushed in order, and the
// file name expected.
struct TuneCase {
    const char* what;
    std::uint8_t mode;
    std::uint8_t grade;
    std::vector<double> draws;
    const char* tune;
};

const TuneCase kTunes[] = {
    {"training rank race: one draw, normal", kModeTraining, kGradeRankRace, {0.0}, "nrace1.mid"},
    {"training special S race is still normal", kModeTraining, kGradeSpecialS, {0.99}, "nrace5.mid"},
    {"training SS race is still normal", kModeTraining, kGradeSpecialSS, {0.5}, "nrace3.mid"},
    {"training final: always special", kModeTraining, kGradeFinal, {0.0}, "srace1.mid"},
    {"training final, last of three", kModeTraining, kGradeFinal, {0.99}, "srace3.mid"},
    {"private race: k = 4 is normal, whatever the grade", kModePrivateRace, kGradeFinal, {0.6249, 0.2}, "nrace2.mid"},
    {"private race: k = 5 is special", kModePrivateRace, kGradeRankRace, {0.625, 0.4}, "srace2.mid"},
    {"replay: k = 7 is special", kModeVideoReplay, kGradeRankRace, {0.999, 0.0}, "srace1.mid"},
    {"replay: k = 0 is normal", kModeVideoReplay, kGradeRankRace, {0.0, 0.8}, "nrace5.mid"},
};

TEST(RaceTune, FollowsTheModeGradeAndDraws) {
    for (const TuneCase& c : kTunes) {
        GameHarness h;
        h.game->core.bytMODE = c.mode;
        h.game->race.bytGRADE = c.grade;
        for (double d : c.draws) h.rnd.Push(d);
        EXPECT_EQ(RaceTuneName(*h.game), QString::fromLatin1(c.tune)) << c.what;
        // The queue must end empty, so a rule that takes one draw too few or too many fails here.
        EXPECT_EQ(h.rnd.Left(), 0u) << c.what << ": every draw taken, no more";
    }
}

// Steps count as sixtieths of a minute: 989 is 16 times 60 plus 29, shown as 16.29, with the
// seconds always two digits.
TEST(RaceTimeText, MinutesOfSixtyStepsAndTwoDigits) {
    EXPECT_EQ(RaceTimeText(0), "0.00");
    EXPECT_EQ(RaceTimeText(9), "0.09");
    EXPECT_EQ(RaceTimeText(45), "0.45");
    EXPECT_EQ(RaceTimeText(60), "1.00");
    EXPECT_EQ(RaceTimeText(65), "1.05");
    EXPECT_EQ(RaceTimeText(600), "10.00");
    EXPECT_EQ(RaceTimeText(989), "16.29");
}

TEST(RaceCardTitle, NamesTheRaceDistanceAndStraight) {
    GameHarness h;
    h.game->race.strRACENAME = QStringLiteral("Dランク戦");
    h.game->race.bytDISTANCE = kDistMiddle;
    h.game->race.bytSTRAIGHT = kStraightLong;
    // Full-width brackets around the race name and a full-width space, then distance and straight
    // joined by a full-width slash.
    EXPECT_EQ(RaceCardTitle(*h.game), QStringLiteral("＜Dランク戦＞　中距離／長直線戦"));
    h.game->race.strRACENAME = QStringLiteral("プライベートレース");
    h.game->race.bytDISTANCE = kDistShort;
    h.game->race.bytSTRAIGHT = kStraightShort;
    EXPECT_EQ(RaceCardTitle(*h.game), QStringLiteral("＜プライベートレース＞　短距離／短直線戦"));
}

TEST(DefaultVideoTitle, AddsTheMouseInTrainingAndMakesLettersHalfWidth) {
    GameHarness h;
    h.game->race.strRACENAME = QStringLiteral("フレッシュＣＳ");
    h.game->mouse.strNAME = QStringLiteral("ムサシ２号");
    h.game->core.bytMODE = kModeTraining;
    // Full-width letters and digits become half-width, and the mouse's name follows an underscore
    // only in training mode.
    EXPECT_EQ(DefaultVideoTitle(*h.game), QStringLiteral("フレッシュCS_ムサシ2号"));
    h.game->core.bytMODE = kModePrivateRace;
    EXPECT_EQ(DefaultVideoTitle(*h.game), QStringLiteral("フレッシュCS"));
}

TEST(StyleText, TwoCharactersPerStyle) {
    // Style values 0 to 4 map to these texts in order.
    const char16_t* want[] = {u"逃げ", u"先行", u"差し", u"捲り", u"追込"};
    for (int s = 0; s < 5; ++s) EXPECT_EQ(StyleText(s), QString::fromUtf16(want[s]));
}

// Column j of the marks, runner by runner.
QString Column(const PredictionTable& t, int j) {
    QString s;
    for (int r = 0; r < kRunners; ++r) s += t[r][j];
    return s;
}

TEST(PredictionMarks, RankEachColumnByItsOwnScore) {
    RaceField f;
    // Speeds 1..8 by gate; every other value set so each column has its own order.
    for (int r = 0; r < kRunners; ++r) {
        Runner& x = f.runners[r];
        x.dblRUNSPEED = r + 1;
        x.dblRUNSTAMINA = 20 - 3 * r;     // column 0: 20, 18, 16, ... falls with the gate
        x.dblRUNACCEL = (r % 2) * 10;     // column 2: odd gates index far ahead
        x.dblRUNGUTS = 0;                 // column 3: speed / 5 alone
        x.dblRUNDEX = r == 5 ? 100 : 0;   // column 4: runner 5 first, then by speed
    }
    // As the scores noted below show for columns 2 and 4, a column's score is its own value plus a
    // fifth of the speed: in column 4, runner 5 scores 101.2 and leads, while runner 0 scores 0.2
    // and comes last.
    const PredictionTable t = PredictionMarks(f);
    // In each column the four best scores get ◎, ○, ▲ and △, the lowest gets ×, and the others a
    // space.
    EXPECT_EQ(Column(t, 0), QStringLiteral("◎○▲△   ×"));
    EXPECT_EQ(Column(t, 1), QStringLiteral("×   △▲○◎"));
    // Scores: 0.2 10.4 0.6 10.8 1 11.2 1.4 11.6.
    EXPECT_EQ(Column(t, 2), QStringLiteral("×△ ▲ ○ ◎"));
    EXPECT_EQ(Column(t, 3), QStringLiteral("×   △▲○◎"));
    // Scores: 0.2 0.4 0.6 0.8 1 101.2 1.4 1.6.
    EXPECT_EQ(Column(t, 4), QStringLiteral("×   △◎▲○"));
}

TEST(PredictionMarks, EqualScoresKeepTheGateOrder) {
    RaceField f;
    for (Runner& x : f.runners) x.dblRUNSPEED = 5;
    // Ties go to the lower gate at both ends: runner 6 leads, runners 0 to 2 follow, and runner 7,
    // the last of the tied ones, gets ×.
    f.runners[6].dblRUNSPEED = 7;
    const PredictionTable t = PredictionMarks(f);
    // The fastest first, then the seven equal ones in gate order.
    EXPECT_EQ(Column(t, 1), QStringLiteral("○▲△   ◎×"));
}

}  // namespace
}  // namespace polka::testing
