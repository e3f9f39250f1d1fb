// The race window, its card and the finishing board, run offscreen with a
// faked clock: set-up, pacing, the drawing of each step, the end of a race,
// and ending the mode in mid-race.

#include "core/Mode.h"
#include "core/testing/Fakes.h"
#include "core/ui/FrameWindow.h"
#include "racing/GateColour.h"
#include "racing/Race.h"
#include "racing/RaceCardText.h"
#include "racing/RivalTables.h"
#include "racing/ui/RaceCard.h"
#include "racing/ui/RaceWidgets.h"
#include "racing/ui/RaceWindow.h"
#include "racing/ui/RacingUi.h"
#include "racing/ui/ResultBoard.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <optional>

namespace polka {
namespace {

// Background colour of the race view, checked at its bottom-right pixel (599, 399).
const QRgb kGreen = qRgb(0, 128, 0);

// A frame window over a faked game whose program folder holds the race pictures.
struct RaceUi : testing::GameHarness {
    // Copies the race pictures from the game folder into the harness's program folder before any
    // race window loads them. The frame is shown and placed, and events are processed so its
    // geometry settles before tests read positions.
    RaceUi() : frame(*game) {
        game->dev.frame = &frame;
        for (const char* name : {"race_course.png", "race_pum.png", "race_goal.png"})
            QFile::copy(QStringLiteral(POLKA_GAME_DIR "/") + name, Path(name));
        frame.show();
        frame.PlaceOnScreen();
        QCoreApplication::processEvents();
    }
    // Windows closed during a test go away by deferred delete; flushing here deletes them while
    // the frame still exists.
    ~RaceUi() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    Ui ui() { return frame.ui(); }
    // Each finder returns null when that window is not open.
    RaceWindow* Race() { return frame.screens().Find<RaceWindow>(); }
    RaceCard* Card() { return frame.screens().Find<RaceCard>(); }
    ResultBoard* Board() { return frame.screens().Find<ResultBoard>(); }
    RaceField& F() { return game->racing.field; }
    Runner& R(int i) { return game->racing.field.runners[i]; }

    // A private race of rivals from table B on a seeded stream.
    void SetUp(std::uint8_t mode, int distance, std::uint64_t seed = 1) {
        // emplace replaces any earlier stream in place, and the game keeps a pointer to it, so the
        // stream must live as long as the harness.
        game->dev.rnd = &seeded.emplace(seed);
        game->core.bytMODE = mode;
        game->race.strRACENAME = QStringLiteral("プライベートレース");
        game->race.bytDISTANCE = static_cast<std::uint8_t>(distance);
        // Every race set up here uses the short straight.
        game->race.bytSTRAIGHT = kStraightShort;
        FillFieldB(*game);
        // Opens the race window and its card on the grid; the race does not start until START is
        // clicked.
        SetUpRace(ui());
    }
    // One timer event at a tick.
    void EventAt(std::uint32_t tick) {
        // The fake clock is set to an absolute tick, then the race window gets exactly one timer
        // event.
        clock.now = tick;
        Race()->TimerEvent();
    }
    // Events 101 ms apart until the board shows; the number of steps run.
    int RunToBoard(int cap = 3000) {
        // A null Race() ends the loop without counting. When the cap is reached, the
        // post-increment makes the result cap + 1, which is more than any finished race returns.
        int events = 0;
        while (Race() && events++ < cap) EventAt(clock.now + 101);
        return events;
    }

