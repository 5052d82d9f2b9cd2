// The crate mode's set-up: its hooks, its first-init by level, its level records and trigger
// lookup, the space pad hook, and the crate levels as they load from the test archive (map
// scene, trigger crates, map points, space floor pieces, prop and hero model points).
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/level/arenadefs.h"
#include "game/level/levelfx.h"
#include "game/level/loading.h"
#include "game/load/dbase.h"
#include "render/layer/navigate.h"
#include "game/modes/crate/plom_ai.h"
#include "game/objects/nas.h"
#include "game/objects/trigger.h"
#include "game/shell/gameinfo.h"
#include "plom_fixture.h"
#include "render/layer/mapscene.h"
#include "render/layer/view.h"
#include "tools/testdata/testdata.h"

namespace plomtest {

namespace {

// One row of the first-init table: the first three fields go into GameInfoState, and the rest say
// what must be installed afterwards. The five table pointers are compared by address, not by
// contents.
struct HookCase {
    int16_t level;
    uint16_t game_kind;
    uint32_t teams;
    const int16_t *skill, *team, *bot, *human, *round;
    HeroTestFn test_actions; // null: the default left
    bool snow_move;
};

} // namespace

TEST(PlomSetUp, InstallsTheLevelHooks)
{
    // The 0xAB fill leaves no field null beforehand, so the null checks on Spare7 and Spare8 pass
    // only if the set-up really writes them.
    std::memset(&LevelSpecs, 0xAB, sizeof LevelSpecs);
    PLOMSetUp();
    EXPECT_EQ(LevelSpecs.FirstInit, &InitialisePLOMFirst);
    EXPECT_EQ(LevelSpecs.Init, &InitialisePLOM);
    EXPECT_EQ(LevelSpecs.ReInit, &InitialisePLOM);
    EXPECT_EQ(LevelSpecs.Update, &UpdatePLOM);
    EXPECT_EQ(LevelSpecs.FirstTriggers, &FirstTriggersPLOM);
    EXPECT_EQ(LevelSpecs.GetContour, &GetPlomContour);
    EXPECT_EQ(LevelSpecs.FinishRound, &FinishPlomLevel);
    EXPECT_EQ(LevelSpecs.Triggers, &PlomTriggersInArena);
    EXPECT_EQ(LevelSpecs.Spare7, nullptr);
    EXPECT_EQ(LevelSpecs.Spare8, nullptr);
    // LevelSpecs is global, so the crate hooks are cleared rather than left for whichever test
    // runs next.
    std::memset(&LevelSpecs, 0, sizeof LevelSpecs);
}

TEST(PlomSetUp, FirstInitByLevel)
{
    // A marker function with an address of its own: finding it still in TestActions shows that the
    // first-init left that hook alone.
    static const HeroTestFn Default = [](int32_t) { return 7; };
    // Rows for the same level differ in one input. On level 0, teams 1 selects the Alt skill table
    // and nothing else; on level 1, kind 0x80 adds PlomSpacePadHook and keeps the same tables.
    const HookCase cases[] = {
        {0, 0, 0, PlomJungleAiSkill, PlomJungleAiTeamSkill, PlomJungleAiBotTweak, PlomJungleAiHumanTweak,
         PlomJungleAiHumanRoundTweak, nullptr, false},
        {0, 0, 1, PlomJungleAiSkillAlt, PlomJungleAiTeamSkill, PlomJungleAiBotTweak, PlomJungleAiHumanTweak,
         PlomJungleAiHumanRoundTweak, nullptr, false},
        {1, 0, 0, PlomSpaceAiSkill, PlomSpaceAiTeamSkill, PlomSpaceAiBotTweak, PlomSpaceAiHumanTweak,
         PlomSpaceAiHumanRoundTweak, nullptr, false},
        {1, 0x80, 0, PlomSpaceAiSkill, PlomSpaceAiTeamSkill, PlomSpaceAiBotTweak, PlomSpaceAiHumanTweak,
         PlomSpaceAiHumanRoundTweak, PlomSpacePadHook, false},
        {2, 0, 1, PlomSnowAiSkillAlt, PlomSnowAiTeamSkill, PlomSnowAiBotTweak, PlomSnowAiHumanTweak,
         PlomSnowAiHumanRoundTweak, nullptr, true},
        {3, 0, 0, PlomDrainsAiSkill, PlomDrainsAiTeamSkill, PlomDrainsAiBotTweak, PlomDrainsAiHumanTweak,
         PlomDrainsAiHumanRoundTweak, PlomFirePowerup, false},
        // The tie-breaker keeps the engine's tuning.
        {32, 0, 0, DefaultAiSkills, DefaultAiTeamSkills, DefaultAiBotTweaks, DefaultAiHumanTweaks,
         DefaultAiHumanRoundTweaks, PlomFirePowerup, false},
    };
    for (const HookCase &c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " kind " + std::to_string(c.game_kind) + " teams " +
                     std::to_string(c.teams));
        // The rows share these globals, so each starts from the defaults. Otherwise
        // PlomSnowMoveHero from the level 2 row could still be in place for level 3, where it must
        // be absent.
        SetDefaultHeroHooks();
        HeroHooks.TestActions = Default;
        GameInfoState.LevelNumber = c.level;
        GameInfoState.GameKind = c.game_kind;
        GameInfoState.Teams = c.teams;
        const uint8_t choices[4] = {1, 2, 3, 4};
        std::memcpy(GameInfoState.HeroChoice, choices, 4);
        std::memcpy(GameInfoState.LevelHeroes, choices, 4);
        PlomCrateList = (NasObject *)&GameInfoState; // anything: the first-init empties it
        // One member starts as a do-nothing callback, so the null checks on after_blast and
        // blast_range can't both pass merely because the struct began empty.
        HitHooks = {nullptr, nullptr, [](int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}, nullptr};
        // The comparison with EngineTemplate below covers the whole struct, so the 0x5A fill makes
        // any byte the first-init doesn't copy stand out.
        std::memset((void *)&PlomSfxEngine, 0x5A, sizeof PlomSfxEngine);

        InitialisePLOMFirst();

        EXPECT_EQ(HeroHooks.KeepInBounds, &PLOM_KeepInBounds);
        EXPECT_EQ(HeroHooks.HeroBot, &Plom_HeroBot);
        EXPECT_EQ(HeroHooks.ExtraEffects, &PlomHero_ExtraEffects);
        EXPECT_EQ(HeroHooks.HeroesTouched, &PlomHeroesTouched);
        EXPECT_EQ(HeroHooks.Hero2ObjectCollision, &PlomHero2ObjectCollision);
        EXPECT_EQ(HeroHooks.HeroGrabObject, &PlomGrabHook);
        EXPECT_EQ(HeroHooks.HeroKickCollision, &PlomHeroKickCollision);
        EXPECT_EQ(HeroHooks.CarryCollision, &PlomHeroCarryCollision);
        EXPECT_EQ(HeroHooks.TestActions, c.test_actions ? c.test_actions : Default);
        // Comparing two booleans tests both directions: the snow mover must be there on level 2
        // and must not be there on the other levels.
        EXPECT_EQ(HeroHooks.MoveHero == &PlomSnowMoveHero, c.snow_move);
        EXPECT_EQ(PlomCrateList, nullptr);
        EXPECT_EQ(HitHooks.throw_shapes, (const void *)CrateHitShapes);
        EXPECT_EQ(HitHooks.kick_shapes, (const void *)CrateHitShapes2);
        EXPECT_EQ(HitHooks.after_blast, nullptr);
        EXPECT_EQ(HitHooks.blast_range, nullptr);
        EXPECT_EQ(std::memcmp(&PlomSfxEngine, &EngineTemplate, sizeof PlomSfxEngine), 0);
        // These globals hold type indices, the values nas_find_type returns, not the ids 0x201,
        // 0x202 and 0x206 themselves.
        EXPECT_EQ(CrateAstType, nas_find_type(0x201));
        EXPECT_EQ(CrateAstType2, nas_find_type(0x202));
        EXPECT_EQ(CratePickupAst, nas_find_type(0x206));
        // The address matters here: the space arena's normal and Alt skill tables hold equal
        // bytes, so a comparison of contents could not tell which one was chosen.
        EXPECT_EQ(AiSkillTable, c.skill);
        EXPECT_EQ(AiTeamSkillTable, c.team);
        EXPECT_EQ(AiBotTweakTable, c.bot);
        EXPECT_EQ(AiHumanTweakTable, c.human);
        EXPECT_EQ(AiHumanRoundTweakTable, c.round);
        // Only the tie-breaker leaves heroes 3 and 4 out, and only for this level.
        const uint8_t want = c.level == 32 ? 9 : 3;
        EXPECT_EQ(GameInfoState.LevelHeroes[2], want);
        EXPECT_EQ(GameInfoState.LevelHeroes[3], c.level == 32 ? 9 : 4);
        EXPECT_EQ(std::memcmp(GameInfoState.HeroChoice, choices, 4), 0) << "the players' choices changed";
    }
    SetDefaultHeroHooks();
    std::memset(&GameInfoState, 0, sizeof GameInfoState);
    HitHooks = {};
}

