// The real devices with SDL's dummy driver: no sound card needed. Tunes are
// tiny and fast, and every bound on time is loose.

#include "core/audio/AudioSystem.h"

#include "core/testing/Files.h"
#include "core/testing/MidiFixture.h"
#include "core/testing/Wait.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <SDL.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace polka {
namespace {

using testing::MakeMidi;
using testing::MidiNote;

// `quarters` notes of one quarter each.
QByteArray Tune(int division, int usPerQuarter, int quarters) {
    std::vector<MidiNote> notes;
    for (int i = 0; i < quarters; ++i)
        notes.push_back({static_cast<std::uint32_t>(i * division),
                         static_cast<std::uint32_t>(division), 0, 60 + i, 100});
    return MakeMidi(division, usPerQuarter, notes);
}

// A 16-bit mono PCM file, so loading it needs a conversion to the output format.
QByteArray Wav(int rate, double seconds) {
    const int n = static_cast<int>(rate * seconds);
    QByteArray data;
    for (int i = 0; i < n; ++i) {
        const auto s = static_cast<qint16>(8000 * std::sin(i * 0.05));
        data.append(static_cast<char>(s & 0xFF)).append(static_cast<char>((s >> 8) & 0xFF));
    }
    auto le32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    auto le16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
    QByteArray f("RIFF");
    f += le32(36 + data.size()) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(rate) +
         le32(rate * 2) + le16(2) + le16(16) + "data" + le32(data.size()) + data;
    return f;
}


class AudioSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        audio = CreateAudioSystem();
        ASSERT_EQ(audio->DriverName(), "dummy");
    }
    QString Write(const QString& name, const QByteArray& bytes) {
        QFile f(dir.path() + "/" + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    Sequencer& seq() { return audio->Music(); }

    QTemporaryDir dir;
    std::unique_ptr<AudioSystem> audio;
};

TEST_F(AudioSystemTest, FilesThatCannotBePlayedLeaveTheSequencerNotOpen) {
    const struct { const char* name; QByteArray bytes; } cases[] = {
        {"text.mid", QByteArray("not a tune at all")},
        {"short.mid", QByteArray("MThd\0\0\0\6", 8)},
        {"smpte.mid", [] { QByteArray b = Tune(96, 100000, 2); b[12] = char(0xE7); b[13] = 40; return b; }()},
    };
    for (const auto& c : cases) {
        seq().SetFileName(Write(c.name, c.bytes));
        seq().Open();
        EXPECT_EQ(seq().Mode(), Sequencer::kModeNotOpen) << c.name;
        seq().Play();
        EXPECT_EQ(seq().Mode(), Sequencer::kModeNotOpen) << c.name;
        EXPECT_EQ(seq().Position(), 0) << c.name;
    }
    seq().SetFileName(dir.path() + "/missing.mid");
    seq().Open();
    EXPECT_EQ(seq().Mode(), Sequencer::kModeNotOpen);
    EXPECT_EQ(seq().FileName(), dir.path() + "/missing.mid");

    // A named pipe in place of a tune is never waited for.
    const QString fifo = dir.path() + "/mode0.mid";
    testing::MakeFifo(fifo);
    seq().SetFileName(fifo);
    EXPECT_TRUE(testing::ReturnsWithoutWaitingOn(fifo, [&] { seq().Open(); }));
    EXPECT_EQ(seq().Mode(), Sequencer::kModeNotOpen);
}

TEST_F(AudioSystemTest, PlaysInSixteenthsStopsAtOnceResumesAndCloses) {
    // 96 ticks a quarter at 0.1 s: a sixteenth every 25 ms, 64 in all.
    seq().SetFileName(Write("t.mid", Tune(96, 100000, 16)));
    seq().Open();
    EXPECT_EQ(seq().Mode(), Sequencer::kModeStopped);
    EXPECT_EQ(seq().Position(), 0);

    QElapsedTimer playing;
    playing.start();
    seq().Play();
    EXPECT_EQ(seq().Mode(), Sequencer::kModePlaying);
    ASSERT_TRUE(testing::WaitUntil([&] { return seq().Position() >= 4; }));
    // Counted in sixteenths, not in ticks: never ahead of the clock by more
    // than the buffer the synth renders in advance.
    const long p = seq().Position();
    EXPECT_LE(p, playing.elapsed() / 25 + 4);

    seq().Stop();
    EXPECT_EQ(seq().Mode(), Sequencer::kModeStopped);
    const long stopped = seq().Position();
    EXPECT_GE(stopped, p);
    QThread::msleep(150);
    EXPECT_EQ(seq().Position(), stopped);

    seq().Play();  // from where it stopped
    EXPECT_EQ(seq().Mode(), Sequencer::kModePlaying);
    EXPECT_GE(seq().Position(), stopped);
    EXPECT_TRUE(testing::WaitUntil([&] { return seq().Position() > stopped + 2; }));

    seq().Close();
    EXPECT_EQ(seq().Mode(), Sequencer::kModeNotOpen);
    EXPECT_EQ(seq().Position(), 0);
}

TEST_F(AudioSystemTest, TellsEachNewPositionOnceUntilTheWatchEnds) {
    std::atomic<int> told{0};
    ASSERT_TRUE(seq().WatchPosition([&] { ++told; }));
    seq().SetFileName(Write("w.mid", Tune(96, 60000, 4)));  // 16 sixteenths in 0.24 s
    seq().Open();
    EXPECT_EQ(told, 0) << "opened at 0, where it was";
    seq().Play();
    ASSERT_TRUE(testing::WaitUntil([&] { return seq().Mode() == Sequencer::kModeStopped; }));
    QThread::msleep(100);
    EXPECT_EQ(seq().Position(), 16);
    EXPECT_EQ(told, 16) << "each of 1 to 16 once, nothing past the end";
    seq().Close();
    EXPECT_EQ(told, 17) << "back to 0";

    seq().WatchPosition({});
    seq().Open();
    seq().Play();
    ASSERT_TRUE(testing::WaitUntil([&] { return seq().Position() >= 4; }));
    EXPECT_EQ(told, 17);
    seq().Close();
}

TEST_F(AudioSystemTest, TuneEndsStoppedAtItsLastSixteenthAndReopensFromTheStart) {
    // Four quarters, whatever the division, end at sixteenth 16.
    for (int division : {96, 480, 24}) {
        SCOPED_TRACE(division);
        seq().SetFileName(Write("end.mid", Tune(division, 60000, 4)));  // 0.24 s
        seq().Open();
        seq().Play();
        ASSERT_TRUE(testing::WaitUntil([&] { return seq().Mode() == Sequencer::kModeStopped; }));
        EXPECT_EQ(seq().Position(), 16);
        QThread::msleep(100);
        EXPECT_EQ(seq().Position(), 16);
        seq().Play();  // nothing is left to play
        EXPECT_EQ(seq().Mode(), Sequencer::kModeStopped);

        // The restart rule's commands start the same tune from its beginning.
        seq().Stop();
        seq().Close();
        seq().Open();
        EXPECT_EQ(seq().Position(), 0);
        seq().Play();
        EXPECT_EQ(seq().Mode(), Sequencer::kModePlaying);
        EXPECT_LT(seq().Position(), 16);
        seq().Close();
    }
}

TEST_F(AudioSystemTest, OneShotSoundReturnsAfterItHasPlayed) {
    audio.reset();  // one output at a time
    audio = CreateAudioSystem({.closeAfterQuietMs = 100});
    ASSERT_EQ(audio->DriverName(), "dummy");
    const QString wav = Write("stop.wav", Wav(22050, 0.3));
    audio->Sound().PlayLooping(Write("loop.wav", Wav(11025, 0.1)));
    QElapsedTimer t;
    t.start();
    audio->Sound().PlayOnceAndWait(wav);  // also replaces the looping sound, so it comes back
    EXPECT_GE(t.elapsed(), 250);

    // A sound that cannot be read plays nothing: a closed output is not even
    // asked to open. (A looping sound it replaces is left to its quiet spell,
    // see OutputClosesAQuietSpellAfterTheLastSound.)
    ASSERT_TRUE(testing::WaitUntil([&] { return !audio->OutputWanted() && !audio->OutputRunning(); }));
    audio->Sound().PlayOnceAndWait(dir.path() + "/missing.wav");
    audio->Sound().PlayLooping(dir.path() + "/missing.wav");
    EXPECT_FALSE(audio->OutputWanted());
    EXPECT_FALSE(audio->OutputRunning());
    audio->Sound().PlayLooping(wav);

    // Nor does a named pipe in place of a sound hold the game up.
    const QString fifo = dir.path() + "/race1.wav";
    testing::MakeFifo(fifo);
    EXPECT_TRUE(testing::ReturnsWithoutWaitingOn(fifo, [&] {
        audio->Sound().PlayLooping(fifo);
        audio->Sound().PlayOnceAndWait(fifo);
    }));
}

TEST_F(AudioSystemTest, SoundsPlayFromMemoryAfterTheirFirstUse) {
    const QString wav = Write("race2.wav", Wav(22050, 0.3));
    audio->Sound().PlayLooping(wav);
    ASSERT_TRUE(QFile::remove(wav));
    QElapsedTimer t;
    t.start();
    audio->Sound().PlayOnceAndWait(wav);  // gone from the disk, still heard
    EXPECT_GE(t.elapsed(), 250);
}

// A sound with nothing to play at the output's rate (no samples at all, or
// too few to make one frame) is a silent one: it replaces the sound before
// it and ends at once.
TEST_F(AudioSystemTest, EmptySoundsPlayAsSilence) {
    audio.reset();  // one output at a time
    audio = CreateAudioSystem({.closeAfterQuietMs = 100});
    const QString loop = Write("loop.wav", Wav(22050, 0.1));
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty.wav", Wav(22050, 0)},          // a data chunk of length 0
        {"one.wav", Wav(44100, 1.5 / 44100)},  // one frame, none left at half the rate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString sound = Write(c.name, c.bytes);
        audio->Sound().PlayLooping(loop);
        EXPECT_TRUE(testing::WaitUntil([&] { return audio->OutputRunning(); }));
        audio->Sound().PlayLooping(sound);
        EXPECT_TRUE(testing::WaitUntil([&] { return !audio->OutputRunning(); }));
        audio->Sound().PlayOnceAndWait(sound);
        EXPECT_TRUE(testing::WaitUntil([&] { return !audio->OutputRunning(); }));
    }
}

