// The two persistent records. Their in-memory layout is their stored format,
// byte for byte (little-endian, padding included), so the layout is pinned
// below with static_asserts; never reorder or resize a field.
#pragma once

#include <cstddef>
#include <cstdint>

enum TileFlags : uint32_t {
    TileSelected = 1,
    TileClearing = 4,
    TilePendingFall = 8,
    TileFalling = 16,
    TileMovingMask = TileClearing | TilePendingFall | TileFalling,  // 0x1C: cannot be picked
    TileAllFlags = TileSelected | TileMovingMask,
};

struct Tile {
    char16_t Letter;        // 'A'..'Z', 0 before the first deal
    uint8_t Padding[2];
    uint32_t Flags;         // TileFlags
    int32_t ClearCountdown; // frames left before a Clearing tile empties
    int32_t FallSpeed;      // pixels per frame
    int32_t Top;            // board pixel row of the tile's top edge
};

// A cell's side in board pixels: a tile at rest in row r has its Top at
// r * CellSize; a tap's pixel, a tile's picture and the animation's falls
// all count in it.
constexpr int CellSize = 24;

struct CellPos {
    int32_t Row;
    int32_t Column;
};

enum GamePhase : int32_t {
    PhaseIdle = 0,
    PhasePlaying = 1,
    PhaseReady = 2,
    PhaseRoundWon = 3,
    PhaseGameOver = 4,
};

enum LevelValue : int32_t { LevelEasy = 0, LevelMedium = 1, LevelHard = 2 };

enum GoalKindValue : uint32_t {
    LetterQuota = 0,
    Prefix = 1,
    Suffix = 2,
    WordCount = 4,
};

constexpr int BoardRows = 8;
constexpr int BoardColumns = 9;
constexpr int MaxPathLength = 8;
constexpr int MaxWordLength = 8;
constexpr int LetterBagCapacity = 200;

struct GameState {
    Tile Board[BoardRows][BoardColumns];
    CellPos SelectionPath[12];
    char16_t CurrentWord[26];
    int32_t PathLength;
    int32_t WordLength;
    uint8_t OffsetColumns;
    uint8_t Paused;
    uint8_t Padding1[2];
    uint32_t Score;
    int32_t Phase;  // GamePhase
    int32_t Round;
    int32_t Level;  // LevelValue
    char16_t LetterBag[LetterBagCapacity];
    int32_t BagCount;
    uint8_t AnimationRunning;
    uint8_t Padding2[3];
    uint32_t TimeRemaining;
    uint32_t RoundDeadline;
    uint32_t Reserved;
    uint32_t LastFrameTick;
    uint32_t TimeFactor;
    uint32_t TimeFactorFloor;
    int32_t TimeFactorStep;
    uint32_t RowBlastPenalty;
    uint32_t GoalKind;  // GoalKindValue
    uint32_t GoalMinLength;
    uint32_t AffixLength;
    uint32_t WordsLeft;
    char16_t GoalLetters[26];
};

struct HighScoreEntry {
    char16_t Name[10];
    uint16_t Year;
    uint8_t Month;
    uint8_t Day;
    int32_t Round;
    uint32_t Score;
};

constexpr int HighScoreLevels = 3;
constexpr int HighScoresPerLevel = 5;

struct Preferences {
    uint8_t ShowHelpAtStart;
    uint8_t SoundOn;
    uint8_t Reserved2;
    uint8_t Padding3;
    HighScoreEntry HighScoreTable[HighScoreLevels][HighScoresPerLevel];
    uint8_t Reserved484;
    uint8_t Reserved485;
    uint8_t ColourScheme;  // 0 Light, 1 Dark
    uint8_t Padding487;
};

static_assert(sizeof(Tile) == 20);
static_assert(offsetof(Tile, Letter) == 0 && offsetof(Tile, Flags) == 4);
static_assert(offsetof(Tile, ClearCountdown) == 8 && offsetof(Tile, FallSpeed) == 12);
static_assert(offsetof(Tile, Top) == 16);

static_assert(sizeof(GameState) == 2124);
static_assert(offsetof(GameState, Board) == 0);
static_assert(offsetof(GameState, SelectionPath) == 1440);
static_assert(offsetof(GameState, CurrentWord) == 1536);
static_assert(offsetof(GameState, PathLength) == 1588);
static_assert(offsetof(GameState, WordLength) == 1592);
static_assert(offsetof(GameState, OffsetColumns) == 1596);
static_assert(offsetof(GameState, Paused) == 1597);
static_assert(offsetof(GameState, Score) == 1600);
static_assert(offsetof(GameState, Phase) == 1604);
static_assert(offsetof(GameState, Round) == 1608);
static_assert(offsetof(GameState, Level) == 1612);
static_assert(offsetof(GameState, LetterBag) == 1616);
static_assert(offsetof(GameState, BagCount) == 2016);
static_assert(offsetof(GameState, AnimationRunning) == 2020);
static_assert(offsetof(GameState, TimeRemaining) == 2024);
static_assert(offsetof(GameState, RoundDeadline) == 2028);
static_assert(offsetof(GameState, Reserved) == 2032);
static_assert(offsetof(GameState, LastFrameTick) == 2036);
static_assert(offsetof(GameState, TimeFactor) == 2040);
static_assert(offsetof(GameState, TimeFactorFloor) == 2044);
static_assert(offsetof(GameState, TimeFactorStep) == 2048);
static_assert(offsetof(GameState, RowBlastPenalty) == 2052);
static_assert(offsetof(GameState, GoalKind) == 2056);
static_assert(offsetof(GameState, GoalMinLength) == 2060);
static_assert(offsetof(GameState, AffixLength) == 2064);
static_assert(offsetof(GameState, WordsLeft) == 2068);
static_assert(offsetof(GameState, GoalLetters) == 2072);

static_assert(sizeof(HighScoreEntry) == 32);
static_assert(offsetof(HighScoreEntry, Year) == 20 && offsetof(HighScoreEntry, Month) == 22);
static_assert(offsetof(HighScoreEntry, Day) == 23 && offsetof(HighScoreEntry, Round) == 24);
static_assert(offsetof(HighScoreEntry, Score) == 28);

static_assert(sizeof(Preferences) == 488);
static_assert(offsetof(Preferences, HighScoreTable) == 4);
static_assert(offsetof(Preferences, Reserved484) == 484);
static_assert(offsetof(Preferences, Reserved485) == 485);
static_assert(offsetof(Preferences, ColourScheme) == 486);

// The single global records, alive for the whole run.
extern GameState Game;
extern Preferences Prefs;
