/*
 * Links the race windows to race videos. VideoRecorder takes the card's texts and title at START,
 * forwards each drawn step, and at the end writes the video with the board's times; the card's
 * txtVTR box carries the title from arming to writing. SetUpReplay colours and fills a card from
 * the chosen video's header and prepares the race window as a race set-up does. The race step then
 * pulls markers and frames until EndReplay shows the recorded result. A header or result that
 * cannot be read goes to FailReplay.
 */
#include "racing/ui/VideoReplay.h"

#include "core/Game.h"
#include "core/Music.h"
#include "racing/Race.h"
#include "racing/RaceCardText.h"
#include "racing/Video.h"
#include "racing/ui/RaceCard.h"
#include "racing/ui/RaceWidgets.h"
#include "racing/ui/RaceWindow.h"
#include "racing/ui/ResultBoard.h"
#include "racing/ui/VideoWindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace polka {

namespace {

RaceCardTexts TextsOnCard(RaceCard& card) {
    RaceCardTexts texts;
    texts.title = card.lblTITLE().text();
    for (int g = 0; g < kRunners; ++g) {
        texts.names[g] = card.lblNAME(g).text();
        texts.styles[g] = card.lblRUN(g).text();
    }
    // Five mark labels per runner, in gate order: runner g owns lblYOSO(5g) to lblYOSO(5g + 4), 40
    // in all.
    for (int k = 0; k < 5 * kRunners; ++k) texts.marks[k] = card.lblYOSO(k).text();
    return texts;
}

// The replay's card opens at the top left without its video controls.
RaceCard& LoadReplayCard(Ui ui) {
    return LoadScreen<RaceCard>(ui, [](RaceCard& c) {
        c.MoveTo(0, 0);
        c.ShowListOnly();
    });
}

}  // namespace

bool VideoRecorder::Arm(Ui ui) {
    RaceCard* card = ui.screens.Find<RaceCard>();
    // Without a card there is nothing to check, so the race may start and ArmRecording is not
    // called.
    if (!card) return true;
    QString title = card->txtVTR().text();
    const bool armed = ArmRecording(ui.game, TextsOnCard(*card), title);
    // ArmRecording takes the title by reference and may change it. Writing it back puts that text
    // in the box, where Finish reads it later.
    if (title != card->txtVTR().text()) card->txtVTR().setText(title);
    return armed;
}

void VideoRecorder::RecordFrame(Game& game) { RecordVideoFrame(game); }

void VideoRecorder::Finish(Ui ui) {
    RaceCard* card = ui.screens.Find<RaceCard>();
    ResultBoard* board = ui.screens.Find<ResultBoard>();
    // Without both windows, nothing is written.
    if (!card || !board) return;
    WriteVideo(ui.game, board->lblTIME().text(), board->lblAGARI().text(), card->txtVTR().text());
}

void SetUpReplay(Ui ui) {
    Game& game = ui.game;
    const VideoWindow* chooser = ui.screens.Find<VideoWindow>();
    // The path is read here because the chooser is unloaded further down.
    const QString path = chooser ? chooser->SelectedPath() : QString();

    RaceCard& card = LoadReplayCard(ui);
    for (int g = 0; g < kRunners; ++g) {
        const QColor back = GateBackColour(g), text = GateTextColour(g);
        card.lblNO(g).SetColours(back, text);
        card.lblNAME(g).SetColours(back, text);
        card.lblRUN(g).SetColours(back, text);
        // Gate 2, for example, colours marks 10 to 14 in its own colours.
        for (int j = 0; j < 5; ++j) card.lblYOSO(5 * g + j).SetColours(back, text);
    }
    const auto texts = OpenReplay(game, path);
    // The card is already loaded and coloured when a bad header sends the replay to FailReplay.
    if (!texts) return FailReplay(game);
    card.lblTITLE().setText(texts->title);
    for (int g = 0; g < kRunners; ++g) {
        card.lblNAME(g).setText(texts->names[g]);
        card.lblRUN(g).setText(texts->styles[g]);
    }
    for (int k = 0; k < 5 * kRunners; ++k) card.lblYOSO(k).setText(texts->marks[k]);
    // The chooser closes only after the header has been read and the card filled.
    ui.screens.Unload<VideoWindow>();

    RaceWindow& window = LoadScreen<RaceWindow>(ui, [](RaceWindow& w) { w.CentreInFrame(); });
    PrepareRace(game);
    window.comSTART().show();
    window.DrawFirstFrame();
    ShowScreen(window);
    ShowScreen(card);
    PlayMusic(game, RaceTuneName(game));
}

int ReadReplayMarker(Ui ui) { return NextReplayMarker(ui.game); }

bool ReadReplayFrame(Ui ui, int c) {
    // Checks the mode first: once a failure has ended the mode, no further frame is read and the
    // answer is false.
    return ui.game.core.bytMODE == kModeVideoReplay && NextReplayFrame(ui.game, c);
}

void EndReplay(Ui ui) {
    Game& game = ui.game;
    PlayMusic(game, QString());
    PlayWave(game, QStringLiteral("stop.wav"));
    ui.screens.Unload<RaceWindow>();
    const auto result = ReadVideoResult(game);
    // An unreadable result fails the replay after the race window is already unloaded.
    if (!result) return FailReplay(game);

    RaceCard* card = ui.screens.Find<RaceCard>();
    ResultBoard& board = LoadScreen<ResultBoard>(ui, [](ResultBoard& b) { b.CentreInFrame(); });
    for (int p = 0; p < kRunners; ++p) {
        const int r = result->order[p];
        // Names come from the card filled at set-up. Without a card the rows are still coloured
        // but left unnamed.
        board.SetRow(p, r, card ? card->lblNAME(r).text() : QString());
    }
    board.SetTimes(result->time, result->agari);
    // The video stays open: the board's OK ends the mode, which closes it.
    ShowScreen(board);
}

}  // namespace polka