TEST(PlomSetUp, AiTablesHoldTheTuning)
{
    // Spot checks from the tuning table: first, last and the values that differ by arena.
    EXPECT_EQ(PlomJungleAiSkill[0], 5);
    EXPECT_EQ(PlomJungleAiSkillAlt[0], 7);
    EXPECT_EQ(PlomSpaceAiHumanRoundTweak[11], 18);
    EXPECT_EQ(PlomSnowAiBotTweak[6], 2);
    EXPECT_EQ(PlomDrainsAiTeamSkill[2], 28);
    EXPECT_EQ(PlomDrainsAiHumanTweak[7], 16);
    // The space arena's two skill tables must stay byte for byte the same, so a tuning change to
    // one has to be made in the other too.
    EXPECT_EQ(std::memcmp(PlomSpaceAiSkill, PlomSpaceAiSkillAlt, sizeof PlomSpaceAiSkill), 0);
}

// The heroes keep exactly these mesh animations of their models in every crate level (a name
// the models don't use would drop the animation it stands for), and the slide on snow.
TEST(PlomSetUp, LevelRecordsKeepTheCrateAnimationsByTheirNames)
{
    const std::vector<std::string> want = {"BREATHE", "MEDIUM",    "JUMP",       "ATTACK", "PICKUP",
                                           "HOLD",    "HOLD_SLOW", "HOLD_THROW", "TAUNT_A"};
    for (int v = 0; v < 9; v++) {
        std::vector<std::string> names;
        // The list ends at a null pointer, and a null list counts as empty, which then fails the
        // comparison instead of crashing.
        for (const char *const *n = PLOM_PREMAP.level_records[v].anim_names; n && *n; n++)
            names.push_back(*n);
        std::vector<std::string> expect = want;
        if (v == 2 || v == 6)
            expect.push_back("SLIDE");
        // Sorting both sides makes the order of the names irrelevant, while a missing, extra or
        // repeated name still fails.
        std::sort(names.begin(), names.end());
        std::sort(expect.begin(), expect.end());
        EXPECT_EQ(names, expect) << "variant " << v;
    }
}

