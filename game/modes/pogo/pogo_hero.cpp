// The pogo mode's heroes: a hero never walks; it bounces in place on its tile and a held
// direction makes it hop exactly one tile in a frame-counted jump (action 58), landing on the
// tile centre and painting the tile. The pre- and post-move hooks, the hop, the hero actions
// 57 to 63 (idle, hop, dazed, winner, loser, tied, tazing) and the held-power icon.
#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/hero/heroact.h"
#include "game/hero/herofields.h"
#include "game/hero/herohooks.h"
#include "game/hero/herowin.h"
#include "game/load/dbase.h"
#include "game/modes/pogo/pogo.h"
#include "game/modes/shared/challenge.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/shell.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

namespace {

enum : int32_t { SEQ_IDLE = 46, SEQ_QUICK = 47, SEQ_TAZING = 48, SEQ_DAZED = 49, SEQ_WINNER = 50 };
enum : int32_t { EVENT_TAIL = 17, EVENT_TOUCHDOWN = 18, EVENT_ROCKET = 19, EVENT_DUST = 20 };
// MOTION_FLAGS_IDLE holds the MOTION_HOP bit (0x22 = 0x20 + 0x02), so entering idle is what lets
// TestHeroPogo accept a hop. MOTION_MOVING marks the stretch of a hop in which HeroPogo gives the
// hero speed.
enum : uint8_t { MOTION_HOP = 0x02, MOTION_MOVING = 0x40, MOTION_FLAGS_IDLE = 0x22, MOTION_CLEARED = 0x10 };
// BUSY and END_BUSY go into the action timer, and PreMovePOGO takes no direction while that is
// nonzero. The dazed, tazing and end actions write it again each frame so that it does not run out
// under them.
constexpr int32_t SFX_BOUNCE = 1373, BUSY = 10, END_BUSY = 2, DAZE_FRAMES = 51;
constexpr int16_t HurtSfx[9] = {3, 3, 53, 103, 153, 303, 353, 253, 203};

bool hero_index(int32_t hero) { return hero >= 0 && hero < 4; }
// An out-of-range character counts as 1, which keeps the nine-entry tables indexed by it within
// bounds.
int32_t character(const HeroSlot &h) { return h.character >= 1 && h.character <= 8 ? h.character : 1; }

// Clears the pointer after the kill, so the several paths that leave tazing can each call this
// without killing the beam twice.
void remove_beam(int32_t hero)
{
    PogoPlayer &p = PogoPlay[hero];
    if (p.tazer_beam) {
        KillNAS(p.tazer_beam);
        p.tazer_beam = nullptr;
    }
}

// The result marks lead to the winner, loser or tied action: 1 when the action changed.
int32_t result_marks(int32_t hero)
{
    // The marks are tested in the order winner, loser, tied, and the first one set decides. A
    // caller that gets 1 must stop its own update, since the hero is already in another action.
    HeroSlot &h = Heroes[hero];
    if (h.status & CHALLENGE_WINNER) {
        remove_beam(hero);
        SetHeroAction(hero, POGO_ACT_WINNER);
        SetHeroSeq(hero, SEQ_WINNER);
        return 1;
    }
    if (h.status & CHALLENGE_LOSER) {
        remove_beam(hero);
        SetHeroAction(hero, POGO_ACT_LOSER);
        SetHeroSeq(hero, SEQ_IDLE);
        return 1;
    }
    if (h.status & CHALLENGE_NO_RESULT) {
        remove_beam(hero);
        SetHeroAction(hero, POGO_ACT_TIED);
        SetHeroSeq(hero, SEQ_IDLE);
        return 1;
    }
    return 0;
}

// Where a pad direction leads: {pad bit, column step, row step, direction}.
struct PadWay {
    // dc and dr are the step in tiles, and direction is the matching yaw, with 4096 to a full turn
    // (1024 is a quarter).
    int32_t bit, dc, dr;
    uint16_t direction;
};
constexpr PadWay Ways[4] = {{POGO_PAD_LEFT, -1, 0, 1024},
                            {POGO_PAD_RIGHT, 1, 0, 3072},
                            {POGO_PAD_UP, 0, 1, 2048},
                            {POGO_PAD_DOWN, 0, -1, 0}};

// Gives the index into Ways, so the two must keep the same order. Direction 0 and any value that
// is not one of the other three quarters lead to the down row.
int32_t way_of_direction(uint16_t d)
{
    switch (d) {
    case 1024: return 0;
    case 3072: return 1;
    case 2048: return 2;
    default: return 3;
    }
}

// A tile a hero may hop onto: on the floor, nobody there, not reserved by another, and for a
// computer hero no TNT, nitro or mushroom.
int32_t usable(int32_t hero, int32_t c, int32_t r)
{
    // The floor test comes first because callers pass neighbours that may lie at column or row -1
    // or 8, which must not reach pogo_tile. Reservations hold hero + 1 with 0 for free, so a hero
    // passes its own reservation, but any occupancy at all refuses the tile.
    if (!pogo_on_floor(c, r))
        return 0;
    const PogoTile &t = pogo_tile(c, r);
    if (t.occupancy || (t.reservation && t.reservation != hero + 1))
        return 0;
    if (pogo_is_cpu(hero) &&
        (t.state == TILE_TNT || t.state == TILE_NITRO || (t.object && pogo_kind(t.object) == KIND_MUSHROOM)))
        return 0;
    return 1;
}

void turn_towards(EngineRecord *e, int32_t yaw)
{
    if (!e)
        return;
    // Wraps the difference into -2048..2047 so the turn takes the short way round: from 4000 to
    // 100 gives 196, not -3900, and the step is 196 / 8 = 24. A difference under 8 gives a step of
    // 0, so the turn may rest up to 7 units from its target.
    const int32_t diff = ((yaw - e->rs.angles.y + 2048) & 4095) - 2048;
    e->rs.angles.y = (int16_t)((e->rs.angles.y + diff / 8) & 4095);
    e->rs.dirty = 1;
}

// The shared landing step, used both at the end of a hop and at each touchdown of a bounce on the
// spot. The second argument 1 marks a landing, where SetHeroPogo passes 0 on leaving the tile.
void claim_landing(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    PogoPlaySfx(SFX_BOUNCE + character(h), h.model_engine);
    Set_Tile_Under_Player(hero, 1);
}

// Advances the animation by one call and acts on the event it returns, so call it once a frame and
// not together with a separate ProcessHeroAnim.
void anim_events(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    switch (ProcessHeroAnim(hero)) {
    case EVENT_TAIL: AddSkarbSmoke(hero); break;
    case EVENT_ROCKET: AddOskoSmoke(hero); break;
    case EVENT_DUST: AddSomeDust(hero); break;
    case EVENT_TOUCHDOWN:
        claim_landing(hero);
        // A quick sequence still playing after its power has gone is changed here, at the
        // touchdown, rather than in the middle of a bounce.
        if (PogoPlay[hero].power != POWER_QUICK && h.sequence == SEQ_QUICK)
            SetHeroSeq(hero, SEQ_IDLE);
        break;
    default: break;
    }
}

// The power a hero leaves for its round's end: the freeze lets its tiles go as every drop
// does, but the quick bounce goes without the drop's return to idle, which would take the
// hero out of the end action it is entering.
void drop_power_at_end(int32_t hero)
{
    // Repeating this is harmless: with POWER_NONE neither branch changes anything, which lets the
    // end actions call it every frame.
    PogoPlayer &p = PogoPlay[hero];
    if (p.power == POWER_QUICK)
        p.power = POWER_NONE;
    else
        PogoDropPower(hero);
}

// Characters 3 and 4: the exhaust picture word.
void set_exhaust(const HeroSlot &h, int32_t picture)
{
    // The test is needed because PogoExhaustPicture returns character 4's word for anything but 3,
    // so any other character would overwrite it.
    const int32_t c = character(h);
    if (c == 3 || c == 4)
        PogoExhaustPicture(c) = picture;
}

// Both fields are set, so usable refuses the tile to everyone else. A hero that stands over no
// tile marks nothing.
void mark_tile(int32_t hero)
{
    int32_t c, r;
    if (pogo_hero_tile(hero, &c, &r)) {
        pogo_tile(c, r).occupancy = (int16_t)(hero + 1);
        pogo_tile(c, r).reservation = (int16_t)(hero + 1);
    }
}

void set_shadow_scale(HeroSlot &h, int32_t s)
{
    if (EngineRecord *e = h.shadow_engine) {
        e->rs.scale = {s, s, s};
        e->rs.dirty = 1;
    }
}

} // namespace

