// Animation script cursors: both command sets' frames, waits, runs and commands, their event
// codes, label tables, the kills, mode commands and what RunNasAnim refuses.
//
// Each case lays a 1 MiB main heap at arena byte 12 MiB with a sub-object pool, an extension
// heap, an object pool of 4 + 8 slots and a two-row type table; objects are made with their
// main engine (one sub-object) unless said.
#include <gtest/gtest.h>

#include <vector>

#include "game/objects/anim.h"
#include "game/load/dbase.h"
#include "game/core/mal.h"
#include "game/objects/nas.h"
#include "game/objects/naslist.h"
#include "game/objects/trigger.h"
#include "render/layer/subpool.h"
#include "sound/sound.h"

#include "game/level/level_fixture.h"

namespace {

constexpr uint32_t T_ANIM = 0x0230;
const AstEntry Table[] = {{0x0001, NullProc, NullProc}, {T_ANIM, NullProc, NullProc}};

Trigger Marker; // static: objects point at it

struct Anim : testing::Test {
    NasObject *obj = nullptr;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(lay_small_level({.heap_at = 12 << 20, .heap_bytes = 1 << 20, .subs = 32,
                                                 .ext_size = 4000, .first = 4, .slots = 12, .table = Table,
                                                 .rows = 2}));
        Marker = {};
        obj = CreateNAS(0, 0, 0, T_ANIM, NAS_CREATE_DEFAULT);
        ASSERT_NE(obj, nullptr);
    }
    void TearDown() override
    {
        ASTTable = EngineASTTable;
        ASTCount = AST_TABLE_ROWS;
        for (AnimCommandSlot &s : ACMD)
            s = {};
    }

    AnimCursor *start(const uint16_t *list, uint32_t kind, const AnimLabel *labels = nullptr)
    {
        const ScriptInit init = {list, labels, kind};
        return ScriptCursorFirst(obj, &init);
    }
    SubObject *sub() { return obj->first_engine->first_sub; }
    // Frames shown by n calls, and the event codes returned.
    void run(int n, std::vector<uint16_t> *frames, std::vector<int32_t> *events)
    {
        for (int i = 0; i < n; i++) {
            events->push_back(RunNasAnim(obj));
            frames->push_back(sub()->frame);
        }
    }
};

TEST_F(Anim, SetTwoFramesLastTheirDelayAndTheKillEndsThem)
{
    // A for 1 + 0 + (1 + 1) = three calls, B for one, the kill at the fifth.
    const uint16_t list[] = {0x2001, 0, 0x2001, 1, 0x2002, 0, ACMD_KILL, 0};
    ASSERT_NE(start(list, ANIM_SET2), nullptr);
    EXPECT_TRUE(obj->status & NAS_HAS_CURSOR);
    std::vector<uint16_t> frames;
    std::vector<int32_t> events;
    run(4, &frames, &events);
    EXPECT_EQ(frames, (std::vector<uint16_t>{0x2001, 0x2001, 0x2001, 0x2002}));
    SubObject *s = sub();
    EXPECT_EQ(RunNasAnim(obj), 0);
    EXPECT_EQ(obj->status, 0u) << "killed at the fifth call";
    EXPECT_EQ(s->frame, 0x2002) << "nothing written after the kill";
    EXPECT_EQ(RunNasAnim(obj), ANIM_EVENT_NO_CURSOR) << "a dead object has nothing to play";
}

TEST_F(Anim, SetOneShowsAFramePerCallThenKillsForGood)
{
    std::vector<uint16_t> list = {0};
    for (uint16_t f = 1; f <= 16; f++)
        list.push_back((uint16_t)(0x2000 + f));
    list.push_back(ACMD_KILL_FOR_GOOD);
    obj->trigger = &Marker;
    ASSERT_NE(start(list.data(), ANIM_SET1), nullptr);
    for (int call = 1; call <= 16; call++) {
        EXPECT_EQ(RunNasAnim(obj), 0);
        EXPECT_EQ(sub()->frame, 0x2000 + call) << "call " << call;
    }
    RunNasAnim(obj);
    EXPECT_EQ(obj->status, 0u) << "killed at the seventeenth call";
    EXPECT_TRUE(Marker.flags & TRIG_NEVER) << "the trigger never makes it again";
}

