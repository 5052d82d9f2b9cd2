// The pogo mode's round: the set-up of a round (InitialisePOGO: the clock, the fixed view, the
// grid, the level's objects, the heroes' start, the challenges), the step before the objects
// (UpdatePOGO), the spawning of zap arrows and power-ups, the free-tile draw and the quality
// indices of the computer players.
#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/front/panel/panel.h"
#include "game/front/panel/panelclock.h"
#include "game/hero/heroact.h"
#include "game/hero/herohooks.h"
#include "game/modes/pogo/pogo.h"
#include "game/modes/shared/challenge.h"
#include "game/objects/collide.h"
#include "game/shell/gameinfo.h"
#include "render/layer/subobject.h"

namespace {

// Builds a pogo round and then drives it one step at a time. InitialisePOGO has to run first: it
// resets the shared counts and object pointers, then prepares the view, grid, level objects and
// heroes in that order, and sets the clock last. UpdatePOGO refreshes the grid state, runs down
// timed powers and lets two countdown polls place items on tiles drawn by FindFreeSquare. The
// per-level tables are indexed through level_row, which relies on the clamp in pogo_level.
constexpr int32_t ROUND_TIME = 0x130, CLOCK_FLAGS = 0x81D0;
constexpr uint32_t PANEL_TEAM_SCORES = 0x2000;
// Reads as -1 in the signed timers and means that no countdown is running. An armed countdown
// never arrives at it, because the polls overwrite the timer at 4 or at 1.
constexpr int16_t SPAWN_IDLE = (int16_t)0xFFFF;

void set_view()
{
    MainCamera.view_x = 0;
    MainCamera.view_y = 0;
    MainCamera.distance = 3736;
    MainCamera.position = {0, 0, -1616};
    MainCamera.projection = 512;
    MainCamera.rs.angles = {446, 0, 0, 0};
    MainCamera.rs.dirty = 1;
}

// Zero-based row for the per-level tables. The level is already clamped, so an out-of-range
// LevelNumber still gives a valid row.
int32_t level_row() { return pogo_level() - POGO_FIRST_LEVEL; }

// The relic challenge's starting counts: {human, human with teams, computer, computer with
// teams, clock, clock with teams}.
struct RelicRow {
    int16_t human, human_teams, cpu, cpu_teams;
    int32_t clock, clock_teams;
};
// One row per level, in level_row order. In a team game on the first level a human starts with 90,
// a computer player with 60, and the clock is set to 0x120.
constexpr RelicRow RelicRows[4] = {
    {80, 90, 60, 60, 0x100, 0x120},
    {150, 150, 90, 90, 0x130, 0x130},
    {120, 135, 80, 90, 0x130, 0x130},
    {120, 120, 90, 90, 0x130, 0x130},
};

void relic_setup()
{
    const int32_t teams = GameInfoState.Teams != 0;
    const RelicRow &r = RelicRows[level_row()];
    for (int32_t h = 0; h < 4; h++) {
        const int16_t n = GameInfoState.CpuPlayers[h] ? (teams ? r.cpu_teams : r.cpu) : (teams ? r.human_teams : r.human);
        Heroes[h].score = n;
        // Both values are written so that the displayed score agrees with the real one from the
        // start.
        Heroes[h].shown_score = n;
    }
    Set_Clock(teams ? r.clock_teams : r.clock, CLOCK_FLAGS);
    InitSharedScoreIcons();
    if (teams)
        PanelCtrl |= PANEL_TEAM_SCORES;
}

// Creates the fixed objects of the level. World_floor_level must be set and PogoPadlockNas cleared
// beforehand, since the padlock branch reads both.
void level_objects()
{
    const int32_t level = pogo_level();
    auto make = [](uint32_t type, int32_t n) {
        for (int32_t i = 0; i < n; i++)
            CreateNAS(0, 0, 0, type, NAS_CREATE_DEFAULT);
    };
    switch (level) {
    case POGO_PAINTER:
        make(POGO_BANKER_TYPE, 2);
        break;
    case POGO_AGOGO:
        PogoKerb_Init();
        break;
    case POGO_LOCO:
        make(POGO_JEV_TYPE, 1);
        make(POGO_BANKER_TYPE, 3);
        break;
    default:
        // The padlock at (256, floor, 256): its init keeps it in PogoPadlockNas.
        CreateNAS(256, World_floor_level, 256, POGO_PADLOCK_TYPE, NAS_CREATE_DEFAULT);
        // Creation may leave the pointer null, so it is tested along with its engine before the
        // position is written.
        if (PogoPadlockNas && PogoPadlockNas->first_engine)
            PogoPadlockNas->first_engine->position = {256, World_floor_level, 256};
        make(POGO_BANKER_TYPE, 2);
        break;
    }
}

// Puts each hero that has an object and a model on its starting tile, facing its starting way. In
// a team game heroes 0 and 1 share one facing and heroes 2 and 3 the other.
void heroes_start()
{
    const int32_t teams = GameInfoState.Teams != 0;
    static constexpr uint16_t Facing[4] = {2048, 0, 3072, 1024}, TeamFacing[4] = {3072, 3072, 1024, 1024};
    for (int32_t hero = 0; hero < 4; hero++) {
        HeroSlot &h = Heroes[hero];
        if (!h.object || !h.model_engine)
            continue;
        // A map a mod replaced may place a start point anywhere in 32 bits: a hero off the
        // floor could never hop, so the start is brought onto the floor's edge first.
        LongVector &p = h.model_engine->position;
        // The range is half-open: POGO_HALF itself is already off the floor, so the upper limit is
        // one less. p is a reference, so the model has moved before PogoSnapHero is called.
        p.x = p.x < -POGO_HALF ? -POGO_HALF : p.x > POGO_HALF - 1 ? POGO_HALF - 1 : p.x;
        p.z = p.z < -POGO_HALF ? -POGO_HALF : p.z > POGO_HALF - 1 ? POGO_HALF - 1 : p.z;
        // The hero's framing size for the camera: taller for the characters 5 to 8.
        h.object->frame_half_width = 0x500;
        h.object->frame_height = h.character >= 5 && h.character <= 7 ? 0x700 : h.character == 8 ? 0x800 : 0x500;
        PogoSnapHero(hero);
        Set_Tile_Under_Player(hero, 0);
        PogoAIPlay[hero].landed = 0;
        const uint16_t face = teams ? TeamFacing[hero] : Facing[hero];
        h.model_engine->rs.angles.y = (int16_t)face;
        h.model_engine->rs.dirty = 1;
        // The motion gets the same angle as the model, so that the two agree on the hero's
        // heading.
        if (h.motion)
            h.motion->direction = face;
        if (EngineRecord *icon = h.prop_engine)
            icon->flags &= ~ENG_VISIBLE;
        if (EngineRecord *s = h.shadow_engine) {
            s->rs.scale = {6656, 6656, 6656};
            s->rs.dirty = 1;
        }
        if (PogoAiRecord *ai = pogo_ai_record(hero)) {
            ai->state = POGO_AI_CHOOSE;
            ai->shoot_delay = 0;
            ai->search_delay = (int16_t)(3 + Random(3));
        }
    }
}

} // namespace

