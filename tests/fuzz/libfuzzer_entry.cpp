// The libFuzzer entry of one fuzz program: TESSALOOM_FUZZ_TARGET names the
// target function (tests/fuzz/CMakeLists.txt builds one program per target).
#include <cstddef>
#include <cstdint>

#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetFuzzCase("libFuzzer input", data, size);
    TESSALOOM_FUZZ_TARGET(data, size);
    return 0;
}