TEST(PlomSetUp, PreLoadRecordAndLevelRecords)
{
    // The closing -1 is compared like the other entries, so an entry added to or dropped from the
    // pre-load list moves it and fails the test.
    const int16_t want_pre[] = {28, 23, 26, 24, -1};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(PLOM_PREMAP.preload[i], want_pre[i]) << "pre-load entry " << i;
    ASSERT_EQ(PLOM_PREMAP.level_record_count, 9);
    // Variants 0 to 3 are the four arenas and 4 to 7 their alternatives, each on the next map
    // entry: variant 1 uses 0x22 and variant 5 uses 0x23. Variant 8 is the tie-breaker.
    const int16_t maps[9] = {0x24, 0x22, 0x26, 0x28, 0x25, 0x23, 0x27, 0x29, 0x2A};
    for (int v = 0; v < 9; v++) {
        const LevelRecordRow &r = PLOM_PREMAP.level_records[v];
        EXPECT_EQ(r.map_entry, maps[v]) << "variant " << v;
        bool slide = false;
        int names = 0;
        for (const char *const *n = r.anim_names; n && *n; n++, names++)
            slide |= std::strcmp(*n, "SLIDE") == 0;
        EXPECT_GT(names, 0) << "variant " << v;
        const bool snow = v == 2 || v == 6;
        EXPECT_EQ(slide, snow) << "variant " << v;
        if (snow) {
            // The snow variants alone name a further entry, 27, and a negative value ends that
            // list. The pointer is asserted first because the next lines read through it.
            ASSERT_NE(r.further, nullptr);
            EXPECT_EQ(r.further[0], 27);
            EXPECT_LT(r.further[1], 0);
        } else {
            EXPECT_EQ(r.further, nullptr) << "variant " << v;
        }
    }
    ASSERT_NE(PLOM_PREMAP.trigger_types, nullptr);
    ASSERT_EQ(PLOM_PREMAP.trigger_types->count, 4);
    // The position in this list is the trigger index. Type 0x201 stands at both 1 and 3, so a type
    // id alone doesn't give a unique index.
    const uint16_t types[4] = {3, 0x201, 0x20D, 0x201};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(PLOM_PREMAP.trigger_types->ids[i], types[i]) << "trigger index " << i;
}

