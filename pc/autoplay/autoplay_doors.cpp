// The adventure auto-player's choice of the next level door: every open award of every door
// it can reach from the current warp room, the cheapest by tries (another room costs one
// more), and the gateway to walk to for it.
#include "pc/autoplay/autoplay.h"
#include "pc/autoplay/autoplay_local.h"

#include "game/front/hub/hub.h"
#include "game/level/levelexit.h"
#include "game/level/require.h"
#include "game/shell/botstate.h"
#include "game/shell/gameinfo.h"
#include "platform/settings.h"

bool autoplay_boss_level(int32_t level)
{
    return level == 4 || level == 9 || level == 22 || level == 31;
}

// Whether door choice n of level v is still to be won and may be played now.
static bool choice_open(const GameInfo &g, int32_t v, int32_t n)
{
    if (v < 0 || v > 32 || ModeRequirementMet(v) != 1)
        return false;
    if (n == 0)
        return autoplay_boss_level(v) ? g.BossesBeaten[v] == 0 : g.Trophies[v] == 0;
    if (autoplay_boss_level(v) || g.Trophies[v] == 0)
        return false;
    const int32_t offered = g.SecretLevel < 2 || g.Relics[v] != 0 ? g.SecretLevel + 3 : 4;
    if (n >= offered)
        return false;
    switch (n) {
    case 1: return g.Gems[v] == 0;
    case 2: return g.Crystals[v] == 0;
    case 3: return g.Relics[v] == 0;
    default: return g.Relics[v] == 1;
    }
}

// The entry of the current room's door list that leads to hub level `hub`, or -1: the list
// is given up at its first entry that is still shut.
static int32_t door_entry(const WarpRoom &here, int32_t hub)
{
    for (int32_t e = 0; e < here.door_count && here.doors; e++) {
        if (ModeRequirementMet(here.doors[e].level) != 1)
            return -1;
        if (here.doors[e].level == hub)
            return e;
    }
    return -1;
}

int32_t next_door(int32_t *room_entry)
{
    bool any;
    return choose_door(room_entry, &any);
}

int32_t choose_door(int32_t *room_entry, bool *any)
{
    const GameInfo &g = GameInfoState;
    AdventureState &a = Adventure;
    const int32_t challenge = settings()->challenge;
    const int32_t only_level = challenge >= 0 ? challenge / 8 : -1;
    const int32_t only_choice = challenge >= 0 ? (challenge % 8 < 4 ? challenge % 8 : 4) : -1;
    const uint32_t here_row = g.CurrentWarpRoom < 5 ? g.CurrentWarpRoom : 0;
    const WarpRoom &here = WarpRooms[here_row];

    int32_t best_cost = -1, best_row = -1, best_entry = -1, best_id = 0, best_level = 0, best_choice = 0;
    for (uint32_t row = 0; row < 5; row++) {
        const WarpRoom &room = WarpRooms[row];
        int32_t entry = -1;
        if (row != here_row) {
            if (ModeRequirementMet(room.hub_level) != 1)
                continue;
            entry = door_entry(here, room.hub_level);
            if (entry < 0)
                continue;
        }
        for (const WarpRoomItem *item = room.gateways; item && item->id != 0; item++) {
            if (item->kind != 2)
                continue;
            const int32_t v = item->level;
            for (int32_t n = 0; n < 5; n++) {
                if (challenge >= 0 && (v != only_level || n != only_choice))
                    continue;
                if (!choice_open(g, v, n))
                    continue;
                const int32_t cost = 2 * a.Tries[v][n] + (row != here_row ? 1 : 0);
                if (best_cost >= 0 && cost >= best_cost)
                    continue;
                best_cost = cost;
                best_row = (int32_t)row;
                best_entry = entry;
                best_id = item->id;
                best_level = v;
                best_choice = n;
            }
        }
    }
    if (room_entry)
        *room_entry = -1;
    *any = best_cost >= 0;
    if (best_cost < 0)
        return -1;
    a.WantChoice = best_choice;
    a.WantLevel = (uint32_t)best_level;
    if (room_entry)
        *room_entry = best_entry;
    if (best_row == (int32_t)here_row)
        return best_id - 1;
    for (int32_t k = 0; k < HUB_GATEWAYS; k++)
        if (HubGateways[k].item && HubGateways[k].item->kind == 5)
            return k;
    return -1;
}
