// The demo's clock driven by the fake sequencer's position: what each tick
// draws, in which window, from which pictures, the lyric steps, skipped and
// falling positions, and the end of the mode at 990.

#include "core/Mode.h"
#include "core/Music.h"
#include "core/Settings.h"
#include "core/testing/Fakes.h"
#include "presentation/Demo.h"
#include "presentation/DemoTexts.h"
#include "tests/presentation/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <set>

namespace polka {
namespace {

using testing::CanvasOp;
using testing::RecordingCanvas;
using P = DemoPicture;
using Levels = std::vector<int>;

// 24-bit RGB values as the canvas records them in rgb.
constexpr std::uint32_t kWhite = 0xffffff;
constexpr std::uint32_t kBlack = 0x000000;

// The demo as frmDEMO runs it, over the fake sequencer.
struct DemoRun : testing::GameHarness {
    // Same order as the mode's own start: the menus for the demo mode first, then the demo clock.
    DemoRun() {
        EnterModeMenus(*game, ModeEntry::Demo);
        StartDemo(*game);
    }
    // A reference, so tests can set intSONGPOS and bytLYRICSTEP directly before calling
    // RunDemoLyrics.
    DemoClock& Clock() { return game->presentation.demo; }

    // One tick at a position; the canvas then holds that tick's calls only.
    bool TickAt(long pos) {
        canvas.Clear();
        sequencer.PlayTo(pos);
        // running keeps RunDemoTick's result so PlayTo and the whole-run loop stop once the mode
        // has ended.
        return running = RunDemoTick(*game, canvas);
    }
    // Plays on from the last position to pos, two ticks a position, as a
    // running tune does; the canvas holds the last tick's calls.
    void PlayTo(long pos) {
        // Starts after the last position played, so nothing is repeated; two ticks per position
        // let a step end on the first tick and the next step draw on the second, e.g. from a new
        // DemoRun, PlayTo(39) plays 0 to 39 in 80 ticks.
        for (long p = last + 1; p <= pos && running; ++p) {
            TickAt(p);
            if (running) TickAt(p);
        }
        // last becomes pos even if the demo stopped early, so tests that set r.last by hand
        // continue from there.
        last = pos;
    }
    // The runner copies of a tick: plain copies of 32 x 32 sheet cells.
    std::vector<CanvasOp> Sprites() const {
        // Only plain copies count as runners; masked And and Or copies from the same sheet, such
        // as the mouse in scene 3, are left out.
        std::vector<CanvasOp> r;
        for (const CanvasOp& o : canvas.CopiesFrom(P::PUM))
            if (o.blit == DemoBlit::Copy) r.push_back(o);
        return r;
    }

