#pragma once
// The career's windows: the menu commands of a career and the window side of
// the career logic's view hooks.

#include "career/CareerState.h"
#include "core/ui/ScreenWindow.h"

#include <QObject>

namespace polka {

class FrameWindow;

// Shows and closes the career windows as the career logic asks.
class CareerWindows final : public QObject, public CareerView {
    Q_OBJECT
public:
    CareerWindows(Ui ui, QObject* parent);
    ~CareerWindows() override;

    void ShowDamChoice() override;
    void ShowSirePage() override;
    void ShowSirePick() override;
    void ShowPedigree() override;
    void ShowDamPedigree() override;
    void ClosePedigree() override;
    void ShowBlood(int sire) override;
    void CloseMatingWindows() override;
    void ShowNaming() override;
    void CloseNaming() override;
    void ShowTrainingWeek() override;
    void EnterRace() override;
    void CloseTrainingWeek() override;
    void ShowInstruction() override;
    void CloseInstruction() override;
    void SetUpRace() override;
    void ShowRecord() override;
    void ShowRetirement() override;
    void SpendRegistration() override;
    void SpendBreeding() override;
    int ChooseDamToGiveUp() override;

private:
    Ui ui_;
};

// Registers "育成モードはじめから", "育成モードつづきから", "血統" and "成績"
// on the frame and attaches the career windows to the game; while they are
// attached, "OK!" after a career race books its result.
void InstallCareerUi(FrameWindow& frame);

}  // namespace polka
