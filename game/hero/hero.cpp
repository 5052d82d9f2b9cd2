// The heroes' records and their building at a level's start.
//
// InitialiseHeroes builds heroes 0 to 3 in pool slots 0 to 3 from LevelHeroes, map points 0 to
// 3 (their start places and headings) and the hook table the mode's FirstInit left. A part
// that can't be made (the extension heap or the sub-object pool is exhausted) is left null:
// without a model engine the rest of that hero is skipped, and the hero step passes over a
// hero without one. Everything here is rebuilt at every level start and replay; between the
// level's end and the next start the record's pointers are stale.
#include "game/hero/hero.h"

#include <cstring>

#include "game/core/extra_calls.h"
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/hero/herohooks.h"
#include "game/hero/hero_calls.h"
#include "game/hero/heropanel.h"
#include "game/load/dbase.h"
#include "game/objects/collide.h"
#include "game/objects/nas.h"
#include "game/objects/naslist.h"
#include "game/objects/trigger.h"
#include "game/shell/gameinfo.h"
#include "game/shell/shell.h"
#include "render/layer/subobject.h"
#include "render/layer/subpool.h"

OVL_GAME HeroPanelCallsRecord HeroPanelCalls; // filled at start-up by the front
OVL_GAME HeroSlot Heroes[5];
OVL_GAME int32_t HeroesInPlay;
OVL_GAME int32_t HeroesSidelined;
OVL_GAME int16_t FinalHeroesTempo;
OVL_GAME int16_t HeroLastHarm[4];
OVL_GAME int16_t AiPlayerSkill[4][3];
OVL_GAME int32_t HeroesAllOut;
OVL_GAME uint16_t ArenaGrid[ARENA_GRID_SIDE * ARENA_GRID_SIDE];
OVL_GAME BossRecord BossState;

OVL_GAME int16_t HeroAnimHeroA = -1, HeroAnimHeroB = -1;
OVL_GAME uint16_t HeroAnimSeqA, HeroAnimSeqB;
OVL_GAME const char *HeroAnimNameA, *HeroAnimNameB;
OVL_GAME DbaseEntry *HeroAnimDbaseA, *HeroAnimDbaseB;

const int8_t HeroSide[9] = {-1, 1, 1, 2, 2, 1, 2, 1, 2};

