// What the drawing layer asks of the parts of the program above it, as one table that the
// program fills at start-up (pc/draw_outside_fill.cpp). Until it is filled every entry answers
// as the game does without that part: no font, no icon frames, no model bank.
//
// The asset database (game/load/dbase.h)
//   models                  the database's table of HeroModelCount entries, or null
//   smallnode_slot (link)   the owner slot of the loader's small node a HeapOffset read from
//                           loaded data names; null for 0 or anything not a node of its pool
// The system font and its images (game/text/systext.h)
//   font_glyphs             SysFontLookUp[2][256] (0x3000 + image, 0xFFFF none), or null
//   texture_draw (image, xy, depth, colour) -> (width - 1) in 640 units; 0 draws nothing
// The game around the drawing
//   cam_build_view (camera, screen)   one view step of a camera (game/camera/camera.h)
//   language ()             the language the game runs in (GameInfoState.Language)
//   icon_frames             the heroes' icon frames, IconImage[16] (the engine pool)
// The extra heroes' pictures, models and points are asked through their own table
// (game/core/extra_calls.h), below the drawing layer.
// Menu pictures (platform/data/pal.h, below the drawing layer: called directly)
//   pal_mainmenu_usa (index), pal_mainmenu_picture (texture)
#pragma once
#include <cstdint>

#include "game/core/geometry.h"
#include "platform/data/pal.h"
#include "render/dbase_entry.h"
#include "render/gpu/gfx.h"

struct CameraRecord;
struct CameraWindow;
struct PointList;
struct SubObject;
struct TextureRecord;

struct DrawOutside {
    DbaseEntry *models;
    void *(*smallnode_slot)(int32_t link);
    const uint16_t (*font_glyphs)[256];
    int32_t (*texture_draw)(const TextureRecord *image, uint32_t xy, int32_t depth, uint32_t colour);
    void (*cam_build_view)(CameraRecord *camera, const CameraWindow *screen);
    uint32_t (*language)();
    const uint16_t *icon_frames;
};

constexpr int32_t IconFrames = 16;

// The table. Its functions are never null (one not filled is its "nothing here"); its data
// pointers are null until filled.
extern DrawOutside DrawAbove;
extern const DrawOutside DrawUnfilled; // the table as it is before the program fills it

// Entry i of the model bank, or null without the bank or outside it.
inline DbaseEntry *model_bank_entry(int32_t i)
{
    return DrawAbove.models && i >= 0 && i < HeroModelCount ? &DrawAbove.models[i] : nullptr;
}
