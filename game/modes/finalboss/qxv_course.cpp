// The flight's course, built from the map scene's pieces: drifting rocks and scenery, orbiting
// asteroids and big mines, spinners and the end marker. Its records, its per-frame update
// (visibility, fade-in, drift, spin, orbit), the damage of what the heroes strike and of the
// lasers on the asteroids, and the end marker's exit sequence that switches to the ball phase.
#include <cstdio>
#include <cstdlib>

#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/hero/herohooks.h"
#include "game/level/levelfx.h"
#include "game/load/dbase.h"
#include "game/modes/finalboss/k7z.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "game/shell/process.h"
#include "render/layer/mapscene.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

#include "game/modes/finalboss/finalboss_premap.inc"

// Walks the map scene's sub-objects in list order, once in QXVInitAsteroids to fill the records
// and then each frame in QXVUpdateAsteroids to move, test and show them. A piece is tied to its
// record only by its place among the pieces of its group, so both walks must skip and count alike,
// and init has to run first. Hits mark the record: a struck asteroid is hidden, a struck spinner
// swings aside. The end marker runs exit_step, which counts QXVAsteroidTimer down until the level
// switches.
OVL_MODE(k7z) QXVAsteroid QXVAsteroids[QXV_ASTEROIDS];
OVL_MODE(k7z) QXVMine QXVMines[QXV_MINES];
OVL_MODE(k7z) int32_t QXVAsteroidCount, QXVMineCount;

namespace {

// The 4096 units between the two are the fade-in band, matching the range of the depth cue, 0 to
// 4095.
constexpr int32_t AHEAD = 24576, FADE_FROM = 20480;
constexpr uint32_t CHEAT_ARMED = 0x80000000u;
const int16_t CrashSfx[4] = {651, 652, 653, 654};
const int16_t LaserSfx[6] = {700, 701, 702, 703, 704, 705};

bool orbiting(int32_t kind) { return kind == 5 || kind == 8; }
bool spinner(int32_t kind) { return kind == 6 || kind == 9 || kind == 10; }

void show_sub(SubObject *s, bool shown)
{
    if (shown)
        s->flags |= SUB_VISIBLE;
    else
        s->flags &= ~SUB_VISIBLE;
}

int64_t dist_sq(const SubObject *s, const LongVector &p)
{
    const int64_t dx = (int64_t)s->x - p.x, dy = (int64_t)s->y - p.y, dz = (int64_t)s->z - p.z;
    return dx * dx + dy * dy + dz * dz;
}

bool no_harm() { return (GameInfoState.CheatFlags & K7Z_NO_HARM) != 0; }
// The big pieces need both bits before they spare a hero, and then they are passed over with no
// burst or mark. For small asteroids and spinners K7Z_NO_HARM alone is enough, and it stops only
// the damage.
bool armed_no_harm() { return (GameInfoState.CheatFlags & (CHEAT_ARMED | K7Z_NO_HARM)) == (CHEAT_ARMED | K7Z_NO_HARM); }

// A hero the course can strike: hero 0, and hero 1 in team play, neither out nor a winner.
bool strikable(int32_t k) { return Heroes[k].model_engine && !(Heroes[k].status & (HERO_OUT | HERO_WINNER)); }

// A hero still in QXV_ACT_HIT is left alone, so staying in contact over several frames doesn't
// drain health on each of them.
void harm(int32_t k, int32_t amount)
{
    HeroSlot &h = Heroes[k];
    if (h.action == QXV_ACT_HIT)
        return;
    h.health = (int16_t)(h.health - amount < 0 ? 0 : h.health - amount);
    SetHeroAction(k, QXV_ACT_HIT);
}

void burst(const SubObject *s, int32_t kind)
{
    const LongVector at = {s->x, s->y, s->z};
    SpawnModelFx(kind, &at, &HeroModelBank[K7ZModelSet]);
}

// The first laser within reach of the piece (the squared distance below reach_sq), or null.
NasObject *laser_near(const SubObject *s, int64_t reach_sq)
{
    int32_t guard = 0;
    for (NasObject *o = QXVLasers; o && guard < 1000; o = o->group_next, guard++)
        if (o->first_engine && dist_sq(s, o->first_engine->position) < reach_sq)
            return o;
    return nullptr;
}

// The end marker seen within reach: the heroes shrink into it, the screen fades out and in,
// and the level switches to the ball phase. True once it has switched.
bool exit_step(SubObject *marker)
{
    if (marker->rs.scale.x <= 31767) {
        marker->rs.scale.x += 128;
        marker->rs.scale.y += 128;
        marker->rs.scale.z += 128;
        marker->rs.scale_on = 1;
    }
    for (int32_t k = 0; k < 2; k++)
        if (EngineRecord *e = Heroes[k].model_engine) {
            // Hero 0 comes first in the loop, so in team play hero 1 copies the scale already
            // lowered in this frame and both shrink in step. Alone, a scale of 4096 would take 86
            // frames to reach 0.
            const int32_t s = k == 1 && k7z_teams() && Heroes[0].model_engine ? Heroes[0].model_engine->rs.scale.x
                                                                                : e->rs.scale.x - 48 < 0 ? 0 : e->rs.scale.x - 48;
            e->rs.scale = {s, s, s};
            e->rs.scale_on = 1;
            e->rs.dirty = 1;
        }
    // Counts down from 60, one per frame with the marker visible: the heroes are flagged down from
    // the 30th call, the fade starts on the 61st and the switch comes on the 120th. The test for
    // exactly -1 starts the fade only once.
    QXVAsteroidTimer--;
    if (QXVAsteroidTimer == -1)
        set_fade(&ScreenFade, 256);
    if (QXVAsteroidTimer <= 30) {
        QXVHeroesDown = 1;
        QXVHeroesAlive = 0;
    }
    marker->rs.dirty = 1;
    if (QXVAsteroidTimer <= -60) {
        set_fade(&ScreenFade, -256);
        K7ZSwitchToBalls();
        return true;
    }
    return false;
}

} // namespace

