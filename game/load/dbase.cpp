// The asset database: entries, the three ways they load, texture sets and release.
//
// An entry is empty (no `pending`, no `model`), loading (`pending` names the request in
// flight: the texture file first, then the model) or loaded (`model` set). Two rules keep an
// entry's blocks single and its requests cancellable:
// - `pending` is null or names a request still queued. Every request the database records
//   there has a completion step that clears it on arrival, so release never cancels a node the
//   queue has already recycled for someone else. (The console game left `pending` naming the
//   delivered request and only trusted it while `model` was null.)
// - An entry ends with exactly one model block and one texture set. A texture set that can't be
//   built for lack of room is not skipped: the file block is freed and the texture file asked
//   for again with the same completion step, which requests the model only once the set exists,
//   so the model is never requested twice (the console game went on to request it anyway and
//   then again from the retry, leaving two blocks claiming the one slot). A model block that
//   still arrives for an entry that has one is freed at once, and a set built again replaces
//   the old one. The retry runs for as long as the room doesn't come; its line is printed
//   once per load of an entry (`room_told`), not once per read.
#include "game/load/dbase.h"

#include <cstdio>
#include <cstring>

#include "game/load/dbase_local.h"
#include "game/load/loader.h"
#include "game/core/mal.h"
#include "platform/data/archive.h"
#include "render/layer/prims.h"

static DbaseEntry *as_entry(void *arg) { return (DbaseEntry *)arg; }

static uint32_t block_bytes(void *block) { return mal_header(block)->size * 4; }

void dbase_init(DbaseEntry *entry)
{
    entry->pending = nullptr;
    entry->anim_names = nullptr;
    entry->room_told = 0;
    textureset_clear(&entry->textures);
}

void dbase_init_all()
{
    for (DbaseEntry &e : HeroModelBank) {
        e.model = nullptr;
        dbase_init(&e);
    }
}

// ---- Texture sets ----

// Builds the entry's texture set from a delivered texture file block: the room check, then
// build, upload and ownership. 0 when there is no room (nothing changed but the old set, which
// is gone either way: a set built again replaces it).
static int build_textures(DbaseEntry *e, void *block)
{
    textureset_release(&e->textures);
    uint32_t bytes = block_bytes(block);
    int32_t need = textureset_mem_size((uint8_t *)block, bytes);
    if (!mal_first_free(((uint32_t)need + 3) / 4, MainHeap.free_list))
        return 0;
    if (!textureset_init(&e->textures, (uint8_t *)block, bytes))
        return 0;
    textureset_upload(&e->textures);
    texture_release_loading_mem(&e->textures);
    e->room_told = 0;
    return 1;
}

// The room check failed: frees the file and reads it again with the same step. The retry goes
// on for as long as there is no room, as the console's did, but only its first failure says so:
// a room that never comes would otherwise print a line for every read, for ever.
static void retry_textures(DbaseEntry *e, void *block, LoadCallback step)
{
    if (!e->room_told)
        std::printf("dbase: no room for a texture set of %d bytes, reading its file again\n",
                    textureset_mem_size((uint8_t *)block, block_bytes(block)));
    e->room_told = 1;
    mal_free(block, &MainHeap);
    e->pending = nullptr;
    if (e->texture_file)
        e->pending = load_file_cb(e->texture_file, step, e);
}

// ---- Model blocks ----

// Makes the entry's slot the owner of a delivered model block. 0 (the block freed) when the
// entry already has its model.
static int adopt_model(DbaseEntry *e, void *block)
{
    if (e->model) {
        std::printf("dbase: dropped a second model block for one entry\n");
        mal_free(block, &MainHeap);
        return 0;
    }
    mal_set_owner(block, &e->model);
    dbase_scrub_links(e->model);
    return 1;
}

// The whole model's own request arriving: it is no longer in flight.
static void model_arrived(void *block, void *arg)
{
    as_entry(arg)->pending = nullptr;
    dbase_asload_with_anims_callback(block, arg);
}

// A group member's texture file read again after the room check failed.
static void group_textures_again(void *block, void *arg)
{
    as_entry(arg)->pending = nullptr;
    dbase_group_textures_loaded(block, arg);
}

// ---- Completion steps ----

void dbase_asload_with_anims_texture_callback(void *block, void *arg)
{
    DbaseEntry *e = as_entry(arg);
    e->pending = nullptr;
    if (!build_textures(e, block)) {
        retry_textures(e, block, dbase_asload_with_anims_texture_callback);
        return;
    }
    if (!e->model && e->model_file)
        e->pending = load_file_cb(e->model_file, model_arrived, e);
}

