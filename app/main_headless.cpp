// The headless driver's program entry: plays a script on the headless backend.
#include <cstdio>

int main(int argc, char** argv) {
    (void)argv;
    if (argc < 2) {
        std::fputs("usage: tessaloom-headless [--store DIR] [--clock MS] SCRIPT\n", stderr);
        return 2;
    }
    return 0;
}
