// Runs every fuzz target (tests/fuzz/) over its kept corpus and over seeded
// mutations of valid inputs (thousands for the parsers, a few dozen whole
// games for the records), so CI covers them without a fuzzing engine. TESSALOOM_FUZZ_SEED=N replays one seed; a failure prints
// the seed and case and writes the input to fuzz-failure.bin.
// TESSALOOM_FUZZ_SEEDS_OUT=DIR writes the valid inputs to DIR/NAME/, the
// starting corpus for a libFuzzer run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/system/resources.h"
#include "tests/fuzz/fuzz_targets.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Target = void (*)(const uint8_t*, size_t);

// Both overloads copy, so an input can be changed without touching the literal or resource it came
// from.
Bytes Of(std::string_view text) { return Bytes(text.begin(), text.end()); }
Bytes Of(std::span<const uint8_t> bytes) { return Bytes(bytes.begin(), bytes.end()); }

// The kept inputs of one target, in name order.
std::vector<Bytes> Corpus(const char* name) {
    const std::filesystem::path folder = std::filesystem::path(TESSALOOM_SOURCE_DIR) / "tests/fuzz/corpus" / name;
    std::vector<std::filesystem::path> files;
    // A target without a corpus folder has no kept inputs, which is no error here.
    if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory order is unspecified. Mutate picks inputs by index, so without the sort one seed
    // could give different mutations on two machines.
    std::sort(files.begin(), files.end());
    std::vector<Bytes> out;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        out.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return out;
}

uint32_t RunSeed() {
    const char* text = std::getenv("TESSALOOM_FUZZ_SEED");
    // The fixed default makes ordinary runs repeatable. Text that is no number gives seed 0, as
    // strtoul returns 0 for it.
    return text != nullptr ? static_cast<uint32_t>(std::strtoul(text, nullptr, 10)) : 20261222u;
}

// Calls the target on an exact-size copy, so a read one byte past the
// input is a sanitizer report.
void RunOne(Target target, const Bytes& input, const std::string& label) {
    // An empty input still gets one byte, so there is a buffer to own; the target is then given a
    // null pointer and size 0.
    std::unique_ptr<uint8_t[]> copy(new uint8_t[input.size() == 0 ? 1 : input.size()]);
    if (!input.empty()) std::memcpy(copy.get(), input.data(), input.size());
    // Set before the call, so that a failure inside the target can be reported with its label and
    // bytes.
    SetFuzzCase(label.c_str(), copy.get(), input.size());
    target(input.empty() ? nullptr : copy.get(), input.size());
    // Cleared while the copy is still alive, because its pointer dangles once this function
    // returns.
    SetFuzzCase("", nullptr, 0);
}

