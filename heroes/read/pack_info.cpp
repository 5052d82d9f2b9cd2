// Reading hero.json into HeroPackInfo. The file comes from a mod, so it is
// read as a stranger's: the JSON reader bounds every byte, and here a
// setting of the wrong type counts as not given, every number is rounded and
// clamped in floating point before it becomes an integer (so a huge or
// infinite number can't overflow), and every string is cut to its field.
// Only three faults refuse a pack: a text that isn't a JSON object, a format
// other than 1 and a missing id.
#include "heroes/read/pack_info.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "heroes/read/pack_json.h"

// Turns a parsed JSON tree into fixed-size records whose strings are copies, so the tree can be
// freed before the caller sees the result. pack_info_read parses the text, checks the format and
// hands the root to ReadHero, which calls ReadKind for the modes the file names, read_adjusts for
// the pose list and ReadVoices for the sounds. pack_adjusts_read takes a shorter path, from
// ReadRoot straight to read_adjusts. The constant tables below tie words to numbers: a kind, ease
// or hero is stored as its word's position, so reordering a table changes what the records mean.
const char *const KindNames[PACK_KINDS] = {"foot", "polar", "pogo", "ball", "tank", "race",
                                           "splash", "mallet", "dino", "kegs", "warp"};
// Runs parallel to KindNames: both are indexed by the same kind number, so an entry added or moved
// in one must be added or moved in the other.
const char *const KindLogNames[PACK_KINDS] = {
    "on foot", "riding a polar bear", "on a pogo stick", "in a Viziraviv car", "in a tank",
    "in a race cart", "riding a fish", "with a mallet", "riding a dino", "with a keg",
    "on the podium"};
// The order must match the EASE_ constants, because pack_ease_named returns the position found
// here.
const char *const EaseNames[PACK_EASES] = {"smooth", "linear", "slow-start", "slow-finish",
                                           "sudden", "overshoot", "bounce", "wobble"};
// Entry 0 is a placeholder, so that a position is the hero number itself and 0 stays free to mean
// no hero.
const char *const PackHeroNames[PACK_HEROES + 1] = {"",     "zibbo", "pemi",    "vadrik", "osko",
                                                    "bomu", "wolm",  "skarbol", "temba"};
// VoiceWord stores position plus 2, which leaves 0 and 1 for "none" and for words not in this
// table.
const char *const PackVoiceJobs[PACK_VOICES] = {"name", "laugh", "yelp",  "jump",
                                                "land", "thud",  "throw", "fire"};

static const char NotJson[] = "ITS HERO.JSON ISN'T JSON";
static const char NewerGame[] = "ITS HERO.JSON IS FOR A NEWER GAME";
static const char NoId[] = "ITS HERO.JSON HAS NO ID";
static const char NoAdjustList[] = "IT ISN'T JSON WITH AN ADJUST LIST";

// KEEP_ALL is both the upper clamp of keep_lift and its default; the others are only upper clamps.
enum { UNTIL_MOST = 100000, SPREAD_MOST = 200, KEEP_ALL = 4096, SUBFRAMES_MOST = 4 };

int32_t pack_kind_named(const char *name)
{
    // A null name falls through to -1, since jsame finds null equal to nothing; ReadAdjust relies
    // on that for an entry without a "kind".
    for (int32_t k = 0; k < PACK_KINDS; k++)
        if (jsame(name, KindNames[k]))
            return k;
    return -1;
}

const char *pack_kind_name(int32_t kind)
{
    return kind >= 0 && kind < PACK_KINDS ? KindNames[kind] : "";
}

const char *pack_kind_phrase(int32_t kind)
{
    return kind >= 0 && kind < PACK_KINDS ? KindLogNames[kind] : "";
}

int32_t pack_ease_named(const char *name)
{
    for (int32_t e = 0; e < PACK_EASES; e++)
        if (jsame(name, EaseNames[e]))
            return e;
    return -1;
}

const char *pack_ease_name(int32_t ease)
{
    // Unlike the kind lookups, an ease out of range still gives a usable name.
    return ease >= 0 && ease < PACK_EASES ? EaseNames[ease] : EaseNames[EASE_SMOOTH];
}

