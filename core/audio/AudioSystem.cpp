#include "core/audio/AudioSystem.h"

#include "core/TextFile.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fluidsynth.h>

#include <QFile>
#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace polka {

namespace {

constexpr int kChannels = 2;

// The player reports its end only once the last notes have died away and
// some time after; the tune has ended once its clock has passed the last event.
bool PastEnd(fluid_player_t* player) {
    const int total = fluid_player_get_total_ticks(player);
    return total > 0 && fluid_player_get_current_tick(player) > total;
}

// While SDL looks for an output, the ALSA library reports every card it
// cannot find on stderr; on a machine without a sound card that is a screen
// of noise before the dummy driver takes over. Its error handler is muted
// for the search only, so a card in use still reports its faults. The
// library is looked up at run time: the game runs without it too.
class QuietAlsa {
public:
    QuietAlsa() {
        lib_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (lib_) setHandler_ = reinterpret_cast<SetHandler>(dlsym(lib_, "snd_lib_error_set_handler"));
        if (setHandler_) setHandler_(&Ignore);
    }
    ~QuietAlsa() {
        if (setHandler_) setHandler_(nullptr);  // the library's own handler again
        // Not unloaded: SDL may hold the same library open with its driver.
    }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    static void Ignore(const char*, int, const char*, int, const char*, ...) {}

    void* lib_ = nullptr;
    SetHandler setHandler_ = nullptr;
};

// Everything the audio callback touches, guarded by one mutex that the
// callback holds while it renders.
//
// The output device belongs to a thread of its own, the device thread: it
// finds the driver and makes the synth (loading the SoundFont takes tens of
// milliseconds, which the first frame does not wait for; meanwhile the
// sequencer keeps its commands, see MidiSequencer), and then opens the
// device whenever something is to be heard (a playing tune, a note dying
// away, a sound effect) and closes it after a quiet spell. A closed device
// costs nothing, here or in a sound server; a paused one still streams
// silence. Opening and closing wait on the driver, so the user-interface
// thread only says what it wants (Settle) and never waits for either.
//
// The device is to be open (wanted_) from the moment a command leaves
// something to hear until the callback has rendered a whole quiet spell after
// the last sound; the device thread follows that one flag when it gets to it.
// The spell is counted by the callback in the frames it renders: only there
// is it known when the last note died away, which no command marks. A sound
// asked for restarts the count, so a spell completed just before, which the
// device thread has yet to act on, cannot leave the output open with nothing
// left to count. The two locks are taken in one order, the callback's first.
class Output {
public:
    explicit Output(const AudioConfig& config)
        : config_(config),
          quietFrames_(std::max(1LL, static_cast<long long>(config.closeAfterQuietMs) * config.sampleRate / 1000)) {
        thread_ = std::thread([this] { Run(); });
    }

