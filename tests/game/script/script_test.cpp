// Timed scripts: the 16.16 clock and the end flags, thread order, every track kind's
// keys and interpolation, particles and their budget, the drawing fade, nested scripts,
// and script data that doesn't fit its block.
//
// Each case lays the main heap over 1 MiB at arena byte 8 MiB with a pool of 64
// sub-objects and script pools of 8 scripts and 16 threads, and builds its model block
// with tools/testdata/scripts.cpp. Expected numbers are worked out in the comments.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/camera/camera.h"
#include "game/load/dbase.h"
#include "game/core/mal.h"
#include "game/core/maths.h"
#include "game/objects/nas.h"
#include "game/script/script.h"
#include "render/layer/subpool.h"
#include "render/layer/view.h"
#include "tools/testdata/testdata.h"

#include "game/script/script_fixture.h"

namespace {

DbaseEntry Entry; // static: owner slots must lie within the arena's reach
Script *Handle;

constexpr TdKey Identity = {0, 0, 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0, 4096}, 0, 0, {4096, 4096, 4096}, 4096};

TdTrack track(int32_t type, int32_t first, int32_t last)
{
    TdTrack t{};
    t.type = type;
    t.first = first;
    t.last = last;
    t.end = last;
    return t;
}

TdTrack fade(int32_t first, int32_t last, int32_t from, int32_t to)
{
    TdTrack t = track(4, first, last);
    t.levels[0] = from;
    t.levels[1] = to;
    return t;
}

TdScript script(int16_t start, int32_t end, const TdTrack *tracks, int32_t count)
{
    return TdScript{start, end, 0, tracks, count};
}

int32_t free_threads()
{
    int32_t n = 0;
    for (ScriptThread *t = ScriptList; t; t = t->next)
        n++;
    return n;
}

int32_t free_scripts_count()
{
    int32_t n = 0;
    for (Script *s = free_scripts; s; s = s->next)
        n++;
    return n;
}

struct Scripts : testing::Test {
    uint8_t *block = nullptr;

    void SetUp() override
    {
        maths_init();
        mal_init(&MainHeap, HeapArena + (8 << 20), 1 << 20);
        SetNasDefaults();
        subpool_init(64);
        init_scripts(8, 16);
        Entry = {};
        Handle = nullptr;
        RenderState = {};
        MainCamera = {};
        ScriptFade = 0;
    }

    void load(const TdScript *scripts, int32_t count) { load_script_model(&Entry, scripts, count, &block); }

    Script *play(int32_t n, uint32_t flags = 0)
    {
        const Matrix m = {{{4096, 0, 0}, {0, 4096, 0}, {0, 0, 4096}}, {0, 0, 0}};
        const LongVector at = {0, 0, 0};
        return play_script(&Entry, n, &m, &at, flags, &Handle);
    }
};

// A fade track from 0 to 2560 over frames 0 to 10 sets ScriptFade to
// interp(0, 2560, 10 * 256, time >> 8) = time >> 8: 256 per frame, so each step shows
// which frame it updated.
TEST_F(Scripts, FreesItselfInTheStepThatUpdatesTheLastFrame)
{
    const TdTrack tracks[] = {fade(0, 10, 0, 2560)};
    const TdScript s = script(0, 10, tracks, 1);
    load(&s, 1);
    Script *sc = play(0, SCRIPT_FREE_AT_END);
    ASSERT_NE(sc, nullptr);
    EXPECT_EQ(Handle, sc) << "the handle slot holds the running script";
    EXPECT_EQ(ScriptFade, 0) << "play_script updates frame 0";
    for (int32_t frame = 1; frame <= 9; frame++) {
        scripts_update();
        EXPECT_EQ(ScriptFade, 256 * frame) << "expected the step to update frame " << frame;
        if (frame < 9) {
            EXPECT_EQ(active_scripts, sc) << "still running after frame " << frame;
            EXPECT_EQ(Handle, sc);
        }
    }
    EXPECT_EQ(active_scripts, nullptr) << "freed in the step that updated frame 9";
    EXPECT_EQ(Handle, nullptr) << "the handle slot is cleared at the end";
    EXPECT_EQ(free_scripts_count(), 8);
    EXPECT_EQ(free_threads(), 16) << "the thread went back to the free list";
}

TEST_F(Scripts, HalfFrameStepsInterpolateBelowTheFrame)
{
    const TdTrack tracks[] = {fade(0, 10, 0, 2560)};
    const TdScript s = script(0, 10, tracks, 1);
    load(&s, 1);
    ScriptTimeStep = 0x8000;
    Script *sc = play(0);
    ASSERT_NE(sc, nullptr);
    scripts_update(); // time 0x8000: (0x8000 >> 8) = 128
    EXPECT_EQ(ScriptFade, 128);
    scripts_update(); // 0x10000: 256
    EXPECT_EQ(ScriptFade, 256);
    EXPECT_EQ(sc->head.time, 0x18000);
}

