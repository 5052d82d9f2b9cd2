// The gem mode's round: the mode state, the set-up of a round (InitialiseDINO), the step
// before the objects (UpdateDINO), the goal's pendulum swing and the scoring of the gems that
// touch it, the crystal challenge's coloured targets and the box test of the goal.
#include <cstdio>
#include <cstdlib>

#include <initializer_list>

#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/front/panel/panel.h"
#include "game/front/panel/panelclock.h"
#include "game/hero/herohooks.h"
#include "render/layer/navigate.h"
#include "game/modes/gem/dino.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/objects/collide.h"
#include "game/level/effects.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "render/layer/mapscene.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

#include "game/modes/gem/gem_premap.inc"

// Runs a round on state that InitialiseDINO resets and UpdateDINO advances. Each update first
// swings the goal and scores the flying gems that touch it, then moves the crystal challenge's
// targets on, so scoring sees the colours left by the update before. The goal and target pointers
// borrow pieces of MapScene, found by frame, and stay null when no piece matches. Several names
// mislead: DinoScoreFlag is the swing's phase, DinoScoreB the goal's angle, and DinoTargetTimer
// and DinoScoreTimer are colour indices from 0 to 2.
OVL_MODE(dino) NasObject *DinoGem0;
OVL_MODE(dino) NasObject *DinoGem1;
OVL_MODE(dino) NasObject *DinoGem2;
OVL_MODE(dino) NasObject *DinoGems[DINO_GEMS];
OVL_MODE(dino) SubObject *DinoGoal;
OVL_MODE(dino) uint16_t DinoScoreFlag;
OVL_MODE(dino) uint16_t DinoScoreB;
OVL_MODE(dino) int32_t DinoScoreDelay;
OVL_MODE(dino) SubObject *DinoTargetA;
OVL_MODE(dino) SubObject *DinoTargetB;
OVL_MODE(dino) SubObject *DinoTargetC;
OVL_MODE(dino) SubObject *DinoTargetObjs[3];
OVL_MODE(dino) SubObject *DinoTargetObjsB[3];
OVL_MODE(dino) int32_t DinoTargetTimer;
OVL_MODE(dino) int32_t DinoScoreTimer;
OVL_MODE(dino) int32_t DinoTargetFlag;
OVL_MODE(dino) int32_t DinoTargetDelay;
OVL_MODE(dino) int32_t DinoTargetStep;
OVL_MODE(dino) SubObject *DinoTargetD;
OVL_MODE(dino) SubObject *DinoTargetE;
OVL_MODE(dino) int32_t DinoTargetSize[3];
OVL_MODE(dino) int32_t DinoLightSize[3];
OVL_MODE(dino) int32_t DinoGemTimer;

