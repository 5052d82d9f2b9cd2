// The mallet mode's objects: the stool's and the crate's states frame by frame, the ring's
// scales, the free-place search, the arena rule of the stools and crates, and the flag.
#include <string>

#include "bonk_fixture.h"
#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/shell/gameinfo.h"
#include "game/load/dbase.h"
#include "game/load/dbase_local.h"
#include "render/layer/navigate.h"
#include "render/layer/subobject.h"

namespace bonktest {

using BonkObjects = BonkLevel;

namespace {

int32_t blows, blow_radius, blow_hero;
void note_blow(const LongVector *, int32_t radius, int32_t hero, int32_t)
{
    blows++;
    blow_radius = radius;
    blow_hero = hero;
}

bool shown(const NasObject *o) { return (o->first_engine->flags & ENG_VISIBLE) != 0; }

} // namespace

// A new stool (countdown 5) from its placing to its burst, and placed again.
TEST_F(BonkObjects, StoolRunsFromPlacingToBurstAndIsPlacedAgain)
{
    empty();
    BonkRoundTimer = 100;
    BonkSkill = 16;
    blows = 0;
    BonkMalletBlow = note_blow;
    NasObject *o = stool(0, 5);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->first_engine->rs.scale.y, 3072);
    EXPECT_FALSE(shown(o));

    place(o, BONK_PLACE); // placed below the floor; a new stool keeps its countdown, no wait
    ASSERT_EQ(bonk_state(o), BONK_BELOW);
    EXPECT_EQ(bonk_countdown(o), 5);
    EXPECT_EQ(BonkEntries[0].wait, 0);
    EXPECT_EQ(o->first_engine->position.y, -16 - 8192);
    EXPECT_EQ(o->first_engine->first_sub->frame, 0x2002);
    EXPECT_FALSE(shown(o));

    plot(o, 4);
    EXPECT_EQ(bonk_state(o), BONK_BELOW);
    plot(o, 1); // the countdown reaches 0: it starts to rise from the floor
    EXPECT_EQ(bonk_state(o), BONK_RISING);
    EXPECT_TRUE(shown(o));
    EXPECT_EQ(o->first_engine->rs.scale.y, 0);
    EXPECT_EQ(o->first_engine->position.y, -16);

    plot(o, 12); // 256 a frame up to 3072
    EXPECT_EQ(bonk_state(o), BONK_RISING);
    EXPECT_EQ(o->first_engine->rs.scale.y, 3072);
    plot(o, 1); // past 3072: up, for 80 + 0..59 frames in stage 0
    EXPECT_EQ(bonk_state(o), BONK_UP);
    EXPECT_EQ(o->first_engine->rs.scale.y, 3072);
    EXPECT_GE(bonk_countdown(o), 80);
    EXPECT_LE(bonk_countdown(o), 139);

    bonk_countdown(o) = 3;
    BonkEntries[0].wait = 2;
    plot(o, 2);
    EXPECT_EQ(bonk_state(o), BONK_UP);
    EXPECT_EQ(BonkEntries[0].wait, 0);
    plot(o, 1);
    EXPECT_EQ(bonk_state(o), BONK_WOBBLE_1);
    EXPECT_EQ(bonk_countdown(o), 70);
    for (int i = 0; i < 69; i++) {
        plot(o, 1);
        ASSERT_EQ(bonk_state(o), BONK_WOBBLE_1) << "frame " << i;
        EXPECT_GE(o->first_engine->rs.scale.y, 2816);
        EXPECT_LE(o->first_engine->rs.scale.y, 2816 + 511);
    }
    plot(o, 1);
    EXPECT_EQ(bonk_state(o), BONK_WOBBLE_2);
    EXPECT_EQ(bonk_countdown(o), 40);
    for (int i = 0; i < 39; i++) {
        plot(o, 1);
        ASSERT_EQ(bonk_state(o), BONK_WOBBLE_2) << "frame " << i;
        EXPECT_GE(o->first_engine->rs.scale.y, 2048);
        EXPECT_LE(o->first_engine->rs.scale.y, 4095);
    }
    plot(o, 1);
    EXPECT_EQ(bonk_state(o), BONK_BURST);
    plot(o, 1); // the burst: a blow of 896 from no hero
    EXPECT_EQ(bonk_state(o), BONK_DONE);
    EXPECT_FALSE(shown(o));
    EXPECT_EQ(blows, 1);
    EXPECT_EQ(blow_radius, 896);
    EXPECT_EQ(blow_hero, -1);
    plot(o, 1); // one stool of six allowed: placed again, its countdown 0
    EXPECT_EQ(bonk_state(o), BONK_PLACE);
    EXPECT_EQ(bonk_countdown(o), 0);
    place(o, BONK_PLACE); // a stool placed again waits 10..29 frames and computer players wait 48
    ASSERT_EQ(bonk_state(o), BONK_BELOW);
    EXPECT_GE(bonk_countdown(o), 10);
    EXPECT_LE(bonk_countdown(o), 29);
    EXPECT_EQ(BonkEntries[0].wait, 96 - 3 * 16);
    BonkMalletBlow = nullptr;
}