// Half up to the integer below, then into lo..hi; the clamp comes first so that
// no number, however large, overflows the integer.
static int32_t Rounded(double v, int32_t lo, int32_t hi)
{
    // Halves go up for negative numbers too: 2.5 becomes 3 and -2.5 becomes -2.
    double r = std::floor(v + 0.5);
    if (!(r >= lo)) // also takes a NaN
        return lo;
    if (r > hi)
        return hi;
    // Here r is a whole number within lo..hi, so the conversion is defined; an infinity has
    // already left through one of the two tests above.
    return (int32_t)r;
}

static float Clamped(double v, double lo, double hi)
{
    // Written as a negated comparison so that a NaN, which fails every ordering test, ends at lo.
    if (!(v >= lo))
        return (float)lo;
    return (float)(v > hi ? hi : v);
}

// A number for a float field without limits: beyond float's range it becomes an
// infinity of its sign, as a float conversion does, without relying on the
// conversion's undefined case.
static float AsFloat(double v)
{
    if (v > 3.4028234663852886e38)
        return HUGE_VALF;
    if (v < -3.4028234663852886e38)
        return -HUGE_VALF;
    return (float)v;
}

static const JsonNode *Typed(const JsonNode *object, const char *key, int32_t type)
{
    // jmember gives the first of several equal keys, so a wrongly typed first one hides a correct
    // later one. A node that isn't an object has no members and yields null.
    const JsonNode *m = jmember(object, key);
    return m && m->type == type ? m : nullptr;
}

static const char *Text(const JsonNode *object, const char *key)
{
    // The pointer belongs to the tree and dies with jfree, which is why callers copy the text with
    // Cut.
    const JsonNode *m = Typed(object, key, JSON_STRING);
    return m ? m->text : nullptr;
}

// A copy cut to the field's size less its zero.
static void Cut(char *out, size_t size, const char *text)
{
    size_t n = strlen(text);
    // Size must be at least 1, or size - 1 would wrap round. With a field of 32, a text of 40
    // bytes keeps its first 31 and the zero lands at out[31].
    if (n > size - 1)
        n = size - 1;
    memcpy(out, text, n);
    out[n] = 0;
}

static void Upper(char *s)
{
    // Bytes outside a..z stay as they are, including those of non-ASCII characters.
    for (; *s; s++)
        if (*s >= 'a' && *s <= 'z')
            *s = (char)(*s - 'a' + 'A');
}

static void Tell(char *error, size_t size, const char *message)
{
    // The size test also keeps Cut's precondition of at least one byte.
    if (error && size > 0)
        Cut(error, size, message);
}

int32_t hero_number(const JsonNode *node)
{
    if (!node)
        return 0;
    if (node->type == JSON_NUMBER) {
        double r = std::floor(node->number + 0.5);
        // The range is tested while the value is still a double, so a huge number never reaches
        // the conversion. 8.4 rounds to hero 8, but 8.5 rounds to 9 and gives 0 rather than being
        // clamped to 8.
        return r >= 0 && r <= (double)PACK_HEROES ? (int32_t)r : 0;
    }
    // The search starts at 1 so that an empty string can't match the placeholder at 0.
    if (node->type == JSON_STRING)
        for (int32_t h = 1; h <= PACK_HEROES; h++)
            if (jsame(node->text, PackHeroNames[h]))
                return h;
    return 0;
}

// Axis i of an array of up to three numbers; fallback when missing or not a number.
static double Axis(const JsonNode *entry, const char *key, int32_t i, double fallback)
{
    const JsonNode *list = Typed(entry, key, JSON_ARRAY);
    const JsonNode *e = list ? list->child : nullptr;
    // A list shorter than i + 1 runs out here and leaves e null, so with "turn": [10, 20] axis 2
    // takes the fallback while axes 0 and 1 keep their numbers.
    for (; e && i > 0; i--)
        e = e->next;
    return e && e->type == JSON_NUMBER ? e->number : fallback;
}

