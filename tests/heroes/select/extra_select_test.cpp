// The character select's window of hero packs over a pretend registry: which packs are shown,
// which slots are taken again, the players' choices, the pick animation and the hero's size.
#include "heroes/select/extra_select.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/core/maths.h"
#include "game/load/dbase.h"
#include "heroes/make/pack_slots.h"

namespace {

// A registry of packs "p0".."p<n-1>" whose slots are handed out in order of first taking.
struct Registry {
    int32_t packs = 0;
    // Entry 0 is not used: the slot loops start at hero 1, because 0 is the answer for no hero.
    int32_t slot_pack[EXTRA_HEROES + 1]; // hero -> pack index, -1 free
    // Counts only the slots newly filled by h_take, so a test can tell a pack taken anew from one
    // found in its slot.
    int32_t takes = 0;
    int32_t extra[4] = {}, base[4] = {9, 9, 9, 9};
    HeroDef defs[EXTRA_HEROES + 1];
    // Owns the text that name and id in defs point to, so an entry must outlive every use of its
    // def.
    std::string ids[EXTRA_HEROES + 1];
    int32_t settings[4] = {};
    std::vector<MeshAnimRow> rows;
    float top = 0;
} R;

std::string pack_name(int32_t i)
{
    return "p" + std::to_string(i);
}

int32_t h_on() { return 1; }
// Read at the time of the call, so a test may set R.packs after SetUp has installed the callbacks.
int32_t h_count() { return R.packs; }
// The range check comes before the array read; a number outside the slots gives -1, the same as a
// free slot.
int32_t h_index_of(int32_t n) { return n >= 1 && n <= EXTRA_HEROES ? R.slot_pack[n] : -1; }
// A pack that already holds a slot gets the same hero number back and takes stays as it is.
// Otherwise the lowest free slot is filled, and 0 means that all are full. Nothing here frees a
// slot, so after packs 0 to 3 the next new pack becomes hero 5 even if pack 0 is no longer shown.
int32_t h_take(int32_t index, const int32_t *, int32_t)
{
    for (int32_t n = 1; n <= EXTRA_HEROES; n++)
        if (R.slot_pack[n] == index)
            return n;
    for (int32_t n = 1; n <= EXTRA_HEROES; n++)
        if (R.slot_pack[n] < 0) {
            R.slot_pack[n] = index;
            R.takes++;
            R.ids[n] = pack_name(index);
            R.defs[n] = HeroDef{};
            R.defs[n].name = R.defs[n].id = R.ids[n].c_str();
            // The values that tests look for later: prefer 3 comes back from the query, "idle"
            // picks the animation row, and 4 subframes make the steps go by two frames.
            R.defs[n].prefer = 3;
            R.defs[n].face = "idle";
            R.defs[n].kinds[0].subframes = 4;
            return n;
        }
    return 0;
}
// Null past the end of the list, which is what a search by name gets for an index outside the
// packs.
const char *h_pack_id(int32_t index)
{
    // Static, so that the returned text outlives the call. A registry of more than 64 packs would
    // need a larger array.
    static std::string names[64];
    if (index < 0 || index >= R.packs)
        return nullptr;
    names[index] = pack_name(index);
    return names[index].c_str();
}
// Indexes the slots without a range check, unlike h_index_of, so a caller has to refuse numbers
// such as -3 before it asks.
const HeroDef *h_def(int32_t n) { return R.slot_pack[n] >= 0 ? &R.defs[n] : nullptr; }
int32_t h_made(int32_t n) { return R.slot_pack[n] >= 0; }
int32_t h_bank(int32_t n, int32_t kind) { return 272 + 11 * n + kind; }
const MeshAnimRow *h_rows(int32_t, int32_t *count)
{
    *count = (int32_t)R.rows.size();
    return R.rows.empty() ? nullptr : R.rows.data();
}
// The check inside holds the scale to the first frame of whichever animation is measured.
int32_t h_top(int32_t, int32_t anim, int32_t frame, float *top)
{
    EXPECT_EQ(frame, 0);
    (void)anim;
    *top = R.top;
    return 1;
}
int32_t h_settings(int32_t p) { return R.settings[p]; }

class ExtraSelectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        R = Registry();
        // A fresh Registry has zeros here, which would read as pack 0 in every slot: h_take(0)
        // would then return hero 1 without filling its def.
        for (int32_t &p : R.slot_pack)
            p = -1;
        // The entries go by position, so they must keep the order of the members of ExtraSelect.
        // R.extra and R.base are handed over as arrays, so picks are written straight into R.
        ExtraSelect = {h_on,  h_count, h_index_of, h_take, h_pack_id, h_def,      h_made,
                       h_bank, h_rows, h_top,      h_settings, R.extra, R.base, nullptr, nullptr};
        extra_heroes_select_enter(nullptr, 4);
        // The banks stay unloaded: without their files a load asks nothing of the queue.
        for (int32_t n = 1; n <= 8; n++) {
            // One test calls SetUp again before any TearDown. By then the bank's pointer is
            // already null, and saving it again would lose the real one.
            if (!saved[n])
                saved[n] = HeroModelBank[h_bank(n, 0)].texture_file;
            HeroModelBank[h_bank(n, 0)].texture_file = nullptr;
        }
    }
    // Texture files of the on-foot banks of heroes 1 to 8, by hero number. A test that shows a
    // hero above 8 needs this array and both loops widened.
    DatEntry *saved[9] = {};
    void TearDown() override
    {
        extra_heroes_select_leave();
        ExtraSelect = {};
        for (int32_t n = 1; n <= 8; n++)
            if (saved[n])
                HeroModelBank[h_bank(n, 0)].texture_file = saved[n];
    }
    // Turns hero numbers back into pack indexes, since the numbers depend on the order in which
    // slots were filled.
    std::vector<int32_t> shown_packs()
    {
        std::vector<int32_t> v;
        for (int32_t i = 0; i < SelectCards; i++)
            v.push_back(h_index_of(SelectHero[i]));
        return v;
    }
};

