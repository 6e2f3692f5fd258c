// Sound output through an SDL audio queue: a new sound replaces the one
// playing, and a waiting sound holds the caller until the queue has drained.
#include "platform/sdl/audio_output.h"

#include <SDL.h>

#include "platform/sound/sound.h"
#include "platform/sound/wave_format.h"

namespace platform::sdl {
namespace {

SDL_AudioDeviceID device = 0;
SDL_AudioSpec device_spec{};

void PlayOnDevice(int, std::span<const uint8_t> wav, bool wait) {
    WaveSound sound;
    if (device == 0 || !ReadWave(wav, sound)) return;
    SDL_AudioFormat format = sound.BitsPerSample == 16 ? AUDIO_S16LSB : AUDIO_U8;
    SDL_AudioStream* converter = SDL_NewAudioStream(format, static_cast<Uint8>(sound.Channels),
                                                    static_cast<int>(sound.SampleRate), device_spec.format,
                                                    device_spec.channels, device_spec.freq);
    if (converter == nullptr) return;
    SDL_AudioStreamPut(converter, sound.Samples.data(), static_cast<int>(sound.Samples.size()));
    SDL_AudioStreamFlush(converter);
    SDL_ClearQueuedAudio(device);  // a new sound stops the one still playing
    Uint8 buffer[4096];
    for (int got; (got = SDL_AudioStreamGet(converter, buffer, sizeof buffer)) > 0;) {
        SDL_QueueAudio(device, buffer, static_cast<Uint32>(got));
    }
    SDL_FreeAudioStream(converter);
    if (wait) {
        while (SDL_GetQueuedAudioSize(device) > 0) SDL_Delay(5);
    }
}

}  // namespace

bool OpenAudioOutput() {
    if (device != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &device_spec, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(device, 0);
    SetSoundSink(PlayOnDevice);
    return true;
}

void CloseAudioOutput() {
    if (device == 0) return;
    SetSoundSink(nullptr);
    SDL_CloseAudioDevice(device);
    device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace platform::sdl