    // Empty until SetUp, so each SetUp call gets a fresh stream at a fixed address.
    std::optional<SeededRnd> seeded;
    // Built in the constructor from the base harness's game, which exists by then.
    FrameWindow frame;
};

// A 32 x 32 sprite cell whose top-left corner is (x, y).
QImage Cell(const Surface& s, int x, int y) { return s.Image().copy(x, y, 32, 32); }
QImage ViewPart(RaceWindow& w, int x, int y) { return w.picMAIN().surface().Image().copy(x, y, 32, 32); }
// Each screen window sits inside an MDI sub-window, its parent widget.
QMdiSubWindow* Sub(ScreenWindow* w) { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); }

TEST(RaceSetUp, ShowsTheGridWithStartCardAndTune) {
    RaceUi h;
    h.SetUp(kModePrivateRace, kDistLong);
    RaceWindow* race = h.Race();
    ASSERT_NE(race, nullptr);
    EXPECT_EQ(race->windowTitle(), QStringLiteral("レースちゅう！"));
    EXPECT_EQ(race->size(), QSize(600, 400));
    EXPECT_FALSE(race->comSTART().isHidden());
    EXPECT_FALSE(race->Started());
    EXPECT_TRUE(Sub(race)->isVisible());
    // The race sub-window is centred in the MDI area's viewport.
    const QSize client = h.frame.area()->viewport()->size();
    EXPECT_EQ(Sub(race)->pos(), QPoint((client.width() - Sub(race)->width()) / 2,
                                       (client.height() - Sub(race)->height()) / 2));

    // Long race: camera (0, 440), gate i at (32 i, 520 + 32 i) heading right.
    for (int i = 0; i < kRunners; ++i) {
        // The sprite sheet gives each heading 64 px of width, two 32 px frames side by side, and
        // one 32 px row to each gate. For example, frame 1 of the running-right pose lies at x =
        // 64 * kHeadRight + 32 in row 32 * i.
        const int sx = 64 * kHeadRight + 32 * h.R(i).bytRUNFRAME;
        // With the camera at (0, 440), gate i at (32 i, 520 + 32 i) appears at (32 i, 80 + 32 i)
        // in the view.
        EXPECT_EQ(ViewPart(*race, 32 * i, 80 + 32 * i), Cell(race->picPUM(), sx, 32 * i)) << "gate " << i + 1;
    }
    const Surface& view = race->picMAIN().surface();
    // The course picture lies at (320, -120) in the view, so view (330, 10) shows course (10,
    // 130).
    EXPECT_EQ(view.Pixel(330, 10), race->picCOURSE().Pixel(10, 130));
    EXPECT_EQ(view.Pixel(330, 10), qRgb(128, 128, 0)) << "olive infield";
    EXPECT_EQ(view.Pixel(320, 10), qRgb(128, 64, 0)) << "brown rim";
    EXPECT_EQ(view.Pixel(599, 399), kGreen);

    // The tune is one of ten file names, n or s followed by race 1 to 5.
    EXPECT_TRUE(h.sequencer.FileName().contains(QRegularExpression("[ns]race[1-5]\\.mid$")));
    EXPECT_EQ(h.sequencer.log.last(), "Play");
    EXPECT_TRUE(h.sound.log.isEmpty()) << "no sound before START";

    RaceCard* card = h.Card();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Sub(card)->pos(), QPoint(0, 0));
    // Before START the card is at full height, with the video controls showing.
    EXPECT_EQ(card->height(), RaceCard::kFullHeight);
    EXPECT_EQ(card->lblTITLE().text(), QStringLiteral("＜プライベートレース＞　長距離／短直線戦"));
    EXPECT_EQ(card->txtVTR().text(), QStringLiteral("プライベートレース"));
    EXPECT_FALSE(card->chkVTR().isChecked());
    const PredictionTable marks = PredictionMarks(h.F());
    for (int r = 0; r < kRunners; ++r) {
        EXPECT_EQ(card->lblNO(r).text(), QString::number(r + 1));
        EXPECT_EQ(card->lblNAME(r).text(), h.R(r).strRUNNAME);
        EXPECT_EQ(card->lblRUN(r).text(), StyleText(h.R(r).bytRUNSTYLE));
        // The number, name and style labels, and the last of the row's five mark labels, all take
        // the gate's colours.
        for (ColourLabel* l : {&card->lblNO(r), &card->lblNAME(r), &card->lblRUN(r), &card->lblYOSO(5 * r + 4)}) {
            // BackColour has an opaque alpha byte and GateColour's back has none, so the alpha is
            // added before comparing.
            EXPECT_EQ(l->BackColour().rgb(), 0xff000000u | GateColour(r).back) << l->objectName().toStdString();
            EXPECT_EQ(l->TextColour(), GateTextColour(r));
        }
        // Runner r's five marks are labels 5 r to 5 r + 4.
        for (int j = 0; j < 5; ++j) EXPECT_EQ(card->lblYOSO(j + 5 * r).text(), marks[r][j]);
    }
}