    RecordingCanvas canvas;
    long last = -1;
    bool running = true;
};

// ---- Primitives ------------------------------------------------------------

TEST(DemoText, ShadowRuleAndGridCells) {
    // Colour 16 prints a black shadow 2 pixels right and down, then white text; row 2 at y 48
    // gives 24 pixels a row.
    RecordingCanvas c;
    PrintDemoText(c, QStringLiteral("あ"), 16, 0, 2);
    ASSERT_EQ(c.ops.size(), 2u);
    EXPECT_EQ(c.ops[0].rgb, kBlack);
    EXPECT_EQ(c.ops[0].tx, 2);
    EXPECT_EQ(c.ops[0].ty, 50);
    EXPECT_EQ(c.ops[1].rgb, kWhite);
    EXPECT_EQ(c.ops[1].tx, 0);
    EXPECT_EQ(c.ops[1].ty, 48);

    c.Clear();
    // At colour 15 only the white text is printed, with no shadow.
    PrintDemoText(c, QStringLiteral("あ"), 15, 0, 2);
    ASSERT_EQ(c.ops.size(), 1u) << "no shadow below 16";
    EXPECT_EQ(c.ops[0].rgb, kWhite);
    EXPECT_EQ(c.ops[0].ty, 48);

    // Row 9 sits between rows 7 and 8; columns are 24.62 pixels wide.
    const struct { int colour, column, row; double x, y; std::uint32_t rgb; } cases[] = {
        {15, 0, 9, 0, 180, kWhite},   {15, 3, 7, 73.86, 168, kWhite}, {2, 12, 8, 295.44, 192, 0x008000},
        {0, 5, 0, 123.1, 0, kBlack},  {255, 1, 9, 24.62, 180, kWhite},
    };
    // Row 9 gives y 180, between row 7 at 168 and row 8 at 192; column 3 gives 3 × 24.62 = 73.86
    // and column 12 gives 295.44; colours 15 and 255 print white, 2 green, 0 black.
    for (const auto& t : cases) {
        c.Clear();
        PrintDemoText(c, QStringLiteral("x"), t.colour, t.column, t.row);
        // back() is the main print, which comes after the shadow when there is one.
        const CanvasOp& text = c.ops.back();
        EXPECT_NEAR(text.tx, t.x, 1e-9) << t.column;
        EXPECT_EQ(text.ty, t.y) << t.row;
        EXPECT_EQ(text.rgb, t.rgb) << t.colour;
    }
}

TEST(DemoFade, LevelsOfFadeInAndOut) {
    // A fade-in at step n skips the first n levels, so n of 4 or more draws nothing; a fade-out at
    // step n draws levels 1 to n + 1, never past 4.
    const struct { bool in; int n; Levels levels; } cases[] = {
        {true, 0, {1, 2, 3, 4}}, {true, 1, {2, 3, 4}}, {true, 2, {3, 4}}, {true, 3, {4}},
        {true, 4, {}},           {true, 50, {}},       {false, 0, {1}},   {false, 1, {1, 2}},
        {false, 2, {1, 2, 3}},   {false, 3, {1, 2, 3, 4}}, {false, 9, {1, 2, 3, 4}},
    };
    for (const auto& t : cases) {
        RecordingCanvas c;
        if (t.in) FadeInPicture(c, t.n);
        else FadeOutPicture(c, t.n);
        EXPECT_EQ(c.FadeLevels(), t.levels) << (t.in ? "in " : "out ") << t.n;
    }
    // Each level: the mask's corner ANDed at its own offset, never into the band.
    const struct { int x, y, w, h; } places[] = {{0, 0, 320, 168}, {1, 1, 319, 167}, {1, 0, 319, 168}, {0, 1, 320, 167}};
    // Each level is one AND copy of the FADE mask from its (0, 0) corner, shifted by one pixel
    // right, down or both, and shortened so it ends at the picture's bottom edge.
    for (int level = 1; level <= 4; ++level) {
        RecordingCanvas c;
        ApplyFadeLevel(c, level);
        ASSERT_EQ(c.ops.size(), 1u);
        const CanvasOp& o = c.ops[0];
        const auto& p = places[level - 1];
        EXPECT_EQ(o.blit, DemoBlit::And);
        EXPECT_EQ(std::make_tuple(o.x, o.y, o.w, o.h, o.sx, o.sy), std::make_tuple(p.x, p.y, p.w, p.h, 0, 0));
        EXPECT_LE(o.y + o.h, kPictureHeight);
    }
}

TEST(DemoSprites, PositionsRoundHalvesToEven) {
    // The value is in hundredths: 36150 is 361.5 and goes to the even 362, 34450 is 344.5 and goes
    // to 344, -2550 goes to -26, -2450 to -24, while -2451 is past the half and goes to -25.
    const struct { long v; int r; } cases[] = {
        {36150, 362}, {34450, 344}, {11450, 114}, {-2550, -26}, {-2450, -24}, {-2451, -25}, {16449, 164}, {0, 0},
    };
    for (const auto& t : cases) EXPECT_EQ(RoundHundredths(t.v), t.r) << t.v;
}

// ---- The clock and its load --------------------------------------------------

TEST(DemoClockTest, LoadForcesMusicOnAndPlaysTheTheme) {
    // Music is chosen off and the clock carries leftover values; StartDemo must zero scene, step
    // and lyric step, force music on, start mode3.mid and take the music menu away.
    testing::GameHarness h;
    ChooseMusicOff(*h.game);
    h.game->presentation.demo = DemoClock{3, 4, 5, 600};
    EnterModeMenus(*h.game, ModeEntry::Demo);
    StartDemo(*h.game);
    const DemoClock& k = h.game->presentation.demo;
    EXPECT_EQ(std::make_tuple(k.bytSCENE, k.bytSCENESTEP, k.bytLYRICSTEP), std::make_tuple(0, 0, 0));
    EXPECT_EQ(h.game->core.bytMUSICOFF, 0);
    EXPECT_TRUE(h.game->menu.checkMUSICON);
    EXPECT_FALSE(h.game->menu.checkMUSICOFF);
    EXPECT_TRUE(h.sequencer.FileName().endsWith("mode3.mid"));
    EXPECT_EQ(h.sequencer.log.last(), "Play");
    EXPECT_EQ(h.game->core.bytMODE, kModeDemo);
    EXPECT_FALSE(h.game->menu.mnuMUSIC);
}

// The off choice is saved before starting; without PlayTo the fake sequencer is never moved, so
// 200 ticks only run the preparing step, and EndMode then brings the saved off choice back.
TEST(DemoClockTest, SilentSequencerDrawsNothingAndResetRestoresTheChoice) {
    testing::GameHarness h;
    ChooseMusicOff(*h.game);
    ASSERT_TRUE(SaveMusicSetting(*h.game));  // what the menu item does first
    EnterModeMenus(*h.game, ModeEntry::Demo);
    StartDemo(*h.game);
    RecordingCanvas c;
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(RunDemoTick(*h.game, c));
    EXPECT_FALSE(c.Drew()) << "black window, empty band";
    EXPECT_EQ(c.SceneCopies(), std::set<P>{P::DEMO1}) << "only the preparing step ran";
    const DemoClock& k = h.game->presentation.demo;
    EXPECT_EQ(std::make_tuple(k.bytSCENE, k.bytSCENESTEP, k.bytLYRICSTEP), std::make_tuple(0, 1, 0));

    EndMode(*h.game);  // 現在のモード終了
    EXPECT_EQ(h.game->core.bytMODE, kModeIdle);
    EXPECT_EQ(h.game->core.bytMUSICOFF, 1);
    EXPECT_TRUE(h.game->menu.checkMUSICOFF);
    EXPECT_FALSE(h.game->menu.checkMUSICON);
}

// The title window opens at 30, so position 39 is d = 9; at 40 the first tick only ends step 1.
TEST(DemoClockTest, StepEndsAtItsLastPositionWithoutDrawing) {
    DemoRun r;
    r.PlayTo(39);
    EXPECT_EQ(r.canvas.CopiesFrom(P::DEMO1).size(), 1u);
    EXPECT_TRUE(r.canvas.FadeLevels().empty()) << "d = 9: unfaded";
    r.TickAt(40);
    EXPECT_FALSE(r.canvas.Drew());
    EXPECT_EQ(r.Clock().bytSCENESTEP, 2);
    r.TickAt(40);
    EXPECT_FALSE(r.canvas.Drew()) << "the next window opens at 70";
}

// ---- Scene 0 ---------------------------------------------------------------

TEST(DemoScene0, TitleFadesInAndOutThenTheSongCard) {
    // The title fades in from 30 and out from 70: in at d = 0 draws all four levels, d = 1 levels
    // 2 to 4, d = 3 only 4, d = 5 none; out at d = 2 draws 1 to 3.
    DemoRun r;
    const struct { long pos; Levels levels; } title[] = {
        {30, {1, 2, 3, 4}}, {31, {2, 3, 4}}, {33, {4}}, {35, {}}, {70, {1}}, {72, {1, 2, 3}}, {73, {1, 2, 3, 4}},
    };
    for (const auto& t : title) {
        r.PlayTo(t.pos);
        const auto copies = r.canvas.CopiesFrom(P::DEMO1);
        ASSERT_EQ(copies.size(), 1u) << t.pos;
        EXPECT_EQ(std::make_tuple(copies[0].x, copies[0].y, copies[0].w, copies[0].h), std::make_tuple(0, 0, 320, 168));
        EXPECT_EQ(r.canvas.FadeLevels(), t.levels) << t.pos;
    }
    // The first tick at 74 only ends step 2; the second, in step 3, blacks out the picture area
    // with one box.
    r.TickAt(74);
    EXPECT_FALSE(r.canvas.Drew()) << "step 2 ends at 74 without drawing";
    EXPECT_EQ(r.Clock().bytSCENESTEP, 3);
    r.TickAt(74);
    ASSERT_EQ(r.canvas.ops.size(), 1u);
    EXPECT_EQ(r.canvas.ops[0].kind, CanvasOp::Box);
    EXPECT_EQ(std::make_tuple(r.canvas.ops[0].x, r.canvas.ops[0].y, r.canvas.ops[0].sx, r.canvas.ops[0].sy, r.canvas.ops[0].rgb),
              std::make_tuple(0, 0, 320, 168, kBlack));
    // Set by hand because TickAt does not move last, so PlayTo goes on from 75 without playing 74
    // again.
    r.last = 74;

    // Nothing is drawn from 75 to 89; the song card window opens at 90.
    r.PlayTo(89);
    EXPECT_FALSE(r.canvas.Drew());
    const std::vector<QString> card = {
        QStringLiteral("ポルカリーナ２"), QStringLiteral("テーマソング"), QStringLiteral("『Ｓｔｏｒｙ　Ｏｆ　Ｕｓ』"),
        QStringLiteral("作曲・編曲　") + kThemeComposer, QStringLiteral("作詞　　　　Ｑｏｒ"),
    };
    r.PlayTo(90);
    EXPECT_EQ(r.canvas.Texts(), card);
    EXPECT_EQ(r.canvas.FadeLevels(), (Levels{1, 2, 3, 4}));
    // The card's fade-in has reached d = 3 here, leaving only level 4.
    r.PlayTo(93);
    EXPECT_EQ(r.canvas.FadeLevels(), (Levels{4}));
    // At d = 4 the card is printed once more, unfaded, and the step ends.
    r.TickAt(94);
    EXPECT_EQ(r.canvas.Texts(), card);
    EXPECT_TRUE(r.canvas.FadeLevels().empty());
    EXPECT_EQ(r.Clock().bytSCENESTEP, 5);
    // A second tick at 94 is in step 5, whose window has not opened, so it draws nothing.
    r.last = 94;
    // The card cells: rows 1, 2, 3, 5, 6 at columns 0, 7, 0, 3, 3, all white.
    r.TickAt(94);
    EXPECT_FALSE(r.canvas.Drew());

    // At 131 the fade-out is at d = 1, so it opened at 130; it darkens what is already on screen
    // without copying DEMO1 again.
    r.PlayTo(131);
    EXPECT_TRUE(r.canvas.Texts().empty()) << "the fade-out does not redraw the card";
    EXPECT_EQ(r.canvas.FadeLevels(), (Levels{1, 2}));
    EXPECT_TRUE(r.canvas.CopiesFrom(P::DEMO1).empty());
    // At 135 scene 0 releases DEMO1 and scene 1 begins at step 0.
    r.TickAt(135);
    EXPECT_FALSE(r.canvas.Holds(P::DEMO1));
    EXPECT_EQ(std::make_tuple(r.Clock().bytSCENE, r.Clock().bytSCENESTEP), std::make_tuple(1, 0));
}

// At 91 the card is printed again on each tick of its fade-in; rows are 24 pixels and columns
// 24.62, so row 2 column 7 lands at (172.34, 48).
TEST(DemoScene0, SongCardCells) {
    DemoRun r;
    r.PlayTo(91);
    const auto texts = r.canvas.Of(CanvasOp::Text);
    const struct { double x; int y; } cells[] = {{0, 24}, {7 * 24.62, 48}, {0, 72}, {3 * 24.62, 120}, {3 * 24.62, 144}};
    ASSERT_EQ(texts.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(texts[i].tx, cells[i].x, 1e-9) << i;
        EXPECT_EQ(texts[i].ty, cells[i].y) << i;
        EXPECT_EQ(texts[i].rgb, kWhite) << i;
    }
    // The composer's line ends in the last column.
    EXPECT_EQ(3 + texts[3].text.size(), 13);
}

// ---- Scenes 1 and 2 --------------------------------------------------------

TEST(DemoScene1, CreditThenRunnersRightToLeft) {
    // At 136 scene 1 copies DEMO2 once and prints the credit and composer, each as a black shadow
    // then white, under a fade-in.
    DemoRun r;
    r.PlayTo(136);
    EXPECT_EQ(r.canvas.CopiesFrom(P::DEMO2).size(), 1u);
    EXPECT_EQ(r.canvas.Texts(), (std::vector<QString>{QStringLiteral("音楽（メイン）"), QStringLiteral("音楽（メイン）"),
                                                      kMainComposer, kMainComposer}))
        << "shadow, then white";
    EXPECT_EQ(r.canvas.FadeLevels(), (Levels{1, 2, 3, 4}));

    r.PlayTo(205);  // running field 1, d = 0
    auto s = r.Sprites();
    ASSERT_EQ(s.size(), 6u);
    // Each runner uses sheet row i (sy = 32 i), and its column alternates between 0 and 1,
    // starting from col0; the next position swaps the columns.
    const int x0[] = {490, 370, 380, 420, 320, 328}, y[] = {95, 100, 65, 60, 90, 50}, col0[] = {0, 1, 0, 1, 0, 1};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(std::make_tuple(s[i].x, s[i].y, s[i].sx, s[i].sy), std::make_tuple(x0[i], y[i], 32 * col0[i], 32 * i))
            << "sprite " << i + 1;
    }
    // Each field frame starts with a green box for the grass and a brown strip from y 162 for the
    // ground.
    const auto boxes = r.canvas.Of(CanvasOp::Box);
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_EQ(std::make_tuple(boxes[0].x, boxes[0].y, boxes[0].sx, boxes[0].sy, boxes[0].rgb),
              std::make_tuple(0, 0, 320, 167, 0x008000u));
    EXPECT_EQ(std::make_tuple(boxes[1].x, boxes[1].y, boxes[1].sx, boxes[1].sy, boxes[1].rgb),
              std::make_tuple(0, 162, 320, 167, 0x804000u));

