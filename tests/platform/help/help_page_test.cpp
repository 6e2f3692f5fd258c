// The help page's parser: what each part of the HTML subset becomes, and
// that broken or hostile input is taken without harm.
#include <gtest/gtest.h>

#include <string>

#include "platform/help/help_page.h"

namespace {

using namespace platform::help;

// A block's text, its runs joined, with each run's style as a mark:
// *bold*, /italic/, [link->target].
std::u16string Marked(const Block& block) {
    std::u16string out;
    for (const TextRun& run : block.Runs) {
        std::u16string text = run.Text;
        if (run.Style & StyleBold) text = u"*" + text + u"*";
        if (run.Style & StyleItalic) text = u"/" + text + u"/";
        if (!run.Link.empty()) text = u"[" + text + u"->" + std::u16string(run.Link.begin(), run.Link.end()) + u"]";
        out += text;
    }
    return out;
}

struct TextCase {
    const char* Html;
    const char16_t* Shown;  // the one block's marked text
};

class HelpPageText : public testing::TestWithParam<TextCase> {};

TEST_P(HelpPageText, IsShownAsWritten) {
    const HelpPage page = ParseHelpPage(GetParam().Html);
    ASSERT_EQ(page.Blocks.size(), 1u) << GetParam().Html;
    EXPECT_EQ(Marked(page.Blocks[0]), GetParam().Shown) << GetParam().Html;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HelpPageText,
    testing::Values(
        // Whitespace of any kind collapses to one blank, none at the ends.
        TextCase{"<p>  one\n\t two   three \r\n</p>", u"one two three"},
        // A blank between two runs ends the first, so no run (no link's
        // underline) begins with one.
        TextCase{"<p>Tap <b>New</b> <i>now</i>!</p>", u"Tap *New */now/!"},
        TextCase{"<p><strong>a<em>b</em></strong>c</p>", u"*a*/*b*/c"},
        TextCase{"<p>see <a href=\"#keys\">the keys</a>.</p>", u"see [the keys->keys]."},
        // Links out of the page are plain text.
        TextCase{"<p><a href=\"https://example.org/\">out</a></p>", u"out"},
        TextCase{"<p>&amp; &lt;b&gt; &quot;q&quot; &apos;</p>", u"& <b> \"q\" '"},
        TextCase{"<p>&#65;&#x42;&#X43;&nbsp;x</p>", u"ABC\u00A0x"},
        // The font has Latin-1: typographic marks become their plain forms.
        TextCase{"<p>&ldquo;QU&rdquo; &mdash; it&rsquo;s \xE2\x80\x9Cok\xE2\x80\x9D</p>", u"\"QU\" - it's \"ok\""},
        // Unknown or broken entities stand as written.
        TextCase{"<p>&bogus; &#xZZ; & a &#1114112;</p>", u"&bogus; &#xZZ; & a &#1114112;"},
        TextCase{"<p>caf\xC3\xA9 \xFF!</p>", u"caf\u00E9 \uFFFD!"},
        TextCase{"<p>one<br>two<br/>three</p>", u"one\ntwo\nthree"},
        // Comments, scripts, styles and unknown tags leave no text.
        TextCase{"<p>a<!-- <b>no</b> -->b<script>x<y</script>c<style>p{}</style><span class=z>d</span></p>", u"abcd"},
        TextCase{"<P>Upper <B>case</B></P>", u"Upper *case*"}));

TEST(HelpPage, BlocksKeepTheirKindsListsTheirDepthAndNumbers) {
    const HelpPage page = ParseHelpPage(
        "<h1>One</h1><h2>Two</h2><h3>Three</h3><p>para</p>"
        "<ul><li>dot<ol><li>first</li><li>second</li></ol></li><li>dot again</li></ul>loose text");
    struct Expected {
        BlockKind Kind;
        int Depth, Number;
        const char16_t* Text;
    };
    const Expected expected[] = {
        {BlockKind::Heading1, 0, 0, u"One"},      {BlockKind::Heading2, 0, 0, u"Two"},
        {BlockKind::Heading3, 0, 0, u"Three"},    {BlockKind::Paragraph, 0, 0, u"para"},
        {BlockKind::ListItem, 1, 0, u"dot"},      {BlockKind::ListItem, 2, 1, u"first"},
        {BlockKind::ListItem, 2, 2, u"second"},   {BlockKind::ListItem, 1, 0, u"dot again"},
        {BlockKind::Paragraph, 0, 0, u"loose text"},
    };
    ASSERT_EQ(page.Blocks.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(page.Blocks[i].Kind, expected[i].Kind) << i;
        EXPECT_EQ(page.Blocks[i].Depth, expected[i].Depth) << i;
        EXPECT_EQ(page.Blocks[i].Number, expected[i].Number) << i;
        EXPECT_EQ(Marked(page.Blocks[i]), expected[i].Text) << i;
    }
}

TEST(HelpPage, AnchorsNameTheBlockAtOrAfterThem) {
    const HelpPage page = ParseHelpPage(
        "<title> How  to\nPlay </title>"
        "<h1><a id=\"Main_Contents\" name=\"Main_Contents\">Top</a></h1>"
        "<a name='overview'></a><p>first</p><h2 id=keys>Keys</h2><p>x<a id=\"mid\"></a>y</p>"
        "<div id=\"end\"></div>");
    EXPECT_EQ(page.Title, u"How to Play");
    ASSERT_EQ(page.Blocks.size(), 4u);
    const std::pair<const char*, size_t> anchors[] = {
        {"Main_Contents", 0}, {"overview", 1}, {"keys", 2}, {"mid", 3}, {"end", 3}};
    for (const auto& [name, block] : anchors) {
        size_t found = 99;
        EXPECT_TRUE(FindAnchor(page, name, found)) << name;
        EXPECT_EQ(found, block) << name;
    }
    size_t found = 0;
    EXPECT_FALSE(FindAnchor(page, "missing", found));
}

TEST(HelpPage, BrokenAndHostileInputIsTakenWithinBounds) {
    // A cut tag ends the page; what came before stands.
    EXPECT_EQ(Marked(ParseHelpPage("<p>kept<b").Blocks.at(0)), u"kept");
    EXPECT_TRUE(ParseHelpPage("").Blocks.empty());
    EXPECT_TRUE(ParseHelpPage("<a id=x><!-- never closed <p>text").Anchors.empty());

    // Lists nested past the limit stay at the limit; closing more than was
    // opened is harmless.
    std::string deep;
    for (int i = 0; i < 40; ++i) deep += "<ul>";
    deep += "<li>deep</li>";
    for (int i = 0; i < 50; ++i) deep += "</ul></b></i>";
    deep += "<li>after</li>";
    const HelpPage nested = ParseHelpPage(deep);
    ASSERT_EQ(nested.Blocks.size(), 2u);
    EXPECT_EQ(nested.Blocks[0].Depth, MaxListDepth);
    EXPECT_EQ(nested.Blocks[1].Depth, 1);
    EXPECT_EQ(nested.Blocks[1].Runs.at(0).Style, StylePlain);

    // Names are cut; the page past its limit is not read.
    const HelpPage longName = ParseHelpPage("<p id=\"" + std::string(500, 'n') + "\">x</p>");
    ASSERT_EQ(longName.Anchors.size(), 1u);
    EXPECT_EQ(longName.Anchors[0].Name.size(), MaxNameBytes);
    // A page of lone '&'s is each itself.
    const HelpPage ampersands = ParseHelpPage("<p>" + std::string(MaxPageBytes - 3, '&'));
    ASSERT_EQ(ampersands.Blocks.size(), 1u);
    EXPECT_EQ(ampersands.Blocks[0].Runs[0].Text, std::u16string(MaxPageBytes - 3, u'&'));
    std::string huge = "<p>" + std::string(MaxPageBytes, 'a') + "</p><p>beyond</p>";
    const HelpPage big = ParseHelpPage(huge);
    ASSERT_EQ(big.Blocks.size(), 1u);
    EXPECT_EQ(big.Blocks[0].Runs[0].Text.size(), MaxPageBytes - 3);
}

}  // namespace
