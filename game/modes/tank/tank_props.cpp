// The tank arenas' props: the rocks the map places, DESERT FOX's periscope and the gun it lobs
// bombs with, SWAMP FOX's boat wakes and force-field bursts, METAL FOX's rising and sinking
// pillars with their covers; and the helpers the mode's objects share (tank_objects.h).
#include <cstring>

#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/level/level.h"
#include "game/level/retry.h"
#include "game/modes/tank/tank_objects.h"
#include "game/objects/trigger.h"
#include "game/script/scriptfx.h"
#include "game/shell/gameinfo.h"
#include "render/layer/subpool.h"
#include "sound/sound.h"

#include "game/modes/tank/tank_premap.inc"

namespace {

constexpr int32_t SFX_PERISCOPE_UP = 1275, SFX_PERISCOPE_SEES = 1276, SFX_LOB = 1267, SFX_PILLAR = 1281;
// InitRock_TA picks a frame by the rock's kind, and a kind past 5 falls back to entry 0, frame
// 8213.
constexpr uint16_t RockFrames[6] = {8213, 8208, 8209, 8210, 8211, 8212};
// The closing 0 is the end mark P_FIRE looks for, so the sixteen frames before it last one step
// each. Entry 8, frame 16392, is the step on which the gun is made.
constexpr uint16_t PeriscopeFrames[17] = {16384, 16385, 16386, 16387, 16388, 16389, 16390, 16391, 16392,
                                          16393, 16394, 16395, 16396, 16397, 16398, 16399, 0};
// Indexed by the cover's counter, which PlotPillarCover keeps within 0 to 3: counting up opens the
// cover, counting down closes it.
constexpr uint16_t PillarCoverFrames[4] = {16387, 16391, 16395, 16399};

// Each pattern: the time its pillars stay up, then (column, row, frame) triples, ended by -1.
constexpr int32_t PillarPattern0[] = {180, 2, 1, 8212, 1, 2, 8210, 2, 5, 8214, 1, 4, 8211, 6, 1, 8222,
                                      7, 2, 8225, 6, 5, 8224, 7, 4, 8226, 4, 3, 8218, -1};
constexpr int32_t PillarPattern1[] = {180, 3, 2, 8215, 3, 4, 8216, 5, 2, 8220, 5, 4, 8221, 4, 3, 8218, -1};
constexpr int32_t PillarPattern2[] = {180, 1, 2, 8210, 1, 4, 8211, 3, 2, 8215, 3, 4, 8216,
                                      5, 2, 8220, 5, 4, 8221, 7, 2, 8225, 7, 4, 8226, -1};
constexpr int32_t PillarPattern3[] = {180, 2, 1, 8212, 4, 1, 8217, 6, 1, 8222, 2, 3, 8213, 4, 3, 8218,
                                      6, 3, 8223, 2, 5, 8214, 4, 5, 8219, 6, 5, 8224, -1};
// Waves run 0 to 31, so each of the four patterns comes round eight times before the control
// removes itself.
constexpr int32_t PillarWaveCount = 32;
// The mask makes the order repeat every four waves: wave 0 takes PillarPattern2, wave 2 takes
// PillarPattern0 and wave 5 takes PillarPattern3 again.
const int32_t *pillar_wave(int32_t n)
{
    static const int32_t *const Order[4] = {PillarPattern2, PillarPattern3, PillarPattern0, PillarPattern1};
    return Order[n & 3];
}

// Periscope states.
enum : int32_t { P_WATCH = 0, P_DOWN = 1, P_RISE = 4, P_SINK = 5, P_FIRE = 10, P_FIRED = 11, P_REST = 12 };
// Pillar states.
enum : int32_t { PL_UP = 0, PL_WAIT = 1, PL_GONE = 2, PL_RISE = 4, PL_SINK = 5 };
enum : int32_t { COVER_OPEN = 6, COVER_CLOSE = 7 };
// Larger y is lower here. At 30 a step, a pillar needs seven steps from 184 to the floor (the last
// clamps -26 to 0) and seven back down (210 clamps to 184).
constexpr int32_t PILLAR_LOW = 184, PILLAR_DEPTH = 32;

// Returns a reference, so the periscope, pillar and cover code can both read the state and assign
// to it through this call.
int32_t &state_of(NasObject *o) { return o->general[1].i[0]; }

void hide(NasObject *o, int32_t n)
{
    if (SubObject *s = o->first_engine ? sub_nth(n, o->first_engine->first_sub) : nullptr)
        s->flags &= ~SUB_VISIBLE;
}

void show_frame(NasObject *o, int32_t n, uint16_t frame)
{
    if (SubObject *s = o->first_engine ? sub_nth(n, o->first_engine->first_sub) : nullptr) {
        s->frame = frame;
        s->flags |= SUB_VISIBLE;
    }
}

// Reads first_engine without a test, so the caller must have checked it; PlotPeriscope does so
// before its state switch.
void puff(NasObject *o, int32_t kind) { TankPeriscopePuff(&o->first_engine->position, kind); }

// Clears every slot that holds the object, where RemoveTankObject stops at the first match. It
// runs before KillNAS so that TankObjects keeps no pointer to a dead object.
void unregister_all(NasObject *o)
{
    for (NasObject *&t : TankObjects)
        if (t == o)
            t = nullptr;
}

} // namespace

