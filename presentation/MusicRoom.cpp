/*
 * Holds the music room's song table and the game-side steps behind frmLIVE. StartMusicRoom resets
 * the dance frame and records the current sequencer position. PlaySong starts a tune by its row.
 * RunDanceTick flips bytDANCE between 0 and 1 each time the position moves. All three share the
 * LiveRoom in game.presentation.live, so StartMusicRoom has to run before the first dance tick,
 * which then compares against the position seen at load.
 */
#include "presentation/MusicRoom.h"

#include "core/Game.h"
#include "core/Music.h"
#include "presentation/DemoTexts.h"

namespace polka {

// Built once, on the first call, as function-local statics. Rows that share a use point at one
// shared QString. Row i is shown by label lblMUSIC(i), so reordering rows reorders the list on
// screen.
const std::array<Song, kSongCount>& SongTable() {
    static const QString kMenu = QStringLiteral("メニューの曲");
    static const QString kRace = QStringLiteral("通常レースの曲");
    static const QString kSpecial = QStringLiteral("特殊レースの曲");
    static const std::array<Song, kSongCount> kSongs = {{
        {QStringLiteral("Holy Wing"), kMenu, QStringLiteral("mode0.mid"), kMainComposer},
        {QStringLiteral("Run Forever"), QStringLiteral("育成中の曲"), QStringLiteral("mode1.mid"), kMainComposer},
        {QStringLiteral("やわらかい光"), QStringLiteral("育成終了の曲"), QStringLiteral("mode1end.mid"), kMainComposer},
        {QStringLiteral("Crimson Storm"), QStringLiteral("登録中の曲"), QStringLiteral("mode2.mid"), kMainComposer},
        {QStringLiteral("Story Of Us"), QStringLiteral("テーマ曲"), QStringLiteral("mode3.mid"), kThemeComposer},
        {QStringLiteral("Clockwork Night"), kRace, QStringLiteral("nrace1.mid"), kMainComposer},
        {QStringLiteral("Truth in the Fantasia"), kRace, QStringLiteral("nrace2.mid"), kMainComposer},
        {QStringLiteral("Lunatic eyes"), kRace, QStringLiteral("nrace3.mid"), kMainComposer},
        {QStringLiteral("Time"), kRace, QStringLiteral("nrace4.mid"), kMainComposer},
        {QStringLiteral("想い、はばたいて"), kRace, QStringLiteral("nrace5.mid"), kSecondComposer},
        {QStringLiteral("Same Dreams"), kSpecial, QStringLiteral("srace1.mid"), kMainComposer},
        {QStringLiteral("silver feather"), kSpecial, QStringLiteral("srace2.mid"), kMainComposer},
        {QStringLiteral("STAR ROAD"), kSpecial, QStringLiteral("srace3.mid"), kMainComposer},
    }};
    return kSongs;
}

void StartMusicRoom(Game& game) {
    game.presentation.live.bytDANCE = 0;
    // Recording the position at load means a first tick at that same position flips nothing.
    // Example: the load sees 40, so a tick at 40 returns false and a tick at 41 shows frame 1.
    game.presentation.live.intLASTPOS = game.dev.sequencer->Position();
    ChooseMusicOn(game);
    // PlayMusic gets an empty name rather than a song file; in this code a tune with a file is
    // played only through PlaySong.
    PlayMusic(game, QString());
}

void PlaySong(Game& game, int index) {
    // An out-of-range row is ignored, so nothing is played.
    if (index < 0 || index >= kSongCount) return;
    PlayMusic(game, SongTable()[index].file);
}

bool RunDanceTick(Game& game) {
    LiveRoom& room = game.presentation.live;
    if (game.dev.sequencer->Position() == room.intLASTPOS) return false;
    room.intLASTPOS = game.dev.sequencer->Position();
    // For a frame of 0 or 1, 1 - bytDANCE swaps them: 0 becomes 1 and 1 becomes 0.
    room.bytDANCE = static_cast<std::uint8_t>(1 - room.bytDANCE);
    return true;
}

}  // namespace polka
