#pragma once
// Naming the new foal, which starts the training proper.

#include <QString>

namespace polka {

class Game;

inline constexpr int kMaxNameLength = 10;

// A name is 1 to 10 characters, blanks and symbols too, that the save files
// can hold: no control characters, every character in CP932. (Whether it can
// later become an entry file name is not asked here.)
bool IsValidFoalName(const QString& text);

// Stores the name (full-width letters and digits made half-width), opens the
// data menu, writes the first training save and shows the first week.
void NameFoal(Game& game, const QString& text);

// "OK!": names the foal when the text is valid; otherwise nothing happens.
// Returns whether the foal was named.
bool SubmitFoalName(Game& game, const QString& text);

// "配合からやり直す": ends the mode and starts a new career at once.
void RestartMating(Game& game);

}  // namespace polka
