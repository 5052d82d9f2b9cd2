// Reading hero.json: every setting's default, clamp and wrong type, and the
// three refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "heroes/read/pack_info.h"
#include "heroes/read/pack_json.h"

namespace {

// One run of the reader. ok starts at -1, which is neither of the reader's answers (0 refused, 1
// accepted), and error starts with a marker word, so a test can tell an untouched buffer from a
// written one. The info sits on the heap because it holds the stand lists of each kind and up to
// 1024 adjustments, which is a lot for a stack frame.
struct Read {
    std::unique_ptr<HeroPackInfo> info{new HeroPackInfo};
    int32_t ok = -1;
    char error[64] = "untouched";
};

// Reads the text from a heap block of exactly its size (no closing zero).
void ReadText(const std::string &s, Read &r)
{
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[s.size() + 1]);
    memcpy(bytes.get(), s.data(), s.size());
    // With non-zero bytes everywhere, a count or flag the reader forgot to set can't look like a
    // zero default by luck.
    memset(r.info.get(), 0x5A, sizeof *r.info); // the reader must zero it
    r.ok = pack_info_read(bytes.get(), s.size(), r.info.get(), r.error, sizeof r.error);
}

// Builds a hero.json text that has the id x and then the given raw members, without their braces.
// The members go in unchecked, so a case can also pass broken JSON: "height": 3, with its trailing
// comma becomes {"id": "x", "height": 3,}.
std::string Hero(const std::string &members)
{
    return "{\"id\": \"x\"" + (members.empty() ? "" : ", " + members) + "}";
}

using Check = void (*)(const HeroPackInfo &);

// One text and what must come of it. The check may be set beside an error too: the reader goes on
// filling the info when only the id is missing, and the case "no id" looks at the name it left
// there.
struct Case {
    const char *what;
    std::string text;
    const char *error; // null: accepted
    Check check;
};

// What a file with nothing but the id x must give. It also serves as the check for texts whose
// settings must all be ignored, such as wrong types or unknown keys, so a changed default has to
// be changed here once for all of them.
void Defaults(const HeroPackInfo &h)
{
    EXPECT_STREQ(h.id, "x");
    // Without a name the id stands in for it, with its letters raised: x gives X.
    EXPECT_STREQ(h.name, "X");
    EXPECT_EQ(h.format, 1);
    EXPECT_EQ(h.prefer, 1);
    EXPECT_EQ(h.template_hero, 1);
    // template_hero is 1 both by default and when the file asks for hero 1, so only has_template
    // tells the two apart.
    EXPECT_EQ(h.has_template, 0);
    EXPECT_EQ(h.height, 600);
    EXPECT_STREQ(h.face, "BREATHE");
    EXPECT_EQ(h.face_turn, 0.0f);
    EXPECT_EQ(h.face_head, 0.0f);
    for (int k = 0; k < PACK_KINDS; k++) {
        const PackKindInfo &kind = h.kinds[k];
        // 4096 is the default and the upper limit at once; the kind clamps below bring 5000 down
        // to it.
        EXPECT_EQ(kind.keep_lift, 4096) << "kind " << k;
        EXPECT_EQ(kind.subframes, 1) << "kind " << k;
        EXPECT_EQ(kind.stand_count, 0) << "kind " << k;
        EXPECT_EQ(kind.like, 0) << "kind " << k;
        EXPECT_EQ(kind.template_hero, 0) << "kind " << k;
        EXPECT_EQ(kind.no_fit, 0) << "kind " << k;
        EXPECT_STREQ(kind.otherwise, "") << "kind " << k;
    }
    // Unset is -1 and not 0, because 0 is a value a file can choose: the voice "NONE" reads as 0.
    for (int v = 0; v < PACK_VOICE_OFFSETS; v++)
        EXPECT_EQ(h.voices[v], -1) << "offset " << v;
    EXPECT_EQ(h.adjust_count, 0);
}

// The refusals, compared letter for letter. NotJson is 24 characters long, and the sizes in the
// ErrorBuffer test are built around that length.
const char *const NotJson = "ITS HERO.JSON ISN'T JSON";
const char *const Newer = "ITS HERO.JSON IS FOR A NEWER GAME";
const char *const NoId = "ITS HERO.JSON HAS NO ID";

// Joins count copies of the item with commas and adds no brackets, so callers can put more items
// before or after it in the same list.
std::string Many(int count, const std::string &item)
{
    std::string s;
    for (int i = 0; i < count; i++)
        s += (i ? "," : "") + item;
    return s;
}

