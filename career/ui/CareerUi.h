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

private:
    Ui ui_;
};

// Registers "育成モードはじめから", "育成モードつづきから" and "血統" on the
// frame and attaches the career windows to the game.
void InstallCareerUi(FrameWindow& frame);

}  // namespace polka
