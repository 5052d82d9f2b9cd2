// The first boss fight's boss: its attack plan (pairs of command and argument), its per-frame
// states driven by its script's event codes, the stomp's hits, the exposure that a crate's hit
// ends, and the column that falls on it once it is beaten.
#include <cstdio>

#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/hero/herohooks.h"
#include "game/load/dbase.h"
#include "game/modes/firstboss/mokko.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/objects/anim.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "game/objects/trigger.h"
#include "game/shell/gameinfo.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

#include "game/modes/firstboss/firstboss_premap.inc"

namespace {

// Runs the boss as a state machine. Once a frame PlotMokkoBoss advances the animation script and
// passes its event code to MokkoBossStep, which acts on the state in MokkoBossCount. A state that
// finishes sets MOKKO_NEXT, and the following step reads a pair from MokkoAttackPlan, from which
// run_command sets up a new state and script label. MokkoBossFlag carries the result of an
// exposure to the plan's jump command. The end runs through BossState.status: the defeat bit
// overrides the plan, and the falling column sets the beaten and fight-over bits. InitMokkoBoss
// has to fill MokkoBoss before the steps can drive the script.
constexpr uint32_t WAIT_START = 0x4000000;
constexpr int32_t STOMP_HIT_FLAGS = 0x8008, HIT_SOUND = 1094;
constexpr int32_t BOX_BODY = 64, BOX_ATTACK = 1024;
constexpr int32_t COLUMN_DROP = 2048, COLUMN_FALL = 320, COLUMN_NEAR = 511;

int16_t &boss_health() { return BossState.health; }

// Command 4, the jump, is resolved in MokkoBossNextCommand before this call. If a second 4 follows
// directly, it lands in the default case and waits for the script's end.
void run_command(uint16_t command, uint16_t argument)
{
    switch (command) {
    case 1:
        MokkoBossCount = MOKKO_WAIT_START;
        MokkoBossGoto(MOKKO_LABEL_IDLE);
        break;
    case 2:
        MokkoBossFlag = 0;
        if (MokkoFloorObj)
            MokkoFloorObj->flags &= ~SUB_VISIBLE;
        MokkoBossCount = MOKKO_STOMP;
        // In this file the crate limits stay at 0 from here until a command 5 raises them to 6.
        MokkoMaxCrates[0] = MokkoMaxCrates[1] = 0;
        MokkoBossGoto(MOKKO_LABEL_STOMP);
        // The columns are set up from the argument here but started by stomp_impact, on the
        // script's impact event.
        MokkoSetColumns(argument);
        break;
    case 3:
        MokkoStartFloorWave(argument);
        MokkoBossCount = MOKKO_WAIT_END;
        MokkoBossGoto(MOKKO_LABEL_WAVE);
        break;
    // This command leaves MokkoBossCount alone, so coming from MOKKO_NEXT the plan reads its next
    // pair one step later and the crates run alongside that command.
    case 5:
        MokkoCrateTimer = 30;
        MokkoMaxCrates[0] = MokkoMaxCrates[1] = 6;
        break;
    // The argument is not used here: MokkoBossStep passes MokkoAttackWave to MokkoSpawnWave when
    // the script's events come, so that word must keep its value until the call is over.
    case 6:
    case 7:
        MokkoFloorTimer = 1;
        MokkoInitMinionSlots();
        MokkoBossCount = MOKKO_CALL;
        MokkoBossGoto(MOKKO_LABEL_CALL);
        break;
    case 8:
        MokkoFloorTimer = 1;
        MokkoBossCount = MOKKO_WAIT_MINIONS;
        MokkoBossGoto(MOKKO_LABEL_IDLE);
        break;
    case 9:
        MokkoFloorTimer = 0;
        MokkoBossCount = MOKKO_EXPOSED;
        MokkoBossFlag = 1;
        // The number of steps the boss stays exposed, picked by the retry count, which is capped
        // at 31.
        MokkoBossRate = MokkoBossRates[mokko_retry_count()];
        if (MokkoFloorObj)
            MokkoFloorObj->flags |= SUB_VISIBLE;
        MokkoBossGoto(MOKKO_LABEL_EXPOSED);
        break;
    case 10:
        if (BossState.status & MOKKO_BOSS_DEFEAT) {
            MokkoBossCount = MOKKO_DEFEATED;
            MokkoBossGoto(MOKKO_LABEL_DEFEAT);
        } else {
            // MOKKO_COLUMN_CALL has no path to MOKKO_NEXT, so the plan stops here; MokkoBossStep
            // leaves the state when the defeat bit is set.
            MokkoBossCount = MOKKO_COLUMN_CALL;
            MokkoBossGoto(MOKKO_LABEL_COLUMN);
        }
        break;
    default:
        MokkoBossCount = MOKKO_WAIT_END;
        MokkoBossGoto(MOKKO_LABEL_IDLE);
        break;
    }
}

// The plan's word at a position past its end reads as 0 (an unknown command: wait).
uint16_t plan_word(uint32_t at) { return at < MOKKO_PLAN_WORDS ? MokkoAttackPlan[at] : 0; }

// Tests upright cylinders: the attack box of the boss against the body box of each hero in play.
// Without an attack box on the current frame there is no hit, so the animation decides when the
// stomp hurts.
void stomp_hits()
{
    EngineRecord *boss = MokkoBoss.engine;
    CollisionBox *stomp = boss ? FindCollisionBox(boss, BOX_ATTACK) : nullptr;
    if (!stomp)
        return;
    for (int32_t h = 0; h < 4; h++) {
        EngineRecord *e = Heroes[h].model_engine;
        if (!mode_hero_in_play(h) || !e)
            continue;
        CollisionBox *body = FindCollisionBox(e, BOX_BODY);
        if (!body)
            continue;
        const int64_t dx = (int64_t)e->position.x + body->cx - boss->position.x - stomp->cx;
        const int64_t dz = (int64_t)e->position.z + body->cz - boss->position.z - stomp->cz;
        const int64_t reach = (int64_t)body->radius + stomp->radius;
        const int64_t a_low = (int64_t)e->position.y + body->bottom, a_high = (int64_t)e->position.y + body->top;
        const int64_t b_low = (int64_t)boss->position.y + stomp->bottom, b_high = (int64_t)boss->position.y + stomp->top;
        // Bottom and top may come in either order, hence the smaller and larger of each pair;
        // ranges that just touch count as overlapping.
        const bool heights = (a_low < a_high ? a_low : a_high) <= (b_low > b_high ? b_low : b_high) &&
                             (b_low < b_high ? b_low : b_high) <= (a_low > a_high ? a_low : a_high);
        // Compared squared, with no root taken. Radii 100 and 300 give a reach of 400, so offsets
        // of 240 and 320 (distance exactly 400) are still a miss.
        if (dx * dx + dz * dz < reach * reach && heights)
            HeroTakeHit(h, 0, -1, STOMP_HIT_FLAGS, HIT_SOUND);
    }
}

void stomp_impact()
{
    PlaySfx(MOKKO_STOMP_SFX, nullptr, MokkoBoss.engine ? &MokkoBoss.engine->position : nullptr, 4096, 7680, 0);
    MokkoStartRipple();
    // The crates jump (from rest) or drop where they are.
    for (NasObject *o = HeadOfObjects; o; o = o->object_next) {
        ObjectData *d = (ObjectData *)o->data_ext;
        // Kinds 1 to 12 are the crates; the minions' ids start at 20, so this range also keeps
        // their states untouched.
        if (!d || d->kind < 1 || d->kind > 12)
            continue;
        d->state = d->state == 1 ? 4 : 5;
    }
    MokkoStartColumns();
}

// Creates the column above the boss; y grows downwards, so above means a smaller y.
// PlotMokkoColumn looks for the boss through family_prev and otherwise falls towards MapPoints[2].
void call_column()
{
    EngineRecord *boss = MokkoBoss.engine;
    if (!boss)
        return;
    NasObject *c = CreateNAS(boss->position.x, boss->position.y - COLUMN_DROP, boss->position.z, MOKKO_COLUMN_TYPE,
                             NAS_CREATE_DEFAULT);
    if (c && MokkoBoss.object)
        AppendExtension(MokkoBoss.object, c);
}

} // namespace

