// Script effects: the rate from a trigger, repeats and the kill that ends a step at once,
// the emission count, the frozen effects of level 44, the set-up's refusals with their
// messages, and the blocks an effect holds.
//
// Each case lays a 1 MiB main heap at arena byte 16 MiB, a sub-object pool of 64, an
// extension heap and an object pool of 4 + 8 slots, with the effect type as row 1. The map
// scene's entry holds the model block with the scripts; triggers' parameter blocks lie in
// the same block at byte 0x20 (script number at + 4, rate at + 8, depth at + 12).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/load/dbase.h"
#include "game/shell/gameinfo.h"
#include "game/core/mal.h"
#include "game/core/maths.h"
#include "game/objects/nas.h"
#include "game/objects/naslist.h"
#include "game/script/scriptfx.h"
#include "game/objects/trigger.h"
#include "render/layer/mapscene.h"
#include "render/layer/subpool.h"
#include "tools/testdata/testdata.h"

#include "game/level/level_fixture.h"
#include "game/script/script_fixture.h"

namespace {

constexpr uint32_t T_FX = SCRIPT_FX_TYPE;
const AstEntry Table[] = {{0x0001, NullProc, NullProc}, {T_FX, InitScriptFX, PlotScriptFX}};

DbaseEntry MapEntry; // static: within the arena's reach
MapSceneRecord Scene;
Trigger Marker;

TdKey key(int32_t start, int32_t x)
{
    TdKey k{};
    k.start = start;
    k.frame = 0x2001;
    k.pos[0] = x;
    k.quat[3] = 4096;
    k.scale[0] = k.scale[1] = k.scale[2] = 4096;
    k.opacity = 4096;
    return k;
}

TdTrack model_track(const TdKey *keys, int32_t count, int32_t end)
{
    TdTrack t{};
    t.type = 0;
    t.end = end;
    t.keys = keys;
    t.key_count = count;
    return t;
}

TdTrack emitter_track(int32_t count, int32_t per_step, int32_t end)
{
    TdTrack t{};
    t.type = 1;
    t.end = end;
    TdEmitter &e = t.emitter;
    e.flags = 0x20000001;
    e.count = count;
    e.per_step = per_step;
    e.life = 100;
    e.last_emit = 100;
    e.damp[0] = e.damp[1] = e.damp[2] = 256;
    return t;
}

// An emitter whose particles start where they are and stand still: no speed, heading, spin or
// radius, so no random number is drawn and every look comes from the rates alone.
TdTrack still_emitter(int32_t count, int32_t per_step, int32_t life, int32_t end)
{
    TdTrack t = emitter_track(count, per_step, end);
    t.emitter.life = life;
    t.emitter.last_emit = 1000;
    return t;
}

struct ScriptFx : testing::Test {
    uint8_t *block = nullptr;
    int32_t subs0 = 0;

    void SetUp() override
    {
        maths_init();
        ASSERT_NO_FATAL_FAILURE(lay_small_level({.heap_at = 16 << 20, .heap_bytes = 1 << 20, .subs = 64,
                                                 .ext_size = 8000, .first = 4, .slots = 12, .table = Table,
                                                 .rows = 2}));
        MapEntry = {};
        Scene = {};
        Scene.entry = &MapEntry;
        MapScene = &Scene;
        Marker = {};
        Marker.type_id = (uint16_t)T_FX;
        GameInfoState.LevelNumber = 1;
        ScriptFxOn = 0;
        subs0 = SubPoolFree;
    }
    void TearDown() override
    {
        EXPECT_EQ(ext_heap_check(), 1);
        EXPECT_EQ(mal_check(&MainHeap), 1);
        ASTTable = EngineASTTable;
        ASTCount = AST_TABLE_ROWS;
        MapScene = nullptr;
        GameInfoState.LevelNumber = 0;
        ScriptFxOn = 0;
    }

