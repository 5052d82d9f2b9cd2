// The heroes' animation sequences and the victory animation banks.
#include "game/hero/heroanim.h"

#include "game/core/extra_calls.h"
#include "game/hero/hero.h"
#include "game/load/dbase.h"
#include "game/objects/anim.h"
#include "game/shell/gameinfo.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

const HeroVictorySeq DefaultVictorySeqs[4] = {{"WIN", 13}, {"WIN", 13}, {"WIN", 13}, {"WIN", 13}};

// A step reads at most this many words, the words of the sequences it starts included: a
// sequence that loops through commands, or starts itself, without ever reaching a frame ends
// the step showing what it shows rather than hanging the game.
constexpr int32_t HSEQ_STEP_WORDS = 1024;

// The cursor's words as the sequences use them: the hold length in its spare word, the frame
// shown in its frame word, the repeat count in its forward count.
static AnimCursor *cursor_of(int32_t hero)
{
    return (AnimCursor *)Heroes[hero].anim_cursor;
}

static SubObject *shown_sub(int32_t hero, AnimCursor *c)
{
    return c->sub ? c->sub : Heroes[hero].model_part;
}

// The cursor at the start of sequence n of the character's table, its first frame due at the
// next step; 0 (nothing changed) for a character outside 1..8 or n outside the table.
static int32_t seq_start(int32_t hero, AnimCursor *c, int32_t character, int32_t n)
{
    if (character < 1 || character > 8 || n < 0 || n >= HERO_SEQ_COUNT || !c || !HeroSeqTables[character])
        return 0;
    Heroes[hero].sequence = (uint16_t)n;
    c->list = HeroSeqTables[character][n];
    c->wait = -1;
    c->position = 0;
    c->spare_word = c->list ? c->list[0] : 0;
    c->forward = 0;
    return 1;
}

static void play(int32_t sound, SfxInstance **owner, const LongVector *position)
{
    PlaySfx(sound, owner, position, 4096, 0x1E00, 0);
}

int32_t ProcessHeroAnim(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    AnimCursor *c = cursor_of(hero);
    if (!c || !c->list)
        return 0;
    if (--c->wait >= 0)
        return 0;
    EngineRecord *e = h.model_engine;
    SubObject *sub = shown_sub(hero, c);
    int32_t event = 0;
    uint16_t frame = c->frame;
    // A repeat runs on from the frame shown at the start of a step only: the words read in
    // this step (the repeat command itself among them) lead to the next frame word, which is
    // the repeat's first frame, not a step on from whatever the last sequence showed.
    if (c->forward != 0 && c->frame != 0) {
        frame = (uint16_t)(c->frame + 1);
        c->forward--;
        if (sub)
            sub->frame = frame;
        c->frame = frame;
        c->wait = (int16_t)c->spare_word;
        return 0;
    }
    for (int32_t words = 0;; words++) {
        if (words >= HSEQ_STEP_WORDS)
            break;
        const uint16_t w = c->list[++c->position];
        if (w < 0x8000) {
            frame = w;
            break;
        }
        switch (w) {
        case HSEQ_JUMP:
            c->position = (int16_t)c->list[c->position + 1];
            if (event == 0)
                event = 2;
            continue;
        case HSEQ_CHAIN:
            c->list += c->position + 1;
            c->position = 0;
            continue;
        case HSEQ_EVENT_SHOW:
            event = c->list[++c->position];
            frame = sub ? sub->frame : c->frame;
            break;
        case HSEQ_EVENT:
            event = c->list[++c->position];
            continue;
        case HSEQ_ACTION:
            // A hero falling through the floor stays in its fall until it is out: the hit's
            // sequence it kept ends by switching back to standing, which would leave it in the
            // hole neither in play nor out. Its last frame is held instead.
            if ((h.status & (HERO_DROPPING | HERO_OUT)) == HERO_DROPPING) {
                c->position--;
                c->wait = 0;
                return event;
            }
            SetHeroAction(hero, c->list[++c->position]);
            return event;
        case HSEQ_SEQUENCE:
            // Started as SetHeroSeq starts it and walked on in this same step from its start,
            // with the step's event its own.
            if (!seq_start(hero, c, h.character, c->list[++c->position]) || !c->list)
                return 0;
            event = 0;
            continue;
        case HSEQ_MODEL: {
            const int32_t entry = extra_call_bank(hero, c->list[++c->position]);
            if (h.model_part && entry >= 0 && entry < HeroModelCount)
                h.model_part->model = &HeroModelBank[entry];
            continue;
        }
        case HSEQ_REPEAT: {
            const int32_t count = c->list[++c->position];
            c->forward = (uint16_t)(count > 0 ? count - 1 : 0);
            continue;
        }
        case HSEQ_SOUND:
            play(c->list[++c->position], nullptr, nullptr);
            continue;
        case HSEQ_SOUND_AT:
            play(c->list[++c->position], nullptr, e ? &e->position : nullptr);
            continue;
        case HSEQ_SOUND_VOICE:
            play(c->list[++c->position], e ? (SfxInstance **)&e->sound_voice : nullptr, nullptr);
            continue;
        case HSEQ_VOICE_OFF:
            if (e && e->sound_voice)
                StopSfx((SfxInstance *)e->sound_voice);
            continue;
        case HSEQ_SELF_HIT:
            if (h.status <= 0x00FF && !(GameInfoState.CheatFlags & 0x0001)) {
                h.flash_timer = 0;
                h.hit_flags = 0x1000;
                h.hit_sound = 0;
                h.hit_source = 0;
                h.hit_attacker = -1;
                h.hit_damage = 0xFFFF;
            }
            continue;
        case HSEQ_HOLD:
            c->spare_word = c->list[++c->position];
            continue;
        case HSEQ_FLAGS_ON:
            if (h.motion)
                h.motion->motion_flags |= (uint8_t)c->list[c->position + 1];
            c->position++;
            continue;
        case HSEQ_FLAGS_OFF:
            if (h.motion)
                h.motion->motion_flags &= (uint8_t)~c->list[c->position + 1];
            c->position++;
            continue;
        default: // 0x800C..0x8016 and above 0x801A: no argument, nothing done
            continue;
        }
        break;
    }
    if (sub)
        sub->frame = frame;
    c->frame = frame;
    c->wait = (int16_t)c->spare_word;
    return event;
}

