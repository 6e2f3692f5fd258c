// The desktop's sound output where no sound device can be had: no sound
// server to reach and no sound card, SDL free to probe every driver it
// knows. The game plays on silently and says so in one line at most, and
// takes a device that comes later.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/audio_output.h"
#include "platform/sdl/desktop_backend.h"
#include "platform/sound/sound.h"

namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
public:
    void Set(const char* name, const char* value) {
        Keep(name);
        setenv(name, value, 1);
    }
    void Unset(const char* name) {
        Keep(name);
        unsetenv(name);
    }
    ~ScopedEnvironment() {
        for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                unsetenv(it->first.c_str());
            }
        }
    }

private:
    void Keep(const char* name) {
        const char* old = std::getenv(name);
        kept_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> kept_;
};

// The lines written on stderr (the file descriptor, as alsa-lib writes)
// while it lives.
class StderrCapture {
public:
    StderrCapture() {
        std::fflush(stderr);
        saved_ = dup(2);
        file_ = std::tmpfile();
        dup2(fileno(file_), 2);
    }
    ~StderrCapture() { Restore(); }
    std::vector<std::string> Lines() {
        Restore();
        std::vector<std::string> lines;
        std::rewind(file_);
        char line[1024];
        while (std::fgets(line, sizeof line, file_) != nullptr) lines.emplace_back(line);
        return lines;
    }

private:
    void Restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        saved_ = -1;
    }
    int saved_ = -1;
    std::FILE* file_ = nullptr;
};

TEST(AudioWithoutDevice, TheGamePlaysOnSilentlyAndSaysSoInOneLineAtMost) {
    char runtime[] = "/tmp/tessaloom-nosound-XXXXXX";
    ASSERT_NE(mkdtemp(runtime), nullptr);
    ScopedEnvironment environment;
    environment.Unset("SDL_AUDIODRIVER");  // every driver SDL tries by itself
    environment.Set("XDG_RUNTIME_DIR", runtime);
    environment.Set("PULSE_SERVER", "unix:/nonexistent/tessaloom/native");
    environment.Set("PIPEWIRE_REMOTE", "tessaloom-no-such-remote");
    environment.Set("ALSA_CARD", "TessaloomNoSuchCard");  // even where the machine has a card

    std::vector<std::string> lines;
    {
        StderrCapture capture;
        ASSERT_TRUE(platform::InstallDesktopBackend("Tessaloom test"));
        EXPECT_TRUE(platform::PlaySoundResource(190, false));
        // A waiting sound with no device to wait on returns.
        EXPECT_TRUE(platform::PlaySoundResource(194, true));
        EXPECT_TRUE(platform::PlaySoundResource(191, true));
        EXPECT_FALSE(platform::sdl::AudioDeviceOpen());
        platform::UninstallDesktopBackend();
        lines = capture.Lines();
    }
    rmdir(runtime);
    std::string all;
    for (const std::string& line : lines) all += line;
    ASSERT_LE(lines.size(), 1u) << all;
    if (!lines.empty()) {
        EXPECT_NE(lines[0].find("sound"), std::string::npos) << all;
    }
}

// A device that comes after the game started: SDL's disk driver, refused
// while its file's folder is missing, stands for the driver SDL chose first
// (ALSA with no card, say); the dummy driver for a sound server that came up
// later, which only a fresh choice of driver finds.
TEST(AudioDeviceLater, ADeviceThatComesLaterGivesTheGameItsSoundBack) {
    char folder[] = "/tmp/tessaloom-latersound-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string output = std::string(folder) + "/missing/sound.raw";
    ScopedEnvironment environment;
    environment.Set("SDL_AUDIODRIVER", "disk");
    environment.Set("SDL_DISKAUDIOFILE", output.c_str());

    std::vector<std::string> lines;
    bool openBeforeRetry = true;
    bool openAfterRetry = false;
    {
        StderrCapture capture;
        platform::sdl::SetRetryAfterRefusedAudio(std::chrono::hours(1));
        ASSERT_TRUE(platform::InstallDesktopBackend("Tessaloom test"));
        EXPECT_TRUE(platform::PlaySoundResource(190, true));
        environment.Set("SDL_AUDIODRIVER", "dummy");
        // Not asked again before the retry is due.
        EXPECT_TRUE(platform::PlaySoundResource(191, true));
        openBeforeRetry = platform::sdl::AudioDeviceOpen();

        // A sound nobody waits for asks again first, and plays.
        platform::sdl::SetRetryAfterRefusedAudio(std::chrono::milliseconds(0));
        EXPECT_TRUE(platform::PlaySoundResource(190, false));
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!platform::sdl::AudioDeviceOpen() && std::chrono::steady_clock::now() < giveUp) usleep(1000);
        openAfterRetry = platform::sdl::AudioDeviceOpen();
        EXPECT_TRUE(platform::PlaySoundResource(194, true));
        platform::UninstallDesktopBackend();
        platform::sdl::SetRetryAfterRefusedAudio(std::chrono::seconds(10));
        lines = capture.Lines();
    }
    rmdir(folder);
    EXPECT_FALSE(openBeforeRetry);
    EXPECT_TRUE(openAfterRetry);

    // The program's own lines (the disk driver says what it is, too).
    std::string all;
    std::vector<std::string> own;
    for (const std::string& line : lines) {
        all += line;
        if (line.rfind("tessaloom: ", 0) == 0) own.push_back(line);
    }
    ASSERT_EQ(own.size(), 2u) << all;
    EXPECT_EQ(own[0].rfind("tessaloom: no sound device (", 0), 0u) << all;
    EXPECT_EQ(own[1], "tessaloom: sound device found; playing with sound\n");
}

}  // namespace
