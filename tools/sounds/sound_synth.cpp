// Synthesises the sound effects: notes of a bell-like sine or of noise under
// an envelope, mixed and written as a WAVE file. The web page runs it on the
// browser's maths; the browser test checks that it gives the build's bytes.
#include "sound_synth.h"

#include <cmath>
#include <cstddef>

namespace sounds {
namespace {

constexpr int SampleRate = 11025;
constexpr double Pi = 3.14159265358979323846;

struct Note {
    double start;     // seconds
    double length;    // seconds
    double frequency; // Hz; 0 for noise
    double volume;    // 0..1
};

struct Effect {
    int id;
    int samples;
    std::vector<Note> notes;
};

// Soft attack and exponential decay, so no effect clicks at its edges.
double Envelope(double t, double length) {
    if (t < 0 || t >= length) return 0;
    double attack = std::fmin(1.0, t / 0.005);
    double release = std::fmin(1.0, (length - t) / 0.02);
    return attack * release * std::exp(-3.0 * t / length);
}

std::vector<int16_t> Render(const Effect& effect) {
    std::vector<double> mix(effect.samples, 0.0);
    uint32_t noise = 12345;
    for (const Note& note : effect.notes) {
        for (int i = 0; i < effect.samples; ++i) {
            double t = static_cast<double>(i) / SampleRate - note.start;
            double env = Envelope(t, note.length);
            if (env == 0) continue;
            double value;
            if (note.frequency == 0) {
                noise = noise * 1103515245u + 12345u;
                value = ((noise >> 16) & 0x7FFF) / 16384.0 - 1.0;
            } else {
                // A sine with a little of its octave for a bell-like colour.
                value = std::sin(2 * Pi * note.frequency * t) + 0.3 * std::sin(4 * Pi * note.frequency * t);
                value /= 1.3;
            }
            mix[i] += note.volume * env * value;
        }
    }
    std::vector<int16_t> out(effect.samples);
    for (int i = 0; i < effect.samples; ++i) {
        double v = std::fmax(-1.0, std::fmin(1.0, mix[i]));
        out[i] = static_cast<int16_t>(std::lround(v * 30000));
    }
    return out;
}

void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void PutTag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

std::vector<uint8_t> WaveFile(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> b;
    uint32_t data_bytes = static_cast<uint32_t>(samples.size() * 2);
    b.reserve(56 + data_bytes);
    PutTag(b, "RIFF");
    Put32(b, 4 + (8 + 16) + (8 + 4) + (8 + data_bytes));
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);               // PCM
    Put16(b, 1);               // mono
    Put32(b, SampleRate);
    Put32(b, SampleRate * 2);  // bytes per second
    Put16(b, 2);               // block alignment
    Put16(b, 16);              // bits per sample
    PutTag(b, "fact");
    Put32(b, 4);
    Put32(b, static_cast<uint32_t>(samples.size()));
    PutTag(b, "data");
    Put32(b, data_bytes);
    for (int16_t s : samples) Put16(b, static_cast<uint16_t>(s));
    return b;
}


const Effect Effects[] = {
    // word accepted: two rising notes
    {190, 5517, {{0.0, 0.22, 784, 0.5}, {0.12, 0.38, 1175, 0.5}}},
    // word rejected: a short low double buzz
    {191, 2208, {{0.0, 0.2, 196, 0.6}, {0.0, 0.2, 208, 0.4}}},
    // blast: a burst of noise over a falling thud
    {192, 3951, {{0.0, 0.36, 0, 0.5}, {0.0, 0.3, 110, 0.5}}},
    // round won: a rising arpeggio
    {193, 6612, {{0.0, 0.2, 523, 0.45}, {0.1, 0.2, 659, 0.45}, {0.2, 0.2, 784, 0.45}, {0.3, 0.3, 1047, 0.5}}},
    // game over: three falling notes
    {194, 7798, {{0.0, 0.28, 392, 0.5}, {0.22, 0.28, 330, 0.5}, {0.44, 0.27, 262, 0.55}}},
};

}  // namespace

std::vector<uint8_t> SynthesizeEffect(int id) {
    for (const Effect& effect : Effects) {
        if (effect.id == id) return WaveFile(Render(effect));
    }
    return {};
}

}  // namespace sounds
