/*
 * Runs the window side of a race in four steps. SetUpRace loads and shows the race window and
 * card. StartRace may arm a recording before the race runs. EndRace swaps the race window for the
 * result board and finishes any recording. CloseResultBoard closes both windows and acts by mode.
 * The recorder and the booking hook live in function-local statics, and RecorderOf falls back to a
 * do-nothing recorder so callers never test for null.
 */
#include "racing/ui/RacingUi.h"

#include "core/Game.h"
#include "core/Mode.h"
#include "core/Music.h"
#include "racing/Race.h"
#include "racing/RaceCardText.h"
#include "racing/ui/RaceCard.h"
#include "racing/ui/RaceWidgets.h"
#include "racing/ui/RaceWindow.h"
#include "racing/ui/ResultBoard.h"

#include <QCheckBox>
#include <QPushButton>

namespace polka {

namespace {

RaceRecorder*& Recorder() {
    static RaceRecorder* recorder = nullptr;
    return recorder;
}

std::function<void(Game&)>& BookResult() {
    static std::function<void(Game&)> book;
    return book;
}

}  // namespace

void SetRaceRecorder(RaceRecorder* recorder) { Recorder() = recorder; }

RaceRecorder& RecorderOf() {
    static RaceRecorder none;
    // With nothing attached, the base class answers: Arm returns true and the other calls do
    // nothing.
    return Recorder() ? *Recorder() : none;
}

void SetBookRaceResult(std::function<void(Game&)> book) { BookResult() = std::move(book); }

void SetUpRace(Ui ui) {
    Game& game = ui.game;
    // The window comes first (hidden, centred): it draws what the camera asks.
    RaceWindow& window = LoadScreen<RaceWindow>(ui, [](RaceWindow& w) { w.CentreInFrame(); });
    PrepareRace(game);
    window.comSTART().show();
    window.DrawFirstFrame();
    ShowScreen(window);
    PlayMusic(game, RaceTuneName(game));
    ShowRaceCard(ui);
}

void StartRace(Ui ui) {
    Game& game = ui.game;
    RaceWindow* window = ui.screens.Find<RaceWindow>();
    RaceCard* card = ui.screens.Find<RaceCard>();
    // Only modes numbered below kModeDemo may record or shrink the card.
    const bool ownRace = game.core.bytMODE < kModeDemo;

    // Reset on every START. Only a successful Arm sets it again, and EndRace calls Finish only
    // when it is 1.
    game.race.bytVTRREC = 0;
    // A refused title returns before Dawdles and the sound, so START stays visible and the race
    // unstarted.
    if (ownRace && card && card->chkVTR().isChecked() && !RecorderOf().Arm(ui)) return;
    ApplyDawdles(game);
    PlayWave(game, QStringLiteral("race1.wav"));
    if (window) {
        window->comSTART().hide();
        window->picMAIN().Refresh();
    }
    if (ownRace && card) card->ShowListOnly();
}

void EndRace(Ui ui) {
    Game& game = ui.game;
    const RaceField& f = game.racing.field;
    PlayMusic(game, QString());
    PlayWave(game, QStringLiteral("stop.wav"));
    ui.screens.Unload<RaceWindow>();

    ResultBoard& board = LoadScreen<ResultBoard>(ui, [](ResultBoard& b) { b.CentreInFrame(); });
    // bytORDER[p] is the runner in place p: with bytORDER[0] = 4, the top row shows runner 4's
    // name in gate 5's colours.
    for (int p = 0; p < kRunners; ++p) board.SetRow(p, f.bytORDER[p], f.runners[f.bytORDER[p]].strRUNNAME);
    board.SetTimes(RaceTimeText(f.intTIME), RaceTimeText(f.intAGARI));
    // Finish follows SetTimes because the recorder reads both times back from the board.
    if (game.race.bytVTRREC == 1) RecorderOf().Finish(ui);
    ShowScreen(board);
}

void CloseResultBoard(Ui ui) {
    Game& game = ui.game;
    ui.screens.Unload<RaceCard>();
    ui.screens.Unload<ResultBoard>();
    switch (game.core.bytMODE) {
    case kModeTraining:
        // The hook may be unset, in which case training just closes the board.
        if (BookResult()) BookResult()(game);
        break;
    case kModePrivateRace:
    case kModeVideoReplay:
        EndMode(game);
        break;
    default:
        break;
    }
}

}  // namespace polka
