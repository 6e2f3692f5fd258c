// The word filter shipped as its word list, for a download: a filter's bits
// are near their entropy, but the sorted list they are made from, each word
// written as what it changes of the word before, compresses to three
// quarters of them. The web page ships the list so and makes the filter
// from it at start, the same bytes the build's tool writes.
//
// The packed form: the magic "TLWP", the filter's bit count N big-endian,
// then the words in order, each as one byte D (0 to MaxLookUpLength: how
// many bytes of the word before to drop from its end) and the bytes it then
// appends (each above MaxLookUpLength, so the next D is plain), at least one.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

constexpr char PackedWordListMagic[4] = {'T', 'L', 'W', 'P'};

// True when `bytes` begin as a packed word list.
bool IsPackedWordList(std::span<const uint8_t> bytes);

// The packed form of the words' lookup forms (their first MaxLookUpLength
// bytes), sorted and without repeats, for a filter of n bits; empty when n
// is out of range or a word is empty or holds a byte of MaxLookUpLength or
// less.
std::vector<uint8_t> PackWordList(std::span<const std::string> words, uint32_t n);

// The stored filter (as ReadFilterImage reads it) of a packed word list;
// empty when the list is damaged: a bad magic or bit count, a drop longer
// than the word before, a word that appends nothing or grows past
// MaxLookUpLength.
std::vector<uint8_t> FilterOfPackedWordList(std::span<const uint8_t> packed);