// What becomes of a stool at its end: smashed or burst by the result flag, retired when more
// slots are in use than its stage allows.
TEST_F(BonkObjects, StoolEnds)
{
    struct Case {
        const char *what;
        int32_t state;
        bool round_off;
        int32_t stage, in_use;
        int32_t next, next_in_use;
        int want_blows;
    } cases[] = {
        {"second wobble ends, burst", BONK_WOBBLE_2, false, 0, 1, BONK_BURST, 1, 0},
        {"second wobble ends while the result shows", BONK_WOBBLE_2, true, 0, 1, BONK_SMASHED, 1, 0},
        {"smashed: a puff, no blow", BONK_SMASHED, false, 0, 1, BONK_DONE, 1, 0},
        {"burst: the blow", BONK_BURST, false, 0, 1, BONK_DONE, 1, 1},
        {"done, six of six in stage 0", BONK_DONE, false, 0, 6, BONK_PLACE, 6, 0},
        {"done, six in stage 1 (five allowed)", BONK_DONE, false, 1, 6, BONK_RETIRED, 5, 0},
        {"done, four in stage 4 (three allowed)", BONK_DONE, false, 4, 4, BONK_RETIRED, 3, 0},
        {"done, three in stage 4", BONK_DONE, false, 4, 3, BONK_PLACE, 3, 0},
    };
    BonkMalletBlow = note_blow;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        empty();
        NasObject *o = stool(0, 1);
        ASSERT_NE(o, nullptr);
        BonkEntryCur = c.in_use;
        BonkCrateTimer = c.stage;
        bonk_state(o) = c.state;
        bonk_countdown(o) = 1;
        if (c.round_off)
            GameInfoState.PauseBits |= BONK_ROUND_OFF;
        else
            GameInfoState.PauseBits &= ~(uint32_t)BONK_ROUND_OFF;
        blows = 0;
        plot(o, 1);
        EXPECT_EQ(bonk_state(o), c.next);
        EXPECT_EQ(BonkEntryCur, c.next_in_use);
        EXPECT_EQ(blows, c.want_blows);
    }
    GameInfoState.PauseBits &= ~(uint32_t)BONK_ROUND_OFF;
    BonkMalletBlow = nullptr;
}

TEST_F(BonkObjects, StoolCountdownStopsWhileTheResultShows)
{
    empty();
    NasObject *o = stool(0, 4);
    ASSERT_NE(o, nullptr);
    place(o, BONK_PLACE);
    ASSERT_EQ(bonk_state(o), BONK_BELOW);
    GameInfoState.PauseBits |= BONK_ROUND_OFF;
    plot(o, 10);
    EXPECT_EQ(bonk_countdown(o), 4);
    GameInfoState.PauseBits &= ~(uint32_t)BONK_ROUND_OFF;
    plot(o, 4);
    EXPECT_EQ(bonk_state(o), BONK_RISING);
}

