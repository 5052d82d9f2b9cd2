// The crate mode's parts meeting in a running round: crates in the hands of heroes that are
// hit, knocked out or grabbing in the step they are hit.
#include "plom_fixture.h"

#include "game/hero/heroact.h"
#include "game/shell/gameinfo.h"
#include "sound/sound.h"

namespace plomtest {

namespace {

struct PlomInterplay : PlomLevel {
    void SetUp() override
    {
        PlomLevel::SetUp();
        load(0);
        bare();
        humans();
        for (int h = 0; h < 4; h++) {
            HeroSlot &s = Heroes[h];
            const int32_t x = h == 0 ? 0 : 1600 * (h & 1 ? 1 : -1), z = h == 0 ? 0 : 1600;
            s.model_engine->position = {x, World_floor_level, z};
            s.model_engine->drawn = s.model_engine->position;
            s.held_object = nullptr;
        }
    }
    // A crate in hero 0's hands, through the grab and the crate's own step.
    static CrateData *grabbed(int32_t kind)
    {
        NasObject *o = crate_at(0, -256, kind);
        CrateData *d = o ? crate_data(o) : nullptr;
        if (!d)
            return nullptr;
        d->holder = 0;
        d->events |= EVENT_GRABBED;
        SetHeroAction(0, HERO_ACT_CRATE_PICKUP);
        return d;
    }
};

TEST_F(PlomInterplay, AHeroKnockedOutStraightAwayLetsGoOfItsCrate)
{
    CrateData *d = grabbed(CRATE_ORDINARY);
    ASSERT_NE(d, nullptr);
    run(2);
    ASSERT_EQ(d->state, 2) << "the crate should be in hero 0's hands";
    ASSERT_EQ(Heroes[0].held_object, d);
    HeroTakeHit(0, 0, -1, HIT_KILL, 0);
    run(2);
    EXPECT_NE(Heroes[0].status & HERO_OUT, 0);
    EXPECT_EQ(Heroes[0].held_object, nullptr) << "an out hero holds nothing";
    EXPECT_NE(d->state, 2) << "expected the crate dropped, got it still held by the out hero";
}

TEST_F(PlomInterplay, AGrabCutShortByAHitLeavesTheCrateOnTheFloor)
{
    CrateData *d = grabbed(CRATE_ORDINARY);
    ASSERT_NE(d, nullptr);
    Heroes[0].hit_attacker = 1;
    SetHeroAction(0, HERO_ACT_CRATE_HIT); // hit before the crate took the grab
    run(3);
    EXPECT_EQ(Heroes[0].held_object, nullptr) << "a hit hero holds nothing";
    EXPECT_NE(d->state, 2) << "expected the crate left out of the hit hero's hands";
}

// A pick-up collected in hero 0's hands (touched this step).
void collect(uint32_t type)
{
    NasObject *o = CreateNAS(200, World_floor_level, 0, type, NAS_CREATE_DEFAULT);
    ASSERT_NE(o, nullptr);
    CrateData *d = crate_data(o);
    ASSERT_NE(d, nullptr);
    d->state = 1;
    d->holder = 0;
    d->events |= EVENT_TOUCHED;
}

TEST_F(PlomInterplay, APickupTakenWithAWeaponLeavesTheHeroFreeToAttack)
{
    HeroSlot &h = Heroes[0];
    PlomGivePowerup(0, KIND_EIGHTWAY);
    ASSERT_NE(h.status & HERO_NO_ATTACK, 0) << "a weapon should turn the common attack off";
    collect(BOOTS_PICKUP_TYPE);
    run(1);
    ASSERT_EQ(h.powerup, KIND_BOOTS);
    run(260); // the boots run out
    EXPECT_EQ(h.powerup, 0);
    EXPECT_EQ(h.status & HERO_NO_ATTACK, 0) << "expected the attack back once the weapon was replaced";
    EXPECT_EQ(hero_shots(h), 0) << "the replaced weapon's shots are gone";
}

TEST_F(PlomInterplay, APickupTakenWithTheAnvilStopsItsTick)
{
    HeroSlot &h = Heroes[0];
    // The test bank has no sound 1106: give it one for the test.
    const uint8_t saved[2] = {SfxTable[1106][0], SfxTable[1106][1]};
    SfxTable[1106][0] = SfxTable[1106][1] = 0;
    collect(ANVIL_PICKUP_TYPE);
    run(1);
    SfxTable[1106][0] = saved[0];
    SfxTable[1106][1] = saved[1];
    ASSERT_EQ(h.powerup, KIND_ANVIL);
    ASSERT_NE(PlomSfxEngine.sound_voice, nullptr) << "the anvil should tick";
    collect(SHIELD_PICKUP_TYPE);
    run(1);
    ASSERT_EQ(h.powerup, KIND_SHIELD);
    EXPECT_EQ(PlomSfxEngine.sound_voice, nullptr) << "expected the tick stopped with the anvil gone";

    // A weapon out of an opened crate replaces it the same way.
    SfxTable[1106][0] = SfxTable[1106][1] = 0;
    h.powerup = KIND_ANVIL;
    PlaySfx(1106, (SfxInstance **)&PlomSfxEngine.sound_voice, nullptr, 4096, 7680, 0);
    SfxTable[1106][0] = saved[0];
    SfxTable[1106][1] = saved[1];
    ASSERT_NE(PlomSfxEngine.sound_voice, nullptr);
    PlomGivePowerup(0, KIND_HOMER);
    EXPECT_EQ(PlomSfxEngine.sound_voice, nullptr) << "expected the tick stopped when a weapon replaced the anvil";
}

} // namespace

} // namespace plomtest

namespace plomtest {

// A round built again in place (back from the save screen) while the anvil ticks: the tick
// ends with the round it belonged to, and the anvil voice is free for the new round's anvil.
TEST_F(PlomLevel, ARoundBuiltAgainEndsTheOldAnvilTick)
{
    load(0);
    bare();
    humans();
    const uint8_t saved[2] = {SfxTable[1106][0], SfxTable[1106][1]};
    SfxTable[1106][0] = SfxTable[1106][1] = 0;
    PlaySfx(1106, (SfxInstance **)&PlomSfxEngine.sound_voice, nullptr, 4096, 7680, 0);
    SfxTable[1106][0] = saved[0];
    SfxTable[1106][1] = saved[1];
    ASSERT_NE(PlomSfxEngine.sound_voice, nullptr);
    Heroes[0].powerup = KIND_ANVIL;
    Heroes[0].powerup_timer = 100;
    GameInfoState.ExitFlags |= 0x200;
    InitRetry();
    int ticking = 0;
    for (SfxInstance *s = SfxVoicePool.active_head; s; s = s->next)
        ticking += s->sound == 1106;
    EXPECT_EQ(Heroes[0].powerup, 0);
    EXPECT_EQ(ticking, 0) << "expected no anvil tick left in the new round, got " << ticking;
}

} // namespace plomtest
