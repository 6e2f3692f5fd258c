// The two records in the store: defaults, byte-exact round trips, refusal of
// wrong sizes and of stored games whose indices and counts are out of range,
// preferences mended field by field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/store/store.h"
#include "state/record_checks.h"
#include "state/record_storage.h"
#include "state/records.h"

namespace {

// Copies the raw memory of a record, padding included, so that comparing two images also compares
// bytes that no field covers. It suits plain records without pointers, whose memory is also their
// stored form.
template <typename Record>
std::vector<uint8_t> Image(const Record& record) {
    const auto* p = reinterpret_cast<const uint8_t*>(&record);
    return {p, p + sizeof(Record)};
}

// A game paused in the middle of a round, with every padding and reserved
// byte non-zero, so a round trip shows each byte.
GameState MidRoundGame() {
    // The filler goes in first and the fields that GameStateIsSound judges are set over it. A
    // newly judged field must get a valid value here too, or the tests that expect this game to
    // load will fail.
    GameState g;
    std::memset(&g, 0xA5, sizeof g);
    for (int r = 0; r < BoardRows; ++r) {
        for (int c = 0; c < BoardColumns; ++c) {
            Tile& t = g.Board[r][c];
            t.Letter = static_cast<char16_t>(u'A' + (r * 9 + c) % 26);
            // Column 4 is clearing and column 5 falling, and the case tables further down rely on
            // it: a countdown is judged on a clearing tile, so they change column 4 for that.
            t.Flags = (c == 4) ? TileClearing : (c == 5 ? TilePendingFall | TileFalling : 0);
            // This gives the clearing column 4 a countdown of 4, inside the allowed 1 to 8. Column
            // 0 gets 0, which is accepted because its tiles are not clearing.
            t.ClearCountdown = c;
            t.FallSpeed = r;
            // A tile at rest sits at 24 times its row. Those in column 5 are 7 short of that: in
            // row 2, 48 - 7 = 41.
            t.Top = r * 24 - (c == 5 ? 7 : 0);
        }
    }
    g.Board[2][1].Flags = TileSelected;
    g.Board[3][2].Flags = TileSelected;
    g.SelectionPath[0] = {2, 1};
    g.SelectionPath[1] = {3, 2};
    g.PathLength = 2;
    // The copy below brings two units, 4 bytes, and no ending zero. Clearing the array first
    // supplies it; the filler would otherwise run on as part of the word.
    std::memset(g.CurrentWord, 0, sizeof g.CurrentWord);
    std::memcpy(g.CurrentWord, u"TE", 4);
    g.CurrentWord[20] = u'x';  // beyond the zero: kept, never read
    g.WordLength = 2;
    g.OffsetColumns = 1;
    g.Paused = 1;
    g.Score = 1234;
    g.Phase = PhasePlaying;
    g.Round = 7;
    g.Level = LevelHard;
    g.BagCount = 40;
    // Entries 8, 17, 26 and 35 are blanks, the rest capitals. Places from 40 on keep the filler,
    // which is no valid letter, so a check that read past BagCount would refuse this game.
    for (int i = 0; i < 40; ++i) g.LetterBag[i] = (i % 9 == 8) ? u' ' : static_cast<char16_t>(u'A' + i % 26);
    g.AnimationRunning = 1;
    g.GoalKind = Prefix;
    g.AffixLength = 2;
    // Goal letters are stored in lower case, unlike tiles and bag; a capital here is refused.
    g.GoalLetters[0] = u'c';
    g.GoalLetters[1] = u'h';
    return g;
}

// The switches and the colour scheme are set opposite to their defaults (1, 1 and 0), so a test
// can tell a record that was loaded from one that was reset.
Preferences SomePreferences() {
    Preferences p;
    std::memset(&p, 0x5A, sizeof p);
    p.ShowHelpAtStart = 0;
    p.SoundOn = 0;
    p.ColourScheme = 1;
    for (auto& level : p.HighScoreTable) {
        for (HighScoreEntry& e : level) {
            std::memset(e.Name, 0, sizeof e.Name);
            std::memcpy(e.Name, u"Ann", 6);
            e.Name[7] = u'z';  // stale units after the zero survive
            e.Year = 2004;
            e.Month = 7;
            e.Day = 28;
            e.Round = 12;
        }
    }
    return p;
}

// Byte places of the stored Preferences, as the layout gives them.
constexpr size_t SoundOnAt = 1, ColourSchemeAt = 486;
// Three levels of five entries, 32 bytes apiece, follow the first 4 bytes. EntryAt(1, 3) is 4 +
// 160 + 96 = 260, and the last entry, EntryAt(2, 4), starts at 452 and ends just before 484.
constexpr size_t EntryAt(int level, int slot) { return 4 + 160 * size_t(level) + 32 * size_t(slot); }
constexpr size_t YearAt = 20, MonthAt = 22, DayAt = 23, RoundAt = 24;

// Writes the lowest `width` bytes of the value, lowest first: 2004 is 0x07D4 and is stored as D4
// 07. Higher bytes are dropped without notice, so the width must match the field.
void PutLittleEndian(std::vector<uint8_t>& bytes, size_t at, uint32_t value, int width) {
    for (int i = 0; i < width; ++i) bytes[at + size_t(i)] = static_cast<uint8_t>(value >> (8 * i));
}
// A date of an entry as stored: year, month, day.
void PutDate(std::vector<uint8_t>& bytes, size_t entry, uint32_t year, uint32_t month, uint32_t day) {
    PutLittleEndian(bytes, entry + YearAt, year, 2);
    bytes[entry + MonthAt] = static_cast<uint8_t>(month);
    bytes[entry + DayAt] = static_cast<uint8_t>(day);
}

// Gives each test an empty store in a temporary folder of its own. Tests put bytes in with Store,
// run LoadRecords or SaveRecords on the global Game and Prefs, and look at the files with Stored.
// Game and Prefs are not reset between tests, so a test must set or load what it depends on.
class RecordsTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "/records_test_XXXXXX";
        // mkdtemp writes the chosen name over the X's, so it needs the string's own writable
        // buffer.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // The place under the root where the store keeps the values of RecordsKey, one file per
        // value. Stored and the failure messages depend on this path.
        folder = root + "/Quorvale Software/Tessaloom";
        platform::SetStoreRoot(root);
    }
    void TearDown() override {
        // The injected failure has to end before LoadRecords runs, or that call would meet it
        // again and carry an unreadable value into the next test. The load also has to come while
        // the root is still the temporary one.
        platform::SetStoreReadFailure("", 0);
        LoadRecords();  // a new run: nothing kept unread, no failure said yet
        platform::SetStoreRoot("");
        std::system(("rm -rf '" + root + "'").c_str());
    }
    // Writes through the store and not through SaveRecords, so a test can plant records the
    // program would not write itself. A failed ASSERT leaves just this helper; the calling test
    // goes on.
    void Store(const char* name, const std::vector<uint8_t>& bytes) {
        platform::StoreKey key;
        ASSERT_TRUE(platform::OpenStoreKey(RecordsKey, key));
        ASSERT_TRUE(platform::WriteStoreValue(key, name, bytes));
    }
    // Reads the file directly, so a mistake shared by the store's writing and reading cannot hide.
    // A missing file gives an empty vector.
    std::vector<uint8_t> Stored(const char* name) {
        std::ifstream in(folder + "/" + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The default records, made without disturbing the live ones.
    static std::vector<uint8_t> DefaultGame() { return Defaults().first; }
    static std::vector<uint8_t> DefaultPrefs() { return Defaults().second; }
    // SetRecordDefaults works on the globals, so they are put aside and restored around it.
    // Without that, asking for the defaults in an EXPECT_EQ would overwrite the very records being
    // checked.
    static std::pair<std::vector<uint8_t>, std::vector<uint8_t>> Defaults() {
        GameState game = Game;
        Preferences prefs = Prefs;
        SetRecordDefaults();
        std::pair<std::vector<uint8_t>, std::vector<uint8_t>> images{Image(Game), Image(Prefs)};
        Game = game;
        Prefs = prefs;
        return images;
    }
    std::string root, folder;
};

TEST_F(RecordsTest, FirstRunCreatesTheKeyAndGivesTheDefaults) {
    // With both records full of ones, a field or padding byte that the defaults fail to set shows
    // up in the comparison below.
    std::memset(&Game, 0xFF, sizeof Game);
    std::memset(&Prefs, 0xFF, sizeof Prefs);
    LoadRecords();
    struct stat info;
    EXPECT_EQ(stat(folder.c_str(), &info), 0);

    GameState expected_game;
    std::memset(&expected_game, 0, sizeof expected_game);
    expected_game.Level = LevelMedium;
    expected_game.Round = 1;
    // Even before a deal the tiles stand at their resting places, 0 in the top row to 168 in row
    // 7, so an all-zero board is not the default.
    for (int r = 0; r < BoardRows; ++r) {
        for (Tile& t : expected_game.Board[r]) t.Top = r * 24;
    }
    Preferences expected_prefs;
    std::memset(&expected_prefs, 0, sizeof expected_prefs);
    expected_prefs.ShowHelpAtStart = 1;
    expected_prefs.SoundOn = 1;
    EXPECT_EQ(Image(Game), Image(expected_game));
    EXPECT_EQ(Image(Prefs), Image(expected_prefs));
    EXPECT_TRUE(GameStateIsSound(Game));  // a fresh game passes its own checks
}

TEST_F(RecordsTest, SaveThenLoadGivesBothRecordsBackByteForByte) {
    const GameState game = MidRoundGame();
    const Preferences prefs = SomePreferences();
    Game = game;
    Prefs = prefs;
    SaveRecords();
    EXPECT_EQ(Stored("GameState"), Image(game));
    EXPECT_EQ(Stored("Preferences"), Image(prefs));

    // Wiping the live records makes sure that what is compared next came from the store and is not
    // left over from before the save.
    std::memset(&Game, 0, sizeof Game);
    std::memset(&Prefs, 0, sizeof Prefs);
    LoadRecords();
    EXPECT_EQ(Image(Game), Image(game));
    EXPECT_EQ(Image(Prefs), Image(prefs));
}

TEST_F(RecordsTest, AValueOfAnotherSizeIsIgnoredAndTheOtherStillTaken) {
    const Preferences prefs = SomePreferences();
    const std::vector<uint8_t> game = Image(MidRoundGame());
    // One byte less and one byte more than 2124, and an empty value. The bytes that remain are
    // those of a sound game, so the size alone is the reason for refusal.
    for (size_t size : {size_t{2123}, size_t{2125}, size_t{0}}) {
        SCOPED_TRACE(size);
        std::vector<uint8_t> bytes = game;
        bytes.resize(size, 0);
        Store("GameState", bytes);
        Store("Preferences", Image(prefs));
        LoadRecords();
        EXPECT_EQ(Image(Game), DefaultGame());
        EXPECT_EQ(Image(Prefs), Image(prefs));
    }
    // And the other way round: a good game beside a short Preferences.
    Store("GameState", game);
    Store("Preferences", std::vector<uint8_t>(487, 1));
    LoadRecords();
    EXPECT_EQ(Image(Game), game);
    EXPECT_EQ(Image(Prefs), DefaultPrefs());
}

TEST_F(RecordsTest, AStoredGameWithAFieldOutOfRangeIsRefused) {
    struct Case {
        const char* what;
        std::function<void(GameState&)> damage;
    };
    // Each case spoils one thing in MidRoundGame and depends on its other values: path entry 1 is
    // judged because PathLength is 2, bag entry 39 because BagCount is 40, and the affix because
    // the goal is a prefix. '[' and '@' are the neighbours of 'Z' and 'A'. A board must be dealt
    // completely or not at all, so a single empty tile is refused.
    const Case cases[] = {
        {"PathLength 200", [](GameState& g) { g.PathLength = 200; }},
        {"PathLength 9", [](GameState& g) { g.PathLength = 9; }},
        {"PathLength -1", [](GameState& g) { g.PathLength = -1; }},
        {"WordLength 9", [](GameState& g) { g.WordLength = 9; }},
        {"WordLength -1", [](GameState& g) { g.WordLength = -1; }},
        {"path row 8", [](GameState& g) { g.SelectionPath[1].Row = 8; }},
        {"path row -1", [](GameState& g) { g.SelectionPath[0].Row = -1; }},
        {"path column 9", [](GameState& g) { g.SelectionPath[1].Column = 9; }},
        {"path column -1", [](GameState& g) { g.SelectionPath[0].Column = -1; }},
        {"BagCount 201", [](GameState& g) { g.BagCount = 201; }},
        {"BagCount -1", [](GameState& g) { g.BagCount = -1; }},
        {"bag entry '['", [](GameState& g) { g.LetterBag[39] = u'['; }},
        {"bag entry 'a'", [](GameState& g) { g.LetterBag[0] = u'a'; }},
        {"Level 3", [](GameState& g) { g.Level = 3; }},
        {"Level -1", [](GameState& g) { g.Level = -1; }},
        {"Round 0", [](GameState& g) { g.Round = 0; }},
        {"Round -1", [](GameState& g) { g.Round = -1; }},
        {"Round 100000", [](GameState& g) { g.Round = 100000; }},
        {"Round INT32_MAX", [](GameState& g) { g.Round = INT32_MAX; }},
        {"Phase 5", [](GameState& g) { g.Phase = 5; }},
        {"Phase -1", [](GameState& g) { g.Phase = -1; }},
        {"GoalKind 3", [](GameState& g) { g.GoalKind = 3; }},
        {"GoalKind 5", [](GameState& g) { g.GoalKind = 5; }},
        {"prefix of 0 letters", [](GameState& g) { g.AffixLength = 0; }},
        {"prefix of 3 letters", [](GameState& g) { g.AffixLength = 3; g.GoalLetters[2] = u'a'; }},
        {"suffix of 0 letters", [](GameState& g) { g.GoalKind = Suffix; g.AffixLength = 0; }},
        {"affix not a letter", [](GameState& g) { g.GoalLetters[1] = u'H'; }},
        {"tile letter '@'", [](GameState& g) { g.Board[7][8].Letter = u'@'; }},
        {"tile letter 'a'", [](GameState& g) { g.Board[0][0].Letter = u'a'; }},
        {"one tile undealt", [](GameState& g) { g.Board[4][4].Letter = 0; }},
        {"tile flag 2", [](GameState& g) { g.Board[1][1].Flags = 2; }},
        {"tile flag 32", [](GameState& g) { g.Board[1][1].Flags = TileFalling | 32; }},
        {"tile top past the int32 sums", [](GameState& g) { g.Board[6][3].Top = 2147483647; }},
        {"tile top 10001", [](GameState& g) { g.Board[0][2].Top = 10001; }},
        {"tile top -10001", [](GameState& g) { g.Board[0][2].Top = -10001; }},
        {"fall speed 10001", [](GameState& g) { g.Board[3][5].FallSpeed = 10001; }},
        {"fall speed INT_MIN", [](GameState& g) { g.Board[3][0].FallSpeed = INT32_MIN; }},
        {"clearing countdown 0", [](GameState& g) { g.Board[2][4].ClearCountdown = 0; }},
        {"clearing countdown -5", [](GameState& g) { g.Board[2][4].ClearCountdown = -5; }},
        {"clearing countdown 9", [](GameState& g) { g.Board[2][4].ClearCountdown = 9; }},
        {"word without its zero", [](GameState& g) { for (char16_t& c : g.CurrentWord) c = u'A'; }},
        {"word zero past 8 letters", [](GameState& g) {
             // Nine letters before the zero are one too many. WordLength still says 2, so the
             // check has to find the zero itself and not trust the count.
             for (int i = 0; i < 9; ++i) g.CurrentWord[i] = u'E';
             g.CurrentWord[9] = 0;
         }},
    };
    const Preferences prefs = SomePreferences();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameState g = MidRoundGame();
        c.damage(g);
        // The check is asked directly first, then through the store. If the first passes and the
        // later ones fail, the fault lies in how LoadRecords uses the answer.
        EXPECT_FALSE(GameStateIsSound(g));
        Store("GameState", Image(g));
        Store("Preferences", Image(prefs));
        LoadRecords();
        // A refused game is replaced as a whole: none of its sound fields survive beside the
        // defaults.
        EXPECT_EQ(Image(Game), DefaultGame());
        EXPECT_EQ(Game.Phase, PhaseIdle);
        EXPECT_EQ(Image(Prefs), Image(prefs));
    }
}

