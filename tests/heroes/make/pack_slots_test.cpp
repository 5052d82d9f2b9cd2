// Hero-pack slots: scanning the mods' packs into slots, the change hash that keeps an unchanged
// pack, the per-kind move lists, the voice pairs, and taking a slot for a pack named by id.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "heroes/make/bonus_heroes.h"
#include "heroes/make/pack_slots.h"
#include "platform/data/mods_fixture.h"

namespace {

// The slots and HeroDefs are globals that outlive a test, so they are emptied both before and
// after each one. Slot positions count from 0 and hero numbers from 1: PackSlots[0] belongs to
// HeroDefs[1].
class PackSlots_ : public Mods {
protected:
    void SetUp() override
    {
        Mods::SetUp();
        mods_turn_on("a");
        mods_turn_on("b");
        empty_all();
    }
    void TearDown() override
    {
        empty_all();
        Mods::TearDown();
    }
    // Putting pack -1 empties a slot. The output is captured to keep it out of the test log, and
    // as gtest allows one stdout capture at a time, this must not be called while another is open.
    static void empty_all()
    {
        testing::internal::CaptureStdout();
        for (int32_t i = 0; i < PACK_SLOTS; i++)
            slot_put(i, -1);
        testing::internal::GetCapturedStdout();
    }
    // Writing the same id again replaces its hero.json, which is how the tests change a pack
    // between two scans.
    void pack(const std::string &id, const std::string &json, const std::string &mod = "a")
    {
        write(mod, "heroes/" + id + "/hero.json", json);
    }
    // The fixture's own scan runs first and outside the capture, so the returned text holds just
    // what the hero-pack scan printed.
    std::string scan_packs()
    {
        scan();
        testing::internal::CaptureStdout();
        pack_heroes_scan();
        return testing::internal::GetCapturedStdout();
    }
};

// Writes a move list as "move/clip" words, with "/1" added for a row marked "loop" and "/2" for
// "once". The list ends at a row with a null move, and a kind without a list gives an empty
// string.
std::string moves_of(const HeroKindDef &k)
{
    std::string s;
    for (const HeroMove *m = k.moves; m && m->move; m++)
        s += std::string(s.empty() ? "" : " ") + m->move + "/" + m->clip + (m->loop ? "/" + std::to_string(m->loop) : "");
    return s;
}

} // namespace

TEST(PackSlotHash, FnvOverModIdJsonAndTheStartOfTheModel)
{
    EXPECT_EQ(slot_change_hash("m", "i", nullptr, 0, nullptr, 0), 0xeb938fe9u) << "FNV-1a 32 of \"m\\0i\\0\"";
    EXPECT_EQ(slot_change_hash("m", "i", (const uint8_t *)"{}", 2, (const uint8_t *)"abc", 3), 0x3c359836u)
        << "then hero.json, hero.glb's size as 8 bytes and its bytes";
    // The model is longer than 64 KiB (65536 bytes), so that some of its bytes lie outside the
    // part that is hashed.
    std::vector<uint8_t> glb(70000, 7), json(100, 1);
    const uint32_t base = slot_change_hash("mod", "id", json.data(), json.size(), glb.data(), glb.size());
    struct Case {
        const char *what;
        size_t json_at, glb_at; // the byte changed, or SIZE_MAX
        size_t glb_size;
        bool changes;
    } cases[] = {
        {"one byte of hero.json", 50, SIZE_MAX, 70000, true},
        {"the first byte of hero.glb", SIZE_MAX, 0, 70000, true},
        {"the last byte of hero.glb's first 64 KiB", SIZE_MAX, 65535, 70000, true},
        {"the first byte past 64 KiB", SIZE_MAX, 65536, 70000, false},
        {"hero.glb's size", SIZE_MAX, SIZE_MAX, 69999, true},
    };
    for (const Case &c : cases) {
        std::vector<uint8_t> j = json, g = glb;
        if (c.json_at != SIZE_MAX)
            j[c.json_at] ^= 1;
        if (c.glb_at != SIZE_MAX)
            g[c.glb_at] ^= 1;
        // The size passed may differ from the buffer's: the last case claims 69999 bytes of an
        // unchanged 70000, so the size alone must alter the hash.
        EXPECT_EQ(slot_change_hash("mod", "id", j.data(), j.size(), g.data(), c.glb_size) != base, c.changes) << c.what;
    }
}