    r.PlayTo(206);  // d = 1: the other frame, sprite 2 at 361.5 -> 362
    s = r.Sprites();
    // Sprite 2 starts at 370 and moves 8.5 a position: 361.5 at d = 1 rounds to the even 362, and
    // 344.5 at d = 3 rounds to the even 344.
    EXPECT_EQ(s[1].x, 362);
    EXPECT_EQ(s[0].sx, 32);
    EXPECT_EQ(s[1].sx, 0);
    r.PlayTo(208);  // d = 3: 344.5 -> 344
    EXPECT_EQ(r.Sprites()[1].x, 344);

    // From 209 the field is gone and the second credit stays; its fade-out opens at 255, so 256 is
    // d = 1 and 258 onwards draws all four levels.
    const struct { long pos; Levels levels; } fades[] = {{209, {}}, {255, {}}, {256, {1, 2}}, {257, {1, 2, 3}},
                                                         {258, {1, 2, 3, 4}}, {259, {1, 2, 3, 4}}};
    for (const auto& t : fades) {
        r.PlayTo(t.pos);
        EXPECT_EQ(r.canvas.FadeLevels(), t.levels) << t.pos;
        EXPECT_EQ(r.canvas.Texts().back(), kSecondComposer);
    }
}

TEST(DemoScene2, HeadSlidesInAndRunnersRunIntoTheBand) {
    DemoRun r;
    // The head slides left from 320 by 3 a position: 318 is 320 - 3 × 38 = 206, 319 is 203, and it
    // stays at 203 through 334.
    const struct { long pos; int x; } heads[] = {{280, 320}, {281, 317}, {318, 206}, {319, 203}, {330, 203}, {334, 203}};
    for (const auto& t : heads) {
        // Before 330, PlayTo(325) checks that the positions between 320 and 325 draw nothing.
        if (t.pos == 330) {
            r.PlayTo(325);
            EXPECT_FALSE(r.canvas.Drew()) << "the last frame stays between 320 and 329";
        }
        r.PlayTo(t.pos);
        const auto c = r.canvas.CopiesFrom(P::DEMO3_2);
        ASSERT_EQ(c.size(), 2u) << t.pos;
        // The head is drawn as a mask from the sheet's right half (sx 109) with AND, then the
        // picture from its left half with OR, both 109 × 56 at y 112.
        EXPECT_EQ(std::make_tuple(c[0].blit, c[0].x, c[0].y, c[0].w, c[0].h, c[0].sx),
                  std::make_tuple(DemoBlit::And, t.x, 112, 109, 56, 109))
            << "mask first, at " << t.pos;
        EXPECT_EQ(std::make_tuple(c[1].blit, c[1].x, c[1].sx), std::make_tuple(DemoBlit::Or, t.x, 0));
    }
    r.PlayTo(379);  // running field 2, d = 44
    const auto s = r.Sprites();
    ASSERT_EQ(s.size(), 6u);
    EXPECT_EQ(std::make_tuple(s[4].x, s[4].y, s[4].sx), std::make_tuple(90, 364, 128));
    EXPECT_EQ(std::make_tuple(s[0].x, s[0].y, s[0].sx), std::make_tuple(130, 132, 128));
    // The band is cleared after the runners, and the sung pair printed again.
    const auto& ops = r.canvas.ops;
    // The band's clearing box runs from y 168 to 240; the checks split the tick's calls at that
    // box, with runners only before it and text only after.
    auto clear = std::find_if(ops.begin(), ops.end(), [](const CanvasOp& o) {
        return o.kind == CanvasOp::Box && o.y == 168 && o.sy == 240 && o.rgb == 0;
    });
    ASSERT_NE(clear, ops.end());
    for (auto it = clear; it != ops.end(); ++it)
        EXPECT_FALSE(it->kind == CanvasOp::Copy && it->picture == P::PUM) << "runners before the clearing";
    for (auto it = ops.begin(); it != clear; ++it)
        EXPECT_FALSE(it->kind == CanvasOp::Text) << "no text before the clearing";
    // Lyric step 6 is the one from 335, so at 379 its two lines are the ones printed again.
    const LyricStep& sung = LyricTable()[6];
    EXPECT_EQ(r.canvas.Texts(), (std::vector<QString>{sung.first.text, sung.second.text}));
    EXPECT_EQ(r.canvas.FadeLevels(), (Levels{1, 2, 3, 4}));

    // At 380 scene 2 releases both its pictures and scene 3 begins.
    r.TickAt(380);
    EXPECT_FALSE(r.canvas.Holds(P::DEMO3_1));
    EXPECT_FALSE(r.canvas.Holds(P::DEMO3_2));
    EXPECT_EQ(r.Clock().bytSCENE, 3);
}

// ---- Scene 3 ---------------------------------------------------------------

TEST(DemoScene3, EyesRunnersLinesGatesWipeAndPan) {
    // Scene 3 starts with the eyes: a 320 × 32 strip at y 68 from DEMO4, whose sheet row moves
    // from 32 at 386 to 96 at 391.
    DemoRun r;
    r.PlayTo(386);
    auto eyes = r.canvas.CopiesFrom(P::DEMO4);
    ASSERT_EQ(eyes.size(), 1u);
    EXPECT_EQ(std::make_tuple(eyes[0].x, eyes[0].y, eyes[0].w, eyes[0].h, eyes[0].sy), std::make_tuple(0, 68, 320, 32, 32));
    EXPECT_TRUE(r.canvas.Of(CanvasOp::Box).empty()) << "over the black picture";
    r.PlayTo(391);
    EXPECT_EQ(r.canvas.CopiesFrom(P::DEMO4)[0].sy, 96);
    // At 392 a black box covers the eyes' strip from y 68 to 100 and DEMO4 is released.
    r.TickAt(392);
    ASSERT_EQ(r.canvas.Of(CanvasOp::Box).size(), 1u);
    const CanvasOp box = r.canvas.Of(CanvasOp::Box)[0];
    EXPECT_EQ(std::make_tuple(box.x, box.y, box.sx, box.sy, box.rgb), std::make_tuple(0, 68, 320, 100, kBlack));
    EXPECT_FALSE(r.canvas.Holds(P::DEMO4));
    r.last = 392;

    // Field 3's runners start at negative x, off the left edge.
    r.PlayTo(395);  // running field 3, d = 0
    const auto s3 = r.Sprites();
    ASSERT_EQ(s3.size(), 6u);
    EXPECT_EQ(std::make_tuple(s3[0].x, s3[0].sx), std::make_tuple(-150, 256));
    EXPECT_EQ(std::make_tuple(s3[3].x, s3[3].y, s3[3].sx), std::make_tuple(-115, 70, 288));
    EXPECT_EQ(r.canvas.Texts().back(), kProgramStaff);

    // At d = 29 the two lines run from y 81 and 87 on the left to 84 on the right; the mouse is a
    // masked pair from sheet column 224, mask row 128 then picture row 160.
    r.PlayTo(454);  // converging lines, d = 29
    const auto lines = r.canvas.Of(CanvasOp::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(std::make_tuple(lines[0].x, lines[0].y, lines[0].sx, lines[0].sy), std::make_tuple(0, 81, 320, 84));
    EXPECT_EQ(std::make_tuple(lines[1].x, lines[1].y, lines[1].sx, lines[1].sy), std::make_tuple(0, 87, 320, 84));
    EXPECT_TRUE(r.canvas.Of(CanvasOp::Box).empty()) << "nothing cleared between frames";
    auto mouse = r.canvas.CopiesFrom(P::PUM);
    ASSERT_EQ(mouse.size(), 2u);
    EXPECT_EQ(std::make_tuple(mouse[0].blit, mouse[0].x, mouse[0].y, mouse[0].sx, mouse[0].sy),
              std::make_tuple(DemoBlit::And, 145, 68, 224, 128));
    EXPECT_EQ(std::make_tuple(mouse[1].blit, mouse[1].sx, mouse[1].sy), std::make_tuple(DemoBlit::Or, 224, 160));
    EXPECT_EQ(r.canvas.FadeLevels(), (Levels{1, 2, 3, 4}));

    // The gate field at d = 7 opened at 460; one 320 × 42 copy of the gates from sx 8, five plain
    // runners, and the thanks lines each as shadow then white.
    r.PlayTo(467);  // gate field, d = 7
    const auto doors = r.canvas.CopiesFrom(P::DEMO4_b);
    ASSERT_EQ(doors.size(), 1u);
    EXPECT_EQ(std::make_tuple(doors[0].x, doors[0].y, doors[0].w, doors[0].h, doors[0].sx), std::make_tuple(0, 0, 320, 42, 8));
    const auto sg = r.Sprites();
    ASSERT_EQ(sg.size(), 5u);
    EXPECT_EQ(std::make_tuple(sg[0].x, sg[0].sy, sg[0].sx), std::make_tuple(53, 32, 288)) << "12.6 + 40";
    EXPECT_EQ(std::make_tuple(sg[1].x, sg[3].sx), std::make_tuple(10, 256)) << "10.5 -> 10";
    EXPECT_EQ(r.canvas.Texts(), (std::vector<QString>{
                                    QStringLiteral("スペシャルサンクス"), QStringLiteral("スペシャルサンクス"),
                                    kThanks[0], kThanks[0], kThanks[1], kThanks[1], kThanks[2], kThanks[2]}));

    // From 550 the DEMO4_2 picture is copied whole each tick, then ORed bands from its lower half
    // (sy 168): at 550 one band 12 tall at the top, at 555 five 6-pixel bands stepping down by 6
    // and a 12-pixel band at 30.
    const struct { long pos; std::vector<std::pair<int, int>> bands; } wipes[] = {
        {549, {}},
        {550, {{0, 12}}},
        {555, {{0, 6}, {6, 6}, {12, 6}, {18, 6}, {24, 6}, {30, 12}}},
    };
    for (const auto& t : wipes) {
        r.PlayTo(t.pos);
        const auto c = r.canvas.CopiesFrom(P::DEMO4_2);
        ASSERT_EQ(c.size(), t.bands.size() + 1) << t.pos;
        EXPECT_EQ(std::make_tuple(c[0].blit, c[0].h), std::make_tuple(DemoBlit::Copy, 168));
        for (size_t i = 0; i < t.bands.size(); ++i) {
            EXPECT_EQ(std::make_tuple(c[i + 1].blit, c[i + 1].y, c[i + 1].h, c[i + 1].sy),
                      std::make_tuple(DemoBlit::Or, t.bands[i].first, t.bands[i].second, 168))
                << t.pos << " band " << i;
        }
    }
    // From 577 the wipe holds 28 bands, the last from 162 to the bottom at 168.
    for (long pos : {577L, 580L}) {
        r.PlayTo(pos);
        const auto c = r.canvas.CopiesFrom(P::DEMO4_2);
        ASSERT_EQ(c.size(), 29u) << "28 bands at " << pos;
        EXPECT_EQ(std::make_tuple(c.back().y, c.back().h), std::make_tuple(162, 6));
    }

    // The pan copies DEMO4_3 from sy 164 until 643, then moves up 4 a position: at 684, 164 - 4 ×
    // (684 - 643) = 0, with the fade-out at its last step.
    const struct { long pos; int sy; Levels levels; } pans[] = {
        {590, 164, {1, 2, 3, 4}}, {643, 164, {}}, {644, 160, {}}, {684, 0, {1, 2, 3, 4}},
    };
    for (const auto& t : pans) {
        r.PlayTo(t.pos);
        const auto c = r.canvas.CopiesFrom(P::DEMO4_3);
        ASSERT_EQ(c.size(), 1u) << t.pos;
        EXPECT_EQ(c[0].sy, t.sy) << t.pos;
        EXPECT_EQ(r.canvas.FadeLevels(), t.levels) << t.pos;
    }
    // At 685 scene 3 has released every picture and scene 4 begins.
    r.TickAt(685);
    EXPECT_EQ(std::make_tuple(r.Clock().bytSCENE, r.Clock().bytSCENESTEP), std::make_tuple(4, 0));
    EXPECT_TRUE(r.canvas.SceneCopies().empty());
}

// ---- Scene 4 and the end ---------------------------------------------------

TEST(DemoScene4, FinaleCloudsTitleCardAndTheEnd) {
    DemoRun r;
    r.PlayTo(700);  // running field 4, d = 5
    auto s = r.Sprites();
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(std::make_tuple(s[0].x, s[0].y, s[0].sy, s[0].sx), std::make_tuple(-95, 135, 32, 288));
    EXPECT_EQ(std::make_tuple(s[2].x, s[2].sy, s[2].sx), std::make_tuple(57, 128, 256)) << "57.25";
    r.PlayTo(705);  // d = 10: 114.5 -> 114
    // 57.25 at d = 5 and 114.5 at d = 10 mean 11.45 a position; the half at d = 10 goes to the
    // even 114.
    EXPECT_EQ(r.Sprites()[2].x, 114);

    r.PlayTo(725);
    // From 725 the runners alternate sheet columns each position: runners 1 and 3 between 8 and 7,
    // runner 2 between 9 and 8.
    for (int d = 0; d < 4; ++d) {
        r.PlayTo(725 + d);
        s = r.Sprites();
        ASSERT_EQ(s.size(), 5u);
        EXPECT_EQ(s[0].sx, 32 * (d % 2 == 0 ? 8 : 7)) << d;
        EXPECT_EQ(s[2].sx, 32 * (d % 2 == 0 ? 8 : 7)) << d;
        EXPECT_EQ(s[1].sx, 32 * (d % 2 == 0 ? 9 : 8)) << d;
    }

    // At d = 5 the clouds are DEMO5's background copy followed by two masked pairs, each an AND
    // from one sheet row then an OR from another.
    r.PlayTo(765);  // parting clouds, d = 5
    const auto c = r.canvas.CopiesFrom(P::DEMO5);
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(std::make_tuple(c[1].blit, c[1].x, c[1].y, c[1].w, c[1].h, c[1].sx, c[1].sy),
              std::make_tuple(DemoBlit::And, 0, 100, 208, 30, 35, 238));
    EXPECT_EQ(std::make_tuple(c[2].blit, c[2].sx, c[2].sy), std::make_tuple(DemoBlit::Or, 35, 168));
    EXPECT_EQ(std::make_tuple(c[3].blit, c[3].x, c[3].y, c[3].w, c[3].sx, c[3].sy),
              std::make_tuple(DemoBlit::And, 110, 30, 210, 75, 268));
    EXPECT_EQ(std::make_tuple(c[4].blit, c[4].x, c[4].sx, c[4].sy), std::make_tuple(DemoBlit::Or, 110, 75, 198));

    // At 850 the title picture DEMO1 is copied again, and its fade-out has all four levels by 889.
    r.PlayTo(850);
    EXPECT_EQ(r.canvas.CopiesFrom(P::DEMO1).size(), 1u);
    r.PlayTo(889);
    EXPECT_EQ(r.canvas.FadeLevels(), (Levels{1, 2, 3, 4}));

    // By 944 DEMO1 is gone and QOR is prepared but not yet drawn.
    r.PlayTo(944);
    EXPECT_FALSE(r.canvas.Drew());
    EXPECT_EQ(r.canvas.SceneCopies(), std::set<P>{P::QOR});
    // At 967 the QOR card is copied once at y 24; the mode is still the demo.
    r.PlayTo(967);
    const auto card = r.canvas.CopiesFrom(P::QOR);
    ASSERT_EQ(card.size(), 1u);
    EXPECT_EQ(std::make_tuple(card[0].x, card[0].y, card[0].w, card[0].h), std::make_tuple(0, 24, 320, 168));
    EXPECT_EQ(r.game->core.bytMODE, kModeDemo);

    // 990 is the end: the tick returns false, draws nothing, releases QOR, idles the mode, unloads
    // the frame once, loads mode0.mid and enables the demo menu item.
    r.PlayTo(989);
    ASSERT_TRUE(r.running);
    const int unloads = r.frame.unloads;
    EXPECT_FALSE(r.TickAt(990));
    EXPECT_FALSE(r.canvas.Drew()) << "the last tick draws nothing";
    EXPECT_FALSE(r.canvas.Holds(P::QOR));
    EXPECT_EQ(r.game->core.bytMODE, kModeIdle);
    EXPECT_EQ(r.frame.unloads, unloads + 1);
    EXPECT_TRUE(r.sequencer.FileName().endsWith("mode0.mid"));
    EXPECT_TRUE(r.game->menu.mnuDEMO);
    // A tick that still arrives does nothing.
    EXPECT_FALSE(r.TickAt(995));
    EXPECT_TRUE(r.canvas.ops.empty());
}

// ---- The whole run ---------------------------------------------------------

// What every scene copies from, and when its copies come and go.
TEST(DemoRunTest, PictureCopiesComeAndGoInOrder) {
    // Plays every position twice until the demo stops, keeping each make and release in order and
    // every picture copied from.
    DemoRun r;
    std::vector<std::pair<CanvasOp::Kind, P>> events;
    std::set<P> drawnFrom;
    for (long p = 0; p <= 990 && r.running; ++p) {
        for (int t = 0; t < 2 && r.running; ++t) {
            r.TickAt(p);
            for (const CanvasOp& o : r.canvas.ops) {
                if (o.kind == CanvasOp::Make || o.kind == CanvasOp::Release) events.push_back({o.kind, o.picture});
                if (o.kind == CanvasOp::Copy) drawnFrom.insert(o.picture);
            }
        }
    }
    EXPECT_FALSE(r.running);
    EXPECT_FALSE(r.canvas.copyWithoutCopy);
    EXPECT_FALSE(r.canvas.releaseWithoutCopy);
    EXPECT_FALSE(r.canvas.doubleMake);
    // At most two scene pictures are held at once, as with DEMO3_1 and DEMO3_2, or DEMO1 beside
    // DEMO5 and then QOR.
    EXPECT_LE(r.canvas.maxSceneCopies, 2);
    EXPECT_TRUE(r.canvas.SceneCopies().empty());
    EXPECT_EQ(drawnFrom.size(), static_cast<size_t>(kDemoPictureCount)) << "every picture shows";

    using K = CanvasOp::Kind;
    const std::vector<std::pair<K, P>> expected = {
        {K::Make, P::DEMO1},      {K::Release, P::DEMO1},   {K::Make, P::DEMO2},    {K::Release, P::DEMO2},
        {K::Make, P::DEMO3_1},    {K::Make, P::DEMO3_2},    {K::Release, P::DEMO3_1}, {K::Release, P::DEMO3_2},
        {K::Make, P::DEMO4},      {K::Release, P::DEMO4},   {K::Make, P::DEMO4_b},  {K::Release, P::DEMO4_b},
        {K::Make, P::DEMO4_2},    {K::Release, P::DEMO4_2}, {K::Make, P::DEMO4_3},  {K::Release, P::DEMO4_3},
        {K::Make, P::DEMO5},      {K::Make, P::DEMO1},      {K::Release, P::DEMO5}, {K::Make, P::QOR},
        {K::Release, P::DEMO1},   {K::Release, P::QOR},
    };
    EXPECT_EQ(events, expected);
}

// From position 0 the clock jumps to 500; each tick may end only one step, so reaching scene 3
// step 4 takes 18 ticks, none of which copies a picture.
TEST(DemoRunTest, JumpedPositionsRunClosingWorkOneStepPerTick) {
    DemoRun r;
    r.TickAt(0);  // scene 0 prepares
    // The position leaps to 500: every skipped window closes, one a tick,
    // drawing only what closing work draws.
    std::vector<QString> drawn;
    int ticks = 0;
    // The 100-tick limit ends the loop if the clock never reaches that step.
    while (!(r.Clock().bytSCENE == 3 && r.Clock().bytSCENESTEP == 4) && ticks < 100) {
        r.TickAt(500);
        ++ticks;
        for (const CanvasOp& o : r.canvas.ops) {
            if (o.kind == CanvasOp::Text) drawn.push_back(o.text);
            if (o.kind == CanvasOp::Copy) ADD_FAILURE() << "a skipped window drew at tick " << ticks;
        }
    }
    // Scene 0: five steps left; scene 1: four; scene 2: five; scene 3: four to reach step 4.
    EXPECT_EQ(ticks, 5 + 4 + 5 + 4);
    EXPECT_FALSE(r.canvas.copyWithoutCopy);
    EXPECT_EQ(r.canvas.SceneCopies(), std::set<P>{P::DEMO4_b});
    // Drawn on the way: the song card's closing print; the lyric steps, one
    // a tick, clearing and printing.
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), QStringLiteral("ポルカリーナ２")), drawn.end());
    // The thresholds up to 500 are 140, 200, 205, 265, 270, 330, 335, 390, 395, 420, 425, 450 and
    // 455, thirteen in all, so 515 is still ahead.
    EXPECT_EQ(r.Clock().bytLYRICSTEP, 13) << "the thirteen thresholds up to 455, one step a tick";
    // The gate field opened at 460, so 500 is d = 40, and its gates copy from sx 0.
    r.TickAt(500);
    EXPECT_EQ(r.canvas.CopiesFrom(P::DEMO4_b).size(), 1u) << "the gate field draws at d = 40";
    EXPECT_EQ(r.canvas.CopiesFrom(P::DEMO4_b)[0].sx, 0);
}

