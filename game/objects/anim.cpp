// Animation script cursors and their two command sets.
#include "game/objects/anim.h"

#include <cstring>

#include "game/load/dbase.h"
#include "game/core/ovlsection.h"
#include "game/objects/trigger.h"
#include "sound/sound.h"

// Steps frame numbers from command lists held by cursors, which are extensions of game objects.
// Starting a cursor or moving it to a label picks a list and rewinds it. After that each
// RunNasAnim call picks the engine and sub-object and hands the cursor to the interpreter for its
// command set. An interpreter counts the wait down, then reads commands until one yields a frame,
// ends the object or uses up the word limit. Words outside the base sets go through ACMD, whose
// handlers may end the object too, so both interpreters stop at once when that happens.
OVL_GAME AnimCommandSlot ACMD[ACMD_SLOTS];

namespace {

// A list of commands that never shows a frame would hold the game in one call for good;
// a call gives up after this many words (the program's lists never come near it).
constexpr int32_t WordsPerCall = 1024;
// Likewise for a label table whose null pairs lead only to each other.
constexpr int32_t LabelHops = 256;

// Copies the entry's raw 64 bits, because whether it is a list or an index depends on the entry
// before it.
uint64_t label_word(const AnimLabel *labels, int32_t i)
{
    uint64_t w;
    std::memcpy(&w, &labels[i], sizeof w);
    return w;
}

const uint16_t *label_list(uint64_t w)
{
    return (const uint16_t *)(uintptr_t)w;
}

int32_t set_of(const AnimCursor *c)
{
    return (int32_t)(c->header.type & 0xFF);
}

// The next label from the current one, skipping each null entry and the index after it.
void advance_label(AnimCursor *c)
{
    // Example: from label 2, if entry 3 is null and entry 4 holds 0, the search goes on at entry 0
    // and the cursor's label becomes 0.
    int32_t i = c->label + 1;
    for (int32_t hop = 0; hop < LabelHops && i >= 0; hop++) {
        uint64_t w = label_word(c->labels, i);
        if (w) {
            c->label = (int16_t)i;
            c->list = label_list(w);
            return;
        }
        // The cast keeps the sign, so 0xFFFF becomes -1 and ends the search with label and list
        // unchanged.
        i = (int16_t)(label_word(c->labels, i + 1) & 0xFFFF);
    }
    // A table that never reaches a list leaves the cursor on its current one.
}

// Set 0 also gives 0, so the result alone can't tell it from set 1.
int32_t set_code(const AnimCursor *c)
{
    const int32_t set = set_of(c);
    return set == 1 ? 0 : set == 2 ? 0xFFFF : set;
}

// The start of a list: position before its first word or entry, the first step at the
// next call, no runs.
void restart_set(AnimCursor *c)
{
    const int32_t set = set_of(c);
    if (set == 1 || set == 2) {
        // Both interpreters advance the position before reading. Set 1 starts at 0 to pass over
        // the delay in word 0; set 2 starts at -1 so that entry 0 is read first.
        c->position = set == 1 ? 0 : -1;
        c->wait = -1;
    }
    c->forward = 0;
    c->backward = 0;
}

// Without a label table, or when the table leads to no list, this rewinds the current list
// instead.
void next_label(AnimCursor *c)
{
    const int32_t set = set_of(c);
    if ((set == 1 || set == 2) && c->labels)
        advance_label(c);
    restart_set(c);
}

// Only the type's low byte is replaced. With a label table, init's own list is normally replaced
// at once by the next label's; it plays only when there is no table or the search finds nothing.
// The engine and sub-object overrides are left as they are.
AnimCursor *start(AnimCursor *c, const ScriptInit *init)
{
    c->header.type = (c->header.type & ~0xFFu) | (init->kind & 0xFF);
    c->list = init->list;
    c->labels = init->labels;
    next_label(c);
    return c;
}

void play(uint16_t sound, SfxVoice **owner, const LongVector *position)
{
    PlaySfx(sound, owner, position, 4096, 0x1E00, 0);
}

SfxVoice **voice_slot(EngineRecord *engine)
{
    return reinterpret_cast<SfxVoice **>(&engine->sound_voice);
}

void set_model(SubObject *sub, uint16_t entry)
{
    // An entry the bank doesn't have leaves the model as it is.
    if (entry < HeroModelCount)
        sub->model = &HeroModelBank[entry];
}

// The kill commands: afterwards the object, its cursor and engines are gone.
void kill(NasObject *object, int for_good)
{
    // The trigger must be marked before the kill, while the object can still be read.
    if (for_good && object->trigger)
        object->trigger->flags |= TRIG_NEVER;
    KillNAS(object);
}

// A mode's command; 1 when the object lived through it.
int mode_command(NasObject *object, AnimCursor *c, uint16_t word, int set)
{
    // Bits 8 to 11 choose the slot: 0x8312 goes to slot 3, while 0x8007 and 0x8013 both go to slot
    // 0.
    const AnimCommandSlot &slot = ACMD[(word >> 8) & 0xF];
    AnimCommandFn fn = set == 1 ? slot.set1 : slot.set2;
    if (fn)
        fn(object, c, word);
    // Read after the handler, which may have killed the object; on 0 the caller must leave without
    // touching the cursor again.
    return (object->status & NAS_ALIVE) != 0;
}

} // namespace