// Settings at the root of the file. Numbers are rounded before they are judged: height 450.5 gives
// 451, format 1.4 counts as 1 and passes, and prefer 8.6 becomes 9, which is no hero, so it falls
// back to 1. Height is clamped to 200..900, and 1e400, too large for a double, still ends at a
// limit. Reading stops after the root value, so trailing text does no harm. 32 arrays inside the
// root object are accepted and 40 are refused.
const Case RootCases[] = {
    {"only an id", "{\"id\":\"x\"}", nullptr, Defaults},
    {"byte order mark", "\xEF\xBB\xBF{\"id\":\"x\"}", nullptr, Defaults},
    {"trailing text", "{\"id\":\"x\"} and then ] anything {", nullptr, Defaults},
    {"wrong types fall back", Hero("\"name\": 5, \"prefer\": [], \"template\": {}, \"height\": \"300\","
                                   "\"face\": 1, \"face_turn\": \"9\", \"face_head\": true, \"kinds\": [],"
                                   "\"adjust\": {}, \"voices\": [\"yelp\"], \"format\": \"2\""),
     nullptr, Defaults},
    {"height 100", Hero("\"height\": 100"), nullptr, [](const HeroPackInfo &h) { EXPECT_EQ(h.height, 200); }},
    {"height 1000", Hero("\"height\": 1000"), nullptr, [](const HeroPackInfo &h) { EXPECT_EQ(h.height, 900); }},
    {"height 1e300", Hero("\"height\": 1e300"), nullptr, [](const HeroPackInfo &h) { EXPECT_EQ(h.height, 900); }},
    {"height -1e400", Hero("\"height\": -1e400"), nullptr, [](const HeroPackInfo &h) { EXPECT_EQ(h.height, 200); }},
    {"height 450.5", Hero("\"height\": 450.5"), nullptr, [](const HeroPackInfo &h) { EXPECT_EQ(h.height, 451); }},
    {"height 450.49", Hero("\"height\": 450.49"), nullptr, [](const HeroPackInfo &h) { EXPECT_EQ(h.height, 450); }},
    {"prefer 9", Hero("\"prefer\": 9"), nullptr, [](const HeroPackInfo &h) { EXPECT_EQ(h.prefer, 1); }},
    {"prefer -1", Hero("\"prefer\": -1"), nullptr, [](const HeroPackInfo &h) { EXPECT_EQ(h.prefer, 1); }},
    {"prefer 0", Hero("\"prefer\": 0"), nullptr, [](const HeroPackInfo &h) { EXPECT_EQ(h.prefer, 1); }},
    {"prefer nobody", Hero("\"prefer\": \"nobody\""), nullptr, [](const HeroPackInfo &h) { EXPECT_EQ(h.prefer, 1); }},
    {"prefer 2.4", Hero("\"prefer\": 2.4"), nullptr, [](const HeroPackInfo &h) { EXPECT_EQ(h.prefer, 2); }},
    {"prefer 8.6", Hero("\"prefer\": 8.6"), nullptr, [](const HeroPackInfo &h) { EXPECT_EQ(h.prefer, 1); }},
    {"prefer PEMI", Hero("\"prefer\": \"PEMI\""), nullptr, [](const HeroPackInfo &h) { EXPECT_EQ(h.prefer, 2); }},
    {"prefer Temba", Hero("\"prefer\": \"Temba\""), nullptr, [](const HeroPackInfo &h) { EXPECT_EQ(h.prefer, 8); }},
    {"template osko", Hero("\"template\": \"osko\""), nullptr,
     [](const HeroPackInfo &h) {
         // Heroes can be given by name as well as by number; osko is hero 4.
         EXPECT_EQ(h.template_hero, 4);
         EXPECT_EQ(h.has_template, 1);
     }},
    {"template 0", Hero("\"template\": 0"), nullptr,
     [](const HeroPackInfo &h) {
         // 0 is no hero's number, so the setting counts as not given and has_template stays 0.
         EXPECT_EQ(h.template_hero, 1);
         EXPECT_EQ(h.has_template, 0);
     }},
    {"template 1 named", Hero("\"template\": 1"), nullptr,
     [](const HeroPackInfo &h) {
         EXPECT_EQ(h.template_hero, 1);
         EXPECT_EQ(h.has_template, 1);
     }},
    {"format 2", Hero("\"format\": 2"), Newer, nullptr},
    {"format 0", Hero("\"format\": 0"), Newer, nullptr},
    {"format 1e400", Hero("\"format\": 1e400"), Newer, nullptr},
    {"format 1.4", Hero("\"format\": 1.4"), nullptr, Defaults},
    {"format as a string", Hero("\"format\": \"2\""), nullptr, Defaults},
    {"format before the id is checked", "{\"format\": 3}", Newer, nullptr},
    {"keys in any case", "{\"ID\": \"x\", \"NaMe\": \"fox\", \"HEIGHT\": 700}", nullptr,
     [](const HeroPackInfo &h) {
         // Keys match in any case, but only the name's value has its letters raised.
         EXPECT_STREQ(h.name, "FOX");
         EXPECT_EQ(h.height, 700);
     }},
    {"the first of two names", Hero("\"name\": \"first\", \"name\": \"second\""), nullptr,
     [](const HeroPackInfo &h) { EXPECT_STREQ(h.name, "FIRST"); }},
    {"an empty name is the id", "{\"id\": \"blue_fox\", \"name\": \"\"}", nullptr,
     [](const HeroPackInfo &h) { EXPECT_STREQ(h.name, "BLUE_FOX"); }},
    {"a u escape", Hero("\"name\": \"a\\u00e9b\""), nullptr, [](const HeroPackInfo &h) { EXPECT_STREQ(h.name, "A?B"); }},
    {"only ASCII letters go up", Hero("\"name\": \"\xC3\xA9t\xC3\xA9 z\""), nullptr,
     [](const HeroPackInfo &h) { EXPECT_STREQ(h.name, "\xC3\xA9T\xC3\xA9 Z"); }},
    {"names and ids cut to 31", "{\"id\": \"" + std::string(40, 'i') + "\", \"name\": \"" + std::string(40, 'n') + "\"}",
     nullptr,
     [](const HeroPackInfo &h) {
         // Both are cut to 31 characters, yet the id keeps its small letters while the name is
         // raised.
         EXPECT_EQ(std::string(h.id), std::string(31, 'i'));
         EXPECT_EQ(std::string(h.name), std::string(31, 'N'));
     }},
    {"a huge name", Hero("\"name\": \"" + std::string(200000, 'q') + "\""), nullptr,
     [](const HeroPackInfo &h) { EXPECT_EQ(std::string(h.name), std::string(31, 'Q')); }},
    {"face", Hero("\"face\": \"WIN\", \"face_turn\": -22.5, \"face_head\": 0.5"), nullptr,
     [](const HeroPackInfo &h) {
         EXPECT_STREQ(h.face, "WIN");
         EXPECT_EQ(h.face_turn, -22.5f);
         // Unlike height, face_head isn't clamped: in the cases below 1 is kept, but 1.01 and 0.05
         // both drop to 0.
         EXPECT_EQ(h.face_head, 0.5f);
     }},
    {"an empty face", Hero("\"face\": \"\""), nullptr, [](const HeroPackInfo &h) { EXPECT_STREQ(h.face, "BREATHE"); }},
    {"face cut to 47", Hero("\"face\": \"" + std::string(60, 'F') + "\""), nullptr,
     [](const HeroPackInfo &h) { EXPECT_EQ(std::string(h.face), std::string(47, 'F')); }},
    {"face_head 0.05", Hero("\"face_head\": 0.05"), nullptr, [](const HeroPackInfo &h) { EXPECT_EQ(h.face_head, 0.0f); }},
    {"face_head 1", Hero("\"face_head\": 1"), nullptr, [](const HeroPackInfo &h) { EXPECT_EQ(h.face_head, 1.0f); }},
    {"face_head 1.01", Hero("\"face_head\": 1.01"), nullptr, [](const HeroPackInfo &h) { EXPECT_EQ(h.face_head, 0.0f); }},
    {"no id", "{\"name\": \"fox\"}", NoId, [](const HeroPackInfo &h) { EXPECT_STREQ(h.name, "FOX"); }},
    {"an empty id", "{\"id\": \"\", \"height\": 300}", NoId, [](const HeroPackInfo &h) { EXPECT_EQ(h.height, 300); }},
    {"an id that is a number", "{\"id\": 7}", NoId, nullptr},
    {"an array at the root", "[{\"id\": \"x\"}]", NotJson, nullptr},
    {"a string at the root", "\"x\"", NotJson, nullptr},
    {"empty", "", NotJson, nullptr},
    {"a byte order mark alone", "\xEF\xBB\xBF", NotJson, nullptr},
    {"two byte order marks", "\xEF\xBB\xBF\xEF\xBB\xBF{\"id\":\"x\"}", NotJson, nullptr},
    {"cut short", "{\"id\": \"x\", \"height\": 3", NotJson, nullptr},
    {"a comma before the brace", Hero("\"height\": 3,"), NotJson, nullptr},
    {"too deep", Hero("\"kinds\": " + std::string(40, '[') + std::string(40, ']')), NotJson, nullptr},
    {"deep but in bounds", Hero("\"extra\": " + std::string(32, '[') + std::string(32, ']')), nullptr, Defaults},
    {"not UTF-8 outside strings", "{\"id\": \"x\", \xFF: 1}", NotJson, nullptr},
};

