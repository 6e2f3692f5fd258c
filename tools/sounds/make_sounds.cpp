// Build-time tool: writes the five sound effects (sound_synth.h) as RIFF
// WAVE files.
// Usage: tessaloom-make-sounds OUTDIR   (writes sound190.wav .. sound194.wav)
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "sound_synth.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tessaloom-make-sounds OUTDIR\n");
        return 2;
    }
    for (int id : sounds::EffectIds) {
        const std::vector<uint8_t> bytes = sounds::SynthesizeEffect(id);
        const std::string path = std::string(argv[1]) + "/sound" + std::to_string(id) + ".wav";
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
