// The ring objects' rules that need no engine: who scores and who is knocked down when a
// colour balloon bursts, the colour a balloon shows, the special balloon's effect and what it
// does, the hazard box's prize, and the state steps of balloons and hazard boxes.
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/hero/hero.h"
#include "game/hero/herohooks.h"
#include "game/modes/ring/spin.h"
#include "game/shell/gameinfo.h"
#include "sound/sound.h"

// Decides what a touch on a balloon or hazard box leads to, and writes the outcome to the hero
// records, the claim globals or the object's own state. A colour balloon goes through a rule
// without side effects first; its result is then scored and knocked down. A special balloon draws
// an effect from weights set by the toucher's skill, and the claim effect sets the timer and owner
// that the burst rule and the balloon models read afterwards. The two step functions change only
// the object they are given.
const int16_t SpinBalloonModels[4] = {0x2004, 0x2003, 0x2001, 0x2002};
const int16_t SpinBalloonAnims[5] = {3, 2, 0, 1, 4};
const int16_t SpinHazardKinds[2] = {SPIN_MAGNET, SPIN_GRIP};
const uint16_t SpinBalloonWeights[32] = {16, 16, 16, 16, 16, 16, 16, 16, 15, 14, 13, 12, 11, 10, 9, 8,
                                         7,  6,  5,  4,  3,  2,  1,  0,  0,  0,  0,  0,  0,  0,  0, 0};

OVL_MODE(spin) void (*SpinBurstOthersHook)(int32_t toucher) = SpinBurstOthers;

namespace {

constexpr int32_t SFX_SPECIAL = 1517, SFX_CLAIM = 1518, SFX_BLINK = 1519, SFX_REVERSE = 1520,
                  SFX_BURST_OTHERS = 1521, SFX_ARENA_RUN = 1516;
constexpr int32_t CLAIM_FRAMES = 150;

bool challenge(uint16_t bit) { return (GameInfoState.GameKind & bit) != 0; }
bool teams() { return GameInfoState.Teams != 0; }

// Skills run 0..32 here; a skill outside that is taken as its nearer end.
int32_t skill_of(int32_t hero)
{
    const int32_t s = AiPlayerSkill[hero][0];
    return s < 0 ? 0 : s > 32 ? 32 : s;
}

// The weight table has 32 rows; the row past its end (skill 0's other weight) weighs 0 as
// the rows before it do.
int32_t weight(int32_t index) { return index >= 0 && index < 32 ? SpinBalloonWeights[index] : 0; }

} // namespace

SpinBurst SpinBurstRule(int32_t toucher, int32_t owner)
{
    // An owner outside 0..3 shows colour 0, but the test for scoring compares the raw owner, so
    // hero 0 does not score from such a balloon.
    const int32_t colour = owner >= 0 && owner <= 3 ? owner : 0;
    if (toucher < 0 || toucher > 3)
        return {-1, -1, (int16_t)colour};
    // During a claim the balloon's own colour no longer decides: with hero 2 claiming, hero 1 is
    // knocked down even by a balloon of colour 1, and hero 2 scores from every colour.
    if (SpinBalloonTimer) {
        const int32_t claimer = SpinBalloonOwner;
        const int16_t shown = (int16_t)(claimer >= 0 && claimer <= 3 ? claimer : colour);
        if (toucher == claimer)
            return {(int16_t)toucher, -1, shown};
        return {-1, (int16_t)toucher, shown};
    }
    if (toucher == owner)
        return {(int16_t)toucher, -1, (int16_t)colour};
    return {-1, (int16_t)toucher, (int16_t)colour};
}

void SpinScoreHero(int32_t hero)
{
    if (hero < 0 || hero > 3)
        return;
    // Relic scores count down with no floor at 0. In teams the point comes off hero 0 for heroes 0
    // and 1 and off hero 2 for the others: 3 & 2 = 2.
    if (!challenge(KIND_RELIC))
        Heroes[hero].score++;
    else if (!teams())
        Heroes[hero].score--;
    else
        Heroes[hero & 2].score--;
}

void SpinKnockHero(int32_t hero)
{
    if (hero < 0 || hero > 3)
        return;
    SetHeroAction(hero, HeroActHit);
    // These are the same heroes whose result bits crystal_rule reads to end the round.
    if (challenge(KIND_CRYSTAL) && (hero == 0 || (hero == 1 && teams()))) {
        Heroes[hero].health = 0;
        HeroTakeHit(hero, 0, -1, 1, 8);
    }
}

SpinBurst SpinBurstColour(int32_t toucher, int32_t owner)
{
    const SpinBurst b = SpinBurstRule(toucher, owner);
    // A -1 for nobody needs no test here, since both calls return at once for a hero outside 0..3.
    SpinScoreHero(b.scorer);
    SpinKnockHero(b.knocked);
    return b;
}

int32_t SpinBalloonModel(int32_t owner, int32_t *blink_sound)
{
    const int32_t own = owner >= 0 && owner <= 3 ? owner : 0;
    if (blink_sound)
        *blink_sound = 0;
    if (!SpinBalloonTimer)
        return SpinBalloonModels[own];
    const int32_t claimer = SpinBalloonOwner >= 0 && SpinBalloonOwner <= 3 ? SpinBalloonOwner : own;
    const uint16_t t = (uint16_t)SpinBalloonTimer;
    // The model changes every two frames: timers 27 and 26 have the bit of value 2 set and show
    // the balloon's own colour, 25 and 24 show the claimer's.
    if (t < 30 && (t & 2)) {
        // The flag is shared by all balloons, so one blink gives its sound once, to the first
        // caller; a call with a null blink_sound uses it up too.
        if (!SpinBalloonFlag) {
            SpinBalloonFlag = 1;
            if (blink_sound)
                *blink_sound = SFX_BLINK;
        }
        return SpinBalloonModels[own];
    }
    SpinBalloonFlag = 0;
    return SpinBalloonModels[claimer];
}