// The output device is open only while something is to be heard, and a
// short quiet spell after; a tune or a sound opens it again.
TEST_F(AudioSystemTest, OutputIsOpenOnlyWhileSomethingSounds) {
    audio.reset();  // one output at a time
    audio = CreateAudioSystem({.closeAfterQuietMs = 100});
    const QString tune = Write("t.mid", Tune(96, 100000, 16));
    const QString wav = Write("s.wav", Wav(22050, 0.2));
    auto open = [&](bool expected) { return testing::WaitUntil([&] { return audio->OutputRunning() == expected; }); };
    EXPECT_TRUE(open(false));
    const struct {
        const char* step;
        std::function<void()> command;
        bool open;
    } steps[] = {
        {"tune opened with music off", [&] { seq().SetFileName(tune); seq().Open(); }, false},
        {"tune played", [&] { seq().Play(); }, true},
        {"tune stopped", [&] { seq().Stop(); }, false},
        {"looping sound", [&] { audio->Sound().PlayLooping(wav); }, true},
        {"missing sound replaces it", [&] { audio->Sound().PlayLooping(dir.path() + "/none.wav"); }, false},
        {"tune resumed", [&] { seq().Play(); }, true},
        {"tune closed", [&] { seq().Close(); }, false},
        {"sound played to its end", [&] { audio->Sound().PlayOnceAndWait(wav); }, false},
        {"tune reopened and played", [&] { seq().Open(); seq().Play(); }, true},
    };
    for (const auto& s : steps) {
        s.command();
        EXPECT_TRUE(open(s.open)) << s.step;
    }
    // A tune that reaches its end, once its last notes have died away.
    const long before = seq().Position();
    EXPECT_TRUE(testing::WaitUntil([&] { return seq().Mode() == Sequencer::kModeStopped && !audio->OutputRunning(); }));
    EXPECT_GT(seq().Position(), before);
    EXPECT_EQ(seq().Position(), 64);

    // The same tune again: reopened, it plays from its beginning.
    seq().Close();
    seq().Open();
    seq().Play();
    EXPECT_TRUE(testing::WaitUntil([&] { return seq().Position() > 2; }));
}