static int32_t ReadAdjust(const JsonNode *entry, PackAdjust *a)
{
    memset(a, 0, sizeof *a);
    const char *move = Text(entry, "move");
    const char *bone = Text(entry, "bone");
    a->kind = pack_kind_named(Text(entry, "kind"));
    // Kind, move and bone are the only required settings. An entry that isn't an object fails here
    // as well, because each lookup in it finds nothing.
    if (a->kind < 0 || !move || !bone)
        return 0;
    Cut(a->move, sizeof a->move, move);
    Cut(a->bone, sizeof a->bone, bone);
    const JsonNode *at = Typed(entry, "at", JSON_NUMBER);
    a->at = at ? Rounded(at->number, -1, INT32_MAX) : -1;
    if (a->at < 0)
        a->at = -1;
    const JsonNode *until = Typed(entry, "until", JSON_NUMBER);
    // Without "until" the adjustment ends on the frame it starts, or stays at -1 when "at" is -1.
    a->until = until ? Rounded(until->number, INT32_MIN, UNTIL_MOST) : a->at;
    if (a->until > UNTIL_MOST)
        a->until = UNTIL_MOST;
    // This comes after the upper cap, so a start beyond the cap wins: at 150000 with until 120000
    // is capped to 100000, then raised to 150000.
    if (a->until < a->at)
        a->until = a->at;
    const JsonNode *spread = Typed(entry, "spread", JSON_NUMBER);
    a->spread = spread ? Rounded(spread->number, 0, SPREAD_MOST) : 0;
    a->ease = pack_ease_named(Text(entry, "ease"));
    if (a->ease < 0)
        a->ease = EASE_SMOOTH;
    // true and false are separate node types, so Typed with a single type doesn't fit a boolean as
    // neatly; anything but a literal true means no blend.
    const JsonNode *blend = jmember(entry, "blend");
    a->blend = blend && blend->type == JSON_TRUE;
    for (int32_t i = 0; i < 3; i++) {
        a->turn[i] = Clamped(Axis(entry, "turn", i, 0), -360, 360);
        a->reach[i] = Clamped(Axis(entry, "reach", i, 0), -1000, 1000);
        // The fallback of 1 becomes 0 after the subtraction, so a missing axis leaves the scale
        // unchanged; a scale of 2.5 is stored as 1.5.
        a->scale[i] = Clamped(Axis(entry, "scale", i, 1), 0, 10) - 1.0f;
    }
    return 1;
}

int32_t read_adjusts(const JsonNode *list, PackAdjust *adjusts, int32_t capacity)
{
    if (!list || list->type != JSON_ARRAY || !adjusts)
        return 0;
    int32_t count = 0;
    // A rejected entry adds 0, so the next one reuses its slot and takes up no capacity. The slot
    // at the returned count may hold remains of a rejected entry, so only those below the count
    // are valid.
    for (const JsonNode *e = list->child; e && count < capacity; e = e->next)
        count += ReadAdjust(e, &adjusts[count]);
    return count;
}

static void ReadStands(const JsonNode *list, PackKindInfo *kind)
{
    // stand_count must be 0 on entry; pack_info_read's clearing of the record sees to that.
    for (const JsonNode *e = list->child; e && kind->stand_count < PACK_STANDS; e = e->next) {
        if (e->type != JSON_ARRAY)
            continue;
        const JsonNode *move = e->child;
        const JsonNode *clip = move ? move->next : nullptr;
        if (!clip || move->type != JSON_STRING || clip->type != JSON_STRING)
            continue;
        // The slot is claimed only after both strings are known to be there, so skipped entries
        // leave no gaps.
        PackStand *s = &kind->stands[kind->stand_count++];
        Cut(s->move, sizeof s->move, move->text);
        Cut(s->clip, sizeof s->clip, clip->text);
        const JsonNode *word = clip->next;
        s->loop = STAND_STRETCH;
        if (word && word->type == JSON_STRING)
            s->loop = jsame(word->text, "loop") ? STAND_LOOP : jsame(word->text, "once") ? STAND_ONCE : 0;
    }
}

