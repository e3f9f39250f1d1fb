#pragma once
// Entering the race of the week: the field of eight from the rival table of
// the mouse's class, the running instruction from the second race on, and
// the mouse's own gate in the field.

#include <QString>
#include <array>

namespace polka {

class Game;

// The buttons of the instruction window.
enum Instruction : int {
    kRunEarlier = 0,  // いつもより早めにいけ: one style earlier
    kRunAsUsual = 1,  // いつも通りでいけ
    kRunLater = 2,    // いつもよりゆっくりしろ: one style later
};

inline const QString kInstructionCaption = QStringLiteral("指示をくだちゅう！");
inline const QString kInstructionQuestion = QStringLiteral("今回はどう走らせますか？");
inline const std::array<QString, 3> kInstructionButtons = {
    QStringLiteral("いつもより早めにいけ"),
    QStringLiteral("いつも通りでいけ"),
    QStringLiteral("いつもよりゆっくりしろ"),
};
inline const QString kCommentTitle = QStringLiteral("こめんと");
inline const QString kAsUsualReply = QStringLiteral("了解ちゅう！");

// What the mouse says of a running style 0..4 after a change of instruction.
QString StyleComment(int style);

// Fills all eight runners from the rival table of the mouse's rank, or at
// rank S of the race's grade.
void FillFieldOfRace(Game& game);

// "レースに出走": the training window goes, the music stops, the field is
// filled; the first race of a career goes straight to the set-up, later
// races ask for the running instruction first.
void EnterRace(Game& game);

// A button of the instruction window: shifts the running style for good (or
// keeps it), says so in a message box, then puts the mouse in the field.
void ApplyInstruction(Game& game, int instruction);

// The mouse takes the gate of the rival of its very name, or a random gate,
// with its stamina scaled by its condition; then the race is set up.
void PutPlayerInField(Game& game);

}  // namespace polka