// Byte-level mutations in the manner of a fuzzing engine: bit flips, odd
// values over bytes and aligned words, cuts, repeats, pieces of another
// valid input and the target's own tokens.
Bytes Mutate(const std::vector<Bytes>& valid, const std::vector<std::string>& tokens, std::mt19937& rng) {
    // Gives an index from 0 to n - 1, and 0 for n = 0 to avoid a division by zero. That 0 is no
    // valid index into an empty list, so callers check for emptiness themselves.
    auto below = [&rng](size_t n) { return n == 0 ? size_t{0} : static_cast<size_t>(rng() % n); };
    // The list must not be empty; RunSuite asserts this before its first mutation.
    Bytes b = valid[below(valid.size())];
    static const uint32_t odd[] = {0, 1, 2, 7, 8, 9, 0x7F, 0x80, 0xFF, 0x100, 0x7FFF, 0x8000, 0xFFFF,
                                   0x10000, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu, 0xFFFFFFFEu, 24, 200};
    // One to four changes are stacked, each working on the bytes and the size the last one left.
    const int rounds = 1 + static_cast<int>(below(4));
    for (int r = 0; r < rounds; ++r) {
        // May equal the size, so the inserting cases can also append. Cases that read or erase at
        // a place need a real index and check or draw their own.
        const size_t at = below(b.size() + 1);
        switch (below(9)) {
        case 0:
            if (!b.empty()) b[below(b.size())] ^= static_cast<uint8_t>(1u << below(8));
            break;
        case 1:
            if (!b.empty()) b[below(b.size())] = static_cast<uint8_t>(rng());
            break;
        case 2: {  // an odd value over an aligned word of 1, 2 or 4 bytes
            const size_t width = size_t{1} << below(3);
            if (b.size() < width) break;
            // Rounding down to a multiple of the width keeps the word inside: with 10 bytes and
            // width 4 the draw is 0 to 6, so the word starts at 0 or 4 and ends by byte 8.
            const size_t pos = below(b.size() - width + 1) / width * width;
            const uint32_t v = odd[below(std::size(odd))];
            // Writes the low byte first and drops what does not fit: 0x100 over two bytes is 00
            // 01, and 0x10000 over two bytes is plain zero.
            for (size_t i = 0; i < width; ++i) b[pos + i] = static_cast<uint8_t>(v >> (8 * i));
            break;
        }
        case 3:
            // Only ever shortens, as the place is at most the size; a place at the end leaves the
            // input whole.
            b.resize(at);
            break;
        case 4:
            // Takes out 1 to 16 bytes, fewer when the input ends sooner.
            if (at < b.size()) b.erase(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(std::min(b.size(), at + 1 + below(16))));
            break;
        case 5:
            for (size_t n = 1 + below(8); n > 0; --n) b.insert(b.begin() + static_cast<long>(at), static_cast<uint8_t>(rng()));
            break;
        case 6: {  // repeat a piece
            if (b.empty()) break;
            const size_t from = below(b.size());
            // The piece is 1 to 64 bytes long and stops at the end of the input.
            const size_t n = 1 + below(std::min<size_t>(64, b.size() - from));
            // Copied out first, because a vector may not insert a range of its own elements.
            Bytes piece(b.begin() + static_cast<long>(from), b.begin() + static_cast<long>(from + n));
            b.insert(b.begin() + static_cast<long>(at), piece.begin(), piece.end());
            break;
        }
        case 7: {  // a piece of another valid input, over the same place
            const Bytes& other = valid[below(valid.size())];
            if (other.empty() || b.empty()) break;
            // Start and length are bounded by the shorter of the two inputs, so the copy stays
            // inside both and the size does not change. The other input may be the same one, and
            // then little or nothing changes.
            const size_t from = below(std::min(other.size(), b.size()));
            const size_t n = 1 + below(std::min<size_t>(256, std::min(other.size(), b.size()) - from));
            std::copy_n(other.begin() + static_cast<long>(from), n, b.begin() + static_cast<long>(from));
            break;
        }
        // Without tokens this round changes nothing, so a suite that gives none runs some inputs
        // unmutated.
        default:
            if (!tokens.empty()) {
                const std::string& t = tokens[below(tokens.size())];
                b.insert(b.begin() + static_cast<long>(at), t.begin(), t.end());
            }
            break;
        }
    }
    return b;
}

// One target with its settings. The name does more than label failures: it picks the corpus
// folder, names the folder for written seeds and enters the random seed, so renaming a suite also
// changes its mutations.
struct FuzzSuite {
    const char* Name;
    Target Run;
    int Mutations;
    std::vector<std::string> Tokens;
};

// The corpus, then `Mutations` mutations of the valid inputs and the corpus.
void RunSuite(const FuzzSuite& suite, std::vector<Bytes> valid) {
    // Written before the corpus joins the list, so the folder receives the valid inputs and not
    // copies of the kept files.
    if (const char* out = std::getenv("TESSALOOM_FUZZ_SEEDS_OUT")) {
        const std::filesystem::path folder = std::filesystem::path(out) / suite.Name;
        std::filesystem::create_directories(folder);
        for (size_t i = 0; i < valid.size(); ++i) {
            std::ofstream file(folder / ("valid-" + std::to_string(i)), std::ios::binary);
            file.write(reinterpret_cast<const char*>(valid[i].data()), static_cast<std::streamsize>(valid[i].size()));
        }
    }
    const std::vector<Bytes> kept = Corpus(suite.Name);
    for (size_t i = 0; i < kept.size(); ++i)
        RunOne(suite.Run, kept[i], std::string(suite.Name) + " corpus file " + std::to_string(i));
    for (const Bytes& v : valid) RunOne(suite.Run, v, std::string(suite.Name) + " valid input");
    // From here on the kept inputs are raw material for mutations too, both as the start and as
    // the source of pieces.
    valid.insert(valid.end(), kept.begin(), kept.end());
    // Mutate takes an element without checking, so an empty list has to stop the suite here.
    ASSERT_FALSE(valid.empty());
    const uint32_t seed = RunSeed();
    // Mixing in the name gives suites different mutations from one seed. The value of std::hash is
    // up to the standard library, so a seed replays reliably only with the same one.
    std::mt19937 rng(seed ^ static_cast<uint32_t>(std::hash<std::string>{}(suite.Name)));
    for (int i = 0; i < suite.Mutations; ++i) {
        // One generator runs through the whole loop, so mutation 500 depends on the 499 draws
        // before it. A replay must therefore run from the start, with the same valid inputs,
        // corpus and tokens.
        const Bytes input = Mutate(valid, suite.Tokens, rng);
        RunOne(suite.Run, input,
               std::string(suite.Name) + " TESSALOOM_FUZZ_SEED=" + std::to_string(seed) + " mutation " + std::to_string(i));
    }
}

