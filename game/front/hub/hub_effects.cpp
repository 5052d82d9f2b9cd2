// The hub's effects: the door flash, and the second warp room's figures that walk to and fro
// along the scene's paths with the crystal flashes their holders keep.
#include "game/front/hub/hub_effects.h"

#include <cstdlib>

#include "game/camera/camera.h"
#include "game/core/bytes.h"
#include "game/core/maths.h"
#include "game/core/span.h"
#include "game/front/hub/hub_local.h"
#include "game/level/levelfx.h"
#include "game/load/dbase.h"
#include "render/engine.h"
#include "game/objects/anim.h"
#include "game/objects/nas.h"
#include "render/layer/mapscene.h"
#include "render/layer/subobject.h"

// Puts an object on each numbered path of the loaded scene and moves it from its Plot callback,
// one step a call. HubSpawnEffects creates the objects and fills in track and kind after
// InitPathEffect has attached the PathWalker; until the track is set PlotPathEffect does nothing.
// From there a small state machine either walks a figure or creates a crystal object and drives
// its visibility, size and cue. hub_register_types has to come before the spawning, since a path
// object without its init callback has no PathWalker and is passed over. The door flash stands
// apart from all this.
void HubSpawnFlash(const LongVector *position, int32_t effect)
{
    if (NasObject *o = SpawnModelFx(effect, position, &HeroModelBank[213]))
        if (o->first_engine)
            o->first_engine->flags |= SUB_BILLBOARD;
    hub_play(920);
}

// The walkers' frames: sequence 2k is kind k's walk, 2k + 1 its pause ({frame, hold} pairs).
static const uint16_t HubPathSteps0[] = {0x2019, 0, 0x201A, 0, 0x201B, 0, 0x201C, 0, 0x201D, 0, 0x201E, 0,
                                         0x201D, 0, 0x201C, 0, 0x201B, 0, 0x201A, 0, 0x8000, 0};
static const uint16_t HubPathSteps1[] = {0x2019, 2, 0x8000, 0};
static const uint16_t HubPathSteps2[] = {0x201F, 0, 0x2020, 0, 0x2021, 0, 0x2022, 0, 0x2023, 0, 0x2024, 0,
                                         0x2023, 0, 0x2022, 0, 0x2021, 0, 0x2020, 0, 0x8000, 0};
static const uint16_t HubPathSteps3[] = {0x2019, 2, 0x8000, 0};
static const uint16_t HubPathSteps4[] = {0x2025, 0, 0x2026, 0, 0x2027, 0, 0x2028, 0, 0x2029, 0, 0x202A, 0,
                                         0x2029, 0, 0x2028, 0, 0x2027, 0, 0x2026, 0, 0x8000, 0};
static const uint16_t HubPathSteps5[] = {0x2025, 2, 0x8000, 0};
// Indexed by 2 * kind and 2 * kind + 1, so it serves kinds 0 to 2 only; kind 3 would ask for entry
// 6, past the end. Holders never call GotoLinkAnim.
static const AnimLabel HubPathAnimList[6] = {{HubPathSteps0}, {HubPathSteps1}, {HubPathSteps2},
                                             {HubPathSteps3}, {HubPathSteps4}, {HubPathSteps5}};
static const ScriptInit HubPathScriptInit = {HubPathSteps0, HubPathAnimList, ANIM_SET2};

constexpr uint32_t WALKER_EXT = 0x10000000;
// WALK_START lasts one call. Kinds 0 to 2 then move between WALK_ON, WALK_PAUSE and WALK_TURN;
// kinds 3 and 4 go to WALK_HOLDER and stay there.
enum : int32_t { WALK_START = 0, WALK_ON = 2, WALK_PAUSE = 3, WALK_TURN = 4, WALK_HOLDER = 5 };
constexpr int32_t KEY_FLAGS_AT = 20;

// The state of one path object, kept as an extension of its NasObject and found by WALKER_EXT.
struct PathWalker {
    NasExtension header;
    // Points into the scene's block, as key does, so both are good only while that scene stays
    // loaded.
    const uint8_t *track;
    int32_t state;
    int32_t frame;
    int32_t direction; // 0 along the track, 1 back
    int32_t speed;
    const uint8_t *key;
    AnimCursor *animator;
    int32_t counter;
    int32_t kind; // the path's id - 200
    // Null for walkers, and for a holder whose crystal couldn't be created.
    NasObject *crystal;
};

static PathWalker *walker(NasObject *o)
{
    return (PathWalker *)FindExtension(o, WALKER_EXT);
}

static SubObject *first_sub(NasObject *o)
{
    return o && o->first_engine ? o->first_engine->first_sub : nullptr;
}

// The key n keys on from key (n may be -1), when it lies in the track and the scene's block.
static const uint8_t *key_step(const uint8_t *track, const uint8_t *key, int32_t n)
{
    if (!MapScene || !track || !key)
        return nullptr;
    const uint8_t *k = key + (ptrdiff_t)PATH_KEY_BYTES * n;
    // Stepping back from the first key lands before PATH_KEYS, in the path's header, and is
    // refused here.
    if (k < track + PATH_KEYS || !span_holds(&MapScene->span, k, PATH_KEY_BYTES))
        return nullptr;
    return k;
}