// With four cards and 7 packs the last possible start is 7 - 4 = 3, so a start of 5 is moved to 3
// and one of -2 to 0.
TEST_F(ExtraSelectTest, WindowIsCutToThePacks)
{
    struct Case {
        int32_t packs, first, want_first;
        std::vector<int32_t> want;
    } cases[] = {
        {7, 5, 3, {3, 4, 5, 6}},
        {7, -2, 0, {0, 1, 2, 3}},
        {7, 3, 3, {3, 4, 5, 6}},
        {7, 1, 1, {1, 2, 3, 4}},
    };
    for (const Case &c : cases) {
        // Each case starts with empty slots; the fixture's own SetUp and TearDown still run around
        // the whole loop.
        SetUp();
        R.packs = c.packs;
        int32_t out[4] = {-1, -1, -1, -1};
        EXPECT_EQ(extra_heroes_select_show(c.first, out), c.want_first) << "from " << c.first;
        EXPECT_EQ(shown_packs(), c.want) << "from " << c.first;
        for (int32_t i = 0; i < 4; i++)
            EXPECT_EQ(out[i], SelectHero[i]);
        TearDown();
    }
}

// Each shown hero's on-foot bank (272 + 11n, whose rows the asset tables give) is loaded once.
TEST_F(ExtraSelectTest, EachShownBankIsLoadedOnce)
{
    R.packs = 3;
    extra_heroes_select_show(0, nullptr);
    const int32_t want[3][2] = {{1, 283}, {2, 294}, {3, 305}};
    ASSERT_EQ(SelectBanks, 3);
    for (int32_t i = 0; i < 3; i++) {
        EXPECT_EQ(SelectBank[i], want[i][1]) << "hero " << want[i][0];
        EXPECT_EQ(SelectBankHero[i], want[i][0]) << "bank " << want[i][1];
    }
    extra_heroes_select_show(0, nullptr);
    EXPECT_EQ(SelectBanks, 3) << "a bank loaded for the select already is left alone";
}

