// The web page's resource table: the built-in one with its packed fonts
// unpacked, the word filter made from its packed list, and the synthesised
// sounds.
#include "programs/web/page_resources.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "dictionary/word_list_pack.h"
#include "platform/system/resources.h"
#include "platform/text/font_pack.h"
#include "platform/web/web_backend.h"
#include "tools/sounds/sound_synth.h"

namespace {

// All live as long as the program, as resources do.
std::vector<std::vector<uint8_t>> made_files;
std::vector<platform::ResourceEntry> table;

std::span<const uint8_t> Keep(std::vector<uint8_t> bytes) {
    made_files.push_back(std::move(bytes));
    return made_files.back();
}

// The table keeps its place (its room was reserved): the fonts read from it
// stay where they are.
void AddSynthesizedSounds() {
    for (int id : sounds::EffectIds) table.push_back({"WAVE", id, Keep(sounds::SynthesizeEffect(id))});
    platform::OverrideResources(table);
}

}  // namespace

void InstallPageResources() {
    const std::span<const platform::ResourceEntry> builtIn = platform::AllResources();
    // Room for everything from the start: nothing moves, so the spans stay valid.
    made_files.clear();
    made_files.reserve(builtIn.size() + sounds::EffectIds.size());
    table.clear();
    table.reserve(builtIn.size() + sounds::EffectIds.size());
    for (const platform::ResourceEntry& entry : builtIn) {
        // A packed font that does not unpack is left out, as a damaged font is.
        if (entry.Type == "FONT" && platform::font_pack::IsPacked(entry.Bytes)) {
            std::vector<uint8_t> baked = platform::font_pack::UnpackFont(entry.Bytes);
            if (!baked.empty()) table.push_back({entry.Type, entry.Id, Keep(std::move(baked))});
            continue;
        }
        // A damaged list is left out: the game then runs without a filter,
        // as without the resource.
        if (entry.Type == "1000" && IsPackedWordList(entry.Bytes)) {
            std::vector<uint8_t> filter = FilterOfPackedWordList(entry.Bytes);
            if (!filter.empty()) table.push_back({entry.Type, entry.Id, Keep(std::move(filter))});
            continue;
        }
        table.push_back(entry);
    }
    platform::OverrideResources(table);
    platform::RunWhenFirstIdle(AddSynthesizedSounds);
}