    ~Output() {
        {
            std::lock_guard<std::mutex> c(control_);
            quit_ = true;
        }
        changed_.notify_all();
        thread_.join();
        if (device_ != 0) SDL_CloseAudioDevice(device_);  // the callback has ended after this
        if (player_) delete_fluid_player(player_);
        if (synth_) delete_fluid_synth(synth_);
        if (settings_) delete_fluid_settings(settings_);
        if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    using Lock = std::lock_guard<std::mutex>;
    std::mutex& Mutex() const { return mutex_; }

    // Blocks until the driver is found and the synth is made.
    void WaitReady() const {
        std::unique_lock<std::mutex> c(control_);
        changed_.wait(c, [this] { return ready_; });
    }

    // The output's rate is the one asked for: SDL converts if the card
    // differs, so sounds are converted before the device is open.
    int Rate() const { return config_.sampleRate; }
    int BufferFrames() const { return config_.bufferFrames; }
    bool HasDriver() const { return !DriverName().isEmpty(); }
    QString DriverName() const {
        WaitReady();
        std::lock_guard<std::mutex> c(control_);
        return driver_;
    }
    bool Running() const {
        std::lock_guard<std::mutex> c(control_);
        return device_ != 0;
    }

    // Called with the lock held, once the synth is made (null if it could
    // not be): the sequencer starts what it was asked for meanwhile.
    void OnSynthReady(std::function<void(fluid_synth_t*)> f) {
        Lock lock(mutex_);
        onSynthReady_ = std::move(f);
    }

    // Call the following with the lock held.
    bool SynthReady() const { return synthReady_; }
    fluid_synth_t* Synth() const { return synth_; }
    fluid_player_t* Player() const { return player_; }
    void SetPlayer(fluid_player_t* player) {
        if (player_) delete_fluid_player(player_);
        player_ = player;
    }

    // The WAV channel. A sound's frames are shared with the sound cache, so
    // the callback never frees them.
    struct Wav {
        std::shared_ptr<const std::vector<float>> frames;  // interleaved stereo at the output rate
        std::size_t pos = 0;
        bool loop = false;
        bool ended = false;
    };
    std::unique_ptr<Wav> SwapWav(std::unique_ptr<Wav> wav) {
        std::swap(wav_, wav);
        return wav;  // freed by the caller, outside the lock
    }
    const Wav* CurrentWav() const { return wav_.get(); }

    bool Wanted() const {
        std::lock_guard<std::mutex> c(control_);
        return wanted_;
    }

    // Tells the device thread that something is to be heard, if it is. Call
    // without the lock; returns at once.
    void Settle() {
        {
            Lock lock(mutex_);
            // Nothing to hear: the callback closes the output after a quiet spell.
            if (!Sounding()) return;
            silentFrames_ = 0;  // a sound asked for restarts the quiet spell, even one just completed
            std::lock_guard<std::mutex> c(control_);
            if (wanted_) return;
            wanted_ = true;
        }
        changed_.notify_all();
    }

private:
    void Run() {
        const bool found = FindDriver();
        fluid_settings_t* settings = new_fluid_settings();
        fluid_synth_t* synth = settings ? MakeSynth(settings) : nullptr;
        {
            Lock lock(mutex_);
            settings_ = settings;
            synth_ = synth;
            synthReady_ = true;
            if (onSynthReady_) onSynthReady_(synth_);
        }
        {
            std::lock_guard<std::mutex> c(control_);
            ready_ = true;
        }
        changed_.notify_all();
        Settle();
        if (found) KeepDevice();
        SDL_TLSCleanup();  // SDL's per-thread error text, which it frees only on its own threads
    }

    // Opens the device when it is wanted and closes it when it is not, until
    // the output goes.
    void KeepDevice() {
        for (;;) {
            if (config_.deviceThreadLooks) config_.deviceThreadLooks();
            std::unique_lock<std::mutex> c(control_);
            changed_.wait(c, [this] { return quit_ || (device_ != 0) != wanted_; });
            if (quit_) return;
            if (device_ == 0) {
                c.unlock();
                const SDL_AudioDeviceID device = OpenDevice();
                c.lock();
                device_ = device;
                // A device that cannot be opened again is tried again only
                // when a sound is next asked for.
                if (device_ == 0) wanted_ = false;
                continue;
            }
            const SDL_AudioDeviceID device = device_;
            c.unlock();
            SDL_CloseAudioDevice(device);
            c.lock();
            device_ = 0;
        }
    }

    SDL_AudioDeviceID OpenDevice() {
        SDL_AudioSpec want{};
        want.freq = config_.sampleRate;
        want.format = AUDIO_F32SYS;
        want.channels = kChannels;
        want.samples = static_cast<Uint16>(config_.bufferFrames);
        want.callback = &Output::Callback;
        want.userdata = this;
        const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (device != 0) SDL_PauseAudioDevice(device, 0);
        return device;
    }

    // The platform's driver if it opens a device, else SDL's dummy driver.
    bool FindDriver() {
        QuietAlsa quiet;
        if (TryDriver()) return true;
        // No sound card: the dummy driver consumes audio in real time, so
        // tunes still advance, end and loop, unheard.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        return TryDriver();
    }

    bool TryDriver() {
        // SDL would otherwise turn SIGINT and SIGTERM into quit events that
        // nobody reads, and the program could no longer be stopped by a signal.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        const SDL_AudioDeviceID device = OpenDevice();
        if (device == 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        std::lock_guard<std::mutex> c(control_);
        device_ = device;
        sdlStarted_ = true;
        if (const char* name = SDL_GetCurrentAudioDriver()) driver_ = QString::fromUtf8(name);
        return true;
    }

    fluid_synth_t* MakeSynth(fluid_settings_t* settings) const {
        fluid_settings_setnum(settings, "synth.sample-rate", config_.sampleRate);
        // The player's clock is the audio rendered, so a tune's position and
        // end follow what is heard, with a sound card or without one.
        fluid_settings_setstr(settings, "player.timing-source", "sample");
        // Cheap rendering: the menu tune plays all the time the game idles.
        fluid_settings_setint(settings, "synth.reverb.active", 0);
        fluid_settings_setint(settings, "synth.chorus.active", 0);
        // The densest tunes keep 60 and more voices busy, nearly all of them
        // the release tails of chords struck again on the same keys; the
        // oldest and quietest of those go first, where no one hears them.
        fluid_settings_setint(settings, "synth.polyphony", 48);
        fluid_synth_t* synth = new_fluid_synth(settings);
        if (synth && !config_.soundFont.isEmpty() && QFile::exists(config_.soundFont))
            fluid_synth_sfload(synth, QFile::encodeName(config_.soundFont).constData(), 1);
        return synth;
    }

    bool TunePlaying() const { return player_ && fluid_player_get_status(player_) == FLUID_PLAYER_PLAYING; }

    // A tune past its last event is over for the game (the sequencer reports
    // it stopped), even while the player has yet to notice.
    bool Sounding() const {
        return (TunePlaying() && !PastEnd(player_)) || (synth_ && fluid_synth_get_active_voice_count(synth_) > 0) ||
               (wav_ && !wav_->ended);
    }

    static void Callback(void* self, Uint8* stream, int len) {
        static_cast<Output*>(self)->Render(reinterpret_cast<float*>(stream),
                                           len / static_cast<int>(sizeof(float) * kChannels));
    }

    void Render(float* out, int frames) {
        Lock lock(mutex_);
        const bool heard = Sounding();
        // A synth with no tune playing and no note still sounding (a sound
        // effect alone, or a tune loaded while music is off) is not rendered.
        if (synth_ && (TunePlaying() || fluid_synth_get_active_voice_count(synth_) > 0))
            fluid_synth_write_float(synth_, frames, out, 0, kChannels, out, 1, kChannels);
        else
            std::memset(out, 0, sizeof(float) * kChannels * frames);
        MixWav(out, frames);
        CountQuiet(heard || Sounding(), frames);
    }

    // A buffer in which something sounded, if only at its start, restarts the
    // quiet spell; the buffer that completes it asks the device thread to
    // close. A tune that ends and the next that starts, a sound replacing
    // another, keep the output open.
    void CountQuiet(bool sounded, int frames) {
        if (sounded) {
            silentFrames_ = 0;
            return;
        }
        const long long before = silentFrames_;
        silentFrames_ = std::min(before + frames, quietFrames_);
        if (before == silentFrames_ || silentFrames_ < quietFrames_) return;
        {
            std::lock_guard<std::mutex> c(control_);
            wanted_ = false;
        }
        changed_.notify_all();
    }

    void MixWav(float* out, int frames) {
        Wav* w = wav_.get();
        if (!w || w->ended) return;
        const std::vector<float>& data = *w->frames;
        const std::size_t total = data.size() / kChannels;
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
            out[i * kChannels] += data[w->pos * kChannels];
            out[i * kChannels + 1] += data[w->pos * kChannels + 1];
            ++w->pos;
        }
        if (!w->loop && w->pos >= total) w->ended = true;
    }

    const AudioConfig config_;
    const long long quietFrames_;
    std::thread thread_;

    // What the device thread works on.
    mutable std::mutex control_;
    mutable std::condition_variable changed_;
    // The output is to be open. True from the start for the driver search's
    // open: set after that open, it could undo the close the callback asked
    // for at the end of a first quiet spell already complete.
    bool wanted_ = true;
    bool ready_ = false;  // driver found, synth made
    bool quit_ = false;
    SDL_AudioDeviceID device_ = 0;  // open (and running) or 0
    bool sdlStarted_ = false;
    QString driver_;

    mutable std::mutex mutex_;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    bool synthReady_ = false;
    std::function<void(fluid_synth_t*)> onSynthReady_;
    fluid_player_t* player_ = nullptr;
    std::unique_ptr<Wav> wav_;
    long long silentFrames_ = 0;  // rendered since something last sounded or was asked for
};

// The MIDI sequencer on the synth. One player per opened tune: a player that
// has played to its end is not reliably restartable, and the restart rule
// reopens the tune anyway. Until the synth is made, an opened tune waits
// here, stopped or asked to play, at its position 0; it gets its player, and
// starts if asked to, as soon as the synth is there.
class MidiSequencer final : public Sequencer {
public:
    explicit MidiSequencer(Output& out) : out_(out) {
        out_.OnSynthReady([this](fluid_synth_t* synth) {
            if (!open_) return;
            if (!synth || !MakePlayer(synth)) {
                open_ = false;
                return;
            }
            if (pendingPlay_) fluid_player_play(out_.Player());
            pendingPlay_ = false;
        });
    }