TEST(RaceSetUp, StartGridsByDistance) {
    struct Case { int distance; int phase; int gate1x, gate1y; std::uint8_t dir; };
    // Each distance sets its own camera phase, gate 1's start point and the heading of the whole
    // grid.
    for (Case c : {Case{kDistShort, 3, 1208, 288, kHeadLeft}, Case{kDistMiddle, 2, 920, 808, kHeadUp},
                   Case{kDistLong, 0, 0, 520, kHeadRight}}) {
        RaceUi h;
        h.SetUp(kModePrivateRace, c.distance);
        EXPECT_EQ(h.game->racing.camera.bytCAMERA, c.phase);
        EXPECT_EQ(h.R(0).intRUNX, c.gate1x);
        EXPECT_EQ(h.R(0).intRUNY, c.gate1y);
        const RaceCamera& cam = h.game->racing.camera;
        // Every runner drawn at its place, facing its heading.
        for (int i = 0; i < kRunners; ++i)
            EXPECT_EQ(ViewPart(*h.Race(), h.R(i).intRUNX - cam.intCAMX, h.R(i).intRUNY - cam.intCAMY),
                      Cell(h.Race()->picPUM(), 64 * c.dir + 32 * h.R(i).bytRUNFRAME, 32 * i))
                << "distance " << c.distance << " gate " << i + 1;
    }
}

TEST(RacePacing, StepsOnlyAfterStartAndMoreThan100MsApartWithoutCatchingUp) {
    RaceUi h;
    h.SetUp(kModePrivateRace, kDistMiddle);
    RaceWindow& race = *h.Race();
    const std::int16_t x0 = h.R(3).intRUNX, y0 = h.R(3).intRUNY;

    // LastTick only moves to ticks more than 100 ms past it, and 0 is not.
    h.EventAt(0);
    EXPECT_EQ(race.LastTick(), 0u) << "0 is not more than 100 ms after 0";
    h.EventAt(5000);
    EXPECT_EQ(race.LastTick(), 5000u) << "the tick renews while START waits";
    h.EventAt(900000);
    EXPECT_EQ(h.F().intTIME, 0) << "no step before START, however long the wait";
    EXPECT_EQ(h.R(3).intRUNX, x0);
    EXPECT_EQ(h.R(3).intRUNY, y0);
    // While waiting, the timer is set to wake when a step could next be due, not at a fast polling
    // rate.
    EXPECT_GT(race.TimerDue(), 50) << "the timer sleeps until a step can be due";

    race.comSTART().click();
    EXPECT_TRUE(race.Started());
    // The tick stood at 900000, so 50 and 100 ms later are too soon; 101 ms later is the first
    // step.
    h.EventAt(900050);
    h.EventAt(900100);
    EXPECT_EQ(h.F().intTIME, 0) << "exactly 100 ms is not enough";
    h.EventAt(900101);
    EXPECT_EQ(h.F().intTIME, 1);
    EXPECT_EQ(race.LastTick(), 900101u);

    // The 1899 ms gap yields just one step. The repeat at 902000 and the event 50 ms later are too
    // soon after it, so time stays at 2.
    h.EventAt(902000);
    h.EventAt(902000);
    h.EventAt(902050);
    EXPECT_EQ(h.F().intTIME, 2) << "one step per event, no catching up";
    // After the step at 902000 and the event at 902050, the next step is at most 101 ms away.
    EXPECT_GT(race.TimerDue(), 40);
    EXPECT_LE(race.TimerDue(), 101);
}

TEST(RaceStart, AppliesDawdlesPlaysTheStartSoundAndShrinksTheCard) {
    RaceUi h;
    h.SetUp(kModePrivateRace, kDistShort);
    // A sure Dawdles runner one style before Oikomi, and one already Oikomi.
    h.R(2).bytRUNQUIRK = kQuirkDawdles;
    h.R(2).bytRUNQUIRKRATE = 20;
    h.R(2).bytRUNSTYLE = kMakuri;
    h.R(4).bytRUNQUIRK = kQuirkDawdles;
    h.R(4).bytRUNQUIRKRATE = 20;
    h.R(4).bytRUNSTYLE = kOikomi;
    const QString cardStyle = h.Card()->lblRUN(2).text();
    h.Race()->comSTART().click();
    EXPECT_EQ(h.R(2).bytRUNSTYLE, kOikomi);
    EXPECT_EQ(h.R(4).bytRUNSTYLE, kOikomi);
    EXPECT_EQ(h.Card()->lblRUN(2).text(), cardStyle) << "the card keeps the style shown before START";
    // START plays only the race sound, looped.
    EXPECT_EQ(h.sound.log, QStringList{"loop race1.wav"});
    EXPECT_TRUE(h.Race()->comSTART().isHidden());
    // After START the card shrinks to its list height, cutting off the video controls.
    EXPECT_EQ(h.Card()->height(), RaceCard::kListHeight);
    // The video box was left unchecked, and the record flag stays 0.
    EXPECT_EQ(h.game->race.bytVTRREC, 0);
}

