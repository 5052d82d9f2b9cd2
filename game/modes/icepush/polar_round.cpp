// The ice-push round: the set-up of a round (InitialisePOLAR: the clock, the floe, every
// hero's records, mass and start), the step before the objects (UpdatePOLAR: the effect drop
// of level 18's crystal challenge, level 44's effect switch, the floe, the end of play) and
// the finish rule that decides the round at once when a person whose hero is out ends it.
#include <cstdio>
#include <initializer_list>
#include <cstring>

#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/front/panel/panel.h"
#include "game/front/panel/panelclock.h"
#include "game/hero/hero.h"
#include "game/hero/herofields.h"
#include "game/hero/herohooks.h"
#include "game/level/levelfx.h"
#include "game/load/dbase.h"
#include "game/modes/icepush/polar.h"
#include "game/modes/icepush/polar_bombs.h"
#include "game/modes/icepush/polar_polarai.h"
#include "game/level/effects.h"
#include "game/objects/naslist.h"
#include "game/script/scriptfx.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "render/layer/mapscene.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

namespace {

constexpr int32_t CLOCK_STYLE = 0x81C0;
constexpr int32_t SFX_CRYSTAL_START = 1150, SFX_DROP = 1151;
constexpr int16_t DropEffects[6] = {0, 2, 3, 4, 5, 6};
constexpr int32_t PROPS_MODEL = 23; // the shared hero props model

// The round's time in packed decimal m:ss.
int32_t round_time()
{
    const int32_t level = polar_level();
    if (!polar_relic())
        return 0x130;
    if (GameInfoState.Teams)
        switch (level) {
        case POLAR_LEVEL_TILT: return 0x025;
        case POLAR_LEVEL_PANIC: return 0x045;
        case POLAR_LEVEL_MELT: return 0x020;
        case POLAR_LEVEL_MANIC: return 0x025;
        default: return 0x045;
        }
    switch (level) {
    case POLAR_LEVEL_TILT: return 0x030;
    case POLAR_LEVEL_PANIC: return 0x100;
    case POLAR_LEVEL_MELT: return 0x025;
    case POLAR_LEVEL_MANIC: return 0x030;
    default: return 0x045;
    }
}

// The hero's two records, made once and put back to their start values at every init.
void reset_records(int32_t hero)
{
    NasObject *o = Heroes[hero].object;
    if (!o)
        return;
    PolarHeroExt *x = polar_hero_ext(hero);
    if (!x)
        x = (PolarHeroExt *)AddExt(o, sizeof(PolarHeroExt), POLAR_HERO_EXT_TYPE);
    if (x) {
        std::memset((uint8_t *)x + sizeof(NasExtension), 0, sizeof(PolarHeroExt) - sizeof(NasExtension));
        x->attackWord = 30;
        x->meter = POLAR_FULL_METER;
    }
    PolarBotExt *b = polar_bot_ext(hero);
    if (!b)
        b = (PolarBotExt *)AddExt(o, sizeof(PolarBotExt), POLAR_BOT_EXT_TYPE);
    if (b) {
        std::memset((uint8_t *)b + sizeof(NasExtension), 0, sizeof(PolarBotExt) - sizeof(NasExtension));
        b->aiState = 5;
        b->aiAction = PolarEmptyStub6;
    }
    polar_ai_reset(hero);
}

// Levels 18 and 21 want every mesh animation of a hero's models, not only those the level's
// list kept: its own model's and, where the level gives a second set, that one's.
void queue_hero_anims(int32_t hero)
{
    const int32_t level = polar_level();
    if (level != POLAR_LEVEL_TILT && level != POLAR_LEVEL_MANIC)
        return;
    const HeroSlot &h = Heroes[hero];
    if (h.model_engine && h.model_engine->first_sub && h.model_engine->first_sub->model)
        dbase_load_all_mesh_anims(h.model_engine->first_sub->model);
    const uint8_t c = h.character;
    if (HeroHooks.HeroModelsAlt && c >= 1 && c <= 8 && HeroHooks.HeroModelsAlt[c] < HeroModelCount)
        dbase_load_all_mesh_anims(&HeroModelBank[HeroHooks.HeroModelsAlt[c]]);
}

void start_hero(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    HeroMotion *m = h.motion;
    if (!m)
        return;
    if (h.character == HERO_NOT_PLAYED_CHARACTER)
        h.status |= HERO_GONE | HERO_OUT;
    m->mode_word = 0xFFFF; // hit by nobody
    m->x_step_up = m->z_step_up = 2;
    m->x_step_down = m->z_step_down = 1;
    m->move_mode = 3;
    m->x_velocity = m->z_velocity = 0;
    m->x_target = m->z_target = 0;
    const int32_t c = polar_character(hero);
    PolarHeroMass[hero] = PolarHeroSfx[3 * c];
    reset_records(hero);
    const int32_t on_foot = polar_level() == POLAR_LEVEL_MANIC && polar_crystal() && !GameInfoState.CpuPlayers[hero];
    SetHeroAction(hero, on_foot ? POLAR_ACT_FOOT_IDLE : POLAR_ACT_IDLE);
    queue_hero_anims(hero);
    ResetMass(hero);
    if (EngineRecord *e = h.model_engine) {
        e->position.y = 0;
        e->rs.scale = {4096, 4096, 4096};
        const int32_t yaw = get_angle(e->position.x - PolarCentre.x, e->position.z - PolarCentre.z) & 4095;
        e->rs.angles.y = (int16_t)yaw;
        e->rs.dirty = 1;
        m->direction = (uint16_t)yaw;
        m->facing_target = (uint16_t)yaw;
        if (h.shadow_engine) {
            h.shadow_engine->rs.angles.y = (int16_t)yaw;
            h.shadow_engine->rs.dirty = 1;
        }
    }
    hero_action_timer(h) = 0;
}

void drop_effects()
{
    int32_t n = Random(3);
    if (n == 0)
        n = 1;
    PolarEffectKind = Random(6);
    for (int32_t k = 0; k < n; k++) {
        PolarEffectKind = (PolarEffectKind + 1) % 6;
        const int32_t first = Random(4864);
        const int32_t second = Random(4864);
        const LongVector at = {second - first, 512, 7424};
        SpawnModelFx(DropEffects[PolarEffectKind], &at, nullptr);
        PolarUpdateWord = 30 * Random(2) + 30;
        PlaySfx(SFX_DROP + Random(4), nullptr, nullptr, 4096, 0x1E00, 0);
    }
}

bool human_left()
{
    const GameInfo &g = GameInfoState;
    for (int32_t i = 0; i < 4; i++) {
        const HeroSlot &h = Heroes[i];
        if (!h.model_engine || (h.status & (HERO_OUT | HERO_NOT_PLAYED)))
            continue;
        if (!g.CpuPlayers[i])
            return true;
        if (g.Teams && h.partner >= 0 && h.partner < 4 && !g.CpuPlayers[h.partner])
            return true;
    }
    return false;
}

} // namespace