AnimCursor *ScriptCursorFirst(NasObject *object, const ScriptInit *init)
{
    if (!(init->kind & ANIM_KIND))
        return nullptr;
    AnimCursor *c = (AnimCursor *)FindExtension(object, EXT_CURSOR);
    if (!c)
        c = (AnimCursor *)AllocExt400(object);
    if (!c)
        return nullptr;
    return start(c, init);
}

AnimCursor *CreateScriptCursor(NasObject *object, EngineRecord *engine, SubObject *sub, const ScriptInit *init)
{
    if (!(init->kind & ANIM_KIND))
        return nullptr;
    AnimCursor *c = (AnimCursor *)AllocExt400(object);
    if (!c)
        return nullptr;
    // The overrides are optional: RunNasAnim replaces a null one with the object's first engine or
    // that engine's first sub-object.
    c->engine = engine;
    c->sub = sub;
    return start(c, init);
}

int32_t ScriptCursorNext(AnimCursor *cursor)
{
    next_label(cursor);
    return set_code(cursor);
}

// Unlike the next-label search, this takes the entry as it stands. A null entry leaves the cursor
// without a list, and the interpreters then return 0. The label must lie inside the table, as no
// upper bound is checked; a negative one just rewinds the current list.
int32_t GotoLinkAnim(AnimCursor *cursor, int32_t label)
{
    const int32_t set = set_of(cursor);
    if ((set == 1 || set == 2) && cursor->labels && label >= 0) {
        cursor->label = (int16_t)label;
        cursor->list = label_list(label_word(cursor->labels, label));
    }
    restart_set(cursor);
    return set_code(cursor);
}

int32_t DoAnimCommand(NasObject *object, EngineRecord *engine, SubObject *sub, AnimCursor *c)
{
    // A wait of 2 makes two calls return 0 and the third step, so a frame lasts one call more than
    // its wait.
    if (--c->wait >= 0 || !c->list)
        return 0;
    int32_t event = 0;
    int event_set = 0, own_wait = 0;
    uint16_t frame = 0;
    int32_t words = 0;
    for (;;) {
        // A run goes on from the last frame shown without reading the list. Frame 0 pauses it, so
        // the next word is read instead; a run counting down is served before one counting up.
        if (c->backward && c->frame) {
            frame = (uint16_t)(c->frame - 1);
            c->backward--;
            break;
        }
        if (c->forward && c->frame) {
            frame = (uint16_t)(c->frame + 1);
            c->forward--;
            break;
        }
        // The position is kept, so a later step carries on from here rather than from the start of
        // the list.
        if (++words > WordsPerCall)
            return event;
        const uint16_t w = c->list[++c->position];
        if (!(w & 0x8000)) {
            frame = w;
            break;
        }
        if (w > ACMD_RUN_DOWN || (w >= 0x8007 && w <= 0x800A)) {
            if (!mode_command(object, c, w, 1))
                return event;
            continue;
        }
        switch (w) {
        case ACMD_RESTART:
            c->position = 0;
            // A restart or next label reports its event only if none is set yet in this call,
            // while ACMD_EVENT always replaces the earlier one.
            if (!event_set) {
                event = ANIM_EVENT_RESTART;
                event_set = 1;
            }
            continue;
        case ACMD_NEXT_LABEL:
            next_label(c);
            if (!event_set) {
                event = ANIM_EVENT_NEXT_LABEL;
                event_set = 1;
            }
            continue;
        case ACMD_TOGGLE:
            engine->toggle = (uint8_t)~engine->toggle;
            continue;
        case ACMD_KILL:
        case ACMD_KILL_FOR_GOOD:
            kill(object, w == ACMD_KILL_FOR_GOOD);
            return event;
        case ACMD_EVENT:
            event = c->list[++c->position];
            event_set = 1;
            continue;
        case ACMD_EVENT_HOLD:
            event = c->list[++c->position];
            event_set = 1;
            // Taking the sub-object's present frame lets the common ending below set the wait
            // without changing the picture.
            frame = sub->frame;
            break;
        case ACMD_SOUND_B:
        case ACMD_SOUND_E:
            play(c->list[++c->position], nullptr, nullptr);
            continue;
        case ACMD_SOUND_AT:
            play(c->list[++c->position], nullptr, &engine->position);
            continue;
        case ACMD_SOUND_D:
            play(c->list[++c->position], voice_slot(engine), nullptr);
            continue;
        case ACMD_WAIT:
            c->wait = (int16_t)c->list[++c->position];
            own_wait = 1;
            continue;
        case ACMD_MODEL:
            set_model(sub, c->list[++c->position]);
            continue;
        case ACMD_RUN_UP:
            // The frame word that follows is the run's first frame, hence one less: a count of 4
            // and then frame 10 shows 10, 11, 12, 13. Clearing the cursor's frame forces that word
            // to be read first. The count must be at least 1, as 0 wraps to 65535.
            c->forward = (uint16_t)(c->list[++c->position] - 1);
            c->frame = 0;
            continue;
        case ACMD_RUN_DOWN:
            c->backward = (uint16_t)(c->list[++c->position] - 1);
            c->frame = 0;
            continue;
        }
        break; // only ACMD_EVENT_HOLD gets here: it shows the frame
    }
    sub->frame = frame;
    c->frame = frame;
    // Word 0 belongs to the list now current, so after a next label the new list's delay applies.
    if (!own_wait)
        c->wait = (int16_t)c->list[0];
    return event;
}

