// The door menus of the hub: the challenge strip and the door panels (the process HubDoorMenu)
// and the warp gateway's choice of room.
#include "game/front/hub/hub_doors.h"

#include <cstring>

#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/level/enginepool.h"
#include "game/front/hub/hub.h"
#include "game/front/hub/hub_local.h"
#include "game/front/screens_local.h"
#include "game/level/levelexit.h"
#include "game/level/require.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "platform/data/pal.h"
#include "render/layer/mapscene.h"
#include "game/text/screenitems.h"
#include "render/layer/subobject.h"
#include "render/layer/subpool.h"
#include "render/layer/view.h"

// Drives two engine slots for the gateway the hero is at: slot 1 holds the challenge strip and
// slot 2 the door's panel. HubDoorMenuUpdate opens, steers and closes them, and door_menu_render
// draws them, both taking their heights from HubDoorFade. HubDoorChoice doubles as the strip's
// open flag, with -1 for closed. The warp gateway's choice is separate: HubInitLevelSelect must
// run before HubLevelSelect, which changes the frame of a scene piece instead of using a slot.
OVL_MODE(hub) int32_t HubDoorChoice = -1;
OVL_MODE(hub) int32_t HubDoorChoices;
OVL_MODE(hub) int32_t HubSelectedEntry = -1;
OVL_MODE(hub) int32_t HubSelectState;
OVL_MODE(hub) SubObject *HubSelectSub;

static void door_menu_update();
static void door_menu_render(ProcessController *);
OVL_MODE(hub) Process HubDoorMenu = {HubDoorMenuInit, door_menu_update, door_menu_render, HubDoorMenuQuit, nullptr};

void HubDoorMenuInit()
{
    HubDoorChoice = -1;
}

void HubDoorMenuQuit()
{
    KillEngineSlot(1);
    KillEngineSlot(2);
}

// Levels outside 0 to 32 count as having no award, which keeps the index inside the award tables.
static uint8_t award(const uint8_t *bytes, int32_t level)
{
    return level >= 0 && level < 33 ? bytes[level] : 0;
}

SubObject *HubOpenDoorMenu(int32_t level)
{
    const GameInfo *game = &GameInfoState;
    const uint8_t relic = award(game->Relics, level);
    const int32_t s = game->SecretLevel;
    constexpr int32_t rows = 8;
    PlaceRecord recs[rows];
    // The frames and the strip's size are changed in a local copy, so the shared table keeps its
    // values for the next door.
    std::memcpy((void *)recs, (const void *)HubDoorMenuRecs, sizeof recs);
    recs[5].frame = recs[6].frame = 4;
    if (relic) {
        // Any relic changes the first of the two frames; only a value other than 1 changes the
        // second as well.
        recs[5].frame = 3;
        if (relic != 1)
            recs[6].frame = 2;
    }
    recs[3].frame = award(game->Gems, level) ? 5 : 6;
    recs[4].frame = award(game->Crystals, level) ? 7 : 8;
    // A SecretLevel of 0 gives 3 choices and 1 gives 4. At 2 the fifth choice needs the relic or
    // the cheat flag; otherwise there are 4.
    if (game->CheatFlags & 0x2000)
        HubDoorChoices = s + 3;
    else if (relic)
        HubDoorChoices = s + 3;
    else
        HubDoorChoices = s > 1 ? 4 : s + 3;
    if (HubDoorChoices < 3)
        HubDoorChoices = 3; // a saved stage outside 0..2 keeps the strip within its icons
    if (HubDoorChoices > 5)
        HubDoorChoices = 5;
    recs[1].y = (int16_t)(90 * HubDoorChoices);
    PlaceEngineSlot(1, recs);
    EngineRecord *slot = GetEngineSlot(1);
    // Centres the strip on x 320: 3 choices are 270 wide and start at 185, 5 are 450 wide and
    // start at 95. It stays hidden until door_menu_render shows it and sets its height.
    slot->position = {320 - ((90 * HubDoorChoices) >> 1), 200, 0};
    slot->flags = (slot->flags | ENG_SCREEN) & ~ENG_VISIBLE;
    HubDoorChoice = 0;
    // Later tests override earlier ones, so the strip opens on the furthest choice that the awards
    // allow: a trophy and a gem give 2, even without a crystal.
    if (award(game->Trophies, level))
        HubDoorChoice = 1;
    if (award(game->Gems, level))
        HubDoorChoice = 2;
    if (award(game->Crystals, level) && s > 0)
        HubDoorChoice = 3;
    if (relic && s > 1)
        HubDoorChoice = 4;
    if (HubDoorChoice > HubDoorChoices - 1)
        HubDoorChoice = HubDoorChoices - 1;
    if (HubDoorChoices < 5)
        if (SubObject *icon = sub_nth(6, slot->first_sub))
            icon->flags &= ~SUB_VISIBLE;
    if (HubDoorChoices < 4)
        if (SubObject *icon = sub_nth(5, slot->first_sub))
            icon->flags &= ~SUB_VISIBLE;
    return slot->first_sub;
}

