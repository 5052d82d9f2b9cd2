// The tables through which the game reaches the extra heroes and the sound reaches the game:
// left empty, every call answers as the extra heroes do while no player plays one (and never
// fails); filled at start-up, every call reaches its own function.
#include "heroes/play/extra_hooks.h"

#include "game/camera/camera.h"
#include "game/core/extra_calls.h"
#include "game/core/geometry.h"
#include "game/load/dbase.h"
#include "heroes/play/extra_faces.h"
#include "heroes/play/extra_hero.h"
#include "heroes/play/extra_play.h"
#include "heroes/select/extra_select.h"
#include "heroes/play/extra_which.h"
#include "sound/sound_calls.h"

#include "heroes/extra_fixture.h"

namespace {

class ExtraHooks : public ExtraTest {
protected:
    ExtraHeroCallsRecord SavedCalls;
    SoundCallsRecord SavedSound;
    void SetUp() override
    {
        ExtraTest::SetUp();
        SavedCalls = ExtraHeroCalls;
        SavedSound = SoundCalls;
    }
    void TearDown() override
    {
        ExtraHeroCalls = SavedCalls;
        SoundCalls = SavedSound;
        ExtraTest::TearDown();
    }
};

const uint16_t FootModels[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 0};

// With no extra hero in play (and none on the select's cards: hero 0), an empty table and the
// extra heroes' own functions agree.
TEST_F(ExtraHooks, EmptyTablesAnswerAsWithNoExtraHero)
{
    ExtraHeroCalls = {};
    SoundCalls = {};
    DbaseEntry *entry = &HeroModelBank[5];
    int32_t bank = 0;
    struct Case {
        const char *what;
        int64_t empty, own;
    } cases[] = {
        {"of", extra_call_of(2), extra_hero_of(2)},
        {"like", extra_call_like(2, 3), extra_hero_like(2, 3)},
        {"looks", extra_call_looks(2, 3), extra_hero_looks(2, 3)},
        {"bank", extra_call_bank(2, 17), extra_hero_bank(2, 17)},
        {"model_is", extra_call_model_is(entry), extra_heroes_model_is(entry)},
        {"anim_key", extra_call_anim_key(entry, 0x1234u), extra_hero_anim_key(entry, 0x1234u)},
        {"frame", extra_call_frame(nullptr, 9), extra_hero_frame(nullptr, 9)},
        {"total", extra_call_total(), extra_heroes_total()},
        {"available", extra_call_available(0), extra_hero_available(0)},
        {"prefer", extra_call_prefer(0), extra_hero_prefer(0)},
        {"model", extra_call_model(0), extra_hero_model(0)},
        {"select_scale", extra_call_select_scale(0), extra_hero_select_scale(0)},
        {"podium", extra_call_podium(0, &bank), extra_hero_podium(0, &bank)},
        {"sound", sound_call_extra_sound(100), extra_hero_sound(100)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.empty, c.own) << c.what << ": expected " << c.own << ", got " << c.empty;
    EXPECT_EQ(extra_call_dbase(nullptr, entry), entry);
    EXPECT_EQ(extra_call_select_steps(0), extra_hero_select_steps(0));
    EXPECT_EQ(extra_call_face(0, 32, 32), nullptr);
    EXPECT_EQ(extra_call_menu_portrait(0, 32, 32), nullptr);
    EXPECT_EQ(extra_call_portrait(nullptr, 32, 32), nullptr);
    PointList *list = nullptr;
    EXPECT_EQ(extra_call_points(nullptr, &list), 0);
    EXPECT_EQ(list, nullptr);
    int32_t shown[4] = {7, 7, 7, 7};
    EXPECT_EQ(extra_call_select_show(0, shown), 0);
    EXPECT_EQ(shown[0], 7) << "an empty table leaves the cards as they are";
    // The calls that only do something: nothing happens, nothing fails.
    extra_call_voice(1, 2);
    extra_call_assign();
    extra_call_models();
    extra_call_start();
    extra_call_stop();
    extra_call_pick(0, 1);
    extra_call_select_enter(nullptr, 0);
    extra_call_select_leave();
    extra_call_load(0);
    extra_call_files();
    extra_call_shape(nullptr, 0, nullptr, nullptr);
    sound_call_listener();
    const LongVector *at = sound_call_listener_at();
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(at->x | at->y | at->z, 0) << "no listener: the origin";
    int called = 0;
    EXPECT_EQ(sound_call_load(nullptr, [](void *, void *arg) { ++*(int *)arg; }, &called), nullptr);
    EXPECT_EQ(called, 0) << "no loader: the callback never comes";
    EXPECT_EQ(sound_call_level(), 0);
    EXPECT_EQ(sound_call_game_kind(), 0);
    EXPECT_EQ(sound_call_hero_choice(0), 0);
    EXPECT_EQ(sound_call_mode_kind(40), 0);
}

// Filled, each entry reaches its own function: a player plays extra hero 1 in base hero 3's
// place, whose like and looks differ, and the game's state differs in every field the sound asks.
TEST_F(ExtraHooks, FilledTablesReachTheirOwnFunctions)
{
    ExtraHeroCalls = {};
    SoundCalls = {};
    extra_heroes_hook_up();
    PlayerExtra[2] = 1, PlayerBase[2] = 3;
    ModelsFrom = FootModels;
    Def[0].kinds[0].like = 6, Def[0].kinds[0].looks = 7;
    GameInfoState.LevelNumber = 12;
    GameInfoState.GameKind = 0x182;
    GameInfoState.HeroChoice[0] = 5, GameInfoState.HeroChoice[3] = 8;
    const struct {
        const char *what;
        int64_t got, expected;
    } cases[] = {
        {"of", extra_call_of(2), 1},
        {"like", extra_call_like(2, 3), 6},
        {"looks", extra_call_looks(2, 3), 7},
        {"level", sound_call_level(), 12},
        {"game kind", sound_call_game_kind(), 0x182},
        {"hero choice 0", sound_call_hero_choice(0), 5},
        {"hero choice 3", sound_call_hero_choice(3), 8},
        {"hero choice 4", sound_call_hero_choice(4), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what << ": expected " << c.expected << ", got " << c.got;
    EXPECT_EQ(sound_call_listener_at(), &MainCamera.position);
}

} // namespace
