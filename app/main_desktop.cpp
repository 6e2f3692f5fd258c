// Desktop program entry.
#include <cstdio>

// Prints a notice and exits with 0, opening no window.
int main() {
    std::puts("Tessaloom: the game window is not built yet; this build carries the game's foundations only.");
    return 0;
}
