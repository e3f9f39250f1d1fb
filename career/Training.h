#pragma once
// The weekly training: the calendar, the race of the week, the condition and
// its comment, the four trainings and the rest, and the end of the career.

#include "career/CareerText.h"

#include <QString>

namespace polka {

class Game;
struct MouseRecord;

// The buttons of the training window.
enum TrainingCommand : int {
    kTrainLight = 0,   // 調整的調教
    kTrainNormal = 1,  // 通常調教
    kTrainHard = 2,    // ハード調教
    kTrainSlope = 3,   // 坂路調教
    kRest = 4,         // 休養
    kRace = 5,         // レースに出走
};

// The week number 48 × year + 4 × month + week: 24 at 一歳7月1週, 95 at 二歳12月4週.
int WeekNumber(const MouseRecord& mouse);

// Sets the race of the current week into game.race (an empty name: no race).
void SetRaceOfWeek(Game& game);

// Whether this week has a race, i.e. "レースに出走" is enabled.
bool HasRaceThisWeek(const Game& game);

// The comment on the condition by its trend.
QString ConditionComment(int condition, int trend);

// The interval of the training window's mouse animation in milliseconds:
// 303 − 3 × condition, faster the better the condition (at least 1).
int TrainingFrameInterval(int condition);

// What the training window shows for the current week.
struct TrainingWeek {
    QString name;          // lblNAME
    QString year;          // lblYEAR: "一歳" or "二歳"
    QString rank;          // lblRANK: "Dランク" .. "Sランク"
    QString day;           // lblDAY: "今週は 7月1週"
    QString comment;       // lblCOMMENT
    QString race;          // lblNRACE
    LabelColour raceText;
    LabelColour raceBack;
    bool raceEnabled = false;  // comIKUSEI(5)
    int frameInterval = 303;   // timWORK
};
TrainingWeek TrainingWeekView(const Game& game);

// Sets the race of the week and shows the training window.
void ShowTrainingWeek(Game& game);

// A button of the training window: a training or the rest moves the condition
// and the calendar; the race is entered only in a week with a race.
void DoTrainingCommand(Game& game, int command);

// Moves the calendar one week, saves it and shows it; after 二歳12月4週 the
// career ends: the training save is deleted and the retirement window shows.
void AdvanceWeek(Game& game);

// "育成モードつづきから": resumes the saved career at its week, or stays idle
// when no saved mouse loads.
void ContinueTraining(Game& game);

}  // namespace polka
