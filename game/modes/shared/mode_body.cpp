// A hero's model parts and body box (mode_body.h).
#include "game/modes/shared/mode_body.h"

#include "render/engine.h"
#include "render/layer/navigate.h"
#include "render/layer/subobject.h"

// Finds a model part by its place in the engine's list, counted from 1 (null past the end), and
// measures a hero's body as ten words for hit tests.
SubObject *mode_nth_sub(EngineRecord *e, int32_t n)
{
    SubObject *s = e ? e->first_sub : nullptr;
    for (int32_t k = 1; s && k < n; k++)
        s = s->next;
    return s;
}

// A point of the body as three words from the engine's position.
static void set_offset(int32_t *words, const LongVector &at, const EngineRecord *e)
{
    words[0] = at.x - e->position.x;
    words[1] = at.y - e->position.y;
    words[2] = at.z - e->position.z;
}

void mode_body_box(int32_t box[10], EngineRecord *e, SubObject *body)
{
    // Defaults come first, then the engine's own box, then the part's: each later source
    // overwrites only what it has.
    for (int32_t k = 0; k < 10; k++)
        box[k] = 0;
    box[0] = -300;
    box[2] = 128;
    box[6] = 128;
    if (!e || !body)
        return;
    if (e->box.flags & 0x40) {
        box[0] = e->box.top;
        box[1] = e->box.bottom;
        box[2] = e->box.radius;
        box[6] = e->box.radius;
    }
    LongVector at;
    // Words 0..2 are top, bottom and radius, 3..5 this point's offset. A bare point moves the
    // offset but keeps the sizes.
    if (const CollisionBox *b = sub_find_box(e, body, 1, &at)) {
        box[0] = b->top;
        box[1] = b->bottom;
        box[2] = b->radius;
        set_offset(&box[3], at, e);
    } else if (sub_find_point(e, body, 1, &at)) {
        set_offset(&box[3], at, e);
    }
    // The second point has only a radius, word 6, and an offset, 7..9.
    if (const CollisionBox *b = sub_find_box(e, body, 2, &at)) {
        box[6] = b->radius;
        set_offset(&box[7], at, e);
    } else if (sub_find_point(e, body, 2, &at)) {
        set_offset(&box[7], at, e);
    }
}
