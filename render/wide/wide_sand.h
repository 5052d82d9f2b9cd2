// Sand beyond the arena: a heightfield on a 250-unit grid that continues a level's floor out
// to a rim polygon in a wide view. Next to the arena it takes the floor's own heights and
// colours, between floor and rim it is relaxed smooth, away from the arena it gets gentle noise
// and blends toward a colour of its own. At most one field exists; it is made the first time a
// level key asks for it (inside one frame) and then only drawn.
//
//   wide_sand_ready (scene, key, floor, rim, n) -> 1 when the key's field is made (now or
//                   before), 0 when it can't be (the key is remembered: no new try until
//                   another key asks)
//   wide_sand_draw (scene, floor, owner)   the made field, through the transform the caller set
//   wide_sand_height (x, z, out) -> 1 and the field's height there (the floor piece's frame),
//                   0 without a made field or outside its grid
//   facet_noise (x, z, seed) -> -1..1, the field's noise
//   wide_sand_reset ()   the field freed, no key remembered
// Game thread only.
#pragma once
#include <cstdint>

struct MapSceneRecord;
struct SubObject;

struct SandFloor {
    int16_t piece;          // the scene piece whose map entity holds the floor triangles
    int16_t texture;        // the floor texture (index in the scene's texture set)
    int16_t second_texture; // a second floor texture; -1: every texture counts
    uint8_t red, green, blue; // the rim colour
    uint32_t far_colour;    // red low; 0 = no blending
    int16_t detail_start;   // distance from the floor's edge where detail starts to fade; 0 none
    int16_t tile_span;      // cells the texture runs once before turning back; 0 means 4
};

struct SandRimPoint {
    int16_t x, z, height;
};

uint8_t wide_sand_ready(const MapSceneRecord *scene, int32_t key, const SandFloor *floor, const SandRimPoint *rim,
                        int32_t n);
void wide_sand_draw(const MapSceneRecord *scene, const SandFloor *floor, const SubObject *owner);
int32_t wide_sand_height(float x, float z, float *out);
float facet_noise(float x, float z, int32_t seed);
void wide_sand_reset();

// What a made field holds, for tests: its grid, the cells it draws and the grid points used.
struct SandField {
    int32_t made_file;
    uint8_t made;
    int32_t min_x, min_z, width, depth;
    const int16_t *heights;
    const uint32_t *colours;
    const uint8_t *detail;
    int32_t num_cells, num_used;
    const int32_t *cells;
};
SandField wide_sand_field();

void wide_radars_reset(); // the D.IZADARO backdrop's records cleared (wide_radars.cpp)
