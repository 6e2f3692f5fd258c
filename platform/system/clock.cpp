// Tick counter over the monotonic clock, replaceable by a backend.
#include "platform/system/clock.h"

#include <chrono>

namespace platform {
namespace {

uint32_t MonotonicTicks() {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<uint32_t>(ms);
}

TickSource current_source = MonotonicTicks;

}  // namespace

uint32_t TickCount() { return current_source(); }

void SetTickSource(TickSource source) { current_source = source ? source : MonotonicTicks; }

}  // namespace platform