// After 230, earlier positions neither draw nor move the clock back; at 206 the field draws again
// with the same values as the first pass.
TEST(DemoRunTest, FallingPositionWaitsForTheWindowAgain) {
    DemoRun r;
    r.PlayTo(230);  // running field 1
    ASSERT_EQ(r.Clock().bytSCENE, 1);
    for (long p : {0L, 5L, 140L, 204L}) {
        r.TickAt(p);
        EXPECT_FALSE(r.canvas.Drew()) << p;
    }
    EXPECT_EQ(r.Clock().bytSCENE, 1);
    EXPECT_EQ(r.Clock().bytSCENESTEP, 3);
    r.TickAt(206);
    EXPECT_EQ(r.Sprites().size(), 6u) << "the same step draws again in its window";
    EXPECT_EQ(r.Sprites()[1].x, 362);
}

// ---- Lyrics ----------------------------------------------------------------

TEST(DemoLyrics, TableOfStepsCellsAndLengths) {
    // From, then (row, column, length) of each printed line.
    struct Cell { int row, column, length; };
    // 28 steps alternating print and clear; 20 lines are printed but only 19 differ, because step
    // 20 prints step 8's line again.
    const struct { int from; std::vector<Cell> lines; } expected[kLyricSteps] = {
        {140, {{9, 0, 13}}}, {200, {}}, {205, {{7, 0, 7}, {8, 4, 9}}}, {265, {}},
        {270, {{9, 1, 11}}}, {330, {}}, {335, {{7, 0, 4}, {8, 3, 10}}}, {390, {}},
        {395, {{9, 3, 7}}}, {420, {}}, {425, {{9, 3, 8}}}, {450, {}},
        {455, {{7, 0, 8}, {8, 2, 11}}}, {515, {}}, {520, {{9, 3, 7}}}, {550, {}},
        {555, {{9, 2, 10}}}, {585, {}}, {590, {{7, 0, 6}, {8, 2, 11}}}, {690, {}},
        {695, {{9, 3, 7}}}, {725, {}}, {730, {{7, 0, 3}, {8, 2, 11}}}, {755, {}},
        {760, {{9, 1, 11}}}, {790, {}}, {795, {{7, 5, 3}, {8, 0, 13}}}, {890, {}},
    };
    std::set<QString> distinct;
    int printed = 0;
    for (int i = 0; i < kLyricSteps; ++i) {
        const LyricStep& s = LyricTable()[i];
        EXPECT_EQ(s.from, expected[i].from) << i;
        std::vector<const GridLine*> lines;
        for (const GridLine* l : {&s.first, &s.second})
            if (!l->text.isEmpty()) lines.push_back(l);
        ASSERT_EQ(lines.size(), expected[i].lines.size()) << i;
        for (size_t j = 0; j < lines.size(); ++j) {
            const Cell& e = expected[i].lines[j];
            EXPECT_EQ(lines[j]->row, e.row) << i;
            EXPECT_EQ(lines[j]->column, e.column) << i;
            EXPECT_EQ(lines[j]->text.size(), e.length) << i << " " << lines[j]->text.toStdString();
            // Every character is at or above U+3000, the start of the full-width CJK range.
            for (QChar ch : lines[j]->text) EXPECT_GE(ch.unicode(), 0x3000) << "full width: " << i;
            distinct.insert(lines[j]->text);
            ++printed;
        }
    }
    EXPECT_EQ(printed, 20);
    EXPECT_EQ(distinct.size(), 19u);
    EXPECT_EQ(LyricTable()[20].first.text, LyricTable()[8].first.text);
}

