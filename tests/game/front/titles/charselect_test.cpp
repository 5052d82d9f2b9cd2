// The character select's row of pack heroes over a pretend set of packs: moving between the
// rows and along the ring, scrolling the window, the extended place list, and what a pick of a
// pack hero writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "game/core/mal.h"
#include "game/core/maths.h"
#include "game/front/titles/charselect.h"
#include "game/level/enginepool.h"
#include "game/load/dbase.h"
#include "game/objects/nas.h"
#include "render/layer/subobject.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/shell.h"
#include "heroes/select/extra_select.h"
#include "heroes/make/pack_slots.h"
#include "render/layer/subpool.h"
#include "sound/sound.h"

namespace {

// Packs 0..Packs-1; the hero holding pack i is i + 1, preferring base hero Prefer[i].
int32_t Packs;
int32_t Prefer[EXTRA_HEROES];
int32_t Extra[4], Base[4];
HeroDef Defs[EXTRA_HEROES + 1];
const MeshAnimRow Rows[1] = {{0, 0, 4, 0, 0, 0}};

int32_t f_on() { return 1; }
int32_t f_count() { return Packs; }
int32_t f_index_of(int32_t n) { return n >= 1 && n <= Packs ? n - 1 : -1; }
int32_t f_take(int32_t index, const int32_t *, int32_t) { return index >= 0 && index < Packs ? index + 1 : 0; }
const HeroDef *f_def(int32_t n)
{
    if (n < 1 || n > Packs)
        return nullptr;
    Defs[n] = HeroDef{};
    Defs[n].prefer = Prefer[n - 1];
    Defs[n].kinds[0].subframes = 1;
    return &Defs[n];
}
int32_t f_made(int32_t n) { return n >= 1 && n <= Packs; }
const MeshAnimRow *f_rows(int32_t, int32_t *count)
{
    *count = 1;
    return Rows;
}

struct CharSelectRow : testing::Test {
    static void SetUpTestSuite() { maths_init(); }
    void SetUp() override
    {
        mal_init(&MainHeap, HeapArena + (1 << 20), 1 << 16);
        GraphicsMode = 0;
        InitGameOptions();
        ResetGameState();
        SetNasDefaults();
        memset(Pads, 0, sizeof Pads);
        memset(Extra, 0, sizeof Extra);
        SfxLastAsked = -1;
        for (int32_t i = 0; i < EXTRA_HEROES; i++)
            Prefer[i] = 1 + i % 8;
        saved = ExtraSelect;
        ExtraSelect = {f_on, f_count, f_index_of, f_take, nullptr, f_def, f_made, nullptr, f_rows, nullptr,
                       nullptr, Extra, Base, nullptr, nullptr};
    }
    void TearDown() override
    {
        extra_heroes_select_leave();
        ExtraSelect = saved;
    }
    void start(int32_t packs, int32_t humans)
    {
        Packs = packs;
        GameInfoState.PlayerCount = humans;
        GameInfoState.GameKind = 1;
        CharSelectInit();
    }
    void press(int32_t pad, uint32_t buttons)
    {
        for (auto &p : Pads)
            p.pad_pressed = 0;
        Pads[pad].pad_pressed = (int32_t)buttons;
        CharSelectUpdate();
    }
    void settle()
    {
        for (int i = 0; i < 20; i++)
            press(0, 0);
    }
    ExtraSelectHooks saved;
};

TEST_F(CharSelectRow, RightAndLeftGoRoundTheRingAndScrollTheWindow)
{
    start(6, 1);
    struct Case {
        int32_t card, step, first, want, want_first;
    } cases[] = {
        {7, 1, 0, 8, 0},   // from the bottom row's last card onto the extra row
        {10, 1, 0, 11, 0},
        {11, 1, 0, 11, 1}, // the fourth card scrolls the window by one
        {11, 1, 1, 11, 2},
        {11, 1, 2, 0, 2},  // the last pack is shown: round to card 0
        {8, -1, 2, 8, 1},  // back along the window
        {8, -1, 0, 7, 0},
        {0, -1, 0, 11, 2}, // from card 0 to the end of the packs
        {7, 1, 2, 8, 0},   // onto the extra row from the bottom row shows the first packs
        {3, 1, 0, 4, 0},
    };
    for (const Case &c : cases) {
        extra_row_show(c.first);
        ASSERT_EQ(ExtraFirst, c.first);
        EXPECT_EQ(card_step(c.card, c.step), c.want) << c.card << " by " << c.step << " from " << c.first;
        EXPECT_EQ(ExtraFirst, c.want_first) << c.card << " by " << c.step << " from " << c.first;
        for (int32_t i = 0; i < 4; i++)
            EXPECT_EQ(ExtraOn[i], ExtraFirst + i + 1);
    }
}

TEST_F(CharSelectRow, UpAndDownReachTheExtraRowUnderTheColumn)
{
    struct Case {
        int32_t packs, card;
        uint32_t key;
        int32_t want;
    } cases[] = {
        {0, 1, PAD_UP, 5},    {0, 6, PAD_DOWN, 2},  {2, 1, PAD_UP, 9},   {2, 3, PAD_UP, 7},
        {2, 5, PAD_UP, 1},    {2, 9, PAD_UP, 5},    {2, 9, PAD_DOWN, 1}, {2, 1, PAD_DOWN, 5},
        {2, 5, PAD_DOWN, 9},  {2, 7, PAD_DOWN, 9},  {6, 7, PAD_DOWN, 11}, {6, 11, PAD_UP, 7},
    };
    for (const Case &c : cases) {
        start(c.packs, 1);
        CharSelectors[0].card = c.card;
        settle();
        press(0, c.key);
        EXPECT_EQ(CharSelectors[0].card, c.want) << c.packs << " packs, card " << c.card << " key " << c.key;
        extra_heroes_select_leave();
    }
}

TEST_F(CharSelectRow, PlaceListGainsTheExtraRow)
{
    Packs = 0;
    EXPECT_EQ(CountPlaceRecs(char_select_place()), 26);
    struct Case {
        int32_t packs, rows;
    } cases[] = {{1, 29}, {3, 33}, {9, 35}};
    for (const Case &c : cases) {
        Packs = c.packs;
        const PlaceRecord *p = char_select_place();
        ASSERT_EQ(CountPlaceRecs(p), c.rows) << c.packs;
        EXPECT_EQ(p[20].y, 278 + 70) << "the title moves down";
        EXPECT_EQ(p[21].z, 274 + 70) << "its band's top and bottom move with it";
        EXPECT_EQ(p[21].scale, 310 + 70);
        EXPECT_EQ(p[21].x, -10);
        EXPECT_EQ(p[22].z, 40) << "the rows' bands stay";
        for (int32_t i = 0; i < (c.rows - 27) / 2; i++) {
            EXPECT_EQ(p[26 + 2 * i].x, 150 + 90 * i);
            EXPECT_EQ(p[26 + 2 * i].y, 238);
            EXPECT_EQ(p[26 + 2 * i].frame, 12399);
            EXPECT_EQ(p[27 + 2 * i].x, 142 + 90 * i);
            EXPECT_EQ(p[27 + 2 * i].y, 228 + 90 * i) << "a box's right edge";
            EXPECT_EQ(p[27 + 2 * i].rx, 11);
        }
        EXPECT_EQ(p[c.rows - 1].rx, 12) << "the band behind the extra row";
    }
}

// One step of the spring: below the target it speeds up toward it, by the brake while it still
// moves away; above it likewise; next to the target, slow, it stops.
TEST(CharSelectSpring, EachStepSpeedsTowardTheTarget)
{
    struct Case {
        int32_t value, target, speed, want;
    } cases[] = {
        {0, 52428, 0, 700},          // below, still: the push
        {0, 52428, 2000, 2700},      // below, on its way: the push
        {0, 52428, -300, 1300},      // below, moving away: the brake
        {60000, 52428, -500, -1200}, // above, on its way back: the push
        {60000, 52428, 500, -1100},  // above, moving away: the brake
        {60000, 52428, 1, -1599},
        {50000, 52428, 0, 700},      // 2428 away: not there yet
        {52000, 52428, 0, 0},        // within the push, slow: stopped
        {52428, 52428, 300, 0},
        {52428, 52428, 900, 900},    // at the target but fast: on
    };
    for (const Case &c : cases)
        EXPECT_EQ(ApproachSpeed(c.value, c.target, c.speed, 700, 1600), c.want)
            << c.value << " to " << c.target << " at " << c.speed;
}

// The picked heroes and their stands stand in the 3-D scene the select's own camera looks at
// (distance 1024, projection 400): models placed through the slot's transform, not items fixed
// to the 640 x 480 screen, where x -510 would lie off its left edge.
TEST_F(CharSelectRow, ThePickedHeroesStandInTheSelectsScene)
{
    start(0, 1);
    struct Case {
        int32_t player, x;
        uint16_t stand;
    } cases[] = {{0, -510, 8194}, {1, -170, 8195}, {2, 170, 8196}, {3, 510, 8197}};
    for (const Case &c : cases) {
        const CharSelector &s = CharSelectors[c.player];
        ASSERT_NE(s.model, nullptr) << c.player;
        ASSERT_NE(s.stand, nullptr) << c.player;
        for (const SubObject *sub : {s.model, s.stand}) {
            EXPECT_EQ(sub->flags & 0x10000000u, 0u) << "player " << c.player << ": fixed to the screen";
            EXPECT_EQ(sub->x, c.x) << c.player;
        }
        EXPECT_EQ(s.stand->frame, c.stand) << c.player;
    }
}

// After the pick the model springs to the size of the card picked, past it and back: a base
// card's own, and on the pack row the pack hero's (not the size of the base card in its column).
TEST_F(CharSelectRow, ThePickedModelGrowsToItsCardsSize)
{
    struct Case {
        int32_t packs, card, want;
    } cases[] = {
        {0, 1, 52428}, // hero 2's card
        {0, 2, 39321}, // hero 5's card
        {1, 8, 0},     // the pack card: the pack hero's size, below
    };
    for (const Case &c : cases) {
        start(c.packs, 1);
        const int32_t want = c.want ? c.want : CharCards[c.card].scale;
        if (!c.want) {
            ASSERT_NE(want, CharCards[c.card & 7].scale) << "the pack hero's size is its own";
        }
        CharSelectors[0].card = c.card;
        settle();
        press(0, PAD_CROSS);
        ASSERT_EQ(CharSelectors[0].flags & 1, 1u) << c.card;
        int32_t most = 0, least = INT32_MAX;
        for (int i = 0; i < 300; i++) {
            press(0, 0);
            most = std::max(most, CharSelectors[0].size_x);
            least = std::min(least, CharSelectors[0].size_x);
        }
        EXPECT_GT(most, want) << "card " << c.card << ": it bounces past its size";
        EXPECT_GE(least, 0) << "card " << c.card << ": it never turns inside out";
        EXPECT_NEAR(CharSelectors[0].size_x, want, 700) << "card " << c.card;
        // The height's spring (push 1000, brake 1900) keeps a wobble of a tenth at most.
        EXPECT_NEAR(CharSelectors[0].size_y, want, want / 10) << "card " << c.card;
        extra_heroes_select_leave();
    }
}

TEST_F(CharSelectRow, PickingAPackHeroTakesABaseHerosPlace)
{
    // Card 5 holds hero 4, card 0 hero 1. Pack 0 prefers hero 4, pack 1 hero 4 too.
    Prefer[0] = 4;
    Prefer[1] = 4;
    start(2, 2);
    struct Step {
        int32_t player, card;
        int32_t want_hero, want_extra, want_base_card;
    } steps[] = {
        {0, 8, 4, 1, 5}, // its preferred hero is free: card 5 is taken
        {1, 9, 1, 2, 0}, // taken: the first free base card, card 0
    };
    for (const Step &s : steps) {
        CharSelectors[s.player].card = s.card;
        settle();
        press(s.player, PAD_CROSS);
        ASSERT_EQ(CharSelectors[s.player].flags & 1, 1u);
        EXPECT_EQ(GameInfoState.HeroChoice[s.player], s.want_hero);
        EXPECT_EQ(GameInfoState.LevelHeroes[s.player], s.want_hero);
        EXPECT_EQ(Extra[s.player], s.want_extra);
        EXPECT_EQ(Base[s.player], 0);
        EXPECT_EQ(CharCards[s.want_base_card].flags & 1, 1u);
        EXPECT_EQ(CharCards[s.card].flags & 1, 1u);
    }
    press(0, PAD_TRIANGLE);
    EXPECT_EQ(Extra[0], 0) << "backing out drops every choice";
    EXPECT_EQ(Extra[1], 0);
}

TEST_F(CharSelectRow, APickedPackHeroStartsAtItsFirstFrame)
{
    start(1, 1);
    CharSelectors[0].card = 8;
    settle();
    press(0, PAD_CROSS);
    ASSERT_EQ(CharSelectors[0].flags & 1, 1u);
    const uint16_t want[] = {0x4000, 0x4000, 0x4001, 0x4001}; // a frame lasts two steps
    for (uint16_t frame : want) {
        press(0, 0);
        ASSERT_NE(CharSelectors[0].model, nullptr);
        EXPECT_EQ(CharSelectors[0].model->frame, frame) << "the list's frame length is no frame";
    }
}

TEST_F(CharSelectRow, ComputerPlayersMayTakePackHeroes)
{
    start(4, 0);
    for (int f = 0; f < 80; f++)
        press(0, 0);
    int heroes = 0;
    for (int32_t p = 0; p < 4; p++) {
        ASSERT_EQ(CharSelectors[p].flags & 1, 1u);
        heroes |= 1 << GameInfoState.HeroChoice[p];
    }
    EXPECT_EQ(__builtin_popcount(heroes), 4) << "four different base heroes";
}

TEST_F(CharSelectRow, APackHeroWithoutStepsIsShownTaken)
{
    ExtraSelect.anim_rows = nullptr;
    start(2, 1);
    EXPECT_EQ(CharCards[8].flags & 1, 1u);
    EXPECT_EQ(CharCards[9].flags & 1, 1u);
    CharSelectors[0].card = 8;
    settle();
    press(0, PAD_CROSS);
    EXPECT_EQ(SfxLastAsked, 909);
    EXPECT_EQ(CharSelectors[0].flags & 1, 0u);
}

} // namespace
