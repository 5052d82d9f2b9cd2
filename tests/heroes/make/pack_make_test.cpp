// Making a pack hero from the test figure's pack: the limits, the height, the on-foot
// animations and their frame counts, a face's corners and light, the card and voices, the name
// voice's length warning, and the cache left alone while dumping.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "heroes/make/bonus_heroes.h"
#include "heroes/make/pack_make.h"
#include "heroes/make/pack_make_local.h"
#include "heroes/make/pack_slots.h"
#include "platform/data/folders.h"
#include "platform/data/herocache.h"
#include "platform/data/mods_fixture.h"
#include "tools/testdata/glb_writer.h"
#include "tools/testdata/heropack.h"
#include "tools/testdata/png_writer.h"

namespace {

// Keeps the result of the last making in files and made, while the tests read its details from the
// global Work. make() writes a pack and goes on to make_written(), which makes whatever is on
// disk; a test that damages or hand-writes a pack calls make_written() directly.
class PackMake : public Mods {
protected:
    void SetUp() override
    {
        Mods::SetUp();
        mods_turn_on("a");
        setenv("ZIBBOPLOM_HERO_CACHE", "0", 1);
        // Each change of the cache variable in these tests is followed by this reset; a new test
        // that sets or unsets it needs the same pair.
        herocache_reset();
    }
    void TearDown() override
    {
        // Goes first because files also holds pointers to the slots' card and voices: zeroing it
        // drops them before the slots are emptied.
        free_files();
        testing::internal::CaptureStdout();
        for (int32_t i = 0; i < PACK_SLOTS; i++)
            slot_put(i, -1);
        testing::internal::GetCapturedStdout();
        // The dump folder is global, so it is switched off here whichever test ran.
        bonus_heroes_dump_to(nullptr);
        unsetenv("ZIBBOPLOM_HERO_CACHE");
        herocache_reset();
        Mods::TearDown();
    }
    std::string folder(const char *id) { return root + "/a/heroes/" + id; }
    // Writes the pack, scans it into slot 0 and makes it; the log of the making.
    std::string make(const TdHeroPack &form)
    {
        EXPECT_TRUE(td_write_hero_pack(folder(form.id).c_str(), form));
        return make_written();
    }
    // Frees the previous result first, so a test can call it many times. The capture starts after
    // scan(), so the log holds just what pack_heroes_scan() and make_pack() print.
    std::string make_written()
    {
        free_files();
        scan();
        testing::internal::CaptureStdout();
        pack_heroes_scan();
        made = make_pack(0, &files);
        return testing::internal::GetCapturedStdout();
    }
    // Frees the textures and models alone: the card and voices are the slot's own pointers.
    // Zeroing files afterwards makes a second call harmless, as free() accepts null.
    void free_files()
    {
        for (MadeFileSet &f : files.kinds) {
            std::free(f.texture);
            std::free(f.model);
        }
        files = {};
    }
    // The animations of the last making in their order in Work, as "RUN:16 BREATHE:31 WIN:31", so
    // one comparison checks names, order and frame counts.
    std::string anims() const
    {
        std::string s;
        for (int32_t a = 0; a < Work.anim_count; a++)
            s += std::string(a ? " " : "") + Work.anims[a].name + ":" + std::to_string(Work.anims[a].frames);
        return s;
    }
    MadeFiles files = {};
    int made = 0;
};

} // namespace

TEST_F(PackMake, TheLimitsOfVerticesAndTriangles)
{
    // The figure is a box of 12 triangles for each bone; the cases below ask for totals, and the
    // extras are what is missing from this base.
    const int32_t base_vertices = TdHeroBones * TdHeroBoxVertices, base_triangles = TdHeroBones * 12;
    // Both limits met exactly, one vertex too many, one triangle too many, and the plain figure
    // with no extras.
    struct Case {
        int32_t vertices, triangles;
        bool made;
    } cases[] = {{4096, 1365, true}, {4097, 1365, false}, {4096, 1366, false}, {base_vertices, base_triangles, true}};
    for (const Case &c : cases) {
        TdHeroPack form;
        form.extra_vertices = c.vertices - base_vertices;
        form.extra_triangles = c.triangles - base_triangles;
        std::string log = make(form);
        EXPECT_EQ(made, c.made ? 1 : 0) << c.vertices << " " << c.triangles << log;
        const std::string line = "hero packs: blue_fox has " + std::to_string(c.vertices) + " vertices and " +
                                 std::to_string(c.triangles) + " triangles: the game draws 4096 and 1365 at most\n";
        // The line must appear when the hero is refused and be absent when it is made, so a
        // warning at exactly 4096 and 1365 fails too.
        EXPECT_EQ(log.find(line) != std::string::npos, !c.made) << log;
        EXPECT_EQ(files.kinds[KIND_FOOT].model != nullptr, c.made);
    }
}