// MOKKO_WAIT_MINIONS ends when this reaches 0, so a slot's object must go back to null when its
// minion is gone, or the plan never moves on.
int32_t mokko_minions_alive()
{
    int32_t n = 0;
    for (const MokkoMinionSlot &s : MokkoMinionSlots)
        n += s.object != nullptr;
    return n;
}

void MokkoBossGoto(int32_t label)
{
    MokkoBossLabel = label;
    if (MokkoBoss.cursor)
        GotoLinkAnim(MokkoBoss.cursor, label);
}

// Reads one pair and steps past it. Command 4 is a conditional jump: if MokkoBossFlag is still 1,
// the last exposure ended without a hit and the plan goes to the pair named by the argument;
// otherwise the pair after the jump is taken.
void MokkoBossNextCommand()
{
    MokkoAttackDelay = (int16_t)plan_word(MokkoAttackPos);
    MokkoAttackWave = plan_word(MokkoAttackPos + 1u);
    MokkoAttackPos = (uint16_t)(MokkoAttackPos + 2);
    if (MokkoAttackDelay == 4) {
        if (MokkoBossFlag == 1) {
            // The low 15 bits count pairs, not words: an argument of 0x8003 gives pair 3, so words
            // 6 and 7 are read and the position becomes 8.
            const uint32_t to = 2u * (MokkoAttackWave & 0x7fff);
            MokkoAttackDelay = (int16_t)plan_word(to);
            MokkoAttackWave = plan_word(to + 1);
            MokkoAttackPos = (uint16_t)(to + 2);
        } else {
            MokkoAttackDelay = (int16_t)plan_word(MokkoAttackPos);
            MokkoAttackWave = plan_word(MokkoAttackPos + 1u);
            MokkoAttackPos = (uint16_t)(MokkoAttackPos + 2);
        }
    }
    run_command((uint16_t)MokkoAttackDelay, MokkoAttackWave);
}

