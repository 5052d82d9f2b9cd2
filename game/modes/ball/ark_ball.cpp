// The ball (0x1501): it waits for a free corner launcher, is launched toward the centre in a
// short hop, bounces to rest and rolls, bouncing off the posts, closed sides, other balls and
// solids, until it crosses a side; then it fades or falls out, the goal rule charges the hero
// of that side and the ball is ended. Also the boss's shot, a ball that starts rolling at once.
#include <cstring>

#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/load/dbase.h"
#include "game/modes/ball/ark.h"
#include "game/modes/shared/mode_roll.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "render/layer/subobject.h"
#include "render/layer/subpool.h"
#include "sound/sound.h"

#include "game/modes/ball/ball_premap.inc"

// depth_of reads this as a drawing depth by place on the field: rows run from the highest z at the
// top to the lowest at the bottom, columns from the lowest x to the highest. The outer ring of
// rows and columns takes the places beyond the 4096-unit square.
const int16_t BallSpeedTable[10][10] = {
    {64, 64, 32, 32, 32, 32, 32, 32, 64, 64},
    {64, 64, -32, 0, 0, 0, 0, -32, 64, 64},
    {-32, -32, -16, 0, 0, 0, 0, -16, -32, -32},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {32, 32, 16, 0, 0, 0, 0, 16, 32, 32},
    {64, 64, 32, 0, 0, 0, 0, 32, 64, 64},
    {-64, -64, -32, -32, -32, -32, -32, -32, -64, -64},
};
// Indexed by ArkBallCount from 0 to 3. A row holds the two launchers that wait_for_launcher draws
// from, so a count of 2 gives launcher 1 or 3.
const int8_t BallSpeedFrames[4][2] = {{0, 1}, {2, 3}, {1, 3}, {0, 2}};
// These are sound ids, not pictures: hop plays one at random on the first landing, and roll picks
// its bounce sounds from the next table.
const int16_t BallFramesA[4] = {1421, 1422, 1423, 1424};
const int16_t BallFramesB[6] = {1415, 1416, 1417, 1418, 1419, 1420};
const int16_t BallFramesC[4] = {1400, 1401, 1402, 1403};

