// The host's messages and the rules runtime. Every member of a host message is checked for its
// type before use, numbers are brought into 32 bits without overflow, and a memory request
// reads at most 256 bytes.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pc/achievements/ach_client_local.h"

namespace {

// PeekMost sizes both the byte buffer and the hex text in answer_peek, so the clamp on the
// requested size there must keep to it. PeekDefault applies when a request carries no numeric
// "size".
constexpr uint32_t PeekMost = 256, PeekDefault = 16;

const cJSON *member(const cJSON *object, const char *name)
{
    return cJSON_GetObjectItemCaseSensitive(object, name);
}

// The text stays owned by the cJSON item, so it is valid only until the parsed message is deleted.
const char *text_of(const cJSON *item)
{
    return cJSON_IsString(item) && item->valuestring ? item->valuestring : nullptr;
}

bool non_empty_text(const cJSON *item)
{
    const char *t = text_of(item);
    return t && t[0];
}

// The key is "id" for an achievement, "board" for a leaderboard and null for rich presence, which
// has no number. A null reason is used for rules that the runtime disabled while running rather
// than refused at loading.
cJSON *broken(const char *key, uint32_t id, const char *why)
{
    cJSON *m = ach_message("broken");
    if (!m)
        return nullptr;
    if (key)
        cJSON_AddNumberToObject(m, key, id);
    if (why)
        cJSON_AddStringToObject(m, "why", why);
    return m;
}

// A missing list means nothing is unlocked, and entries that aren't numbers in range are passed
// over.
bool is_unlocked(const cJSON *unlocked, uint32_t id)
{
    if (!cJSON_IsArray(unlocked))
        return false;
    const cJSON *u;
    cJSON_ArrayForEach(u, unlocked)
    {
        uint32_t v;
        if (ach_u32(u, &v) && v == id)
            return true;
    }
    return false;
}

void load_achievements(const cJSON *list)
{
    const cJSON *achievements = member(list, "achievements"), *unlocked = member(list, "unlocked");
    if (!cJSON_IsArray(achievements))
        return;
    const cJSON *a;
    cJSON_ArrayForEach(a, achievements)
    {
        uint32_t id;
        const cJSON *trigger = member(a, "trigger");
        // An achievement the host lists as unlocked is never activated, so it can't trigger a
        // second time.
        if (!cJSON_IsObject(a) || !ach_u32(member(a, "id"), &id) || !non_empty_text(trigger) ||
            is_unlocked(unlocked, id))
            continue;
        // A rule that fails to parse is reported and the loop goes on, so one bad entry doesn't
        // cost the others.
        if (rc_runtime_activate_achievement(&g.runtime, id, text_of(trigger), nullptr, 0) == RC_OK)
            g.active_rules++;
        else
            ach_send(broken("id", id, "rule didn't parse"));
    }
}

void load_boards(const cJSON *list)
{
    const cJSON *boards = member(list, "leaderboards");
    if (!cJSON_IsArray(boards))
        return;
    const cJSON *b;
    cJSON_ArrayForEach(b, boards)
    {
        uint32_t id;
        if (!cJSON_IsObject(b) || !ach_u32(member(b, "id"), &id))
            continue;
        char *built = nullptr;
        const char *mem = text_of(member(b, "mem"));
        // "mem" is a whole leaderboard definition and wins over the separate parts. Without it all
        // four parts must be strings, or the board is skipped with no message to the host.
        if (!mem || !mem[0]) {
            const char *sta = text_of(member(b, "start")), *can = text_of(member(b, "cancel"));
            const char *sub = text_of(member(b, "submit")), *val = text_of(member(b, "value"));
            if (!sta || !can || !sub || !val)
                continue;
            static const char Form[] = "STA:%s::CAN:%s::SUB:%s::VAL:%s";
            // sizeof Form counts the terminator and the four "%s", which the output replaces, so
            // the size is 8 bytes more than the joined text needs.
            size_t size = std::strlen(sta) + std::strlen(can) + std::strlen(sub) + std::strlen(val) + sizeof Form;
            built = (char *)std::malloc(size);
            if (!built)
                continue;
            std::snprintf(built, size, Form, sta, can, sub, val);
            mem = built;
        }
        if (rc_runtime_activate_lboard(&g.runtime, id, mem, nullptr, 0) == RC_OK)
            g.boards++;
        else
            ach_send(broken("board", id, "leaderboard didn't parse"));
        // Null when "mem" was used directly, which free accepts.
        std::free(built);
    }
}

// Any "broken" messages go out during the load, so the host receives them before this "list_ok"
// with the totals.
void answer_list(const cJSON *list)
{
    ach_load_list(list);
    cJSON *m = ach_message("list_ok");
    if (m) {
        cJSON_AddNumberToObject(m, "rules", g.active_rules);
        cJSON_AddNumberToObject(m, "boards", g.boards);
        cJSON_AddBoolToObject(m, "presence", g.has_presence != 0);
    }
    ach_send(m);
}

void answer_peek(const cJSON *request)
{
    if (!g.reader)
        return;
    uint32_t size = PeekDefault;
    const cJSON *s = member(request, "size");
    if (cJSON_IsNumber(s)) {
        // Read as an unsigned 32-bit number: negative sizes are huge and are cut like them.
        const double v = s->valuedouble;
        // The range is tested as a double because converting an out-of-range double to an integer
        // is undefined. For example 300 and -5 both give 256, 32.7 gives 32 and -0.5 gives 0.
        size = (v <= -1.0 || v >= (double)PeekMost) ? PeekMost : v > 0 ? (uint32_t)v : 0;
    }
    uint8_t bytes[PeekMost];
    uint32_t got = 0, address;
    // A missing or unusable address leaves got at 0, and the host is still answered, with an empty
    // "hex".
    if (ach_u32(member(request, "address"), &address)) {
        got = g.reader(address, bytes, size, g.reader_data);
        if (got > size)
            got = size;
    }
    char hex[PeekMost * 2 + 1];
    // Each pass writes two digits and a terminator that the next pass overwrites: bytes 0x0a, 0xff
    // become "0aff". With 256 bytes the last terminator lands on index 512, the end of the buffer.
    for (uint32_t i = 0; i < got; i++)
        std::snprintf(hex + i * 2, 3, "%02x", bytes[i]);
    hex[got * 2] = 0;
    cJSON *m = ach_message("mem");
    if (!m)
        return;
    const cJSON *seq = member(request, "seq");
    if (cJSON_IsNumber(seq))
        cJSON_AddNumberToObject(m, "seq", seq->valuedouble);
    cJSON_AddStringToObject(m, "hex", hex);
    ach_send(m);
}

// rcheevos reads memory through this: num_bytes bytes, little-endian.
unsigned peek(unsigned address, unsigned num_bytes, void *)
{
    // Zero-filled so that a read of fewer than four bytes leaves the upper ones 0: bytes 34 12
    // give 0x1234.
    uint8_t b[4] = {};
    if (!g.reader || num_bytes == 0 || num_bytes > 4)
        return 0;
    // A short read counts as 0 as a whole; partial bytes are never combined.
    if (g.reader(address, b, num_bytes, g.reader_data) < num_bytes)
        return 0;
    return (unsigned)b[0] | (unsigned)b[1] << 8 | (unsigned)b[2] << 16 | (unsigned)b[3] << 24;
}

cJSON *at_frame(const char *kind, uint32_t id)
{
    cJSON *m = ach_message(kind);
    if (m) {
        cJSON_AddNumberToObject(m, "id", id);
        cJSON_AddNumberToObject(m, "frame", (double)g.frame);
    }
    return m;
}

// Called back by rc_runtime_do_frame from ach_run_rules, so g.frame is the step being evaluated.
void on_event(const rc_runtime_event_t *e)
{
    switch (e->type) {
    case RC_RUNTIME_EVENT_ACHIEVEMENT_TRIGGERED:
        ach_send(at_frame("unlock", e->id));
        if (g.unlock)
            g.unlock(e->id, g.unlock_data);
        // Removing the rule keeps it from triggering again, and the count follows so that
        // ach_run_rules knows when nothing is left to run.
        rc_runtime_deactivate_achievement(&g.runtime, e->id);
        if (g.active_rules > 0)
            g.active_rules--;
        break;
    case RC_RUNTIME_EVENT_LBOARD_STARTED:
        ach_send(at_frame("lboard_start", e->id));
        break;
    case RC_RUNTIME_EVENT_LBOARD_CANCELED:
        ach_send(at_frame("lboard_cancel", e->id));
        break;
    case RC_RUNTIME_EVENT_LBOARD_TRIGGERED: {
        cJSON *m = ach_message("lboard");
        if (m) {
            cJSON_AddNumberToObject(m, "id", e->id);
            cJSON_AddNumberToObject(m, "value", e->value);
            cJSON_AddNumberToObject(m, "frame", (double)g.frame);
        }
        ach_send(m);
        break;
    }
    case RC_RUNTIME_EVENT_ACHIEVEMENT_DISABLED:
        ach_send(broken("id", e->id, nullptr));
        break;
    case RC_RUNTIME_EVENT_LBOARD_DISABLED:
        ach_send(broken("board", e->id, nullptr));
        break;
    case RC_RUNTIME_EVENT_ACHIEVEMENT_PROGRESS_UPDATED: {
        unsigned value = 0, target = 0;
        // Progress is sent only when the runtime has a measured value for this achievement and its
        // target isn't 0.
        if (rc_runtime_get_achievement_measured(&g.runtime, e->id, &value, &target) && target != 0) {
            cJSON *m = ach_message("progress");
            if (m) {
                cJSON_AddNumberToObject(m, "id", e->id);
                cJSON_AddNumberToObject(m, "value", value);
                cJSON_AddNumberToObject(m, "target", target);
            }
            ach_send(m);
        }
        break;
    }
    default:
        break;
    }
}

} // namespace

