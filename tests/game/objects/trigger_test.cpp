// Level triggers: the markers of a made-up map scene (tools/testdata/maps.cpp)
// become triggers and map points, broken marker lists are refused without a
// read outside their block or a write outside the tables, the array is
// refilled on a replay and forgotten with the heap, and the trigger run makes
// one object per object trigger.
//
// The map block is a fixed block of a small main heap laid at arena byte
// 10 MiB; the type lookup has four rows {0x1605, 0x020D, 0x0201, 0x0003}.
// TdMapMarkers, row by row:
//   0 object, kind 0, (100, -16, 200), index 1, map flags 0,      parameter 7
//   1 object, kind 1, (-300, 0, 450),  index 2, map flags 0x0001, parameter -2
//   2 map point 0, kind 0, (-768, -16, 256), values 1024, 5, 6
//   3 object, kind 2, (512, -64, -512), index 0, map flags 0x0802, parameter 300
//   4 map point 3, kind 0, (-1000, 20, 1500), values 2048, -7, 8
//   5 object, kind 3, (7, 8, 9),       index 9, map flags 0x0003, parameter -1
//   6 map point 11, kind 1, (64, -32, 128), values -1, -2, -3
//   7 map point 32 (past the table), kind 0, (1, 2, 3)
// Each row's parameter block lies at 268 + 20 i (after the 8 rows from 140).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/load/dbase.h"
#include "game/level/level.h"
#include "game/core/mal.h"
#include "game/objects/nas.h"
#include "game/objects/naslist.h"
#include "game/objects/trigger.h"
#include "game/shell/shell.h"
#include "render/layer/mapscene.h"
#include "render/layer/subpool.h"
#include "tools/testdata/testdata.h"

#include "game/core/fence.h"
#include "game/level/level_fixture.h"

// The bounds of the game's data section (every OVL_GAME global).
extern "C" uint8_t __start_ovgame[];
extern "C" uint8_t __stop_ovgame[];

namespace {

constexpr int32_t TestAt = 10 << 20;
constexpr uint32_t TestBytes = 512 << 10;
uint8_t *const Base = HeapArena + TestAt;

const uint16_t TypeIds[4] = {0x1605, 0x020D, 0x0201, 0x0003};
const TriggerTypeTable Types = {TypeIds, 4};
const PreLoadRecord Pre = {nullptr, nullptr, &Types};

DbaseEntry Entry;
MapSceneRecord Scene;

struct HookCall {
    Trigger *array;
    int32_t count;
};
std::vector<HookCall> HookCalls;
void RecordTriggers(Trigger *array, int32_t count) { HookCalls.push_back({array, count}); }

struct Triggers : testing::Test {
    void SetUp() override
    {
        mal_init(&MainHeap, Base, TestBytes);
        memset(&Entry, 0, sizeof Entry);
        Scene.entry = &Entry;
        MapScene = &Scene;
        LevelTriggerData = &Pre;
        LevelSpecs = {};
        LevelSpecs.Triggers = RecordTriggers;
        HookCalls.clear();
        memset(MapPoints, 0, sizeof MapPoints);
    }
    void TearDown() override
    {
        MapScene = nullptr;
        LevelTriggerData = nullptr;
        LevelSpecs = {};
        ForgetTriggers();
    }