// --- Shared helpers --------------------------------------------------------------------------

DbaseEntry *tank_map_model()
{
    const int32_t v = GameInfoState.LevelVariant;
    if (!LevelRecs || v < 0 || v >= LevelRecordCount)
        return nullptr;
    // Entry 0 counts as no model, and so does an entry past the model bank. Callers must expect
    // null.
    const int32_t e = LevelRecs[v].map_entry;
    return e > 0 && e < HeroModelCount ? &HeroModelBank[e] : nullptr;
}

// Changes an existing piece only; it adds none, and returns null when the object, its engine or
// that piece is absent.
SubObject *tank_show(NasObject *o, int32_t n, DbaseEntry *model, uint16_t frame)
{
    SubObject *s = o && o->first_engine ? sub_nth(n, o->first_engine->first_sub) : nullptr;
    if (!s)
        return nullptr;
    s->model = model;
    s->frame = frame;
    s->flags |= SUB_VISIBLE;
    return s;
}

// A return of 0 means the object has already been killed, so the caller must leave without
// touching it. The first piece must exist beforehand: asking for 2 pieces adds 1, and getting
// fewer than asked counts as failure.
int32_t tank_set_model(NasObject *o, DbaseEntry *model, uint16_t frame, int32_t pieces)
{
    EngineRecord *e = o->first_engine;
    if (!e || !e->first_sub || (pieces > 1 && eng_add_subs(e, pieces - 1) < pieces - 1)) {
        KillNAS(o);
        return 0;
    }
    e->flags |= ENG_VISIBLE;
    for (int32_t n = 0; n < pieces; n++)
        tank_show(o, n, model, frame);
    return 1;
}

// Gives the object a second engine as its shadow and links the two through partner in both
// directions. As with tank_set_model, 0 means the object was killed on the way.
int32_t tank_add_shadow(NasObject *o, DbaseEntry *model, uint16_t frame)
{
    EngineRecord *e = o->first_engine;
    EngineRecord *s = e ? AddExtEngine(o, 2) : nullptr;
    if (!s || o->error || !s->first_sub) {
        KillNAS(o);
        return 0;
    }
    s->flags |= ENG_VISIBLE;
    s->first_sub->model = model;
    s->first_sub->frame = frame;
    s->first_sub->flags |= SUB_VISIBLE;
    // The shadow takes the object's x and z but lies at y 0, whatever the object's height. It is
    // placed once here and not moved afterwards by this function.
    s->position = {e->position.x, 0, e->position.z};
    e->partner = s;
    s->partner = e;
    return 1;
}

