// The first boss fight's dealt crates (type 0x204) and the crates its map places (0x203): made
// small at a drop point, they grow to full size, settle on their cell and rest; a crate whose
// floor opens into a pit sinks away. Grabbing, carrying, throwing and kicking come later.
#include "game/hero/hero.h"
#include "game/load/dbase.h"
#include "game/modes/firstboss/mokko.h"
#include "game/modes/shared/crate.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "render/subobject.h"
#include "sound/sound.h"

namespace {

constexpr int32_t SFX_APPEARS = 1018, FULL = 4096, GROW = 256, SHRINK = 256, GONE = 513;
constexpr uint16_t CRATE_FRAME = 8211, EXPLOSIVE_FRAME = 8201;
enum : int16_t { SET_UP = 0, RESTING = 1, APPEARING = 7, SINKING = 99 };

CrateData *data_of(NasObject *o) { return (CrateData *)o->data_ext; }

void set_scale(EngineRecord *e, int32_t s)
{
    e->rs.scale = {s, s, s};
    e->rs.scale_on = 1;
    e->rs.dirty = 1;
}

int32_t cell_centre(int32_t v) { return (int32_t)((((int64_t)v >> 8) << 8) + 128); }

} // namespace

NasObject *CreateMKCrate(int32_t x, int32_t y, int32_t z, int32_t kind)
{
    NasObject *o = CreateNAS(x, y, z, 0x204, NAS_CREATE_DEFAULT);
    if (!o)
        return nullptr;
    EngineRecord *e = o->first_engine;
    CrateData *d = (CrateData *)AddObject(o);
    o->data_ext = d;
    if (!e || !e->first_sub || !d || !AddMotion(o) || o->error) {
        KillNAS(o);
        return nullptr;
    }
    LinkObject(o);
    AddSolid(o, NAS_SOLID_BITS);
    e->first_sub->model = &HeroModelBank[CRATE_MODEL_ENTRY];
    d->kind = (uint16_t)kind;
    d->holder = -1;
    if (kind >= 0 && kind < CRATE_COUNTERS)
        CrateCounts[kind]++;
    d->state = APPEARING;
    if (kind == MOKKO_EXPLOSIVE_KIND) {
        e->first_sub->frame = EXPLOSIVE_FRAME;
        d->timer = 90;
        d->reacts = REACT_BLAST;
    } else {
        e->first_sub->frame = CRATE_FRAME;
    }
    set_scale(e, 64);
    e->flags |= ENG_VISIBLE;
    e->position.y = World_floor_level;
    PlaySfx(SFX_APPEARS, nullptr, &e->position, 4096, 7680, 0);
    ArenaGrid[crate_grid_cell(x, z)] = (uint16_t)((ArenaGrid[crate_grid_cell(x, z)] & 0xFF00) | (kind & 0xFF));
    return o;
}

void PlotMKCrate(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    CrateData *d = data_of(o);
    if (!e || !d)
        return;
    switch (d->state) {
    case APPEARING: {
        const int32_t s = e->rs.scale.x + GROW;
        set_scale(e, s >= FULL ? FULL : s);
        if (s >= FULL)
            d->state = SET_UP;
        break;
    }
    case SET_UP:
        d->state = RESTING;
        e->position.x = cell_centre(e->position.x);
        e->position.z = cell_centre(e->position.z);
        if (d->kind == MOKKO_CRATE_KIND || d->kind == MOKKO_EXPLOSIVE_KIND || d->kind == 7)
            d->reacts |= REACT_GRAB | REACT_HIT;
        FetchDefaultColBox(e, 80);
        break;
    case RESTING:
        if (FollowContour(e))
            d->state = SINKING;
        break;
    case SINKING: {
        e->position.y += 64;
        const int32_t s = e->rs.scale.x - SHRINK;
        set_scale(e, s < 0 ? 0 : s);
        if (s < GONE)
            KillNAS(o);
        break;
    }
    default:
        break;
    }
}
