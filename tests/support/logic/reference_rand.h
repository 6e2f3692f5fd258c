// The handheld runtime's random stream written out a second time, so that the
// tests predict each draw without asking the generator they are checking.
#pragma once

#include <cstdint>

namespace fixture {

class ReferenceRand {
public:
    explicit ReferenceRand(uint32_t seed) : state_(seed) {}
    // 0..32767, from bits 16..30 of the next state.
    int Next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7FFF);
    }

private:
    uint32_t state_;
};

}  // namespace fixture