TEST(PlomSetUp, SpacePadHookTakesAHumansNewGrab)
{
    // The second row adds 0x40 to the press and still expects 1, so the hook must test the 0x2000
    // bit rather than compare the whole value. The last two rows are hero numbers outside 0 to 3.
    struct Case {
        int32_t hero;
        uint8_t cpu;
        int32_t pressed;
        int32_t want;
    } cases[] = {
        {0, 0, 0x2000, 1}, {3, 0, 0x2000 | 0x40, 1}, {1, 0, 0x4000, 0}, {2, 1, 0x2000, 0}, {-1, 0, 0x2000, 0},
        {4, 0, 0x2000, 0},
    };
    for (const Case &c : cases) {
        std::memset(Pads, 0, sizeof Pads);
        std::memset(GameInfoState.CpuPlayers, 0, 4);
        if (c.hero >= 0 && c.hero < 4) {
            Pads[c.hero].pad_pressed = c.pressed;
            GameInfoState.CpuPlayers[c.hero] = c.cpu;
        } else {
            // An out-of-range hero has no pad of its own, so the press goes on all of them: a hook
            // that wrapped or clamped the number onto a real pad would return 1 and fail.
            for (Pad &p : Pads)
                p.pad_pressed = c.pressed;
        }
        EXPECT_EQ(PlomSpacePadHook(c.hero), c.want) << "hero " << c.hero << " pressed " << c.pressed;
    }
    std::memset(Pads, 0, sizeof Pads);
}

// The loaded levels: the map scene of the variant, the trigger crates, the start points.
struct PlomSetUpLoad : PlomLevel, testing::WithParamInterface<int16_t> {};