int32_t pogo_is_cpu(int32_t hero) { return hero_index(hero) && GameInfoState.CpuPlayers[hero] != 0; }

void PogoPlaySfx(int32_t sound, const EngineRecord *at)
{
    PlaySfx(sound, nullptr, at ? &at->position : nullptr, 4096, 7680, 0);
}

// Divides the tile by the number of hop frames in which the hero moves, the middle part left after
// the low and high frames. A quick hop counts two frames a call, so the divisor is made even and
// the speed doubled: 15 moving frames become 16, and 8 calls at 2 * (POGO_TILE / 16) cover the
// tile. The division drops any remainder.
int32_t pogo_step_speed(int32_t c, int32_t quick)
{
    const int32_t ch = c >= 1 && c <= 8 ? c : 1;
    int32_t d = PogoTilesMid[ch] - PogoTilesHigh[ch] - PogoTilesLow[ch];
    // Keeps a table row without moving frames from dividing by zero.
    if (d <= 0)
        d = 1;
    if (!quick)
        return POGO_TILE / d;
    if (d & 1)
        d++;
    return 2 * (POGO_TILE / d);
}

void PogoDropPower(int32_t hero)
{
    if (!hero_index(hero))
        return;
    PogoPlayer &p = PogoPlay[hero];
    if (p.power == POWER_QUICK && Heroes[hero].sequence == SEQ_QUICK)
        SetHeroAction(hero, POGO_ACT_IDLE);
    else if (p.power == POWER_FREEZE)
        PogoFour_UnfreezeMyTiles(hero);
    p.power = POWER_NONE;
}