// At 139 nothing happens; at 140 the band from y 168 to 240 is cleared and step 0's line printed
// at row 9, column 0, y 180.
TEST(DemoLyrics, ThresholdsClearAndPrintOneStepATick) {
    DemoRun r;
    r.PlayTo(139);
    EXPECT_EQ(r.Clock().bytLYRICSTEP, 0);
    r.canvas.Clear();
    r.Clock().intSONGPOS = 139;
    RunDemoLyrics(*r.game, r.canvas);
    EXPECT_TRUE(r.canvas.ops.empty()) << "the band stays empty at 139";

    r.canvas.Clear();
    r.Clock().intSONGPOS = 140;
    RunDemoLyrics(*r.game, r.canvas);
    ASSERT_EQ(r.canvas.ops.size(), 2u);
    EXPECT_EQ(std::make_tuple(r.canvas.ops[0].kind, r.canvas.ops[0].y, r.canvas.ops[0].sy), std::make_tuple(CanvasOp::Box, 168, 240));
    EXPECT_EQ(r.canvas.ops[1].text, LyricTable()[0].first.text);
    EXPECT_EQ(std::make_tuple(r.canvas.ops[1].tx, r.canvas.ops[1].ty, r.canvas.ops[1].rgb), std::make_tuple(0.0, 180.0, kWhite));
    EXPECT_EQ(r.Clock().bytLYRICSTEP, 1);
}

