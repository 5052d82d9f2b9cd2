// The online strip's lines and tags, and the own sound options, with a pretend online layer;
// and what the strip, the tags and the save-state message hand the drawing layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/shell/gameinfo.h"
#include "game/shell/shell.h"
#include "game/text/text_fixture.h"
#include "platform/data/files_fixture.h"
#include "platform/data/folders.h"
#include "pc/host/platform.h"
#include "pc/savestate.h"
#include "platform/settings.h"
#include "pc/host/strip.h"
#include "sound/engine.h"
#include "sound/engine_local.h"

namespace {

// The pretend online layer: machines and their pads as the tests set them.
StripMachine Machines[StripMachines];
// MachineCount is how many entries of Machines are in use and Me is this machine's index among
// them. The strip reads these through the fakes below, so a test changes the session by assigning
// to them between frames.
int32_t MachineCount, Me, Online;
// Names of the traced calls in order, each followed by a space, so that one string comparison
// checks both which calls came and their order.
std::string Traced;

int32_t fake_on() { return Online; }
int32_t fake_machines() { return MachineCount; }
int32_t fake_me() { return Me; }
// Gives the state as the result and the pads through the pointers. The index isn't checked, so a
// test has to keep MachineCount within StripMachines.
int32_t fake_machine(int32_t i, int32_t *first, int32_t *pads)
{
    *first = Machines[i].first_pad;
    *pads = Machines[i].pads;
    return Machines[i].state;
}
// Turns a player number of the whole session into a pad number on this machine, or -1 for a player
// elsewhere. With first_pad 2 and two pads, player 3 gives 1 and player 1 gives -1.
int32_t fake_own_pad(int32_t player)
{
    const StripMachine &m = Machines[Me];
    return player >= m.first_pad && player < m.first_pad + m.pads ? player - m.first_pad : -1;
}
void trace(const char *name)
{
    Traced += std::string(name) + " ";
}

class Strip : public testing::Test {
protected:
    void SetUp() override
    {
        // The online layer, the settings and the game's options are globals shared with other
        // tests, so they are copied before anything below writes to them.
        saved_net_ = StripNet;
        saved_settings_ = *settings();
        saved_options_ = GameOptions;
        StripNet = {fake_on, fake_machines, fake_me, fake_machine, fake_own_pad};
        strip_reset();
        settings_defaults();
        // A test run writes no settings file, and one of the tests reads that file back.
        settings()->test_run = 0;
        // Four machines of one pad each, or set by the test; this machine is the first.
        for (int32_t i = 0; i < StripMachines; i++)
            Machines[i] = {0, i, 1};
        MachineCount = 4, Me = 0, Online = 1;
        Traced.clear();
        // Hooked up last, after Traced is emptied, so that calls made while setting up don't show
        // in a test's trace.
        CallTrace = trace;
    }
    void TearDown() override
    {
        CallTrace = nullptr;
        StripNet = saved_net_;
        *settings() = saved_settings_;
        GameOptions = saved_options_;
        strip_reset();
        settings_reset_for_tests();
        folders_reset_for_tests(nullptr);
    }
    // One frame of the strip's line, with the machines handed over directly and not through
    // StripNet. The strip remembers states and frame counts between calls, so the number of calls
    // is the number of frames a test has let pass.
    std::string step()
    {
        char text[96];
        strip_step(Machines, MachineCount, Me, text, sizeof text);
        return text;
    }

private:
    StripOnline saved_net_;
    Settings saved_settings_;
    GameOptionsRecord saved_options_;
};

TEST_F(Strip, GreetingForTheFirst180Frames)
{
    EXPECT_EQ(step(), "ONLINE - 4 PLAYERS - YOU ARE PLAYER 1");
    // The call above was frame 1 and this loop runs frames 2 to 179, which makes the next call the
    // 180th.
    for (int i = 2; i < 180; i++)
        step();
    EXPECT_EQ(step(), "ONLINE - 4 PLAYERS - YOU ARE PLAYER 1") << "frame 180";
    EXPECT_EQ(step(), "") << "frame 181";
}

TEST_F(Strip, AJoinerWithTwoPadsStopsAnsweringAndComesBack)
{
    MachineCount = 2;
    // State 0, first pad 2, two pads. With machine 0's single pad that makes three players, though
    // the numbers shown are 3 and 4: the count adds up pads, while the numbers are first_pad + 1
    // and onwards.
    Machines[1] = {0, 2, 2};
    Me = 1;
    EXPECT_EQ(step(), "ONLINE - 3 PLAYERS - YOU ARE PLAYERS 3 AND 4");
    // Seen from the first machine now, since the line about a change names the players of another
    // machine.
    Me = 0;
    Machines[1].state = 2;
    EXPECT_EQ(step(), "PLAYERS 3 AND 4 AREN'T ANSWERING");
    Machines[1].state = 1; // heard from again counts as playing
    EXPECT_EQ(step(), "PLAYERS 3 AND 4 ARE BACK");
    // The first "ARE BACK" was frame 1 of the message and these are 178 more, so the two checks
    // below fall on frames 180 and 181.
    for (int i = 1; i < 179; i++)
        step();
    EXPECT_EQ(step(), "PLAYERS 3 AND 4 ARE BACK") << "the 180th frame since the change";
    EXPECT_EQ(step(), "");
}

TEST_F(Strip, WhichChangeIsReported)
{
    // Both states are changed before a single step, so the strip finds them in the same frame.
    // Machine 2 wins over machine 1, and its pad 2 is PLAYER 3.
    Machines[1].state = 3;
    Machines[2].state = 2;
    EXPECT_EQ(step(), "PLAYER 3 ISN'T ANSWERING") << "two changes in one frame: the higher number";
    Machines[3].state = 3;
    EXPECT_EQ(step(), "PLAYER 4 HAS LEFT") << "the newest change";
    EXPECT_EQ(step(), "PLAYER 4 HAS LEFT");
    // The same state 2 that reads as not answering for another machine reads as catching up for
    // this one, and the line names no player numbers.
    Machines[0] = {2, 0, 3};
    EXPECT_EQ(step(), "CATCHING UP WITH THE OTHERS");
    Machines[0].state = 0;
    EXPECT_EQ(step(), "") << "this machine playing again: no line";
    EXPECT_EQ(step(), "") << "the newest change is still this machine's";
}

// strip_tag_text finds the machine whose pads include the player, writes the tag and gives the
// machine's index, or -1 when no machine has that player. "YOU" needs a machine with a single pad;
// with two pads it couldn't tell them apart, so the number is shown.
TEST_F(Strip, Tags)
{
    Machines[0] = {0, 0, 1};
    Machines[1] = {0, 1, 2};
    MachineCount = 2;
    char text[16];
    EXPECT_EQ(strip_tag_text(0, Machines, 2, 0, text, sizeof text), 0);
    EXPECT_STREQ(text, "YOU");
    // Player 2 lies in machine 1's pads 1 and 2, hence the result 1, and the tag counts from one,
    // hence P3.
    EXPECT_EQ(strip_tag_text(2, Machines, 2, 0, text, sizeof text), 1);
    EXPECT_STREQ(text, "P3");
    EXPECT_EQ(strip_tag_text(2, Machines, 2, 1, text, sizeof text), 1);
    EXPECT_STREQ(text, "P3") << "this machine's, but it has two pads";
    EXPECT_EQ(strip_tag_text(3, Machines, 2, 0, text, sizeof text), -1);

    // The flag passes from the tags to the strip within a frame: drawing a tag sets it, and the
    // strip drawn afterwards reads and clears it. The tags therefore have to be drawn before the
    // strip.
    TagsOnIcons = 0;
    online_tag_draw(0, 100, 100);
    EXPECT_EQ(TagsOnIcons, 1);
    online_strip_draw();
    EXPECT_EQ(TagsOnIcons, 0) << "read and cleared every frame";
}

TEST_F(Strip, OfflineTheGamesOwnOptions)
{
    Online = 0;
    // Each of these differs from the online defaults checked at the end (70, 100 and stereo), so a
    // value taken from the wrong place would show.
    GameOptions.music_volume = 35, GameOptions.effects_volume = 60, GameOptions.stereo = 0;
    EXPECT_EQ(heard_music(), 35);
    EXPECT_EQ(heard_sfx(), 60);
    EXPECT_EQ(heard_stereo(), 0);
    EXPECT_EQ(own_options(), 0);
    // Player 3 isn't on this machine by fake_own_pad, which would give -1, yet offline the press
    // counts.
    EXPECT_EQ(own_press(3), 1);
    // The arguments are the player, the option (0 stereo, 1 music, 2 effects) and the direction.
    own_sound_change(0, 1, 1);
    EXPECT_EQ(settings()->online_music, 70) << "offline nothing changes";
    TagsOnIcons = 0;
    online_tag_draw(0, 10, 10);
    EXPECT_EQ(TagsOnIcons, 0);
    Traced.clear();
    online_strip_draw();
    EXPECT_EQ(Traced, "online_strip_draw ") << "offline the strip draws nothing";

    // Nothing but the online flag changes here, so the heard values have to be chosen anew at each
    // call: the game's options offline, this machine's own settings online.
    Online = 1;
    EXPECT_EQ(heard_music(), 70);
    EXPECT_EQ(heard_sfx(), 100);
    EXPECT_EQ(heard_stereo(), 1);
}

TEST_F(Strip, OwnSoundChangesOnlineAreSaved)
{
    TempFolder temp;
    ASSERT_TRUE(temp.make("/tmp/zp-strip-"));
    const char *had = std::getenv("ZIBBOPLOM_USER_FOLDER");
    // Copied into a string because setenv below may make the pointer from getenv invalid. No
    // ASSERT stands between that setenv and the restoring at the end, since one that failed would
    // return early and leave the variable changed.
    std::string saved_env = had ? had : "";
    // The variable is set before the folders are reset and the settings loaded, so that
    // settings.ini belongs to the temporary folder and not to the user's own.
    setenv("ZIBBOPLOM_USER_FOLDER", temp.path().c_str(), 1);
    folders_reset_for_tests((temp.path() + "/prog/").c_str());
    settings_load();
    const std::string file = std::string(folders_path(FOLDER_SETTINGS)) + "settings.ini";

    own_sound_change(0, 1, 0);
    EXPECT_EQ(slurp(file), "<missing>") << "direction 0 saves nothing";
    own_sound_change(1, 0, 1);
    EXPECT_EQ(slurp(file), "<missing>") << "another machine's pad changes nothing";
    // For stereo the direction doesn't matter: a change with direction 0 still switches over,
    // where the same direction left the music alone above.
    own_sound_change(0, 0, 0);
    EXPECT_EQ(Mono, 1) << "the engine switches to mono at once";
    EXPECT_EQ(settings()->online_stereo, 0);
    // The newline in front makes the match begin at the start of a line, so a longer key with the
    // same ending can't pass for this one.
    EXPECT_NE(slurp(file).find("\nonline_stereo=0\n"), std::string::npos) << slurp(file);
    // Eight presses up from the default 70 end at exactly 100, and 22 presses down from the
    // effects' 100 end at exactly 0, so neither value may run past its end.
    for (int i = 0; i < 8; i++)
        own_sound_change(0, 1, 1);
    EXPECT_EQ(settings()->online_music, 100);
    for (int i = 0; i < 22; i++)
        own_sound_change(0, 2, -1);
    EXPECT_EQ(settings()->online_sfx, 0);
    EXPECT_NE(slurp(file).find("\nonline_music=100\nonline_sfx=0\n"), std::string::npos) << slurp(file);

    Traced.clear();
    // Puts the engine in stereo against the saved choice, so that Mono can be 1 below only if
    // own_sound_start applies the setting.
    audio_set_mono(0);
    own_sound_start();
    EXPECT_EQ(Traced, "own_sound_start ");
    EXPECT_EQ(Mono, 1);

    settings()->test_run = 1;
    testing::internal::CaptureStdout();
    // The setting goes from mono back to stereo in memory and is printed, while the file keeps the
    // 0 written earlier.
    own_sound_change(0, 0, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "own sound: music 100, fx 0, stereo\n");
    EXPECT_NE(slurp(file).find("\nonline_stereo=0\n"), std::string::npos) << "a test run writes nothing";

    // A variable that wasn't set is removed again rather than left as an empty string, which
    // getenv would report as set.
    if (had)
        setenv("ZIBBOPLOM_USER_FOLDER", saved_env.c_str(), 1);
    else
        unsetenv("ZIBBOPLOM_USER_FOLDER");
}

// The strip over the text tests' screen (512 pixels wide, so x pixel = x * 512 / 640 and
// y pixel = y / 2; the font's images 10 x 20 texels). On the small page, letters, digits and
// '-' advance 11 pixels and a space 6.
using textfix::Drawn;

struct StripDrawing : textfix::TextTest {
    void SetUp() override
    {
        // The text tests' screen and font are set up first and, in TearDown, taken down last, with
        // the strip's own state kept inside them.
        TextTest::SetUp();
        saved_net_ = StripNet;
        saved_level_ = GameInfoState.LevelNumber;
        StripNet = {fake_on, fake_machines, fake_me, fake_machine, fake_own_pad};
        strip_reset();
        for (int32_t i = 0; i < StripMachines; i++)
            Machines[i] = {0, i, 1};
        MachineCount = 4, Me = 0, Online = 1;
        GameInfoState.LevelNumber = 0; // a crate level
        // The light of a machine that isn't answering blinks by this count, so it starts from a
        // known frame.
        FrameCount = 0;
    }
    void TearDown() override
    {
        StripNet = saved_net_;
        GameInfoState.LevelNumber = saved_level_;
        strip_reset();
        TextTest::TearDown();
    }
    struct Box {
        int32_t x0, y0, x1, y1, key;
        uint32_t colour; // 0xBBGGRR
    };
    // The untextured quads that reached the renderer, as boxes of screen pixels.
    static std::vector<Box> plain_boxes()
    {
        // Each plain quad is taken to be two triangles in a row, and its box is the smallest one
        // around their six corners. Textured triangles are left out because those are the letters.
        std::vector<const GfxTri *> tris;
        for (int32_t i = 0; i < GfxNumTris; i++)
            if (GfxTris[i].texture == nullptr && !GfxTris[i].face)
                tris.push_back(&GfxTris[i]);
        std::vector<Box> out;
        for (size_t i = 0; i + 1 < tris.size(); i += 2) {
            // Starts with the box inside out, so that the first corner replaces all four limits.
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (const GfxTri *t : {tris[i], tris[i + 1]})
                for (const GfxVertex &v : t->v) {
                    x0 = std::min(x0, v.x), y0 = std::min(y0, v.y);
                    x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
                }
            // The casts drop fractions of a pixel, and the mask drops the colour's top byte so
            // that a test can write plain 0xBBGGRR. Key and colour come from the first triangle
            // alone.
            out.push_back({(int32_t)x0, (int32_t)y0, (int32_t)x1, (int32_t)y1, tris[i]->key,
                           tris[i]->v[0].colour & 0xFFFFFF});
        }
        return out;
    }
    // Compares the whole word with the first corner's colour, top byte included, which is how a
    // tag's letters (0x80......) are told from the strip's.
    static int32_t glyphs_in(uint32_t colour)
    {
        int32_t n = 0;
        for (const textfix::Glyph &g : glyphs())
            n += g.colour[0] == colour;
        return n;
    }

private:
    StripOnline saved_net_;
    int32_t saved_level_;
};

// "ONLINE - 4 PLAYERS - YOU ARE PLAYER 1": 29 glyphs of 11 pixels and 8 spaces of 6 make 367
// pixels, 458 units; centred on 320 the line starts at 91 (pixel 72) and its last glyph at
// 91 + 356 * 640 / 512 = 536 (pixel 428), on row 428 / 2 = 214.
TEST_F(StripDrawing, TheGreetingIsCentredAtRow428InTheSmallPage)
{
    online_strip_draw();
    const auto g = glyphs();
    // The line has 37 characters, but its 8 spaces only move the pen and draw nothing.
    ASSERT_EQ(g.size(), 29u);
    EXPECT_EQ(g.front().x[0], 72);
    EXPECT_EQ(g.back().x[0], 428);
    for (const textfix::Glyph &one : g) {
        EXPECT_EQ(one.y[0], 214);
        // The first and third corners differ, so the letters are shaded and not of one colour.
        EXPECT_EQ(one.colour[0], 0xD0FFu);
        EXPECT_EQ(one.colour[2], 0xFFu);
        EXPECT_EQ(one.key, 0);
    }
    EXPECT_EQ(font_image(SysFontLookUp[1]['O']), &textfix::Images[0x10]) << "drawn from the second page";
    EXPECT_EQ(FontPage, 0) << "the page is left as it was";
    EXPECT_TRUE(plain_boxes().empty()) << "no tags outside the titles and the hub";
}

TEST_F(StripDrawing, NothingIsDrawnOfflineOrWithoutScreenOrFont)
{
    struct Case {
        const char *what;
        int32_t online;
        bool screen, font;
    } cases[] = {
        {"offline", 0, true, true},
        {"without a screen", 1, false, true},
        {"without the font's pictures", 1, true, false},
    };
    // SetUp puts Online and the four machines back before each case changes them, so that the
    // machine count of 0 from the offline case doesn't carry over.
    for (const Case &c : cases) {
        SetUp();
        Online = c.online;
        MachineCount = c.online ? 4 : 0; // offline there are no machines
        ScreenRect = c.screen ? &textfix::Screen : nullptr;
        sysfont_dbase = c.font ? &textfix::FontEntryRecord : nullptr;
        online_strip_draw();
        tag_draw(0, 320, 100);
        EXPECT_TRUE(Drawn.empty()) << c.what;
        TearDown();
    }
}

// "YOU" is 33 pixels, 41 units: the tag at (320, 100) has its left edge at 320 - 56 / 2 = 292
// (pixel 233, row 50) and its text at 307 (pixel 245). The plate is (41 + 27) * 512 / 640 = 54
// pixels long.
TEST_F(StripDrawing, ATagHasItsTextLightAndPlate)
{
    tag_draw(0, 320, 100);
    const auto g = glyphs();
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[0].x[0], 245);
    EXPECT_EQ(g[0].y[0], 50);
    EXPECT_EQ(g[0].colour[0], 0x8040FFFFu) << "this machine's tag";
    // In drawing order, the light's three quads and then the plate's three. The light's middle
    // part is a pixel wider on both sides, which rounds it. The plate runs from 229 to 281 with
    // one-pixel ends that are a row shorter at top and bottom, so it is 54 pixels long with its
    // corners cut.
    const std::vector<Box> want = {
        {234, 52, 237, 53, 0, 0x40E040}, {233, 53, 238, 55, 0, 0x40E040}, {234, 55, 237, 56, 0, 0x40E040},
        {229, 50, 281, 58, 1, 0x383838}, {228, 51, 229, 57, 1, 0x383838}, {281, 51, 282, 57, 1, 0x383838},
    };
    const auto got = plain_boxes();
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); i++) {
        SCOPED_TRACE("quad " + std::to_string(i));
        EXPECT_EQ(got[i].x0, want[i].x0);
        EXPECT_EQ(got[i].y0, want[i].y0);
        EXPECT_EQ(got[i].x1, want[i].x1);
        EXPECT_EQ(got[i].y1, want[i].y1);
        EXPECT_EQ(got[i].key, want[i].key) << "the plate lies behind";
        EXPECT_EQ(got[i].colour, want[i].colour);
    }
}

