// The race mode's round: the mode's globals, the set-up of a race (InitialiseRACE), the step
// before the objects (UpdateRACE), the progress measure and the two winner rules.
#include <cstdio>
#include <cstring>

#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/front/panel/panelclock.h"
#include "game/front/pause/pause.h"
#include "game/hero/hero.h"
#include "game/load/dbase.h"
#include "game/modes/race/race.h"
#include "game/modes/race/race_local.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "render/layer/mapscene.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

// Runs one race from set-up to verdict. InitialiseRACE resets the clock, the timers and the four
// heroes; UpdateRACE then advances the shared timers and the track's own hazards step by step. The
// two winner rules rank the heroes by score, which holds the laps still to drive, so the lowest is
// best, and record the verdict in GameInfoState and the heroes' status bits. race_decided reads
// the same exit flags back, which keeps a second verdict from being made and lets UpdateRACE latch
// RaceOver.
OVL_MODE(race) int32_t RaceAccel = 768;
OVL_MODE(race) int32_t RaceMoveTune1 = 2048;
OVL_MODE(race) int32_t RaceDecel = 160;
OVL_MODE(race) int32_t RaceMoveTune4 = 128;
OVL_MODE(race) int32_t RaceJumpVel = 80;
OVL_MODE(race) int32_t RaceMoveTune5 = 160;
OVL_MODE(race) int32_t RaceFloorLevel = -256;
OVL_MODE(race) int32_t RaceStartDelay;
OVL_MODE(race) int32_t RaceTimer;
OVL_MODE(race) int32_t RaceOver;
OVL_MODE(race) int32_t RaceSteer[4];
OVL_MODE(race) int32_t RaceBarrelRollTimer;
OVL_MODE(race) NasObject *RaceObjects;

namespace {

constexpr int32_t CLOCK_FLAGS = 0x81c0;
constexpr int32_t TIME_NORMAL = 0x130, TIME_RELIC_TOXIC = 0x115, TIME_RELIC = 0x100;
constexpr uint16_t EXIT_DECIDED = 0x800;
constexpr uint16_t STATUS_DRAW = 0x100, STATUS_WIN = 0x200, STATUS_LOSE = 0x8400;
constexpr int32_t ANGLE_WRAP = 1324;

bool valid_hero(int32_t h) { return h >= 0 && h < 4; }

// Lower is better here; an index outside 0 to 3 gets 0x7FFF, the worst score an int16_t can hold.
int16_t score_of(int32_t h) { return valid_hero(h) ? Heroes[h].score : 0x7FFF; }

void stop_sounds()
{
    for (int32_t h = 0; h < 4; h++) {
        RaceHeroExt *x = race_ext(h);
        if (!x)
            continue;
        if (x->boostVoice)
            StopSfx(x->boostVoice);
        if (Heroes[h].model_engine && Heroes[h].model_engine->sound_voice)
            StopSfx((SfxInstance *)Heroes[h].model_engine->sound_voice);
    }
}

void hide_shadow(int32_t h)
{
    EngineRecord *s = Heroes[h].shadow_engine;
    if (s && s->first_sub)
        s->first_sub->flags &= ~SUB_VISIBLE;
}

// The verdict sticks only if flags holds bit 0 or 0x800, the two that race_decided tests; 1 and
// 0x201, as race_end_draw passes them, both hold bit 0.
void draw(int32_t flags)
{
    GameInfoState.ExitFlags |= (uint16_t)flags;
    for (int32_t h = 0; h < 4; h++)
        Heroes[h].status |= STATUS_DRAW;
    GameInfoState.Winner = 0;
}

// Winner takes the character number, not the slot. The argument must be a real slot, since it
// indexes Heroes unchecked; Places[0] is one of 0 to 3.
void win_solo(int32_t winner)
{
    GameInfoState.ExitFlags |= EXIT_DECIDED;
    GameInfoState.Winner = (uint8_t)Heroes[winner].character;
    for (int32_t h = 0; h < 4; h++) {
        if (h == winner) {
            Heroes[h].status |= STATUS_WIN;
        } else {
            Heroes[h].status |= STATUS_LOSE;
            hide_shadow(h);
        }
    }
}

// Either index may be -1: no h matches it, and the character recorded for it is 0.
void win_team(int32_t leader, int32_t partner)
{
    GameInfoState.ExitFlags |= EXIT_DECIDED;
    GameInfoState.Winner = valid_hero(leader) ? (uint8_t)Heroes[leader].character : 0;
    GameInfoState.WinnerPartner = valid_hero(partner) ? (uint8_t)Heroes[partner].character : 0;
    for (int32_t h = 0; h < 4; h++) {
        if (h == leader || h == partner) {
            Heroes[h].status |= STATUS_WIN;
        } else {
            Heroes[h].status |= STATUS_LOSE;
            hide_shadow(h);
        }
    }
}

int32_t partner_of(int32_t h)
{
    if (!valid_hero(h))
        return -1;
    const int32_t p = Heroes[h].partner;
    return valid_hero(p) ? p : -1;
}

// Only a call with hero -1, the value count_crossing passes, may decide, and only while nothing is
// decided.
int32_t acts(int32_t hero) { return hero == -1 && !race_decided(); }

} // namespace