// Position 210 with lyric step 0: each call runs one step, so step 0 prints, step 1 (200) only
// clears, step 2 (205) prints rows 7 and 8 at y 168 and 192, the second at column 4 = 98.48, and
// step 3 waits.
TEST(DemoLyrics, LateFirstTickRunsTheStepsOnSuccessiveTicks) {
    DemoRun r;
    r.TickAt(0);
    const auto lyricTexts = [&] { return r.canvas.Texts(); };
    r.Clock().bytLYRICSTEP = 0;
    r.Clock().intSONGPOS = 210;
    r.canvas.Clear();
    RunDemoLyrics(*r.game, r.canvas);
    EXPECT_EQ(lyricTexts(), (std::vector<QString>{LyricTable()[0].first.text}));
    r.canvas.Clear();
    RunDemoLyrics(*r.game, r.canvas);
    EXPECT_TRUE(lyricTexts().empty());
    EXPECT_EQ(r.canvas.Of(CanvasOp::Box).size(), 1u) << "the band is empty for one tick";
    r.canvas.Clear();
    RunDemoLyrics(*r.game, r.canvas);
    EXPECT_EQ(lyricTexts(), (std::vector<QString>{LyricTable()[2].first.text, LyricTable()[2].second.text}));
    const auto texts = r.canvas.Of(CanvasOp::Text);
    EXPECT_EQ(std::make_tuple(texts[0].tx, texts[0].ty), std::make_tuple(0.0, 168.0));
    EXPECT_NEAR(texts[1].tx, 4 * 24.62, 1e-9);
    EXPECT_EQ(texts[1].ty, 192.0);
    r.canvas.Clear();
    RunDemoLyrics(*r.game, r.canvas);
    EXPECT_TRUE(r.canvas.ops.empty()) << "step 3 waits for 265";
}

// Step 27 is the clear at 890; running it leaves an empty band and kLyricsDone, after which no
// position, earlier or later, draws lyrics again.
TEST(DemoLyrics, FinishAt890AndStayDone) {
    DemoRun r;
    r.PlayTo(889);
    EXPECT_EQ(r.Clock().bytLYRICSTEP, 27);
    r.TickAt(890);
    EXPECT_EQ(r.Clock().bytLYRICSTEP, DemoClock::kLyricsDone);
    const auto boxes = r.canvas.Of(CanvasOp::Box);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(std::make_tuple(boxes.back().y, boxes.back().sy), std::make_tuple(168, 240));
    EXPECT_TRUE(r.canvas.Texts().empty());
    for (long p : {900L, 950L, 0L, 140L}) {
        r.canvas.Clear();
        r.Clock().intSONGPOS = static_cast<std::int16_t>(p);
        RunDemoLyrics(*r.game, r.canvas);
        EXPECT_TRUE(r.canvas.ops.empty()) << p;
        EXPECT_EQ(r.Clock().bytLYRICSTEP, DemoClock::kLyricsDone);
    }
}

}  // namespace
}  // namespace polka
