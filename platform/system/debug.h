// Debug output: one line of diagnostics to stderr. There is no log file.
#pragma once

namespace platform {

void DebugOutput(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace platform