// Only the card is opened here, without SetUp, in replay mode.
TEST(RaceCard, OpensWithoutVideoControlsInAReplay) {
    RaceUi h;
    h.game->core.bytMODE = kModeVideoReplay;
    ShowRaceCard(h.ui());
    EXPECT_EQ(h.Card()->height(), RaceCard::kListHeight);
    EXPECT_GT(h.Card()->chkVTR().y(), RaceCard::kListHeight) << "the box lies below the cut";
    // The cut falls between the last mark label and the video box.
    EXPECT_LT(h.Card()->lblYOSO(39).geometry().bottom(), RaceCard::kListHeight);
}

TEST(RaceCard, TrainingOffersRaceAndMouseAsVideoTitle) {
    RaceUi h;
    h.game->mouse.strNAME = QStringLiteral("ムサシ");
    h.game->race.bytGRADE = kGradeRankRace;
    h.SetUp(kModeTraining, kDistShort);
    // In training the suggested video title is the race name and the player's mouse name joined by
    // "_".
    EXPECT_EQ(h.Card()->txtVTR().text(), QStringLiteral("プライベートレース_ムサシ"));
    EXPECT_TRUE(h.sequencer.FileName().contains(QRegularExpression("nrace[1-5]\\.mid$")));
}

// Draws one step's view from a hand-made state through the hooks, in the
// order the race step calls them.
struct ViewCase : RaceUi {
    ViewCase() {
        // The camera is set to bottom-left at (0, 440) and every runner is reset. They stand 40 px
        // apart at y 800, which is view row 360.
        SetUp(kModeTraining, kDistLong);
        game->racing.camera = RaceCamera{kCamBottomLeft, 0, 440};
        for (int i = 0; i < kRunners; ++i) {
            R(i) = Runner{};
            R(i).strRUNNAME = QStringLiteral("R%1").arg(i);
            R(i).intRUNX = static_cast<std::int16_t>(40 * i);
            R(i).intRUNY = 800;  // the bottom row of the view
        }
    }
    // Clears the view, then draws runners, bubbles and marker, as one race step does.
    void Draw() {
        RaceWindow& w = *Race();
        w.ClearView(*game);
        w.DrawFrame(*game);
    }
    QRgb At(int x, int y) { return Race()->picMAIN().surface().Pixel(x, y); }
};

TEST(RaceView, HigherGateLiesOnTopAndSpurtPoseOnlyInTheHomeStraight) {
    ViewCase h;
    const Surface& pum = h.Race()->picPUM();
    // Gates 2 and 5 stand on the same spot, and only gate 5's cell shows there, so the higher gate
    // is drawn last.
    h.R(2).intRUNX = h.R(5).intRUNX = 300;
    h.R(2).intRUNY = h.R(5).intRUNY = 600;
    h.R(0).intRUNX = 100; h.R(0).intRUNY = 500;
    h.R(0).bytRUNDIR = kHeadRight; h.R(0).bytRUNACT = kActSpurt; h.R(0).bytRUNSECTION = kHomeStraight;
    h.R(1).intRUNX = 150; h.R(1).intRUNY = 500; h.R(1).bytRUNFRAME = 1;
    h.R(1).bytRUNDIR = kHeadRight; h.R(1).bytRUNACT = kActSpurt; h.R(1).bytRUNSECTION = kBottomRun;
    h.R(7).bytRUNDIR = kHeadDown; h.R(7).bytRUNFRAME = 1;
    h.Draw();
    EXPECT_EQ(ViewPart(*h.Race(), 300, 160), Cell(pum, 64 * h.R(5).bytRUNDIR, 32 * 5));
    // Column 256, past the heading columns, holds the spurt pose. Runner 1 is spurting too, but
    // outside the home straight, so it keeps its running cell.
    EXPECT_EQ(ViewPart(*h.Race(), 100, 60), Cell(pum, 256, 0)) << "spurt pose, frame 0";
    EXPECT_EQ(ViewPart(*h.Race(), 150, 60), Cell(pum, 224, 32)) << "running right, frame 1";
    // Runner 7 stands at view (280, 360) in its own row, 32 * 7 = 224.
    EXPECT_EQ(ViewPart(*h.Race(), 280, 360), Cell(pum, 160, 224)) << "running down, frame 1";
    EXPECT_EQ(h.At(599, 399), kGreen);
}

