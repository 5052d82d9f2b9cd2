// The end of a round: the default winner rule, the victory sequence of sounds, the round-end
// flag, and the angel a knocked-out hero turns into.
//
// The winner rule runs every frame from the hero step. It decides only once: after a win
// (ExitFlags 0x0800) or a finished round (0x0001) it returns at once. Heroes with a result or
// out (a bit of 0xFA00) are never marked losers; every other hero is, once a winner is decided.
#include "game/hero/herowin.h"

#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/hero/hero.h"
#include "game/hero/herohooks.h"
#include "game/hero/herolevels.h"
#include "game/load/dbase.h"
#include "game/objects/anim.h"
#include "game/objects/collide.h"
#include "game/shell/gameinfo.h"
#include "render/layer/subobject.h"
#include "sound/music.h"
#include "sound/sound.h"

// Turns a frame's hero counts into winner bits and exit flags, then paces sounds and sparkles with
// countdowns of one per call. DefChooseWinner picks a rule by game kind, teams and level, and the
// rule ends in win, in draw or in no decision yet. StartHeroVictory loads the WinSeq values that
// UpdateHeroVictory counts down and run_step moves on, so the start has to come first. In the same
// way HeroBecomeAngel sets up the models and AngelSparkles that HeroGhost then moves until it sets
// HERO_GONE.
OVL_GAME int16_t WinSeqStep, WinSeqTimer, WinSeqHero = -1, WinSeqDelay;
OVL_GAME AngelSparkle AngelSparkles[3][4];

