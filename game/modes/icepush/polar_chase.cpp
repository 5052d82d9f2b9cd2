// The transmuter's crystal challenge on level 19: every so often the machine leaves its path to
// chase one hero (hero 0, or in team play heroes 0 and 1 by turns) until the hero is dazed or
// flung or the machine has chased it for 315 frames, then goes back to its path; and every 60
// frames it drops a hazard that flings the people's heroes within its reach into the challenge
// action.
#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/hero/herohooks.h"
#include "game/level/levelfx.h"
#include "game/modes/icepush/polar.h"
#include "game/script/scriptfx.h"
#include "game/shell/gameinfo.h"
#include "sound/sound.h"

namespace {

constexpr int32_t HAZARD_EVERY = 60, HAZARD_LIVE = 31, HAZARD_HEIGHT = 128, SFX_HAZARD = 1133;
constexpr int32_t HAZARD_SIZE = 512, HAZARD_REPEATS = 6; // twice its script's size, seven plays
constexpr int32_t CHASE_FRAMES = 315, HOME_SQ = 4095, REACH_SQ = 102399;

int32_t &hazard_frame(NasObject *machine) { return machine->general[0].i[0]; }
NasObject *&hazard(NasObject *machine) { return *(NasObject **)&machine->general[1].p; }
NasFn &hazard_update(NasObject *machine) { return *(NasFn *)&machine->general[2].p; }

bool out(int32_t h) { return (Heroes[h].status & HERO_OUT) != 0; }

// The hazard effect is still playing (its object not ended nor given to another).
bool hazard_alive(NasObject *machine)
{
    NasObject *o = hazard(machine);
    return o && (o->status & NAS_ALIVE) && o->update == hazard_update(machine);
}

int64_t dist_sq(const LongVector &a, const LongVector &b)
{
    const int64_t dx = (int64_t)a.x - b.x, dz = (int64_t)a.z - b.z;
    return dx * dx + dz * dz;
}

// A person's hero within reach of the hazard is flung off in a random direction.
void fling(NasObject *machine)
{
    const EngineRecord *e = machine->first_engine;
    for (int32_t h = 0; h < (GameInfoState.Teams ? 2 : 1); h++) {
        HeroSlot &s = Heroes[h];
        const uint16_t a = s.action;
        if (GameInfoState.CpuPlayers[h] || out(h) || !s.model_engine || a == POLAR_ACT_DAZED ||
            a == POLAR_ACT_WEIGHT || a == POLAR_ACT_OFF_ICE || a == POLAR_ACT_IN_BEAM || a == POLAR_ACT_WINNER ||
            a == POLAR_ACT_CHALLENGE || dist_sq(s.model_engine->position, e->position) > REACH_SQ)
            continue;
        const int32_t r = Random(4096);
        if (HeroMotion *m = s.motion) {
            m->x_velocity = table_sin(r) / 32;
            m->z_velocity = table_cos(r) / 32;
        }
        SetHeroAction(h, POLAR_ACT_CHALLENGE);
        BeamTimer = 1;
    }
}

} // namespace

int32_t polar_chase_level() { return polar_crystal() && polar_level() == POLAR_LEVEL_PANIC; }

int32_t polar_chase_hazard_frame(NasObject *machine) { return machine ? hazard_frame(machine) : 0; }

void polar_chase_start(NasObject *machine)
{
    hazard_frame(machine) = 0;
    hazard(machine) = nullptr;
    hazard_update(machine) = nullptr;
}

void polar_chase_step(NasObject *machine, BeamRecord *b)
{
    EngineRecord *e = machine->first_engine;
    if (!e || !b)
        return;
    const int32_t chased = BeamTarget & 1;
    if (GameInfoState.Teams && b->challengeWait == 0) {
        if (!out(1 - chased))
            BeamTarget = 1 - chased;
        b->challengeWait = -1;
    } else if (b->challengeWait < 0) {
        const uint16_t a = Heroes[chased].action;
        if (a != POLAR_ACT_DAZED && a != POLAR_ACT_CHALLENGE)
            BeamCount = 1;
    } else {
        b->challengeWait--;
    }
    if (!PolarClock && !GameInfoState.PauseBits && b->state == BEAM_ROAMING && ++hazard_frame(machine) >= HAZARD_EVERY) {
        const LongVector at = {e->position.x, HAZARD_HEIGHT, e->position.z};
        hazard(machine) = SpawnScriptFx(0, &at, nullptr, HAZARD_SIZE, FX_REPEATS, HAZARD_REPEATS);
        hazard_update(machine) = hazard(machine) ? hazard(machine)->update : nullptr;
        PlaySfx(SFX_HAZARD, nullptr, &at, 4096, 7680, 0);
        hazard_frame(machine) = 0;
    }
    if (!hazard_alive(machine))
        return;
    if (hazard_frame(machine) <= HAZARD_LIVE) {
        polar_beamfx_show_glows(b, true);
        fling(machine);
    }
    if (EngineRecord *he = hazard(machine)->first_engine) {
        he->position.x = e->position.x;
        he->position.z = e->position.z;
    }
}

void polar_chase_move(NasObject *machine, BeamRecord *b, const LongVector &path)
{
    EngineRecord *e = machine->first_engine;
    if (!e || !b)
        return;
    const HeroSlot &h = Heroes[BeamTarget & 1];
    if (h.action == POLAR_ACT_DAZED)
        BeamTimer = 1;
    if (BeamDelay < CHASE_FRAMES && !BeamTimer && h.model_engine) {
        BeamDelay++;
        polar_move_by(e->position.x, ((int64_t)h.model_engine->position.x - e->position.x) / 32);
        polar_move_by(e->position.z, ((int64_t)h.model_engine->position.z - e->position.z) / 32);
        return;
    }
    polar_move_by(e->position.x, ((int64_t)path.x - e->position.x) / 16);
    polar_move_by(e->position.z, ((int64_t)path.z - e->position.z) / 16);
    if (dist_sq(path, e->position) <= HOME_SQ) {
        BeamCount = BeamDelay = BeamTimer = 0;
        b->challengeWait = 540 + 30 * Random(4);
    }
}