TEST_F(ExtraSelectTest, ScrollingKeepsTheShownHeroes)
{
    R.packs = 6;
    extra_heroes_select_show(0, nullptr);
    // A copy, because the next show writes the shown heroes again.
    const int32_t before[4] = {SelectHero[0], SelectHero[1], SelectHero[2], SelectHero[3]};
    EXPECT_EQ(R.takes, 4);
    extra_heroes_select_show(1, nullptr);
    EXPECT_EQ(shown_packs(), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(SelectHero[0], before[1]);
    EXPECT_EQ(SelectHero[1], before[2]);
    EXPECT_EQ(SelectHero[2], before[3]);
    EXPECT_EQ(R.takes, 5) << "only pack 4 is taken anew";
}

TEST_F(ExtraSelectTest, OffOrLeftShowsNothing)
{
    R.packs = 3;
    // The registry still has 3 packs, so the zeros below come from the switch alone.
    ExtraSelect.on = nullptr;
    EXPECT_EQ(extra_heroes_total(), 0);
    EXPECT_EQ(extra_heroes_select_show(2, nullptr), 0);
    EXPECT_EQ(R.takes, 0);
    ExtraSelect.on = h_on;
    EXPECT_EQ(extra_heroes_total(), 3);
    extra_heroes_select_enter(nullptr, 3);
    extra_heroes_select_show(0, nullptr);
    EXPECT_EQ(SelectBanks, 3) << "each shown hero's on-foot bank is loaded";
    // TearDown leaves once more after this, so leaving twice in a row has to work.
    extra_heroes_select_leave();
    EXPECT_EQ(SelectCards, 0);
    EXPECT_EQ(SelectBanks, 0);
}

TEST_F(ExtraSelectTest, PickSetsThePlayersHero)
{
    struct Case {
        int32_t player, n, want;
    } cases[] = {{0, 1, 1}, {3, 50, 50}, {1, 51, 0}, {2, -1, 0}, {2, 0, 0}};
    for (const Case &c : cases) {
        // A value other than 0, so that the reset shows. It is expected for refused numbers too.
        R.base[c.player] = 4;
        extra_hero_pick(c.player, c.n);
        EXPECT_EQ(R.extra[c.player], c.want) << c.n;
        EXPECT_EQ(R.base[c.player], 0) << "the base is chosen at the next level start";
    }
    // Players outside 0 to 3. No case above uses hero 7, so finding it in any entry would mean
    // that the player number was bent into range.
    extra_hero_pick(4, 7);
    extra_hero_pick(-1, 7);
    for (int32_t p = 0; p < 4; p++)
        EXPECT_NE(R.extra[p], 7);
}

// Hero 1 holds pack 3 but carries the id "p1". Searching the pack list first would take pack 1
// into slot 2 and raise takes to 2.
TEST_F(ExtraSelectTest, NamedPrefersAPublishedHero)
{
    R.packs = 5;
    h_take(3, nullptr, 0); // hero 1 holds pack 3
    R.ids[1] = "p1";       // ... published under the id of pack 1, later in the list
    R.defs[1].id = R.ids[1].c_str();
    EXPECT_EQ(extra_hero_named("p1"), 1);
    EXPECT_EQ(R.takes, 1);
    EXPECT_EQ(extra_hero_named("p4"), 2) << "a listed pack is taken into a slot";
    EXPECT_EQ(extra_hero_named("p9"), 0);
    EXPECT_EQ(extra_hero_named("P4"), 0) << "ids are equal exactly";
    EXPECT_EQ(extra_hero_named(nullptr), 0);
}

TEST_F(ExtraSelectTest, QueriesOfNoHero)
{
    // 51 is one past the highest number that extra_hero_pick accepts.
    for (int32_t n : {0, -3, 51}) {
        EXPECT_STREQ(extra_hero_name(n), "");
        EXPECT_EQ(extra_hero_available(n), 0);
        EXPECT_EQ(extra_hero_prefer(n), 0);
        EXPECT_EQ(extra_hero_model(n), 0);
        EXPECT_EQ(extra_hero_select_steps(n), nullptr);
        EXPECT_EQ(extra_hero_select_scale(n), 39321);
    }
    R.packs = 1;
    int32_t n = h_take(0, nullptr, 0);
    EXPECT_STREQ(extra_hero_name(n), "p0");
    EXPECT_EQ(extra_hero_prefer(n), 3);
    EXPECT_EQ(extra_hero_model(n), 272 + 11 * n);
    EXPECT_EQ(extra_hero_select_steps(n), nullptr) << "a model without animations has no steps";
}

// A frame word is 0x4000 with the animation from bit 7 up and the frame in the low seven bits:
// animation 2, frame 4 is 0x4000 + 0x100 + 4 = 0x4104. Four subframes step by 4 / 2 = 2 and three
// by 1; with one or none the step is still 1 and the leading word is 1. No frames still gives
// frame 0, and 0x8000 and 0 close the list.
TEST(ExtraSelectSteps, FramesEveryHalfSubframes)
{
    struct Case {
        int32_t anim, frames, subframes;
        std::vector<uint16_t> want;
    } cases[] = {
        {2, 10, 4, {0, 0x4100, 0x4102, 0x4104, 0x4106, 0x4108, 0x8000, 0}},
        {0, 3, 1, {1, 0x4000, 0x4001, 0x4002, 0x8000, 0}},
        {1, 0, 0, {1, 0x4080, 0x8000, 0}},
        {0, 5, 3, {0, 0x4000, 0x4001, 0x4002, 0x4003, 0x4004, 0x8000, 0}},
    };
    for (const Case &c : cases) {
        uint16_t out[SELECT_STEP_WORDS] = {};
        int32_t n = select_steps_make(out, c.anim, c.frames, c.subframes);
        EXPECT_EQ(std::vector<uint16_t>(out, out + n), c.want) << c.frames << " frames, " << c.subframes;
    }
    uint16_t out[SELECT_STEP_WORDS] = {};
    // One leading word, 128 frames and two closing words make 131. Frame 128 would spill into the
    // animation's bits.
    EXPECT_EQ(select_steps_make(out, 1, 200, 1), 131) << "a frame number holds at most 128 frames";
    EXPECT_EQ(out[128], 0x4080 | 127);
    EXPECT_EQ(out[129], 0x8000);
}

TEST_F(ExtraSelectTest, StepsAndScaleOfTheFaceMove)
{
    R.packs = 1;
    int32_t n = h_take(0, nullptr, 0);
    // The third number is the frame count. "idle" is row 1 with 10 frames, hence 0x4080 to 0x4088
    // by twos; an unknown face falls back to row 0 with its 7 frames, 0 to 6.
    R.rows = {MeshAnimRow{0, 0, 7, 0, string_hash("walk"), 0}, MeshAnimRow{0, 0, 10, 0, string_hash("idle"), 0}};
    const uint16_t *s = extra_hero_select_steps(n);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(std::vector<uint16_t>(s, s + 8),
              (std::vector<uint16_t>{0, 0x4080, 0x4082, 0x4084, 0x4086, 0x4088, 0x8000, 0}));
    R.defs[n].face = "none of them";
    s = extra_hero_select_steps(n);
    EXPECT_EQ(s[1], 0x4000) << "the first animation";
    EXPECT_EQ(s[4], 0x4006);
    // The wants between the limits agree with 25165824 / height: 614 gives 40986 and 3072 gives
    // 8192. A height of 4000 would give 6291 and is held at 8192, 101 is held at 52428, and
    // heights up to 100 get the default of 39321.
    struct Case {
        float top;
        int32_t want;
    } cases[] = {{-614, 40986}, {-50, 39321}, {-100, 39321}, {-101, 52428}, {-4000, 8192}, {-3072, 8192}};
    for (const Case &c : cases) {
        R.top = c.top;
        EXPECT_EQ(extra_hero_select_scale(n), c.want) << c.top;
        EXPECT_EQ(select_scale_of(c.top), c.want) << c.top;
    }
}

} // namespace
