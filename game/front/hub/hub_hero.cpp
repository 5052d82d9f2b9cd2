// The hub's hero: its hooks (the walk on the ring and in the lanes, what CROSS does at each
// kind of door, SQUARE, the idle and touch counts), its shadow, and the hub's small shared
// questions about the gateway it stands at.
#include <climits>

#include "game/core/maths.h"
#include "game/core/span.h"
#include "game/front/hub/hub.h"
#include "game/front/hub/hub_doors.h"
#include "game/front/hub/hub_effects.h"
#include "game/front/hub/hub_local.h"
#include "game/front/save/savemenu.h"
#include "game/hero/hero.h"
#include "game/hero/herohooks.h"
#include "game/level/levelexit.h"
#include "game/level/require.h"
#include "game/load/dbase.h"
#include "game/objects/nas.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "render/layer/mapscene.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

// Keeps the hero's place as a radius and an angle in HubHeroRing and turns them into x and z, so
// walking changes those two numbers and not the position itself. HubPreMoveHero has two modes,
// chosen by GameInfoState.Gateway: without a valid index the hero walks the ring between its inner
// and outer edge, with one it walks in and out along that gateway's lane. Close to the door the
// gateway's near mark is set, which the question functions read, and CROSS is handed to hub_cross.
// HubInitHero comes first, because the movement needs the ring's edges.
int hub_path_word(const uint8_t *path, int32_t at, int32_t *out)
{
    if (!path || !MapScene || !span_holds(&MapScene->span, path + at, 4))
        return 0;
    *out = read_i32(path + at);
    return 1;
}

int32_t hub_distance(int32_t dx, int32_t dz)
{
    const int64_t sum = (int64_t)dx * dx + (int64_t)dz * dz;
    // The sum is capped before the 32-bit root: a dx of 46341 alone already squares past
    // INT32_MAX, so longer distances all give the same answer.
    return int_sqrt(sum > INT32_MAX ? INT32_MAX : (int32_t)sum) >> 6;
}

void hub_play(int32_t sound)
{
    PlaySfx(sound, nullptr, nullptr, 4096, 7680, 0);
}

int32_t hub_ring_x(int32_t radius, int32_t angle)
{
    // Adding 3072, three quarters of a turn, makes the cosine a sine. At angle 1024 x is the whole
    // radius and z is 0; at angle 0 it is the other way round.
    return (int32_t)(((int64_t)radius * table_cos(angle + 3072)) >> 12);
}

int32_t hub_ring_z(int32_t radius, int32_t angle)
{
    return (int32_t)(((int64_t)radius * table_cos(angle)) >> 12);
}

static HubGateway *current_gateway()
{
    const int32_t g = GameInfoState.Gateway;
    // Gateway is -1 on the ring, so null here means that the hero is in no lane.
    return g >= 0 && g < HUB_GATEWAYS ? &HubGateways[g] : nullptr;
}

// Shadow

void HubCreateShadow(int32_t h)
{
    HeroSlot &hero = Heroes[h];
    EngineRecord *shadow = hero.shadow_engine;
    if (!shadow)
        return;
    if (SubObject *sub = shadow->first_sub) {
        sub->model = &HeroModelBank[213];
        sub->frame = 8224;
        sub->cue = 2048;
        sub->flags |= SUB_DEPTH_CUE;
    }
    if (EngineRecord *model = hero.model_engine)
        shadow->position = model->position;
    shadow->flags |= 0x8041;
}

void HubShowShadow(int32_t h)
{
    HeroSlot &hero = Heroes[h];
    if (!hero.shadow_engine)
        return;
    hero.shadow_engine->flags |= ENG_VISIBLE;
    if (hero.model_engine)
        hero.shadow_engine->position = hero.model_engine->position;
}

void HubHideShadow(int32_t h)
{
    if (EngineRecord *shadow = Heroes[h].shadow_engine)
        shadow->flags &= ~ENG_VISIBLE;
}

// Hooks

void HubInitHero(int32_t h)
{
    HubCreateShadow(h);
    // The edges must be known before the first HubPreMoveHero, which also sets the hero's x and z
    // from them.
    hub_ring_from_path();
    HubPreMoveHero(h);
}