namespace {

constexpr int32_t VOLUME = 4096, PITCH = 7680;
constexpr int32_t CLOCK_FLAGS = 0x81C0;
constexpr uint32_t PANEL_TEAM = 0x2000; // flag 0x20 of the panel's second byte
constexpr uint16_t EXIT_OVER = 0x801;
constexpr int32_t SFX_TARGET_SOON = 1743, SFX_SWING = 1727, SFX_GOAL = 1713, SFX_BIG_GOAL = 1714;
// Indexed by gem value; 0 means that the value has no sound of its own.
constexpr int32_t SFX_BY_VALUE[6] = {0, 1723, 1724, 1725, 0, 1726};
constexpr int32_t SFX_BY_COLOUR[3] = {1724, 1725, 1726};
// Runs parallel to SFX_BY_COLOUR, and both share the colour index of the target arrays: colour 1
// is worth 3 and plays 1725.
constexpr int32_t COLOUR_VALUES[3] = {2, 3, 5};
constexpr int32_t REACH = 384, REACH_WIDE = 512, PUSH_EXTRA = 8;

void sfx(int32_t n) { PlaySfx(n, nullptr, nullptr, VOLUME, PITCH, 0); }

uint16_t round_time()
{
    if (!dino_relic())
        return 0x130;
    return dino_teams() ? 0x45 : 0x100;
}

// The record behind an object, added when it has none yet (a replay keeps the heroes').
template <typename T> T *own_ext(NasObject *o, uint32_t type)
{
    if (!o)
        return nullptr;
    // A record found here comes back with its old contents, which is why init_hero writes the
    // fields again on every start of a round.
    if (NasExtension *e = FindExtension(o, type))
        return (T *)e;
    return (T *)AddExt(o, sizeof(T), type);
}

void init_hero(int32_t h)
{
    HeroSlot &hero = Heroes[h];
    if (!hero.object || !hero.model_engine)
        return;
    if (DinoBot *b = own_ext<DinoBot>(hero.object, DINO_BOT_EXT)) {
        b->think = nullptr;
        b->own = b->target = {0, 0, 0};
        b->target_gem = -1;
        b->nearest_hero = -1;
        b->aim = 8;
        b->flee_direction = 0;
        b->plan = DINO_PLAN_NONE;
        b->plan_time = 0;
    }
    if (DinoHero *d = own_ext<DinoHero>(hero.object, DINO_OWN_EXT)) {
        d->daze = 30;
        d->dash_cooldown = 0;
        d->carrying = 0;
        d->gem = nullptr;
        d->footstep = 0;
    }
    // A map may put its start points anywhere in 32 bits: a hero starts on the arena.
    dino_bring_into_arena(h);
    if (HeroMotion *m = hero.motion) {
        m->x_step_up = m->x_step_down = 6;
        m->z_step_up = m->z_step_down = 6;
        m->mass = 256;
        m->x_velocity = m->z_velocity = m->x_target = m->z_target = 0;
        const LongVector &p = hero.model_engine->position;
        // Taken after dino_bring_into_arena, so the angle belongs to the hero's final start point:
        // it is the direction of that point as seen from the origin.
        m->direction = (uint16_t)(get_angle(p.x, p.z) & 4095);
        m->facing_target = m->direction;
    }
    int16_t score = 0;
    // The relic challenge counts down, so its scores start above zero and score_gem subtracts from
    // them.
    if (dino_relic())
        score = GameInfoState.CpuPlayers[h] ? 15 : 20;
    hero.score = hero.shown_score = score;
    SetHeroAction(h, DINO_ACT_IDLE);
}

NasObject *make_gem(int32_t x, int32_t z, int32_t state, uint16_t frame)
{
    NasObject *o = CreateNAS(x, -64, z, DINO_GEM_TYPE, NAS_CREATE_DEFAULT);
    if (!o)
        return nullptr;
    // Frame 0 means that the gem keeps the frame it was created with.
    if (frame && o->first_engine && o->first_engine->first_sub)
        o->first_engine->first_sub->frame = frame;
    dino_gem_set_state(o, state);
    return o;
}

// Places the swinging goal and turns it (b about its vertical axis, 2b about its long one).
void place_goal(uint16_t b)
{
    // The sine table is scaled to 4096, so the goal moves on a circle of radius 4096 * 11 / 16 =
    // 2816 around the origin; angle 0 puts it at x 0, z 2816.
    DinoGoal->x = table_sin(b) * 11 / 16;
    DinoGoal->z = table_cos(b) * 11 / 16;
    DinoGoal->rs.angles = {0, (int16_t)b, (int16_t)((2 * b) & 4095), 0};
    DinoGoal->rs.order = ROT_YXZ;
    DinoGoal->rs.dirty = 1;
}

void reflect_off(DinoGem *g, NasObject *o, int32_t facing)
{
    EngineRecord *e = o->first_engine;
    const int32_t speed = mode_xz_distance(g->vx, g->vz);
    const int32_t in = get_angle(g->vx, g->vz);
    // Mirrors the heading about the goal's facing. With facing 0, a gem heading 512 leaves at
    // 1536: its x speed is kept and its z speed reversed. The mask brings negative sums back into
    // 0 to 4095.
    const int32_t out = (2 * facing - in + 2048) & 4095;
    g->vx = table_sin(out) * speed >> 12;
    g->vz = table_cos(out) * speed >> 12;
    e->position.x += g->vx;
    e->position.z += g->vz;
    e->rs.angles.y = (int16_t)out;
    e->rs.dirty = 1;
}

void add_score(int32_t h, int32_t delta)
{
    HeroSlot &hero = Heroes[h];
    int32_t s = hero.score + delta;
    // The floor at 0 lets a large gem finish a countdown: 3 points less 5 gives 0, which the relic
    // rule accepts as the end.
    if (s < 0)
        s = 0;
    hero.score = (int16_t)s;
}

// Accepts the current colour and also the one in DinoScoreTimer, which stays at the previous
// colour for a while after a change. Returns the colour index, or -1 when the value matches
// neither.
int32_t colour_counts(int32_t value)
{
    for (int32_t c : {DinoTargetTimer, DinoScoreTimer})
        if (c >= 0 && c < 3 && COLOUR_VALUES[c] == value)
            return c;
    return -1;
}

void score_gem(NasObject *o, DinoGem *g)
{
    // Set before the holder is checked, so a gem without a valid holder bounces off too.
    // DinoScoreGems passes over the gem while this is above 0, which keeps one touch from scoring
    // repeatedly.
    g->no_score = 20;
    reflect_off(g, o, DinoGoal->rs.angles.y & 4095);
    const int32_t h = g->holder;
    if (h < 0 || h > 3)
        return;
    const int32_t v = g->value;
    sfx(SFX_GOAL);
    if (dino_crystal()) {
        // Only a person has to match a lit colour; a computer player scores with any gem. A
        // person's gem of the wrong colour has already bounced but earns nothing.
        if (!GameInfoState.CpuPlayers[h]) {
            const int32_t c = colour_counts(v);
            if (c < 0)
                return;
            sfx(SFX_BY_COLOUR[c]);
        }
        add_score(h, v);
    } else if (dino_relic()) {
        add_score(h, -v);
        const int32_t p = Heroes[h].partner;
        // Once the holder's own score is 0, the gem also counts for the partner. The test follows
        // the deduction, so a gem worth 5 that takes the holder from 3 to 0 takes its full 5 off
        // the partner as well.
        if (dino_teams() && Heroes[h].score == 0 && p >= 0 && p < 4)
            add_score(p, -v);
    } else {
        add_score(h, v);
    }
    if (v >= 1 && v <= 5 && SFX_BY_VALUE[v])
        sfx(SFX_BY_VALUE[v]);
    if (v == 5)
        sfx(SFX_BIG_GOAL);
}

void pulse(SubObject *s, int32_t size)
{
    if (!s)
        return;
    // The cue runs against the size: size 4096 or more gives 0, size 1536 gives 2560 and size 0
    // gives 4096, fully faded.
    s->cue = (int16_t)(4096 - (size > 4096 ? 4096 : size));
}

} // namespace

