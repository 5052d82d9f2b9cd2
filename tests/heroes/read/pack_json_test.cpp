// The pack JSON reader: values, strings, nesting and what it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "heroes/read/pack_json.h"

namespace {

// The text in a heap block of exactly its size, so a read past its end is caught.
struct Text {
    // An empty text still gets a one-byte block, so get() is a real pointer. size stays 0, and the
    // cursor made from it starts at its own end.
    std::unique_ptr<uint8_t[]> bytes;
    size_t size;
    explicit Text(const std::string &s) : bytes(new uint8_t[s.size() ? s.size() : 1]), size(s.size())
    {
        if (size)
            memcpy(bytes.get(), s.data(), size);
    }
    // The cursor points into bytes and owns nothing, so the Text must outlive it.
    JsonCursor cursor() const { return JsonCursor{bytes.get(), bytes.get() + size, 0}; }
};

// Owns the tree that Parse puts in it. The destructor frees it even when a failed ASSERT leaves
// the test early, and a refusal leaves node null, which jfree takes. Don't copy a Parsed: both
// copies would free the same tree.
struct Parsed {
    JsonNode *node = nullptr;
    size_t taken = 0;
    ~Parsed() { jfree(node); }
};

// The text's block is freed on return while the tree lives on in out. The strings and keys the
// tests read later must therefore be the tree's own memory, not pointers into the text.
void Parse(const std::string &s, Parsed &out)
{
    Text t(s);
    JsonCursor c = t.cursor();
    out.node = jvalue(&c);
    // Counted from the start of the text, so leading white space is included: " \t\r\ntrue" takes
    // 4 + 4 = 8. White space after the value is not taken, as "1E3 " shows with 3.
    out.taken = (size_t)(c.at - t.bytes.get());
}

// Brackets with nothing between them: Nest(2, '[', ']') is "[[]]", where the innermost array is
// empty.
std::string Nest(int depth, char open, char close)
{
    return std::string(depth, open) + std::string(depth, close);
}

TEST(PackJson, ScalarsAndWhereTheCursorStops)
{
    struct Case {
        const char *text;
        int type;
        double number;
        size_t taken;
    } cases[] = {
        {"null", JSON_NULL, 0, 4},
        {" \t\r\ntrue", JSON_TRUE, 0, 8},
        {"false", JSON_FALSE, 0, 5},
        {"truex", JSON_TRUE, 0, 4},        // what follows the word is not looked at
        {"nullnull", JSON_NULL, 0, 4},
        {"12", JSON_NUMBER, 12, 2},
        {"-2.5e2", JSON_NUMBER, -250, 6},
        {"+7", JSON_NUMBER, 7, 2},
        {"1E3 ", JSON_NUMBER, 1000, 3},
        {"-", JSON_NUMBER, 0, 1},          // "-" alone is 0
        {"1.5.5", JSON_NUMBER, 1.5, 5},    // converted as far as it parses
        {"3e", JSON_NUMBER, 3, 2},
        {"0.25}", JSON_NUMBER, 0.25, 4},
        {"1e400", JSON_NUMBER, HUGE_VAL, 5},
        {"-1e400", JSON_NUMBER, -HUGE_VAL, 6},
        {"\"a\"", JSON_STRING, 0, 3},
        {"{}", JSON_OBJECT, 0, 2},
        {"[ ]", JSON_ARRAY, 0, 3},
        {"[1] x", JSON_ARRAY, 0, 3},       // text after the root value is left alone
    };
    for (const Case &c : cases) {
        Parsed p;
        Parse(c.text, p);
        ASSERT_NE(p.node, nullptr) << c.text;
        EXPECT_EQ(p.node->type, c.type) << c.text;
        if (c.type == JSON_NUMBER) {
            // Compared exactly: the finite values in the table have exact doubles, and a number
            // too large for a double must come out as infinity with its sign. The 0 in the rows of
            // other types is not compared.
            EXPECT_EQ(p.node->number, c.number) << c.text;
        }
        EXPECT_EQ(p.taken, c.taken) << c.text;
    }
}

TEST(PackJson, Refusals)
{
    // Words that pass at the root can fail inside a container: "truex" is read as true with the x
    // left over, but in "[truex]" the x stands where a comma or the closing bracket has to be.
    const char *cases[] = {
        "", "   ", "tru", "nul", "fals", "x", "@", "]", "}", "\"open", "\"ends in a backslash\\",
        "[1,]", "[1 2]", "[1,", "[", "{", "{\"a\"}", "{\"a\" 1}", "{a:1}", "{\"a\":}", "{\"a\":1,}",
        "{\"a\":1 \"b\":2}", "[1}", "{\"a\":1]", "[truex]", "[\"a\"\"b\"]", "{\"a\":\"\\u12",
        "[\xEF\xBB\xBF]",
    };
    for (const char *text : cases) {
        Parsed p;
        Parse(text, p);
        EXPECT_EQ(p.node, nullptr) << "expected a refusal of: " << text;
    }
}

TEST(PackJson, LongNumberRuns)
{
    // At most 63 bytes of a number are taken; the rest stays at the cursor.
    std::string digits(70, '1');
    // Of 70 digits 63 are taken, which gives about 1.11e62, and 7 stay at the cursor. At the root
    // that is no failure.
    Parsed root;
    Parse(digits, root);
    ASSERT_NE(root.node, nullptr);
    EXPECT_EQ(root.taken, 63u);
    EXPECT_DOUBLE_EQ(root.node->number, 1.1111111111111111e62);
    Parsed inside;
    // The same cut inside an array leaves a digit where "," or "]" must follow, so the whole text
    // is refused instead of yielding a shortened number.
    Parse("[" + digits + "]", inside);
    EXPECT_EQ(inside.node, nullptr);
    Parsed fits;
    Parse("[" + std::string(63, '2') + "]", fits);
    EXPECT_NE(fits.node, nullptr);
}

TEST(PackJson, NestingLimit)
{
    // The last accepted depth and the first refused one, then depths that must be turned away by
    // counting, before recursion uses up the stack.
    struct Case {
        int depth;
        char open, close;
        bool ok;
    } cases[] = {
        {33, '[', ']', true}, {34, '[', ']', false}, {1000, '[', ']', false}, {100000, '[', ']', false},
    };
    for (const Case &c : cases) {
        Parsed p;
        Parse(Nest(c.depth, c.open, c.close), p);
        EXPECT_EQ(p.node != nullptr, c.ok) << c.depth << " deep";
    }
    // 33 objects deep, the innermost empty, and then one with a member inside it.
    std::string objects, closes;
    // 32 wrappers and the innermost "{}" make 33 levels. A member inside that innermost object
    // would be level 34.
    for (int i = 0; i < 32; i++) {
        objects += "{\"k\":";
        closes += "}";
    }
    Parsed ok;
    Parse(objects + "{}" + closes, ok);
    EXPECT_NE(ok.node, nullptr);
    Parsed deep;
    Parse(objects + "{\"k\":1}" + closes, deep);
    EXPECT_EQ(deep.node, nullptr);
    Parsed scalar;
    // A scalar counts as a level too: 32 arrays around a 1 are 33 levels and pass, 33 arrays
    // around it are 34 and don't.
    Parse(std::string(32, '[') + "1" + std::string(32, ']'), scalar);
    EXPECT_NE(scalar.node, nullptr);
    Parsed too_deep;
    Parse(std::string(33, '[') + "1" + std::string(33, ']'), too_deep);
    EXPECT_EQ(too_deep.node, nullptr);
}

TEST(PackJson, Strings)
{
    struct Case {
        std::string text;
        std::string value;
    } cases[] = {
        {"\"\"", ""},
        {"\"plain\"", "plain"},
        {"\"a\\nb\\tc\"", "a\nb\tc"},
        {"\"\\\"\\\\\\/\"", "\"\\/"},
        {"\"\\b\\f\\r\\q\"", "bfrq"},                 // other escapes stand for themselves
        {"\"x\\u00e9y\"", "x?y"},
        {"\"\\uZZZZ\"", "?"},                         // the four bytes are not checked
        {"\"\xC3\xA9\xFF\x01\"", "\xC3\xA9\xFF\x01"}, // copied unchanged
        {"\"" + std::string(1000, 'w') + "\"", std::string(1000, 'w')},
    };
    for (const Case &c : cases) {
        Parsed p;
        Parse(c.text, p);
        ASSERT_NE(p.node, nullptr) << c.text;
        ASSERT_EQ(p.node->type, JSON_STRING);
        EXPECT_EQ(std::string(p.node->text), c.value) << c.text;
        EXPECT_EQ(p.taken, c.text.size());
    }
    Text t("x\"a\"");
    JsonCursor c = t.cursor();
    EXPECT_EQ(jstring(&c), nullptr); // a string must start at the cursor
    // This steps from the x onto the quote, which works only if the failed call above left the
    // cursor where it was.
    c.at++;
    char *s = jstring(&c);
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s, "a");
    EXPECT_EQ(c.at, c.end);
    // A string got straight from jstring belongs to the caller and is released with free, as no
    // node holds it.
    free(s);
}

