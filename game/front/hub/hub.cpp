// The hub level: its set-up and level hooks, the gateways of the current warp room (their
// pieces of the map scene, lanes and signs) and each frame's update and drawing.
#include "game/front/hub/hub.h"

#include <cstring>

#include "game/camera/camera.h"
#include "game/core/bytes.h"
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/core/span.h"
#include "game/level/enginepool.h"
#include "game/front/entityrect.h"
#include "game/front/hub/hub_doors.h"
#include "game/front/hub/hub_effects.h"
#include "game/front/hub/hub_local.h"
#include "game/front/podium/podium.h"
#include "game/hero/hero.h"
#include "game/hero/herohooks.h"
#include "game/front/hud.h"
#include "game/level/level.h"
#include "game/level/levelexit.h"
#include "game/level/loading.h"
#include "game/level/retry.h"
#include "game/load/dbase.h"
#include "render/layer/navigate.h"
#include "game/objects/collide.h"
#include "game/shell/combo.h"
#include "game/shell/gameinfo.h"
#include "game/shell/process.h"
#include "render/layer/draw.h"
#include "render/layer/mapscene.h"
#include "render/layer/model.h"
#include "render/layer/subobject.h"
#include "render/layer/subpool.h"
#include "render/layer/view.h"

// Sets up a warp room and then runs its gateways, signs and drawing frame by frame. HUBSetUp
// installs the hooks; InitialiseHUB then fills HubGateways from the scene's tagged pieces, the
// room's item list and the paths, and places the hero last because the start place is read from
// those records. Each frame HubUpdateGateways moves HubDoorFade by the selected and near fields of
// the gateways, and HubDrawObj cuts the sign to that fade. While the credits run, the room's
// update stands still.
OVL_GAME HubRing HubHeroRing;
// In the common section, not the hub's own, so putting the hub's overlay back doesn't clear it;
// HubInitGateways does that for each room.
OVL_GAME HubGateway HubGateways[HUB_GATEWAYS];

OVL_MODE(hub) int32_t HubHeroPressed;
OVL_MODE(hub) int32_t HubHeroTouchCount;
OVL_MODE(hub) int32_t HubDoorFade;
OVL_MODE(hub) SfxInstance *HubSelectSfx;
// Indexed by the hero's character: 5 to 8 are drawn at 3072, three quarters of the 4096 the others
// get.
const int16_t HubHeroSizes[10] = {4096, 4096, 4096, 4096, 4096, 3072, 3072, 3072, 3072, 4096};
const int32_t HubCamEase[9] = {4, 4, 4, 16, 4, 1, 1, 16, 16};

void HUBSetUp()
{
    CameraFollows.hub = HubCameraFollow;
    CameraFollows.podium = PodiumCamera;
    hub_register_types();
    // The podium (43) shares the arena definition and has hooks of its own.
    if (GameInfoState.LevelNumber == 43) {
        PodiumSetUp();
    } else {
        LevelSpecs.FirstInit = InitialiseHUBFirst;
        LevelSpecs.Init = InitialiseHUB;
        // The same function serves a re-init, so whatever is added to InitialiseHUB must bear
        // being run again in the same room.
        LevelSpecs.ReInit = InitialiseHUB;
        LevelSpecs.Update = UpdateHUB;
    }
    // Done after either branch, so the podium's set-up can't leave these two hooks set.
    LevelSpecs.Spare7 = nullptr;
    LevelSpecs.Spare8 = nullptr;
    RenderHook = HubRender;
}

void InitialiseHUBFirst()
{
    GameInfo *game = &GameInfoState;
    // Only hero 0 takes the player's choice; the other three slots are all given 9.
    for (int32_t p = 1; p < 4; p++)
        game->LevelHeroes[p] = 9;
    game->LevelHeroes[0] = game->HeroChoice[0];
    HeroHooks.InitHero = HubInitHero;
    HeroHooks.PreMoveHero = HubPreMoveHero;
    HeroHooks.HeroTouched = HubHeroTouched;
    game->GameKind |= 0x200;
}

// The ring's edges from path 2's first two keys (their frame words); a scene without them
// leaves the edges as they were.
void hub_ring_from_path()
{
    const uint8_t *p = path_get(2);
    int32_t inner, outer;
    // Both words are read into locals first, so a path that has only one of them changes neither
    // edge.
    if (hub_path_word(p, 88, &inner) && hub_path_word(p, 116, &outer)) {
        HubHeroRing.inner = inner;
        HubHeroRing.outer = outer;
    }
}

