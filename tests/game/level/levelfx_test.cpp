// The common level effects: ambience timing, the break effects by kind (sound row, blast type
// and strength, the hook after it), the crate that only explodes, the thrown-object bounce and
// the effect objects' records.
#include "game/level/levelfx.h"

#include <vector>

#include "game/script/scriptfx.h"
#include "game/shell/shell.h"

#include "game/level/effects_fixture.h"
#include "game/script/script_fixture.h"

namespace fxtest {
namespace {

std::vector<int32_t> Played;
void played(const char *name)
{
    if (std::string(name) == "PlaySfx")
        Played.push_back(SfxLastAsked);
}

struct LevelFx : Effects {
    void SetUp() override
    {
        Effects::SetUp();
        Played.clear();
        CallTrace = played;
    }
    void TearDown() override
    {
        CallTrace = nullptr;
        AmbienceDef = nullptr;
        Effects::TearDown();
    }
};

// Equal shortest and longest gaps: a sound at once, then every gap x 30 steps exactly.
TEST_F(LevelFx, AmbienceWithEqualGapsPlaysEveryGapTimes30Steps)
{
    const AmbienceTable table = {2, 2, 700, 0, {800, 801, 802, 803, 804, 805, 806, 807}};
    InitAmbience(&table);
    ASSERT_EQ(Played, std::vector<int32_t>{700}) << "the start sound at once";
    std::vector<int32_t> at;
    for (int32_t i = 1; i <= 200; i++) {
        size_t before = Played.size();
        DoAmbience();
        if (Played.size() > before) {
            at.push_back(i);
            EXPECT_GE(Played.back(), 800);
            EXPECT_LE(Played.back(), 807);
        }
    }
    EXPECT_EQ(at, (std::vector<int32_t>{1, 62, 123, 184})) << "60 quiet steps between sounds";
}

TEST_F(LevelFx, AmbienceGapsLieBetweenShortestAndLongest)
{
    const AmbienceTable table = {1, 3, 700, 0, {800, 801, 802, 803, 804, 805, 806, 807}};
    InitAmbience(&table);
    int32_t last = 0;
    for (int32_t i = 1; i <= 2000; i++) {
        size_t before = Played.size();
        DoAmbience();
        if (Played.size() > before) {
            if (last) {
                const int32_t quiet = i - last - 1;
                EXPECT_TRUE(quiet == 30 || quiet == 60) << "expected 30 or 60 quiet steps, got " << quiet;
            }
            last = i;
        }
    }
}

// The break sounds by row and pick: in rows 1 to 3 the first number stands twice.
const int32_t BreakSounds[4][4] = {
    {1004, 1005, 1006, 1007},
    {1009, 1009, 1011, 1012},
    {1000, 1000, 1002, 1003},
    {1013, 1013, 1015, 1016},
};

int32_t AfterCalls, AfterHero, AfterKind, AfterX;
uint32_t BlastFlags;
int32_t BlastCalls;

// Hero 0 stands on the floor 256 from the owner, at the owner's y of 700: a blast of strength
// 160 spares it (the radius 640 is below the y), one of strength 0 makes no height test.
TEST_F(LevelFx, HitEffectByKind)
{
    const struct {
        uint16_t kind;
        int32_t row;
        uint32_t blast; // 0 none
        int32_t hit;
    } cases[] = {
        {2, 3, 0, 0}, {3, 3, 0x203, 0}, {5, 0, 0x208, 0}, {7, 0, 0x208, 0}, {6, 1, 0x208, 1}, {9, 2, 0x205, 0}, {0, 2, 0x205, 0},
    };
    HitHooks.after_blast = [](int32_t x, int32_t, int32_t, int32_t zero, int32_t hero, int32_t kind) {
        AfterCalls++;
        AfterX = x;
        AfterHero = hero;
        AfterKind = kind;
        EXPECT_EQ(zero, 0);
    };
    HitHooks.blast_range = [](NasObject *, int32_t radius, int32_t, uint32_t flags) {
        BlastCalls++;
        BlastFlags = flags;
        EXPECT_EQ(radius, 640);
    };
    for (const auto &c : cases) {
        NasObject *owner = make(PARTICLE_EFFECT_TYPE, 0, 700, 0);
        ASSERT_NE(owner, nullptr);
        ObjectData *crate = AddObject(owner);
        ASSERT_NE(crate, nullptr);
        crate->kind = c.kind;
        crate->hero = 1;
        for (int h = 0; h < 4; h++)
            place_hero(h, 4000, 0, 4000);
        place_hero(0, 256, 700, 0);
        for (int h = 0; h < 4; h++) {
            Heroes[h].hit_flags = 0;
            Heroes[h].hit_damage = 0;
            Heroes[h].hit_attacker = -1;
        }
        AfterCalls = BlastCalls = 0;
        Played.clear();
        SetRandomSeed(0x1234, 0x5678);
        const int32_t r = Random(4);
        SetRandomSeed(0x1234, 0x5678);
        const LongVector at = {123, 700, 0};
        PlayHitEffect(&at, crate, 1);
        EXPECT_EQ(Played, std::vector<int32_t>{BreakSounds[c.row][r]}) << "kind " << c.kind << ", pick " << r;
        EXPECT_EQ(BlastCalls, c.blast ? 1 : 0) << "kind " << c.kind;
        if (c.blast) {
            EXPECT_EQ(BlastFlags, c.blast) << "kind " << c.kind;
        }
        EXPECT_EQ(Heroes[0].hit_flags != 0 ? 1 : 0, c.hit) << "kind " << c.kind << ": blast strength";
        EXPECT_EQ(Heroes[1].hit_flags, 0) << "the crate's hero is spared";
        EXPECT_EQ(AfterCalls, 1);
        EXPECT_EQ(AfterX, 123);
        EXPECT_EQ(AfterHero, 1);
        EXPECT_EQ(AfterKind, c.kind);
        KillNAS(owner);
    }
    // Without the hero: nobody is spared and the hook hears -1.
    NasObject *owner = make(PARTICLE_EFFECT_TYPE, 0, 700, 0);
    ObjectData *crate = AddObject(owner);
    crate->kind = 6;
    crate->hero = 0;
    const LongVector at = {0, 700, 0};
    for (int h = 0; h < 4; h++) {
        Heroes[h].hit_flags = 0;
        Heroes[h].hit_damage = 0;
        Heroes[h].hit_attacker = -1;
    }
    PlayHitEffect(&at, crate, 0);
    EXPECT_EQ(AfterHero, -1);
    EXPECT_NE(Heroes[0].hit_flags, 0) << "hero 0 is the crate's but not spared";
}

// Every pick of every row: a kind of each row broken under seeds that make each of the four
// picks.
TEST_F(LevelFx, EveryPickOfEveryRowPlaysItsSound)
{
    const struct {
        uint16_t kind;
        int32_t row;
    } kinds[] = {{5, 0}, {6, 1}, {9, 2}, {2, 3}};
    for (const auto &k : kinds) {
        bool seen[4] = {};
        for (int32_t seed = 1; seed < 200 && !(seen[0] && seen[1] && seen[2] && seen[3]); seed++) {
            SetRandomSeed(seed, 0x5678);
            const int32_t r = Random(4);
            if (seen[r])
                continue;
            seen[r] = true;
            NasObject *owner = make(PARTICLE_EFFECT_TYPE, 0, 700, 0);
            ASSERT_NE(owner, nullptr);
            ObjectData *crate = AddObject(owner);
            ASSERT_NE(crate, nullptr);
            crate->kind = k.kind;
            Played.clear();
            SetRandomSeed(seed, 0x5678);
            const LongVector at = {0, 700, 0};
            PlayHitEffect(&at, crate, 0);
            EXPECT_EQ(Played, std::vector<int32_t>{BreakSounds[k.row][r]}) << "kind " << k.kind << ", pick " << r;
            KillNAS(owner);
        }
        EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]) << "kind " << k.kind << ": every pick made";
    }
}

