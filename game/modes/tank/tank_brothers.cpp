// The boss level's brothers Qel and Zuk: their short show in front of the boss tank, their ride
// on its top while the decks are fought, their rise out of the floor in tanks of their own once
// the tank is gone, and their life as heroes 3 (Qel) and 2 (Zuk), computer players partnered
// with each other, driven by the mode's computer player, weapons and damage rules.
#include <cstring>

#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/front/panel/panel.h"
#include "game/hero/hero.h"
#include "game/hero/herowin.h"
#include "game/level/retry.h"
#include "game/modes/tank/tank_ai.h"
#include "game/modes/tank/tank_boss.h"
#include "game/modes/tank/tank_objects.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "render/layer/subpool.h"
#include "sound/sound.h"

#include "game/modes/tank/tank_premap.inc"

namespace {

// Both entries index HeroModelBank. HERO_PHASE is a value of BrotherRecord::phase and of
// QelState/ZukState; it has no link with OWN_TANK_ENTRY, though both are 59.
constexpr int32_t INTRO_ENTRY = 58, OWN_TANK_ENTRY = 59;
constexpr int32_t HERO_PHASE = 59, DEAD_STATE = 38;

// Per-brother state, held in the object's TANK_EXT_DATA extension. A full run of phase goes 1
// (waiting loops), 36 (turn), 9 (walk), 5 (leap), then 0 and 39 by turns on the tank, 4 (rise), 41
// (drive out) and HERO_PHASE. The countdown is shared by the phases, so each one that needs it is
// given a fresh value on entry.
struct BrotherRecord {
    NasExtension header;
    int32_t vy, countdown, phase, spare0;
    const int32_t *script;
    uint8_t spare[72 - 24 - 16 - 8];
};
// The sum is 24 for the header, 16 for the four ints, 8 for the pointer and 24 spare, so it holds
// only where pointers take 8 bytes.
static_assert(sizeof(BrotherRecord) == 72, "a brother's record is 72 bytes");

BrotherRecord *record(NasObject *o) { return o ? (BrotherRecord *)FindExtension(o, TANK_EXT_DATA) : nullptr; }

// Frame lists ended by 0: the driving, recoil and dying animations.
struct Lists {
    // Each array is one longer than its frame count (20, 20, 30 and 34). The extra entry stays 0
    // from the constructor's initialisers and is the end mark that advance() stops on.
    int32_t qel_move[21], zuk_move[21], qel_die[31], zuk_die[35];
    constexpr Lists() : qel_move{}, zuk_move{}, qel_die{}, zuk_die{}
    {
        for (int32_t i = 0; i < 20; i++) {
            qel_move[i] = 0x4180 + i;
            zuk_move[i] = 0x4000 + i;
        }
        for (int32_t i = 0; i < 30; i++)
            qel_die[i] = 0x4280 + i;
        for (int32_t i = 0; i < 34; i++)
            zuk_die[i] = 0x4100 + i;
    }
};
constexpr Lists BrotherLists;

// The riding scripts on Qel's frames (Zuk's are the same shapes, 0x2027 for 0x2028 and 0x2029 + k
// for 0x2037 + k).
constexpr int32_t QelScript0[] = {0x2028, 0x2037, 0x2038, 0x2039, 0};
// This script, like 0 and 7, stops on a far frame instead of walking back to 0x2028; phase 0 then
// puts the brother back on his rest frame.
constexpr int32_t QelScript1[] = {0x2028, 0x2037, 0x2038, 0x2039, 0x203A, 0x203B, 0x203C, 0x203D,
                                  0x203E, 0x203F, 0x2040, 0x2041, 0x2042, 0x2043, 0x2044, 0};
constexpr int32_t QelScript2[] = {0x2028, 0x2037, 0x2038, 0x2039, 0x203A, 0x203B, 0x203A, 0x2039, 0x2038,
                                  0x2039, 0x203A, 0x2039, 0x2038, 0x2037, 0x2028, 0};
constexpr int32_t QelScript3[] = {0x2028, 0x2037, 0x2038, 0x2039, 0x203A, 0x203B, 0x203C, 0x203D, 0x203C,
                                  0x203B, 0x203A, 0x203B, 0x203C, 0x203B, 0x203A, 0x2039, 0x2038, 0x2039,
                                  0x203A, 0x2039, 0x2038, 0x2037, 0x2028, 0};
constexpr int32_t QelScript4[] = {0x2028, 0x2037, 0x2038, 0x2039, 0x2038, 0x2037, 0x2038,
                                  0x2039, 0x203A, 0x2039, 0x2038, 0x2037, 0x2028, 0};
constexpr int32_t QelScript5[] = {0x2028, 0x2037, 0x2038, 0x2037, 0x2028, 0x2037, 0x2038,
                                  0x2037, 0x2028, 0x2037, 0x2038, 0x2037, 0x2028, 0};
constexpr int32_t QelScript6[] = {0x2028, 0x2038, 0x203A, 0x203C, 0x203D, 0x203E, 0x203D, 0x203C, 0x203B,
                                  0x203E, 0x203B, 0x203C, 0x203C, 0x203C, 0x203C, 0x203D, 0x203D, 0x203C,
                                  0x203B, 0x203A, 0x2039, 0x2038, 0x2037, 0x2028, 0};
constexpr int32_t QelScript7[] = {0x2028, 0x2038, 0x203A, 0x203C, 0x203E, 0x2040, 0x2042, 0x2044, 0};
const int32_t *const QelScripts[8] = {QelScript0, QelScript1, QelScript2, QelScript3,
                                      QelScript4, QelScript5, QelScript6, QelScript7};

// Turns a frame of Qel's scripts into the brother's own. For Zuk 0x2028 gives 0x2027 and 0x2044
// gives 0x2036; the end mark 0 passes through unchanged.
int32_t script_frame(int32_t qel, int32_t f)
{
    if (qel || f == 0)
        return f;
    return f == 0x2028 ? 0x2027 : f - 0x2037 + 0x2029;
}

int32_t hero_of(int32_t type) { return type == TANK_QEL_TYPE ? 3 : 2; }
int32_t is_qel(int32_t type) { return type == TANK_QEL_TYPE; }

// Changes the first sub-object only, so the gun and hull pieces keep the models InitQelZuk gave
// them. Does nothing when there is no engine or sub-object.
void show_entry(NasObject *o, int32_t entry, int32_t frame)
{
    if (SubObject *s = o->first_engine ? o->first_engine->first_sub : nullptr) {
        s->model = &HeroModelBank[entry];
        s->frame = (uint16_t)frame;
    }
}

// Needs an engine: unlike show_entry it doesn't test for one. The ride uses 5324, the rise 4710
// and the hero phase 4096, about 1.3, 1.15 and 1 in proportion.
void scales(NasObject *o, int32_t s)
{
    EngineRecord *e = o->first_engine;
    e->rs.scale = {s, s, s};
    e->rs.dirty = 1;
}

// Pieces 1 and 2 are the gun and the hull; piece 0, the body, is left alone.
void pieces_visible(NasObject *o, int32_t on)
{
    for (int32_t n = 1; n <= 2; n++)
        if (SubObject *s = o->first_engine ? sub_nth(n, o->first_engine->first_sub) : nullptr) {
            if (on)
                s->flags |= SUB_VISIBLE;
            else
                s->flags &= ~SUB_VISIBLE;
        }
}

// Returns a reference to the global pointer itself, so start_anim and advance move the brother's
// real place in his list.
const int32_t *&anim_ptr(int32_t hero) { return hero == 3 ? QelAnimPtr : ZukAnimPtr; }
const int32_t *move_anim(int32_t hero) { return hero == 3 ? BrotherLists.qel_move : BrotherLists.zuk_move; }

// Shows the first frame at once and leaves the pointer on the second, so the next advance()
// doesn't repeat the first. The list must hold at least one frame before its 0.
void start_anim(int32_t hero, const int32_t *list)
{
    anim_ptr(hero) = list + 1;
    if (SubObject *s = Heroes[hero].model_part)
        s->frame = (uint16_t)list[0];
}

// One word of the hero's animation: 1 while it shows a frame, 0 at its end.
int32_t advance(int32_t hero)
{
    // The pointer stays on the 0 once it gets there, so further calls keep returning 0 until
    // start_anim sets a new list.
    const int32_t *&p = anim_ptr(hero);
    if (!p || *p == 0)
        return 0;
    if (SubObject *s = Heroes[hero].model_part)
        s->frame = (uint16_t)*p;
    p++;
    return 1;
}

// Restarts the driving animation and silences the loops but leaves the action field alone; callers
// set that themselves.
void SetQelZukIdle(int32_t hero)
{
    Heroes[hero].idle_countdown = (int16_t)(90 + Random(150));
    tank_stop_loops(hero);
    start_anim(hero, move_anim(hero));
}

// Fills the hero slot, the TankPlayer and the computer player's state for a brother who has driven
// into the arena. The object must have an engine and a sub-object, since the slot keeps pointers
// to both.
void QelZukBecomeHero(NasObject *o, int32_t type)
{
    const int32_t h = hero_of(type), other = h == 3 ? 2 : 3;
    GameInfo &g = GameInfoState;
    HeroSlot &hs = Heroes[h];
    hs.partner = (int16_t)other;
    (is_qel(type) ? QelState : ZukState) = HERO_PHASE;
    g.CpuPlayers[h] = 1;
    g.LevelHeroes[h] = HERO_NOT_PLAYED_CHARACTER;
    hs.status = 0x80;
    hs.object = o;
    hs.model_engine = o->first_engine;
    hs.model_part = o->first_engine->first_sub;
    hs.reserved = 0;
    hs.action = 0;
    hs.character = HERO_NOT_PLAYED_CHARACTER;
    hs.hit_source = 0;
    hs.hit_attacker = -1;
    hs.hit_damage = 0;
    hs.flash_timer = 0;
    hs.previous_action = 0;
    hs.idle_countdown = HERO_IDLE_START;
    hs.score = hs.shown_score = 0;
    hs.powerup = hs.powerup_timer = 0;
    AiPlayerSkill[h][0] = AiPlayerSkill[h][1] = AiPlayerSkill[h][2] = 16;
    set_joypad(h, 0);
    LongVector &p = o->first_engine->position;
    // The drive moves 60 a frame and can overshoot: from z 4097 it ends at 3797, so z is set to
    // exactly 3840. x is rounded to the nearest multiple of 256; 3328 and 1024 are already on one.
    p.z = 3840;
    p.x = (p.x + 128) & ~255;
    hs.previous_action = hs.action;
    hs.action = TANK_ACT_MOVE;
    start_anim(h, move_anim(h));
    scales(o, 4096);
    // Also replaces the HERO_IDLE_START countdown set above with a random one.
    SetQelZukIdle(h);
    TankPlayer &t = TA_players[h];
    t.startFacing = t.facing = 0;
    t.fireDelay = 30;
    t.weaponNas[0] = TANK_NO_SLOT;
    t.weaponNas[1] = nullptr;
    t.weaponNas[2] = TANK_NO_SLOT;
    t.mineDelay = 0;
    t.x = p.x;
    t.z = p.z;
    t.turretTurnFrames = t.flameTag = 0;
    t.aimAngle = -1;
    // Works out to 26 units.
    t.speed = (16 + 84) * 26 / 100;
    t.velX = t.velZ = 0;
    t.idleFrames = -90;
    t.tauntCount = Random(30);
    t.firing = -1;
    t.tauntDelay = 0;
    t.health = TANK_START_HEALTH;
    hs.health = TANK_START_HEALTH;
    ResetToBasicWeapon(h);
    TankBotReset(h);
    // True only for the second brother to get here, so the panel is set up once. It is handed the
    // addresses of both health fields, which are filled by then.
    if (QelState == HERO_PHASE && ZukState == HERO_PHASE) {
        SetPanelHeroIconA(OWN_TANK_ENTRY, 0x300E, 0x300F);
        InitPowerupIcons(&Heroes[2].health, &Heroes[3].health);
    }
}

// One frame of driving: weapons and animation run even after the level is over, while the computer
// player's choice and the movement stop.
void QelZukMove(int32_t h)
{
    UpdateTankHeroWeapons(h);
    if (!advance(h))
        start_anim(h, move_anim(h));
    if (TankLevelOver)
        return;
    GameInfo &g = GameInfoState;
    const auto teams = g.Teams;
    // Teams reads 1 only while TA_HeroBot runs, whatever the game's real setting, and is put back
    // straight after.
    g.Teams = 1;
    TA_HeroBot(h);
    g.Teams = teams;
    int32_t b = (int32_t)TankBotAI[h].buttons;
    if (!(b & TANK_PAD_DIRS))
        return;
    const EngineRecord *e = Heroes[h].model_engine;
    const int32_t s = TA_players[h].speed, x = e->position.x, z = e->position.z;
    // True when at most one direction is left in b. Since b is captured by reference, each test
    // below sees what the earlier ones removed, so a diagonal loses its blocked side but at least
    // one direction always remains. With right and up both blocked, right is dropped and up is
    // kept.
    auto single = [&]() { const int32_t d = b & TANK_PAD_DIRS; return (d & (d - 1)) == 0; };
    if (!single() && (x > TankArenaMaxX - s || GetSandbagValueMiss(x + s + 256, z)))
        b &= ~TANK_PAD_RIGHT;
    if (!single() && (x < s + 256 || GetSandbagValueMiss(x - s - 256, z)))
        b &= ~TANK_PAD_LEFT;
    if (!single() && (z > TankArenaMaxZ - s || GetSandbagValueMiss(x, z + s + 256)))
        b &= ~TANK_PAD_UP;
    if (!single() && (z < s + 256 || GetSandbagValueMiss(x, z - s - 256)))
        b &= ~TANK_PAD_DOWN;
    // The trimmed directions stand in for the held buttons during TankHeroGridMove only; the pad's
    // own value is then restored.
    const int32_t was = Pads[h].hero_held;
    Pads[h].hero_held = b;
    TankHeroGridMove(h);
    Pads[h].hero_held = was;
}

void QelZukRecoil(int32_t h)
{
    HeroSlot &hs = Heroes[h];
    TankPlayer &t = TA_players[h];
    EngineRecord *e = hs.model_engine;
    // y grows downwards with the floor at 0. A kick of -100 becomes -88 after the first 12 of
    // gravity, lifting the tank 88; each landing sends it back up at half the speed.
    t.bounceVel += 12;
    e->position.y += t.bounceVel;
    if (e->position.y > 0) {
        e->position.y = 0;
        t.bounceVel = -t.bounceVel / 2;
    }
    // The hull takes back half of the lift, so at y -88 its own offset is 44.
    if (SubObject *hull = tank_sub(h, 2))
        hull->y = -e->position.y / 2;
    // The recoil ends with the animation, not with the landing.
    if (advance(h))
        return;
    if (hs.status & HERO_OUT) {
        hs.previous_action = hs.action;
        hs.action = TANK_ACT_DIE;
        start_anim(h, h == 3 ? BrotherLists.qel_die : BrotherLists.zuk_die);
        return;
    }
    // Swaps the current and previous actions to resume what the hit broke into. Finding RECOIL
    // there as well means the recoil runs again, with a new kick and flash.
    const uint16_t back = hs.previous_action;
    hs.previous_action = hs.action;
    hs.action = back;
    if (back == TANK_ACT_RECOIL) {
        if (!TankLevelOver) {
            tank_play_at(h == 3 ? 609 : 608, e);
            t.bounceVel = -100;
            hs.flash_timer = 60;
        }
    } else if (back == TANK_ACT_DEAD) {
        SetQelZukMode(h, TANK_ACT_DEAD);
    } else if (back == TANK_ACT_IDLE) {
        SetQelZukIdle(h);
    }
    // Needed for every resumed action, because the list has just run out and a further recoil uses
    // it as its timer.
    start_anim(h, move_anim(h));
}

// Holds the brother in place until the dying list ends, then sets off the burst and sound and
// makes him a ghost.
void QelZukDie(int32_t h)
{
    if (advance(h))
        return;
    EngineRecord *e = Heroes[h].model_engine;
    TankSpawnBit1605(&e->position, 14);
    tank_play_at(1264, e);
    SetQelZukMode(h, TANK_ACT_DEAD);
    // Written after SetQelZukMode so that DIE is the value left in the field.
    Heroes[h].previous_action = TANK_ACT_DIE;
    TA_players[h].health = 0;
}

void PlotQelZukHero(NasObject *o, int32_t type)
{
    const int32_t h = hero_of(type);
    HeroSlot &hs = Heroes[h];
    EngineRecord *e = o->first_engine;
    e->flags |= ENG_VISIBLE;
    switch (hs.action) {
    case TANK_ACT_RECOIL:
        QelZukRecoil(h);
        break;
    case TANK_ACT_DIE:
        QelZukDie(h);
        break;
    case TANK_ACT_DEAD:
        HeroGhost(h);
        break;
    // Idle lasts a single frame: it turns into MOVE here, and driving starts on the next plot.
    case TANK_ACT_IDLE:
        hs.previous_action = TANK_ACT_IDLE;
        hs.action = TANK_ACT_MOVE;
        start_anim(h, move_anim(h));
        break;
    case TANK_ACT_MOVE:
        QelZukMove(h);
        break;
    default:
        break;
    }
    LongVector &p = e->position;
    // Clamped before TA_MoveHero and the TankLastPos copy, so both work from a place inside the
    // arena.
    p.x = p.x < 256 ? 256 : p.x > TankArenaMaxX ? TankArenaMaxX : p.x;
    p.z = p.z < 256 ? 256 : p.z > TankArenaMaxZ ? TankArenaMaxZ : p.z;
    // The gun and tracks and the engine sounds, as any tank's off the swamp (the move hook's
    // steps); the still test's place is kept here, as the bounds hook keeps it for the others.
    TA_MoveHero(h);
    TankLastPos[h] = p;
    if (hs.flash_timer)
        hs.flash_timer--;
}

void InitQelZuk(NasObject *o, int32_t type)
{
    if (o->error || !o->first_engine) {
        KillNAS(o);
        return;
    }
    const int32_t qel = is_qel(type);
    if (!tank_set_model(o, &HeroModelBank[INTRO_ENTRY], qel ? 0x4180 : 0x4080, 3))
        return;
    BrotherRecord *r = (BrotherRecord *)AllocExtension(o, sizeof(BrotherRecord), TANK_EXT_DATA, nullptr);
    if (!r || o->error) {
        KillNAS(o);
        return;
    }
    // Clears only what follows the extension header, which must survive.
    memset((uint8_t *)r + sizeof(NasExtension), 0, sizeof(BrotherRecord) - sizeof(NasExtension));
    o->data_ext = r;
    r->countdown = 3;
    EngineRecord *e = o->first_engine;
    for (SubObject *s = e->first_sub; s; s = s->next)
        s->flags |= SUB_FIXED_DEPTH;
    // The gun and hull get their models now but stay hidden until the brother rises in his own
    // tank.
    if (SubObject *gun = sub_nth(1, e->first_sub)) {
        gun->model = &HeroModelBank[TankGunEntry];
        gun->frame = 0x2011;
    }
    if (SubObject *hull = sub_nth(2, e->first_sub)) {
        hull->model = &HeroModelBank[TankGunEntry];
        hull->frame = 0x4300;
    }
    pieces_visible(o, 0);
    // Picks the phase by how far the fight had got. For 44, y starts at 4097, already past the
    // 4096 limit of phase 5, so the first step there puts the brother straight on the boss tank.
    // For 58 he starts below the floor, ready to rise.
    if (TankBossStartStatus == 58) {
        r->phase = 58;
        e->position.y = 1152;
        e->position.z = 4097;
    } else if (TankBossStartStatus == 44) {
        e->position.y = 4097;
        e->position.z = 4096;
        r->phase = 5;
    } else {
        r->phase = 1;
    }
}

void PlotQelZuk(NasObject *o, int32_t type)
{
    BrotherRecord *r = record(o);
    EngineRecord *e = o->first_engine;
    SubObject *s = e ? e->first_sub : nullptr;
    if (!r || !s)
        return;
    // Tested before TankLevelOver, so a brother who is a hero is still plotted once the level is
    // over, while the show and ride freeze.
    if (r->phase == HERO_PHASE) {
        PlotQelZukHero(o, type);
        return;
    }
    if (TankLevelOver)
        return;
    const int32_t qel = is_qel(type);
    LongVector &p = e->position;
    int32_t frame = s->frame;
    // Repeated on each plot while the status is 58, so the brother is held below the floor at his
    // own x and starts to rise only when the status reaches 0.
    if (TankBossStatus == 58) {
        r->phase = 4;
        show_entry(o, OWN_TANK_ENTRY, qel ? 0x4180 : 0x400A);
        p.y = 1152;
        p.x = qel ? 3328 : 1024;
        TankBossZibboTurrets[qel ? 0 : 1] = o;
        return;
    }
    if (TankBossStatus == 0) {
        show_entry(o, OWN_TANK_ENTRY, frame);
        scales(o, 4710);
        const int32_t first = qel ? 0x4180 : 0x4000;
        // Cycles through the 20 driving frames, first to first + 0x13; a frame from outside that
        // range is pulled back to the first.
        frame = frame < first || frame >= first + 0x13 ? first : frame + 1;
        s->frame = (uint16_t)frame;
        pieces_visible(o, 1);
        if (r->phase == 4) {
            // From y 1152 the rise takes 58 plots, ending at -8.
            p.y -= 20;
            if (p.y < 0) {
                r->phase = 41;
                r->countdown = 1;
            }
        } else if (r->phase == 41) {
            p.z -= 60;
            // Pushes heroes out of the path. With the brother at z 4037, a hero within 511 of his
            // x and at z 3600 is moved to 3525. Hero 1 counts only when Teams is set.
            for (int32_t h = 0; h < 2; h++) {
                EngineRecord *he = Heroes[h].model_engine;
                if ((h == 1 && !GameInfoState.Teams) || !he)
                    continue;
                const int64_t dx = (int64_t)he->position.x - p.x;
                if (dx >= -511 && dx <= 511 && he->position.z > p.z - 512)
                    he->position.z = p.z - 512;
            }
            if (p.z <= 3840) {
                QelZukBecomeHero(o, type);
                r->phase = HERO_PHASE;
            }
        }
        return;
    }
    // The intro's loops and the ride.
    int32_t loop_end = 0;
    // Steps the animation on, wrapping at each loop's last frame; loop_end tells phase 1 that a
    // whole loop has been shown.
    switch (frame) {
    case 0x4013: frame = 0x4000; loop_end = 1; break;
    case 0x40A2: frame = 0x4080; loop_end = 1; break;
    case 0x411D: frame = 0x4100; loop_end = 1; break;
    case 0x4213: frame = 0x4200; loop_end = 1; break;
    case 0x419D: frame = 0x4180; loop_end = 1; break;
    default: frame++; break;
    }
    const int32_t tank_y = TankBossEng ? TankBossEng->position.y : 0;
    switch (r->phase) {
    case 1:
        if (!loop_end)
            break;
        {
            // With countdown 3, Qel plays the loops at 0x4180, 0x4100 and 0x4080, and Zuk 0x4080,
            // then 0x4180 twice. Both orders add up to 95 frames, so brothers started together
            // also turn together.
            const int32_t before = r->countdown--;
            if (r->countdown > 0) {
                frame = !qel ? 0x4180 : (before & 1) ? 0x4100 : 0x4080;
            } else {
                r->phase = 36;
                r->countdown = 13;
                TankPendingSfx = 606;
                frame = qel ? 0x4200 : 0x4000;
            }
        }
        break;
    case 36:
        // Thirteen steps of 150 make 1950, a little under half of the 4096 circle. The mask keeps
        // the angle in 0 to 4095 for Zuk's negative steps too.
        e->rs.angles.y = (int16_t)((e->rs.angles.y + (qel ? 150 : -150)) & 4095);
        e->rs.dirty = 1;
        if (--r->countdown <= 0)
            r->phase = 9;
        break;
    case 9:
        p.z += 70;
        p.x += qel ? -13 : 13;
        if (p.z >= 4353) {
            r->phase = 5;
            r->vy = -70;
        }
        break;
    case 5:
        // The leap starts at -70, so he goes up before falling. Past y 4096 he is moved to the
        // boss tank, with a new model, scale and place.
        r->vy += 12;
        p.y += r->vy;
        if (p.y > 4096) {
            e->rs.angles.y = 0;
            e->rs.dirty = 1;
            p.z = (TankBossEng ? TankBossEng->position.z : 4320) + 256;
            r->phase = 0;
            r->countdown = Random(90) + 30;
            scales(o, 5324);
            r->script = QelScripts[0];
            p.x = qel ? 2560 : 2064;
            show_entry(o, TankBossEntry, qel ? 0x2028 : 0x2027);
            // show_entry has already set this frame, but the local must match because it is
            // written back at the end.
            frame = qel ? 0x2028 : 0x2027;
        }
        break;
    case 0:
        // Set anew each plot so the brother follows the tank's height.
        p.y = tank_y - 1320;
        frame = qel ? 0x2028 : 0x2027;
        if (--r->countdown <= 0) {
            r->phase = 39;
            r->script = QelScripts[Random(8)];
        }
        break;
    case 39: {
        p.y = tank_y - 1320;
        const int32_t f = r->script ? *r->script : 0;
        if (f == 0) {
            r->phase = 0;
            r->countdown = Random(30) + 15;
            frame = qel ? 0x2028 : 0x2027;
        } else {
            frame = script_frame(qel, f);
            // Steps on odd game frames only, so each script entry shows for two frames.
            if (GameFrameCount & 1)
                r->script++;
        }
        break;
    }
    default:
        break;
    }
    s->frame = (uint16_t)frame;
}

} // namespace

// The type passed here is what tells the brothers apart throughout; the object's own type is not
// read.
void InitQel(NasObject *o) { InitQelZuk(o, TANK_QEL_TYPE); }
void InitZuk(NasObject *o) { InitQelZuk(o, TANK_ZUK_TYPE); }
void PlotQel(NasObject *o) { PlotQelZuk(o, TANK_QEL_TYPE); }
void PlotZuk(NasObject *o) { PlotQelZuk(o, TANK_ZUK_TYPE); }