TEST_F(PackSlots_, AScanFillsSlotsInOrderAndASecondChangesNothing)
{
    // The fox comes first because its mod does, though "cat" sorts before "fox". The cat has no
    // name, so its id in capitals serves.
    pack("fox", R"({"id": "whatever", "name": "Red Fox"})");
    pack("cat", R"({"id": "cat"})", "b");
    std::string log = scan_packs();
    EXPECT_EQ(log, "hero packs: fox (RED FOX), in a, in slot 1\nhero packs: cat (CAT), in b, in slot 2\n");
    ASSERT_NE(HeroDefs[1], nullptr);
    EXPECT_STREQ(HeroDefs[1]->id, "fox") << "the folder's name wins over hero.json's id";
    EXPECT_EQ(HeroDefs[1]->make, PackMakes[0]);
    EXPECT_EQ(pack_heroes_index(1), 0);
    EXPECT_EQ(pack_heroes_index(2), 1);
    EXPECT_EQ(pack_heroes_index(3), -1);
    EXPECT_EQ(pack_heroes_count(), 2);
    const HeroDef *first = HeroDefs[1];
    const uint32_t hash = PackSlots[0].hash;
    // An empty log is the real proof that the slot was not filled again, since a refill prints its
    // line even when the pack lands in the same place.
    EXPECT_EQ(scan_packs(), "") << "nothing changed, nothing logged";
    EXPECT_EQ(HeroDefs[1], first);
    EXPECT_EQ(PackSlots[0].hash, hash);
    // A changed hero.json fills its slot again; the other stays.
    pack("cat", R"({"id": "cat", "height": 700})", "b");
    EXPECT_EQ(scan_packs(), "hero packs: cat (CAT), in b, in slot 2\n");
    EXPECT_EQ(PackSlots[1].info.height, 700);
    // A pack gone empties its slot.
    std::filesystem::remove_all(root + "/b");
    EXPECT_EQ(scan_packs(), "");
    EXPECT_EQ(HeroDefs[2], nullptr);
    EXPECT_EQ(PackSlots[1].hash, 0u);
    EXPECT_EQ(PackSlots[1].index, -1);
}

TEST_F(PackSlots_, PacksThatCantBeReadAreLoggedAtEveryScan)
{
    pack("empty", "{}");
    // The name alone is 256 KiB long, which puts the file over the size that is read; such a file
    // is reported as if it were absent.
    pack("huge", R"({"id": "huge", "name": ")" + std::string(262144, 'x') + R"("})");
    const std::string want = "hero packs: empty, in a: ITS HERO.JSON HAS NO ID\nhero packs: huge, in a: NO HERO.JSON\n";
    EXPECT_EQ(scan_packs(), want);
    EXPECT_EQ(HeroDefs[1], nullptr);
    EXPECT_EQ(HeroDefs[2], nullptr);
    // Index -1 beside a hash that isn't 0 marks a failed slot. The second scan meets the same hash
    // and still tries again, so an equal hash alone doesn't count as unchanged.
    EXPECT_EQ(PackSlots[0].index, -1);
    EXPECT_NE(PackSlots[0].hash, 0u) << "a failed slot keeps its hash";
    EXPECT_EQ(scan_packs(), want) << "and is tried again";
}