    void SetFileName(const QString& path) override { fileName_ = path; }
    QString FileName() const override { return fileName_; }

    void Open() override {
        Close();
        // A tune that is not a regular file (a named pipe) is not waited for.
        std::optional<QByteArray> read = ReadRegularFile(fileName_);
        if (!read) return;
        QByteArray data = std::move(*read);
        // Positions count in sixteenths of the file's own quarter note, so
        // only files timed in ticks per quarter (not SMPTE frames) open.
        if (data.size() < 14 || !data.startsWith("MThd")) return;
        const int division = (static_cast<unsigned char>(data[12]) << 8) |
                             static_cast<unsigned char>(data[13]);
        if (division == 0 || (division & 0x8000) != 0) return;

        Output::Lock lock(out_.Mutex());
        data_ = std::move(data);
        division_ = division;
        paused_ = false;
        pendingPlay_ = false;
        Moved(0);
        if (!out_.SynthReady()) {
            open_ = true;
            return;
        }
        open_ = out_.Synth() && MakePlayer(out_.Synth());
    }

    void Play() override {
        {
            Output::Lock lock(out_.Mutex());
            fluid_player_t* player = out_.Player();
            if (!player) {
                if (open_) pendingPlay_ = true;
            } else {
                const int status = fluid_player_get_status(player);
                // A player stopped by us resumes where it stopped; one that
                // played to its end has nothing left to play.
                if (status == FLUID_PLAYER_READY || (status == FLUID_PLAYER_DONE && paused_)) {
                    paused_ = false;
                    fluid_player_play(player);
                }
            }
        }
        out_.Settle();
    }

