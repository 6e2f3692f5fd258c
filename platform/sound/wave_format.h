// Reading a RIFF WAVE file in memory: its PCM format and its samples, for a
// backend that plays sounds. Damaged or unsupported files are refused.
#pragma once

#include <cstdint>
#include <span>

namespace platform {

struct WaveSound {
    uint16_t Channels;
    uint32_t SampleRate;
    uint16_t BitsPerSample;
    std::span<const uint8_t> Samples;  // the data chunk, inside the file
};

// True for uncompressed PCM of 8 or 16 bits with 1 or 2 channels, with every
// chunk inside the file; `sound` then points into `file`.
bool ReadWave(std::span<const uint8_t> file, WaveSound& sound);

}  // namespace platform