    void load(const TdScript *scripts, int32_t count) { load_script_model(&MapEntry, scripts, count, &block); }
    // An effect made by the trigger, with its parameters.
    NasObject *by_trigger(int32_t script, int32_t rate, uint16_t depth = 0)
    {
        memcpy(block + 0x24, &script, 4);
        memcpy(block + 0x28, &rate, 4);
        memcpy(block + 0x2C, &depth, 2);
        Marker.params = 0x20; // offset in the map block
        return TriggerNas(&Marker);
    }
    // An effect made at run time: the record filled, then the init again.
    NasObject *by_creator(int32_t script, uint32_t flags, int32_t limit)
    {
        NasObject *o = CreateNAS(0, 0, 0, T_FX, NAS_CREATE_DEFAULT);
        if (!o)
            return nullptr;
        ScriptFxRecord *r = record(o);
        r->script = script;
        r->rate = 256;
        r->flags = flags;
        r->repeat_limit = limit;
        InitScriptFX(o);
        return o;
    }
    static ScriptFxRecord *record(NasObject *o) { return (ScriptFxRecord *)FindExtension(o, EXT_SCRIPT_FX); }
    static SubObject *sub(NasObject *o, int32_t i)
    {
        SubObject *s = o->first_engine->first_sub;
        while (i-- > 0)
            s = s->next;
        return s;
    }
};

// Keys at frames 0 (x 0), 10 (x 1000) and 20; three steps at a rate of 256 reach 768
// (x = 1000 * 768 / 2560 = 300), at 512 reach 1536 (x = 600). A trigger's rate of 0 is 256.
TEST_F(ScriptFx, TriggerRatePlaysTheClock)
{
    const TdKey keys[] = {key(0, 0), key(10, 1000), key(20, 1000)};
    const TdTrack tracks[] = {model_track(keys, 3, 20)};
    const TdScript s = {0, 20, 0, tracks, 1};
    const struct {
        int32_t rate, expect_rate, time, x;
    } cases[] = {{0, 256, 768, 300}, {512, 512, 1536, 600}};
    for (const auto &c : cases) {
        SetUp();
        load(&s, 1);
        NasObject *o = by_trigger(0, c.rate, 33);
        ASSERT_NE(o, nullptr);
        ScriptFxRecord *r = record(o);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(o->data_ext, r);
        EXPECT_EQ(r->rate, c.expect_rate);
        EXPECT_EQ(o->first_engine->release, KillScriptFx);
        for (int i = 0; i < 3; i++)
            PlotScriptFX(o);
        EXPECT_EQ(r->time, c.time) << "rate " << c.rate;
        SubObject *p = sub(o, 0);
        EXPECT_EQ(p->x, c.x) << "rate " << c.rate;
        EXPECT_EQ(p->fixed_depth, 33);
        EXPECT_EQ(p->flags, 0x42000000u | SUB_VISIBLE);
        EXPECT_EQ(p->cue, 0) << "opaque keys";
        EXPECT_EQ(p->model, &MapEntry);
        EXPECT_EQ(p->rs.order, ROT_ZYX) << "angles unless the effect rotates by quaternions";
    }
}

// Keys at frames 0 and 4, end frame 4: one play is four steps. With a limit of 2 the
// repeats reach 1, 2 and then 3 in the step that ends the third play.
TEST_F(ScriptFx, LimitedRepeatsPlayOneMoreTimeThenEnd)
{
    const TdKey keys[] = {key(0, 0), key(4, 400)};
    const TdTrack tracks[] = {model_track(keys, 2, 4)};
    const TdScript s = {0, 4, 0, tracks, 1};
    load(&s, 1);
    NasObject *o = by_creator(0, FX_REPEATS, 2);
    ASSERT_NE(o, nullptr);
    for (int step = 1; step <= 11; step++) {
        PlotScriptFX(o);
        ASSERT_EQ(o->status & NAS_ALIVE, NAS_ALIVE) << "step " << step;
    }
    EXPECT_EQ(record(o)->repeats, 2);
    PlotScriptFX(o);
    EXPECT_EQ(o->status, 0u) << "ended in step 12";
    EXPECT_EQ(SubPoolFree, subs0) << "its sub-objects went back";
}

// Two model tracks ending at frame 4 on level 44, with no repeats left: the first kills the
// object in step 4. A step that went on after the kill would reach its end (time at the end
// frame) and set ScriptFxOn.
TEST_F(ScriptFx, KillInTheTrackLoopEndsTheStep)
{
    const TdKey keys[] = {key(0, 0), key(4, 400)};
    const TdTrack tracks[] = {model_track(keys, 2, 4), model_track(keys, 2, 4)};
    const TdScript s = {0, 4, 1, tracks, 2};
    load(&s, 1);
    GameInfoState.LevelNumber = 44;
    NasObject *o = by_creator(0, FX_REPEATS, 0);
    ASSERT_NE(o, nullptr);
    for (int i = 0; i < 3; i++)
        PlotScriptFX(o);
    ASSERT_EQ(o->status & NAS_ALIVE, NAS_ALIVE);
    PlotScriptFX(o);
    EXPECT_EQ(o->status, 0u);
    EXPECT_EQ(ScriptFxOn, 0) << "nothing of the step ran after the kill";
    EXPECT_EQ(SubPoolFree, subs0);
}

// Emitted count starts at the step count (3) and stops once it exceeds the particle count
// (10): 6, 9, 12 after three steps.
TEST_F(ScriptFx, EmitterEmitsThreeStepsThenStops)
{
    const TdTrack tracks[] = {emitter_track(10, 3, 200)};
    const TdScript s = {0, 200, 10, tracks, 1};
    load(&s, 1);
    NasObject *o = by_trigger(0, 256);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(sub(o, 0)->flags, 0x62000000u) << "0x20000000 of the track's flags, translucent";
    const int32_t live[] = {3, 6, 9, 9};
    for (int step = 0; step < 4; step++) {
        PlotScriptFX(o);
        int32_t n = 0;
        for (int32_t i = 0; i < 10; i++)
            n += (sub(o, i)->flags & SUB_VISIBLE) != 0;
        EXPECT_EQ(n, live[step]) << "after step " << step + 1;
    }
    EXPECT_EQ(record(o)->tracks[0].emitted, 12);
    EXPECT_EQ(record(o)->tracks[0].rates->after, sub(o, 10)) << "the sub-object after the particles";
}

TEST_F(ScriptFx, EffectHoldsItsBlocksUntilKilled)
{
    const TdTrack tracks[] = {emitter_track(10, 3, 200), emitter_track(4, 1, 200)};
    const TdScript s = {0, 200, 14, tracks, 2};
    load(&s, 1);
    mal_count_free(&MainHeap);
    const int32_t bytes = MalFreeBytes;
    NasObject *o = by_trigger(0, 256);
    ASSERT_NE(o, nullptr);
    mal_count_free(&MainHeap);
    // 400 + 48 and 160 + 48 bytes, each block with its 24-byte header.
    EXPECT_EQ(MalFreeBytes, bytes - (400 + 48 + 160 + 48 + 4 * 24));
    EXPECT_EQ(KillNAS(o), 1);
    mal_count_free(&MainHeap);
    EXPECT_EQ(MalFreeBytes, bytes);
    EXPECT_EQ(SubPoolFree, subs0);
}

// On level 44 the effect plays once: the step that ends it hides its part and sets
// ScriptFxOn, after which nothing moves.
TEST_F(ScriptFx, LevelFortyFourPlaysOnceAndFreezes)
{
    const TdKey keys[] = {key(0, 0), key(4, 400)};
    const TdTrack tracks[] = {model_track(keys, 2, 4)};
    const TdScript s = {0, 4, 0, tracks, 1};
    load(&s, 1);
    GameInfoState.LevelNumber = 44;
    NasObject *o = by_trigger(0, 256);
    ASSERT_NE(o, nullptr);
    for (int i = 0; i < 3; i++)
        PlotScriptFX(o);
    EXPECT_TRUE(sub(o, 0)->flags & SUB_VISIBLE);
    EXPECT_EQ(ScriptFxOn, 0);
    PlotScriptFX(o);
    EXPECT_FALSE(sub(o, 0)->flags & SUB_VISIBLE);
    EXPECT_EQ(ScriptFxOn, 1);
    EXPECT_EQ(record(o)->time, 0);
    PlotScriptFX(o);
    EXPECT_EQ(record(o)->time, 0) << "frozen";
    EXPECT_FALSE(sub(o, 0)->flags & SUB_VISIBLE);
}

TEST_F(ScriptFx, SetUpRefusalsKillTheObject)
{
    const TdKey keys[] = {key(0, 0), key(4, 400)};
    std::vector<TdTrack> many(17, model_track(keys, 2, 4));
    const TdTrack good[] = {model_track(keys, 2, 4)};
    const TdTrack keyless[] = {model_track(keys, 0, 4)};
    const TdTrack crowd[] = {emitter_track(80, 1, 10)};
    const struct {
        const char *name;
        TdScript script;
        int32_t number;
        int no_entry;
        const char *message;
    } cases[] = {
        {"number past the count", {0, 4, 0, good, 1}, 3, 0, "requested script 3 out of range\n"},
        {"negative number", {0, 4, 0, good, 1}, -1, 0, "requested script -1 out of range\n"},
        {"no map entry", {0, 4, 0, good, 1}, 0, 1, "script dbase NULL (probably not loaded)\n"},
        {"model track without keys", {0, 4, 0, keyless, 1}, 0, 0, "must define more than one keyframe\n"},
        {"17 tracks", {0, 4, 0, many.data(), 17}, 0, 0, ""},
        {"more sub-objects than the pool", {0, 10, 80, crowd, 1}, 0, 0, ""},
    };
    for (const auto &c : cases) {
        SetUp();
        load(&c.script, 1);
        if (c.no_entry)
            Scene.entry = nullptr;
        testing::internal::CaptureStdout();
        NasObject *o = c.no_entry ? by_creator(0, 0, 0) : by_trigger(c.number, 256);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out, c.message) << c.name;
        if (c.no_entry) {
            ASSERT_NE(o, nullptr);
            EXPECT_EQ(o->status, 0u) << c.name;
        } else {
            EXPECT_EQ(o, nullptr) << c.name << ": TriggerNas answers null for an object its init killed";
        }
        EXPECT_EQ(SubPoolFree, subs0) << c.name << ": every sub-object back";
    }
}