// Low byte first, as BMP fields are stored; bits above the sixteenth are dropped, which lets Put32
// pass its whole value for the low half.
void Put16(Bytes& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(Bytes& b, uint32_t v) {
    Put16(b, v);
    Put16(b, v >> 16);
}

// A small BMP of any depth, with or without the file header.
Bytes MakeBmp(int width, int height, int bpp, bool topDown, bool fileHeader) {
    // Depths up to 8 bits index a colour table of 2, 16 or 256 entries; deeper pixels hold their
    // colour themselves and have none.
    const uint32_t colours = bpp <= 8 ? (1u << bpp) : 0;
    // BMP rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, which round up to 4
    // words, so 16 bytes.
    const size_t rowBytes = ((static_cast<size_t>(width) * static_cast<size_t>(bpp) + 31) / 32) * 4;
    // Pixels follow the headers and the table: at 1 bit with a file header that is 14 + 40 + 2 * 4
    // = 62.
    const uint32_t bitsAt = (fileHeader ? 14 : 0) + 40 + colours * 4;
    Bytes b;
    if (fileHeader) {
        b.push_back('B');
        b.push_back('M');
        Put32(b, static_cast<uint32_t>(bitsAt + rowBytes * static_cast<size_t>(height)));
        Put32(b, 0);
        Put32(b, bitsAt);
    }
    Put32(b, 40);
    Put32(b, static_cast<uint32_t>(width));
    // A negative height marks rows stored from the top down; as unsigned, -2 is stored as
    // 0xFFFFFFFE.
    Put32(b, static_cast<uint32_t>(topDown ? -height : height));
    Put16(b, 1);
    Put16(b, static_cast<uint32_t>(bpp));
    Put32(b, 0);
    Put32(b, static_cast<uint32_t>(rowBytes * static_cast<size_t>(height)));
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, colours);
    Put32(b, 0);
    for (uint32_t i = 0; i < colours; ++i) Put32(b, i * 0x010203u);
    for (size_t i = 0; i < rowBytes * static_cast<size_t>(height); ++i) b.push_back(static_cast<uint8_t>(i * 37));
    return b;
}

// Mixes in what a line reader must cope with: a carriage return before the newline, comments after
// a command, an empty line and a two-byte character. The doubled backslashes are for C++, so the
// script itself holds Line\none with a backslash and an n.
const char* const SampleScript =
    "# a sample of every command\n"
    "tap 12 300\npress 230 310 # on the bar\nwait 700\nmenu 201\nanswer yes\nanswer ok\ndone\n"
    "type Ann # and Bob\nselect 112 2\ndeactivate\nactivate\r\nsize 320 240\ncancelmode\n"
    "char \xC3\xA9\nwheel -3\nclose help\nshot out/a.png\nclient c.png\nexpect box Line\\none \\\\\nexpect dialog 160\n"
    "expect none\nquit\n\n";