TEST_F(PackMake, AModelOfOneHeightOrNoModelIsRefused)
{
    TdHeroPack form;
    form.flat = 1;
    EXPECT_EQ(make(form).find("hero packs: blue_fox has no height\n") != std::string::npos, true);
    EXPECT_EQ(made, 0);
    std::remove((folder("blue_fox") + "/hero.glb").c_str());
    // make_written() and not make(), which would write the whole pack again and bring hero.glb
    // back.
    EXPECT_NE(make_written().find("hero packs: blue_fox has no hero.glb\n"), std::string::npos);
    EXPECT_EQ(made, 0);
    // The first four letters are the ones a real GLB starts with, so checking them alone wouldn't
    // refuse this file.
    spit(folder("blue_fox") + "/hero.glb", "glTF but not really");
    EXPECT_NE(make_written().find("hero packs: blue_fox: ITS HERO.GLB ISN'T GLTF\n"), std::string::npos);
    EXPECT_EQ(made, 0);
    for (const MadeFileSet &f : files.kinds)
        EXPECT_TRUE(!f.texture && !f.model);
}

TEST_F(PackMake, OnFootAnimationsAndTheirFrames)
{
    // Frames: (int)(subframes x length x 30 + 0.5) + 1, from 2 to 128. The prefixed RUN (0.5 s)
    // wins over the unprefixed one (1 s); BREATHE is 1 s.
    struct Case {
        const char *what;
        int no_breathe;
        float win;
        // Worked out: 0.5 s is (int)15.5 + 1 = 16 and 1 s is (int)30.5 + 1 = 31; 0.02 s is
        // (int)1.1 + 1 = 2; 10 s would be 301 and is held to 128. 1e10 s gives about 3e11, which
        // no 32-bit integer holds, so the limit has to be applied while the count is still a
        // float.
        const char *want;
        // The place of BREATHE in want, counted from 0. It moves from 1 to 2 when the pack has no
        // such clip, because the one made up for it goes after the pack's own.
        int32_t rest;
    } cases[] = {
        {"the figure", 0, 1.0f, "RUN:16 BREATHE:31 WIN:31", 1},
        {"no BREATHE clip: two frames at rest", 1, 1.0f, "RUN:16 WIN:31 BREATHE:2", 2},
        {"a clip of 0.02 s", 0, 0.02f, "RUN:16 BREATHE:31 WIN:2", 1},
        {"a clip of 10 s", 0, 10.0f, "RUN:16 BREATHE:31 WIN:128", 1},
        {"a clip of 1e10 s: still 128, its frame count computed before it is an integer", 0, 1e10f,
         "RUN:16 BREATHE:31 WIN:128", 1},
    };
    for (const Case &c : cases) {
        TdHeroPack form;
        form.no_breathe = c.no_breathe;
        form.win_length = c.win;
        std::string log = make(form);
        ASSERT_EQ(made, 1) << c.what << log;
        EXPECT_EQ(anims(), c.want) << c.what;
        EXPECT_EQ(Work.rest_anim, c.rest) << c.what;
        // The last animation is WIN, or the added BREATHE in the second case; even the clip held
        // to 128 frames has a key_step of 1.
        EXPECT_EQ(Work.anims[Work.anim_count - 1].key_step, 1) << c.what;
    }
}

