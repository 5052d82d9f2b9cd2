// The heroes' animation sequences and the victory animations.
//
// A sequence is a list of u16 words: word 0 the hold length (each frame shown stays hold + 1
// steps), then frame numbers (below 0x8000, the drawing layer's numbering) and commands
// (HSEQ_*, some taking the next word as their argument). Every character has a table of
// HERO_SEQ_COUNT sequences in one numbering shared by all modes (heroseqs.inc); the state of
// the playing sequence lives in the hero's animation cursor.
//
//   HeroSeqTables[9]           by character 1..8 (entry 0 unused): the sequence tables (a
//                              character's table can be replaced; a restart puts them back)
//   HeroAnimFrames[12]         the frame count of each mesh animation row of a hero model, as
//                              the sequences use them (the test data's hero models follow it)
//   SetHeroSeq (hero, n) -> event   sequence n of the hero's character started and stepped
//                              once (its first frame shows at once); 0 for characters outside
//                              1..8 or n outside the table
//   SetHeroAseq (hero, character, n) -> event   the same with another character's table
//   ProcessHeroAnim (hero) -> the event raised in this step, 0 none. A step reads at most
//                              1024 words, also across the sequences it starts (0x8005): one
//                              that never reaches a frame ends the step showing what it shows
//   RequestHeroAnim (hero, n)  victory row n of the VictorySeqs hook asked to load, in bank A,
//                              else (not in the crate mode) bank B
//   CheckHeroAnim (hero)       starts the bank's sequence once its animation is there
// The model bank an extra hero's stand-in plays comes from extra_call_bank
// (game/core/extra_calls.h).
// Game thread only.
#pragma once
#include <cstdint>

#include "game/hero/herohooks.h"

enum : uint16_t {
    HSEQ_JUMP = 0x8000,       // p: reading goes on after word p; event 2 unless one was raised
    HSEQ_CHAIN = 0x8001,      // the words after it are a new sequence (its word 0 is skipped)
    HSEQ_EVENT_SHOW = 0x8002, // event: raised, and the present frame shown again
    HSEQ_EVENT = 0x8003,      // event: raised
    HSEQ_ACTION = 0x8004,     // action: the hero switches to it; the step ends
    HSEQ_SEQUENCE = 0x8005,   // sequence: started; the step ends with its result
    HSEQ_MODEL = 0x8006,      // bank: the model part's model
    HSEQ_REPEAT = 0x8007,     // count: the next frame word F shows F .. F + count - 1
    HSEQ_SOUND = 0x8008,      // sound: plain
    HSEQ_SOUND_AT = 0x8009,   // sound: at the model engine
    HSEQ_SOUND_VOICE = 0x800A, // sound: on the model engine's voice
    HSEQ_VOICE_OFF = 0x800B,
    HSEQ_SELF_HIT = 0x8017,   // a kill queued on the hero itself
    HSEQ_HOLD = 0x8018,       // hold: the hold length
    HSEQ_FLAGS_ON = 0x8019,   // bits: motion flags |= low byte
    HSEQ_FLAGS_OFF = 0x801A,  // bits: motion flags &= ~low byte
};

constexpr int32_t HERO_SEQ_COUNT = 108;
constexpr int32_t HERO_ANIM_ROWS = 12;

extern const uint16_t *const *HeroSeqTables[9];
extern const int32_t HeroAnimFrames[HERO_ANIM_ROWS];

int32_t SetHeroAseq(int32_t hero, int32_t character, int32_t n);
void RequestHeroAnim(int32_t hero, int32_t n);
void CheckHeroAnim(int32_t hero);
