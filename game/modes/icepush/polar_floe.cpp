// The ice-push floe: the mode's state, the off-ice test over the map scene's contours (contour
// 0 the floe's outline; on level 20 the melted sectors and their notches, on level 22 the floe
// stages), the masses by character, and the floe scene: its tilt toward the heroes' weight on
// levels 18 and 22 and the wobble of level 18's crystal challenge.
#include "game/core/extra_calls.h"
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/hero/hero.h"
#include "game/hero/heromove.h"
#include "game/modes/icepush/polar.h"
#include "game/modes/icepush/polar_boss.h"
#include "game/level/effects.h"
#include "game/shell/gameinfo.h"
#include "render/layer/mapscene.h"
#include "render/layer/subobject.h"

// Decides whether the floe still carries a hero and how the floe leans. PolarInitScene clears the
// tilt and picks out the scene pieces that PolarUpdateScene and TestPolarHeroMelted work on, so it
// has to run before both. PolarUpdateScene finds a weight centre, eases PolarTiltX and PolarTiltZ
// toward it and copies them to MapSceneRot. The off-ice test goes from TestPolarHeroMelted to the
// contours' edges, answers 1 for on the ice and sends a hero that is off it into
// POLAR_ACT_OFF_ICE.
OVL_MODE(polar) int32_t PolarClock;
OVL_MODE(polar) int32_t PolarRoundState;
OVL_MODE(polar) int32_t PolarAnimFlag;
OVL_MODE(polar) int32_t PolarUpdateWord;
OVL_MODE(polar) int32_t PolarIceRadius = 1624;
OVL_MODE(polar) int32_t PolarArenaRadius2 = 0x400000;
OVL_MODE(polar) LongVector PolarCentre;
OVL_MODE(polar) int32_t PolarHeroMass[4];
OVL_MODE(polar) int32_t PolarTiltX, PolarTiltZ;
OVL_MODE(polar) SubObject *PolarSceneA, *PolarSceneB;
OVL_MODE(polar) int32_t PolarSceneTimer;
// The wobble's state: the angle of its lean, the phase that swings this angle, the size of the
// lean and the phase's step.
OVL_MODE(polar) int32_t PolarSceneWord0, PolarSceneWord1, PolarSceneWord2 = 256, PolarSceneWord3 = 16;
OVL_MODE(polar) SubObject *PolarIceObjects[POLAR_ICE_OBJECTS];
OVL_MODE(polar) int32_t PolarIceObjectCount;
OVL_MODE(polar) NasObject *PolarBeamOwner;
OVL_MODE(polar) NasObject *BombMaster;
OVL_MODE(polar) NasObject *PolarBears;
OVL_MODE(polar) SubObject *bossmapsub;
OVL_MODE(polar) NasObject *polarbossnas;
OVL_MODE(polar) NasObject *PolarMissiles[4];
OVL_MODE(polar) int32_t PolarShadowState[4];
OVL_MODE(polar) int32_t PolarEffectKind;
OVL_MODE(polar) PolarMeltSector *PolarMeltSectors;
OVL_MODE(polar) PolarHooksRecord PolarHooks;