// The start place: halfway along the lane the hero went through, or on the ring's middle.
static void hub_start_place()
{
    GameInfo *game = &GameInfoState;
    HubRing &ring = HubHeroRing;
    const int32_t middle = (ring.inner + ring.outer) >> 1;
    const int32_t g = game->Gateway;
    // Null for -1 or any other index outside the table, so the cases below test it before using
    // the lane.
    HubGateway *current = g >= 0 && g < HUB_GATEWAYS ? &HubGateways[g] : nullptr;
    const int32_t kind = current && current->item ? current->item->kind : 0;
    if (game->LevelNumber == 37 && game->CreditsSeen == 0) {
        ring.angle = 3772;
        game->Gateway = -1;
        ring.radius = middle;
    } else if (game->ReturnGateway && current) {
        // The flag is used up here, so a later set-up doesn't start in the lane again unless it is
        // set anew.
        game->ReturnGateway = 0;
        ring.angle = current->angle;
        // With lane_start 1000 and door_radius 2000 the hero starts at radius 1500.
        ring.radius = (current->lane_start + current->door_radius) >> 1;
    } else if (current && kind == 2) {
        // Only the radius is set; the ring keeps its angle and Gateway stays as it was.
        ring.radius = (current->lane_start + current->door_radius) >> 1;
    } else if (current && kind == 5) {
        game->Gateway = -1;
        ring.radius = middle;
        ring.angle = HubGateways[0].angle;
    } else {
        // No lane to stand in: the hero keeps the ring's present angle and is moved to the middle
        // of its width.
        game->Gateway = -1;
        ring.radius = middle;
    }
    // Turns the ring place into world x and z; the height isn't touched.
    if (EngineRecord *e = Heroes[0].model_engine) {
        e->position.x = hub_ring_x(ring.radius, ring.angle);
        e->position.z = hub_ring_z(ring.radius, ring.angle);
    }
}

void InitialiseHUB()
{
    GameInfo *game = &GameInfoState;
    HubHeroPressed = 0;
    HubHeroTouchCount = 0;
    World_floor_level = 0;
    game->GameKind |= 0x200;
    if (EngineRecord *e = Heroes[0].model_engine)
        e->flags |= ENG_VISIBLE;
    HeroHooks.TestJump = HubHeroTestJump;
    HeroHooks.TestKick = HubHeroTestKick;
    HeroHooks.TestActions = HubHeroTestButton;
    HeroHooks.HeroSetIdle = HubHeroSetIdle;
    HubCreateShadow(0);
    hub_ring_from_path();
    HubPreMoveHero(0);
    if (game->LevelNumber == 34)
        HubSpawnEffects();
    SetHeroAction(0, HERO_ACT_IDLE);
    if (EngineRecord *e = Heroes[0].model_engine) {
        const uint32_t c = Heroes[0].character;
        // The character is held unsigned, so a negative one also fails the test and gets full
        // size.
        const int32_t size = c < 10 ? HubHeroSizes[c] : 4096;
        e->rs.scale.x = e->rs.scale.y = e->rs.scale.z = size;
        e->rs.dirty = 1;
    }
    const int32_t room = WarpRoomIndex(game->LevelNumber);
    // A level without a warp room falls back to room 0. This has to be stored before
    // HubInitGateways, which picks the item list by it.
    game->CurrentWarpRoom = (uint8_t)(room < 0 ? 0 : room);
    HubInitGateways();
    SetupSceneMarks(MapScene ? MapScene->entry : nullptr);
    HubInitLevelSelect();
    HubDoorFade = 0;
    // Must come after HubInitGateways, as it reads the gateways' items, angles and lane measures.
    hub_start_place();
    HubSelectSfx = nullptr;
    process_control_init(&MenuProcessControl, &HubDoorMenu);
}

void UpdateHUB()
{
    if (GameInfoState.CreditsRunning)
        HubCreditsScroll();
    // HubUpdateRoom tests the credits flag again, so if the scroll has just cleared it, the room
    // is updated in this same frame.
    HubUpdateRoom();
}

void HubUpdateRoom()
{
    if (GameInfoState.CreditsRunning)
        return;
    HubUpdateGateways();
    HubLevelSelect();
    combo_check_all();
}

void HubRenderScene()
{
    DrawSceneMarks();
}

