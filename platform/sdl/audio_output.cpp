// Sound output through an SDL audio queue, run by a sound thread of its own:
// a new sound replaces the one playing, and a waiting sound holds the caller
// until it has played out.
//
// Every call into the device is made on the sound thread, because closing a
// device blocks for two of SDL's buffers (about 50 ms) and opening one talks
// to the sound server: on the interface thread either would hold the answer
// to a tap.
//
// Once the game has made a sound, the device stays open for as long as the
// loop keeps waiting for deadlines (a round's clock, an animation) and is
// opened again when it starts to, ahead of the next sound: a sound server
// may hold back the first second or two of a stream just opened (a
// PulseAudio null sink that has idled does). The device closes once the loop
// has rested (waited for input alone: idle, paused, a dialog) for a while
// and nothing plays, because SDL's audio thread runs for as long as a device
// is open, paused or not; the sound thread then sleeps without a timeout, so
// an idle or paused program wakes for nothing.
#include "platform/sdl/audio_output.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>

#include "platform/sdl/sound_call_timing.h"
#include "platform/sound/sound.h"
#include "platform/sound/wave_format.h"

namespace platform::sdl {
namespace {

using Clock = std::chrono::steady_clock;

// What the device still holds beyond its queue: one buffer, and a margin
// for the system's mixer.
constexpr auto Tail = std::chrono::milliseconds(100);
// How long the loop rests, after the last sound, before the device closes:
// a player thinking over a word at Easy, where the clock does not run, keeps
// the stream open.
Clock::duration rest_before_closing = std::chrono::seconds(5);
// After a refusal the device is asked again at a sound, at most this often:
// a sound server that starts after the game (a session's, a restarted one)
// or a card plugged in later gives the game its sound back. A try probes the
// drivers, which takes a while, so a waiting sound's caller is let go first.
Clock::duration retry_after_refusal = std::chrono::seconds(10);

// Shared between the interface thread and the sound thread, under `lock`.
struct SoundRequests {
    std::mutex lock;
    std::condition_variable wake;      // the sound thread: a sound, or stop
    std::condition_variable finished;  // a waiting caller: its sound is done
    std::span<const uint8_t> next;     // the sound to start; empty when none
    bool next_waits = false;           // its caller waits for it to play out
    long requested = 0;  // sounds handed over
    long done = 0;       // sounds played out or skipped, for waiting callers
    bool stopping = false;
    bool device_open = false;
    bool loop_busy = false;              // the loop waits for a deadline
    Clock::time_point loop_resting_since{};  // when it last began to wait for input alone
};

// Never destroyed: an exit from inside a library (X's error handler) runs the
// static destructors while the sound thread still waits on these, and a
// condition variable destroyed under a waiter blocks the exit for ever.
SoundRequests& requests = *new SoundRequests;
// An SDL thread, not a std::thread: SDL frees the thread's own state (its
// error message) only for threads it made.
SDL_Thread* sound_thread = nullptr;
// The loop's last noted state, on the interface thread only: the lock is
// taken at a change, not at every wait.
bool loop_busy_noted = false;

// The sound thread's own state.
struct SoundDevice {
    SDL_AudioDeviceID id = 0;
    SDL_AudioSpec spec{};
    bool audio_started = false;
    bool refused = false;  // the last try was refused: silent until a retry
    Clock::time_point refused_at{};
    bool said_no_device = false;  // and not yet that one was found again
};

// alsa-lib prints its errors on stderr itself, one line for each thing SDL
// probes on a machine without a sound card; the program says it once in its
// own words instead. Loading the library here gives the one SDL loads.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
    static bool quieted = false;
    if (quieted) return;
    quieted = true;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (alsa == nullptr) return;  // kept loaded: the handler lives in it
    auto setHandler = reinterpret_cast<int (*)(AlsaErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler != nullptr) setHandler(IgnoreAlsaError);
}

void SayNoDevice() {
    std::fprintf(stderr, "tessaloom: no sound device (%s); playing without sound\n", SDL_GetError());
}

void RefuseDevice(SoundDevice& device) {
    device.refused = true;
    device.refused_at = Clock::now();
    if (device.said_no_device) return;
    SayNoDevice();
    device.said_no_device = true;
}

bool OpenDevice(SoundDevice& device) {
    if (device.id != 0) return true;
    if (device.refused) return false;
    SoundCallTimer timer("sound-thread-open");
    if (!device.audio_started) {
        QuietAlsa();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            RefuseDevice(device);
            return false;
        }
        device.audio_started = true;
        NoteSoundDriver(SDL_GetCurrentAudioDriver());
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 512;  // 12 ms: a sound starts after what the open device already holds
    device.id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &device.spec, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (device.id == 0) {
        RefuseDevice(device);
        return false;
    }
    return true;
}

bool RetryDue(const SoundDevice& device) {
    return device.refused && Clock::now() - device.refused_at >= retry_after_refusal;
}

// Asks for the device again after a refusal, and says so when it comes.
// SDL keeps the driver it chose at its start (ALSA, say, while the sound
// server was not yet up), so it starts again and chooses afresh.
void RetryDevice(SoundDevice& device) {
    device.refused = false;
    if (device.audio_started) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device.audio_started = false;
    }
    if (!OpenDevice(device) || !device.said_no_device) return;
    std::fprintf(stderr, "tessaloom: sound device found; playing with sound\n");
    device.said_no_device = false;
}