TEST_F(Scripts, EndFlagsHoldLoopOrRunOn)
{
    struct Case {
        const char *name;
        uint32_t flags;
        int16_t start;
        int32_t step;
        int32_t updates;   // scripts_update calls after play_script
        int32_t time;      // expected time afterwards
    } cases[] = {
        // end 4: 0 -> 1 (play), 2, 3, 4: held at (4 - 1) << 16, again every later step.
        {"hold", SCRIPT_HOLD, 0, 0x10000, 6, 0x30000},
        // start 3, end 10, 1.5 frames a step: 3.0 -> 4.5 (play), 6.0, 7.5, 9.0, 10.5, where
        // the frame goes back to 3 and the half stays: 3.5.
        {"loop", SCRIPT_LOOP, 3, 0x18000, 4, 0x38000},
        // no flag: the time runs on past the end (4 + 6 steps from 0 = 7 steps).
        {"none", 0, 0, 0x10000, 6, 0x70000},
    };
    for (const Case &c : cases) {
        SetUp();
        const TdScript s = script(c.start, c.name[0] == 'l' ? 10 : 4, nullptr, 0);
        load(&s, 1);
        ScriptTimeStep = c.step;
        Script *sc = play(0, c.flags);
        ASSERT_NE(sc, nullptr) << c.name;
        for (int32_t i = 0; i < c.updates; i++)
            scripts_update();
        EXPECT_EQ(sc->head.time, c.time) << c.name << ": expected time " << std::hex << c.time << ", got "
                                         << sc->head.time;
        EXPECT_TRUE(sc->head.flags & SCRIPT_ENDED) << c.name << ": the end was reached";
        EXPECT_EQ(active_scripts, sc) << c.name << ": still active";
    }
}

TEST_F(Scripts, TracksUpdateInReverseOrder)
{
    // Both fades cover the frame; the one updated last leaves its level in ScriptFade.
    const TdTrack tracks[] = {fade(0, 10, 1000, 1000), fade(0, 10, 3000, 3000)};
    const TdScript s = script(0, 10, tracks, 2);
    load(&s, 1);
    Script *sc = play(0);
    ASSERT_NE(sc, nullptr);
    ASSERT_NE(sc->head.threads, nullptr);
    EXPECT_EQ(sc->head.threads->track, 1) << "the last track's thread is first";
    EXPECT_EQ(ScriptFade, 1000) << "track 0 is updated after track 1";
}

// Model track over frames 0 to 8, flags 0x10, depth 7; key 0 from frame 0 for 4 frames,
// then the final key at frame 4.
//   key 0: frame 0x2001, position (0, 100, -400), scale 4096, opacity 4096, identity
//   key 1: frame 0x2002, position (400, 300, 0), scale 8192, opacity 0, 90 degrees about z:
//          (0, 0, 2896, 2896); key 0's slerp block: angle 512 (45 degrees between the two),
//          k = 2^24 / 2896 = 5793
struct ModelTrack : Scripts {
    TdKey keys[2];
    TdTrack tracks[1];
    TdScript s;

    void build(int negate)
    {
        keys[0] = Identity;
        keys[0].length = 4;
        keys[0].frame = 0x2001;
        keys[0].pos[1] = 100;
        keys[0].pos[2] = -400;
        keys[0].omega = 512;
        keys[0].inv_sin = 5793;
        keys[1] = Identity;
        keys[1].start = 4;
        keys[1].frame = 0x2002;
        keys[1].pos[0] = 400;
        keys[1].pos[1] = 300;
        keys[1].pos[2] = 0;
        keys[1].scale[0] = keys[1].scale[1] = keys[1].scale[2] = 8192;
        keys[1].opacity = 0;
        const int32_t q = negate ? -2896 : 2896;
        keys[1].quat[2] = q;
        keys[1].quat[3] = q;
        tracks[0] = track(0, 0, 8);
        tracks[0].flags = 0x10;
        tracks[0].depth = 7;
        tracks[0].keys = keys;
        tracks[0].key_count = 2;
        s = script(0, 20, tracks, 1);
        load(&s, 1);
    }

    SubObject *at(int32_t time)
    {
        Script *sc = active_scripts;
        sc->head.time = time;
        update_script(sc);
        return &sc->head.threads->sub;
    }
};

