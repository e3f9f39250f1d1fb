// Cost of the race view: drawing one step's frame into the view, the same
// with its repaint on the window, and the CPU use of whole races watched in
// real time at their ten steps a second (share of one core, whole process),
// silent or with the real music and sounds (every race tune replaced by one
// tune, by default the built srace1.mid).
//
//   polka_bench --benchmark_filter=RaceView
//   POLKA_RACE_BENCH_SECONDS   length of the real-time measurement (default 20)
//   POLKA_BENCH_TUNE           the tune every race plays with audio
//   QT_QPA_PLATFORM            offscreen unless set (e.g. xcb under Xvfb)

#include "core/Game.h"
#include "core/audio/AudioSystem.h"
#include "core/testing/Fakes.h"
#include "core/ui/FrameWindow.h"
#include "core/ui/QtDevices.h"
#include "core/ui/Style.h"
#include "racing/Race.h"
#include "racing/RivalTables.h"
#include "racing/ui/RaceWindow.h"
#include "racing/ui/RacingUi.h"
#include "racing/ui/ResultBoard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QStyleFactory>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <memory>

namespace polka {
namespace {

// The application lives until the process ends: deleted among the static
// objects at exit it would outlive Qt's own and crash the run on its way out.
void EnsureApplication() {
    static QApplication* app = nullptr;
    if (app) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "polka_bench";
    static char* argv[] = {name, nullptr};
    app = new QApplication(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    InstallCaptionFont();
}

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// A shown frame window over a faked game with the race pictures.
struct WatchedRace : testing::GameHarness {
    WatchedRace() : frame((EnsureApplication(), *game)) {
        game->dev.rnd = &seeded;
        game->dev.frame = &frame;
        for (const char* name : {"race_course.png", "race_pum.png", "race_goal.png"})
            QFile::copy(QStringLiteral(POLKA_GAME_DIR "/") + name, Path(name));
        frame.show();
        frame.PlaceOnScreen();
        QApplication::processEvents();
    }
    void SetUp(int distance) {
        game->core.bytMODE = kModeTraining;
        game->race.strRACENAME = QStringLiteral("Ｓランク戦");
        game->race.bytDISTANCE = static_cast<std::uint8_t>(distance);
        FillFieldS(*game);
        game->mouse.strNAME = game->racing.field.runners[2].strRUNNAME;
        SetUpRace(frame.ui());
    }
    RaceWindow* Race() { return frame.screens().Find<RaceWindow>(); }

    // The program's own audio output instead of the fakes.
    void UseRealAudio() {
        QString tune = qEnvironmentVariable("POLKA_BENCH_TUNE");
        if (tune.isEmpty()) tune = QStringLiteral(POLKA_GAME_DIR "/srace1.mid");
        for (const char* name : {"nrace1", "nrace2", "nrace3", "nrace4", "nrace5", "srace1", "srace2", "srace3"})
            QFile::copy(tune, Path(QString::fromLatin1(name) + ".mid"));
        for (const char* name : {"race1.wav", "race2.wav", "race3.wav", "stop.wav"})
            QFile::copy(QStringLiteral(POLKA_GAME_DIR "/") + name, Path(name));
        audio = CreateAudioSystem();
        audio->DriverName();
        game->dev.sequencer = &audio->Music();
        game->dev.sound = &audio->Sound();
    }

    SeededRnd seeded{20};
    std::unique_ptr<AudioSystem> audio;  // outlives the frame, whose race window plays a sound as it goes
    FrameWindow frame;
};

// A mid-race view with every element of a step: the infield, eight runners,
// two quirk bubbles and the player's marker.
void RaceViewFrame(benchmark::State& state, bool repaint) {
    WatchedRace w;
    w.SetUp(kDistLong);
    RaceWindow& race = *w.Race();
    RaceField& f = w.game->racing.field;
    w.game->racing.camera = RaceCamera{kCamBottomMiddle, 320, 440};
    for (int i = 0; i < kRunners; ++i) {
        f.runners[i].intRUNX = static_cast<std::int16_t>(380 + 40 * i);
        f.runners[i].intRUNY = static_cast<std::int16_t>(560 + 24 * (i % 4));
    }
    f.runners[1].bytRUNACT = kActQuirk;
    f.runners[5].bytRUNACT = kActQuirk;
    f.runners[5].bytRUNQUIRK = kQuirkLoafs;
    for (auto _ : state) {
        race.ClearView(*w.game);
        race.DrawFrame(*w.game);
        if (repaint) race.picMAIN().repaint();
        benchmark::ClobberMemory();
    }
}

void BM_RaceViewDrawFrame(benchmark::State& state) { RaceViewFrame(state, false); }
BENCHMARK(BM_RaceViewDrawFrame)->Unit(benchmark::kMicrosecond);

void BM_RaceViewDrawAndRepaint(benchmark::State& state) { RaceViewFrame(state, true); }
BENCHMARK(BM_RaceViewDrawAndRepaint)->Unit(benchmark::kMicrosecond);

// Counts the drawn steps on their way to the window.
struct CountingHooks final : RaceHooks {
    void ClearView(Game& g) override { ++steps; window->ClearView(g); }
    void DrawGoalPost(Game& g, int x, int y) override { window->DrawGoalPost(g, x, y); }
    void DrawFrame(Game& g) override { window->DrawFrame(g); }
    void RecordFrame(Game& g) override { window->RecordFrame(g); }
    void EndRace(Game& g) override { window->EndRace(g); }
    RaceHooks* window = nullptr;
    long steps = 0;
};

// Races watched in real time, one after another, with the window's own timer
// and the real tick count: the process's CPU time over the wall time.
void BM_RaceViewWatchedRaceCpu(benchmark::State& state) {
    const char* s = std::getenv("POLKA_RACE_BENCH_SECONDS");
    const int seconds = s ? std::max(1, std::atoi(s)) : 20;
    for (auto _ : state) {
        ElapsedTickClock tick;
        WatchedRace w;
        w.game->dev.clock = &tick;
        if (state.range(0) != 0) w.UseRealAudio();
        int races = 0, distance = 0;
        CountingHooks counter;
        auto start = [&] {
            w.SetUp(distance);
            counter.window = w.Race();
            w.game->racing.hooks = &counter;
            w.Race()->comSTART().click();
        };
        start();

        // Between races: the board's OK and the next set-up, as a player would.
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (ResultBoard* board = w.frame.screens().Find<ResultBoard>()) {
                ++races;
                board->comOK().click();
                distance = (distance + 1) % 3;
                start();
            }
        });
        watcher.start(500);

        QElapsedTimer wall;
        wall.start();
        const double cpu0 = CpuSeconds();
        QEventLoop loop;
        QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
        loop.exec();
        const double cpu = CpuSeconds() - cpu0;
        const double elapsed = wall.elapsed() / 1000.0;
        state.counters["cpu_percent"] = 100.0 * cpu / elapsed;
        state.counters["races_done"] = races;
        state.counters["steps_per_s"] = counter.steps / elapsed;
        w.frame.screens().UnloadAll();
        if (w.audio) state.SetLabel(w.audio->DriverName().toStdString());
    }
}
BENCHMARK(BM_RaceViewWatchedRaceCpu)->ArgName("audio")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace polka