TEST_F(PackSlots_, OnFootMovesThatFollowTheTemplateAreLeftOut)
{
    // Five rows: a clip with the move's own name, a second clip for the same move, a name
    // differing just in case, a looping row and one played once. Where the foot follows a
    // template, HIT to OUCH and WIN to Cheer drop out; the pogo list keeps all five.
    const std::string stands =
        R"("stands": [["HIT", "HIT"], ["HIT", "OUCH"], ["SKATE", "skate"], ["RUN", "RUN", "loop"], ["WIN", "Cheer", "once"]])";
    struct Case {
        const char *what;
        std::string json;
        const char *foot, *pogo;
    } cases[] = {
        {"template 2 has a map on foot", R"({"id": "a", "template": 2, "kinds": {"foot": {)" + stands +
                                             "}, \"pogo\": {" + stands + "}}}",
         "HIT/HIT SKATE/skate RUN/RUN/1", "HIT/HIT HIT/OUCH SKATE/skate RUN/RUN/1 WIN/Cheer/2"},
        {"no template named", R"({"id": "a", "kinds": {"foot": {)" + stands + "}}}",
         "HIT/HIT HIT/OUCH SKATE/skate RUN/RUN/1 WIN/Cheer/2", ""},
        {"the pack's own skeleton on foot", R"({"id": "a", "template": 2, "kinds": {"foot": {"template": "own", )" +
                                                stands + "}}}",
         "HIT/HIT HIT/OUCH SKATE/skate RUN/RUN/1 WIN/Cheer/2", ""},
        {"hero 1 named for the foot only", R"({"id": "a", "kinds": {"foot": {"template": 1, )" + stands + "}}}",
         "HIT/HIT SKATE/skate RUN/RUN/1", ""},
    };
    for (const Case &c : cases) {
        // Each case rewrites the same pack, so its changed hash refills slot 1, and an empty pogo
        // list also shows that nothing lingers from the case before.
        pack("a", c.json);
        scan_packs();
        ASSERT_NE(HeroDefs[1], nullptr) << c.what;
        EXPECT_EQ(moves_of(HeroDefs[1]->kinds[KIND_FOOT]), c.foot) << c.what;
        EXPECT_EQ(moves_of(HeroDefs[1]->kinds[KIND_POGO]), c.pogo) << c.what;
    }
}

TEST_F(PackSlots_, KindsTakeTheirBehaviourLooksAndFallback)
{
    // A kind's own "template" sets both behaviour and looks, so the tank gets 5 and 5. "like" sets
    // behaviour alone: the race kind behaves as 7 but keeps looks 3 from the pack's template.
    // Without any template, as for the pogo of pack b, behaviour is 0 and looks are 1.
    pack("a", R"({"id": "a", "template": 3, "prefer": 6, "kinds": {"tank": {"template": 5},
                 "race": {"like": 7, "otherwise": "SPIN", "keep_lift": 100, "subframes": 3}}})");
    pack("b", R"({"id": "b", "kinds": {"tank": {"template": 5}}})");
    scan_packs();
    ASSERT_NE(HeroDefs[1], nullptr);
    ASSERT_NE(HeroDefs[2], nullptr);
    struct Case {
        int32_t hero, kind, like, looks;
        const char *fallback;
    } cases[] = {
        {1, KIND_POGO, 3, 3, "BREATHE"}, {1, KIND_TANK, 5, 5, "BREATHE"}, {1, KIND_RACE, 7, 3, "SPIN"},
        {2, KIND_POGO, 0, 1, "BREATHE"}, {2, KIND_TANK, 5, 5, "BREATHE"},
    };
    for (const Case &c : cases) {
        const HeroKindDef &k = HeroDefs[c.hero]->kinds[c.kind];
        EXPECT_EQ(k.like, c.like) << "hero " << c.hero << " kind " << c.kind;
        EXPECT_EQ(k.looks, c.looks) << "hero " << c.hero << " kind " << c.kind;
        EXPECT_STREQ(k.fallback, c.fallback) << "hero " << c.hero << " kind " << c.kind;
    }
    EXPECT_EQ(HeroDefs[1]->prefer, 6);
    EXPECT_EQ(HeroDefs[1]->kinds[KIND_RACE].keep_lift, 100);
    EXPECT_EQ(HeroDefs[1]->kinds[KIND_RACE].subframes, 3);
    // Values given for the race kind stay with it: the pogo kind has the default 4096.
    EXPECT_EQ(HeroDefs[1]->kinds[KIND_POGO].keep_lift, 4096);
    EXPECT_STREQ(HeroDefs[1]->face, "BREATHE");
}