// The lane the hero enters walking out past the ring's edge at this angle: the first of the
// records with the smallest difference, when that is below 129.
int32_t HubNearestGateway()
{
    int32_t best = 4096, answer = -1;
    for (int32_t k = 0; k < HUB_GATEWAYS; k++) {
        const HubGateway &g = HubGateways[k];
        if (!g.item || !(g.item->flags & 2))
            continue;
        const int32_t d = angle_diff_abs(g.angle, HubHeroRing.angle);
        // Strictly smaller, so the first of two equally near lanes wins. The limit of 128 units is
        // 11.25 degrees to either side.
        if (d < best) {
            best = d;
            if (d < 129)
                answer = k;
        }
    }
    return answer;
}

static void leave_through_door(int32_t level)
{
    GameInfo *game = &GameInfoState;
    NextGameMode = level;
    // HubPreMoveHero tests these bits and returns early, so the hero stands still while the exit
    // runs.
    game->ExitFlags = 0x8008;
    game->ExitDelay = 10;
    SetHeroAction(0, HERO_ACT_QUIET);
    HubHideShadow(0);
}

static void flash_at_hero()
{
    if (EngineRecord *e = Heroes[0].model_engine)
        HubSpawnFlash(&e->position, 9);
    else
        hub_play(920);
}

// CROSS at the door of gateway g.
static void hub_cross(const HubGateway &g)
{
    GameInfo *game = &GameInfoState;
    const WarpRoomItem *item = g.item;
    switch (item ? item->kind : 0) {
    case 2: {
        const int32_t level = item->level;
        const int32_t won = level >= 0 && level < 33 && game->Trophies[level] != 0;
        const int32_t choice = HubDoorChoice;
        // The cheat flag opens the door outright. Otherwise the level's requirement must be met,
        // and choices 1 to 3 also need the level's trophy; with choice 0, or -1 when no strip is
        // open, the first run is allowed.
        const int32_t open = (game->CheatFlags & 0x2000) || (ModeRequirementMet(level) == 1 && (won || choice <= 0));
        // Choice 4 needs the level's relic as well, and the cheat flag doesn't lift that.
        if (!open || (choice == 4 && !(level >= 0 && level < 33 && game->Relics[level] != 0))) {
            hub_play(909);
            return;
        }
        static const uint16_t bits[5] = {KIND_TROPHY, KIND_GEM, KIND_CRYSTAL, KIND_RELIC, KIND_RELIC | KIND_PLATINUM};
        // With no strip open the choice is -1 and the run is for the trophy.
        const uint16_t challenge = choice >= 1 && choice <= 4 ? bits[choice] : (uint16_t)KIND_TROPHY;
        // Bits 3 to 7 are cleared first, so the challenge of an earlier run can't stay set beside
        // the new one.
        game->GameKind = (uint16_t)((game->GameKind & 0xFF07) | challenge);
        flash_at_hero();
        leave_through_door(level);
        return;
    }
    case 4:
        flash_at_hero();
        SetHeroAction(0, HERO_ACT_QUIET);
        HubHideShadow(0);
        // Added to the flags, unlike the assignment in leave_through_door, so what was already set
        // is kept.
        game->ExitFlags |= 0x200;
        GotoProcess(&SaveScreenProcess, 512);
        return;
    case 5: {
        // Gives -1 when no entry is chosen, which is refused with the same sound as an unmet
        // requirement.
        const int32_t level = HubSelectedLevel();
        if (level < 0 || ModeRequirementMet(level) != 1) {
            hub_play(909);
            return;
        }
        leave_through_door(level);
        flash_at_hero();
        return;
    }
    default:
        flash_at_hero();
        return;
    }
}

// The sounds of coming near a door and of going away from it, by the item's kind.
static void near_changed(const HubGateway &g, int32_t near)
{
    switch (g.item ? g.item->kind : 0) {
    case 2: hub_play(near ? 921 : 922); break;
    case 4: hub_play(404); break;
    case 5:
        if (near) {
            // The handle is kept so that going away can stop the sound; 925 plays when
            // WarpRoomBestLevel finds no level, 926 when it does.
            HubSelectSfx = PlaySfx(WarpRoomBestLevel() < 0 ? 925 : 926, &HubSelectSfx, nullptr, 4096, 7680, 0);
        } else if (HubSelectSfx) {
            StopSfx(HubSelectSfx);
            HubSelectSfx = nullptr;
        }
        hub_play(404);
        break;
    default: break;
    }
}

