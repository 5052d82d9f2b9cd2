// The ring mode's round: the mode state, the set-up of a round (InitialiseSPIN), the step
// before the objects (UpdateSPIN), the turning of the floor and what it carries, the drop
// points and the dropper's clocks.
#include <cstring>

#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/front/panel/panel.h"
#include "game/front/panel/panelclock.h"
#include "game/hero/hero.h"
#include "game/hero/heroai.h"
#include "game/load/dbase.h"
#include "render/layer/navigate.h"
#include "game/modes/ring/ring_premap.inc"
#include "game/modes/ring/spin.h"
#include "game/modes/shared/crate.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/objects/collide.h"
#include "game/objects/nas.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "render/layer/mapscene.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

// The sum of all the steps' turns so far; the pieces' angles are worked out from it afresh each
// step.
OVL_MODE(spin) int32_t SpinTurn;
// The turn made in the current step, which moves by at most 1 a step towards SPIN_TURN_TOP *
// SpinSpeed.
OVL_MODE(spin) int16_t SpinAngle;
OVL_MODE(spin) int16_t SpinSpeed = 1;
OVL_MODE(spin) int16_t SpinDropTimer = 300;
OVL_MODE(spin) int16_t SpinDropDelay = 400;
OVL_MODE(spin) int16_t SpinBigDrop = 30;
OVL_MODE(spin) int16_t SpinSlotPos;
OVL_MODE(spin) int16_t SpinDropCount;
OVL_MODE(spin) int16_t SpinDropPos;
OVL_MODE(spin) int16_t SpinBalloonOwner;
OVL_MODE(spin) int16_t SpinBalloonTimer;
OVL_MODE(spin) int16_t SpinBalloonFlag;
OVL_MODE(spin) int32_t SpinBestScore;
OVL_MODE(spin) int32_t SpinBestHero;
// Serves as the holder of the arena sound's voice, which is started and stopped through its
// sound_voice.
OVL_MODE(spin) EngineRecord SpinSfxEngine;
OVL_MODE(spin) SpinDropPoint SpinDropPoints[SPIN_DROP_POINTS];
OVL_MODE(spin) SubObject *SpinArenaObjs[SPIN_ARENA_OBJS];
OVL_MODE(spin) SpinSlot SpinSlots[SPIN_ARENA_OBJS] = {
    {nullptr, {0, 0, 0}, {0, 20, 0}},  {nullptr, {0, 0, 0}, {0, 20, 0}}, {nullptr, {0, 768, 0}, {0, 0, 5}},
    {nullptr, {0, 0, 0}, {0, 0, 10}},  {nullptr, {0, 0, 0}, {0, 0, -15}},
};

// Indexed by hero slot. It must stay the inverse of the owners in the balloon look table: slot 0
// drops kind 11, and kind 11 is owned by 0.
const int16_t SpinDropKinds[4] = {11, 8, 9, 10};

