#pragma once
// The opening demo: five scenes and the lyric subtitles, each step waiting
// for its window of the theme tune's position. Every tick reads the position
// once, runs at most one scene step and one lyric step, and draws through a
// DemoCanvas.
//
// Step convention of every scene: a preparing step works at once and moves
// on; a drawing step with the window [A, B) does nothing below A, draws the
// frame of d = position - A inside it, and at the first tick at B or beyond
// draws nothing, does its closing work and moves on. So a window that the
// position jumps over is never drawn, but its closing work still runs.

#include "presentation/DemoCanvas.h"

#include <QString>

namespace polka {

class Game;

// The picture area (x 0 to 319, y 0 to 167) is where scenes draw and fades
// act; the lyric band below it holds the subtitles.
inline constexpr int kDemoWidth = 320;
inline constexpr int kDemoHeight = 217;
inline constexpr int kPictureHeight = 168;
// The first position at which the demo ends the mode.
inline constexpr int kDemoEndPosition = 990;
// Text colour codes of 16 and above print white with a black shadow.
inline constexpr int kShadowedWhite = 16;

// frmDEMO's load: the clock starts at zero, music is forced on and the theme
// tune starts.
void StartDemo(Game& game);

// One tick of the demo's timer. False once the demo has ended the mode (the
// tick that does so draws nothing more).
bool RunDemoTick(Game& game, DemoCanvas& canvas);

// The five scene procedures and the subtitles, one step per call.
void RunDemoScene0(Game& game, DemoCanvas& canvas);
void RunDemoScene1(Game& game, DemoCanvas& canvas);
void RunDemoScene2(Game& game, DemoCanvas& canvas);
void RunDemoScene3(Game& game, DemoCanvas& canvas);
void RunDemoScene4(Game& game, DemoCanvas& canvas);
void RunDemoLyrics(Game& game, DemoCanvas& canvas);

// Drawing primitives shared by the scenes.
void ClearDemoPicture(DemoCanvas& canvas);
void ClearLyricBand(DemoCanvas& canvas);
// One line of text in the grid cell (column, row), 24.62 pixels by 24, row 9
// standing at y 180; a colour of 16 or more is white over a black shadow
// two pixels down and right.
void PrintDemoText(DemoCanvas& canvas, const QString& text, int colour, int column, int row);
// The four fade levels, each blackening a quarter of the picture area:
// FadeInPicture(d) darkens by 4 - d quarters (nothing from d = 4),
// FadeOutPicture(e) by e + 1 quarters (all from e = 3).
void FadeInPicture(DemoCanvas& canvas, int d);
void FadeOutPicture(DemoCanvas& canvas, int e);
void ApplyFadeLevel(DemoCanvas& canvas, int level);

// The top of grid row r in pixels.
int DemoRowTop(int row);
// v / 100 rounded to the nearest whole number, halves to the even neighbour.
int RoundHundredths(long v);

}  // namespace polka