    void Stop() override {
        {
            Output::Lock lock(out_.Mutex());
            pendingPlay_ = false;
            fluid_player_t* player = out_.Player();
            if (player && fluid_player_get_status(player) == FLUID_PLAYER_PLAYING) {
                fluid_player_stop(player);
                paused_ = true;
                fluid_synth_all_sounds_off(out_.Synth(), -1);  // silence at once, no release tails
            }
        }
        out_.Settle();
    }

    void Close() override {
        {
            Output::Lock lock(out_.Mutex());
            if (!open_) return;
            open_ = false;
            pendingPlay_ = false;
            paused_ = false;
            data_.clear();
            Moved(0);
            if (out_.Player()) {
                out_.SetPlayer(nullptr);
                fluid_synth_all_sounds_off(out_.Synth(), -1);
            }
        }
        out_.Settle();
    }

    int Mode() const override {
        Output::Lock lock(out_.Mutex());
        fluid_player_t* player = out_.Player();
        if (!open_) return kModeNotOpen;
        if (!player) return pendingPlay_ ? kModePlaying : kModeStopped;
        const bool playing = fluid_player_get_status(player) == FLUID_PLAYER_PLAYING && !PastEnd(player);
        return playing ? kModePlaying : kModeStopped;
    }

    long Position() const override {
        Output::Lock lock(out_.Mutex());
        fluid_player_t* player = out_.Player();
        if (!player) return 0;
        return PositionAt(player, fluid_player_get_current_tick(player));
    }

    bool WatchPosition(std::function<void()> notify) override {
        Output::Lock lock(out_.Mutex());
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

    // With the lock held.
    bool MakePlayer(fluid_synth_t* synth) {
        fluid_player_t* player = new_fluid_player(synth);
        if (!player) return false;
        if (fluid_player_add_mem(player, data_.constData(), data_.size()) != FLUID_OK) {
            delete_fluid_player(player);
            return false;
        }
        fluid_player_set_tick_callback(player, &MidiSequencer::OnTick, this);
        out_.SetPlayer(player);
        return true;
    }

    Output& out_;
    QString fileName_;
    // Guarded by the output's lock.
    bool open_ = false;
    bool pendingPlay_ = false;
    QByteArray data_;
    int division_ = 1;
    bool paused_ = false;
    long lastPosition_ = 0;
    long lastTickSixteenth_ = 0;
    std::function<void()> notify_;
};

// The WAV channel: one sound at a time. Each file is read and converted to
// the output format on its first use only; later plays start from memory.
class WavChannel final : public SoundPlayer {
public:
    explicit WavChannel(Output& out) : out_(out) {}

