// The credits of the secret warp room (level 37) and the sparks of their fireworks.
//
// The program's credit rows (game/front/hub/hub_credits.inc) add up to 1710: gaps of 500, 150,
// five of 50, 150 and 20 (1070), two highlighted lines (80), six headings (240) and sixteen
// names (320). The scroll moves 2 a frame, so the frame whose position is 1712 (the 857th)
// finds every row past the top and starts the end; the next frame starts the 45 frames of the
// fade-out, and the frame after them ends the credits: 857 + 1 + 45 + 1 = 904 frames.
#include "hub_fixture.h"

#include <vector>

#include "game/camera/camera.h"
#include "game/level/enginepool.h"
#include "game/front/hub/hub_effects.h"
#include "game/front/podium/podium.h"
#include "game/objects/nas.h"
#include "game/objects/naslist.h"
#include "render/layer/subobject.h"
#include "render/layer/subpool.h"
#include "render/layer/view.h"

namespace hubtest {

static int live_of_type(uint32_t type)
{
    int n = 0;
    for (NasObject *o = NASActiveHead; o; o = o->active_next)
        n += ASTTable && ASTTable[o->type_index].type_id == type;
    return n;
}

static std::vector<SubObject *> shown_lines()
{
    std::vector<SubObject *> shown;
    if (EngineRecord *slot = GetEngineSlot(0))
        for (SubObject *s = slot->first_sub; s; s = s->next)
            if (s->flags & SUB_VISIBLE)
                shown.push_back(s);
    return shown;
}

TEST_F(HubRoom, TheFirstVisitOfTheSecretRoomRunsTheCreditsToTheirEnd)
{
    GameOptions.effects_volume = 100;
    GameInfoState.CreditsSeen = 0;
    enter(37);
    ASSERT_EQ(GameInfoState.CreditsRunning, 1);
    EXPECT_EQ(HubCreditsActive(), 1);
    EXPECT_EQ(CameraMode, 0) << "the level no longer drives the camera";
    EXPECT_EQ(ring().angle, 3772) << "the first visit's start place";
    // The level's start ran the first frame of the credits already.
    ASSERT_EQ(HubCreditsY, 2);
    int frames = 1;
    // The first row is a gap of 500: the first line alone, at 500 - 0 - 50.
    const std::vector<SubObject *> lines = shown_lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->y, 450);
    hold(0, 1);
    frames++;
    EXPECT_EQ(shown_lines()[0]->y, 448) << "up 2 a frame";
    EXPECT_EQ(Heroes[0].model_engine->flags & ENG_VISIBLE, 0u) << "the hero is hidden";
    bool fireworks = false, quieter = false;
    while (GameInfoState.CreditsRunning && frames < 2000) {
        hold(0, 1);
        frames++;
        fireworks |= live_of_type(0x1628) > 0;
        quieter |= GameOptions.effects_volume < 100;
    }
    EXPECT_EQ(frames, 904);
    EXPECT_TRUE(fireworks);
    EXPECT_TRUE(quieter) << "the sounds fade with the music";
    EXPECT_EQ(GameOptions.effects_volume, 100) << "and come back";
    EXPECT_EQ(GameInfoState.CreditsSeen, 1);
    EXPECT_EQ(HubCreditsActive(), 0);
    EXPECT_EQ(ScreenFade.step, -512) << "the room fades back in";
    EXPECT_EQ(live_of_type(0x1628), 0) << "the fireworks are gone";
    EXPECT_EQ(CameraMode, 6);
    EXPECT_TRUE(Heroes[0].shadow_engine->flags & ENG_VISIBLE);

    // A second visit: no credits.
    HubGoToMode(37);
    ASSERT_TRUE(plays(37));
    EXPECT_EQ(GameInfoState.CreditsRunning, 0);
    EXPECT_EQ(HubCreditsActive(), 0);
    EXPECT_EQ(CameraMode, 6);
    hold(0, 5);
    EXPECT_EQ(live_of_type(0x1628), 0);
}

TEST_F(HubRoom, WhilePausedNoFireworkStartsButTheScrollGoesOn)
{
    GameInfoState.CreditsSeen = 0;
    enter(37);
    ASSERT_EQ(GameInfoState.CreditsRunning, 1);
    PodiumCheerTimer = -1;
    GameInfoState.PauseBits = 1;
    const int32_t y = HubCreditsY;
    const int before = live_of_type(0x1628);
    HubCreditsScroll();
    EXPECT_EQ(live_of_type(0x1628), before);
    EXPECT_EQ(PodiumCheerTimer, -1);
    EXPECT_EQ(HubCreditsY, y + 2);
    GameInfoState.PauseBits = 0;
    HubCreditsScroll();
    EXPECT_EQ(live_of_type(0x1628), before + 1);
    EXPECT_GE(PodiumCheerTimer, 5);
    EXPECT_LE(PodiumCheerTimer, 14);
}

TEST(HubCredits, ALinesCountIsOnePlusItsCarriageReturns)
{
    const struct {
        const char *text;
        int32_t lines;
    } cases[] = {{nullptr, 0}, {"", 1}, {"NAME", 1}, {"ONE\rTWO", 2}, {"\r\r", 3}, {"A\nB", 1}};
    for (const auto &c : cases)
        EXPECT_EQ(HubCountLines(c.text), c.lines) << (c.text ? c.text : "null");
}

// A spark object: twelve heads after the trail holder, the kind's head frame, 30 updates of
// life while the game runs.
TEST_F(HubRoom, ASparkLivesThirtyUpdatesWhileTheGameRuns)
{
    enter(33);
    PodiumCheerKind = 1;
    NasObject *o = CreateNAS(0, -500, 3600, 0x1628, NAS_CREATE_DEFAULT);
    ASSERT_NE(o, nullptr);
    ASSERT_TRUE(o->status & NAS_ALIVE);
    int heads = 0;
    for (SubObject *s = o->first_engine->first_sub->next; s; s = s->next, heads++)
        EXPECT_EQ(s->frame, 0x2025);
    EXPECT_EQ(heads, 12);
    GameInfoState.PauseBits = 1;
    for (int i = 0; i < 40; i++)
        PlotSparkGFX(o);
    EXPECT_EQ(o->general[0].l, 0) << "paused: no age";
    GameInfoState.PauseBits = 0;
    for (int i = 0; i < 29; i++)
        PlotSparkGFX(o);
    EXPECT_TRUE(o->status & NAS_ALIVE);
    PlotSparkGFX(o);
    EXPECT_FALSE(o->status & NAS_ALIVE) << "the 30th update ends it";
}

} // namespace hubtest

namespace hubtest {

// The room's scene isn't drawn under the credits, and the scene is what clears the picture to
// its background: the hub clears it to black itself then, so the lines and fireworks don't
// smear over what the screen last showed.
TEST_F(HubRoom, UnderTheCreditsThePictureIsClearedToBlack)
{
    GameInfoState.CreditsSeen = 0;
    enter(37);
    ASSERT_EQ(HubCreditsActive(), 1);
    GameViewport.clear_flag = 0;
    GameViewport.clear_red = 40;
    HubRender();
    EXPECT_EQ(GameViewport.clear_flag, 1);
    EXPECT_EQ(GameViewport.clear_red | GameViewport.clear_green | GameViewport.clear_blue, 0);
}

} // namespace hubtest