void POGO_InitHero(int32_t hero)
{
    if (!hero_index(hero))
        return;
    PogoPlayer &p = PogoPlay[hero];
    p.flags = 0;
    // Must be cleared before the idle action below, because SetHeroPogoIdle picks its sequence
    // from the power.
    p.power = POWER_NONE;
    p.tazer_beam = nullptr;
    // 5 is also the resting level to which PostMovePOGO lets the exhaust tilt fall between hops.
    PogoBounceCount[hero] = 5;
    SetHeroAction(hero, POGO_ACT_IDLE);
    if (PogoAiRecord *ai = pogo_ai_record(hero)) {
        ai->state = POGO_AI_CHOOSE;
        ai->shoot_delay = 0;
        ai->search_delay = (int16_t)(3 + Random(3));
    }
}

// Does nothing unless both the shadow and the model engine exist. The scale set here lasts until
// the first hop, when HeroPogo starts rewriting it every frame.
void PogoCreateShadow(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *s = h.shadow_engine;
    if (!s || !h.model_engine)
        return;
    if (SubObject *sub = s->first_sub) {
        sub->model = &HeroModelBank[79];
        sub->frame = 0x2029;
        sub->flags |= 0x40000000;
    }
    s->position = h.model_engine->position;
    s->flags |= 0x8041;
    s->rs.scale = {2048, 2048, 2048};
    s->rs.dirty = 1;
}

// --- The pre- and post-move steps ------------------------------------------------------------