// What the output renders, through SDL's disk driver into a named pipe: for
// each time the output was open, how many frames it rendered and the last
// one that was not silent. Frames, not wall time: a slow or busy machine
// renders them later, never differently.
class RenderedOutput {
public:
    struct Spell {
        long frames = 0;
        long lastHeard = -1;
    };

    explicit RenderedOutput(const QString& fifo) : fifo_(QFile::encodeName(fifo)) {
        testing::MakeFifo(fifo);
        reader_ = std::thread([this] { Read(); });
    }
    ~RenderedOutput() {
        quit_ = true;
        // A reader waiting to open the pipe returns once a writer opens it;
        // one that has yet to get there finds no writer, so a writer is
        // offered until the reader has ended.
        while (!ended_) {
            const int fd = ::open(fifo_.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        reader_.join();
    }
    RenderedOutput(const RenderedOutput&) = delete;
    RenderedOutput& operator=(const RenderedOutput&) = delete;

    const QByteArray& Path() const { return fifo_; }
    std::vector<Spell> Spells() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return spells_;
    }
    // Whether the output now open has rendered a frame that is not silent.
    // (An output renders silence of its own before it runs, so frames alone
    // do not tell that a sound has begun.)
    bool HeardNow() const { return heardNow_; }

private:
    void Read() {
        ReadSpells();
        ended_ = true;
    }

    void ReadSpells() {
        while (!quit_) {
            const int fd = ::open(fifo_.constData(), O_RDONLY);
            if (fd < 0) {
                if (errno == EINTR) continue;
                return;
            }
            QByteArray bytes;
            char buf[8192];
            for (;;) {
                const ssize_t n = ::read(fd, buf, sizeof buf);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                bytes.append(buf, n);
                if (!heardNow_ && std::any_of(buf, buf + n, [](char b) { return b != 0; })) heardNow_ = true;
            }
            ::close(fd);
            heardNow_ = false;
            if (bytes.isEmpty()) continue;
            Spell spell;
            const auto* samples = reinterpret_cast<const float*>(bytes.constData());
            spell.frames = bytes.size() / static_cast<long>(2 * sizeof(float));
            for (long i = 0; i < spell.frames; ++i)
                if (samples[2 * i] != 0.0f || samples[2 * i + 1] != 0.0f) spell.lastHeard = i;
            std::lock_guard<std::mutex> lock(mutex_);
            spells_.push_back(spell);
        }
    }

    const QByteArray fifo_;
    std::atomic<bool> quit_{false};
    std::atomic<bool> ended_{false};
    std::atomic<bool> heardNow_{false};
    mutable std::mutex mutex_;
    std::vector<Spell> spells_;
    std::thread reader_;
};

// Points the outputs made while it lives at SDL's disk driver, writing into
// the pipe of `rendered`.
class DiskDriver {
public:
    explicit DiskDriver(const RenderedOutput& rendered) : saved_(qgetenv("SDL_AUDIODRIVER")) {
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", rendered.Path());
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // a fallback to the dummy driver in an earlier test sticks
    }
    ~DiskDriver() {
        qputenv("SDL_AUDIODRIVER", saved_);
        qunsetenv("SDL_DISKAUDIOFILE");
    }
    DiskDriver(const DiskDriver&) = delete;
    DiskDriver& operator=(const DiskDriver&) = delete;

private:
    const QByteArray saved_;
};

// The output closes a quiet spell after the last sound it rendered, whatever
// ended that sound: the spell counts from the sound's last frame, not from
// the next time anyone looks at the tune.
TEST(AudioSystemQuiet, OutputClosesAQuietSpellAfterTheLastSound) {
    QTemporaryDir dir;
    auto write = [&](const QString& name, const QByteArray& bytes) {
        testing::WriteBytes(dir.path() + "/" + name, bytes);
        return dir.path() + "/" + name;
    };
    const QString tune = write("t.mid", Tune(96, 100000, 16));
    const QString shortTune = write("short.mid", Tune(96, 60000, 4));
    const QString wav = write("s.wav", Wav(22050, 0.2));
    const QString missing = dir.path() + "/missing.wav";

    RenderedOutput rendered(dir.path() + "/out.raw");
    DiskDriver disk(rendered);
    const AudioConfig config;  // the game's own quiet spell
    auto audio = CreateAudioSystem(config);
    ASSERT_EQ(audio->DriverName(), "disk");
    Sequencer& seq = audio->Music();

    // Each start returns once something is heard.
    auto play = [&](const QString& t) {
        return [&, t] {
            seq.SetFileName(t);
            seq.Open();
            seq.Play();
            return testing::WaitUntil([&] { return seq.Position() >= 2; });  // its first notes sound
        };
    };
    auto loop = [&] {
        audio->Sound().PlayLooping(wav);  // opens the closed output
        return testing::WaitUntil([&] { return rendered.HeardNow(); });
    };
    const struct {
        const char* how;
        std::function<bool()> start;
        std::function<void()> end;
    } cases[] = {
        {"tune stopped", play(tune), [&] { seq.Stop(); }},
        {"tune closed", play(tune), [&] { seq.Close(); }},
        {"tune played to its end", play(shortTune), [] {}},
        {"sound played once", {}, [&] { audio->Sound().PlayOnceAndWait(wav); }},
        // The missing sound renders nothing and keeps nothing open.
        {"looping sound replaced by a missing one played once", loop,
         [&] { audio->Sound().PlayOnceAndWait(missing); }},
        {"looping sound replaced by a missing one looping", loop, [&] { audio->Sound().PlayLooping(missing); }},
    };
    const long quiet = static_cast<long>(config.closeAfterQuietMs) * config.sampleRate / 1000;
    std::size_t spells = 1;  // the driver search opened the output once
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ASSERT_TRUE(testing::WaitUntil([&] { return !audio->OutputRunning() && rendered.Spells().size() == spells; }));
        if (c.start) {
            ASSERT_TRUE(c.start());
        }
        c.end();
        ++spells;
        ASSERT_TRUE(testing::WaitUntil([&] { return !audio->OutputRunning() && rendered.Spells().size() == spells; }));
        const RenderedOutput::Spell spell = rendered.Spells().back();
        ASSERT_GE(spell.lastHeard, 0);
        const long silence = spell.frames - spell.lastHeard - 1;
        EXPECT_GE(silence, quiet);
        // The close itself takes a buffer or two; a later look would add up to a whole spell.
        EXPECT_LT(silence, quiet + quiet / 2);
        seq.Close();
    }
}