// Limits the level number to the pogo levels; a number below the first gives the first, one above
// the last gives the last.
int32_t pogo_level()
{
    const int32_t l = GameInfoState.LevelNumber;
    return l < POGO_FIRST_LEVEL ? POGO_FIRST_LEVEL : l > POGO_PADLOCK ? POGO_PADLOCK : l;
}
// Either of two exit bits, 0x800 or 0x001, ends the round.
int32_t pogo_round_over() { return (GameInfoState.ExitFlags & 0x801) != 0; }
int32_t pogo_crystal() { return ChallengeOf(GameInfoState.GameKind) == CHALLENGE_CRYSTAL; }
int32_t pogo_relic() { return ChallengeOf(GameInfoState.GameKind) == CHALLENGE_RELIC; }

// The loop overwrites, so the last computer player sets PogoLevelIndex and the last human sets
// PogoAiQualityIndex. With no player of a kind, that index keeps its earlier value, which is 16
// after InitialisePOGO.
void PogoQualityIndices()
{
    for (int32_t h = 0; h < 4; h++) {
        if (GameInfoState.CpuPlayers[h])
            PogoLevelIndex = AiPlayerSkill[h][0];
        else
            PogoAiQualityIndex = AiPlayerSkill[h][2];
    }
    // The delay tables have 40 rows.
    PogoLevelIndex = PogoLevelIndex < 0 ? 0 : PogoLevelIndex > 39 ? 39 : PogoLevelIndex;
    PogoAiQualityIndex = PogoAiQualityIndex < 0 ? 0 : PogoAiQualityIndex > 39 ? 39 : PogoAiQualityIndex;
}

