// The map scene: loading in two steps, laying out its tables, its pieces and their drawing.
#include "render/layer/mapscene.h"

#include <cstring>

#include "game/core/mal.h"
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "render/camera_record.h"
#include "render/dbase_entry.h"
#include "game/core/calltrace.h"
#include "render/layer/draw.h"
#include "render/layer/draw_outside.h"
#include "render/layer/model.h"
#include "render/layer/prims.h"
#include "render/textures/textureset.h"
#include "render/layer/view.h"
#include "render/wide/wide.h"
#include "render/layer/xform.h"

// Turns a level's model block into bounds-checked table pointers, builds one SubObject for each
// placement row, and draws those pieces through the camera. mapscene_setup_tables has to run
// before the pieces are made, because their number and source rows come from it. draw_map_scene
// then sets MapScene and MapSceneMatrix and calls each piece's draw callback. That is
// draw_map_sub, which loads the view through draw_map_object before drawing the model, so both
// globals must be current by then.
OVL_GAME MapSceneRecord *MapScene;
OVL_GAME ShortVector MapSceneRot;
OVL_GAME Matrix MapSceneMatrix;

// Model header words and scene body fields.
enum : uint32_t {
    HEAD_SCENE = 0x18,
    HEAD_BACKLINK = 0x3C,
    HEAD_TABLE_1C = 0x1C,
    HEAD_TABLE_10 = 0x10,
    BODY_PATHS = 12,
    BODY_TRIGGERS = 16,
    BODY_PLACEMENT_COUNT = 28,
    BODY_PLACEMENTS = 32,
    BODY_COLOUR = 36,
    // The last byte of the 40 that BODY_BYTES covers, so the one bounds check on the body also
    // covers the three colour bytes and this flag.
    BODY_FLAG = 39,
    BODY_BYTES = 40,
};

// Placement fields.
enum : uint32_t {
    PL_FLAGS = 0x00,
    PL_POS = 0x04,
    PL_MATRIX = 0x28,
    PL_TAGS = 0x74,
    PL_FRAME = 0x88,
    PL_DEPTH = 0x9C,
    // These two bytes end at 0xA0, which is PLACEMENT_BYTES, so a row counted by span_rows holds
    // each field read here.
    PL_SPARE = 0x9E,
};

void mapscene_load(MapSceneRecord *scene, DbaseEntry *entry)
{
    MapScene = scene;
    scene->entry = entry;
    scene->index = 0;
    mapscene_setup_tables(scene);
    // Must come before mapenv_place_subs, which would otherwise walk the stale list and call its
    // release callbacks.
    scene->subs = nullptr; // forgotten: the old array went with the heap's layout
    scene->sub_count = 0;
    mapenv_place_subs(scene);
}

// Clears the pointers and counts first, so that a null model or a broken offset leaves null tables
// and zero counts. The pieces stay as they are: sub_count may differ from placement_count until
// mapenv_place_subs runs.
void mapscene_setup_tables(MapSceneRecord *scene)
{
    uint8_t *model = scene->entry ? scene->entry->model : nullptr;
    scene->header = scene->body = scene->placements = nullptr;
    scene->table_1c = scene->table_10 = scene->paths = scene->triggers = nullptr;
    scene->placement_count = scene->path_count = 0;
    scene->span = block_span(model);
    if (!model)
        return;
    const BlockSpan *s = &scene->span;
    scene->table_1c = span_follow(s, model + HEAD_TABLE_1C, 4, 4);
    // Twelve bytes are asked for so that the word at 8, where table_10 points, lies in the block
    // too.
    uint8_t *t10 = span_follow(s, model + HEAD_TABLE_10, 12, 4);
    scene->table_10 = t10 ? t10 + 8 : nullptr;
    // The back-link that rel_ptr follows from the scene's entities to this block.
    uint8_t *back = span_follow(s, model + HEAD_BACKLINK, 16, 4);
    if (back) {
        // The offset depends on where the block lies, so it must be written again whenever the
        // model is loaded at another place.
        HeapOffset self = heap_offset(model);
        memcpy(back + 12, &self, 4);
    }
    scene->header = span_follow(s, model + HEAD_SCENE, 8, 4);
    scene->body = scene->header ? span_follow(s, scene->header + 4, BODY_BYTES, 4) : nullptr;
    uint8_t *body = scene->body;
    if (!body)
        return;
    scene->paths = span_follow(s, body + BODY_PATHS, 4, 4);
    // The count word comes from the file; span_rows limits it to the offsets that fit in the block
    // after that word.
    if (scene->paths)
        scene->path_count = span_rows(s, scene->paths + 4, read_i32(scene->paths), 4);
    scene->triggers = span_follow(s, body + BODY_TRIGGERS, 4, 4);
    scene->placements = span_follow(s, body + BODY_PLACEMENTS, PLACEMENT_BYTES, 4);
    if (scene->placements)
        scene->placement_count =
            span_rows(s, scene->placements, read_i32(body + BODY_PLACEMENT_COUNT), PLACEMENT_BYTES);
}