NasObject *tank_effect(const LongVector *at, int32_t kind, DbaseEntry *model)
{
    if (!at || !model || !model->model)
        return nullptr;
    NasObject *o = CreateNAS(at->x, at->y, at->z, SCRIPT_FX_TYPE, NAS_CREATE_DEFAULT);
    if (!o)
        return nullptr;
    ScriptFxRecord *rec = (ScriptFxRecord *)FindExtension(o, EXT_SCRIPT_FX);
    if (!rec || !(o->status & NAS_ALIVE))
        return nullptr;
    // The script record and the model are filled in before init is called below, so that init
    // already finds them set.
    rec->script = kind;
    rec->rate = 256;
    rec->flags = FX_REPEATS | FX_OWN_MODEL;
    rec->repeat_limit = 0;
    if (o->first_engine && o->first_engine->first_sub)
        o->first_engine->first_sub->model = model;
    if (o->init)
        o->init(o);
    // Init may have killed the object, so its status is tested again and the caller gets null
    // instead of a dead object.
    return (o->status & NAS_ALIVE) ? o : nullptr;
}

NasObject *TankPeriscopePuff(const LongVector *at, int32_t kind) { return tank_effect(at, kind, tank_map_model()); }

// Accepts null, so the result of tank_effect can be passed straight in. The yaw wraps to 0..4095,
// a full turn being 4096.
void SetPuffAngle(NasObject *o, int32_t yaw)
{
    EngineRecord *e = o ? o->first_engine : nullptr;
    if (!e)
        return;
    e->rs.angles.y = (int16_t)(yaw & 4095);
    e->rs.dirty = 1;
    for (SubObject *s = e->first_sub; s; s = s->next)
        s->flags |= SUB_BILLBOARD;
}

int32_t tank_faces(const EngineRecord *prop, int32_t hero)
{
    const EngineRecord *h = hero >= 0 && hero < 4 ? Heroes[hero].model_engine : nullptr;
    if (!prop || !h)
        return 0;
    const int32_t a = get_angle(prop->position.x - h->position.x, prop->position.z - h->position.z);
    // Brings the difference into -2048..2047 so that angles on both sides of zero compare
    // properly. With a prop yaw of 5 and an angle of 4090, the masked difference is 11 and stays
    // 11; the other way round, 4085 becomes -11.
    const int32_t d = (((prop->rs.angles.y - a) & 4095) ^ 2048) - 2048;
    return d >= -20 && d <= 20;
}

// Returns the lowest-numbered human hero in play whom the prop faces, not the nearest one, or -1
// for none.
int32_t tank_faced_human(const EngineRecord *prop)
{
    for (int32_t h = 0; h < 4; h++)
        if (tank_human(h) && tank_hero_in_play(h) && Heroes[h].character != HERO_NOT_PLAYED_CHARACTER &&
            tank_faces(prop, h))
            return h;
    return -1;
}

// The size must cover the NasExtension header and the owner field written below. On failure the
// object is killed and null returned, so the caller must not use the object again.
TankShotData *tank_add_record(NasObject *o, int32_t bytes)
{
    NasExtension *x = AllocExtension(o, bytes, TANK_EXT_DATA, nullptr);
    if (!x || o->error) {
        KillNAS(o);
        return nullptr;
    }
    // Clearing starts after the header, because AllocExtension has already set that part up.
    memset((uint8_t *)x + sizeof(NasExtension), 0, (size_t)bytes - sizeof(NasExtension));
    o->data_ext = x;
    TankShotData *d = (TankShotData *)x;
    d->owner = -1;
    return d;
}

// The sound is stopped first, while the engine that holds its handle is still there to read.
void tank_kill_killed(NasObject *o)
{
    if (o->first_engine && o->first_engine->sound_voice)
        StopSfx((SfxInstance *)o->first_engine->sound_voice);
    KillNAS(o);
}

// Passes the engine's sound_voice as the handle slot, the same field tank_kill_killed reads to
// stop the sound. tank_play_at gives no handle, so its sounds can't be stopped that way.
void tank_play_on(int32_t sound, EngineRecord *e)
{
    if (e)
        PlaySfx(sound, (SfxInstance **)&e->sound_voice, nullptr, 4096, 7680, 0);
}

