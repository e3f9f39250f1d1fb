#pragma once
// The start of a career: the choice of the dam and of the sire, the marks of
// inbred ancestors and the advice on the cross.

#include "career/CareerText.h"

#include <QString>
#include <array>

namespace polka {

class Game;

// --- New career and dam choice ---------------------------------------------

// The dam positions shown in the dam window (父, 父父, 父父父, 父母父, 母父,
// 母父父, 母母父); they are also the dam positions the foal inherits.
inline constexpr std::array<int, 7> kDamShownPositions = {0, 1, 2, 5, 8, 9, 12};

// Enters the training mode, resets the career counters and offers a random dam.
void StartNewTraining(Game& game);

// Four random sire lines make a new dam (bonus 0); the pedigree window closes.
void PickRandomDam(Game& game);

// Whether home-bred dam slot 0..2 is offered: both its name and pedigree set.
bool HomeDamOffered(const Game& game, int slot);

// The dam bonus of a home-bred dam with the given wins (0..5).
int DamBonusForWins(int wins);

// Takes the home-bred dam of slot 0..2 when it is offered.
void TakeHomeDam(Game& game, int slot);

// The one dispatcher of the dam window: 0 another random dam, 1..3 a home-bred
// dam, 100..106 the blood of a shown ancestor, 200 the dam's full pedigree.
void HandleMAMACommand(Game& game, int code);

// "決定" of the dam window: the sire choice opens on its first page. (The
// window itself changes its caption, moves and disables its dam buttons.)
void ConfirmDam(Game& game);

// What the dam window shows.
struct DamChoice {
    std::array<QString, 7> names;        // lblMKETO(0..6)
    std::array<LabelColour, 7> colours;  // red for an ancestor the dam is inbred to
    std::array<bool, 3> homeVisible{};   // comMSELECT(1..3)
    std::array<QString, 3> homeCaptions; // name, a blank, wins, "勝"
};
DamChoice DamChoiceView(const Game& game);

// --- Sire choice -------------------------------------------------------------

inline constexpr int kSiresPerPage = 6;
inline constexpr int kSirePages = 10;

// Turns the sire page by delta (-1 or +1), wrapping around the ten pages,
// and shows the page with nothing picked.
void TurnSirePage(Game& game, int delta);

// Picks the sire at index 0..5 of the page on show.
void PickSire(Game& game, int index);

// The one dispatcher of the sire window: 0..9 pick, 10..199 turn the page
// (100 back, 101 on), 200 the picked sire's blood, 201..207 his ancestors'.
// The window sends 200..207 only while the clicked label has a caption.
void HandlePAPACommand(Game& game, int code);

// "決定" of the sire window: the mating windows close and the foal is made.
void ConfirmSire(Game& game);

// What a page of the sire window shows before a pick.
struct SirePage {
    QString pageLabel;                 // " 1 / 10" .. " 10 / 10"
    std::array<QString, 6> names;      // comPAPA(0..5)
};
SirePage SirePageView(const Game& game);

// What the sire window shows once a sire is picked.
struct SirePick {
    QString name;                       // lblPNAME
    std::array<QString, 7> ancestors;   // lblPKETO(0..6)
    std::array<LabelColour, 8> colours; // line positions 0..7: red when in the dam's pedigree
    QString comment;                    // lblMES: the warning or the advice
};
SirePick SirePickView(const Game& game);

// The inbreeding count of a cross: how many of its 23 positions (the eight of
// the sire line, then the dam's fifteen) hold a number standing at another.
int CountInbreeding(const QString& papa, const QString& mama);
int CountInbreeding(const Game& game);

// The advice for an inbreeding count.
QString MatingAdvice(int count);

// The warning shown when the sire himself stands in the dam's pedigree.
QString SireInbredWarning(const QString& sireName);

}  // namespace polka
