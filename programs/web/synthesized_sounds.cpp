// The web page's resource table: the built-in one and the synthesised sounds.
#include "programs/web/synthesized_sounds.h"

#include <cstdint>
#include <vector>

#include "platform/system/resources.h"
#include "tools/sounds/sound_synth.h"

namespace {

// Both live as long as the program, as resources do.
std::vector<std::vector<uint8_t>> sound_files;
std::vector<platform::ResourceEntry> table;

}  // namespace

void InstallSynthesizedSounds() {
    const std::span<const platform::ResourceEntry> builtIn = platform::AllResources();
    table.assign(builtIn.begin(), builtIn.end());
    sound_files.clear();
    sound_files.reserve(sounds::EffectIds.size());
    for (int id : sounds::EffectIds) {
        sound_files.push_back(sounds::SynthesizeEffect(id));
        table.push_back({"WAVE", id, sound_files.back()});
    }
    platform::OverrideResources(table);
}