TEST(RaceView, QuirkBubblesAreMaskedAboveTheRunnerWithTheirFace) {
    ViewCase h;
    const Surface& pum = h.Race()->picPUM();
    struct Case { int runner; std::uint8_t quirk; int faceColumn; };
    const Case cases[] = {{3, kQuirkLoafs, 1}, {4, kQuirkFrets, 2}, {6, kQuirkBolts, 2}};
    for (const Case& c : cases) {
        h.R(c.runner).bytRUNACT = kActQuirk;
        h.R(c.runner).bytRUNQUIRK = c.quirk;
    }
    // The view under each bubble before the bubbles: green and the course.
    h.Race()->ClearView(*h.game);
    // Rebuilds what lies under the bubbles (green, then the course at (320, -120)) and copies the
    // image so the later drawing does not change it.
    BitBlt(h.Race()->picMAIN().surface(), 320, -120, 600, 200, h.Race()->picCOURSE(), 0, 0, SRCCOPY);
    const QImage under = h.Race()->picMAIN().surface().Image().copy();
    h.Draw();
    for (const Case& c : cases) {
        // A bubble sits 32 px above its runner, in the same column.
        const int x0 = 40 * c.runner, y0 = 360 - 32;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Each bubble pixel is the view under it ANDed with the mask at (0, 256), then
                // ORed with the face cell in column faceColumn. ASSERT stops at the first wrong
                // pixel.
                const QRgb want = (under.pixel(x0 + x, y0 + y) & pum.Pixel(x, 256 + y)) | pum.Pixel(32 * c.faceColumn + x, 256 + y);
                ASSERT_EQ(h.At(x0 + x, y0 + y), want) << "runner " << c.runner << " at " << x << "," << y;
            }
    }
}

TEST(RaceView, PlayersMarkerOnlyInTrainingAndNotUnderABubble) {
    const QRgb red = qRgb(255, 0, 0), black = qRgb(0, 0, 0);
    {
        ViewCase h;
        h.game->mouse.strNAME = QStringLiteral("ムサシ");
        h.R(1).strRUNNAME = h.R(6).strRUNNAME = QStringLiteral("ムサシ");
        h.Draw();
        // Centre (X + 16, Y - 5) in view coordinates, radius 5.
        EXPECT_EQ(h.At(240 + 16, 360 - 5), red) << "over the highest gate with the name";
        EXPECT_EQ(h.At(240 + 11, 360 - 5), black);
        EXPECT_EQ(h.At(40 + 16, 360 - 5), kGreen);
        h.R(6).bytRUNACT = kActQuirk;
        h.R(6).bytRUNQUIRK = kQuirkLoafs;
        h.Draw();
        // Once gate 6 shows a bubble the marker is gone, and gate 1 does not get it.
        EXPECT_NE(h.At(240 + 16, 360 - 5), red) << "the bubble shows instead";
        EXPECT_EQ(h.At(40 + 16, 360 - 5), kGreen) << "no falling back to a lower gate";
    }
    {
        ViewCase h;
        // The same name check in a private race draws nothing.
        h.game->core.bytMODE = kModePrivateRace;
        h.game->mouse.strNAME = QStringLiteral("R2");
        h.Draw();
        EXPECT_EQ(h.At(80 + 16, 360 - 5), kGreen) << "no marker in a private race";
    }
}

TEST(RaceView, GoalPostStandsAtTheFinishLineInTheHomeStraightPhase) {
    ViewCase h;
    h.game->racing.camera.bytCAMERA = kCamHomeStraight;
    for (int i = 0; i < kRunners; ++i) {
        h.R(i).bytRUNSECTION = kHomeStraight;
        h.R(i).intRUNX = 900;
        h.R(i).intRUNY = 700 + i;
    }
    // The view follows leader 0 at course x 900, and UpdateCamera moves it to x 380. It also draws
    // the post, so it must run between clearing and drawing.
    h.game->racing.field.bytLEADER = 0;
    h.Race()->ClearView(*h.game);
    UpdateCamera(*h.game);  // draws the post for the view that follows the leader
    h.Race()->DrawFrame(*h.game);
    EXPECT_EQ(h.game->racing.camera.intCAMX, 380);
    const QImage view = h.Race()->picMAIN().surface().Image();
    // With the short straight, the post stands at course x 937, view x 557, as a 31 x 74 picture
    // from y 6.
    EXPECT_EQ(view.copy(937 - 380, 6, 31, 74), h.Race()->picGOAL().Image());
}

