#pragma once
// The seven rival tables. Each fill writes name, speed, acceleration, guts,
// stamina, dexterity, quirk, quirk chance and running style into all eight
// runner slots and nothing else. The six level tables hold a pair per slot
// and take one draw per slot in slot order (below 0.5 the first rival, else
// the second); the Final holds one fixed rival per slot and takes no draw.

namespace polka {

class Game;

void FillFieldD(Game& game);
void FillFieldC(Game& game);
void FillFieldB(Game& game);
void FillFieldA(Game& game);
void FillFieldS(Game& game);
void FillFieldSS(Game& game);
void FillFieldFinal(Game& game);

}  // namespace polka
