// Team mode and the battle options.
#include "game/front/titles/battleopts.h"

#include <algorithm>

#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/front/screens_local.h"
#include "game/camera/camera.h"
#include "game/front/titles/titles.h"
#include "game/load/dbase.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "game/text/mouse.h"
#include "platform/data/pal.h"

// Runs two title menu pages, both laid out in engine slot 0: one switches between two team
// presets, the other sets the wins needed and the AI skill. Each update reads pad 1's newly
// pressed buttons, writes the choice straight into GameInfoState, refreshes the slot's items and
// registers mouse areas for the same buttons. A page's init has to run first, because the updates
// find items by their position in the layout it places.
extern const PlaceRecord TeamModePlace[], BattleOptionsPlace[];

static void team_mode_render(ProcessController *)
{
    RenderTitlesBackdropAndMenu();
}

OVL_MODE(title) Process TeamMode = {team_mode_init, TeamModeUpdate, team_mode_render, nullptr, nullptr};
OVL_MODE(title) Process BattleOptions = {BattleOptionsInit, BattleOptionsUpdate, BattleOptionsRender, BattleOptionsQuit, nullptr};

OVL_MODE(title) int32_t TeamModePreset;
OVL_MODE(title) static int32_t TeamBarLeft[4];

// Positions in slot 0's item list, so they must follow the order of the placed layout. Portraits
// take 0 to 3, bars 4 to 7 and the marks 8 to 10.
enum { TEAM_PORTRAIT = 0, TEAM_BAR = 4, TEAM_VS = 8, TEAM_NAME = 13, TEAM_CHANGE = 15, TEAM_START = 16 };
enum { OPT_CUPS = 2, OPT_DIFFICULTY = 5, OPT_START = 8 };

static uint32_t language()
{
    return GameInfoState.Language < 5 ? GameInfoState.Language : 0;
}

void team_mode_init()
{
    PlaceEngineSlot(0, TeamModePlace);
    TeamModePreset = 0;
    // Starting on preset 0's own positions leaves the bars at rest until another preset is chosen.
    for (int32_t i = 0; i < 4; i++)
        TeamBarLeft[i] = TeamModePresets[0].bar_left[i];
}

// Each call goes half of the remaining way (2048 of 4096) and stores the new left edge, so
// repeated calls ease the bar in: from 100 towards 200 it reaches 150, then 175. The bar stays 120
// wide with its portrait 26 from the left. Returns the portrait's x, or 0 for a bar outside 0..3.
int32_t MoveTeamBar(int32_t bar, int32_t x)
{
    if (bar < 0 || bar > 3)
        return 0;
    int32_t left = lerp_fix12(TeamBarLeft[bar], x, 2048);
    TeamBarLeft[bar] = left;
    box_set_x(slot_sub(0, TEAM_BAR + bar), (int16_t)left, (int16_t)(left + 120));
    if (SubObject *portrait = slot_sub(0, TEAM_PORTRAIT + bar))
        portrait->x = left + 26;
    return left + 26;
}

// Has to run every frame, not just on a change, since each call moves the bars only one step.
void TeamModeShowPreset()
{
    GameInfo *game = &GameInfoState;
    const TeamModePresetRow &p = TeamModePresets[TeamModePreset & 1];
    for (int32_t i = 0; i < 4; i++) {
        uint32_t hero = game->HeroChoice[p.icon_players[i] & 3];
        if (SubObject *portrait = slot_sub(0, TEAM_PORTRAIT + i))
            portrait->frame = (uint16_t)TeamModeHeroFrames[hero < 9 ? hero : 0];
    }
    for (int32_t i = 0; i < 3; i++)
        if (SubObject *vs = slot_sub(0, TEAM_VS + i))
            vs->flags = (vs->flags & ~SUB_VISIBLE) | p.vs_marks[i];
    for (int32_t i = 0; i < 4; i++)
        MoveTeamBar(i, p.bar_left[i]);
    sub_set_text(slot_sub(0, TEAM_NAME), p.name[language()]);
    game->Teams = p.teams ? 1 : 0;
    game->TeamLeaderA = p.leaders[0];
    game->TeamLeaderB = p.leaders[2];
    for (int32_t i = 0; i < 4; i++)
        game->PartnerChoice[i] = (uint8_t)p.partners[i];
}