// --- Rocks -----------------------------------------------------------------------------------

void InitRock_TA(NasObject *o)
{
    // The kind is the trigger's parameter byte (its block's first bytes are the lookup row).
    const int32_t kind = o->trigger ? o->trigger->parameter & 0xFF : 0;
    // The 1 marks a rock that is not yet on the arena grid; PlotRock_TA clears it once the rock
    // has been entered.
    tank_counter(o, 0) = 1;
    // The kind is stored as it came: kind 7 stays 7 here although it shows the frame of kind 0.
    tank_word(o, 1) = kind;
    if (!tank_set_model(o, tank_map_model(), RockFrames[kind < 6 ? kind : 0], 1))
        return;
    tank_add_record(o, 68);
}

void PlotRock_TA(NasObject *o)
{
    // Entering the grid waits for the first step instead of happening in init, since TA_InitLevel
    // refills the grid and empties TankMapNas and would wipe an earlier entry. Without an engine
    // the mark stays set and the next step tries again.
    if (tank_counter(o, 0) == 0 || !o->first_engine)
        return;
    tank_counter(o, 0) = 0;
    SetTankMapCellNas(o);
}

// --- The periscope ---------------------------------------------------------------------------

void InitPeriscope(NasObject *o)
{
    if (!tank_set_model(o, tank_map_model(), 8193, 2))
        return;
    // Both pieces start hidden. PlotPeriscope shows only piece 1, so piece 0 stays out of sight.
    hide(o, 0);
    hide(o, 1);
    state_of(o) = P_DOWN;
    tank_counter(o, 0) = 300;
}

// Runs a cycle: down, rise, watch, then either sink and go down again, or fire, draw back, rest
// and go down. Seeing a human hero is what turns the watch into firing.
void PlotPeriscope(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e)
        return;
    if (TankLevelOver) {
        unregister_all(o);
        KillNAS(o);
        return;
    }
    // One counter serves all the states, so each change of state must load it with the value the
    // next state expects.
    int16_t &c = tank_counter(o, 0);
    switch (state_of(o)) {
    case P_DOWN:
        // Puff and sound come 30 steps ahead of the rise as a warning: with the first wait of 300,
        // on step 270.
        if (--c == 30) {
            puff(o, 1);
            tank_play_at(SFX_PERISCOPE_UP, e);
        } else if (c <= 0) {
            state_of(o) = P_RISE;
            c = 4;
        }
        break;
    case P_RISE:
        puff(o, 0);
        if (c > 1) {
            // The counter falls from 4 to 2 while the frame climbs from 8193 to 8195; the other
            // branch then shows 8196.
            show_frame(o, 1, (uint16_t)(8193 + 4 - c));
            c--;
        } else {
            show_frame(o, 1, 8196);
            // Registered only when fully up, so FindTankObjectNear does not report it during its
            // first rise.
            AddTankObject(o);
            state_of(o) = P_WATCH;
            c = 210;
        }
        break;
    case P_WATCH:
        if ((GameFrameCount & 63) == 0)
            puff(o, 0);
        // The watch's 210 steps of 30 make about one and a half turns. tank_faces accepts 41 yaw
        // values, more than one step, so the sweep can't jump over a hero who stands still.
        e->rs.angles.y = (int16_t)((e->rs.angles.y + 30) & 4095);
        e->rs.dirty = 1;
        // The time limit is tested first: on the last step the periscope sinks even if it faces a
        // hero.
        if (--c <= 0) {
            state_of(o) = P_SINK;
            c = 4;
        } else if (tank_faced_human(e) >= 0) {
            state_of(o) = P_FIRE;
            c = 0;
            tank_play_at(SFX_PERISCOPE_SEES, e);
        }
        break;
    case P_FIRE: {
        if ((GameFrameCount & 31) == 0)
            puff(o, 0);
        // A counter outside the table is sent to entry 16, the end mark, which finishes the
        // firing.
        const int32_t i = c >= 0 && c < 17 ? c : 16;
        if (PeriscopeFrames[i] == 0) {
            state_of(o) = P_FIRED;
            c = 4;
            break;
        }
        show_frame(o, 1, PeriscopeFrames[i]);
        if (i == 8)
            if (NasObject *g = tank_make(e->position.x, e->position.y, e->position.z, TANK_PERISCOPE_GUN_TYPE))
                if (g->first_engine) {
                    // The gun takes its direction from its own yaw in PlotPeriscopeGun, so the
                    // periscope's yaw is copied over at once.
                    g->first_engine->rs.angles.y = e->rs.angles.y;
                    g->first_engine->rs.dirty = 1;
                }
        c++;
        break;
    }
    case P_FIRED:
        puff(o, 0);
        // Counts 4, 3, 2 show 8195, 8194, 8193, the rise in reverse, and the piece is hidden after
        // that. The periscope leaves the registry on the second step.
        if (c == 4) {
            show_frame(o, 1, 8195);
        } else if (c == 3) {
            RemoveTankObject(o);
            show_frame(o, 1, 8194);
        } else if (c == 2) {
            show_frame(o, 1, 8193);
        } else {
            hide(o, 1);
            state_of(o) = P_REST;
            // A count of 1 makes the rest last a single step before the 120-step wait below
            // ground.
            c = 1;
            break;
        }
        c--;
        break;
    case P_SINK:
        puff(o, 0);
        if (c >= 2 && c <= 4) {
            show_frame(o, 1, (uint16_t)(8191 + c));
            c--;
        } else {
            state_of(o) = P_DOWN;
            c = 150;
        }
        break;
    default: // resting after firing
        if (--c <= 0) {
            state_of(o) = P_DOWN;
            c = 120;
        }
        break;
    }
}