TEST(PackJson, MembersInOrderWithDuplicatesKept)
{
    Parsed p;
    Parse("{\"Name\": \"a\", \"b\": [1, 2, 3], \"NAME\": \"c\", \"e\": {}}", p);
    ASSERT_NE(p.node, nullptr);
    const char *keys[] = {"Name", "b", "NAME", "e"};
    int i = 0;
    for (const JsonNode *m = p.node->child; m; m = m->next, i++) {
        // Stops the test before keys[i] could be read past its four entries. The count after the
        // loop catches a list that is too short.
        ASSERT_LT(i, 4);
        EXPECT_STREQ(m->key, keys[i]);
    }
    EXPECT_EQ(i, 4);
    // "Name" and "NAME" both match when case is ignored, and the first in file order wins: "a",
    // not "c". The keys themselves keep their spelling.
    const JsonNode *name = jmember(p.node, "name");
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name->text, "a");
    const JsonNode *b = jmember(p.node, "B");
    ASSERT_NE(b, nullptr);
    double sum = 0;
    for (const JsonNode *e = b->child; e; e = e->next) {
        EXPECT_EQ(e->key, nullptr);
        sum += e->number;
    }
    EXPECT_EQ(sum, 6);
    // The whole key has to match; the start of one is not enough.
    EXPECT_EQ(jmember(p.node, "nam"), nullptr);
    EXPECT_EQ(jmember(b, "0"), nullptr); // an array has no members
    EXPECT_EQ(jmember(nullptr, "name"), nullptr);
    jfree(nullptr);
}