void HubPreMoveHero(int32_t h)
{
    GameInfo *game = &GameInfoState;
    HeroSlot &hero = Heroes[h];
    HubRing &ring = HubHeroRing;
    const uint32_t c = hero.character;
    // Each character has three speeds in the table and the middle one is used. An unknown
    // character or a missing table gives 0, and the hero stays put.
    const int32_t speed = c < 10 && HeroHooks.RunSpeeds ? (uint16_t)HeroHooks.RunSpeeds[c * 3 + 1] : 0;
    // 1608 / 256 is close to two pi, so this is the ring's circumference, and step is the angle
    // that covers speed units of it. Radius 1000 gives 6281, and speed 40 then gives a step of 26.
    // The hero thus walks equally fast at any radius; radius 0 gives step 0 and no division.
    const int64_t around = ((int64_t)ring.radius * 1608) >> 8;
    const int32_t step = around != 0 ? (int32_t)((int64_t)speed * 4096 / around) : 0;
    HeroMotion *m = hero.motion;
    if (!m)
        return;
    if (game->CreditsRunning) {
        if (hero.model_engine)
            hero.model_engine->flags &= ~ENG_VISIBLE;
        HubHideShadow(0);
        return;
    }
    m->speed = 0;
    HubHeroTouchCount = 0;
    if ((game->ExitFlags & 0x8008) || hero.hold_timer != 0)
        return;
    const Pad &pad = Pads[h & 3];
    const int32_t held = pad.hero_held, fresh = pad.game_pressed;
    // Starts from the present yaw, so with no direction held the hero keeps facing the same way.
    // Later buttons overwrite it: UP with LEFT moves both ways but faces left.
    int32_t wanted = hero.model_engine ? hero.model_engine->rs.angles.y : 0;
    HubGateway *g = current_gateway();
    if (!g) {
        bool sideways = true;
        if (held & PAD_UP) {
            m->speed = speed;
            wanted = ring.angle + 2048;
            ring.radius += speed;
            if ((uint32_t)ring.radius > (uint32_t)ring.outer) {
                const int32_t r = HubNearestGateway();
                if (r >= 0) {
                    // Snaps to the lane's own angle. The lane branch takes over on the next call,
                    // as g was read before this.
                    ring.angle = HubGateways[r].angle;
                    game->Gateway = (int8_t)r;
                    HubGateways[r].selected = 1;
                } else {
                    ring.radius = ring.outer;
                    m->speed = 0;
                    // Pushing against the edge where no lane opens blocks sideways steps too, so
                    // the hero doesn't slide along it.
                    sideways = false;
                }
            }
        }
        if (held & PAD_DOWN) {
            m->speed = speed;
            ring.radius -= speed;
            wanted = ring.angle;
            if ((uint32_t)ring.radius < (uint32_t)ring.inner) {
                ring.radius = ring.inner;
                m->speed = 0;
                sideways = false;
            }
        }
        if (sideways) {
            if (held & PAD_LEFT) {
                m->speed = speed;
                ring.angle -= step & 4095;
                wanted = ring.angle + 1024;
            }
            if (held & PAD_RIGHT) {
                m->speed = speed;
                wanted = ring.angle + step - 1024;
                ring.angle += step;
            }
            // Wraps past zero: angle 10 less a step of 26 is -16, which becomes 4080.
            ring.angle &= 4095;
        }
    } else {
        bool in_lane = true;
        if (held & PAD_UP) {
            m->speed = speed;
            wanted = ring.angle + 2048;
            ring.radius += speed;
            if ((uint32_t)ring.radius > (uint32_t)g->door_radius) {
                ring.radius = g->door_radius;
                m->speed = 0;
            }
        }
        if (held & PAD_DOWN) {
            m->speed = speed;
            ring.radius -= speed;
            wanted = ring.angle;
            if ((uint32_t)ring.radius < (uint32_t)ring.outer) {
                // Back on the ring from the next call. in_lane keeps the door tests below from
                // running for a lane just left.
                game->Gateway = -1;
                in_lane = false;
            }
        }
        if (in_lane) {
            // The radius was held to door_radius above, so the difference isn't negative: 255 from
            // the door is near, 256 is not.
            const int32_t near = (uint32_t)(g->door_radius - ring.radius) < 256u;
            // Only a change plays sounds. near is updated before hub_cross, because the warp
            // door's HubSelectedLevel depends on it.
            if (near != g->near) {
                g->near = near;
                near_changed(*g, near);
            }
            if ((fresh & PAD_CROSS) && g->door_radius - ring.radius <= 255)
                hub_cross(*g);
        }
    }
    // Clearing all marks first leaves at most one gateway selected, whichever way Gateway changed
    // above.
    for (HubGateway &each : HubGateways)
        each.selected = 0;
    if (HubGateway *now = current_gateway())
        now->selected = 1;
    m->direction = (uint16_t)wanted;
    // The request set by SQUARE waits while sequence 10 plays; on the first call after it the
    // model and its target turn to the wanted heading at once.
    if (hero.sequence != 10 && HubHeroPressed) {
        HubHeroPressed = 0;
        if (hero.model_engine) {
            hero.model_engine->rs.angles.y = (int16_t)wanted;
            hero.model_engine->rs.dirty = 1;
        }
        m->facing_target = (uint16_t)wanted;
    }
    // Overwrites x and z from the ring on each full pass, so a change made straight to the
    // position is lost; y is left alone.
    if (EngineRecord *e = Heroes[0].model_engine) {
        e->position.x = hub_ring_x(ring.radius, ring.angle);
        e->position.z = hub_ring_z(ring.radius, ring.angle);
    }
}

