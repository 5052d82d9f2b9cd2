// The heroes' animation sequences: holds, repeats, loops and their events, the commands that
// switch the action or the sequence, and the sequence tables against the hero models' rows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/hero/heroanim.h"
#include "game/load/dbase_fixture.h"
#include "game/hero/hero.h"
#include "render/layer/navigate.h"
#include "game/shell/gameinfo.h"
#include "sound/sound.h"
#include "hero_moves_fixture.h"

namespace {

using namespace herotest;

// The frames hero 0 shows over n steps of its sequence (the first one shown by the start).
std::vector<uint16_t> frames_of(const uint16_t *seq, int32_t n, std::vector<int32_t> *events = nullptr)
{
    AnimCursor &c = Cursors[0];
    c.list = seq;
    c.wait = -1;
    c.position = 0;
    c.spare_word = seq[0];
    c.forward = 0;
    std::vector<uint16_t> shown;
    for (int32_t i = 0; i < n; i++) {
        const int32_t e = ProcessHeroAnim(0);
        if (events)
            events->push_back(e);
        shown.push_back(Parts[0].frame);
    }
    return shown;
}

TEST_F(Heroes4, RepeatedFramesLoopFromTheirFirstFrame)
{
    // 0, 0x8007 3, 0x4000, 0x8000 0: three frames from 0x4000, looping, after any frame shown.
    static const uint16_t seq[] = {0, 0x8007, 3, 0x4000, 0x8000, 0};
    Cursors[0].frame = 0x4107; // a frame of an earlier sequence
    std::vector<int32_t> events;
    const std::vector<uint16_t> got = frames_of(seq, 7, &events);
    const std::vector<uint16_t> want = {0x4000, 0x4001, 0x4002, 0x4000, 0x4001, 0x4002, 0x4000};
    EXPECT_EQ(got, want);
    const std::vector<int32_t> want_events = {0, 0, 0, 2, 0, 0, 2};
    EXPECT_EQ(events, want_events) << "the loop raises event 2 when it jumps back";
}

// The flow commands, each over a few steps of hero 0 (hold length 0: a step per frame).
TEST_F(Heroes4, FlowCommandsShowTheirFramesAndRaiseTheirEvents)
{
    // Jump to after word 1: the second frame again, with event 2.
    static const uint16_t jump[] = {0, 0x4001, 0x4002, 0x8000, 1};
    // Chain: the words after 0x8001 are a sequence whose word 0 (9) is not read.
    static const uint16_t chain[] = {0, 0x4001, 0x8001, 9, 0x4010, 0x8000, 0};
    // 0x8002 raises its event and shows the frame shown again.
    static const uint16_t show[] = {0, 0x4001, 0x8002, 6, 0x4003, 0x8000, 0};
    // 0x8003 raises its event in the step that shows the next frame; after a jump too, over
    // the jump's 2.
    static const uint16_t event[] = {0, 0x8003, 8, 0x4001, 0x4002, 0x8000, 0};
    // 0x8018 2: each frame from then on lasts three steps.
    static const uint16_t hold[] = {0, 0x8018, 2, 0x4001, 0x4002, 0x8000, 0};
    // 0x800C to 0x8016 and the words above 0x801A take no argument and do nothing.
    static const uint16_t ignored[] = {0, 0x800C, 0x8016, 0x801B, 0xFFFF, 0x4001, 0x8000, 0};
    const struct {
        const char *what;
        const uint16_t *seq;
        std::vector<uint16_t> frames;
        std::vector<int32_t> events;
    } cases[] = {
        {"jump", jump, {0x4001, 0x4002, 0x4002, 0x4002}, {0, 0, 2, 2}},
        {"chain", chain, {0x4001, 0x4010, 0x4010}, {0, 0, 2}},
        {"event and show", show, {0x4001, 0x4001, 0x4003, 0x4001}, {0, 6, 0, 2}},
        {"event", event, {0x4001, 0x4002, 0x4001}, {8, 0, 8}},
        {"hold", hold, {0x4001, 0x4001, 0x4001, 0x4002, 0x4002}, {0, 0, 0, 0, 0}},
        {"ignored", ignored, {0x4001, 0x4001}, {0, 2}},
    };
    for (const auto &c : cases) {
        std::vector<int32_t> events;
        EXPECT_EQ(frames_of(c.seq, (int32_t)c.frames.size(), &events), c.frames) << c.what;
        EXPECT_EQ(events, c.events) << c.what;
    }
}

// 0x8004 switches the hero's action and ends the step without a frame of its own; 0x8006
// gives the model part the bank's entry; 0x8019 and 0x801A set and clear motion flags by the
// argument's low byte.
TEST_F(Heroes4, ActionModelAndFlagCommands)
{
    static const uint16_t action[] = {0, 0x4001, 0x8003, 5, 0x8004, HERO_ACT_TAUNT};
    std::vector<int32_t> events;
    frames_of(action, 2, &events);
    EXPECT_EQ(Heroes[0].action, HERO_ACT_TAUNT);
    EXPECT_EQ(events[1], 5) << "the step's event before the switch";

    static const uint16_t model[] = {0, 0x8006, 12, 0x4001, 0x8000, 0};
    frames_of(model, 1);
    EXPECT_EQ(Parts[0].model, &HeroModelBank[12]);

    static const uint16_t flags[] = {0, 0x8019, 0x1F0, 0x4001, 0x801A, 0x0101, 0x4002, 0x8000, 0};
    Motions[0].motion_flags = 3;
    EXPECT_EQ(frames_of(flags, 1), std::vector<uint16_t>{0x4001});
    EXPECT_EQ(Motions[0].motion_flags, 0xF3) << "3 | 0xF0";
    ProcessHeroAnim(0);
    EXPECT_EQ(Parts[0].frame, 0x4002);
    EXPECT_EQ(Motions[0].motion_flags, 0xF2) << "0xF3 without 0x01";
}

// The sound commands play at full volume (4096) and pitch 0x1E00: 0x8008 with no place,
// 0x8009 at the model engine's position (copied: no owner), 0x800A on the engine's voice
// slot, which 0x800B stops.
TEST_F(Heroes4, SoundCommandsPlayWhereTheySay)
{
    sfx_pool_init();
    sfx_table_reset();
    for (int32_t n : {21, 22, 23})
        SfxTable[n][0] = 0, SfxTable[n][1] = 0x10;
    Engines[0].position = {111, -222, 333};
    Engines[0].sound_voice = nullptr;
    static const uint16_t seq[] = {0, 0x8008, 21, 0x4001, 0x8009, 22, 0x4002, 0x800A, 23, 0x4003, 0x800B, 0x4004,
                                   0x8000, 0};
    frames_of(seq, 1);
    const SfxInstance *plain = SfxVoicePool.active_head;
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->sound, 21);
    EXPECT_EQ(plain->owner, nullptr);
    EXPECT_EQ(plain->position, nullptr);
    EXPECT_EQ(plain->volume, 4096);
    EXPECT_EQ(plain->pitch, 0x1E00);