int32_t dino_crystal() { return (GameInfoState.GameKind & DINO_CRYSTAL) != 0; }
int32_t dino_relic() { return (GameInfoState.GameKind & DINO_RELIC) != 0; }
int32_t dino_teams() { return GameInfoState.Teams != 0; }

int32_t dino_zone_value(const LongVector *point)
{
    // Tested from the highest value down, so a point in overlapping zones gets the best one;
    // outside all three it is worth 1.
    if (PointInZone(point, DinoZoneFive))
        return 5;
    if (PointInZone(point, DinoZoneThree))
        return 3;
    if (PointInZone(point, DinoZoneTwo))
        return 2;
    return 1;
}

// Serves as both the Init and the ReInit hook, so anything that must not carry over into the next
// round has to be reset here.
void InitialiseDINO()
{
    Init_Clock(320, 40, 0);
    InitSharedScoreIcons();
    if (dino_teams())
        PanelCtrl |= PANEL_TEAM;
    Set_Clock(round_time(), CLOCK_FLAGS);
    World_floor_level = -16;
    DinoFindTargets();
    DinoScoreFlag = 0;
    DinoScoreB = 0;
    DinoScoreDelay = 0;
    // A delay of 0 makes the first DinoUpdateTargets call choose a colour at once, as the
    // countdown drops below 0 there.
    DinoTargetTimer = DinoScoreTimer = DinoTargetFlag = DinoTargetDelay = DinoTargetStep = 0;
    DinoGemTimer = 0;
    for (int32_t k = 0; k < 3; k++)
        DinoTargetSize[k] = DinoLightSize[k] = 0;

    for (int32_t h = 0; h < 4; h++)
        if (NasObject *o = CreateNAS(0, 0, 0, DINO_SCRATCH_TYPE, NAS_CREATE_DEFAULT))
            dino_object_hero(o) = h;
    for (int32_t h = 0; h < 4; h++)
        init_hero(h);

    DinoGem0 = make_gem(1024, 0, GEM_APPEARING, 0);
    DinoGem1 = make_gem(-1024, 0, GEM_APPEARING, DinoGemFrames[1]);
    // The third gem is created now but waits until UpdateDINO sets it appearing.
    DinoGem2 = make_gem(0, 512, GEM_WAITING, DinoGemFrames[2]);
    DinoGems[0] = DinoGem0;
    DinoGems[1] = DinoGem1;
    DinoGems[2] = DinoGem2;
}