namespace {

constexpr uint16_t EXIT_OVER = 0x0001, EXIT_LOOP = 0x0200, EXIT_DECIDED = 0x0800;
constexpr uint16_t KIND_CHALLENGES = 0x00E0, KIND_SEQ_CHALLENGE = 0x01E0;
constexpr int16_t TIE_BREAKER_LEVEL = 32;
constexpr int32_t WIN_SFX_VOLUME = 4096, WIN_SFX_PITCH = 0x1E00;
constexpr int32_t ANGEL_MODEL = 26;
constexpr uint16_t ANGEL_FRAME = 8194, SPARKLE_FRAME = 8195;
constexpr int32_t ANGEL_GONE_AT = -2561; // model part y offset: more than 2560 up

bool has_result(int32_t h) { return (Heroes[h].status & HERO_RESULT_BITS) != 0; }
bool human(int32_t h) { return GameInfoState.CpuPlayers[h] == 0; }
// A hero without a partner holds -1, so the range test must stay ahead of the array access.
bool partner_present(int32_t p) { return p >= 0 && p < 4 && !(Heroes[p].status & (HERO_OUT | HERO_GONE)); }

// Both winner bits are set before after_outcome runs: has_result then holds for the winners, which
// keeps mark_losers off them. Winner holds a character number, not a hero index, and comes from
// the named hero alone.
void win(int32_t named, int32_t second)
{
    Heroes[named].status |= HERO_WINNER;
    if (second >= 0)
        Heroes[second].status |= HERO_WINNER;
    GameInfoState.Winner = (uint8_t)Heroes[named].character;
    GameInfoState.ExitFlags |= EXIT_DECIDED;
}

// Ends the round without EXIT_DECIDED, so after_outcome marks no losers after a draw; the
// challenge rules call mark_losers themselves.
void draw(int32_t f)
{
    GameInfoState.Winner = 0;
    GameInfoState.ExitFlags |= (uint16_t)f;
}

void mark_losers()
{
    for (int32_t h = 0; h < 4; h++)
        if (!has_result(h))
            Heroes[h].status |= HERO_LOSER;
}

bool health_levels(int32_t level)
{
    return (hero_level_rules(level) & HERO_LEVEL_HEALTH_DECIDES) != 0;
}

// A status of 0x0800 or above counts as no health, and so does a partner of -1, so a team's sum
// needs no checks at the call.
int32_t counted_health(int32_t h)
{
    return (h >= 0 && h < 4 && Heroes[h].status <= 0x07FF) ? Heroes[h].health : 0;
}

// Nobody in play on a health-decided arena: the team or hero with the most health wins.
void decide_by_health(int32_t f)
{
    const GameInfo &g = GameInfoState;
    if (g.Teams && g.LevelNumber != TIE_BREAKER_LEVEL) {
        const int32_t la = g.TeamLeaderA, lb = g.TeamLeaderB;
        if (la < 0 || la > 3 || lb < 0 || lb > 3) {
            draw(f);
            return;
        }
        const int32_t pa = Heroes[la].partner, pb = Heroes[lb].partner;
        const int32_t a = counted_health(la) + counted_health(pa);
        const int32_t b = counted_health(lb) + counted_health(pb);
        if (a == b) {
            draw(f);
            return;
        }
        // The winning team is named after its leader unless the leader's status has reached
        // HERO_DROPPING; then the partner is named. The other one shares the win only while
        // partner_present holds.
        const int32_t leader = a > b ? la : lb, partner = a > b ? pa : pb;
        if (Heroes[leader].status < HERO_DROPPING)
            win(leader, partner_present(partner) ? partner : -1);
        else if (partner >= 0 && partner < 4)
            win(partner, partner_present(leader) ? leader : -1);
        else
            draw(f);
        return;
    }
    // A tie clears the leader but keeps best, so only a strictly higher value can win afterwards.
    // Health 40, 70, 70, 20 leaves -1 and a draw; with 80 in the last place hero 3 wins. As best
    // starts at 0, heroes who all have 0 also draw.
    int32_t best = 0, leader = -1;
    for (int32_t h = 0; h < 4; h++) {
        if (Heroes[h].status >= HERO_DROPPING)
            continue;
        if (Heroes[h].health > best) {
            best = Heroes[h].health;
            leader = h;
        } else if (Heroes[h].health == best) {
            leader = -1;
        }
    }
    if (leader < 0)
        draw(f);
    else
        win(leader, -1);
}

void decide_nobody(int32_t f)
{
    const int32_t level = GameInfoState.LevelNumber;
    if (level > TIE_BREAKER_LEVEL) {
        draw(f);
    } else if (health_levels(level)) {
        decide_by_health(f);
    } else if (hero_level_rules(level) & HERO_LEVEL_BOSS_HOLDS) {
        // The boss gets the winner bit in its own record, while for the heroes the round still
        // ends as a draw with Winner 0.
        BossState.status |= HERO_WINNER;
        draw(f);
    } else {
        draw(f);
    }
}

void decide_last(int32_t last)
{
    const GameInfo &g = GameInfoState;
    if (g.Teams && g.LevelNumber != TIE_BREAKER_LEVEL) {
        // Two heroes left may be partners or opponents. Partners win together at once; opponents
        // play on until a single one is counted, who then wins alone.
        if (HeroesInPlay > 2)
            return;
        const int32_t p = Heroes[last].partner;
        if (partner_present(p))
            win(last, p);
        else if (HeroesInPlay < 2)
            win(last, -1);
        return;
    }
    if (HeroesInPlay <= 1)
        win(last, -1);
}

void after_outcome()
{
    const GameInfo &g = GameInfoState;
    if (g.ExitFlags & EXIT_DECIDED)
        mark_losers();
    if (HeroesAllOut)
        return;
    // Assumes nobody is left to play for, then takes it back for each hero without a result who is
    // human or, in a team game, has a human partner. Once the flag stays 1 the early return above
    // keeps it, and HeroTakeHit then uses scale 0 for human heroes too.
    HeroesAllOut = 1;
    for (int32_t h = 0; h < 4; h++) {
        if (has_result(h))
            continue;
        const int32_t p = Heroes[h].partner;
        if (human(h) || (g.Teams && p >= 0 && p < 4 && human(p)))
            HeroesAllOut = 0;
    }
}

void play(int32_t sound)
{
    PlaySfx(sound, nullptr, nullptr, WIN_SFX_VOLUME, WIN_SFX_PITCH, 0);
}

// 1 when Winner is the character of hero 0 or 1, 2 of hero 2 or 3, else 0.
int32_t winner_pair()
{
    const uint8_t w = GameInfoState.Winner;
    if (w == Heroes[0].character || w == Heroes[1].character)
        return 1;
    if (w == Heroes[2].character || w == Heroes[3].character)
        return 2;
    return 0;
}

const int16_t CheerSfx[8] = {1, 51, 101, 151, 301, 351, 251, 201};
const int16_t CheerTimer[8] = {24, 23, 26, 23, 23, 23, 26, 26};
const int16_t CrySfx[8] = {7, 57, 107, 157, 307, 357, 257, 207};

// One step of the sequence: sets the timer and the next step; returns 1 where the sequence's
// voice part completes.
int32_t run_step(int32_t hero)
{
    // The panel's -1 gives character 0, which has no entry in the sound tables; steps 0 and 2 then
    // go on to step 4 without a voice. Characters 1 to 8 index the tables from 0: character 5
    // cheers with 301, waits 23 and later plays 307.
    const int32_t c = hero >= 0 && hero < 4 ? Heroes[hero].character : 0;
    const bool character = c >= 1 && c <= 8;
    struct Plain {
        int16_t step, sound, timer, next, result;
    };
    // Steps that need no character or pair. Started at 20, the sequence plays 440, waits 12, plays
    // 441, waits 27, passes the silent step 22 with result 1 and goes on to step 2. A step listed
    // here never reaches the switch below.
    static const Plain plain[] = {
        {1, 432, 30, 2, 0},   {15, 433, 16, 1, 0},  {16, 434, 20, 1, 0}, {20, 440, 12, 21, 0},
        {30, 440, 12, 31, 0}, {21, 441, 27, 22, 0}, {22, 0, 27, 2, 1},   {31, 442, 39, 32, 0},
        {32, 0, 2, 4, 1},     {40, 443, 30, 41, 0}, {41, 0, 27, 4, 1},
    };
    for (const Plain &p : plain) {
        if (p.step != WinSeqStep)
            continue;
        if (p.sound)
            play(p.sound);
        WinSeqTimer = p.timer;
        WinSeqStep = p.next;
        return p.result;
    }
    switch (WinSeqStep) {
    case 0:
        if (character) {
            play(CheerSfx[c - 1]);
            WinSeqTimer = CheerTimer[c - 1];
            WinSeqStep = 1;
        } else {
            WinSeqTimer = 90;
            WinSeqStep = 4;
        }
        return 0;
    case 2:
        WinSeqTimer = 18;
        if (character) {
            play(CrySfx[c - 1]);
            WinSeqStep = 3;
        } else {
            WinSeqStep = 4;
        }
        return 1;
    case 9: {
        const int32_t pair = winner_pair();
        if (pair)
            play(430);
        WinSeqTimer = pair == 1 ? 11 : pair == 2 ? 14 : 0;
        WinSeqStep = 10;
        return 0;
    }
    case 10: {
        const int32_t pair = winner_pair();
        if (pair)
            play(pair == 1 ? 420 : 421);
        WinSeqTimer = pair == 1 ? 27 : pair == 2 ? 22 : 0;
        WinSeqStep = 1;
        return 0;
    }
    // Step 3 comes here after the last voice, and step 4 returns to itself, so the sequence idles
    // in waits of 180 without a sound.
    default:
        WinSeqTimer = 180;
        WinSeqStep = 4;
        return 0;
    }
}

void angle_reset(RotScale *rs)
{
    rs->angles.x = rs->angles.y = rs->angles.z = 0;
    rs->scale = {4096, 4096, 4096};
    rs->dirty = 1;
}

void size_word(SubObject *sub, int32_t size)
{
    sub->rs.scale = {size, size, size};
    sub->rs.dirty = 1;
}

} // namespace

