// The menu bar's resources: the program's own bar, menu and strings, and
// damaged resources refused without reading past their bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/system/resources.h"
#include "platform/shell/shell_menu_resource.h"

namespace {

// Checks the parts a menu bar is built from: a binary bar of 16-bit words, read by
// ParseMenuBarWords, and a line-based menu text, read by ParseMenuText. LoadMenuBar joins the two
// with the button strings, so the tests first pin down the bytes and the loaded result of bar 220,
// then feed the parsers and the loader input they must refuse. The resource table is shared, so a
// test that overrides it ends the override itself.
std::span<const uint8_t> Bytes(const char* text) {
    return {reinterpret_cast<const uint8_t*>(text), std::strlen(text)};
}

TEST(MenuBarResource, IsTheSixteenWordsOfTheShellFormat) {
    const std::span<const uint8_t> bytes = platform::FindResource("RCDATA", 220);
    ASSERT_EQ(bytes.size(), 32u);
    // Words are stored low byte first. After the menu id and the button count come seven words for
    // each button, so two buttons take 2 + 2 * 7 = 16 words, or 32 bytes.
    const uint16_t expected[16] = {220, 2, 0xFFFE, 221, 4, 0x18, 221, 0, 0, 0xFFFE, 222, 4, 0x18, 222, 0, 1};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(bytes[2 * i] | (bytes[2 * i + 1] << 8), expected[i]) << "word " << i;
    }
}

TEST(MenuBarResource, LoadsButtonsAndPopupsOfMenu220) {
    platform::MenuBarDescription bar;
    ASSERT_TRUE(platform::LoadMenuBar(220, bar));
    EXPECT_EQ(bar.MenuId, 220);
    ASSERT_EQ(bar.ButtonCount, 2);
    EXPECT_EQ(std::u16string(bar.Buttons[0].Text), u"Options");
    EXPECT_EQ(bar.Buttons[0].Command, 221);
    // The image word 0xFFFE is read as signed: 65534 - 65536 = -2.
    EXPECT_EQ(bar.Buttons[0].Image, -2);
    EXPECT_EQ(bar.Buttons[0].PopupIndex, 0);
    EXPECT_EQ(std::u16string(bar.Buttons[1].Text), u"Info");
    EXPECT_EQ(bar.Buttons[1].PopupIndex, 1);

    struct Row {
        int Popup;
        uint16_t Command;
        const char16_t* Text;
    };
    const Row rows[] = {{0, 201, u"New Game"}, {0, 202, u"Game Settings"}, {0, 204, u"High Scores"},
                        {0, 0, nullptr},       {0, 208, u"Exit"},          {1, 207, u"How to Play"},
                        {1, 200, u"About Tessaloom"}};
    ASSERT_EQ(bar.PopupMenu.PopupCount, 2);
    EXPECT_EQ(bar.PopupMenu.Popups[0].ItemCount, 5);
    EXPECT_EQ(bar.PopupMenu.Popups[1].ItemCount, 2);
    // One cursor per pop-up: a row's place among the rows of its own pop-up is the item index it
    // is compared with, so Exit, the fifth row of pop-up 0, is checked against Items[4].
    int index[2] = {0, 0};
    for (const Row& row : rows) {
        const platform::MenuItemRecord& item = bar.PopupMenu.Popups[row.Popup].Items[index[row.Popup]++];
        if (!row.Text) {
            EXPECT_TRUE(item.Separator);
            continue;
        }
        EXPECT_FALSE(item.Separator);
        EXPECT_EQ(item.Command, row.Command);
        EXPECT_EQ(std::u16string(item.Text), row.Text);
    }
}

