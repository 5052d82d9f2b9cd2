// The keg mode's round: its set-up (InitialiseCHASE), the step before the objects (UpdateCHASE),
// the finish rule, each hero's start (ChaseInitHero) and the arena rule (CHASE_KeepInBounds).
#include <cstdlib>

#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/front/panel/panel.h"
#include "game/front/panel/panelclock.h"
#include "game/hero/hero.h"
#include "game/hero/herohooks.h"
#include "game/load/dbase.h"
#include "render/layer/navigate.h"
#include "game/modes/keg/chase.h"
#include "game/modes/shared/challenge.h"
#include "game/modes/shared/mode_relic.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/modes/shared/mode_view.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "render/layer/subpool.h"
#include "render/textures/textureset.h"
#include "render/layer/view.h"

#include "game/modes/keg/keg_premap.inc"

namespace {

// Prepares a round and holds the rules that apply while it runs. InitialiseCHASE empties the
// shared barrel, grid and pick-up state, then creates the generators and fires that fill the arena
// again. ChaseInitHero does the same for one hero's entries in the per-hero arrays. During play
// CHASE_KeepInBounds holds engines inside ChaseArenaRadius, and FinishChaseLevel settles the round
// by health.
constexpr int32_t CLOCK_FLAGS = 0x81C0;
constexpr int32_t TIME_NORMAL = 0x130, TIME_RELIC = 0x100, TIME_RELIC_TEAMS = 0x40;
constexpr int32_t HUMAN_SLOW = 35, HUMAN_FAST = 60;
constexpr uint16_t FACING_START = 1024;

// The fixed view of the arena, its picture's centre lower on the screen.
constexpr ModeView ChaseView = {{0, -272, -1904}, 3736, 424, 512};

// The centre is written after mode_fixed_view, so these two values stand whatever that call puts
// there.
void set_view()
{
    mode_fixed_view(ChaseView);
    GameViewport.centre_x = 320;
    GameViewport.centre_y = 350;
}

// Rows belong to characters, three numbers each, and the third is left as it is. Computer players
// in every slot take their speed from the skill of slot 3: a skill of 16 gives 100 * 35 / 100 = 35
// and 60, the same as a human, and 21 gives 38 and 66.
void set_run_speeds()
{
    const int32_t s = AiPlayerSkill[3][0];
    for (int32_t h = 0; h < 4; h++) {
        const int32_t c = Heroes[h].character;
        if (c < 0 || c > 9)
            continue;
        int16_t *row = ChaseRunSpeeds + 3 * c;
        if (GameInfoState.CpuPlayers[h]) {
            row[0] = (int16_t)((2 * s + 68) * 35 / 100);
            row[1] = (int16_t)((2 * s + 68) * 60 / 100);
        } else {
            row[0] = HUMAN_SLOW;
            row[1] = HUMAN_FAST;
        }
    }
}

DbaseEntry *map_model()
{
    const LevelRecordRow *r = level_record();
    return r && r->map_entry > 0 && r->map_entry < HeroModelCount ? &HeroModelBank[r->map_entry] : nullptr;
}

// The body box of the hero's added sub-object: the first box of the sub-model's point list.
void take_body_box(EngineRecord *e, SubObject *sub, uint16_t frame)
{
    // The frame selects which sub-model's point list is read, so it has to be set before the
    // lookup. ChaseInitHero then puts another frame in its place, and the box already copied to
    // the engine stays.
    sub->frame = frame;
    PointList *l = sub_point_list(sub);
    if (!l || l->boxes <= 0 || l->points < 0)
        return;
    for (int32_t i = 0; i < l->boxes; i++) {
        const CollisionBox *b = point_list_box(l, i);
        // Boxes without the solid flag are passed over; if none has it, the engine keeps the
        // collision box it had.
        if (b->flags & COLBOX_SOLID) {
            SetEngineColBox(e, b->cx, b->bottom, b->cz, b->radius, b->top, b->flags);
            return;
        }
    }
}

} // namespace

// Despite the name this is a yes-or-no test, returning 1 for slots 0 to 3 and 0 otherwise.
int32_t chase_hero_index(int32_t hero) { return hero >= 0 && hero < 4; }
int32_t chase_relic() { return ChallengeIs(CHALLENGE_RELIC); }
int32_t chase_round_off() { return (GameInfoState.PauseBits & CHASE_ROUND_OFF) != 0; }
// A number outside the four slots counts as alive.
int32_t chase_alive(int32_t hero) { return chase_hero_index(hero) ? ChaseHeroState[hero].alive : 1; }

