// Making a pack hero, in a fixed order: the hero cache first; on a miss hero.glb read and held
// to the game's limits, skinned at rest and measured; its pictures converted once for every
// kind; the on-foot model (a failure up to here fails the hero); then the podium, the polar-bear
// ride, the kinds that follow a game hero, the card and the voices; the result logged and kept
// in the hero cache. hero.glb, card.png and the voices are outside input: each is read up to its
// size limit and only through the readers that bound every byte of it.
#include "heroes/make/pack_make.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "heroes/select/pack_card.h"
#include "heroes/follow/pack_follow.h"
#include "heroes/follow/pack_kinds.h"
#include "heroes/make/pack_make_local.h"
#include "heroes/make/pack_podium.h"
#include "heroes/follow/pack_pose.h"
#include "heroes/follow/pack_ride.h"
#include "heroes/make/pack_slots.h"
#include "heroes/make/pack_texture.h"
#include "heroes/read/pack_voice.h"
#include "platform/data/herocache.h"
#include "platform/data/mods.h"

namespace {

// Scratch for the rest pose make_pack measures; foot_frame poses with a pair of its own in the
// other file, so neither overwrites the other's.
NodePose Local[PACK_MAX_NODES];
float World[PACK_MAX_NODES][16];

// The pack's source hash by its place in the whole hero list: the slot's index may count in an
// online game's shorter list, which the source hash does not go through.
uint64_t source_hash(int32_t index)
{
    // The match below compares addresses, not text: hero_listed has to hand out the same record
    // and the same id pointer as these two calls for an entry to count.
    ModRecord *mod = mods_hero_mod(index);
    const char *id = mods_hero_id(index);
    for (int32_t i = 0, n = mods_heroes_all(); mod && id && i < n; i++) {
        ModRecord *m = nullptr;
        const char *d = nullptr;
        if (hero_listed(i, &m, &d) && m == mod && d == id)
            return mods_hero_hash(i);
    }
    // No match answers 0, which make_pack passes through herocache_key like any other hash.
    return 0;
}

// A hit fills every kind and hands the blocks over to files; a miss leaves files as it was, so
// make_pack goes on with the zeroed set its caller gave it.
bool from_cache(uint64_t key, MadeFiles *files)
{
    uint8_t *textures[PACK_KINDS], *models[PACK_KINDS];
    int32_t tsizes[PACK_KINDS], msizes[PACK_KINDS];
    if (!herocache_load(key, PACK_KINDS, textures, tsizes, models, msizes))
        return false;
    for (int32_t k = 0; k < PACK_KINDS; k++)
        files->kinds[k] = {textures[k], tsizes[k], models[k], msizes[k]};
    return true;
}

// The arrays run by kind number, the order from_cache reads them back in. Only textures and models
// are kept: the card and voices are read from the pack again on a hit.
void to_cache(uint64_t key, const MadeFiles *files)
{
    uint8_t *textures[PACK_KINDS], *models[PACK_KINDS];
    int32_t tsizes[PACK_KINDS], msizes[PACK_KINDS];
    for (int32_t k = 0; k < PACK_KINDS; k++) {
        textures[k] = files->kinds[k].texture;
        models[k] = files->kinds[k].model;
        tsizes[k] = files->kinds[k].texture_length;
        msizes[k] = files->kinds[k].model_length;
    }
    herocache_save(key, PACK_KINDS, textures, tsizes, models, msizes);
}

// Model images and made textures are numbered separately. With three images of which the second
// has no pixels, image_number becomes 0, -1, 1, and foot_faces draws the second one's triangles
// untextured.
void convert_images()
{
    const HeroModel *m = &Work.pm;
    Work.image_count = 0;
    for (int32_t i = 0; i < PACK_MAX_IMAGES; i++)
        Work.image_number[i] = -1;
    for (int32_t i = 0; i < m->image_count && i < PACK_MAX_IMAGES; i++) {
        const HeroImage &im = m->images[i];
        if (Work.image_count >= PACK_MADE_IMAGES || !im.pixels)
            continue;
        // The count rises only on success, so a picture that can't be converted leaves no gap: the
        // next one takes its place in Work.images.
        if (pack_texture_make(im.pixels, im.width, im.height, &Work.images[Work.image_count]))
            Work.image_number[i] = Work.image_count++;
    }
}

// The search runs to the end, so the last match wins: with HIT at 3 and DIE at 5 the answer is 5.
// The exact compare suffices because add_anim stores names in capitals.
int32_t last_named(const char *a, const char *b)
{
    int32_t found = -1;
    for (int32_t i = 0; i < Work.anim_count; i++)
        if (std::strcmp(Work.names[i], a) == 0 || (b && std::strcmp(Work.names[i], b) == 0))
            found = i;
    return found;
}

// Each move names an animation of the on-foot model by number, and the rest animation fills in for
// a missing WIN or LOSE. It must run while the on-foot following is still open, since foot's frame
// callback may pose through it.
void podium(const PackSlot *slot, const MadeModel *foot, MadeFiles *files)
{
    const int32_t breathe = Work.rest_anim;
    const int32_t win = last_named("WIN", nullptr), lose = last_named("HIT", "DIE");
    const PodiumMove moves[4] = {{"WIN_BREATHE", breathe, 0.0f, 1.0f},
                                 {"WIN", win >= 0 ? win : breathe, 0.0f, 1.0f},
                                 {"LOSE_BREATHE", breathe, 0.0f, 1.0f},
                                 {"LOSE", lose >= 0 ? lose : breathe, 0.0f, 1.0f}};
    MadeFileSet &w = files->kinds[KIND_WARP];
    if (!hm_warp_make(foot, moves, 4, slot->info.prefer, &w.texture, &w.texture_length, &w.model, &w.model_length)) {
        // Cleared so that free_kinds and to_cache see an empty kind; the hero itself goes on
        // without it.
        w = {};
        std::printf("hero packs: %s has no podium model\n", slot->info.id);
    }
}

// Kinds never made hold null, which free() accepts. Card and voices aren't touched, since the slot
// owns them.
void free_kinds(MadeFiles *files)
{
    for (MadeFileSet &f : files->kinds) {
        std::free(f.texture);
        std::free(f.model);
        f = {};
    }
}

// One voice file into the slot's encoded voice and the files' voice of its code.
void one_voice(PackSlot *slot, int32_t job, MadeFiles *files)
{
    char name[32];
    std::snprintf(name, sizeof name, "voice_%s.wav", PackVoiceJobs[job]);
    uint32_t size = 0;
    uint8_t *wav = mods_hero_file(slot->index, name, PACK_VOICE_MAX_BYTES, &size);
    int32_t count = 0;
    // A file that can't be fetched gives null samples too, so it ends in the same message as a WAV
    // that won't read, and the slot keeps the voice it had.
    int16_t *samples = wav ? pack_wav_read(wav, size, &count) : nullptr;
    std::free(wav);
    if (!samples) {
        std::printf("hero packs: %s's %s isn't a WAV the game reads\n", slot->info.id, name);
        return;
    }
    // The old voice goes only once new samples are in hand. The size is zeroed first, so a failed
    // encoding leaves null with length 0, never null with a stale length.
    std::free(slot->voice_data[job]);
    slot->voice_size[job] = 0;
    int32_t bytes = 0;
    slot->voice_data[job] = pack_adpcm_encode(samples, count, &bytes);
    pack_samples_free(samples);
    if (slot->voice_data[job])
        slot->voice_size[job] = bytes;
    // job numbers the file and the slot's storage, JobVoice[job] the place in files. The entry
    // borrows the slot's block, so files must not free it.
    files->voices[JobVoice[job]] = {slot->voice_data[job], slot->voice_size[job], 2048};
    // Only a printed notice, for the first job: the voice is already in place at its full length.
    if (job == 0 && count > PACK_NAME_VOICE_SAMPLES)
        std::printf("hero packs: %s's name is %.2f s, and the announcer's \"wins!\" comes 0.77 s after it starts\n",
                    slot->info.id, (double)count / (double)PACK_VOICE_RATE);
}

} // namespace

