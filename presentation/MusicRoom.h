#pragma once
// The music room: the thirteen tunes with their titles, uses and composers,
// and the dancers that change frame whenever the playing position changes.

#include <QString>
#include <array>

namespace polka {

class Game;

struct Song {
    QString title;
    QString use;
    QString file;
    QString composer;
};

inline constexpr int kSongCount = 13;
// Row i is the title label lblMUSIC(i).
const std::array<Song, kSongCount>& SongTable();

// frmLIVE's load: dance frame 0, the last position is the one playing now
// (still the menu tune's), music is forced on and the sequencer closed, so the
// room starts silent.
void StartMusicRoom(Game& game);

// A title chosen with the left button: its tune replaces the one playing.
void PlaySong(Game& game, int index);

// One tick of the dance timer: when the position differs from the last one
// seen, remembers it and switches bytDANCE. True when the frame changed.
bool RunDanceTick(Game& game);

}  // namespace polka