// An entry whose model block is not loaded: an effect a level's trigger placed stays, idle, as
// the level left it; one made at run time (a hit's or a blast's) could never play nor end, and
// every hit would leave one more behind holding its object, record and sub-objects, so it is not
// kept.
TEST_F(ScriptFx, EntryWithoutModelBlock)
{
    const struct {
        const char *name;
        int by_trigger;
        int kept;
    } cases[] = {{"placed by a trigger", 1, 1}, {"made at run time", 0, 0}};
    for (const auto &c : cases) {
        SetUp();
        ASSERT_EQ(MapEntry.model, nullptr) << "nothing loaded";
        int32_t ext0 = 0, ext1 = 0;
        ext_heap_count_free(&ext0);
        testing::internal::CaptureStdout();
        NasObject *o = c.by_trigger ? TriggerNas(&Marker) : by_creator(0, FX_REPEATS, 0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.name;
        if (c.kept) {
            ASSERT_NE(o, nullptr) << c.name;
            EXPECT_EQ(o->status & NAS_ALIVE, NAS_ALIVE) << c.name;
            for (int i = 0; i < 3; i++)
                PlotScriptFX(o);
            EXPECT_EQ(o->status & NAS_ALIVE, NAS_ALIVE) << c.name << ": idle, not ended";
        } else {
            ASSERT_NE(o, nullptr);
            EXPECT_EQ(o->status, 0u) << c.name;
            ext_heap_count_free(&ext1);
            EXPECT_EQ(ext1, ext0) << c.name << ": its record and engine went back";
            EXPECT_EQ(SubPoolFree, subs0) << c.name;
        }
    }
}

// The record's body comes from the extension heap uncleared. Here it reuses a block that held
// junk; the set-up fails at its second track, and the kill must free only the first track's
// blocks (the junk would otherwise be freed as block addresses).
TEST_F(ScriptFx, FailedSetUpFreesOnlyWhatItTook)
{
    const TdKey keys[] = {key(0, 0), key(4, 400)};
    const TdTrack tracks[] = {emitter_track(5, 1, 10), model_track(keys, 0, 4), emitter_track(5, 1, 10)};
    const TdScript s = {0, 10, 10, tracks, 3};
    load(&s, 1);
    static const AstEntry Plain[] = {{0x0001, NullProc, NullProc}, {0x0777, NullProc, NullProc}};
    ASTTable = Plain;
    NasObject *holder = CreateNAS(0, 0, 0, 0x0777, 0);
    ASSERT_NE(holder, nullptr);
    NasExtension *e = AddExt(holder, sizeof(ScriptFxRecord), 0x2000);
    ASSERT_NE(e, nullptr);
    memset((uint8_t *)e + sizeof(NasExtension), 0xAB, sizeof(ScriptFxRecord) - sizeof(NasExtension));
    KillNAS(holder);
    ASTTable = Table;
    mal_count_free(&MainHeap);
    const int32_t bytes = MalFreeBytes;
    testing::internal::CaptureStdout();
    NasObject *o = by_trigger(0, 256);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "must define more than one keyframe\n");
    EXPECT_EQ(o, nullptr);
    mal_count_free(&MainHeap);
    EXPECT_EQ(MalFreeBytes, bytes) << "the first emitter's blocks were given back";
    EXPECT_EQ(SubPoolFree, subs0);
}

