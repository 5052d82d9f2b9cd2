// The mallet mode's round: the mode state, the set-up of a round (InitialiseBONK), the step
// before the objects (UpdateBONK) and the stool master that paces the stools through the five
// stages and makes every so often a special one.
#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/front/panel/panel.h"
#include "game/front/panel/panelclock.h"
#include "game/hero/hero.h"
#include "game/modes/mallet/bonk.h"
#include "game/modes/shared/challenge.h"
#include "game/modes/shared/mode_relic.h"
#include "game/modes/shared/mode_view.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"

// Holds the shared state of the round and steps it once per update. InitialiseBONK resets the
// counters and slots and creates the crates; the stools come later, one at a time, from
// BonkCrateMaster through make_stool. Each stool then runs itself in PlotBonkStool, which reads
// the stage and answers by lowering BonkEntryCur and marking itself retired. The stage number
// lives in BonkCrateTimer, in spite of its name, and indexes the tables below.
OVL_MODE(bonk) BonkEntry BonkEntries[BONK_STOOL_SLOTS];
// Number of stools in use, and also the slot the next stool gets.
OVL_MODE(bonk) int32_t BonkEntryCur;
OVL_MODE(bonk) BonkEntry BonkEnts[BONK_CRATE_SLOTS];
OVL_MODE(bonk) int32_t BonkEntCur;
OVL_MODE(bonk) int32_t BonkCrateTimer;
// Updates left in the current stage.
OVL_MODE(bonk) int32_t BonkCrateDelay;
OVL_MODE(bonk) int32_t BonkCrateCount;
// Updates until a special stool is due; it rests at 0 until place_stool makes one.
OVL_MODE(bonk) int32_t BonkRoundTimer;
OVL_MODE(bonk) int32_t BonkRoundState;
OVL_MODE(bonk) int32_t BonkSkill = 16;
OVL_MODE(bonk) BonkSlot BonkSlots[4];

// Stage lengths, multiplied by 30 when loaded: 15 gives 450 updates.
const int32_t BonkEntryCount[BONK_STAGES] = {15, 15, 13, 10, 10};
const int32_t BonkStoolCount[BONK_STAGES] = {6, 5, 5, 4, 3};
const int32_t BonkRoundTime[BONK_STAGES] = {600, 600, 600, 450, 300};
const int32_t BonkStoolHeights[BONK_STAGES] = {80, 80, 70, 70, 60};
const int32_t BonkStoolTable[BONK_STAGES] = {60, 50, 40, 45, 40};

namespace {

constexpr int32_t ROUND_TIME = 0x130;
constexpr int32_t CLOCK_FLAGS = 0x81D0;
constexpr int32_t STOOL_SPACING = 20;
constexpr int32_t BELOW_FLOOR = 8192;

// The fixed view of the arena.
constexpr ModeView BonkView = {{96, 32, -1632}, 3736, 402, 512};

void make_stool()
{
    // An occupied slot is left alone, so a stool still in it keeps its entry.
    if (BonkEntryCur < 0 || BonkEntryCur > BONK_STOOL_SLOTS - 1 || BonkEntries[BonkEntryCur].object)
        return;
    NasObject *o = CreateNAS(0, World_floor_level - BELOW_FLOOR, 0, BONK_STOOL_TYPE, NAS_CREATE_DEFAULT);
    if (!o)
        return;
    const int32_t slot = BonkEntryCur++;
    // Staggers the first appearances: slot 3 waits 15 to 24 steps.
    bonk_countdown(o) = slot * 5 + Random(10);
    bonk_number(o) = slot;
    BonkEntries[slot].object = o;
}

} // namespace

int32_t bonk_round_off() { return (GameInfoState.PauseBits & BONK_ROUND_OFF) != 0; }
int32_t bonk_relic() { return ChallengeIs(CHALLENGE_RELIC); }

void BonkSetSkill()
{
    BonkSkill = 16;
    // The last computer player in the loop decides: with heroes 1 and 3 set, hero 3's skill is
    // used.
    for (int32_t h = 0; h < 4; h++)
        if (GameInfoState.CpuPlayers[h])
            BonkSkill = AiPlayerSkill[h][0];
    // The speed and wait tables have 40 rows.
    BonkSkill = BonkSkill < 0 ? 0 : BonkSkill > 39 ? 39 : BonkSkill;
}

void InitialiseBONK()
{
    World_floor_level = -16;
    Init_Clock(320, 40, 0);
    Set_Clock(ROUND_TIME, CLOCK_FLAGS);
    mode_fixed_view(BonkView);
    BonkSetSkill();
    if (bonk_relic())
        mode_relic_scores(60, 80, 90);
    for (BonkSlot &s : BonkSlots)
        s = {nullptr, 0, BONK_POWERUP_NONE, 0, 0};
    BonkBounceAll();

    BonkEntryCur = 0;
    BonkCrateCount = 0;
    BonkRoundState = 0;
    BonkRoundTimer = BonkRoundTime[0];
    for (BonkEntry &e : BonkEntries)
        e = {BONK_STOOL_KIND, nullptr, 0};
    BonkCrateTimer = 0;
    BonkCrateDelay = BonkEntryCount[0] * 30;

    // Must be reset before the crates are created, since InitBonkCrate takes its slot from it.
    BonkEntCur = 0;
    for (BonkEntry &e : BonkEnts)
        e = {BONK_CRATE_KIND, nullptr, 0};
    for (int32_t k = 0; k < 2; k++)
        CreateNAS(0, World_floor_level - BELOW_FLOOR, 0, BONK_CRATE_TYPE, NAS_CREATE_DEFAULT);
}

void BonkCrateMaster()
{
    if (BonkCrateCount > 0)
        BonkCrateCount--;
    // Stops once four specials have been made.
    if (BonkRoundTimer > 0 && BonkRoundState <= 3)
        BonkRoundTimer--;

    if (BonkEntryCur > 0)
        for (int32_t i = 0; i < BONK_STOOL_SLOTS; i++) {
            NasObject *o = BonkEntries[i].object;
            // Killing and clearing the entry together keeps place_free from reading a dead object.
            if (o && bonk_state(o) == BONK_RETIRED) {
                KillNAS(o);
                BonkEntries[i].object = nullptr;
            }
        }

    // Stage 4 is the last and has no end here.
    if (BonkCrateTimer <= 3) {
        if (BonkCrateDelay == 0) {
            BonkCrateTimer++;
            BonkCrateDelay = BonkEntryCount[BonkCrateTimer] * 30;
        } else {
            BonkCrateDelay--;
        }
    }

    if (BonkEntryCur < BonkStoolCount[BonkCrateTimer] && BonkCrateCount == 0) {
        make_stool();
        BonkCrateCount = STOOL_SPACING;
    }
}

void UpdateBONK()
{
    BonkCrateMaster();
    BonkSetSkill();
}
