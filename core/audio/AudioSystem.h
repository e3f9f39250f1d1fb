#pragma once
// The real sound devices: one audio output that mixes a General MIDI synth
// (the music sequencer) and one WAV channel (the sound effects).

#include "core/Devices.h"

#include <QString>
#include <functional>
#include <memory>

namespace polka {

inline const QString kSoundFontPath = QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");

struct AudioConfig {
    QString soundFont = kSoundFontPath;
    // Half the rendering of 44.1 kHz for the same tunes: the SoundFont's
    // samples and the sound effects hold next to nothing above 11 kHz.
    int sampleRate = 22050;
    int bufferFrames = 1024;
    // The output is closed after this long with nothing to hear, counted in
    // the frames it renders from the last one that had a sound.
    int closeAfterQuietMs = 1000;
    // Called on the output's own thread, no lock held, each time before it
    // looks at what is asked of it; tests hold the thread there. The game
    // leaves it empty.
    std::function<void()> deviceThreadLooks = {};
};

class AudioSystem {
public:
    virtual ~AudioSystem() = default;  // closes the tune, the sound and the output
    virtual Sequencer& Music() = 0;
    virtual SoundPlayer& Sound() = 0;
    // The output driver in use: "dummy" when no sound card could be opened
    // (tunes and sounds then run in real time, unheard); empty when not even
    // that opened, and then nothing plays or advances.
    virtual QString DriverName() const = 0;
    // Whether the output device is open: soon after something is to be heard
    // (a playing tune, a note dying away, a sound effect), and until a quiet
    // spell after that. Opening and closing never hold up the caller.
    virtual bool OutputRunning() const = 0;
    // Whether the output is open or about to open for something asked of it.
    // The command that leaves something to hear sets it before it returns;
    // a quiet spell after the last sound clears it. OutputRunning follows it
    // on the output's own thread.
    virtual bool OutputWanted() const = 0;
};

// Opens the output with the platform's driver, falling back to SDL's dummy
// driver, on a thread of its own: the call returns at once and the devices
// take commands at once. A missing SoundFont leaves the music silent but
// still running.
std::unique_ptr<AudioSystem> CreateAudioSystem(const AudioConfig& config = {});

}  // namespace polka
