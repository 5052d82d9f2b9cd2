// The podium: the ranking and its tie layouts for point sets worked out by hand, the heroes on
// their steps, the score texts, the camera's phases and the exit, CROSS in the scores, the
// trophy's growth, the heroes' pauses between moves and the fireworks.
#include <gtest/gtest.h>

#include <cstring>

#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/level/enginepool.h"
#include "game/front/podium/podium.h"
#include "game/load/dbase.h"
#include "game/objects/anim.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/shell.h"
#include "render/layer/mapscene.h"
#include "render/layer/view.h"
#include "sound/sound.h"

#include "game/level/level_fixture.h"

namespace {

const AstEntry Table[] = {
    {0x0001, NullProc, NullProc},
    {PODIUM_HERO_TYPE, InitPodiumOdo, PlotPodiumOdo},
    {PODIUM_TROPHY_TYPE, InitPodiumTrophy, PlotPodiumTrophy},
};

struct Podium : testing::Test {
    static void SetUpTestSuite() { maths_init(); }
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(lay_small_level({.heap_at = 12 << 20, .heap_bytes = 1 << 20, .subs = 64,
                                                 .ext_size = 4000, .first = 4, .slots = 16, .table = Table,
                                                 .rows = 3}));
        ResetGameState();
        GameInfoState.LevelNumber = PODIUM_LEVEL;
        memset(Pads, 0, sizeof Pads);
        PodiumState = PodiumReady = PodiumCamState = PodiumCamTimer = 0;
        PodiumTrophyObj = nullptr;
        SfxLastAsked = -1;
    }
    void TearDown() override
    {
        ASTTable = EngineASTTable;
        ASTCount = AST_TABLE_ROWS;
    }
    static void set_points(const int (&p)[4])
    {
        for (int i = 0; i < 4; i++)
            GameInfoState.Wins[i] = (uint8_t)p[i];
    }
    // One step of the camera (first at the level's start).
    static void camera(int32_t first = 0)
    {
        CameraRecord wanted = {};
        PodiumCamera(&wanted, first);
    }
};

TEST_F(Podium, RankingAndTieLayouts)
{
    struct Case {
        int points[4];   // players 0 to 3
        int order[4];    // the player in each place, first first
        int32_t ties;
    };
    const Case cases[] = {
        {{2, 4, 4, 1}, {1, 2, 0, 3}, 3},  // first and second (the lower number first)
        {{5, 5, 3, 3}, {0, 1, 2, 3}, 4},  // first and second, third and fourth
        {{3, 1, 3, 1}, {0, 2, 1, 3}, 4},
        {{7, 7, 7, 7}, {0, 1, 2, 3}, 7},  // all four
        {{9, 5, 3, 3}, {0, 1, 2, 3}, 1},  // third and fourth
        {{8, 5, 5, 1}, {0, 1, 2, 3}, 2},  // second and third
        {{2, 8, 2, 2}, {1, 0, 2, 3}, 5},  // second, third and fourth
        {{6, 6, 1, 6}, {0, 1, 3, 2}, 6},  // first, second and third
        {{0, 3, 10, 1}, {2, 1, 3, 0}, 0}, // none
        {{0, 0, 0, 1}, {3, 0, 1, 2}, 5},
    };
    for (const Case &c : cases) {
        set_points(c.points);
        PodiumRankPlayers();
        const int32_t first = PodiumFindTies();
        for (int k = 0; k < 4; k++)
            EXPECT_EQ(GameInfoState.Places[k], c.order[k])
                << "points " << c.points[0] << c.points[1] << c.points[2] << c.points[3] << ", place " << k;
        EXPECT_EQ(PodiumTies, c.ties) << "points " << c.points[0] << c.points[1] << c.points[2] << c.points[3];
        EXPECT_EQ(first, c.points[c.order[0]]);
    }
}