void CloseDevice(SoundDevice& device) {
    if (device.id == 0) return;
    SoundCallTimer timer("sound-thread-close");
    SDL_CloseAudioDevice(device.id);
    device.id = 0;
}

Clock::duration QueuedTime(const SoundDevice& device) {
    const int frameBytes = SDL_AUDIO_BITSIZE(device.spec.format) / 8 * device.spec.channels;
    const long bytesPerSecond = static_cast<long>(frameBytes) * device.spec.freq;
    if (bytesPerSecond <= 0) return {};
    return std::chrono::milliseconds(SDL_GetQueuedAudioSize(device.id) * 1000L / bytesPerSecond);
}

// Starts the sound on the device, replacing what it still plays. False when
// nothing plays: no device, or a file it cannot read.
bool StartSound(SoundDevice& device, std::span<const uint8_t> wav) {
    WaveSound sound;
    if (!ReadWave(wav, sound) || !OpenDevice(device)) return false;
    SoundCallTimer timer("sound-thread-queue");
    SDL_AudioFormat format = sound.BitsPerSample == 16 ? AUDIO_S16LSB : AUDIO_U8;
    SDL_AudioStream* converter = SDL_NewAudioStream(format, static_cast<Uint8>(sound.Channels),
                                                    static_cast<int>(sound.SampleRate), device.spec.format,
                                                    device.spec.channels, device.spec.freq);
    if (converter == nullptr) return false;
    SDL_AudioStreamPut(converter, sound.Samples.data(), static_cast<int>(sound.Samples.size()));
    SDL_AudioStreamFlush(converter);
    SDL_ClearQueuedAudio(device.id);  // a new sound stops the one still playing
    Uint8 buffer[4096];
    for (int got; (got = SDL_AudioStreamGet(converter, buffer, sizeof buffer)) > 0;) {
        SDL_QueueAudio(device.id, buffer, static_cast<Uint32>(got));
    }
    SDL_FreeAudioStream(converter);
    SDL_PauseAudioDevice(device.id, 0);
    const uint32_t frameBytes = SDL_AUDIO_BITSIZE(device.spec.format) / 8 * device.spec.channels;
    WatchSoundSent(device.id, SDL_GetQueuedAudioSize(device.id), frameBytes * static_cast<uint32_t>(device.spec.freq) / 10);
    return true;
}