void PreMovePOGO(int32_t hero)
{
    // Runs ahead of the action's own update: it claims what lies under the hero, then turns the
    // held pad into a reserved neighbour tile, a direction and a speed. TestHeroPogo later reads
    // these as the request to hop.
    if (!hero_index(hero))
        return;
    HeroSlot &h = Heroes[hero];
    HeroMotion *m = h.motion;
    PogoPlayer &p = PogoPlay[hero];
    int32_t c, r;
    // Pickups come before the motion, timer and pad tests, so a dazed or finished hero still
    // claims them. An object needs state 3 or more and a tile not reserved by another hero; the
    // padlock ignores the reservation.
    if (pogo_hero_tile(hero, &c, &r)) {
        const PogoTile &t = pogo_tile(c, r);
        if (PogoPadlock_IsHere(c, r) ||
            (t.object && pogo_state(t.object) >= 3 && (t.reservation == 0 || t.reservation == hero + 1)))
            Pickup_Claim(c, r, hero);
    }
    if (!m)
        return;
    // A request lasts one frame: speed stays 0 unless a direction is accepted below.
    m->speed = 0;
    // A busy hero gives up its reservations here each frame; HeroPogoDazed puts back the one for
    // its own tile through mark_tile.
    if (hero_action_timer(h)) {
        PogoClearReservations(hero + 1);
        return;
    }
    const Pad &pad = Pads[hero];
    const int32_t cpu = pogo_is_cpu(hero);
    if (!(pad.status & PAD_CONNECTED) && !cpu && !(h.ai && h.ai->drive))
        return;
    int32_t held = pad.hero_held;
    // With the quick bounce and no direction held, the hero keeps hopping the way it last went.
    if (p.power == POWER_QUICK && !(held & PAD_DPAD))
        held |= Ways[way_of_direction(m->direction)].bit;
    // ready is set on entering idle and cleared when a hop, daze, tazing or end action begins, so
    // no new tile is reserved in mid-hop.
    if ((held & PAD_DPAD) && p.ready) {
        const int32_t speed = pogo_step_speed(h.character, p.power == POWER_QUICK);
        PogoClearReservations(hero + 1);
        if (pogo_hero_tile(hero, &c, &r))
            for (const PadWay &w : Ways) {
                // With several directions held, the last usable one in table order wins: left and
                // up together give up. If up is blocked, left stands.
                if (!(held & w.bit) || !usable(hero, c + w.dc, r + w.dr))
                    continue;
                // Lets go of the tile reserved by an earlier pass of this loop, so the hero ends
                // with a single target.
                PogoClearReservations(hero + 1);
                pogo_tile(c + w.dc, r + w.dr).reservation = (int16_t)(hero + 1);
                m->direction = w.direction;
                m->speed = speed;
                p.counter = 0;
            }
    }
    m->facing_target = m->direction;
}

// --- The hop ---------------------------------------------------------------------------------

int32_t TestHeroPogo(int32_t hero)
{
    // Takes up the request PreMovePOGO left in speed and direction. The target tile is tested
    // again because another hero may have taken it since. Speed is cleared whether or not the hop
    // starts, as HeroPogo sets it anew once the moving part begins.
    HeroSlot &h = Heroes[hero];
    HeroMotion *m = h.motion;
    if (!m)
        return 0;
    int32_t started = 0, c, r;
    if ((m->motion_flags & MOTION_HOP) && m->speed && pogo_hero_tile(hero, &c, &r)) {
        const PadWay &w = Ways[way_of_direction(m->direction)];
        if (usable(hero, c + w.dc, r + w.dr)) {
            SetHeroAction(hero, POGO_ACT_HOP);
            started = 1;
        }
    }
    m->speed = 0;
    return started;
}

void SetHeroPogo(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    PogoPlayer &p = PogoPlay[hero];
    p.ready = 0;
    if (h.motion)
        h.motion->motion_flags &= (uint8_t)~MOTION_JUMP_CUT;
    p.hop_frame = 0;
    // Fixed for the whole hop, so gaining or losing the quick bounce in the air does not change
    // the pace until the next one.
    p.double_speed = p.power == POWER_QUICK;
    Set_Tile_Under_Player(hero, 0);
}