    ~WavChannel() override {
        std::unique_ptr<Output::Wav> old;
        Output::Lock lock(out_.Mutex());
        old = out_.SwapWav(nullptr);
    }

    void PlayLooping(const QString& path) override { Start(Frames(path), true); }

    void PlayOnceAndWait(const QString& path) override {
        std::shared_ptr<const std::vector<float>> frames = Frames(path);
        if (!frames || !out_.HasDriver()) {
            Start(nullptr, false);
            return;
        }
        const double seconds = static_cast<double>(frames->size() / kChannels) / out_.Rate();
        Start(std::move(frames), false);
        // The callback hands the last frames to the device one buffer before
        // they are heard. The limit only guards against a stalled device.
        const Uint64 start = SDL_GetTicks64();
        const Uint64 limit = static_cast<Uint64>(seconds * 1000) + 1000;
        for (;;) {
            {
                Output::Lock lock(out_.Mutex());
                const Output::Wav* w = out_.CurrentWav();
                if (!w || w->ended) break;
            }
            if (SDL_GetTicks64() - start > limit) break;
            SDL_Delay(5);
        }
        SDL_Delay(static_cast<Uint32>(1000.0 * out_.BufferFrames() / out_.Rate()) + 1);
        out_.Settle();
    }

private:
    void Start(std::shared_ptr<const std::vector<float>> frames, bool loop) {
        std::unique_ptr<Output::Wav> wav;
        if (frames) {
            wav = std::make_unique<Output::Wav>();
            wav->frames = std::move(frames);
            wav->loop = loop;
        }
        {
            Output::Lock lock(out_.Mutex());
            wav = out_.SwapWav(std::move(wav));
        }
        wav.reset();
        out_.Settle();
    }

    // A missing or unreadable file gives no sound (and still replaces the
    // sound that played); it is looked for again the next time.
    std::shared_ptr<const std::vector<float>> Frames(const QString& path) {
        const auto known = cache_.find(path);
        if (known != cache_.end()) return known->second;
        std::shared_ptr<const std::vector<float>> frames = Load(path);
        if (frames) cache_.emplace(path, frames);
        return frames;
    }

    std::shared_ptr<const std::vector<float>> Load(const QString& path) const {
        SDL_AudioSpec fileFormat{};
        Uint8* buf = nullptr;
        Uint32 len = 0;
        const std::optional<QByteArray> file = ReadRegularFile(path);  // never waits on a named pipe
        if (!file) return nullptr;
        if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(file->constData(), static_cast<int>(file->size())), 1, &fileFormat,
                            &buf, &len))
            return nullptr;
        std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(buf, &SDL_FreeWAV);
        // No samples (SDL hands back no buffer then): a silent sound, which
        // the channel plays as ending at once.
        if (len == 0) return std::make_shared<const std::vector<float>>();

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
        auto frames = std::make_shared<std::vector<float>>(outLen / sizeof(float) / kChannels * kChannels);
        // Halving the rate can leave no frame at all of a one-frame sound.
        if (!frames->empty()) std::memcpy(frames->data(), bytes.data(), frames->size() * sizeof(float));
        return frames;
    }

    Output& out_;
    std::map<QString, std::shared_ptr<const std::vector<float>>> cache_;
};

class SdlAudioSystem final : public AudioSystem {
public:
    explicit SdlAudioSystem(const AudioConfig& config)
        : out_(config), sequencer_(out_), sound_(out_) {}

    ~SdlAudioSystem() override {
        out_.WaitReady();  // the synth is there, so nothing is left waiting for it
        sequencer_.Close();
    }

    Sequencer& Music() override { return sequencer_; }
    SoundPlayer& Sound() override { return sound_; }
    QString DriverName() const override { return out_.DriverName(); }
    bool OutputRunning() const override { return out_.Running(); }
    bool OutputWanted() const override { return out_.Wanted(); }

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
