// Reading WAVE files: the game's own sounds, and damaged files refused.
#include <gtest/gtest.h>

#include <vector>

#include "platform/system/resources.h"
#include "platform/sound/wave_format.h"

namespace {

TEST(WaveFormat, ReadsTheGamesSounds) {
    for (int id = 190; id <= 194; ++id) {
        std::span<const uint8_t> file = platform::FindResource("WAVE", id);
        platform::WaveSound sound;
        ASSERT_TRUE(platform::ReadWave(file, sound)) << id;
        EXPECT_EQ(sound.Channels, 1);
        EXPECT_EQ(sound.SampleRate, 11025u);
        EXPECT_EQ(sound.BitsPerSample, 16);
        EXPECT_EQ(sound.Samples.data(), file.data() + 56);
        EXPECT_EQ(sound.Samples.size(), file.size() - 56);
    }
}

TEST(WaveFormat, RefusesDamagedFiles) {
    std::span<const uint8_t> good = platform::FindResource("WAVE", 191);
    std::vector<uint8_t> bytes(good.begin(), good.end());
    platform::WaveSound sound;

    // Cut anywhere inside the header or the data chunk's length.
    for (size_t size : {0u, 8u, 11u, 12u, 20u, 40u, 55u}) {
        EXPECT_FALSE(platform::ReadWave(std::span(bytes.data(), size), sound)) << size;
    }
    // A data chunk that claims more than the file holds.
    std::vector<uint8_t> longer = bytes;
    longer[52] = 0xFF;
    longer[53] = 0xFF;
    longer[54] = 0xFF;
    longer[55] = 0x7F;
    EXPECT_FALSE(platform::ReadWave(longer, sound));
    // Compressed data (format tag 2).
    std::vector<uint8_t> compressed = bytes;
    compressed[20] = 2;
    EXPECT_FALSE(platform::ReadWave(compressed, sound));
    // Not a WAVE file.
    std::vector<uint8_t> other = bytes;
    other[8] = 'X';
    EXPECT_FALSE(platform::ReadWave(other, sound));
    // The good file still reads.
    EXPECT_TRUE(platform::ReadWave(bytes, sound));
}

}  // namespace