void InitPeriscopeGun(NasObject *o) { tank_set_model(o, tank_map_model(), 16512, 1); }

void PlotPeriscopeGun(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    SubObject *s = e ? e->first_sub : nullptr;
    if (!s)
        return;
    // The frame is advanced before the test, so the gun starting at 16512 lobs its bomb on its
    // first step, then lives until 16519 on the seventh.
    s->frame = (uint16_t)(s->frame + 1);
    if (s->frame == 16513) {
        NasObject *b = CreateNAS(e->position.x, e->position.y - 200, e->position.z, TANK_LOBBER_TYPE, NAS_CREATE_DEFAULT);
        TankShotData *d = b && b->first_engine ? tank_add_record(b, sizeof(TankShotData)) : nullptr;
        if (d) {
            tank_play_on(SFX_LOB, b->first_engine);
            const int32_t yaw = e->rs.angles.y & 4095, sn = table_sin(yaw), cs = table_cos(yaw);
            // The sine and cosine are scaled by 4096, so >> 12 moves the bomb 620 units ahead of
            // the gun, and >> 16 gives a sixteenth of that as speed. For a cosine of 4096, z
            // shifts by -620 and velZ is -39.
            b->first_engine->position.x += (-sn * 620) >> 12;
            b->first_engine->position.z += (-cs * 620) >> 12;
            d->velX = (-sn * 620) >> 16;
            d->velY = -150;
            d->velZ = (-cs * 620) >> 16;
            d->owner = -1;
            // tank_add_record kills the bomb itself when it fails, so the branch below tests
            // NAS_ALIVE to avoid killing it twice. It is left to deal with a bomb that has no
            // engine.
            d->live = 1;
        } else if (b && (b->status & NAS_ALIVE)) {
            KillNAS(b);
        }
    }
    if (s->frame >= 16519 || TankLevelOver)
        KillNAS(o);
}

// --- The swamp's wakes and force-field bursts ------------------------------------------------

void InitBoatWake(NasObject *o) { tank_set_model(o, &HeroModelBank[TankBoatEntry], 8199, 1); }

