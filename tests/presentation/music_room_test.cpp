// The music room's logic: the song table, the silent start with music forced
// on, playing a chosen tune, and the dancers switching on position changes.

#include "core/Mode.h"
#include "core/Music.h"
#include "core/Settings.h"
#include "core/testing/Fakes.h"
#include "presentation/DemoTexts.h"
#include "presentation/MusicRoom.h"

#include <QFile>
#include <gtest/gtest.h>

namespace polka {
namespace {

// Row i of the expected list is compared with SongTable()[i], so the table is checked by position
// and any reordering fails here. Rows 4 and 9 expect their own composers, and all other rows
// expect kMainComposer. The three composer constants must also differ from each other, or a
// composer check could pass against the wrong constant.
TEST(SongTable, TitlesUsesFilesAndComposers) {
    // Listing more than kSongCount rows here does not compile.
    const struct { const char* title; const char* use; const char* file; } rows[kSongCount] = {
        {"Holy Wing", "メニューの曲", "mode0.mid"},
        {"Run Forever", "育成中の曲", "mode1.mid"},
        {"やわらかい光", "育成終了の曲", "mode1end.mid"},
        {"Crimson Storm", "登録中の曲", "mode2.mid"},
        {"Story Of Us", "テーマ曲", "mode3.mid"},
        {"Clockwork Night", "通常レースの曲", "nrace1.mid"},
        {"Truth in the Fantasia", "通常レースの曲", "nrace2.mid"},
        {"Lunatic eyes", "通常レースの曲", "nrace3.mid"},
        {"Time", "通常レースの曲", "nrace4.mid"},
        {"想い、はばたいて", "通常レースの曲", "nrace5.mid"},
        {"Same Dreams", "特殊レースの曲", "srace1.mid"},
        {"silver feather", "特殊レースの曲", "srace2.mid"},
        {"STAR ROAD", "特殊レースの曲", "srace3.mid"},
    };
    for (int i = 0; i < kSongCount; ++i) {
        const Song& s = SongTable()[i];
        EXPECT_EQ(s.title, QString::fromUtf8(rows[i].title)) << i;
        EXPECT_EQ(s.use, QString::fromUtf8(rows[i].use)) << i;
        EXPECT_EQ(s.file, QString::fromUtf8(rows[i].file)) << i;
        // For example, i == 4 ("Story Of Us", mode3.mid) expects kThemeComposer, and i == 9
        // ("想い、はばたいて", nrace5.mid) expects kSecondComposer.
        const QString& composer = i == 4 ? kThemeComposer : i == 9 ? kSecondComposer : kMainComposer;
        EXPECT_EQ(s.composer, composer) << i;
    }
    EXPECT_NE(kThemeComposer, kMainComposer);
    EXPECT_NE(kSecondComposer, kMainComposer);
    EXPECT_NE(kThemeComposer, kSecondComposer);
}

// The room as frmLIVE runs it, entered with the menu tune at a position.
struct Room : testing::GameHarness {
    // The order of steps matters. The menu tune is played and moved to menuTunePosition before the
    // room is entered, so the room starts up while that tune is at a known position. The setting
    // is saved after the optional switch-off, so the saved value is the off one.
    explicit Room(long menuTunePosition, bool musicOff = false) {
        // Each temporary QFile creates an empty file under Path, and the file closes again when
        // the temporary is destroyed at the end of the statement.
        QFile(Path("mode0.mid")).open(QIODevice::WriteOnly);
        QFile(Path("mode3.mid")).open(QIODevice::WriteOnly);
        if (musicOff) ChooseMusicOff(*game);
        SaveMusicSetting(*game);
        PlayMusic(*game, QStringLiteral("mode0.mid"));
        sequencer.PlayTo(menuTunePosition);
        EnterModeMenus(*game, ModeEntry::MusicRoom);
        StartMusicRoom(*game);
    }
    // bytDANCE is the dancers' frame and intLASTPOS the last sequencer position the room saw.
    LiveRoom& State() { return game->presentation.live; }
};

// Music is off on entry, yet the room closes the menu tune and forces the setting on: bytMUSICOFF
// becomes 0 and the two menu checks swap. It also records the tune's position at load (37) in
// intLASTPOS.
TEST(MusicRoom, OpensSilentWithMusicForcedOn) {
    Room r(37, /*musicOff=*/true);
    EXPECT_EQ(r.game->core.bytMODE, kModeMusicRoom);
    EXPECT_FALSE(r.game->menu.mnuMUSIC);
    EXPECT_EQ(r.State().bytDANCE, 0);
    EXPECT_EQ(r.State().intLASTPOS, 37) << "the menu tune's position at load";
    EXPECT_EQ(r.sequencer.log.last(), "Close") << "the menu tune stops";
    EXPECT_EQ(r.sequencer.Mode(), Sequencer::kModeNotOpen);
    EXPECT_EQ(r.game->core.bytMUSICOFF, 0);
    EXPECT_TRUE(r.game->menu.checkMUSICON);
    EXPECT_FALSE(r.game->menu.checkMUSICOFF);
}

TEST(MusicRoom, ChosenTunesPlayEvenWithMusicOffAndOffReturnsAtTheEnd) {
    Room r(0, /*musicOff=*/true);
    // Index 4 of SongTable is mode3.mid; it plays although the setting was off on entry.
    PlaySong(*r.game, 4);
    EXPECT_TRUE(r.sequencer.FileName().endsWith("/mode3.mid"));
    EXPECT_EQ(r.sequencer.Mode(), Sequencer::kModePlaying);
    PlaySong(*r.game, 9);
    EXPECT_TRUE(r.sequencer.FileName().endsWith("/nrace5.mid"));
    EXPECT_EQ(r.sequencer.log.last(), "Play");

    // Leaving the room brings back the off setting saved on entry. It also loads mode0.mid again
    // without starting it.
    EndMode(*r.game);  // 終了
    EXPECT_EQ(r.game->core.bytMUSICOFF, 1);
    EXPECT_TRUE(r.game->menu.checkMUSICOFF);
    EXPECT_FALSE(r.game->menu.checkMUSICON);
    EXPECT_TRUE(r.sequencer.FileName().endsWith("/mode0.mid"));
    EXPECT_NE(r.sequencer.Mode(), Sequencer::kModePlaying) << "the menu tune stays silent";
}

TEST(MusicRoom, DancersSwitchOnEveryPositionChangeOnly) {
    // First tick after load: the room is silent (position 0).
    const struct { long atLoad; int firstFrame; } opening[] = {{37, 1}, {0, 0}};
    for (const auto& t : opening) {
        Room r(t.atLoad);
        RunDanceTick(*r.game);
        EXPECT_EQ(r.State().bytDANCE, t.firstFrame) << "menu tune at " << t.atLoad;
        // The second tick reads 0 again, which equals intLASTPOS, so nothing switches.
        RunDanceTick(*r.game);
        EXPECT_EQ(r.State().bytDANCE, t.firstFrame) << "silence keeps the frame";
    }

    Room r(0);
    PlaySong(*r.game, 0);
    // All rows run in order on one room, so each expected frame depends on the rows before it. The
    // frame flips between 0 and 1 on any change, whatever its size or direction. For example, 1 to
    // 2 gives frame 0, 2 to 5 gives 1, and 5 to 0 gives 0.
    const struct { long pos; bool changes; int frame; } ticks[] = {
        {0, false, 0}, {1, true, 1}, {1, false, 1}, {1, false, 1}, {2, true, 0},
        {5, true, 1},  {5, false, 1}, {0, true, 0}, {0, false, 0},
    };
    for (const auto& t : ticks) {
        r.sequencer.PlayTo(t.pos);
        // RunDanceTick returns whether the position moved, and intLASTPOS takes the current
        // position on every tick, changed or not.
        EXPECT_EQ(RunDanceTick(*r.game), t.changes) << t.pos;
        EXPECT_EQ(r.State().bytDANCE, t.frame) << t.pos;
        EXPECT_EQ(r.State().intLASTPOS, t.pos);
    }
}

}  // namespace
}  // namespace polka
