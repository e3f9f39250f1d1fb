#pragma once
// The end of the career: the retirement window with the mouse's last word,
// its registration as a private-race entry file, and its retirement into a
// home-bred dam slot.

#include <QString>
#include <array>

namespace polka {

class Game;
struct HomeDam;
struct MouseRecord;

inline const QString kRetirementCaption = QStringLiteral("引退ちゅう・・・。");
inline const QString kEndTune = QStringLiteral("Mode1end.mid");
inline const QString kMsgBred = QStringLiteral("繁殖にあがりました");
// The home-bred dam file could not be written: the slots stay as they were.
inline const QString kMsgBreedingFailed = QStringLiteral("繁殖入りに失敗しました");

inline const QString kDamsFullCaption = QStringLiteral("自家製母チュウが一杯ちゅう！");
inline const QString kDamsFullLine1 = QStringLiteral("自家製母チュウは三匹までしか確保できません");
inline const QString kDamsFullLine2 = QStringLiteral("どのチュウを母チュウ引退させますか？");
inline const QString kKeepAllDams = QStringLiteral("やっぱりやめる");
// The choice of the full-slots dialog that keeps every dam.
inline constexpr int kGiveUpNone = 3;

// The buttons of the retirement window.
enum INTAICommand : int {
    kRegisterEntry = 0,  // 登録する
    kEnterBreeding = 1,  // 繁殖入り
    kEndCareer = 2,      // 終了
};

// The faces of the retirement window.
enum RetirementFace : int { kFacePlain = 0, kFaceCrying = 1, kFaceFrowning = 2 };

struct RetirementWord {
    int face = kFacePlain;
    QString message;
};

// The face and the last word by the career's wins and SS wins.
RetirementWord RetirementWordOf(const MouseRecord& mouse);

// The week after 二歳12月4週: the end tune, the training save deleted, the
// training window gone and the retirement window shown. The mode stays.
void EndCareer(Game& game);

// A button of the retirement window.
void HandleINTAICommand(Game& game, int command);

// "繁殖入り": the mouse takes the first free home-bred dam slot, or, when all
// three are taken, the slot of the dam the player gives up; the dam file is
// saved. Choosing to keep every dam changes nothing.
void EnterBreeding(Game& game);

// The caption of a full-slots dialog button: the dam's name and wins.
QString DamButtonCaption(const HomeDam& home, int slot);

}  // namespace polka
