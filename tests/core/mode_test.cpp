/*
 * Checks how entering and leaving a game mode rewrites the menu state, the mode byte, the music
 * switch and the saved music choice. Each test uses the fake harness, which counts frame menu
 * changes and unloads and logs every sequencer call. Each test builds its own harness, so no state
 * carries over between cases. Wherever EndMode or CloseProgram is called, EnterModeMenus runs
 * first so there is a mode to leave.
 */
#include "core/Mode.h"

#include "core/Settings.h"
#include "core/testing/Fakes.h"

#include <QFile>
#include <gtest/gtest.h>

namespace polka {
namespace {

// A default-built MenuState is the idle menu that both expected menu states in this file start
// from.
MenuState Idle() { return MenuState{}; }

// The menu column each mode entry leaves behind, starting from idle.
TEST(ModeMenus, EachEntrySetsItsColumn) {
    struct Case {
        ModeEntry entry;
        std::uint8_t mode;
        bool data;
        bool music;
    };
    const Case cases[] = {
        {ModeEntry::NewTraining, kModeTraining, false, true},
        {ModeEntry::ContinueTraining, kModeTraining, true, true},
        {ModeEntry::PrivateRace, kModePrivateRace, false, true},
        {ModeEntry::Demo, kModeDemo, false, false},
        {ModeEntry::VideoReplay, kModeVideoReplay, false, true},
        {ModeEntry::MusicRoom, kModeMusicRoom, false, false},
    };
    for (const Case& c : cases) {
        testing::GameHarness h;
        h.game->menu = Idle();
        // The mark is set before the entry so that the expectation below can show it survived.
        h.game->menu.checkMUSICOFF = true;
        EnterModeMenus(*h.game, c.entry);

        MenuState want = Idle();
        // Every entry disables all six start items and enables reset. Only the data and music
        // items vary by case: Demo, for example, leaves both off.
        want.mnuNEW = want.mnuLOAD = want.mnuPRIVATE = want.mnuDEMO = want.mnuVIDEO = want.mnuLIVE = false;
        want.mnuRESET = true;
        want.mnuDATA = c.data;
        want.mnuMUSIC = c.music;
        want.checkMUSICOFF = true;  // marks are never touched by a mode entry
        EXPECT_EQ(h.game->menu, want) << static_cast<int>(c.entry);
        EXPECT_EQ(h.game->core.bytMODE, c.mode);
        // At least one menu redraw must be requested; the exact count is left open.
        EXPECT_GE(h.frame.menuChanges, 1);
    }
}

TEST(EndMode, ReturnsToIdleFromAnyStateAndTwiceInARow) {
    testing::GameHarness h;
    EnterModeMenus(*h.game, ModeEntry::ContinueTraining);
    // A nonzero bytMATING shows that EndMode clears this career field as well.
    h.game->career.bytMATING = 1;
    EndMode(*h.game);
    // The second call finds the game already idle and must still leave the same result, with a
    // second unload counted.
    EndMode(*h.game);

    MenuState want = Idle();
    EXPECT_EQ(h.game->menu, want);
    EXPECT_EQ(h.game->core.bytMODE, kModeIdle);
    EXPECT_EQ(h.game->career.bytMATING, 0);
    EXPECT_EQ(h.frame.unloads, 2);
    // The menu tune, asked for by name; it is missing here, so nothing plays.
    EXPECT_TRUE(h.sequencer.log.contains("FileName " + h.Path("mode0.mid")));
    EXPECT_EQ(h.sequencer.Mode(), Sequencer::kModeNotOpen);
}

TEST(EndMode, RestoresTheSavedMusicChoiceOnlyAfterDemoOrMusicRoom) {
    for (auto [entry, restored] : {std::pair{ModeEntry::Demo, true}, std::pair{ModeEntry::MusicRoom, true},
                                   std::pair{ModeEntry::VideoReplay, false}}) {
        testing::GameHarness h;
        // The user chose なし and it was saved before the mode forced music on.
        h.game->menu.checkMUSICOFF = true;
        h.game->core.bytMUSICOFF = 1;
        ASSERT_TRUE(SaveMusicSetting(*h.game));
        EnterModeMenus(*h.game, entry);
        // These three lines imitate the mode forcing music on after the save. EndMode must undo
        // them only for Demo and MusicRoom, and must leave them as they are after VideoReplay.
        h.game->core.bytMUSICOFF = 0;
        h.game->menu.checkMUSICON = true;
        h.game->menu.checkMUSICOFF = false;

        EndMode(*h.game);
        EXPECT_EQ(h.game->core.bytMUSICOFF, restored ? 1 : 0);
        EXPECT_EQ(h.game->menu.checkMUSICOFF, restored);
        // The music item comes back on whichever mode ended.
        EXPECT_TRUE(h.game->menu.mnuMUSIC);
    }
}

TEST(GameMenu, ContinueFollowsTheTrainingSaveOnlyWhenIdle) {
    testing::GameHarness h;
    OnGameMenuOpened(*h.game);
    // The fresh folder has no Promo.Dat yet, so continuing is not offered.
    EXPECT_FALSE(h.game->menu.mnuLOAD);

    QFile save(h.Path("Promo.Dat"));
    ASSERT_TRUE(save.open(QIODevice::WriteOnly));
    // An empty Promo.Dat is enough to enable the continue item.
    save.close();
    OnGameMenuOpened(*h.game);
    EXPECT_TRUE(h.game->menu.mnuLOAD);

    // Entering the private race clears mnuLOAD along with the other start items, and the later
    // menu open must not set it again.
    EnterModeMenus(*h.game, ModeEntry::PrivateRace);
    OnGameMenuOpened(*h.game);
    EXPECT_FALSE(h.game->menu.mnuLOAD) << "in a mode the opening of the menu changes nothing";
}

TEST(CloseProgram, KeepsTheChoiceOfTheMarkAndClosesTheSequencer) {
    testing::GameHarness h;
    EnterModeMenus(*h.game, ModeEntry::Demo);
    // The demo forced music on; the user had chosen なし before it.
    h.game->menu.checkMUSICOFF = true;
    h.game->core.bytMUSICOFF = 1;
    ASSERT_TRUE(SaveMusicSetting(*h.game));
    h.game->menu.checkMUSICON = true;
    h.game->menu.checkMUSICOFF = false;
    h.game->core.bytMUSICOFF = 0;

    CloseProgram(*h.game);
    // The close must be the very last sequencer call, so nothing reopens the device afterwards.
    EXPECT_EQ(h.sequencer.log.back(), "Close");

    // The next start is silent with なし marked.
    testing::GameHarness next;
    // The new harness points at the same folder, so it reads the setting that the first harness
    // wrote on close.
    next.game->core.strPATH = h.game->core.strPATH;
    LoadMusicSetting(*next.game);
    EXPECT_EQ(next.game->core.bytMUSICOFF, 1);
    EXPECT_TRUE(next.game->menu.checkMUSICOFF);
}

}  // namespace
}  // namespace polka