TEST_F(PackSlots_, VoicePairsFollowTheWordsAndTheVoiceFiles)
{
    // Offset 7's whistle has no voice file here, so it ends as the game's own (1), just as the
    // fire of offset 12 does.
    pack("a", R"({"id": "a", "voices": {"0": "none", "3": "name", "7": "whistle", "12": "fire"}})");
    write("a", "heroes/a/voice_name.wav", "any bytes: only being there counts here");
    write("a", "heroes/a/voice_laugh.wav", "x");
    scan_packs();
    ASSERT_NE(HeroDefs[1], nullptr);
    // Offset 0 "none": no pair. 1, 6 and 24 default to the laugh (there: code 2); 3 names the
    // name voice (there: 8); 12 names fire, not there: the game's own (1); every other offset,
    // with or without a default voice that isn't there, is the game's own.
    std::vector<std::pair<int32_t, int32_t>> want;
    for (int32_t o = 1; o < 26; o++)
        want.push_back({o, o == 1 || o == 6 || o == 24 ? 2 : o == 3 ? 8 : 1});
    // The list closes with a pair of offset -1, which the walk below also collects, making 26
    // pairs in all.
    want.push_back({-1, 0});
    std::vector<std::pair<int32_t, int32_t>> got;
    for (const VoicePair *p = HeroDefs[1]->voices; p; p++) {
        got.push_back({p->offset, p->code});
        // The size limit ends the walk if the closing pair is not found.
        if (p->offset < 0 || got.size() > 30)
            break;
    }
    EXPECT_EQ(got, want);
    EXPECT_EQ(PackSlots[0].voice_present[0], 1);
    EXPECT_EQ(PackSlots[0].voice_present[1], 1);
    EXPECT_EQ(PackSlots[0].voice_present[7], 0);
}

TEST_F(PackSlots_, TakingASlotForAPackNamedById)
{
    // One pack more than there are slots. Packs are ordered by folder name as text (p0, p1, p10,
    // p11, p12), so pack 4 is p12.
    for (int i = 0; i < 51; i++)
        pack("p" + std::to_string(i), "{\"id\": \"x\"}");
    scan_packs();
    EXPECT_EQ(pack_heroes_count(), 50);
    for (int32_t n = 1; n <= 50; n++)
        ASSERT_NE(HeroDefs[n], nullptr) << n;
    testing::internal::CaptureStdout();
    // The answer is a hero number, from 1, or 0 for none: pack 7 already sits in slot 8. Asking
    // for a pack index outside the counted 50 is refused without a log line.
    EXPECT_EQ(pack_heroes_take(50, nullptr, 0), 0) << "the 51st pack";
    EXPECT_EQ(pack_heroes_take(-1, nullptr, 0), 0);
    EXPECT_EQ(pack_heroes_take(7, nullptr, 0), 8) << "a pack in a slot already";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    // Slot 5 now holds pack 7 as well, so pack 4 has none.
    testing::internal::CaptureStdout();
    // Position 4 is hero 5. Pack 7 is now published twice, which leaves pack 4 without a slot
    // while none is empty.
    slot_put(4, 7);
    std::vector<int32_t> all;
    for (int32_t n = 1; n <= 50; n++)
        all.push_back(n);
    EXPECT_EQ(pack_heroes_take(4, all.data(), 50), 0);
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("hero packs: no slot for p12: all 50 are wanted\n"), std::string::npos) << log;
    // With hero 50 unwanted, its slot is reused.
    testing::internal::CaptureStdout();
    // Passing a count of 49 leaves hero 50 off the wanted list, so its slot is the one that may be
    // overwritten, and its former pack loses its place.
    const int32_t got = pack_heroes_take(4, all.data(), 49);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(got, 50);
    EXPECT_EQ(pack_heroes_index(50), 4);
    // An empty unwanted slot goes before a published one.
    testing::internal::CaptureStdout();
    slot_put(9, -1);
    slot_put(4, -1);
    // Heroes 1 to 3 are wanted. Hero 4 is unwanted but published, while 5 and 10 are empty, so
    // pack 9 gets 5: the first empty slot, not its former slot 10.
    EXPECT_EQ(pack_heroes_take(9, all.data(), 3), 5);
    testing::internal::GetCapturedStdout();
}