void UpdateDINO()
{
    DinoScoreGems();
    DinoUpdateTargets();
    for (int32_t h = 0; h < 4; h++)
        if (DinoHero *d = dino_hero(h))
            if (d->dash_cooldown > 0)
                d->dash_cooldown--;
    // The counter moves only while no pause bit is set, and the test for equality makes the third
    // gem appear once per round.
    if (GameInfoState.PauseBits == 0 && ++DinoGemTimer == DINO_THIRD_GEM_AT && DinoGem2)
        dino_gem_set_state(DinoGem2, GEM_APPEARING);
}

void DinoFindTargets()
{
    // Everything is cleared before the scene is checked, so an early return leaves null pointers
    // rather than pieces of an earlier scene.
    DinoGoal = nullptr;
    DinoTargetA = DinoTargetB = DinoTargetC = nullptr;
    for (int32_t k = 0; k < 3; k++)
        DinoTargetObjs[k] = DinoTargetObjsB[k] = nullptr;
    DinoTargetD = DinoTargetE = nullptr;
    if (!MapScene || !MapScene->subs)
        return;
    const bool crystal = dino_crystal();
    for (int32_t i = 0; i < MapScene->sub_count; i++) {
        SubObject *s = &MapScene->subs[i];
        if (s->frame == DinoGoalFrame) {
            // The first piece with the frame is kept; later ones are ignored, as with the targets
            // and lights below.
            if (!DinoGoal)
                DinoGoal = s;
            if (crystal)
                std::printf("found target\n");
            continue;
        }
        if (!crystal)
            continue;
        for (int32_t k = 0; k < 3; k++) {
            if (s->frame == DinoTargetFrames[k] && !DinoTargetObjs[k]) {
                DinoTargetObjs[k] = s;
                std::printf("found target\n");
            }
            if (s->frame == DinoLightFrames[k] && !DinoTargetObjsB[k]) {
                DinoTargetObjsB[k] = s;
                std::printf("%d\n", (int)(k + 1));
            }
        }
    }
    DinoTargetA = DinoTargetObjs[0];
    DinoTargetB = DinoTargetObjs[1];
    DinoTargetC = DinoTargetObjs[2];
}

void DinoUpdateTargets()
{
    if (!dino_crystal())
        return;
    // The warning sounds 15 updates before the change: the delay has to go from 15 to -1, and the
    // change falls in the update that takes it there.
    if (DinoTargetDelay == 15)
        sfx(SFX_TARGET_SOON);
    if (--DinoTargetDelay < 0) {
        DinoTargetDelay = 180;
        DinoTargetFlag = 30;
        // The old colour is saved before the new one is chosen, so gems already in flight for it
        // can still score until DinoTargetFlag runs out.
        DinoScoreTimer = DinoTargetTimer;
        int32_t c = Random(3);
        // Never picks the same colour twice running: a repeat moves on to the next, and a repeated
        // 2 becomes 3 and wraps to 0.
        if (c == DinoTargetTimer)
            c++;
        if (c >= 3)
            c = 0;
        DinoTargetTimer = c;
        DinoTargetD = DinoTargetObjs[c];
        DinoTargetE = DinoTargetObjsB[c];
        DinoTargetStep = 0;
    }
    // Counts 30 down to -1, then makes both indices equal, which ends the old colour's extra time.
    // The first decrement falls in the update of the change itself.
    if (DinoTargetFlag >= 0 && --DinoTargetFlag < 0)
        DinoScoreTimer = DinoTargetTimer;
    // The absolute cosine peaks every 2048 steps of phase, about 43 updates at 48 each. At a peak
    // of 4096 the target's size is 1536 and the light's is 4096.
    const int32_t wave = std::abs(table_cos(DinoTargetStep));
    for (int32_t k = 0; k < 3; k++) {
        if (k == DinoTargetTimer) {
            DinoTargetSize[k] = wave * 3 / 8;
            DinoLightSize[k] = wave;
        } else {
            // Halving on each update lets the former colour die away smoothly to 0 instead of
            // going out at once.
            DinoTargetSize[k] /= 2;
            DinoLightSize[k] /= 2;
        }
        pulse(DinoTargetObjs[k], DinoTargetSize[k]);
        pulse(DinoTargetObjsB[k], DinoLightSize[k]);
    }
    DinoTargetStep += 48;
}