TEST_F(StripDrawing, TheLightShowsTheMachinesState)
{
    // State 0 gives green, 1 orange, 3 steady red and 2 blinking red. The frames for state 2 stand
    // on either side of the changes, 16 frames dark and 16 lit: 15 is dark, 16 lit, 47 dark again
    // and 48 lit.
    struct Case {
        int32_t state, frame;
        uint32_t light; // 0: no light
    } cases[] = {
        {0, 0, 0x40E040}, {1, 0, 0x20A0FF}, {2, 16, 0x3030F0}, {2, 15, 0}, {2, 47, 0}, {2, 48, 0x3030F0}, {3, 0, 0x3030F0},
    };
    for (const Case &c : cases) {
        SetUp();
        Machines[1].state = c.state;
        FrameCount = c.frame;
        tag_draw(1, 320, 100);
        SCOPED_TRACE("state " + std::to_string(c.state) + ", frame " + std::to_string(c.frame));
        EXPECT_EQ(glyphs_in(0x80FFFFFF), 2) << "another machine's \"P2\"";
        const auto got = plain_boxes();
        // The plate's three quads are drawn with or without a light, and a light adds three in
        // front of them in the list. The last box is therefore the plate's in both cases.
        ASSERT_EQ(got.size(), c.light ? 6u : 3u);
        for (int i = 0; c.light && i < 3; i++)
            EXPECT_EQ(got[i].colour, c.light);
        EXPECT_EQ(got.back().colour, 0x383838u);
        TearDown();
    }
}

