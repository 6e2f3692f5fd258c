// The web page's start screen tool: a shot written again as a palette PNG
// with the fewest bits a pixel, the same pixels, and one line for a picture
// it cannot take.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/image/png_read.h"

namespace {

const std::string Tool = TESSALOOM_BINARY_DIR "/tools/start_screen/tessaloom-start-screen";

std::vector<uint8_t> Rgba(int width, int height, int colours) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < width * height; ++i) {
        const int c = (i / 7) % colours;  // runs of 7, as a screen has runs
        rgba.insert(rgba.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(200 - c % 100), 255});
    }
    return rgba;
}

void WriteRgbaPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(width);
    png.height = png_uint_32(height);
    png.format = PNG_FORMAT_RGBA;
    ASSERT_TRUE(png_image_write_to_file(&png, path.c_str(), 0, rgba.data(), 0, nullptr));
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The tool's exit status and what it wrote to stderr.
int RunTool(const std::string& in, const std::string& out, std::string& errors) {
    const std::string command = "'" + Tool + "' '" + in + "' '" + out + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) errors += buffer;
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class StartScreenTool : public testing::Test {
protected:
    std::string folder = testing::TempDir() + "start_screen_tool." + std::to_string(getpid());
    void SetUp() override { ASSERT_EQ(system(("mkdir -p '" + folder + "'").c_str()), 0); }
    void TearDown() override { [[maybe_unused]] int ignored = system(("rm -rf '" + folder + "'").c_str()); }
};

TEST_F(StartScreenTool, WritesTheSamePixelsAsAPaletteOfTheFewestBits) {
    // Colours to bits a pixel, as PNG allows them: 1, 2, 4 or 8.
    const struct {
        int colours, depth;
    } cases[] = {{1, 1}, {2, 1}, {3, 2}, {5, 4}, {16, 4}, {17, 8}, {256, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colours);
        const std::vector<uint8_t> rgba = Rgba(240, 320, c.colours);
        WriteRgbaPng(folder + "/shot.png", 240, 320, rgba);
        std::string errors;
        ASSERT_EQ(RunTool(folder + "/shot.png", folder + "/small.png", errors), 0) << errors;
        const std::vector<uint8_t> small = ReadBytes(folder + "/small.png");
        // IHDR: the bit depth at byte 24, the colour type (3, palette) at 25.
        ASSERT_GT(small.size(), 26u);
        EXPECT_EQ(small[24], c.depth);
        EXPECT_EQ(small[25], 3);
        platform::RgbaImage image;
        ASSERT_TRUE(platform::ReadPng(small, 1024, image));
        EXPECT_EQ(image.Width, 240);
        EXPECT_EQ(image.Height, 320);
        EXPECT_TRUE(image.Pixels == rgba);
    }
    // What it is for: a screen of few colours comes out smaller.
    EXPECT_LT(ReadBytes(folder + "/small.png").size(), ReadBytes(folder + "/shot.png").size());
}

TEST_F(StartScreenTool, APictureItCannotTakeIsOneLineAndAFailure) {
    WriteRgbaPng(folder + "/many.png", 240, 320, Rgba(240, 320, 257));
    std::ofstream(folder + "/text.png") << "not a picture";
    for (const char* name : {"many.png", "text.png", "missing.png"}) {
        SCOPED_TRACE(name);
        std::string errors;
        EXPECT_EQ(RunTool(folder + "/" + name, folder + "/out.png", errors), 1);
        EXPECT_EQ(errors.rfind("tessaloom-start-screen: ", 0), 0u) << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    }
}

}  // namespace