namespace {

constexpr int32_t CLOCK_FLAGS = 0x81D0;
// The drawing flag byte of a sub-object (its flags' low byte: the semi-transparency and its
// mode), cleared on every tagged piece so the turning floor and scenery draw solid.
constexpr uint32_t SPIN_PIECE_DRAW_BYTE = 0xFF;
constexpr int32_t ROUND_TIME = 0x130, RELIC_ROUND_TIME = 0x125;
constexpr int32_t SFX_ARENA_RUN = 1516;
constexpr int32_t RING_RADIUS[4] = {1280, 1600, 1920, 2240};
constexpr int16_t RELIC_TEAM_SCORES[4] = {40, 0, 30, 0};
constexpr int16_t RELIC_SOLO_SCORES[4] = {30, 25, 25, 25};

bool challenge(uint16_t bit) { return (GameInfoState.GameKind & bit) != 0; }

void stop_arena_sound()
{
    // Stops the voice only if it still names this handle as its owner, so a voice since taken over
    // by another sound is left to play. The walk ends at once and does not read the stopped entry
    // again.
    for (SfxInstance *s = SfxVoicePool.active_head; s; s = s->next)
        if (s == SpinSfxEngine.sound_voice && s->owner == (SfxInstance **)&SpinSfxEngine.sound_voice) {
            StopSfx(s);
            break;
        }
}

int32_t direction_of(int64_t x, int64_t z) { return spin_direction_of(x, z); }

// Model yaw, movement direction and facing target all get the same heading, so none of them
// disagrees when the round starts. A hero without an engine is skipped entirely.
void face_centre()
{
    for (int32_t h = 0; h < 4; h++) {
        HeroSlot &hero = Heroes[h];
        EngineRecord *e = hero.model_engine;
        if (!e)
            continue;
        const uint16_t heading = (uint16_t)((direction_of(e->position.x, e->position.z) + 2048) & 4095);
        e->rs.angles.y = (int16_t)heading;
        e->rs.dirty = 1;
        if (hero.motion) {
            hero.motion->direction = heading;
            hero.motion->facing_target = heading;
            if (GameInfoState.CpuPlayers[h])
                hero.motion->speed_gear = 2;
        }
        hero.powerup_words[0] = hero.powerup_words[1] = 0;
    }
}

void set_relic_scores()
{
    const int32_t teams = GameInfoState.Teams != 0;
    for (int32_t h = 0; h < 4; h++) {
        Heroes[h].score = teams ? RELIC_TEAM_SCORES[h] : RELIC_SOLO_SCORES[h];
        Heroes[h].shown_score = Heroes[h].score;
    }
    if (teams)
        InitSharedScoreIcons();
}

void find_arena_pieces()
{
    // Emptied before the scene is tested, so that without a scene no pointer to an earlier one is
    // left; SpinTurnArena skips the null entries.
    for (SubObject *&s : SpinArenaObjs)
        s = nullptr;
    for (SpinSlot &s : SpinSlots)
        s.sub = nullptr;
    if (!MapScene || !MapScene->entry || !MapScene->subs)
        return;
    for (int32_t n = 0; n < MapScene->sub_count; n++) {
        SubObject *s = &MapScene->subs[n];
        const uint8_t *rec = model_entry_data(MapScene->entry, s->frame);
        if (!rec)
            continue;
        // The model record starts with a 16-bit tag, low byte first: bytes 20 and 0 make tag 20,
        // which fills SpinSlots[0]. Each range is ten tags wide, so both arrays need ten entries.
        // A repeated tag keeps the last piece.
        const int32_t tag = (int16_t)(rec[0] | rec[1] << 8);
        if (tag >= 10 && tag <= 19)
            SpinArenaObjs[tag - 10] = s;
        else if (tag >= 20 && tag <= 29)
            SpinSlots[tag - 20].sub = s;
        else
            continue;
        s->flags &= ~SPIN_PIECE_DRAW_BYTE;
    }
}

bool in_band(int64_t x, int64_t z)
{
    const int64_t r2 = x * x + z * z;
    return r2 >= (int64_t)SPIN_CARRY_NEAR * SPIN_CARRY_NEAR && r2 <= (int64_t)SPIN_CARRY_FAR * SPIN_CARRY_FAR;
}

// Carries a point of the turning band: 1 when (x, z) was in it and has been moved.
int32_t carry(int32_t *x, int32_t *z)
{
    if (!in_band(*x, *z))
        return 0;
    const int64_t r2 = (int64_t)*x * *x + (int64_t)*z * *z;
    // The root comes in 64ths, and the added 32 rounds it to the nearest unit: 6438 gives 101,
    // where plain division would give 100. As the radius is worked out anew each step, always
    // rounding down would draw a carried hero inwards.
    const int32_t r = (int_sqrt((int32_t)r2) + 32) / 64;
    const int32_t a = (get_angle(*x, *z) + SpinAngle) & 4095;
    *x = (r * table_sin(a)) >> 12;
    *z = (r * table_cos(a)) >> 12;
    return 1;
}

} // namespace

// Halved until they lie where get_angle takes them.
int32_t spin_direction_of(int64_t x, int64_t z)
{
    while (x > 1048575 || x < -1048575 || z > 1048575 || z < -1048575) {
        x /= 2;
        z /= 2;
    }
    return get_angle((int32_t)x, (int32_t)z);
}

void SpinRestartArenaSound(int32_t sound)
{
    // Must come first, while sound_voice still names the old voice; PlaySfx is then given the same
    // handle for the new one.
    stop_arena_sound();
    PlaySfx(sound, (SfxInstance **)&SpinSfxEngine.sound_voice, nullptr, 4096, 7680, 0);
}