namespace {

constexpr int32_t MELT_FULL = 114; // a notch's picture counter from which its holes count
constexpr uint32_t SUB_FLAG_TILTED = 0x20;

int32_t sign12(int32_t a)
{
    a &= 4095;
    return a >= 2048 ? a - 4096 : a;
}

int64_t in_play_mass(const HeroSlot &h)
{
    return h.motion ? h.motion->mass : 0;
}

bool in_play(const HeroSlot &h)
{
    return h.model_engine && !(h.status & (HERO_OUT | HERO_NOT_PLAYED | HERO_GONE));
}

int32_t clamp32(int64_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : (int32_t)v; }

int64_t clamp64(int64_t v)
{
    constexpr int64_t LIMIT = (int64_t)1 << 40;
    return v < -LIMIT ? -LIMIT : v > LIMIT ? LIMIT : v;
}

// The floe's weight centre of the heroes (level 18 outside the crystal challenge).
void weight_centre(int32_t *cx, int32_t *cz)
{
    // The heroes' sums are divided by 1024, four masses of 256, however many are in play, so a
    // lone hero of that mass at 1000 gives 250. With the walrus the divisor is 256 x 5 = 1280.
    int64_t sx = 0, sz = 0;
    for (int32_t i = 0; i < 4; i++) {
        const HeroSlot &h = Heroes[i];
        if (!in_play(h))
            continue;
        sx += (int64_t)h.model_engine->position.x * in_play_mass(h);
        sz += (int64_t)h.model_engine->position.z * in_play_mass(h);
    }
    // The walrus on the floe weighs in too (1024 to a hero's mass of some 256).
    const WalrusRecord *w = polar_walrus();
    if (w && PolarProximity->first_engine &&
        (w->state == WALRUS_ON_FLOE || w->state == WALRUS_SLIDING || w->state == WALRUS_DIVING)) {
        const LongVector &p = PolarProximity->first_engine->position;
        *cx = clamp32(((sx + (int64_t)p.x * 1024) >> 8) / 5, INT32_MIN, INT32_MAX);
        *cz = clamp32(((sz + (int64_t)p.z * 1024) >> 8) / 5, INT32_MIN, INT32_MAX);
        return;
    }
    *cx = clamp32(sx >> 10, INT32_MIN, INT32_MAX);
    *cz = clamp32(sz >> 10, INT32_MIN, INT32_MAX);
}

// The boss level's centre: hero 0 (and with teams hero 1) weighed against the grounded bears.
// Every bear standing at height 0 counts once; one with its object record (a thrown bear's
// HulkrimRecord, extension 0x10000000) adds its position, and a non-zero impact weight in it
// scales both sums by w / 64 and fades (w x 200 >> 8).
void boss_centre(int32_t *cx, int32_t *cz)
{
    int64_t sx = 0, sz = 0;
    for (int32_t i = 0; i < (GameInfoState.Teams ? 2 : 1); i++)
        if (in_play(Heroes[i])) {
            sx += Heroes[i].model_engine->position.x;
            sz += Heroes[i].model_engine->position.z;
        }
    // The division is by count + 1, the 1 standing for the heroes, so an empty list still divides
    // by 1. A hero at 900 and two grounded bears with records at 300 and 0 give 1200 / 3 = 400.
    int32_t count = 0;
    for (NasObject *o = PolarBears; o && count < 1 << 20; o = o->group_next) {
        const EngineRecord *e = o->first_engine;
        if (!e || e->position.y != 0)
            continue;
        if (FindExtension(o, POLAR_EFFECT_EXT_TYPE)) {
            sx += e->position.x;
            sz += e->position.z;
            // Records of other layouts use the same extension type, so the update function has to
            // tell whether the cast holds.
            HulkrimRecord *h = o->update == PlotHulkrim ? (HulkrimRecord *)FindExtension(o, POLAR_EFFECT_EXT_TYPE) : nullptr;
            if (h && h->impact) {
                // The sums within 2^40 and the weight within 2^20, so the products stay in 64 bits.
                const int64_t w = h->impact < -(1 << 20) ? -(1 << 20) : h->impact > (1 << 20) ? (1 << 20) : h->impact;
                // This scales what has been summed so far, so the list's order matters: bears
                // further on are added unscaled. A weight of 128 doubles the sums and then fades
                // to 100 and 78.
                sx = clamp64((clamp64(sx) * w) >> 6);
                sz = clamp64((clamp64(sz) * w) >> 6);
                h->impact = (int32_t)(((int64_t)h->impact * 200) >> 8);
            }
        }
        count++;
    }
    *cx = clamp32(sx / (count + 1), INT32_MIN, INT32_MAX);
    *cz = clamp32(sz / (count + 1), INT32_MIN, INT32_MAX);
}

// The lean's angle swings up to 3072 either way, 3/4 of the sine's 4096. The phase steps by 16 or
// 32, both divisors of 4096, so from 0 it meets 0 again exactly, after 256 or 128 frames, and a
// new step and sign are drawn.
void wobble()
{
    const int32_t a = PolarSceneWord2;
    const int32_t tx = (int32_t)(((int64_t)a * table_sin(PolarSceneWord0)) >> 12);
    const int32_t tz = (int32_t)(((int64_t)a * table_cos(PolarSceneWord0)) >> 12);
    PolarSceneWord0 = (table_sin(PolarSceneWord1) * 3) >> 2;
    PolarSceneWord1 = (PolarSceneWord1 + PolarSceneWord3) & 4095;
    if (PolarSceneWord1 == 0) {
        PolarSceneWord2 = 256;
        PolarSceneWord3 = Random(4) < 2 ? 16 : 32;
        if (Random(2) == 1)
            PolarSceneWord3 = -PolarSceneWord3;
    }
    // PolarUpdateScene has just written the floe's own tilt here, so the quarter step starts from
    // that each time: with the tilt at 0, a full lean of 256 shows as 64.
    MapSceneRot.x = (int16_t)polar_tilt_step(MapSceneRot.x, tx);
    MapSceneRot.z = (int16_t)polar_tilt_step(MapSceneRot.z, tz);
}

} // namespace

int32_t polar_level() { return GameInfoState.LevelNumber; }
int32_t polar_crystal() { return (GameInfoState.GameKind & 0x80) != 0; }
int32_t polar_relic() { return (GameInfoState.GameKind & KIND_RELIC) != 0; }