    ProcessHeroAnim(0);
    const SfxInstance *at = SfxVoicePool.active_head;
    ASSERT_NE(at, plain);
    EXPECT_EQ(at->sound, 22);
    EXPECT_EQ(at->owner, nullptr);
    ASSERT_NE(at->position, nullptr);
    EXPECT_EQ(at->position, &at->copied) << "a position without an owner is copied";
    EXPECT_EQ(at->copied.x, 111);
    EXPECT_EQ(at->copied.y, -222);
    EXPECT_EQ(at->copied.z, 333);
    EXPECT_EQ(at->volume, 4096);
    EXPECT_EQ(at->pitch, 0x1E00);

    ProcessHeroAnim(0);
    const SfxInstance *voice = SfxVoicePool.active_head;
    EXPECT_EQ(voice->sound, 23);
    EXPECT_EQ(voice->owner, (SfxInstance **)&Engines[0].sound_voice);
    EXPECT_EQ(Engines[0].sound_voice, voice) << "the engine's voice slot holds it";
    EXPECT_EQ(voice->position, nullptr);

    ProcessHeroAnim(0);
    EXPECT_EQ(Parts[0].frame, 0x4004);
    EXPECT_EQ(Engines[0].sound_voice, nullptr) << "0x800B stopped it";
    EXPECT_EQ(SfxVoicePool.active_head, at) << "and only it";
    sfx_pool_init();
    sfx_table_reset();
}

