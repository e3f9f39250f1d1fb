// Watches whole career races offscreen and keeps pictures of the frame window
// at the moments worth looking at: the start grid, a quirk bubble in view,
// the home straight with the goal post, and the finishing board. They land
// in the build folder's "screens" for a person to look at.

#include "core/testing/Fakes.h"
#include "core/ui/FrameWindow.h"
#include "racing/Race.h"
#include "racing/RivalTables.h"
#include "racing/ui/RaceWindow.h"
#include "racing/ui/RacingUi.h"
#include "racing/ui/ResultBoard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <gtest/gtest.h>

namespace polka {
namespace {

const QString kScreens = QStringLiteral(POLKA_GAME_DIR "/../screens/");

bool BubbleInView(const Game& game) {
    const RaceCamera& cam = game.racing.camera;
    for (const Runner& r : game.racing.field.runners) {
        const int x = r.intRUNX - cam.intCAMX, y = r.intRUNY - cam.intCAMY - 32;
        if (r.bytRUNACT == kActQuirk && x >= 0 && x <= 568 && y >= 0 && y <= 368) return true;
    }
    return false;
}

bool GoalPostInView(const Game& game) {
    const int x = 937 + 270 * game.race.bytSTRAIGHT - game.racing.camera.intCAMX;
    return game.racing.camera.bytCAMERA == kCamHomeStraight && x >= 0 && x <= 600 - 31;
}

TEST(RaceScreens, SavesGridBubbleGoalPostAndBoard) {
    QDir().mkpath(kScreens);
    bool grid = false, bubble = false, goal = false, board = false;
    for (std::uint64_t seed = 1; seed <= 40 && !(grid && bubble && goal && board); ++seed) {
        testing::GameHarness h;
        SeededRnd rnd(seed);
        h.game->dev.rnd = &rnd;
        FrameWindow frame(*h.game);
        h.game->dev.frame = &frame;
        for (const char* name : {"race_course.png", "race_pum.png", "race_goal.png"})
            QFile::copy(QStringLiteral(POLKA_GAME_DIR "/") + name, h.Path(name));
        frame.show();
        frame.PlaceOnScreen();
        QCoreApplication::processEvents();

        Game& game = *h.game;
        game.core.bytMODE = kModeTraining;
        game.race.strRACENAME = QStringLiteral("Ｂランク戦");
        game.race.bytDISTANCE = static_cast<std::uint8_t>(seed % 3);
        game.race.bytSTRAIGHT = static_cast<std::uint8_t>(seed / 3 % 2);
        FillFieldB(game);
        game.mouse.strNAME = game.racing.field.runners[3].strRUNNAME;
        SetUpRace(frame.ui());
        if (!grid) grid = frame.grab().save(kScreens + "race_grid.png");

        // The player brings the race window forward by a click, then starts.
        RaceWindow* race = frame.screens().Find<RaceWindow>();
        frame.area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(race->parentWidget()));
        race->comSTART().click();
        while ((race = frame.screens().Find<RaceWindow>()) != nullptr) {
            h.clock.now += 101;
            race->TimerEvent();
            if (!frame.screens().Find<RaceWindow>()) break;
            if (!bubble && BubbleInView(game)) bubble = frame.grab().save(kScreens + "race_bubble.png");
            if (!goal && GoalPostInView(game) && game.racing.field.bytPLACED > 0)
                goal = frame.grab().save(kScreens + "race_goal_post.png");
        }
        ASSERT_NE(frame.screens().Find<ResultBoard>(), nullptr) << "seed " << seed;
        if (!board) board = frame.grab().save(kScreens + "race_board.png");
        frame.screens().UnloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(grid);
    EXPECT_TRUE(bubble) << "no quirk bubble came into view in forty races";
    EXPECT_TRUE(goal);
    EXPECT_TRUE(board);
}

}  // namespace
}  // namespace polka
