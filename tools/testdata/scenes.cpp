// The asset entries that hold timed scripts in place of a plain model: the intro's two scenes
// (entries 203 and 204), every entry a scripted scene's rows name (game/level/scene_rows.inc)
// and the common effects' entry (game/level/levelfx_data.inc). Each entry's model file holds
// td_scene_script_count scripts; script s runs from frame 0 to td_scene_script_end (s), with
// one fade track (levels 0 and 0) over all its frames.
#include "platform/data/archive.h"
#include "tools/testdata/testdata.h"

namespace {

struct BankRow {
    int32_t model, texture;
};
constexpr BankRow Bank[] = {
#include "game/load/model_bank.inc"
};

struct RowNums {
    int32_t entry, script;
    int32_t clear;
};

#define SCENE_UNPACK(...) __VA_ARGS__
#define SCENE(name, rate, rows, cues) SCENE_UNPACK rows,
constexpr RowNums SceneRows[] = {
#include "game/level/scene_rows.inc"
};
#undef SCENE

constexpr int32_t FxEntry =
#include "game/level/levelfx_data.inc"
    ;

constexpr int32_t IntroEntries[] = {203, 204};
constexpr int32_t SceneScripts = 2;
constexpr int32_t FxScripts = TdSceneScriptsMax;

} // namespace

int32_t td_scene_script_count(int32_t entry)
{
    if (entry == FxEntry)
        return FxScripts;
    for (int32_t e : IntroEntries)
        if (e == entry)
            return SceneScripts;
    for (const RowNums &r : SceneRows)
        if (r.entry == entry)
            return SceneScripts;
    return 0;
}

int32_t td_scene_script_end(int32_t script) { return 30 + 15 * script; }

int32_t td_scene_entry_of_row(int32_t row)
{
    for (int32_t e = 1; e < (int32_t)(sizeof Bank / sizeof Bank[0]); e++)
        if (Bank[e].model == row && td_scene_script_count(e))
            return e;
    return 0;
}

int32_t td_scene_scripts(int32_t entry, TdTrack *tracks, TdScript *scripts)
{
    int32_t n = td_scene_script_count(entry);
    for (int32_t s = 0; s < n; s++) {
        int32_t end = td_scene_script_end(s);
        tracks[s] = {};
        tracks[s].type = 4;
        tracks[s].first = 0;
        tracks[s].last = end - 1;
        tracks[s].end = end;
        scripts[s] = {0, end, 0, &tracks[s], 1};
    }
    return n;
}

int32_t td_scene_model_bytes(int32_t entry)
{
    TdTrack tracks[FxScripts];
    TdScript scripts[FxScripts];
    int32_t n = td_scene_scripts(entry, tracks, scripts);
    return n ? td_script_model_bytes(scripts, n) : 0;
}

int32_t td_scene_model_write(uint8_t *buf, int32_t room, int32_t entry)
{
    TdTrack tracks[FxScripts];
    TdScript scripts[FxScripts];
    int32_t n = td_scene_scripts(entry, tracks, scripts);
    return n ? td_script_model_write(buf, room, scripts, n) : 0;
}
