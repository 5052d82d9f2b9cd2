// What the side filling's files share: the level keys, the copy and ring records, the tuning
// state, the fixed owner records and the helpers every backdrop uses.
#pragma once
#include <cstdint>

#include "render/layer/subobject.h"
#include "render/wide/wide.h"

struct MapSceneRecord;
struct TextureSet;

enum : int16_t {
#define WIDE_KEY(name, key) Key##name = key,
#include "render/wide/wide_keys.inc"
#undef WIDE_KEY
};

// One placed copy of a scene piece (a row of Extras, or a tried extra with key -1).
struct WideExtra {
    int16_t key;
    int16_t piece;
    int32_t pivot_x, pivot_z;
    int32_t offset_x, offset_y, offset_z;
    int32_t angle;        // 4096 to a turn, about the vertical axis
    int32_t in_front;     // 0: behind everything of the arena
    int32_t face_outward; // turned to face away from the pivot after placing
    uint32_t entity;      // 0: the piece's own frame number
    int32_t on_sand;      // set onto the made sand field
    int32_t mirrored;     // mirrored in its x
    const int16_t *faces; // face ranges drawn alone, null: all
    int32_t face_count;
};

// A ring wall (with an optional floor between two radii) round the scene's origin.
struct WideRing {
    int16_t key;
    int16_t floor_image, wall_image, wall_images;
    int32_t floor_y, floor_step, floor_inner, wall_radius, wall_top, segments;
    uint32_t floor_colour, wall_colour; // red low
};

constexpr int32_t WideExtraRows = 138;
constexpr int32_t WideTriedMax = 32;
constexpr int32_t WideTriedSlot = WideExtraRows; // tried extra k draws into slot 138 + k
constexpr int32_t WideCopySlots = WideExtraRows + WideTriedMax;

extern const WideExtra Extras[WideExtraRows];
extern const WideRing Rings[1];

// Tuning state: -1 = not read yet.
struct WideTuning {
    int32_t num_tried;
    WideExtra tried[WideTriedMax];
    int32_t ring_tried;
    WideRing tried_ring;
    int32_t num_hidden;
    int16_t hidden[WideTriedMax];
    const SubObject *listed; // the piece array last listed for WIDE_LIST
};
extern WideTuning Wide;
extern SubObject Copies[WideCopySlots];
extern SubObject RingOwner; // the scene-origin owner of every backdrop quad and sand cell

// Helpers (wide.cpp)
int32_t wide_tried_in_force(); // a tried extra or ring (variables not read count as not)
void wide_read_hide();
void wide_read_extra();
void wide_read_ring();
SubObject *wide_piece(const MapSceneRecord *scene, int32_t n); // null past the count
void wide_copy_piece(SubObject *slot, const SubObject *piece); // next link cleared, matrix fixed
// Piece n copied into RingOwner with no rotation, its position the transform in force.
void wide_scene_origin(const MapSceneRecord *scene, int32_t piece, const Matrix *view);
uint32_t wide_colour(uint32_t colour);                  // faded when the view fades
void wide_sincos(float radians, int16_t *si, int16_t *co); // 4.12, saturated
const TextureSet *wide_textures(const MapSceneRecord *scene); // null without texture records

// Copies (wide_copies.cpp)
void draw_extra(const MapSceneRecord *scene, const WideExtra *row, int32_t slot, const Matrix *view);

// Backdrops (wide_backdrops.cpp)
void wide_backdrop_draw(const MapSceneRecord *scene, int32_t key, const Matrix *view);
void draw_ring(const MapSceneRecord *scene, const WideRing *ring, const Matrix *view);
void ring_quad(const TextureSet *set, int32_t image, const ShortVector points[4], const uint32_t colours[4],
               int32_t part, int32_t flags);
