// The crate mode's round: the mode state, the per-variant values, the set-up of a round
// (InitialisePLOM), the step before the objects (UpdatePLOM), the drop points and the crate
// mix, and the finish rule of a round that a person ends.
//
// The drop points are the 16 x 16 cell centres of the arena in a shuffled order; the dropper
// walks them from PlomDropPos and takes the first free one with no occupied neighbour (or the
// least crowded of the next ten). Crates are dealt in turn from a shuffled mix of 64 kinds.
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/front/panel/panelclock.h"
#include "game/hero/hero.h"
#include "game/hero/heroai.h"
#include "game/level/levelfx.h"
#include "game/level/loading.h"
#include "game/level/retry.h"
#include "game/modes/crate/plom_round_local.h"
#include "game/modes/shared/challenge.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "render/layer/mapscene.h"

OVL_MODE(plom) int16_t PlomCrateTimer, PlomPickupTimer, PlomPowerupTimer, PlomRainCount, PlomRainDelay, PlomRainTimer;
OVL_MODE(plom) int32_t PlomTumblerTimer;
OVL_MODE(plom) int16_t PlomAIVictim = -1;
OVL_MODE(plom) int32_t PlomDropPoints[256][2];
OVL_MODE(plom) uint16_t PlomDropPos;
OVL_MODE(plom) uint8_t PlomCrateMix[64];
OVL_MODE(plom) uint16_t PlomCrateMixPos;
OVL_MODE(plom) uint16_t PlomFirstCrates;
OVL_MODE(plom) uint16_t PlomMaxCrates[4], PlomMaxNitro[4];
OVL_MODE(plom) NasObject *PlomDrainsEdges[4];
OVL_MODE(plom) NasObject *PlomCrateList;
OVL_MODE(plom) uint16_t PlomDrainsEdgePos;
OVL_MODE(plom) PlomSpaceTile PlomSpaceTiles[8][8];
OVL_MODE(plom) PlomCrateMaker PlomMakeCrate = CreateCrate;
OVL_MODE(plom) PlomObjectMaker PlomMakeObject = CreateNAS;

// The weapons that the drains edge crates hold, in turn.
const uint8_t PlomDrainsEdgeCrates[18] = {25, 27, 28, 25, 28, 27, 28, 25, 27, 28, 27, 25, 27, 28, 25, 27, 25, 28};

const AmbienceTable PlomJungleAmbience = {2, 6, 1020, 0, {1021, 1022, 1023, 1024, 1025, 1026, 1027, 1021}};
const AmbienceTable PlomDrainsAmbience = {4, 8, 1070, 0, {1071, 1072, 1073, 1074, 1075, 1076, 1077, 1071}};

// {floor level, first crates, max crates by 1..4 heroes, max kind 6 by 1..4, kinds 3..6 of the mix}
static const PlomVariantRow JungleRow = {-16, 8, {12, 12, 10, 8}, {3, 3, 2, 2}, {0, 40, 12, 12}};
static const PlomVariantRow SpaceRow = {-16, 10, {14, 14, 12, 10}, {2, 2, 2, 2}, {0, 40, 16, 8}};
static const PlomVariantRow SpaceCrystalRow = {-16, 6, {8, 8, 8, 7}, {2, 2, 2, 1}, {0, 0, 56, 8}};
static const PlomVariantRow SnowRow = {-16, 8, {12, 12, 10, 8}, {3, 3, 2, 2}, {0, 40, 12, 12}};
static const PlomVariantRow DrainsRow = {0, 6, {6, 6, 6, 6}, {1, 1, 1, 1}, {0, 56, 8, 0}};
static const PlomVariantRow TieBreakRow = {-16, 8, {12, 12, 10, 8}, {3, 3, 2, 2}, {0, 40, 12, 12}};

int32_t plom_level() { return GameInfoState.LevelNumber; }
int32_t plom_crystal() { return ChallengeIs(CHALLENGE_CRYSTAL); }
int32_t plom_teams() { return GameInfoState.Teams != 0; }