TEST_F(ModelTrack, KeysInterpolateInSixteenthsOfAFrame)
{
    build(0);
    ASSERT_NE(play(0), nullptr);
    // Frame 1.5: position (0x18000 >> 8) - 0 = 384 of 4 * 256 = 1024.
    //   x = 400 * 384 / 1024 = 150, y = 100 + 200 * 384 / 1024 = 175, z = -400 + 150 = -250
    //   scale 4096 + 4096 * 384 / 1024 = 5632; opacity 4096 - 1536 = 2560, so translucency 1536
    SubObject *p = at(0x18000);
    EXPECT_EQ(p->x, 150);
    EXPECT_EQ(p->y, 175);
    EXPECT_EQ(p->z, -250);
    EXPECT_EQ(p->rs.scale.x, 5632);
    EXPECT_EQ(p->rs.scale.z, 5632);
    EXPECT_EQ(p->cue, 1536);
    EXPECT_EQ(p->flags, 0x10u | SUB_VISIBLE | SUB_FIXED_DEPTH | SUB_DEPTH_CUE);
    EXPECT_EQ(p->fixed_depth, 7);
    EXPECT_EQ(p->frame, 0x2001);
    EXPECT_EQ(p->rs.order, ROT_QUAT);
    EXPECT_EQ(p->rs.scale_on, 1);
    EXPECT_EQ(p->rs.dirty, 1);
    EXPECT_EQ(p->model, &Entry);
}

// Frame 2.0: t = 512 * 4096 / 1024 = 2048. Both weights' angles are 2048 * 512 = 1048576,
// rounded to half entries (1048576 + 1024) / 2048 = 512: the sine of entry 256 (22.5 degrees),
// 1567. w = (1567 * 5793 + 16) >> 5 = 283676.
//   z: (2896 * 283676 + 2048) >> 12 = 200568; 200568 >> 7 = 1566
//   w: (4096 * 283676 + 2048) >> 12 = 283676, + 200568 = 484244; >> 7 = 3783
// A second key given as its negation (dot product negative) takes the shorter arc: the same.
TEST_F(ModelTrack, RotationSlerpsWithTheKeysBlockAlongTheShorterArc)
{
    for (int negate = 0; negate < 2; negate++) {
        SetUp();
        build(negate);
        ASSERT_NE(play(0), nullptr);
        SubObject *p = at(0x20000);
        const int32_t expected[4] = {0, 0, 1566, 3783};
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(p->rs.quat[i], expected[i])
                << (negate ? "negated" : "plain") << " second key, component " << i << ": expected " << expected[i]
                << ", got " << p->rs.quat[i];
    }
}

TEST_F(ModelTrack, FinalKeyHoldsAndOutsideTheTrackIsHidden)
{
    build(0);
    ASSERT_NE(play(0), nullptr);
    for (int32_t frame : {4, 6, 8}) {
        SubObject *p = at(frame << 16);
        EXPECT_EQ(p->x, 400) << "frame " << frame;
        EXPECT_EQ(p->y, 300) << "frame " << frame;
        EXPECT_EQ(p->rs.scale.y, 8192) << "frame " << frame;
        EXPECT_EQ(p->cue, 4096) << "frame " << frame;
        EXPECT_EQ(p->rs.quat[3], 2896) << "frame " << frame;
        EXPECT_EQ(p->frame, 0x2002) << "frame " << frame;
        EXPECT_TRUE(p->flags & SUB_VISIBLE) << "frame " << frame;
    }
    SubObject *p = at(9 << 16);
    EXPECT_FALSE(p->flags & SUB_VISIBLE) << "frame 9 is past the track's last frame";
}

TEST_F(ModelTrack, KeysRunningOutOfTheBlockAreMissing)
{
    build(0);
    // The final key's length made non-zero: the walk finds no final key before the block
    // ends, and the part stays hidden rather than being read past the block.
    const int32_t t = td_script_track_offset(block, 0, 0);
    const int32_t len = 1;
    memcpy(block + t + 0x24 + 80 + 4, &len, 4);
    ASSERT_NE(play(0), nullptr);
    SubObject *p = at(7 << 16);
    EXPECT_FALSE(p->flags & SUB_VISIBLE);
}