// Copies two quality values for the chosen skill into the level's table: skill 1 takes q[1] and
// q[4]. The skill is held to 0..2 so that both reads stay within their groups of three.
void PogoQuality_Init()
{
    const int32_t l = level_row(), teams = GameInfoState.Teams != 0;
    int16_t *t = teams ? PogoAiHumanAlt[l] : PogoAiHuman[l];
    const int16_t *q = PogoAiQuality[l];
    const int32_t s = GameInfoState.AiSkill < 0 ? 0 : GameInfoState.AiSkill > 2 ? 2 : GameInfoState.AiSkill;
    t[7] = q[s];
    t[8] = q[s + 3];
    const int32_t kind = GameInfoState.GameKind & 7;
    // For these two kinds the human slots receive the new quality, which has to happen before
    // PogoQualityIndices reads them below.
    if (kind == 1 || kind == 2)
        for (int32_t h = 0; h < 4; h++)
            if (!GameInfoState.CpuPlayers[h])
                AiPlayerSkill[h][2] = kind == 1 ? t[7] : t[8];
    PogoQualityIndices();
}

void InitialisePOGO()
{
    Init_Clock(320, 40, 0);
    // These pointers are cleared before level_objects, because creating the padlock fills its
    // pointer again; clearing later would lose it.
    PogoPadlockNas = nullptr;
    PogoJevNas = nullptr;
    OskoSmokeFrame = 0;
    VadrikSmokeFrame = 0;
    number_of_pickups = 0;
    number_of_powerups = 0;
    World_floor_level = -16;
    PogoLevelIndex = 16;
    PogoAiQualityIndex = 16;
    PogoQuality_Init();
    set_view();
    PogoGrid_Init();
    level_objects();
    heroes_start();
    const uint16_t challenge = ChallengeOf(GameInfoState.GameKind);
    if (challenge == CHALLENGE_CRYSTAL) {
        if (pogo_level() == POGO_PAINTER) {
            // The count restarts before the first two mushrooms are created, as UpdatePOGO
            // compares it with its wave limits.
            MushroomCount = 0;
            CreateNAS(0, 0, 0, POGO_MUSHROOM_TYPE, NAS_CREATE_DEFAULT);
            CreateNAS(0, 0, 0, POGO_MUSHROOM_TYPE, NAS_CREATE_DEFAULT);
        }
        Set_Clock(ROUND_TIME, CLOCK_FLAGS);
    } else if (challenge == CHALLENGE_RELIC) {
        relic_setup();
    } else {
        Set_Clock(ROUND_TIME, CLOCK_FLAGS);
    }
}

// Tries up to nine random tiles and returns 1 with the first free one. On 0 the outputs are left
// untouched, so callers may use them only after a 1.
int32_t FindFreeSquare(int32_t *column, int32_t *row)
{
    for (int32_t k = 0; k < 10; k++) {
        const int32_t c = Random(8), r = Random(8);
        const PogoTile &t = pogo_tile(c, r);
        if (k == 9)
            break; // the tenth draw is made but never taken
        // A tile the map scene has no piece for is never drawn, so nothing is put there.
        if (!t.map_piece || t.occupancy || t.reservation || t.object || t.state == TILE_TNT ||
            t.state == TILE_NITRO || PogoPadlock_IsHere(c, r))
            continue;
        *column = c;
        *row = r;
        return 1;
    }
    return 0;
}