// The wake's word 0 must hold its hero's index. The wake copies the hero's x, z and yaw but keeps
// its own height.
void PlotBoatWake(NasObject *o)
{
    const int32_t h = tank_word_hero(o, 0);
    const EngineRecord *he = h >= 0 && h < 4 ? Heroes[h].model_engine : nullptr;
    // The order matters: he is null for an index outside 0..3, so TA_players is not read with a
    // bad index.
    if (!he || !o->first_engine || TA_players[h].health < 1) {
        KillNAS(o);
        return;
    }
    EngineRecord *e = o->first_engine;
    e->position.x = he->position.x;
    e->position.z = he->position.z;
    e->rs.angles.y = he->rs.angles.y;
    e->rs.dirty = 1;
}

// The field's own engine stays invisible and only carries the position from which PlotBoatField
// makes its bursts.
void InitBoatField(NasObject *o)
{
    if (o->first_engine)
        o->first_engine->flags &= ~ENG_VISIBLE;
    tank_counter(o, 0) = 0;
}

void PlotBoatField(NasObject *o)
{
    const int32_t h = tank_word_hero(o, 0);
    const EngineRecord *he = h >= 0 && h < 4 ? Heroes[h].model_engine : nullptr;
    EngineRecord *e = o->first_engine;
    if (!he || !e) {
        KillNAS(o);
        return;
    }
    e->position.x = he->position.x;
    e->position.z = he->position.z;
    // The old count is used, so the first burst comes on the first step, the others on counts 4, 9
    // and 14. The field goes at count 29, its thirtieth step.
    const int32_t f = tank_counter(o, 0)++;
    if (f == 0 || f == 4 || f == 9 || f == 14)
        tank_effect(&e->position, 4, &HeroModelBank[TankBoatEntry]);
    if (f >= 29)
        KillNAS(o);
}

// --- METAL FOX's pillars ---------------------------------------------------------------------

// The control: second counter the start wait, first counter the wave's wait.
void InitPillarControl(NasObject *o)
{
    if (o->first_engine)
        o->first_engine->flags &= ~ENG_VISIBLE;
    tank_counter(o, 1) = 90;
    // With 0 here, the first wave comes as soon as the 90-step start wait has run out.
    tank_counter(o, 0) = 0;
}

void PlotPillarControl(NasObject *o)
{
    if (tank_counter(o, 1) > 0) {
        tank_counter(o, 1)--;
        return;
    }
    if (TankLevelOver)
        return;
    if (--tank_counter(o, 0) > 0)
        return;
    if (PillarWave >= PillarWaveCount || PillarWave < 0) {
        KillNAS(o);
        return;
    }
    PlaySfx(SFX_PILLAR, nullptr, nullptr, 4096, 7680, 0);
    const int32_t *p = pillar_wave(PillarWave++);
    const int32_t up = p[0];
    // A negative column ends the list. The grid place becomes the middle of a cell: column 2, row
    // 1 gives x 1280 and z 768.
    for (const int32_t *t = p + 1; t[0] >= 0; t += 3) {
        const int32_t x = t[0] * TANK_CELL + 256, z = t[1] * TANK_CELL + 256;
        if (NasObject *pl = tank_make(x, 0, z, TANK_PILLAR_TYPE)) {
            // Written after tank_make because InitPillar sets neither the time to stay up nor this
            // pattern's frame; it gives all pillars frame 8210.
            tank_word(pl, 0) = up;
            if (SubObject *s = pl->first_engine ? pl->first_engine->first_sub : nullptr)
                s->frame = (uint16_t)t[2];
        }
        if (NasObject *c = tank_make(x, 0, z, TANK_COVER_TYPE)) {
            state_of(c) = COVER_OPEN;
            tank_counter(c, 0) = 0;
            tank_show(c, 0, tank_map_model(), 16384);
        }
    }
    // An unhindered pillar takes 6 steps waiting, 7 rising, 180 up, 7 sinking and 4 gone, 204 in
    // all. The next wave is due after 250, when those cells are free again.
    tank_counter(o, 0) = (int16_t)(up + 70);
}