TEST_F(PackMake, ATriangleFacingTheLightGetsItsCornersMirroredAndLit)
{
    // One triangle (0,0,0) (1,0,0) (0,1,0): in game space (x s, -y s, -z s) its normal is
    // (0, 0, -1); l = (0.55 / sqrt(0.9875) + 1) / 2 = 0.77673, k = l^2 / 2 + 0.8 = 1.10166, and a
    // white corner is 128 k = 141.
    GlbWriter w;
    // floats() gives the accessor's number, which goes into the JSON below. The primitive has no
    // indices, so its corners are vertices 0, 1, 2 in that order; it has no normals or material
    // either, so the light has to come from the corners and the colour is plain white.
    const int p = w.floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");
    const std::vector<uint8_t> glb = w.glb("\"nodes\":[{\"mesh\":0}],\"meshes\":[{\"primitives\":[{\"attributes\":"
                                           "{\"POSITION\":" + std::to_string(p) + "}}]}]");
    write("a", "heroes/tri/hero.json", R"({"id": "tri", "height": 300})");
    spit_bytes(root + "/a/heroes/tri/hero.glb", glb);
    std::string log = make_written();
    ASSERT_EQ(made, 1) << log;
    const MadeFace &f = Work.faces[0];
    // Corners 0, 1, 2 come out as 0, 2, 1: the first stays and the other two change places.
    EXPECT_EQ(f.corners[0], 0);
    EXPECT_EQ(f.corners[1], 2);
    EXPECT_EQ(f.corners[2], 1);
    // -1 stands for a face without a texture.
    EXPECT_EQ(f.texture, -1);
    EXPECT_EQ(f.flags, 0);
    for (int i = 0; i < 9; i++) {
        EXPECT_EQ(f.colours[i], 141) << i;
        EXPECT_EQ(f.colours2[i], 141) << i;
    }
    // The file has no skin and no animations, yet one bone and one clip are counted: the clip is
    // the BREATHE of two frames at rest, checked below.
    EXPECT_NE(log.find("hero packs: tri made, 1 triangles, 3 vertices, 1 bones, 1 clips, 0 textures, "),
              std::string::npos)
        << log;
    EXPECT_EQ(anims(), "BREATHE:2");
}

TEST_F(PackMake, TheCardAndTheVoicesReachTheFiles)
{
    std::string log = make(TdHeroPack());
    ASSERT_EQ(made, 1) << log;
    EXPECT_NE(log.find(", its card\n"), std::string::npos) << log;
    // The same pointer, not a copy: the card stays the slot's, which is why free_files() leaves it
    // alone.
    EXPECT_EQ(files.card, PackSlots[0].card);
    EXPECT_EQ(files.card_width, 40);
    EXPECT_EQ(files.card_height, 30);
    EXPECT_EQ(files.card_height2, 30);
    // The name voice, half a second: ceil(11025 / 28) blocks of 16 bytes; the laugh 6615 samples.
    struct Case {
        int32_t code, size;
    } cases[] = {{8, 394 * 16}, {2, 237 * 16}, {3, 0}, {9, 0}};
    for (const Case &c : cases) {
        EXPECT_EQ(files.voices[c.code].size, c.size) << "code " << c.code;
        EXPECT_EQ(files.voices[c.code].data != nullptr, c.size > 0) << "code " << c.code;
        if (c.size) {
            EXPECT_EQ(files.voices[c.code].pitch, 2048) << "code " << c.code;
        }
    }
    // Code 8 is the name voice, kept first in the slot; like the card, it is shared with the slot
    // and not copied.
    EXPECT_EQ(files.voices[8].data, PackSlots[0].voice_data[0]);
}

TEST_F(PackMake, ANameVoiceLongerThanTheAnnouncersPauseIsLogged)
{
    // At 22050 samples a second, 17640 is 0.8 s and 15435 exactly 0.7 s. One sample more than that
    // already warns, so the limit is 0.7 s, a little before the 0.77 s named in the message.
    struct Case {
        int32_t samples;
        bool warned;
    } cases[] = {{17640, true}, {15435, false}, {15436, true}};
    for (const Case &c : cases) {
        TdHeroPack form;
        form.name_samples = c.samples;
        std::string log = make(form);
        char line[200];
        // 15435 and 15436 samples both print as 0.70 s, so the case without a warning looks for
        // the very text that the next one must log.
        std::snprintf(line, sizeof line,
                      "hero packs: blue_fox's name is %.2f s, and the announcer's \"wins!\" comes 0.77 s after it starts\n",
                      c.samples / 22050.0);
        EXPECT_EQ(log.find(line) != std::string::npos, c.warned) << c.samples << log;
    }
}

TEST_F(PackMake, TheCacheIsUsedUnlessADumpFolderIsSet)
{
    // SetUp() turned the cache off; this test needs it on.
    unsetenv("ZIBBOPLOM_HERO_CACHE");
    herocache_reset();
    const std::string cache = std::string(folders_path(FOLDER_DATA)) + "herocache";
    // Cleared first, so that a cache folder found after the making can only come from it.
    std::filesystem::remove_all(cache);
    std::string log = make(TdHeroPack());
    ASSERT_EQ(made, 1) << log;
    EXPECT_NE(listing(cache), "<missing>") << "written";
    // The pack's files are unchanged since the first making, so the second one finds what that one
    // kept.
    EXPECT_NE(make_written().find("hero packs: blue_fox made, from the cache\n"), std::string::npos);
    EXPECT_EQ(files.card_width, 40) << "the card is read on a hit too";
    EXPECT_NE(files.voices[8].data, nullptr) << "and the voices";

    TempFolder dumps;
    ASSERT_TRUE(dumps.make("/tmp/pack_make_dumps."));
    bonus_heroes_dump_to(dumps.path().c_str());
    // Removes what the first half wrote; otherwise the listing below couldn't tell whether the
    // dumping run wrote a file.
    std::filesystem::remove_all(cache);
    log = make_written();
    EXPECT_EQ(log.find("from the cache"), std::string::npos) << log;
    EXPECT_EQ(listing(cache), "<missing>") << "a dump writes no cache file";
    bonus_heroes_dump_to(nullptr);
    // A global count, put back to zero so that this test's dump doesn't carry over into later
    // ones.
    DumpCount = 0;
    std::filesystem::remove_all(cache);
}

