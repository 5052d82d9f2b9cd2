// A hero pack for the tests: a small skinned figure of boxes on the 14 bones a pack must have
// (and a spine, a neck and a head, which riding the bear needs), a picture on it, clips, hero.json, a card and two voices.
//
//   td_hero_glb (form) -> the hero.glb bytes
//   td_write_hero_pack (folder, form) -> 1 when FOLDER/hero.json, hero.glb, card.png,
//       voice_name.wav and voice_laugh.wav are written (folders made)
//   td_write_hero_mods (outdir) -> 1 when OUTDIR/heromods/ holds the mod "testheroes" with the
//       packs blue_fox (the figure) and big_box (TdHeroBigVertices vertices: over the limit)
//
// The figure, in pack space (y up, units of 1): hips at height 1, feet at 0, head top at 2.
// Clips: "BREATHE" (the chest rocks, 1 s; left out by no_breathe), "foot/RUN" (the thighs swing, 0.5 s), "RUN" (a
// second, unprefixed RUN of 1 s that the prefixed one wins over) and "WIN" (the arms up, win_length s).
#pragma once
#include <cstdint>
#include <vector>

enum { TdHeroBones = 17, TdHeroBoxVertices = 24, TdHeroBigVertices = 4097 };

struct TdHeroPack {
    const char *id = "blue_fox";
    const char *name = "Blue Fox";
    int32_t height = 450;        // hero.json's height
    int32_t extra_vertices = 0;  // loose vertices added (on the hips)
    int32_t extra_triangles = 0; // triangles added over the first three vertices
    int32_t flat = 0;            // 1: every vertex at height 0
    int32_t name_samples = 11025; // the name voice, 22,050 a second
    int32_t salt = 0;            // changes one byte of the figure's picture
    int32_t no_breathe = 0;      // 1: no BREATHE clip
    float win_length = 1.0f;     // the WIN clip's length in seconds
};

std::vector<uint8_t> td_hero_glb(const TdHeroPack &form);
int td_write_hero_pack(const char *folder, const TdHeroPack &form);
int td_write_hero_mods(const char *outdir);
