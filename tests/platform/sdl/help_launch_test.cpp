// The help page's URL, and starting the viewer without a shell and without
// waiting for it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sdl/help_launch.h"

namespace {

using platform::sdl::FileUrl;
using platform::sdl::StartDetached;

TEST(HelpLaunch, FileUrlEncodesThePathAndTheAnchor) {
    EXPECT_EQ(FileUrl("/usr/share/tessaloom/tessloom.htm", "overview"),
              "file:///usr/share/tessaloom/tessloom.htm#overview");
    // Slashes stay as separators while the space, %, ', ;, $ and both parentheses become %XX. The
    // literal % has to turn into %25, or a reader of the URL would take it as the start of an
    // escape.
    EXPECT_EQ(FileUrl("/opt/My Games/50%/t'x;$(rm).htm", "Main_Contents"),
              "file:///opt/My%20Games/50%25/t%27x%3B%24%28rm%29.htm#Main_Contents");
    EXPECT_EQ(FileUrl("/a/b.htm", ""), "file:///a/b.htm");
    // A # inside the anchor becomes %23, leaving the first # as the one separator between path and
    // anchor.
    EXPECT_EQ(FileUrl("/a/b.htm", "x y#z"), "file:///a/b.htm#x%20y%23z");
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // A relative path is resolved against the working directory. Both sides go through FileUrl so
    // that odd characters in that directory are encoded alike.
    EXPECT_EQ(FileUrl("rel.htm", "a").rfind(FileUrl(std::string(cwd) + "/rel.htm", "a"), 0), 0u);
}

// A stand-in viewer first in PATH writes the arguments it got, one a line.
TEST(HelpLaunch, StartsTheViewerWithOneArgumentAndNoShell) {
    char folder[] = "/tmp/tessaloom-viewer-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    std::string dir = folder;
    std::string out = dir + "/args";
    {
        // The inner block closes the stream, so the script is complete on disk before it is
        // started.
        std::ofstream script(dir + "/fake-viewer");
        // The arguments go to a .tmp file that is then renamed, so the polling loop below cannot
        // read a half-written list.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out << ".tmp'\n"
               << "mv '" << out << ".tmp' '" << out << "'\n";
    }
    chmod((dir + "/fake-viewer").c_str(), 0700);
    std::string saved_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir + ":" + saved_path).c_str(), 1);

    std::string url = "file:///x/y.htm#a b;$(touch " + dir + "/pwned)";
    EXPECT_TRUE(StartDetached("fake-viewer", url));
    setenv("PATH", saved_path.c_str(), 1);

    std::string got;
    // Nobody waits for the viewer, so its output is polled: 500 tries of 10 ms, about 5 seconds at
    // most.
    for (int i = 0; i < 500 && got.empty(); ++i) {
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        got = text.str();
        if (got.empty()) usleep(10000);
    }
    EXPECT_EQ(got, url + "\n");
    EXPECT_NE(access((dir + "/pwned").c_str(), F_OK), 0) << "the argument went through a shell";
    EXPECT_FALSE(StartDetached("tessaloom-no-such-viewer", url));
    EXPECT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);
}

}  // namespace