TEST(MenuBarResource, RefusesShortOrOversizedBars) {
    platform::MenuBarDescription bar;
    const uint8_t oneWord[] = {220, 0};
    EXPECT_FALSE(platform::ParseMenuBarWords(oneWord, bar));
    // Two buttons announced, bytes for one and a half.
    std::vector<uint8_t> shortBar(platform::FindResource("RCDATA", 220).begin(),
                                  platform::FindResource("RCDATA", 220).end());
    // Keeps the two header words, the first button's seven and three of the second's: 24 of the 32
    // bytes.
    shortBar.resize(2 * (2 + 7 + 3));
    EXPECT_FALSE(platform::ParseMenuBarWords(shortBar, bar));
    const uint8_t tooMany[] = {220, 0, 200, 0};
    EXPECT_FALSE(platform::ParseMenuBarWords(tooMany, bar));
}

TEST(MenuText, RefusesMalformedLines) {
    // Each text breaks one rule: an item before its pop-up, a missing number, command 0, a command
    // above 65535 (cut to 16 bits, 70000 would pass as 4464), a number without text or without a
    // space after it, five pop-ups, and a byte that UTF-8 does not allow.
    const char* bad[] = {
        "201 Orphan item\n",
        "popup A\nNew Game\n",
        "popup A\n0 Zero\n",
        "popup A\n70000 Big\n",
        "popup A\n201\n",
        "popup A\n201New\n",
        "popup A\npopup B\npopup C\npopup D\npopup E\n",
        "popup A\n201 \xFF\n",
    };
    for (const char* text : bad) {
        platform::Menu menu;
        EXPECT_FALSE(platform::ParseMenuText(Bytes(text), menu)) << text;
        // A refusal leaves no half-built menu, even when "popup A" was read before the bad line.
        EXPECT_EQ(menu.PopupCount, 0) << text;
    }
    std::string many = "popup A\n";
    // The <= makes one line more than the limit, and separators count towards it.
    for (int i = 0; i <= platform::MaxMenuItems; ++i) many += "separator\n";
    platform::Menu menu;
    EXPECT_FALSE(platform::ParseMenuText(Bytes(many.c_str()), menu));
}

TEST(MenuText, CutsLongTextsToTheirRecords) {
    const std::string text = "popup A\r\n  201   " + std::string(100, 'x') + "  \r\n# done\n";
    platform::Menu menu;
    ASSERT_TRUE(platform::ParseMenuText(Bytes(text.c_str()), menu));
    ASSERT_EQ(menu.Popups[0].ItemCount, 1);
    EXPECT_EQ(std::u16string(menu.Popups[0].Items[0].Text), std::u16string(platform::MenuTextCapacity - 1, u'x'));
}

TEST(MenuBarResource, RefusesAButtonWhosePopupOrStringIsMissing) {
    // The last word asks for pop-up 1, while the menu text below defines only pop-up 0.
    static const uint8_t bar[] = {220, 0, 1, 0, 0xFE, 0xFF, 221, 0, 4, 0, 0x18, 0, 221, 0, 0, 0, 1, 0};
    static const char menuText[] = "popup Options\n201 New Game\n";
    static const char option[] = "Options";
    static const platform::ResourceEntry noSecondPopup[] = {
        {"RCDATA", 220, bar},
        {"MENU", 220, {reinterpret_cast<const uint8_t*>(menuText), sizeof menuText - 1}},
        {"STRING", 221, {reinterpret_cast<const uint8_t*>(option), sizeof option - 1}},
    };
    platform::MenuBarDescription out;
    platform::OverrideResources(noSecondPopup);
    EXPECT_FALSE(platform::LoadMenuBar(220, out));
    platform::OverrideResources({});

    // Here the pop-up index is 0, which exists, but the fifth word of the button names string 223,
    // which the table lacks.
    static const uint8_t firstPopup[] = {220, 0, 1, 0, 0xFE, 0xFF, 221, 0, 4, 0, 0x18, 0, 223, 0, 0, 0, 0, 0};
    static const platform::ResourceEntry noString[] = {
        {"RCDATA", 220, firstPopup},
        {"MENU", 220, {reinterpret_cast<const uint8_t*>(menuText), sizeof menuText - 1}},
    };
    platform::OverrideResources(noString);
    EXPECT_FALSE(platform::LoadMenuBar(220, out));
    platform::OverrideResources({});
}

}  // namespace
