// Stand-ins for the drawing, sound, font and extra-hero calls of the level framework, until
// their modules land.
#include "game/level/loadcalls.h"

#include "game/core/ovlsection.h"
#include "game/load/dbase.h"
#include "game/shell/shell.h"
#include "pc/savestate.h"

OVL_GAME MapSceneRecord map;

// The scene's own record is read from its model with the drawing layer; until then the model
// is loaded (textures, then the geometry) so that the triggers and zones can read it.
void mapscene_init(MapSceneRecord *scene, DbaseEntry *entry)
{
    standin_trace("mapscene_init");
    scene->entry = entry;
    scene->paths = nullptr;
    scene->path_count = 0;
    if (entry)
        dbase_asload_with_anims(entry, nullptr);
    MapScene = scene;
}

void mapenv_place_subs(MapSceneRecord *)
{
    standin_trace("mapenv_place_subs");
}

void draw_init()
{
    standin_trace("draw_init");
}

void wide_scenery_mark(SubObject *)
{
    standin_trace("wide_scenery_mark");
}

void music_load_track(int32_t)
{
    standin_trace("music_load_track");
}

void music_play_level(int32_t, int32_t)
{
    standin_trace("music_play_level");
}

void sfx_table_clear()
{
    standin_trace("sfx_table_clear");
}

void sfx_bank_load(int32_t)
{
    standin_trace("sfx_bank_load");
}

void vab_transfer_wait()
{
}

void InitSysFontModel()
{
    standin_trace("InitSysFontModel");
}

void extra_heroes_assign()
{
    standin_trace("extra_heroes_assign");
}

void extra_heroes_models()
{
    standin_trace("extra_heroes_models");
}

int32_t extra_heroes_model_is(const DbaseEntry *)
{
    return 0;
}

void extra_heroes_stop()
{
    standin_trace("extra_heroes_stop");
    savestate_drop();
}
