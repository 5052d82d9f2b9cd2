// Garbled data through the real paths: the test data's model, texture file and map scene with
// random bytes changed, and blocks of random bytes, are built, uploaded, stepped and drawn. The
// run must end (no fault, no hang); what is drawn does not matter, as long as some of it is.
#include <random>

#include "game/shell/gameinfo.h"
#include "game/text/screenitems.h"
#include "layer_fixture.h"

using namespace layerfix;

namespace {

struct Garbled : Drawing {
    std::mt19937 rng{20240614};

    void garble(uint8_t *b, int32_t n, int32_t changes)
    {
        for (int32_t i = 0; i < changes; i++) {
            int32_t at = (int32_t)(rng() % (uint32_t)n);
            switch (rng() % 4) {
            case 0: b[at] = (uint8_t)rng(); break;
            case 1: b[at] = 0xFF; break;
            case 2: b[at] ^= (uint8_t)(1u << (rng() % 8)); break;
            default: b[at] = 0; break;
            }
        }
    }
    void draw_frames()
    {
        static const uint16_t Frames[] = {0x2001, 0x2002, 0x1000, 0x1081, 0x4000, 0x3000, 0x3001, 0x5000, 0x5001};
        for (uint16_t f : Frames) {
            sub.frame = f;
            sub.flags = SUB_VISIBLE | ((rng() & 1) ? (uint32_t)SUB_NO_CULL : 0u) | ((rng() & 1) ? (uint32_t)SUB_OWN_FRAME : 0u);
            sub.anim_pos = rng();
            eng_render_subs(&engine);
        }
    }
};

TEST_F(Garbled, ModelsTexturesAndScenesDrawOrAreRefused)
{
    const int32_t mbytes = td_draw_model_bytes();
    std::vector<uint8_t> sound_model((size_t)mbytes);
    td_draw_model_write(sound_model.data(), mbytes, TdDrawSound);
    // The last group's member is smaller than its head and ends the file.
    std::vector<uint8_t> tex_file =
        texture_file({{2, 4, 0}, {4, 8, 3}, {1, 2, 0, 2, 2}, {1, 2, 0}, {2, 4, 0, 2, 2}, {1, 1, 0}}, {16, 256});
    const uint32_t kept_language = GameInfoState.Language;
    const int32_t sbytes = td_scene_bytes();
    std::vector<uint8_t> sound_scene((size_t)sbytes);
    td_scene_write(sound_scene.data(), sbytes, TdSceneSound);

    select();
    int64_t total = 0;
    for (int32_t round = 0; round < 1000; round++) {
        // A garbled texture set for the entry, shown in one of the game's languages.
        GameInfoState.Language = round % 5;
        textureset_release(&entry.textures);
        sets.clear();
        std::vector<uint8_t> tf = tex_file;
        if (round % 10 == 9)
            for (uint8_t &b : tf)
                b = (uint8_t)rng();
        else
            garble(tf.data(), (int32_t)tf.size(), 1 + round % 8);
        uint8_t *tblock = (uint8_t *)mal_alloc((uint32_t)tf.size(), &MainHeap);
        ASSERT_NE(tblock, nullptr);
        memcpy(tblock, tf.data(), tf.size());
        textureset_init(&entry.textures, tblock, (uint32_t)tf.size());
        texture_release_loading_mem(&entry.textures);
        textureset_upload(&entry.textures);
        for (int32_t s = 0; s < 3; s++)
            texture_update_anims(&entry.textures);
        // Every texture read whole, as the plain-colour reader reads it.
        for (int32_t t = 0; t < entry.textures.texture_count; t++) {
            int32_t column, row;
            draw_texture_plain(&entry.textures, t, &column, &row);
        }

        // A garbled model.
        uint8_t *mblock = (uint8_t *)mal_alloc((uint32_t)mbytes, &MainHeap);
        ASSERT_NE(mblock, nullptr);
        memcpy(mblock, sound_model.data(), (size_t)mbytes);
        if (round % 10 == 8)
            for (int32_t i = 0; i < mbytes; i++)
                mblock[i] = (uint8_t)rng();
        else
            garble(mblock, mbytes, 1 + round % 6);
        entry.model = mblock;
        entry.prims_generation = 0;
        draw_frames();
        FrameCount++;
        prims_update();
        draw_frames();
        prims_empty();

        // A garbled scene over the same texture set.
        uint8_t *sblock = (uint8_t *)mal_alloc((uint32_t)sbytes, &MainHeap);
        ASSERT_NE(sblock, nullptr);
        memcpy(sblock, sound_scene.data(), (size_t)sbytes);
        garble(sblock, sbytes, 1 + round % 6);
        static DbaseEntry scene_entry;
        scene_entry.model = sblock;
        scene_entry.prims_generation = 0;
        scene_entry.textures = entry.textures;
        primpool_init(16);
        MapSceneRecord scene = {};
        mapscene_load(&scene, &scene_entry);
        for (int32_t i = 0; i < scene.sub_count; i++)
            sub_use_quad_model(&scene.subs[i]);
        draw_map_scene(&scene);
        LongVector at;
        for (int32_t id = 0; id < 12; id++)
            if (const uint8_t *path = path_get(id))
                for (int32_t frame = -1; frame < 200; frame += 7)
                    key_interp_pos(path, frame, &at);
        total += GfxNumTris;
        draw_end_frame();
        prims_empty();
        if (scene.subs) {
            kill_subs(scene.subs);
            mal_free(scene.subs, &MainHeap);
        }
        primpool_free();
        MapScene = nullptr;
        mal_free(sblock, &MainHeap);
        mal_free(mblock, &MainHeap);
        entry.model = model;
        gfx_record_reset();
    }
    GameInfoState.Language = kept_language;
    EXPECT_GT(total, 0) << "nothing reached the renderer: the garbled data was never drawn";
    textureset_release(&entry.textures);
}

} // namespace