const PlaceRecord *HubLookup(int32_t level)
{
    for (const HubLockPanel &row : HubLockPanels)
        if (row.level == level)
            return row.panels[0];
    return nullptr;
}

// Null when Gateway is outside the table. The record returned may still have no item, so callers
// test that separately.
static const HubGateway *current()
{
    const int32_t g = GameInfoState.Gateway;
    return g >= 0 && g < HUB_GATEWAYS ? &HubGateways[g] : nullptr;
}

// The panel of the door the hero stands at, and the y it slides to with the fade.
static const PlaceRecord *door_panel(const HubGateway &g, int32_t *y)
{
    const GameInfo *game = &GameInfoState;
    *y = (HubDoorFade >> 4) - 200;
    // The warp panel rises from y 640 and the others drop from -200 as the fade grows; at a fade
    // of 4096 they stand at 384 and 56.
    switch (g.item ? g.item->kind : 0) {
    case 5:
        *y = 640 - (HubDoorFade >> 4);
        return game->LevelNumber == 33 && ModeRequirementMet(34) == 0 ? HubMokkoPanels[0] : HubWarpPanels[0];
    case 4: return HubSavePanels[0];
    case 2:
        if (ModeRequirementMet(g.item->level) == 1)
            return award(game->Trophies, g.item->level) ? HubChallengePanels[0] : HubStartPanels[0];
        // The level's requirement isn't met, so the panel comes from the lock table; this is null
        // when the table has no row for it.
        return HubLookup(GatewayMode());
    default: return nullptr;
    }
}

void HubDoorMenuUpdate()
{
    const GameInfo *game = &GameInfoState;
    const HubGateway *g = current();
    const int32_t level = g && g->item && g->item->kind == 2 ? g->item->level : -1;
    const bool wanted = g && HubDoorFade > 0 && level >= 0 &&
                        ((game->CheatFlags & 0x2000) || award(game->Trophies, level));
    if (wanted) {
        // Opening sets the choice to 0 or more, so the strip is built once per approach and the
        // player's choice isn't reset each frame.
        if (HubDoorChoice == -1)
            HubOpenDoorMenu(level);
        if (game->ExitFlags != 0x8008) {
            const int32_t fresh = Pads[0].game_pressed;
            if ((fresh & PAD_LEFT) && HubDoorChoice > 0) {
                hub_play(901);
                HubDoorChoice--;
            }
            if ((fresh & PAD_RIGHT) && HubDoorChoice < HubDoorChoices - 1) {
                hub_play(901);
                HubDoorChoice++;
            }
        }
        if (SubObject *highlight = GetEngineSlot(1)->first_sub) {
            ScreenRectItem *r = box_rect(highlight); // the highlight's edges move in its rectangle
            // The choice changes at once while the left edge eases toward it over several frames;
            // the right edge is kept 90 further on.
            r->x0 = (int16_t)lerp_fix12(r->x0, HubDoorAngles[HubDoorChoice], 2000);
            r->x1 = (int16_t)(r->x0 + 90);
        }
    } else if (HubDoorChoice >= 0) {
        HubDoorChoice = -1;
        KillEngineSlot(1);
        KillEngineSlot(2);
    }
    if (HubDoorFade == 0) {
        KillEngineSlot(2);
        return;
    }
    if (!g)
        return;
    int32_t y;
    const PlaceRecord *panel = door_panel(*g, &y);
    if (!panel)
        return;
    EngineRecord *slot = GetEngineSlot(2);
    // The panel is placed only while the slot isn't visible. After that only its height changes,
    // so another panel can't replace it until the slot is cleared.
    if (!(slot->flags & ENG_VISIBLE))
        PlaceEngineSlot(2, panel);
    slot->position.y = y;
}