// A sound asked for restarts the quiet spell, even one the callback has just
// completed and the device thread has yet to act on: a sound that comes and
// is replaced by nothing before the next buffer still lets the output close.
TEST(AudioSystemQuiet, OutputClosesAfterASoundAskedForAsASpellEnds) {
    QTemporaryDir dir;
    const QString wav = dir.path() + "/s.wav";
    testing::WriteBytes(wav, Wav(22050, 0.2));
    RenderedOutput rendered(dir.path() + "/out.raw");
    DiskDriver disk(rendered);

    std::mutex held;  // while the test holds it, the device thread waits before it looks
    AudioConfig config{.closeAfterQuietMs = 100};
    config.deviceThreadLooks = [&held] { std::lock_guard<std::mutex> wait(held); };
    std::unique_ptr<AudioSystem> audio;
    std::unique_lock<std::mutex> hold(held);  // let go before the output goes
    audio = CreateAudioSystem(config);
    ASSERT_EQ(audio->DriverName(), "disk");

    // The driver search left the output open with nothing to hear: the
    // callback completes a quiet spell and asks for the close, which the held
    // device thread has yet to make.
    ASSERT_TRUE(testing::WaitUntil([&] { return !audio->OutputWanted(); }));
    ASSERT_TRUE(audio->OutputRunning());
    audio->Sound().PlayLooping(wav);
    audio->Sound().PlayLooping(dir.path() + "/missing.wav");
    hold.unlock();
    EXPECT_TRUE(testing::WaitUntil([&] { return !audio->OutputRunning(); }));
}

