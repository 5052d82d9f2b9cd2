// The level's screens: what the level's process calls of the screens the front end runs over
// it (the panel, the pause menu, the win sequence, the credits, the hub's gateways and the
// titles' backdrop behind the cup menu). The front fills LevelScreens once at start-up
// (FrontRegisterScreens, game/front/frontscreens.h); until then every slot is a null twin that
// does what the screen does when it isn't there: nothing, a level that runs every step, no
// gateway and no pause pages.
//
// Panel
//   init_panel ()          a level's load (Init_Panel)
//   step_panel ()          the level's step: the clock, the panel, the out message while shown
//   update_panel ()        the panel alone (UpdatePanel)
//   draw_hud ()            the panel's drawing over the scene (DrawLevelHud)
// Pause
//   pause_menu_sets (language 0..4) -> the pause pages of the language, null none
//   update_pause () -> 1 when the level runs this step, 0 while it is held (UpdatePause)
//   update_pause_slide (snap)   the statistics strip (UpdatePauseSlide)
//   render_pause ()        the level render's last step (RenderPause)
// The round and the hub
//   start_win_sequence ()  an arena level's start and restart (StartWinSequence)
//   start_credits ()       the secret warp room's credits (HubStartCredits)
//   reset_hub_ring ()      the hero's ring round the warp room's middle back to its start
//   hub_gateway_item (gateway) -> the room's item of that gateway, null past the table or none
// The titles' backdrop (the cup menu is one of the titles' screens)
//   animate_titles ()      one frame of the backdrop (AnimateTitlesBackdrop)
//   render_titles ()       the backdrop and the menu (RenderTitlesBackdropAndMenu)
//   titles_viewport (view) gfx_set_viewport through the titles' camera
//   titles_menu_centre (x, y)   the titles' menu view's centre
//   menu_chain_next (), menu_chain_back ()   the titles' menu chain one screen on or back
//   mode_type_text (language 0..4, kind 257..270) -> the mode's name, "" none
//
// Game thread only.
#pragma once
#include <cstdint>

struct Viewport;
struct WarpRoomItem;

struct LevelScreenCalls {
    void (*init_panel)();
    void (*step_panel)();
    void (*update_panel)();
    void (*draw_hud)();

    const void *(*pause_menu_sets)(uint32_t language);
    int32_t (*update_pause)();
    void (*update_pause_slide)(int32_t snap);
    void (*render_pause)();

    void (*start_win_sequence)();
    void (*start_credits)();
    void (*reset_hub_ring)();
    const WarpRoomItem *(*hub_gateway_item)(int32_t gateway);

    void (*animate_titles)();
    void (*render_titles)();
    void (*titles_viewport)(Viewport *view);
    void (*titles_menu_centre)(int32_t *x, int32_t *y);
    void (*menu_chain_next)();
    void (*menu_chain_back)();
    const char *(*mode_type_text)(uint32_t language, int32_t kind);
};

extern LevelScreenCalls LevelScreens;
extern const LevelScreenCalls LevelScreensNone; // the null twins, LevelScreens' first value