// Camera track over frames 0 to 9, projection 400: key 0 for 4 frames, target (0, 0, 0),
// eye (-1000, 0, 0) to the final key's eye (-600, 0, 0). At frame 2 the eye is halfway:
// (-800, 0, 0). get_dist_angles (eye, target): dx = -800, dz = 0, dy = 0: heading
// get_angle (-800, 0) = 3072, pitch get_angle (0, 800) = 0.
TEST_F(Scripts, CameraTrackPlacesTheMainCamera)
{
    const TdCamKey keys[] = {{0, 4, {0, 0, 0}, {-1000, 0, 0}}, {4, 0, {0, 0, 0}, {-600, 0, 0}}};
    TdTrack tracks[1] = {track(2, 0, 9)};
    tracks[0].cam_keys = keys;
    tracks[0].cam_key_count = 2;
    tracks[0].projection = 400;
    const TdScript s = script(0, 20, tracks, 1);
    load(&s, 1);
    MainCamera.view_x = 5;
    MainCamera.view_y = 6;
    MainCamera.distance = 7;
    Script *sc = play(0);
    ASSERT_NE(sc, nullptr);
    sc->head.time = 2 << 16;
    update_script(sc);
    EXPECT_EQ(MainCamera.view_x, 0);
    EXPECT_EQ(MainCamera.view_y, 0);
    EXPECT_EQ(MainCamera.distance, 0);
    EXPECT_EQ(MainCamera.projection, 400);
    EXPECT_EQ(MainCamera.position.x, -800);
    EXPECT_EQ(MainCamera.position.z, 0);
    EXPECT_EQ(MainCamera.rs.angles.y, 3072) << "heading";
    EXPECT_EQ(MainCamera.rs.angles.x, 0) << "pitch";

    MainCamera.projection = 1;
    sc->head.time = 10 << 16;
    update_script(sc);
    EXPECT_EQ(MainCamera.projection, 1) << "outside the track the camera is left alone";
}

// Entity track over frames 10 to 40: base frame 0x4100, animation loop 2 to 6, delay 3, so
// the animation time is a = time - (13 << 16). The sub-object's animation position is the
// animation's frame less 2 << 16; its frame is 0x4100 + 2.
TEST_F(Scripts, EntityAnimationLoopsOrPlaysOnce)
{
    struct Case {
        int32_t once;
        int32_t time;
        int32_t anim_pos;
    } cases[] = {
        {0, 12 << 16, 0},         // a < 0: the first frame
        {0, 0xF8000, 0x28000},    // a = 2.5: 2.5 mod 5 + 2 = 4.5, less 2
        {0, 20 << 16, 0x20000},   // a = 7: 7 mod 5 = 2, + 2 = 4
        {0, 0x118000, 0x30000},   // a = 4.5: 6.5, held at most at (6 - 1) = 5
        {1, 0x108000, 0x38000},   // once, a = 3.5 below 4: 5.5
        {1, 17 << 16, 0x30000},   // once, a = 4: held at 5
        {1, 30 << 16, 0x30000},
    };
    TdKey keys[1] = {Identity};
    keys[0].pos[0] = 77;
    for (const Case &c : cases) {
        SetUp();
        TdTrack tracks[1] = {track(3, 10, 40)};
        tracks[0].base = 0x4100;
        tracks[0].anim_first = 2;
        tracks[0].anim_last = 6;
        tracks[0].delay = 3;
        tracks[0].once = c.once;
        tracks[0].keys = keys;
        tracks[0].key_count = 1;
        const TdScript s = script(10, 50, tracks, 1);
        load(&s, 1);
        Script *sc = play(0);
        ASSERT_NE(sc, nullptr);
        ASSERT_EQ(sc->head.threads->entity, -1);
        sc->head.time = c.time;
        update_script(sc);
        const SubObject &p = sc->head.threads->sub;
        EXPECT_EQ(p.anim_pos, c.anim_pos) << (c.once ? "once" : "loop") << " at time " << std::hex << c.time
                                          << ": expected " << c.anim_pos << ", got " << p.anim_pos;
        EXPECT_EQ(p.frame, 0x4102);
        EXPECT_EQ(p.flags, SUB_OWN_FRAME | SUB_VISIBLE);
        EXPECT_EQ(p.x, 77) << "the final key places it";
        sc->head.time = 41 << 16;
        update_script(sc);
        EXPECT_EQ(sc->head.threads->sub.flags, 0u) << "outside the track every flag is cleared";
    }
}

// Emitter from frame 5: 10 particles, 3 a step, life 100 (or 1), speed 100 along +x
// (heading 1024: sine 4096, cosine 0; vertical 1024: cosine 0), radius 8, origin
// (10, 20, 30): a particle starts at (18, 20, 30) with velocity x 100 * 4096 >> 4 = 25600
// (100 units a step in 24.8).
TdEmitter emitter(int32_t life)
{
    TdEmitter e{};
    e.origin[0] = 10;
    e.origin[1] = 20;
    e.origin[2] = 30;
    e.count = 10;
    e.per_step = 3;
    e.life = life;
    e.last_emit = 100;
    e.speed_low = e.speed_high = 100;
    e.frame = 0x2003;
    e.radius = 8;
    e.heading_low = e.heading_high = 1024;
    e.vertical_low = e.vertical_high = 1024;
    e.damp[0] = e.damp[1] = e.damp[2] = 256;
    return e;
}

