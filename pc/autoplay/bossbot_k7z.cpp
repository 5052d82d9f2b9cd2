// The boss-fight bot on level 31, the final boss. In the flight it gathers what lies ahead
// (the course's asteroids, big mines and spinners, the boss's flying mines and homing missiles)
// and flies 48 steps ahead in its head for each of the three headings and three pitches the pad
// gives, taking the one that strikes the least (the one ending nearest the middle among
// equals), firing as it goes. In the ball phase it rides its board to where the next ball
// crosses its line, a little to one side so that the kick sends the ball away from the boss,
// steps aside from a special ball, and kicks a normal ball within reach.
//
// It reads the course through the mode's records (k7z.h) and trusts their counts no further
// than its own table of 64 threats.
#include <cstdint>
#include <cstdlib>

#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "render/layer/navigate.h"
#include "game/modes/finalboss/k7z.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/objects/naslist.h"
#include "pc/autoplay/bossbot_state.h"
#include "pc/autoplay/bossbot_k7z.h"
#include "pc/autoplay/bossbot_local.h"
#include "render/layer/mapscene.h"
#include "render/layer/subobject.h"

const int32_t QXVPitches[3] = {0, -384, 384};

namespace {

const int32_t YawButtons[3] = {0, BOT_LEFT, BOT_RIGHT};
const int32_t PitchButtons[3] = {0, BOT_UP, BOT_DOWN};

// The ball phase.
constexpr int32_t SPECIAL_AHEAD = 3903, SPECIAL_NEAR = 511, SPECIAL_ASIDE = 1024, WALL_SIDE = 1536;
constexpr int32_t SPIN_REACH = 1280, SPIN_DIV = 3904, SPIN_SCALE = 640, SPIN_MAX = 320;
constexpr int32_t SLACK = 48, STOP_DIV = 112, KICK_AHEAD = 640, KICK_SIDE = 767;

// The flight.
constexpr int32_t BEHIND = 2048, AHEAD = 13248;
constexpr int32_t STEPS = 48, HIT_BASE = 96;
constexpr int32_t DRIFT = 276, STILL = 256, HOMING = 220;
constexpr int32_t BOX_ACROSS = 448, BOX_UP = 64, BOX_DEEP = 64, SPHERE_DEEP = 8191;
constexpr int64_t MINE_R2 = 851968, MISSILE_R2 = 524288;
constexpr int32_t MAX_X = 2560, TOP_Y = -2816, MIDDLE_Y = -1408, SPEED_STEP = 16;

int32_t clamp(int64_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : (int32_t)v; }

int32_t approach(int32_t v, int32_t target)
{
    if (v < target)
        return v + SPEED_STEP > target ? target : v + SPEED_STEP;
    if (v > target)
        return v - SPEED_STEP < target ? target : v - SPEED_STEP;
    return v;
}

bool orbiting(int32_t kind) { return kind == 5 || kind == 8; }
bool spinner(int32_t kind) { return kind == 6 || kind == 9 || kind == 10; }

// A piece's box (the first of its point list whose two top flag bits are 0), quietly.
bool piece_box(const SubObject *s, QXVThreatBox *out)
{
    PointList *list = sub_point_list(s);
    for (int32_t i = 0; list && i < list->boxes; i++) {
        const CollisionBox *b = point_list_box(list, i);
        if (b->flags & 0xC0000000u)
            continue;
        *out = {b->cx, b->top, b->cz, b->radius, b->bottom, b->spare};
        return true;
    }
    return false;
}

QXVThreat *add_threat()
{
    if (QXVThreatCount < 0)
        QXVThreatCount = 0;
    if (QXVThreatCount >= QXV_MAX_THREATS)
        return nullptr;
    QXVThreat *t = &QXVThreats[QXVThreatCount++];
    *t = {};
    return t;
}

bool in_window(int64_t z, int64_t hero_z) { return z - hero_z >= -BEHIND && z - hero_z <= AHEAD; }

bool hits(const QXVThreat &t, int64_t x, int64_t y)
{
    const int64_t dx = x - t.x, dy = y - t.y, dz = -(int64_t)t.z;
    if (!t.boxed) {
        if (dz > SPHERE_DEEP || dz < -SPHERE_DEEP)
            return false;
        return dx * dx + dy * dy + dz * dz < t.radius2;
    }
    const int64_t c = table_cos(t.turn), s = table_sin(t.turn);
    const int64_t bx = (dx * c + dy * s) >> 12, by = (dy * c - dx * s) >> 12;
    const QXVThreatBox &b = t.box;
    return bx >= (int64_t)b.x0 - BOX_ACROSS && bx <= (int64_t)b.x1 + BOX_ACROSS && by >= (int64_t)b.y0 - BOX_UP &&
           by <= (int64_t)b.y1 + BOX_UP && dz >= (int64_t)b.z0 - BOX_DEEP && dz <= (int64_t)b.z1 + BOX_DEEP;
}

int32_t ball_phase()
{
    EngineRecord *e = Heroes[0].model_engine;
    EngineRecord *boss = Heroes[K7Z_BOSS].model_engine;
    K7ZBallView v{};
    v.hero_x = e->position.x;
    v.hero_z = e->position.z;
    v.speed = Heroes[0].motion ? Heroes[0].motion->speed : 0;
    v.boss_x = boss->position.x;
    v.special = K7ZNextBall(1, &v.special_cross, &v.special_x, &v.special_z);
    v.normal = K7ZNextBall(0, &v.normal_cross, &v.normal_x, &v.normal_z);
    return k7z_bot_ball_buttons(v, BotTicks);
}

int32_t flight()
{
    EngineRecord *e = Heroes[0].model_engine;
    qxv_bot_gather(e);
    QXVFlightStart s{};
    s.x = e->position.x;
    s.y = e->position.y;
    s.heading = e->rs.angles.y & 0xfff;
    s.pitch = e->rs.angles.x & 0xfff;
    s.x_speed = Heroes[0].motion ? Heroes[0].motion->x_velocity : 0;
    s.y_speed = QXVHeroVelY[0];
    s.speed = QXVSpeedScale;
    return qxv_bot_choose(s) | (BotTicks & 3 ? 0 : BOT_SQUARE);
}

} // namespace