void HeroPogo(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    PogoPlayer &p = PogoPlay[hero];
    HeroMotion *m = h.motion;
    const int32_t ch = character(h);
    // The exhaust is reset before the early returns, so a hop cut short by a daze or a shot, or
    // ended by landing, leaves it at rest.
    set_exhaust(h, 0);
    PogoJetFrame[hero] = 0;
    if (TestHeroPogoDazed(hero) || TestHeroPogoShoot(hero))
        return;
    if (!m)
        return;
    // Uses the moving flag as the previous call left it, because the flag is updated further down.
    // Speed therefore starts and stops one call after the window, for the same number of calls.
    m->speed = (m->motion_flags & MOTION_MOVING) ? pogo_step_speed(ch, p.double_speed) : 0;
    p.hop_frame = (int16_t)(p.hop_frame + (p.double_speed ? 2 : 1));
    const int32_t mid = PogoTilesMid[ch];
    // A quick hop can step past an odd length: with mid 33 it goes from 32 to 34, and f is held at
    // 33.
    const int32_t f = p.hop_frame < mid ? p.hop_frame : mid;
    // The shadow is smallest at mid-hop. With mid 32 the scale is 15 * 256 + 3072 = 6912 at frame
    // 1, 3072 at frame 16, and grows again towards the landing.
    const int32_t half = mid / 2 - f;
    set_shadow_scale(h, (half < 0 ? -half : half) * 256 + 3072);
    // With low 4, high 4 and mid 32 the flag is on for frames 5 to 28, which is the 24 frames
    // pogo_step_speed divides by.
    if (f > PogoTilesLow[ch] && f <= mid - PogoTilesHigh[ch])
        m->motion_flags |= MOTION_MOVING;
    else
        m->motion_flags &= (uint8_t)~MOTION_MOVING;
    // The snap comes first so the claim is made from the settled position. A round may have ended
    // while the hero was in the air, so the result marks go before the return to idle.
    if (p.hop_frame >= mid) {
        PogoSnapHero(hero);
        claim_landing(hero);
        p.ready = 0;
        m->speed = 0;
        m->mode_word = 0;
        m->motion_flags &= (uint8_t)~MOTION_MOVING;
        if (!result_marks(hero))
            SetHeroAction(hero, POGO_ACT_IDLE);
        return;
    }
    PogoJetFrame[hero] = f;
    set_exhaust(h, f);
    PogoShowHopPicture(hero, f);
}

// --- Idle ------------------------------------------------------------------------------------

void SetHeroPogoIdle(int32_t hero)
{
    // Opens the hero to a new direction: ready is set, and the flags regain the MOTION_HOP bit
    // that TestHeroPogo asks for.
    HeroSlot &h = Heroes[hero];
    PogoClearReservations(hero + 1);
    PogoPlay[hero].ready = 1;
    if (HeroMotion *m = h.motion) {
        m->mode_word = 0;
        m->move_mode = 0;
        m->motion_flags = (uint8_t)((m->motion_flags | MOTION_FLAGS_IDLE) & ~MOTION_CLEARED);
    }
    PogoSnapHero(hero);
    SetHeroSeq(hero, PogoPlay[hero].power == POWER_QUICK ? SEQ_QUICK : SEQ_IDLE);
}

void HeroPogoIdle(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!h.model_engine || result_marks(hero))
        return;
    // The first test that changes the action ends the update. Daze comes before shooting and
    // shooting before hopping, so a dazed hero does neither.
    if (TestHeroPogoDazed(hero) || TestHeroPogoShoot(hero) || TestHeroPogo(hero))
        return;
    anim_events(hero);
    // The animation's touchdown acts on the tile below and may leave the hero in another action,
    // for which the rest of idle must not run.
    if (h.action != POGO_ACT_IDLE)
        return;
    // The exhaust follows the bounce of the idle rows' pictures.
    const int32_t picture = h.model_part ? h.model_part->frame : 0;
    // The frame is the picture's distance from its base, so 0x4085 gives 5 and a picture beyond
    // the range gives 0. One below the base gives a negative value, which PostMovePOGO turns into
    // 0.
    if (character(h) == 4)
        set_exhaust(h, picture <= 0x4090 ? picture - 0x4080 : 0);
    else if (character(h) == 3)
        set_exhaust(h, picture <= 0x4010 ? picture - 0x4000 : 0);
    HeroTestFall(hero);
}