TEST_F(RecordsTest, EdgesOfTheRangesAreTaken) {
    struct Case {
        const char* what;
        std::function<void(GameState&)> edge;
    };
    // These are the accepted neighbours of the cases above: 8 where 9 is refused, 10000 where
    // 10001 is, 99999 where 100000 is. Several leave nonsense in places that are not in use, to
    // show that it neither causes a refusal nor gets tidied away.
    const Case cases[] = {
        {"full path and word", [](GameState& g) {
             g.PathLength = 8;
             g.WordLength = 8;
             // Runs down the last column, rows 0 to 7, so both indices reach their highest valid
             // value.
             for (int i = 0; i < 8; ++i) g.SelectionPath[i] = {i % 8, 8};
             for (int i = 0; i < 8; ++i) g.CurrentWord[i] = u'Z';
             g.CurrentWord[8] = 0;
             g.SelectionPath[9] = {-5, 99};  // beyond PathLength: not read
         }},
        {"full bag", [](GameState& g) {
             g.BagCount = 200;
             // 'Z' is the highest letter allowed and fills all the entries, so the check is passed
             // up to the end of the bag.
             for (char16_t& c : g.LetterBag) c = u'Z';
         }},
        {"empty bag with stale entries", [](GameState& g) { g.BagCount = 0; g.LetterBag[0] = 0xFFFF; }},
        {"word-count goal ignores its affix", [](GameState& g) { g.GoalKind = WordCount; g.AffixLength = 99; }},
        {"quota goal", [](GameState& g) { g.GoalKind = LetterQuota; g.GoalLetters[0] = 0xFFFF; }},
        {"one-letter suffix", [](GameState& g) { g.GoalKind = Suffix; g.AffixLength = 1; g.GoalLetters[1] = 0; }},
        {"undealt board", [](GameState& g) { for (auto& row : g.Board) for (Tile& t : row) t.Letter = 0; }},
        {"game over at Easy", [](GameState& g) { g.Phase = PhaseGameOver; g.Level = LevelEasy; }},
        {"every tile flag", [](GameState& g) {
             g.Board[0][0].Flags = TileAllFlags;
             // The flags now include clearing, so the countdown counts. MidRoundGame left 0 in
             // this column, which would be refused.
             g.Board[0][0].ClearCountdown = 1;
         }},
        {"tops and speeds at their limits", [](GameState& g) {
             g.Board[0][1].Top = -10000;
             g.Board[7][1].Top = 10000;
             g.Board[0][6].FallSpeed = 10000;
             g.Board[1][6].FallSpeed = -10000;
         }},
        {"clearing countdowns 1 and 8", [](GameState& g) {
             g.Board[0][4].ClearCountdown = 1;
             g.Board[7][4].ClearCountdown = 8;
         }},
        {"Round 1", [](GameState& g) { g.Round = 1; }},
        {"Round 99999", [](GameState& g) { g.Round = 99999; }},
        {"countdown of a tile not clearing is not judged", [](GameState& g) { g.Board[0][0].ClearCountdown = -7; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameState g = MidRoundGame();
        c.edge(g);
        EXPECT_TRUE(GameStateIsSound(g));
        Store("GameState", Image(g));
        LoadRecords();
        // The stale values must come back as well, so loading may not clean up a game it accepts.
        EXPECT_EQ(Image(Game), Image(g));
    }
}

TEST_F(RecordsTest, HighScoreNamesWithoutTheirZeroAreCutToNineUnits) {
    Preferences p = SomePreferences();
    // All ten units are letters, so nothing ends the name. This is the last entry of the last
    // level, which shows that the mending reaches the end of the table.
    for (char16_t& c : p.HighScoreTable[2][4].Name) c = u'W';
    for (char16_t& c : p.HighScoreTable[0][0].Name) c = u'V';
    p.HighScoreTable[0][0].Name[9] = 0;  // exactly 9 units: already sound
    Store("Preferences", Image(p));
    LoadRecords();

    Preferences expected = p;
    // One unit changes, the tenth, and the nine letters before it stay. The string built below
    // reads up to the first zero, so without the cut it would run past the array.
    expected.HighScoreTable[2][4].Name[9] = 0;
    EXPECT_EQ(Image(Prefs), Image(expected));
    EXPECT_EQ(std::u16string(Prefs.HighScoreTable[2][4].Name), u"WWWWWWWWW");
}

// A field of Preferences out of its range takes its default; every other
// byte stays as stored.
TEST_F(RecordsTest, APreferenceOutOfItsRangeTakesItsDefaultAndTheRestStaysAsStored) {
    using Bytes = std::vector<uint8_t>;
    // One entry in the middle of the table, at byte 260, and the very last, at 452.
    const size_t entry = EntryAt(1, 3), last = EntryAt(2, 4);
    struct Case {
        const char* what;
        std::function<void(Bytes&)> stored;
        std::function<void(Bytes&)> loaded;  // applied to the stored bytes
    };
    // These build the expected change for an entry. `at` is captured by value because the returned
    // function outlives the call that made it.
    auto noDate = [](size_t at) { return [at](Bytes& b) { PutDate(b, at, 0, 0, 0); }; };
    auto noRound = [](size_t at) { return [at](Bytes& b) { PutLittleEndian(b, at + RoundAt, 0, 4); }; };
    // Date and round are mended separately, but a date counts as one unit: month 13 clears year,
    // month and day together and leaves the round. 1900 had no 29 February, since a century is a
    // leap year only when 400 divides it.
    const Case cases[] = {
        {"sound 2", [](Bytes& b) { b[SoundOnAt] = 2; }, [](Bytes& b) { b[SoundOnAt] = 1; }},
        {"sound 218", [](Bytes& b) { b[SoundOnAt] = 218; }, [](Bytes& b) { b[SoundOnAt] = 1; }},
        {"colours 2", [](Bytes& b) { b[ColourSchemeAt] = 2; }, [](Bytes& b) { b[ColourSchemeAt] = 0; }},
        {"colours 240", [](Bytes& b) { b[ColourSchemeAt] = 240; }, [](Bytes& b) { b[ColourSchemeAt] = 0; }},
        {"month 0", [=](Bytes& b) { PutDate(b, entry, 2004, 0, 28); }, noDate(entry)},
        {"month 13", [=](Bytes& b) { PutDate(b, entry, 2004, 13, 28); }, noDate(entry)},
        {"day 0", [=](Bytes& b) { PutDate(b, entry, 2004, 7, 0); }, noDate(entry)},
        {"day 32", [=](Bytes& b) { PutDate(b, entry, 2004, 7, 32); }, noDate(entry)},
        {"31 April", [=](Bytes& b) { PutDate(b, entry, 2004, 4, 31); }, noDate(entry)},
        {"29 February 2003", [=](Bytes& b) { PutDate(b, entry, 2003, 2, 29); }, noDate(entry)},
        {"29 February 1900", [=](Bytes& b) { PutDate(b, entry, 1900, 2, 29); }, noDate(entry)},
        {"a day and month without a year", [=](Bytes& b) { PutDate(b, entry, 0, 7, 28); }, noDate(entry)},
        {"a year without a day", [=](Bytes& b) { PutDate(b, entry, 2004, 0, 0); }, noDate(entry)},
        {"round -1", [=](Bytes& b) { PutLittleEndian(b, entry + RoundAt, 0xFFFFFFFFu, 4); }, noRound(entry)},
        {"round 100000", [=](Bytes& b) { PutLittleEndian(b, entry + RoundAt, 100000, 4); }, noRound(entry)},
        {"the last entry: 108/235/74, round 208756",
         [=](Bytes& b) {
             // Here both halves are out of range, so both are cleared, while the name in the same
             // entry stays.
             PutDate(b, last, 2074, 108, 235);
             PutLittleEndian(b, last + RoundAt, 208756, 4);
         },
         [=](Bytes& b) {
             noDate(last)(b);
             noRound(last)(b);
         }},
    };
    const Bytes valid = Image(SomePreferences());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes stored = valid;
        c.stored(stored);
        // The expectation starts from the damaged bytes, not the valid ones. Anything the case
        // does not name must therefore come back exactly as stored.
        Bytes expected = stored;
        c.loaded(expected);
        // Guards the table itself: if the expected change altered nothing, the case would pass
        // even with no mending at all.
        ASSERT_NE(expected, stored) << "the case mends nothing";
        Store("Preferences", stored);
        LoadRecords();
        EXPECT_EQ(Image(Prefs), expected);
    }
}

// Every value in range, up to the edges, and the padding and reserved bytes:
// taken and saved again byte for byte.
TEST_F(RecordsTest, ASoundPreferencesRecordKeepsEveryByte) {
    std::vector<uint8_t> stored = Image(SomePreferences());
    stored[SoundOnAt] = 1;
    stored[ColourSchemeAt] = 0;
    // Leap days in 2004 and 2000 are real dates; 2000 is a century that 400 divides. The next two
    // are the ends of the range, up to 65535, the largest year two bytes hold.
    PutDate(stored, EntryAt(0, 0), 2004, 2, 29);
    PutDate(stored, EntryAt(0, 1), 2000, 2, 29);
    PutDate(stored, EntryAt(0, 2), 65535, 12, 31);
    PutDate(stored, EntryAt(0, 3), 1, 1, 1);
    PutDate(stored, EntryAt(0, 4), 2010, 4, 30);
    // 99999 is the highest round accepted, and 0 is valid too: it is the value a mended round
    // gets.
    PutLittleEndian(stored, EntryAt(1, 0) + RoundAt, 99999, 4);
    PutLittleEndian(stored, EntryAt(1, 1) + RoundAt, 1, 4);
    PutLittleEndian(stored, EntryAt(1, 2) + RoundAt, 0, 4);
    std::fill(stored.begin() + long(EntryAt(2, 0)), stored.begin() + long(EntryAt(2, 1)), 0);  // a place not yet filled
    PutDate(stored, EntryAt(2, 1), 0, 0, 0);  // reset: no date
    Store("Preferences", stored);
    std::memset(&Prefs, 0, sizeof Prefs);
    LoadRecords();
    EXPECT_EQ(Image(Prefs), stored);
    SaveRecords();
    EXPECT_EQ(Stored("Preferences"), stored);
}

TEST_F(RecordsTest, AStoreThatCannotBeMadeMeansDefaultsAndAFailedSaveIsSaidOnceARun) {
    // A plain file as the root means no folder can be made beneath it, which fails with "Not a
    // directory" whatever rights the user running the tests has.
    std::ofstream(root + "/file") << "in the way";
    platform::SetStoreRoot(root + "/file");
    Game = MidRoundGame();
    testing::internal::CaptureStderr();
    LoadRecords();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "start-up stays silent";
    EXPECT_EQ(Image(Game), DefaultGame());

    // The load above reset Game, so it is filled again; a failed save that altered it or put
    // defaults back would then show.
    Game = MidRoundGame();
    const std::vector<uint8_t> before = Image(Game);
    testing::internal::CaptureStderr();
    SaveRecords();  // nothing written, nothing changed
    SaveRecords();
    SaveRecords();
    // Three failed saves give one line, and the whole text is compared, so a second message would
    // fail the test.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tessaloom: cannot save " + root + "/file: Not a directory\n");
    EXPECT_EQ(Image(Game), before);

    LoadRecords();  // the next run says it again
    testing::internal::CaptureStderr();
    SaveRecords();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tessaloom: cannot save " + root + "/file: Not a directory\n");
}

// A stored value that exists but cannot be read may hold all the high
// scores: defaults are played, it is said once, and it is never written.
TEST_F(RecordsTest, AValueThatCannotBeReadIsNeverSavedOverAndTheOtherBehavesAsUsual) {
    const GameState game = MidRoundGame();
    const Preferences prefs = SomePreferences();
    struct Case {
        bool GameUnreadable, PrefsUnreadable;
    };
    for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "game " << c.GameUnreadable << ", preferences " << c.PrefsUnreadable);
        Store("GameState", Image(game));
        Store("Preferences", Image(prefs));
        // One injected failure at a time is all the seam takes: the other
        // value is made unreadable for real, a folder in its place.
        if (c.GameUnreadable) platform::SetStoreReadFailure("GameState", EACCES);
        if (c.PrefsUnreadable && c.GameUnreadable) {
            // The file has to go first, because mkdir fails on a name that is already taken.
            ASSERT_EQ(std::remove((folder + "/Preferences").c_str()), 0);
            ASSERT_EQ(mkdir((folder + "/Preferences").c_str(), 0700), 0);
        } else if (c.PrefsUnreadable) {
            platform::SetStoreReadFailure("Preferences", EIO);
        }

        testing::internal::CaptureStderr();
        LoadRecords();
        // Reading would succeed again from here on. The saves below must still leave the value
        // alone, so the refusal has to be remembered from the load and not tested anew.
        platform::SetStoreReadFailure("", 0);
        EXPECT_EQ(Image(Game), c.GameUnreadable ? DefaultGame() : Image(game));
        EXPECT_EQ(Image(Prefs), c.PrefsUnreadable ? DefaultPrefs() : Image(prefs));
        // Play changes both; every save moment comes round.
        Game.Score = 99;
        Prefs.ColourScheme = 0;
        // Two saves, because the message about the failed read must not be repeated by either.
        SaveRecords();
        SaveRecords();
        // The capture covers the load and both saves. With both values unreadable, the game's line
        // comes first, and the reason differs with the way each was made unreadable.
        std::string expected;
        if (c.GameUnreadable) {
            expected += "tessaloom: cannot read " + folder +
                        "/GameState: Permission denied; playing with defaults for it, and it is not saved over\n";
        }
        if (c.PrefsUnreadable) {
            expected += "tessaloom: cannot read " + folder + "/Preferences: " +
                        (c.GameUnreadable ? "Is a directory" : "Input/output error") +
                        "; playing with defaults for it, and it is not saved over\n";
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), expected);
        // The unreadable game keeps its old bytes, not the defaults with a score of 99; a readable
        // one takes the new score.
        EXPECT_EQ(Stored("GameState"), c.GameUnreadable ? Image(game) : Image(Game));
        // When both are unreadable, Preferences is a folder and has no bytes to compare, so
        // neither branch runs.
        if (!c.PrefsUnreadable) {
            EXPECT_EQ(Stored("Preferences"), Image(Prefs));
        } else if (!c.GameUnreadable) {
            EXPECT_EQ(Stored("Preferences"), Image(prefs));
        }
        // Removes the value whether it is a file or the folder made above.
        std::system(("rm -rf '" + folder + "/Preferences'").c_str());
    }
}

TEST_F(RecordsTest, AFailedFirstWriteDoesNotStopTheSecond) {
    platform::StoreKey key;
    ASSERT_TRUE(platform::OpenStoreKey(RecordsKey, key));
    // A folder under the value's name makes writing the game fail. No load comes before the save,
    // so Preferences is not held back as unread and has to be written despite the first failure.
    ASSERT_EQ(mkdir((folder + "/GameState").c_str(), 0700), 0);
    Prefs = SomePreferences();
    SaveRecords();
    EXPECT_EQ(Stored("Preferences"), Image(Prefs));
}

}  // namespace