TEST(FuzzCorpus, BitmapDecoding) {
    std::vector<Bytes> valid;
    // Numbers in this range that have no bitmap come back empty and are passed over.
    for (int id = 100; id <= 110; ++id) {
        const std::span<const uint8_t> r = platform::FindResource("BITMAP", id);
        if (!r.empty()) valid.push_back(Of(r));
    }
    // Each depth is made twice, bottom-up with the file header and top-down without it, so both
    // layouts are mutated.
    for (int bpp : {1, 4, 8, 24, 32}) {
        valid.push_back(MakeBmp(5, 3, bpp, false, true));
        valid.push_back(MakeBmp(9, 2, bpp, true, false));
    }
    // The second token has an explicit length because it contains zero bytes: it is 40, the header
    // size, low byte first. The last is 0x7FFFFFFF, the largest signed 32-bit value.
    RunSuite({"bitmap", FuzzBitmap, 4000, {"BM", std::string("\x28\0\0\0", 4), "\xff\xff\xff\x7f"}}, valid);
}

TEST(FuzzCorpus, WordFilterImage) {
    std::vector<Bytes> valid;
    const std::span<const uint8_t> filter = platform::FindResource("1000", 106);
    if (!filter.empty()) valid.push_back(Of(filter));
    // A filter of 100000 bits takes 12500 bytes after its count. The fill value gives a mix of set
    // and clear bits.
    Bytes smallest(4 + (100000 + 7) / 8, 0x5A);
    smallest[0] = 0, smallest[1] = 0x01, smallest[2] = 0x86, smallest[3] = 0xA0;  // 100000 bits
    valid.push_back(smallest);
    RunSuite({"word_filter", FuzzWordFilter, 300, {}}, valid);
}

TEST(FuzzCorpus, MenuResources) {
    // The program's own bar in the target's layout.
    const std::span<const uint8_t> bar = platform::FindResource("RCDATA", 220);
    // The size is stored in a single byte below, so 256 would turn into 0.
    ASSERT_LT(bar.size(), 256u);
    Bytes whole{static_cast<uint8_t>(bar.size())};
    whole.insert(whole.end(), bar.begin(), bar.end());
    // The menu follows the bar directly, and a zero byte goes before each of the two string
    // tables.
    for (const auto& [type, id] : {std::pair{"MENU", 220}, {"STRING", 221}, {"STRING", 222}}) {
        if (type != std::string("MENU")) whole.push_back(0);
        const std::span<const uint8_t> r = platform::FindResource(type, id);
        whole.insert(whole.end(), r.begin(), r.end());
    }
    std::vector<Bytes> valid{whole, Of(bar), Of(platform::FindResource("MENU", 220))};
    // The last tokens cut characters short: \xF0\x9F is the first half of a four-byte UTF-8
    // character and \xE2 a lead byte alone.
    RunSuite({"menu", FuzzMenuResource, 4000, {"popup ", "separator", "\n", "#", "201 ", "\xC3\xA9", "\xF0\x9F", "\xE2"}},
             valid);
}

TEST(FuzzCorpus, DialogTemplates) {
    std::vector<Bytes> valid;
    for (int id : {110, 120, 150, 160}) {
        const std::span<const uint8_t> r = platform::FindResource("DIALOG", id);
        if (!r.empty()) valid.push_back(Of(r));
    }
    ASSERT_FALSE(valid.empty());
    RunSuite({"dialog", FuzzDialogTemplate, 5000,
              {"\n", "\"", "\\", "#", " -", " 99999999999", " 0", "static ", "edit ", "button ", "dropdown ",
               "tab ", "listview ", "icon ", "inputpref ", " report", " hidden", " ownerdrawfixed", "caption \"",
               "font 8 \"", "\xC3", "\xF0\x9F\x98\x80"}},
             valid);
}

TEST(FuzzCorpus, ScriptLines) {
    // 2147483648 is one more than a signed 32-bit number holds. \xED\xA0\x80 would encode a
    // surrogate, which UTF-8 does not allow.
    RunSuite({"script", FuzzScriptLines, 4000,
              {"\n", "#", " ", "\t", "\r", "-", "+", "2147483648", "\\", "\\n", "tap ", "char ", "expect box ",
               "answer ", "\xC3", "\xF0\x9F\x98\x80", "\xED\xA0\x80"}},
             {Of(SampleScript)});
}

TEST(FuzzCorpus, DailyRecords) {
    // The token 02-29 is a date in leap years alone. The first input is a progress, the second
    // three kept days in a row across a year's end, so counting the streak has to cross a month
    // and a year.
    RunSuite({"daily", FuzzDailyRecords, 4000,
              {"\n", " ", "-", "+", "2147483648", "4294967296", "02-29", "Easy", "Medium", "Hard"}},
             {Of("2027-01-02 17 7\n"),
              Of("2026-12-31 Medium 3 412 17 7\n2027-01-01 Easy 1 0 0 0\n2027-01-02 Hard 2 99 4 5\n")});
}

