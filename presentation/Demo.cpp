#include "presentation/Demo.h"

#include "core/Game.h"
#include "core/Mode.h"
#include "core/Music.h"
#include "presentation/DemoTexts.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>

namespace polka {

namespace {

using P = DemoPicture;

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kGreen = 0x008000;   // colour 2, the track
constexpr std::uint32_t kBrown = 0x804000;   // the track's rim
constexpr std::uint32_t kGrey = 0x808080;    // the stand
constexpr double kColumnWidth = 24.62;       // thirteen columns across 320 pixels

// The sixteen console colours of codes 0 to 15.
constexpr std::array<std::uint32_t, 16> kConsole = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xc0c0c0,
    0x808080, 0x0000ff, 0x00ff00, 0x00ffff, 0xff0000, 0xff00ff, 0xffff00, 0xffffff,
};

// ---- Sprites of the running fields ----------------------------------------

// a x d + b, both in hundredths, so positions like 11.45 d come out exact.
struct Linear {
    int a100;
    int b100;
    int At(int d) const { return RoundHundredths(static_cast<long>(a100) * d + b100); }
};

// One runner of a field: its gate row, the sheet column at even and at odd
// d (the two frames of one pose) and its place as functions of d.
struct Sprite {
    int row;
    int evenColumn;
    int oddColumn;
    Linear x;
    Linear y;
};

constexpr Linear Fixed(int v) { return {0, 100 * v}; }

// In table order, so a later runner covers an earlier one; plain copies of
// the sheet's cells, green square and all.
void DrawSprites(DemoCanvas& c, std::span<const Sprite> sprites, int d) {
    for (const Sprite& s : sprites) {
        const int column = d % 2 == 0 ? s.evenColumn : s.oddColumn;
        c.Copy(s.x.At(d), s.y.At(d), 32, 32, P::PUM, 32 * column, 32 * s.row, DemoBlit::Copy);
    }
}

void CopyWhole(DemoCanvas& c, DemoPicture picture, int sy = 0) {
    c.Copy(0, 0, kDemoWidth, kPictureHeight, picture, 0, sy, DemoBlit::Copy);
}

// Fade in over the first positions of a window and out over its last ones.
void FadeInThenOut(DemoCanvas& c, int d, int outFrom) {
    FadeInPicture(c, d);
    if (d > outFrom) FadeOutPicture(c, d - outFrom);
}

// ---- The step convention --------------------------------------------------

constexpr int kAtOnce = -1;

struct Step {
    int a = kAtOnce;  // window [a, b); kAtOnce: the work runs at once
    int b = kAtOnce;
    void (*draw)(DemoCanvas&, int d) = nullptr;
    void (*close)(Game&, DemoCanvas&) = nullptr;  // closing work, or a preparing step's work
};

void RunScene(Game& game, DemoCanvas& c, std::span<const Step> steps) {
    DemoClock& k = game.presentation.demo;
    if (k.bytSCENESTEP >= steps.size()) return;
    const Step& s = steps[k.bytSCENESTEP];
    if (s.a != kAtOnce) {
        const int pos = k.intSONGPOS;
        if (pos < s.a) return;
        if (pos < s.b) {
            s.draw(c, pos - s.a);
            return;
        }
    }
    const bool last = k.bytSCENESTEP + 1u == steps.size();
    if (last) {
        ++k.bytSCENE;
        k.bytSCENESTEP = 0;
    } else {
        ++k.bytSCENESTEP;
    }
    if (s.close) s.close(game, c);
}

template <DemoPicture picture>
void Make(Game&, DemoCanvas& c) { c.MakeCopy(picture); }
template <DemoPicture picture>
void Release(Game&, DemoCanvas& c) { c.ReleaseCopy(picture); }

// ---- Scene 0: title picture and song card ---------------------------------

void SongCard(DemoCanvas& c) {
    PrintDemoText(c, QStringLiteral("ポルカリーナ２"), 15, 0, 1);
    PrintDemoText(c, QStringLiteral("テーマソング"), 15, 7, 2);
    PrintDemoText(c, QStringLiteral("『Ｓｔｏｒｙ　Ｏｆ　Ｕｓ』"), 15, 0, 3);
    PrintDemoText(c, QStringLiteral("作曲・編曲　") + kThemeComposer, 15, 3, 5);
    PrintDemoText(c, QStringLiteral("作詞　　　　Ｑｏｒ"), 15, 3, 6);
}

constexpr Step kScene0[] = {
    {kAtOnce, kAtOnce, nullptr, Make<P::DEMO1>},
    {30, 40,
     [](DemoCanvas& c, int d) {
         CopyWhole(c, P::DEMO1);
         FadeInPicture(c, d);
     }},
    {70, 74,
     [](DemoCanvas& c, int d) {
         CopyWhole(c, P::DEMO1);
         FadeOutPicture(c, d);
     }},
    {kAtOnce, kAtOnce, nullptr, [](Game&, DemoCanvas& c) { ClearDemoPicture(c); }},
    // Printed again at every tick onto the same black, so each tick restores
    // what the last one's fade took and the card fades in; from d = 4 it
    // stands unfaded.
    {90, 94,
     [](DemoCanvas& c, int d) {
         SongCard(c);
         FadeInPicture(c, d);
     },
     [](Game&, DemoCanvas& c) { SongCard(c); }},
    // Darkens the card left standing, without drawing it again.
    {130, 135, [](DemoCanvas& c, int d) { FadeOutPicture(c, d); }, Release<P::DEMO1>},
};

// ---- Scene 1: main music credit, mice running right to left ---------------

void CreditA(DemoCanvas& c) {
    PrintDemoText(c, QStringLiteral("音楽（メイン）"), kShadowedWhite, 6, 0);
    PrintDemoText(c, kMainComposer, kShadowedWhite, 9, 1);
}

constexpr Sprite kField1[] = {
    {0, 0, 1, {-800, 49000}, Fixed(95)},
    {1, 1, 0, {-850, 37000}, Fixed(100)},
    {2, 0, 1, {-900, 38000}, Fixed(65)},
    {3, 1, 0, {-900, 42000}, Fixed(60)},
    {4, 0, 1, {-900, 32000}, Fixed(90)},
    {5, 1, 0, {-900, 32800}, Fixed(50)},
};

void RunningField1(DemoCanvas& c, int d) {
    c.FilledBox(0, 0, 320, 167, kGreen);
    c.FilledBox(0, 162, 320, 167, kBrown);
    DrawSprites(c, kField1, d);
    PrintDemoText(c, QStringLiteral("音楽"), kShadowedWhite, 0, 0);
    PrintDemoText(c, kSecondComposer, kShadowedWhite, 0, 1);
    FadeInThenOut(c, d, 50);
}

constexpr Step kScene1[] = {
    {kAtOnce, kAtOnce, nullptr, Make<P::DEMO2>},
    {136, 144,
     [](DemoCanvas& c, int d) {
         CopyWhole(c, P::DEMO2);
         CreditA(c);
         FadeInPicture(c, d);
     }},
    {195, 200,
     [](DemoCanvas& c, int d) {
         CopyWhole(c, P::DEMO2);
         CreditA(c);
         FadeOutPicture(c, d);
     }},
    {205, 260, RunningField1, Release<P::DEMO2>},
};

// ---- Scene 2: theme credit with a sliding head, mice running down ---------

void CreditC(DemoCanvas& c) {
    PrintDemoText(c, QStringLiteral("音楽"), kShadowedWhite, 11, 0);
    PrintDemoText(c, kThemeComposer, kShadowedWhite, 9, 1);
}

// The big head, masked: it rests with its bottom on the picture area's last row.
void Head(DemoCanvas& c, int x) {
    c.Copy(x, 112, 109, 56, P::DEMO3_2, 109, 0, DemoBlit::And);
    c.Copy(x, 112, 109, 56, P::DEMO3_2, 0, 0, DemoBlit::Or);
}

constexpr Sprite kField2[] = {
    {0, 4, 5, Fixed(130), {800, -22000}},
    {1, 5, 4, Fixed(115), {850, -9000}},
    {2, 4, 5, Fixed(105), {850, -13700}},
    {3, 5, 4, Fixed(110), {850, -17000}},
    {4, 4, 5, Fixed(90), {900, -3200}},
    {5, 5, 4, Fixed(75), {900, -9000}},
};

void RunningField2(DemoCanvas& c, int d) {
    c.FilledBox(0, 0, 320, 167, kGreen);
    c.FilledBox(180, 0, 185, 167, kBrown);
    c.FilledBox(186, 0, 320, 167, kGrey);
    DrawSprites(c, kField2, d);
    FadeInThenOut(c, d, 40);
    // The runners run on into the band; clearing it removes them there, and
    // the lines sung now are printed again.
    ClearLyricBand(c);
    const LyricStep& sung = LyricTable()[6];
    PrintDemoText(c, sung.first.text, 15, sung.first.column, sung.first.row);
    PrintDemoText(c, sung.second.text, 15, sung.second.column, sung.second.row);
}

constexpr Step kScene2[] = {
    {kAtOnce, kAtOnce, nullptr,
     [](Game&, DemoCanvas& c) {
         c.MakeCopy(P::DEMO3_1);
         c.MakeCopy(P::DEMO3_2);
     }},
    {270, 280,
     [](DemoCanvas& c, int d) {
         CopyWhole(c, P::DEMO3_1);
         CreditC(c);
         FadeInPicture(c, d);
     }},
    {280, 320,
     [](DemoCanvas& c, int d) {
         CopyWhole(c, P::DEMO3_1);
         Head(c, 320 - 3 * d);
         CreditC(c);
     }},
    {330, 335,
     [](DemoCanvas& c, int d) {
         CopyWhole(c, P::DEMO3_1);
         Head(c, 203);
         CreditC(c);
         FadeOutPicture(c, d);
     }},
    {335, 380, RunningField2,
     [](Game&, DemoCanvas& c) {
         c.ReleaseCopy(P::DEMO3_1);
         c.ReleaseCopy(P::DEMO3_2);
     }},
};

// ---- Scene 3: the staff roll ----------------------------------------------

constexpr Sprite kField3[] = {
    {0, 8, 9, {800, -15000}, Fixed(40)},
    {1, 9, 8, {900, -4500}, Fixed(70)},
    {2, 8, 9, {850, -8000}, Fixed(90)},
    {3, 9, 8, {850, -11500}, {200, 7000}},
    {4, 8, 9, {1000, 0}, Fixed(60)},
    {5, 9, 8, {950, -1000}, Fixed(100)},
};

void RunningField3(DemoCanvas& c, int d) {
    c.FilledBox(0, 0, 320, 167, kGreen);
    c.FilledBox(0, 25, 320, 30, kBrown);
    c.FilledBox(0, 0, 320, 24, kGrey);
    DrawSprites(c, kField3, d);
    PrintDemoText(c, QStringLiteral("プログラム"), kShadowedWhite, 0, 0);
    PrintDemoText(c, QStringLiteral("グラフィック"), kShadowedWhite, 0, 1);
    PrintDemoText(c, kProgramStaff, kShadowedWhite, 0, 2);
    FadeInThenOut(c, d, 20);
}

// Drawn over the previous frame: the lines and the mouse's earlier images
// pile up, darkened only by the fades.
void ConvergingLines(DemoCanvas& c, int d) {
    const std::uint32_t white = kConsole[15];
    c.Line(0, 52 + d, 320, 84, white);
    c.Line(0, 116 - d, 320, 84, white);
    const int column = 6 + d % 2;
    c.Copy(5 * d, 68, 32, 32, P::PUM, 32 * column, 32 * 4, DemoBlit::And);
    c.Copy(5 * d, 68, 32, 32, P::PUM, 32 * column, 32 * 5, DemoBlit::Or);
    FadeInThenOut(c, d, 25);
}

constexpr Sprite kGateField[] = {
    {1, 8, 9, {180, 4000}, Fixed(63)},
    {2, 8, 9, {150, 0}, Fixed(80)},
    {3, 8, 9, {400, 0}, Fixed(130)},
    {4, 9, 8, {200, 12000}, Fixed(60)},
    {5, 9, 8, {200, 9000}, Fixed(95)},
};

void GateField(DemoCanvas& c, int d) {
    c.FilledBox(0, 42, 320, 167, kGreen);
    // The doors repeat every 20 pixels: sliding the source 4 pixels a
    // position moves the row left without end.
    c.Copy(0, 0, 320, 42, P::DEMO4_b, 4 * (d % 5), 0, DemoBlit::Copy);
    DrawSprites(c, kGateField, d);
    PrintDemoText(c, QStringLiteral("スペシャルサンクス"), kShadowedWhite, 4, 0);
    PrintDemoText(c, kThanks[0], kShadowedWhite, 9, 1);
    PrintDemoText(c, kThanks[1], kShadowedWhite, 9, 2);
    PrintDemoText(c, kThanks[2], kShadowedWhite, 11, 3);
    FadeInThenOut(c, d, 55);
}

// From d = 25 one 6-row band of the light strip a position is ORed on from
// the top; the newest band also shows the strip's paler half.
void Wipe(DemoCanvas& c, int d) {
    CopyWhole(c, P::DEMO4_2);
    for (int k = 25; k <= std::min(d, 52); ++k) {
        const int height = k == d && k < 52 ? 12 : 6;
        c.Copy(0, 6 * (k - 25), kDemoWidth, height, P::DEMO4_2, 0, kPictureHeight, DemoBlit::Or);
    }
    FadeInThenOut(c, d, 60);
}

// The backdrop's bottom for 54 positions, then a climb of 4 rows a position.
void Pan(DemoCanvas& c, int d) {
    const int y = d <= 53 ? 164 : 376 - 4 * d;
    CopyWhole(c, P::DEMO4_3, y);
    FadeInThenOut(c, d, 90);
}

constexpr Step kScene3[] = {
    {kAtOnce, kAtOnce, nullptr, Make<P::DEMO4>},
    // The eyes alone in a band of the black picture, a new look every two positions.
    {384, 392,
     [](DemoCanvas& c, int d) { c.Copy(0, 68, kDemoWidth, 32, P::DEMO4, 0, 32 * (d / 2), DemoBlit::Copy); },
     [](Game&, DemoCanvas& c) {
         c.ReleaseCopy(P::DEMO4);
         c.FilledBox(0, 68, 320, 100, kBlack);
     }},
    {395, 420, RunningField3},
    {425, 455, ConvergingLines, Make<P::DEMO4_b>},
    {460, 520, GateField,
     [](Game&, DemoCanvas& c) {
         c.ReleaseCopy(P::DEMO4_b);
         c.MakeCopy(P::DEMO4_2);
     }},
    {525, 590, Wipe,
     [](Game&, DemoCanvas& c) {
         c.ReleaseCopy(P::DEMO4_2);
         c.MakeCopy(P::DEMO4_3);
     }},
    {590, 685, Pan, Release<P::DEMO4_3>},
};

// ---- Scene 4: the finale --------------------------------------------------

// A grey block with a brown rim in the top-left corner of the green.
void FinaleGround(DemoCanvas& c) {
    c.FilledBox(0, 0, 320, 167, kGreen);
    c.FilledBox(0, 0, 100, 30, kBrown);
    c.FilledBox(0, 0, 95, 25, kGrey);
}

constexpr Sprite kField4[] = {
    {1, 8, 9, {1300, -16000}, Fixed(135)},
    {2, 8, 9, {1100, 3000}, Fixed(95)},
    {4, 9, 8, {1145, 0}, Fixed(60)},
    {5, 9, 8, {1200, -12000}, Fixed(100)},
};

// Runners 1 and 3 alternate between the spurt pose and the second running frame.
constexpr Sprite kField5[] = {
    {0, 8, 7, {1200, -3000}, Fixed(135)},
    {1, 9, 8, {1150, 0}, Fixed(65)},
    {2, 8, 7, {1200, -6000}, Fixed(70)},
    {3, 9, 8, {1400, -9000}, Fixed(35)},
    {5, 8, 9, {1200, 1500}, Fixed(100)},
};

void RunningField4(DemoCanvas& c, int d) {
    FinaleGround(c);
    DrawSprites(c, kField4, d);
    FadeInThenOut(c, d, 25);
}

void RunningField5(DemoCanvas& c, int d) {
    FinaleGround(c);
    DrawSprites(c, kField5, d);
    FadeInThenOut(c, d, 25);
}

// Band A slides left from the left edge, band B right from x 75, uncovering the sun.
void PartingClouds(DemoCanvas& c, int d) {
    CopyWhole(c, P::DEMO5);
    const int wa = 243 - 7 * d;
    c.Copy(0, 100, wa, 30, P::DEMO5, 7 * d, 238, DemoBlit::And);
    c.Copy(0, 100, wa, 30, P::DEMO5, 7 * d, 168, DemoBlit::Or);
    const int wb = 245 - 7 * d;
    c.Copy(75 + 7 * d, 30, wb, 30, P::DEMO5, 75, 268, DemoBlit::And);
    c.Copy(75 + 7 * d, 30, wb, 30, P::DEMO5, 75, 198, DemoBlit::Or);
    FadeInThenOut(c, d, 30);
}

// The card reaches 24 rows into the lyric band, where no fade acts.
void MakersCard(DemoCanvas& c, int d) {
    c.Copy(0, 24, kDemoWidth, kPictureHeight, P::QOR, 0, 0, DemoBlit::Copy);
    FadeInThenOut(c, d, 40);
}

constexpr Step kScene4[] = {
    {695, 725, RunningField4},
    {725, 755, RunningField5, Make<P::DEMO5>},
    {760, 795, PartingClouds,
     [](Game&, DemoCanvas& c) {
         c.MakeCopy(P::DEMO1);
         c.ReleaseCopy(P::DEMO5);
     }},
    {800, 890,
     [](DemoCanvas& c, int d) {
         CopyWhole(c, P::DEMO1);
         FadeInThenOut(c, d, 85);
     },
     [](Game&, DemoCanvas& c) {
         c.MakeCopy(P::QOR);
         c.ReleaseCopy(P::DEMO1);
     }},
    {945, kDemoEndPosition, MakersCard,
     [](Game& game, DemoCanvas& c) {
         c.ReleaseCopy(P::QOR);
         EndMode(game);
     }},
};

std::int16_t ReadSongPosition(const Game& game) {
    const long pos = game.dev.sequencer->Position();
    return static_cast<std::int16_t>(std::clamp<long>(pos, std::numeric_limits<std::int16_t>::min(),
                                                      std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

int RoundHundredths(long v) {
    long q = v / 100, r = v % 100;
    if (r < 0) {
        r += 100;
        --q;
    }
    if (r > 50 || (r == 50 && q % 2 != 0)) ++q;
    return static_cast<int>(q);
}

int DemoRowTop(int row) { return row == 9 ? 180 : 24 * row; }

void ClearDemoPicture(DemoCanvas& c) { c.FilledBox(0, 0, 320, 168, kBlack); }

void ClearLyricBand(DemoCanvas& c) { c.FilledBox(0, 168, 320, 240, kBlack); }

void PrintDemoText(DemoCanvas& c, const QString& text, int colour, int column, int row) {
    const double x = column * kColumnWidth;
    const int y = DemoRowTop(row);
    if (colour >= kShadowedWhite) {
        c.Text(text, x + 2, y + 2, kBlack);
        colour = 15;
    }
    c.Text(text, x, y, kConsole[static_cast<unsigned>(colour) & 15u]);
}

void ApplyFadeLevel(DemoCanvas& c, int level) {
    // Each level ANDs the mask's top-left corner in at its own offset, so the
    // black even-even pixels of the mask land on a different quarter.
    struct Place { int x, y, w, h; };
    static constexpr Place kLevels[4] = {
        {0, 0, 320, 168}, {1, 1, 319, 167}, {1, 0, 319, 168}, {0, 1, 320, 167},
    };
    if (level < 1 || level > 4) return;
    const Place& p = kLevels[level - 1];
    c.Copy(p.x, p.y, p.w, p.h, P::FADE, 0, 0, DemoBlit::And);
}

void FadeInPicture(DemoCanvas& c, int d) {
    for (int level = std::max(d, 0) + 1; level <= 4; ++level) ApplyFadeLevel(c, level);
}

void FadeOutPicture(DemoCanvas& c, int e) {
    const int last = std::min(std::max(e, 0) + 1, 4);
    for (int level = 1; level <= last; ++level) ApplyFadeLevel(c, level);
}

void RunDemoScene0(Game& game, DemoCanvas& c) { RunScene(game, c, kScene0); }
void RunDemoScene1(Game& game, DemoCanvas& c) { RunScene(game, c, kScene1); }
void RunDemoScene2(Game& game, DemoCanvas& c) { RunScene(game, c, kScene2); }
void RunDemoScene3(Game& game, DemoCanvas& c) { RunScene(game, c, kScene3); }
void RunDemoScene4(Game& game, DemoCanvas& c) { RunScene(game, c, kScene4); }

void RunDemoLyrics(Game& game, DemoCanvas& c) {
    DemoClock& k = game.presentation.demo;
    if (k.bytLYRICSTEP >= kLyricSteps) return;
    const LyricStep& step = LyricTable()[k.bytLYRICSTEP];
    if (k.intSONGPOS < step.from) return;
    ClearLyricBand(c);
    for (const GridLine* line : {&step.first, &step.second})
        if (!line->text.isEmpty()) PrintDemoText(c, line->text, 15, line->column, line->row);
    k.bytLYRICSTEP = k.bytLYRICSTEP + 1 == kLyricSteps ? DemoClock::kLyricsDone : k.bytLYRICSTEP + 1;
}

void StartDemo(Game& game) {
    game.presentation.demo = DemoClock{};
    ChooseMusicOn(game);
    PlayMusic(game, QStringLiteral("mode3.mid"));
}

bool RunDemoTick(Game& game, DemoCanvas& c) {
    DemoClock& k = game.presentation.demo;
    k.intSONGPOS = ReadSongPosition(game);
    switch (k.bytSCENE) {
        case 0: RunDemoScene0(game, c); break;
        case 1: RunDemoScene1(game, c); break;
        case 2: RunDemoScene2(game, c); break;
        case 3: RunDemoScene3(game, c); break;
        case 4: RunDemoScene4(game, c); break;
        default: return false;
    }
    // The last scene's closing work has ended the mode and unloaded the window.
    if (k.bytSCENE > 4) return false;
    RunDemoLyrics(game, c);
    return true;
}

}  // namespace polka