TEST(RaceEnd, BoardShowsPlacesInGateColoursAndBothTimes) {
    RaceUi h;
    // Seed 7 gives a short race that finishes well within RunToBoard's cap.
    h.SetUp(kModePrivateRace, kDistShort, 7);
    h.Race()->comSTART().click();
    h.RunToBoard();
    ASSERT_EQ(h.Race(), nullptr) << "the race window has closed";
    // The end of the race clears the game's race hooks.
    EXPECT_EQ(h.game->racing.hooks, nullptr);
    EXPECT_EQ(h.F().bytPLACED, kRunners);
    // The race ends by stopping the looped sound, then playing the stop sound once.
    EXPECT_EQ(h.sound.log.mid(h.sound.log.size() - 2), (QStringList{"loop stop.wav", "once stop.wav"}));
    EXPECT_EQ(h.sequencer.log.last(), "Close") << "the race tune stops";

    ResultBoard* board = h.Board();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->windowTitle(), QStringLiteral("着順表示板"));
    EXPECT_TRUE(Sub(board)->isVisible());
    for (int p = 0; p < kRunners; ++p) {
        // bytORDER maps each place to the runner who took it, so the name and colours are that
        // runner's.
        const int r = h.F().bytORDER[p];
        EXPECT_EQ(board->lblJN(p).text(), QStringLiteral("%1着").arg(p + 1));
        EXPECT_EQ(board->lblNAME(p).text(), h.R(r).strRUNNAME);
        EXPECT_EQ(board->lblNAME(p).BackColour(), GateBackColour(r));
        EXPECT_EQ(board->lblJN(p).TextColour(), GateTextColour(r));
    }
    EXPECT_EQ(board->lblTIME().text(), RaceTimeText(h.F().intTIME));
    EXPECT_EQ(board->lblAGARI().text(), RaceTimeText(h.F().intAGARI));
    EXPECT_NE(h.Card(), nullptr) << "the card stays beside the board";

    // OK returns to idle, closes the card and the board, and plays the idle tune again.
    board->comOK().click();
    EXPECT_EQ(h.game->core.bytMODE, kModeIdle);
    EXPECT_EQ(h.Card(), nullptr);
    EXPECT_EQ(h.Board(), nullptr);
    EXPECT_TRUE(h.sequencer.FileName().endsWith("mode0.mid"));
}

TEST(RaceEnd, OkAfterACareerRaceBooksTheResult) {
    RaceUi h;
    int booked = 0;
    // The booking hook is replaced for this test and reset to null after OK, so later tests run
    // with none.
    SetBookRaceResult([&](Game& g) {
        ++booked;
        EXPECT_EQ(&g, h.game.get());
    });
    h.game->mouse.strNAME = QStringLiteral("nobody");
    h.SetUp(kModeTraining, kDistMiddle, 3);
    h.Race()->comSTART().click();
    h.RunToBoard();
    ASSERT_NE(h.Board(), nullptr);
    h.Board()->comOK().click();
    SetBookRaceResult(nullptr);
    EXPECT_EQ(booked, 1);
    // After a career race, OK books the result once and leaves the game in training mode.
    EXPECT_EQ(h.game->core.bytMODE, kModeTraining);
    EXPECT_EQ(h.Card(), nullptr);
    EXPECT_EQ(h.Board(), nullptr);
}

TEST(RaceEnd, EndingTheModeInMidRaceClosesEverythingWithTheStopSound) {
    RaceUi h;
    h.SetUp(kModePrivateRace, kDistLong);
    h.Race()->comSTART().click();
    // Twenty events 101 ms apart give exactly twenty steps.
    for (int i = 0; i < 20; ++i) h.EventAt(h.clock.now + 101);
    EXPECT_EQ(h.F().intTIME, 20);
    // Ending the mode closes the race window and the card at once and plays the stop sound.
    EndMode(*h.game);
    EXPECT_EQ(h.Race(), nullptr);
    EXPECT_EQ(h.Card(), nullptr);
    EXPECT_EQ(h.game->racing.hooks, nullptr);
    EXPECT_EQ(h.sound.log.last(), "once stop.wav");
    // Sub-windows go by deferred delete, so events are flushed before checking the MDI area is
    // empty.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(h.frame.area()->subWindowList().isEmpty());
    // No expectation follows: the test only needs this step to return without a window.
    RunRaceStep(*h.game);  // a stray step finds no window to draw on
}

}  // namespace
}  // namespace polka
