// Resources compiled into the executable: a table from (type, identifier) to
// bytes, generated at build time from files under resources/. Nothing reads
// loose resource files at run time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

// Resource types, named as strings: "BITMAP", "RCDATA", "WAVE", "1000"
// (the word filter), "FONT", "DIALOG", "MENU", "STRING", "ICON", "HTML".
struct ResourceEntry {
    std::string_view Type;
    int Id;
    std::span<const uint8_t> Bytes;
};

// The bytes of a resource, or an empty span when there is none. The bytes
// live as long as the program.
std::span<const uint8_t> FindResource(std::string_view type, int id);

// Every resource of the program (the generated table).
std::span<const ResourceEntry> AllResources();

// Tests may replace the table to simulate missing or damaged resources, and
// the web program to add the sounds it synthesises at start; an empty span
// restores the built-in table.
void OverrideResources(std::span<const ResourceEntry> table);

}  // namespace platform