// --- Dazed -----------------------------------------------------------------------------------

int32_t TestHeroPogoDazed(int32_t hero)
{
    // Either source dazes: the status bit, which HeroPogoDazed times out, or bit 1 of the player's
    // flags, which holds the daze for as long as it is set. The hurt sound is skipped when the
    // current or previous action was already the daze, so re-entering does not repeat it.
    HeroSlot &h = Heroes[hero];
    if (!(h.status & POGO_DAZED_BIT) && !(PogoPlay[hero].flags & 1))
        return 0;
    if (h.action != POGO_ACT_DAZED && h.previous_action != POGO_ACT_DAZED)
        PogoPlaySfx(HurtSfx[character(h)], h.model_engine);
    SetHeroAction(hero, POGO_ACT_DAZED);
    mark_tile(hero);
    return 1;
}

void SetHeroPogoDazed(int32_t hero)
{
    // Dropping a quick bounce switches to idle, and this setup then stops halfway. The daze bit is
    // still set, so the idle update sends the hero back here, now without a power, and the setup
    // completes.
    HeroSlot &h = Heroes[hero];
    PogoClearReservations(hero + 1);
    remove_beam(hero);
    PogoDropPower(hero);
    if (h.action != POGO_ACT_DAZED)
        return; // dropping the power sent the hero elsewhere
    pad_rumble_small(hero, 30);
    PogoSnapHero(hero);
    mark_tile(hero);
    PogoPlay[hero].ready = 0;
    hero_action_timer(h) = BUSY;
    PogoPlay[hero].counter = 0;
    SetHeroSeq(hero, SEQ_DAZED);
}

void HeroPogoDazed(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!h.model_engine)
        return;
    // Repeated every frame because PreMovePOGO clears the reservations of a busy hero.
    mark_tile(hero);
    if (result_marks(hero))
        return;
    hero_action_timer(h) = BUSY;
    PogoPlayer &p = PogoPlay[hero];
    // While the flag holds the daze the counter stands still; once it is clear, the 51st counted
    // call ends the daze.
    if (!(p.flags & 1)) {
        if (++p.counter >= DAZE_FRAMES) {
            // Must go before the return to idle, whose update would otherwise daze the hero again.
            h.status &= (uint16_t)~POGO_DAZED_BIT;
            SetHeroAction(hero, POGO_ACT_IDLE);
            return;
        }
    } else {
        turn_towards(h.model_engine, 0);
    }
    HeroTestFall(hero);
    ProcessHeroAnim(hero);
    const int32_t c = character(h);
    // Alternates pictures 0 and 20, whose height scales are 4096 and 2048, so the exhaust
    // sputters. PostMovePOGO shows these two as they are and replaces other frames with random
    // ones.
    if (c == 3 || c == 4)
        set_exhaust(h, PogoExhaustPicture(c) ? 0 : 20);
}

// --- Tazing ----------------------------------------------------------------------------------

void SetHeroPogoTazing(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    PogoClearReservations(hero + 1);
    SetHeroSeq(hero, SEQ_TAZING);
    PogoPlay[hero].ready = 0;
    if (h.motion)
        h.motion->direction = h.motion->facing_target;
    hero_action_timer(h) = BUSY;
    PogoPlay[hero].power_timer = 20;
}