static void door_menu_update()
{
    HubDoorMenuUpdate();
}

static void door_menu_render(ProcessController *)
{
    gfx_set_viewport(&MainViewport, &MainGfxCamera);
    RenderState.fade = ScreenFade.level;
    const bool paused = GameInfoState.PauseBits & 1;
    if (HubDoorChoice >= 0 && !paused) {
        EngineRecord *slot = GetEngineSlot(1);
        slot->flags |= ENG_VISIBLE;
        // Replaces the height given at opening: the strip rises from 470 at fade 0 to 342 at 4096.
        slot->position.y = 470 - (HubDoorFade >> 5);
        eng_render_subs(slot);
    }
    if (HubDoorFade != 0 && !paused)
        eng_render_subs(GetEngineSlot(2));
}

SubObject *HubInitLevelSelect()
{
    HubSelectSub = mapscene_find_sub(1, 20);
    HubSelectState = 0;
    HubSelectedEntry = -1;
    return HubSelectSub;
}

void HubLevelSelect()
{
    if (HubSelectState != 0)
        return;
    const GameInfo *game = &GameInfoState;
    uint32_t room = game->CurrentWarpRoom;
    // The unsigned compare also catches negative rooms, which fall back to room 0.
    if (room >= (uint32_t)WARP_ROOM_COUNT)
        room = 0;
    const WarpRoom &r = WarpRooms[room];
    const HubGateway *g = current();
    // The picture shown unless the hero is near the warp gateway with an open room chosen. Walking
    // away brings it back but leaves HubSelectedEntry as it is.
    int32_t frame = pal_warp_frame((int32_t)room, 4, r.door_frame);
    if (g && g->item && g->item->kind == 5 && g->near && game->ExitFlags != 0x8008) {
        int32_t &e = HubSelectedEntry;
        const int32_t fresh = Pads[0].game_pressed;
        // The bound is tested before doors[e + 1] is read. A room whose requirement isn't met
        // stops the move, so rooms beyond it can't be reached by skipping over it.
        if ((fresh & PAD_RIGHT) && e < r.door_count - 1 && ModeRequirementMet(r.doors[e + 1].level) == 1) {
            hub_play(927);
            e++;
        }
        if ((fresh & PAD_LEFT) && e > 0) {
            hub_play(927);
            e--;
        }
        // Without a choice yet, WarpRoomBestLevel supplies one. The clamp below can give -1 when
        // the room has no doors, hence the e >= 0 test before doors[e] is read.
        if (e < 0)
            e = WarpRoomBestLevel();
        if (e >= r.door_count)
            e = r.door_count - 1;
        if (e >= 0 && ModeRequirementMet(r.doors[e].level) == 1)
            frame = pal_warp_frame((int32_t)room, e, r.doors[e].id);
    }
    if (HubSelectSub)
        HubSelectSub->frame = (uint16_t)frame;
}
