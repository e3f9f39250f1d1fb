#include "core/audio/AudioSystem.h"

#include <SDL.h>
#include <fluidsynth.h>

#include <QFile>
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace polka {

namespace {

constexpr int kChannels = 2;

// Everything the audio callback touches. The callback runs on SDL's audio
// thread; the UI thread changes this state only while holding the device
// lock (Output::Lock), so the callback never sees it half-changed.
class Output {
public:
    explicit Output(const AudioConfig& config) {
        OpenDevice(config);
        OpenSynth(config);
        if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
    }

    ~Output() {
        if (device_ != 0) SDL_CloseAudioDevice(device_);  // the callback has ended after this
        if (player_) delete_fluid_player(player_);
        if (synth_) delete_fluid_synth(synth_);
        if (settings_) delete_fluid_settings(settings_);
        if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    class Lock {
    public:
        explicit Lock(const Output& out) : device_(out.device_) {
            if (device_ != 0) SDL_LockAudioDevice(device_);
        }
        ~Lock() {
            if (device_ != 0) SDL_UnlockAudioDevice(device_);
        }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        SDL_AudioDeviceID device_;
    };

    bool HasDevice() const { return device_ != 0; }
    const QString& DriverName() const { return driver_; }
    int Rate() const { return spec_.freq; }
    int BufferFrames() const { return spec_.samples; }
    fluid_synth_t* Synth() const { return synth_; }

    // Music: at most one player on the synth. Call with the lock held.
    fluid_player_t* Player() const { return player_; }
    void SetPlayer(fluid_player_t* player) {
        if (player_) delete_fluid_player(player_);
        player_ = player;
    }

    // The WAV channel. Call with the lock held.
    struct Wav {
        std::vector<float> frames;  // interleaved stereo at the output rate
        std::size_t pos = 0;
        bool loop = false;
        bool ended = false;
    };
    std::unique_ptr<Wav> SwapWav(std::unique_ptr<Wav> wav) {
        std::swap(wav_, wav);
        return wav;  // freed by the caller, outside the callback's reach
    }
    const Wav* CurrentWav() const { return wav_.get(); }

private:
    void OpenDevice(const AudioConfig& config) {
        SDL_AudioSpec want{};
        want.freq = config.sampleRate;
        want.format = AUDIO_F32SYS;
        want.channels = kChannels;
        want.samples = static_cast<Uint16>(config.bufferFrames);
        want.callback = &Output::Callback;
        want.userdata = this;

        if (TryOpen(want)) return;
        // No sound card: the dummy driver consumes audio in real time, so
        // tunes still advance, end and loop, unheard.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        TryOpen(want);
    }

    bool TryOpen(const SDL_AudioSpec& want) {
        // SDL would otherwise turn SIGINT and SIGTERM into quit events that
        // nobody reads, and the program could no longer be stopped by a signal.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_, 0);
        if (device_ != 0) {
            sdlStarted_ = true;
            if (const char* name = SDL_GetCurrentAudioDriver()) driver_ = QString::fromUtf8(name);
            return true;
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        spec_ = want;
        return false;
    }

    void OpenSynth(const AudioConfig& config) {
        settings_ = new_fluid_settings();
        fluid_settings_setnum(settings_, "synth.sample-rate", spec_.freq);
        // The player's clock is the audio rendered, so a tune's position and
        // end follow what is heard, with a sound card or without one.
        fluid_settings_setstr(settings_, "player.timing-source", "sample");
        // Cheap rendering: the menu tune plays all the time the game idles.
        fluid_settings_setint(settings_, "synth.reverb.active", 0);
        fluid_settings_setint(settings_, "synth.chorus.active", 0);
        fluid_settings_setint(settings_, "synth.polyphony", 64);
        synth_ = new_fluid_synth(settings_);
        if (synth_ && !config.soundFont.isEmpty() && QFile::exists(config.soundFont))
            fluid_synth_sfload(synth_, QFile::encodeName(config.soundFont).constData(), 1);
    }

    static void Callback(void* self, Uint8* stream, int len) {
        static_cast<Output*>(self)->Render(reinterpret_cast<float*>(stream),
                                           len / static_cast<int>(sizeof(float) * kChannels));
    }

    void Render(float* out, int frames) {
        // An idle synth (no tune, no note still sounding) is not rendered.
        if (synth_ && (player_ || fluid_synth_get_active_voice_count(synth_) > 0))
            fluid_synth_write_float(synth_, frames, out, 0, kChannels, out, 1, kChannels);
        else
            std::memset(out, 0, sizeof(float) * kChannels * frames);
        MixWav(out, frames);
    }

    void MixWav(float* out, int frames) {
        Wav* w = wav_.get();
        if (!w || w->ended) return;
        const std::size_t total = w->frames.size() / kChannels;
        if (total == 0) {
            w->ended = true;
            return;
        }
        for (int i = 0; i < frames; ++i) {
            if (w->pos >= total) {
                if (!w->loop) {
                    w->ended = true;
                    return;
                }
                w->pos = 0;
            }
            out[i * kChannels] += w->frames[w->pos * kChannels];
            out[i * kChannels + 1] += w->frames[w->pos * kChannels + 1];
            ++w->pos;
        }
        if (!w->loop && w->pos >= total) w->ended = true;
    }

    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
    bool sdlStarted_ = false;
    QString driver_;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_player_t* player_ = nullptr;
    std::unique_ptr<Wav> wav_;
};

// The MIDI sequencer on the synth. One player per opened tune: a player that
// has played to its end is not reliably restartable, and the restart rule
// reopens the tune anyway.
class MidiSequencer final : public Sequencer {
public:
    explicit MidiSequencer(Output& out) : out_(out) {}

    void SetFileName(const QString& path) override { fileName_ = path; }
    QString FileName() const override { return fileName_; }

    void Open() override {
        Close();
        QFile file(fileName_);
        if (!file.open(QIODevice::ReadOnly)) return;
        const QByteArray data = file.readAll();
        // Positions count in sixteenths of the file's own quarter note, so
        // only files timed in ticks per quarter (not SMPTE frames) open.
        if (data.size() < 14 || !data.startsWith("MThd")) return;
        const int division = (static_cast<unsigned char>(data[12]) << 8) |
                             static_cast<unsigned char>(data[13]);
        if (division == 0 || (division & 0x8000) != 0) return;
        if (!out_.Synth()) return;

        Output::Lock lock(out_);
        fluid_player_t* player = new_fluid_player(out_.Synth());
        if (!player) return;
        if (fluid_player_add_mem(player, data.constData(), data.size()) != FLUID_OK) {
            delete_fluid_player(player);
            return;
        }
        division_ = division;
        fluid_player_set_tick_callback(player, &MidiSequencer::OnTick, this);
        out_.SetPlayer(player);
        paused_ = false;
        Moved(0);
    }

    void Play() override {
        Output::Lock lock(out_);
        fluid_player_t* player = out_.Player();
        if (!player) return;
        const int status = fluid_player_get_status(player);
        // A player stopped by us resumes where it stopped; one that played
        // to its end has nothing left to play.
        if (status == FLUID_PLAYER_READY || (status == FLUID_PLAYER_DONE && paused_)) {
            paused_ = false;
            fluid_player_play(player);
        }
    }

    void Stop() override {
        Output::Lock lock(out_);
        fluid_player_t* player = out_.Player();
        if (!player || fluid_player_get_status(player) != FLUID_PLAYER_PLAYING) return;
        fluid_player_stop(player);
        paused_ = true;
        fluid_synth_all_sounds_off(out_.Synth(), -1);  // silence at once, no release tails
    }

    void Close() override {
        Output::Lock lock(out_);
        if (!out_.Player()) return;
        out_.SetPlayer(nullptr);
        fluid_synth_all_sounds_off(out_.Synth(), -1);
        paused_ = false;
        Moved(0);
    }

    int Mode() const override {
        Output::Lock lock(out_);
        fluid_player_t* player = out_.Player();
        if (!player) return kModeNotOpen;
        // The player itself reports its end only once the last notes have
        // died away and some time after; the tune has ended once its clock
        // has passed the last event.
        if (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING && !PastEnd(player))
            return kModePlaying;
        return kModeStopped;
    }

    long Position() const override {
        Output::Lock lock(out_);
        fluid_player_t* player = out_.Player();
        if (!player) return 0;
        return PositionAt(player, fluid_player_get_current_tick(player));
    }

    bool WatchPosition(std::function<void()> notify) override {
        Output::Lock lock(out_);
        notify_ = std::move(notify);
        return true;
    }

private:
    long PositionAt(fluid_player_t* player, long long tick) const {
        const long long total = fluid_player_get_total_ticks(player);
        if (total > 0) tick = std::min(tick, total);
        return static_cast<long>(std::max(0LL, tick) * 4 / division_);
    }

    // Runs on the audio thread at every tick the player reaches, with the
    // output locked; a watcher hears of each new position the moment it is
    // rendered, and need not poll for it. The tune's length, which the player
    // counts afresh at each asking, is asked only when a new sixteenth begins.
    static int OnTick(void* self, int tick) {
        auto* seq = static_cast<MidiSequencer*>(self);
        const long sixteenth = static_cast<long>(std::max(0, tick)) * 4 / seq->division_;
        if (sixteenth == seq->lastTickSixteenth_) return FLUID_OK;
        seq->lastTickSixteenth_ = sixteenth;
        if (fluid_player_t* player = seq->out_.Player()) seq->Moved(seq->PositionAt(player, tick));
        return FLUID_OK;
    }

    // Call with the output locked.
    void Moved(long position) {
        if (position == 0) lastTickSixteenth_ = 0;
        if (position == lastPosition_) return;
        lastPosition_ = position;
        if (notify_) notify_();
    }

    static bool PastEnd(fluid_player_t* player) {
        const int total = fluid_player_get_total_ticks(player);
        return total > 0 && fluid_player_get_current_tick(player) > total;
    }

    Output& out_;
    QString fileName_;
    int division_ = 1;
    bool paused_ = false;
    long lastPosition_ = 0;
    long lastTickSixteenth_ = 0;
    std::function<void()> notify_;
};

// The WAV channel: one sound at a time, converted once to the output format.
class WavChannel final : public SoundPlayer {
public:
    explicit WavChannel(Output& out) : out_(out) {}

    ~WavChannel() override {
        std::unique_ptr<Output::Wav> old;
        Output::Lock lock(out_);
        old = out_.SwapWav(nullptr);
    }

    void PlayLooping(const QString& path) override { Start(Load(path), true); }

    void PlayOnceAndWait(const QString& path) override {
        std::unique_ptr<Output::Wav> wav = Load(path);
        if (!wav || !out_.HasDevice()) {
            Start(nullptr, false);
            return;
        }
        const double seconds = static_cast<double>(wav->frames.size() / kChannels) / out_.Rate();
        Start(std::move(wav), false);
        // The callback hands the last frames to the device one buffer before
        // they are heard. The limit only guards against a stalled device.
        const Uint64 start = SDL_GetTicks64();
        const Uint64 limit = static_cast<Uint64>(seconds * 1000) + 1000;
        for (;;) {
            {
                Output::Lock lock(out_);
                const Output::Wav* w = out_.CurrentWav();
                if (!w || w->ended) break;
            }
            if (SDL_GetTicks64() - start > limit) break;
            SDL_Delay(5);
        }
        SDL_Delay(static_cast<Uint32>(1000.0 * out_.BufferFrames() / out_.Rate()) + 1);
    }

private:
    void Start(std::unique_ptr<Output::Wav> wav, bool loop) {
        if (wav) wav->loop = loop;
        std::unique_ptr<Output::Wav> old;
        Output::Lock lock(out_);
        old = out_.SwapWav(std::move(wav));
    }

    // A missing or unreadable file gives no sound (and still replaces the
    // sound that played).
    std::unique_ptr<Output::Wav> Load(const QString& path) const {
        SDL_AudioSpec fileFormat{};
        Uint8* buf = nullptr;
        Uint32 len = 0;
        if (!SDL_LoadWAV(QFile::encodeName(path).constData(), &fileFormat, &buf, &len)) return nullptr;
        std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(buf, &SDL_FreeWAV);

        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, fileFormat.format, fileFormat.channels, fileFormat.freq, AUDIO_F32SYS, kChannels,
                              out_.Rate()) < 0)
            return nullptr;
        std::vector<Uint8> bytes(static_cast<std::size_t>(len) * std::max(1, cvt.len_mult));
        std::memcpy(bytes.data(), buf, len);
        std::size_t outLen = len;
        if (cvt.needed) {
            cvt.buf = bytes.data();
            cvt.len = static_cast<int>(len);
            if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
            outLen = static_cast<std::size_t>(cvt.len_cvt);
        }
        auto wav = std::make_unique<Output::Wav>();
        wav->frames.resize(outLen / sizeof(float) / kChannels * kChannels);
        std::memcpy(wav->frames.data(), bytes.data(), wav->frames.size() * sizeof(float));
        return wav;
    }

    Output& out_;
};

class SdlAudioSystem final : public AudioSystem {
public:
    explicit SdlAudioSystem(const AudioConfig& config)
        : out_(config), sequencer_(out_), sound_(out_) {}

    ~SdlAudioSystem() override { sequencer_.Close(); }

    Sequencer& Music() override { return sequencer_; }
    SoundPlayer& Sound() override { return sound_; }
    QString DriverName() const override { return out_.DriverName(); }

private:
    Output out_;
    MidiSequencer sequencer_;
    WavChannel sound_;
};

}  // namespace

std::unique_ptr<AudioSystem> CreateAudioSystem(const AudioConfig& config) {
    return std::make_unique<SdlAudioSystem>(config);
}

}  // namespace polka