// Serves as both the Init and the ReInit hook, so whatever a round changes in the shared state
// must be put back here. The pointers are dropped without killing their objects.
void InitialiseCHASE()
{
    ChaseRoundOver = 0;
    World_floor_level = 0;
    Init_Clock(320, 30, 0);
    Set_Clock(chase_relic() ? (GameInfoState.Teams ? TIME_RELIC_TEAMS : TIME_RELIC) : TIME_NORMAL, CLOCK_FLAGS);
    dbase_load_all_mesh_anims(&HeroModelBank[ChasePropEntry]);
    dbase_load_all_mesh_anims(&HeroModelBank[26]);
    if (DbaseEntry *m = map_model())
        dbase_load_all_mesh_anims(m);
    set_view();

    for (NasObject *&b : ChaseBarrels)
        b = nullptr;
    ChaseArenaRadius = CHASE_ARENA_RADIUS;
    ChaseArenaShrink = CHASE_ARENA_SHRINK;
    ChaseBarrelCount = 0;
    // Cleared before the CreateNAS calls below, so that nothing recorded by the new objects is
    // wiped again.
    for (NasObject *&c : ChaseGrid)
        c = nullptr;
    ChasePickup = nullptr;

    CreateNAS(0, 0, 0, CHASE_BARREL_GENERATOR_TYPE, NAS_CREATE_DEFAULT);
    const int32_t a = Random(4096);
    CreateNAS(a, 0, 0, CHASE_FIRE_TYPE, NAS_CREATE_DEFAULT);
    // The x argument carries an angle here: 2048 is half of a 4096 turn, which puts the two fires
    // opposite each other.
    CreateNAS(a + 2048, 0, 0, CHASE_FIRE_TYPE, NAS_CREATE_DEFAULT);
    CreateNAS(0, 0, 0, CHASE_PU_GENERATOR_TYPE, NAS_CREATE_DEFAULT);
    if (ChallengeIs(CHALLENGE_CRYSTAL))
        CreateNAS(0, 0, 0, CHASE_EGG_TYPE, NAS_CREATE_DEFAULT);

    if (chase_relic())
        mode_relic_scores(120, 130, 140);
    HeroHooks.RunSpeeds = ChaseRunSpeeds;
    // Done at each start of a round, because the speeds depend on who is a computer player and on
    // the current skill.
    set_run_speeds();
}

void UpdateCHASE()
{
    // The prop entry's animated textures step once a frame.
    texture_update_anims(&HeroModelBank[ChasePropEntry].textures);
}

// The strict comparison gives a tie to the lower slot: healths of 3, 5, 5 and 0 leave hero 1
// standing. If nobody has health left, no one is hit here.
void FinishChaseLevel()
{
    int32_t best = -1;
    for (int32_t h = 0; h < 4; h++)
        if (mode_hero_in_play(h) && Heroes[h].health > 0 && (best < 0 || Heroes[h].health > Heroes[best].health))
            best = h;
    if (best < 0)
        return;
    for (int32_t h = 0; h < 4; h++)
        if (h != best && mode_hero_in_play(h))
            HeroTakeHit(h, 0, -1, HIT_KILL, 0);
}

void ChaseInitHero(int32_t hero)
{
    if (!chase_hero_index(hero))
        return;
    HeroSlot &h = Heroes[hero];
    // Cleared ahead of the played test, so an empty slot is not left with old held buttons.
    Pads[hero].hero_held = 0;
    if (h.character == HERO_NOT_PLAYED_CHARACTER || !h.model_engine)
        return;
    SetHeroAction(hero, CHASE_ACT_IDLE);
    EngineRecord *e = h.model_engine;
    e->rs.angles.y = FACING_START;
    e->rs.dirty = 1;
    // Characters 1 to 8 use rows 0 to 7 of the shadow tables; any other number falls back to row
    // 0.
    const int32_t c = h.character >= 1 && h.character <= 8 ? h.character - 1 : 0;
    if (eng_add_subs(e, 1) && e->last_sub) {
        SubObject *sub = e->last_sub;
        sub->model = h.model_part ? h.model_part->model : nullptr;
        take_body_box(e, sub, ChaseHeroShadowModels[c]);
        sub->frame = ChaseHeroShadowSizes[c];
    }
    h.score = 0;
    ChaseHeroState[hero] = {1, 0};
    ChaseHeroCoal[hero] = nullptr;
    ChaseHeroDropPoint[hero] = {0, 0, 0};
    ChaseFlameState[hero] = 0;
    ChaseFlameSfxHandle[hero] = 0;
    ChaseFlameTimer[hero] = nullptr;
    NasObject *sfx = CreateNAS(e->position.x, e->position.y, e->position.z, CHASE_FLAME_SFX_TYPE, NAS_CREATE_DEFAULT);
    // If the sound object cannot be made, the timer stays null, as set above.
    if (sfx) {
        chase_word(sfx, SFX_HERO) = hero;
        ChaseFlameTimer[hero] = sfx->first_engine;
    }
    ChaseFlameObj[hero] = 0;
    ChaseHeroSpeed[hero] = 0;
    if (GameInfoState.CpuPlayers[hero])
        chase_bot_reset(hero);
}

int32_t CHASE_KeepInBounds(EngineRecord *engine)
{
    if (!engine)
        return 0;
    const int32_t x = engine->position.x, z = engine->position.z;
    // A cheap test that spares most calls the distance. It agrees with the circle only while this
    // square fits inside it, which needs ChaseArenaShrink to be at most about 0.707 of
    // ChaseArenaRadius.
    if (std::llabs((int64_t)x) <= ChaseArenaShrink && std::llabs((int64_t)z) <= ChaseArenaShrink)
        return 0;
    const int32_t d = mode_xz_distance(x, z);
    if (d <= ChaseArenaRadius)
        return 0;
    // Moved d - radius toward the centre: put on the rim in its own direction, which also holds
    // for a hero so far out that its distance is held at the root's top.
    const int32_t a = chase_angle(x, z);
    engine->position.x = (int32_t)(((int64_t)table_sin(a) * ChaseArenaRadius) >> 12);
    engine->position.z = (int32_t)(((int64_t)table_cos(a) * ChaseArenaRadius) >> 12);
    // Tells the caller that the engine was moved; y is never touched.
    return 1;
}