void HeroPogoTazing(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (!e || result_marks(hero) || TestHeroPogoDazed(hero))
        return;
    // The centre of the 512-unit tile: x 1300 gives 1024 + 256 = 1280. Each call closes a quarter
    // of the gap, here -20 / 4 = -5, and stops within 3 units of it.
    const int32_t cx = (e->position.x & ~511) | 256, cz = (e->position.z & ~511) | 256;
    e->position.x += (cx - e->position.x) / 4;
    e->position.z += (cz - e->position.z) / 4;
    hero_action_timer(h) = BUSY;
    // In this sequence the dust event raises the tazer ring, which is why the animation is
    // advanced here and not through anim_events.
    if (ProcessHeroAnim(hero) == EVENT_DUST)
        AddTazerRing(hero);
    if (h.motion)
        turn_towards(e, h.motion->direction);
    // The old value is compared, so a timer of 20 ends the action on the 20th call. The action
    // timer is zeroed so that PreMovePOGO takes directions again at once.
    if (PogoPlay[hero].power_timer-- <= 1) {
        hero_action_timer(h) = 0;
        remove_beam(hero);
        SetHeroAction(hero, POGO_ACT_IDLE);
        return;
    }
    HeroTestFall(hero);
}

// --- The round's end -------------------------------------------------------------------------

void SetHeroPogoWinner(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    PogoClearReservations(hero + 1);
    StartHeroVictory(hero);
    drop_power_at_end(hero);
    PogoPlay[hero].ready = 0;
    hero_action_timer(h) = END_BUSY;
    CameraMode = 1;
}

void HeroPogoWinner(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!h.model_engine)
        return;
    hero_action_timer(h) = END_BUSY;
    // Dropped again each frame because PreMovePOGO goes on claiming pickups during the end
    // actions, and one may bring a new power.
    drop_power_at_end(hero);
    if (UpdateHeroVictory(hero))
        FinishLevel();
    anim_events(hero);
    const int32_t c = character(h);
    if (c == 3 || c == 4) // only those with an exhaust draw its picture
        set_exhaust(h, Random(16));
    turn_towards(h.model_engine, 0);
}

void SetHeroPogoLoser(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    PogoClearReservations(hero + 1);
    PogoPlay[hero].ready = 0;
    hero_action_timer(h) = END_BUSY;
    drop_power_at_end(hero);
    PogoSnapHero(hero);
    // It rises for good: 48 a frame, never slowed, no gravity.
    if (HeroMotion *m = h.motion) {
        m->vertical_speed = 48;
        m->top_fall_speed = 144;
        m->gravity = 0;
        m->rise_slowing = 0;
        m->rising = 0xFFFF;
    }
    if (h.model_engine)
        Pogo_SpawnPuff(&h.model_engine->position, 0);
    if (h.object)
        RemoveCamera(h.object);
    if (h.shadow_engine)
        h.shadow_engine->flags &= ~ENG_VISIBLE;
}

void HeroPogoLoser(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (!e)
        return;
    drop_power_at_end(hero);
    hero_action_timer(h) = END_BUSY;
    // Turns 227 a frame but stops at each quarter: 908 + 227 would pass 1024, so it is held there
    // for one frame. A quarter thus takes five frames.
    const int32_t yaw = e->rs.angles.y & 4095, next = ((yaw / 1024) + 1) * 1024;
    e->rs.angles.y = (int16_t)((yaw + 227 > next ? next : yaw + 227) & 4095);
    e->rs.dirty = 1;
    // A puff every fourth frame, shifted by the hero's number so that two losers puff on different
    // frames.
    if (((hero + FrameCount) & 3) == 0)
        Pogo_SpawnPuff(&e->position, 2);
}

void SetHeroPogoTied(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    PogoClearReservations(hero + 1);
    drop_power_at_end(hero);
    PogoPlay[hero].ready = 0;
    hero_action_timer(h) = END_BUSY;
}

// Has no way out of its own: the hero bounces and turns to yaw 0, with its timer kept up, until
// something else changes the action.
void HeroPogoTied(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!h.model_engine)
        return;
    hero_action_timer(h) = END_BUSY;
    drop_power_at_end(hero);
    turn_towards(h.model_engine, 0);
    ProcessHeroAnim(hero);
}
