#pragma once
// The real sound devices: one audio output that mixes a General MIDI synth
// (the music sequencer) and one WAV channel (the sound effects).

#include "core/Devices.h"

#include <QString>
#include <memory>

namespace polka {

inline const QString kSoundFontPath = QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");

struct AudioConfig {
    QString soundFont = kSoundFontPath;
    int sampleRate = 44100;
    int bufferFrames = 1024;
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
};

// Opens the output with the platform's driver, falling back to SDL's dummy
// driver. A missing SoundFont leaves the music silent but still running.
std::unique_ptr<AudioSystem> CreateAudioSystem(const AudioConfig& config = {});

}  // namespace polka
