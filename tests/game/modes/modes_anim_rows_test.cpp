// Every sequence a level's heroes can enter shows only animation rows that level loads: the
// level record's list of wanted mesh animations names the rows of the hero models that are read
// in, and a frame of a row left out draws the hero as nothing. Checked for every mode's levels
// (both variants of each level) against the hero sequences of every character, following the
// sequences a sequence starts (0x8005). A victory sequence may show its victory animation's row
// too, which the winner asks for by name before it starts.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "game/hero/heroanim.h"
#include "game/level/level.h"
#include "game/level/levelload.h"
#include "game/modes/modes.h"

#define HERO_SEQ_WORDS_ONLY
#include "game/hero/heroseqs.inc"

namespace {

const char *const RowNames[HERO_ANIM_ROWS] = HERO_ANIM_NAMES;

struct ModeSeqs {
    const char *mode;
    const PreLoadRecord *premap;
    int32_t first_level, last_level;
    int32_t only_level;                // -1: every level of the range; else the sequences of that level
    std::vector<int32_t> sequences;    // what the mode's heroes start (with the common actions it keeps)
    std::vector<int32_t> victories;    // started once the victory animation (row "WIN") is loaded
};

// The sequences each mode's actions start (Part-given numbers; the common actions' ones where a
// mode keeps them: 1 breathe, 2 taunt, 3 and 4 idles, 5 run, 6 jump, 7 fall, 8 land, 9 hit,
// 10 attack, 12 win, 14 slide).
const ModeSeqs Modes[] = {
    {"crate", &PLOM_PREMAP, 0, 3, -1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 15, 16, 17, 18, 19}, {13}},
    {"first boss", &MOKKO_PREMAP, 4, 4, -1, {1, 5, 6, 7, 8, 9, 10, 12, 20, 21, 22, 23, 24}, {13}},
    {"tank", &TANK_PREMAP, 5, 9, -1, {87, 88, 89, 90, 91, 93}, {92}},
    {"pogo", &POGO_PREMAP, 10, 13, -1, {46, 47, 48, 49, 50}, {13}},
    {"ball", &ARKENOID_PREMAP, 14, 17, -1, {25, 26, 27, 28, 29, 32}, {31}},
    {"ice push", &POLAR_PREMAP, 18, 22, -1, {58, 59, 60, 61, 62, 63, 66, 67, 68, 69}, {13}},
    {"race", &RACE_PREMAP, 23, 26, 23, {72, 73, 74, 75}, {76}},
    {"race", &RACE_PREMAP, 23, 26, 24, {72, 73, 74, 75}, {76}},
    {"race (water)", &RACE_PREMAP, 23, 26, 25, {72, 82, 83, 84}, {85}},
    {"race", &RACE_PREMAP, 23, 26, 26, {72, 73, 74, 75}, {76}},
    {"ring", &SPIN_PREMAP, 27, 27, -1, {1, 2, 5, 8, 12, 43, 44, 45}, {13}},
    {"gem", &DINO_PREMAP, 28, 28, -1, {77, 78, 79, 80}, {13}},
    {"mallet", &BONK_PREMAP, 29, 29, -1, {51, 52, 53, 54, 55, 56, 57}, {13}},
    {"keg", &CHASE_PREMAP, 30, 30, -1, {97, 100, 101, 102, 103, 104, 107}, {106}},
    {"final boss", &K7Z_PREMAP, 31, 31, -1, {33, 34, 36, 37, 41}, {40}},
};

bool takes_argument(uint16_t w)
{
    return (w >= HSEQ_JUMP && w <= HSEQ_SOUND_VOICE && w != HSEQ_CHAIN) || (w >= HSEQ_HOLD && w <= HSEQ_FLAGS_OFF);
}

// The mesh-animation rows sequence n of a character shows, with those of the sequences it
// starts; `seen` keeps a sequence from being walked twice.
void rows_of(int32_t ch, int32_t n, std::set<int32_t> &rows, std::set<int32_t> &seen)
{
    if (n < 0 || n >= HERO_SEQ_COUNT || !seen.insert(n).second)
        return;
    const uint16_t *list = HeroSeqTables[ch][n];
    ASSERT_NE(list, nullptr) << "character " << ch << " sequence " << n;
    // The sequences are short: every one ends in a jump, an action or a sequence well within
    // 64 words.
    for (int32_t pos = 1; pos < 64; pos++) {
        const uint16_t w = list[pos];
        if (w < 0x8000) {
            if ((w & 0x7000) == 0x4000 || (w & 0x7000) == 0x1000)
                rows.insert((w >> 7) & 0x1F);
            continue;
        }
        if (w == HSEQ_JUMP)
            return;
        if (w == HSEQ_ACTION)
            return;
        if (w == HSEQ_SEQUENCE) {
            rows_of(ch, list[pos + 1], rows, seen);
            return;
        }
        if (w == HSEQ_CHAIN) {
            pos++; // the chained sequence's hold word
            continue;
        }
        if (takes_argument(w))
            pos++;
    }
    ADD_FAILURE() << "character " << ch << " sequence " << n << " runs on past 64 words";
}

// The rows a level record's list loads (null: every row).
std::set<int32_t> loaded_rows(const LevelRecordRow &record)
{
    std::set<int32_t> rows;
    for (int32_t r = 0; r < HERO_ANIM_ROWS; r++) {
        bool named = !record.anim_names;
        for (const char *const *n = record.anim_names; n && *n && !named; n++)
            named = std::strcmp(*n, RowNames[r]) == 0;
        if (named)
            rows.insert(r);
    }
    return rows;
}

std::string names_of(const std::set<int32_t> &rows)
{
    std::string s;
    for (int32_t r : rows)
        s += std::string(s.empty() ? "" : ", ") + RowNames[r];
    return s;
}

constexpr int32_t WIN_ROW = 8;

TEST(LevelAnimationRows, EverySequenceOfALevelsHeroesShowsRowsThatLevelLoads)
{
    static_assert(WIN_ROW < HERO_ANIM_ROWS, "the victory row is a row of the models");
    ASSERT_STREQ(RowNames[WIN_ROW], "WIN");
    int32_t checked = 0;
    for (const ModeSeqs &m : Modes) {
        for (int32_t level = m.first_level; level <= m.last_level; level++) {
            if (m.only_level >= 0 && level != m.only_level)
                continue;
            const ModeType &t = ModeTypes[level];
            for (const int32_t variant : {(int32_t)t.variant, (int32_t)t.alternative}) {
                if (variant >= m.premap->level_record_count)
                    continue; // a mode of one record (the final boss) has no alternative
                const std::set<int32_t> loaded = loaded_rows(m.premap->level_records[variant]);
                for (int32_t ch = 1; ch <= 8; ch++)
                    for (const bool victory : {false, true})
                        for (const int32_t n : victory ? m.victories : m.sequences) {
                            std::set<int32_t> rows, seen, missing;
                            rows_of(ch, n, rows, seen);
                            for (int32_t r : rows)
                                if (!loaded.count(r) && !(victory && r == WIN_ROW))
                                    missing.insert(r);
                            EXPECT_TRUE(missing.empty())
                                << m.mode << " level " << level << " variant " << variant << ", character " << ch
                                << ": sequence " << n << " shows rows " << names_of(missing)
                                << " that the level doesn't load (it loads " << names_of(loaded) << ")";
                            checked++;
                        }
            }
        }
    }
    EXPECT_GT(checked, 1000) << "sequences checked";
}

} // namespace
