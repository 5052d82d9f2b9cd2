// The heroes built at a level's start: the four objects in pool slots 0 to 3, their records,
// engines and extension records, the camera list, and a slot that is not played.
#include <gtest/gtest.h>

#include "game/load/dbase.h"
#include "game/objects/collide.h"
#include "game/objects/trigger.h"
#include "hero_fixture.h"
#include "render/layer/subobject.h"

namespace {

using namespace herotest;

// Follows camera_next to the null that ends the list.
int32_t camera_list_length()
{
    int32_t n = 0;
    for (NasObject *o = HeadOfCameras; o; o = o->camera_next)
        n++;
    return n;
}

// The fixture has already run the level up to RetryProcess, so these are the values after the
// first steps of the round, not those straight after the build. The model part's frame shows the
// difference.
TEST_F(HeroLevel, FourHeroesAreBuiltAtTheLevelStart)
{
    for (int32_t i = 0; i < 4; i++) {
        const HeroSlot &h = Heroes[i];
        // Holds as long as the heroes are the first objects taken from the pool, in order of their
        // number.
        ASSERT_EQ(h.object, &NasPool[i]) << "hero " << i << " is pool slot " << i;
        EXPECT_EQ(h.object->status & NAS_STATE_MASK, NAS_ALIVE);
        EXPECT_EQ(h.object->flags, 0x1400) << "hero " << i;
        EXPECT_EQ(h.object->type_index, 3) << "hero " << i;
        ASSERT_NE(h.model_engine, nullptr) << "hero " << i;
        EXPECT_EQ(h.model_part, h.model_engine->first_sub);
        EXPECT_EQ(h.model_engine->position.x, MapPoints[i].x) << "hero " << i;
        EXPECT_EQ(h.model_engine->position.z, MapPoints[i].z) << "hero " << i;
        EXPECT_EQ(h.model_engine->position.y, World_floor_level) << "hero " << i << " stands on the floor";
        EXPECT_EQ(h.character, GameInfoState.LevelHeroes[i]);
        EXPECT_EQ(h.model_part->model, &HeroModelBank[h.character]) << "hero " << i;
        // Built showing sub-model 1 (0x2001), then the first action's breathing sequence has
        // stepped on to frame 1 of the idle row (0x4000 | 0 << 7 | 1).
        EXPECT_EQ(h.model_part->frame, 0x4001) << "hero " << i;
        EXPECT_EQ(h.health, 20);
        EXPECT_EQ(h.reserved, 20);
        EXPECT_EQ(h.hit_attacker, -1);
        EXPECT_EQ(h.partner, -1) << "LevelPartners 0xFF is no partner";
        EXPECT_EQ(h.status, 0);
        EXPECT_NE(h.anim_cursor, nullptr);
        ASSERT_NE(h.shadow_engine, nullptr);
        // Bits 0x8000, 0x40 and 0x1 must all be set; other flags are left open.
        EXPECT_EQ(h.shadow_engine->flags & 0x8041u, 0x8041u) << "the default shadow";
        EXPECT_EQ(h.shadow_engine->first_sub->model, &HeroModelBank[23]);
        ASSERT_NE(h.prop_engine, nullptr);
        EXPECT_EQ(h.prop_engine->first_sub->flags & SUB_VISIBLE, 0u) << "the prop starts hidden";
        ASSERT_NE(h.ghost_engine, nullptr);
        int32_t subs = 0;
        // Characters 3 and 4 have their ghost parts on frame 8194 (0x2002), the others on 0.
        const uint16_t frame = (h.character == 3 || h.character == 4) ? 8194 : 0;
        for (SubObject *s = h.ghost_engine->first_sub; s; s = s->next, subs++) {
            EXPECT_EQ(s->frame, frame) << "character " << h.character;
            EXPECT_EQ(s->flags & SUB_VISIBLE, 0u);
        }
        EXPECT_EQ(subs, 4) << "the ghost has four sub-objects";
        ASSERT_NE(h.motion, nullptr);
        EXPECT_EQ(h.motion->header.type, HERO_MOTION_TYPE);
        // The map point's value is wider than a heading, so its low 16 bits are compared. The
        // model's y angle further down holds the same bits as a signed number: a heading of 0xC000
        // would read -16384 there.
        EXPECT_EQ(h.motion->direction, (uint16_t)MapPoints[i].value[0]) << "the start heading";
        EXPECT_EQ(h.motion->speed_gear, 1);
        EXPECT_EQ(h.motion->motion_flags, 3);
        EXPECT_EQ(h.motion->move_mode, 1);
        EXPECT_EQ(h.motion->may_move, 1);
        EXPECT_EQ(h.motion->mode_word, 0xFFFF);
        EXPECT_EQ(h.model_engine->rs.angles.y, (int16_t)MapPoints[i].value[0]);
        ASSERT_NE(h.ai, nullptr);
        EXPECT_EQ(h.ai->target, -1);
        // The first think time varies within 30 to 89, both included, so a range is checked
        // instead of one number.
        EXPECT_GE(h.ai->think, 30);
        EXPECT_LE(h.ai->think, 89);
        EXPECT_EQ(h.ai->think_step, 8);
        EXPECT_EQ(AiPlayerSkill[i][1], 16) << "the second skill word";
        EXPECT_TRUE(on_camera_list(i)) << "hero " << i;
        EXPECT_EQ(h.object->frame_half_width, 512);
        EXPECT_EQ(h.object->frame_height, 1280);
    }
    EXPECT_EQ(camera_list_length(), 4);
}

// A rebuild (as a replay does) with chosen start places, a team pair and a slot not played.
TEST_F(HeroLevel, RebuildWithPartnersAndASlotNotPlayed)
{
    // The old objects must end and the pools be laid again before the heroes are built a second
    // time. This also puts back the default hooks, which removes the fixture's result switch.
    clear_level();
    // Point 0 has a y of -5 to show that the floor's height is used instead, and point 3 a heading
    // above 16 bits: 0x13000 & 0xFFFF is 0x3000.
    const MapPoint places[4] = {{100, -5, 200, {1024, 0, 0}}, {-300, 0, 400, {2048, 0, 0}},
                                {0, 0, 0, {0, 0, 0}},          {512, 0, -512, {0x13000, 0, 0}}};
    for (int32_t i = 0; i < 4; i++)
        MapPoints[i] = places[i];
    // Heroes 0 and 1 name each other as partners, 0xFF means none, and character 9 makes slot 2
    // one that is not played.
    const uint8_t heroes[4] = {3, 4, 9, 6}, partners[4] = {1, 0, 0xFF, 0xFF};
    for (int32_t i = 0; i < 4; i++) {
        GameInfoState.LevelHeroes[i] = heroes[i];
        GameInfoState.LevelPartners[i] = partners[i];
    }
    InitialiseHeroes();
    // The build leaves both counts at 4 although slot 2 is not played; ProcessHeroes below brings
    // them to 3 and 0.
    EXPECT_EQ(HeroesInPlay, 4);
    EXPECT_EQ(HeroesSidelined, 4);
    EXPECT_EQ(Heroes[0].partner, 1);
    EXPECT_EQ(Heroes[1].partner, 0);
    // The slot still gets its engines and model part, so code that walks all four heroes finds
    // them there.
    EXPECT_EQ(Heroes[2].status, HERO_NOT_PLAYED);
    EXPECT_FALSE(on_camera_list(2)) << "a slot not played never joins the camera list";
    EXPECT_EQ(camera_list_length(), 3);
    EXPECT_EQ(Heroes[2].model_part->model, nullptr) << "character 9 has no model";
    EXPECT_EQ(Heroes[2].model_part->frame, 0);
    EXPECT_EQ(Heroes[3].motion->direction, 0x3000) << "the heading is the low 16 bits";
    EXPECT_EQ(Heroes[1].model_engine->position.x, -300);
    EXPECT_EQ(Heroes[0].model_engine->position.y, 0) << "y is the floor's, not the point's";

    ProcessHeroes();
    EXPECT_EQ(HeroesInPlay, 3);
    EXPECT_EQ(HeroesSidelined, 0);
    EXPECT_EQ(Heroes[2].model_engine->flags, 0u) << "the step hides the slot not played";
    EXPECT_EQ(Heroes[2].shadow_engine->flags, 0u);
}

// An InitHero hook chooses the first action and may make the motion record itself; the
// enter function of the first action finds no motion or AI record and no shadow yet.
HeroMotion *HookMotion[4];
// Sums over the four calls of the hook: a record made before the hook ran would show as a count
// above 0.
int32_t SeenMotion, SeenShadow;
void init_hero(int32_t h)
{
    SeenMotion += Heroes[h].motion != nullptr;
    SeenShadow += Heroes[h].shadow_engine != nullptr;
    Heroes[h].action = 7;
    // One hero brings its own motion record and the others do not, so a single build covers both
    // the kept record and the default one.
    if (h == 1) {
        HookMotion[h] = (HeroMotion *)AddExt(Heroes[h].object, sizeof(HeroMotion), HERO_MOTION_TYPE);
        // A marker: the default record has 1 here, so 9 shows that the build did not write over
        // the hook's value.
        HookMotion[h]->move_mode = 9;
        Heroes[h].motion = HookMotion[h];
    }
}

TEST_F(HeroLevel, InitHeroHookReplacesTheFirstActionAndKeepsItsRecords)
{
    clear_level();
    // Set after clear_level, which would put the default hook back, and before InitialiseHeroes,
    // which calls it.
    HeroHooks.InitHero = init_hero;
    SeenMotion = SeenShadow = 0;
    InitialiseHeroes();
    EXPECT_EQ(SeenMotion, 0);
    EXPECT_EQ(SeenShadow, 0);
    for (int32_t i = 0; i < 4; i++)
        EXPECT_EQ(Heroes[i].action, 7) << "hero " << i;
    // The same pointer shows that no second record replaced the hook's, and the 9 that its
    // contents were left alone.
    EXPECT_EQ(Heroes[1].motion, HookMotion[1]) << "the hook's motion record is kept";
    EXPECT_EQ(Heroes[1].motion->move_mode, 9);
    EXPECT_EQ(Heroes[0].motion->move_mode, 1);
}

} // namespace