// 0x8017 queues a kill of the hero itself (damage 0xFFFF, hit flags 0x1000, no attacker)
// unless its status is above 0x00FF or the no-harm cheat (0x0001) is on.
TEST_F(Heroes4, SelfHitQueuesAKillUnlessOutOrUnharmed)
{
    const struct {
        uint16_t status;
        uint32_t cheats;
        bool killed;
    } cases[] = {{0x0000, 0, true}, {0x00FF, 0, true}, {0x0100, 0, false}, {0x0000, 0x0001, false},
                 {0x0000, 0x0002, true}};
    static const uint16_t seq[] = {0, 0x8017, 0x4001, 0x8000, 0};
    for (const auto &c : cases) {
        HeroSlot &h = Heroes[0];
        h.status = c.status;
        GameInfoState.CheatFlags = c.cheats;
        h.hit_flags = 0;
        h.hit_damage = 0;
        h.hit_attacker = 3;
        h.flash_timer = 9;
        frames_of(seq, 1);
        EXPECT_EQ(Parts[0].frame, 0x4001);
        if (c.killed) {
            EXPECT_EQ(h.hit_flags, 0x1000) << "status " << c.status << ", cheats " << c.cheats;
            EXPECT_EQ(h.hit_damage, 0xFFFF);
            EXPECT_EQ(h.hit_attacker, -1);
            EXPECT_EQ(h.flash_timer, 0);
        } else {
            EXPECT_EQ(h.hit_flags, 0) << "status " << c.status << ", cheats " << c.cheats;
            EXPECT_EQ(h.hit_attacker, 3);
        }
    }
    Heroes[0].status = 0;
    GameInfoState.CheatFlags = 0;
}

// Character 1's table with some sequences of the test's own in place of the game's.
struct OwnSequences : Heroes4 {
    const uint16_t *table[HERO_SEQ_COUNT] = {};
    const uint16_t *const *kept = nullptr;
    void SetUp() override
    {
        Heroes4::SetUp();
        kept = HeroSeqTables[1];
        for (int32_t n = 0; n < HERO_SEQ_COUNT; n++)
            table[n] = kept[n];
        HeroSeqTables[1] = table;
    }
    void TearDown() override
    {
        HeroSeqTables[1] = kept;
        Heroes4::TearDown();
    }
};

// 0x8005 starts the sequence it names (as SetHeroSeq does) and the step goes on in it: its
// first frame shows in the same step, with its own hold and its own event.
TEST_F(OwnSequences, ASequenceStartsAnotherWithinTheStep)
{
    static const uint16_t first[] = {0, 0x4001, 0x8003, 7, 0x8005, 4};
    static const uint16_t second[] = {1, 0x8003, 9, 0x4005, 0x4006, 0x8000, 0};
    table[3] = first;
    table[4] = second;
    EXPECT_EQ(SetHeroSeq(0, 3), 0);
    EXPECT_EQ(Parts[0].frame, 0x4001);
    EXPECT_EQ(ProcessHeroAnim(0), 9) << "the started sequence's event, not the 7 raised before it";
    EXPECT_EQ(Heroes[0].sequence, 4);
    EXPECT_EQ(Parts[0].frame, 0x4005);
    EXPECT_EQ(Cursors[0].wait, 1) << "the started sequence's hold";
    EXPECT_EQ(ProcessHeroAnim(0), 0);
    EXPECT_EQ(Parts[0].frame, 0x4005) << "held for two steps";
    ProcessHeroAnim(0);
    EXPECT_EQ(Parts[0].frame, 0x4006);
}