const PlomVariantRow &plom_variant_row()
{
    switch (plom_level()) {
    case PLOM_SPACE:
        return plom_crystal() ? SpaceCrystalRow : SpaceRow;
    case PLOM_SNOW:
        return SnowRow;
    case PLOM_DRAINS:
        return DrainsRow;
    case PLOM_TIEBREAK_LEVEL:
        return TieBreakRow;
    default:
        return JungleRow;
    }
}

int32_t plom_hero_in_play(int32_t hero)
{
    if (hero < 0 || hero > 3)
        return 0;
    const HeroSlot &h = Heroes[hero];
    return h.object && h.model_engine && h.character >= 1 && h.character <= 8 &&
           !(h.status & (HERO_OUT | HERO_GONE | HERO_NOT_PLAYED));
}

int32_t plom_heroes_in_play()
{
    int32_t n = 0;
    for (int32_t h = 0; h < 4; h++)
        n += plom_hero_in_play(h);
    // The caps are indexed by heroes in play - 1: with nobody left the one-hero values serve.
    return n < 1 ? 1 : n;
}

int32_t plom_cell_byte(int32_t x, int32_t z)
{
    const int32_t cell = arena_grid_cell(x, z);
    return cell < 0 ? 255 : ArenaGrid[cell] & 0xFF;
}

int32_t plom_round_running() { return (GameInfoState.ExitFlags & 0x801) == 0; }

void PlomShuffleDropPoints()
{
    const int32_t drains = plom_level() == PLOM_DRAINS;
    for (int32_t i = 0; i < 16; i++)
        for (int32_t j = 0; j < 16; j++) {
            int32_t *p = PlomDropPoints[16 * i + j];
            p[0] = 256 * j - 1920;
            p[1] = 256 * i - 1920;
            // The drains' two outer rings of cells are the gutter: points there move inward.
            if (drains && (j < 2 || j > 13))
                p[0] = 256 * Random(11) - 1408;
            if (drains && (i < 2 || i > 13))
                p[1] = 256 * Random(11) - 1408;
        }
    for (int32_t n = 0; n < 600; n++) {
        const int32_t a = 16 * Random(16) + Random(16);
        const int32_t b = 16 * Random(16) + Random(16);
        const int32_t x = PlomDropPoints[a][0], z = PlomDropPoints[a][1];
        PlomDropPoints[a][0] = PlomDropPoints[b][0];
        PlomDropPoints[a][1] = PlomDropPoints[b][1];
        PlomDropPoints[b][0] = x;
        PlomDropPoints[b][1] = z;
    }
}

// The occupied cells among the eight around a cell (clamped at the grid's edge).
static int32_t crowded(int32_t cell)
{
    const int32_t row = cell / ARENA_GRID_SIDE, column = cell % ARENA_GRID_SIDE;
    int32_t n = 0;
    for (int32_t dr = -1; dr <= 1; dr++)
        for (int32_t dc = -1; dc <= 1; dc++) {
            if (dr == 0 && dc == 0)
                continue;
            int32_t r = row + dr, c = column + dc;
            r = r < 0 ? 0 : r >= ARENA_GRID_SIDE ? ARENA_GRID_SIDE - 1 : r;
            c = c < 0 ? 0 : c >= ARENA_GRID_SIDE ? ARENA_GRID_SIDE - 1 : c;
            n += (ArenaGrid[r * ARENA_GRID_SIDE + c] & 0xFF) != 0;
        }
    return n;
}

int32_t *PlomFindDropPoint(uint16_t *pos)
{
    int32_t best = -1, best_count = 9, seen = 0;
    const int32_t start = *pos & 255;
    for (int32_t n = 0; n < 256; n++) {
        const int32_t i = (start + n) & 255;
        const int32_t cell = arena_grid_cell(PlomDropPoints[i][0], PlomDropPoints[i][1]);
        if (cell < 0 || (ArenaGrid[cell] & 0xFF))
            continue;
        const int32_t count = crowded(cell);
        if (count == 0) {
            best = i;
            best_count = 0;
            break;
        }
        if (count < best_count) {
            best = i;
            best_count = count;
        }
        if (++seen == 10)
            break;
    }
    // A full round without an isolated point or ten free ones finds nothing, even when a few
    // crowded points were free.
    if (best < 0 || (best_count > 0 && seen < 10))
        return nullptr;
    *pos = (uint16_t)((best + 1) & 255);
    return PlomDropPoints[best];
}