// Runs on a cache hit as well as after a full making.
void card_and_sounds(PackSlot *slot, MadeFiles *files)
{
    if (!slot || !files)
        return;
    uint32_t size = 0;
    uint8_t *png = mods_hero_file(slot->index, "card.png", PACK_CARD_LIMIT, &size);
    int32_t w = 0, h = 0;
    uint32_t *card = png ? pack_png_read(png, size, &w, &h) : nullptr;
    std::free(png);
    // The slot's old card is freed only when a new one was decoded. Slot and files then share one
    // block, which the slot owns.
    if (card) {
        std::free(slot->card);
        slot->card = card;
        slot->card_width = w;
        slot->card_height = h;
        files->card = card;
        files->card_width = w;
        files->card_height = files->card_height2 = h;
    }
    for (int32_t job = 0; job < PACK_VOICES; job++)
        if (slot->voice_present[job])
            one_voice(slot, job, files);
}

int make_pack(int32_t index, MadeFiles *files)
{
    if (index < 0 || index >= PACK_SLOTS || !files)
        return 0;
    // index picks the slot, but the pack's files and hash are looked up by slot->index.
    PackSlot *slot = &PackSlots[index];
    const char *id = slot->info.id;
    // Dumps are made as models are written, which a cache hit would skip; so while a dump folder
    // is set, 0 stands in for the pack's key, in both the load and the save.
    const uint64_t key = bonus_heroes_dump_folder() ? 0 : herocache_key(source_hash(slot->index));
    if (from_cache(key, files)) {
        card_and_sounds(slot, files);
        std::printf("hero packs: %s made, from the cache\n", id);
        return 1;
    }
    uint32_t size = 0;
    uint8_t *glb = mods_hero_file(slot->index, "hero.glb", PACK_GLB_LIMIT, &size);
    if (!glb) {
        std::printf("hero packs: %s has no hero.glb\n", id);
        return 0;
    }
    char error[64] = "";
    const int read = pack_model_read(glb, size, &Work.pm, error, sizeof error);
    // Freed before the result is looked at, so one call covers success and failure.
    std::free(glb);
    if (!read) {
        std::printf("hero packs: %s: %s\n", id, error);
        return 0;
    }
    HeroModel *m = &Work.pm;
    int made = 0, followed = 0, foot_ended = 0;
    // Checked before pack_skin, because Work.rest and Work.faces have room for exactly these
    // maxima. From here on each early return must release the model that was read.
    if (m->vertex_count > PACK_MAX_VERTICES || m->triangle_count > PACK_MAX_TRIANGLES) {
        std::printf("hero packs: %s has %d vertices and %d triangles: the game draws %d and %d at most\n", id,
                    m->vertex_count, m->triangle_count, PACK_MAX_VERTICES, PACK_MAX_TRIANGLES);
        pack_model_free(m);
        return 0;
    }
    // Clip -1 at time 0 is the rest pose. Each of the three calls reads what the one before it
    // wrote.
    pack_pose_local(m, -1, 0, Local);
    pack_pose_world(m, Local, World);
    pack_skin(m, World, Work.rest);
    float low = 1e9f, high = -1e9f;
    for (int32_t v = 0; v < m->vertex_count; v++) {
        low = Work.rest[v][1] < low ? Work.rest[v][1] : low;
        high = Work.rest[v][1] > high ? Work.rest[v][1] : high;
    }
    // Written as a negated >= so that a NaN height is refused too. With no vertices low stays 1e9
    // and high -1e9, and the negative difference also ends here, before the division below.
    if (!(high - low >= 0.0001f)) {
        std::printf("hero packs: %s has no height\n", id);
        pack_model_free(m);
        return 0;
    }
    // A model from y -0.1 to 1.7 with a height of 900 gets scale 900 / 1.8 = 500; foot_frame then
    // puts its lowest point at 0 and its top at -900.
    const float scale = (float)slot->info.height / (high - low), floor = low;
    // The adjustments and fits go in before foot_anims, which makes the first following calls for
    // this hero.
    pack_follow_adjusts(slot->info.adjusts, slot->info.adjust_count);
    int32_t fits[PACK_KINDS];
    for (int32_t k = 0; k < PACK_KINDS; k++)
        fits[k] = slot->info.kinds[k].no_fit;
    pack_follow_fits(fits);
    convert_images();
    // followed means pack_follow_foot succeeded and pack_follow_foot_end is owed. foot_faces comes
    // after, because it poses the rest animation through TheFoot, and after convert_images, whose
    // texture numbers and sizes it reads.
    followed = foot_anims(slot, scale, floor);
    foot_faces();
    // Everything here is borrowed from Work and TheFoot, whose model is m, so foot is usable only
    // until pack_model_free below.
    MadeModel foot = {};
    foot.faces = Work.faces;
    foot.face_count = m->triangle_count;
    foot.mesh_count = 1;
    foot.images = Work.images;
    foot.image_count = Work.image_count;
    foot.anims = Work.anims;
    foot.anim_count = Work.anim_count;
    foot.point_count = m->vertex_count;
    foot.rest_anim = Work.rest_anim;
    foot.frame = foot_frame;
    foot.context = &TheFoot;
    MadeFileSet &on_foot = files->kinds[KIND_FOOT];
    if (!made_write(&foot, &on_foot.texture, &on_foot.texture_length, &on_foot.model, &on_foot.model_length)) {
        on_foot = {};
        std::printf("hero packs: %s's model on foot can't be written\n", id);
    } else {
        // Poses every frame once more between begin and end; the points in out are thrown away,
        // and total tells the end how many frames were posed.
        if (TheFoot.following && pose_dump_begin(0, 0, -1, 0, Work.anims, Work.anim_count, Work.own_moves)) {
            static float out[PACK_MAX_VERTICES * 3];
            int32_t total = 0;
            for (int32_t a = 0; a < Work.anim_count; a++)
                for (int32_t f = 0; f < Work.anims[a].frames; f++, total++)
                    foot_frame(&TheFoot, a, f, out);
            pose_dump_end(total);
        }
        podium(slot, &foot, files);
        if (followed) {
            // Closed after the podium, the last user of the on-foot frames, and before the other
            // kinds start following. foot_ended keeps the shared exit from closing it twice.
            pack_follow_foot_end();
            foot_ended = 1;
        }
        const int32_t polar = slot->info.kinds[KIND_POLAR].template_hero >= 1 ? slot->info.kinds[KIND_POLAR].template_hero
                                                                               : slot->info.template_hero;
        // The ride is made here only when no game hero numbered 2 or more has a polar map to
        // follow; template 0 or 1 thus always comes this way.
        if (polar < 2 || !pack_template_map(polar, KIND_POLAR))
            pack_ride(m, scale, id, Work.faces, m->triangle_count, Work.images, Work.image_count, files);
        int32_t templates[PACK_KINDS];
        // A kind's own template counts from 1; otherwise it takes the hero's.
        for (int32_t k = 0; k < PACK_KINDS; k++)
            templates[k] = slot->info.kinds[k].template_hero >= 1 ? slot->info.kinds[k].template_hero
                                                                  : slot->info.template_hero;
        pack_follow_all(id, m, scale, floor, Work.faces, m->triangle_count, Work.images, Work.image_count, templates,
                        files);
        card_and_sounds(slot, files);
        std::printf("hero packs: %s made, %d triangles, %d vertices, %d bones, %d clips, %d textures, %d bytes on "
                    "foot%s\n",
                    id, m->triangle_count, m->vertex_count, m->node_count, Work.anim_count, Work.image_count,
                    on_foot.model_length, files->card ? ", its card" : "");
        // Saved last, so the entry holds all the kinds; one that couldn't be made goes in empty.
        to_cache(key, files);
        made = 1;
    }
    // Reached with the following still open only when the on-foot model couldn't be written.
    if (followed && !foot_ended)
        pack_follow_foot_end();
    made_images_free(Work.images, Work.image_count);
    Work.image_count = 0;
    pack_model_free(m);
    if (!made)
        free_kinds(files);
    return made;
}