int32_t spin_round_decided() { return (GameInfoState.ExitFlags & 0x801) != 0; }

// Lays out 16 angles on each of four rings, so entry 35 is ring 2 at angle 768 and radius 1920,
// then mixes them. Only swaps are used, so each point stays in the table exactly once, even when a
// swap picks the same entry twice.
void SpinShuffleDropPoints()
{
    for (int32_t ring = 0; ring < 4; ring++)
        for (int32_t k = 0; k < 16; k++)
            SpinDropPoints[ring * 16 + k] = {k * 256, RING_RADIUS[ring]};
    for (int32_t n = 0; n < 300; n++) {
        const int32_t a = Random(4);
        const int32_t i = Random(16);
        const int32_t b = Random(4);
        const int32_t j = Random(16);
        const SpinDropPoint t = SpinDropPoints[a * 16 + i];
        SpinDropPoints[a * 16 + i] = SpinDropPoints[b * 16 + j];
        SpinDropPoints[b * 16 + j] = t;
    }
}

void InitialiseSPIN()
{
    Init_Clock(320, 40, 0);
    Set_Clock(challenge(KIND_RELIC) ? RELIC_ROUND_TIME : ROUND_TIME, CLOCK_FLAGS);

    World_floor_level = -16;
    SpinDropTimer = 300;
    SpinDropDelay = 400;
    SpinBigDrop = 30;
    SpinSlotPos = SpinDropCount = SpinDropPos = 0;
    SpinBalloonOwner = SpinBalloonTimer = SpinBalloonFlag = 0;
    // Has to precede the copy below, which overwrites the sound_voice by which the running sound
    // is found. For the same reason the new sound starts after the copy.
    stop_arena_sound();
    std::memcpy((void *)&SpinSfxEngine, (const void *)&EngineTemplate, sizeof SpinSfxEngine);

    face_centre();
    // The crystal challenge's level record loads the angel (entry 26) a knocked-out hero becomes.
    if (challenge(KIND_CRYSTAL))
        dbase_load_all_mesh_anims(&HeroModelBank[SpinAngelEntry]);
    if (challenge(KIND_RELIC))
        set_relic_scores();

    SpinShuffleDropPoints();
    MarkHeroesOnGrid();
    SpinTurn = 0;
    SpinSpeed = 1;
    SpinAngle = 0;
    find_arena_pieces();
    PlaySfx(SFX_ARENA_RUN, (SfxInstance **)&SpinSfxEngine.sound_voice, nullptr, 4096, 7680, 0);
}

void SpinTurnArena()
{
    // The floor does not stop dead: the target becomes 0 and SpinAngle runs down to it by 1 a
    // step.
    if (spin_round_decided())
        SpinSpeed = 0;
    const int32_t top = SPIN_TURN_TOP * SpinSpeed;
    // The two comparisons give +1, 0 or -1. With a top of 20, an angle of 17 becomes 18, and a
    // changed sign of SpinSpeed brings the floor through rest before it turns back.
    SpinAngle = (int16_t)(SpinAngle + (SpinAngle < top) - (SpinAngle > top));
    SpinTurn += SpinAngle;

    for (int32_t k = 0; k < 2; k++)
        if (SubObject *s = SpinArenaObjs[k]) {
            // Cutting to 16 bits causes no jump, since 65536 is a whole number of 4096 turns.
            s->rs.angles.y = (int16_t)SpinTurn;
            s->rs.dirty = 1;
        }
    for (SpinSlot &slot : SpinSlots) {
        if (!slot.sub)
            continue;
        int16_t *axis[3] = {&slot.sub->rs.angles.x, &slot.sub->rs.angles.y, &slot.sub->rs.angles.z};
        // A nonzero fixed angle wins; a zero leaves the axis to its factor in 16ths of the floor's
        // turn. Factor 20 at SpinTurn 160 gives 200, a quarter faster than the floor.
        for (int32_t a = 0; a < 3; a++)
            *axis[a] = slot.fixed[a] ? slot.fixed[a] : (int16_t)(SpinTurn * slot.factor[a] / 16);
        slot.sub->rs.dirty = 1;
    }

    for (int32_t h = 0; h < 4; h++) {
        HeroSlot &hero = Heroes[h];
        EngineRecord *e = hero.model_engine;
        // Smaller y is higher, so a hero above the floor is not carried, nor is one with
        // SPIN_GRIP.
        if (!e || !mode_hero_in_play(h) || e->position.y < World_floor_level || hero.powerup == SPIN_GRIP)
            continue;
        if (carry(&e->position.x, &e->position.z) && hero.motion)
            hero.motion->direction = (uint16_t)((hero.motion->direction + SpinAngle) & 4095);
    }

    for (NasObject *o = HeadOfObjects; o; o = o->object_next) {
        SpinObject *r = spin_object(o);
        EngineRecord *e = o->first_engine;
        if (!r || !e || e->position.y < World_floor_level || !in_band(e->position.x, e->position.z))
            continue;
        // An object keeps its own angle and radius, and its position is rebuilt from them, so
        // rounding does not add up as it could if the radius came from the position.
        r->angle = (uint16_t)((r->angle + SpinAngle) & 4095);
        e->position.x = (r->radius * table_sin(r->angle)) >> 12;
        e->position.z = (r->radius * table_cos(r->angle)) >> 12;
        e->rs.angles.y = (int16_t)(e->rs.angles.y + SpinAngle);
        e->rs.dirty = 1;
    }
}