// The particle's look, step by step, with life 12, fade-in 3, fade-out from 8, grow-in 4 and
// shrink from 10. The rates: fade-in 4096 / 3 = 1365, fade-out 4096 / (12 - 8) = 1024, grow
// 4096 / 4 = 1024, shrink 4096 / (12 - 10) = 2048. Emitted in step 1 at translucency 4096 and
// scale 0; each step then works on the age before the move: below 3 the translucency drops
// (three times, to 1), above 8 it rises (to 4096 at most); up to 4 the scale grows (five
// times, to 5120, as the console did), from 10 on it shrinks (to 0 at least). The move after
// age 12 kills it, in step 14.
TEST_F(ScriptFx, EmitterFadeGrowAndShrinkRates)
{
    TdTrack t = still_emitter(1, 1, 12, 200);
    t.emitter.fade_in = 3, t.emitter.fade_out = 8, t.emitter.grow_in = 4, t.emitter.shrink = 10;
    const TdTrack tracks[] = {t};
    const TdScript sc = {0, 200, 1, tracks, 1};
    load(&sc, 1);
    NasObject *o = by_trigger(0, 256);
    ASSERT_NE(o, nullptr);
    const int16_t cues[13] = {2731, 1366, 1, 1, 1, 1, 1, 1, 1, 1025, 2049, 3073, 4096};
    const int32_t scales[13] = {1024, 2048, 3072, 4096, 5120, 5120, 5120, 5120, 5120, 5120, 3072, 1024, 0};
    SubObject *p = sub(o, 0);
    for (int step = 1; step <= 13; step++) {
        PlotScriptFX(o);
        ASSERT_TRUE(p->flags & SUB_VISIBLE) << "step " << step;
        EXPECT_TRUE(p->cue == cues[step - 1] && p->rs.scale.x == scales[step - 1] &&
                    p->rs.scale.z == scales[step - 1])
            << "step " << step << ": expected translucency " << cues[step - 1] << ", scale " << scales[step - 1]
            << "; got " << p->cue << ", " << p->rs.scale.x;
    }
    const ScriptFxRates *r = record(o)->tracks[0].rates;
    EXPECT_TRUE(r->fade_in == 1365 && r->fade_out == 1024 && r->grow == 1024 && r->shrink == 2048)
        << "expected rates 1365 1024 1024 2048, got " << r->fade_in << " " << r->fade_out << " " << r->grow << " "
        << r->shrink;
    PlotScriptFX(o);
    EXPECT_FALSE(p->flags & SUB_VISIBLE) << "dead in the move after age 12";
    PlotScriptFX(o);
    EXPECT_FALSE(p->flags & SUB_VISIBLE) << "the emission is spent: no second life";
}

