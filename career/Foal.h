#pragma once
// The making of the foal: its pedigree, its five abilities from the ancestors'
// ratings and temperaments, the inbreeding effects of repeated sires, its quirk
// and running style. Every random draw is taken in a fixed order, and only
// where a rule actually runs, so a seeded game always breeds the same foal.

#include <QString>
#include <array>
#include <bitset>

namespace polka {

class Game;
struct MouseRecord;

// The sixteen inbreeding-effect flags, numbered 1..16.
enum class InbreedingEffect {
    SpeedUp = 1,
    SpeedUpBig,
    StaminaUp,
    StaminaUpBig,
    AccelUp,
    AccelUpBig,
    AccelDown,
    GutsUp,
    GutsUpBig,
    GutsDown,
    DexUp,
    DexUpBig,
    DexDown,
    DexDownBig,
    AllUp,
    Explosive,
};

// The names of the flags 1..16 on screen (index flag - 1).
extern const std::array<QString, 16> kInbreedingEffectTexts;

// A set of flags: bit k - 1 for flag k.
using EffectFlags = std::bitset<16>;

// The flags of an effect code; none for 0 and for any code outside 1..44.
EffectFlags EffectFlagsOf(int code);

// The flag string of a code: sixteen "0"/"1", character k (from 1) for flag k.
QString GetEffectFlags(int code);

// Applies each set flag once, in flag order, to the foal's abilities.
void ApplyEffectFlags(Game& game, const EffectFlags& flags);
void ApplyEffectCode(Game& game, int code);

// The steps of the foal, in the order MakeFoal runs them.
void RollBaseAbilities(Game& game);
void ApplyInbreedingEffects(Game& game);
void AdjustFoalAbilities(Game& game);
// Lowest values: 速力 and 気力 1, the others 0.1.
void FloorFoalAbilities(MouseRecord& mouse);
// The quirk with the highest tally (ties by a draw), its strength, and the
// chance of no quirk at all for a weak one.
void ChooseQuirk(Game& game);
// Truncates to two decimals, 気力 to one.
void RoundFoalAbilities(MouseRecord& mouse);

// Turns the cross of strPAPA and strMAMA into the new, unnamed mouse, ends the
// mating, and opens the foal's pedigree and the naming window.
void MakeFoal(Game& game);

}  // namespace polka
