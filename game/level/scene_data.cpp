// The scripted scenes as records, built from scene_rows.inc, and the boss levels' variants.
//
// The rows' entries are addresses in the asset database (constant); the cues' bank files are
// DatIndex rows, reached through a reference that can't be folded into a constant, so the cue
// lists are filled by a static initialiser before main (in the game's section, as the asset
// tables are). The reference and its rows are
// constant-initialised and nothing else reads these lists before main, so any order is safe.
#include <cstddef>

#include "game/core/ovlsection.h"
#include "game/level/scene.h"
#include "game/load/dbase.h"
#include "platform/data/archive.h"

namespace {

struct RowNums {
    int32_t entry, script;
    uint8_t clear;
};
struct CueNums {
    int32_t bank, sound, blanks;
};

#define SCENE_UNPACK(...) __VA_ARGS__
#define SCENE(name, rate, rows, cues)                          \
    constexpr RowNums name##RowNums[] = {SCENE_UNPACK rows};   \
    constexpr CueNums name##CueNums[] = {SCENE_UNPACK cues};
#include "game/level/scene_rows.inc"
#undef SCENE

template <size_t N> struct Rows {
    ScriptSceneRow at[N + 1];
};
template <size_t N> struct Cues {
    SceneCue at[N + 1];
};

template <size_t N> constexpr bool rows_ok(const RowNums (&in)[N])
{
    for (const RowNums &r : in)
        if (r.entry <= 0 || r.entry >= HeroModelCount || r.script < 0 || r.script > 1)
            return false;
    return true;
}
template <size_t N> constexpr bool cues_ok(const CueNums (&in)[N])
{
    for (const CueNums &c : in)
        if (c.bank < 0 || c.bank >= DiscFileCount || c.blanks < 0)
            return false;
    return true;
}

template <size_t N> constexpr Rows<N> make_rows(const RowNums (&in)[N])
{
    Rows<N> out{};
    for (size_t i = 0; i < N; i++)
        out.at[i] = {&HeroModelBank[in[i].entry], in[i].script, in[i].clear};
    out.at[N] = {nullptr, 0, 0};
    return out;
}
template <size_t N> Cues<N> make_cues(const CueNums (&in)[N])
{
    Cues<N> out{};
    for (size_t i = 0; i < N; i++)
        out.at[i] = {&DatIndex[in[i].bank], in[i].sound, in[i].blanks};
    out.at[N] = {nullptr, 0, 0};
    return out;
}

#define SCENE(name, rate, rows, cues)                                                   \
    static_assert(rows_ok(name##RowNums), #name ": a row names no entry with scripts"); \
    static_assert(cues_ok(name##CueNums), #name ": a cue names no bank file");          \
    constexpr Rows<sizeof name##RowNums / sizeof(RowNums)> name##Rows = make_rows(name##RowNums); \
    OVL_GAME Cues<sizeof name##CueNums / sizeof(CueNums)> name##Cues = make_cues(name##CueNums);
#include "game/level/scene_rows.inc"
#undef SCENE

} // namespace

#define SCENE(name, rate, rows, cues) const ScriptSceneDef name = {name##Rows.at, name##Cues.at, rate};
#include "game/level/scene_rows.inc"
#undef SCENE

const ModeVariant ModeVariants[MODE_VARIANTS] = {
    {4, &SceneMibuData3, &ScenePazoData3, &SceneMibuData3},
    {22, &SceneMibuData4, &ScenePazoData4, &SceneMibuData4},
    {31, &SceneMibuData2, &ScenePazoData2, &SceneMibuPazoData2},
    {9, &SceneMibuData, &ScenePazoData, &SceneMibuPazoData},
};
