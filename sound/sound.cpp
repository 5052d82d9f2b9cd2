// The game's sound effects: the pool of 24 instances and their per-step update.
#include "sound/sound.h"

#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/core/calltrace.h"
#include "platform/sound_options.h"
#include "sound/sound_calls.h"

// Plays effects through a fixed pool of records that move between a free list and an active list.
// PlaySfx fills in a record but makes no sound; the next sfx_update_all keys it on through
// update_one, which then keeps volume and pitch current until the voice ends. Pitch, pause and
// resume calls just set flags for update_one to act on. SfxTable turns an effect number into bank
// slot, program and tone, and SfxVoiceMask mirrors the voices held in the engine.
OVL_GAME SfxPool SfxVoicePool;
OVL_GAME uint8_t SfxTable[SFX_SOUNDS][2];
OVL_GAME uint32_t SfxVoiceMask;
OVL_GAME uint8_t AudioVoiceStates[24];
OVL_GAME int32_t SfxLastAsked = -1;

// Inner distances x, y, z, then outer ones, in view coordinates.
const int32_t SfxDistanceCurve[6] = {1024, 4096, 3840, 2560, 4608, 10240};

namespace {
// s must be on the active list: a null prev is taken to mean the active head, so a record already
// freed would put the free list in its place.
void unlink(SfxInstance *s)
{
    if (s->prev)
        s->prev->next = s->next;
    else
        SfxVoicePool.active_head = s->next;
    if (s->next)
        s->next->prev = s->prev;
    s->prev = nullptr;
    s->next = SfxVoicePool.free_head;
    SfxVoicePool.free_head = s;
}

// Clears the owner's handle before the record can be handed to another sound. The owner variable
// must therefore stay valid for as long as the sound lives.
void release(SfxInstance *s)
{
    if (s->owner)
        *s->owner = nullptr;
    s->owner = nullptr;
    sfx_key_off(&s->key);
    unlink(s);
}

// 409600 is 4096 * 100: v = 4096 with s = 100 gives 127, and v = 2048 with s = 50 gives 31.
int32_t scaled(int32_t v, int32_t s)
{
    return v * s * 127 / 409600;
}

void set_hold_mask(uint32_t mask)
{
    SfxVoiceMask = mask;
    audio_hold_voices(mask);
}

// 1 while the instance is to live on.
int update_one(SfxInstance *s)
{
    int32_t l = s->volume, r = s->volume;
    // Not keyed on yet. If no voice is had now, the caller releases the record instead of trying
    // again next step.
    if (s->voice == -1) {
        if (s->position) {
            uint32_t v = sfx_position_volume(s->position);
            l = v & 0xFFFF;
            r = v >> 16;
        }
        s->voice = sfx_key_on(&s->key, s->sound, s->pitch, l, r);
        return s->voice != -1;
    }
    // The states were fetched at the start of sfx_update_all, so a voice keyed on in this step is
    // first checked in the next.
    if (s->key.voice < 0 || s->key.voice >= 24 || AudioVoiceStates[s->key.voice] != 1)
        return 0;
    // f keeps the flags as they were, so a volume request cleared here still counts below.
    uint32_t f = s->flags;
    s->flags &= ~SFX_VOLUME;
    int apply = (f & (SFX_UNMUTE | SFX_VOLUME)) != 0;
    if (s->position) {
        uint32_t v = sfx_position_volume(s->position);
        l = v & 0xFFFF;
        r = v >> 16;
        apply = 1;
    }
    if (f & SFX_MUTED) {
        if (f & SFX_UNMUTE) {
            s->flags &= ~(SFX_MUTED | SFX_UNMUTE);
        } else {
            // Zero overrides the positional volume as well; the voice itself runs on in silence.
            l = r = 0;
            apply = 1;
        }
    } else {
        s->flags &= ~SFX_UNMUTE;
    }
    if (apply)
        sfx_set_voice_volume(&s->key, l, r);
    if (s->flags & SFX_PITCH) {
        sfx_change_pitch(&s->key, s->pitch);
        s->flags &= ~SFX_PITCH;
    }
    return 1;
}
} // namespace

