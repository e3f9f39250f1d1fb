#pragma once
// Shared helpers of the race tests: a game with faked devices, runners placed
// by hand, and a reproducible random stream for whole races.

#include "core/testing/Fakes.h"
#include "racing/Race.h"
#include "racing/RivalTables.h"

#include <cstdint>
#include <initializer_list>

namespace polka::testing {

// SplitMix64: the same stream on every platform and standard library.
class StreamRnd final : public Rnd {
public:
    explicit StreamRnd(std::uint64_t seed) : state_(seed) {}
    double Next() override {
        ++taken;
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * 0x1.0p-53;
    }
    std::uint64_t taken = 0;

private:
    std::uint64_t state_;
};

using FillField = void (*)(Game&);

struct Table {
    const char* name;
    FillField fill;
};
inline constexpr Table kTables[] = {
    {"D", FillFieldD}, {"C", FillFieldC}, {"B", FillFieldB}, {"A", FillFieldA},
    {"S", FillFieldS}, {"SS", FillFieldSS}, {"Final", FillFieldFinal},
};

// A harness whose runners stand far apart in a corner of the course, with
// plain abilities, so that a test only has to move the ones it is about.
struct RaceHarness : GameHarness {
    RaceHarness() {
        for (int i = 0; i < kRunners; ++i) {
            Runner& r = R(i);
            r = Runner{};
            r.bytRUNSECTION = kTopSide;
            r.bytRUNDIR = kHeadLeft;
            r.bytRUNQUIRK = kQuirkNone;
            r.bytRUNSTYLE = kOikomi;
        }
        Park();
    }
    // Moves every runner but those named to the top wall, 100 pixels apart
    // from X 300 on: apart from each other and from where the tests work.
    void Park(std::initializer_list<int> keep = {}) {
        for (int i = 0; i < kRunners; ++i) {
            bool kept = false;
            for (int k : keep) kept = kept || k == i;
            if (kept) continue;
            R(i).intRUNX = static_cast<std::int16_t>(300 + 100 * i);
            R(i).intRUNY = 0;
        }
    }
    Runner& R(int i) { return game->racing.field.runners[i]; }
    RaceField& F() { return game->racing.field; }
    Game& G() { return *game; }
    void Place(int i, int x, int y) {
        R(i).intRUNX = static_cast<std::int16_t>(x);
        R(i).intRUNY = static_cast<std::int16_t>(y);
    }
    void Script(std::initializer_list<double> draws) {
        for (double d : draws) rnd.Push(d);
    }
};

// A whole headless race from a reproducible stream: fill, set-up, START, steps.
struct StreamRace : GameHarness {
    StreamRace(std::uint64_t seed, FillField fill, int distance, int straight) : stream(seed) {
        game->dev.rnd = &stream;
        game->race.bytDISTANCE = static_cast<std::uint8_t>(distance);
        game->race.bytSTRAIGHT = static_cast<std::uint8_t>(straight);
        fill(*game);
        PrepareRace(*game);
        ApplyDawdles(*game);
    }
    // Runs to the end or to the cap; returns the number of steps run.
    int Run(int cap) {
        int steps = 0;
        while (game->racing.field.bytPLACED < kRunners && steps < cap) {
            RunRaceStep(*game);
            ++steps;
        }
        return steps;
    }
    StreamRnd stream;
};

}  // namespace polka::testing