// Accepts signed and unsigned spellings of 32 bits: -1 gives 4294967295, 3.9 gives 3 and
// 4294967296 is refused. The negated test refuses NaN too. On failure *out is left unset, so
// callers must check the result before using it.
int32_t ach_u32(const cJSON *item, uint32_t *out)
{
    if (!cJSON_IsNumber(item))
        return 0;
    const double v = item->valuedouble;
    if (!(v >= -2147483648.0 && v < 4294967296.0))
        return 0;
    *out = v < 0 ? (uint32_t)(int32_t)v : (uint32_t)v;
    return 1;
}

// The old runtime is destroyed before a new one is initialised over it; runtime_ready tells
// whether there is one. The counts go to 0 with the rules they describe.
void ach_runtime_reset()
{
    if (g.runtime_ready)
        rc_runtime_destroy(&g.runtime);
    rc_runtime_init(&g.runtime);
    g.runtime_ready = 1;
    g.active_rules = g.boards = g.has_presence = 0;
}

// A list replaces everything loaded before it, never adds to it. The result counts achievements
// only, not leaderboards or rich presence.
int32_t ach_load_list(const cJSON *list)
{
    ach_runtime_reset();
    load_achievements(list);
    load_boards(list);
    const cJSON *presence = member(list, "rich_presence");
    if (non_empty_text(presence)) {
        if (rc_runtime_activate_richpresence(&g.runtime, text_of(presence), nullptr, 0) == RC_OK)
            g.has_presence = 1;
        else
            ach_send(broken(nullptr, 0, "rich presence didn't parse"));
    }
    return g.active_rules;
}