PolarHeroExt *polar_hero_ext(int32_t hero)
{
    if (hero < 0 || hero > 3 || !Heroes[hero].object)
        return nullptr;
    return (PolarHeroExt *)FindExtension(Heroes[hero].object, POLAR_HERO_EXT_TYPE);
}

PolarBotExt *polar_bot_ext(int32_t hero)
{
    if (hero < 0 || hero > 3 || !Heroes[hero].object)
        return nullptr;
    return (PolarBotExt *)FindExtension(Heroes[hero].object, POLAR_BOT_EXT_TYPE);
}

int32_t polar_character(int32_t hero)
{
    if (hero < 0 || hero > 3)
        return 0;
    const int32_t c = extra_call_like(hero, Heroes[hero].character);
    return c >= 1 && c <= 8 ? c : 0;
}

// Goes a quarter of the remaining way: 100 toward 0 gives 75. The shift rounds down, so from below
// the target is reached, while from above the angle can stay up to 3 over it.
int32_t polar_tilt_step(int32_t angle, int32_t target) { return angle - (sign12(angle - target) >> 2); }

// A point exactly on the edge counts as inside. With theta 0 the sine is 0 and the test is just px
// < ex, so x = 90 is outside an edge at 100.
int32_t polar_edge_outside(int32_t px, int32_t pz, int32_t ex, int32_t ez, int32_t theta)
{
    const int64_t across = (((int64_t)px - ex) * table_cos(-theta)) >> 12;
    const int64_t along = (((int64_t)pz - ez) * table_sin(-theta)) >> 12;
    return across < along;
}

// A point is in when no edge has it outside, so a contour has to be convex. MapZoneEdge with index
// -1 gives the number of edges.
static int32_t inside_contour(const LongVector *point, int32_t contour)
{
    MapZoneEdgeRecord e{};
    const int32_t count = MapZoneEdge(contour, -1, nullptr);
    for (int32_t i = 0; i < count; i++) {
        MapZoneEdge(contour, i, &e);
        if (polar_edge_outside(point->x, point->z, e.x, e.z, e.direction))
            return 0;
    }
    // A contour the scene doesn't have (damaged or missing data) leaves the floe whole.
    return 1;
}

// Returns 0 only when the point is outside all the edges, which CheckMelted reads as lying in the
// hole; one edge with the point inside is enough for 1. The zone is stored once and turned to the
// point's sixteenth of the circle: angle 500 gives (500 + 131) & 0xF00 = 512.
int32_t IsPtInALLZone(const LongVector *point, int32_t zone)
{
    const int32_t f = (get_angle(point->x, point->z) + 131) & 0xF00;
    const int32_t c = table_cos(f), s = table_sin(f);
    MapZoneEdgeRecord e{};
    const int32_t count = MapZoneEdge(zone, -1, nullptr);
    if (count <= 0)
        return 1;
    for (int32_t i = 0; i < count; i++) {
        MapZoneEdge(zone, i, &e);
        const int32_t x = (int32_t)(((int64_t)c * e.x + (int64_t)s * e.z) >> 12);
        const int32_t z = (int32_t)((-(int64_t)s * e.x + (int64_t)c * e.z) >> 12);
        // The edge's direction turns with its point (a turn of f takes f off it).
        if (!polar_edge_outside(point->x, point->z, x, z, e.direction - f))
            return 1;
    }
    return 0;
}

int32_t CheckMelted(const LongVector *point, int32_t contour)
{
    if (!point)
        return 0;
    if (polar_level() == POLAR_LEVEL_MELT && PolarMeltSectors) {
        // 3971 is 4096 - 125, so the sector borders match those in IsPtInALLZone while the index
        // runs one behind its turn: angle 500 gives k = 1 here and a turn of 2 x 256 there.
        const int32_t k = ((get_angle(point->x, point->z) + 3971) >> 8) & 15;
        const PolarMeltSector &m = PolarMeltSectors[k];
        const int32_t full = m.counter >= MELT_FULL;
        // Form 1 swaps the contour for contour 1. Form 3 has the hole of zone 2, form 2 that of
        // zone 3 and form 4 both; a point outside the holes still goes through the contour test.
        if (m.form == 1)
            contour = 1;
        else if (full && (m.form == 3 || m.form == 4) && !IsPtInALLZone(point, 2))
            return 0;
        else if (full && (m.form == 2 || m.form == 4) && !IsPtInALLZone(point, 3))
            return 0;
    }
    return inside_contour(point, contour);
}

// The 0 is the callers' own answer for off the ice. A hero already in the action isn't sent again,
// which would start its fall over.
static int32_t send_off(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (h.action != POLAR_ACT_OFF_ICE && !(h.status & HERO_WINNER))
        SetHeroAction(hero, POLAR_ACT_OFF_ICE);
    return 0;
}