// The clock starts at the largest 32-bit value, so the wait that follows takes it past the wrap.
const char* const SampleReplay =
    "tessaloom-replay 1\n# every line of a replay\nclock 4294967295\ndaily 2027-01-02\ngame AAEC/4A=\n"
    "preferences empty\nwait 700\npress 12 300\ndown -5 7\nmove 6 8\nlift 6 8\nkey 9 shift ctrl alt\n"
    "type Ann \xC3\xA9 # \xF0\x9F\x98\x80\nhelp\nwheel -3\ndeactivate\r\nactivate\n\nquit\n";

TEST(FuzzCorpus, ReplayReader) {
    // The zero byte needs its explicit length; as a plain literal it would be an empty token.
    RunSuite({"replay", FuzzReplayReader, 4000,
              {"\n", "#", " ", "\t", "\r", "-", "=", "2147483648", "4294967296", "none", "empty", "shot ",
               "press ", "key ", "type ", "game ", "\xC3", "\xF0\x9F\x98\x80", "\xED\xA0\x80", std::string("\0", 1)}},
             {Of(SampleReplay)});
}

TEST(FuzzCorpus, HelpPages) {
    std::ifstream in(std::filesystem::path(TESSALOOM_SOURCE_DIR) / "resources/help/tessloom.htm", std::ios::binary);
    const Bytes page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A page that cannot be opened reads as empty, so this also catches a missing file.
    ASSERT_FALSE(page.empty());
    // Beside the real page stand two short ones with nested lists, attributes without quotes, a
    // paragraph left open and a less-than sign inside a script.
    const std::vector<Bytes> valid{
        page,
        Of("<ol><li>one<ol><li>two</li></ol></li></ol><p id=x>&amp;&#65;&#x42;<br><a href=#x>go</a>"),
        Of("<title>T</title><script>if (a < b) {}</script><!-- c --><h3 name='n'><i>it</i> <b>bo</b></h3>"),
    };
    RunSuite({"help_page", FuzzHelpPage, 3000,
              {"<", ">", "</", "<!--", "-->", "&", ";", "&#", "&#x", "<li>", "<ul>", "<ol>", "</ul>", "<h1>", "<p>",
               "<a href=\"#", "\"", " id=", "<script>", "<br>", "\xC3\xA9", "\xE2\x80", "\xFF"}},
             valid);
}

