#pragma once
// Program-wide state of the breeding and training career.

#include <QString>
#include <array>
#include <cstdint>

namespace polka {

// The cross under selection. Nothing of it is ever saved to a file.
struct Mating {
    QString strPAPA;                     // the picked sire line, 24 digits; kept into the next career
    QString strMAMA;                     // the dam under selection, a 45-digit pedigree
    std::uint8_t bytMAMABONUS = 0;       // 0 for a random dam, by wins for a home-bred one
    std::uint8_t bytMATING = 0;          // 1 from a new career until the foal is made
    std::array<std::uint8_t, 4> bytQUIRKTALLY{};  // one tally per Quirk 0..3
};

// The career's windows as the logic sees them. The logic decides what happens
// and asks the windows to show or close; each window reads what it shows from
// the view functions of career/ (DamChoice, SirePick, KetoView, ...).
// Every call does nothing by default, so the logic also runs headless.
class CareerView {
public:
    virtual ~CareerView() = default;
    virtual void ShowDamChoice() {}          // fill the dam window and show it
    virtual void ShowSirePage() {}           // the sire window on bytPAGE, nothing picked
    virtual void ShowSirePick() {}           // the picked sire, his marks and the comment
    virtual void ShowPedigree() {}           // the current mouse's pedigree window
    virtual void ShowDamPedigree() {}        // the dam's pedigree with its repeat marks
    virtual void ClosePedigree() {}          // unload the pedigree window if open
    virtual void ShowBlood(int sire) { (void)sire; }  // the blood explanation of a sire number
    virtual void CloseMatingWindows() {}     // unload the sire, dam, pedigree and blood windows
    virtual void ShowNaming() {}             // the naming window
    virtual void CloseNaming() {}            // unload the naming window
    virtual void ShowTrainingWeek() {}       // fill the training window and show it
    virtual void EnterRace() {}              // the race of the week is entered
    virtual void CloseTrainingWeek() {}      // unload the training window if open
    virtual void ShowInstruction() {}        // the running instruction, before the race set-up
    virtual void CloseInstruction() {}       // unload the instruction window
    virtual void SetUpRace() {}              // the filled field goes to the race window
    virtual void ShowRecord() {}             // fill the career record window and show it
    virtual void ShowRetirement() {}         // the retirement window with its face and last word
    virtual void SpendRegistration() {}      // "登録する" is used up
    virtual void SpendBreeding() {}          // "繁殖入り" is used up
    // The modal choice of the home-bred dam to give up when all slots are
    // taken: the slot 0..2, or 3 for "やっぱりやめる" (also when nothing was chosen).
    virtual int ChooseDamToGiveUp() { return 3; }
};

// The Mating fields sit directly in the career state (game.career.bytMATING).
struct CareerState : Mating {
    std::uint8_t bytPAGE = 0;        // sire page on show, 0..9
    CareerView* view = nullptr;      // null: no windows
};

// The windows of the career, or a silent stand-in while none are attached.
inline CareerView& ViewOf(CareerState& career) {
    static CareerView none;
    return career.view ? *career.view : none;
}

}  // namespace polka