// Points 2, 4, 4, 1: players 1 and 2 on blocks of height 512, player 0 on 384 as a loser, player
// 3 on the ground; four equal points: everyone on the ground, nobody a loser. Third and fourth
// tied: the third on the ground where its block would be, no block of 320.
TEST_F(Podium, HeroesStandOnTheirSteps)
{
    struct Place {
        int x, z, lift; // lift -1: on the ground, no block
        int loser;
    };
    struct Case {
        int points[4];
        Place places[4];
    };
    const Case cases[] = {
        {{2, 4, 4, 1}, {{0, 0, 512, 0}, {-768, 0, 512, 0}, {768, 0, 384, 1}, {640, -512, -1, 1}}},
        {{7, 7, 7, 7}, {{-768, 0, -1, 0}, {-384, -512, -1, 0}, {384, -512, -1, 0}, {768, 0, -1, 0}}},
        {{9, 5, 3, 3}, {{0, 0, 512, 0}, {-768, 0, 384, 1}, {768, 0, -1, 1}, {448, -512, -1, 1}}},
        {{0, 3, 10, 1}, {{0, 0, 512, 0}, {-768, 0, 384, 1}, {768, 0, 320, 1}, {640, -512, -1, 1}}},
    };
    for (const Case &c : cases) {
        SetUp();
        set_points(c.points);
        InitialisePodiumFirst();
        InitialisePodium();
        EXPECT_EQ(CameraMode, CAM_MODE_PODIUM);
        for (int k = 0; k < 4; k++) {
            SCOPED_TRACE(testing::Message() << "points " << c.points[0] << c.points[1] << c.points[2]
                                            << c.points[3] << ", place " << k);
            NasObject *o = PodiumHeroNas[k];
            ASSERT_NE(o, nullptr);
            ASSERT_NE(o->first_engine, nullptr);
            EXPECT_EQ(o->first_engine->position.x, c.places[k].x);
            EXPECT_EQ(o->first_engine->position.z, c.places[k].z);
            EXPECT_EQ(o->general[0].s[1], c.places[k].loser);
            EXPECT_EQ(o->general[1].l, k + 1);
            SubObject *hero = o->first_engine->first_sub;
            ASSERT_NE(hero, nullptr);
            const int h = GameInfoState.HeroChoice[GameInfoState.Places[k]];
            EXPECT_EQ(hero->model, &HeroModelBank[213 + h]) << "the hero's podium model";
            EXPECT_EQ(o->general[2].l, h);
            if (c.places[k].lift < 0) {
                EXPECT_EQ(hero->next, nullptr) << "no block";
                EXPECT_EQ(hero->y, 0);
            } else {
                ASSERT_NE(hero->next, nullptr) << "a block";
                EXPECT_EQ(hero->y, -c.places[k].lift);
                const int block_frame = c.places[k].lift == 512 ? 8201 : c.places[k].lift == 384 ? 8203 : 8204;
                EXPECT_EQ(hero->next->frame, block_frame);
            }
        }
        for (int p = 0; p < 4; p++)
            EXPECT_EQ(GameInfoState.LevelHeroes[p], 9) << "no hero is in play";
        EXPECT_EQ(GameInfoState.LevelRecord, PODIUM_SCENE_ENTRY);
    }
}

TEST_F(Podium, ScoresShowTwoDigits)
{
    set_points({123, 7, 0, 45});
    PodiumShowScores();
    EXPECT_STREQ(PodiumScore1, "23") << "points of 100 or more show their last two digits";
    EXPECT_STREQ(PodiumScore2, "07");
    EXPECT_STREQ(PodiumScore3, "00");
    EXPECT_STREQ(PodiumScore4, "45");
    EXPECT_EQ(GetEngineSlot(6)->position.x, 40);
    EXPECT_EQ(GetEngineSlot(6)->position.y, 540) << "below the screen";
}