// Two particles of life 3, one emitted a step. The emitted count starts at 1: steps 1 and 2
// emit (2, then 3, above the count of 2). Particle 0 dies in the move of step 5 (age 4 before
// it), particle 1 in step 6. A continuous track gives each death back (the count drops to 2),
// so the dead one is emitted again in the next step, fresh: opaque and at full size although
// its first life ended faded out and shrunk (fade-out from 1 and shrink from 1 at 2048 a step).
// Without the continuous flag both stay dead.
TEST_F(ScriptFx, ContinuousEmissionRefillsDeadParticles)
{
    const struct {
        int32_t continuous;
        int32_t live[10];
    } cases[] = {{1, {1, 2, 2, 2, 1, 1, 2, 2, 2, 1}}, {0, {1, 2, 2, 2, 1, 0, 0, 0, 0, 0}}};
    for (const auto &c : cases) {
        SetUp();
        TdTrack t = still_emitter(2, 1, 3, 200);
        t.emitter.continuous = c.continuous;
        t.emitter.fade_out = 1, t.emitter.shrink = 1;
        const TdTrack tracks[] = {t};
        const TdScript sc = {0, 200, 2, tracks, 1};
        load(&sc, 1);
        NasObject *o = by_trigger(0, 256);
        ASSERT_NE(o, nullptr);
        for (int step = 1; step <= 10; step++) {
            PlotScriptFX(o);
            const int32_t live = ((sub(o, 0)->flags & SUB_VISIBLE) != 0) + ((sub(o, 1)->flags & SUB_VISIBLE) != 0);
            EXPECT_EQ(live, c.live[step - 1]) << "continuous " << c.continuous << ", step " << step;
            if (c.continuous && step == 4) {
                EXPECT_TRUE(sub(o, 0)->cue == 4096 && sub(o, 0)->rs.scale.x == 0)
                    << "the first life ends faded and shrunk: got " << sub(o, 0)->cue << ", "
                    << sub(o, 0)->rs.scale.x;
            }
            if (c.continuous && step == 6) {
                SubObject *p = sub(o, 0);
                EXPECT_TRUE(p->cue == 0 && p->rs.scale.x == 4096)
                    << "emitted again: expected translucency 0 and scale 4096, got " << p->cue << ", "
                    << p->rs.scale.x;
                EXPECT_EQ(record(o)->tracks[0].emitted, 2) << "one back for particle 1's death";
            }
        }
    }
}