// The crate of slot 0: 30 frames below the floor, then 16 frames growing 256 a frame, up on the
// 17th, and it stays up; smashed, it is below again and waits 90..179 frames.
TEST_F(BonkObjects, CrateRisesGrowsStaysAndComesBack)
{
    empty();
    BonkSkill = 20;
    NasObject *o = CreateNAS(0, 0, 0, BONK_CRATE_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(BonkEntCur, 1);
    EXPECT_EQ(BonkEnts[0].object, o);
    EXPECT_EQ(bonk_countdown(o), 30);
    plot(o, 1);
    EXPECT_EQ(bonk_state(o), BONK_BELOW);
    EXPECT_EQ(BonkEnts[0].wait, 0);
    EXPECT_EQ(o->first_engine->position.y, -16 - 8192);
    plot(o, 29);
    EXPECT_EQ(bonk_state(o), BONK_BELOW);
    EXPECT_FALSE(shown(o));
    place(o, BONK_BELOW); // its countdown at 0, it looks for a free place every frame
    ASSERT_EQ(bonk_state(o), BONK_RISING);
    EXPECT_TRUE(shown(o));
    EXPECT_EQ(o->first_engine->flags & 0x8021, 0x8021u);
    EXPECT_EQ(o->first_engine->position.y, -16);
    EXPECT_LT(mode_xz_distance(o->first_engine->position.x, o->first_engine->position.z), 2177);
    plot(o, 16);
    EXPECT_EQ(bonk_state(o), BONK_RISING);
    EXPECT_EQ(o->first_engine->rs.scale.x, 4096);
    EXPECT_EQ(o->first_engine->rs.scale.y, 4096);
    plot(o, 1);
    EXPECT_EQ(bonk_state(o), BONK_UP);
    EXPECT_EQ(o->first_engine->flags & 0x21, 0u);
    EXPECT_TRUE(shown(o));
    plot(o, 3000); // never smashed: up for the rest of the round
    EXPECT_EQ(bonk_state(o), BONK_UP);

    bonk_state(o) = BONK_SMASHED;
    plot(o, 1);
    EXPECT_EQ(bonk_state(o), BONK_DONE);
    EXPECT_FALSE(shown(o));
    plot(o, 1);
    EXPECT_EQ(bonk_state(o), BONK_PLACE);
    plot(o, 1); // placed again: computer players wait 96 - 3 * 20 frames
    EXPECT_EQ(bonk_state(o), BONK_BELOW);
    EXPECT_GE(bonk_countdown(o), 90);
    EXPECT_LE(bonk_countdown(o), 179);
    EXPECT_EQ(BonkEnts[0].wait, 36);
}

TEST_F(BonkObjects, SecondCrateWaitsLongerAndNoFourthSlot)
{
    empty();
    NasObject *a = CreateNAS(0, 0, 0, BONK_CRATE_TYPE, NAS_CREATE_DEFAULT);
    NasObject *b = CreateNAS(0, 0, 0, BONK_CRATE_TYPE, NAS_CREATE_DEFAULT);
    NasObject *c = CreateNAS(0, 0, 0, BONK_CRATE_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(bonk_countdown(b), 120);
    EXPECT_EQ(bonk_countdown(c), 210);
    EXPECT_EQ(CreateNAS(0, 0, 0, BONK_CRATE_TYPE, NAS_CREATE_DEFAULT), nullptr) << "only three crate slots";
    EXPECT_EQ(BonkEntCur, 3);
}

// The ring grows by (target - current + 2048) / 2 a frame and is killed once it reaches its
// target: the normal ring shows 0, 9216, 13824, 16128, 17280; the power-up ring six scales.
TEST_F(BonkObjects, ShockwaveScales)
{
    struct Case {
        int32_t target;
        int32_t scales[6];
        int count;
    } cases[] = {
        {0x4000, {0, 9216, 13824, 16128, 17280}, 5},
        {0x8000, {0, 17408, 26112, 30464, 32640, 33728}, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("target " + std::to_string(c.target));
        empty();
        NasObject *o = CreateNAS(100, -16 - 128, 200, BONK_SHOCKWAVE_TYPE, NAS_CREATE_DEFAULT);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->first_engine->first_sub->frame, 0x2014);
        EXPECT_EQ(o->first_engine->rs.scale.y, 4096);
        bonk_number(o) = c.target;
        for (int k = 0; k < c.count; k++) {
            EXPECT_EQ(o->first_engine->rs.scale.x, c.scales[k]) << "frame " << k;
            EXPECT_EQ(o->first_engine->rs.scale.z, c.scales[k]) << "frame " << k;
            EXPECT_EQ(o->first_engine->rs.angles.y, (113 * k) & 0xFFF) << "frame " << k;
            ASSERT_TRUE(o->status & NAS_ALIVE) << "frame " << k;
            plot(o, 1);
        }
        EXPECT_FALSE(o->status & NAS_ALIVE) << "killed once at its target";
    }
}

// A place is free at more than 1024 from every hero and stool and 768 from every crate.
TEST_F(BonkObjects, FreePlacesKeepTheirRoom)
{
    empty();
    NasObject *s = stool(0, 1), *c = CreateNAS(0, 0, 0, BONK_CRATE_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(c, nullptr);
    s->first_engine->position = {1000, 0, -1000};
    c->first_engine->position = {-1000, 0, 1000};
    int found = 0;
    for (int i = 0; i < 300; i++) {
        int32_t x = 99999, z = 99999;
        if (!BonkAI_PickEntry(&x, &z))
            continue;
        found++;
        ASSERT_GE(x, -2048);
        ASSERT_LE(x, 2047);
        ASSERT_GE(z, -2048);
        ASSERT_LE(z, 2047);
        for (int h = 0; h < 4; h++)
            if (Heroes[h].model_engine) {
                EXPECT_GT(int_sqrt(mode_xz_distance_sq(x - Heroes[h].model_engine->position.x,
                                                       z - Heroes[h].model_engine->position.z)),
                          0xFFFF);
            }
        EXPECT_GT(int_sqrt(mode_xz_distance_sq(x - 1000, z + 1000)), 0xFFFF);
        EXPECT_GT(int_sqrt(mode_xz_distance_sq(x + 1000, z - 1000)), 0xBFFF);
    }
    EXPECT_GT(found, 100);
}

TEST_F(BonkObjects, StoolsAndCratesKeepInsideTheInnerCircle)
{
    struct Case {
        int32_t x, z, want_x, want_z;
    } cases[] = {
        {1000, 1000, 1000, 1000},     // inside: left alone
        {3000, 0, 2176, 0},           // beyond, along +x
        {0, -2176, 0, -2176},         // on the circle: put back onto it
        {2000, 2000, 1538, 1538},     // 2176 sin (512) = 2176 x 0.7071
        {-40000, 0, -2176, 0},        // far out (a mod's map)
    };
    empty();
    NasObject *o = stool(0, 1);
    ASSERT_NE(o, nullptr);
    for (const Case &c : cases) {
        o->first_engine->position = {c.x, -16, c.z};
        BonkKeepInBoundsB(o->first_engine);
        EXPECT_NEAR(o->first_engine->position.x, c.want_x, 1) << c.x << ", " << c.z;
        EXPECT_NEAR(o->first_engine->position.z, c.want_z, 1) << c.x << ", " << c.z;
    }
}

TEST_F(BonkObjects, FlagPlaysItsLoop)
{
    empty();
    NasObject *o = CreateNAS(0, -16, 0, BONK_FLAG_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->status & NAS_HAS_CURSOR);
    plot(o, 100);
    EXPECT_TRUE(o->status & NAS_ALIVE);
}

// Each of the four puffs shows a cloud of the prop entry at the point: seen from its first
// frame, swelling to its full size and shrinking again, and gone once its 12 frames are over.
TEST_F(BonkObjects, EachPuffShowsItsCloudAndEnds)
{
    for (int32_t effect = 0; effect < 4; effect++) {
        SCOPED_TRACE("puff " + std::to_string(effect));
        empty();
        const LongVector at = {300, -16, -200};
        Bonk_SpawnPuff(&at, effect);
        NasObject *puff = nullptr;
        for (NasObject *o = NASActiveHead; o; o = o->active_next)
            if (ASTTable[o->type_index].type_id == 0x1605)
                puff = o;
        ASSERT_NE(puff, nullptr) << "the effect was made";
        EXPECT_EQ(puff->first_engine->position.x, 300);
        SubObject *cloud = puff->first_engine->first_sub;
        ASSERT_NE(cloud, nullptr);
        EXPECT_EQ(cloud->frame, 0x2029 + effect);
        int32_t top = 0, last = 0, shown = 0;
        bool ended = false, shrinking = false;
        for (int n = 0; n < 30 && !ended; n++) {
            puff->update(puff);
            ended = !(puff->status & NAS_ALIVE);
            if (ended)
                break;
            if (cloud->flags & SUB_VISIBLE) {
                shown++;
                const int32_t s = cloud->rs.scale.x;
                if (s < last) {
                    shrinking = true;
                } else if (shrinking) {
                    EXPECT_LE(s, last) << "it swells once, then shrinks";
                }
                top = s > top ? s : top;
                last = s;
            }
        }
        EXPECT_TRUE(ended) << "the puff plays once";
        EXPECT_GE(shown, 10);
        EXPECT_GE(top, 3500) << "near its full size at the top";
        EXPECT_TRUE(shrinking);
    }
}

// The map's flags show the first mesh animation of entry 81 (the map), frame after frame from
// 0x4000 on, and that animation is there to draw: its chunk is loaded with the map.
TEST_F(BonkObjects, TheMapsFlagsShowTheMapEntrysWavingAnimation)
{
    int flags = 0;
    for (NasObject *o = NASActiveHead; o; o = o->active_next) {
        if (ASTTable[o->type_index].type_id != BONK_FLAG_TYPE)
            continue;
        flags++;
        SubObject *sub = o->first_engine->first_sub;
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->model, &HeroModelBank[81]);
        int seen = 0;
        uint16_t last = 0;
        for (int n = 0; n < 40; n++) {
            o->update(o);
            ASSERT_EQ(sub->frame & 0xF000, 0x4000) << "a mesh-animation frame";
            ASSERT_LT(sub->frame & 0x7F, 24) << "within the animation's frames";
            EXPECT_EQ((sub->frame >> 7) & 0x1F, 0) << "the first animation";
            seen += sub->frame != last;
            last = sub->frame;
        }
        EXPECT_GT(seen, 20) << "it waves";
    }
    EXPECT_EQ(flags, 4);
    const uint8_t *model = HeroModelBank[81].model;
    ASSERT_NE(model, nullptr);
    int32_t rows = 0;
    MeshAnimRow *row = dbase_anim_rows(block_span((void *)model), &rows);
    ASSERT_EQ(rows, 1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->frames, 24);
    EXPECT_NE(dbase_anim_node(0x4000, row), nullptr) << "the chunk came with the map";
}

} // namespace bonktest