int32_t DoAnimCommand2(NasObject *object, EngineRecord *engine, SubObject *sub, AnimCursor *c)
{
    if (--c->wait >= 0 || !c->list)
        return 0;
    int32_t event = 0;
    for (int32_t words = 0; words < WordsPerCall; words++) {
        const int32_t e = ++c->position;
        // Entry 3 is words 6 and 7. The second word is read even for commands that ignore it, so
        // each entry must be a full pair.
        const uint16_t w = c->list[2 * e], arg = c->list[2 * e + 1];
        if (!(w & 0x8000)) {
            sub->frame = w;
            c->wait = (int16_t)arg;
            return event;
        }
        // The run commands 0x8011 and 0x8012 have no meaning of their own in this set and go to
        // the handler in slot 0.
        if (w > ACMD_MODEL || (w >= 0x8007 && w <= 0x800A) || w == ACMD_WAIT) {
            if (!mode_command(object, c, w, 2))
                return event;
            continue;
        }
        switch (w) {
        case ACMD_RESTART:
            // Here the latest event wins: a restart after ACMD_EVENT replaces its value, unlike in
            // set 1.
            c->position = -1;
            event = ANIM_EVENT_RESTART;
            break;
        case ACMD_NEXT_LABEL:
            next_label(c);
            event = ANIM_EVENT_NEXT_LABEL;
            break;
        case ACMD_TOGGLE:
            engine->toggle = (uint8_t)~engine->toggle;
            break;
        case ACMD_KILL:
        case ACMD_KILL_FOR_GOOD:
            kill(object, w == ACMD_KILL_FOR_GOOD);
            return event;
        case ACMD_EVENT:
            event = arg;
            break;
        case ACMD_EVENT_HOLD:
            // The current frame is shown again for the entry's own count.
            c->wait = (int16_t)arg;
            // The one argument is both event code and wait: 5 returns event 5 now, then 0 for the
            // next five calls.
            return arg;
        case ACMD_SOUND_B:
        case ACMD_SOUND_D:
            play(arg, voice_slot(engine), nullptr);
            break;
        case ACMD_SOUND_AT:
            play(arg, nullptr, &engine->position);
            break;
        case ACMD_SOUND_E:
            play(arg, nullptr, nullptr);
            break;
        case ACMD_MODEL:
            set_model(sub, arg);
            break;
        }
    }
    return event;
}

int32_t RunNasAnim(NasObject *object)
{
    if ((object->status & (NAS_HAS_ENGINE | NAS_HAS_CURSOR)) != (NAS_HAS_ENGINE | NAS_HAS_CURSOR) ||
        !object->first_engine)
        return ANIM_EVENT_NO_CURSOR;
    AnimCursor *c = (AnimCursor *)FindExtension(object, EXT_CURSOR);
    if (!c)
        return ANIM_EVENT_NO_CURSOR;
    // The fallback sub-object comes from the engine just chosen, so an engine override alone also
    // moves the animation to that engine's first sub-object.
    EngineRecord *engine = c->engine ? c->engine : object->first_engine;
    SubObject *sub = c->sub ? c->sub : engine->first_sub;
    if (!sub)
        return ANIM_EVENT_NO_CURSOR;
    switch (set_of(c)) {
    case 1:
        return DoAnimCommand(object, engine, sub, c);
    case 2:
        return DoAnimCommand2(object, engine, sub, c);
    default:
        return ANIM_EVENT_NO_CURSOR;
    }
}
