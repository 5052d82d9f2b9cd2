// Following every kind in turn, one kind, and the on-foot entry points: the followed game
// model loaded and split into the kept prop and the hero, its corners found, and a made model
// written whose triangles are the pack's and the prop's and whose frames are retargeted.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "heroes/follow/pack_bear_cut.h"
#include "heroes/follow/pack_fit.h"
#include "heroes/follow/pack_follow.h"
#include "heroes/read/pack_info.h"
#include "heroes/read/pack_json.h"
#include "heroes/read/pack_model.h"
#include "heroes/follow/pack_pose.h"

// Writes a made model for each kind a pack can follow, and serves single frames for heroes on
// foot. pack_follow_all binds the pack once, then measures and follows kind after kind;
// pack_follow_one loads the game part, finds its corners, joins the face and image lists and lets
// the writer call back for frames. Everything goes through the single ThePack, so one following
// must end before the next begins. The on-foot calls use the same path without files, which leaves
// the part loaded for frame requests until pack_follow_foot_end.
FollowPartFn FollowParts = hm_game_part_faces;

namespace {

// Kept outside the follow state so that it survives clear_kind_part at the end of a following.
uint8_t OwnMoves[PACK_MAX_MOVES];

// The kind part of the follow state is everything before the pack.
void clear_kind_part(FollowState *s)
{
    // Freed before the memset, which would otherwise lose the part's pointers.
    hm_part_free(&s->part);
    // This relies on the field order of FollowState: a field declared before pack is wiped with
    // every kind, one declared from pack on lasts until the next bind.
    memset(s, 0, offsetof(FollowState, pack));
}

// The first pack clip named "<kind key>/<move>", case ignored; -1 none.
int32_t own_clip(const HeroModel *pack, int32_t kind, const char *move)
{
    char name[96];
    snprintf(name, sizeof name, "%s/%s", pack_kind_name(kind), move);
    for (int32_t c = 0; c < pack->clip_count; c++)
        if (jsame(pack->clips[c].name, name))
            return c;
    return -1;
}

// Reads frame 0 of the animation. The count is checked first because rest has room for
// FOLLOW_MESH_VERTS points only.
int rest_of(const GamePart *part, int32_t anim, float (*rest)[3])
{
    if (part->vertex_count <= 0 || part->vertex_count > FOLLOW_MESH_VERTS)
        return 0;
    return hm_model_at(part, anim, 0, &rest[0][0]);
}

} // namespace