void InitialisePOLAR()
{
    PolarBears = nullptr;
    Init_Clock(320, 40, 0);
    PolarInitScene();
    PolarUpdateWord = 0;
    PolarRoundState = 0;
    HeroHooks.RunSpeeds = PolarHeroSfx;
    PolarIceRadius = 1624;
    PolarCentre = {0, 0, 0};
    PolarSceneWord0 = 0;
    PolarSceneWord1 = 0;
    PolarSceneWord2 = 256;
    PolarSceneWord3 = 16;
    PolarSceneTimer = 0;
    if (MapScene && MapScene->subs)
        for (int32_t i = 0; i < MapScene->sub_count; i++)
            MapScene->subs[i].flags |= SUB_NO_CULL;
    // The round starts with a still camera: no shake left over, not flipped.
    MainCamera.shake_count = 0;
    MainCamera.shake_amplitude = 0;
    MainCamera.flip = 0;
    if (polar_level() != POLAR_LEVEL_BOSS)
        Set_Clock(round_time(), CLOCK_STYLE);

    // The map's pieces with a collision shape: on level 19 the ice lumps. Past 80 the further
    // pieces are left out.
    PolarIceObjectCount = 0;
    for (SubObject *&s : PolarIceObjects)
        s = nullptr;
    if (MapScene && MapScene->subs)
        for (int32_t i = 0; i < MapScene->sub_count && PolarIceObjectCount < POLAR_ICE_OBJECTS; i++) {
            SubObject *s = &MapScene->subs[i];
            if (!(s->flags & SUB_VISIBLE) || !s->model)
                continue;
            bool shaped = false;
            for (uint32_t bits : {0u, 0x40000000u, 0x80000000u, 0xC0000000u})
                shaped |= SubFindFlagPoint(s, 0, bits) != nullptr;
            if (shaped)
                PolarIceObjects[PolarIceObjectCount++] = s;
        }
    std::printf("found col subs %d\n", (int)(PolarIceObjectCount - 1));

    dbase_load_all_mesh_anims(&HeroModelBank[PROPS_MODEL]);
    PolarClock = 0;
    MapSceneRot = {0, 0, 0, 0};
    PolarTiltX = 0;
    PolarTiltZ = 0;
    polarbossnas = nullptr;
    for (NasObject *&m : PolarMissiles)
        m = nullptr;
    PolarAnimFlag = 0;
    CameraMode = 1;
    for (int32_t i = 0; i < 4; i++)
        start_hero(i);
    // The heroes' scratch marks (not on the boss level).
    if (polar_level() != POLAR_LEVEL_BOSS)
        for (int32_t i = 0; i < 4; i++)
            if (NasObject *o = CreateNAS(0, 0, 0, POLAR_SCRATCH_TYPE, NAS_CREATE_DEFAULT))
                o->general[0].i[0] = i;
    // Level 21's bomb maker.
    polar_bombs_init();
    if (polar_level() == POLAR_LEVEL_MANIC)
        CreateNAS(0, 0, 0, POLAR_BOMB_MAKER_TYPE, NAS_CREATE_DEFAULT);
    // Level 18's walrus, which comes up first at the side of angle 576; in the crystal
    // challenge its start sound instead.
    PolarProximity = nullptr;
    WalrusState = 576;
    if (polar_level() == POLAR_LEVEL_TILT && polar_crystal())
        PlaySfx(SFX_CRYSTAL_START, nullptr, nullptr, 4096, 0x1E00, 0);
    else if (polar_level() == POLAR_LEVEL_TILT)
        CreateNAS(0, 0, 0, POLAR_WALRUS_TYPE, NAS_CREATE_DEFAULT);
    // The boss fight: the boss's portrait as the second hero icon, its health icons, the
    // weather, and the fight's own objects.
    if (polar_level() == POLAR_LEVEL_BOSS) {
        SetPanelHeroIconB(POLAR_EFFECTS_ENTRY, POLAR_BOSS_ICON_FRAME);
        InitBossHealthIcons();
        CreateNAS(0, 0, 0, WEATHER_TYPE, NAS_CREATE_DEFAULT);
        if (PolarHooks.boss_init)
            PolarHooks.boss_init();
    }
}