namespace {

constexpr int32_t PROPS_MODEL = 23;       // the shared hero props model
constexpr uint16_t HERO_FRAME = 8193;     // a character's frame, and the shadow's
constexpr uint16_t GHOST_FRAME_ALT = 8194; // characters 3 and 4 show this on their ghost
constexpr uint32_t HERO_BODY_BOXES = 80;  // the model's boxes taken for the hero
constexpr uint16_t HERO_OBJECT_FLAGS = 0x1400;
constexpr uint16_t HERO_TYPE_INDEX = 3;

// The model frame of each character 0..9.
const uint16_t HeroEntities[10] = {0, HERO_FRAME, HERO_FRAME, HERO_FRAME, HERO_FRAME,
                                   HERO_FRAME, HERO_FRAME, HERO_FRAME, HERO_FRAME, 0};

DbaseEntry *character_model(uint16_t character)
{
    if (character < 1 || character > 8 || !HeroHooks.HeroModels)
        return nullptr;
    const uint16_t entry = HeroHooks.HeroModels[character];
    return entry < HeroModelCount ? &HeroModelBank[entry] : nullptr;
}

void sub_size(SubObject *sub, int32_t size)
{
    sub->rs.scale = {size, size, size};
    sub->rs.scale_on = 1;
    sub->rs.dirty = 1;
}

void clear_record(int32_t i, uint16_t character)
{
    HeroSlot &h = Heroes[i];
    NasObject *object = h.object;
    std::memset(&h, 0, sizeof h);
    h.object = object;
    GameInfoState.PauseBits = 0;
    h.partner = (int8_t)GameInfoState.LevelPartners[i];
    h.health = HERO_FULL_HEALTH;
    h.hit_attacker = -1;
    h.reserved = HERO_FULL_HEALTH;
    h.idle_countdown = HERO_IDLE_START;
    HeroLastHarm[i] = 0;
    h.character = character;
    for (int k = 0; k < 3; k++)
        AiPlayerSkill[i][k] = 16;
    if (character == HERO_NOT_PLAYED_CHARACTER)
        h.status = HERO_NOT_PLAYED;
}

void default_shadow(HeroSlot &h, EngineRecord *shadow)
{
    if (SubObject *sub = shadow->first_sub) {
        sub->model = &HeroModelBank[PROPS_MODEL];
        sub->frame = HERO_FRAME;
        sub_size(sub, 2048);
        sub->flags |= 0x40000000;
    }
    shadow->flags |= 0x8041;
    shadow->position = h.model_engine->position;
}

void make_prop(HeroSlot &h, EngineRecord *prop)
{
    prop->position = h.model_engine->position;
    prop->toggle = 0;
    if (SubObject *sub = prop->first_sub) {
        sub->model = &HeroModelBank[PROPS_MODEL];
        sub->frame = 0;
        sub->flags &= ~SUB_VISIBLE;
    }
}

void make_ghost(HeroSlot &h, EngineRecord *ghost)
{
    ghost->position = h.model_engine->position;
    ghost->toggle = 0;
    eng_add_subs_n(ghost, 3);
    const uint16_t frame = (h.character == 3 || h.character == 4) ? GHOST_FRAME_ALT : 0;
    for (SubObject *sub = ghost->first_sub; sub; sub = sub->next) {
        sub->flags &= ~SUB_VISIBLE;
        sub->rs.scale_on = 1;
        sub->rs.order = ROT_XYZ;
        sub->model = character_model(h.character);
        sub->frame = frame;
    }
}

void make_motion(int32_t i, HeroSlot &h)
{
    HeroMotion *m = (HeroMotion *)AddExt(h.object, sizeof(HeroMotion), HERO_MOTION_TYPE);
    if (!m)
        return;
    const uint16_t heading = (uint16_t)MapPoints[i].value[0];
    m->speed = 0;
    m->push_speed = 0;
    m->direction = heading;
    m->push_direction = 0;
    m->facing_target = heading;
    m->speed_gear = 1;
    m->motion_flags = 3;
    m->move_mode = 1;
    m->may_move = 1;
    m->mass = 256; // every hero weighs the same unless its mode says otherwise
    m->x_velocity = m->x_target = 0;
    m->x_step_up = m->x_step_down = 0;
    m->x_reverse = 0;
    m->vertical_speed = m->top_fall_speed = 0;
    m->gravity = m->rise_slowing = 0;
    m->rising = 0;
    m->z_velocity = m->z_target = 0;
    m->z_step_up = m->z_step_down = 0;
    m->z_reverse = 0;
    m->mode_word = 0xFFFF;
    h.motion = m;
    h.model_engine->rs.angles.y = (int16_t)heading;
}

void make_ai(HeroSlot &h)
{
    HeroAi *ai = (HeroAi *)AddExt(h.object, sizeof(HeroAi), HERO_AI_TYPE);
    if (!ai)
        return;
    // Everything after the header but the last four bytes, which are never set.
    std::memset((uint8_t *)ai + sizeof(NasExtension), 0, offsetof(HeroAi, spare) - sizeof(NasExtension));
    ai->target = -1;
    ai->think = (uint16_t)(30 + Random(60));
    ai->think_step = 8;
    h.ai = ai;
}

void build_hero(int32_t i)
{
    HeroSlot &h = Heroes[i];
    NasObject *object = &NasPool[i];
    std::memcpy(object, &NASTemplate, sizeof *object);
    nas_append_active(object);
    object->status = NAS_ALIVE;
    object->flags = HERO_OBJECT_FLAGS;
    object->type_index = HERO_TYPE_INDEX;
    h.object = object;

    clear_record(i, GameInfoState.LevelHeroes[i]);

    EngineRecord *model = AddExtEngine(object, 1);
    if (!model)
        return;
    h.model_engine = model;
    h.model_part = model->first_sub;
    model->toggle = 0;
    model->position = {MapPoints[i].x, MapPoints[i].y, MapPoints[i].z};
    model->position.y = World_floor_level;
    model->drawn = model->position;

    h.anim_cursor = (AnimCursor *)AllocExt400(object);

    if (h.model_part) {
        h.model_part->model = character_model(h.character);
        h.model_part->frame = h.character <= 9 ? HeroEntities[h.character] : 0;
    }
    FetchDefaultColBox(model, HERO_BODY_BOXES);

    // The first action runs before the shadow, prop and ghost engines and the motion and AI
    // records exist: its enter function finds them null.
    if (HeroHooks.InitHero) {
        HeroHooks.InitHero(i);
    } else {
        h.previous_action = h.action;
        h.action = HERO_ACT_IDLE;
        SetHeroIdle(i);
    }

    if (EngineRecord *shadow = AddExtEngine(object, 2)) {
        h.shadow_engine = shadow;
        if (HeroHooks.InitShadow)
            HeroHooks.InitShadow(i);
        else
            default_shadow(h, shadow);
    }
    if (EngineRecord *prop = AddExtEngine(object, 3)) {
        h.prop_engine = prop;
        make_prop(h, prop);
    }
    if (EngineRecord *ghost = AddExtEngine(object, 3)) {
        h.ghost_engine = ghost;
        make_ghost(h, ghost);
    }
    if (!h.motion)
        make_motion(i, h);
    if (!h.ai)
        make_ai(h);

    if (h.status != HERO_NOT_PLAYED) {
        object->frame_half_width = 512;
        object->frame_height = 1280;
        object->frame_lead = 1024;
        AddCamera(object);
    }
}

} // namespace