// A sequence that starts itself, or two that start each other, before showing a frame: the
// step gives up after its 1024 words, showing the frame it showed before, and the next step
// tries again from the sequence's start the same way, the game never held.
TEST_F(OwnSequences, SequencesThatStartThemselvesWithoutAFrameEndTheStep)
{
    static const uint16_t itself[] = {0, 0x8005, 3};
    static const uint16_t to_b[] = {0, 0x8003, 4, 0x8005, 5};
    static const uint16_t to_a[] = {2, 0x8005, 4};
    const struct {
        const char *what;
        int32_t start;
        const uint16_t *a, *b;
        uint16_t hold;
    } cases[] = {{"itself", 3, itself, nullptr, 0}, {"each other", 4, to_b, to_a, 0}};
    for (const auto &c : cases) {
        table[c.start] = c.a;
        if (c.b)
            table[c.start + 1] = c.b;
        Parts[0].frame = 0x4107;
        Cursors[0].frame = 0x4107;
        for (int32_t step = 0; step < 3; step++) {
            if (step == 0)
                SetHeroSeq(0, c.start);
            else
                ProcessHeroAnim(0);
            EXPECT_EQ(Parts[0].frame, 0x4107) << c.what << ", step " << step << ": the frame shown before";
            EXPECT_GE(Cursors[0].wait, 0) << c.what << ", step " << step << ": the step ended with a hold";
        }
        table[c.start] = kept[c.start];
        table[c.start + 1] = kept[c.start + 1];
    }
}

// The commands that take the next word as their argument.
bool takes_argument(uint16_t w)
{
    return (w >= HSEQ_JUMP && w <= HSEQ_SOUND_VOICE && w != HSEQ_CHAIN) || (w >= HSEQ_HOLD && w <= HSEQ_FLAGS_OFF);
}

// Walks sequence n of a character the way ProcessHeroAnim reads it, 120 steps or until a
// command ends it, and hands each frame shown to `shown`: every step must reach a frame word
// (or a command that ends the step) within a few words, so a sequence never spins on its
// commands.
template <typename Shown> void walk_sequence(int32_t ch, int32_t n, Shown shown_frame)
{
    const uint16_t *list = HeroSeqTables[ch][n];
    ASSERT_NE(list, nullptr) << "character " << ch << " sequence " << n;
    int32_t pos = 0, forward = 0;
    uint16_t shown = 0;
    bool ended = false;
    for (int32_t step = 0; step < 120 && !ended; step++) {
        if (forward != 0 && shown != 0) {
            shown++;
            forward--;
        } else {
            int32_t words = 0;
            for (;;) {
                ASSERT_LT(++words, 32) << "character " << ch << " sequence " << n << " step " << step
                                       << " reads on without a frame";
                const uint16_t w = list[++pos];
                if (w < 0x8000) {
                    shown = w;
                    break;
                }
                if (w == HSEQ_ACTION || w == HSEQ_SEQUENCE) {
                    ended = true;
                    break;
                }
                if (w == HSEQ_CHAIN) {
                    list += pos + 1;
                    pos = 0;
                    continue;
                }
                const uint16_t arg = takes_argument(w) ? list[++pos] : 0;
                if (w == HSEQ_JUMP)
                    pos = arg;
                else if (w == HSEQ_REPEAT)
                    forward = arg > 0 ? arg - 1 : 0;
                else if (w == HSEQ_EVENT_SHOW)
                    break;
            }
        }
        if (!ended)
            shown_frame(shown);
    }
}

