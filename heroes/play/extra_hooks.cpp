// The tables through which the layers below reach the extra heroes, and the sound reaches the
// game around it, filled once at start-up. The extra heroes are the lowest layer above
// everything both tables name (the camera, the loader, the game's state, the level table and
// the heroes themselves), so they fill both.
#include "heroes/play/extra_hooks.h"

#include "game/camera/camera_listener.h"
#include "game/core/extra_calls.h"
#include "game/level/levelexit.h"
#include "game/load/loader.h"
#include "game/shell/gameinfo.h"
#include "heroes/make/bonus_heroes.h"
#include "heroes/play/extra_faces.h"
#include "heroes/play/extra_hero.h"
#include "heroes/play/extra_play.h"
#include "heroes/select/extra_select.h"
#include "heroes/play/extra_which.h"
#include "sound/sound_calls.h"

namespace {
int32_t level_number() { return GameInfoState.LevelNumber; }
int32_t game_kind() { return GameInfoState.GameKind; }
int32_t hero_choice(int32_t player) { return player >= 0 && player < 4 ? GameInfoState.HeroChoice[player] : 0; }
} // namespace

void extra_heroes_hook_up()
{
    ExtraHeroCallsRecord &x = ExtraHeroCalls;
    x.of = extra_hero_of;
    x.voice = bonus_heroes_voice;
    x.like = extra_hero_like;
    x.looks = extra_hero_looks;
    x.bank = extra_hero_bank;
    x.assign = extra_heroes_assign;
    x.models = extra_heroes_models;
    x.start = extra_heroes_start;
    x.stop = extra_heroes_stop;
    x.model_is = extra_heroes_model_is;
    x.anim_key = extra_hero_anim_key;
    x.points = extra_hero_points;
    x.dbase = extra_hero_dbase;
    x.frame = extra_hero_frame;
    x.shape = extra_hero_shape;
    x.face = extra_hero_face;
    x.menu_portrait = extra_hero_menu_portrait;
    x.portrait = extra_hero_portrait;
    x.total = extra_heroes_total;
    x.pick = extra_hero_pick;
    x.available = extra_hero_available;
    x.prefer = extra_hero_prefer;
    x.model = extra_hero_model;
    x.select_scale = extra_hero_select_scale;
    x.select_steps = extra_hero_select_steps;
    x.select_enter = extra_heroes_select_enter;
    x.select_show = extra_heroes_select_show;
    x.select_leave = extra_heroes_select_leave;
    x.podium = extra_hero_podium;
    x.load = extra_hero_load;
    x.files = bonus_heroes_files;

    SoundCallsRecord &s = SoundCalls;
    s.listener = cam_listener_lay;
    s.listener_at = cam_listener_at;
    s.load = asload_permanent_callback;
    s.level = level_number;
    s.game_kind = game_kind;
    s.hero_choice = hero_choice;
    s.mode_kind = level_mode_kind;
    s.extra_sound = extra_hero_sound;
}
