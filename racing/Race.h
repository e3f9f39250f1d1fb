#pragma once
// The race simulation: start grid and runner reset, the race step with its
// placing, runner movement and blocking, tactics and quirk actions, and the
// camera. Procedures take the current runner as an index 0 to 7 (gate - 1).
//
// A race without a window:
//     FillFieldB(game);            // or any other table (racing/RivalTables.h)
//     PrepareRace(game);           // start grid, runner reset, totals, camera
//     ApplyDawdles(game);          // what "START" does to the runners
//     while (game.racing.field.bytPLACED < 8) RunRaceStep(game);

namespace polka {

class Game;

// --- Set-up and start -------------------------------------------------------

// The start grid of bytDISTANCE: camera phase, and each runner's section,
// heading and position. No draws.
void PlaceStartGrid(Game& game);
// Clears velocities, carries, action, count and finish state; copies the top
// speed to the base speed. Two draws per runner in gate order: the side-step
// preference, then the walking frame.
void ResetRunners(Game& game);
// Finishing order, placed count and both times back to 0; the leader is kept.
void ResetRaceTotals(Game& game);
// All the race logic of setting up a race or a replay, in order: start grid,
// runner reset, totals, then UpdateCamera for the view origin.
void PrepareRace(Game& game);
// At "START": one draw per runner in gate order; a Dawdles runner below
// Oikomi whose roll falls under its rate runs this race one style later.
void ApplyDawdles(Game& game);

// --- The race step ----------------------------------------------------------

// One step of the race: every runner in gate order, the times, the placing,
// the camera, the drawing, the recording and the end of the race.
void RunRaceStep(Game& game);
// Places every runner that has crossed the line, the furthest right first
// (lower gate first on equal X).
void PlaceFinishers(Game& game);

// --- Movement and blocking --------------------------------------------------

// Brings runner c's velocity towards its top speed along its heading and lets
// the velocity along its previous heading die away. Takes a draw per line run.
void UpdateVelocity(Game& game, int c);
// Moves runner c pixel by pixel by the integer parts of its carries, side-
// stepping when blocked. The caller removes the integer parts afterwards.
void MoveRunner(Game& game, int c);
// 1 when a one-pixel move of runner c in direction d (a Heading) is barred by
// a wall or another runner, else 0.
int IsBlocked(const Game& game, int c, int d);
// 1 when another runner is close to runner c, else 0.
int IsRivalNear(const Game& game, int c);

// --- Tactics and quirks -----------------------------------------------------

// With a rival near: the spurt by running style, its cost and push, and the
// count towards a quirk action (Frets, Bolts, Loafs).
void ApplyTactics(Game& game, int c);
// One step of a Frets or Loafs action: pushed back by a fifth of top speed.
void RunHesitation(Game& game, int c);
// One step of a Bolts action: 2 stamina, pushed on by guts.
void RunDash(Game& game, int c);

// --- Camera -----------------------------------------------------------------

// Moves the camera phase on by the leader's position (at most one phase per
// call), plays the two cues, grants the last-corner boost once, and sets the
// view origin; in the home-straight phase also draws the goal post.
void UpdateCamera(Game& game);

}  // namespace polka
