// The five sound effects' synthesiser: each effect's RIFF WAVE bytes (PCM,
// mono, 11025 Hz, 16-bit, with a fact chunk), of a fixed length. The build
// writes them as the WAVE resources (tessaloom-make-sounds); the web page
// makes the same bytes at start instead of downloading them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace sounds {

// The effects' resource ids: word accepted, word rejected, blast, round
// won, game over.
inline constexpr std::array<int, 5> EffectIds = {190, 191, 192, 193, 194};

// The WAVE file of effect `id`; empty for an id that is not an effect's.
std::vector<uint8_t> SynthesizeEffect(int id);

}  // namespace sounds