struct Emitter : Scripts {
    TdTrack tracks[1];
    TdScript s;
    Script *sc = nullptr;

    void prepare(const TdEmitter &e)
    {
        tracks[0] = track(1, 5, 60);
        tracks[0].emitter = e;
        s = script(5, 100, tracks, 1);
        load(&s, 1);
    }
    void start(const TdEmitter &e)
    {
        prepare(e);
        sc = play(0);
        ASSERT_NE(sc, nullptr);
    }
    EmitterThread &thread() { return sc->head.threads->emitter; }
    SubObject *particle(int32_t i)
    {
        SubObject *p = thread().first;
        while (i-- > 0)
            p = p->next;
        return p;
    }
    int32_t alive()
    {
        int32_t n = 0;
        for (int32_t i = 0; i < thread().count; i++)
            n += (particle(i)->flags & SUB_VISIBLE) != 0;
        return n;
    }
};

TEST_F(Emitter, BudgetRunsDownByTheStepCount)
{
    start(emitter(100));
    EXPECT_EQ(thread().budget, 10) << "set at the first frame";
    EXPECT_EQ(alive(), 0) << "nothing emitted at the first frame";
    const int32_t budget[] = {7, 4, 1, 0, 0};
    const int32_t live[] = {3, 6, 9, 10, 10}; // the fourth step finds only one dead particle
    for (int i = 0; i < 5; i++) {
        scripts_update();
        EXPECT_EQ(thread().budget, budget[i]) << "step " << i + 1;
        EXPECT_EQ(alive(), live[i]) << "step " << i + 1;
    }
}

TEST_F(Emitter, ParticlesStartOnTheirHeadingAndMove)
{
    start(emitter(100));
    scripts_update(); // frame 6: particles 0 to 2 emitted
    SubObject *p = particle(0);
    EXPECT_EQ(p->x, 18);
    EXPECT_EQ(p->y, 20);
    EXPECT_EQ(p->z, 30);
    EXPECT_EQ(thread().state[0].vx, 25600);
    EXPECT_EQ(thread().state[0].vy, 0);
    EXPECT_EQ(thread().state[0].vz, 0);
    EXPECT_EQ(p->frame, 0x2003);
    scripts_update(); // frame 7: moved by 25600 >> 8 = 100
    EXPECT_EQ(p->x, 118);
    EXPECT_EQ(thread().state[0].age, 1);
}

// Life 1: particles 0 to 2 (emitted at frame 6) are 2 steps old at frame 9, die in that
// step's move (age before it 2 > 1) and are revived at once by the step that takes the
// budget from 1 to 0; particle 9 stays dead.
TEST_F(Emitter, ShortLifeRevivesUpToTheStepCount)
{
    start(emitter(1));
    for (int i = 0; i < 4; i++)
        scripts_update(); // frames 6, 7, 8, 9
    EXPECT_EQ(thread().budget, 0);
    for (int32_t i = 0; i < 3; i++) {
        EXPECT_TRUE(particle(i)->flags & SUB_VISIBLE) << "particle " << i;
        EXPECT_EQ(thread().state[i].age, 0) << "particle " << i << " was emitted again";
    }
    EXPECT_FALSE(particle(9)->flags & SUB_VISIBLE);
    EXPECT_EQ(alive(), 9);
}

// One particle, fade-in 4, fade-out from 8, grow-in 2, shrink from 10, life 12. After the
// step at age A (counted after the step's increment):
//   A 1: translucency interp(4096, 0, 4, 1) = 3072, scale interp(0, 4096, 2, 1) = 2048
//   A 2: 2048, 4096      A 5: 0 (no translucent flag), 4096
//   A 9: interp(0, 4096, 4, 1) = 1024, 4096
//   A 11: interp(0, 4096, 4, 3) = 3072, interp(4096, 0, 2, 1) = 2048
//   A 13: past the life: 4096, 0 (still alive: the age before the step, 12, is not above 12)
TEST_F(Emitter, FadeAndGrowFollowTheAge)
{
    TdEmitter e = emitter(12);
    e.count = 1;
    e.per_step = 1;
    e.fade_in = 4;
    e.fade_out = 8;
    e.grow_in = 2;
    e.shrink = 10;
    start(e);
    scripts_update(); // emitted, age 0
    const struct {
        int32_t age, cue, scale;
    } rows[] = {{1, 3072, 2048}, {2, 2048, 4096}, {5, 0, 4096}, {9, 1024, 4096}, {11, 3072, 2048}, {13, 4096, 0}};
    int32_t age = 0;
    for (const auto &r : rows) {
        while (age < r.age) {
            scripts_update();
            age++;
        }
        SubObject *p = particle(0);
        ASSERT_EQ(thread().state[0].age, r.age);
        EXPECT_EQ(p->cue, r.cue) << "age " << r.age;
        EXPECT_EQ((p->flags & SUB_DEPTH_CUE) != 0, r.cue != 0) << "age " << r.age;
        EXPECT_EQ(p->rs.scale.x, r.scale) << "age " << r.age;
        EXPECT_EQ(p->rs.scale.z, r.scale) << "age " << r.age;
    }
    scripts_update();
    EXPECT_FALSE(particle(0)->flags & SUB_VISIBLE) << "age before the step 13 > 12: dead";
}

