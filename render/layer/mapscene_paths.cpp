// The map scene's paths and the keys of their tracks.
#include <cstring>

#include "render/layer/mapscene.h"

// Path record fields and key fields.
enum : uint32_t {
    PATH_LAST = 4,
    PATH_ID = 12,
    KEY_FRAME = 12,
    KEY_FLAGS = 20,
};

// Path i of the current scene, when its record's head lies in the scene's block.
static uint8_t *path_at(const MapSceneRecord *scene, int32_t i)
{
    return span_follow(&scene->span, scene->paths + 4 + 4 * i, PATH_KEYS, 4);
}

int32_t path_find(int32_t id)
{
    const MapSceneRecord *scene = MapScene;
    if (!scene || !scene->entry || !scene->paths)
        return -1;
    for (int32_t i = 0; i < scene->path_count; i++) {
        const uint8_t *p = path_at(scene, i);
        if (p && read_i32(p + PATH_ID) == id)
            return i;
    }
    return -1;
}

uint8_t *path_get(int32_t id)
{
    int32_t i = path_find(id);
    return i < 0 ? nullptr : path_at(MapScene, i);
}

// The number of keys of a track that lie in the current scene's block; 0 for a track that
// lies elsewhere (nothing bounds its keys).
static int32_t track_room(const uint8_t *track)
{
    const MapSceneRecord *scene = MapScene;
    if (!scene || !span_holds(&scene->span, track, PATH_KEYS))
        return 0;
    return span_rows(&scene->span, track + PATH_KEYS, INT32_MAX, PATH_KEY_BYTES);
}

static const uint8_t *key_at(const uint8_t *track, int32_t k)
{
    return track + PATH_KEYS + (size_t)PATH_KEY_BYTES * k;
}

// The key at or before the frame, stopping at the first key that holds; -1 when the frame is
// outside the track or the keys run past the block first.
static int32_t key_index(const uint8_t *track, int32_t frame)
{
    const int32_t room = track_room(track);
    if (room == 0 || frame < 0 || frame > read_i32(track + PATH_LAST))
        return -1;
    for (int32_t k = 0; k < room; k++) {
        const uint8_t *key = key_at(track, k);
        if (frame < read_i32(key + KEY_FRAME))
            return k - 1; // -1 for a first key past the frame: a track that can't be
        if ((uint32_t)read_i32(key + KEY_FLAGS) & KEY_HOLD)
            return k;
    }
    return -1;
}

const uint8_t *key_find(const uint8_t *track, int32_t frame)
{
    int32_t k = key_index(track, frame);
    return k < 0 ? nullptr : key_at(track, k);
}

const uint8_t *key_interp_pos(const uint8_t *track, int32_t frame, LongVector *out)
{
    const int32_t k = key_index(track, frame);
    if (k < 0)
        return nullptr;
    const uint8_t *key = key_at(track, k);
    const int32_t kx = read_i32(key), ky = read_i32(key + 4), kz = read_i32(key + 8);
    if ((uint32_t)read_i32(key + KEY_FLAGS) & KEY_HOLD) {
        *out = {kx, ky, kz};
        return key;
    }
    // key_index found the next key past the frame, so it lies in the block.
    const uint8_t *next = key_at(track, k + 1);
    const int64_t kf = read_i32(key + KEY_FRAME), span = (int64_t)read_i32(next + KEY_FRAME) - kf;
    const int64_t t = frame - kf;
    out->x = (int32_t)(kx + ((int64_t)read_i32(next) - kx) * t / span);
    out->y = (int32_t)(ky + ((int64_t)read_i32(next + 4) - ky) * t / span);
    out->z = (int32_t)(kz + ((int64_t)read_i32(next + 8) - kz) * t / span);
    return key;
}