TEST_F(AudioSystemTest, MusicAndSoundShareTheOutput) {
    seq().SetFileName(Write("t.mid", Tune(96, 100000, 16)));
    seq().Open();
    seq().Play();
    audio->Sound().PlayOnceAndWait(Write("s.wav", Wav(44100, 0.2)));
    EXPECT_EQ(seq().Mode(), Sequencer::kModePlaying);
    EXPECT_GE(seq().Position(), 4);
}

TEST(AudioSystemFallback, UnusableDriverFallsBackToTheDummyOne) {
    const QByteArray saved = qgetenv("SDL_AUDIODRIVER");
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    auto audio = CreateAudioSystem();
    const QString driver = audio->DriverName();  // the output is open after this
    qputenv("SDL_AUDIODRIVER", saved);
    EXPECT_EQ(driver, "dummy");
}

// The output and the synth are made on a thread of their own. Commands given
// before the synth is there wait for it: a tune asked to play starts when it
// comes, one stopped or closed does not. The SoundFont is a named pipe, so
// the synth comes only when the test lets it.
TEST(AudioSystemStart, CommandsBeforeTheSynthIsMadeTakeEffectWhenItComes) {
    const struct {
        const char* commands;
        int modeBefore;
        bool plays;
    } cases[] = {
        {"OP", Sequencer::kModePlaying, true},
        {"O", Sequencer::kModeStopped, false},
        {"OPS", Sequencer::kModeStopped, false},
        {"OPSP", Sequencer::kModePlaying, true},
        {"OPC", Sequencer::kModeNotOpen, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commands);
        QTemporaryDir dir;
        const QString font = dir.path() + "/font.sf2";
        ASSERT_EQ(mkfifo(QFile::encodeName(font).constData(), 0600), 0);
        QFile f(dir.path() + "/t.mid");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Tune(96, 100000, 16));
        f.close();

        auto audio = CreateAudioSystem({.soundFont = font, .closeAfterQuietMs = 100});
        Sequencer& seq = audio->Music();
        seq.SetFileName(f.fileName());
        for (const char* k = c.commands; *k; ++k) {
            if (*k == 'O') seq.Open();
            if (*k == 'P') seq.Play();
            if (*k == 'S') seq.Stop();
            if (*k == 'C') seq.Close();
        }
        // (The device the driver search opened may still be running here:
        // it closes after its quiet spell, so only the tune is looked at.)
        EXPECT_EQ(seq.Mode(), c.modeBefore);
        EXPECT_EQ(seq.Position(), 0);

        // Every reader of the pipe finds it empty, and the synth is made
        // without instruments.
        std::atomic<bool> made{false};
        std::thread writer([&] {
            while (!made) {
                const int fd = open(QFile::encodeName(font).constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) close(fd);
                QThread::msleep(1);
            }
        });
        EXPECT_EQ(audio->DriverName(), "dummy");
        made = true;
        writer.join();

        EXPECT_TRUE(testing::WaitUntil([&] { return audio->OutputRunning() == c.plays; }));
        if (c.plays) {
            EXPECT_TRUE(testing::WaitUntil([&] { return seq.Position() >= 2; }));
        } else {
            QThread::msleep(100);
            EXPECT_EQ(seq.Position(), 0);
            EXPECT_EQ(seq.Mode(), c.modeBefore);
        }
    }
}