void InitialiseHeroes()
{
    call_trace("InitialiseHeroes");
    extra_call_assign();
    extra_call_models();

    HeroAnimHeroA = -1;
    HeroAnimSeqA = HeroAnimSeqB = 0;
    HeroAnimNameA = HeroAnimNameB = nullptr;
    HeroAnimDbaseA = HeroAnimDbaseB = nullptr;
    HeroesInPlay = 4;
    HeroesSidelined = 4;
    FinalHeroesTempo = 0;
    GameInfoState.ExitFlags &= (uint16_t)~0x0800;

    // Without a pool (a level laid without objects) there is nothing to build on.
    if (NasPool && NasPoolUsed >= 4)
        for (int32_t i = 0; i < 4; i++)
            build_hero(i);

    extra_call_start();
    if (HeroPanelCalls.setup)
        HeroPanelCalls.setup();
    ClearHeroAnimSlots();
    std::memset(ArenaGrid, 0, sizeof ArenaGrid);
}

// A hero that holds this object lets go of it (the held-object link of its record).
void HeroesLetGo(void *data_ext)
{
    for (int h = 0; h < 4; h++) {
        if (Heroes[h].held_object == data_ext)
            Heroes[h].held_object = nullptr;
    }
}

void ReleaseHeroAnims()
{
    call_trace("ReleaseHeroAnims");
    if (HeroAnimDbaseA)
        dbase_mesh_anim_name_release(HeroAnimDbaseA, HeroAnimNameA);
    if (HeroAnimDbaseB)
        dbase_mesh_anim_name_release(HeroAnimDbaseB, HeroAnimNameB);
}

void ResetHeroGlobals()
{
    BossState.mode_words[0] = BossState.mode_words[1] = 0;
    BossState.status = 0;
    BossState.health = HERO_FULL_HEALTH;
    BossState.timer = 0;
}

// A debug print the console build left empty; the tank boss's turret still calls it.
void DebugNasStatus(NasObject *, int32_t) {}

int32_t HeroCopyPosStub()
{
    return 0;
}