// Runs the table with a fresh Read for each case, so nothing is carried over. The trace names the
// case, since the checks themselves print only values.
TEST(PackInfo, Root)
{
    for (const Case &c : RootCases) {
        SCOPED_TRACE(c.what);
        Read r;
        ReadText(c.text, r);
        EXPECT_EQ(r.ok, c.error ? 0 : 1);
        // An accepted text must leave the error buffer alone, so the marker word has to survive.
        EXPECT_STREQ(r.error, c.error ? c.error : "untouched");
        if (c.check)
            c.check(*r.info);
    }
}

// Settings inside "kinds". A bad value here costs only that setting and never the file: the Kinds
// test expects each of these texts to be accepted.
const Case KindCases[] = {
    {"kind settings", Hero("\"kinds\": {\"tank\": {\"keep_lift\": 1000.5, \"like\": \"bomu\", \"template\": 3,"
                           "\"fit\": false, \"subframes\": 2.5, \"otherwise\": \"IDLE\"}}"),
     nullptr,
     [](const HeroPackInfo &h) {
         // Halves round up here too: keep_lift 1000.5 gives 1001 and subframes 2.5 gives 3.
         const PackKindInfo &k = h.kinds[KIND_TANK];
         EXPECT_EQ(k.keep_lift, 1001);
         EXPECT_EQ(k.like, 5);
         EXPECT_EQ(k.template_hero, 3);
         // The flag is the reverse of the key: "fit": false sets no_fit to 1.
         EXPECT_EQ(k.no_fit, 1);
         EXPECT_EQ(k.subframes, 3);
         EXPECT_STREQ(k.otherwise, "IDLE");
         EXPECT_EQ(h.kinds[KIND_FOOT].keep_lift, 4096);
     }},
    {"kind clamps", Hero("\"kinds\": {\"FOOT\": {\"keep_lift\": 5000, \"subframes\": 9, \"template\": \"OWN\", \"fit\": 0},"
                         "\"warp\": {\"keep_lift\": -3, \"subframes\": 0, \"like\": 9, \"fit\": true, \"template\": \"own\"},"
                         "\"kegs\": {\"keep_lift\": \"1\", \"subframes\": \"2\", \"otherwise\": 4}}"),
     nullptr,
     [](const HeroPackInfo &h) {
         // Numbers out of range go to the nearest limit: keep_lift 5000 to 4096 and -3 to 0,
         // subframes 9 to 4 and 0 to 1.
         EXPECT_EQ(h.kinds[KIND_FOOT].keep_lift, 4096);
         EXPECT_EQ(h.kinds[KIND_FOOT].subframes, 4);
         // "own", in any case, is stored as -1, which keeps it apart from 0 for no template given
         // and from the hero numbers.
         EXPECT_EQ(h.kinds[KIND_FOOT].template_hero, -1);
         // Only the JSON word false turns fitting off; the number 0 is a wrong type and is
         // ignored.
         EXPECT_EQ(h.kinds[KIND_FOOT].no_fit, 0);
         EXPECT_EQ(h.kinds[KIND_WARP].keep_lift, 0);
         EXPECT_EQ(h.kinds[KIND_WARP].subframes, 1);
         // 9 is past the last hero. It isn't clamped to 8 but dropped, which leaves 0.
         EXPECT_EQ(h.kinds[KIND_WARP].like, 0);
         EXPECT_EQ(h.kinds[KIND_WARP].no_fit, 0);
         EXPECT_EQ(h.kinds[KIND_WARP].template_hero, -1);
         // A number written as a string is a wrong type, so this is the default and not 1.
         EXPECT_EQ(h.kinds[KIND_KEGS].keep_lift, 4096);
         EXPECT_EQ(h.kinds[KIND_KEGS].subframes, 1);
         EXPECT_STREQ(h.kinds[KIND_KEGS].otherwise, "");
     }},
    {"stands", Hero("\"kinds\": {\"race\": {\"stands\": [[\"BREATHE\", \"idle\"], [\"WIN\", \"cheer\", \"ONCE\"],"
                    "[\"RUN\", \"run\", \"loop\"], [\"HIT\", \"hit\", \"twice\"], [\"JUMP\", \"jump\", 1],"
                    "[\"only a move\"], [1, \"clip\"], [\"move\", 2], \"x\", {}, [], "
                    "[\"" + std::string(50, 'm') + "\", \"" + std::string(50, 'c') + "\", \"loop\", \"more\"]]}}"),
     nullptr,
     [](const HeroPackInfo &h) {
         const PackKindInfo &k = h.kinds[KIND_RACE];
         // Twelve entries go in and six come out. An entry needs a string for the move and another
         // for the clip; the rest are skipped without leaving a gap, so the long last entry lands
         // at index 5. The assertion stops the check here because the lines below index the list
         // by that count.
         ASSERT_EQ(k.stand_count, 6);
         const char *moves[] = {"BREATHE", "WIN", "RUN", "HIT", "JUMP"};
         const char *clips[] = {"idle", "cheer", "run", "hit", "jump"};
         // No third item gives 0, "loop" gives 1 and "ONCE" gives 2. The unknown word "twice" and
         // the number 1 both count as no third item.
         const int loops[] = {0, 2, 1, 0, 0};
         for (int i = 0; i < 5; i++) {
             EXPECT_STREQ(k.stands[i].move, moves[i]);
             EXPECT_STREQ(k.stands[i].clip, clips[i]);
             EXPECT_EQ(k.stands[i].loop, loops[i]) << moves[i];
         }
         EXPECT_EQ(std::string(k.stands[5].move), std::string(47, 'm'));
         EXPECT_EQ(std::string(k.stands[5].clip), std::string(47, 'c'));
         // The third item still counts when a fourth follows it, and the fourth is ignored.
         EXPECT_EQ(k.stands[5].loop, 1);
     }},
    {"a 49th stand", Hero("\"kinds\": {\"pogo\": {\"stands\": [" + Many(48, "[\"A\", \"a\"]") + ", [\"LAST\", \"z\"]]}}"),
     nullptr,
     [](const HeroPackInfo &h) {
         const PackKindInfo &k = h.kinds[KIND_POGO];
         // A kind holds 48 stands. The 49th is dropped and the file is still accepted, so the last
         // one kept is an A.
         EXPECT_EQ(k.stand_count, 48);
         EXPECT_STREQ(k.stands[47].move, "A");
     }},
    {"skipped stands take no place", Hero("\"kinds\": {\"pogo\": {\"stands\": [" + Many(60, "[1, 2]") + "," +
                                          Many(47, "[\"A\", \"a\"]") + ", [\"LAST\", \"z\"], [\"OVER\", \"y\"]]}}"),
     nullptr,
     [](const HeroPackInfo &h) {
         const PackKindInfo &k = h.kinds[KIND_POGO];
         // The limit counts stands kept, not entries read. After 60 skipped entries and 47 good
         // ones LAST takes index 47, the final place, and OVER finds no room.
         EXPECT_EQ(k.stand_count, 48);
         EXPECT_STREQ(k.stands[47].move, "LAST");
     }},
    {"kinds by every key", Hero("\"kinds\": {\"foot\":{\"subframes\":2}, \"polar\":{\"subframes\":2}, \"pogo\":{\"subframes\":2},"
                                "\"ball\":{\"subframes\":2}, \"tank\":{\"subframes\":2}, \"race\":{\"subframes\":2},"
                                "\"splash\":{\"subframes\":2}, \"mallet\":{\"subframes\":2}, \"dino\":{\"subframes\":2},"
                                "\"kegs\":{\"subframes\":2}, \"warp\":{\"subframes\":2}, \"bogus\":{\"subframes\":3}}"),
     nullptr,
     [](const HeroPackInfo &h) {
         // Each real kind got 2 and the unknown "bogus" got 3, so a 3 here would mean that an
         // unknown key had been written into a real kind.
         for (int k = 0; k < PACK_KINDS; k++)
             EXPECT_EQ(h.kinds[k].subframes, 2) << "kind " << k;
     }},
    {"a kind that isn't an object", Hero("\"kinds\": {\"foot\": 5, \"dino\": [1]}"), nullptr, Defaults},
};

