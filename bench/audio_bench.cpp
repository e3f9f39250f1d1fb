// CPU cost of the sound output while the game idles: the whole process
// (SDL's audio thread included) over a stretch of real time, as a share of
// one core, with a tune playing, with a tune loaded while music is off, and
// with nothing at all. With no sound card the dummy driver runs. Also the
// time a sound effect takes to start, the call the race step makes, and how
// soon a closed output runs again.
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
    // 0 nothing, 1 a tune playing, 2 a tune loaded while music is off.
    const int tuneMode = static_cast<int>(state.range(2));
    const bool withTune = tuneMode == 1;
    if (tuneMode != 0) {
        audio->Music().SetFileName(tune);
        audio->Music().Open();
        if (withTune) audio->Music().Play();
    }
    audio->DriverName();  // the output is open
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
    const char* what[] = {", silence", ", tune", ", music off"};
    state.SetLabel(audio->DriverName().toStdString() + what[tuneMode]);
}
BENCHMARK(BM_TunePlayingCpu)
    ->ArgNames({"rate", "frames", "tune"})
    ->Args({22050, 1024, 1})
    ->Args({44100, 1024, 1})
    ->Args({22050, 2048, 1})
    ->Args({22050, 1024, 2})
    ->Args({22050, 1024, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// Starting a sound effect on the UI thread, as the race step does at the
// start and at each camera phase: each call replaces the sound of the last.
void BM_SoundStart(benchmark::State& state) {
    auto audio = CreateAudioSystem();
    audio->DriverName();
    const QString sounds[] = {QStringLiteral(POLKA_GAME_DIR "/race2.wav"), QStringLiteral(POLKA_GAME_DIR "/race3.wav")};
    if (!QFile::exists(sounds[0])) state.SkipWithError("no built sounds");
    int i = 0;
    for (auto _ : state) audio->Sound().PlayLooping(sounds[i++ % 2]);
    audio->Sound().PlayLooping(QString());
}
BENCHMARK(BM_SoundStart)->Unit(benchmark::kMicrosecond);

// From a closed output to an open one: a sound asked for after a quiet
// spell, until the output runs again (on its own thread; the call that asks
// returns at once).
void BM_OutputComesBack(benchmark::State& state) {
    auto audio = CreateAudioSystem({.closeAfterQuietMs = 1});
    audio->DriverName();
    const QString sound = QStringLiteral(POLKA_GAME_DIR "/race1.wav");
    if (!QFile::exists(sound)) state.SkipWithError("no built sounds");
    for (auto _ : state) {
        state.PauseTiming();
        audio->Sound().PlayLooping(QString());
        while (audio->OutputRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        state.ResumeTiming();
        audio->Sound().PlayLooping(sound);
        while (!audio->OutputRunning()) std::this_thread::yield();
    }
}
BENCHMARK(BM_OutputComesBack)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace polka
