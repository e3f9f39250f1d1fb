// Cost of the race simulation without drawing, and a sweep of many seeded
// races of every table, distance and straight.
//
//   polka_bench --benchmark_filter=Race          step and whole-race costs
//   polka_bench --benchmark_filter=RaceSweep     the sweep with its report

#include "core/Game.h"
#include "core/testing/Fakes.h"
#include "racing/Race.h"
#include "racing/RivalTables.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace polka {
namespace {

// One game reused race after race, as the program does; sounds go to a fake
// and the program folder is an empty directory.
struct BenchGame {
    explicit BenchGame(std::uint64_t seed) : rnd(seed) {
        game = std::make_unique<Game>(Devices{&rnd, &sequencer, &sound, &messages, &clock, &frame});
        game->core.strPATH = dir.path() + "/";
    }
    void NewRace(void (*fill)(Game&), int distance, int straight) {
        game->race.bytDISTANCE = static_cast<std::uint8_t>(distance);
        game->race.bytSTRAIGHT = static_cast<std::uint8_t>(straight);
        fill(*game);
        PrepareRace(*game);
        ApplyDawdles(*game);
        sound.log.clear();
    }
    bool Finished() const { return game->racing.field.bytPLACED >= kRunners; }

    SeededRnd rnd;
    testing::FakeSequencer sequencer;
    testing::FakeSound sound;
    testing::FakeMessages messages;
    testing::FakeClock clock;
    testing::FakeFrame frame;
    QTemporaryDir dir;
    std::unique_ptr<Game> game;
};

using Fill = void (*)(Game&);
struct NamedTable {
    const char* name;
    Fill fill;
};
constexpr NamedTable kTables[] = {
    {"D", FillFieldD}, {"C", FillFieldC}, {"B", FillFieldB}, {"A", FillFieldA},
    {"S", FillFieldS}, {"SS", FillFieldSS}, {"Final", FillFieldFinal},
};

// One RunRaceStep of eight runners; a finished race is replaced untimed.
void BM_RaceStep(benchmark::State& state) {
    const int distance = static_cast<int>(state.range(0));
    BenchGame b(1);
    b.NewRace(FillFieldB, distance, 0);
    for (auto _ : state) {
        if (b.Finished()) {
            state.PauseTiming();
            b.NewRace(FillFieldB, distance, 0);
            state.ResumeTiming();
        }
        RunRaceStep(*b.game);
    }
}
BENCHMARK(BM_RaceStep)->DenseRange(0, 2)->ArgName("distance");

// A whole race: fill, set-up, START and every step to the eighth placing.
void BM_WholeRace(benchmark::State& state) {
    const int distance = static_cast<int>(state.range(0));
    BenchGame b(2);
    std::int64_t steps = 0;
    for (auto _ : state) {
        b.NewRace(FillFieldB, distance, 0);
        while (!b.Finished()) {
            RunRaceStep(*b.game);
            ++steps;
        }
    }
    state.counters["steps/race"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeRace)->DenseRange(0, 2)->ArgName("distance")->Unit(benchmark::kMicrosecond);

// 1000 seeded races for every table, distance and straight; fails (skips
// with an error) if a race does not end within the cap.
void BM_RaceSweep(benchmark::State& state) {
    constexpr int kRaces = 1000;
    constexpr int kCap = 5000;
    for (auto _ : state) {
        std::array<std::vector<int>, 3> lengths;
        std::array<long, 5> wins{}, starters{};
        long stuck = 0, over989 = 0;
        std::uint64_t seed = 1;
        for (const NamedTable& t : kTables) {
            for (int distance = 0; distance < 3; ++distance) {
                for (int straight = 0; straight < 2; ++straight) {
                    BenchGame b(seed++);
                    for (int n = 0; n < kRaces; ++n) {
                        b.NewRace(t.fill, distance, straight);
                        for (const Runner& r : b.game->racing.field.runners) ++starters[r.bytRUNSTYLE];
                        int steps = 0;
                        while (!b.Finished() && steps < kCap) {
                            RunRaceStep(*b.game);
                            ++steps;
                        }
                        if (!b.Finished()) {
                            ++stuck;
                            continue;
                        }
                        lengths[distance].push_back(steps);
                        if (steps > 989) ++over989;
                        const RaceField& f = b.game->racing.field;
                        ++wins[f.runners[f.bytORDER[0]].bytRUNSTYLE];
                    }
                }
            }
        }
        if (stuck > 0) {
            state.SkipWithError("a race did not end within the step cap");
            return;
        }
        static const char* const kDistance[] = {"short", "middle", "long"};
        static const char* const kStyle[] = {"Nige", "Senkou", "Sashi", "Makuri", "Oikomi"};
        std::printf("\nRace sweep: %d races per table, distance and straight (%zu in all)\n", kRaces,
                    lengths[0].size() + lengths[1].size() + lengths[2].size());
        for (int d = 0; d < 3; ++d) {
            auto& v = lengths[d];
            std::sort(v.begin(), v.end());
            std::printf("  %-6s steps: min %d  median %d  max %d\n", kDistance[d], v.front(), v[v.size() / 2],
                        v.back());
            state.counters[std::string(kDistance[d]) + "_max"] = v.back();
        }
        std::printf("  races over 989 steps: %ld\n", over989);
        long races = 0, field = 0;
        for (int s = 0; s < 5; ++s) {
            races += wins[s];
            field += starters[s];
        }
        for (int s = 0; s < 5; ++s)
            std::printf("  %-6s won %5.1f%% of races, %5.1f%% of starters\n", kStyle[s], 100.0 * wins[s] / races,
                        100.0 * starters[s] / field);
    }
}
BENCHMARK(BM_RaceSweep)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace polka
