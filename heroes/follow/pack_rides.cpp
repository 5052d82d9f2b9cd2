// Ride dumps: the rows of Rides name a kind, a bank entry, a mesh (or how to find it) and the
// animation the part is posed at.
#include "heroes/follow/pack_rides.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/load/dbase.h"
#include "heroes/play/extra_hero.h"
#include "heroes/read/pack_info.h"
#include "platform/data/archive.h"

namespace {

struct RideRow {
    int32_t kind, entry, mesh, anim;
};
constexpr RideRow Rides[3] = {{3, 123, 3, -1}, {4, 56, 0, 6}, {4, 56, -1, -1}};
constexpr MadeAnim Rest = {"REST", 1, 0, 1};

uint8_t *own_file(int32_t entry, int texture, int32_t *length)
{
    *length = 0;
    if (entry < 1 || entry >= HeroModelCount)
        return nullptr;
    const DatEntry *row = texture ? HeroModelBank[entry].texture_file : HeroModelBank[entry].model_file;
    return row ? archive_own_file((int32_t)(row - DatIndex), length) : nullptr;
}

// The mesh an animation of a model file draws, or -1 when its row names no mesh record.
int32_t anim_mesh(const uint8_t *f, int32_t length, int32_t anim)
{
    if (!f || length < 88)
        return -1;
    const int64_t rows = 68 + (int64_t)(int32_t)hm_rd32(f + 68), row = rows + 24 * (int64_t)anim;
    if (anim < 0 || anim >= (int32_t)hm_rd32(f + 64) || row < 0 || row + 24 > length)
        return -1;
    const int64_t record = row + 12 + (int64_t)(int32_t)hm_rd32(f + row + 12) - 88;
    if (record < 0 || record % 52 || record / 52 >= (int32_t)hm_rd32(f + 84))
        return -1;
    return (int32_t)(record / 52);
}

void rides_frame(void *, int32_t, int32_t, float *out)
{
    for (int32_t c = 0; c < RidePart.used_count; c++) {
        const int32_t v = RidePart.used_list[c];
        memcpy(out + 3 * c, RideAnimated ? RideAt + 3 * v : RidePart.points + 3 * v, 12);
    }
}

} // namespace

RideFileFn RideFiles = own_file;
float RideAt[RIDE_POINTS * 3];
int32_t RideAnimated;
GamePart RidePart;

void bonus_heroes_dump_rides(const char *id)
{
    // The tank kind's behaviour hero; no made hero has a definition yet, so every id counts
    // as naming none, and that is hero 1.
    const int32_t like = 1;
    (void)extra_hero_named(id);
    int32_t counts[PACK_KINDS] = {};
    for (const RideRow &r : Rides) {
        const char *folder = bonus_heroes_dump_folder();
        if (!folder)
            return;
        int32_t length = 0, tex_length = 0;
        uint8_t *file = RideFiles(r.entry, 0, &length);
        if (!file)
            continue;
        int32_t mesh = r.mesh;
        if (&r == &Rides[1])
            mesh = anim_mesh(file, length, r.anim);
        else if (&r == &Rides[2])
            mesh = like <= 2 ? 15 : like >= 7 ? 8 : 16;
        if (mesh < 0) {
            free(file);
            continue;
        }
        uint8_t *tex = RideFiles(r.entry, 1, &tex_length);
        const int ok = hm_file_part_faces(file, length, tex, tex_length, mesh, ride_keep, nullptr, nullptr, &RidePart);
        free(tex);
        if (!ok)
            continue;
        RideAnimated = 0;
        if (&r == &Rides[1] && RidePart.vertex_count <= RIDE_POINTS)
            RideAnimated = hm_model_at(&RidePart, r.anim, 0, RideAt);
        MadeModel m = {};
        m.faces = RidePart.faces, m.face_count = RidePart.face_count, m.mesh_count = 1;
        m.images = RidePart.images, m.image_count = RidePart.image_count;
        m.anims = &Rest, m.anim_count = 1, m.point_count = RidePart.used_count, m.frame = rides_frame;
        char path[512];
        if (snprintf(path, sizeof path, "%s/%s_%s_ride%d.hpv", folder, id, pack_kind_name(r.kind),
                     counts[r.kind]++) < (int)sizeof path)
            made_dump_to(&m, path);
        hm_part_free(&RidePart);
    }
}