int32_t race_level() { return GameInfoState.LevelNumber; }

int32_t race_decided() { return (GameInfoState.ExitFlags & 0x0801) != 0; }

// Ends an undecided race with no winner. CameraMode turns to 1 at once, and UpdateRACE keeps it
// there on its next step, since it then finds the race decided.
void race_end_draw()
{
    if (race_decided())
        return;
    draw((GameInfoState.CheatFlags & 0x800) ? 0x201 : 1);
    for (int32_t h = 0; h < 4; h++)
        if (race_is_cpu(h) && Heroes[h].object)
            RemoveCamera(Heroes[h].object);
    CameraMode = 1;
}

RaceHeroExt *race_ext(int32_t hero)
{
    if (!valid_hero(hero) || !Heroes[hero].object)
        return nullptr;
    NasExtension *x = (NasExtension *)Heroes[hero].object->data_ext;
    return x && x->type == RACE_HERO_EXT_TYPE ? (RaceHeroExt *)x : nullptr;
}

RaceBotExt *race_bot_ext(int32_t hero)
{
    if (!valid_hero(hero) || !Heroes[hero].object)
        return nullptr;
    return (RaceBotExt *)FindExtension(Heroes[hero].object, RACE_BOT_EXT_TYPE);
}

int32_t race_is_cpu(int32_t hero) { return valid_hero(hero) && GameInfoState.CpuPlayers[hero] != 0; }

void race_sfx(int32_t sound) { PlaySfx(sound, nullptr, nullptr, 4096, 7680, 0); }

void race_sfx_at(int32_t sound, EngineRecord *engine)
{
    if (engine)
        PlaySfx(sound, (SfxInstance **)&engine->sound_voice, &engine->position, 4096, 7680, 0);
}

void InitialiseRACE()
{
    const int32_t level = race_level();
    const uint16_t kind = GameInfoState.GameKind;
    // UpdateRACE takes one off per step while no pause bit but the demo's is set, and doesn't stop
    // at zero, so the value goes negative after the start.
    RaceStartDelay = 60;
    Init_Clock(320, 40, 0);
    int32_t time = TIME_NORMAL;
    if (kind & KIND_RELIC)
        time = level == RACE_LEVEL_TOXIC ? TIME_RELIC_TOXIC : TIME_RELIC;
    Set_Clock(time, CLOCK_FLAGS);
    RaceObjects = nullptr;
    World_floor_level = -16;
    RaceTagTimer = 0;
    if (MapScene && MapScene->entry)
        dbase_load_all_mesh_anims(MapScene->entry);
    RaceInitSpinners();
    RaceOver = 0;
    if (level == RACE_LEVEL_TOXIC) {
        RaceInitBarrels();
        RaceTrackGlobCount = 0;
        CreateNAS(0, 196, 0, RACE_GLOB_TYPE, NAS_CREATE_DEFAULT);
        race_sfx(1070);
    }
    if (level == RACE_LEVEL_WATER)
        race_sfx(1650);
    RaceBarrelRollTimer = 180;
    for (int32_t h = 0; h < 4; h++)
        race_hero_setup(h);
    race_make_lava_hazards();
}

void UpdateRACE()
{
    RaceTimer++;
    // Latched: nothing in this step clears it, so the camera stays in mode 1 until a set-up resets
    // it.
    if (race_decided())
        RaceOver = 1;
    // The demo's marker is no pause: a demo plays the race as it is played.
    if ((GameInfoState.PauseBits & ~(uint32_t)PAUSE_DEMO) == 0)
        RaceStartDelay--;
    CameraMode = RaceOver ? 1 : 0;
    RacePickupMaster();
    if (race_level() != RACE_LEVEL_WATER)
        RacePickupRespawn();
    if (race_level() == RACE_LEVEL_TOXIC)
        RaceUpdateBarrels();
    if (race_level() == RACE_LEVEL_WATER)
        MaintainCentre();
    if (race_level() == RACE_LEVEL_LAVA && !(GameInfoState.GameKind & 0x80))
        RaceCycleModel();
}

int32_t RaceTrackAngle(int32_t hero)
{
    const EngineRecord *e = valid_hero(hero) ? Heroes[hero].model_engine : nullptr;
    if (!e)
        return 0;
    const int32_t term = (ANGLE_WRAP - get_angle(e->position.x, e->position.z)) & 4095;
    std::printf("player %d ang %d\n", hero, term);
    return term;
}

// Gives the distance still to drive, 4096 a lap, so smaller is further ahead. The started term
// keeps it steady across the line: at angle 1324 before the first crossing it is RACE_LAPS * 4096
// + 0, and one unit later, with started set, RACE_LAPS * 4096 + 4095 - 4096, just one less. A hero
// without a record or an engine gets the largest value and so counts as last.
int32_t RaceProgress(int32_t hero)
{
    const RaceHeroExt *x = race_ext(hero);
    const EngineRecord *e = valid_hero(hero) ? Heroes[hero].model_engine : nullptr;
    if (!x || !e)
        return 0x7FFFFFFF;
    const int32_t term = (ANGLE_WRAP - get_angle(e->position.x, e->position.z)) & 4095;
    return (RACE_LAPS - x->laps) * 4096 + term - (x->started ? 4096 : 0);
}