// Counts down to 4, tries one spawn and rearms. Starting from 40, the try comes on the 36th poll.
// If no tile is found the try is simply lost until the next countdown. Other levels than the two
// named below run the timer but create nothing.
void PogoPickups_Poll()
{
    const int32_t l = level_row();
    if (pickup_spawn_time == SPAWN_IDLE) {
        if (number_of_pickups < PickupsWanted[l])
            pickup_spawn_time = (int16_t)(40 + Random(70));
        return;
    }
    if (--pickup_spawn_time > 4)
        return;
    int32_t c, r;
    if (FindFreeSquare(&c, &r)) {
        if (pogo_level() == POGO_PAINTER)
            CreatePickupOnTile(c, r, KIND_ZAP);
        else if (pogo_level() == POGO_AGOGO)
            CreatePickupOnTile(c, r, Random(3) != 0 ? KIND_ZAP : KIND_ZAP_TWO);
    }
    // Above the maximum the timer goes idle, and it restarts only when the count falls below
    // PickupsWanted. The gap between the two limits keeps spawning from switching on and off at a
    // single count.
    pickup_spawn_time = number_of_pickups > PickupsMax[l] ? SPAWN_IDLE : (int16_t)(40 + Random(70));
}

// Works like PogoPickups_Poll but fires when the timer reaches 1. In the crystal challenge on the
// padlock level the limits are 4 and 6: a count of 7 stops the timer, and it starts again once the
// count is down to 3.
void PogoPowerups_Poll()
{
    const int32_t l = level_row(), level = pogo_level();
    const int32_t crystal13 = level == POGO_PADLOCK && pogo_crystal();
    if (powerup_spawn_time == SPAWN_IDLE) {
        if (number_of_powerups < (crystal13 ? 4 : PowerupsWanted[l]))
            powerup_spawn_time = (int16_t)(60 + Random(60));
        return;
    }
    if (--powerup_spawn_time > 1)
        return;
    int32_t c, r;
    if (FindFreeSquare(&c, &r)) {
        int32_t kind = POWER_QUICK;
        switch (level) {
        case POGO_PAINTER:
            kind = Random(3) != 0 ? POWER_ROCKET : POWER_QUICK;
            break;
        case POGO_AGOGO: {
            const int32_t x = Random(5);
            // One draw of five splits the kinds: 0 gives the tazer, 1 and 2 give quick, 3 and 4
            // give four-way.
            kind = x == 0 ? POWER_TAZER : x <= 2 ? POWER_QUICK : POWER_FOUR_WAY;
            break;
        }
        case POGO_LOCO:
            kind = Random(2) ? POWER_QUICK : POWER_ROCKET;
            break;
        default:
            kind = crystal13 ? POWER_STEAL : Random(2) != 0 ? POWER_QUICK : POWER_STEAL;
            break;
        }
        CreatePowerupOnTile(c, r, kind);
    }
    powerup_spawn_time = number_of_powerups > (crystal13 ? 6 : PowerupsMax[l]) ? SPAWN_IDLE : (int16_t)(60 + Random(60));
}

void UpdatePOGO()
{
    PogoQualityIndices();
    PogoOccupancy();
    PogoTileTimers();
    // Once the round is over the grid and tile timers still run, but powers stop expiring and
    // nothing new is spawned.
    if (pogo_round_over())
        return;
    for (int32_t hero = 0; hero < 4; hero++) {
        PogoPlayer &p = PogoPlay[hero];
        if (p.power != POWER_QUICK && p.power != POWER_FREEZE)
            continue;
        // The power is dropped when its timer gets down to 1. Powers other than the two tested
        // above are not timed here.
        if (--p.power_timer > 1)
            continue;
        PogoDropPower(hero);
    }
    PogoPickups_Poll();
    PogoPowerups_Poll();
    if (pogo_level() == POGO_AGOGO) {
        PogoKerb_Poll();
        return;
    }
    if (pogo_level() == POGO_PAINTER && pogo_crystal()) {
        struct Wave {
            uint32_t time;
            int32_t fewer_than;
        };
        static constexpr Wave Waves[5] = {{0x115, 3}, {0x50, 4}, {0x30, 5}, {0x20, 6}, {0x10, 7}};
        // A wave adds at most one mushroom per step, and only while the clock shows exactly its
        // time. At 0x50 a count of 3 allows another, a count of 4 does not.
        for (const Wave &w : Waves)
            if (pogo_clock() == w.time && MushroomCount < w.fewer_than)
                CreateNAS(0, 0, 0, POGO_MUSHROOM_TYPE, NAS_CREATE_DEFAULT);
    }
}

// Drops the low 8 bits of Clock_Time and keeps the next 16, so 0x11500 reads as 0x115 and matches
// the first wave.
uint32_t pogo_clock() { return (Clock_Time >> 8) & 0xFFFF; }