void PlomDropCrates(int32_t n)
{
    const int32_t nitro_cap = PlomMaxNitro[plom_heroes_in_play() - 1];
    const int32_t any_nitro = plom_level() == PLOM_SPACE && plom_crystal();
    const int32_t drains = plom_level() == PLOM_DRAINS;
    for (int32_t k = 0; k < n; k++) {
        int32_t *p = PlomFindDropPoint(&PlomDropPos);
        if (!p)
            return;
        int32_t kind = PlomCrateMix[PlomCrateMixPos & 63];
        PlomCrateMixPos = (uint16_t)((PlomCrateMixPos + 1) & 63);
        if (kind == CRATE_TOUCHY && !any_nitro && CrateCounts[CRATE_TOUCHY] >= nitro_cap)
            kind = CRATE_ORDINARY;
        if (drains && kind == CRATE_ORDINARY)
            kind = CRATE_BLAST_203;
        PlomMakeCrate(p[0], 0, p[1], kind, -1);
    }
}

// Step 1 of the round's set-up: the clock (a shorter time in the relic challenge).
static void start_clock()
{
    static const int16_t relic[4] = {0x45, 0x40, 0x40, 0x30};
    static const int16_t relic_teams[4] = {0x30, 0x30, 0x30, 0x25};
    int32_t time = 0x130;
    const int32_t level = plom_level();
    if (ChallengeIs(CHALLENGE_RELIC) && level >= 0 && level <= 3)
        time = plom_teams() ? relic_teams[level] : relic[level];
    Init_Clock(320, 40, 0);
    Set_Clock(time, 0x81D0);
}

static void build_mix()
{
    const PlomVariantRow &row = plom_variant_row();
    int32_t at = 0;
    for (int32_t kind = 3; kind <= 6; kind++)
        for (int32_t n = 0; n < row.mix[kind - 3] && at < 64; n++)
            PlomCrateMix[at++] = (uint8_t)kind;
    while (at < 64)
        PlomCrateMix[at++] = CRATE_ORDINARY;
    for (int32_t n = 0; n < 600; n++) {
        const int32_t a = Random(64), b = Random(64);
        const uint8_t t = PlomCrateMix[a];
        PlomCrateMix[a] = PlomCrateMix[b];
        PlomCrateMix[b] = t;
    }
    PlomCrateMixPos = (uint16_t)(20 + Random(32));
}

static void face_centre()
{
    for (int32_t h = 0; h < 4; h++) {
        EngineRecord *e = Heroes[h].model_engine;
        if (!e)
            continue;
        const int16_t heading = (int16_t)(get_angle(e->position.x, e->position.z) & 4095);
        e->rs.angles.y = heading;
        e->rs.dirty = 1;
        if (Heroes[h].motion) {
            Heroes[h].motion->direction = (uint16_t)heading;
            Heroes[h].motion->facing_target = (uint16_t)heading;
        }
    }
}

static void set_up_snow()
{
    HitHooks.kick_shapes = PlomSnowKickVels;
    HeroHooks.RunSpeeds = PlomSnowRunSpeeds;
    PlomPowerupTimer = (int16_t)(300 + 30 * Random(10));
    VelocityCalc = 3;
    for (int32_t h = 0; h < 4; h++) {
        HeroMotion *m = Heroes[h].motion;
        if (!m)
            continue;
        int16_t push = 8, coast = 4;
        if (plom_crystal() && (h == 0 || (h == 1 && plom_teams()))) {
            push = 4;
            coast = 1;
        }
        m->move_mode = 3;
        m->x_step_up = m->z_step_up = push;
        m->x_step_down = m->z_step_down = coast;
    }
    PlomMakeObject(0, World_floor_level, 0, PLOM_GLINT_TYPE, 0x11);
    PlomMakeObject(0, World_floor_level, 0, PLOM_PENGUIN_TYPE, 0x11);
}

