// The failure report shared by the fuzz targets and their runners.
#include <cstdio>
#include <cstdlib>

#include "fuzz_targets.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSALOOM_FUZZ_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TESSALOOM_FUZZ_ASAN 1
#endif
#ifdef TESSALOOM_FUZZ_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

char case_label[256] = "";
const uint8_t* case_data = nullptr;
size_t case_size = 0;

void PrintCase() {
    if (case_label[0] == 0) return;
    std::fprintf(stderr, "fuzz case: %s\n", case_label);
    if (FILE* out = std::fopen("fuzz-failure.bin", "wb")) {
        if (case_size > 0) std::fwrite(case_data, 1, case_size, out);
        std::fclose(out);
        std::fprintf(stderr, "fuzz case input written to fuzz-failure.bin (%zu bytes)\n", case_size);
    }
}

#ifdef TESSALOOM_FUZZ_ASAN
// A sanitizer report ends the process; the case it happened in goes last.
struct DeathReport {
    // This runs during static initialisation, so the callback is in place before a runner hands
    // over its first case.
    DeathReport() { __sanitizer_set_death_callback(PrintCase); }
} death_report;
#endif

}  // namespace

void SetFuzzCase(const char* label, const uint8_t* data, size_t size) {
    // The label is copied and cut to 255 characters, but the input is only pointed at, so its
    // bytes must stay alive until the next call replaces the pointer. An empty label means no case
    // is running and makes PrintCase return at once, which is how a runner clears a finished case.
    std::snprintf(case_label, sizeof case_label, "%s", label);
    case_data = data;
    case_size = size;
}

void FuzzCheck(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    PrintCase();
    std::abort();
}
