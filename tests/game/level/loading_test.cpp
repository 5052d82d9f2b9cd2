// The loading scene of a return to the titles: it waits for its model and for sound 965, then
// plays its four sounds at full volume and normal pitch.
#include "game/level/loading.h"

#include <ostream>
#include <vector>

#include "game/script/script.h"
#include "render/layer/subpool.h"

#include "game/level/scene_fixture.h"

namespace scenetest {
namespace {

struct PlayedSound {
    int32_t sound, volume, pitch;
    bool operator==(const PlayedSound &) const = default;
};
[[maybe_unused]] void PrintTo(const PlayedSound &s, std::ostream *out)
{
    *out << "{" << s.sound << ", volume " << s.volume << ", pitch " << s.pitch << "}";
}

// The effects started and not yet freed, oldest first (the active list is newest first).
std::vector<PlayedSound> active_sounds()
{
    std::vector<PlayedSound> out;
    for (const SfxInstance *s = SfxVoicePool.active_head; s; s = s->next)
        out.insert(out.begin(), {s->sound, s->volume, s->pitch});
    return out;
}

struct LoadingScene : SceneTest {
    void SetUp() override
    {
        SceneTest::SetUp();
        subpool_init(64);
        init_scripts(32, 32);
        sfx_pool_init();
        sfx_table_reset();
    }
    void TearDown() override
    {
        QuitLoadingScene();
        sfx_pool_init();
        sfx_table_reset();
        SceneTest::TearDown();
    }
    static void map_sound(int32_t n) { SfxTable[n][0] = 0, SfxTable[n][1] = 0x10; }
};

// Full volume is 4096 on the sound layer's 0..4096 scale and the recorded pitch is note 60,
// 60 x 128 = 7680.
TEST_F(LoadingScene, WaitsForItsModelAndSoundThenPlaysItsSoundsAtFullVolumeAndNormalPitch)
{
    InitLoadingCamera();
    step(UpdateLoadingScene);
    EXPECT_EQ(LoadingScenePlaying, 0) << "no model yet";
    dbase_asload_with_anims(&HeroModelBank[LOADING_SCENE_ENTRY], nullptr);
    loader_drain();
    ASSERT_NE(HeroModelBank[LOADING_SCENE_ENTRY].model, nullptr);
    for (int32_t i = 0; i < 3; i++)
        step(UpdateLoadingScene);
    EXPECT_EQ(LoadingScenePlaying, 0) << "the model is there but sound 965 is not";
    EXPECT_TRUE(sounds().empty());

    for (int32_t n = 965; n <= 968; n++)
        map_sound(n);
    step(UpdateLoadingScene);
    EXPECT_EQ(LoadingScenePlaying, 1);
    const std::vector<PlayedSound> first = {{965, 4096, 7680}, {966, 4096, 7680}, {967, 4096, 7680}};
    EXPECT_EQ(active_sounds(), first);
    const int32_t started = StepNumber;
    for (int32_t i = 0; i < 8; i++)
        step(UpdateLoadingScene);
    std::vector<PlayedSound> all = first;
    all.push_back({968, 4096, 7680});
    EXPECT_EQ(active_sounds(), all) << "the fourth sound follows once, as loud and as high";
    int32_t fourth_at = 0;
    for (const auto &[at, sound] : sounds())
        if (sound == 968)
            fourth_at = at;
    EXPECT_GT(fourth_at, started) << "the fourth sound comes after the first three";
}

} // namespace
} // namespace scenetest