// Each step the level's update, then the camera (the first with its start flag). Without the
// scene's paths the flights end at their first step: phase 0 at step 1, the pause's 60 steps to
// step 61, the second flight at 62, the scores' 240 steps to 302, one step, 60 steps of the
// panel leaving to 363; the update of step 364 ends the level.
TEST_F(Podium, PhasesRunToTheExit)
{
    PodiumShowScores();
    struct Mark {
        int step;
        int32_t state;
        int32_t panel_y;
    };
    const Mark marks[] = {{1, PODIUM_PAUSE, 540},         {60, PODIUM_PAUSE, 540},
                          {61, PODIUM_SECOND_FLIGHT, 540}, {62, PODIUM_SCORES, 540},
                          {63, PODIUM_SCORES, 535},        {102, PODIUM_SCORES, 340},
                          {301, PODIUM_SCORES, 340},       {302, PODIUM_SCORES_GO, 340},
                          {303, PODIUM_SCORES_LEAVING, 340}, {304, PODIUM_SCORES_LEAVING, 345},
                          {343, PODIUM_SCORES_LEAVING, 540}, {362, PODIUM_SCORES_LEAVING, 540},
                          {363, PODIUM_DONE, 540}};
    int step = 0;
    for (const Mark &m : marks) {
        while (step < m.step) {
            UpdatePodium();
            camera(step == 0);
            step++;
        }
        EXPECT_EQ(PodiumState, m.state) << "after step " << m.step;
        EXPECT_EQ(GetEngineSlot(6)->position.y, m.panel_y) << "after step " << m.step;
        EXPECT_EQ(GameInfoState.ExitFlags, 0) << "after step " << m.step;
    }
    UpdatePodium();
    EXPECT_EQ(GameInfoState.ExitFlags, 0x8002) << "the level ends";
    EXPECT_EQ(GameInfoState.ExitDelay, 0);
}

// A scene of two camera paths, laid out as the map scene holds them: path 1 at (1000, 0, 0)
// with its eye from (0, 0, -2000) at frame 0 to (0, 0, -1000) at 64, path 2 at (0, -320, 0) with
// its eye from (500, 0, 0) at 0 to (500, 0, 1000) at 32 and its track ending at frame 40; each
// track holds at its second key.
struct TwoPaths {
    alignas(4) uint8_t block[280] = {};
    DbaseEntry entry = {};
    MapSceneRecord scene = {};
    MapSceneRecord *was = MapScene;

    void put(int32_t at, int32_t v) { memcpy(block + at, &v, 4); }
    void path(int32_t at, int32_t id, int32_t last, LongVector pos, LongVector a, int32_t fa, LongVector b, int32_t fb)
    {
        put(at + 4, last);
        put(at + 12, id);
        put(at + 48, pos.x), put(at + 52, pos.y), put(at + 56, pos.z);
        const LongVector keys[2] = {a, b};
        const int32_t frames[2] = {fa, fb};
        for (int32_t k = 0; k < 2; k++) {
            const int32_t key = at + 76 + 28 * k;
            put(key, keys[k].x), put(key + 4, keys[k].y), put(key + 8, keys[k].z), put(key + 12, frames[k]);
        }
        put(at + 76 + 28 + 20, 0x2000); // the track ends at its second key
    }
    TwoPaths()
    {
        put(0, 2);
        put(4, 16 - 4); // each offset from its own word
        put(8, 148 - 8);
        path(16, 1, 64, {1000, 0, 0}, {0, 0, -2000}, 0, {0, 0, -1000}, 64);
        path(148, 2, 40, {0, -320, 0}, {500, 0, 0}, 0, {500, 0, 1000}, 32);
        scene.entry = &entry;
        scene.paths = block;
        scene.path_count = 2;
        scene.span = {block, sizeof block};
        MapScene = &scene;
    }
    ~TwoPaths() { MapScene = was; }
};

