// The shockwave (0x1A03), the ring a charged swing sends out, and the flag (0x1A02), the
// scenery the level's triggers place.
#include "game/load/dbase.h"
#include "game/modes/mallet/bonk.h"
#include "game/objects/anim.h"
#include "game/objects/naslist.h"
#include "render/layer/subobject.h"

#include "game/modes/mallet/mallet_premap.inc"

namespace {

constexpr int32_t RING_TARGET = 0x4000, RING_TURN = 113;
constexpr uint32_t RING_FLAGS = 0x8021;

// The flag's one program: the waving loop of its model.
const uint16_t BonkFlagSteps[6] = {0x0000, 0x8011, 0x0010, 0x4000, 0x8001, 0x0000};
const AnimLabel BonkFlagAnimList[3] = {{BonkFlagSteps}, {nullptr}, {.index = 0}};
const ScriptInit BonkFlagScriptInit = {BonkFlagSteps, BonkFlagAnimList, ANIM_SET1};

} // namespace

// The shockwave's current scale is its countdown word, its target its number.
void InitBonkShockwave(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    if (!e || !e->first_sub) {
        KillNAS(object);
        return;
    }
    e->first_sub->model = &HeroModelBank[BonkPropEntry];
    e->first_sub->frame = BonkShockwaveFrame;
    e->rs.scale = {0, 4096, 0};
    e->rs.dirty = 1;
    e->flags |= RING_FLAGS;
    bonk_countdown(object) = 0;
    bonk_number(object) = RING_TARGET;
}

void PlotBonkShockwave(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    const int64_t now = bonk_countdown(object), target = bonk_number(object);
    if (!e || now >= target) {
        KillNAS(object);
        return;
    }
    const int64_t next = now + (target - now + 2048) / 2;
    bonk_countdown(object) = next;
    e->rs.angles.y = (int16_t)((e->rs.angles.y + RING_TURN) & 0xFFF);
    e->rs.scale.x = (int32_t)next;
    e->rs.scale.z = (int32_t)next;
    e->rs.dirty = 1;
}

void InitBonkFlag(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    if (!e || !e->first_sub) {
        KillNAS(object);
        return;
    }
    e->first_sub->model = &HeroModelBank[BonkFlagEntry];
    if (!ScriptCursorFirst(object, &BonkFlagScriptInit) || object->error)
        KillNAS(object);
}

void PlotBonkFlag(NasObject *object) { RunNasAnim(object); }