// Works from the counts and grid marks of the current step. Hazard, special balloon and colours
// have separate clocks but share SpinDropPos, so each takes up the search where the last one left
// it.
void SpinDropMaster()
{
    if (spin_round_decided())
        return;
    if (SpinBalloonTimer)
        SpinBalloonTimer--;
    int32_t limit = SPIN_COLOUR_LIMIT, magnet = -1;
    for (int32_t h = 0; h < 4; h++)
        if (Heroes[h].powerup == SPIN_MAGNET) {
            limit = SPIN_MAGNET_LIMIT;
            // Cuts a long wait short when the magnet is picked up, without lengthening one already
            // below 30. If several heroes hold a magnet, the last one sets the colour.
            if (SpinBigDrop > 30)
                SpinBigDrop = 30;
            magnet = h;
        }
    SpinDropPoint p;
    // The clock runs only while no hazard is live and nobody has the magnet. If no drop point is
    // found it stays at 0, and the search is tried again next step; otherwise the next wait is 90
    // to 149 steps.
    if (CrateCounts[SPIN_HAZARD_KIND] == 0 && magnet < 0) {
        if (SpinDropTimer)
            SpinDropTimer--;
        else if (SpinFindDropPoint(&SpinDropPos, &p)) {
            CreateHazard(p.angle, p.radius, SPIN_HAZARD_KIND, -1);
            SpinDropTimer = (int16_t)(Random(60) + 90);
        }
    }
    if (CrateCounts[SPIN_SPECIAL_KIND] == 0) {
        if (SpinDropDelay)
            SpinDropDelay--;
        else if (SpinFindDropPoint(&SpinDropPos, &p)) {
            CreateBalloon(p.angle, p.radius, SPIN_SPECIAL_KIND, -1);
            SpinDropDelay = (int16_t)(Random(60) + 90);
        }
    }
    SpinDropCount = (int16_t)(CrateCounts[8] + CrateCounts[9] + CrateCounts[10] + CrateCounts[11]);
    if (SpinBigDrop) {
        SpinBigDrop--;
        return;
    }
    // The further below the limit, the sooner the next batch: four tries and 20 to 29 steps when
    // more than 3 are lacking, 30 to 49 steps for fewer, 60 to 89 when none is. A shortfall of 2
    // gives one or two tries.
    const int32_t shortfall = limit - SpinDropCount;
    const int32_t kind = magnet >= 0 ? SpinDropKinds[magnet] : -1;
    if (shortfall > 3) {
        SpinDropObjects(4, kind);
        SpinBigDrop = (int16_t)(Random(10) + 20);
    } else if (shortfall > 0) {
        SpinDropObjects(Random(shortfall) + 1, kind);
        SpinBigDrop = (int16_t)(Random(20) + 30);
    } else {
        SpinBigDrop = (int16_t)(Random(30) + 60);
    }
}

// The order matters: both markers add to the grid, so it is cleared first, and the dropper needs
// the fresh counts and marks. The floor turns last, so the marks belong to the positions before
// this step's turn.
void UpdateSPIN()
{
    ArenaGridClear();
    SpinCountObjects();
    MarkHeroesOnGrid();
    SpinDropMaster();
    SpinTurnArena();
}
