// tessaloom-soak: plays the real program headless, level by level, as a
// player who finds real words, and checks the rules after every event.
#include <getopt.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "programs/soak/soak_player.h"
#include "programs/soak/word_finder.h"

// Plays the game headless at one or more levels and reports how each run went. main reads the
// options, fills one WordTrie from SoakWordList and hands it to PlaySoak once for each chosen
// level, with the same event count and seed. The tally of each level goes to standard output. The
// exit status is 0 when no invariant broke, 1 when one did and 2 for bad arguments.
extern const char* const SoakWordList;

namespace {

constexpr const char* Usage =
    "usage: tessaloom-soak [--level easy|medium|hard|all] [--events N] [--seed S]\n";

// Indexed by the level numbers 0 to 2, so the order must match the numbers main assigns for
// --level.
const char* const LevelNames[] = {"easy", "medium", "hard"};

bool ParseNumber(const char* text, uint64_t max, uint64_t& out) {
    char* end = nullptr;
    // strtoull reports overflow through errno, which it does not clear itself. It also accepts a
    // minus sign and wraps the value, so a leading '-' is refused: -18446744073709551615 would
    // otherwise come out as 1.
    errno = 0;
    const unsigned long long value = std::strtoull(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || text[0] == '-' || value > max) return false;
    out = value;
    return true;
}

// Returns the exit status instead of exiting, so main can write return Fail(...).
int Fail(const std::string& why) {
    std::cerr << "tessaloom-soak: " << why << "\n" << Usage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> levels = {0, 1, 2};
    uint64_t events = 20000;
    uint64_t seed = 1;
    const option options[] = {
        {"level", required_argument, nullptr, 'l'}, {"events", required_argument, nullptr, 'e'},
        {"seed", required_argument, nullptr, 's'},  {"help", no_argument, nullptr, 'h'},
        {"version", no_argument, nullptr, 'V'},     {nullptr, 0, nullptr, 0},
    };
    opterr = 0;
    int c;
    while ((c = getopt_long(argc, argv, "", options, nullptr)) != -1) {
        switch (c) {
        case 'l': {
            const std::string_view name = optarg;
            if (name == "all") {
                levels = {0, 1, 2};
            } else if (name == "easy" || name == "medium" || name == "hard") {
                levels = {name == "easy" ? 0 : name == "medium" ? 1 : 2};
            } else {
                return Fail("--level takes easy, medium, hard or all");
            }
            break;
        }
        case 'e':
            // ParseNumber accepts 0, so a count of 0 has to be refused here.
            if (!ParseNumber(optarg, UINT64_MAX / 2, events) || events == 0) return Fail("--events takes a count above 0");
            break;
        case 's':
            // The limit makes the later cast of the seed to uint32_t lossless.
            if (!ParseNumber(optarg, UINT32_MAX, seed)) return Fail("--seed takes a number from 0 to 4294967295");
            break;
        case 'h':
            std::cout << Usage
                      << "Plays the game headless as a player who finds real words, for N input events a\n"
                         "level (default 20000), and checks the rules' invariants after every event.\n"
                         "Prints one line a level; exits 1 when an invariant broke.\n";
            return 0;
        case 'V':
            std::cout << "tessaloom-soak " << TESSALOOM_VERSION << "\n";
            return 0;
        default:
            return Fail(std::string("unexpected argument ") + argv[optind - 1]);
        }
    }
    if (optind < argc) return Fail(std::string("unexpected argument ") + argv[optind]);

    WordTrie words;
    AddWordList(words, SoakWordList);
    bool broken = false;
    for (int level : levels) {
        SoakRun run;
        run.Level = level;
        run.Events = events;
        run.Seed = static_cast<uint32_t>(seed);
        const SoakTally t = PlaySoak(run, words, std::cerr);
        std::cout << "level " << LevelNames[level] << ": rounds won " << t.RoundsWon << ", highest round "
                  << t.HighestRound << ", words " << t.Words << ", games " << t.Games << ", invariant breaks "
                  << t.InvariantBreaks << std::endl;
        // A level with breaks does not stop the remaining ones; it is only remembered for the exit
        // status.
        broken = broken || t.InvariantBreaks != 0;
    }
    return broken ? 1 : 0;
}
