// Cost of the demo on real surfaces: making its pictures (those the window
// holds from its opening, and every scene picture once, as a whole run makes
// them), one tick that redraws a frame at a few heavy positions (the runners,
// the full wipe, the parting clouds), and the whole demo played through, two
// ticks a position, texts left out. A tick runs at each new position of the
// theme (125 ms apart), so it must stay far below that.
//
//   polka_bench --benchmark_filter=Demo

#include "core/Game.h"
#include "core/Mode.h"
#include "core/testing/Fakes.h"
#include "presentation/Demo.h"
#include "presentation/ui/DemoImage.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace polka {
namespace {

// Passes every drawing on but the texts, which need a running application's
// fonts; the frames measured below print none.
class WithoutText final : public DemoCanvas {
public:
    explicit WithoutText(DemoCanvas& to) : to_(to) {}
    void MakeCopy(DemoPicture p) override { to_.MakeCopy(p); }
    void ReleaseCopy(DemoPicture p) override { to_.ReleaseCopy(p); }
    void Copy(int x, int y, int w, int h, DemoPicture p, int sx, int sy, DemoBlit op) override {
        to_.Copy(x, y, w, h, p, sx, sy, op);
    }
    void FilledBox(int x1, int y1, int x2, int y2, std::uint32_t rgb) override { to_.FilledBox(x1, y1, x2, y2, rgb); }
    void Line(int x1, int y1, int x2, int y2, std::uint32_t rgb) override { to_.Line(x1, y1, x2, y2, rgb); }
    void Text(const QString&, double, double, std::uint32_t) override {}

private:
    DemoCanvas& to_;
};

// The demo over the fake sequencer, drawing into an image of the window's
// size from the built pictures.
struct BenchDemo : testing::GameHarness {
    BenchDemo()
        : target(kDemoWidth, kDemoHeight), surfaces(target, QStringLiteral(POLKA_GAME_DIR "/")), image(surfaces) {
        EnterModeMenus(*game, ModeEntry::Demo);
        StartDemo(*game);
    }
    // Plays on to pos, two ticks a position, as the running tune does.
    void PlayTo(long pos) {
        for (long p = 0; p <= pos; ++p)
            for (int t = 0; t < 2; ++t) {
                sequencer.PlayTo(p);
                RunDemoTick(*game, image);
            }
    }
    Surface target;
    DemoImage surfaces;
    WithoutText image;
};

// The fade mask and the runner sheet, made when the window opens.
void BM_DemoPicturesAtOpen(benchmark::State& state) {
    Surface target(kDemoWidth, kDemoHeight);
    for (auto _ : state) {
        DemoImage image(target, QStringLiteral(POLKA_GAME_DIR "/"));
        benchmark::DoNotOptimize(image.Picture(DemoPicture::FADE).Pixel(0, 0));
    }
}
BENCHMARK(BM_DemoPicturesAtOpen)->Unit(benchmark::kMillisecond);

// Every picture the demo makes over a run: those of the opening, then each
// scene picture's drawable copy.
void BM_DemoPicturesWholeRun(benchmark::State& state) {
    Surface target(kDemoWidth, kDemoHeight);
    for (auto _ : state) {
        DemoImage image(target, QStringLiteral(POLKA_GAME_DIR "/"));
        for (int p = static_cast<int>(DemoPicture::DEMO1); p < kDemoPictureCount; ++p) {
            image.MakeCopy(static_cast<DemoPicture>(p));
            image.ReleaseCopy(static_cast<DemoPicture>(p));
        }
        benchmark::DoNotOptimize(image.Picture(DemoPicture::PUM).Pixel(0, 0));
    }
}
BENCHMARK(BM_DemoPicturesWholeRun)->Unit(benchmark::kMillisecond);

void BM_DemoFrame(benchmark::State& state) {
    BenchDemo demo;
    demo.PlayTo(state.range(0));
    for (auto _ : state) RunDemoTick(*demo.game, demo.image);
    benchmark::DoNotOptimize(demo.target.Pixel(0, 0));
}
// Field 4 (runners), the wipe with all 28 bands, the clouds.
BENCHMARK(BM_DemoFrame)->Arg(700)->Arg(580)->Arg(775)->Unit(benchmark::kMicrosecond);

void BM_DemoWholeRun(benchmark::State& state) {
    for (auto _ : state) {
        BenchDemo demo;
        demo.PlayTo(kDemoEndPosition);
        benchmark::DoNotOptimize(demo.game->core.bytMODE);
    }
}
BENCHMARK(BM_DemoWholeRun)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace polka