TEST_F(Anim, EventBeforeARestartIsKeptInSetOneAndReplacedInSetTwo)
{
    // Call 1 shows 0x2001; call 2 sets event 7, restarts and shows 0x2001 again.
    const uint16_t one[] = {0, 0x2001, ACMD_EVENT, 7, ACMD_RESTART};
    const uint16_t two[] = {0x2001, 0, ACMD_EVENT, 7, ACMD_RESTART, 0};
    const struct {
        const uint16_t *list;
        uint32_t kind;
        int32_t event;
    } cases[] = {{one, ANIM_SET1, 7}, {two, ANIM_SET2, ANIM_EVENT_RESTART}};
    for (const auto &c : cases) {
        SetUp();
        ASSERT_NE(start(c.list, c.kind), nullptr);
        EXPECT_EQ(RunNasAnim(obj), 0);
        EXPECT_EQ(RunNasAnim(obj), c.event) << "set " << (c.kind & 0xFF);
        EXPECT_EQ(sub()->frame, 0x2001);
    }
}

TEST_F(Anim, DelaysWaitsAndRunsOfSetOne)
{
    // Delay 2: each frame lasts three calls; 0x800F 5 makes 0x2002 last six.
    const uint16_t waits[] = {2, 0x2001, ACMD_WAIT, 5, 0x2002, ACMD_RESTART};
    ASSERT_NE(start(waits, ANIM_SET1), nullptr);
    std::vector<uint16_t> frames;
    std::vector<int32_t> events;
    run(10, &frames, &events);
    EXPECT_EQ(frames, (std::vector<uint16_t>{0x2001, 0x2001, 0x2001, 0x2002, 0x2002, 0x2002, 0x2002, 0x2002, 0x2002,
                                             0x2001}));
    EXPECT_EQ(events.back(), ANIM_EVENT_RESTART);

    // A run of 3 up from 0x2005, then 2 down from 0x2009, then the restart.
    SetUp();
    const uint16_t runs[] = {0, ACMD_RUN_UP, 3, 0x2005, ACMD_RUN_DOWN, 2, 0x2009, ACMD_RESTART};
    ASSERT_NE(start(runs, ANIM_SET1), nullptr);
    frames.clear();
    events.clear();
    run(6, &frames, &events);
    EXPECT_EQ(frames, (std::vector<uint16_t>{0x2005, 0x2006, 0x2007, 0x2009, 0x2008, 0x2005}));
    EXPECT_EQ(events, (std::vector<int32_t>{0, 0, 0, 0, 0, ANIM_EVENT_RESTART}));
}

TEST_F(Anim, EngineAndModelCommands)
{
    const uint16_t one[] = {0, ACMD_TOGGLE, ACMD_MODEL, 12, ACMD_SOUND_AT, 55, ACMD_EVENT_HOLD, 9, 0x2003, ACMD_MODEL,
                            5000, 0x2004, ACMD_RESTART};
    ASSERT_NE(start(one, ANIM_SET1), nullptr);
    sub()->frame = 0x2222;
    EXPECT_EQ(RunNasAnim(obj), 9) << "0x8006's value";
    EXPECT_EQ(sub()->frame, 0x2222) << "0x8006 shows the current frame again";
    EXPECT_EQ(obj->first_engine->toggle, 0xFF);
    EXPECT_EQ(sub()->model, &HeroModelBank[12]);
    EXPECT_EQ(SfxLastAsked, 55);
    EXPECT_EQ(RunNasAnim(obj), 0);
    EXPECT_EQ(sub()->frame, 0x2003);
    EXPECT_EQ(RunNasAnim(obj), 0);
    EXPECT_EQ(sub()->model, &HeroModelBank[12]) << "an entry past the bank changes nothing";
}