void DefChooseWinner(int32_t last, int32_t f)
{
    GameInfo &g = GameInfoState;
    if (g.ExitFlags & (EXIT_OVER | EXIT_DECIDED))
        return;
    if (g.GameKind & KIND_CHALLENGES) {
        // No hero was counted in play. Losers are marked here because a draw leaves EXIT_DECIDED
        // clear.
        if (last == -1) {
            draw(f);
            mark_losers();
            after_outcome();
            return;
        }
        bool human_left = false;
        for (int32_t h = 0; h < 4; h++)
            if (human(h) && Heroes[h].status < HERO_DROPPING)
                human_left = true;
        if (!human_left) {
            draw(f);
            mark_losers();
            return;
        }
        // The heroes are stepped in random order, so last may be a computer hero while a human is
        // still in; the decision then waits for a later frame.
        if (!human(last))
            return;
    }
    if (last != -1)
        decide_last(last);
    else
        decide_nobody(f);
    after_outcome();
}

void StartHeroVictory(int32_t hero)
{
    const GameInfo &g = GameInfoState;
    music_set_tempo(100, 5);
    music_flag_restart();
    if (g.LevelNumber == TIE_BREAKER_LEVEL) {
        // The test against 8 guards the HeroSide index. Both openings lead to step 1 and differ
        // only in sound and wait.
        WinSeqStep = (g.Winner <= 8 && HeroSide[g.Winner] == 1) ? 15 : 16;
        WinSeqTimer = 15;
    } else {
        const int32_t p = hero >= 0 && hero < 4 ? Heroes[hero].partner : -1;
        const bool partner_wins = p >= 0 && p < 4 && (Heroes[p].status & HERO_WINNER);
        // Of two winning team-mates the even one drives the sequence.
        if (partner_wins && (hero & 1))
            return;
        if (g.GameKind & KIND_SEQ_CHALLENGE) {
            WinSeqStep = 20;
            WinSeqTimer = 35;
        } else if (p == -1) {
            WinSeqStep = 0;
            WinSeqTimer = 30;
        } else {
            WinSeqStep = 9;
            WinSeqTimer = 35;
        }
    }
    WinSeqDelay = 30;
    WinSeqHero = (int16_t)hero;
}