void HubRender()
{
    GameInfo *game = &GameInfoState;
    const bool room_drawn = !(game->LevelNumber == 37 && HubCreditsActive());
    if (!room_drawn) {
        // The scene is what clears the picture to its background; without it the picture is
        // cleared to black here, so the credits don't smear over the last one.
        GameViewport.clear_flag = 1;
        GameViewport.clear_red = GameViewport.clear_green = 0;
        GameViewport.clear_blue = 0;
    }
    SetGameViewport();
    RenderAllNas();
    if (room_drawn)
        draw_map_scene(MapScene);
    if (game->LevelNumber == 43)
        PodiumRenderScene();
    else
        HubRenderScene();
    if (game->CreditsRunning) {
        gfx_set_viewport(&MainViewport, &MainGfxCamera);
        if (EngineRecord *lines = GetEngineSlot(0))
            eng_render_subs(lines);
    }
    // Set again for the panel, because the branch above sets it only while the credits run.
    gfx_set_viewport(&MainViewport, &MainGfxCamera);
    // The screen's fade is put in force only now, after the scene and credit lines, for the panel
    // drawn next.
    RenderState.fade = ScreenFade.level;
    DrawLevelHud();
}

// Every piece of the scene whose tag byte 1 is a gateway id, by its tag byte 0.
static void hub_take_pieces()
{
    MapSceneRecord *scene = MapScene;
    if (!scene || !scene->subs)
        return;
    // Without a loaded model no animation can be looked up, and the signs get 0, which
    // HubUpdateGateways takes as none.
    void *block = scene->entry ? scene->entry->model : nullptr;
    for (int32_t i = 0; i < scene->sub_count; i++) {
        SubObject *piece = &scene->subs[i];
        const int32_t n = piece->tags[1];
        // Tag byte 1 counts gateways from 1, so piece id 12 goes to record 11. Two pieces with the
        // same tags leave the later one in the record.
        if (n < 1 || n > HUB_GATEWAYS)
            continue;
        HubGateway &g = HubGateways[n - 1];
        switch (piece->tags[0]) {
        case 4:
            g.sign = piece;
            piece->draw = HubDrawObj;
            // A sign starts hidden and is shown only once its gateway is selected and near.
            piece->flags &= ~SUB_VISIBLE;
            g.sign_anim = block ? entry_block_value(piece->frame, block) : 0;
            if (g.sign_anim < 0)
                g.sign_anim = 0;
            break;
        case 2: g.piece2 = piece; break;
        case 1: g.piece1 = piece; break;
        default: break;
        }
    }
}

static void show_piece(SubObject *piece, bool shown)
{
    // A scene need not have every piece, so null is accepted here and callers don't test for it.
    if (!piece)
        return;
    if (shown)
        piece->flags |= SUB_VISIBLE;
    else
        piece->flags &= ~SUB_VISIBLE;
}

void HubInitGateways()
{
    // Has to come before the pieces are taken, since those are written into the same records.
    std::memset((void *)HubGateways, 0, sizeof HubGateways);
    hub_take_pieces();
    uint32_t room = GameInfoState.CurrentWarpRoom;
    if (room >= (uint32_t)WARP_ROOM_COUNT)
        room = 0;
    // The room's list ends at the item with id 0.
    for (WarpRoomItem *item = WarpRooms[room].gateways; item && item->id != 0; item++) {
        if (item->id < 1 || item->id > HUB_GATEWAYS)
            continue; // only ids 1 to 12 have a record
        HubGateway &g = HubGateways[item->id - 1];
        g.item = item;
        // Bit 0 of the item's flags shows or hides both pieces together.
        show_piece(g.piece1, item->flags & 1);
        show_piece(g.piece2, item->flags & 1);
    }
    // Without the room's middle the lanes can't be measured: they keep 0.
    int32_t mx, mz;
    const uint8_t *middle = path_get(2);
    if (!hub_path_word(middle, 48, &mx) || !hub_path_word(middle, 56, &mz))
        return;
    for (int32_t k = 0; k < HUB_GATEWAYS; k++) {
        HubGateway &g = HubGateways[k];
        // Gateway ids 1 to 12 have paths 101 to 112. A gateway without an item passes null on and
        // counts on hub_path_word to refuse it.
        const uint8_t *p = g.item ? path_get(101 + k) : nullptr;
        int32_t px, pz, kx, kz;
        if (!hub_path_word(p, 48, &px) || !hub_path_word(p, 56, &pz))
            continue;
        // The lane is measured from the room's middle: its start gives distance and angle, and the
        // point 28 bytes further on gives the door's distance. If that second point can't be read,
        // door_radius stays 0.
        g.lane_start = hub_distance(px - mx, pz - mz);
        g.angle = get_angle(px - mx, pz - mz);
        if (hub_path_word(p, 76, &kx) && hub_path_word(p, 84, &kz))
            g.door_radius = hub_distance(kx - mx, kz - mz);
    }
}