void QXVInitAsteroids()
{
    printf("init asteroids\n");
    QXVAsteroidTimer = 60;
    QXVAsteroidCount = QXVMineCount = 0;
    int32_t orbiters = 0, spinners = 0, bigs = 0;
    for (int32_t n = 0; MapScene && MapScene->subs && n < MapScene->sub_count; n++) {
        SubObject *s = &MapScene->subs[n];
        const int32_t special = qxv_special(s), kind = qxv_kind(s);
        if (special == 100)
            continue;
        if (special == 99) {
            s->flags &= ~SUB_VISIBLE;
            continue;
        }
        if (kind >= 1 && kind <= 3) {
            s->rs.angles.x = (int16_t)Random(4096);
            s->rs.angles.y = (int16_t)Random(4096);
            s->rs.angles.z = (int16_t)Random(4096);
        } else if (orbiting(kind)) {
            // The difference of two draws lies between -511 and 511 and favours small tilts.
            s->rs.angles.z = (int16_t)(Random(512) - Random(512));
            orbiters++;
            // An orbiting piece beyond the array gets no record, so the update neither orbits it
            // nor tests it for hits.
            if (QXVAsteroidCount >= QXV_ASTEROIDS)
                continue;
            QXVAsteroid &a = QXVAsteroids[QXVAsteroidCount++];
            const bool big = s->frame == QXV_BIG_MINE_FRAME;
            // Keeps the scene position as the orbit's centre. The squared hit radius is 2200 *
            // 2200 for a big mine and 968 * 968 otherwise; 682 and 2048 are how far behind the
            // reference hero each is hidden. The 3 is the laser count.
            a = {s->x, s->y, s->z, Random(4096), 0, 0, 3, big, big ? 682 : 2048, big ? 4840000 : 937024};
            if (big) {
                s->rs.angles.x = (int16_t)Random(4096);
                bigs++;
            }
        } else if (spinner(kind)) {
            s->rs.angles.x = s->rs.angles.y = s->rs.angles.z = 0;
            spinners++;
            // A spinner beyond the array still turns, but QXVMineHitHero rejects its index, so it
            // strikes nobody and stops no lasers.
            if (QXVMineCount < QXV_MINES)
                QXVMines[QXVMineCount++] = {0, Random(4096), s->y, 0};
        } else if (kind == 7) {
            // The end marker starts the exit once it is seen within reach: it starts hidden.
            s->flags &= ~SUB_VISIBLE;
        }
        s->rs.dirty = 1;
    }
    printf("ark sub count %d\n", 0);
    printf("mine count %d\n", orbiters);
    printf("spin/fire count %d\n", spinners);
    printf("big mine count %d\n", bigs);
    // The orbiters counter includes pieces that got no record, which is what lets it exceed the
    // array size here.
    if (orbiters > QXV_ASTEROIDS)
        printf("mine array error!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!\n");
}

