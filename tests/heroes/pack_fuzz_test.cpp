// A fuzz pass over the hero.json reader: a full pack description is cut,
// mutated from a fixed list of seeds and grown into hostile shapes, and every
// result must be a clean refusal with one of the reader's lines or a record
// whose every field is inside its limits. Texts sit in heap blocks of exactly
// their size, so the sanitizer build catches any read outside them.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "heroes/read/pack_info.h"

namespace {

// The text ends on the closing brace with no newline after it, so that every shorter cut of it
// leaves the outer object open. It uses every kind of value the checks below look at: stands,
// adjusts, voices, an escape and numbers with a sign or a fraction.
const char Seed[] = R"({
  "format": 1, "id": "blue_fox", "name": "Blue Fox", "prefer": "pemi", "template": 3,
  "height": 640.5, "face": "WIN", "face_turn": -15, "face_head": 0.4,
  "kinds": {
    "foot": {"stands": [["BREATHE", "idle"], ["RUN", "run", "loop"], ["WIN", "cheer+wave", "once"]],
             "keep_lift": 2048, "like": 2, "template": "own", "fit": false, "subframes": 2,
             "otherwise": "BREATHE"},
    "tank": {"stands": [["HIT", "ouch"]], "template": "wolm"},
    "warp": {"subframes": 4}
  },
  "adjust": [
    {"kind": "foot", "move": "RUN", "bone": "Arm.L", "at": 3, "until": 9, "spread": 2,
     "ease": "bounce", "blend": true, "turn": [10, -20, 30], "reach": [1, 2, 3], "scale": [1.5, 1, 0.5]},
    {"kind": "tank", "move": "*", "bone": "head", "turn": [0, 90]}
  ],
  "voices": {"0": "name", "3": "yelp", "7": "\u0041", "12": "none", "25": "fire"}
})";

// A refusal has to match one of these as a whole. An empty error text matches none, so a refusal
// that writes no line fails too.
const char *const Lines[] = {"ITS HERO.JSON ISN'T JSON", "ITS HERO.JSON IS FOR A NEWER GAME",
                             "ITS HERO.JSON HAS NO ID"};

// Looks for the closing zero inside the field alone. It has to hold before a field is walked or
// printed as a string, or the test itself would read past the array.
bool Ended(const char *s, size_t size)
{
    return memchr(s, 0, size) != nullptr;
}