// Whole scripts: the ones ctest plays, and one that plays into a round by
// taps and keys, through every dialog and box, pictures included.
TEST(FuzzCorpus, WholeScripts) {
    std::vector<Bytes> valid;
    const std::filesystem::path scripts = std::filesystem::path(TESSALOOM_SOURCE_DIR) / "tests/scripts";
    for (const auto& entry : std::filesystem::directory_iterator(scripts)) {
        if (entry.path().extension() != ".script") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        valid.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Sorted by content, since the directory gives no fixed order and mutations pick by index. The
    // two scripts added afterwards keep their places at the end.
    std::sort(valid.begin(), valid.end());
    valid.push_back(Of("tap 100 100\ntap 100 100\nwait 700\ntap 30 40\ntap 54 40\ntap 54 64\ntap 54 64\n"
                       "keys ate\\n\nwait 2000\nkeys \\b\\e xq\nshot s.png\nclient c.png\ntap 120 220\n"
                       "menu 204\nselect 161 2\ndone\nmenu 202\nselect 112 0\nselect 116 1\ndone\nanswer yes\n"
                       "key 112\nanswer ok\nmenu 201\nanswer no\ndeactivate\nactivate\nwait 130000\nexpect none\n"));
    valid.push_back(Of(SampleScript));
    // The token menu 20 lacks its last digit on purpose of form: inserted before a digit, it makes
    // a command such as menu 201.
    RunSuite({"script_run", FuzzScriptRun, 100,
              {"\n", "tap ", "press ", "wait ", "menu 20", "answer yes\n", "answer ok\n", "done\n", "keys ",
               "key 112\n", "key 27\n", "key 9 shift\n", "select 112 ", "deactivate\n", "activate\n", "quit\n",
               "size 320 240\n", "expect none\n", "shot /", "\\n", "\\e", " 99999999"}},
             valid);
}

TEST(FuzzCorpus, StoredRecords) {
    // Valid stores: the records as saved after a start with the defaults and
    // random play, and after a game that double-tapped rows away, saved
    // with its last blast still clearing; on a clock near its start and on
    // one about to wrap.
    auto tap = [](Bytes& events, int x, int y) {
        // Scales a screen point to one byte per axis, with 1 added to make up for rounding down: x
        // = 100 becomes 107, and 107 * 240 / 256 is 100 again, where 106 would give 99.
        events.insert(events.end(), {0, static_cast<uint8_t>(x * 256 / 240 + 1), static_cast<uint8_t>(y * 256 / 268 + 1)});
    };
    auto wait = [](Bytes& events, uint8_t frames) { events.insert(events.end(), {4, frames, 0}); };
    Bytes blasts;
    tap(blasts, 100, 100);
    wait(blasts, 50);
    tap(blasts, 100, 100);
    wait(blasts, 50);
    for (int i = 0; i < 6; ++i) {
        // Walks over the columns 0, 5, 1, 6, 2, 7 and the rows 7, 6, 5, 4, 7, 6, aiming at the
        // middle of squares 24 wide: the second point is 132, 156.
        const int x = 12 + 24 * (i * 5 % 9), y = 12 + 24 * (7 - i % 4);
        tap(blasts, x, y);
        tap(blasts, x, y);
        // The waits grow from 40 to 160 frames, which still fits a byte. None follows the last
        // pair of taps, so the game is saved in mid-blast.
        if (i < 5) wait(blasts, static_cast<uint8_t>(40 + 30 * i));
    }
    std::vector<Bytes> valid;
    // The second clock is 7296 short of the 32-bit wrap. Adding 12345 below carries it over, to
    // 5049, so one store starts before the wrap and one after it.
    for (uint32_t clock : {0u, 4294960000u}) {
        valid.push_back(RecordsSeedAfterPlay(blasts, clock));
        valid.push_back(RecordsSeedAfterPlay({}, clock + 12345));
    }
    RunSuite({"records", FuzzRecords, 30, {}}, valid);
}

// Each opening of the modal fuzz target with a few events, among them the
// help request in a dialog and a press on the dialog beside its box.
TEST(FuzzCorpus, ModalLoops) {
    constexpr uint8_t HelpKey = 13, EscapeKey = 1, TabKey = 2, F10Key = 14, AltOKey = 16;
    std::vector<Bytes> valid;
    // The first byte is the opening, so the seven openings share the same two lists of events,
    // fourteen inputs together.
    for (uint8_t opening = 0; opening < 7; ++opening) {
        valid.push_back({opening, 0, HelpKey, 0, 3, 19, 68, 4, 0, 0, 0, TabKey, 0, 0, EscapeKey, 0});
        valid.push_back({opening, 0, F10Key, 0, 0, 7, 0, 0, AltOKey, 0, 4, 1, 0, 9, 2, 0, 6, 4, 0, 8, 0, 0});
    }
    RunSuite({"modal", FuzzModalLoops, 60, {}}, valid);
}

// Boards of every kind of layout with random keys, taps and waits.
TEST(FuzzCorpus, KeyboardPlay) {
    // Seeded apart from TESSALOOM_FUZZ_SEED, so the valid inputs stay the same whatever seed the
    // mutations use.
    std::mt19937 rng(31);
    std::vector<Bytes> valid;
    for (int n = 0; n < 4; ++n) {
        Bytes input{static_cast<uint8_t>(n)};
        // The first two inputs draw from 14 values and the others from 4, which makes equal
        // neighbours far more common. With the leading byte and the 80 events an input is 153
        // bytes.
        for (int i = 0; i < 72; ++i) input.push_back(static_cast<uint8_t>(rng() % (n < 2 ? 14 : 4)));
        for (int e = 0; e < 80; ++e) input.push_back(static_cast<uint8_t>(rng()));
        valid.push_back(input);
    }
    RunSuite({"keyboard_play", FuzzKeyboardPlay, 60, {}}, valid);
}

}  // namespace