// Reads the table at the skill and at 32 minus it, and swaps the two for a human. Skill 4 gives 16
// and 0: a computer gets a = 16, b = 0, a human a = 0, b = 16. The toucher must already be in
// 0..3.
void SpinEffectWeights(int32_t toucher, int32_t *a, int32_t *b)
{
    const int32_t s = skill_of(toucher);
    const int32_t w = weight(s), v = weight(32 - s);
    const bool cpu = GameInfoState.CpuPlayers[toucher] != 0;
    *a = cpu ? w : v;
    *b = cpu ? v : w;
}

int32_t SpinEffectFor(int32_t f, int32_t a)
{
    if (f <= a + 1)
        return SPIN_EFFECT_CLAIM;
    if (f <= a / 2 + a + 2)
        return SPIN_EFFECT_BURST;
    return SPIN_EFFECT_REVERSE;
}

int32_t SpinPickEffect(int32_t toucher, int32_t preset)
{
    if (toucher < 0 || toucher > 3)
        return preset;
    int32_t a, b;
    SpinEffectWeights(toucher, &a, &b);
    // Must match the bounds in SpinEffectFor: a + 2 draws claim, a / 2 + 1 burst, and the
    // remaining b reverse. With a = b = 7 that is 9 + 4 + 7 = 20 draws.
    const int32_t n = (uint16_t)(a / 2 + a + b + 3);
    return SpinEffectFor(Random(n), a);
}

void SpinApplyEffect(int32_t effect, int32_t toucher)
{
    PlaySfx(SFX_SPECIAL, nullptr, nullptr, 4096, 7680, 0);
    if (effect == SPIN_EFFECT_REVERSE) {
        SpinRestartArenaSound(SFX_ARENA_RUN);
        PlaySfx(SFX_REVERSE, nullptr, nullptr, 4096, 7680, 0);
        SpinSpeed = (int16_t)-SpinSpeed;
    } else if (effect == SPIN_EFFECT_BURST) {
        if (SpinBurstOthersHook)
            SpinBurstOthersHook(toucher);
        PlaySfx(SFX_BURST_OTHERS, nullptr, nullptr, 4096, 7680, 0);
    } else if (effect == SPIN_EFFECT_CLAIM) {
        PlaySfx(SFX_CLAIM, nullptr, nullptr, 4096, 7680, 0);
        // A new claim replaces one still running and starts the full count again.
        SpinBalloonTimer = CLAIM_FRAMES;
        SpinBalloonOwner = (int16_t)toucher;
    }
}

int32_t SpinPrizeFor(int32_t toucher, int32_t drawn, int32_t r)
{
    if (toucher < 0 || toucher > 4)
        return drawn;
    // Toucher 4 reads no skill and takes the middle value, so draws up to 16 give the magnet. A
    // human of skill 32 has v = 0 and gets it only on a draw of 0.
    const int32_t s = toucher < 4 ? skill_of(toucher) : 16;
    const int32_t v = toucher < 4 && GameInfoState.CpuPlayers[toucher] ? s : 32 - s;
    return v >= r ? SPIN_MAGNET : SPIN_GRIP;
}

void SpinGivePrize(int32_t hero, int32_t prize)
{
    if (hero < 0 || hero > 4)
        return;
    Heroes[hero].powerup = (int16_t)prize;
    Heroes[hero].powerup_timer = (int16_t)(prize == SPIN_GRIP ? 240 : 300);
}

void SpinBalloonStep(SpinObject *o)
{
    switch (o->state) {
    case 0:
        o->state = 1;
        if (o->kind >= 8 && o->kind <= 12)
            o->react |= SPIN_HIT_STRUCK | SPIN_HIT_BODY;
        else
            o->react &= (uint16_t)~(SPIN_HIT_STRUCK | SPIN_HIT_BODY);
        o->toucher = -1;
        break;
    case 3:
        // Passing through state 0 sets the react flags before the balloon floats.
        o->state = 0;
        break;
    case 9:
        break;
    default:
        if (o->hit & (SPIN_HIT_STRUCK | SPIN_HIT_BODY)) {
            o->state = 9;
            o->hit &= (uint16_t)~(SPIN_HIT_STRUCK | SPIN_HIT_BODY);
            // With react cleared along with hit, the burst balloon no longer offers itself for a
            // second strike.
            o->react &= (uint16_t)~(SPIN_HIT_STRUCK | SPIN_HIT_BODY);
        }
        break;
    }
}

void SpinHazardStep(SpinObject *o)
{
    if (o->state == 0) {
        o->state = 1;
        o->react &= (uint16_t)~(SPIN_HIT_GRAB | SPIN_HIT_STRUCK | 4 | 0x20);
        o->react |= SPIN_HIT_STRUCK | SPIN_HIT_BODY;
        o->toucher = -1;
    } else if (o->state == 1 && (o->hit & SPIN_HIT_STRUCK)) {
        // A strike with no hero behind it is dropped, and the box stays in state 1 with its react
        // flags, ready for the next one.
        if (o->toucher < 0) {
            o->hit &= (uint16_t)~(SPIN_HIT_GRAB | SPIN_HIT_STRUCK);
        } else {
            o->state = 9;
            o->hit &= (uint16_t)~(SPIN_HIT_GRAB | SPIN_HIT_STRUCK | SPIN_HIT_BODY);
            o->react &= (uint16_t)~(SPIN_HIT_GRAB | SPIN_HIT_STRUCK | SPIN_HIT_BODY);
        }
    }
}