// Needs sub_count to be no more than placement_count, which both callers see to. The list keeps
// the table's order: of three pieces, the first has no prev and the last no next.
static void fill_pieces(MapSceneRecord *scene)
{
    for (int32_t i = 0; i < scene->sub_count; i++) {
        SubObject *p = &scene->subs[i];
        const uint8_t *pl = scene->placements + (size_t)PLACEMENT_BYTES * i;
        // The template overwrites the whole piece, so it goes in before the placement's own
        // fields.
        memcpy((void *)p, &SubEngineTemplate, sizeof *p);
        memcpy(&p->flags, pl + PL_FLAGS, 4);
        p->x = read_i32(pl + PL_POS);
        p->y = read_i32(pl + PL_POS + 4);
        p->z = read_i32(pl + PL_POS + 8);
        memcpy(&p->rs.matrix, pl + PL_MATRIX, sizeof p->rs.matrix);
        memcpy(p->tags, pl + PL_TAGS, 4);
        p->frame = (uint16_t)read_i16(pl + PL_FRAME);
        p->fixed_depth = read_i16(pl + PL_DEPTH);
        memcpy(p->spare, pl + PL_SPARE, 2);
        p->draw = draw_map_sub;
        p->model = scene->entry;
        p->next = i + 1 < scene->sub_count ? &scene->subs[i + 1] : nullptr;
        p->prev = i > 0 ? &scene->subs[i - 1] : nullptr;
    }
}

// Makes the piece list match the current tables. With 12 pieces and 12 placements the array is
// refilled in place; with 12 and 9 it is freed and allocated anew, so pointers to old pieces end
// here. If the allocation fails, the scene has no pieces.
void mapenv_place_subs(MapSceneRecord *scene)
{
    if (!scene) // a level without a map scene (the titles, a hub being built) has nothing placed
        return;
    if (scene->subs) {
        for (SubObject *p = scene->subs; p; p = p->next) {
            // Release runs before the refill, which would overwrite the callback and whatever it
            // needs from the piece.
            if (p->release)
                p->release(p);
            p->draw = nullptr;
            p->release = nullptr;
            p->flags = 0;
        }
        // The array was sized for the placements it was made for.
        if (scene->sub_count != scene->placement_count) {
            mal_free(scene->subs, &MainHeap);
            scene->subs = nullptr;
            scene->sub_count = 0;
        }
    }
    if (!scene->subs && scene->placement_count > 0) {
        scene->subs = (SubObject *)mal_alloc((uint32_t)scene->placement_count * sizeof(SubObject), &MainHeap);
        scene->sub_count = scene->subs ? scene->placement_count : 0;
    }
    if (scene->subs)
        fill_pieces(scene);
}

// Resets the pieces to their placements without allocating or calling release. It does nothing
// when the counts differ, since fill_pieces would then read or leave out the wrong rows.
void mapscene_place_subs(MapSceneRecord *scene)
{
    if (scene->placement_count == 0 || !scene->subs || scene->sub_count != scene->placement_count)
        return;
    fill_pieces(scene);
}

void map_update(MapSceneRecord *scene, const LongVector *)
{
    // The level tests follow the order of a step through the trace.
    call_trace("map_update");
    if (scene && scene->entry)
        texture_update_anims(&scene->entry->textures);
}