int32_t HubHeroTestButton(int32_t h)
{
    if (GameInfoState.CreditsRunning)
        return 1;
    HeroSlot &hero = Heroes[h];
    if (Pads[h & 3].game_pressed & PAD_SQUARE) {
        if (hero.character == 1 || hero.character == 2)
            HubHeroPressed = 1;
        else if (hero.hold_timer == 0)
            hero.hold_timer = 15;
    }
    return 0;
}

int32_t HubHeroTestJump(int32_t) { return 0; }
int32_t HubHeroTestKick(int32_t) { return 0; }

void HubHeroSetIdle(int32_t h)
{
    Heroes[h].idle_countdown = 15;
}

// Counts touches since the last HubPreMoveHero, which zeroes the count; a touch with no object or
// with general[0] at 0 starts it again.
void HubHeroTouched(int32_t h)
{
    const NasObject *o = Heroes[h].object;
    if (o && o->general[0].l != 0)
        HubHeroTouchCount++;
    else
        HubHeroTouchCount = 0;
}

// Shared questions

int32_t HubGatewayKind()
{
    const HubGateway *g = current_gateway();
    return g && g->item ? g->item->kind : 0;
}

int32_t HubGatewayIsKind(int32_t kind)
{
    const HubGateway *g = current_gateway();
    // Stricter than HubGatewayKind: the hero must also be near the door, not just in its lane.
    return g && g->item && g->item->kind == kind && g->near ? 1 : 0;
}

int32_t HubSelectedLevel()
{
    if (!HubGatewayIsKind(5))
        return -1;
    uint32_t room = GameInfoState.CurrentWarpRoom;
    if (room >= (uint32_t)WARP_ROOM_COUNT)
        return -1;
    const WarpRoom &r = WarpRooms[room];
    // HubSelectedEntry is -1 until a choice is made, and an index beyond this room's list is
    // refused as well.
    if (HubSelectedEntry < 0 || HubSelectedEntry >= r.door_count || !r.doors)
        return -1;
    return r.doors[HubSelectedEntry].level;
}

// The same exit as leave_through_door, but the hero's action and shadow are left as they are.
void HubGoToMode(int32_t level)
{
    NextGameMode = level;
    GameInfoState.ExitFlags = 0x8008;
    GameInfoState.ExitDelay = 10;
}

void HubShowSub(NasObject *object, int32_t flag)
{
    if (!object || !object->first_engine)
        return;
    if (flag)
        object->first_engine->flags |= ENG_VISIBLE;
    else
        object->first_engine->flags &= ~ENG_VISIBLE;
}

void HubCamTarget()
{
    if (EngineRecord *e = Heroes[0].model_engine) {
        e->position.x = hub_ring_x(HubHeroRing.radius, HubHeroRing.angle);
        e->position.z = hub_ring_z(HubHeroRing.radius, HubHeroRing.angle);
    }
}

// The squared distance with no root taken, capped at INT32_MAX; compare it with squared limits, or
// use HubDist for a length. Both records must exist.
int32_t HubDistXZ(const EngineRecord *a, const EngineRecord *b)
{
    const int64_t dx = a->position.x - b->position.x, dz = a->position.z - b->position.z;
    const int64_t sum = dx * dx + dz * dz;
    return sum > INT32_MAX ? INT32_MAX : (int32_t)sum;
}

int32_t HubDist(const EngineRecord *a, const EngineRecord *b)
{
    return hub_distance(a->position.x - b->position.x, a->position.z - b->position.z);
}
