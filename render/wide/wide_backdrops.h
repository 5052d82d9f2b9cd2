// The per-level side backdrops' records and tables, and the calls the tests and the D.IZADARO
// backdrop reach (see wide_backdrops.cpp and wide_radars.cpp).
//
//   draw_side_wall (scene, wall, part) -> the next part: columns x (rows - 1) textured quads
//   draw_beach_wall (set) -> the parts used: the beach's sky strips and wall quads
//   draw_ring_ding_wall (scene, row colours, view) -> the quads drawn (96 with texture records)
//   draw_ballism_backdrop / _crystal (scene, view), draw_ballism_radars (scene, view, look)
//   draw_ballism_radar_back (side sign, part) -> the next part; radar_quad (...) -> part + 2
//   ballism_round_matrix (a, b, out) -> 1 when the stretched segment from b to a mirrors
#pragma once
#include <cstdint>

#include "game/core/geometry.h"
#include "render/wide/wide_sand.h"

struct MapSceneRecord;
struct TextureSet;

struct SideWall {
    int16_t start_x, start_z, end_x, end_z;
    int16_t columns;
    int16_t facing;
    int16_t rows;
    int16_t heights[5];      // the y of each row line, top first
    const int16_t *images;   // 3 per quad row
    const uint32_t *row_colours; // one per row line
};

struct BeachWallRow {
    int16_t outer_x, outer_z, middle_x, middle_z, inner_x, inner_z, height;
};

extern const SideWall PogoWalls[2], ToxicWalls[2];
extern const BeachWallRow BeachWall[19];
extern const SandFloor BeachFloor, PogoGrass, PogoLocoSand, DesertFoxSand, ToxicWaste, PolarSea, TiltSea,
    TiltCrystalSea, PolarCrystalSea, BeachBallCrystalSea, PogoPadlockCrystalPavement;
extern const SandRimPoint PogoRim[7], PogoLocoRim[4], ToxicRim[7], PolarRim[4], TiltRim[4], TiltCrystalRim[4],
    BeachBallCrystalRim[4], PogoPadlockCrystalRim[4], DesertFoxRim[26];
extern const uint32_t RingDingWallRowColour[9], RingDingCrystalRowColour[9];
extern const int16_t BeachWallEnds[4], BallismLeftOut[6], BallismCrystalLeftOut[4];

int32_t draw_side_wall(const MapSceneRecord *scene, const SideWall *wall, int32_t part);
int32_t draw_beach_wall(const TextureSet *set);
int32_t draw_ring_ding_wall(const MapSceneRecord *scene, const uint32_t *row_colours, const Matrix *view);

void draw_ballism_backdrop(const MapSceneRecord *scene, const Matrix *view);
void draw_ballism_crystal(const MapSceneRecord *scene, const Matrix *view);
void draw_ballism_radars(const MapSceneRecord *scene, const Matrix *view, int32_t look);
int32_t draw_ballism_radar_back(int32_t side, int32_t part);
int32_t radar_quad(const ProjectedPoint *p0, const ProjectedPoint *p1, const ProjectedPoint *p2,
                   const ProjectedPoint *p3, uint32_t a, uint32_t b, int32_t part);
int32_t ballism_round_matrix(float ax, float az, float bx, float bz, Matrix *out);
