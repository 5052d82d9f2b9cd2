// The boss-fight bot on level 9, the tank boss: the target by the fight's status (the decks'
// guns in turn, then the brothers), the drive toward it (a strafe at a distance while the
// brothers fight, else forward with sideways sweeps when stuck), and the turret's aim and fire.
// Its progress part and log lines (the arena's map once a run).
#include "pc/autoplay/bossbot_local.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "render/engine.h"
#include "game/modes/tank/tank.h"
#include "game/modes/tank/tank_boss.h"
#include "pc/autoplay/bossbot_state.h"

namespace {

constexpr int32_t FAR = 2304, NEAR = 1024, APPROACH_SLACK = 256;
constexpr int32_t AHEAD = 1793, BESIDE = 769;
constexpr int32_t SWEEP_TICKS = 40, SWEEP_TURN_LEFT = 19, SWEEP_STUCK_X = 3, SWEEP_STUCK_Z = 15;
constexpr int32_t AIM_TURN = 32, AIM_FIRE = 127;
constexpr int16_t TURRET_DESTROYED = 2;
// A brother marked out (0x2000) or dead (0x6000): its status word's high byte has 0x60.
constexpr uint16_t BROTHER_GONE = 0x6000;

// A deck gun's flag word (the count of its hits: 2 destroyed), -1 for none.
int32_t turret_flags(const NasObject *o) { return o ? o->general[0].s[1] : -1; }

const EngineRecord *first_turret(NasObject *const *list, int32_t n)
{
    for (int32_t i = 0; i < n; i++) {
        const NasObject *o = list[i];
        if (o && (o->status & NAS_ALIVE) && o->first_engine && turret_flags(o) != TURRET_DESTROYED)
            return o->first_engine;
    }
    return nullptr;
}

// Hero slots are counted from 1 here: the brothers are heroes 3 and 2 of the records.
const HeroSlot &slot(int32_t n) { return Heroes[n - 1]; }

int32_t approach(int32_t dx, int32_t dz)
{
    int32_t b = 0;
    if (dx > APPROACH_SLACK)
        b |= BOT_RIGHT;
    else if (dx < -APPROACH_SLACK)
        b |= BOT_LEFT;
    if (dz > APPROACH_SLACK)
        b |= BOT_UP;
    else if (dz < -APPROACH_SLACK)
        b |= BOT_DOWN;
    return b;
}

// Every row from the top one down: the top row is that of z TankArenaMaxZ - 256 (a row started
// at TankArenaMaxZ - 512 would leave the arena's last row out of the map).
void print_map()
{
    const int32_t columns = TankArenaMaxX / TANK_CELL + 1, rows = TankArenaMaxZ / TANK_CELL + 1;
    for (int32_t r = rows - 1; r >= 0; r--) {
        printf("  map z %6d: ", r * TANK_CELL);
        for (int32_t c = 0; c < columns; c++) {
            const int32_t i = r * TankMapWidth + c;
            putchar(i >= 0 && i < TANK_MAP_CELLS && c < TankMapWidth && TankGrid.move[i] != 0 ? '#' : '.');
        }
        putchar('\n');
    }
}

} // namespace

const EngineRecord *fox_target()
{
    const int32_t s = TankBossStatus;
    if (s >= 46 && s <= 49)
        return first_turret(TankBossZibboTurrets, 3);
    if (s >= 50 && s <= 54)
        return first_turret(TankBossVadrikTurrets, 4);
    if (s >= 55 && s <= 57)
        return first_turret(TankBossRocketTurrets, 2);
    for (int32_t n : {4, 3}) {
        const HeroSlot &h = slot(n);
        if (h.model_engine && !(h.status & BROTHER_GONE))
            return h.model_engine;
    }
    return nullptr;
}