void QXVAsteroidHitHero(SubObject *s, int32_t r)
{
    if (r < 0 || r >= QXVAsteroidCount)
        return;
    QXVAsteroid &a = QXVAsteroids[r];
    const int32_t tweak = k7z_tweak();
    // There is no break after a hit, so one asteroid can strike both heroes in the same frame; the
    // hit mark hides it only later in the update.
    for (int32_t k = 0; k < (k7z_teams() ? 2 : 1); k++) {
        if (!strikable(k))
            continue;
        const int64_t d2 = dist_sq(s, Heroes[k].model_engine->position);
        if (d2 <= 0 || d2 >= a.radius_sq)
            continue;
        if (a.big) {
            if (armed_no_harm())
                continue;
            PlaySfx(CrashSfx[Random(4)], nullptr, &Heroes[k].model_engine->position, 4096, 7680, 0);
            a.hit = 1;
            burst(s, QXV_FX_BIG);
            harm(k, qxv_damage_big(tweak));
        } else {
            a.hit = 1;
            burst(s, QXV_FX_BURST);
            PlaySfx(CrashSfx[Random(4)], nullptr, &Heroes[k].model_engine->position, 4096, 7680, 0);
            if (!no_harm())
                harm(k, qxv_damage_small(tweak));
        }
    }
    // Lasers reach a big mine within 2400 and a small asteroid within 768. Only one laser is taken
    // per call, and a big mine absorbs it without being marked.
    NasObject *laser = laser_near(s, a.big ? 5760000 : 768 * 768);
    if (!laser)
        return;
    const LongVector at = laser->first_engine->position;
    SpawnModelFx(QXV_FX_LASER, &at, &HeroModelBank[K7ZModelSet]);
    KillNAS(laser);
    if (a.big) {
        PlaySfx(LaserSfx[Random(6)], nullptr, nullptr, 4096, 7680, 0);
        return;
    }
    // From 3, four lasers lower the count to -1 and the fifth destroys the asteroid.
    if (a.lasers < 0) {
        a.hit = 1;
        burst(s, QXV_FX_BURST);
        PlaySfx(CrashSfx[Random(4)], nullptr, nullptr, 4096, 7680, 0);
    } else {
        a.lasers--;
    }
}

// A spinner that was hit turns each frame toward a resting pose chosen by its model frame, by
// an eighth of the 12-bit signed difference; other frames don't turn.
void QXVTurnAsteroid(SubObject *s)
{
    int16_t *axis = nullptr;
    int32_t to = 0;
    switch (s->frame) {
    case 20483: case 20505: axis = &s->rs.angles.x; to = 1024; break;
    case 20491: axis = &s->rs.angles.x; to = 3072; break;
    case 20484: axis = &s->rs.angles.y; to = 3072; break;
    case 20492: case 20506: axis = &s->rs.angles.y; to = 1024; break;
    default: return;
    }
    // The signed difference makes the turn take the short way. From 0 toward 1024, d is -1024 and
    // the axis goes to 128, then 240; from 0 toward 3072, d is 1024 and the axis wraps down to
    // 3968. Differences under 8 divide to 0, so it settles just short of the pose.
    const int32_t d = ((*axis - to + 2048) & 0xfff) - 2048;
    *axis = (int16_t)((*axis - d / 8) & 0xfff);
    s->rs.dirty = 1;
}

// A spinner: struck when a hero's centre is in or beside its collision box.
void QXVMineHitHero(SubObject *s, int32_t i)
{
    if (i < 0 || i >= QXVMineCount)
        return;
    // A struck spinner only swings: it can't strike again and no longer stops lasers.
    if (QXVMines[i].hit) {
        QXVTurnAsteroid(s);
        return;
    }
    for (int32_t k = 0; k < (k7z_teams() ? 2 : 1); k++) {
        // Only -1 means no contact; being inside the box and being close beside one face both
        // count. Mode 1 uses the narrower margin of 384 and never writes the point, so null is
        // fine.
        if (!strikable(k) || QXVBoxToSphere(s, &Heroes[k].model_engine->position, 1, nullptr) == -1)
            continue;
        PlaySfx(CrashSfx[Random(4)], nullptr, &Heroes[k].model_engine->position, 4096, 7680, 0);
        QXVMines[i].hit = 1;
        if (!no_harm())
            harm(k, qxv_damage_big(k7z_tweak()));
    }
    QXVLaserHitBox(s);
}