// The sound commands of both sets, each ahead of a frame: full volume (4096), pitch 0x1E00, and
// plain (no owner, no place), at the engine's position (copied) or on its voice slot. 0x800B
// is plain in set 1 and on the voice slot in set 2.
TEST_F(Anim, SoundCommandsOfBothSets)
{
    enum Where { PLAIN, AT, VOICE };
    const struct {
        uint32_t kind;
        uint16_t word;
        Where where;
    } cases[] = {
        {ANIM_SET1, 0x800B, PLAIN}, {ANIM_SET1, 0x800C, AT}, {ANIM_SET1, 0x800D, VOICE}, {ANIM_SET1, 0x800E, PLAIN},
        {ANIM_SET2, 0x800B, VOICE}, {ANIM_SET2, 0x800C, AT}, {ANIM_SET2, 0x800D, VOICE}, {ANIM_SET2, 0x800E, PLAIN},
    };
    for (const auto &c : cases) {
        SetUp();
        sfx_pool_init();
        sfx_table_reset();
        SfxTable[77][0] = 0, SfxTable[77][1] = 0x10;
        EngineRecord *e = obj->first_engine;
        e->position = {40, 50, 60};
        e->sound_voice = nullptr;
        const uint16_t one[] = {0, c.word, 77, 0x2001, ACMD_RESTART};
        const uint16_t two[] = {c.word, 77, 0x2001, 0, ACMD_RESTART, 0};
        ASSERT_NE(start(c.kind == ANIM_SET1 ? one : two, c.kind), nullptr);
        EXPECT_EQ(RunNasAnim(obj), 0);
        const char *what = c.kind == ANIM_SET1 ? "set 1" : "set 2";
        EXPECT_EQ(sub()->frame, 0x2001) << what << std::hex << " " << c.word;
        const SfxInstance *s = SfxVoicePool.active_head;
        ASSERT_NE(s, nullptr) << what << std::hex << " " << c.word;
        EXPECT_EQ(s->sound, 77);
        EXPECT_EQ(s->volume, 4096);
        EXPECT_EQ(s->pitch, 0x1E00);
        EXPECT_EQ(s->owner, c.where == VOICE ? (SfxInstance **)&e->sound_voice : nullptr)
            << what << std::hex << " " << c.word;
        EXPECT_EQ(e->sound_voice, c.where == VOICE ? s : nullptr) << what << std::hex << " " << c.word;
        if (c.where == AT) {
            ASSERT_EQ(s->position, &s->copied) << what << std::hex << " " << c.word;
            EXPECT_EQ(s->copied.x, 40);
            EXPECT_EQ(s->copied.y, 50);
            EXPECT_EQ(s->copied.z, 60);
        } else {
            EXPECT_EQ(s->position, nullptr) << what << std::hex << " " << c.word;
        }
        StopSfx(SfxVoicePool.active_head);
    }
    sfx_pool_init();
    sfx_table_reset();
}

// 0x8005 sets the call's event code in both sets; set 2's 0x8006 shows the current frame again
// and its 0x8010 changes the model.
TEST_F(Anim, EventAndModelCommandsOfSetTwo)
{
    const uint16_t one[] = {0, ACMD_EVENT, 21, 0x2001, ACMD_RESTART};
    ASSERT_NE(start(one, ANIM_SET1), nullptr);
    EXPECT_EQ(RunNasAnim(obj), 21);
    EXPECT_EQ(sub()->frame, 0x2001);

    SetUp();
    const uint16_t two[] = {ACMD_EVENT, 22, ACMD_MODEL, 14, 0x2003, 0, ACMD_EVENT_HOLD, 23, 0x2004, 0, ACMD_RESTART, 0};
    ASSERT_NE(start(two, ANIM_SET2), nullptr);
    EXPECT_EQ(RunNasAnim(obj), 22);
    EXPECT_EQ(sub()->frame, 0x2003);
    EXPECT_EQ(sub()->model, &HeroModelBank[14]);
    sub()->frame = 0x2222;
    EXPECT_EQ(RunNasAnim(obj), 23) << "0x8006's value";
    EXPECT_EQ(sub()->frame, 0x2222) << "the current frame shown again";
}

const uint16_t L0[] = {0, 0x2100, ACMD_NEXT_LABEL};
const uint16_t L1[] = {0, 0x2101, ACMD_NEXT_LABEL};
const uint16_t L2[] = {0, 0x2102, ACMD_NEXT_LABEL};
// Three lists, then a null and the label to go on at: 0.
const AnimLabel Labels[] = {{.list = L0}, {.list = L1}, {.list = L2}, {.list = nullptr}, {.index = 0}};