TEST_F(LevelFx, SpawnedEffectPlaysOnceWithTheGivenModel)
{
    const LongVector at = {10, 20, 30};
    const struct {
        DbaseEntry *model;
        bool once;
        uint32_t flags;
    } cases[] = {
        {&Entry, false, FX_REPEATS | FX_OWN_MODEL},
        {&Entry, true, FX_OWN_MODEL},
    };
    // The entry's model block holds four one-key-pair scripts, so that script 3 plays.
    TdKey keys[2] = {};
    for (int32_t k = 0; k < 2; k++) {
        keys[k].start = 4 * k;
        keys[k].frame = 0x2001;
        keys[k].quat[3] = 4096;
        keys[k].scale[0] = keys[k].scale[1] = keys[k].scale[2] = 4096;
        keys[k].opacity = 4096;
    }
    TdTrack track{};
    track.end = 4;
    track.keys = keys;
    track.key_count = 2;
    const TdScript one = {0, 4, 0, &track, 1};
    const TdScript scripts[4] = {one, one, one, one};
    uint8_t *block = nullptr;
    ASSERT_NO_FATAL_FAILURE(load_script_model(&Entry, scripts, 4, &block));
    for (const auto &c : cases) {
        const ShortVector point = {10, 20, 30, 0};
        NasObject *o = c.once ? SpawnModelFxOnce(3, &point, c.model) : SpawnModelFx(3, &at, c.model);
        ASSERT_NE(o, nullptr);
        ScriptFxRecord *rec = (ScriptFxRecord *)FindExtension(o, EXT_SCRIPT_FX);
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->script, 3);
        EXPECT_EQ(rec->rate, 256);
        EXPECT_EQ(rec->flags, c.flags);
        EXPECT_EQ(rec->repeat_limit, 0);
        EXPECT_EQ(o->first_engine->first_sub->model, c.model);
        EXPECT_EQ(o->first_engine->position.x, 10);
        EXPECT_EQ(o->first_engine->position.z, 30);
        KillNAS(o);
    }
    // Without a model and without a map scene there is nothing to play: the object ends.
    EXPECT_EQ(SpawnModelFx(1, &at, nullptr), nullptr);
    mal_free(block, &MainHeap);
}

