// WAVE resources played through Web Audio: a new sound stops the one playing;
// a waiting sound holds the program (yielding to the browser) until its end.
#include "platform/web/web_sound.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include "platform/sound/sound.h"
#include "platform/sound/wave_format.h"

namespace platform::web {
namespace {

// Answers the sound's length in milliseconds, or -1 when nothing plays.
EM_JS(int, PlayOnPage, (int id, const uint8_t* samples, int bytes, int rate, int channels, int bits),
      { return TessaloomPage.playSound(id, HEAPU8.subarray(samples, samples + bytes), rate, channels, bits); });

void PlayInPage(int resourceId, std::span<const uint8_t> wav, bool wait) {
    WaveSound sound;
    if (!ReadWave(wav, sound)) return;
    const int length = PlayOnPage(resourceId, sound.Samples.data(), static_cast<int>(sound.Samples.size()),
                                  static_cast<int>(sound.SampleRate), sound.Channels, sound.BitsPerSample);
    if (wait && length > 0) emscripten_sleep(static_cast<unsigned>(length));
}

}  // namespace

void InstallWebSound() { SetSoundSink(PlayInPage); }

}  // namespace platform::web