TEST_F(Emitter, KillGivesBackParticlesAndState)
{
    const int32_t subs = SubPoolFree;
    prepare(emitter(100));
    mal_count_free(&MainHeap);
    const int32_t bytes = MalFreeBytes;
    sc = play(0);
    ASSERT_NE(sc, nullptr);
    EXPECT_EQ(SubPoolFree, subs - 10);
    mal_count_free(&MainHeap);
    EXPECT_EQ(MalFreeBytes, bytes - 400 - 24) << "ten 40-byte states and a block header";
    scripts_kill_all();
    EXPECT_EQ(SubPoolFree, subs);
    EXPECT_EQ(active_scripts, nullptr);
    EXPECT_EQ(free_threads(), 16);
    mal_count_free(&MainHeap);
    EXPECT_EQ(MalFreeBytes, bytes) << "the state block is free again";
    EXPECT_EQ(mal_check(&MainHeap), 1);
}

int32_t DrawnFade;
uint32_t DrawnOwner;
void record_draw(SubObject *, const Matrix *, uint32_t owner)
{
    DrawnFade = RenderState.fade;
    DrawnOwner = owner;
}

// Fade level 1024 and ScriptFade 2048: 4096 - ((4096 - 1024) * (4096 - 2048) >> 12) = 2560
// while the script draws, 1024 again afterwards.
TEST_F(Emitter, DrawsUnderTheScriptsFade)
{
    tracks[0] = track(1, 5, 60);
    tracks[0].emitter = emitter(100);
    const TdTrack both[] = {tracks[0], fade(0, 60, 2048, 2048)};
    s = script(5, 100, both, 2);
    load(&s, 1);
    sc = play(0);
    ASSERT_NE(sc, nullptr);
    ScriptThread *t = sc->head.threads->next; // the emitter: pushed first, so second
    ASSERT_EQ(t->type, TRACK_EMITTER);
    t->emitter.first->draw = record_draw;
    t->emitter.first->flags = 0x1234;
    RenderState.fade = 1024;
    DrawnFade = -1;
    scripts_render();
    EXPECT_EQ(DrawnFade, 2560);
    EXPECT_EQ(DrawnOwner, 0x1234u) << "the first particle's flags";
    EXPECT_EQ(RenderState.fade, 1024);
}

// Script 0 starts script 1 inside its sub track's sub-object from frame 2; script 1 fades at
// 1000 and steps each time it is drawn, without changing the outer ScriptFade.
TEST_F(Scripts, SubTrackPlaysANestedScriptWhenDrawn)
{
    TdTrack outer[1] = {track(5, 2, 20)};
    outer[0].nested = 1;
    outer[0].depth = 9;
    outer[0].pos[0] = 11;
    outer[0].rot[1] = 1024;
    outer[0].scale[0] = outer[0].scale[1] = outer[0].scale[2] = 4096;
    const TdTrack inner[] = {fade(0, 50, 1000, 1000)};
    const TdScript s[] = {script(0, 30, outer, 1), script(0, 60, inner, 1)};
    load(s, 2);
    Script *sc = play(0);
    ASSERT_NE(sc, nullptr);
    SubObject *sub = &sc->head.threads->sub;
    scripts_update(); // frame 1: not yet
    EXPECT_FALSE(sub->flags & SUB_VISIBLE);
    EXPECT_EQ(free_threads(), 15);
    scripts_update(); // frame 2: started
    ASSERT_TRUE(sub->flags & SUB_VISIBLE);
    EXPECT_EQ(sub->draw, plot_script_nas);
    EXPECT_EQ(sub->release, kill_nas_script);
    EXPECT_EQ(sub->x, 11);
    EXPECT_EQ(sub->rs.angles.y, 1024);
    EXPECT_EQ(sub->fixed_depth, 9);
    EXPECT_EQ(free_threads(), 14) << "the nested fade took a thread";
    ScriptHead nested;
    memcpy(&nested, (uint8_t *)sub + offsetof(SubObject, model), sizeof nested);
    EXPECT_EQ(nested.number, 1);
    EXPECT_EQ(nested.time, 0) << "not stepped until drawn";
    ScriptFade = 0;
    scripts_render();
    scripts_render();
    memcpy(&nested, (uint8_t *)sub + offsetof(SubObject, model), sizeof nested);
    EXPECT_EQ(nested.time, 0x20000) << "one step per draw";
    EXPECT_EQ(ScriptFade, 0) << "the outer fade is kept across the nested step";
    kill_script(sc);
    EXPECT_EQ(free_threads(), 16) << "the nested script's thread is freed with it";
}