void InitialisePLOM()
{
    start_clock();

    PlomCrateTimer = 0;
    PlomPickupTimer = 0;
    PlomPowerupTimer = 30;
    PlomDropPos = 0;
    PlomRainCount = 0;
    PlomRainDelay = 0;
    PlomRainTimer = (int16_t)(300 + 30 * Random(10));
    PlomAIVictim = -1;
    PlomPenguinEng = nullptr;
    PlomPenguinObj = nullptr;
    PlomDrainsEdgePos = (uint16_t)Random(18);
    PlomTumblerTimer = 150;

    PlomShuffleDropPoints();
    for (auto &column : PlomSpaceTiles)
        for (PlomSpaceTile &t : column)
            t = PlomSpaceTile{};
    ArenaGridClear();
    MarkHeroesOnGrid();
    face_centre();
    for (NasObject *&o : PlomDrainsEdges)
        o = nullptr;

    build_mix();

    const PlomVariantRow &row = plom_variant_row();
    PlomFirstCrates = row.first_crates;
    for (int32_t i = 0; i < 4; i++) {
        PlomMaxCrates[i] = row.max_crates[i];
        PlomMaxNitro[i] = row.max_nitro[i];
    }
    World_floor_level = row.floor_level;
    switch (plom_level()) {
    case PLOM_SPACE:
        PlomReadSpaceTiles();
        PlomPowerupTimer = (int16_t)(300 + 30 * Random(10));
        HitHooks.after_blast = PlomSpaceBreakTile;
        break;
    case PLOM_SNOW:
        set_up_snow();
        break;
    case PLOM_DRAINS:
        PlomPowerupTimer = (int16_t)(30 + Random(30));
        break;
    case PLOM_TIEBREAK_LEVEL:
        for (int32_t h = 2; h < 4; h++)
            if (Heroes[h].shadow_engine)
                Heroes[h].shadow_engine->flags &= ~ENG_VISIBLE;
        SetupSceneMarks(MapScene ? MapScene->entry : nullptr);
        RenderHook = PlomDrawView;
        break;
    default:
        break;
    }

    PlomDropCrates(PlomFirstCrates);
    if (plom_level() == PLOM_TIEBREAK_LEVEL)
        World_floor_level = 0;
    if (plom_level() == PLOM_JUNGLE)
        InitAmbience(&PlomJungleAmbience);
    else if (plom_level() == PLOM_DRAINS)
        InitAmbience(&PlomDrainsAmbience);
}

// Once every human is out the computer players gang up on one of them. A victim that goes
// out is forgotten after the choice, so the next one is drawn on the following frame.
static void gang_up()
{
    if (!HeroesAllOut)
        return;
    if (PlomAIVictim < 0) {
        for (int32_t h = 0; h < 4; h++) {
            AiPlayerSkill[h][0] = 26;
            AiPlayerSkill[h][2] = 16;
        }
        const int32_t victim = PlomAI_PickVictim(99);
        if (plom_hero_in_play(victim)) { // not for no rival, nor the penguin
            PlomAIVictim = (int16_t)victim;
            AiPlayerSkill[victim][0] = 8;
            AiPlayerSkill[victim][2] = 48;
        }
    }
    if (PlomAIVictim >= 0 && !plom_hero_in_play(PlomAIVictim))
        PlomAIVictim = -1;
}

void UpdatePLOM()
{
    ArenaGridClear();
    PlomCountObjects();
    MarkHeroesOnGrid();
    gang_up();
    switch (plom_level()) {
    case PLOM_JUNGLE:
    case PLOM_DRAINS:
        DoAmbience();
        break;
    case PLOM_SPACE:
        PlomMarkSpaceHoles();
        PlomUpdateSpaceEdges();
        break;
    case PLOM_SNOW:
        PlomPenguinMarkGrid(); // the centre out of bounds for the dropper, the penguin's cells flagged
        break;
    default:
        break;
    }
    PlomCrateMaster();
}

void FinishPlomLevel()
{
    int32_t best = -1;
    for (int32_t h = 0; h < 4; h++)
        if (plom_hero_in_play(h) && Heroes[h].health > 0 && (best < 0 || Heroes[h].health > Heroes[best].health))
            best = h;
    if (best < 0)
        return;
    for (int32_t h = 0; h < 4; h++)
        if (h != best && plom_hero_in_play(h))
            HeroTakeHit(h, 0, -1, HIT_KILL, 0);
}