void QXVUpdateAsteroids()
{
    if (qxv_heroes_gone() || !MapScene || !MapScene->subs)
        return;
    EngineRecord *ref = Heroes[qxv_reference_hero()].model_engine;
    if (!ref)
        return;
    // These count recordless pieces too, so the numbering stays in step with init.
    int32_t record = 0, spin = 0;
    for (int32_t n = 0; n < MapScene->sub_count; n++) {
        SubObject *s = &MapScene->subs[n];
        const int32_t special = qxv_special(s), kind = qxv_kind(s);
        if (special == 100)
            continue;
        if (special == 99) {
            s->flags &= ~SUB_VISIBLE;
            continue;
        }
        // This is the flag as the last frame left it, so a piece shown below starts to move and
        // strike one frame later.
        const bool visible = (s->flags & SUB_VISIBLE) != 0;
        if (kind == 7) {
            if (visible) {
                if (exit_step(s))
                    return;
                continue;
            }
            // Shown now, but the distance test below hides the marker again while it is more than
            // 24576 ahead. Once it stays visible, the next frame starts the exit, and the continue
            // above keeps that test from hiding it.
            show_sub(s, true);
        } else if (spinner(kind)) {
            const int32_t i = spin++;
            if (visible) {
                QXVMineHitHero(s, i);
                s->rs.angles.z = (int16_t)((s->rs.angles.z + (kind == 6 ? 32 : kind == 9 ? -32 : 0)) & 0xfff);
                s->rs.dirty = 1;
            }
        } else if (orbiting(kind)) {
            const int32_t r = record++;
            if (visible && r < QXVAsteroidCount) {
                QXVAsteroid &a = QXVAsteroids[r];
                s->rs.angles.y = (int16_t)((s->rs.angles.y + 32) & 0xfff);
                // A big mine circles at a radius of 4096 / 8 = 512, one round in 128 frames at 32
                // a step; a small asteroid stays at its point and only turns.
                s->x = a.big ? a.x + table_cos(a.angle) / 8 : a.x;
                s->y = a.big ? a.y + table_sin(a.angle) / 8 : a.y;
                s->z = a.z;
                a.angle = (a.angle + 32) & 0xfff;
                QXVAsteroidHitHero(s, r);
                s->rs.dirty = 1;
            }
        }
        if (visible && kind >= 1 && kind <= 3) {
            s->z -= 64;
            const int16_t spin_by = (int16_t)(kind == 1 ? 24 : kind == 2 ? 16 : 8);
            s->rs.angles.x = (int16_t)((s->rs.angles.x + spin_by) & 0xfff);
            s->rs.angles.y = (int16_t)((s->rs.angles.y + spin_by) & 0xfff);
            s->rs.angles.z = (int16_t)((s->rs.angles.z + spin_by) & 0xfff);
            s->rs.dirty = 1;
        } else if (visible && kind != 7) {
            // For a recorded asteroid z was just restored from its record, so this leaves it at
            // a.z - 20 each frame; other pieces reaching this line drift on.
            s->z -= 20;
        }
        // Visibility by the distance behind the reference hero.
        const int32_t behind = ref->position.z - s->z;
        if (kind <= 3 || spinner(kind)) {
            show_sub(s, behind <= 2048);
        } else if (kind == 4 || kind >= 11) {
            if (behind > 4096)
                show_sub(s, false);
        } else if (orbiting(kind) && record - 1 < QXVAsteroidCount) {
            // The counter was already raised for this piece, so its own record is one back.
            QXVAsteroid &a = QXVAsteroids[record - 1];
            show_sub(s, !a.hit && !(kind == 8 && k7z_teams()));
            if (behind > a.reach) {
                show_sub(s, false);
                a.passed = 1;
            }
        }
        const int32_t ahead = s->z - ref->position.z;
        // Comes after the rules above so that distance overrides whatever they showed.
        if (ahead > AHEAD)
            s->flags &= ~SUB_VISIBLE;
        if ((s->flags & SUB_VISIBLE) && ahead > FADE_FROM) {
            s->flags |= SUB_DEPTH_CUE;
            // At 22528 ahead the cue is 2048; at 24576 the difference is 4096 and is held to 4095.
            s->cue = (int16_t)(ahead - FADE_FROM > 4095 ? 4095 : ahead - FADE_FROM);
        } else {
            s->flags &= ~SUB_DEPTH_CUE;
            s->cue = 0;
        }
    }
}