static uint32_t key_flags(const uint8_t *key)
{
    return key ? read_u32(key + KEY_FLAGS_AT) : 0;
}

// The heading from key K walking in direction d: out[0] the pitch, out[1] the yaw, and *p the
// pitch before its sign; false (out untouched) when the keys it needs aren't in the track.
static bool path_angles(const uint8_t *track, const uint8_t *key, int32_t d, int32_t out[2], int32_t *p)
{
    // A key marked KEY_HOLD takes its heading from the step that leads to it, so the previous key
    // is the start; if it is itself the first key there is no heading.
    const uint8_t *j = (key_flags(key) & KEY_HOLD) ? key_step(track, key, -1) : key;
    const uint8_t *after = key_step(track, j, 1);
    if (!j || !after)
        return false;
    const int32_t dx = read_i32(j) - read_i32(after), dy = read_i32(j + 4) - read_i32(after + 4),
                  dz = read_i32(j + 8) - read_i32(after + 8);
    *p = get_angle(dy, hub_distance(dx, dz));
    // Going back reverses the same segment: the pitch changes sign and the yaw gains 2048, half of
    // the 4096-unit turn.
    out[0] = d == 1 ? *p : -*p;
    out[1] = d * 2048 + get_angle(dx, dz);
    return true;
}

static void face_along(NasObject *o, PathWalker *w, const uint8_t *key)
{
    int32_t angles[2], p;
    if (!path_angles(w->track, key, w->direction, angles, &p))
        return;
    o->first_engine->rs.angles.x = (int16_t)angles[0];
    o->first_engine->rs.angles.y = (int16_t)angles[1];
}

static void place_on_track(NasObject *o, PathWalker *w, int32_t frame)
{
    LongVector at;
    // When no position can be read for the frame the object stays where it was.
    if (key_interp_pos(w->track, frame, &at))
        o->first_engine->position = at;
}

void InitPathEffect(NasObject *o)
{
    PathWalker *w = (PathWalker *)AddExt(o, sizeof(PathWalker), WALKER_EXT);
    if (!w)
        return;
    w->animator = ScriptCursorFirst(o, &HubPathScriptInit);
    if (SubObject *sub = first_sub(o)) {
        sub->model = MapScene ? MapScene->entry : nullptr;
        sub->frame = 8216;
        sub->flags &= ~SUB_NO_CULL;
    }
    if (o->first_engine)
        o->first_engine->rs.order = 2;
    w->track = nullptr;
    w->key = nullptr;
    w->speed = 12;
    w->state = WALK_START;
    w->frame = 0;
    w->direction = 0;
    w->counter = 0;
    w->kind = 0;
    w->crystal = nullptr;
}

static void show_crystal(NasObject *crystal, int32_t a)
{
    SubObject *sub = first_sub(crystal);
    if (!sub)
        return;
    // The holder sets general[0] to 1 while the crystal is out of view, so a new random size is
    // picked once for each appearance and not on each call.
    if (crystal->general[0].l == 1) {
        const int32_t s = 4096 - Random(2048);
        sub->rs.scale = {s, s, s};
        crystal->general[0].l = 0;
        sub->rs.dirty = 1;
    }
    // The cue is 0 at the middle of the viewing window and grows to both sides: |a| = 384 gives 0,
    // while 257 and 511 both give 127 * 32 = 4064.
    sub->cue = (int16_t)(std::abs(384 - std::abs(a)) * 32);
    sub->flags |= SUB_VISIBLE;
}

