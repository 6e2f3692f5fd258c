// Sound effects: which resource plays, when, and whether the call waits.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "dialogs/sound_effects.h"
#include "platform/system/resources.h"
#include "platform/sound/sound.h"
#include "state/records.h"

namespace {

// Checks which resource each sound index plays and whether the call waits, then the format of the
// wave resources themselves. RecordSound takes the place of the sound output and adds each call to
// the shared list played, which the fixture empties before each test. The resource test reads the
// bytes directly and needs no fixture.
struct Played {
    int id;
    bool wait;
};
std::vector<Played> played;

void RecordSound(int id, std::span<const uint8_t>, bool wait) { played.push_back({id, wait}); }

class SoundEffects : public ::testing::Test {
protected:
    void SetUp() override {
        played.clear();
        platform::SetSoundSink(RecordSound);
        Prefs.SoundOn = 1;
    }
    // Takes the recorder out again, so sounds played by later tests in the same process are not
    // recorded here.
    void TearDown() override { platform::SetSoundSink(nullptr); }
};

TEST_F(SoundEffects, EachIndexPlaysItsResourceAndOnlyGameOverWaits) {
    for (int index = 0; index <= 4; ++index) PlaySoundEffect(index);
    ASSERT_EQ(played.size(), 5u);
    for (int index = 0; index <= 4; ++index) {
        EXPECT_EQ(played[index].id, 190 + index);
        EXPECT_EQ(played[index].wait, index == 4);
    }
}

TEST_F(SoundEffects, SilentWhenSoundIsOffOrIndexOutOfRange) {
    // -1 and 5 lie just outside the valid range of 0 to 4.
    PlaySoundEffect(-1);
    PlaySoundEffect(5);
    Prefs.SoundOn = 0;
    for (int index = 0; index <= 4; ++index) PlaySoundEffect(index);
    EXPECT_TRUE(played.empty());
    Prefs.SoundOn = 7;  // any value other than 0 counts as on
    PlaySoundEffect(0);
    EXPECT_EQ(played.size(), 1u);
}

uint32_t Read32(std::span<const uint8_t> b, size_t at) {
    // Bytes are little-endian. The top byte is made unsigned before the shift, since a value of
    // 0x80 or more shifted by 24 would reach the sign bit of an int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t Read16(std::span<const uint8_t> b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }

TEST(SoundResources, AreMonoPcmWavesOfTheGivenLengths) {
    struct Case {
        int id;
        uint32_t file_size;
        uint32_t samples;
    };
    // Each file is a 56-byte header and two bytes per sample: 56 + 5517 * 2 = 11090.
    const Case cases[] = {{190, 11090, 5517}, {191, 4472, 2208}, {192, 7958, 3951}, {193, 13280, 6612}, {194, 15652, 7798}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::span<const uint8_t> wav = platform::FindResource("WAVE", c.id);
        ASSERT_EQ(wav.size(), c.file_size);
        EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
        // The RIFF size leaves out its own four bytes and the four of the tag before it.
        EXPECT_EQ(Read32(wav, 4), c.file_size - 8);
        EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
        EXPECT_EQ(Read32(wav, 16), 16u);
        EXPECT_EQ(Read16(wav, 20), 1);  // PCM
        EXPECT_EQ(Read16(wav, 22), 1);  // mono
        EXPECT_EQ(Read32(wav, 24), 11025u);
        EXPECT_EQ(Read32(wav, 28), 22050u);
        EXPECT_EQ(Read16(wav, 32), 2);
        EXPECT_EQ(Read16(wav, 34), 16);
        EXPECT_EQ(std::memcmp(wav.data() + 36, "fact", 4), 0);
        EXPECT_EQ(Read32(wav, 44), c.samples);
        EXPECT_EQ(std::memcmp(wav.data() + 48, "data", 4), 0);
        EXPECT_EQ(Read32(wav, 52), c.samples * 2);
        // Not silence: some sample is loud.
        int loudest = 0;
        // Samples start after the header, and the i + 1 test keeps the two-byte read inside the
        // data.
        for (size_t i = 56; i + 1 < wav.size(); i += 2) {
            int s = static_cast<int16_t>(Read16(wav, i));
            loudest = std::max(loudest, std::abs(s));
        }
        EXPECT_GT(loudest, 5000);
    }
}

}  // namespace