TEST_F(Scripts, MissingScriptsAndTracksAreRefusedOrSkipped)
{
    const TdTrack tracks[] = {fade(0, 10, 500, 500), fade(0, 10, 700, 700)};
    const TdScript s = script(0, 10, tracks, 2);
    load(&s, 1);
    EXPECT_EQ(play(1), nullptr) << "no script 1";
    EXPECT_EQ(play(-1), nullptr) << "no script -1";
    DbaseEntry empty{};
    EXPECT_EQ(play_script(&empty, 0, nullptr, nullptr, 0, nullptr), nullptr) << "no model block";

    // Track 1's offset leads past the block: its track is skipped, track 0 still runs.
    const int32_t header = td_script_track_offset(block, 0, 0) - 0x1C - 8;
    const int32_t far = 1 << 20;
    memcpy(block + header + 0x1C + 4, &far, 4);
    EXPECT_EQ(get_script_track(&Entry, 0, 1), nullptr);
    Script *sc = play(0);
    ASSERT_NE(sc, nullptr);
    ASSERT_NE(sc->head.threads, nullptr);
    EXPECT_EQ(sc->head.threads->next, nullptr) << "only one thread";
    EXPECT_EQ(ScriptFade, 500);

    // A track count beyond the block is cut to the offsets that lie in it.
    const int32_t huge = 0x7FFFFFF;
    memcpy(block + header, &huge, 4);
    EXPECT_EQ(get_script_track(&Entry, 0, 5000), nullptr);
    EXPECT_NE(get_script_track(&Entry, 0, 0), nullptr);
}

TEST_F(Scripts, PoolsRunOut)
{
    const TdTrack tracks[] = {fade(0, 10, 500, 500), fade(0, 10, 700, 700)};
    const TdScript s = script(0, 10, tracks, 2);
    load(&s, 1);
    init_scripts(1, 1);
    Script *sc = play(0);
    ASSERT_NE(sc, nullptr);
    ASSERT_NE(sc->head.threads, nullptr);
    EXPECT_EQ(sc->head.threads->track, 0) << "the first track took the only thread";
    EXPECT_EQ(sc->head.threads->next, nullptr);
    EXPECT_EQ(play(0), nullptr) << "no free Script";
    init_scripts(0, 0);
    EXPECT_EQ(play(0), nullptr) << "empty pools";
}

TEST(ScriptInterp, WindowAndHalfEntrySines)
{
    maths_init();
    // a 100, b 500, rising over 4, held to 10, falling to 14.
    const struct {
        int32_t step, v;
    } rows[] = {{-1, 100}, {0, 100}, {2, 300}, {4, 500}, {10, 500}, {12, 300}, {14, 100}, {15, 100}};
    for (const auto &r : rows)
        EXPECT_EQ(interp_window(100, 500, 4, 10, 14, r.step), r.v) << "step " << r.step;
    // Entry 1024 is 4096; entries 1 and 2 are round(4096 sin(2 pi / 4096)) = 6 and 13.
    EXPECT_EQ(cos_half(2048), 4096);
    EXPECT_EQ(cos_half(3), (6 + 13) >> 1);
    EXPECT_EQ(cos_interp(1024 << 16 | 0xFFFF), 4096);
}

