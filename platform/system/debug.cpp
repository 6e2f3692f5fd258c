// Debug output to stderr.
#include "platform/system/debug.h"

#include <cstdarg>
#include <cstdio>

namespace platform {

void DebugOutput(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fflush(stderr);
}

}  // namespace platform
