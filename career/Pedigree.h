#pragma once
// What the pedigree window and the blood explanation show.

#include <QString>
#include <array>

namespace polka {

class Game;
struct SireTable;

// The contents of the pedigree window: the fifteen ancestors by position.
struct KetoView {
    QString caption;
    std::array<QString, 15> names;   // lblKETO(0..14)
    // Labels to turn red. Only the dam's pedigree marks any; the window never
    // turns a label back, it comes back plain only when reloaded.
    std::array<bool, 15> markRed{};
};

// The current mouse: "チュウの血統" before it has a name, else name & "の血統".
KetoView MouseKetoView(const Game& game);

// The dam under selection, "母チュウの血統", with every repeated ancestor marked.
KetoView DamKetoView(const Game& game);

// A click on ancestor label 0..14: during a mating, the blood explanation of
// the dam's ancestor there; otherwise nothing.
void ExplainKETOLabel(Game& game, int index);

// The generation 1..4 of a pedigree position (its number of relation steps).
int PedigreeGeneration(int position);

// The relation of a pedigree position from the mouse outward, e.g. "母父父".
QString PedigreeRelation(int position);

// The text of the blood explanation of a sire number (0..999; anything else
// reads as an empty row). Every line ends in CR LF.
QString BloodExplanation(const SireTable& sires, int number);

// "スピード型", "バランス型" or "スタミナ型".
QString SireTypeText(int speed, int stamina);

// The eight-character temperament field of temperament 0..6.
QString TemperamentField(int temperament);

}  // namespace polka