void dbase_textures_loaded(void *block, void *arg)
{
    DbaseEntry *e = as_entry(arg);
    e->pending = nullptr;
    if (!build_textures(e, block)) {
        retry_textures(e, block, dbase_textures_loaded);
        return;
    }
    if (e->model || !e->model_file)
        return;
    // The first companion-length bytes, never more than the file holds.
    int32_t length = e->textures.model_length;
    if (length > e->model_file->size)
        length = e->model_file->size > 0 ? e->model_file->size : 0;
    e->pending = loader_queue(e->model_file, 0, length, dbase_set_data, e, 1, nullptr);
}

void dbase_group_textures_loaded(void *block, void *arg)
{
    DbaseEntry *e = as_entry(arg);
    if (!build_textures(e, block))
        retry_textures(e, block, group_textures_again);
}

void dbase_set_data(void *block, void *arg)
{
    DbaseEntry *e = as_entry(arg);
    e->pending = nullptr;
    adopt_model(e, block);
}

void dbase_asload_with_anims_callback(void *block, void *arg)
{
    DbaseEntry *e = as_entry(arg);
    if (adopt_model(e, block))
        dbase_setup_blocks(e->model, e->anim_names);
}

// ---- Requests ----

void dbase_asload_with_anims(DbaseEntry *entry, const char *const *names)
{
    if (!entry || entry->pending || entry->model || !entry->texture_file)
        return;
    entry->anim_names = names;
    entry->room_told = 0;
    entry->pending = load_file_cb(entry->texture_file, dbase_asload_with_anims_texture_callback, entry);
}

void dbase_load_textures(DbaseEntry *entry)
{
    if (!entry || entry->pending || entry->model || !entry->texture_file)
        return;
    entry->room_told = 0;
    entry->pending = load_file_cb(entry->texture_file, dbase_textures_loaded, entry);
}

void dbase_load_textures_wait(DbaseEntry *entry)
{
    dbase_load_textures(entry);
    loader_drain();
    while (mal_update_deferred(&MainHeap) != 0) {
    }
}

void load_font()
{
    dbase_load_textures_wait(&HeroModelBank[FontEntry]);
    save_icon_to_window();
}

int dbase_set_textures(DbaseEntry *entry, uint8_t *file)
{
    textureset_release(&entry->textures);
    if (!file)
        return 1;
    // Not handed to the set: the caller keeps the file, so release leaves it alone.
    if (!textureset_init(&entry->textures, file, block_bytes(file)))
        return 0;
    textureset_upload(&entry->textures);
    return 1;
}

int dbase_set(DbaseEntry *entry, uint8_t *model, uint8_t *file)
{
    if (entry->model || entry->pending)
        return 0; // the entry's own blocks and requests would be lost
    entry->model = model;
    if (model)
        dbase_scrub_links(model);
    return dbase_set_textures(entry, file);
}

// ---- Release ----

void dbase_release(DbaseEntry *entry)
{
    if (!entry)
        return;
    entry->room_told = 0; // the load ends here; the next one reports its own
    if (entry->pending) {
        loader_cancel(entry->pending);
        entry->pending = nullptr;
    }
    if (entry->model) {
        dbase_release_all_mesh_anims(entry);
        // On-demand chunks are their users' to release first; any still held are released
        // here, since their owner slots lie inside the model block that is about to go.
        dbase_release_chunks(entry);
        BlockSpan m = block_span(entry->model);
        int32_t subs;
        uint8_t *rec = dbase_sub_records(m, &subs);
        for (int32_t i = 0; i < subs; i++, rec += DB_SUB_BYTES) {
            // Written only by the drawing layer (the word is cleared on arrival); a link that
            // names no set of the pools in use is not followed.
            primset_invalidate(rec);
        }
        if (dbase_owns_model(entry))
            mal_free(entry->model, &MainHeap);
        entry->model = nullptr;
    }
    textureset_release(&entry->textures);
}

// ---- Lookups ----

TextureRecord *dbase_texture_ptr(DbaseEntry *entry, uint32_t index)
{
    if (!entry || !entry->textures.textures)
        return nullptr;
    // An index past the set's records (a replaced texture file with fewer textures) gives
    // null instead of an address beyond the block.
    uint32_t i = index & 0xfff;
    return i < (uint32_t)entry->textures.texture_count ? entry->textures.textures + i : nullptr;
}

ClutRecord *dbase_texture_entry(DbaseEntry *entry, int32_t i)
{
    if (!entry || !entry->textures.cluts || i < 0 || i >= entry->textures.clut_count)
        return nullptr;
    return entry->textures.cluts + i;
}