// Small generator with a fixed sequence per seed (xorshift32).
struct Dice {
    // Must not start at 0: every shift and xor of 0 gives 0 again, so the sequence would never
    // leave it.
    uint32_t s;
    uint32_t next()
    {
        // From a state of 1 the three steps give 0x2001, 0x2001 again and 0x42021, so the first
        // number drawn is 270369.
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    // An empty range gives 0 without drawing a number.
    size_t below(size_t n) { return n ? next() % n : 0; }
};

// Checks ranges only, as a mutated text has no expected values. ASSERT leaves this function at
// once but not its callers, so it stands where later lines would read out of bounds, and EXPECT
// elsewhere.
void CheckRecord(const HeroPackInfo &h)
{
    ASSERT_TRUE(Ended(h.id, sizeof h.id));
    ASSERT_TRUE(Ended(h.name, sizeof h.name));
    ASSERT_TRUE(Ended(h.face, sizeof h.face));
    EXPECT_NE(h.id[0], 0);
    EXPECT_NE(h.face[0], 0);
    // The reader turns names into capitals. Bytes outside ASCII pass, whether char is signed or
    // not.
    for (const char *c = h.name; *c; c++)
        EXPECT_FALSE(*c >= 'a' && *c <= 'z') << h.name;
    EXPECT_EQ(h.format, 1);
    EXPECT_TRUE(h.prefer >= 1 && h.prefer <= 8) << h.prefer;
    EXPECT_TRUE(h.template_hero >= 1 && h.template_hero <= 8) << h.template_hero;
    EXPECT_TRUE(h.has_template == 0 || h.has_template == 1);
    // Written as a range inside EXPECT_TRUE so that a NaN fails as well, since it compares false
    // with both ends.
    EXPECT_TRUE(h.height >= 200 && h.height <= 900) << h.height;
    EXPECT_TRUE(h.face_head == 0 || (h.face_head > 0.05f && h.face_head <= 1)) << h.face_head;
    for (const PackKindInfo &k : h.kinds) {
        EXPECT_TRUE(k.stand_count >= 0 && k.stand_count <= PACK_STANDS);
        // The count is bounded a second time because the EXPECT above doesn't stop a bad one from
        // running past the array.
        for (int i = 0; i < k.stand_count && i < PACK_STANDS; i++) {
            EXPECT_TRUE(Ended(k.stands[i].move, sizeof k.stands[i].move));
            EXPECT_TRUE(Ended(k.stands[i].clip, sizeof k.stands[i].clip));
            EXPECT_TRUE(k.stands[i].loop >= 0 && k.stands[i].loop <= 2);
        }
        EXPECT_TRUE(Ended(k.otherwise, sizeof k.otherwise));
        EXPECT_TRUE(k.keep_lift >= 0 && k.keep_lift <= 4096);
        EXPECT_TRUE(k.like >= 0 && k.like <= 8);
        EXPECT_TRUE(k.subframes >= 1 && k.subframes <= 4);
        EXPECT_TRUE(k.template_hero >= -1 && k.template_hero <= 8);
        EXPECT_TRUE(k.no_fit == 0 || k.no_fit == 1);
    }
    for (int32_t v : h.voices)
        EXPECT_TRUE(v >= -1 && v <= 9) << v;
    ASSERT_TRUE(h.adjust_count >= 0 && h.adjust_count <= PACK_ADJUSTS);
    for (int i = 0; i < h.adjust_count; i++) {
        const PackAdjust &a = h.adjusts[i];
        EXPECT_TRUE(a.kind >= 0 && a.kind < PACK_KINDS);
        EXPECT_TRUE(Ended(a.move, sizeof a.move) && Ended(a.bone, sizeof a.bone));
        EXPECT_TRUE(a.at >= -1);
        // An end above 100000 is let through only when it equals the start, as the start itself
        // has no upper limit here.
        EXPECT_TRUE(a.until >= a.at && (a.until <= 100000 || a.until == a.at));
        EXPECT_TRUE(a.spread >= 0 && a.spread <= 200);
        EXPECT_TRUE(a.ease >= 0 && a.ease < PACK_EASES);
        EXPECT_TRUE(a.blend == 0 || a.blend == 1);
        for (int x = 0; x < 3; x++) {
            EXPECT_TRUE(a.turn[x] >= -360 && a.turn[x] <= 360);
            EXPECT_TRUE(a.reach[x] >= -1000 && a.reach[x] <= 1000);
            EXPECT_TRUE(a.scale[x] >= -1 && a.scale[x] <= 9);
        }
    }
}

// Reads one text from an exact heap block; returns 1, or 0 with the line checked.
int ReadOne(const std::string &text, HeroPackInfo *info)
{
    // A std::string keeps a zero after its text, which would hide a read one byte too far. The
    // copy ends with the last byte of the text.
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[text.size() ? text.size() : 1]);
    memcpy(bytes.get(), text.data(), text.size());
    char error[40] = "";
    int ok = pack_info_read(bytes.get(), text.size(), info, error, sizeof error);
    EXPECT_TRUE(ok == 0 || ok == 1);
    if (ok) {
        CheckRecord(*info);
    } else {
        bool known = false;
        for (const char *line : Lines)
            known = known || !strcmp(error, line);
        EXPECT_TRUE(known) << error;
    }
    // The second reader gets the same bytes even when the first refused them, with room for 4
    // adjusts and no place for an error line. It may answer -1, but never more than the room it
    // was given.
    PackAdjust adjusts[4];
    int count = pack_adjusts_read(bytes.get(), text.size(), adjusts, 4, nullptr, 0);
    EXPECT_TRUE(count >= -1 && count <= 4) << count;
    return ok;
}

// One record serves all reads of a test and isn't cleared between them, so each accepted text is
// read over what the texts before it left behind.
struct Fuzz : testing::Test {
    std::unique_ptr<HeroPackInfo> info{new HeroPackInfo};
};

TEST_F(Fuzz, TheSeedReads)
{
    ASSERT_EQ(ReadOne(Seed, info.get()), 1);
    EXPECT_STREQ(info->name, "BLUE FOX");
    EXPECT_EQ(info->kinds[KIND_FOOT].stand_count, 3);
    EXPECT_EQ(info->adjust_count, 2);
    EXPECT_EQ(info->voices[7], 1);
}

// Runs from the empty text to the one that lacks just the last brace. The error text starts empty
// at each cut, so the line compared comes from that read.
TEST_F(Fuzz, EveryCutIsRefused)
{
    const std::string seed = Seed;
    for (size_t n = 0; n < seed.size(); n++) {
        char error[40] = "";
        std::unique_ptr<uint8_t[]> bytes(new uint8_t[n ? n : 1]);
        memcpy(bytes.get(), seed.data(), n);
        ASSERT_EQ(pack_info_read(bytes.get(), n, info.get(), error, sizeof error), 0) << "cut at " << n;
        ASSERT_STREQ(error, "ITS HERO.JSON ISN'T JSON") << "cut at " << n;
    }
}

