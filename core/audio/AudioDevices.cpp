// FluidSynth + SDL2 devices: filled in by the audio layer.
