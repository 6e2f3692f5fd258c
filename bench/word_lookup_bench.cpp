// The word filter's lookup next to a std::unordered_set<std::string> of the
// same words, over the same 65,536 mixed queries: time per lookup (each
// iteration is one lookup), allocations in the timed loop, and the bytes each
// structure holds. Counters: `allocations`; `bytes` (the structure measured);
// `filter_bytes` (the filter image and the hashes' tables) and `set_bytes`
// (the set), in both benchmarks, so one run gives the ratio; `found` (share
// of queries answered yes).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "allocation_count.h"
#include "dictionary/word_filter.h"
#include "dictionary/word_hash.h"
#include "platform/system/resources.h"

namespace {

constexpr size_t QueryCount = 65536;  // a power of two: the index wraps by a mask

// What malloc really holds for a block: its usable size plus the chunk header
// that precedes it.
uint64_t HeapBytes(const void* p) { return malloc_usable_size(const_cast<void*>(p)) + sizeof(size_t); }

// Bytes the hash set's allocations hold right now (nodes and bucket array).
uint64_t set_heap_bytes = 0;

template <typename T>
struct CountingAllocator {
    using value_type = T;
    CountingAllocator() = default;
    template <typename U>
    CountingAllocator(const CountingAllocator<U>&) {}
    T* allocate(size_t n) {
        T* p = std::allocator<T>().allocate(n);
        set_heap_bytes += HeapBytes(p);
        return p;
    }
    void deallocate(T* p, size_t n) {
        set_heap_bytes -= HeapBytes(p);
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

// Half listed words, half random strings of 3 to 8 letters a-z, in a fixed
// order.
const std::vector<std::string>& Queries() {
    static const std::vector<std::string> queries = [] {
        std::vector<std::string> words = ListedWords();
        std::mt19937 random(7);
        std::vector<std::string> out;
        for (size_t i = 0; i < QueryCount; ++i) {
            if (i % 2 == 0) {
                out.push_back(words[random() % words.size()]);
            } else {
                std::string s(3 + random() % 6, 'a');
                for (char& c : s) c = static_cast<char>('a' + random() % 26);
                out.push_back(s);
            }
        }
        return out;
    }();
    return queries;
}

// The set of all listed words, and every byte it holds: the object, its
// allocations, and the heap buffers of strings too long for their own storage
// (none for words of up to 8 letters with today's library, but counted).
struct MeasuredSet {
    WordSet Set;
    uint64_t Bytes = 0;
};

const MeasuredSet& ListedSet() {
    static const MeasuredSet* measured = [] {
        std::vector<std::string> words = ListedWords();
        uint64_t before = set_heap_bytes;
        auto* m = new MeasuredSet;
        m->Set.insert(words.begin(), words.end());
        m->Bytes = sizeof(WordSet) + (set_heap_bytes - before);
        for (const std::string& w : m->Set) {
            const char* inside = reinterpret_cast<const char*>(&w);
            if (w.data() < inside || w.data() >= inside + sizeof(std::string)) m->Bytes += HeapBytes(w.data());
        }
        return m;
    }();
    return *measured;
}

uint64_t FilterBytes() { return platform::FindResource("1000", 106).size() + sizeof(HashTables); }

void ReportSizes(benchmark::State& state, uint64_t own_bytes, uint64_t allocations, uint64_t found) {
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["bytes"] = static_cast<double>(own_bytes);
    state.counters["filter_bytes"] = static_cast<double>(FilterBytes());
    state.counters["set_bytes"] = static_cast<double>(ListedSet().Bytes);
    state.counters["found"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}

void BM_LookUpWord(benchmark::State& state) {
    // The queries as the game passes them: zero-terminated UTF-16, side by side.
    const std::vector<std::string>& queries = Queries();
    std::vector<std::array<char16_t, 9>> wide(queries.size());
    for (size_t i = 0; i < queries.size(); ++i) std::copy(queries[i].begin(), queries[i].end(), wide[i].begin());
    if (!LoadWordFilter()) state.SkipWithError("no word filter");
    size_t i = 0;
    uint64_t found = 0;
    uint64_t allocations_before = AllocationCount();
    for (auto _ : state) {
        found += LookUpWord(wide[i].data());
        i = (i + 1) & (QueryCount - 1);
    }
    ReportSizes(state, FilterBytes(), AllocationCount() - allocations_before, found);
}
BENCHMARK(BM_LookUpWord)->Repetitions(5)->DisplayAggregatesOnly(true);

void BM_UnorderedSetFind(benchmark::State& state) {
    const std::vector<std::string>& queries = Queries();
    const WordSet& set = ListedSet().Set;
    size_t i = 0;
    uint64_t found = 0;
    uint64_t allocations_before = AllocationCount();
    for (auto _ : state) {
        found += set.count(queries[i]);
        i = (i + 1) & (QueryCount - 1);
    }
    ReportSizes(state, ListedSet().Bytes, AllocationCount() - allocations_before, found);
}
BENCHMARK(BM_UnorderedSetFind)->Repetitions(5)->DisplayAggregatesOnly(true);

}  // namespace