void HubUpdateGateways()
{
    DbaseEntry *entry = MapScene ? MapScene->entry : nullptr;
    bool any_selected = false;
    for (HubGateway &g : HubGateways) {
        if (!g.item)
            continue;
        any_selected |= g.selected != 0;
        // Bobs the sign by the frame count. The mask wraps the angle at 4096: frame 13 gives 1040
        // + 3072 = 4112, which becomes 16. One bob takes about 51 frames.
        if (g.sign)
            g.sign->y = table_cos(((int32_t)GameFrameCount * 80 + 3072) & 0xFF0) >> 7;
        if (!g.selected) {
            show_piece(g.sign, false);
            if (g.sign_anim && entry)
                dbase_anim_release(entry, g.sign_anim);
            continue;
        }
        if (g.sign_anim && entry) {
            // Asked for on each frame while selected. Until the animation's data is there the
            // gateway is skipped, so neither the fade nor the sign changes.
            dbase_anim_load(entry, g.sign_anim);
            if (!dbase_anim_ptr(entry, g.sign_anim))
                continue;
        }
        if (g.near) {
            show_piece(g.sign, true);
            // Opens in 16 frames from 0 and stops at 4096; the test at 3840 keeps an uneven value
            // such as 4000 from passing it.
            HubDoorFade = HubDoorFade >= 3840 ? 4096 : HubDoorFade + 256;
        } else {
            HubDoorFade -= 256;
            // The sign is hidden on the frame after the fade has reached 0, when the next step
            // would take it below.
            if (HubDoorFade < 0) {
                HubDoorFade = 0;
                show_piece(g.sign, false);
            }
        }
    }
    // Only a selected gateway moves the fade; back on the ring it runs down too, so that a
    // hero who walks out of a lane faster than that leaves no door panel behind.
    if (!any_selected && HubDoorFade > 0)
        HubDoorFade = HubDoorFade > 256 ? HubDoorFade - 256 : 0;
}

void HubDrawObj(SubObject *piece, const Matrix *matrix, uint32_t flags)
{
    if (!(piece->flags & SUB_VISIBLE) || !MapScene || !MapScene->entry || !MapScene->entry->model)
        return;
    piece->flags |= SUB_FIXED_DEPTH;
    piece->fixed_depth = -368;
    draw_map_object(piece, matrix, flags);
    // The sign shows from its top edge down as the fade grows, whole at 4096.
    ScreenBox rect;
    HubProjectObj(piece, &rect);
    const int32_t top = rect.y0, bottom = rect.y1;
    // An absent model or box leaves the rectangle empty, with top 32767 above bottom -32768, and
    // ends here.
    if (top > bottom)
        return;
    // With top 40, bottom 140 and a fade of 1024, the cut is 40 + 100 * 1024 / 4096 = 65.
    const int32_t cut = top + (bottom - top) * HubDoorFade / 4096;
    // The part shown so far lies wholly above the picture. All early returns come before
    // draw_clipped_begin, so it is always paired with its end.
    if (cut <= 0)
        return;
    draw_clipped_begin(1024, 512, cut);
    draw_object_model(piece->frame, MapScene->entry->model, piece->flags, piece);
    draw_clipped_end();
}

void HubCullObjects()
{
    MapSceneRecord *scene = MapScene;
    if (!scene || !scene->subs)
        return;
    for (int32_t i = 0; i < scene->sub_count; i++) {
        SubObject *piece = &scene->subs[i];
        // Tagged pieces are left out, because the gateways decide whether those show.
        if (piece->tags[0] != 0)
            continue;
        const int32_t b = get_angle(piece->x, piece->z);
        const int32_t d = hub_signed12(-(MainCamera.rs.angles.y + b));
        // Hides a piece whose angle d is within 768 of 0, about 67 degrees to either side, and
        // shows the rest: -700 is hidden and -800 is shown.
        show_piece(piece, d >= 769 || d <= -769);
    }
}
