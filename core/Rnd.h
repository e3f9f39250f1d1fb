#pragma once
// The one random source of the game. Every draw is uniform in [0, 1).
// Tests replace it with a ScriptedRnd to feed draws in the order the game takes them.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace polka {

class Rnd {
public:
    virtual ~Rnd() = default;
    virtual double Next() = 0;
};

// Seeded once from the clock at start-up; seedable for sweeps and benchmarks.
class SeededRnd final : public Rnd {
public:
    explicit SeededRnd(std::uint64_t seed) : engine_(seed) {}
    double Next() override { return dist_(engine_); }

private:
    std::mt19937_64 engine_;
    std::uniform_real_distribution<double> dist_{0.0, 1.0};
};

// Hands out a fixed list of draws; running past the end is a test failure
// (throws), so a test also proves how many draws were taken.
class ScriptedRnd final : public Rnd {
public:
    ScriptedRnd() = default;
    explicit ScriptedRnd(std::vector<double> draws) : draws_(std::move(draws)) {}
    void Push(double d) { draws_.push_back(d); }
    double Next() override;
    std::size_t Taken() const { return next_; }
    std::size_t Left() const { return draws_.size() - next_; }

private:
    std::vector<double> draws_;
    std::size_t next_ = 0;
};

// Int(x): the largest whole number not above x, so Int(-0.5) is -1.
inline int Int(double x) { return static_cast<int>(std::floor(x)); }

}  // namespace polka