// Returns 1 when the model was written or, with files null, when the kind can be followed. In that
// second case the part and corners stay loaded and the caller must clear them; after a write they
// are cleared here. The written blocks in files pass to the caller.
int pack_follow_one(const PackKind *kind, const MadeFace *faces, int32_t face_count, const MadeImage *images,
                    int32_t image_count, MadeFiles *files)
{
    FollowState *s = &ThePack;
    clear_kind_part(s);
    if (!kind || !s->pack || kind->move_count > PACK_MAX_MOVES || kind->move_count <= 0)
        return 0;
    s->kind = kind;
    const int is_map = kind == &MapKind;
    GamePart *part = &s->part;
    // A kind with a prop loads its mesh twice. The first load supplies the rest points of the
    // whole mesh, and the second uses them to decide which strips and faces belong to the prop.
    if (kind->prop) {
        GamePart whole;
        memset(&whole, 0, sizeof whole);
        int32_t frames = 0;
        if (!FollowParts(kind->model, kind->mesh, ride_keep, nullptr, nullptr, &whole))
            return 0;
        const int32_t first = hm_model_anim(&whole, kind->moves[0], &frames);
        if (whole.vertex_count > FOLLOW_MESH_VERTS || first < 0 || frames <= 0 || !rest_of(&whole, first, s->rest)) {
            hm_part_free(&whole);
            return 0;
        }
        const int32_t whole_count = whole.vertex_count;
        hm_part_free(&whole);
        // The context points at the copy in s->rest, so the whole part can already be freed. Its
        // strip position starts at 0 and advances with the reader.
        KeepContext keep{kind, &s->rest[0][0], 0, 0, 0, whole_count};
        if (!FollowParts(kind->model, kind->mesh, keep_prop, keep_prop_face, &keep, part))
            return 0;
    } else if (!FollowParts(kind->model, kind->mesh, ride_keep, nullptr, nullptr, part)) {
        return 0;
    }
    if (part->vertex_count > FOLLOW_MESH_VERTS) {
        clear_kind_part(s);
        return 0;
    }
    for (int32_t i = 0; i < kind->move_count; i++) {
        int32_t frames = 0;
        s->move_anim[i] = hm_model_anim(part, kind->moves[i], &frames);
        // One missing move rejects the whole kind, so a written model has the full move list.
        if (s->move_anim[i] < 0) {
            clear_kind_part(s);
            return 0;
        }
        s->anims[i] = {kind->moves[i], frames, 0, 1};
        s->own_clip[i] = own_clip(s->pack, kind->kind, kind->moves[i]);
    }
    // Read again from the part finally kept, replacing the points of the first load, so that rest
    // and part describe the same mesh.
    if (!rest_of(part, s->move_anim[0], s->rest)) {
        clear_kind_part(s);
        return 0;
    }
    s->kind = kind;
    // The order matters: the fit needs the rest points just read, and follow_corners then calls
    // the map's tests, which depend on the fitted radii.
    if (is_map)
        map_fit();
    BearFills = 0;
    if (is_map && kind->bear)
        bear_cut();
    if (!follow_corners(s, is_map)) {
        clear_kind_part(s);
        return 0;
    }
    // Without a prop nothing of the game model is drawn, so its faces and images are dropped. The
    // mesh itself stays, as the frames are still computed from its motion. The images are freed
    // before their count is zeroed because the call needs that count.
    if (!kind->prop) {
        part->used_count = 0;
        made_images_free(part->images, part->image_count);
        part->image_count = 0;
        part->face_count = 0;
    }
    if (!files)
        return 1;
    if (kind->metal)
        kind->metal(s);
    // The fill goes in whole or not at all: if it would push the total past MADE_MAX_FACES it is
    // left out and the model is still written. BearFills follows the same choice, so the point
    // count matches the faces.
    const int32_t fill_faces = is_map && kind->bear && part->face_count + face_count + BearFill.face_count <= MADE_MAX_FACES
                                   ? BearFill.face_count
                                   : 0;
    BearFills = fill_faces > 0 ? BearFill.point_count : 0;
    const int32_t total = part->face_count + face_count + fill_faces;
    if (total > MADE_MAX_FACES || image_count + part->image_count > 256) {
        clear_kind_part(s);
        return 0;
    }
    // At least one element is requested, because malloc(0) may return null and would be taken for
    // a failure here.
    MadeFace *all = (MadeFace *)malloc(sizeof(MadeFace) * (size_t)(total > 0 ? total : 1));
    MadeImage *pics = (MadeImage *)malloc(sizeof(MadeImage) * (size_t)(image_count + part->image_count + 1));
    if (!all || !pics) {
        free(all);
        free(pics);
        clear_kind_part(s);
        return 0;
    }
    if (face_count > 0)
        memcpy(all, faces, sizeof(MadeFace) * (size_t)face_count);
    for (int32_t f = 0; f < part->face_count; f++) {
        MadeFace face = part->faces[f];
        // Prop points follow the pack's, and prop images follow the pack's images. With 3000 pack
        // vertices and 2 images, corner 5 becomes 3005 and texture 0 becomes 2; a negative texture
        // stays as it is.
        for (int k = 0; k < 3; k++)
            face.corners[k] += s->pack_vertex_count;
        if (face.texture >= 0)
            face.texture += image_count;
        all[face_count + f] = face;
    }
    for (int32_t f = 0; f < fill_faces; f++) {
        MadeFace face = BearFill.faces[f];
        // Fill points come after both other blocks: with 3000 pack vertices and 400 used prop
        // points, corner 7 becomes 3407.
        for (int k = 0; k < 3; k++)
            face.corners[k] += s->pack_vertex_count + part->used_count;
        all[face_count + part->face_count + f] = face;
    }
    if (image_count > 0)
        memcpy(pics, images, sizeof(MadeImage) * (size_t)image_count);
    if (part->image_count > 0)
        memcpy(pics + image_count, part->images, sizeof(MadeImage) * (size_t)part->image_count);
    MadeModel model;
    memset(&model, 0, sizeof model);
    model.faces = all;
    model.face_count = total;
    model.mesh_count = 1;
    model.images = pics;
    model.image_count = image_count + part->image_count;
    model.anims = s->anims;
    model.anim_count = kind->move_count;
    // Must count the same three blocks the corner offsets assume: pack, used prop points, fill.
    model.point_count = s->pack_vertex_count + part->used_count + BearFills;
    model.frame = pack_frame_at;
    model.context = s;
    model.points = is_map ? pack_points_at : nullptr;
    if (kind->bear) {
        // The second colour set is the first at 0.3, cut to whole numbers, so 255 becomes 76. Of
        // the two meshes, the move LIGHT selects number 1 and the other moves number 0.
        for (int32_t f = 0; f < total; f++)
            for (int k = 0; k < 9; k++)
                all[f].colours2[k] = (uint8_t)(all[f].colours[k] * 0.3f);
        for (int32_t i = 0; i < kind->move_count; i++)
            s->anims[i].mesh = strcmp(kind->moves[i], "LIGHT") == 0 ? 1 : 0;
        model.mesh_count = 2;
        // Two sets of three corner colours make six per face, so the switch comes at 1366 faces
        // (8196); 1365 give 8190 and stay below.
        model.shared_colours = 6 * total >= 8192;
    }
    MadeFileSet *set = &files->kinds[kind->kind];
    // The writer gets its points through callbacks on s, so the part, corners and BearFills must
    // stay in place until it returns.
    const int ok = made_write(&model, &set->texture, &set->texture_length, &set->model, &set->model_length);
    for (int32_t i = 0; i < kind->move_count; i++)
        OwnMoves[i] = s->own_clip[i] >= 0;
    // -1 stands for no holding hand; hold 1 means the right hand and other non-zero values the
    // left.
    const int32_t hand = kind->hold == 0 ? -1 : s->bound[kind->hold == 1 ? PB_HAND_R : PB_HAND_L];
    if (ok && pose_dump_begin(kind->kind, part->used_count, hand, kind->seated > 0, s->anims, kind->move_count,
                              OwnMoves)) {
        // Static because it is large: the pack and mesh points alone take 5120 * 12 = 61440 bytes,
        // a lot for a stack.
        static float tmp[(FOLLOW_PACK_VERTS + FOLLOW_MESH_VERTS + FILL_POINTS) * 3];
        // This total hides the outer one and counts frames, not faces; pose_dump_end compares its
        // own count with it.
        int32_t total = 0;
        for (int32_t m = 0; m < kind->move_count; m++)
            for (int32_t f = 0; f < s->anims[m].frames; f++) {
                s->cur_kind = kind->kind;
                s->cur_move = s->anims[m].name;
                s->cur_frame = f;
                frame_at(s, m, (float)f, tmp);
                total++;
            }
        pose_dump_end(total);
    }
    free(all);
    free(pics);
    clear_kind_part(s);
    BearFills = 0;
    return ok;
}