// The look-at point eases a sixteenth of the way to the path's position each step (shifting, so
// toward minus infinity); the eye runs 32 frames a step along the path; the wanted camera looks
// from the eye at that point.
TEST_F(Podium, CameraFliesAlongTheScenesTwoPaths)
{
    TwoPaths paths;
    PodiumShowScores();
    struct Step {
        int step;
        LongVector at;  // the look-at point
        LongVector eye; // where the eye stands on the path
        int32_t state_after;
    };
    const Step steps[] = {
        {0, {1000, 0, 0}, {0, 0, -2000}, PODIUM_FIRST_FLIGHT}, // the flight starts at its first key
        {1, {1000, 0, 0}, {0, 0, -1500}, PODIUM_PAUSE},        // frame 32, and 64 is the end
        {2, {1000, 0, 0}, {0, 0, -1000}, PODIUM_PAUSE},        // held at the last frame
        {61, {1000, 0, 0}, {0, 0, -1000}, PODIUM_SECOND_FLIGHT},
        {62, {937, -20, 0}, {500, 0, 0}, PODIUM_SECOND_FLIGHT}, // -1000 >> 4 = -63, -320 >> 4 = -20
        {63, {878, -39, 0}, {500, 0, 1000}, PODIUM_SCORES},     // -937 >> 4 = -59, -300 >> 4 = -19
    };
    int step = 0;
    for (const Step &s : steps) {
        CameraRecord w = {};
        while (step <= s.step) {
            w = {};
            PodiumCamera(&w, step == 0);
            step++;
        }
        SCOPED_TRACE(testing::Message() << "step " << s.step);
        EXPECT_EQ(w.position.x, s.at.x);
        EXPECT_EQ(w.position.y, s.at.y);
        EXPECT_EQ(w.position.z, s.at.z);
        const int32_t dx = s.at.x - s.eye.x, dy = s.at.y - s.eye.y, dz = s.at.z - s.eye.z;
        EXPECT_EQ(w.distance, int_sqrt(dx * dx + dy * dy + dz * dz) >> 6);
        EXPECT_EQ(w.rs.angles.y, get_angle(-dx, dz)) << "the yaw";
        EXPECT_EQ(w.rs.angles.x, get_angle(dy, int_sqrt(dx * dx + dz * dz) >> 6)) << "the pitch";
        EXPECT_EQ(w.rs.angles.z, 0);
        EXPECT_EQ(w.projection, 512);
        EXPECT_EQ(PodiumState, s.state_after);
    }
    EXPECT_EQ(PodiumReady, 1) << "the scores may be cut short from the end of the second flight";
    EXPECT_EQ(PodiumCamTimer, 40) << "held at path 2's last frame";
    EXPECT_EQ(GameViewport.centre_y, 350);
}

TEST_F(Podium, CrossCutsOnlyTheScoresShort)
{
    PodiumShowScores();
    for (int step = 0; step < 62; step++) {
        Pads[2].game_pressed = PAD_CROSS;
        UpdatePodium();
        camera(step == 0);
        EXPECT_LT(PodiumState, PODIUM_SCORES_GO) << "CROSS before the scores does nothing, step " << step;
    }
    EXPECT_EQ(PodiumState, PODIUM_SCORES);
    Pads[2].game_pressed = PAD_CROSS;
    UpdatePodium();
    Pads[2].game_pressed = 0;
    EXPECT_EQ(PodiumState, PODIUM_SCORES_GO) << "in the scores it sends the panel away";
    camera();
    int steps = 0;
    while (steps < 1000) {
        UpdatePodium();
        steps++;
        if (GameInfoState.ExitFlags == 0x8002)
            break;
        camera();
    }
    EXPECT_EQ(steps, 61) << "the level ends 61 steps later";
}

TEST_F(Podium, WinnersCheerByHero)
{
    struct Case {
        int hero;
        int32_t sound;
    };
    for (const Case &c : {Case{1, 850}, Case{4, 852}, Case{5, 851}, Case{7, 851}, Case{8, 852}, Case{9, -1}}) {
        GameInfoState.Places[0] = 2;
        GameInfoState.HeroChoice[2] = (uint8_t)c.hero;
        SfxLastAsked = -1;
        camera(1);
        EXPECT_EQ(SfxLastAsked, c.sound) << "hero " << c.hero;
    }
}

TEST_F(Podium, TrophyGrowsByAThirtySecondOfWhatIsMissing)
{
    NasObject *t = CreateNAS(0, 0, 0, PODIUM_TROPHY_TYPE, 0x11);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(PodiumTrophyObj, t);
    EXPECT_FALSE(t->first_engine->flags & ENG_VISIBLE) << "hidden until released";
    EXPECT_EQ(t->first_engine->first_sub->frame, 8202);
    PlotPodiumTrophy(t);
    EXPECT_EQ(t->general[0].s[0], 0);
    PodiumReleaseTrophy();
    EXPECT_TRUE(t->first_engine->flags & ENG_VISIBLE);
    // 0 + 4096/32 = 128; 128 + 3968/32 = 252; 252 + 3844/32 = 372 (shifts, truncating)
    for (int32_t want : {128, 252, 372}) {
        PlotPodiumTrophy(t);
        EXPECT_EQ(t->first_engine->rs.scale.x, want);
        EXPECT_EQ(t->first_engine->rs.scale.y, want);
    }
    int32_t last = 372;
    for (int i = 0; i < 200 && t->general[0].s[0] == 1; i++) {
        PlotPodiumTrophy(t);
        const int32_t s = t->first_engine->rs.scale.x;
        if (s != 4096) {
            EXPECT_LT(s, 3840) << "from 3840 on it jumps to full size";
        }
        EXPECT_GT(s, last);
        last = s;
    }
    EXPECT_EQ(t->general[0].s[0], 2);
    EXPECT_EQ(t->first_engine->rs.scale.x, 4096);
    PodiumReleaseTrophy();
    EXPECT_EQ(t->general[0].s[0], 2) << "a grown trophy isn't released again";
}