    // A map block of the markers, made the current map scene's model.
    static uint8_t *map(const TdMarker *markers, int32_t count, int32_t damage = TdMapSound)
    {
        int32_t bytes = td_map_room(count, damage);
        uint8_t *m = (uint8_t *)mal_alloc((uint32_t)bytes, &MainHeap);
        EXPECT_NE(m, nullptr);
        EXPECT_EQ(td_map_write(m, bytes, markers, count, damage), bytes);
        Entry.model = m;
        return m;
    }
};

TEST_F(Triggers, MarkersBecomeTriggersAndMapPoints)
{
    uint8_t *m = map(TdMapMarkers, TdMapMarkerCount);
    InitTriggers();
    ASSERT_EQ(TriggerCount, 8);
    ASSERT_NE(HeadOfTriggers, nullptr);
    EXPECT_GE(mal_header(HeadOfTriggers)->size * 4, 8 * sizeof(Trigger)) << "the array holds every trigger";
    ASSERT_EQ(HookCalls.size(), 1u);
    EXPECT_EQ(HookCalls[0].array, HeadOfTriggers);
    EXPECT_EQ(HookCalls[0].count, 8);

    // A fresh array is zero where a row writes nothing.
    struct Expected {
        LongVector position;
        int32_t value;
        int16_t parameter;
        uint16_t kind, type_id, flags;
    } expected[8] = {
        {{100, -16, 200}, 511, 7, 0, 0x020D, 0x0000},
        {{0, 0, 0}, 511, -2, 1, 0x0201, 0x0010},        // kind 1: no position
        {{-768, -16, 256}, 0, 0, 0, 0, 0x8000},         // map point: no value
        {{0, 0, 0}, 511, 300, 2, 0x1605, 0x0020},       // map flag 0x0800 shifts out
        {{-1000, 20, 1500}, 0, 0, 0, 0, 0x8000},
        {{0, 0, 0}, 511, -1, 3, 0, 0x0030},             // index 9 past the lookup: type 0
        {{64, -32, 128}, 0, 0, 1, 0, 0x8000},           // map points take the position of any kind
        {{1, 2, 3}, 0, 0, 0, 0, 0x8000},
    };
    for (int i = 0; i < 8; i++) {
        const Trigger &t = HeadOfTriggers[i];
        const Expected &e = expected[i];
        EXPECT_EQ(t.params, 268u + 20 * i) << "trigger " << i << ": the block's offset in the map";
        EXPECT_EQ(t.position.x, e.position.x) << "trigger " << i;
        EXPECT_EQ(t.position.y, e.position.y) << "trigger " << i;
        EXPECT_EQ(t.position.z, e.position.z) << "trigger " << i;
        EXPECT_EQ(t.value, e.value) << "trigger " << i;
        EXPECT_EQ(t.parameter, e.parameter) << "trigger " << i;
        EXPECT_EQ(t.kind, e.kind) << "trigger " << i;
        EXPECT_EQ(t.type_id, e.type_id) << "trigger " << i;
        EXPECT_EQ(t.flags, e.flags) << "trigger " << i;
    }

    const MapPoint zero = {};
    for (int n = 0; n < MAP_POINT_COUNT; n++) {
        MapPoint want = n == 0 ? MapPoint{-768, -16, 256, {1024, 5, 6}}
                        : n == 3 ? MapPoint{-1000, 20, 1500, {2048, -7, 8}}
                        : n == 11 ? MapPoint{64, -32, 128, {-1, -2, -3}}
                                  : zero;
        EXPECT_EQ(memcmp(&MapPoints[n], &want, sizeof want), 0)
            << "map point " << n << ": expected (" << want.x << ", " << want.y << ", " << want.z << "), got ("
            << MapPoints[n].x << ", " << MapPoints[n].y << ", " << MapPoints[n].z << ")";
    }

    // The type-specific values are in reach through the trigger; past the block they aren't.
    uint8_t *p = trigger_params(&HeadOfTriggers[0], 20);
    ASSERT_EQ(p, m + 268);
    int32_t v;
    memcpy(&v, p + 8, 4);
    EXPECT_EQ(v, 11);
    EXPECT_EQ(trigger_params(&HeadOfTriggers[7], 32), nullptr) << "the map block ends within 32 bytes of it";
}

// The map block is owned by its entry and moves with compaction: a trigger's values are read
// where the block lies now. A move of 88 bytes keeps the old place of trigger 0's block inside
// the map, where it finds other bytes.
TEST_F(Triggers, ParametersFollowTheMapWhenItMoves)
{
    static void *hole_slot;
    void *hole = mal_alloc_owned_low(64, &hole_slot, &MainHeap, 0);
    ASSERT_NE(hole, nullptr);
    int32_t bytes = td_map_room(TdMapMarkerCount, TdMapSound);
    uint8_t *m = (uint8_t *)mal_alloc_owned_low((uint32_t)bytes, &Entry.model, &MainHeap, 0);
    ASSERT_EQ(m, (uint8_t *)hole + 88) << "the map lies right above the small block";
    ASSERT_EQ(td_map_write(m, bytes, TdMapMarkers, TdMapMarkerCount, TdMapSound), bytes);
    InitTriggers();
    ASSERT_EQ(TriggerCount, 8);

    mal_free(hole, &MainHeap);
    mal_compact(&MainHeap);
    ASSERT_EQ(Entry.model, m - 88) << "the map moved down by the freed block";
    uint8_t *p = trigger_params(&HeadOfTriggers[0], 20);
    ASSERT_EQ(p, Entry.model + 268) << "expected the block at its offset in the moved map";
    int32_t v;
    memcpy(&v, p + 8, 4);
    EXPECT_EQ(v, 11) << "expected trigger 0's value 11, got " << v;
    EXPECT_EQ(trigger_params(&HeadOfTriggers[7], 20), Entry.model + 268 + 140);
    Trigger none = {};
    EXPECT_EQ(trigger_params(&none, 4), nullptr) << "a trigger without a parameter block";
}

TEST_F(Triggers, NoSceneOrAnEmptyListMakesNoTriggers)
{
    TriggerCount = 5;
    MapScene = nullptr;
    InitTriggers();
    EXPECT_EQ(TriggerCount, 0);

    MapScene = &Scene;
    Entry.model = nullptr; // its model not loaded
    TriggerCount = 5;
    InitTriggers();
    EXPECT_EQ(TriggerCount, 0);

    map(TdMapMarkers, 0);
    MapPoints[4].x = 99;
    InitTriggers();
    EXPECT_EQ(TriggerCount, 0);
    EXPECT_EQ(HeadOfTriggers, nullptr) << "nothing allocated for an empty list";
    EXPECT_EQ(MapPoints[4].x, 99) << "an empty list leaves the map points";
    EXPECT_TRUE(HookCalls.empty()) << "no hook call without triggers";
}

TEST_F(Triggers, BrokenMarkerListsAreRefusedWithoutReadingOutside)
{
    const struct {
        int32_t damage;
        const char *what;
    } cases[] = {
        {TdMapCountPastEnd, "count past the block"},
        {TdMapCountWraps, "count whose rows wrap 32 bits"},
        {TdMapCountNegative, "negative count"},
        {TdMapParamsPastEnd, "parameter block past the end"},
        {TdMapParamsBefore, "parameter block before the start"},
        {TdMapParamsStraddle, "map point's block across the end"},
        {TdMapListPastEnd, "list offset past the block"},
    };
    for (const auto &c : cases) {
        mal_init(&MainHeap, Base, TestBytes);
        mal_alloc(256, &MainHeap); // the neighbours a stray read would meet
        uint8_t *m = map(TdMapMarkers, TdMapMarkerCount, c.damage);
        mal_alloc(256, &MainHeap);
        memset(MapPoints, 0x5A, sizeof MapPoints);
        HookCalls.clear();
        // Only the map block may be read: a refused list allocates nothing.
        uint32_t bytes = sizeof(MalBlock) + mal_header(m)->size * 4;
        FENCE_POISON(Base, TestBytes);
        FENCE_UNPOISON(m - sizeof(MalBlock), bytes);
        InitTriggers();
        FENCE_UNPOISON(Base, TestBytes);

        EXPECT_EQ(TriggerCount, 0) << c.what;
        EXPECT_EQ(HeadOfTriggers, nullptr) << c.what << ": nothing allocated";
        EXPECT_TRUE(HookCalls.empty()) << c.what << ": no hook call";
        for (int n = 0; n < MAP_POINT_COUNT; n++)
            EXPECT_EQ(MapPoints[n].x, 0x5A5A5A5A) << c.what << ": map point " << n << " written";
    }
}

// Copies of the game's data section, read byte by byte: its globals carry no
// sanitizer redzones, so nothing else would notice a write past MapPoints.
__attribute__((no_sanitize("address"))) std::vector<uint8_t> game_data()
{
    std::vector<uint8_t> copy((size_t)(__stop_ovgame - __start_ovgame));
    for (size_t i = 0; i < copy.size(); i++)
        copy[i] = __start_ovgame[i];
    return copy;
}

TEST_F(Triggers, PointsNumberedPastTheTableWriteNothingElse)
{
    const TdMarker markers[] = {
        {1, 1, 1, 0, 32, 0, 0, 0, {1, 1, 1}},  {2, 2, 2, 0, 33, 0, 0, 0, {2, 2, 2}},
        {3, 3, 3, 0, -1, 0, 0, 0, {3, 3, 3}},  {4, 4, 4, 0, 31, 0, 0, 0, {4, 4, 4}},
        {5, 5, 5, 0, 100, 0, 0, 0, {5, 5, 5}}, {6, 6, 6, 0, -2, 0, 0, 0, {6, 6, 6}},
    };
    map(markers, 6);
    // A point -1 is read as an object trigger by the writer's convention
    // (point < 0); give it the map point's mark by hand.
    uint8_t *blocks = Entry.model + TdMapList + 4 + 16 * 6;
    for (int i : {2, 5}) {
        uint8_t *b = blocks + 20 * i;
        uint16_t mark = 0x4000;
        int32_t number = i == 2 ? -1 : -2;
        memcpy(b, "\0\0", 2);
        memcpy(b + 2, &mark, 2);
        memcpy(b + 4, &number, 4);
    }
    InitTriggers(); // takes the array
    ASSERT_EQ(TriggerCount, 6);

    // Once more, with the array in place: nothing in the game's data but
    // the map points may change (the count is written with the same value).
    std::vector<uint8_t> before = game_data();
    memset(MapPoints, 0, sizeof MapPoints);
    InitTriggers();
    std::vector<uint8_t> after = game_data();
    size_t points_at = (size_t)((uint8_t *)MapPoints - __start_ovgame);
    ASSERT_LT(points_at, before.size()) << "MapPoints lies in the game's data section";
    for (size_t i = 0; i < before.size(); i++) {
        if (i >= points_at && i < points_at + sizeof MapPoints)
            continue;
        ASSERT_EQ(before[i], after[i]) << "byte " << (ptrdiff_t)(i - points_at) << " from MapPoints written";
    }
    EXPECT_EQ(MapPoints[31].x, 4) << "point 31 is the table's last";
    for (int n = 0; n < 31; n++)
        EXPECT_EQ(MapPoints[n].x, 0) << "map point " << n;
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(HeadOfTriggers[i].flags, TRIG_NEVER) << "trigger " << i << " stays a map point";
}

TEST_F(Triggers, AReplayRefillsTheArrayInPlace)
{
    map(TdMapMarkers, TdMapMarkerCount);
    InitTriggers();
    Trigger *array = HeadOfTriggers;
    array[0].flags |= TRIG_LIVE | TRIG_NEVER; // its object was made, then killed for good
    array[2].value = 77;
    array[3].position = {-9, -9, -9};
    InitTriggers();
    EXPECT_EQ(HeadOfTriggers, array) << "the array is reused";
    EXPECT_EQ(array[0].flags, 0) << "the flags come from the map again";
    EXPECT_EQ(array[2].value, 77) << "a map point never sets the value";
    EXPECT_EQ(array[3].position.x, -9) << "a trigger of kind 2 keeps its position";
    EXPECT_EQ(HookCalls.size(), 2u);
}

TEST_F(Triggers, TheNextLevelNeverWritesThroughTheOldArray)
{
    const TdMarker three[3] = {TdMapMarkers[0], TdMapMarkers[1], TdMapMarkers[2]};
    map(three, 3);
    InitTriggers();
    Trigger *old = HeadOfTriggers;
    ASSERT_NE(old, nullptr);

    // The next level's heap: the same first block, then another record right
    // where the old array lay.
    mal_init(&MainHeap, Base, TestBytes);
    shell_main_heap_laid();
    EXPECT_EQ(HeadOfTriggers, nullptr) << "laying the main heap forgets the array";
    EXPECT_EQ(TriggerCount, 0);
    mal_alloc((uint32_t)td_map_bytes(3), &MainHeap);
    uint8_t *other = (uint8_t *)mal_alloc(3 * sizeof(Trigger), &MainHeap);
    ASSERT_EQ((void *)other, (void *)old) << "the test expects the heap to lay out alike";
    memset(other, 0xEE, 3 * sizeof(Trigger));
    map(TdMapMarkers, TdMapMarkerCount);

    FENCE_POISON(other, 3 * sizeof(Trigger));
    InitTriggers();
    FENCE_UNPOISON(other, 3 * sizeof(Trigger));
    ASSERT_EQ(TriggerCount, 8);
    EXPECT_NE((void *)HeadOfTriggers, (void *)other);
    for (uint32_t i = 0; i < 3 * sizeof(Trigger); i++)
        ASSERT_EQ(other[i], 0xEE) << "byte " << i << " of the block at the old array's place written";
    EXPECT_EQ(HeadOfTriggers[7].position.z, 3);
    EXPECT_EQ(mal_check(&MainHeap), 1);
}

// The trigger run, with an object pool of FirstNas 4 and the given slots.
const AstEntry *SavedTable;
int32_t SavedCount;

struct InitSeen {
    NasObject *object;
    Trigger *trigger;
    uint16_t trigger_flags;
    uint8_t toggle;
    LongVector position;
};
std::vector<InitSeen> Inits;
int32_t LiveAtFirstTriggers = -1;

void RecordInit(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    Inits.push_back({o, o->trigger, o->trigger ? o->trigger->flags : (uint16_t)0, e ? e->toggle : (uint8_t)0x5A,
                     e ? e->position : LongVector{}});
}

void CountLive()
{
    LiveAtFirstTriggers = 0;
    for (int32_t i = 0; i < TriggerCount; i++)
        LiveAtFirstTriggers += (HeadOfTriggers[i].flags & TRIG_LIVE) != 0;
    if (NASActiveHead)
        LiveAtFirstTriggers += 100;
}

const AstEntry TestTable[5] = {
    {0x0001, RecordInit, NullProc}, {0x0000, RecordInit, NullProc}, {0x0201, RecordInit, NullProc},
    {0x1605, RecordInit, NullProc}, {0x020D, RecordInit, NullProc},
};

struct TriggerRun : Triggers {
    void SetUp() override
    {
        Triggers::SetUp();
        SavedTable = ASTTable;
        SavedCount = ASTCount;
        ASTTable = TestTable;
        ASTCount = 5;
        Inits.clear();
        LiveAtFirstTriggers = -1;
        LevelSpecs.FirstTriggers = CountLive;
    }
    void TearDown() override
    {
        ASTTable = SavedTable;
        ASTCount = SavedCount;
        Triggers::TearDown();
    }
    static void objects(uint16_t slots, int32_t subs)
    {
        lay_level_objects(subs, 8192, 4, (uint16_t)(4 + slots));
    }
};

TEST_F(TriggerRun, EveryObjectTriggerMakesItsObjectOnce)
{
    map(TdMapMarkers, TdMapMarkerCount);
    objects(8, 16);
    InitTriggers();
    HeadOfTriggers[1].position = {5, 6, 7}; // kind 1: its position stays as it is
    EXPECT_EQ(RunTriggers(), 8);
    EXPECT_EQ(LiveAtFirstTriggers, 0) << "FirstTriggers runs before any object exists";

    // Triggers 0, 1, 3 and 5, in array order; map points make none.
    const struct {
        int trigger;
        uint16_t row;
        uint8_t toggle;
        LongVector position;
    } expected[4] = {
        {0, 4, 0, {100, -16, 200}},
        {1, 2, 0, {5, 6, 7}},
        {3, 3, 0xFF, {0, 0, 0}},
        {5, 1, 0xFF, {0, 0, 0}}, // type 0: the null type's row
    };
    ASSERT_EQ(Inits.size(), 4u);
    for (int k = 0; k < 4; k++) {
        const InitSeen &s = Inits[k];
        Trigger *t = &HeadOfTriggers[expected[k].trigger];
        EXPECT_EQ(s.trigger, t) << "object " << k << ": expected trigger " << expected[k].trigger;
        EXPECT_TRUE(s.trigger_flags & TRIG_LIVE) << "object " << k << ": its trigger is live before the init";
        EXPECT_EQ(s.toggle, expected[k].toggle) << "object " << k;
        EXPECT_EQ(s.position.x, expected[k].position.x) << "object " << k;
        EXPECT_EQ(s.position.z, expected[k].position.z) << "object " << k;
        EXPECT_EQ(s.object->type_index, expected[k].row) << "object " << k;
        EXPECT_TRUE(t->flags & TRIG_LIVE) << "trigger " << expected[k].trigger;
    }

    // A second run makes nothing; a dead object is made again, one killed
    // for good is not, and a protected one can't be killed.
    EXPECT_EQ(RunTriggers(), 8);
    EXPECT_EQ(Inits.size(), 4u);
    EXPECT_EQ(KillNAS(Inits[0].object), 1);
    EXPECT_EQ(KillTriggerNas(Inits[2].object), 1);
    EXPECT_EQ(KillNAS(Inits[1].object), 0) << "map flag bit 0 protects trigger 1's object";
    EXPECT_TRUE(HeadOfTriggers[1].flags & TRIG_LIVE);
    EXPECT_EQ(RunTriggers(), 8);
    ASSERT_EQ(Inits.size(), 5u);
    EXPECT_EQ(Inits[4].trigger, &HeadOfTriggers[0]) << "only trigger 0's object is made again";
}

TEST_F(TriggerRun, ATriggerWhoseObjectCantBeMadeStaysClear)
{
    map(TdMapMarkers, TdMapMarkerCount);
    objects(2, 16); // room for two objects
    InitTriggers();
    RunTriggers();
    EXPECT_EQ(Inits.size(), 2u);
    EXPECT_TRUE(HeadOfTriggers[1].flags & TRIG_LIVE);
    EXPECT_FALSE(HeadOfTriggers[3].flags & TRIG_LIVE) << "no record left for trigger 3";
    EXPECT_FALSE(HeadOfTriggers[5].flags & TRIG_LIVE) << "no record left for trigger 5";

    // Without sub-objects no engine can be made: the half-made object goes,
    // even the protected trigger's.
    mal_init(&MainHeap, Base, TestBytes);
    map(TdMapMarkers, TdMapMarkerCount);
    objects(8, 0);
    InitTriggers();
    Inits.clear();
    EXPECT_EQ(TriggerNas(&HeadOfTriggers[1]), nullptr);
    EXPECT_FALSE(HeadOfTriggers[1].flags & TRIG_LIVE);
    EXPECT_EQ(NASActiveHead, nullptr) << "the half-made object is back on the free list";
    EXPECT_TRUE(Inits.empty()) << "its init never ran";
}

} // namespace
