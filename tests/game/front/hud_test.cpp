// The level HUD: which of the counter and the clock a pause shows, the digits' colours and
// places, the scores, the icons' flash and the hub's rule, through what the drawing interface
// receives.
#include "game/front/hud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "game/camera/camera.h"
#include "game/level/enginepool.h"
#include "game/front/panel/panel.h"
#include "game/front/panel/panelresults.h"
#include "game/hero/hero.h"
#include "game/front/pause/pause.h"
#include "game/load/dbase.h"
#include "render/engine.h"
#include "game/shell/gameinfo.h"
#include "game/shell/shell.h"
#include "game/text/systext.h"
#include "render/layer/draw.h"
#include "render/gpu/drawn_fixture.h"
#include "render/gpu/gfx_record.h"
#include "render/layer/view.h"

namespace {

// Stands in for the panel's own textures. Quad image numbers in the tests are indexes into this
// array, found by pointer subtraction in quads(), so the drawing must take its images from here.
TextureRecord Images[40];
std::vector<EngineRecord *> Rendered;
EngineRecord Icons[4], Countdown, BigScores[2];

// Stands in for an engine's real render routine and notes only which engine was drawn, so Rendered
// holds the engines in drawing order.
void render_rec(EngineRecord *e)
{
    Rendered.push_back(e);
}

struct Hud : testing::Test {
    TextureSet kept_set = {};
    GameInfo kept_game = {};
    void SetUp() override
    {
        // The real texture set and game state are kept before anything is overwritten; TearDown
        // puts both back.
        kept_set = HeroModelBank[PanelEntry].textures;
        kept_game = GameInfoState;
        HeroModelBank[PanelEntry].textures.textures = Images;
        HeroModelBank[PanelEntry].textures.texture_count = 40;
        for (TextureRecord &t : Images)
            t.width = 17;
        ScreenRect = &vmode_512_ntsc;
        GameInfoState = {};
        // Any level but 33 will do here, as 33 is the hub and follows its own rule.
        GameInfoState.LevelNumber = 5; // a mode's level
        GameInfoState.GameKind = 4;    // adventure
        GameInfoState.PlayerCount = 1;
        PanelCtrl = 0;
        // The clock stands at 100, 20, and each digit holds an image, an offset from there and its
        // flags. The third digit lacks 0x8000 and so is not drawn, which leaves a gap: the fourth
        // still lands at 100 + 48 = 148.
        PanelClock = {100, 20, 0x8000, {{1, 0, 0, 0x8000}, {2, 16, 0, 0x8000}, {3, 32, 0, 0}, {4, 48, 0, 0x8000}}};
        // The counter's own flags are 0 and it is still expected to be drawn; only its digits'
        // 0x8000 decides, so images 12 and 13 stay out.
        PanelCounter = {200, 30, 0, {{10, 0, 0, 0x8000}, {11, 20, 0, 0x8000}, {12, 40, 0, 0}, {13, 60, 0, 0}}};
        std::memset(PanelScores, 0, sizeof PanelScores);
        PanelCountdown = nullptr;
        PanelBigScores[0] = PanelBigScores[1] = nullptr;
        for (int p = 0; p < 4; p++)
            PanelIcons[p] = nullptr;
        PauseFlashItem = -1;
        FrameCount = 0;
        RenderState.fade = 0;
        image_quads_keep(1);
        Rendered.clear();
    }
    void TearDown() override
    {
        image_quads_keep(0);
        HeroModelBank[PanelEntry].textures = kept_set;
        GameInfoState = kept_game;
        PanelCtrl = 0;
        PanelCountdown = nullptr;
        // The tests point these at engines of this file, so they are cleared before other code can
        // draw through them.
        for (int p = 0; p < 4; p++)
            PanelIcons[p] = nullptr;
        PanelBigScores[0] = PanelBigScores[1] = nullptr;
    }
    // One drawn image reduced to what the tests compare: its index in Images, its place and its
    // two colours. The defaulted comparison lets whole vectors be checked at once, order included.
    struct Quad {
        int32_t image, x, y;
        uint32_t top, bottom;
        bool operator==(const Quad &) const = default;
    };
    static std::vector<Quad> quads()
    {
        std::vector<Quad> out;
        // The loop ends at the smaller of the count and the room, so a count larger than the array
        // reads nothing past its end.
        for (int32_t i = 0; i < ImageQuadCount && i < ImageQuadRoom; i++) {
            const ImageQuadCall &q = ImageQuads[i];
            // Quad keeps just one colour for each pair of corners, so a difference within a pair
            // has to be caught here or it would be lost.
            EXPECT_EQ(q.colours[0], q.colours[1]) << "one colour on the top corners";
            EXPECT_EQ(q.colours[2], q.colours[3]) << "one colour on the bottom corners";
            // x is in the low half of xy and y in the high half: 100, 20 is packed as 20 << 16 |
            // 100 = 1310820.
            out.push_back({(int32_t)(q.image - Images), (int32_t)(q.xy & 0xFFFF), (int32_t)(q.xy >> 16),
                           q.colours[0], q.colours[2]});
        }
        return out;
    }
};

const std::vector<Hud::Quad> ClockQuads = {
    {1, 100, 20, HudDigitTop, HudDigitBottom},
    {2, 116, 20, HudDigitTop, HudDigitBottom},
    {4, 148, 20, HudDigitTop, HudDigitBottom},
};
const std::vector<Hud::Quad> CounterQuads = {
    {10, 200, 30, HudCounterTop, HudCounterBottom},
    {11, 220, 30, HudCounterTop, HudCounterBottom},
};

TEST_F(Hud, DigitColoursAreTheParts)
{
    // The first part is in the lowest byte, so 255, 208, 0 packs to 0x00D0FF.
    EXPECT_EQ(HudDigitTop, 255u | 208u << 8 | 0u << 16);
    EXPECT_EQ(HudDigitBottom, 255u);
    EXPECT_EQ(HudCounterTop, 255u | 255u << 8 | 255u << 16);
    EXPECT_EQ(HudCounterBottom, 255u | 255u << 8);
}

// In a plain pause outside battle and tournament the counter and a shown clock take turns every
// 32 frames; elsewhere the clock alone.
TEST_F(Hud, PauseTakesTurnsBetweenCounterAndClock)
{
    // The frames sit on both sides of each change: 31 and 32, then 63 and 64. The battle,
    // tournament, two-bit and running cases use frame 32, where a plain pause would show the
    // counter, so seeing the clock there proves that the turns are off. A null want means that
    // nothing is drawn.
    const struct {
        const char *what;
        uint32_t pause_bits;
        uint16_t kind;
        uint32_t ctrl;
        int32_t frame;
        const std::vector<Quad> *want;
    } cases[] = {
        {"paused, frame 0: the clock", 1, 4, PANEL_SHOWN | PANEL_CLOCK | PANEL_COUNTER, 0, &ClockQuads},
        {"paused, frame 31: the clock", 1, 4, PANEL_SHOWN | PANEL_CLOCK | PANEL_COUNTER, 31, &ClockQuads},
        {"paused, frame 32: the counter", 1, 4, PANEL_SHOWN | PANEL_CLOCK | PANEL_COUNTER, 32, &CounterQuads},
        {"paused, frame 63: the counter", 1, 4, PANEL_SHOWN | PANEL_CLOCK | PANEL_COUNTER, 63, &CounterQuads},
        {"paused, frame 64: the clock", 1, 4, PANEL_SHOWN | PANEL_CLOCK | PANEL_COUNTER, 64, &ClockQuads},
        {"paused without a clock: the counter", 1, 4, PANEL_SHOWN | PANEL_COUNTER, 0, &CounterQuads},
        {"battle pause, frame 32: the clock", 1, 1, PANEL_SHOWN | PANEL_CLOCK | PANEL_COUNTER, 32, &ClockQuads},
        {"tournament pause, frame 32: the clock", 1, 2, PANEL_SHOWN | PANEL_CLOCK | PANEL_COUNTER, 32, &ClockQuads},
        {"not a plain pause (bit 1 with it)", 0x3, 4, PANEL_SHOWN | PANEL_CLOCK | PANEL_COUNTER, 32, &ClockQuads},
        {"running: the clock", 0, 4, PANEL_SHOWN | PANEL_CLOCK | PANEL_COUNTER, 32, &ClockQuads},
        {"panel hidden: nothing", 1, 4, PANEL_CLOCK | PANEL_COUNTER, 32, nullptr},
    };
    for (const auto &c : cases) {
        GameInfoState.PauseBits = c.pause_bits;
        GameInfoState.GameKind = c.kind;
        PanelCtrl = c.ctrl;
        PanelClock.flags = 0x8000 | 2; // no digit forced on
        FrameCount = c.frame;
        // The count goes back to 0 before each draw, so quads() returns the images of that call
        // alone.
        ImageQuadCount = 0;
        DrawLevelHud();
        EXPECT_EQ(quads(), c.want ? *c.want : std::vector<Quad>{}) << c.what;
    }
}

TEST_F(Hud, APauseShowsTheClocksFirstDigit)
{
    for (uint16_t flags : {(uint16_t)0x8000, (uint16_t)0x8002}) {
        // Drawing can set this digit's flag in PanelClock itself, so it is cleared in each pass;
        // otherwise the first pass would leave it on for the second.
        PanelClock.digits[0].flags = 0;
        GameInfoState.PauseBits = 1;
        GameInfoState.GameKind = 1;
        PanelCtrl = PANEL_SHOWN | PANEL_CLOCK;
        PanelClock.flags = flags;
        ImageQuadCount = 0;
        DrawLevelHud();
        // Bit 2 of the clock's flags keeps the first digit as it is. With 0x8000 the pause turns
        // it on and images 1, 2 and 4 are drawn; with 0x8002 only 2 and 4 are.
        const bool forced = !(flags & 2);
        EXPECT_EQ((PanelClock.digits[0].flags & 0x8000) != 0, forced) << "clock flags " << flags;
        EXPECT_EQ(ImageQuadCount, forced ? 3 : 2) << "clock flags " << flags;
    }
}

TEST_F(Hud, ScoresFromTheUnitsLeftwards)
{
    // The score is 47 and digit d uses image 23 + d: 7 gives image 30 at x 300, 4 gives 27 at 276,
    // and a leading 0 gives 23 at 252, each place 24 further left. The flag sets how many places
    // are drawn, and with two flags the larger number wins. Without a score flag, or without
    // 0x8000 on the score, nothing is drawn.
    const struct {
        uint32_t ctrl;
        uint16_t shown;
        std::vector<Quad> want;
    } cases[] = {
        {PANEL_SCORE1, 0x8000, {{30, 300, 40, HudDigitTop, HudDigitBottom}}},
        {PANEL_SCORE2, 0x8000, {{30, 300, 40, HudDigitTop, HudDigitBottom}, {27, 276, 40, HudDigitTop, HudDigitBottom}}},
        {PANEL_SCORE3 | PANEL_SCORE1, 0x8000,
         {{30, 300, 40, HudDigitTop, HudDigitBottom},
          {27, 276, 40, HudDigitTop, HudDigitBottom},
          {23, 252, 40, HudDigitTop, HudDigitBottom}}},
        {PANEL_SCORE2, 0, {}},
        {0, 0x8000, {}},
    };
    Icons[1] = {};
    Icons[1].render = render_rec;
    // A score is drawn only for a player who has an icon engine, so player slot 1 gets one and
    // slot 2 stays without.
    PanelIcons[1] = &Icons[1];
    for (const auto &c : cases) {
        PanelCtrl = PANEL_SHOWN | c.ctrl;
        PanelScores[1] = {300, 40, c.shown, 47};
        PanelScores[2] = {400, 40, 0x8000, 5}; // no icon engine: no score
        ImageQuadCount = 0;
        DrawLevelHud();
        EXPECT_EQ(quads(), c.want) << "panel 0x" << std::hex << c.ctrl << ", shown 0x" << c.shown;
    }
}

TEST_F(Hud, EnginesAndTheFlashingIcon)
{
    for (int p = 0; p < 4; p++) {
        Icons[p] = {};
        Icons[p].render = render_rec;
    }
    Countdown = {};
    Countdown.render = render_rec;
    BigScores[0] = BigScores[1] = {};
    BigScores[0].render = BigScores[1].render = render_rec;
    // Slots 1 and 3 stay null, so the drawing must skip the gaps and keep the others in slot
    // order.
    PanelIcons[0] = &Icons[0];
    PanelIcons[2] = &Icons[2];
    PanelCountdown = &Countdown;
    PanelBigScores[0] = &BigScores[0];
    PanelBigScores[1] = &BigScores[1];
    PauseFlashItem = 2;
    // Frame 8 comes first, so the flash flag it sets must be taken off again by the draw at frame
    // 7.
    for (int32_t frame : {8, 7}) {
        for (uint32_t big : {0u, (uint32_t)PANEL_BIG_SCORES}) {
            PanelCtrl = PANEL_SHOWN | big;
            FrameCount = frame;
            Rendered.clear();
            DrawLevelHud();
            // The expected order is the countdown, then both big scores if their bit is set, then
            // the icons.
            std::vector<EngineRecord *> want = {&Countdown};
            if (big)
                want.insert(want.end(), {&BigScores[0], &BigScores[1]});
            want.insert(want.end(), {&Icons[0], &Icons[2]});
            EXPECT_EQ(Rendered, want) << "frame " << frame << ", big scores " << (big != 0);
            EXPECT_EQ((Icons[2].flags & PANEL_ICON_FLASH) != 0, frame == 8) << "frame " << frame;
            EXPECT_EQ(Icons[0].flags & PANEL_ICON_FLASH, 0u) << "not the pause menu's player";
        }
    }
}

TEST_F(Hud, HubShowsOnlyTheCounterInAPlainPause)
{
    GameInfoState.LevelNumber = 33;
    // The clock's bit is set and the frame stays 0, where another level's pause would show the
    // clock. In the hub the counter must come up instead, without taking turns.
    PanelCtrl = PANEL_SHOWN | PANEL_CLOCK | PANEL_COUNTER;
    for (uint32_t bits : {1u, 0u}) {
        for (uint16_t kind : {(uint16_t)4, (uint16_t)1}) {
            GameInfoState.PauseBits = bits;
            GameInfoState.GameKind = kind;
            ImageQuadCount = 0;
            DrawLevelHud();
            const bool counter = bits == 1 && kind == 4;
            EXPECT_EQ(quads(), counter ? CounterQuads : std::vector<Quad>{}) << "pause " << bits << ", kind " << kind;
        }
    }
}

TEST_F(Hud, OutMessageOnlyWhenRunning)
{
    PanelCtrl = PANEL_SHOWN | PANEL_OUT_MESSAGE;
    // The current viewport serves as the sign that the message was drawn, since drawing it
    // switches to the HUD's viewport and camera. The paused case has to come first, because the
    // running one leaves the switch behind.
    CurrentViewport = &MainViewport;
    GameInfoState.PauseBits = 1;
    DrawLevelHud();
    EXPECT_EQ(CurrentViewport, &MainViewport) << "paused: no out message";
    GameInfoState.PauseBits = 0;
    DrawLevelHud();
    EXPECT_EQ(CurrentViewport, &HudViewport);
    EXPECT_EQ(CurrentCamera, &HudCamera);
}

// The heroes-out message comes to rest with its slot at y 380 of the 640 x 480 screen: its box
// (style 0, 400 frame-buffer pixels wide, 500 screen units on a 512-pixel screen) is centred
// across, from 380 to 420 down, and its text is centred in it 12 lines below the box's top. On
// the 512 x 240 game screen: the fill 56..456 across and lines 190..210, the frame 4 units
// around it, the text where a text centred at y 392 is drawn, inside the box across.
TEST_F(Hud, OutMessageRestsInsideTheScreenNearItsFoot)
{
    // A font of equal 10 x 20 glyphs, so the text's extent doesn't depend on loaded data.
    static TextureRecord glyph_images[0x70];
    static DbaseEntry font = {};
    for (TextureRecord &t : glyph_images) {
        t = TextureRecord{};
        t.width = 10;
        t.height = 20;
    }
    font.textures.textures = glyph_images;
    font.textures.texture_count = 0x70;
    DbaseEntry *kept_font = sysfont_dbase;
    InitSysFontModel();
    sysfont_dbase = &font;

    ResetEnginePool();
    // The message is armed with one step left on the timer, so a single check puts it up.
    PanelCtrl = PANEL_SHOWN | PANEL_OUT_ARMED;
    HeroesAllOut = 1;
    HeroesOutTimer = 1;
    CheckHeroesAllOut();
    ASSERT_TRUE(PanelCtrl & PANEL_OUT_MESSAGE) << "the message is up";
    // Twenty updates are enough for slot 5, which carries the message, to finish its slide to y
    // 380.
    for (int32_t i = 0; i < 20; i++)
        UpdateOutMessage();
    ASSERT_EQ(GetEngineSlot(5)->position.y, 380) << "slid up to its place";

    // Everything recorded so far is dropped, so the boxes and glyphs taken below come from this
    // one draw.
    gfx_record_reset();
    GfxNumTris = 0;
    ImageQuadCount = 0;
    FrameCount = 4; // the text's colour row is steady
    DrawLevelHud();
    drawnfix::Extent fill, frame, text;
    drawnfix::take_boxes(&fill, &frame);
    drawnfix::Glyphs glyphs = drawnfix::take_glyphs(&text), want_glyphs;
    // The same text drawn by itself centred at y 380 + 12, in the small font of colour row 4.
    ImageQuadCount = 0;
    FontPage = 1;
    DrawSysText((int16_t)0x8000, 392, "PRESS \xFC BUTTON TO FORCE VICTORY", 0xD0FF, 0xFF, 0);
    want_glyphs = drawnfix::take_glyphs(nullptr);
    // The font and the pool are put back before the checks below, since a failed ASSERT leaves the
    // test at once.
    sysfont_dbase = kept_font;
    HeroesAllOut = 0;
    ResetEnginePool();

    EXPECT_EQ(fill.tris, 2) << "one fill quad";
    // 500 of 640 units are 500 x 512 / 640 = 400 pixels, which leaves (512 - 400) / 2 = 56 on each
    // side. Down the screen, units are halved: 380 becomes 190 and 420 becomes 210.
    EXPECT_EQ(fill.x0, 56.0f);
    EXPECT_EQ(fill.x1, 456.0f);
    EXPECT_EQ(fill.y0, 190.0f);
    EXPECT_EQ(fill.y1, 210.0f);
    EXPECT_EQ(frame.tris, 8) << "four frame quads";
    EXPECT_EQ(frame.y0, 188.0f) << "4 lines (2 screen lines) above the fill";
    EXPECT_EQ(frame.y1, 212.0f);
    // Across, 4 units are 3.2 pixels, not a whole number; the frame's sides are checked only
    // against the screen's edges.
    EXPECT_GE(frame.x0, 0.0f);
    EXPECT_LE(frame.x1, 512.0f);
    ASSERT_FALSE(glyphs.empty()) << "the text is drawn";
    EXPECT_EQ(glyphs, want_glyphs) << "the text centred across at 12 below the box's top";
    EXPECT_LE(text.y1, 240.0f) << "inside the screen";
    EXPECT_GE(text.x0, fill.x0);
    EXPECT_LE(text.x1, fill.x1);
    EXPECT_NEAR((text.x0 + text.x1) / 2, 256.0f, 8.0f) << "centred across: " << text.x0 << ".." << text.x1;
}

} // namespace