int32_t SetHeroAseq(int32_t hero, int32_t character, int32_t n)
{
    if (!seq_start(hero, cursor_of(hero), character, n))
        return 0;
    return ProcessHeroAnim(hero);
}

int32_t SetHeroSeq(int32_t hero, int32_t n)
{
    return SetHeroAseq(hero, Heroes[hero].character, n);
}

void RequestHeroAnim(int32_t hero, int32_t n)
{
    HeroSlot &h = Heroes[hero];
    AnimCursor *c = cursor_of(hero);
    const HeroVictorySeq *rows = HeroHooks.VictorySeqs;
    if (!rows || n < 0)
        return;
    int32_t bank_b = 0;
    if (HeroAnimDbaseA) {
        if (level_mode_kind(GameInfoState.LevelNumber) == 260)
            return; // the crate mode keeps the first winner's animation
        bank_b = 1;
    }
    SubObject *sub = c && c->sub ? c->sub : h.model_part;
    DbaseEntry *entry = sub ? sub->model : nullptr;
    if (!entry)
        return;
    const HeroVictorySeq &row = rows[n];
    if (bank_b) {
        HeroAnimDbaseB = entry;
        HeroAnimHeroB = (int16_t)hero;
        HeroAnimNameB = row.name;
        HeroAnimSeqB = row.sequence;
    } else {
        HeroAnimDbaseA = entry;
        HeroAnimHeroA = (int16_t)hero;
        HeroAnimNameA = row.name;
        HeroAnimSeqA = row.sequence;
    }
    dbase_mesh_anim_name_load(entry, row.name);
}

void CheckHeroAnim(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    const struct {
        int16_t who;
        uint16_t sequence;
        DbaseEntry *entry;
        const char *name;
    } banks[2] = {{HeroAnimHeroA, HeroAnimSeqA, HeroAnimDbaseA, HeroAnimNameA},
                  {HeroAnimHeroB, HeroAnimSeqB, HeroAnimDbaseB, HeroAnimNameB}};
    for (const auto &b : banks) {
        if (b.who != hero || h.sequence == b.sequence || !b.entry || !b.name ||
            !dbase_mesh_anim_name_loaded(b.entry, b.name) || h.character < 1 || h.character > 8)
            continue;
        SetHeroSeq(hero, b.sequence);
    }
}
