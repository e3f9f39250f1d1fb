#pragma once
// Private races: entry files registered into gates 1 to 8, rivals of a
// chosen class in the other gates.

#include "racing/RaceField.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace polka {

class Game;

// The registrations of the one private race of a mode.
struct PrivateEntries {
    std::array<QString, kRunners> strGATEFILE;  // full path, or empty: the gate keeps its rival
    QString strENTRYFILE;                       // the entry on show; empty until one loads
};

inline const QString kPrivateRaceName = QStringLiteral("プライベートレース");
inline const QString kPrivateTune = QStringLiteral("Mode2.mid");
// The drop-down of the rivals' class, strongest first.
inline const QStringList kRivalLevels = {
    QStringLiteral("SSランク"), QStringLiteral("Sランク"), QStringLiteral("Aランク"),
    QStringLiteral("Bランク"),  QStringLiteral("Cランク"), QStringLiteral("Dランク"),
};
inline const QString kDefaultRivalLevel = QStringLiteral("Aランク");

// The mode entry: mode 2 and its menus, registrations cleared, "Mode2.mid".
void BeginPrivateMode(Game& game);

// The record panel of the entry on show.
struct EntryPanel {
    QString name;     // the frame's caption
    QString races;    // " 12戦"
    QString wins;     // " 3勝"
    QString ssWins;   // "SSランク優勝回数 1回"
    QString sire;     // pedigree position 0
    QString damSire;  // pedigree position 8
};

// Loads the entry file at path into the mouse and makes it the entry on
// show. A bad file gives "このファイルは正しい形式ではありません" and
// nothing; the entry on show before stays the one a gate registers.
std::optional<EntryPanel> LoadEntryOnShow(Game& game, const QString& path);

// Gate index g takes the entry on show; false (nothing happens) before any
// entry has loaded.
bool RegisterGate(Game& game, int g);

// The race conditions of the registration window.
struct PrivateConditions {
    int distance = 1;  // index of the selected distance button
    int straight = 1;  // index of the selected straight button
    bool shuffle = false;
    QString level = kDefaultRivalLevel;
};

// Deals the registrations out over the gates at random: each gate's
// registration in turn takes a free gate drawn again until one is free.
void ShuffleGates(Game& game);

// All eight gates from the rival table that the level's first two characters
// name ("SS", "Sラ", ... "Dラ"); false for a text that names none.
bool FillRivals(Game& game, const QString& level);

// The race side of "登録完了" up to the set-up: distance, straight, shuffle,
// rivals, each registered entry read again into its gate (a bad file gives
// the gate's message and leaves its rival), no player's mouse, the race name.
void PreparePrivateRace(Game& game, const PrivateConditions& conditions);

}  // namespace polka