// The sound thread: starts each sound handed over, tells a waiting caller
// when its sound has played out, keeps the device open while the loop is
// busy, and closes it once the loop has rested.
int RunSoundThread(void*) {
    SoundDevice device;
    Clock::time_point played_at{};  // when the device will have played what it holds
    long playing = 0;               // the request now playing, 0 for none
    bool sounds_made = false;       // the game plays sounds: sound is on
    std::unique_lock<std::mutex> held(requests.lock);
    for (;;) {
        if (requests.stopping) break;
        if (!requests.next.empty()) {
            const std::span<const uint8_t> wav = requests.next;
            const bool waits = requests.next_waits;
            const long request = requests.requested;
            requests.next = {};
            // A sound replaced before it played out is done for whoever
            // waited on it (nobody can: a waiting caller sends no other).
            if (playing != 0) requests.done = playing;
            sounds_made = true;
            held.unlock();
            if (!waits && RetryDue(device)) RetryDevice(device);
            const bool started = StartSound(device, wav);
            const Clock::time_point ends = Clock::now() + (started ? QueuedTime(device) + Tail : Clock::duration{});
            held.lock();
            requests.device_open = device.id != 0;
            if (started) {
                played_at = ends;
                playing = request;
            } else {
                requests.done = request;
                playing = 0;
                requests.finished.notify_all();
                if (RetryDue(device)) {
                    held.unlock();
                    RetryDevice(device);  // for the next sound, its caller let go
                    held.lock();
                    requests.device_open = device.id != 0;
                }
            }
            continue;
        }
        const Clock::time_point now = Clock::now();
        if (playing != 0 && device.id != 0 && now >= played_at) {
            if (SDL_GetQueuedAudioSize(device.id) > 0) {
                played_at = now + QueuedTime(device) + Tail;  // the device ran late
            } else {
                requests.done = playing;
                playing = 0;
                requests.finished.notify_all();
            }
            continue;
        }
        if (device.id == 0) {
            if (sounds_made && requests.loop_busy && !device.refused) {
                held.unlock();
                OpenDevice(device);  // ahead of the next sound
                held.lock();
                requests.device_open = device.id != 0;
                continue;
            }
            requests.wake.wait(held);  // nothing playing, nothing open: no timeout at all
            continue;
        }
        if (playing != 0) {
            requests.wake.wait_until(held, played_at);
            continue;
        }
        if (requests.loop_busy) {
            requests.wake.wait(held);  // until a sound, or the loop rests
            continue;
        }
        const Clock::time_point close_at = std::max(requests.loop_resting_since, played_at) + rest_before_closing;
        if (now >= close_at) {
            held.unlock();
            CloseDevice(device);
            held.lock();
            requests.device_open = false;
            continue;
        }
        requests.wake.wait_until(held, close_at);
    }
    held.unlock();
    CloseDevice(device);
    if (device.audio_started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    held.lock();
    requests.device_open = false;
    requests.done = requests.requested;
    requests.finished.notify_all();
    return 0;
}

// The sink, on the interface thread: hands the sound over and returns at
// once, or, for a waiting sound, when the sound thread says it is done.
void PlayOnDevice(int, std::span<const uint8_t> wav, bool wait) {
    long request;
    {
        SoundCallTimer timer("play");
        std::lock_guard<std::mutex> guard(requests.lock);
        if (requests.stopping || wav.empty()) return;
        if (sound_thread == nullptr) sound_thread = SDL_CreateThread(RunSoundThread, "tessaloom-sound", nullptr);
        if (sound_thread == nullptr) return;  // silent, as with no device
        requests.next = wav;
        requests.next_waits = wait;
        request = ++requests.requested;
        requests.wake.notify_one();
    }
    if (!wait) return;
    std::unique_lock<std::mutex> held(requests.lock);
    requests.finished.wait(held, [request] { return requests.done >= request; });
}

}  // namespace

void OpenAudioOutput() {
    std::lock_guard<std::mutex> guard(requests.lock);
    requests.stopping = false;
    requests.next = {};
    requests.loop_busy = false;
    loop_busy_noted = false;
    SetSoundSink(PlayOnDevice);
}

void CloseAudioOutput() {
    SetSoundSink(nullptr);
    {
        std::lock_guard<std::mutex> guard(requests.lock);
        requests.stopping = true;
        requests.wake.notify_one();
    }
    if (sound_thread != nullptr) SDL_WaitThread(sound_thread, nullptr);
    sound_thread = nullptr;
}

void NoteLoopWaiting(bool forDeadline) {
    if (forDeadline == loop_busy_noted) return;
    loop_busy_noted = forDeadline;
    std::lock_guard<std::mutex> guard(requests.lock);
    requests.loop_busy = forDeadline;
    if (!forDeadline) requests.loop_resting_since = Clock::now();
    requests.wake.notify_one();
}

void SetRetryAfterRefusedAudio(std::chrono::milliseconds wait) {
    std::lock_guard<std::mutex> guard(requests.lock);
    retry_after_refusal = wait;
}

void SetRestBeforeClosingAudio(std::chrono::milliseconds rest) {
    std::lock_guard<std::mutex> guard(requests.lock);
    rest_before_closing = rest;
    requests.wake.notify_one();
}

bool AudioDeviceOpen() {
    std::lock_guard<std::mutex> guard(requests.lock);
    return requests.device_open;
}

}  // namespace platform::sdl
