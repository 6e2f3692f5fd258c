// Sound output through an SDL audio queue: a new sound replaces the one
// playing, and a waiting sound holds the caller until the queue has drained.
// The device lives only while a sound plays: SDL's audio thread runs for as
// long as a device is open, paused or not.
#include "platform/sdl/audio_output.h"

#include <SDL.h>

#include "platform/sound/sound.h"
#include "platform/sound/wave_format.h"

namespace platform::sdl {
namespace {

SDL_AudioDeviceID device = 0;
SDL_AudioSpec device_spec{};
bool audio_started = false;
bool no_device = false;  // asked once and refused: the run stays silent
// When the device will have played everything queued, by SDL's tick count.
Uint64 played_at = 0;

// What the device still holds beyond its queue: one buffer, and a margin
// for the system's mixer.
constexpr int TailMs = 100;

bool OpenDevice() {
    if (device != 0) return true;
    if (no_device) return false;
    if (!audio_started) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            no_device = true;
            return false;
        }
        audio_started = true;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &device_spec, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (device == 0) {
        no_device = true;
        return false;
    }
    return true;
}

int QueuedMs() {
    const int frameBytes = SDL_AUDIO_BITSIZE(device_spec.format) / 8 * device_spec.channels;
    const long bytesPerSecond = static_cast<long>(frameBytes) * device_spec.freq;
    if (bytesPerSecond <= 0) return 0;
    return static_cast<int>(SDL_GetQueuedAudioSize(device) * 1000L / bytesPerSecond);
}

void CloseDevice() {
    if (device == 0) return;
    SDL_CloseAudioDevice(device);
    device = 0;
}

void PlayOnDevice(int, std::span<const uint8_t> wav, bool wait) {
    WaveSound sound;
    if (!ReadWave(wav, sound) || !OpenDevice()) return;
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
    SDL_PauseAudioDevice(device, 0);
    played_at = SDL_GetTicks64() + QueuedMs() + TailMs;
    if (wait) {
        while (SDL_GetQueuedAudioSize(device) > 0) SDL_Delay(5);
        SDL_Delay(TailMs);
        CloseDevice();
    }
}

}  // namespace

void OpenAudioOutput() { SetSoundSink(PlayOnDevice); }

void CloseAudioOutput() {
    SetSoundSink(nullptr);
    CloseDevice();
    if (audio_started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio_started = false;
    no_device = false;
}

int AudioPlayingMs() {
    if (device == 0) return -1;
    const Uint64 now = SDL_GetTicks64();
    return played_at > now ? static_cast<int>(played_at - now) : 0;
}

void CloseAudioWhenPlayed() {
    if (device == 0 || SDL_GetTicks64() < played_at) return;
    if (SDL_GetQueuedAudioSize(device) == 0) {
        CloseDevice();
    } else {
        played_at = SDL_GetTicks64() + QueuedMs() + TailMs;  // the device ran late
    }
}

}  // namespace platform::sdl