static void ReadKind(const JsonNode *node, PackKindInfo *kind)
{
    const JsonNode *keep = Typed(node, "keep_lift", JSON_NUMBER);
    // The defaults are written here too, so a kind that is present but lacks a setting matches an
    // absent kind.
    kind->keep_lift = keep ? Rounded(keep->number, 0, KEEP_ALL) : KEEP_ALL;
    kind->like = hero_number(jmember(node, "like"));
    const JsonNode *look = jmember(node, "template");
    kind->template_hero = hero_number(look);
    // hero_number gives 0 for "own", so the word has to be tested separately to become -1.
    if (look && look->type == JSON_STRING && jsame(look->text, "own"))
        kind->template_hero = -1;
    const JsonNode *fit = jmember(node, "fit");
    // Stored negated so that a cleared record means fitting is on; only a literal false turns it
    // off.
    kind->no_fit = fit && fit->type == JSON_FALSE;
    const JsonNode *sub = Typed(node, "subframes", JSON_NUMBER);
    kind->subframes = sub ? Rounded(sub->number, 1, SUBFRAMES_MOST) : 1;
    const char *otherwise = Text(node, "otherwise");
    if (otherwise)
        Cut(kind->otherwise, sizeof kind->otherwise, otherwise);
    const JsonNode *stands = Typed(node, "stands", JSON_ARRAY);
    if (stands)
        ReadStands(stands, kind);
}

// A voice key read as a decimal integer from its start, as the C library's atoi
// reads it, but saturating instead of overflowing.
static int64_t KeyNumber(const char *key)
{
    while (*key == ' ' || (*key >= '\t' && *key <= '\r'))
        key++;
    int64_t sign = 1;
    if (*key == '+' || *key == '-')
        sign = *key++ == '-' ? -1 : 1;
    int64_t v = 0;
    // Digits past the limit are consumed but not added: "12345678" stops at 1234567, far beyond
    // any valid offset. Reading ends at the first other character, so "12abc" gives 12.
    for (; *key >= '0' && *key <= '9'; key++)
        if (v < 1000000)
            v = v * 10 + (*key - '0');
    return sign * v;
}

static int32_t VoiceWord(const char *word)
{
    if (jsame(word, "none"))
        return 0;
    // For example "laugh" is at position 1 and gives 3.
    for (int32_t v = 0; v < PACK_VOICES; v++)
        if (jsame(word, PackVoiceJobs[v]))
            return v + 2;
    return 1;
}

static void ReadVoices(const JsonNode *voices, int32_t *out)
{
    // Walks the members instead of using jmember, so when two keys give the same offset the later
    // one wins.
    for (const JsonNode *m = voices->child; m; m = m->next) {
        if (m->type != JSON_STRING)
            continue;
        int64_t offset = KeyNumber(m->key);
        if (offset >= 0 && offset < PACK_VOICE_OFFSETS)
            out[offset] = VoiceWord(m->text);
    }
}

static JsonNode *ReadRoot(const void *text, size_t length, int32_t skip_mark)
{
    if (!text)
        return nullptr;
    JsonCursor c{(const uint8_t *)text, (const uint8_t *)text + length, 0};
    // Steps over a UTF-8 byte order mark, which jvalue would take for a fault.
    if (skip_mark && length > 2 && c.at[0] == 0xEF && c.at[1] == 0xBB && c.at[2] == 0xBF)
        c.at += 3;
    JsonNode *root = jvalue(&c);
    if (root && root->type != JSON_OBJECT) {
        // The caller receives either an object it must free or null, so a root of another type is
        // freed here.
        jfree(root);
        return nullptr;
    }
    return root;
}

