#pragma once
// The music switch kept in "Pum.Dat".

#include <QString>

namespace polka {

class Game;

inline const QString kSettingsFile = QStringLiteral("Pum.Dat");

// Sets bytMUSICOFF and the marks of "あり" and "なし" from the file; falls
// back to music on, silently, when the file is missing or fails its check.
void LoadMusicSetting(Game& game);

// Writes the file from the mark of "あり". Returns false when it could not be written.
bool SaveMusicSetting(Game& game);

}  // namespace polka