int32_t TestPolarHeroMelted(int32_t hero)
{
    PolarHeroExt *x = polar_hero_ext(hero);
    HeroSlot &h = Heroes[hero];
    if (!x || !h.model_engine)
        return 0;
    const LongVector *p = &h.model_engine->position;
    if (polar_level() != POLAR_LEVEL_BOSS) {
        if (CheckMelted(p, 0))
            return 1;
        return send_off(hero);
    }
    if (!bossmapsub)
        return 1;
    const int32_t frame = bossmapsub->frame;
    // Frames 0x2008 to 0x200A pick contours 1 to 3, and here being inside means off the ice.
    // offIce goes up before the action is set because SetPolarHeroOffice reads it and then rules
    // out the climb back.
    if (frame >= 0x2008 && frame <= 0x200A && inside_contour(p, frame - 0x2007) && !(h.status & HERO_WINNER)) {
        x->offIce = 1;
        SetHeroAction(hero, POLAR_ACT_OFF_ICE);
    }
    // The floe is taken away by hiding its piece: a hidden piece holds no hero.
    if (!(bossmapsub->flags & SUB_VISIBLE)) {
        x->offIce = 1;
        return send_off(hero);
    }
    if (inside_contour(p, 0)) {
        x->offIce = 0;
        return 1;
    }
    return send_off(hero);
}

void ResetMass(int32_t hero)
{
    if (hero < 0 || hero > 3 || !Heroes[hero].motion)
        return;
    const PolarHeroExt *x = polar_hero_ext(hero);
    int32_t m = PolarCharacterMass[polar_character(hero)];
    if (x && x->onFoot)
        m -= POLAR_ON_FOOT_MASS;
    Heroes[hero].motion->mass = (int16_t)m;
}

void PolarInitScene()
{
    PolarTiltX = 0;
    PolarTiltZ = 0;
    MapSceneRot = {0, 0, 0, 0};
    PolarSceneA = nullptr;
    PolarSceneB = nullptr;
    bossmapsub = nullptr;
    for (int32_t i = 0; i < 4; i++)
        if (Heroes[i].model_engine)
            Heroes[i].model_engine->flags |= ENG_MAP_FRAME;
    if (!MapScene || !MapScene->subs)
        return;
    const int32_t level = polar_level();
    for (int32_t i = 0; i < MapScene->sub_count; i++) {
        SubObject *s = &MapScene->subs[i];
        if (!(s->flags & SUB_VISIBLE) || !s->model)
            continue;
        if (level == POLAR_LEVEL_TILT) {
            if (s->frame == 0x5001 || s->frame == 0x5004)
                s->flags |= SUB_FLAG_TILTED;
            if (polar_crystal() && s->frame == 0x5003)
                PolarSceneB = s;
            if (polar_crystal() && s->frame == 0x5005)
                PolarSceneA = s;
        } else if (level == POLAR_LEVEL_BOSS && s->frame == 0x5003) {
            bossmapsub = s;
            s->flags |= SUB_FLAG_TILTED;
        }
    }
}

void PolarUpdateScene()
{
    // This and the timer run before the pause test, so they go on while the game is paused.
    if (PolarSceneA) {
        PolarSceneA->rs.angles.y = (int16_t)((PolarSceneA->rs.angles.y + 6) & 4095);
        PolarSceneA->rs.dirty = 1;
    }
    if (PolarSceneB)
        PolarSceneTimer = (PolarSceneTimer + 32) & 4095;
    if (GameInfoState.PauseBits & 0xFDFFFFFF)
        return;
    const int32_t level = polar_level();
    if (level != POLAR_LEVEL_TILT && level != POLAR_LEVEL_BOSS) {
        MapSceneRot.x = 0;
        MapSceneRot.z = 0;
        return;
    }
    int32_t cx = 0, cz = 0;
    if (level == POLAR_LEVEL_BOSS)
        boss_centre(&cx, &cz);
    else if (!polar_crystal())
        weight_centre(&cx, &cz);
    // The centre's x leans the floe about z, and its z about x with the sign turned. A centre of
    // 250 aims at 16 and takes the tilt from 0 to 4, then 7; the limits are 128 about z and 64
    // about x. In the crystal challenge the centre stays 0, so this part eases back to level.
    PolarTiltZ = polar_tilt_step(PolarTiltZ, cx / 15);
    PolarTiltX = polar_tilt_step(PolarTiltX, -(cz / 16));
    PolarTiltZ = clamp32(PolarTiltZ, -128, 128);
    PolarTiltX = clamp32(PolarTiltX, -64, 64);
    MapSceneRot.x = (int16_t)PolarTiltX;
    MapSceneRot.y = 0;
    MapSceneRot.z = (int16_t)PolarTiltZ;
    if (level == POLAR_LEVEL_TILT && polar_crystal())
        wobble();
}
