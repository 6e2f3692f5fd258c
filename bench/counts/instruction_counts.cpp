// What bench/report runs under callgrind to count the instructions of one
// piece of the running game: only the calls of the Counted... functions are
// collected (--collect-atstart=no --toggle-collect='Counted*'), and the
// program says how many pieces it ran, so the count divides by it.
//
//   tessaloom-counts frame WORDS    clearing-animation frames of WORDS words
//   tessaloom-counts repaint COUNT  full repaints of the main window
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/support/game_session.h"

__attribute__((noinline)) void CountedFrame(GameSession& session) { session.RunFrame(); }
__attribute__((noinline)) void CountedRepaint(GameSession& session) { session.Repaint(); }

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "frame") != 0 && std::strcmp(argv[1], "repaint") != 0)) {
        std::fprintf(stderr, "usage: tessaloom-counts frame WORDS | repaint COUNT\n");
        return 2;
    }
    const int count = std::atoi(argv[2]);
    GameSession session;
    if (!session.Ready()) {
        std::fprintf(stderr, "tessaloom-counts: the game did not start\n");
        return 1;
    }
    long pieces = 0;
    if (std::strcmp(argv[1], "frame") == 0) {
        for (int word = 0; word < count; ++word) {
            session.ClearWord();
            while (session.Animating()) {
                CountedFrame(session);
                ++pieces;
            }
        }
    } else {
        for (; pieces < count; ++pieces) CountedRepaint(session);
    }
    std::printf("%s %ld\n", argv[1], pieces);
    return 0;
}
