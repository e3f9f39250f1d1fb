#pragma once
// frmRACE: the race window. It shows the 600 x 400 view of the course, holds
// the three pictures the view is drawn from, paces the race steps and draws
// each step's frame for the race simulation.

#include "core/gfx/Surface.h"
#include "core/ui/PictureBox.h"
#include "core/ui/ScreenWindow.h"
#include "racing/RaceHooks.h"

#include <QTimer>
#include <cstdint>

class QPushButton;

namespace polka {

class RaceWindow final : public ScreenWindow, public RaceHooks {
public:
    static constexpr const char* kName = "frmRACE";
    static constexpr int kStepGapMs = 100;  // a step only after more than this since the last

    explicit RaceWindow(Ui ui);
    ~RaceWindow() override;

    // Unload: the timer stops and "stop.wav" plays to its end.
    void OnUnload() override;

    // One event of timRACE: a race step when more than 100 ms of tick count
    // have passed since the last allowed one and "START" has been pressed.
    void TimerEvent();

    // The first frame of a set-up on the untouched view: infield and runners.
    void DrawFirstFrame();

    PictureBox& picMAIN() { return *picMAIN_; }
    QPushButton& comSTART() { return *comSTART_; }
    const Surface& picPUM() const { return picPUM_; }
    const Surface& picCOURSE() const { return picCOURSE_; }
    const Surface& picGOAL() const { return picGOAL_; }
    bool Started() const;
    std::uint32_t LastTick() const { return lngLASTTICK_; }
    // Milliseconds until the timer's next event.
    int TimerDue() const;

    // RaceHooks: the view of each step, the video and the end of the race.
    void ClearView(Game& game) override;
    void DrawGoalPost(Game& game, int x, int y) override;
    void DrawFrame(Game& game) override;
    void RecordFrame(Game& game) override;
    void EndRace(Game& game) override;
    int ReadReplayMarker(Game& game) override;
    bool ReadReplayFrame(Game& game, int c) override;
    void EndReplay(Game& game) override;

private:
    void DrawCourseAndRunners();
    void ArmTimer();

    Surface picGOAL_;
    Surface picPUM_;
    Surface picCOURSE_;
    PictureBox* picMAIN_;
    QPushButton* comSTART_;
    QTimer timRACE_;
    // The tick of the last allowed step; 0 when the window loads.
    std::uint32_t lngLASTTICK_ = 0;
    bool unloaded_ = false;
};

}  // namespace polka