TEST_P(PlomSetUpLoad, MapSceneTriggersAndPoints)
{
    const int16_t level = GetParam();
    load(level);
    // The record is found by the variant the load chose, not by the level number: level 32 runs as
    // variant 8 and would be far outside the nine records.
    const int16_t map = PLOM_PREMAP.level_records[GameInfoState.LevelVariant].map_entry;
    EXPECT_EQ(GameInfoState.LevelRecord, map);
    ASSERT_NE(MapScene, nullptr);
    EXPECT_EQ(MapScene->entry, &HeroModelBank[map]);
    ASSERT_NE(MapScene->triggers, nullptr) << "no marker list on level " << level;

    int crates = 0, live = 0, tumbler = 0;
    for (int32_t i = 0; i < TriggerCount; i++) {
        const Trigger &t = HeadOfTriggers[i];
        if (t.type_id == 0x201) {
            crates++;
            live += (t.flags & TRIG_LIVE) != 0;
        }
        tumbler += (t.flags & TRIG_NEVER) && t.kind == 2;
    }
    EXPECT_EQ(crates, 4) << "trigger crates on level " << level;
    EXPECT_EQ(live, 4) << "trigger crates made on level " << level;
    int objects = 0;
    // Counting the objects themselves is a second check on the live flags above. An object stores
    // a type index, so its type id has to be read through ASTTable.
    for (NasObject *o = NASActiveHead; o; o = o->active_next)
        objects += ASTTable[o->type_index].type_id == 0x201;
    EXPECT_EQ(objects, 4) << "crate objects on level " << level;
    EXPECT_EQ(tumbler, level == 0 ? 1 : 0);
    if (level == 0) {
        EXPECT_EQ(MapPoints[TdTumblerPoint].z, 512);
    }
    // These three values are expected on all five levels, so they must hold in each arena's point
    // data.
    EXPECT_EQ(MapPoints[0].x, -1280);
    EXPECT_EQ(MapPoints[3].z, 1280);
    EXPECT_EQ(MapPoints[1].value[0], 3584);
    run(60);
    EXPECT_EQ(ProcessControl.current, &RetryProcess);
}

INSTANTIATE_TEST_SUITE_P(Levels, PlomSetUpLoad, testing::Values<int16_t>(0, 1, 2, 3, 32));

TEST_F(PlomLevel, SpaceFloorPiecesByTile)
{
    load(1);
    ASSERT_NE(MapScene, nullptr);
    int floor[8][8] = {}, edges = 0, others = 0;
    for (int32_t i = 0; i < MapScene->sub_count; i++) {
        const SubObject &p = MapScene->subs[i];
        // The low 12 bits of the frame are the piece's model number; the bits above are masked off
        // before it is sorted into edge, tile or other.
        const int32_t m = p.frame & 0xFFF;
        if (m == 5) {
            edges++;
        } else if (m >= 10 && m <= 87 && m % 10 <= 7) {
            // The tens digit less 1 gives the column and 7 less the last digit the row: piece 35
            // is tile 2, 2, and piece 87 is tile 7, 0. The range test above keeps both indices
            // within 0 to 7.
            const int32_t ti = m / 10 - 1, tj = 7 - m % 10;
            floor[ti][tj]++;
            // Tiles are 512 units wide and start at -2048, so x = -1000 gives 1048 >> 9 = 2. The
            // piece's number and its place must agree.
            EXPECT_EQ((p.x + 2048) >> 9, ti) << "piece " << m;
            EXPECT_EQ((p.z + 2048) >> 9, tj) << "piece " << m;
        } else {
            others++;
        }
    }
    EXPECT_EQ(edges, 64);
    EXPECT_EQ(others, 0);
    // Each tile must be covered exactly once and the hole not at all, so a doubled piece fails
    // just as a missing one does.
    for (int i = 0; i < 8; i++)
        for (int j = 0; j < 8; j++)
            EXPECT_EQ(floor[i][j], i == TdSpaceHoleI && j == TdSpaceHoleJ ? 0 : 1) << "tile " << i << ", " << j;
}

TEST_F(PlomLevel, TieBreakerHasTwoHeroesAndSceneMarks)
{
    load(32);
    EXPECT_EQ(GameInfoState.LevelVariant, 8);
    EXPECT_EQ(GameInfoState.LevelHeroes[2], 9);
    EXPECT_EQ(GameInfoState.LevelHeroes[3], 9);
    EXPECT_NE(Heroes[0].object, nullptr);
    EXPECT_NE(Heroes[1].object, nullptr);
    ASSERT_NE(MapScene, nullptr);
    // The marks are set up from the loaded scene's entry, so the count is read only after this
    // call.
    SetupSceneMarks(MapScene->entry);
    EXPECT_EQ(SceneMarkCount, TdArenaMarkParts);
    // The tie-breaker's own view draws the scene, then the marks in the game's view.
    RenderHook = PlomDrawView;
    PlomDrawView();
    EXPECT_EQ(CurrentViewport, &GameViewport);
    run(10);
    EXPECT_EQ(ProcessControl.current, &RetryProcess);
}

