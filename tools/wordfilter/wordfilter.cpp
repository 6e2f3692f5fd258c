// tessaloom-wordfilter: builds the game's word-filter resource from a word
// list, and shows the hashes and answers of single words.
#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_set>
#include <vector>

#include "dictionary/filter_image.h"
#include "dictionary/word_hash.h"
#include "dictionary/word_list_pack.h"

#ifndef TESSALOOM_BUILD_FILTER
// A relative path: unless the build defines its own, the last candidate of DefaultFilter is looked
// up in the current directory.
#define TESSALOOM_BUILD_FILTER "word_filter.bin"
#endif
#ifndef TESSALOOM_DATA_DIR
#define TESSALOOM_DATA_DIR "/usr/local/share/tessaloom"
#endif
#ifndef TESSALOOM_VERSION
#define TESSALOOM_VERSION "unknown"
#endif

namespace {

namespace fs = std::filesystem;

constexpr const char* FilterFileName = "word_filter.bin";

// Used by build, pack and hash alike when --bits is absent, so hash shows the bit positions of a
// default build.
constexpr uint32_t DefaultBits = 1040003;
// The measurement is seeded, so the rate it prints is the same on every build.
constexpr uint32_t ProbeSeed = 20240501;
// Only strings outside the list count towards this number, so a single pass moves the printed rate
// by one in a million.
constexpr int ProbeCount = 1000000;

constexpr const char* UsageText =
    "usage: tessaloom-wordfilter build LIST OUT [--bits=N]\n"
    "       tessaloom-wordfilter pack LIST OUT [--bits=N]\n"
    "       tessaloom-wordfilter hash WORD [--bits=N]\n"
    "       tessaloom-wordfilter lookup WORD [FILTER]\n"
    "       tessaloom-wordfilter --help | --version\n";

// Answers exit code 2, which main passes on for a bad command line; an unreadable or unwritable
// file gives 1 instead.
int Usage(const std::string& reason) {
    std::fprintf(stderr, "tessaloom-wordfilter: %s\n%s", reason.c_str(), UsageText);
    return 2;
}

// The filter a lookup asks without FILTER: the installed one beside the
// program (<prefix>/share/tessaloom, wherever the prefix was moved), the
// one of the configured prefix, else the build tree's.
std::string DefaultFilter() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    std::vector<fs::path> candidates;
    // Two parents up from the program: /opt/game/bin/tessaloom-wordfilter gives
    // /opt/game/share/tessaloom/word_filter.bin. Skipped when the link could not be read.
    if (!error) candidates.push_back(program.parent_path().parent_path() / "share" / "tessaloom" / FilterFileName);
    candidates.push_back(fs::path(TESSALOOM_DATA_DIR) / FilterFileName);
    candidates.push_back(TESSALOOM_BUILD_FILTER);
    for (const fs::path& candidate : candidates) {
        // The error_code overload does not throw, so a candidate that cannot be examined counts as
        // absent and the next one is tried.
        if (fs::exists(candidate, error)) return candidate.string();
    }
    // Nothing exists: the configured path is still returned, so that LookUp has a place to name in
    // its message.
    return (fs::path(TESSALOOM_DATA_DIR) / FilterFileName).string();
}

int Help() {
    std::printf("%s\n"
                "Builds the word filter of Tessaloom from a word list (one word a line) and\n"
                "asks it about single words.\n"
                "\n"
                "  build LIST OUT  write the filter of LIST to OUT, with its false-pass rate\n"
                "  pack LIST OUT   write LIST packed for the web page, which makes the same\n"
                "                  filter from it\n"
                "  hash WORD       the four hashes of WORD and their bits\n"
                "  lookup WORD     whether the filter passes WORD (yes or no)\n"
                "  --bits=N        the filter's size in bits (default %u)\n"
                "  --help          show this and exit\n"
                "  --version       show the version and exit\n"
                "\n"
                "FILTER is the installed filter unless given (now: %s).\n",
                UsageText, DefaultBits, DefaultFilter().c_str());
    return 0;
}

// The word as a lookup hashes it: its first 8 bytes, zero-terminated.
std::string LookUpForm(std::string_view word) { return std::string(word.substr(0, MaxLookUpLength)); }

// The pointer reaches into `s` and ends in a zero byte. It is valid only while `s` lives
// unchanged; a temporary passed here lasts until the end of the full expression, which is long
// enough for a call that uses it at once.
const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.c_str()); }

