// The credits of the secret warp room: on the first entry the room goes dark, the credit lines
// scroll up engine slot 0 over fireworks, and at their end the screen, the music and the
// sounds fade out and the room fades back in.
#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/level/enginepool.h"
#include "game/front/hub/hub.h"
#include "game/front/hub/hub_credits.inc"
#include "game/front/hub/hub_effects.h"
#include "game/front/hub/hub_local.h"
#include "game/front/podium/podium.h"
#include "game/objects/nas.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "game/shell/process.h"
#include "game/shell/shell.h"
#include "render/layer/subobject.h"
#include "sound/music.h"

// Runs the credits as a small state machine. HubStartCredits saves the camera and sets up engine
// slot 0, and HubCreditsScroll then acts on CreditsStep each frame. The step goes from
// CREDITS_SCROLL to CREDITS_END, which lasts one call and sets up the fade, then to
// CREDITS_FADING. HubEndCredits writes the saved camera back, so HubStartCredits must have filled
// those values first.
OVL_MODE(hub) int32_t CreditsActive;
OVL_MODE(hub) int16_t CreditsStep;
OVL_MODE(hub) int16_t CreditsTimer;
OVL_MODE(hub) int32_t HubCreditsY;
// Holds the effects volume to put back after the fade, not a position or a time.
OVL_MODE(hub) int32_t HubCreditsStart;
// HubSavedCamH holds the camera's y angle and HubSavedFov the camera mode; the other three hold
// its position.
OVL_MODE(hub) int32_t HubSavedCamH, HubSavedFov, HubSavedCamX, HubSavedCamY, HubSavedCamZ;

enum : int16_t { CREDITS_SCROLL = 1, CREDITS_FADING = 2, CREDITS_END = 3 };
constexpr int32_t CREDIT_LINES = 30;

const HubCreditRow *HubCreditsText()
{
    return HubCreditsRows;
}

int32_t HubCountLines(const char *text)
{
    // Null text counts 0 lines, so its row takes no height, while an empty string counts 1 and
    // "A\rB" counts 2.
    if (!text)
        return 0;
    int32_t n = 1;
    for (const char *p = text; *p; p++)
        n += *p == '\r';
    return n;
}

static int32_t row_height(const HubCreditRow &row)
{
    switch (row.kind) {
    case 0:
    case 1: return 40 * HubCountLines(row.text);
    case 2: return 20 * HubCountLines(row.text);
    case 3: return row.gap;
    default: return 0;
    }
}

int32_t HubCreditsActive()
{
    return CreditsActive;
}

void HubEndCredits()
{
    GameInfo *game = &GameInfoState;
    music_request(1);
    game->CreditsRunning = 0;
    HubShowShadow(0);
    CreditsActive = 0;
    set_fade(&ScreenFade, -512);
    game->CreditsSeen = 1;
    const int32_t row = nas_find_type(0x1628);
    DeleteNas_AllAST((uint16_t)(row < 0 ? 0 : row));
    MainCamera.rs.angles.y = (int16_t)HubSavedCamH;
    MainCamera.rs.dirty = 1;
    CameraMode = (uint16_t)HubSavedFov;
    MainCamera.position = {HubSavedCamX, HubSavedCamY, HubSavedCamZ};
}

void HubStartCredits()
{
    call_trace("HubStartCredits"); // the level start's tests follow the call
    GameInfo *game = &GameInfoState;
    game->PauseBits &= 0xFDC07013u;
    CreditsActive = 0;
    // Saved ahead of the early exit below, because HubEndCredits writes these values back on that
    // path too.
    HubSavedCamH = MainCamera.rs.angles.y;
    HubSavedFov = CameraMode;
    HubSavedCamX = MainCamera.position.x;
    HubSavedCamY = MainCamera.position.y;
    HubSavedCamZ = MainCamera.position.z;
    // CreditsRunning still set here means an earlier run never reached HubEndCredits; ending it
    // now also marks the credits as seen, so they don't start over.
    if (game->CreditsRunning || game->CreditsSeen) {
        HubEndCredits();
        return;
    }
    music_request(2);
    game->CreditsRunning = 1;
    CreditsStep = CREDITS_SCROLL;
    CreditsTimer = 0;
    HubCreditsY = 0;
    CreditsActive = 1;
    CameraMode = 0;
    HubCreditsStart = GameOptions.effects_volume;
    InitEngineSlot(0, CREDIT_LINES);
}