// The effect's end (end frame 6 of the only track) ends every particle at once, back to full
// size and opaque, with the emitted count at the step count again: the next play emits anew.
TEST_F(ScriptFx, EmitterAtTheEffectsEndStartsOver)
{
    TdTrack t = still_emitter(3, 3, 100, 6);
    t.emitter.fade_in = 50, t.emitter.grow_in = 50;
    t.emitter.fade_out = 90, t.emitter.shrink = 90; // (0 would start them at once)
    const TdTrack tracks[] = {t};
    const TdScript sc = {0, 6, 3, tracks, 1};
    load(&sc, 1);
    NasObject *o = by_trigger(0, 256);
    ASSERT_NE(o, nullptr);
    ScriptFxTrack *tr = &record(o)->tracks[0];
    auto live = [&] {
        int32_t n = 0;
        for (int32_t i = 0; i < 3; i++)
            n += (sub(o, i)->flags & SUB_VISIBLE) != 0;
        return n;
    };
    for (int step = 1; step <= 5; step++)
        PlotScriptFX(o);
    EXPECT_EQ(live(), 3);
    EXPECT_EQ(tr->emitted, 6);
    // Five steps of 4096 / 50 = 81 each.
    EXPECT_TRUE(sub(o, 2)->cue == 4096 - 5 * 81 && sub(o, 2)->rs.scale.x == 5 * 81)
        << "got " << sub(o, 2)->cue << ", " << sub(o, 2)->rs.scale.x;
    PlotScriptFX(o); // time 6 * 256: the end
    EXPECT_EQ(live(), 0);
    for (int32_t i = 0; i < 3; i++)
        EXPECT_TRUE(sub(o, i)->cue == 0 && sub(o, i)->rs.scale.x == 4096 && sub(o, i)->rs.scale.y == 4096)
            << "particle " << i << ": expected translucency 0, scale 4096; got " << sub(o, i)->cue << ", "
            << sub(o, i)->rs.scale.x;
    EXPECT_EQ(tr->emitted, 3);
    EXPECT_EQ(record(o)->time, 0) << "the effect loops";
    EXPECT_EQ(o->status & NAS_ALIVE, NAS_ALIVE);
    PlotScriptFX(o);
    EXPECT_EQ(live(), 3) << "the next play emits again";
}