// A kind that fails is logged and skipped, so the others still get their files. If the bind fails,
// nothing is written at all.
void pack_follow_all(const char *id, const HeroModel *model, float scale, float floor, const MadeFace *faces,
                     int32_t face_count, const MadeImage *images, int32_t image_count, const int32_t *templates,
                     MadeFiles *files)
{
    if (!pack_bind(id, model, scale, floor))
        return;
    int32_t count = 0;
    auto follow = [&](const PackKind *record) {
        const int32_t hero = templates ? templates[record->kind] : 0;
        const PackKind *kind = record;
        if (hero > 1) {
            // Without a map for the wanted hero the kind falls back to its own record, except
            // PolarKind, which is followed only through a map.
            const PackKind *mapped = map_kind(record, hero);
            if (mapped) {
                printf("hero packs: %s follows hero %d %s\n", id, hero, record->name);
                kind = mapped;
            } else {
                printf("hero packs: %s follows Zibbo %s: there's no map of hero %d's model of it yet\n", id,
                       record->name, hero);
                if (record == &PolarKind)
                    return;
            }
        } else if (record == &PolarKind) {
            return;
        }
        // Repeated for each kind because the height factor belongs to the record, and following
        // reads the sizes scaled by it.
        pack_prep(kind);
        if (pack_follow_one(kind, faces, face_count, images, image_count, files))
            count++;
        else
            printf("hero packs: %s has no model %s\n", id, record->name);
    };
    for (const PackKind *record : PackKinds)
        follow(record);
    follow(&PolarKind);
    printf("hero packs: %s rides and holds things in %d of the games' kinds\n", id, count);
}