// A made model holds at most 32 animations (a frame number has 5 bits for it), so a pack with
// more clips than that keeps the first ones and a BREATHE at rest rather than failing the hero.
TEST_F(PackMake, MoreClipsThanAModelHoldsKeepTheFirstAndBreathe)
{
    GlbWriter w;
    const int p = w.floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");
    // One short movement, two keys 0.1 s apart, shared by all the clips: only their number and
    // names matter here.
    const int times = w.floats({0, 0.1f}, "SCALAR"), moves = w.floats({0, 0, 0, 0, 0.1f, 0}, "VEC3");
    // BREATHE needs one of the 32 places, so at most 31 other clips are kept, C0 to C30. 31 clips
    // fit with the added BREATHE; with 32, C31 has to go. In the case of 40 with a breathe, that
    // clip is number 39, far past the limit, and must still be found and kept.
    struct Case {
        int32_t clips;
        bool breathe; // the pack has a BREATHE clip (its last)
        int32_t anims;
        const char *last; // the last animation before BREATHE
    } cases[] = {{31, false, 32, "C30"}, {32, false, 32, "C30"}, {40, false, 32, "C30"},
                 {40, true, 32, "C30"}, {33, true, 32, "C30"}, {2, true, 2, "C0"}};
    for (const Case &c : cases) {
        std::string anims = "\"animations\":[";
        // The names are written in small letters and expected in capitals below, so the making has
        // to change their case.
        for (int32_t i = 0; i < c.clips; i++)
            anims += std::string(i ? "," : "") + "{\"name\":\"" +
                     (c.breathe && i == c.clips - 1 ? std::string("breathe") : "c" + std::to_string(i)) +
                     "\",\"samplers\":[{\"input\":" + std::to_string(times) + ",\"output\":" + std::to_string(moves) +
                     "}],\"channels\":[{\"sampler\":0,\"target\":{\"node\":0,\"path\":\"translation\"}}]}";
        anims += "]";
        const std::vector<uint8_t> glb = w.glb("\"nodes\":[{\"mesh\":0}],\"meshes\":[{\"primitives\":[{\"attributes\":"
                                               "{\"POSITION\":" + std::to_string(p) + "}}]}]," + anims);
        write("a", "heroes/many/hero.json", R"({"id": "many"})");
        spit_bytes(root + "/a/heroes/many/hero.glb", glb);
        std::string log = make_written();
        ASSERT_EQ(made, 1) << c.clips << log;
        EXPECT_EQ(Work.anim_count, c.anims) << c.clips;
        ASSERT_GT(Work.anim_count, 0);
        const int32_t last = Work.anim_count - 1;
        // When BREATHE is the last animation, the one before it is compared. The (last > 0) keeps
        // the index from falling to -1 if there is only one.
        EXPECT_STREQ(Work.names[last == Work.rest_anim ? last - (last > 0) : last], c.last) << c.clips;
        // The clip's number in the pack, not its place in the model: 39 for a breathe at the end
        // of 40 clips. -1 means no clip, so the figure stands at rest.
        EXPECT_EQ(TheFoot.clip[Work.rest_anim], c.breathe ? c.clips - 1 : -1) << c.clips << ": BREATHE's clip";
        // Exactly one: a pack's own BREATHE must not get an added one beside it.
        int32_t breathe = 0;
        for (int32_t a = 0; a < Work.anim_count; a++)
            breathe += std::strcmp(Work.names[a], "BREATHE") == 0;
        EXPECT_EQ(breathe, 1) << c.clips;
        EXPECT_STREQ(Work.names[Work.rest_anim], "BREATHE") << c.clips;
    }
}

