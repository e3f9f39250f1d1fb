// CPU cost of the sound output while the game idles with a tune playing:
// the whole process (SDL's audio thread included) over a stretch of real
// time, as a share of one core. With no sound card the dummy driver runs.
//
//   POLKA_AUDIO_BENCH_SECONDS  length of each measurement (default 20)
//   POLKA_BENCH_TUNE           a MIDI file to play instead of the built-in one

#include "core/audio/AudioSystem.h"
#include "core/testing/MidiFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace polka {
namespace {

using testing::MidiNote;

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

int Seconds() {
    const char* s = std::getenv("POLKA_AUDIO_BENCH_SECONDS");
    return s ? std::max(1, std::atoi(s)) : 20;
}

// A busy menu-like tune: melody, bass, a three-note pad and drums, 120 bpm,
// 16 bars (32 s).
QByteArray MenuLikeTune() {
    const int q = 480;
    std::vector<MidiNote> notes;
    const int scale[] = {60, 62, 64, 65, 67, 69, 71, 72};
    for (int bar = 0; bar < 16; ++bar) {
        const std::uint32_t b = bar * 4 * q;
        const int root = 48 + (bar % 4) * 2;
        for (int e = 0; e < 8; ++e) {
            notes.push_back({b + e * q / 2, q / 2 - 20, 0, scale[(bar + e * 3) % 8] + 12, 96});
            notes.push_back({b + e * q / 2, 30, 9, 42, 70});  // hi-hat
        }
        for (int k = 0; k < 4; ++k) {
            notes.push_back({b + k * q, q - 40, 1, root - 12 + (k % 2) * 7, 100});
            notes.push_back({b + k * q, 60, 9, k % 2 ? 38 : 36, 110});  // kick, snare
        }
        for (int interval : {0, 4, 7}) notes.push_back({b, 4 * q - 10, 2, root + 12 + interval, 70});
    }
    return testing::MakeMidi(q, 500000, notes, {0, 33, 48});
}

void BM_TunePlayingCpu(benchmark::State& state) {
    QTemporaryDir dir;
    QString tune = qEnvironmentVariable("POLKA_BENCH_TUNE");
    if (tune.isEmpty()) {
        tune = dir.path() + "/menu.mid";
        QFile f(tune);
        if (!f.open(QIODevice::WriteOnly)) state.SkipWithError("cannot write the tune");
        f.write(MenuLikeTune());
    }
    auto audio = CreateAudioSystem({.sampleRate = static_cast<int>(state.range(0)),
                                    .bufferFrames = static_cast<int>(state.range(1))});
    const bool withTune = state.range(2) != 0;
    if (withTune) {
        audio->Music().SetFileName(tune);
        audio->Music().Open();
        audio->Music().Play();
    }
    double cpuShare = 0;
    int restarts = 0;
    for (auto _ : state) {
        const double cpu0 = CpuSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        // Loop the tune as the game does: a stopped tune is reopened and played.
        const auto end = t0 + std::chrono::seconds(Seconds());
        while (std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            Sequencer& seq = audio->Music();
            if (withTune && seq.Mode() == Sequencer::kModeStopped) {
                seq.Close();
                seq.Open();
                seq.Play();
                ++restarts;
            }
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        cpuShare = (CpuSeconds() - cpu0) / wall;
    }
    state.counters["cpu_percent_of_core"] = 100.0 * cpuShare;
    state.counters["restarts"] = restarts;
    state.SetLabel(audio->DriverName().toStdString() + (withTune ? ", tune" : ", silence"));
}
BENCHMARK(BM_TunePlayingCpu)
    ->ArgNames({"rate", "frames", "tune"})
    ->Args({44100, 1024, 1})
    ->Args({22050, 1024, 1})
    ->Args({44100, 2048, 1})
    ->Args({44100, 1024, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
}  // namespace polka