// Every step of every character's sequences reaches a frame word, and the frames of the hero
// model's animation rows stay within the rows and frame counts the sequences declare.
TEST(HeroSequences, EveryStepReachesAFrameOfTheModel)
{
    for (int32_t ch = 1; ch <= 8; ch++)
        for (int32_t n = 0; n < HERO_SEQ_COUNT; n++)
            walk_sequence(ch, n, [&](uint16_t shown) {
                const int32_t row = (shown >> 7) & 0x1F, frame = shown & 0x7F;
                if ((shown & 0xE000) != 0x4000)
                    return;
                ASSERT_LT(row, HERO_ANIM_ROWS) << "character " << ch << " sequence " << n << " shows " << std::hex
                                               << shown << ": a row the models lack";
                EXPECT_LT(frame, HeroAnimFrames[row]) << "character " << ch << " sequence " << n << " shows "
                                                      << std::hex << shown;
            });
}

// How a sequence ends, read as ProcessHeroAnim reads it over 120 steps: the action its 0x8004
// switches to (-1 when it never switches: a loop), and the events it raises on the way.
struct SeqEnd {
    int32_t action = -1;
    std::vector<int32_t> events;
};

SeqEnd end_of(int32_t ch, int32_t n)
{
    SeqEnd end;
    const uint16_t *list = HeroSeqTables[ch][n];
    if (!list)
        return end;
    int32_t pos = 0;
    for (int32_t words = 0; words < 120 * 8; words++) {
        const uint16_t w = list[++pos];
        if (w < 0x8000)
            continue;
        if (w == HSEQ_ACTION) {
            end.action = list[pos + 1];
            return end;
        }
        if (w == HSEQ_SEQUENCE)
            return end;
        if (w == HSEQ_CHAIN) {
            list += pos + 1;
            pos = 0;
            continue;
        }
        const uint16_t arg = takes_argument(w) ? list[++pos] : 0;
        if (w == HSEQ_JUMP)
            pos = arg;
        else if (w == HSEQ_EVENT || w == HSEQ_EVENT_SHOW)
            end.events.push_back(arg);
    }
    return end;
}

// The marks the crate fights' hero actions wait on, for every character alike: a pick-up that
// never ends leaves its hero frozen in it with the crate taken from its hands. The crate mode:
// pick-up (15) ends in hold (15), the throw (18) lets go on event 19 and ends in idle (0), the
// dying (19) ends in dead (19). The boss fight: pick-up (20) ends in hold (23), the throw (23)
// lets go on event 19 and ends in idle, the dying (24) ends in dead (26).
TEST(HeroSequences, CrateFightMarksHoldForEveryCharacter)
{
    const struct {
        int32_t sequence, action, event;
    } cases[] = {
        {15, 15, 0}, {18, 0, 19}, {19, 19, 0}, {20, 23, 0}, {23, 0, 19}, {24, 26, 0},
    };
    for (int32_t ch = 1; ch <= 8; ch++)
        for (const auto &c : cases) {
            const SeqEnd end = end_of(ch, c.sequence);
            EXPECT_EQ(end.action, c.action) << "character " << ch << " sequence " << c.sequence;
            const std::vector<int32_t> events = c.event ? std::vector<int32_t>{c.event} : std::vector<int32_t>{};
            EXPECT_EQ(end.events, events) << "character " << ch << " sequence " << c.sequence;
        }
}

// The same against the test data's hero models as the asset database loads them: each has
// exactly the declared rows and frame counts, and every frame a sequence shows - a frame of a
// mesh animation or a sub-model record - has a point list with the body box (0x40) and the
// attack's box (0x400) that the hit tests read.
struct HeroModels : dbfix::Dbase {};