void sfx_pool_init()
{
    SfxPool &p = SfxVoicePool;
    for (int32_t i = 0; i < SFX_INSTANCES; i++) {
        p.records[i] = SfxInstance{};
        p.records[i].voice = p.records[i].key.voice = -1;
        p.records[i].next = i + 1 < SFX_INSTANCES ? &p.records[i + 1] : nullptr;
    }
    p.free_head = &p.records[0];
    p.active_head = nullptr;
}

// With an owner, position is kept as a pointer and read at each step, so it must outlive the
// sound; without one, the place is copied into the record and stays fixed.
SfxInstance *PlaySfx(int32_t number, SfxInstance **owner, const LongVector *position, int32_t volume,
                     int32_t pitch, int32_t flags)
{
    SfxLastAsked = number;
    call_trace("PlaySfx"); // the sounds asked for, in order (SfxLastAsked), as tests follow them
    if (number & 0x8000 || number < 0 || number >= SFX_SOUNDS) // callers keep to 0..2000
        return nullptr;
    if (sound_call_extra_sound(number))
        return nullptr;
    if (SfxTable[number][1] == 0xFF || !SfxVoicePool.free_head)
        return nullptr;
    SfxInstance *s = SfxVoicePool.free_head;
    SfxVoicePool.free_head = s->next;
    s->prev = nullptr;
    s->next = SfxVoicePool.active_head;
    if (s->next)
        s->next->prev = s;
    SfxVoicePool.active_head = s;
    s->owner = nullptr;
    s->voice = s->key.voice = -1;
    s->sound = number;
    s->volume = volume;
    s->pitch = pitch;
    s->flags = (uint32_t)flags;
    s->position = nullptr;
    if (owner) {
        // StopSfx nulls *owner through release, so the new handle has to be stored after it. The
        // new record was taken earlier: with the pool full, the call has already returned null and
        // the older sound plays on.
        if (*owner)
            StopSfx(*owner);
        *owner = s;
        s->owner = owner;
        s->position = position;
    } else if (position) {
        s->copied = *position;
        s->position = &s->copied;
    }
    return s;
}

void StopSfx(SfxInstance *s)
{
    if (s)
        release(s);
}

void sfx_set_pitch(SfxInstance *s, int32_t pitch)
{
    if (!s)
        return;
    s->pitch = pitch;
    s->flags |= SFX_PITCH;
}

void sfx_update_all()
{
    call_trace("sfx_update_all"); // the step's order, as the shell's tests follow it
    vab_transfer_poll();
    for (SfxInstance *s = SfxVoicePool.active_head, *next; s; s = next) {
        // release relinks s into the free list, so its successor must be read first.
        next = s->next;
        if (!update_one(s))
            release(s);
    }
}

void sfx_delete_all()
{
    while (SfxVoicePool.active_head)
        release(SfxVoicePool.active_head);
}

void sfx_pause_all()
{
    for (SfxInstance *s = SfxVoicePool.active_head; s; s = s->next)
        s->flags |= SFX_MUTED;
}

void sfx_resume_all()
{
    for (SfxInstance *s = SfxVoicePool.active_head; s; s = s->next)
        s->flags |= SFX_UNMUTE;
}

void sfx_all_off()
{
    set_hold_mask(0);
    audio_voices_all_off();
}

int32_t sfx_key_on(SfxKeyOn *key, int32_t number, int32_t pitch, int32_t left, int32_t right)
{
    const uint8_t *e = SfxTable[number];
    int32_t s = heard_sfx();
    // The second table byte packs program and tone: 0x35 is program 3, tone 5. Pitch splits the
    // same way at bit 7: 7680 is note 60, fine 0.
    int32_t voice = (int16_t)audio_note_on(e[0], e[1] >> 4, e[1] & 15, pitch >> 7, pitch & 127, scaled(left, s),
                                           s * 127 * right / 409600);
    key->voice = voice;
    key->entry = e;
    if (voice >= 0)
        set_hold_mask(SfxVoiceMask | 1u << voice);
    return voice;
}