// The pause a hero waits in its idle before its move comes again.
TEST_F(Podium, PausesBetweenMovesByHero)
{
    struct Case {
        int hero;
        int loser;
        int32_t link;
        int lowest, highest;
    };
    const Case cases[] = {
        {4, 0, 1, 60, 119}, {3, 0, 1, 20, 49}, {1, 0, 1, 10, 49}, {8, 0, 1, 10, 49}, {4, 1, 5, 0, 39},
    };
    for (const Case &c : cases) {
        for (int32_t seed = 0; seed < 40; seed++) {
            SetUp();
            Random(1 + seed); // a different draw each time
            NasObject *o = CreateNAS(0, 0, 0, PODIUM_HERO_TYPE, 0x11);
            ASSERT_NE(o, nullptr);
            o->general[0].s[1] = (int16_t)c.loser;
            PodiumHeroNas[0] = o;
            GameInfoState.Places[0] = 0;
            PodiumInitScript(0, c.hero);
            PlotPodiumOdo(o);
            AnimCursor *q = (AnimCursor *)FindExtension(o, EXT_CURSOR);
            ASSERT_NE(q, nullptr);
            EXPECT_EQ(q->label, c.link) << "hero " << c.hero << (c.loser ? ", a loser" : "") << ": its move at once";
            const int pause = o->general[0].s[0];
            EXPECT_GE(pause, c.lowest) << "hero " << c.hero;
            EXPECT_LE(pause, c.highest) << "hero " << c.hero;
        }
    }
}

TEST_F(Podium, FireworksWaitWhilePaused)
{
    PodiumCheerTimer = 0;
    GameInfoState.PauseBits = 1;
    PodiumCheer();
    EXPECT_EQ(PodiumCheerTimer, 0) << "the countdown stands still while paused";
    GameInfoState.PauseBits = 0;
    PodiumCheer();
    EXPECT_EQ(PodiumCheerTimer, -1);
    EXPECT_EQ(SfxLastAsked, -1) << "a burst only once the countdown was below 0";
    PodiumCheer();
    EXPECT_GE(SfxLastAsked, 859);
    EXPECT_LE(SfxLastAsked, 864);
    EXPECT_GE(PodiumCheerTimer, 10);
    EXPECT_LE(PodiumCheerTimer, 29);
}

} // namespace

namespace {

// Before the scene is drawn: a scene that clears the picture to its own background keeps it; one
// that sets no clear has the picture cleared to black, so what was on screen before (the
// titles' last menu, the panel's and the fireworks' last places) doesn't stay.
TEST_F(Podium, ThePictureIsClearedWhenTheSceneSetsNoBackground)
{
    const struct {
        const char *what;
        uint8_t flag, red, green, blue;
        uint8_t want_red, want_green, want_blue;
    } cases[] = {
        {"no background of the scene's", 0, 90, 80, 70, 0, 0, 0},
        {"the scene's own background", 1, 14, 16, 44, 14, 16, 44},
    };
    for (const auto &c : cases) {
        GameViewport.clear_flag = c.flag;
        GameViewport.clear_red = c.red, GameViewport.clear_green = c.green, GameViewport.clear_blue = c.blue;
        PodiumClearPicture();
        EXPECT_EQ(GameViewport.clear_flag, 1) << c.what << ": expected the picture cleared";
        EXPECT_EQ(GameViewport.clear_red, c.want_red) << c.what;
        EXPECT_EQ(GameViewport.clear_green, c.want_green) << c.what;
        EXPECT_EQ(GameViewport.clear_blue, c.want_blue) << c.what;
    }
}

} // namespace