TEST_F(Anim, LabelTablesMoveOnAndLoopBack)
{
    const int16_t expected[] = {0, 1, 2, 0};
    for (int i = 0; i < 4; i++) {
        AnimCursor *c = start(nullptr, ANIM_SET1, Labels);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->label, expected[i]) << "start " << i + 1;
        EXPECT_EQ(c->list, Labels[expected[i]].list);
        EXPECT_EQ(FindExtension(obj, EXT_CURSOR), (NasExtension *)c) << "the first cursor is reused";
    }
    // Playing: label 0's frame, then 0x8001 moves to label 1 (event 3) and shows its frame.
    SetUp();
    AnimCursor *c = start(nullptr, ANIM_SET1, Labels);
    EXPECT_EQ(RunNasAnim(obj), 0);
    EXPECT_EQ(sub()->frame, 0x2100);
    EXPECT_EQ(RunNasAnim(obj), ANIM_EVENT_NEXT_LABEL);
    EXPECT_EQ(sub()->frame, 0x2101);
    EXPECT_EQ(c->label, 1);
    EXPECT_EQ(GotoLinkAnim(c, 2), 0);
    EXPECT_EQ(c->list, L2);
    EXPECT_EQ(RunNasAnim(obj), 0);
    EXPECT_EQ(sub()->frame, 0x2102);
    EXPECT_EQ(ScriptCursorNext(c), 0) << "set 1 answers 0";
    EXPECT_EQ(c->label, 0) << "past the null the table loops to label 0";
}

TEST_F(Anim, RefusalsAndOverrides)
{
    const uint16_t list[] = {0x2001, 0, ACMD_RESTART, 0};
    EXPECT_EQ(start(list, 0x0002), nullptr) << "a kind without 0x0400";

    NasObject *bare = CreateNAS(0, 0, 0, T_ANIM, 0);
    ASSERT_NE(bare, nullptr);
    const ScriptInit init = {list, nullptr, ANIM_SET2};
    AnimCursor *c = ScriptCursorFirst(bare, &init);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(RunNasAnim(bare), ANIM_EVENT_NO_CURSOR) << "no engine";
    EXPECT_EQ(c->wait, -1) << "and nothing changed";

    AnimCursor *other = start(list, 0x0403);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(ScriptCursorNext(other), 3) << "another set answers its number";
    EXPECT_EQ(RunNasAnim(obj), ANIM_EVENT_NO_CURSOR) << "a cursor of set 3";

    // A second cursor with a sub-object override; RunNasAnim plays the first one only.
    SetUp();
    ASSERT_EQ(eng_add_subs(obj->first_engine, 1), 1);
    SubObject *second = obj->first_engine->first_sub->next;
    AnimCursor *own = CreateScriptCursor(obj, nullptr, second, &init);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(RunNasAnim(obj), 0);
    EXPECT_EQ(second->frame, 0x2001) << "the override's sub-object";
    EXPECT_EQ(obj->first_engine->first_sub->frame, 0);
}

int ModeCalls;
uint16_t ModeWord;
void mode_handler(NasObject *, AnimCursor *, uint16_t word)
{
    ModeCalls++;
    ModeWord = word;
}
void mode_kill(NasObject *o, AnimCursor *, uint16_t) { KillNAS(o); }

TEST_F(Anim, ModeCommandsGoToTheirSlot)
{
    // 0x8107 goes to slot 1; slot 2 is empty and 0x8200 is skipped; 0x8008 to slot 0.
    ACMD[1].set1 = mode_handler;
    ACMD[0].set1 = mode_handler;
    const uint16_t list[] = {0, 0x8107, 0x8200, 0x2001, 0x8008, 0x2002, ACMD_RESTART};
    ASSERT_NE(start(list, ANIM_SET1), nullptr);
    ModeCalls = 0;
    RunNasAnim(obj);
    EXPECT_EQ(ModeCalls, 1);
    EXPECT_EQ(ModeWord, 0x8107);
    EXPECT_EQ(sub()->frame, 0x2001);
    RunNasAnim(obj);
    EXPECT_EQ(ModeWord, 0x8008);
    EXPECT_EQ(sub()->frame, 0x2002);

    // A handler that kills the object ends the call there.
    SetUp();
    ACMD[3].set2 = mode_kill;
    const uint16_t two[] = {0x8300, 0, 0x2005, 0};
    ASSERT_NE(start(two, ANIM_SET2), nullptr);
    SubObject *s = sub();
    s->frame = 0x1111;
    RunNasAnim(obj);
    EXPECT_EQ(obj->status, 0u);
    EXPECT_EQ(s->frame, 0x1111) << "no frame shown after the kill";
}

TEST_F(Anim, AListThatNeverShowsAFrameGivesUp)
{
    // A restart straight after the delay word loops without a frame; the call stops
    // instead of holding the game.
    const uint16_t list[] = {0, ACMD_RESTART};
    ASSERT_NE(start(list, ANIM_SET1), nullptr);
    EXPECT_EQ(RunNasAnim(obj), ANIM_EVENT_RESTART);
    EXPECT_EQ(obj->status & NAS_ALIVE, NAS_ALIVE);
}

} // namespace
