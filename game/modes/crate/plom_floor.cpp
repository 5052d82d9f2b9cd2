// The crate mode's floor and bounds: the space arena's 8 x 8 breaking tiles (drawn as single
// quads from the sprite prim pool, which the space floor makes), the floor contour (no floor
// over a hole), the arena's square edge, and the snow's sliding movement.
//
// The space tiles come from the map scene's pieces, which a mod can replace: a piece's model
// number (the frame it draws) names its tile, and only numbers that name one of the 64 tiles
// are taken; edge pieces are placed by their offset from the piece of tile (0, 7), and those
// that land outside the grid are left alone.
#include <initializer_list>

#include "game/hero/heromove.h"
#include "game/modes/crate/plom_round_local.h"
#include "game/objects/collide.h"
#include "game/objects/trigger.h"
#include "game/shell/gameinfo.h"
#include "render/layer/mapscene.h"
#include "render/layer/prims.h"
#include "game/text/screenitems.h"
#include "render/layer/subobject.h"

// A mod's map may place its start points and crates anywhere in 32 bits; everything in a round
// works out distances and steps from them in 32 bits, which would overflow far outside. They
// are brought onto the arena (its square and a height band) as the map's triggers are built,
// before the heroes take their start points.
constexpr int32_t PLOM_HEIGHT_LIMIT = 8192;

static int32_t clamp_to(int32_t v, int32_t limit) { return v < -limit ? -limit : v > limit ? limit : v; }

void PlomTriggersInArena(Trigger *array, int32_t count)
{
    for (MapPoint &p : MapPoints) {
        p.x = clamp_to(p.x, PLOM_ARENA_HALF);
        p.y = clamp_to(p.y, PLOM_HEIGHT_LIMIT);
        p.z = clamp_to(p.z, PLOM_ARENA_HALF);
    }
    for (int32_t i = 0; array && i < count; i++) {
        LongVector &v = array[i].position;
        v = {clamp_to(v.x, PLOM_ARENA_HALF), clamp_to(v.y, PLOM_HEIGHT_LIMIT), clamp_to(v.z, PLOM_ARENA_HALF)};
    }
}

// By character row: run, run holding a crate, the bonus of the boots.
const int16_t PlomSnowRunSpeeds[30] = {
    0, 0, 0,                                                // 0
    120, 180, 80, 120, 180, 80, 120, 180, 80, 120, 180, 80, // 1..4
    160, 180, 80, 160, 180, 80, 160, 180, 80, 160, 180, 80, // 5..8
    0, 0, 0,                                                // 9
};

constexpr int32_t TILE_SIZE = 512;
constexpr int32_t EDGE_MODEL = 5, FIRST_TILE_MODEL = 10, LAST_TILE_MODEL = 87;
constexpr uint32_t CHEAT_NO_HOLES = 0x1000;
// The tiles draw as single quads from the sprite prim pool, one prim for each frame parity:
// room for the 64 tiles twice over, as the first boss's tiled floor takes it.
constexpr int32_t PLOM_SPRITE_PRIMS = 200;

// The tile under (x, z), or null outside the 8 x 8 area.
static PlomSpaceTile *tile_at(int32_t x, int32_t z)
{
    if (x < -PLOM_ARENA_HALF || x >= PLOM_ARENA_HALF || z < -PLOM_ARENA_HALF || z >= PLOM_ARENA_HALF)
        return nullptr;
    return &PlomSpaceTiles[(x + PLOM_ARENA_HALF) >> 9][(z + PLOM_ARENA_HALF) >> 9];
}

void PlomReadSpaceTiles()
{
    // The pool is made for the level's first round; a replay, which frees it at the end of
    // the round before, makes it again. Either way every record is free now, so no piece
    // keeps a prim from before.
    primpool_init(PLOM_SPRITE_PRIMS);
    for (auto &column : PlomSpaceTiles)
        for (PlomSpaceTile &t : column)
            t = PlomSpaceTile{};
    SubObject *corner = nullptr;
    const SubObject *last = MapScene && MapScene->subs ? MapScene->subs + MapScene->sub_count : nullptr;
    for (SubObject *p = MapScene ? MapScene->subs : nullptr; p && p < last; p = p->next) {
        const int32_t model = p->frame & 0xFFF, tens = model / 10, units = model % 10;
        if (model < FIRST_TILE_MODEL || model > LAST_TILE_MODEL || units > 7)
            continue;
        PlomSpaceTile &t = PlomSpaceTiles[tens - 1][7 - units];
        t.floor = p;
        t.frame = p->frame;
        p->sprite_prims[0] = p->sprite_prims[1] = nullptr;
        sub_use_quad_model(p);
        if (model == FIRST_TILE_MODEL)
            corner = p;
    }
    // Every edge piece starts hidden, also when no piece of tile (0, 7) places them. The offsets
    // are worked out wide: a scene's positions may lie anywhere in 32 bits.
    for (SubObject *p = MapScene ? MapScene->subs : nullptr; p && p < last; p = p->next) {
        if ((p->frame & 0xFFF) != EDGE_MODEL)
            continue;
        p->flags &= ~SUB_VISIBLE;
        if (!corner)
            continue;
        const int64_t i = ((int64_t)p->x - corner->x + TILE_SIZE / 2) >> 9;
        const int64_t j = 7 + (((int64_t)p->z - corner->z + TILE_SIZE / 2) >> 9);
        if (i >= 0 && i < 8 && j >= 0 && j < 8)
            PlomSpaceTiles[i][j].edge = p;
    }
    for (auto &column : PlomSpaceTiles)
        for (PlomSpaceTile &t : column)
            if (!t.floor)
                t.flags |= 1;
}

