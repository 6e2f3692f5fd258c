// RIFF WAVE reading, chunk by chunk, never past the end of the file.
#include "platform/sound/wave_format.h"

#include <cstring>

namespace platform {
namespace {

// Walks the chunks after the 12-byte RIFF header, collecting the format and the sample span in a
// local record. The caller's record is written only after both were found and their values passed
// the range checks.
uint32_t Read32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace

bool ReadWave(std::span<const uint8_t> file, WaveSound& sound) {
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 || std::memcmp(file.data() + 8, "WAVE", 4) != 0)
        return false;
    bool have_format = false;
    bool have_data = false;
    WaveSound found{};
    size_t at = 12;
    // `at` never exceeds the file size here, so the unsigned subtraction cannot wrap.
    while (file.size() - at >= 8) {
        const uint8_t* chunk = file.data() + at;
        const uint32_t length = Read32(chunk + 4);
        if (length > file.size() - at - 8) return false;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // Sixteen bytes of content cover the reads below, the last of which ends at chunk +
            // 24.
            if (length < 16 || Read16(chunk + 8) != 1) return false;  // PCM only
            found.Channels = Read16(chunk + 10);
            found.SampleRate = Read32(chunk + 12);
            found.BitsPerSample = Read16(chunk + 22);
            have_format = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            found.Samples = file.subspan(at + 8, length);
            have_data = true;
        }
        at += 8 + static_cast<size_t>(length) + (length & 1);  // chunks are padded to even lengths
        // A final chunk of odd length may lack its pad byte, which puts `at` one past the end.
        if (at > file.size()) break;
    }
    if (!have_format || !have_data) return false;
    if (found.Channels < 1 || found.Channels > 2) return false;
    if (found.BitsPerSample != 8 && found.BitsPerSample != 16) return false;
    if (found.SampleRate < 1000 || found.SampleRate > 192000) return false;
    sound = found;
    return true;
}

}  // namespace platform
