#pragma once
// Naming the new foal, which starts the training proper.

#include "core/GameState.h"

#include <QString>
#include <optional>

namespace polka {

class Game;

// The name typed text gives: 1 to 10 characters, blanks and symbols too,
// that the save files can hold: no control characters, every character in
// CP932, each taken in the form CP932 gives it back (an input method's 〜 as
// ～). Nothing for a text refused. (Whether it can later become an entry file
// name is not asked here.)
std::optional<QString> FoalNameOf(const QString& text);
inline bool IsValidFoalName(const QString& text) { return FoalNameOf(text).has_value(); }

// Stores the name (full-width letters and digits made half-width), opens the
// data menu, writes the first training save and shows the first week.
void NameFoal(Game& game, const QString& text);

// "OK!": names the foal when the text is valid; otherwise nothing happens.
// Returns whether the foal was named.
bool SubmitFoalName(Game& game, const QString& text);

// "配合からやり直す": ends the mode and starts a new career at once.
void RestartMating(Game& game);

}  // namespace polka