TEST_F(HeroModels, EverySequenceFrameIsAFrameOfTheLoadedModel)
{
    for (int32_t ch = 1; ch <= 8; ch++) {
        SCOPED_TRACE("character " + std::to_string(ch));
        DbaseEntry *entry = &HeroModelBank[DefaultHeroModels[ch]];
        load(entry, nullptr);
        const int32_t count = dbfix::get32(entry->model + 64), subs = dbfix::get32(entry->model + 84);
        const MeshAnimRow *rows = dbfix::rows_of(entry);
        ASSERT_EQ(count, HERO_ANIM_ROWS) << "animation rows of the model";
        for (int32_t r = 0; r < count; r++) {
            EXPECT_EQ(rows[r].frames, HeroAnimFrames[r]) << "row " << r << ": frames";
            const uint8_t *chunk = dbase_anim_node(0, &rows[r]);
            ASSERT_NE(chunk, nullptr) << "row " << r << " not loaded";
            EXPECT_EQ(dbfix::get32(chunk), HeroAnimFrames[r]) << "row " << r << ": frames in the chunk";
        }
        for (int32_t n = 0; n < HERO_SEQ_COUNT; n++)
            walk_sequence(ch, n, [&](uint16_t shown) {
                if (shown == 0)
                    return; // shows nothing
                const int32_t kind = shown & 0xF000;
                ASSERT_TRUE(kind == 0x4000 || kind == 0x2000) << "sequence " << n << " shows " << std::hex << shown;
                if (kind == 0x4000) {
                    const int32_t row = (shown >> 7) & 0x1F, frame = shown & 0x7F;
                    ASSERT_LT(row, count) << "sequence " << n << " shows " << std::hex << shown;
                    ASSERT_LT(frame, rows[row].frames) << "sequence " << n << " shows " << std::hex << shown;
                } else {
                    const int32_t record = shown & 0xFFF;
                    ASSERT_TRUE(record >= 1 && record <= subs) << "sequence " << n << " shows " << std::hex << shown;
                }
                SubObject sub = {};
                sub.model = entry;
                sub.frame = shown;
                PointList *list = sub_point_list(&sub);
                ASSERT_NE(list, nullptr) << "sequence " << n << " shows " << std::hex << shown << ": no point list";
                uint32_t kinds = 0;
                for (int32_t b = 0; b < list->boxes; b++)
                    kinds |= point_list_box(list, b)->flags;
                EXPECT_EQ(kinds & (COLBOX_BODY | 0x400), COLBOX_BODY | 0x400)
                    << "sequence " << n << " shows " << std::hex << shown << ": boxes of kinds " << kinds;
            });
        dbase_release(entry);
    }
}

// The victory banks over the test archive's character 1 model (entry 1), loaded without its
// mesh animations: four heroes of character 1 showing it, each with its own cursor. The default
// victory rows are {"WIN", 13}: the WIN animation, then sequence 13 (victory), whose first
// frame is frame 0 of the model's WIN row (row 8: 0x4000 | 8 << 7).
struct VictoryBanks : dbfix::Dbase {
    AnimCursor cursors[4] = {};
    SubObject parts[4] = {};
    SubObject other = {};
    GameInfo kept_game = {};
    void SetUp() override
    {
        Dbase::SetUp();
        kept_game = GameInfoState;
        static const char *const none[] = {nullptr};
        load(dbfix::E1, none);
        SetDefaultHeroHooks();
        std::memset(Heroes, 0, sizeof Heroes);
        for (int32_t h = 0; h < 4; h++) {
            parts[h] = SubEngineTemplate;
            parts[h].model = dbfix::E1;
            cursors[h] = {};
            Heroes[h].anim_cursor = &cursors[h];
            Heroes[h].model_part = &parts[h];
            Heroes[h].character = 1;
            Heroes[h].sequence = 1;
        }
        HeroAnimHeroA = HeroAnimHeroB = -1;
        HeroAnimSeqA = HeroAnimSeqB = 0;
        HeroAnimNameA = HeroAnimNameB = nullptr;
        HeroAnimDbaseA = HeroAnimDbaseB = nullptr;
        GameInfoState.LevelNumber = 5; // a tank arena: two banks
    }
    void TearDown() override
    {
        ReleaseHeroAnims();
        HeroAnimDbaseA = HeroAnimDbaseB = nullptr;
        HeroAnimHeroA = HeroAnimHeroB = -1;
        std::memset(Heroes, 0, sizeof Heroes);
        dbase_release(dbfix::E1);
        GameInfoState = kept_game;
        Dbase::TearDown();
    }
    static constexpr uint16_t WinFrame0 = 0x4400;
};