TEST_F(LevelFx, CrateExplodeEndsItsObject)
{
    NasObject *o = make(PARTICLE_EFFECT_TYPE, 5, 6, 7);
    ASSERT_NE(o, nullptr);
    SetRandomSeed(0x1234, 0x5678);
    const int32_t r = Random(4);
    SetRandomSeed(0x1234, 0x5678);
    InitCrateExplode(o);
    EXPECT_EQ(Played, std::vector<int32_t>{BreakSounds[3][r]});
    EXPECT_EQ(o->status & NAS_ALIVE, 0u);
}

// Thrown straight up from the floor (y 0, y grows downward) with vertical speed 40 against a
// deceleration of 10: it rises 30, 20, 10 (the speed after each step), stops at the top, falls
// back with 10, 20, 30 and lands with speed 30: the bounce halves both speeds (30 -> 15,
// 8 -> 4) and starts it rising with the fall's acceleration as its deceleration.
TEST_F(LevelFx, ThrownObjectBouncesWithHalfSpeedsAndSettles)
{
    NasObject *o = make(PARTICLE_EFFECT_TYPE, 0, 0, 0);
    ASSERT_NE(o, nullptr);
    MotionRecord *m = AddMotion(o);
    ASSERT_NE(m, nullptr);
    EngineRecord *e = o->first_engine;
    e->rs.angles.y = 1024; // facing +x: it moves towards -x
    m->rising = 0xFF;
    m->h_speed = 8, m->h_accel = 0, m->h_drag = 0, m->h_top = 100;
    m->v_speed = 40, m->v_accel = 0, m->v_decel = 10, m->v_top = 100;
    const int32_t want_y[] = {-30, -50, -60, -60, -50, -30, 0};
    for (int i = 0; i < 7; i++) {
        int32_t landed = GravitateNas(o);
        EXPECT_EQ(e->position.y, want_y[i]) << "step " << i + 1;
        EXPECT_EQ(landed, i == 6) << "step " << i + 1;
    }
    EXPECT_EQ(e->position.x, -8 * 7);
    EXPECT_EQ(m->h_speed, 4);
    EXPECT_EQ(m->v_speed, 15);
    EXPECT_EQ(m->rising, 0xFF);
    EXPECT_EQ(m->v_decel, 10);
    EXPECT_EQ(m->v_accel, 0);
    // Each landing halves the speeds again, until both are 0 and it lies still on the floor.
    int landings = 1;
    for (int i = 0; i < 200 && (m->v_speed || m->h_speed); i++)
        landings += GravitateNas(o);
    EXPECT_EQ(m->v_speed, 0);
    EXPECT_EQ(m->h_speed, 0);
    EXPECT_EQ(e->position.y, 0);
    EXPECT_GT(landings, 2);
    const int32_t x = e->position.x;
    GravitateNas(o);
    EXPECT_EQ(e->position.x, x) << "settled: it no longer moves";
    EXPECT_EQ(e->position.y, 0);
    KillNAS(o);
}

} // namespace
} // namespace fxtest