void PlotPathEffect(NasObject *o)
{
    PathWalker *w = walker(o);
    EngineRecord *e = o->first_engine;
    if (!w || !e || !w->track)
        return;
    // The camera's yaw plus the object's bearing from the origin, negated and wrapped to
    // -2048..2047, so the window tests below can use plain signed comparisons.
    const int32_t a = hub_signed12(-(MainCamera.rs.angles.y + get_angle(e->position.x, e->position.z)));
    if (w->kind <= 3)
        if (SubObject *sub = e->first_sub) {
            // 1024 is a quarter turn, so the figure is shown over the half turn centred on a = 0.
            if (std::abs(a) < 1025)
                sub->flags |= SUB_VISIBLE;
            else
                sub->flags &= ~SUB_VISIBLE;
        }
    e->rs.dirty = 1;
    switch (w->state) {
    case WALK_START:
        place_on_track(o, w, w->frame);
        w->key = key_find(w->track, 0);
        if (w->kind <= 2) {
            w->direction = 0;
            face_along(o, w, w->key);
            w->state = WALK_ON;
            if (w->animator)
                GotoLinkAnim(w->animator, 2 * w->kind);
            RunNasAnim(o);
        } else {
            // The crystal is made at the spot place_on_track has just set, which is why the
            // placing comes first.
            w->crystal = CreateNAS(e->position.x, e->position.y, e->position.z, 0x1627, NAS_CREATE_DEFAULT);
            w->state = WALK_HOLDER;
            e->flags &= ~ENG_VISIBLE;
        }
        break;
    case WALK_ON: {
        int32_t f = w->frame;
        // With speed 12 the frame may pass the end before the walker turns: on a track of length
        // 100 it goes 96, 108, then back to 96. On the way back it reaches 0, where the test below
        // sends it forward again.
        if (f >= read_i32(w->track + 4))
            w->direction = 1;
        if (f < 1) {
            w->direction = 0;
            f += w->speed;
        } else {
            f += w->direction == 1 ? -w->speed : w->speed;
        }
        const uint32_t old = key_flags(w->key);
        w->frame = f;
        place_on_track(o, w, f);
        const uint8_t *now = key_find(w->track, f);
        // The code is the upper half of the flags word. Going forward it comes from the key
        // entered, going back from the key left, so the same boundary acts in both directions.
        const int32_t code = (int16_t)(key_flags(w->direction == 1 ? w->key : now) >> 16);
        w->key = now;
        // A code acts only where the flags word changes from one key to the next; neighbouring
        // keys with equal words pass without a pause or turn.
        if (now && key_flags(now) != old) {
            if (code == 2) {
                // Already below zero, so WALK_TURN lasts a single call.
                w->counter = -1;
                w->state = WALK_TURN;
                break;
            }
            if (code == 1) {
                // The test in WALK_PAUSE compares before it decrements, so 90 runs down through 0
                // and the walk resumes on the 92nd call.
                w->counter = 90;
                w->state = WALK_PAUSE;
                if (w->animator)
                    GotoLinkAnim(w->animator, 2 * w->kind + 1);
                break;
            }
        }
        face_along(o, w, now);
        RunNasAnim(o);
        break;
    }
    case WALK_PAUSE:
        if (w->animator && w->animator->position != 0)
            RunNasAnim(o);
        if (w->counter-- < 0) {
            if (w->animator)
                GotoLinkAnim(w->animator, 2 * w->kind);
            w->state = WALK_ON;
        }
        break;
    case WALK_TURN:
        RunNasAnim(o);
        if (w->counter-- < 0) {
            // Either direction may come up, so the figure sometimes just walks on the way it was
            // going.
            w->direction = Random(2) ? 1 : 0;
            w->state = WALK_ON;
        }
        break;
    case WALK_HOLDER:
        if (NasObject *c = w->crystal) {
            // The two holders watch mirrored windows, 257 to 511 on either side of a = 0.
            const bool inside = w->kind == 3 ? a >= 257 && a <= 511 : a >= -511 && a <= -257;
            if (inside) {
                show_crystal(c, a);
            } else {
                if (SubObject *sub = first_sub(c))
                    sub->flags &= ~SUB_VISIBLE;
                c->general[0].l = 1;
            }
        }
        break;
    default:
        break;
    }
}

void InitCrystalFlash(NasObject *o)
{
    if (SubObject *sub = first_sub(o)) {
        sub->model = MapScene ? MapScene->entry : nullptr;
        sub->frame = 8206;
        sub->rs.order = 0;
        sub->rs.scale_on = 1;
        sub->rs.scale = {4096, 4096, 4096};
        sub->rs.angles = {0, 0, 0, 0};
        sub->rs.dirty = 1;
        sub->flags |= SUB_DEPTH_CUE | SUB_BILLBOARD;
    }
    o->general[0].l = 0;
}

// Empty because the holder's PlotPathEffect does the crystal's work.
void PlotCrystalFlash(NasObject *) {}

void HubSpawnEffects()
{
    MapSceneRecord *scene = MapScene;
    if (!scene || !scene->entry || !scene->paths)
        return;
    for (int32_t i = 0; i < scene->path_count; i++) {
        // The path table is a run of 4-byte entries after one 4-byte word. An entry that can't be
        // followed within the scene's block is skipped and the rest still load.
        const uint8_t *p = span_follow(&scene->span, scene->paths + 4 + 4 * i, PATH_KEYS, 4);
        if (!p)
            continue;
        const int32_t id = read_i32(p + 12);
        if (id < 200 || id > 204)
            continue;
        NasObject *o = CreateNAS(0, 0, 0, 0x1626, NAS_CREATE_DEFAULT);
        PathWalker *w = o ? walker(o) : nullptr;
        if (!w)
            continue;
        // Setting the track is what lets PlotPathEffect start, and its first call already needs
        // the right kind.
        w->track = p;
        w->kind = id - 200;
        if (w->kind >= 3)
            if (SubObject *sub = first_sub(o))
                sub->flags &= ~SUB_VISIBLE;
    }
}

void hub_register_types()
{
    static const AstEntry rows[] = {
        {0x1626, InitPathEffect, PlotPathEffect},
        {0x1627, InitCrystalFlash, PlotCrystalFlash},
        {0x1628, InitSparkGFX, PlotSparkGFX},
    };
    nas_register_types(rows, (int32_t)(sizeof rows / sizeof rows[0]));
}
