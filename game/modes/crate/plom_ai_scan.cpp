// The computer player's look-ahead: the grid lines ahead of the hero, dangers and obstacles on
// them, the object just ahead, the nearest rival and the bearing to flee along.
#include "game/hero/heroai.h"
#include "game/modes/crate/plom_ai_local.h"
#include "game/objects/naslist.h"

// Samples per line that lie on the grid (the eighth byte is always beyond the scan).
constexpr int32_t SCAN_SAMPLES = 7;
constexpr int32_t SCAN_FIRST = 352, SCAN_STEP = 256, SCAN_SIDE = 120, SCAN_EDGE = 2047;

static bool bot_ready(int32_t h)
{
    return h >= 0 && h < 4 && Heroes[h].model_engine && Heroes[h].ai;
}

void PlomAI_ScanAhead(int32_t h)
{
    if (!bot_ready(h))
        return;
    PlomAiRecord *r = plom_ai_record(h);
    const EngineRecord *e = Heroes[h].model_engine;
    // The bearing the hero looks along is its facing + 2048; the lines run either side of it.
    const int32_t b = (e->rs.angles.y + 2048) & 4095;
    const int32_t ax = table_sin(b), az = table_cos(b);
    const int32_t sx = table_sin(b - 1024), sz = table_cos(b - 1024);
    const uint8_t mark = (uint8_t)((h | 4) << 5);
    for (int32_t line = 0; line < 2; line++) {
        const int32_t side = line == 0 ? SCAN_SIDE : -SCAN_SIDE;
        int32_t n = 0;
        for (; n < SCAN_SAMPLES; n++) {
            const int32_t reach = SCAN_FIRST + SCAN_STEP * n;
            const int32_t x = e->position.x + ((ax * reach + sx * side) >> 12);
            const int32_t z = e->position.z + ((az * reach + sz * side) >> 12);
            if (x < -SCAN_EDGE || x > SCAN_EDGE || z < -SCAN_EDGE || z > SCAN_EDGE)
                break;
            const int32_t cell = arena_grid_cell(x, z);
            if (cell < 0)
                break;
            uint8_t s = (uint8_t)(ArenaGrid[cell] & 0xFF);
            if ((s & 0xF0) == mark)
                s &= 0x1F; // the hero's own mark over the cell: only what lies there counts
            r->scan[line][n] = s;
        }
        for (; n < 8; n++)
            r->scan[line][n] = PLOM_AI_OUTSIDE;
    }
}

int32_t PlomAI_HazardAhead(int32_t h)
{
    if (!bot_ready(h))
        return 0;
    const PlomAiRecord *r = plom_ai_record(h);
    for (int32_t line = 0; line < 2; line++)
        for (int32_t n = 0; n < 3; n++) {
            const uint8_t s = r->scan[line][n];
            if (s == PLOM_AI_BLOCKED || plom_ai_dangerous(s))
                return 1;
        }
    return 0;
}

// One pair of samples: 255 danger (or blocked), 254 beyond the arena, 0 clear.
static int32_t pair_verdict(const PlomAiRecord *r, int32_t n)
{
    const uint8_t a = r->scan[0][n], b = r->scan[1][n];
    if (plom_ai_dangerous(a) || plom_ai_dangerous(b))
        return PLOM_AI_BLOCKED;
    if (a == PLOM_AI_OUTSIDE || b == PLOM_AI_OUTSIDE)
        return PLOM_AI_OUTSIDE;
    if (a == PLOM_AI_BLOCKED || b == PLOM_AI_BLOCKED)
        return PLOM_AI_BLOCKED;
    return 0;
}

int32_t PlomAI_AvoidAhead(int32_t h)
{
    if (!bot_ready(h) || !Heroes[h].motion)
        return 0;
    PlomAiRecord *r = plom_ai_record(h);
    HeroSlot &hero = Heroes[h];
    if (pair_verdict(r, 0) == 0)
        return 0;
    if (hero.held_object) {
        r->state = 13; // throw it now rather than carry it into the obstacle
        r->short_timer = 0;
        r->pad_bits |= PLOM_AI_GRAB;
        return 1;
    }
    if (pair_verdict(r, 1) == 0 && pair_verdict(r, 2) == 0) {
        r->pad_bits |= PLOM_AI_JUMP;
        hero.motion->may_move = 1;
        return 0;
    }
    hero.model_engine->rs.angles.y = (int16_t)((hero.model_engine->rs.angles.y + 796) & 4095);
    hero.model_engine->rs.dirty = 1;
    r->previous_state = r->state;
    r->state = 5;
    r->short_timer = 30;
    r->target_object = nullptr;
    r->target = PLOM_AI_NONE;
    return 1;
}

CrateData *PlomHeroObjectAhead(int32_t h, uint16_t bits)
{
    if (!bot_ready(h))
        return nullptr;
    const EngineRecord *e = Heroes[h].model_engine;
    // A heading h moves by -(sin h, cos h).
    const int32_t x = e->position.x - ((table_sin(e->rs.angles.y) * 256) >> 12);
    const int32_t z = e->position.z - ((table_cos(e->rs.angles.y) * 256) >> 12);
    for (NasObject *o = HeadOfObjects; o; o = o->object_next) {
        CrateData *d = crate_data(o);
        if (!d || !o->first_engine || !(d->reacts & bits))
            continue;
        // The crate in the hero's own hands (still hittable, and held out in front) is no
        // obstacle: counting it would make a carrier throw the moment it picked a crate up.
        if (d == Heroes[h].held_object)
            continue;
        if (mode_xz_distance_sq(o->first_engine->position.x - x, o->first_engine->position.z - z) < 65536)
            return d;
    }
    return nullptr;
}

int32_t PlomAI_NearestEnemy(int32_t h)
{
    if (!bot_ready(h))
        return 0;
    int32_t best = -1;
    for (int32_t i = 0; i < 4; i++) {
        if (!plom_ai_rival(h, i))
            continue;
        const LongVector &q = Heroes[i].model_engine->position;
        const int32_t d = plom_ai_hero_dist(h, q.x, q.z);
        if (best < 0 || d < best)
            best = d;
    }
    return best < 0 ? 0 : best;
}

int32_t PlomAI_EscapeAngle(int32_t h)
{
    if (!bot_ready(h))
        return 0;
    const LongVector &p = Heroes[h].model_engine->position;
    for (int32_t i = 0; i < 4; i++) {
        const HeroSlot &o = Heroes[i];
        if (i == h || o.powerup != KIND_ANVIL || !mode_hero_in_play(i) || !o.model_engine)
            continue;
        const LongVector &q = o.model_engine->position;
        if (mode_xz_distance_sq(p.x - q.x, p.z - q.z) < 1024 * 1024)
            return get_angle(p.x - q.x, p.z - q.z) & 4095;
    }
    if (PlomPenguinObj && PlomPenguinEng && PlomPenguinObj->state == 3) {
        const LongVector &q = PlomPenguinEng->position;
        if (mode_xz_distance_sq(p.x - q.x, p.z - q.z) < 1536 * 1536)
            return get_angle(p.x - q.x, p.z - q.z) & 4095;
    }
    return 0;
}