void TeamModeUpdate()
{
    SetupTitlesBackdrop();
    uint32_t pressed = (uint32_t)Pads[0].pad_pressed;
    if (pressed & PAD_LEFT) {
        TeamModePreset = TeamModePreset == 0 ? 1 : TeamModePreset - 1;
        menu_sfx(901);
    }
    if (pressed & PAD_RIGHT) {
        TeamModePreset = TeamModePreset + 1 == 2 ? 0 : TeamModePreset + 1;
        menu_sfx(901);
    }
    // Comes before the cross test, so a preset picked in the same frame is already in the game
    // state when the chain moves on.
    TeamModeShowPreset();
    if (pressed & PAD_CROSS) {
        MenuChainNext();
        menu_sfx(402);
    }
    if (pressed & PAD_TRIANGLE) {
        menu_sfx(900);
        MenuChainBack();
    }
    menu_mouse_list(0, 0, 0);
    menu_mouse_sub(-1, slot_sub(0, TEAM_NAME), 0);
    menu_mouse_press(PAD_LEFT, PAD_RIGHT);
    menu_mouse_sub(-1, slot_sub(0, TEAM_CHANGE), 0);
    menu_mouse_press(PAD_RIGHT, PAD_RIGHT);
    menu_mouse_sub(-1, slot_sub(0, TEAM_START), 0);
    menu_mouse_press(PAD_CROSS, PAD_CROSS);
}

void BattleOptionsInit()
{
    pal_text_second(TextPressButtonToStartTournament);
    PlaceEngineSlot(0, BattleOptionsPlace);
    // The cups and the difficulty come from the game state, which a damaged save may have
    // filled with anything: what the screen shows is what the game then plays.
    GameInfo *game = &GameInfoState;
    game->WinsNeeded = (int16_t)std::clamp<int32_t>(game->WinsNeeded, 2, 7);
    game->AiSkill = (int16_t)std::clamp<int32_t>(game->AiSkill, 0, 2);
}

void BattleOptionsUpdate()
{
    GameInfo *game = &GameInfoState;
    SetupTitlesBackdrop();
    uint32_t pressed = (uint32_t)Pads[0].pad_pressed;
    if (pressed & PAD_TRIANGLE) {
        MenuChainBack();
        menu_sfx(900);
    }
    // Left stops at 2 and right at 7, the range the init clamps to; neither wraps.
    if ((pressed & PAD_LEFT) && game->WinsNeeded >= 3) {
        menu_sfx(900);
        game->WinsNeeded--;
    }
    if ((pressed & PAD_RIGHT) && game->WinsNeeded < 7) {
        game->WinsNeeded++;
        menu_sfx(900);
    }
    if ((pressed & PAD_DOWN) && game->AiSkill > 0) {
        menu_sfx(900);
        game->AiSkill--;
    }
    if ((pressed & PAD_UP) && game->AiSkill < 2) {
        menu_sfx(900);
        game->AiSkill++;
    }
    // A save may hold anything: the digit and the name stay within their tables.
    int32_t cups = game->WinsNeeded, skill = game->AiSkill;
    // The digit is written into the text in place, so 5 wins put '5' there.
    TextCupsCount[0] = (char)('0' + (cups >= 0 && cups <= 9 ? cups : 0));
    sub_set_text(slot_sub(0, OPT_DIFFICULTY), TextDifficulties[skill >= 0 && skill <= 2 ? skill : 0]);
    sub_set_text(slot_sub(0, OPT_START),
                 (game->GameKind & 1) ? TextPressButtonToStart : TextPressButtonToStartTournament);
    if (pressed & PAD_CROSS) {
        // The same exit value with which TitlesCheckIdle starts a level; this page does not go on
        // through the menu chain.
        game->ExitFlags = 0x8008;
        menu_sfx(402);
    }
    menu_mouse_list(0, 0, 0);
    menu_mouse_row(-1, 66, 133, 572, 232, 0);
    menu_mouse_press(PAD_LEFT, PAD_RIGHT);
    menu_mouse_row(-1, 66, 277, 572, 343, 0);
    menu_mouse_press(PAD_DOWN, PAD_UP);
    menu_mouse_row(-1, 0, 392, 640, 434, 0);
    menu_mouse_press(PAD_CROSS, PAD_CROSS);
}

void BattleOptionsRender(ProcessController *)
{
    RenderTitlesBackdropAndMenu();
}

void BattleOptionsQuit() {}