// Leaves `n` untouched on failure. The limits of a filter are not checked here but by Build and
// PackWordList; zero is refused because Hash divides by `n`.
bool ParseBits(const char* text, uint32_t& n) {
    char* end = nullptr;
    errno = 0;
    unsigned long value = std::strtoul(text, &end, 10);
    // `end` must have moved and must stand on the terminator: "abc" fails the first test,
    // "1040003x" the second. errno catches values too large for unsigned long, the last test those
    // too large for 32 bits.
    if (errno != 0 || end == text || *end != 0 || value == 0 || value > 0xFFFFFFFFul) return false;
    n = static_cast<uint32_t>(value);
    return true;
}

// Replaces what `out` held. An empty file is a success with no bytes; whether the contents are a
// filter is left to ReadFilterImage.
bool ReadFile(const char* path, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Says why on stderr when it fails.
bool WriteFile(const char* path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk may show only now. The stream is therefore tested
    // after the close, and that one test also covers a failed open or write.
    out.close();
    if (out) return true;
    std::fprintf(stderr, "tessaloom-wordfilter: cannot write %s\n", path);
    return false;
}

// One word a line; blank lines and a trailing carriage return are ignored.
bool ReadWordList(const char* path, std::vector<std::string>& words) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        // Stripped before the test for emptiness, so a line holding only a carriage return counts
        // as blank.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) words.push_back(line);
    }
    // Reaching the end of the file sets the fail and end flags but not the bad flag, so a normal
    // end is a success.
    return !in.bad();
}

// Each length is equally likely, whatever the number of strings of that length. The generator
// comes by reference because its state must advance from call to call; a copy would yield the same
// string every time.
std::string RandomLetters(std::mt19937& random) {
    std::uniform_int_distribution<int> length(3, MaxLookUpLength);
    std::uniform_int_distribution<int> letter('a', 'z');
    std::string s(static_cast<size_t>(length(random)), 'a');
    for (char& c : s) c = static_cast<char>(letter(random));
    return s;
}

int Build(const char* list_path, const char* out_path, uint32_t n) {
    if (n < MinFilterBits || n > MaxFilterBits) {
        std::fprintf(stderr, "tessaloom-wordfilter: N must be %u to %u\n", MinFilterBits, MaxFilterBits);
        return 2;
    }
    std::vector<std::string> words;
    if (!ReadWordList(list_path, words)) {
        std::fprintf(stderr, "tessaloom-wordfilter: cannot read %s\n", list_path);
        return 1;
    }
    // Four bytes for the bit count, then the array. The vector starts zeroed, so every bit is
    // clear before the first word is added.
    std::vector<uint8_t> image(4 + FilterArrayBytes(n));
    WriteBitCount(n, image.data());
    // A view into `image`, so adding words changes the very bytes that are written out. `image`
    // must not be resized while the view is in use.
    std::span<uint8_t> bits(image.data() + 4, FilterArrayBytes(n));
    std::unordered_set<std::string> listed;
    for (const std::string& word : words) {
        // Words that agree in their first 8 bytes become one entry: "basketball" and "basketballs"
        // both give "basketba" and count once in the printed total.
        std::string form = LookUpForm(word);
        AddWordToFilter(bits, n, Bytes(form));
        listed.insert(form);
    }

    // Written before the measurement, so a failed write ends the command without a million probes
    // or any figures.
    if (!WriteFile(out_path, image)) return 1;

    uint64_t set = 0;
    for (uint8_t byte : bits) set += static_cast<uint64_t>(__builtin_popcount(byte));
    FilterImage filter;
    ReadFilterImage(image, filter);
    std::mt19937 random(ProbeSeed);
    int probes = 0;
    int passed = 0;
    while (probes < ProbeCount) {
        std::string s = RandomLetters(random);
        // The probe is no longer than a lookup form, so it can be compared with the set directly.
        // Listed strings are drawn again without being counted, which makes every pass below a
        // false one.
        if (listed.count(s) != 0) continue;
        ++probes;
        if (FilterHasWord(filter, Bytes(s))) ++passed;
    }
    std::printf("%zu words, N = %u bits in %zu bytes, %llu bits set (%.1f%%)\n", listed.size(), n,
                bits.size(), static_cast<unsigned long long>(set), 100.0 * static_cast<double>(set) / n);
    // With 250 passes in 1000000 probes this prints "1 in 4000"; with no pass it prints "1 in 0"
    // rather than dividing by zero.
    std::printf("false positives: %d of %d random strings of 3 to 8 letters not in the list (1 in %.0f)\n",
                passed, probes, passed == 0 ? 0.0 : static_cast<double>(probes) / passed);
    return 0;
}

