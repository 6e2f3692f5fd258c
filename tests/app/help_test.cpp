// Where the desktop program finds its help page: beside an installed
// program under any prefix, or in the build tree it was built in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/help.h"

namespace {

namespace fs = std::filesystem;

class HelpFolderNearTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "/help_near_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override { fs::remove_all(root_); }

    void Page(const fs::path& folder) {
        fs::create_directories(folder);
        std::ofstream(folder / "tessloom.htm") << "<p>help</p>";
    }

    fs::path root_;
};

TEST_F(HelpFolderNearTest, FindsThePageOfAPrefixOrOfTheBuildTree) {
    // Installed under a prefix (the package's /usr alike), wherever it was moved.
    Page(root_ / "moved/prefix/share/tessaloom");
    EXPECT_EQ(HelpFolderNear((root_ / "moved/prefix/bin/tessaloom").string()),
              (root_ / "moved/prefix/share/tessaloom").string());
    // Run from the build tree: the page the build copied.
    Page(root_ / "build/share/tessaloom");
    EXPECT_EQ(HelpFolderNear((root_ / "build/programs/desktop/tessaloom").string()),
              (root_ / "build/share/tessaloom").string());
    // Neither: the configured folder stays in charge.
    EXPECT_EQ(HelpFolderNear((root_ / "elsewhere/bin/tessaloom").string()), "");
    // A folder of the page's name is no page.
    fs::create_directories(root_ / "odd/share/tessaloom/tessloom.htm");
    EXPECT_EQ(HelpFolderNear((root_ / "odd/bin/tessaloom").string()), "");
}

TEST_F(HelpFolderNearTest, ThePrefixBesideTheProgramComesFirst) {
    Page(root_ / "tree/share/tessaloom");
    Page(root_ / "tree/prefix/share/tessaloom");
    EXPECT_EQ(HelpFolderNear((root_ / "tree/prefix/bin/tessaloom").string()),
              (root_ / "tree/prefix/share/tessaloom").string());
}

}  // namespace