void RaceChooseWinner(int32_t hero, int32_t flags)
{
    if (!acts(hero))
        return;
    GameInfo &g = GameInfoState;
    for (int32_t i = 0; i < 4; i++)
        g.Places[i] = (uint8_t)i;
    stop_sounds();
    // Sorts by laps left, lowest first. Only a strictly greater score swaps, so ties keep slot
    // order: scores 2, 0, 1, 0 give the places 1, 3, 2, 0.
    for (int32_t pass = 0; pass < 4; pass++)
        for (int32_t i = 0; i < 3; i++)
            if (score_of(g.Places[i]) > score_of(g.Places[i + 1])) {
                const uint8_t t = g.Places[i];
                g.Places[i] = g.Places[i + 1];
                g.Places[i + 1] = t;
            }
    if (!g.Teams) {
        if (score_of(g.Places[0]) == score_of(g.Places[1]))
            draw(flags);
        else
            win_solo(g.Places[0]);
        return;
    }
    const int32_t a = g.TeamLeaderA, b = g.TeamLeaderB, a2 = partner_of(a), b2 = partner_of(b);
    const int32_t order[4] = {a, a2, b, b2};
    int32_t ahead[4];
    for (int32_t h = 0; h < 4; h++) {
        RaceTrackAngle(h);
        ahead[h] = RaceProgress(h);
    }
    // A member with no laps left wins for its team outright, before any distances are compared;
    // the first two entries of order are team A's, so that team is looked at first.
    for (int32_t k = 0; k < 4; k++)
        if (valid_hero(order[k]) && score_of(order[k]) == 0) {
            if (k < 2)
                win_team(a, a2);
            else
                win_team(b, b2);
            return;
        }
    // A team is as far on as its better member. A missing member counts as 0x7FFFFFFF and so never
    // improves the result.
    auto best = [&](int32_t l, int32_t p) {
        int32_t m = valid_hero(l) ? ahead[l] : 0x7FFFFFFF;
        if (valid_hero(p) && ahead[p] < m)
            m = ahead[p];
        return m;
    };
    const int32_t ma = best(a, a2), mb = best(b, b2);
    if (ma < mb)
        win_team(a, a2);
    else if (mb < ma)
        win_team(b, b2);
    else
        draw(flags);
}

// A stricter rule than RaceChooseWinner: a computer player never wins alone, and a team led by one
// never wins.
void RaceChooseWinnerTeam(int32_t hero, int32_t flags)
{
    if (!acts(hero))
        return;
    GameInfo &g = GameInfoState;
    bool used[4] = {false, false, false, false};
    // Picks the lowest unused score for each place; the strict comparison gives ties to the lower
    // slot. With four slots for four places the search always finds one, so pick is a valid index
    // below.
    for (int32_t i = 0; i < 4; i++) {
        int32_t pick = -1;
        for (int32_t h = 0; h < 4; h++)
            if (!used[h] && (pick < 0 || score_of(h) < score_of(pick)))
                pick = h;
        used[pick] = true;
        g.Places[i] = (uint8_t)pick;
    }
    if (!g.Teams) {
        if (race_is_cpu(g.Places[0]) || score_of(g.Places[0]) == score_of(g.Places[1])) {
            draw(flags);
            for (int32_t h = 0; h < 4; h++)
                if (race_is_cpu(h) && Heroes[h].object)
                    RemoveCamera(Heroes[h].object);
        } else {
            win_solo(g.Places[0]);
        }
        return;
    }
    const int32_t a = g.TeamLeaderA, b = g.TeamLeaderB, a2 = partner_of(a), b2 = partner_of(b);
    const bool a_person = valid_hero(a) && !race_is_cpu(a), b_person = valid_hero(b) && !race_is_cpu(b);
    auto finished = [](int32_t h) { return valid_hero(h) && score_of(h) == 0; };
    // Only the leader has to be a person; the partner may be a computer player. If team A has
    // finished under a computer leader, team B can still win below when it has finished under a
    // person, and otherwise the race is drawn.
    if ((finished(a) || finished(a2)) && a_person) {
        win_team(a, a2);
        return;
    }
    if ((finished(b) || finished(b2)) && b_person) {
        win_team(b, b2);
        return;
    }
    if (finished(a) || finished(a2) || finished(b) || finished(b2)) {
        draw(flags);
        return;
    }
    // Adds up both members' laps left, where RaceChooseWinner takes only the better member: 1 and
    // 3 against 1 and 2 is 4 to 3, a win for the second team if a person leads it.
    auto sum = [](int32_t l, int32_t p) { return (valid_hero(l) ? score_of(l) : 0) + (valid_hero(p) ? score_of(p) : 0); };
    const int32_t sa = sum(a, a2), sb = sum(b, b2);
    if (sa < sb && a_person)
        win_team(a, a2);
    else if (sb < sa && b_person)
        win_team(b, b2);
    else
        draw(flags);
}