int Pack(const char* list_path, const char* out_path, uint32_t n) {
    std::vector<std::string> words;
    if (!ReadWordList(list_path, words)) {
        std::fprintf(stderr, "tessaloom-wordfilter: cannot read %s\n", list_path);
        return 1;
    }
    // Gets the words uncut, unlike Build, and reports refusal through an empty result, which
    // becomes exit code 2.
    const std::vector<uint8_t> packed = PackWordList(words, n);
    if (packed.empty()) {
        std::fprintf(stderr, "tessaloom-wordfilter: N must be %u to %u, and no word may hold a byte of %d or less\n",
                     MinFilterBits, MaxFilterBits, MaxLookUpLength);
        return 2;
    }
    return WriteFile(out_path, packed) ? 0 : 1;
}

int Hash(const char* word, uint32_t n) {
    WordHashes hashes = HashWord(Bytes(LookUpForm(word)));
    for (int i = 0; i < WordHashCount; ++i) {
        uint32_t h = hashes.Value[i];
        // The remainder is the bit's position in a filter of `n` bits: a hash of 0x00100000
        // (1048576) with the default 1040003 gives 8573.
        std::printf("%s 0x%08X %u\n", WordHashNames[i], h, h % n);
    }
    return 0;
}

int LookUp(const char* word, const char* filter_path) {
    std::vector<uint8_t> bytes;
    FilterImage filter;
    std::error_code error;
    // Opening a directory for reading can succeed on Linux, so the kind of file is checked first.
    if (!fs::is_regular_file(filter_path, error)) {
        std::fprintf(stderr, "tessaloom-wordfilter: no word filter at %s\n", filter_path);
        return 1;
    }
    if (!ReadFile(filter_path, bytes)) {
        std::fprintf(stderr, "tessaloom-wordfilter: cannot read %s\n", filter_path);
        return 1;
    }
    if (!ReadFilterImage(bytes, filter)) {
        std::fprintf(stderr, "tessaloom-wordfilter: %s is not a word filter\n", filter_path);
        return 1;
    }
    // Both answers end with exit code 0, so a script must read the output. "yes" may also be a
    // false pass, at about the rate Build prints.
    std::printf("%s\n", FilterHasWord(filter, Bytes(LookUpForm(word))) ? "yes" : "no");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Starting at 1000 keeps these codes apart from the characters getopt_long itself returns, ':'
    // and '?'.
    enum : int { BitsOption = 1000, HelpOption, VersionOption };
    static const option options[] = {
        {"bits", required_argument, nullptr, BitsOption},
        {"help", no_argument, nullptr, HelpOption},
        {"version", no_argument, nullptr, VersionOption},
        {nullptr, 0, nullptr, 0},
    };
    uint32_t n = DefaultBits;
    opterr = 0;  // the reasons are ours, on one line
    int code;
    // The leading colon makes a missing value come back as ':' instead of '?'. No short options
    // are defined.
    while ((code = getopt_long(argc, argv, ":", options, nullptr)) != -1) {
        switch (code) {
        case BitsOption:
            if (!ParseBits(optarg, n)) return Usage(std::string("--bits needs a number of bits, not ") + optarg);
            break;
        case HelpOption: return Help();
        case VersionOption: std::printf("tessaloom-wordfilter %s\n", TESSALOOM_VERSION); return 0;
        case ':': return Usage(std::string(argv[optind - 1]) + " needs a value");
        default:
            // `optopt` holds the letter of an unknown short option and 0 for an unknown long one.
            // For "--help=1" it holds 1001, outside the character range, so the whole argument is
            // shown instead.
            return Usage(optopt > 0 && optopt < 128 ? std::string("unknown option -") + char(optopt)
                                                    : "unknown option " + std::string(argv[optind - 1]));
        }
    }
    // getopt_long has moved the options ahead of the other arguments by now, so --bits may stand
    // before or after the command.
    const std::vector<const char*> args(argv + optind, argv + argc);
    if (args.empty()) return Usage("no command given");
    const std::string_view command = args[0];
    const size_t count = args.size() - 1;
    if (command == "build" && count == 2) return Build(args[1], args[2], n);
    if (command == "pack" && count == 2) return Pack(args[1], args[2], n);
    if (command == "hash" && count == 1) return Hash(args[1], n);
    if (command == "lookup" && (count == 1 || count == 2)) {
        // Kept in a named string because LookUp receives only a pointer into it.
        const std::string filter = count == 2 ? std::string(args[2]) : DefaultFilter();
        return LookUp(args[1], filter.c_str());
    }
    if (command != "build" && command != "hash" && command != "lookup") {
        return Usage("unknown command " + std::string(command));
    }
    return Usage("wrong number of arguments for " + std::string(command));
}
