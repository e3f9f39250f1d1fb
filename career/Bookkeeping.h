#pragma once
// The mouse's record after a race of the career.

namespace polka {

class Game;

// "OK!" on the finishing board of a career race: counts the race, on a win
// counts it and promotes the mouse (with gains in a good condition), a loss in
// very good condition still teaches a little; refreshes the open record
// window, swings the condition once along its trend and moves to the next week.
void BookRaceResult(Game& game);

// Whether the runner placed first carries the mouse's name.
bool WonTheRace(const Game& game);

}  // namespace polka