namespace {

constexpr uint16_t FRAME_BALL = 8201, FRAME_BEACH_BALL = 8215, FRAME_GLOW = 8203, FRAME_BEACH_GLOW = 8214;
constexpr uint16_t FRAME_FLOOR = 8204;
// y grows downward, so a ball lying on the floor has a y 96 less than the floor's. PARKED goes
// into all three coordinates of a ball kept waiting, and FALLING_DEPTH replaces the table depth
// once a ball falls.
constexpr int32_t PARKED = 8192, REST = 96, FALLING_DEPTH = 512;
constexpr int32_t SFX_LAUNCH = 1440, SFX_SHOT = 1473;
constexpr uint32_t GLOW_FLAGS = 0x22000021, FLOOR_FLAGS = 0x42000021, FADE_FLAGS = 0x40000021;

// Level 14's trail: the floor shadow's last eight places and whether each is shown.
constexpr uint32_t TRAIL_TYPE = 0x10000000;
constexpr int32_t TRAIL_PLACES = 8, TRAIL_SUBS = 6;
constexpr uint16_t FRAME_TRAIL = 8205;
// Index 0 is the newest place. The header has to stay first, because trail_of casts the extension
// it finds straight to this type.
struct BallTrail {
    NasExtension header;
    LongVector at[TRAIL_PLACES];
    uint8_t shown[TRAIL_PLACES];
};
// InitBall asks AddExt for 128 bytes and then clears the struct by its own size, so a larger
// struct would write past the record.
static_assert(sizeof(BallTrail) <= 128, "the trail record is 128 bytes");

// Null at levels other than ARK_LEVEL_BALLS, where InitBall adds no trail; draw_trail then returns
// at once.
BallTrail *trail_of(NasObject *o) { return (BallTrail *)FindExtension(o, TRAIL_TYPE); }

// The six trail pieces after the shadow: at the stored places, growing smaller and fainter;
// then the places shift on and the shadow's place becomes the newest.
void draw_trail(NasObject *o, EngineRecord *floor, bool shadow, bool landed)
{
    BallTrail *t = trail_of(o);
    if (!t || !floor || !floor->first_sub)
        return;
    // The first piece is the shadow itself. The chain behind it may hold fewer than six pieces,
    // hence the test of s in the loop.
    SubObject *s = floor->first_sub->next;
    for (int32_t k = 0; k < TRAIL_SUBS && s; k++, s = s->next) {
        // Piece 0 has the full 4096, piece 1 has 3712 and piece 5 has 2176, so six pieces stay
        // above the limit of 256. The cue comes from the next smaller scale: 2240 for piece 0,
        // 3200 for piece 5.
        const int32_t scale = 4096 - 384 * k < 256 ? 256 : 4096 - 384 * k;
        const int32_t next = 4096 - 384 * (k + 1) < 256 ? 256 : 4096 - 384 * (k + 1);
        // Pieces are placed relative to the floor record, which has already moved this frame, so
        // the stored world places are turned into offsets from it.
        s->x = t->at[k].x - floor->position.x;
        s->y = t->at[k].y - floor->position.y - floor->first_sub->y;
        s->z = t->at[k].z - floor->position.z;
        s->rs.order = ROT_XYZ;
        s->rs.scale_on = 1;
        s->rs.scale = {scale, scale, scale};
        s->rs.dirty = 1;
        s->cue = (int16_t)(4096 - next / 2);
        if (t->shown[k])
            s->flags |= SUB_VISIBLE;
        else
            s->flags &= ~SUB_VISIBLE;
    }
    // Runs from the oldest place down so that a place is copied before it is overwritten; the
    // other direction would spread place 0 over the whole trail.
    for (int32_t k = TRAIL_PLACES - 1; k > 0; k--) {
        t->at[k] = t->at[k - 1];
        t->shown[k] = t->shown[k - 1];
    }
    // Without the shadow the newest place is kept as it was, shown or not.
    if (shadow && landed) {
        t->shown[0] = 1;
        t->at[0] = floor->position;
    }
}

struct BallParts {
    EngineRecord *ball, *glow, *floor;
};

BallParts parts_of(NasObject *o)
{
    // Relies on the chain order ball, glow, floor in which InitBall adds the engines. A part that
    // is absent stays null, and the helpers taking a part test for that.
    BallParts p{o->first_engine, nullptr, nullptr};
    if (p.ball)
        p.glow = p.ball->next_engine;
    if (p.glow)
        p.floor = p.glow->next_engine;
    return p;
}

void set_sub(EngineRecord *e, uint16_t frame, uint32_t flags, int16_t cue)
{
    if (!e || !e->first_sub)
        return;
    SubObject *s = e->first_sub;
    // Frame and cue are replaced, but flags are only added: a flag set by an earlier call stays
    // set.
    s->model = &HeroModelBank[ArkModelSet];
    s->frame = frame;
    s->flags |= flags;
    s->cue = cue;
}

void set_depth(EngineRecord *e, int32_t depth)
{
    if (e && e->first_sub) {
        e->first_sub->flags |= SUB_FIXED_DEPTH;
        e->first_sub->fixed_depth = (int16_t)depth;
    }
}

int32_t depth_of(const LongVector &p)
{
    // Cells are 512 units wide: -2048 falls in cell 0, 1000 in cell 5, and 2048 in cell 8.
    // Clamping to -1..8 keeps both indexes below within the ten rows and columns, however far the
    // ball has gone.
    auto cell = [](int32_t c) {
        const int32_t v = (c + 2048) >> 9;
        return v < -1 ? -1 : v > 8 ? 8 : v;
    };
    // At x -2100, z 2100 the cells are -1 and 8, giving row 0, column 0 and a depth of 64; the
    // centre gives row 4, column 5 and 0.
    return BallSpeedTable[8 - cell(p.z)][cell(p.x) + 1];
}

// speed moves toward the target by accel up and drag down, never past it.
void approach_target(MotionRecord *m)
{
    if (m->h_speed < m->h_top) {
        // With a top of 80 and an accel of 4, a speed of 78 becomes 82 and is cut back to 80, so
        // the speed settles instead of swinging around the target.
        m->h_speed = (int16_t)(m->h_speed + m->h_accel);
        if (m->h_speed > m->h_top)
            m->h_speed = m->h_top;
    } else if (m->h_speed > m->h_top) {
        m->h_speed = (int16_t)(m->h_speed - m->h_drag);
        if (m->h_speed < m->h_top)
            m->h_speed = m->h_top;
    }
}

int32_t v_step(MotionRecord *m)
{
    // v_speed is a size without direction; the caller adds or subtracts it. The limits apply on
    // the first step too: the 128 that go_out sets for a fall becomes 136 and is cut to 96 at
    // once.
    int32_t v = m->v_speed + m->v_accel - m->v_decel;
    v = v < 0 ? 0 : v > m->v_top ? m->v_top : v;
    m->v_speed = (int16_t)v;
    return v;
}

void set_v(MotionRecord *m, int16_t v, int16_t accel, int16_t drag, int16_t top)
{
    m->v_speed = v;
    m->v_accel = accel;
    m->v_decel = drag;
    m->v_top = top;
}

int32_t floor_under(EngineRecord *e) { return e->position.y - ApplyContour(e); }

void rest_on_floor(EngineRecord *e) { e->position.y = floor_under(e) - REST; }

// The crossing of a side: the door of that side blinks and the ball leaves by the variant.
void go_out(NasObject *o, ObjectData *d, MotionRecord *m, int32_t from_hop)
{
    const int32_t level = ark_level();
    // The out test has just stored the hero of the crossed side in d. The counter is the delay
    // before the fade starts, except at the sky level, where BALL_OFF_ROUND first spends it on the
    // rim.
    ark_counter(d) = (int16_t)(from_hop ? 4 : level == ARK_LEVEL_SKY ? 16 : 8);
    if (level == ARK_LEVEL_BEACH || level == ARK_LEVEL_VOBBO) {
        d->state = BALL_FALL;
        set_v(m, 128, 8, 0, 96);
    } else if (level == ARK_LEVEL_SKY) {
        d->state = BALL_OFF_ROUND;
    } else {
        d->state = BALL_LEAVE;
    }
    if (d->hero >= 0 && d->hero < 4)
        ArkDoorBlink(ark_side_of(d->hero));
    (void)o;
}

// The bounce and the out test of a rolling ball; 1 when it was found outside.
int32_t roll(NasObject *o, ObjectData *d, MotionRecord *m, EngineRecord *e, int32_t from_hop)
{
    // The bounce comes before the out test, so a ball past a closed side has been put back inside
    // by the time its position is tested for a crossing.
    const int32_t b = ArkBounceOnBounds(e, ark_heading(m));
    if (b != -1) {
        // Flipping bit 0x800 turns the heading by half a turn of 4096, which gives the direction
        // the ball came from. It leaves at the same angle from b. A nearly head-on hit, less than
        // 8 from b, is turned aside by 8 to 23 so that the ball does not run back along its own
        // line.
        int32_t diff = angle_diff((ark_heading(m) ^ 0x800), b);
        if (diff > -8 && diff < 8)
            diff = 8 + Random(16);
        ark_heading(m) = (uint16_t)((b + diff) & 0xfff);
        ark_hold(m) = 0;
        PlaySfx(BallFramesB[Random(6)], nullptr, &e->position, 4096, 7680, 0);
    }
    if (ArkTestOutOfBounds(e, o, 0) == 1) {
        go_out(o, d, m, from_hop);
        return 1;
    }
    // A hopping ball takes only the bounce and the out test: no push, and it keeps its height.
    if (!from_hop) {
        // The push bends the heading the bounce has just set, and it takes effect in the next
        // frame's move.
        CalcArkInfluence(m);
        rest_on_floor(e);
    }
    return 0;
}

// The hop of states 6 and 8; answers whether the shadow shows.
bool hop(NasObject *o, ObjectData *d, MotionRecord *m, EngineRecord *e)
{
    // Launched with speed 48 and drag 6, the ball rises 42, 36 and so on down to 6, 168 units in
    // seven frames; the eighth step gives 0 and turns it. The rising part returns before the
    // bounce and out tests.
    const int32_t v = v_step(m);
    if (m->rising) {
        e->position.y -= v;
        if (v == 0) {
            // The drag that slowed the rise becomes the pull of the fall, so both halves of the
            // hop use the same rate. Landing swaps them back.
            m->v_accel = m->v_decel;
            m->v_decel = 0;
            m->rising = 0;
        }
        return false;
    }
    e->position.y += v;
    // The floor is tested at the ball's underside, so y is lowered by REST for the tests and
    // raised again at the end.
    e->position.y += REST;
    if (ApplyContourMoved(e)) {
        if (!(d->flags & BALL_LANDED_FLAG))
            PlaySfx(BallFramesA[Random(4)], (SfxInstance **)&e->sound_voice, &e->position, 4096, 7680, 0);
        d->flags |= BALL_LANDED_FLAG;
        // A landing keeps half the speed, or a quarter at the Vobbo level: 40 becomes 20 and the
        // ball rises again. Below 8 the hops end and it rolls.
        m->v_speed = (int16_t)(m->v_speed >> (ark_level() == ARK_LEVEL_VOBBO ? 2 : 1));
        m->v_decel = m->v_accel;
        m->v_accel = 0;
        m->rising = 255;
        if (m->v_speed < 8)
            d->state = BALL_ROLL;
    }
    // Bounces and crossings count only after the first landing, so a freshly launched ball can
    // pass above the posts near its launcher.
    if ((d->flags & BALL_LANDED_FLAG) && roll(o, d, m, e, 1))
        return false;
    e->position.y -= REST;
    return false;
}

void launch(NasObject *o, ObjectData *d, MotionRecord *m, EngineRecord *e)
{
    BallParts p = parts_of(o);
    engine_show(p.ball, true);
    engine_show(p.glow, true);
    // PlotBall subtracts the sine and cosine of the heading, so the angle of the ball's own
    // position leads it to the centre.
    ark_heading(m) = (uint16_t)(get_angle(e->position.x, e->position.z) & 0xfff);
    m->h_accel = 4;
    m->h_drag = 1;
    ark_push(m) = 0;
    // The push heading is borrowed to keep a second heading, up to 227 either side of the first.
    // BALL_LAUNCHED takes it as the real heading once the ball is clear of the launch zone, so
    // nothing may overwrite it before then.
    ark_push_heading(m) = (uint16_t)((ark_heading(m) - 227 + Random(455)) & 0xfff);
    ark_untouchable(d) = 20;
    PlaySfx(SFX_LAUNCH, nullptr, &e->position, 4096, 7680, 0);
    const int32_t level = ark_level();
    if (level == ARK_LEVEL_VOBBO) {
        m->rising = 0;
        set_v(m, 16, 3, 0, 96);
        m->h_speed = 32;
    } else if (level == ARK_LEVEL_SKY) {
        m->rising = 0;
        set_v(m, 64, 6, 0, 80);
        m->h_speed = 80;
    } else {
        // Only this variant starts by rising, from 256 above the floor; the two above drop from
        // the launcher's height at once.
        e->position.y = floor_under(e) - 256;
        m->rising = 255;
        set_v(m, 48, 0, 6, 96);
        m->h_speed = 32;
    }
    m->h_top = (int16_t)(level == ARK_LEVEL_BEACH ? 48 : 80);
    d->hero = -1;
    d->second = -1;
    d->state = BALL_LAUNCHED;
}

void wait_for_launcher(ObjectData *d, MotionRecord *m, EngineRecord *e)
{
    const GameInfo &g = GameInfoState;
    // While the game is held the ball is hidden far off and its speed is cleared, since PlotBall
    // still moves it by h_speed each frame.
    if ((g.PauseBits & ARK_HOLD_FLAG) || (g.ExitFlags & 0x1000)) {
        m->h_speed = m->h_accel = m->h_drag = 0;
        e->position = {PARKED, PARKED, PARKED};
        engine_show(e, false);
        return;
    }
    // A count outside 0 to 3 draws from the four launchers. If the drawn one is busy the ball
    // keeps waiting and draws afresh next frame.
    const int32_t t = ArkBallCount >= 0 && ArkBallCount <= 3 ? BallSpeedFrames[ArkBallCount][Random(2)] : Random(4);
    if (ArkLauncherTimer[t] != 0)
        return;
    // The count serves one ball: -1 sends later draws to the four-way choice until the count is
    // set again. The timer keeps other balls off this launcher, while this ball spends 15 frames
    // in BALL_LAUNCHER before launch runs.
    ArkBallCount = -1;
    e->position = ArkBumpers[t];
    ArkLauncherTimer[t] = 31;
    ark_counter(d) = 15;
    d->state = BALL_LAUNCHER;
}

// The fade of the leaving and falling states; 1 once the ball is finished.
int32_t fade(NasObject *o, ObjectData *d, bool *shadow)
{
    BallParts p = parts_of(o);
    // While the counter runs nothing fades. The frame it reaches 0 sets the starting cue of 1024,
    // and the fade proper begins with the next call.
    if (ark_counter(d) > 0) {
        if (--ark_counter(d) == 0) {
            set_sub(p.ball, p.ball && p.ball->first_sub ? p.ball->first_sub->frame : FRAME_BALL, FADE_FLAGS, 1024);
            if (p.glow && p.glow->first_sub)
                p.glow->first_sub->cue = 1024;
        }
        return 0;
    }
    *shadow = false;
    if (p.ball && p.ball->first_sub)
        p.ball->first_sub->cue = (int16_t)(p.ball->first_sub->cue + 512 > 4096 ? 4096 : p.ball->first_sub->cue + 512);
    if (!p.glow || !p.glow->first_sub)
        return 1;
    // The glow decides the end: from 1024 in steps of 512 it reaches 4096 on the sixth call, which
    // returns 1. A ball without a glow is finished at once.
    const int32_t c = p.glow->first_sub->cue + 512;
    if (c >= 4096) {
        p.glow->first_sub->cue = 4095;
        return 1;
    }
    p.glow->first_sub->cue = (int16_t)c;
    return 0;
}

// One frame of the state; answers whether the floor shadow shows.
bool run_state(NasObject *o, ObjectData *d, MotionRecord *m, EngineRecord *e)
{
    const int32_t level = ark_level();
    bool shadow = false;
    switch (d->state) {
    case BALL_WAIT:
        wait_for_launcher(d, m, e);
        return false;
    case BALL_LAUNCHER:
        if (ark_counter(d) > 0)
            ark_counter(d)--;
        else
            launch(o, d, m, e);
        return false;
    case BALL_LAUNCHED:
        if (ArkTestLaunchBounds(e))
            return hop(o, d, m, e);
        // Clear of the zone, the ball turns to the heading launch stored and makes its hop step in
        // the same frame, so the flight has no pause.
        ark_heading(m) = ark_push_heading(m);
        ark_push_heading(m) = 0;
        d->state = BALL_HOP;
        return hop(o, d, m, e);
    case BALL_HOP:
        return hop(o, d, m, e);
    case BALL_ROLL:
        roll(o, d, m, e, 0);
        return true;
    case BALL_HELD:
        d->flags |= BALL_HELD_FLAG;
        // A held ball whose hero is out of range is let go, rolling at 48.
        if (d->hero >= 0 && d->hero <= 3) {
            AlignGrabBall(e, m, o);
        } else {
            m->h_speed = m->h_top = 48;
            d->state = BALL_ROLL;
        }
        return true;
    case BALL_LEAVE:
        shadow = true;
        // The fade runs first, so its counter advances in each frame of this state. The wide out
        // test ends the ball early if it gets far enough, and otherwise keeps it in the lane of
        // its side. PlotBall acts on BALL_DONE in the next frame.
        if (fade(o, d, &shadow) || ArkTestOutOfBounds(e, o, 1) == 1)
            d->state = BALL_DONE;
        rest_on_floor(e);
        return shadow;
    case BALL_FALL:
        shadow = true;
        if (level != ARK_LEVEL_SKY) {
            // The top is halved with the speed; otherwise approach_target would pull the speed
            // back up. From 80 the ball goes to 40, then 20, and so drops almost straight down.
            m->h_speed = (int16_t)(m->h_speed / 2);
            m->h_top = (int16_t)(m->h_top / 2);
        }
        e->position.y += v_step(m);
        if (fade(o, d, &shadow) || ArkTestOutOfBounds(e, o, 1) == 1)
            d->state = BALL_DONE;
        return shadow;
    case BALL_OFF_ROUND: {
        // Read before the count goes down, so a counter of 16 gives sixteen frames on the rim
        // before the ball must fall.
        const int32_t spent = ark_counter(d) == 0;
        if (ark_counter(d) > 0)
            ark_counter(d)--;
        if (ArkTestOutOfBounds(e, o, 0) == 1) {
            // The negated position gives a heading that leads away from the centre. A ball found
            // inside the circle again goes back to rolling instead.
            ark_heading(m) = (uint16_t)(get_angle(-e->position.x, -e->position.z) & 0xfff);
            if (spent || ArkTestOutOfBounds(e, o, 1) == 1) {
                d->state = BALL_FALL;
                set_v(m, 32, 6, 0, 96);
            }
            rest_on_floor(e);
        } else {
            d->state = BALL_ROLL;
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace

MotionRecord *ark_motion(NasObject *o)
{
    return o && (o->status & NAS_HAS_MOTION) ? (MotionRecord *)FindExtension(o, EXT_MOTION) : nullptr;
}

void InitBall(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e || !e->first_sub) {
        KillNAS(o);
        return;
    }
    const int32_t beach = ark_level() == ARK_LEVEL_BEACH;
    engine_show(e, false);
    set_sub(e, beach ? FRAME_BEACH_BALL : FRAME_BALL, 0, 0);
    e->first_sub->flags |= SUB_FIXED_DEPTH;
    e->rs.order = ROT_ZYX;
    o->flags |= 0x20;
    ObjectData *d = AddObject(o);
    o->data_ext = d;
    MotionRecord *m = AddMotion(o);
    EngineRecord *glow = AddExtEngine(o, 2);
    EngineRecord *floor = AddExtEngine(o, 3);
    if (!d || !m || !glow || !floor || o->error) {
        KillNAS(o);
        return;
    }
    d->kind = ARK_BALL_KIND;
    d->state = BALL_WAIT;
    // 99 lies outside the hero range 0 to 3, so range tests treat the waiting ball as nobody's;
    // launch changes it to -1.
    d->hero = 99;
    d->second = 0;
    // Kind 0x40 is the box that the radius, side and solid tests look up.
    FetchDefaultColBox(e, 0x40);
    LinkObject(o);
    AddSolid(o, NAS_SOLID_BITS);
    e->position.y = World_floor_level - 128;
    set_sub(glow, beach ? FRAME_BEACH_GLOW : FRAME_GLOW, GLOW_FLAGS, 0);
    if (ark_level() == ARK_LEVEL_BALLS) {
        set_sub(floor, FRAME_FLOOR, FLOOR_FLAGS, 2816);
        BallTrail *t = (BallTrail *)AddExt(o, 128, TRAIL_TYPE);
        if (!t || o->error) {
            KillNAS(o);
            return;
        }
        // With the sub-object pool short the trail has fewer pieces (or none).
        eng_add_subs(floor, TRAIL_SUBS);
        // The header is left out of the clearing because AddExt has already filled it in. With
        // shown at 0, no piece appears until the ball has landed and its shadow shows.
        std::memset((uint8_t *)t + sizeof(NasExtension), 0, sizeof *t - sizeof(NasExtension));
        for (SubObject *s = floor->first_sub->next; s; s = s->next) {
            s->model = &HeroModelBank[ArkModelSet];
            s->frame = FRAME_TRAIL;
            s->flags = (s->flags & ~SUB_VISIBLE) | SUB_DEPTH_CUE | 0x21;
            s->cue = 3072;
        }
    } else {
        set_sub(floor, 0, 0, 0);
    }
    engine_show(glow, false);
    engine_show(floor, false);
    AddToGroup(&HeadOfBalls, o);
}

void PlotBall(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    ObjectData *d = ark_data(o);
    if (!e || !d)
        return;
    // Taken before the move, so the roll below turns the ball by the distance it really covered,
    // bounces and corrections included.
    const LongVector before = e->position;
    o->general[0].i[0] = before.x;
    o->general[0].i[1] = before.z;
    MotionRecord *m = ark_motion(o);
    bool shadow = true;
    if (m) {
        if (ark_hold(m) > 0)
            ark_hold(m)--;
        if (ark_untouchable(d) > 0)
            ark_untouchable(d)--;
        approach_target(m);
        // Sine and cosine have 4096 as one, hence the shift. Heading 0 moves toward lower z and
        // heading 1024 toward lower x: speed 80 at 1024 takes 80 off x.
        e->position.x -= (m->h_speed * table_sin(ark_heading(m))) >> 12;
        e->position.z -= (m->h_speed * table_cos(ark_heading(m))) >> 12;
        // Finished (in the frame before): the goal rule, and the ball is gone.
        if (d->state == BALL_DONE) {
            // The goal rule is handed the object, so it has to run before KillNAS.
            d->flags &= ~BALL_HELD_FLAG;
            ArkGoalRule(d->hero, o);
            KillNAS(o);
            return;
        }
        shadow = run_state(o, d, m, e);
        // A push lasts one frame: it is used inside run_state and must be set again for the next.
        ark_push(m) = 0;
    }
    const int32_t dx = e->position.x - before.x, dz = e->position.z - before.z;
    mode_roll_turn(e, dx, dz);
    const bool falling = d->state == BALL_FALL || d->state == BALL_DONE;
    const int32_t depth = falling ? FALLING_DEPTH : depth_of(e->position);
    set_depth(e, depth);
    if (d->state != BALL_HELD && d->state != BALL_FALL && d->state != BALL_OFF_ROUND && d->state != BALL_DONE)
        TestArkObjectObstacles(e, o);
    BallParts p = parts_of(o);
    // Glow and floor are placed after the obstacle test, so they follow the ball to where that
    // test pushed it.
    if (p.glow) {
        p.glow->position = e->position;
        set_depth(p.glow, depth);
    }
    if (p.floor) {
        const int32_t floor = floor_under(e);
        p.floor->position = {e->position.x, floor, e->position.z};
        engine_show(p.floor, shadow && (e->flags & ENG_VISIBLE));
        set_depth(p.floor, depth);
        draw_trail(o, p.floor, shadow && (e->flags & ENG_VISIBLE), (d->flags & BALL_LANDED_FLAG) != 0);
    }
}

NasObject *ArkSpawnBall()
{
    if (!ArkBallSpawner || ark_ball_count() >= ARK_MAX_BALLS)
        return nullptr;
    NasObject *o = CreateNAS(ArkBallSpawner->position.x, World_floor_level - 128, ArkBallSpawner->position.z,
                             ARK_BALL_TYPE, NAS_CREATE_DEFAULT);
    ObjectData *d = ark_data(o);
    MotionRecord *m = ark_motion(o);
    // An object lacking its records is handed back without being set rolling.
    if (!o || !d || !m)
        return o;
    EngineRecord *e = o->first_engine;
    const int32_t a = ArkBallSpawner->rs.angles.y & 0xfff;
    d->state = BALL_ROLL;
    d->flags |= 0x40;
    d->hero = -1;
    m->h_speed = 128;
    m->h_accel = 4;
    m->h_drag = 1;
    m->h_top = 128;
    // The ball starts 416 units from the centre and rolls back across it, since movement subtracts
    // the heading: at angle 1024 it starts at x 416 and loses 128 of x a frame.
    ark_heading(m) = (uint16_t)a;
    e->position.x = (table_sin(a) * 13) >> 7;
    e->position.z = (table_cos(a) * 13) >> 7;
    e->position.y = World_floor_level - REST;
    BallParts p = parts_of(o);
    engine_show(p.ball, true);
    engine_show(p.glow, true);
    PlaySfx(SFX_SHOT, nullptr, &e->position, 4096, 7680, 0);
    return o;
}