TEST_F(PackMake, FortyPicturesGiveTexturesToTheFirst32)
{
    GlbWriter w;
    const int p = w.floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");
    const int t = w.floats({0, 0, 1, 0, 0, 1}, "VEC2");
    std::string prims, materials, textures, images;
    for (int i = 0; i < 40; i++) {
        // Adding i makes the first pixel different in each picture, so no two of the 40 are alike.
        const uint32_t pixels[4] = {0xFF0000FFu + (uint32_t)i, 0xFF00FF00u, 0xFFFF0000u, 0xFFFFFFFFu};
        const std::vector<uint8_t> png = png_rgba(2, 2, pixels);
        const int v = w.view(png.data(), png.size());
        const std::string c = i ? "," : "";
        // All the primitives share the same corners and texture coordinates. Number i is used the
        // whole way, from primitive to material, texture and image, so a wrong step in that chain
        // shows as a wrong texture number below.
        prims += c + "{\"attributes\":{\"POSITION\":" + std::to_string(p) + ",\"TEXCOORD_0\":" + std::to_string(t) +
                 "},\"material\":" + std::to_string(i) + "}";
        materials += c + "{\"pbrMetallicRoughness\":{\"baseColorTexture\":{\"index\":" + std::to_string(i) + "}}}";
        textures += c + "{\"source\":" + std::to_string(i) + "}";
        images += c + "{\"bufferView\":" + std::to_string(v) + ",\"mimeType\":\"image/png\"}";
    }
    const std::vector<uint8_t> glb = w.glb("\"nodes\":[{\"mesh\":0}],\"meshes\":[{\"primitives\":[" + prims +
                                           "]}],\"materials\":[" + materials + "],\"textures\":[" + textures +
                                           "],\"images\":[" + images + "]");
    write("a", "heroes/pics/hero.json", R"({"id": "pics"})");
    spit_bytes(root + "/a/heroes/pics/hero.glb", glb);
    std::string log = make_written();
    ASSERT_EQ(made, 1) << log;
    // The loaded model is released, but Work.faces still holds the made faces, which the loop
    // below reads.
    ASSERT_EQ(Work.pm.triangle_count, 0) << "freed after the making";
    // Triangle i shows picture i: textures 0..31, the rest untextured.
    for (int i = 0; i < 40; i++)
        EXPECT_EQ(Work.faces[i].texture, i < 32 ? i : -1) << "triangle " << i;
    EXPECT_NE(log.find(" 32 textures, "), std::string::npos) << log;
}

// While an online game lets only some packs be seen, a slot's index counts in that shorter list;
// the cache key must still come from the pack's own files, not those of the pack at the same
// place in the whole list.
TEST_F(PackMake, TheCacheKeyIsThePacksOwnWhileOnlySomePacksAreSeen)
{
    unsetenv("ZIBBOPLOM_HERO_CACHE");
    herocache_reset();
    TdHeroPack first, second;
    // The names fix the order in the whole list, first at 0 and second at 1; the asserts below
    // make sure of it before the numbers are relied on.
    first.id = "aaa_first";
    second.id = "zzz_second";
    second.height = 600;
    ASSERT_TRUE(td_write_hero_pack(folder(first.id).c_str(), first));
    ASSERT_TRUE(td_write_hero_pack(folder(second.id).c_str(), second));
    scan();
    ASSERT_EQ(mods_heroes_all(), 2);
    ASSERT_STREQ(mods_hero_id(1), "zzz_second");
    // Taken while both packs are seen, so 0 and 1 count in the whole list. Once the list is
    // narrowed, the second pack is at 0.
    const uint64_t own = mods_hero_hash(1), other = mods_hero_hash(0);
    ASSERT_NE(own, other);
    // Lets just the second pack be seen: 1 in the whole list, but slot 0 for the scan and
    // make_pack().
    const int32_t only[1] = {1};
    mods_heroes_only(only, 1);
    testing::internal::CaptureStdout();
    pack_heroes_scan();
    made = make_pack(0, &files);
    std::string log = testing::internal::GetCapturedStdout();
    // Lifts the limit before the asserts, since a failed one leaves the test at once and the
    // narrowed list would stay.
    mods_heroes_only(nullptr, -1);
    ASSERT_EQ(made, 1) << log;
    ASSERT_STREQ(PackSlots[0].info.id, "zzz_second");
    char path[1024];
    // The file is looked for under both keys: a key taken by the slot's number from the whole list
    // would be the first pack's, and both checks would fail.
    ASSERT_TRUE(herocache_path(herocache_key(own), path, sizeof path));
    EXPECT_TRUE(folders_exists(path)) << "kept under its own key";
    ASSERT_TRUE(herocache_path(herocache_key(other), path, sizeof path));
    EXPECT_FALSE(folders_exists(path)) << "not under the other pack's";
    std::filesystem::remove_all(std::string(folders_path(FOLDER_DATA)) + "herocache");
}