void ach_handle_line(const char *line, size_t length)
{
    cJSON *m = cJSON_ParseWithLength(line, length);
    if (!m)
        return;
    // kind points into m, so m is deleted only after the dispatch. Lines that aren't JSON objects
    // with a text "t", and unknown kinds, are ignored without an answer.
    const char *kind = cJSON_IsObject(m) ? text_of(member(m, "t")) : nullptr;
    if (!kind)
        ;
    else if (std::strcmp(kind, "list") == 0)
        answer_list(m);
    else if (std::strcmp(kind, "quiet") == 0)
        g.quiet = 1;
    else if (std::strcmp(kind, "peek") == 0)
        answer_peek(m);
    cJSON_Delete(m);
}

void ach_run_rules()
{
    if (!g.reader || !g.runtime_ready)
        return;
    if (g.active_rules || g.boards || g.has_presence)
        rc_runtime_do_frame(&g.runtime, on_event, peek, nullptr, nullptr);
    // rl_ach_frame raises g.frame before this runs, so with presence loaded early the first text
    // is due at frame 300, then 600.
    if (g.has_presence && g.frame - g.last_presence_frame >= (uint64_t)AchPresenceFrames) {
        // Stamped before the text is made, so an empty result also waits the full interval.
        g.last_presence_frame = g.frame;
        char text[256] = {};
        if (rc_runtime_get_richpresence(&g.runtime, text, sizeof text, peek, nullptr, nullptr) > 0 && text[0])
            rl_ach_presence(text);
    }
}
