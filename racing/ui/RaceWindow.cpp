#include "racing/ui/RaceWindow.h"

#include "core/Game.h"
#include "core/Music.h"
#include "core/gfx/Palette.h"
#include "core/ui/Style.h"
#include "racing/Race.h"
#include "racing/ui/RacingUi.h"
#include "racing/ui/VideoReplay.h"

#include <QPushButton>
#include <algorithm>

namespace polka {

namespace {

constexpr QRgb kTrackGreen = qRgb(0, 128, 0);

// A picture of the program folder, or a blank one of its size when missing.
Surface Picture(Game& game, const char* file, int w, int h) {
    Surface s(w, h, kTrackGreen);
    s.Load(game.PathOf(QString::fromLatin1(file)));
    return s;
}

// Column of the face in the bubble row for each quirk: Frets and Bolts are
// angry, the others crying.
int FaceDigit(int quirk) {
    static constexpr char kFaces[] = "10100";
    return quirk >= 0 && quirk < 5 ? kFaces[quirk] - '0' : 0;
}

}  // namespace

RaceWindow::RaceWindow(Ui ui)
    : ScreenWindow(ui, kName, QStringLiteral("レースちゅう！"), QSize(600, 400)),
      picGOAL_(Picture(ui.game, "race_goal.png", 31, 74)),
      picPUM_(Picture(ui.game, "race_pum.png", 320, 288)),
      picCOURSE_(Picture(ui.game, "race_course.png", 600, 200)) {
    Surface view(600, 400, kTrackGreen);
    view.SetFillColour(qRgb(255, 0, 0));
    view.SetFillSolid(true);
    picMAIN_ = new PictureBox(this, std::move(view));
    picMAIN_->setObjectName("picMAIN");

    comSTART_ = new QPushButton(QStringLiteral("START"), this);
    comSTART_->setObjectName("comSTART");
    comSTART_->setGeometry(TwRect(3360, 2745, 2295, 495));
    comSTART_->setFont(CaptionFont(20.25, true));
    comSTART_->hide();  // set-up shows it
    connect(comSTART_, &QPushButton::clicked, this, [this] { StartRace(this->ui()); });

    timRACE_.setSingleShot(true);
    timRACE_.setTimerType(Qt::PreciseTimer);
    connect(&timRACE_, &QTimer::timeout, this, [this] { TimerEvent(); });
    timRACE_.start(1);

    game().racing.hooks = this;
}

RaceWindow::~RaceWindow() {
    if (game().racing.hooks == this) game().racing.hooks = nullptr;
}

void RaceWindow::OnUnload() {
    unloaded_ = true;
    timRACE_.stop();
    if (game().racing.hooks == this) game().racing.hooks = nullptr;
    PlayWaveAndWait(game(), QStringLiteral("stop.wav"));
}

bool RaceWindow::Started() const { return comSTART_->isHidden(); }

void RaceWindow::TimerEvent() {
    if (unloaded_) return;
    const std::uint32_t now = game().dev.clock->GetTickCount();
    // A tick count that went backwards has wrapped round: long past the last step.
    const std::int64_t since = std::int64_t(now) - std::int64_t(lngLASTTICK_);
    if (since >= 0 && since <= kStepGapMs) {
        ArmTimer();
        return;
    }
    lngLASTTICK_ = game().dev.clock->GetTickCount();
    if (Started()) RunRaceStep(game());
    if (!unloaded_) ArmTimer();
}

int RaceWindow::TimerDue() const { return timRACE_.isActive() ? timRACE_.remainingTime() : -1; }

// One wake-up when the next step can be due, instead of a constant 1 ms beat;
// the event itself checks the tick again.
void RaceWindow::ArmTimer() {
    const std::int64_t now = game().dev.clock->GetTickCount();
    const std::int64_t due = std::int64_t(lngLASTTICK_) + kStepGapMs + 1 - now;
    timRACE_.start(static_cast<int>(std::clamp<std::int64_t>(due, 1, kStepGapMs + 1)));
}

void RaceWindow::DrawCourseAndRunners() {
    Surface& view = picMAIN_->surface();
    const RaceCamera& cam = game().racing.camera;
    const RaceField& f = game().racing.field;
    BitBlt(view, 320 - cam.intCAMX, 320 - cam.intCAMY, 600, 200, picCOURSE_, 0, 0, SRCCOPY);
    // Gate order: a higher gate lies on top.
    for (int i = 0; i < kRunners; ++i) {
        const Runner& r = f.runners[i];
        int sx = 64 * r.bytRUNDIR + 32 * r.bytRUNFRAME;
        if (r.bytRUNACT == kActSpurt && r.bytRUNSECTION == kHomeStraight) sx += 64;
        BitBlt(view, r.intRUNX - cam.intCAMX, r.intRUNY - cam.intCAMY, 32, 32, picPUM_, sx, 32 * i, SRCCOPY);
    }
}

void RaceWindow::DrawFirstFrame() {
    DrawCourseAndRunners();
    picMAIN_->Refresh();
}

void RaceWindow::ClearView(Game&) { picMAIN_->surface().Clear(); }

void RaceWindow::DrawGoalPost(Game&, int x, int y) {
    BitBlt(picMAIN_->surface(), x, y, 31, 74, picGOAL_, 0, 0, SRCCOPY);
}

void RaceWindow::DrawFrame(Game& game) {
    DrawCourseAndRunners();
    Surface& view = picMAIN_->surface();
    const RaceCamera& cam = game.racing.camera;
    const RaceField& f = game.racing.field;

    // Quirk bubbles in the cell above the runner: the mask blackens the
    // bubble, the face fills it.
    for (int i = 0; i < kRunners; ++i) {
        const Runner& r = f.runners[i];
        if (r.bytRUNACT != kActQuirk) continue;
        const int x = r.intRUNX - cam.intCAMX, y = r.intRUNY - cam.intCAMY - 32;
        BitBlt(view, x, y, 32, 32, picPUM_, 0, 256, SRCAND);
        BitBlt(view, x, y, 32, 32, picPUM_, 32 + 32 * FaceDigit(r.bytRUNQUIRK), 256, SRCPAINT);
    }

    // The player's red marker, in a career race only.
    if (game.core.bytMODE == kModeTraining) {
        int player = -1;
        for (int i = 0; i < kRunners; ++i)
            if (f.runners[i].strRUNNAME == game.mouse.strNAME) player = i;
        if (player >= 0 && f.runners[player].bytRUNACT != kActQuirk) {
            const Runner& r = f.runners[player];
            view.Circle(r.intRUNX - cam.intCAMX + 16, r.intRUNY - cam.intCAMY - 5, 5, ConsoleColour(0));
        }
    }
    picMAIN_->Refresh();
}

void RaceWindow::RecordFrame(Game& game) { RecorderOf().RecordFrame(game); }

void RaceWindow::EndRace(Game&) { polka::EndRace(ui()); }

int RaceWindow::ReadReplayMarker(Game&) { return polka::ReadReplayMarker(ui()); }

bool RaceWindow::ReadReplayFrame(Game&, int c) { return polka::ReadReplayFrame(ui(), c); }

void RaceWindow::EndReplay(Game&) { polka::EndReplay(ui()); }

}  // namespace polka