// The last emission frame (3): an effect made at run time ends there, giving its blocks back;
// one placed by a trigger plays on.
TEST_F(ScriptFx, EmitterAtItsLastEmissionFrame)
{
    TdTrack t = still_emitter(2, 1, 100, 20);
    t.emitter.last_emit = 3;
    const TdTrack tracks[] = {t};
    const TdScript sc = {0, 20, 2, tracks, 1};
    for (int by_creator_too : {1, 0}) {
        SetUp();
        load(&sc, 1);
        mal_count_free(&MainHeap);
        const int32_t bytes = MalFreeBytes;
        NasObject *o = by_creator_too ? by_creator(0, 0, 0) : by_trigger(0, 256);
        ASSERT_NE(o, nullptr);
        PlotScriptFX(o);
        PlotScriptFX(o);
        ASSERT_EQ(o->status & NAS_ALIVE, NAS_ALIVE) << "before frame 3";
        PlotScriptFX(o);
        mal_count_free(&MainHeap);
        if (by_creator_too) {
            EXPECT_EQ(o->status, 0u) << "ended at frame 3";
            EXPECT_EQ(MalFreeBytes, bytes) << "its blocks went back";
            EXPECT_EQ(SubPoolFree, subs0);
        } else {
            EXPECT_EQ(o->status & NAS_ALIVE, NAS_ALIVE) << "a trigger's effect plays on";
            PlotScriptFX(o);
            EXPECT_EQ(o->status & NAS_ALIVE, NAS_ALIVE);
        }
    }
}

// Rotation of a model track. By quaternions: keys (0, 0, 0, 4096) at frame 0 and (0, 0, 4096, 0)
// at frame 4; after one step h = 256 and t = (256 * 4096 / 4) >> 8 = 1024, after two t = 2048,
// the slerp's values (0, 0, 1567, 3784) and (0, 0, 2896, 2896). By angles: keys (4000, 100, 0)
// at frame 0 and (100, 4000, 2048) at frame 10; after three steps h = 768 of l = 2560, each
// angle moves the shorter way: x +196 * 768 / 2560 = +58 to 4058, y -196 of it = -58 to 42,
// z +2048 (half a turn counts as forward) * 768 / 2560 = 614.
TEST_F(ScriptFx, ModelRotationByQuaternionsOrAngles)
{
    TdKey q[] = {key(0, 0), key(4, 0), key(8, 0)};
    q[1].quat[2] = 4096, q[1].quat[3] = 0;
    const TdTrack qt[] = {model_track(q, 3, 8)};
    const TdScript qs = {0, 8, 1, qt, 1};
    load(&qs, 1);
    NasObject *o = by_creator(0, FX_QUATERNION, 0);
    ASSERT_NE(o, nullptr);
    SubObject *p = sub(o, 0);
    EXPECT_EQ(p->rs.order, ROT_QUAT);
    EXPECT_TRUE(p->rs.quat[2] == 0 && p->rs.quat[3] == 4096) << "the first key's rotation at set-up";
    const int32_t expected[2][4] = {{0, 0, 1567, 3784}, {0, 0, 2896, 2896}};
    for (int step = 0; step < 2; step++) {
        PlotScriptFX(o);
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(p->rs.quat[i], expected[step][i]) << "step " << step + 1 << " component " << i
                                                       << ": expected " << expected[step][i] << ", got "
                                                       << p->rs.quat[i];
    }

    SetUp();
    TdKey a[] = {key(0, 0), key(10, 0), key(20, 0)};
    a[0].angle[0] = 4000, a[0].angle[1] = 100, a[0].angle[2] = 0;
    a[1].angle[0] = 100, a[1].angle[1] = 4000, a[1].angle[2] = 2048;
    const TdTrack at[] = {model_track(a, 3, 20)};
    const TdScript as = {0, 20, 1, at, 1};
    load(&as, 1);
    o = by_trigger(0, 256);
    ASSERT_NE(o, nullptr);
    p = sub(o, 0);
    EXPECT_EQ(p->rs.order, ROT_ZYX);
    EXPECT_TRUE(p->rs.angles.x == 4000 && p->rs.angles.y == 100 && p->rs.angles.z == 0)
        << "the first key's angles at set-up";
    for (int i = 0; i < 3; i++)
        PlotScriptFX(o);
    EXPECT_TRUE(p->rs.angles.x == 4058 && p->rs.angles.y == 42 && p->rs.angles.z == 614)
        << "expected 4058 42 614, got " << p->rs.angles.x << " " << p->rs.angles.y << " " << p->rs.angles.z;
    EXPECT_EQ(p->rs.dirty, 1);
}

} // namespace
