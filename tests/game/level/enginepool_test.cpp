// The engine slots: every row takes one item (condition rows too), the conditions, boxes with
// their centring and width conversion, the end row and the 40-item limit, and the main menu's
// box as the drawing layer receives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/level/enginepool.h"
#include "game/front/titles/titles_local.h"
#include "game/objects/nas.h"
#include "game/shell/gameinfo.h"
#include "game/shell/shell.h"
#include "render/gpu/gfx_record.h"
#include "game/text/screenitems.h"
#include "render/layer/subpool.h"
#include "render/layer/view.h"
#include "render/layer/xform.h"

namespace {

// Fills engine slots from hand-written place lists, then reads the sub-objects back and checks
// them against the rows they came from. The fixture resets the pool and the game state before a
// test runs and points the screen at this 512 x 240 record, on which the width conversions below
// depend. Most tests stop at the placed items; the last two go on to the transform and the
// recorded triangles, so they set up a camera and viewport first.
ScreenRecord Screen512 = {0, 0, 512, 240, {0, 0, 512, 240}};

// Columns are positional and box rows reuse them: x and y are the left and right edges, z and
// scale the top and bottom, and rx the style.
#define ROW(kind, x, y, z, scale, rx, flags) {kind, x, y, z, scale, rx, 0, 0, nullptr, 0, 0, 0, flags}
#define END {0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, 0, 0}

struct EnginePoolTest : testing::Test {
    static void SetUpTestSuite() { maths_init(); }
    void SetUp() override
    {
        SetNasDefaults();
        ResetEnginePool();
        GraphicsMode = 0;
        ResetGameState();
        ScreenRect = &Screen512;
    }
    // Counts from 0. The slot must exist, because GetEngineSlot gives null for a bad number and
    // the result is dereferenced here.
    static SubObject *item(int32_t slot, int32_t n) { return sub_nth(n, GetEngineSlot(slot)->first_sub); }
    static PanelItem panel(int32_t slot, int32_t n)
    {
        PanelItem p;
        sub_panel(item(slot, n), &p);
        return p;
    }
};

TEST_F(EnginePoolTest, AnEndRowFirstPlacesNothingYetResetsTheSlot)
{
    // Kind 1 ends a list just as END's kind 0 does, so the row counts as nothing and its 5, 5, 5
    // must not reach the slot's position.
    const PlaceRecord list[] = {{1, 5, 5, 5, 0, 0, 0, 0, nullptr, 0, 0, 0, 0}};
    // Values the call has to overwrite. Without them the checks below could pass on what
    // ResetEnginePool left behind.
    EnginePool[2].flags = 0;
    EnginePool[2].position = {7, 7, 7};
    PlaceEngineSlot(2, list);
    EXPECT_EQ(CountPlaceRecs(list), 0);
    EXPECT_EQ(EnginePool[2].flags, (uint32_t)(ENG_VISIBLE | ENG_SCREEN));
    EXPECT_EQ(EnginePool[2].position.x, 0);
    EXPECT_EQ(EnginePool[2].first_sub, nullptr);
    PlaceEngineSlot(2, nullptr);
    EXPECT_EQ(EnginePool[2].flags, (uint32_t)(ENG_VISIBLE | ENG_SCREEN)) << "a null list changes nothing";
    EXPECT_EQ(GetEngineSlot(9), nullptr);
}

TEST_F(EnginePoolTest, ConditionRowsTakeAnItemAndSkipTheRowsAfterThemInTeamPlay)
{
    // Row numbers and item numbers must stay equal so that an item can be found by its row. That
    // is why condition rows and skipped rows use up an item too: eight rows give eight items with
    // or without teams.
    const PlaceRecord list[] = {
        ROW(6, 10, 0, 0, 4096, 0, 0),     ROW(13, 0, 0, 0, 0, 0, 0x10), ROW(6, 20, 0, 0, 4096, 0, 0),
        ROW(13, 0, 0, 0, 0, 0, 0x800),     ROW(6, 30, 0, 0, 4096, 0, 0), ROW(2, 40, 0, 0, 4096, 0, 0),
        ROW(13, 0, 0, 0, 0, 0, 0x103),     ROW(6, 50, 0, 0, 4096, 0, 0), END,
    };
    // The second pass places over the first in the same slot, so item 2 has to go from 20 back to
    // 0 and may not keep its old contents.
    for (uint32_t teams : {0u, 1u}) {
        GameInfoState.Teams = teams;
        PlaceEngineSlot(0, list);
        EXPECT_EQ(GetEngineSlot(0)->sub_count, 8);
        EXPECT_EQ(item(0, 2)->x, teams ? 0 : 20) << "teams " << teams << ": the third row fills the third item";
        EXPECT_EQ(item(0, 4)->x, 30) << "0x800 ends the skipped run";
        EXPECT_EQ(item(0, 5)->x, 0) << "kind 2 leaves its item blank";
        // The 0x800 row has already ended the skipping, so 50 shows that condition 0x103 did not
        // start it again.
        EXPECT_EQ(item(0, 7)->x, 50) << "an unknown condition keeps the flag";
        EXPECT_TRUE(item(0, 4)->flags & SUB_SCREEN);
    }
}

TEST_F(EnginePoolTest, BoxesTakeTheirStyleAndCentredWidthsAreConverted)
{
    const PlaceRecord list[] = {
        ROW(4, (int16_t)0x8000, 400, -10, 20, 1, 0),
        ROW(4, (int16_t)(0x8000 + 200), 400, -10, 20, 9, 0),
        ROW(16, -32, 300, -70, 126, 5, 0),
        END,
    };
    PlaceEngineSlot(4, list);
    const PanelItem a = panel(4, 0), b = panel(4, 1), c = panel(4, 2);
    // Box widths are in units of a 640-wide screen: 400 x 640 / 512 = 500.
    EXPECT_EQ(a.rect.x1, 500) << "400 frame-buffer pixels on a 512 screen";
    // 0x8000 marks the box as centred and 200 is 0xC8, so marker and offset are stored together as
    // they came; only the width is converted.
    EXPECT_EQ(b.rect.x0, (int16_t)0x80C8);
    EXPECT_EQ(a.frame_colour, 0x008080u);
    EXPECT_EQ(a.fill_flags, 0x8001u);
    EXPECT_EQ(a.rect.z, 256);
    EXPECT_EQ(item(4, 0)->flags, 0x12008001u);
    EXPECT_EQ(b.frame_colour, 0xFFC000u);
    EXPECT_EQ(c.rect.x0, -32);
    // -32 is 0xFFE0 as 16 bits, so its top bit is set as well. That bit alone therefore can't mark
    // a centred box; taken as one, the edge would become 300 x 640 / 512 = 375.
    EXPECT_EQ(c.rect.x1, 300) << "not centred: the right edge as it is";
    EXPECT_EQ(c.rect.y0, -70);
    EXPECT_EQ(c.rect.y1, 126);
    EXPECT_EQ(c.rect.z, 200) << "kind 16 at depth 200";
    EXPECT_EQ(c.fill_colour, 0xFFFFFFu);
    // The depth offset is the items' fixed depth: boxes lie behind the model frames and texts.
    EXPECT_EQ(item(4, 0)->fixed_depth, 256);
    EXPECT_EQ(item(4, 1)->fixed_depth, 256) << "style 9";
    EXPECT_EQ(item(4, 2)->fixed_depth, 200) << "kind 16";
}

TEST_F(EnginePoolTest, PlacingNeverPassesTheSlotsFortyItems)
{
    PlaceRecord list[50];
    for (int i = 0; i < 49; i++)
        list[i] = ROW(6, (int16_t)i, 0, 0, 4096, 0, 0);
    list[49] = END;
    // The count is not capped at the slot's size; the limit is applied only while placing.
    EXPECT_EQ(CountPlaceRecs(list), 49);
    PlaceEngineSlot(7, list);
    EXPECT_EQ(GetEngineSlot(7)->sub_count, ENGINE_SLOT_SUBS);
    // x holds the row number, so 39 in the last item shows that the rows went in by order and that
    // the surplus was cut from the end.
    EXPECT_EQ(item(7, 39)->x, 39);
    EXPECT_EQ(item(7, 39)->next, nullptr);
    EXPECT_EQ(GetEngineSlot(8)->first_sub, nullptr) << "the next slot is untouched";
    KillEngineSlot(7);
    EXPECT_FALSE(GetEngineSlot(7)->flags & ENG_VISIBLE);
}

TEST_F(EnginePoolTest, TextRowsAndFlashSubs)
{
    static const char *const texts[5] = {"ONE", "TWO", "THREE", "FOUR", "FIVE"};
    PlaceRecord list[] = {{14, 5, 6, 0, 0, 0, 0, 0, texts, 2, 0, 0, 0},
                          {11, 7, 8, 9, 0, 0, 0, 0, "3D", 0, 0, 0, 0}, END};
    GameInfoState.Language = 2;
    PlaceEngineSlot(0, list);
    const char *text;
    // The text pointer is kept in the bytes that start at the model member, so it is copied out
    // bytewise and not read through that member's type.
    memcpy(&text, (uint8_t *)item(0, 0) + offsetof(SubObject, model), sizeof text);
    // Language 2 picks the third entry, as the index starts at 0.
    EXPECT_STREQ(text, "THREE");
    EXPECT_EQ(item(0, 0)->flags, 0x10008000u);
    EXPECT_EQ(item(0, 0)->draw, posdst_flash);
    EXPECT_EQ(item(0, 1)->flags, 0x8000u) << "kind 11 is drawn in 3-D";
    // The row's z is 9, but the item must hold 0.
    EXPECT_EQ(item(0, 1)->z, 0);
    // Item 1 is the last of this two-row list; null comes back for it just as for a null item.
    EXPECT_EQ(PlaceFlashSub(item(0, 1), 1, 2, "X", 0), nullptr);
    EXPECT_EQ(PlaceFlashSub(nullptr, 1, 2, "X", 0), nullptr);
}

// An animated model's row turns and scales the model it shows: a quarter turn about y at twice
// the size puts the model's x axis along z, 8192 long, whatever matrix it is drawn under.
TEST_F(EnginePoolTest, AnimatedModelRowsTurnAndScaleTheirModel)
{
    // 4096 is both scale 1 and a full turn, so 8192 doubles the size and 1024 is a quarter turn.
    const PlaceRecord list[] = {{10, 0, 0, 0, 8192, 0, 1024, 0, nullptr, 0, 0, 0, 0}, END};
    PlaceEngineSlot(0, list);
    cam_init(&TitlesCamera);
    gfx_set_viewport(&TitlesMenuView, &TitlesCamera);
    Matrix identity = {};
    for (int32_t i = 0; i < 3; i++)
        identity.m[i][i] = 4096;
    XformOut out;
    gfx_setup_xform(item(0, 0), &identity, nullptr, nullptr, &out);
    EXPECT_EQ(out.matrix.m[0][0], 0);
    // Only the length is checked, so the test does not fix which way a positive angle turns.
    EXPECT_EQ(std::abs(out.matrix.m[2][0]), 8192) << "the x axis turned onto z";
    EXPECT_EQ(out.matrix.m[1][1], 8192) << "y scaled, not turned";
}

// The main menu's page: its box from -32 to 300 across and -70 to 126 down, around the middle
// of the 640 x 480 screen, reaches the renderer at x 288..620 and y 170..366 of the 640 x 480
// screen: on a 512 x 240 screen 230.4..496 across and 85..183 down.
TEST_F(EnginePoolTest, MainMenuBoxReachesTheRendererAtItsPlace)
{
    PlaceEngineSlot(0, MainMenuPlace);
    // Item 0 is the box. Hiding items 1 to 8 keeps their triangles out of the extents below, and
    // it needs the menu's list to place at least nine items.
    for (int32_t n = 1; n < 9; n++) // the box alone
        item(0, n)->flags &= ~SUB_VISIBLE;
    gfx_record_reset();
    GfxNumTris = 0;
    cam_init(&TitlesCamera);
    gfx_set_viewport(&TitlesMenuView, &TitlesCamera);
    eng_render(GetEngineSlot(0));
    // Fatal, because with no triangles the extents would keep their starting values and the later
    // checks would say nothing useful.
    ASSERT_GT(GfxNumTris, 0);
    // The fill (black) and the frame (0x008080) as the quads the renderer was handed.
    struct Extent {
        // Minimums start high and maximums low, so the first vertex replaces all four.
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        int32_t tris = 0;
    } fill, frame;
    for (int32_t i = 0; i < GfxNumTris; i++) {
        // The first vertex's colour decides for the whole triangle, and whatever is not black
        // counts as frame.
        Extent &e = (GfxTris[i].v[0].colour & 0xFFFFFF) == 0 ? fill : frame;
        e.tris++;
        for (const GfxVertex &v : GfxTris[i].v) {
            e.x0 = std::min(e.x0, v.x), e.x1 = std::max(e.x1, v.x);
            e.y0 = std::min(e.y0, v.y), e.y1 = std::max(e.y1, v.y);
        }
    }
    EXPECT_EQ(fill.tris, 2) << "one fill quad";
    EXPECT_EQ(fill.x0, 230.0f) << "288 x 512 / 640 = 230.4, on whole pixels";
    EXPECT_EQ(fill.x1, 496.0f);
    EXPECT_EQ(fill.y0, 85.0f);
    EXPECT_EQ(fill.y1, 183.0f);
    EXPECT_EQ(frame.tris, 8) << "four frame quads";
    // 230.4 - 3.2 = 227.2 gives 227, and on the right 496 + 3.2 = 499.2 gives 499.
    EXPECT_EQ(frame.x0, 227.0f) << "the frame 4 units (3.2 pixels) outside the fill";
    EXPECT_EQ(frame.x1, 499.0f);
    EXPECT_EQ(frame.y0, 83.0f) << "and 4 lines (2 screen lines) above and below";
    EXPECT_EQ(frame.y1, 185.0f);
}

} // namespace