// A pillar: its first word the frames it stays up.
void InitPillar(NasObject *o)
{
    if (!tank_set_model(o, tank_map_model(), 8210, 1))
        return;
    EngineRecord *e = o->first_engine;
    e->position.y = PILLAR_LOW;
    e->first_sub->fixed_depth = PILLAR_DEPTH;
    e->first_sub->flags |= SUB_FIXED_DEPTH;
    state_of(o) = PL_WAIT;
    tank_counter(o, 0) = 6;
}

void PlotPillar(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e || !e->first_sub)
        return;
    LongVector &p = e->position;
    int16_t &c = tank_counter(o, 0);
    int64_t &up = tank_word(o, 0);
    switch (state_of(o)) {
    case PL_WAIT:
        if (c > 0 && --c > 0)
            break;
        // A hero found near the cell holds the pillar back. Each step lost comes off its time up,
        // so it still sinks on schedule, until only one step is left; then it simply waits.
        if (TankMoveFindHero(-1, p.x, p.z, 511) >= 0) {
            if (up > 1)
                up--;
            break;
        }
        // A cell already taken, by a rock for instance, drops this pillar instead of being claimed
        // twice; clearing it later would otherwise open the other block's cell.
        if (GetSandbagValueMiss(p.x, p.z)) {
            KillNAS(o);
            return;
        }
        // The cell is blocked before the pillar starts to move and freed only when it is fully
        // down. No object is entered in TankMapNas, so the pillar removes itself.
        SetTankMapCell(p.x, p.z);
        e->first_sub->fixed_depth = 0;
        e->first_sub->flags &= ~SUB_FIXED_DEPTH;
        MissileCollideWithPickup(e);
        state_of(o) = PL_RISE;
        break;
    case PL_RISE:
        p.y -= 30;
        if (p.y <= 0) {
            p.y = 0;
            state_of(o) = PL_UP;
        }
        break;
    case PL_UP:
        // Once the level is over, a pillar that is up stays up.
        if (TankLevelOver)
            break;
        if (--up <= 0) {
            state_of(o) = PL_SINK;
            e->first_sub->fixed_depth = PILLAR_DEPTH;
            e->first_sub->flags |= SUB_FIXED_DEPTH;
            // All pillars of a wave set the same delay, and TA_UpdateLevel plays the sound once
            // when it runs out, so nine sinking pillars make one sound.
            TankPillarSfxDelay = 2;
        }
        break;
    case PL_SINK:
        p.y += 30;
        if (p.y >= PILLAR_LOW) {
            p.y = PILLAR_LOW;
            if (NasObject *cv = tank_make(p.x, 0, p.z, TANK_COVER_TYPE)) {
                state_of(cv) = COVER_CLOSE;
                // Frame 16399 is shown directly as the first of the closing. The cover then counts
                // 2, 1, 0 through the table and is removed below 0.
                tank_counter(cv, 0) = 3;
                tank_show(cv, 0, tank_map_model(), 16399);
            }
            ClearTankMapCell(p.x, p.z);
            state_of(o) = PL_GONE;
            c = 4;
        }
        break;
    default:
        if (--c <= 0)
            KillNAS(o);
        break;
    }
}

void InitPillarCover(NasObject *o)
{
    if (!tank_set_model(o, tank_map_model(), 16384, 1))
        return;
    state_of(o) = COVER_OPEN;
    tank_counter(o, 0) = 0;
}

void PlotPillarCover(NasObject *o)
{
    int16_t &c = tank_counter(o, 0);
    // Opening counts up before the table is read, so from 0 it shows entries 1, 2 and 3. Both
    // branches return on leaving 0..3, which keeps the index below in range.
    if (state_of(o) == COVER_OPEN) {
        if (++c > 3) {
            KillNAS(o);
            return;
        }
    } else {
        if (--c < 0) {
            KillNAS(o);
            return;
        }
    }
    if (o->first_engine && o->first_engine->first_sub)
        o->first_engine->first_sub->frame = PillarCoverFrames[c];
}