// At the titles (level 40) with three players and no hero tags, a row of tags at y 458 (row
// 229), 62 units apart about 320: 258, 320 and 382.
TEST_F(StripDrawing, TheTitlesShowARowOfTagsUnlessTheHeroesHadTheirs)
{
    MachineCount = 2;
    Machines[1] = {0, 1, 2};
    GameInfoState.LevelNumber = 40;
    online_strip_draw();
    EXPECT_EQ(glyphs_in(0x8040FFFF), 3) << "YOU";
    EXPECT_EQ(glyphs_in(0x80FFFFFF), 4) << "P2, P3";
    auto boxes = plain_boxes();
    // Three tags of six quads. In each six the light takes 0 to 2, so the plate's main quad is at
    // 6 * i + 3.
    ASSERT_EQ(boxes.size(), 18u);
    // "YOU" is 41 units wide, "P2" and "P3" 22 pixels, 27 units: the left edges are
    // 258 - 28 = 230, 320 - 21 = 299 and 382 - 21 = 361 (pixels 184, 239, 288), and each
    // plate's main quad starts 4 pixels left of its edge, on row 229.
    const int32_t lefts[3] = {184, 239, 288};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(boxes[6 * i + 3].x0, lefts[i] - 4) << "tag " << i;
        EXPECT_EQ(boxes[6 * i + 3].y0, 229) << "tag " << i;
    }

    SetUp();
    MachineCount = 2;
    Machines[1] = {0, 1, 2};
    GameInfoState.LevelNumber = 40;
    // Stands for a tag over a hero: it sets TagsOnIcons, which tells the strip to leave out the
    // row in this frame.
    online_tag_draw(0, 100, 100);
    Drawn.clear();
    online_strip_draw();
    EXPECT_TRUE(plain_boxes().empty()) << "a hero's tag this frame: no row";
}

