/*
 * Drives the career's weekly loop. ShowTrainingWeek first writes the week's race into game.race,
 * then shows the training window, which TrainingWeekView fills from game.mouse and game.race.
 * DoTrainingCommand moves condition, trend and stats and calls AdvanceWeek, which steps the
 * calendar, saves and shows the next week, or ends the career. The race button instead hands off
 * to the career view's EnterRace. An empty race name means no race this week, both for
 * HasRaceThisWeek and for the race label.
 */
#include "career/Training.h"

#include "career/Retirement.h"
#include "core/Game.h"
#include "core/Mode.h"
#include "core/SaveFiles.h"

namespace polka {

namespace {

// Matched field by field against the mouse's zero-based year, month and week.
struct SpecialRace {
    int year, month, week;  // indices: 一歳 is 0, 7月 is 6, 1週 is 0
    const char16_t* name;
    RaceGrade grade;
    Distance distance;
    Straight straight;
};

// The special races open to rank S. 二歳12月3週 depends on the SS wins and is
// decided in SetRaceOfWeek.
constexpr SpecialRace kSpecialRaces[] = {
    {0, 10, 3, u"一歳選抜戦", kGradeSpecialS, kDistMiddle, kStraightShort},
    {0, 11, 3, u"フレッシュＣＳ", kGradeSpecialSS, kDistShort, kStraightLong},
    {1, 0, 3, u"コロシウム杯", kGradeSpecialS, kDistShort, kStraightLong},
    {1, 1, 2, u"エンドレスカップ", kGradeSpecialS, kDistLong, kStraightShort},
    {1, 2, 3, u"早春記念", kGradeSpecialS, kDistMiddle, kStraightLong},
    {1, 3, 1, u"ストリーム杯", kGradeSpecialS, kDistShort, kStraightShort},
    {1, 3, 2, u"ハッスルカップ", kGradeSpecialS, kDistLong, kStraightLong},
    {1, 4, 0, u"マッハ杯", kGradeSpecialSS, kDistShort, kStraightLong},
    {1, 4, 2, u"桜並木記念", kGradeSpecialS, kDistMiddle, kStraightShort},
    {1, 5, 0, u"ダービー", kGradeSpecialSS, kDistMiddle, kStraightLong},
    {1, 6, 1, u"ドリームカップ", kGradeSpecialSS, kDistLong, kStraightLong},
    {1, 6, 3, u"サマースプリント", kGradeSpecialS, kDistShort, kStraightShort},
    {1, 7, 3, u"ポロン記念", kGradeSpecialS, kDistMiddle, kStraightLong},
    {1, 8, 2, u"郡山大賞典", kGradeSpecialS, kDistLong, kStraightLong},
    {1, 9, 3, u"ロゼル賞", kGradeSpecialSS, kDistLong, kStraightLong},
    {1, 10, 2, u"カブトウミ記念", kGradeSpecialS, kDistMiddle, kStraightShort},
    {1, 10, 3, u"稲妻杯", kGradeSpecialSS, kDistShort, kStraightShort},
    {1, 11, 3, u"大晦日賞", kGradeSpecialSS, kDistMiddle, kStraightLong},
};
// Its grade makes FillFieldOfRace pick the final table; kStaminaCup's S grade picks the ordinary S
// table.
constexpr SpecialRace kFinal = {1, 11, 2, u"Ｑｏｒ記念", kGradeFinal, kDistMiddle, kStraightLong};
constexpr SpecialRace kStaminaCup = {1, 11, 2, u"スタミナカップ", kGradeSpecialS, kDistLong, kStraightShort};

// All four race fields are overwritten, so nothing stays behind from the previous week's race.
void SetRace(RaceInfo& race, const SpecialRace& s) {
    race.strRACENAME = QString::fromUtf16(s.name);
    race.bytGRADE = s.grade;
    race.bytDISTANCE = s.distance;
    race.bytSTRAIGHT = s.straight;
}

// Distance and straight arrive as small indices (0..2 from the week arithmetic) and are narrowed
// to bytes.
void SetRankRace(RaceInfo& race, const QString& name, int distance, int straight) {
    race.strRACENAME = name;
    race.bytGRADE = kGradeRankRace;
    race.bytDISTANCE = static_cast<std::uint8_t>(distance);
    race.bytSTRAIGHT = static_cast<std::uint8_t>(straight);
}

// One character of a fixed text, or nothing outside it.
QString CharAt(const QString& text, int index) {
    // An out-of-range rank, distance or straight index from a save shows as nothing rather than
    // failing.
    return index >= 0 && index < text.size() ? text.mid(index, 1) : QString();
}

// Training steps of the condition: the largest step of each training.
constexpr int kStepRange[] = {5, 10, 20, 10};

}  // namespace

// Example: 二歳3月2週 is year 1, month 2, week 1, giving 48 + 8 + 1 = 57.
int WeekNumber(const MouseRecord& mouse) {
    return 48 * mouse.bytYEAR + 4 * mouse.bytMONTH + mouse.bytWEEK;
}

void SetRaceOfWeek(Game& game) {
    const MouseRecord& m = game.mouse;
    RaceInfo& race = game.race;
    const int w = WeekNumber(m);
    const bool firstYear = m.bytYEAR == 0;
    switch (m.bytRANK) {
    case kRankD:
        SetRankRace(race, QStringLiteral("Dランク戦"), kDistShort, kStraightShort);
        break;
    case kRankC:
        // w % 2 alternates the distance index week by week between 0 and 1; week 57 gives 1.
        SetRankRace(race, QStringLiteral("Cランク戦"), w % 2, kStraightShort);
        break;
    case kRankB:
        // The first year cycles two distances; the second year cycles three by w % 3.
        SetRankRace(race, QStringLiteral("Bランク戦"), firstYear ? w % 2 : w % 3, kStraightShort);
        break;
    case kRankA:
        // Rank A cycles three distances all career; the straight is short in the first year and
        // alternates by w % 2 in the second.
        SetRankRace(race, QStringLiteral("Aランク戦"), w % 3, firstYear ? kStraightShort : w % 2);
        break;
    default:
        // Rank S (and any rank a save file might hold beyond it): only the
        // special race of the date; distance and straight keep their values otherwise.
        race.strRACENAME.clear();
        race.bytGRADE = kGradeRankRace;
        // A rank above S keeps the empty name and never races.
        if (m.bytRANK != kRankS) {
            break;
        }
        // Checked before the table, which has no entry for this date; three or more SS wins give
        // kFinal, fewer give kStaminaCup.
        if (m.bytYEAR == 1 && m.bytMONTH == 11 && m.bytWEEK == 2) {
            SetRace(race, m.bytSSWINS >= 3 ? kFinal : kStaminaCup);
            break;
        }
        // A week matched by no entry leaves the cleared name.
        for (const SpecialRace& s : kSpecialRaces) {
            if (s.year == m.bytYEAR && s.month == m.bytMONTH && s.week == m.bytWEEK) {
                SetRace(race, s);
                break;
            }
        }
        break;
    }
}

bool HasRaceThisWeek(const Game& game) {
    return !game.race.strRACENAME.isEmpty();
}

// Each lower threshold overwrites the text set before it. Example: condition 35, falling, passes
// the <80, <60 and <40 tests and ends with the <40 falling text. From 80 up, both trends get the
// same text.
QString ConditionComment(int condition, int trend) {
    const bool rising = trend == kTrendRising;
    QString comment = QStringLiteral("絶好調ちゅう！");
    if (condition < 80) {
        comment = rising ? QStringLiteral("好調ちゅう！") : QStringLiteral("まだまだいけるちゅう！");
    }
    if (condition < 60) {
        comment = rising ? QStringLiteral("頑張るちゅう！") : QStringLiteral("疲れてきたちゅう・・・");
    }
    if (condition < 40) {
        comment = rising ? QStringLiteral("いい感じになってきてるちゅう！") : QStringLiteral("だるいちゅう・・・");
    }
    if (condition < 20) {
        comment = rising ? QStringLiteral("体調は良くなってきたちゅう！") : QStringLiteral("風邪ひいたちゅう・・・");
    }
    return comment;
}

// Example: condition 50 gives 153 ms, 100 gives 3 ms and 0 gives 303 ms.
int TrainingFrameInterval(int condition) {
    // A condition above 100 can only come from an edited save; a timer needs
    // a positive interval.
    const int interval = 303 - 3 * condition;
    return interval < 1 ? 1 : interval;
}

TrainingWeek TrainingWeekView(const Game& game) {
    const MouseRecord& m = game.mouse;
    const RaceInfo& race = game.race;
    TrainingWeek view;
    view.name = m.strNAME;
    view.year = (m.bytYEAR == 0 ? QStringLiteral("一") : QStringLiteral("二")) + QStringLiteral("歳");
    view.rank = CharAt(kRankLetters, m.bytRANK) + QStringLiteral("ランク");
    // The month string holds two characters per month, so month index 6 picks " 7" and 11 picks
    // "12"; the week is shown one-based.
    view.day = QStringLiteral("今週は") +
               QStringLiteral(" 1 2 3 4 5 6 7 8 9101112").mid(2 * m.bytMONTH, 2) +
               QStringLiteral("月") + QString::number(m.bytWEEK + 1) + QStringLiteral("週");
    view.frameInterval = TrainingFrameInterval(m.intCONDITION);
    view.comment = ConditionComment(m.intCONDITION, m.bytTREND);
    // Mirrors HasRaceThisWeek.
    view.raceEnabled = !race.strRACENAME.isEmpty();
    if (view.raceEnabled) {
        view.race = race.strRACENAME + QStringLiteral("　") + CharAt(kDistanceLetters, race.bytDISTANCE) +
                    QStringLiteral("距離／") + CharAt(kStraightLetters, race.bytSTRAIGHT) +
                    QStringLiteral("直線戦");
    } else {
        view.race = QStringLiteral("今週出走できるレースはありません");
    }
    // SS and final races stand out as yellow on black; every other race, and a week without a
    // race, is black on white.
    const bool big = race.bytGRADE == kGradeSpecialSS || race.bytGRADE == kGradeFinal;
    view.raceText = big ? kYellow : kBlack;
    view.raceBack = big ? kBlack : kWhite;
    return view;
}

void ShowTrainingWeek(Game& game) {
    SetRaceOfWeek(game);
    ViewOf(game.career).ShowTrainingWeek();
}

void DoTrainingCommand(Game& game, int command) {
    MouseRecord& m = game.mouse;
    // These commands index kStepRange directly, so the enum order and the table must stay in step.
    if (command >= kTrainLight && command <= kTrainSlope) {
        const int step = 1 + Int(kStepRange[command] * game.Rnd());
        if (m.bytTREND == kTrendRising) {
            m.intCONDITION += step;
        } else {
            m.intCONDITION -= step;
        }
        // The condition clamps to 0..100 and the trend flips at either end. Example: rising at 97
        // with a step of 8 gives 105, which becomes 100 and falling.
        if (m.intCONDITION <= 0) {
            m.intCONDITION = 0;
            m.bytTREND = kTrendRising;
        } else if (m.intCONDITION >= 100) {
            m.intCONDITION = 100;
            m.bytTREND = kTrendFalling;
        }
        // Light training changes only the condition.
        if (command == kTrainNormal) {
            m.dblSTAMINA += 0.1;
        } else if (command == kTrainHard) {
            m.dblSTAMINA += 0.2;
        } else if (command == kTrainSlope) {
            m.dblSPEED += 0.02;
        }
        AdvanceWeek(game);
    } else if (command == kRest) {
        // Rest sets condition 50 and a rising trend, whatever they were before.
        m.intCONDITION = 50;
        m.bytTREND = kTrendRising;
        AdvanceWeek(game);
    } else if (command == kRace && HasRaceThisWeek(game)) {
        ViewOf(game.career).EnterRace();
    }
}

void AdvanceWeek(Game& game) {
    MouseRecord& m = game.mouse;
    // Week 3 rolls into the next month and month 11 into the next year; 二歳12月4週 (1, 11, 3) becomes
    // (2, 0, 0) and ends the career.
    m.bytWEEK += 1;
    if (m.bytWEEK >= 4) {
        m.bytWEEK = 0;
        m.bytMONTH += 1;
    }
    if (m.bytMONTH >= 12) {
        m.bytMONTH = 0;
        m.bytYEAR += 1;
    }
    // The save is written only for weeks still inside the career.
    if (m.bytYEAR < 2) {
        SavePromoFile(game);
        ShowTrainingWeek(game);
        return;
    }
    // The career is over: nothing more is saved.
    EndCareer(game);
}

void ContinueTraining(Game& game) {
    LoadPromoFile(game);
    // An empty name after loading counts as a failed load.
    if (game.mouse.strNAME.isEmpty()) {
        return;  // the loader has told why; the program stays idle
    }
    // The mode menus are entered before the week is shown.
    EnterModeMenus(game, ModeEntry::ContinueTraining);
    ShowTrainingWeek(game);
}

}  // namespace polka