// Looking for a sound card on a machine without one says nothing on stderr
// before the dummy driver takes over.
TEST(AudioSystemStart, NoSoundCardIsFoundQuietly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            unsetenv("SDL_AUDIODRIVER");
            auto audio = CreateAudioSystem();
            std::fprintf(stderr, "driver %s\n", audio->DriverName().toUtf8().constData());
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), ::testing::Not(::testing::HasSubstr("ALSA")));
}

TEST(AudioSystemFallback, MissingSoundFontStillRunsTheTune) {
    QTemporaryDir dir;
    auto audio = CreateAudioSystem({.soundFont = dir.path() + "/none.sf2"});
    QFile f(dir.path() + "/t.mid");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Tune(96, 60000, 4));
    f.close();
    audio->Music().SetFileName(f.fileName());
    audio->Music().Open();
    audio->Music().Play();
    EXPECT_TRUE(testing::WaitUntil([&] { return audio->Music().Mode() == Sequencer::kModeStopped; }));
    EXPECT_EQ(audio->Music().Position(), 16);
}

// With the audio open, a termination signal still ends the program.
TEST(AudioSystemSignals, TerminationSignalStillEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            auto audio = CreateAudioSystem();
            std::raise(SIGTERM);
            QThread::msleep(500);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

}  // namespace
}  // namespace polka