int32_t UpdateHeroVictory(int32_t hero)
{
    if (hero >= 0 && hero < 4) {
        HeroSlot &h = Heroes[hero];
        if (EngineRecord *model = h.model_engine) {
            if (!(h.pose_flags & POSE_NO_CAMERA_TURN))
                model->rs.angles.y = (int16_t)(model->rs.angles.y + (angle_diff(model->rs.angles.y, 0) >> 2));
            model->rs.dirty = 1;
        }
        h.pose_flags |= POSE_NO_TURN;
    } else if (hero == -1 && WinSeqStep < 9) {
        // The panel drives only steps 9 and up. Below that it is told at once that the voices are
        // done, before the owner test and without using up the timer.
        return 1;
    }
    if (hero != WinSeqHero)
        return 0;
    // A timer of n takes n calls to run down and the step runs on the call after: 30 means the
    // 31st. Calls for a hero other than WinSeqHero must not reach this, or the count would run too
    // fast.
    if (WinSeqTimer != 0) {
        WinSeqTimer--;
        return 0;
    }
    return run_step(hero);
}

void FinishLevel()
{
    GameInfo &g = GameInfoState;
    g.ExitFlags |= EXIT_OVER;
    // The same bit as CHEAT_LOOP_LEVEL in herostep.cpp, where it turns the round-over value from 1
    // into 0x201.
    if (g.CheatFlags & 0x0800)
        g.ExitFlags |= EXIT_LOOP;
}

void HeroBecomeAngel(int32_t hero)
{
    if (hero < 0 || hero >= 4)
        return;
    HeroSlot &h = Heroes[hero];
    EngineRecord *model = h.model_engine;
    SubObject *part = h.model_part;
    if (!model || !part)
        return;
    DbaseEntry *angel = &HeroModelBank[ANGEL_MODEL];
    part->model = angel;
    model->flags = 0x8021;
    part->flags = 0x8021;
    angle_reset(&model->rs);
    angle_reset(&part->rs);
    if (h.anim_cursor)
        h.anim_cursor->sub = nullptr;
    h.pose_flags |= POSE_NO_TURN;

    if (EngineRecord *ghost = h.ghost_engine) {
        angle_reset(&ghost->rs);
        ghost->flags = 0x8021;
        ghost->position = model->position;
        if (SubObject *first = ghost->first_sub) {
            first->model = angel;
            first->frame = ANGEL_FRAME;
            first->flags = 0x8021;
            angle_reset(&first->rs);
            first->x = part->x;
            first->y = part->y;
            first->z = part->z;
            for (SubObject *s = first->next; s; s = s->next) {
                s->x = s->y = s->z = 0;
                s->model = angel;
                s->frame = SPARKLE_FRAME;
                s->flags = (s->flags | 0x60000021) & ~SUB_VISIBLE;
            }
        }
    }
    if (HeroMotion *m = h.motion) {
        // A top fall speed of 0 makes HeroApplyJump do nothing, so no fall works against the rise.
        // The targets are cleared with the velocities, since easing would otherwise speed the hero
        // up again.
        m->top_fall_speed = 0;
        m->x_velocity = m->x_target = 0;
        m->z_velocity = m->z_target = 0;
        m->motion_flags = 0;
    }
    for (int32_t k = 0; k < 3; k++) {
        // Staggers the three sparkles: the first waits 0 to 9, the second 3 to 12, the third 6 to
        // 15.
        AngelSparkles[k][hero].timer = (uint16_t)(3 * k + Random(10));
        AngelSparkles[k][hero].active = 0;
    }
    PlaySfx(Random(2) ? 452 : 451, nullptr, &model->position, WIN_SFX_VOLUME, WIN_SFX_PITCH, 0);
    SetHeroSeq(hero, 11);
}