int32_t k7z_bot_stopping(int32_t v) { return (int32_t)((int64_t)v * std::llabs(v) / STOP_DIV); }

int32_t k7z_bot_ball_offset(const K7ZBallView &v)
{
    const int64_t x = v.hero_x;
    const bool kept = K7ZDodgeSide == 1 || K7ZDodgeSide == -1;
    // Riding to 1024 beside the crossing takes player 1 out of the 511 in which the dodge
    // starts; a dodge under way goes on while the crossing is within 1024 + 511.
    const int64_t window = kept ? SPECIAL_ASIDE + SPECIAL_NEAR : SPECIAL_NEAR;
    if (v.special && (int64_t)v.special_z - v.hero_z <= SPECIAL_AHEAD &&
        std::llabs((int64_t)v.special_cross - x) <= window) {
        // Beside the crossing on player 1's own side, so that it never rides through the
        // ball's line to get there, and away from a wall the other side would put it against.
        const int64_t c = v.special_cross;
        if (!kept)
            K7ZDodgeSide = c <= -WALL_SIDE || (c < WALL_SIDE && x >= c) ? 1 : -1;
        return clamp(c + K7ZDodgeSide * SPECIAL_ASIDE - x, INT32_MIN, INT32_MAX);
    }
    K7ZDodgeSide = 0;
    if (v.normal) {
        const int64_t c = v.normal_cross;
        const int64_t spin = clamp((c + (v.boss_x >= 0 ? SPIN_REACH : -SPIN_REACH)) * SPIN_SCALE / SPIN_DIV, -SPIN_MAX,
                                   SPIN_MAX);
        return clamp(c + spin - x, INT32_MIN, INT32_MAX);
    }
    return clamp(-x, INT32_MIN, INT32_MAX);
}

int32_t k7z_bot_ball_buttons(const K7ZBallView &v, uint32_t)
{
    const int64_t d = k7z_bot_ball_offset(v), s = k7z_bot_stopping(v.speed);
    int32_t b = 0;
    if (d > s + SLACK)
        b = BOT_R1 | BOT_RIGHT;
    else if (d < s - SLACK)
        b = BOT_R1 | BOT_LEFT;
    if (v.normal && (int64_t)v.normal_z - v.hero_z <= KICK_AHEAD && std::llabs((int64_t)v.normal_x - v.hero_x) <= KICK_SIDE)
        b |= BOT_SQUARE;
    return b;
}

void qxv_bot_gather(const EngineRecord *hero)
{
    QXVThreatCount = 0;
    if (!hero)
        return;
    const int64_t hz = hero->position.z;
    if (MapScene && MapScene->subs) {
        int32_t record = 0;
        for (int32_t n = 0; n < MapScene->sub_count; n++) {
            const SubObject *s = &MapScene->subs[n];
            const int32_t special = qxv_special(s), kind = qxv_kind(s);
            if (special == 100 || special == 99)
                continue;
            if (orbiting(kind)) {
                const int32_t r = record++;
                if (r >= QXVAsteroidCount || r >= QXV_ASTEROIDS || !(s->flags & SUB_VISIBLE) || !in_window(s->z, hz))
                    continue;
                const QXVAsteroid &a = QXVAsteroids[r];
                if (a.hit == 1)
                    continue;
                QXVThreat *t = add_threat();
                if (!t)
                    return;
                const int64_t radius = mode_root64(a.radius_sq) + (a.big ? 512 : 0) + 128;
                *t = {s->x, s->y, (int32_t)(s->z - hz), radius * radius, 0, {}, 0, 0, DRIFT, 0, 0, a.big ? 4 : 1};
            } else if (spinner(kind) && in_window(s->z, hz)) {
                QXVThreatBox box;
                if (!piece_box(s, &box))
                    continue;
                QXVThreat *t = add_threat();
                if (!t)
                    return;
                const int32_t turn = kind == 6 ? 32 : kind == 9 ? -32 : 0;
                *t = {s->x, s->y, (int32_t)(s->z - hz), 0, 1, box, s->rs.angles.z, turn, DRIFT, 0, 0, 4};
            }
        }
    }
    int32_t guard = 0;
    for (NasObject *o = NASActiveHead; o && guard < 4096; o = o->active_next, guard++) {
        const EngineRecord *e = o->first_engine;
        if (!e || !(o->status & NAS_ALIVE) || (int64_t)e->position.z - hz < -BEHIND)
            continue;
        const bool mine = o->update == PlotNitroMine;
        const bool missile = o->update == PlotNitroMissile && qxv_missile_state(o) == 0;
        if (!mine && !missile)
            continue;
        QXVThreat *t = add_threat();
        if (!t)
            return;
        // A mine closes by 256 a step; a homing missile by the course's 276, and it steers too.
        *t = {e->position.x, e->position.y, (int32_t)(e->position.z - hz), mine ? MINE_R2 : MISSILE_R2, 0, {}, 0, 0,
              mine ? STILL : DRIFT, (uint8_t)(missile ? 1 : 0), 0, 1};
    }
}