// The key block's slerp at t = 0, worked by hand: q1 = (0, 0, 0, 4096), q2 = (0, 0, 4096, 0),
// dot 0; the block's angle 1024 and k = 2^24 / 4096 = 4096.
//   w1: angle 4096 * 1024 = 4194304, (4194304 + 2048 - 1024) >> 11 = 2048, an even half entry:
//       entry 1024 = 4096; (4096 * 4096 + 16) >> 5 = 524288.
//   w2: angle 0, (0 - 1024) >> 11 = -1, an odd half entry: the mean of entries 4095 (-6) and
//       0 (0) is -3; (-3 * 4096 - 16) >> 5 = -385.
//   z: (4096 * -385 + 2048) >> 12 = -385, >> 7 = -4;  w: (4096 * 524288 + 2048) >> 12 = 524288,
//   >> 7 = 4096. The angle 0 still takes a little of the second key, as the console did.
TEST(ScriptInterp, KeyBlockSlerpAtTheKeyItself)
{
    maths_init();
    const int32_t q1[4] = {0, 0, 0, 4096}, q2[4] = {0, 0, 4096, 0}, block[3] = {0, 1024, 4096};
    int32_t out[4];
    quat_slerp_ex(q1, q2, 0, out, block);
    const int32_t expected[4] = {0, 0, -4, 4096};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(out[i], expected[i]) << "component " << i << ": expected " << expected[i] << ", got " << out[i];
}

// The plain slerp, worked by hand. (0, 0, 0, 4096) to (0, 0, 4096, 0): dot 0, sin = int_sqrt(4096)
// = 4096, the angle get_angle(4096, 0) = 1024, k = 2^24 / 4096 = 4096, so each weight is
// 4096 * sin(entry) >> 6 = 64 * sin(entry) and each component (64 * sin * 4096) >> 18 = sin:
//   t 0: entries 1024 and 0 give (0, 0, 0, 4096); t 4096: entries 0 and 1024, (0, 0, 4096, 0);
//   t 1024: entries 768 (3784) and 256 (1567); t 2048: entry 512 (2896) twice.
// (0, 0, 4096, -40): dot -40, so the second is negated to (0, 0, -4096, 40) and the dot is 40;
//   sin = int_sqrt(4096 - 1600 / 4096) = 4096; the angle 1024 - AtanTable[40 * 2048 / 4096 = 20]
//   = 1024 - 6 = 1018; t 2048: entry 2048 * 1018 / 4096 = 509 (2883) twice, weights 184512;
//   z = (184512 * -4096) >> 18 = -2883, w = (184512 * 4096 + 184512 * 40) >> 18 = 2911.
TEST(ScriptInterp, PlainSlerpExactValues)
{
    maths_init();
    const struct {
        int32_t q1[4], q2[4], t, out[4];
    } cases[] = {
        {{0, 0, 0, 4096}, {0, 0, 4096, 0}, 0, {0, 0, 0, 4096}},
        {{0, 0, 0, 4096}, {0, 0, 4096, 0}, 1024, {0, 0, 1567, 3784}},
        {{0, 0, 0, 4096}, {0, 0, 4096, 0}, 2048, {0, 0, 2896, 2896}},
        {{0, 0, 0, 4096}, {0, 0, 4096, 0}, 4096, {0, 0, 4096, 0}},
        {{4096, 0, 0, 0}, {0, 4096, 0, 0}, 1024, {3784, 1567, 0, 0}},
        {{0, 0, 0, 4096}, {0, 0, 4096, -40}, 2048, {0, 0, -2883, 2911}}, // the shorter arc
    };
    for (const auto &c : cases) {
        int32_t out[4];
        quat_slerp(c.q1, c.q2, c.t, out);
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(out[i], c.out[i]) << "t " << c.t << ", q2 (" << c.q2[0] << " " << c.q2[1] << " " << c.q2[2]
                                        << " " << c.q2[3] << ") component " << i << ": expected " << c.out[i]
                                        << ", got " << out[i];
    }
}

TEST(ScriptInterp, SlerpOfCloseOrOppositeQuaternions)
{
    maths_init();
    // Nearly equal: sine of the angle at most 127, so the first is the answer.
    const int32_t a[4] = {0, 0, 0, 4096}, b[4] = {0, 0, 10, 4096}, nb[4] = {0, 0, -10, -4096};
    int32_t out[4];
    quat_slerp(a, b, 2048, out);
    EXPECT_EQ(out[2], 0);
    EXPECT_EQ(out[3], 4096);
    // 90 degrees about z given either way round gives the same half-way rotation.
    const int32_t q[4] = {0, 0, 2896, 2896}, nq[4] = {0, 0, -2896, -2896};
    int32_t o1[4], o2[4];
    quat_slerp(a, q, 2048, o1);
    quat_slerp(a, nq, 2048, o2);
    EXPECT_EQ(memcmp(o1, o2, sizeof o1), 0) << "the shorter arc either way";
    EXPECT_GT(o1[2], 1500);
    EXPECT_LT(o1[2], 1640) << "about 4096 sin(22.5 degrees) = 1567";
    quat_slerp(a, nb, 2048, out);
    EXPECT_EQ(out[3], 4096) << "a negated near twin is near too";
}

} // namespace