void MokkoBossStep(int32_t event)
{
    // Tested ahead of the switch so that defeat breaks into whatever state is running.
    // MOKKO_DEFEATED then falls to the default case, and no further command is read.
    if ((BossState.status & MOKKO_BOSS_DEFEAT) && MokkoBossCount != MOKKO_DEFEATED) {
        MokkoBossCount = MOKKO_DEFEATED;
        MokkoBossGoto(MOKKO_LABEL_DEFEAT);
    }
    switch (MokkoBossCount) {
    case MOKKO_NEXT:
        MokkoBossNextCommand();
        break;
    case MOKKO_HIT:
        // Clearing the flag makes a following command 4 carry on instead of jumping.
        MokkoBossFlag = 0;
        [[fallthrough]];
    case MOKKO_WAIT_END:
        if (event == MOKKO_EVENT_END)
            MokkoBossCount = MOKKO_NEXT;
        break;
    case MOKKO_STOMP:
        stomp_hits();
        if (event == MOKKO_EVENT_IMPACT)
            stomp_impact();
        if (event == MOKKO_EVENT_END)
            MokkoBossCount = MOKKO_NEXT;
        break;
    case MOKKO_CALL:
        if (event == MOKKO_EVENT_IMPACT)
            PlaySfx(MOKKO_CALL_SFX, nullptr, nullptr, 4096, 7680, 0);
        // Both events spawn from the same wave argument. If no minion is alive once the end event
        // has come, MOKKO_WAIT_MINIONS lets the plan go on at once.
        if (event == MOKKO_EVENT_IMPACT || event == MOKKO_EVENT_SPAWN)
            MokkoSpawnWave(MokkoAttackWave);
        if (event == MOKKO_EVENT_END)
            MokkoBossCount = MOKKO_WAIT_MINIONS;
        break;
    case MOKKO_WAIT_START:
        if (!(GameInfoState.PauseBits & WAIT_START))
            MokkoBossCount = MOKKO_NEXT;
        break;
    case MOKKO_WAIT_MINIONS:
        if (!mokko_minions_alive())
            MokkoBossCount = MOKKO_NEXT;
        else if (event == MOKKO_EVENT_END)
            MokkoBossGoto(MokkoBossRandomAnims[Random(8) & 7]);
        break;
    case MOKKO_EXPOSED:
        // A hit counts while the flag is 1. Leaving the switch by break still reaches the reset of
        // the hit mark below.
        if (MokkoBoss.hit && MokkoBossFlag == 1) {
            MokkoBossCount = MOKKO_HIT;
            boss_health() = (int16_t)(boss_health() - MOKKO_HIT_DAMAGE > 0 ? boss_health() - MOKKO_HIT_DAMAGE : 0);
            MokkoBossGoto(MOKKO_LABEL_HIT);
            break;
        }
        if (event == MOKKO_EVENT_IMPACT)
            PlaySfx(MOKKO_CALL_SFX, nullptr, nullptr, 4096, 7680, 0);
        if (MokkoBossRate > 0)
            MokkoBossRate--;
        // A rate of 3 goes 2, 1, 0 and ends the exposure on the third step. The flag is left at 1,
        // which is how the plan knows that the boss was not hit.
        if (MokkoBossRate == 0)
            MokkoBossCount = MOKKO_NEXT;
        break;
    case MOKKO_COLUMN_CALL:
        if (event == MOKKO_EVENT_IMPACT)
            call_column();
        break;
    default:
        break;
    }
    // Cleared after each step, so a hit that arrives in another state is dropped and not saved for
    // the next exposure.
    MokkoBoss.hit = 0;
}