static void ReadHero(const JsonNode *root, HeroPackInfo *info)
{
    const char *id = Text(root, "id");
    if (id)
        Cut(info->id, sizeof info->id, id);
    const char *name = Text(root, "name");
    // The id has to be read before this line, since it stands in for a missing or empty name.
    Cut(info->name, sizeof info->name, name && name[0] ? name : info->id);
    Upper(info->name);
    info->prefer = hero_number(jmember(root, "prefer"));
    if (info->prefer == 0)
        info->prefer = 1;
    info->template_hero = hero_number(jmember(root, "template"));
    // Must be set before the default replaces 0 below, or a default of 1 would look like a choice
    // made in the file.
    info->has_template = info->template_hero != 0;
    if (info->template_hero == 0)
        info->template_hero = 1;
    const JsonNode *height = Typed(root, "height", JSON_NUMBER);
    info->height = height ? Rounded(height->number, 200, 900) : 600;
    const char *face = Text(root, "face");
    Cut(info->face, sizeof info->face, face && face[0] ? face : "BREATHE");
    const JsonNode *turn = Typed(root, "face_turn", JSON_NUMBER);
    info->face_turn = turn ? AsFloat(turn->number) : 0;
    const JsonNode *head = Typed(root, "face_head", JSON_NUMBER);
    // Out-of-range values become 0, the default, rather than being clamped: 0.05 and 1.2 both give
    // 0, while 1 is kept.
    info->face_head = head && head->number > 0.05 && head->number <= 1 ? (float)head->number : 0;
    // These two defaults aren't 0, so clearing the record doesn't supply them; they must be set
    // before ReadKind runs and for kinds the file omits.
    for (int32_t k = 0; k < PACK_KINDS; k++) {
        info->kinds[k].keep_lift = KEEP_ALL;
        info->kinds[k].subframes = 1;
    }
    const JsonNode *kinds = Typed(root, "kinds", JSON_OBJECT);
    for (int32_t k = 0; kinds && k < PACK_KINDS; k++) {
        // Looks up the known names only, so unknown kinds in the file are ignored.
        const JsonNode *kind = jmember(kinds, KindNames[k]);
        if (kind)
            ReadKind(kind, &info->kinds[k]);
    }
    info->adjust_count = read_adjusts(jmember(root, "adjust"), info->adjusts, PACK_ADJUSTS);
    // 0 already means "none", so offsets not given need -1 before ReadVoices fills in the rest.
    for (int32_t v = 0; v < PACK_VOICE_OFFSETS; v++)
        info->voices[v] = -1;
    const JsonNode *voices = Typed(root, "voices", JSON_OBJECT);
    if (voices)
        ReadVoices(voices, info->voices);
}

int32_t pack_info_read(const void *text, size_t length, HeroPackInfo *info, char *error,
                       size_t error_size)
{
    if (!info) {
        Tell(error, error_size, NotJson);
        return 0;
    }
    memset(info, 0, sizeof *info);
    JsonNode *root = ReadRoot(text, length, 1);
    if (!root) {
        Tell(error, error_size, NotJson);
        return 0;
    }
    info->format = 1;
    const JsonNode *format = Typed(root, "format", JSON_NUMBER);
    // A missing or non-numeric format counts as 1, and 1.4 rounds to 1. The test precedes
    // ReadHero, so a refused format leaves the other fields zero.
    if (format && std::floor(format->number + 0.5) != 1.0) {
        info->format = Rounded(format->number, INT32_MIN, INT32_MAX);
        jfree(root);
        Tell(error, error_size, NewerGame);
        return 0;
    }
    ReadHero(root, info);
    // Nothing in info points into the tree, so it can go before the id is checked.
    jfree(root);
    if (!info->id[0]) {
        Tell(error, error_size, NoId);
        return 0;
    }
    return 1;
}

int32_t pack_adjusts_read(const void *text, size_t length, PackAdjust *adjusts, int32_t capacity,
                          char *error, size_t error_size)
{
    JsonNode *root = ReadRoot(text, length, 0);
    // A null root needs no test of its own: jmember returns null for it and jfree accepts it.
    const JsonNode *list = jmember(root, "adjust");
    if (!list) {
        jfree(root);
        Tell(error, error_size, NoAdjustList);
        return -1;
    }
    int32_t count = read_adjusts(list, adjusts, capacity < 0 ? 0 : capacity);
    jfree(root);
    return count;
}