void DinoScoreGems()
{
    if (!DinoGoal || (GameInfoState.ExitFlags & EXIT_OVER))
        return;
    if (DinoScoreDelay > 0)
        DinoScoreDelay--;
    // Placed with the angle worked out in the previous update; the touch tests below use the goal
    // as it stands here.
    place_goal(DinoScoreB);
    // Swings between 768 and -768, the latter stored as 3328 by the mask. The phase grows by 12
    // per update, so a full swing takes about 341 updates.
    const uint16_t b = (uint16_t)((table_cos(DinoScoreFlag) * 3 / 16) & 4095);
    DinoScoreB = b;
    // True within 8 units of either end of the swing, which lasts some 16 updates. The delay of 90
    // therefore gives one sound per end and has run out before the other end is reached.
    if (DinoScoreDelay == 0 && ((b >= 760 && b <= 768) || (b >= 3328 && b <= 3336))) {
        sfx(SFX_SWING);
        DinoScoreDelay = 90;
    }
    DinoScoreFlag = (uint16_t)((DinoScoreFlag + 12) & 4095);
    for (NasObject *o : DinoGems) {
        DinoGem *g = dino_gem(o);
        if (!g || g->state != GEM_FLYING || g->bounces > 1 || g->no_score > 0)
            continue;
        // A touch also moves the gem out of the goal's box.
        const LongVector at = o->first_engine->position;
        // The position is passed in as a copy because the call writes the moved position into the
        // original. A result of -1 means no touch.
        if (DinoXZBoxToSphere(DinoGoal, &at, 0, &o->first_engine->position) < 0)
            continue;
        score_gem(o, g);
    }
}

// Tests a point against the piece's first box, seen from above, as a circle of radius 384, or 512
// in mode 2. Mode 0 with an out pointer also writes the x and z that clear the box; y is left
// alone.
int32_t DinoXZBoxToSphere(SubObject *piece, const LongVector *point, int32_t mode, LongVector *out)
{
    PointList *list = piece ? sub_point_list(piece) : nullptr;
    if (!list || list->boxes < 1) {
        std::printf("No Coll box on subengine in DinoXZBoxToSphere\n");
        return 0;
    }
    // The box's six words, in the piece's own frame: x0, y1 (the bottom), z0, x1, y0 (the top),
    // z1; the heights are not looked at.
    const CollisionBox *cb = point_list_box(list, 0);
    const int64_t x0 = cb->cx, z0 = cb->cz, x1 = cb->radius, z1 = cb->spare;
    // The point in the piece's frame: its offset turned back by the piece's yaw.
    const int64_t s = table_sin(piece->rs.angles.y), c = table_cos(piece->rs.angles.y);
    const int64_t dx = (int64_t)point->x - piece->x, dz = (int64_t)point->z - piece->z;
    const int64_t x = (dx * c - dz * s) >> 12, z = (dx * s + dz * c) >> 12;
    // How far outside the box, each axis signed by its side (0 within the box's span).
    const int64_t gx = x < x0 ? x - x0 : x > x1 ? x - x1 : 0;
    const int64_t gz = z < z0 ? z - z0 : z > z1 ? z - z1 : 0;
    const int32_t gap = mode_xz_distance(gx, gz);
    const int32_t reach = mode == 2 ? REACH_WIDE : REACH;
    if (gap >= reach)
        return -1;
    if (mode == 0 && out) {
        // Out of the box by the overlap and 8 more: away from the box's nearest point, or, from
        // inside, through the nearest side.
        int64_t nx = gx, nz = gz, overlap = reach - gap;
        // Outside, a gap of 100 gives overlap 284 and push 292, ending 392 from the box. Inside,
        // where there is no gap to point the way, the smallest of four depths picks the side: at
        // depth 50 the push is 384 + 50 + 8 = 442, again ending 392 outside.
        if (!gx && !gz) {
            const int64_t in[4] = {x - x0, x1 - x, z - z0, z1 - z};
            int32_t k = 0;
            for (int32_t i = 1; i < 4; i++)
                if (in[i] < in[k])
                    k = i;
            nx = k == 0 ? -1 : k == 1 ? 1 : 0;
            nz = k == 2 ? -1 : k == 3 ? 1 : 0;
            overlap = reach + in[k];
        }
        const int32_t a = get_angle((int32_t)nx, (int32_t)nz);
        const int64_t push = overlap + PUSH_EXTRA;
        const int64_t px = (table_sin(a) * push) >> 12, pz = (table_cos(a) * push) >> 12;
        // Back into the world by the piece's yaw.
        out->x = (int32_t)(point->x + ((px * c + pz * s) >> 12));
        out->z = (int32_t)(point->z + ((pz * c - px * s) >> 12));
    }
    // Measured from the box's centre to the point before any push, so a touch gives 0 or more and
    // cannot be confused with the -1 of a miss.
    return mode_xz_distance(x - (x0 + x1) / 2, z - (z0 + z1) / 2);
}