void InitMokkoBoss(NasObject *o)
{
    ResetHeroGlobals();
    MokkoBoss = MokkoBossRecord{};
    MokkoBossCount = MOKKO_NEXT;
    MokkoWaveFlag = 0;
    // Set directly because the script cursor does not exist yet. The plan position is not reset
    // here; InitialiseMOKKO does that before it creates the boss.
    MokkoBossLabel = MOKKO_LABEL_IDLE;
    EngineRecord *e = o->first_engine;
    if (e && e->first_sub) {
        e->first_sub->model = &HeroModelBank[MokkoBossEntry];
        e->first_sub->frame = MokkoBossFrame;
        e->flags |= ENG_VISIBLE;
        FetchDefaultColBox(e, BOX_BODY);
        MokkoBoss.cursor = ScriptCursorFirst(o, &MokkoBossScriptInit);
        if (MokkoBoss.cursor)
            RunNasAnim(o);
    }
    AddCamera(o);
    MokkoBoss.object = o;
    MokkoBoss.engine = e;
    MokkoBoss.sub = e ? e->first_sub : nullptr;
    if (o->error)
        std::printf("boss failure!!!\n");
}

void PlotMokkoBoss(NasObject *o)
{
    if (!o->first_engine)
        return;
    // Without a cursor the event is 0: states that wait for a script event hold, while the
    // exposure countdown still runs.
    const int32_t event = MokkoBoss.cursor ? RunNasAnim(o) : 0;
    MokkoBossStep(event);
}

void InitMokkoColumn(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (e && e->first_sub) {
        e->first_sub->model = &HeroModelBank[MokkoBossEntry];
        e->first_sub->frame = MokkoColumnFrame;
        e->flags |= ENG_VISIBLE;
    }
    o->general[0].i[0] = 1; // falling
}

// From 2048 above the boss the gap shrinks by 320 a frame: 1728, 1408, 1088, 768, 448, 128, -192.
// From 448 on the boss is squashed, its height scale going 3584, 1024, 0, and at -192 the column
// lands.
void PlotMokkoColumn(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e || !o->general[0].i[0])
        return;
    e->position.y += COLUMN_FALL;
    EngineRecord *parent = o->family_prev && MokkoBoss.object == o->family_prev ? MokkoBoss.engine : nullptr;
    const int32_t target = parent ? parent->position.y : MapPoints[2].y;
    const int64_t gap = (int64_t)target - e->position.y;
    if (gap <= COLUMN_NEAR) {
        if (parent)
            parent->rs.scale.y = (int32_t)(gap > 0 ? gap * 8 : 0);
        BossState.status |= MOKKO_BOSS_BEATEN;
    }
    // A gap of exactly 0 falls for one more frame. Clearing the falling word makes the landing,
    // its sound and the fight-over bit happen once.
    if (gap < 0) {
        PlaySfx(MOKKO_COLUMN_SFX, nullptr, &e->position, 4096, 7680, 0);
        BossState.health = 0;
        BossState.status |= MOKKO_FIGHT_OVER;
        e->position.y = target;
        o->general[0].i[0] = 0;
    }
}