void UpdatePOLAR()
{
    const int32_t level = polar_level();
    if (level == POLAR_LEVEL_TILT && polar_crystal() && PolarClock == 0) {
        if (PolarUpdateWord < 0)
            drop_effects();
        else
            PolarUpdateWord--;
    }
    if (level == POLAR_LEVEL_SCRIPT && (Pads[0].game_pressed & POLAR_BOMB_BUTTON))
        ScriptFxOn = !ScriptFxOn;
    PolarUpdateScene();
    if (HeroesAllOut == 0) {
        HeroesAllOut = 1;
        if (human_left())
            HeroesAllOut = 0;
    }
    PolarAnimFlag++;
    int32_t out = 0;
    for (int32_t i = 0; i < 4; i++) {
        HeroSlot &h = Heroes[i];
        if (h.model_engine && h.model_engine->position.y > 0 && h.object)
            RemoveCamera(h.object);
        if (h.status & HERO_WINNER) {
            PolarClock = 1;
            if (HeroMotion *m = h.motion) {
                m->speed = 0;
                m->x_velocity = m->z_velocity = 0;
                m->x_target = m->z_target = 0;
            }
        }
        if (h.action == POLAR_ACT_OUT)
            out++;
    }
    if (out >= 3 || (GameInfoState.ExitFlags & 0x801))
        PolarClock = 1;
}

void PolarSpawnObjects()
{
    const int32_t start = Random(4);
    int32_t chosen = 0;
    for (int32_t k = 0; k < 4; k++) {
        const int32_t i = (start + k) & 3;
        HeroSlot &h = Heroes[i];
        if (h.status & (HERO_WINNER | HERO_OUT))
            continue;
        if (!chosen) {
            chosen = 1;
            PolarRoundState = 1;
            SetHeroAction(i, POLAR_ACT_WINNER);
            continue;
        }
        h.status |= HERO_OUT;
        if (h.model_engine) {
            LongVector at = h.model_engine->position;
            at.y -= 128;
            SpawnModelFx(5, &at, &HeroModelBank[POLAR_EFFECTS_ENTRY]);
        }
        SetHeroAction(i, POLAR_ACT_OUT);
    }
}