TEST(PackJson, SameWord)
{
    // Case is folded for ASCII letters alone, so the bytes C9 and E9, a letter pair in Latin-1,
    // stay different. A null on either side gives 0.
    struct Case {
        const char *a, *b;
        int same;
    } cases[] = {
        {"Foot", "foot", 1}, {"FOOT", "fOoT", 1}, {"", "", 1}, {"foo", "foot", 0},
        {"foot", "foo", 0},  {"\xC9", "\xE9", 0},  {nullptr, "x", 0}, {"x", nullptr, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(jsame(c.a, c.b), c.same) << (c.a ? c.a : "null") << " / " << (c.b ? c.b : "null");
}

// The bone and clip names of a pack are matched by their start: "Hand_L" is a hand, "Hips" a low bone.
TEST(PackJson, WordBegins)
{
    // The prefix must stand at the very start, so "shand" is no "hand". An empty prefix begins any
    // word, a null word or prefix matches nothing, and case is ignored for ASCII as in jsame.
    struct Case {
        const char *word, *prefix;
        int begins;
    } cases[] = {
        {"Hand_L", "hand", 1}, {"hand", "hand", 1},   {"HIPS", "hips", 1},  {"foo", "", 1},
        {"han", "hand", 0},    {"shand", "hand", 0},  {"\xC9" "R", "\xE9", 0}, {"", "a", 0},
        {nullptr, "a", 0},     {"a", nullptr, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(jbegins(c.word, c.prefix), c.begins)
            << "expected " << c.begins << " for " << (c.word ? c.word : "null") << " / " << (c.prefix ? c.prefix : "null");
}

} // namespace