void PlomSpaceBreakTile(int32_t x, int32_t y, int32_t z, int32_t, int32_t, int32_t kind)
{
    if (!plom_round_running() || (GameInfoState.CheatFlags & CHEAT_NO_HOLES))
        return;
    if (kind != CRATE_FUSED && kind != CRATE_TOUCHY && kind != CRATE_BURNING)
        return;
    if (y < World_floor_level) // a blast in the air leaves the floor whole
        return;
    PlomSpaceTile *t = tile_at(x, z);
    if (!t || (t->flags & 1))
        return;
    if (t->floor)
        t->floor->flags &= ~SUB_VISIBLE;
    t->flags |= 1;
    t->frame = 0;
}

static int32_t is_hole(int32_t i, int32_t j)
{
    return i >= 0 && i < 8 && j >= 0 && j < 8 && (PlomSpaceTiles[i][j].flags & 1);
}

void PlomUpdateSpaceEdges()
{
    for (int32_t i = 0; i < 8; i++)
        for (int32_t j = 0; j < 8; j++) {
            SubObject *edge = PlomSpaceTiles[i][j].edge;
            if (!edge)
                continue;
            if (!is_hole(i, j) && (is_hole(i - 1, j) || is_hole(i + 1, j) || is_hole(i, j - 1)))
                edge->flags |= PLOM_EDGE_SHOWN;
            else
                edge->flags &= ~SUB_VISIBLE;
        }
}

void PlomMarkSpaceHoles()
{
    for (int32_t i = 0; i < 8; i++)
        for (int32_t j = 0; j < 8; j++) {
            if (!is_hole(i, j))
                continue;
            for (int32_t dc = 0; dc < 2; dc++)
                for (int32_t dr = 0; dr < 2; dr++) {
                    uint16_t &cell = ArenaGrid[(16 - 2 * j + dr) * ARENA_GRID_SIDE + 2 + 2 * i + dc];
                    cell = (uint16_t)((cell & 0xFF00) | 0xFF);
                }
        }
}

int32_t GetPlomContour(EngineRecord *engine)
{
    const int32_t height = engine->position.y - World_floor_level;
    const PlomSpaceTile *t = tile_at(engine->position.x, engine->position.z);
    if (!t)
        return height;
    if (t->flags & 1)
        return CONTOUR_NONE;
    return AddPlatformContour(engine, height);
}

int32_t PLOM_KeepInBounds(EngineRecord *engine)
{
    int32_t limit = PLOM_ARENA_HALF;
    if (engine->box.flags && engine->box.radius > 0)
        limit -= engine->box.radius;
    int32_t moved = 0;
    for (int32_t *v : {&engine->position.x, &engine->position.z}) {
        if (*v > limit) {
            *v = limit;
            moved = 1;
        } else if (*v < -limit) {
            *v = -limit;
            moved = 1;
        }
    }
    return moved;
}

void PlomSnowMoveHero(int32_t hero)
{
    if (hero < 0 || hero > 4)
        return;
    HeroSlot &h = Heroes[hero];
    HeroMotion *m = h.motion;
    EngineRecord *e = h.model_engine;
    if (!m || !e)
        return;
    HeroHooks.HeroFacing(hero);
    HeroApplyJump(hero);
    if (m->move_mode == 9) // an action holds the hero in place
        return;
    const int32_t airborne = e->position.y < World_floor_level;
    hero_ease_velocity(m->x_velocity, m->x_target, airborne ? 128 : m->x_target ? m->x_step_up : m->x_step_down);
    hero_ease_velocity(m->z_velocity, m->z_target, airborne ? 128 : m->z_target ? m->z_step_up : m->z_step_down);
    e->position.x += m->x_velocity / 4;
    e->position.z += m->z_velocity / 4;
}