TEST(PackInfo, Kinds)
{
    for (const Case &c : KindCases) {
        SCOPED_TRACE(c.what);
        Read r;
        ReadText(c.text, r);
        EXPECT_EQ(r.ok, 1);
        if (c.check)
            c.check(*r.info);
    }
}

// Voice keys are offsets written as text. They are read as a leading number, so " 12abc" is 12,
// "+7" is 7 and "x" is 0. Offsets outside 0..25 are dropped, and the very long key must not wrap
// round to a small offset. When a key comes twice the later one wins, unlike the root's name,
// where the first does.
TEST(PackInfo, Voices)
{
    struct Voice {
        const char *members;
        int offset, value;
    } cases[] = {
        {"\"3\": \"yelp\", \"30\": \"laugh\"", 3, 4},
        {"\"x\": \"jump\"", 0, 5},
        {"\"25\": \"NONE\"", 25, 0},
        {"\"+7\": \"Fire\"", 7, 9},
        {"\" 12abc\": \"name\"", 12, 2},
        {"\"-0\": \"land\"", 0, 6},
        {"\"1\": \"thud\"", 1, 7},
        {"\"2\": \"throw\"", 2, 8},
        {"\"4\": \"laugh\"", 4, 3},
        {"\"5\": \"shout\"", 5, 1},
        {"\"6\": \"\"", 6, 1},
        {"\"8\": \"yelp\", \"8\": \"jump\"", 8, 5},
        {"\"9\": 3", -1, 0},
        {"\"26\": \"yelp\"", -1, 0},
        {"\"-1\": \"yelp\"", -1, 0},
        {"\"99999999999999999999003\": \"yelp\"", -1, 0},
    };
    for (const Voice &v : cases) {
        SCOPED_TRACE(v.members);
        Read r;
        ReadText(Hero(std::string("\"voices\": {") + v.members + "}"), r);
        ASSERT_EQ(r.ok, 1);
        // Looks at all offsets, so a voice stored in the wrong place shows up as well. A case with
        // offset -1 matches none of them and thus expects that nothing was set.
        for (int o = 0; o < PACK_VOICE_OFFSETS; o++)
            EXPECT_EQ(r.info->voices[o], o == v.offset ? v.value : -1) << "offset " << o;
    }
}