void draw_map_scene(MapSceneRecord *scene)
{
    call_trace("draw_map_scene");
    if (!scene)
        return;
    // draw_map_object takes the entry from MapScene, not from an argument.
    MapScene = scene;
    const CameraRecord *cam = RenderState.camera;
    const Matrix *view = cam_view(cam);
    Matrix tilt;
    matrix_rotation_xyz(&MapSceneRot, &tilt);
    matrix_mul(view, &tilt, &MapSceneMatrix);
    // Without a loaded model the pieces are skipped, but the wide scenery and the background below
    // are still handled.
    if (scene->entry && scene->entry->model)
        for (SubObject *p = scene->subs; p; p = p->next) {
            if (!p->draw || wide_scenery_hides(scene, p))
                continue;
            draw_owner(p);
            wide_scenery_piece_faces(scene, p);
            p->draw(p, view, 0);
            draw_face_list(nullptr, 0, 0);
            draw_owner(nullptr);
        }
    wide_scenery_draw(scene, view);

    // The background goes into the current view for its next selection.
    Viewport *v = RenderState.view;
    const uint8_t *body = scene->body;
    if (!v || !body)
        return;
    const int32_t fade = RenderState.fade;
    const uint8_t *c = body + BODY_COLOUR;
    // A fade darkens the colour in proportion: 200 at fade 1024 gives 200 * 3072 / 4096 = 150, and
    // 4096 gives black. It also forces the clear on; with neither a fade nor the body's flag, the
    // view keeps its old settings.
    if (fade > 0) {
        v->clear_flag = 1;
        v->clear_red = (uint16_t)(c[0] * (4096 - fade) / 4096);
        v->clear_green = (uint16_t)(c[1] * (4096 - fade) / 4096);
        v->clear_blue = (uint8_t)(c[2] * (4096 - fade) / 4096);
    } else if (body[BODY_FLAG]) {
        v->clear_flag = body[BODY_FLAG];
        v->clear_red = c[0];
        v->clear_green = c[1];
        v->clear_blue = c[2];
    }
}

void draw_map_sub(SubObject *piece, const Matrix *matrix, uint32_t flags)
{
    if (!(piece->flags & SUB_VISIBLE) || !piece->model || !piece->model->model)
        return;
    // Comes first because it loads the view and may replace piece->model, which the next line
    // reads.
    draw_map_object(piece, matrix, flags);
    draw_object_model(piece->frame, piece->model->model, flags | piece->flags, piece);
}

// Loads the view for one piece. The camera's position is subtracted before the rotation, so the
// piece turns about the camera, and the view's own translation is added last.
void draw_map_object(SubObject *piece, const Matrix *, uint32_t)
{
    const CameraRecord *cam = RenderState.camera;
    if (MapScene && MapScene->entry) {
        piece->model = MapScene->entry;
        RenderState.entry = MapScene->entry;
    }
    const Matrix r = (piece->flags & SUB_MAP_FRAME) ? MapSceneMatrix : *cam_view(cam);
    const LongVector cp = cam_position(cam);
    LongVector rel = {wrap_sub(piece->x, cp.x), wrap_sub(piece->y, cp.y), wrap_sub(piece->z, cp.z)}, t;
    matrix_apply_long(&r, &rel, &t);
    const Matrix *v = cam_view(cam);
    t = {wrap_add(t.x, v->t[0]), wrap_add(t.y, v->t[1]), wrap_add(t.z, v->t[2])};
    Matrix m;
    if (piece->flags & SUB_BILLBOARD) {
        // A billboard takes no rotation from the piece or the view, only the camera's scale
        // matrix.
        m = cam ? cam->scale_matrix : r;
    } else {
        // Unless marked dirty, the matrix that fill_pieces copied from the placement is used as it
        // stands.
        if (piece->rs.dirty)
            rotscale_update(&piece->rs);
        matrix_mul(&r, &piece->rs.matrix, &m);
    }
    view_set_rotation(&m);
    view_set_translation_vector(&t);
    // draw_verts adds this bias to each triangle's depth key before halving: 40 with an offset of
    // -8 gives 32, which moves the faces by 16 keys.
    RenderState.depth_bias = (int16_t)(piece->fixed_depth + RenderState.depth_offset);
    view_set_centre(screen_width() * RenderState.centre_x / 640, RenderState.centre_y / 2);
}

// Only the low byte of value counts, so 0x105 finds a tag of 5. Among duplicates the earliest
// placement wins.
SubObject *mapscene_find_sub(int32_t tag, int32_t value)
{
    if (!MapScene || tag < 0 || tag > 3)
        return nullptr;
    for (SubObject *p = MapScene->subs; p; p = p->next)
        if (p->tags[tag] == (uint8_t)value)
            return p;
    return nullptr;
}