void sfx_key_off(SfxKeyOn *key)
{
    if (key->voice == -1)
        return;
    audio_voice_off(key->voice);
    if (key->voice >= 0 && key->voice < 24)
        set_hold_mask(SfxVoiceMask & ~(1u << key->voice));
    key->voice = -1;
}

void sfx_change_pitch(SfxKeyOn *key, int32_t pitch)
{
    const uint8_t *e = key->entry;
    audio_voice_pitch(key->voice, e ? e[0] : 0, e ? e[1] >> 4 : 0, 0, 0, pitch >> 7, pitch & 127);
}

void sfx_set_voice_volume(SfxKeyOn *key, int32_t left, int32_t right)
{
    int32_t s = heard_sfx();
    audio_voice_volume(key->voice, scaled(left, s), s * 127 * right / 409600);
}

// Each axis gives 0 up to its inner distance and 4096 at its outer one; the three are joined as a
// root of squares. For x = 1792: (1792 - 1024) * 4096 / (2560 - 1024) = 2048.
int32_t sfx_distance_volume(const LongVector *view, const int32_t *curve)
{
    const int32_t c[3] = {view->x, view->y, view->z};
    int32_t sum = 0;
    for (int32_t i = 0; i < 3; i++) {
        int64_t a = c[i] < 0 ? -(int64_t)c[i] : c[i];
        int64_t d = a > curve[i] ? a - curve[i] : 0;
        int64_t n = d * 4096 / (curve[3 + i] - curve[i]);
        if (n >= 4096)
            return 0; // at or beyond the outer distance on this axis
        sum += (int32_t)(n * n);
    }
    int32_t v = 4096 - int_sqrt(sum) / 64;
    return v < 0 ? 0 : v > 4096 ? 4096 : v;
}

// Pans w over screen x 0..512 by a squared curve and packs left in the low half, right in the
// high. At x = 256 both sides get 3/4 of w; at x = 0 it is all left. w must not be negative, and
// must stay below 8192 or the product overflows.
static uint32_t stereo(int32_t x, int32_t w, int32_t shift)
{
    int32_t l, r;
    if (x < 0) {
        l = w;
        r = 0;
    } else if (x > 512) {
        l = 0;
        r = w;
    } else if (shift) {
        l = (262144 - x * x) * w >> 18;
        r = (262144 - (512 - x) * (512 - x)) * w >> 18;
    } else {
        l = (262144 - x * x) * w / 262144;
        r = (262144 - (512 - x) * (512 - x)) * w / 262144;
    }
    return (uint32_t)l | (uint32_t)r << 16;
}

void view_project(const LongVector *point, const LongVector *object, LongVector *view, uint32_t *screen)
{
    // The difference is cut to 16 bits, so the two points must lie within 32767 of each other on
    // each axis.
    ShortVector d = {(int16_t)(point->x - object->x), (int16_t)(point->y - object->y),
                     (int16_t)(point->z - object->z), 0};
    project_view_xy(&d, view, screen);
}

uint32_t sfx_position_volume(const LongVector *position)
{
    LongVector view;
    uint32_t xy;
    view_project(position, sound_call_listener_at(), &view, &xy);
    int32_t v = sfx_distance_volume(&view, SfxDistanceCurve);
    if (!heard_stereo())
        return (uint32_t)v | (uint32_t)v << 16;
    // Raised by 5200 / 4096 against the loss at the centre, then capped: v = 3000 gives 3808, and
    // 4096 gives 5200, held to 4096.
    int32_t w = v * 5200 >> 12;
    return stereo((int16_t)(xy & 0xFFFF), w < 4096 ? w : 4096, 1);
}

int32_t view_project_volume(const LongVector *point, const LongVector *object)
{
    LongVector view;
    uint32_t xy;
    view_project(point, object, &view, &xy);
    return sfx_distance_volume(&view, SfxDistanceCurve);
}

uint32_t sfx_pan(int32_t screen_x, int32_t volume)
{
    return stereo(screen_x, volume, 0);
}