// A null files argument makes pack_follow_one stop after the corners and keep the part loaded. The
// bind comes first, so even a return of 0 may have replaced the previously bound pack.
int pack_follow_foot(const char *id, const HeroModel *model, float scale, float floor, int32_t hero)
{
    if (!pack_bind(id, model, scale, floor))
        return 0;
    const PackKind *kind = map_kind(&FootKind, hero);
    if (!kind)
        return 0;
    pack_prep(kind);
    if (!pack_follow_one(kind, nullptr, 0, nullptr, 0, nullptr)) {
        clear_kind_part(&ThePack);
        return 0;
    }
    printf("hero packs: %s stands as hero %d does\n", id, hero);
    return 1;
}

// Either array may be null; one that is given needs room for five entries. The frame counts come
// from the current following and read 0 once it has been cleared.
int32_t pack_follow_foot_moves(const char **names, int32_t *frames)
{
    for (int i = 0; i < 5; i++) {
        if (names)
            names[i] = PackFootMoves[i];
        if (frames)
            frames[i] = ThePack.anims[i].frames;
    }
    return 5;
}

void pack_follow_foot_frame(int32_t move, float time, const char *name, int32_t frame, float *out)
{
    ThePack.cur_kind = 0;
    ThePack.cur_frame = frame;
    ThePack.cur_move = name;
    frame_at(&ThePack, move, time, out);
}

void pack_follow_foot_end() { clear_kind_part(&ThePack); }

// Loads no game part. The kind is set after the clearing, which would wipe it, and
// pack_follow_clip_frame refuses to run without it.
int pack_follow_foot_bind(const char *id, const HeroModel *model, float scale, float floor)
{
    if (!pack_bind(id, model, scale, floor))
        return 0;
    clear_kind_part(&ThePack);
    ThePack.kind = &FootKind;
    pack_prep(&FootKind);
    return 1;
}

// Poses the pack from one of its own clips and skins it with no game mesh involved. out is left
// untouched when no pack or kind is set.
void pack_follow_clip_frame(int32_t clip, float time, const char *name, int32_t frame, float *out)
{
    static NodePose local[PACK_MAX_NODES];
    static float world[PACK_MAX_NODES][16];
    static float P[FOLLOW_BONES][3], Q[FOLLOW_BONES][9];
    FollowState *s = &ThePack;
    if (!s->pack || !s->kind)
        return;
    pack_pose_local(s->pack, clip, time, local);
    pack_pose_world(s->pack, local, world);
    const float *h = world[s->bound[PB_HIPS]] + 12;
    // The same conversion as to_game, applied to this frame's hips, so the pose is built around
    // where the clip puts them.
    const float anchor[3] = {h[0] * s->scale, -(h[1] - s->floor) * s->scale, -h[2] * s->scale};
    pose_from_world(s, world, anchor, 1.0f, P, Q);
    float R[9];
    // Copied because pose_finish takes Q as writable while it also reads R.
    memcpy(R, Q[s->bound[PB_HIPS]], sizeof R);
    s->cur_kind = 0;
    s->cur_frame = frame;
    s->cur_move = name;
    HmFit identity;
    memset(&identity, 0, sizeof identity);
    identity.m[0] = identity.m[4] = identity.m[8] = 1;
    float turn[9], at[3];
    // The identity fit adds no motion, fit is 0 and hand -1 means nothing is held; turn and at
    // only fill the output parameters.
    pose_finish(s, &identity, anchor, 0, R, P, Q, out, -1, turn, at);
}

// Points at the static array, so the flags describe the last kind that reached the writer, and
// only its first move_count entries were set by it.
const uint8_t *pack_follow_own_moves() { return OwnMoves; }
