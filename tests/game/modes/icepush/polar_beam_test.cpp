// The transmuter and the falling weight on the test arena: the machine's record and path, the
// shot and its draw, the capture's reach and order, the shrink that lasts 180 frames, the
// weight that falls after 300 frames of carrying (or not, when the carrier went out first),
// the sparks that daze every rival, the weight's fall and bounce, and the shot's effect, ended
// by the machine only while it still plays.
#include <string>

#include "game/level/levelfx.h"
#include "game/load/dbase.h"
#include "game/objects/naslist.h"
#include "game/script/scriptfx.h"
#include "polar_fixture.h"
#include "render/layer/mapscene.h"

namespace polartest {

constexpr LongVector Apart[4] = {{-800, 0, -800}, {800, 0, -800}, {-800, 0, 800}, {800, 0, 800}};

struct PolarBeam : PolarLevel {
    NasObject *machine = nullptr;
    BeamRecord *b = nullptr;
    // The arena is made bare first: the machine is made after it.
    void SetUp() override
    {
        PolarLevel::SetUp();
        place(Apart);
        machine = CreateNAS(0, -900, 0, POLAR_TRANSMUTER_TYPE, NAS_CREATE_DEFAULT);
        ASSERT_NE(machine, nullptr);
        b = polar_beam_record();
        ASSERT_NE(b, nullptr);
    }
    static int weights()
    {
        int n = 0;
        for (NasObject *o = NASActiveHead; o; o = o->active_next)
            n += o->update == PlotWeightDeath;
        return n;
    }
    // Plays the victim's effect until the test holds; the number of frames, -1 after 1000.
    template <typename Until>
    int play_until(Until until)
    {
        for (int n = 1; n <= 1000; n++) {
            polar_beam_play(b);
            if (until())
                return n;
        }
        return -1;
    }
};

TEST_F(PolarBeam, TheMachinesRecordAndPath)
{
    EXPECT_EQ(PolarBeamOwner, machine);
    EXPECT_EQ(machine->first_engine->rs.order, ROT_ZYX);
    EXPECT_EQ(b->victim, -1);
    EXPECT_EQ(b->state, BEAM_ROAMING);
    EXPECT_EQ(b->effect, BEAM_WEIGHT);
    EXPECT_EQ(b->shotLength, 120);
    EXPECT_GE(b->interval, 210);
    EXPECT_LT(b->interval, 300);
    EXPECT_EQ(b->carried, BEAM_NOBODY);
    EXPECT_EQ(b->radius, 1500);
    EXPECT_EQ(b->centre.y, -900);
    for (int h = 0; h < 4; h++) {
        EXPECT_EQ(b->phase[h], -1);
        EXPECT_EQ(b->release[h], -1);
    }
    // Angle 0 of the loop: sin 0 = 0 across, cos (cos 0 = 4096, a whole turn) = 1 along z.
    BeamState = 0;
    PlotTransmuterBeam(machine);
    EXPECT_EQ(machine->first_engine->position.x, 0);
    EXPECT_EQ(machine->first_engine->position.z, 1500);
    EXPECT_EQ(BeamState, 8);
    // The bob: 64 below the centre's height at bob 0 (cos 3072 = 0 ... the height's cos is of
    // (16 x 0 + 3072) & 0xFF0 = 3072).
    EXPECT_EQ(machine->first_engine->position.y, -900);
}

TEST_F(PolarBeam, ANewRoundsMachineFiresAgain)
{
    // The last round ended: its machine held its fire.
    PolarClock = 1;
    PlotTransmuterBeam(machine);
    EXPECT_EQ(PolarBeamTimer, 1);
    // The round starts again and the triggers make the machine anew.
    PolarClock = 0;
    KillNAS(machine);
    machine = CreateNAS(0, -900, 0, POLAR_TRANSMUTER_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(machine, nullptr);
    b = polar_beam_record();
    EXPECT_EQ(PolarBeamTimer, 0);
    b->frame = b->interval - 1;
    PlotTransmuterBeam(machine);
    EXPECT_EQ(b->state, BEAM_FIRING);
}

TEST_F(PolarBeam, TheShotOpensAtTheIntervalWithItsDraw)
{
    for (int32_t all_out : {0, 1}) {
        SCOPED_TRACE("every person out " + std::to_string(all_out));
        HeroesAllOut = all_out;
        b->state = BEAM_ROAMING;
        b->frame = b->interval - 1;
        PolarBeamTimer = 0;
        BeamCount = 0;
        PlotTransmuterBeam(machine);
        EXPECT_EQ(b->state, BEAM_FIRING);
        EXPECT_EQ(b->frame, 0);
        const int32_t drawn[4] = {0, 1, 6, 5}, shown[4] = {6, 5, 6, 5};
        EXPECT_EQ(b->effect, all_out ? shown[b->draw] : drawn[b->draw]);
        // The frame count from 0 to the shot's length of 120 (the heroes far from it), then
        // roaming again.
        int frames = 0;
        while (b->state == BEAM_FIRING && frames < 500) {
            PlotTransmuterBeam(machine);
            frames++;
        }
        EXPECT_EQ(frames, 120);
    }
    HeroesAllOut = 0;
}

TEST_F(PolarBeam, TheCaptureReachesThreeHundredAndTwenty)
{
    struct Case {
        int32_t dx, dz;
        int32_t victim;
    } cases[] = {{319, 0, 1}, {0, -319, 1}, {320, 0, -1}, {226, 226, 1}, {227, 227, -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE("offset " + std::to_string(c.dx) + ", " + std::to_string(c.dz));
        for (int h = 0; h < 4; h++) {
            Heroes[h].model_engine->position = Apart[h];
            b->release[h] = -1;
        }
        b->victim = -1;
        b->effect = BEAM_TRANSMUTE;
        b->state = BEAM_FIRING;
        b->frame = 0;
        BeamCount = 1; // the machine stays where it is put
        machine->first_engine->position = {800 + c.dx, -900, -800 + c.dz};
        PlotTransmuterBeam(machine);
        EXPECT_EQ(b->victim, c.victim);
        BeamCount = 0;
    }
}

TEST_F(PolarBeam, TheLowerIndexIsCapturedFirst)
{
    const LongVector near[4] = {{100, 0, 0}, {-100, 0, 0}, {-800, 0, 800}, {800, 0, 800}};
    for (int h = 0; h < 4; h++)
        Heroes[h].model_engine->position = near[h];
    b->effect = BEAM_TRANSMUTE;
    b->state = BEAM_FIRING;
    BeamCount = 1;
    machine->first_engine->position = {0, -900, 0};
    PlotTransmuterBeam(machine);
    EXPECT_EQ(b->victim, 0);
    BeamCount = 0;
}

TEST_F(PolarBeam, AShrunkHeroStaysSmall180FramesThenGrowsBackInSix)
{
    b->effect = BEAM_SHRINK;
    polar_beam_capture(machine, b, 2);
    HeroSlot &h = Heroes[2];
    EXPECT_EQ(h.motion->mass, 80);
    EXPECT_EQ(PolarHeroMass[2], 64);
    EXPECT_EQ(h.action, POLAR_ACT_IDLE) << "released by the beam at once";
    // Six frames down to 2560.
    EXPECT_EQ(play_until([&] { return h.model_engine->rs.scale.x <= 2560; }), 6);
    // Small until the hold of 180 runs out, then 256 a frame back to 4096: frame 185.
    EXPECT_EQ(play_until([&] { return h.model_engine->rs.scale.x >= 4096; }), 185 - 6);
    EXPECT_EQ(h.motion->mass, 384) << "character 5's mass back";
    EXPECT_EQ(PolarHeroMass[2], 40) << "character 5's pad force back";
    EXPECT_EQ(b->victim, -1);
}

TEST_F(PolarBeam, TheWeightFallsAfterThreeHundredFramesOfCarrying)
{
    b->effect = BEAM_WEIGHT;
    polar_beam_capture(machine, b, 1);
    HeroSlot &h = Heroes[1];
    // The delay of 15, then 300 frames of carrying counted from the frame the ring is given.
    EXPECT_EQ(play_until([&] { return b->carried == 1; }), 15);
    EXPECT_EQ(b->carry, 299);
    EXPECT_EQ(play_until([&] { return h.action == POLAR_ACT_WEIGHT; }), 299);
    EXPECT_NE(h.status & HERO_OUT, 0);
    EXPECT_EQ(weights(), 1);
    EXPECT_EQ(b->carried, BEAM_NOBODY);
    EXPECT_EQ(b->victim, -1);
}

TEST_F(PolarBeam, NoWeightFallsOnACarrierAlreadyOut)
{
    b->effect = BEAM_WEIGHT;
    polar_beam_capture(machine, b, 1);
    play_until([&] { return b->carried == 1; });
    for (int n = 0; n < 100; n++)
        polar_beam_play(b);
    Heroes[1].status |= HERO_OUT;
    polar_beam_play(b);
    EXPECT_EQ(b->carried, BEAM_NOBODY);
    EXPECT_EQ(b->interval, 210);
    EXPECT_EQ(weights(), 0);
}

TEST_F(PolarBeam, TheSparksDazeEveryRival)
{
    b->effect = BEAM_SPARKS;
    polar_beam_capture(machine, b, 0);
    Heroes[3].status |= HERO_OUT;
    EXPECT_EQ(play_until([&] { return b->carried == BEAM_NOBODY && b->victim == -1; }), 15 + 299);
    EXPECT_EQ(Heroes[0].action, POLAR_ACT_IDLE) << "not the carrier";
    EXPECT_EQ(Heroes[1].action, POLAR_ACT_DAZED);
    EXPECT_EQ(Heroes[2].action, POLAR_ACT_DAZED);
    EXPECT_NE(Heroes[3].action, POLAR_ACT_DAZED) << "a hero out is left alone";
    EXPECT_EQ(b->interval, 330);
}

TEST_F(PolarBeam, TheWeightFallsBouncesAndPutsTheHeroOut)
{
    NasObject *w = CreateNAS(800, -2200, -800, POLAR_WEIGHT_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(w, nullptr);
    WeightRecord *r = (WeightRecord *)FindExtension(w, POLAR_WEIGHT_EXT_TYPE);
    ASSERT_NE(r, nullptr);
    r->ground = 0;
    r->hero = 1;
    // The first frame waits; then 64, 72, 80, ...: 17 moves reach -24, the 18th lands.
    for (int n = 0; n < 18; n++)
        PlotWeightDeath(w);
    EXPECT_EQ(w->first_engine->position.y, -2200 + 17 * 64 + 8 * 17 * 16 / 2);
    PlotWeightDeath(w);
    EXPECT_EQ(w->first_engine->position.y, 0);
    EXPECT_EQ(r->bounces, 1);
    EXPECT_EQ(r->speed, -26) << "208 turned up and an eighth of it, toward minus infinity";
    EXPECT_EQ(Heroes[1].status & HERO_OUT, 0);
    while (r->frames < 61)
        PlotWeightDeath(w);
    EXPECT_NE(Heroes[1].status & HERO_OUT, 0);
    EXPECT_EQ(Heroes[1].status & HERO_GONE, 0);
    while (r->frames < 121)
        PlotWeightDeath(w);
    EXPECT_NE(Heroes[1].status & HERO_GONE, 0);
}

TEST_F(PolarBeam, TheCaptureEndsTheShotOnlyWhileItStillPlays)
{
    // The shot is an effect played once: after its 30 frames it has ended by itself and its
    // object may be handed to another (here a smoke puff stands in for whatever took it).
    struct Case {
        const char *what;
        int32_t played;   // frames the shot ran before the capture
        bool handed_on;   // its object given to another since
        bool kept;        // the object alive after the capture
    } cases[] = {{"still playing", 10, false, false}, {"ended and handed on", 30, true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const LongVector at = {0, -900, 0};
        NasObject *shot = SpawnModelFx(0, &at, &HeroModelBank[POLAR_EFFECTS_ENTRY]);
        ASSERT_NE(shot, nullptr);
        for (int n = 0; n < c.played && (shot->status & NAS_ALIVE) && shot->update == PlotScriptFX; n++)
            shot->update(shot);
        b->shot = shot;
        if (c.handed_on) {
            ASSERT_FALSE((shot->status & NAS_ALIVE) && shot->update == PlotScriptFX) << "the shot hasn't ended";
            b->shot = CreateNAS(0, -300, 0, POLAR_SMOKE_TYPE, NAS_CREATE_DEFAULT);
            ASSERT_NE(b->shot, nullptr);
        }
        NasObject *held = b->shot;
        const NasFn update = held->update;
        b->effect = BEAM_SHRINK;
        polar_beam_capture(machine, b, 2);
        EXPECT_EQ(b->shot, nullptr);
        // The capture's flash (effect 3) may take a record just freed: the shot (effect 0) is
        // told from it by its number.
        const ScriptFxRecord *fx = update == PlotScriptFX ? (const ScriptFxRecord *)FindExtension(held, EXT_SCRIPT_FX) : nullptr;
        const bool there = (held->status & NAS_ALIVE) && held->update == update && (!fx || fx->script == 0);
        EXPECT_EQ(there, c.kept);
        if (c.kept)
            KillNAS(held);
        b->victim = -1;
    }
}

// The shot and the capture's flash are the floe's own effects (the map scene's), the flash at
// half its script's size: effect 3, on level 21 effect 2 and in level 18's crystal challenge 7.
TEST_F(PolarBeam, TheShotAndTheFlashAreTheFloesEffects)
{
    struct Case {
        int16_t level;
        uint16_t kind;
        int32_t shot, flash;
    } cases[] = {{POLAR_LEVEL_PANIC, 0, 0, 3}, {POLAR_LEVEL_MANIC, 0, 0, 2}, {POLAR_LEVEL_TILT, 0x80, 1, 7}};
    for (const Case &c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " kind " + std::to_string(c.kind));
        testing::internal::CaptureStdout();
        load(c.level, c.kind);
        place(Apart);
        machine = CreateNAS(0, -900, 0, POLAR_TRANSMUTER_TYPE, NAS_CREATE_DEFAULT);
        ASSERT_NE(machine, nullptr);
        b = polar_beam_record();
        ASSERT_NE(b, nullptr);
        PolarBeamTimer = 0;
        BeamCount = 0;
        b->state = BEAM_ROAMING;
        b->frame = b->interval - 1;
        b->effect = BEAM_SHRINK;
        for (int n = 0; n < 3 && b->state != BEAM_FIRING; n++)
            machine->update(machine);
        ASSERT_EQ(b->state, BEAM_FIRING);
        ASSERT_NE(b->shot, nullptr);
        const ScriptFxRecord *shot = (const ScriptFxRecord *)FindExtension(b->shot, EXT_SCRIPT_FX);
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->script, c.shot);
        EXPECT_EQ(shot->model, MapScene->entry);
        polar_beam_capture(machine, b, 2);
        const ScriptFxRecord *flash = nullptr;
        for (NasObject *o = NASActiveHead; o; o = o->active_next)
            if (o->update == PlotScriptFX && o->first_engine && o->first_engine->position.y == 94)
                flash = (const ScriptFxRecord *)FindExtension(o, EXT_SCRIPT_FX);
        const std::string log = testing::internal::GetCapturedStdout();
        ASSERT_NE(flash, nullptr) << log;
        EXPECT_EQ(flash->script, c.flash);
        EXPECT_EQ(flash->model, MapScene->entry);
        EXPECT_EQ(flash->size, 128);
        EXPECT_EQ(flash->flags & (FX_REPEATS | FX_OWN_MODEL), FX_REPEATS);
        TearDown();
        SetUp();
    }
}

} // namespace polartest