int64_t qxv_bot_score(const QXVFlightStart &start, int32_t i, int32_t j, int32_t *end_x, int32_t *end_y)
{
    const int32_t heading_to = (2048 + QXVPitches[i]) & 0xfff, pitch_to = QXVPitches[j] & 0xfff;
    int32_t heading = start.heading & 0xfff, pitch = start.pitch & 0xfff;
    int32_t vx = start.x_speed, vy = start.y_speed;
    int64_t x = start.x, y = start.y;
    const int32_t n = QXVThreatCount < 0 ? 0 : QXVThreatCount > QXV_MAX_THREATS ? QXV_MAX_THREATS : QXVThreatCount;
    QXVThreat t[QXV_MAX_THREATS];
    for (int32_t k = 0; k < n; k++) {
        t[k] = QXVThreats[k];
        t[k].hit = 0;
    }
    int64_t score = 0;
    for (int32_t step = 1; step <= STEPS; step++) {
        const int32_t tx = (int32_t)((int64_t)start.speed * table_cos(heading + 1024) / 2048);
        const int32_t ty = (int32_t)((int64_t)start.speed * table_cos(pitch + 1024) / 2048);
        heading = (heading + angle_diff(heading, heading_to) / 4) & 0xfff;
        pitch = (pitch + (((pitch_to - pitch + 2048) & 0xfff) - 2048) / 8) & 0xfff;
        vx = approach(vx, tx);
        vy = approach(vy, ty);
        x += vx;
        y += vy;
        if (x < -MAX_X || x > MAX_X) {
            x = x < -MAX_X ? -MAX_X : MAX_X;
            vx = 0;
        }
        if (y < TOP_Y || y > 0) {
            y = y < TOP_Y ? TOP_Y : 0;
            vy = 0;
        }
        for (int32_t k = 0; k < n; k++) {
            QXVThreat &h = t[k];
            h.z -= h.closing;
            h.turn = (h.turn + h.turn_step) & 0xfff;
            if (h.homing && h.z > 0) {
                const int64_t dx = x - h.x, dy = y - h.y, dz = -(int64_t)h.z;
                const int64_t len = mode_root64(dx * dx + dy * dy + dz * dz);
                if (len > 0) {
                    h.x = clamp(h.x + dx * HOMING / len, INT32_MIN, INT32_MAX);
                    h.y = clamp(h.y + dy * HOMING / len, INT32_MIN, INT32_MAX);
                    h.z = clamp(h.z + dz * HOMING / len, INT32_MIN, INT32_MAX);
                }
            }
            if (!h.hit && hits(h, x, y)) {
                h.hit = 1;
                score += (int64_t)h.weight * (HIT_BASE - step);
            }
        }
    }
    if (end_x)
        *end_x = (int32_t)x;
    if (end_y)
        *end_y = (int32_t)y;
    return score;
}

int32_t qxv_bot_choose(const QXVFlightStart &start)
{
    int32_t best = -1;
    int64_t best_score = 0, best_middle = 0;
    for (int32_t i = 0; i < 3; i++)
        for (int32_t j = 0; j < 3; j++) {
            int32_t ex = 0, ey = 0;
            const int64_t score = qxv_bot_score(start, i, j, &ex, &ey);
            const int64_t middle = std::llabs((int64_t)ex) + std::llabs((int64_t)ey - MIDDLE_Y);
            if (best < 0 || score < best_score || (score == best_score && middle < best_middle)) {
                best = i * 3 + j;
                best_score = score;
                best_middle = middle;
            }
        }
    return YawButtons[best / 3] | PitchButtons[best % 3];
}

int32_t bossbot_k7z()
{
    if (!Heroes[0].model_engine || !Heroes[K7Z_BOSS].model_engine)
        return 0;
    return K7ZBallPhase == 1 ? ball_phase() : flight();
}
