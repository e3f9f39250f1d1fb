#pragma once
// The training save "Promo.Dat", the home-bred dams "Firm.Dat" and the
// private-race entry files "Private/<name>.Prv", all in the letter code of
// core/Codec.h.

#include <QString>

namespace polka {

class Game;

inline const QString kPromoFile = QStringLiteral("Promo.Dat");
inline const QString kFirmFile = QStringLiteral("Firm.Dat");
inline const QString kPrivateFolder = QStringLiteral("Private/");

inline const QString kMsgPromoDamaged = QStringLiteral("チュウのデータに異常があるため続きからできません");
inline const QString kMsgNoPromo = QStringLiteral("つづきから始められるチュウはいません");
inline const QString kMsgEntrySaved = QStringLiteral("登録しました");
inline const QString kMsgEntryNotSaved = QStringLiteral("登録に失敗しました");
inline const QString kMsgEntryBad = QStringLiteral("このファイルは正しい形式ではありません");
inline const QString kMsgWeekNotSaved = QStringLiteral("今週のデータを保存できませんでした");

// Writes the mouse in training, replacing any earlier save. When it cannot
// be written, says so ("今週のデータを保存できませんでした") and returns
// false; the earlier save then stays as it was and the career goes on.
bool SavePromoFile(Game& game);

// Reads the training save into the mouse. On failure shows why, leaves the
// name empty and returns false; a save whose name is empty also leaves it empty.
bool LoadPromoFile(Game& game);

// True when a training save can be opened (the ゲーム menu offers to continue).
bool PromoFileExists(const Game& game);

// Deletes the training save at the end of a career; a missing file is fine.
// A link of its name stays, and the save it leads to goes.
void DeletePromoFile(const Game& game);

// Writes the home-bred dams from slot 0 up to the first free slot. False when
// the file could not be written.
bool SaveFirmFile(const Game& game);

// Fills the home-bred dams from their file; a missing or damaged file leaves
// all three slots free, without a message.
void LoadFirmFile(Game& game);

// "Private/<name>.Prv" in the program folder, or the entry file there whose
// name differs from it only in case, which a registration then replaces.
QString PrivateEntryPath(const Game& game);

// Writes the mouse as a private-race entry file and says so ("登録しました"),
// or says it failed ("登録に失敗しました") and writes nothing anywhere when
// the name cannot be a file name there or the file could not be written.
// A link of that name is replaced by the file, never written through.
// Returns whether the file was written.
bool SavePrivateEntry(Game& game);

// Reads the entry file at path into the mouse for the private-race chooser,
// stopping at the first fault; a bad file gives "このファイルは正しい形式
// ではありません" and false.
bool LoadPrivateEntry(Game& game, const QString& path);

// Reads the entry file of one gate at the start of a private race into the
// mouse. Reads on through all its lines after a fault (the pedigree is stored
// even when a sum differs); a bad file gives the gate's message with its path
// and false, and the gate keeps its rival.
bool ReadEntryForGate(Game& game, const QString& path);

// The gate's message for a bad entry file.
QString GateEntryBadMessage(const QString& path);

// At start-up: removes the temporary files that writes stopped half-way (the
// game killed during a save) left in the program folder, in "Private" and
// "Vtr", and where links named "Promo.Dat", "Firm.Dat" or "Pum.Dat" lead.
// Only files of the game's own temporary shape are touched.
void RemoveLeftoverSaveTemps(const Game& game);

}  // namespace polka