int32_t tank_move(int32_t dx, int32_t dz, int32_t x, int32_t z)
{
    FoxBotState &f = FoxBot;
    if (TankBossStatus == 0) {
        const int64_t ax = std::llabs(dx), az = std::llabs(dz), m = ax > az ? ax : az;
        if (m > FAR)
            return approach(dx, dz);
        if (m >= NEAR) {
            // 24 of every 128 ticks, to the right, or the left in every other 256.
            const uint32_t phase = BotTicks & 0x78;
            if (phase == 0 || phase == 8 || phase == 16)
                return BotTicks & 0x100 ? BOT_LEFT : BOT_RIGHT;
            return 0;
        }
        return approach(-dx, -dz);
    }
    if (dz < AHEAD)
        return std::llabs(dx) < BESIDE ? 0 : dx > 0 ? BOT_RIGHT : BOT_LEFT;
    int32_t b = 0;
    if (f.sweep <= 0)
        b |= BOT_UP;
    if (BotTicks % 32 == 0) {
        if ((int64_t)z - f.last_z <= SWEEP_STUCK_Z)
            f.sweep = SWEEP_TICKS;
        f.last_z = z;
    }
    if (f.sweep > 0) {
        f.sweep -= 1;
        b |= f.sweep_dir < 1 ? BOT_LEFT : BOT_RIGHT;
        if (std::llabs((int64_t)x - f.last_x) <= SWEEP_STUCK_X && f.sweep <= SWEEP_TURN_LEFT) {
            // Turning round from the first sweep too: its direction starts at 0 (the left), whose
            // negation would leave it to the left for good.
            f.sweep_dir = f.sweep_dir < 1 ? 1 : -1;
            f.sweep = SWEEP_TICKS;
        }
    }
    if (BotTicks % 16 == 0)
        f.last_x = x;
    return b;
}

int32_t tank_aim(int32_t dx, int32_t dz, int32_t heading)
{
    const int32_t g = ((get_angle(dx, dz) - heading) & 4095) - 2048;
    int32_t b = 0;
    if (g > AIM_TURN)
        b |= BOT_R1;
    else if (g < -AIM_TURN)
        b |= BOT_L1;
    if (g >= -AIM_FIRE && g <= AIM_FIRE && BotTicks % 8 == 0)
        b |= BOT_SQUARE;
    return b;
}

int32_t bossbot_tank()
{
    const EngineRecord *me = Heroes[0].model_engine;
    const EngineRecord *t = me ? fox_target() : nullptr;
    if (!t)
        return 0;
    const int32_t dx = t->position.x - me->position.x, dz = t->position.z - me->position.z;
    return tank_move(dx, dz, me->position.x, me->position.z) | tank_aim(dx, dz, me->rs.angles.y);
}

int32_t bossbot_tank_progress()
{
    uint32_t p = (uint32_t)TankBossStatus * 0x10000u + (uint32_t)(int32_t)slot(4).health * 0x100000u +
                 (uint32_t)(int32_t)slot(3).health * 0x1000000u;
    for (int32_t i = 0; i < 3; i++)
        p += (uint32_t)(TankBossZibboTurrets[i] ? turret_flags(TankBossZibboTurrets[i]) : 0);
    for (int32_t i = 0; i < 4; i++)
        p += 3u * (uint32_t)(TankBossVadrikTurrets[i] ? turret_flags(TankBossVadrikTurrets[i]) : 0);
    for (int32_t i = 0; i < 2; i++)
        p += 7u * (uint32_t)(TankBossRocketTurrets[i] ? turret_flags(TankBossRocketTurrets[i]) : 0);
    return (int32_t)p;
}

void bossbot_tank_log()
{
    printf("  fox status %X, qel %d zuk %d; turret flags %d %d %d\n", TankBossStatus, slot(4).health, slot(3).health,
           turret_flags(TankBossZibboTurrets[0]), turret_flags(TankBossVadrikTurrets[0]),
           turret_flags(TankBossRocketTurrets[0]));
    if (!BossBotLog.map_shown) {
        BossBotLog.map_shown = 1;
        print_map();
    }
    for (int32_t n = 2; n <= 4; n++) {
        const HeroSlot &h = slot(n);
        const LongVector p = h.model_engine ? h.model_engine->position : LongVector{};
        printf("  other hero %d name %d status %X at %d,%d flags %X mode %X\n", n, h.character, h.status, p.x, p.z,
               h.model_engine ? h.model_engine->flags : 0, h.action);
    }
    const HeroSlot &me = Heroes[0];
    const LongVector p = me.model_engine ? me.model_engine->position : LongVector{};
    printf("  fox hero at %d,%d rot %X mode %X frozen %d status %X; target ", p.x, p.z,
           me.model_engine ? me.model_engine->rs.angles.y & 0xFFFF : 0, me.action, me.hold_timer, me.status);
    if (const EngineRecord *t = fox_target())
        printf("%d,%d\n", t->position.x, t->position.z);
    else
        printf("none\n");
}
