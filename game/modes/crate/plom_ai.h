// The crate mode's computer player: one frame of a bot (the HeroBot hook), its choice of
// crates, pick-ups, rivals and wander points, the look-ahead over the arena grid and the
// weapon shots, and the per-variant tuning tables that the mode's first-init installs.
//
// Record
//   PlomAiRecord             the hero's HeroAi record (88 bytes) as this mode lays it out
// Calls (hero 0..3; anything else is left alone and answers 0 / none)
//   Plom_HeroBot (h)         one frame: state machine, then the pad's buttons and bearing
//   PlomAI_PickVictim (h) -> a rival 0..3 by victim weight, 6 the sleeping penguin (one time
//                            in ten), -1 none; h = 99 asks for any hero in play
//   PlomAI_ChooseTarget (h) -> 1 when a crate, pick-up, rival or wander point was chosen
//   PlomAI_EscapeAngle (h) -> a bearing away from the anvil carrier or the spinning penguin, 0 none
//   PlomAI_ScanAhead (h)     the two eight-byte grid lines ahead of the hero
//   PlomAI_HazardAhead (h) -> 1 when one of the first three samples is blocked or dangerous
//   PlomAI_AvoidAhead (h) -> 1 when the step must end (a throw or a sidestep); may press jump
//   PlomAI_NearestEnemy (h) -> distance to the nearest rival, 0 none
//   PlomAI_CheckShot (h, partner, bearing, record, target) -> 1 when it fired
//   PlomHeroObjectAhead (h, bits) -> the object whose reacts share bits 256 ahead, or null
// Tables
//   PlomAITargetPoints[16], PlomAIRange[10], PlomAIHealthWeights[21]
//   Plom{Jungle,Space,Snow,Drains}Ai{Skill,SkillAlt,TeamSkill,HumanRoundTweak,BotTweak,HumanTweak}
//
// Game thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/hero/hero.h"
#include "game/modes/crate/plom.h"

// The buttons a bot presses.
enum : uint32_t {
    PLOM_AI_ATTACK = 0x8000, PLOM_AI_JUMP = 0x4000, PLOM_AI_GRAB = 0x2000, PLOM_AI_TAUNT = 0x1000,
    PLOM_AI_DANGER = 0x0100,
};

// Target ids.
enum : int32_t { PLOM_AI_NONE = -1, PLOM_AI_PENGUIN = 6, PLOM_AI_FIRST_POINT = 7, PLOM_AI_POINTS = 16 };

// A bot's record: HeroAi's bytes, with the hero code's drive word and think words left where
// they are.
struct PlomAiRecord {
    NasExtension header;
    NasObject *target_object;  // a crate or pick-up, null none
    int32_t target;            // -1 none, 0..3 a hero, 6 the penguin, 7..15 a wander point
    int16_t state;             // 1 choose .. 21 taunt
    int16_t previous_state;    // written by a sidestep, read and cleared by the target choice
    int16_t range_timer;       // pause between distance checks while carrying
    uint16_t chase_timer;      // no taunting while it runs
    uint16_t bearing;          // the wanted bearing, 0..4095
    uint8_t spare_a[2];
    uint16_t drive;            // the hero code's: non-zero, the pre-move step reads this pad
    int16_t choice_timer;      // while it runs the target choice prefers short distances
    uint32_t pad_bits;         // the buttons pressed this frame
    int16_t short_timer;
    uint8_t spare_c[6];
    uint16_t think, think_step; // the hero code's
    uint8_t scan[2][8];        // left and right grid lines ahead
    uint8_t spare_d[4];
};
static_assert(sizeof(PlomAiRecord) == sizeof(HeroAi), "a bot's record is the hero's AI record");
static_assert(offsetof(PlomAiRecord, target) == offsetof(HeroAi, target) &&
                  offsetof(PlomAiRecord, drive) == offsetof(HeroAi, drive) &&
                  offsetof(PlomAiRecord, think) == offsetof(HeroAi, think) &&
                  offsetof(PlomAiRecord, think_step) == offsetof(HeroAi, think_step) &&
                  offsetof(PlomAiRecord, target_object) == 24 && offsetof(PlomAiRecord, state) == 36 &&
                  offsetof(PlomAiRecord, choice_timer) == 50 && offsetof(PlomAiRecord, pad_bits) == 52 &&
                  offsetof(PlomAiRecord, scan) == offsetof(HeroAi, own_d),
              "a bot's record keeps the hero code's words in place");

// The hero's record as a bot's, null when the hero has none.
inline PlomAiRecord *plom_ai_record(int32_t hero)
{
    return hero >= 0 && hero < 4 ? (PlomAiRecord *)Heroes[hero].ai : nullptr;
}

int32_t PlomAI_CheckShot(int32_t hero, int32_t partner, int32_t bearing, PlomAiRecord *record, int32_t target);

struct PlomAiPoint {
    int32_t x, y, z;
};
extern const PlomAiPoint PlomAITargetPoints[PLOM_AI_POINTS];
extern const int16_t PlomAIRange[10];
extern const int16_t PlomAIHealthWeights[21];

extern const int16_t PlomJungleAiSkill[10], PlomJungleAiSkillAlt[10], PlomJungleAiTeamSkill[6],
    PlomJungleAiHumanRoundTweak[12], PlomJungleAiBotTweak[10], PlomJungleAiHumanTweak[10];
extern const int16_t PlomSpaceAiSkill[10], PlomSpaceAiSkillAlt[10], PlomSpaceAiTeamSkill[6],
    PlomSpaceAiHumanRoundTweak[12], PlomSpaceAiBotTweak[10], PlomSpaceAiHumanTweak[10];
extern const int16_t PlomSnowAiSkill[10], PlomSnowAiSkillAlt[10], PlomSnowAiTeamSkill[6],
    PlomSnowAiHumanRoundTweak[12], PlomSnowAiBotTweak[10], PlomSnowAiHumanTweak[10];
extern const int16_t PlomDrainsAiSkill[10], PlomDrainsAiSkillAlt[10], PlomDrainsAiTeamSkill[6],
    PlomDrainsAiHumanRoundTweak[12], PlomDrainsAiBotTweak[10], PlomDrainsAiHumanTweak[10];