void HeroGhost(int32_t hero)
{
    if (hero < 0 || hero >= 4)
        return;
    HeroSlot &h = Heroes[hero];
    EngineRecord *model = h.model_engine, *ghost = h.ghost_engine;
    SubObject *part = h.model_part;
    if (!model || !part)
        return;
    SubObject *first = ghost ? ghost->first_sub : nullptr;
    // step_hero takes one off each frame, so renewing it here keeps the timer from running out
    // while this is called every frame.
    h.hold_timer = 2;
    part->y -= 24;
    RotScale *held[4] = {&model->rs, ghost ? &ghost->rs : nullptr, &part->rs, first ? &first->rs : nullptr};
    for (RotScale *rs : held)
        if (rs) {
            rs->scale_on = 0;
            rs->order = ROT_NONE;
        }
    // Up is negative y. From 0, at 24 a call, 106 calls reach -2544 and the 107th reaches -2568
    // and ends the rise; the next hero step then clears the model's flags and removes the camera.
    if (part->y <= ANGEL_GONE_AT) {
        h.status |= HERO_GONE;
        if (first)
            for (SubObject *s = first->next; s; s = s->next)
                s->flags &= ~SUB_VISIBLE;
        return;
    }
    // Without a ghost the hero still rises and is gone in time, but has no sparkles and no
    // animation step here.
    if (!ghost || !first)
        return;
    ghost->position = model->position;
    first->x = part->x;
    first->y = part->y;
    first->z = part->z;
    // step_hero hides this part every frame before the action runs, so it must be shown again on
    // each call.
    first->flags |= SUB_VISIBLE;
    ProcessHeroAnim(hero);
    SubObject *s = first->next;
    for (int32_t k = 0; k < 3 && s; k++, s = s->next) {
        AngelSparkle &sp = AngelSparkles[k][hero];
        // A waiting sparkle starts at the angel's present place and is first moved and shown on
        // the next call. Timers 0 and 1 both start it on the first call.
        if (!sp.active) {
            if (sp.timer)
                sp.timer--;
            if (sp.timer == 0) {
                sp.active = 1;
                sp.direction = (uint16_t)(1024 + Random(2048));
                sp.speed = 48;
                sp.vertical_speed = -64;
                sp.vertical_accel = 4;
                sp.size = 256;
                s->x = first->x;
                s->y = first->y;
                s->z = first->z;
            }
            continue;
        }
        sp.speed = (int16_t)(sp.speed > 3 ? sp.speed - 3 : 0);
        s->x += (table_cos(sp.direction + 3072) * sp.speed) >> 12;
        s->z += (table_cos(sp.direction) * sp.speed) >> 12;
        // From -64 the speed gains 4 a call up to 48: the first move is -60, and the sparkle
        // climbs 480 in its first 16 moves before it sinks. The sideways speed reaches 0 on that
        // same 16th move.
        sp.vertical_speed = (int16_t)(sp.vertical_speed + sp.vertical_accel < 48 ? sp.vertical_speed + sp.vertical_accel : 48);
        s->y += sp.vertical_speed;
        s->flags |= SUB_VISIBLE;
        sp.size = (uint16_t)(sp.size + 96);
        size_word(s, sp.size);
        // Size grows from 256 by 96 a call, so a sparkle ends at its 40th move at the latest, or
        // sooner below the floor. It then hides and waits 2 to 11 before starting again.
        if (s->y > World_floor_level || sp.size >= 4096) {
            sp.active = 0;
            sp.timer = (uint16_t)(2 + Random(10));
            s->flags &= ~SUB_VISIBLE;
        }
    }
}