// "SAVE STATES ARE FOR LEVELS": 22 glyphs and 4 spaces, 266 pixels, 332 units: it starts at
// 154 (pixel 123).
TEST_F(StripDrawing, TheSaveStateMessageIsDrawnLikeTheStripOfflineOnly)
{
    // This fixture doesn't keep the settings itself, so the test copies them before it turns save
    // states on.
    const Settings saved = *settings();
    settings()->save_states = 1;
    platform_set_count(Vblanks, 1000);
    Online = 0;
    savestate_key(1);
    testing::internal::CaptureStdout();
    savestate_step(0);
    testing::internal::GetCapturedStdout();
    ASSERT_STREQ(savestate_message(), "SAVE STATES ARE FOR LEVELS");
    savestate_text_draw();
    const auto g = glyphs();
    ASSERT_EQ(g.size(), 22u);
    EXPECT_EQ(g[0].x[0], 123);
    EXPECT_EQ(g[0].y[0], 214);
    EXPECT_EQ(g[0].colour[0], 0xD0FFu);
    EXPECT_EQ(g[0].colour[3], 0xFFu);

    Drawn.clear();
    // The message was set offline and only the online flag changes, so the empty screen comes from
    // being online and not from a message that ran out.
    Online = 1;
    savestate_text_draw();
    EXPECT_TRUE(Drawn.empty()) << "online nothing";
    *settings() = saved;
}

} // namespace