TEST_F(VictoryBanks, RequestsFillBankAThenBankBOutsideTheCrateMode)
{
    const struct {
        int16_t level;
        bool bank_b;
    } cases[] = {{5, true}, {14, true}, {0, false}, {3, false}};
    for (const auto &c : cases) {
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        GameInfoState.LevelNumber = c.level;
        RequestHeroAnim(2, 0);
        EXPECT_EQ(HeroAnimDbaseA, dbfix::E1) << "level " << c.level;
        EXPECT_EQ(HeroAnimHeroA, 2);
        EXPECT_STREQ(HeroAnimNameA, "WIN");
        EXPECT_EQ(HeroAnimSeqA, 13);
        EXPECT_EQ(dbase_mesh_anim_name_loaded(dbfix::E1, "WIN"), nullptr) << "asked for, not there yet";
        loader_drain();
        EXPECT_NE(dbase_mesh_anim_name_loaded(dbfix::E1, "WIN"), nullptr) << "level " << c.level << ": loaded";

        RequestHeroAnim(0, 1);
        EXPECT_EQ(HeroAnimHeroA, 2) << "level " << c.level << ": bank A keeps its request";
        EXPECT_EQ(HeroAnimDbaseB, c.bank_b ? dbfix::E1 : nullptr) << "level " << c.level;
        EXPECT_EQ(HeroAnimHeroB, c.bank_b ? 0 : -1) << "level " << c.level;
        // A third request replaces bank B's, for a hero whose cursor shows another part.
        other = SubEngineTemplate;
        other.model = &HeroModelBank[7];
        cursors[3].sub = &other;
        RequestHeroAnim(3, 2);
        EXPECT_EQ(HeroAnimHeroB, c.bank_b ? 3 : -1) << "level " << c.level;
        EXPECT_EQ(HeroAnimDbaseB, c.bank_b ? &HeroModelBank[7] : nullptr)
            << "level " << c.level << ": the entry of the cursor's own part";
        cursors[3].sub = nullptr;
        loader_drain();
    }
}

TEST_F(VictoryBanks, TheVictorySequenceStartsOnceItsAnimationIsThere)
{
    RequestHeroAnim(1, 0);
    CheckHeroAnim(1);
    EXPECT_EQ(Heroes[1].sequence, 1) << "not loaded yet: nothing starts";
    loader_drain();
    CheckHeroAnim(0);
    EXPECT_EQ(Heroes[0].sequence, 1) << "not this hero's bank";
    CheckHeroAnim(1);
    EXPECT_EQ(Heroes[1].sequence, 13);
    EXPECT_EQ(parts[1].frame, WinFrame0) << "its first frame in the same step";
    ProcessHeroAnim(1);
    ProcessHeroAnim(1);
    EXPECT_EQ(parts[1].frame, WinFrame0 + 1) << "hold 1: the second frame in the third step";
    CheckHeroAnim(1);
    EXPECT_EQ(parts[1].frame, WinFrame0 + 1) << "already playing: not started again";
    EXPECT_EQ(cursors[1].wait, 1);

    // A hero slot without a character 1..8 never starts it.
    Heroes[1].character = 9;
    Heroes[1].sequence = 1;
    CheckHeroAnim(1);
    EXPECT_EQ(Heroes[1].sequence, 1);
}

TEST_F(VictoryBanks, TheLevelsEndReleasesBothBanksAnimations)
{
    RequestHeroAnim(0, 0);
    loader_drain();
    ASSERT_NE(dbase_mesh_anim_name_loaded(dbfix::E1, "WIN"), nullptr);
    ReleaseHeroAnims();
    EXPECT_EQ(dbase_mesh_anim_name_loaded(dbfix::E1, "WIN"), nullptr);
    EXPECT_EQ(dbase_mesh_anim_name_release(dbfix::E1, "WIN"), nullptr) << "nothing left to release";
}

} // namespace