// In the crystal challenge the arenas are their alternative variants, with their own scenes.
TEST_F(PlomLevel, CrystalChallengeTakesTheAlternativeVariant)
{
    // Level 1 with kind 0x80 becomes variant 5, that is 1 + 4, and so map entry 0x23 instead of
    // the normal 0x22.
    load(1, 0x80);
    EXPECT_EQ(GameInfoState.LevelVariant, 5);
    EXPECT_EQ(GameInfoState.LevelRecord, 0x23);
    EXPECT_EQ(HeroHooks.TestActions, &PlomSpacePadHook);
    ASSERT_NE(MapScene, nullptr);
    EXPECT_EQ(MapScene->entry, &HeroModelBank[0x23]);
}

// The props' boxes and the heroes' named points, through the engine's readers.
TEST_F(PlomLevel, PropBoxesAndHeroPoints)
{
    // A snow level is needed here: entry 27 isn't in the pre-load list and comes in through the
    // snow records' further entry.
    load(2);
    // A box answers when it shares a bit with the mask: 0x50 finds the 0x40 box of entry 23. A row
    // with flags 0 expects no box, as entry 24 has none for 0x400.
    struct Case {
        int16_t entry;
        uint32_t mask;
        int16_t radius, top;
        uint32_t flags;
    } cases[] = {
        {24, 0x50, 120, -240, 0x50},  {23, 0x50, 96, -160, 0x40},   {27, 0x50, 160, -320, 0x40},
        {27, 0x400, 256, -320, 0x400}, {24, 0x400, 0, 0, 0},
    };
    for (const Case &c : cases)
        for (uint16_t frame : {(uint16_t)0x2001, (uint16_t)0x2014, (uint16_t)0x2018}) {
            SCOPED_TRACE("entry " + std::to_string(c.entry) + " frame " + std::to_string(frame));
            DbaseEntry *entry = &HeroModelBank[c.entry];
            ASSERT_NE(entry, nullptr);
            ASSERT_NE(entry->model, nullptr) << "not loaded";
            NasObject *o = CreateNAS(0, 0, 0, 0x201, 0x11);
            ASSERT_NE(o, nullptr);
            EngineRecord *e = o->first_engine;
            ASSERT_NE(e, nullptr);
            ASSERT_NE(e->first_sub, nullptr);
            // The new object only serves as a carrier: its first sub-object is pointed at the
            // prop's model and frame, so one object type can test all the entries.
            e->first_sub->model = entry;
            e->first_sub->frame = frame;
            // Zero flags share no bit with the mask, so the record's own box can't be the match
            // and the answer has to come from the model.
            e->box.flags = 0;
            const CollisionBox *b = FindCollisionBox(e, c.mask);
            if (!c.flags) {
                EXPECT_EQ(b, nullptr);
            } else {
                ASSERT_NE(b, nullptr);
                EXPECT_EQ(b->radius, c.radius);
                EXPECT_EQ(b->top, c.top);
                EXPECT_EQ(b->flags, c.flags);
            }
            KillNAS(o);
        }
    // Every hero animation frame carries both hands, the pick-up hand and the head.
    const HeroSlot &h = Heroes[0];
    ASSERT_NE(h.model_part, nullptr);
    // Working on a copy lets the frame be changed without touching the live hero's part.
    SubObject sub = *h.model_part;
    // Two frames stand as samples, 0x4000 and 0x4085.
    for (uint16_t frame : {(uint16_t)(0x4000 | 0), (uint16_t)(0x4000 | (1 << 7) | 5)}) {
        sub.frame = frame;
        PointList *list = sub_point_list(&sub);
        ASSERT_NE(list, nullptr) << "frame " << frame;
        uint32_t masks = 0;
        for (int32_t i = 0; i < list->points; i++)
            masks |= point_list_point(list, i)->mask;
        // The masks of all the points are combined first, so the four bits 0x10 to 0x80 may sit on
        // different points, but none may be missing.
        EXPECT_EQ(masks & 0xF0u, 0xF0u) << "frame " << frame;
    }
}

} // namespace plomtest