TEST_F(Fuzz, Mutations)
{
    // Holds a zero byte in the middle, so its length is taken with sizeof less the terminator;
    // strlen would stop early and lose the last four bytes.
    static const char Bytes[] = "{}[]\":,\\ -+.eE019tfnu\x00\x7F\x80\xC3\xFF";
    const std::string seed = Seed;
    const uint32_t seeds[] = {1, 2, 3, 0x1234, 0xBEEF, 0xC0FFEE, 77, 4242, 90001, 0xDEADBEEF, 31337, 5};
    int accepted = 0, total = 0;
    for (uint32_t s : seeds) {
        Dice dice{s};
        for (int round = 0; round < 400; round++) {
            std::string t = seed;
            // One to four edits. Seed 1 draws 270369 first, which leaves 1 when divided by 4, so
            // its first text gets 2.
            int edits = 1 + (int)dice.below(4);
            // An edit can cut the text down to nothing, and the next one would then have no byte
            // to index.
            for (int e = 0; e < edits && !t.empty(); e++) {
                size_t at = dice.below(t.size());
                switch (dice.below(7)) {
                case 0: t[at] = (char)dice.next(); break;
                case 1: t[at] = Bytes[dice.below(sizeof Bytes - 1)]; break;
                case 2: t.insert(at, 1, Bytes[dice.below(sizeof Bytes - 1)]); break;
                case 3: t.erase(at, 1 + dice.below(16)); break;
                case 4: t.insert(at, t.substr(dice.below(t.size()), dice.below(64))); break;
                case 5: t.resize(at); break;
                default: t.insert(at, std::string(1 + dice.below(80), "9[{\"e"[dice.below(5)])); break;
                }
            }
            accepted += ReadOne(t, info.get());
            total++;
            // Also sees failures raised inside ReadOne and CheckRecord. Stopping here names the
            // seed, the round and the text that caused them, before later rounds bury it.
            if (HasFailure())
                FAIL() << "seed " << s << " round " << round << ": " << t;
        }
    }
    // The pass is only worth its time when it reaches both outcomes often.
    EXPECT_GT(accepted, total / 20);
    // 12 seeds of 400 rounds make 4800 texts, so between 241 and 4559 of them have to be accepted.
    EXPECT_LT(accepted, total - total / 20);
}

TEST_F(Fuzz, HostileShapes)
{
    // An accepted shape must also pass CheckRecord: 1e99999 is more than a double holds, yet the
    // height has to come out within 200 to 900. Texts with zero bytes give their length, 26 and
    // 12, because a string built from a plain literal would end at the first zero.
    struct Case {
        const char *what;
        std::string text;
        int ok;
    } cases[] = {
        {"a deep nest", std::string(1 << 20, '['), 0},
        {"deep objects", [] { std::string s; for (int i = 0; i < 100000; i++) s += "{\"a\":"; return s; }(), 0},
        {"a huge string", "{\"id\": \"" + std::string(PACK_JSON_LIMIT, 'x') + "\"}", 1},
        {"a huge number run", "{\"id\": \"x\", \"height\": " + std::string(100000, '9') + "}", 0},
        {"huge numbers", "{\"id\": \"x\", \"height\": 1e99999, \"prefer\": -1e99999, \"face_turn\": 1e300,"
                         "\"kinds\": {\"foot\": {\"keep_lift\": 1e308, \"subframes\": -1e308}},"
                         "\"adjust\": [{\"kind\": \"foot\", \"move\": \"m\", \"bone\": \"b\", \"at\": 1e300,"
                         "\"until\": -1e300, \"spread\": 1e300, \"turn\": [1e300, -1e300, 0]}]}", 1},
        {"many members", "{\"id\": \"x\"" + [] { std::string s; for (int i = 0; i < 20000; i++) s += ",\"k\":[]"; return s; }() + "}", 1},
        {"zero bytes", std::string("{\"id\": \"x\0y\", \"name\": \"\0\"}", 26), 1},
        {"a zero byte outside strings", std::string("{\"id\": \"x\"\0}", 12), 0},
        {"not UTF-8", "{\"id\": \"\xFF\xFE\xC0\x80\", \"name\": \"\xED\xA0\x80\"}", 1},
        {"a cut escape", "{\"id\": \"x\\", 0},
        {"a cut u escape", "{\"id\": \"x\\u00", 0},
        {"wrong types everywhere", "{\"id\": \"x\", \"kinds\": {\"foot\": {\"stands\": {\"a\": 1}}, \"tank\": \"x\"},"
                                   "\"adjust\": [null, true, 1, \"s\", [], {}], \"voices\": {\"1\": []}}", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadOne(c.text, info.get()), c.ok);
    }
    // Looks at the record left by the last case, whose voice 1 is a list instead of a name, so
    // that case has to stay last.
    EXPECT_EQ(info->voices[1], -1);
}

} // namespace