void HubCreditsEffects()
{
    if (GameInfoState.PauseBits != 0)
        return;
    // The test reads the timer before the decrement: after a timer of 5, six calls return here and
    // the seventh launches the next firework.
    if (PodiumCheerTimer-- >= 0)
        return;
    PodiumCheerKind = Random(4);
    hub_play(853 + Random(6));
    hub_play(859 + Random(6));
    const int32_t x = Random(10000) - 5000;
    const int32_t y = Random(10000) - 5000;
    CreateNAS(x, y, 3600, 0x1628, NAS_CREATE_DEFAULT);
    PodiumCheerTimer = 5 + Random(10);
}

static void hide_from(SubObject *sub)
{
    for (; sub; sub = sub->next)
        sub->flags &= ~SUB_VISIBLE;
}

// One frame of the scroll: the rows whose tops haven't passed the window's top, from there
// down to the window's bottom, one line item each.
static void credits_scroll_rows()
{
    EngineRecord *slot = GetEngineSlot(0);
    SubObject *sub = slot ? slot->first_sub : nullptr;
    const int32_t y0 = HubCreditsY;
    const HubCreditRow *row = HubCreditsRows;
    int32_t total = 0;
    if (y0 > 0) {
        // Skips each row whose top has gone above the scroll position, leaving total at the top of
        // the first row to draw. With two 40-high rows and y0 = 42, both are skipped and total is
        // 80. Reaching kind 4 here means y0 has passed the height of all rows, which ends the
        // scroll.
        for (;; row++) {
            if (row->kind == 4) {
                CreditsStep = CREDITS_END;
                hide_from(sub);
                return;
            }
            total += row_height(*row);
            if (total >= y0) {
                row++;
                break;
            }
        }
    }
    static const int32_t colours[3] = {0, 7, 4};
    for (; sub; row++) {
        sub->flags |= SUB_VISIBLE;
        const int32_t y = total - y0 - 50;
        if (row->kind >= 0 && row->kind <= 2) {
            sub = PlaceFlashSub(sub, 0x8000, y, row->text ? row->text : "", colours[row->kind]);
            total += row_height(*row);
        } else if (row->kind == 3) {
            // A gap draws nothing but still uses up one of the slot's line items.
            sub->flags &= ~SUB_VISIBLE;
            sub = sub->next;
            total += row->gap;
        } else {
            sub->flags &= ~SUB_VISIBLE;
            sub = sub->next;
            break;
        }
        if (total - y0 > 500)
            break;
    }
    hide_from(sub);
    HubCreditsY = y0 + 2;
}

int32_t HubCreditsScroll()
{
    MainCamera.rs.angles.x = 240;
    MainCamera.rs.angles.y = 0;
    MainCamera.rs.dirty = 1;
    MainCamera.position = {0, 0, 942};
    HubCreditsEffects();
    switch (CreditsStep) {
    case CREDITS_END:
        // Read again as the fade begins, so a volume changed during the scroll is the one
        // restored.
        HubCreditsStart = GameOptions.effects_volume;
        KillEngineSlot(0);
        CreditsStep = CREDITS_FADING;
        CreditsTimer = 45;
        music_fade_out(45);
        set_fade(&ScreenFade, 512);
        return 0;
    case CREDITS_FADING:
        if (CreditsTimer == 0) {
            GameOptions.effects_volume = HubCreditsStart;
            HubEndCredits();
            return 1;
        }
        CreditsTimer--;
        // Takes off a quarter, rounded down: 100, 75, 57, 43. From 3 the step is 0, so the volume
        // stays there until the timer runs out.
        if (GameOptions.effects_volume > 0)
            GameOptions.effects_volume -= (int32_t)((uint32_t)GameOptions.effects_volume / 4);
        return 0;
    case CREDITS_SCROLL:
        credits_scroll_rows();
        return 0;
    default:
        return 0;
    }
}
