// The word filter's lookup next to a hash set of the same words: time per
// lookup, and memory (the filter's bytes against the set's allocations).
#include <benchmark/benchmark.h>

#include <fstream>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "allocation_count.h"
#include "dictionary/word_filter.h"
#include "platform/system/resources.h"

namespace {

// Bytes the hash set allocates (nodes and buckets).
uint64_t set_bytes = 0;

template <typename T>
struct CountingAllocator {
    using value_type = T;
    CountingAllocator() = default;
    template <typename U>
    CountingAllocator(const CountingAllocator<U>&) {}
    T* allocate(size_t n) {
        set_bytes += n * sizeof(T);
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, size_t n) {
        set_bytes -= n * sizeof(T);
        std::allocator<T>().deallocate(p, n);
    }
    template <typename U>
    bool operator==(const CountingAllocator<U>&) const { return true; }
};

using WordSet = std::unordered_set<std::string, std::hash<std::string>, std::equal_to<std::string>,
                                   CountingAllocator<std::string>>;

std::vector<std::string> ListedWords() {
    std::vector<std::string> words;
    std::ifstream in(TESSALOOM_SOURCE_DIR "/resources/words/words.txt");
    for (std::string w; std::getline(in, w);) words.push_back(w);
    return words;
}

// Half listed words, half random strings of 3 to 8 letters, in a fixed order.
std::vector<std::string> Queries(const std::vector<std::string>& words) {
    std::mt19937 random(7);
    std::vector<std::string> queries;
    for (int i = 0; i < 4096; ++i) {
        if (i % 2 == 0) {
            queries.push_back(words[random() % words.size()]);
        } else {
            std::string s(3 + random() % 6, 'a');
            for (char& c : s) c = static_cast<char>('a' + random() % 26);
            queries.push_back(s);
        }
    }
    return queries;
}

void BM_LookUpWord(benchmark::State& state) {
    static const std::vector<std::string> queries = Queries(ListedWords());
    std::vector<std::u16string> wide;
    for (const std::string& q : queries) wide.emplace_back(q.begin(), q.end());
    if (!LoadWordFilter()) state.SkipWithError("no word filter");
    size_t i = 0;
    uint64_t found = 0;
    uint64_t allocations_before = AllocationCount();
    for (auto _ : state) {
        found += LookUpWord(wide[i].c_str());
        i = (i + 1) % wide.size();
    }
    state.counters["allocations"] = static_cast<double>(AllocationCount() - allocations_before);
    state.counters["memory_bytes"] = static_cast<double>(platform::FindResource("1000", 106).size());
    state.counters["found"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LookUpWord);

void BM_UnorderedSetFind(benchmark::State& state) {
    static const std::vector<std::string> words = ListedWords();
    static const std::vector<std::string> queries = Queries(words);
    uint64_t bytes_before = set_bytes;
    WordSet set(words.begin(), words.end());
    uint64_t bytes = set_bytes - bytes_before;
    size_t i = 0;
    uint64_t found = 0;
    uint64_t allocations_before = AllocationCount();
    for (auto _ : state) {
        found += set.count(queries[i]);
        i = (i + 1) % queries.size();
    }
    state.counters["allocations"] = static_cast<double>(AllocationCount() - allocations_before);
    state.counters["memory_bytes"] = static_cast<double>(bytes);
    state.counters["found"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UnorderedSetFind);

}  // namespace