// Compares exactly, without a tolerance. That works because the expected values, such as 90.5 and
// -0.5, have exact float forms; a new case with 0.1 would need its expected value written as a
// float.
void ExpectAxes(const float *got, float x, float y, float z, const char *what)
{
    EXPECT_EQ(got[0], x) << what;
    EXPECT_EQ(got[1], y) << what;
    EXPECT_EQ(got[2], z) << what;
}

// One entry per case, given without its braces. Without "at" both ends are -1, and until never
// ends up before at: at 10 with until 4 gives 10. An until of 250000 is cut to 100000, yet at
// 200000 stands and takes until with it. Turn is kept within 360 either way, reach within 1000 and
// spread within 0..200. Only true sets blend, and an unknown ease gives 0.
TEST(PackInfo, Adjustments)
{
    struct Adjust {
        const char *entry;
        int kind, at, until, spread, ease, blend;
        // Scale is stored as the difference from 1, so 0 means unchanged: 0.5 gives -0.5 and 3
        // gives 2. The result stays within -1..9, so -3 gives -1 and 20 gives 9. An axis that is
        // absent or of the wrong type stays 0.
        float turn[3], reach[3], scale[3];
    } cases[] = {
        {"\"kind\": \"foot\", \"move\": \"RUN\", \"bone\": \"arm\"", 0, -1, -1, 0, 0, 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"\"kind\": \"Dino\", \"move\": \"*\", \"bone\": \"b\", \"at\": 10, \"until\": 4", 8, 10, 10, 0, 0, 0,
         {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"\"kind\": \"tank\", \"move\": \"m\", \"bone\": \"b\", \"at\": 10, \"until\": 250000", 4, 10, 100000, 0, 0, 0,
         {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"\"kind\": \"tank\", \"move\": \"m\", \"bone\": \"b\", \"at\": 200000", 4, 200000, 200000, 0, 0, 0,
         {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"\"kind\": \"tank\", \"move\": \"m\", \"bone\": \"b\", \"at\": -5, \"until\": 7.5", 4, -1, 8, 0, 0, 0,
         {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"\"kind\": \"tank\", \"move\": \"m\", \"bone\": \"b\", \"at\": -0.4, \"until\": -1e300", 4, 0, 0, 0, 0, 0,
         {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"\"kind\": \"warp\", \"move\": \"m\", \"bone\": \"b\", \"scale\": [0.5]", 10, -1, -1, 0, 0, 0,
         {0, 0, 0}, {0, 0, 0}, {-0.5f, 0, 0}},
        {"\"kind\": \"warp\", \"move\": \"m\", \"bone\": \"b\", \"scale\": [-3]", 10, -1, -1, 0, 0, 0,
         {0, 0, 0}, {0, 0, 0}, {-1, 0, 0}},
        {"\"kind\": \"warp\", \"move\": \"m\", \"bone\": \"b\", \"scale\": [20, \"2\", 3, 4]", 10, -1, -1, 0, 0, 0,
         {0, 0, 0}, {0, 0, 0}, {9, 0, 2}},
        {"\"kind\": \"ball\", \"move\": \"m\", \"bone\": \"b\", \"turn\": [400, -400, 90.5], \"reach\": [5000, -1e400, true]",
         3, -1, -1, 0, 0, 0, {360, -360, 90.5f}, {1000, -1000, 0}, {0, 0, 0}},
        {"\"kind\": \"ball\", \"move\": \"m\", \"bone\": \"b\", \"turn\": 45, \"reach\": {\"0\": 1}", 3, -1, -1, 0, 0, 0,
         {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"\"kind\": \"polar\", \"move\": \"m\", \"bone\": \"b\", \"spread\": 300, \"ease\": \"BOUNCE\", \"blend\": true", 1,
         -1, -1, 200, 6, 1, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"\"kind\": \"polar\", \"move\": \"m\", \"bone\": \"b\", \"spread\": -4, \"ease\": \"jerky\", \"blend\": 1", 1, -1,
         -1, 0, 0, 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"\"kind\": \"polar\", \"move\": \"m\", \"bone\": \"b\", \"spread\": 12.5, \"ease\": \"slow-finish\"", 1, -1, -1,
         13, 3, 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Adjust &a : cases) {
        SCOPED_TRACE(a.entry);
        Read r;
        ReadText(Hero(std::string("\"adjust\": [{") + a.entry + "}]"), r);
        ASSERT_EQ(r.ok, 1);
        // Bad values inside an entry don't cost the entry itself. The test must stop here if it is
        // gone, as adjusts[0] would then hold nothing read from the text.
        ASSERT_EQ(r.info->adjust_count, 1);
        const PackAdjust &got = r.info->adjusts[0];
        EXPECT_EQ(got.kind, a.kind);
        EXPECT_EQ(got.at, a.at);
        EXPECT_EQ(got.until, a.until);
        EXPECT_EQ(got.spread, a.spread);
        EXPECT_EQ(got.ease, a.ease);
        EXPECT_EQ(got.blend, a.blend);
        ExpectAxes(got.turn, a.turn[0], a.turn[1], a.turn[2], "turn");
        ExpectAxes(got.reach, a.reach[0], a.reach[1], a.reach[2], "reach");
        ExpectAxes(got.scale, a.scale[0], a.scale[1], a.scale[2], "scale");
    }
}

// An entry needs a known kind and strings for move and bone, or it is skipped whole. Of the seven
// in the first text only the last has all three, with its keys in mixed case.
TEST(PackInfo, SkippedAdjustmentsAndTheLimit)
{
    Read r;
    ReadText(Hero("\"adjust\": [{\"kind\": \"bogus\", \"move\": \"a\", \"bone\": \"b\"}, {\"kind\": \"foot\", \"bone\": \"b\"},"
                  "{\"kind\": \"foot\", \"move\": \"a\", \"bone\": 3}, 5, [], {\"move\": \"a\", \"bone\": \"b\"},"
                  "{\"KIND\": \"mallet\", \"MOVE\": \"" + std::string(40, 'v') + "\", \"Bone\": \"" + std::string(40, 'w') +
                  "\"}]"),
             r);
    ASSERT_EQ(r.ok, 1);
    ASSERT_EQ(r.info->adjust_count, 1);
    EXPECT_EQ(r.info->adjusts[0].kind, KIND_MALLET);
    // Moves and bones of an adjustment are cut to 31 characters, shorter than the 47 of a stand's
    // move and clip.
    EXPECT_EQ(std::string(r.info->adjusts[0].move), std::string(31, 'v'));
    EXPECT_EQ(std::string(r.info->adjusts[0].bone), std::string(31, 'w'));
    EXPECT_EQ(r.info->adjusts[0].scale[0], 0.0f);

    std::string list;
    // Each entry carries its own index as at, so the value found at 1023 proves that the first
    // 1024 were kept in order and the last six dropped.
    for (int i = 0; i < 1030; i++)
        list += (i ? "," : "") + std::string("{\"kind\":\"foot\",\"move\":\"m\",\"bone\":\"b\",\"at\":") + std::to_string(i) + "}";
    Read full;
    ReadText(Hero("\"adjust\": [" + list + "]"), full);
    ASSERT_EQ(full.ok, 1);
    EXPECT_EQ(full.info->adjust_count, 1024);
    EXPECT_EQ(full.info->adjusts[1023].at, 1023);
}

// Reads an adjust list alone, from a text that needs no id. -1 means the text is broken or its
// root is not an object with an adjust key; a key with a wrong type or with no entries gives 0.
// The count never passes the capacity: two entries with room for one give 1, and a capacity of 0
// or -3 gives 0.
TEST(PackInfo, AdjustListOfAnyText)
{
    struct Case {
        const char *text;
        int capacity, count;
    } cases[] = {
        {"{\"adjust\": [{\"kind\":\"race\",\"move\":\"m\",\"bone\":\"b\"}, {\"kind\":\"kegs\",\"move\":\"n\",\"bone\":\"c\"}]}", 8, 2},
        {"{\"x\": 1, \"Adjust\": [{\"kind\":\"race\",\"move\":\"m\",\"bone\":\"b\"}, {\"kind\":\"kegs\",\"move\":\"n\",\"bone\":\"c\"}]}", 1, 1},
        {"{\"adjust\": [{\"kind\":\"race\",\"move\":\"m\",\"bone\":\"b\"}]}", 0, 0},
        {"{\"adjust\": [{\"kind\":\"race\",\"move\":\"m\",\"bone\":\"b\"}]}", -3, 0},
        {"{\"adjust\": 5}", 8, 0},
        {"{\"adjust\": []}", 8, 0},
        {"{\"x\": []}", 8, -1},
        {"[{\"adjust\": []}]", 8, -1},
        {"{\"adjust\": [}", 8, -1},
        {"", 8, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Must have room for the largest capacity in the table, since the reader is told that
        // number and not this size.
        PackAdjust adjusts[8];
        char error[64] = "untouched";
        EXPECT_EQ(pack_adjusts_read(c.text, strlen(c.text), adjusts, c.capacity, error, sizeof error), c.count);
        EXPECT_STREQ(error, c.count < 0 ? "IT ISN'T JSON WITH AN ADJUST LIST" : "untouched");
        if (c.count == 2) {
            EXPECT_EQ(adjusts[1].kind, KIND_KEGS);
        }
    }
    // Null pointers answer 0 here, not the -1 of a text without a list.
    EXPECT_EQ(read_adjusts(nullptr, nullptr, 4), 0);
}

// The size includes the closing zero: 5 leaves four letters, 24 cuts the last letter of the
// message and 25 just holds it. With size 0 nothing is written, so "keep" stays.
TEST(PackInfo, ErrorBuffer)
{
    HeroPackInfo *info = new HeroPackInfo;
    struct Case {
        size_t size;
        const char *got;
    } cases[] = {{5, "ITS "}, {1, ""}, {24, "ITS HERO.JSON ISN'T JSO"}, {25, "ITS HERO.JSON ISN'T JSON"}, {0, "keep"}};
    for (const Case &c : cases) {
        char error[32] = "keep";
        EXPECT_EQ(pack_info_read("[]", 2, info, error, c.size), 0);
        EXPECT_STREQ(error, c.got) << "size " << c.size;
    }
    // A missing buffer, missing text or missing info must each lead to a plain refusal. The last
    // call has a good text, so only the null info can be the reason for its 0.
    EXPECT_EQ(pack_info_read("[]", 2, info, nullptr, 10), 0);
    EXPECT_EQ(pack_info_read(nullptr, 0, info, nullptr, 0), 0);
    EXPECT_EQ(pack_info_read("{\"id\":\"x\"}", 10, nullptr, nullptr, 0), 0);
    delete info;
}

// Lookups both ways. Names match whole and in any case, and unknown or null ones give -1. The
// numbers 11 and -1 lie just outside the kinds, 0 to 10.
TEST(PackInfo, Names)
{
    struct Kind {
        const char *name;
        int kind;
    } kinds[] = {{"foot", 0}, {"POLAR", 1}, {"pogo", 2}, {"Ball", 3}, {"tank", 4}, {"race", 5}, {"splash", 6},
                 {"mallet", 7}, {"dino", 8}, {"kegs", 9}, {"warp", 10}, {"", -1}, {"feet", -1}, {nullptr, -1}};
    for (const Kind &k : kinds)
        EXPECT_EQ(pack_kind_named(k.name), k.kind) << (k.name ? k.name : "null");
    EXPECT_STREQ(pack_kind_name(6), "splash");
    EXPECT_STREQ(pack_kind_name(11), "");
    EXPECT_STREQ(pack_kind_name(-1), "");
    EXPECT_STREQ(pack_kind_phrase(0), "on foot");
    EXPECT_STREQ(pack_kind_phrase(3), "in a Viziraviv car");
    EXPECT_STREQ(pack_kind_phrase(10), "on the podium");
    EXPECT_STREQ(pack_kind_phrase(11), "");
    struct Ease {
        const char *name;
        int ease;
    } eases[] = {{"smooth", 0}, {"Linear", 1}, {"slow-start", 2}, {"SLOW-FINISH", 3}, {"sudden", 4},
                 {"overshoot", 5}, {"bounce", 6}, {"wobble", 7}, {"slow start", -1}, {nullptr, -1}};
    for (const Ease &e : eases)
        EXPECT_EQ(pack_ease_named(e.name), e.ease) << (e.name ? e.name : "null");
    EXPECT_STREQ(pack_ease_name(7), "wobble");
    // Numbers outside the list give the name of ease 0, in line with the reader, which stores 0
    // for an ease it doesn't know.
    EXPECT_STREQ(pack_ease_name(8), "smooth");
    EXPECT_STREQ(pack_ease_name(-1), "smooth");
    // The jobs begin at voice value 2: "name" at index 0 reads as 2 in the Voices test, and "fire"
    // at index 7 as 9.
    EXPECT_STREQ(PackVoiceJobs[0], "name");
    EXPECT_STREQ(PackVoiceJobs[7], "fire");
}

// Rounding comes before the range check: 8.49 becomes 8 and is a hero, 8.5 becomes 9 and gives 0.
// Names must match whole, so "temb" fails, and digits in a string are not a number. 0 stands for
// no hero, and each setting then applies its own default.
TEST(PackInfo, HeroNumbers)
{
    struct Case {
        const char *value;
        int number;
    } cases[] = {{"0", 0}, {"1", 1}, {"7.5", 8}, {"8.49", 8}, {"8.5", 0}, {"-0.4", 0}, {"-1", 0}, {"1e400", 0},
                 {"\"zibbo\"", 1}, {"\"PEMI\"", 2}, {"\"Vadrik\"", 3}, {"\"osko\"", 4}, {"\"bomu\"", 5},
                 {"\"wolm\"", 6}, {"\"skarbol\"", 7}, {"\"temba\"", 8}, {"\"temb\"", 0}, {"\"3\"", 0},
                 {"true", 0}, {"null", 0}, {"[2]", 0}};
    for (const Case &c : cases) {
        // The cursor gets the end of the text explicitly, so the closing zero is not part of what
        // is parsed.
        JsonCursor cursor{(const uint8_t *)c.value, (const uint8_t *)c.value + strlen(c.value), 0};
        JsonNode *node = jvalue(&cursor);
        ASSERT_NE(node, nullptr) << c.value;
        EXPECT_EQ(hero_number(node), c.number) << c.value;
        // The parsed node belongs to the caller and is freed once per case. The assertion above
        // can leave the test early, but only when there is no node to free.
        jfree(node);
    }
    EXPECT_EQ(hero_number(nullptr), 0);
}

} // namespace
