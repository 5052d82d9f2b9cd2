// The online strip's lines and tags, and the own sound options, with a pretend online layer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/shell/gameinfo.h"
#include "game/shell/shell.h"
#include "pc/data/files_fixture.h"
#include "pc/data/folders.h"
#include "pc/settings.h"
#include "pc/strip.h"
#include "sound/engine.h"
#include "sound/engine_local.h"

namespace {

// The pretend online layer: machines and their pads as the tests set them.
StripMachine Machines[StripMachines];
// Set by each test and read back through the fake_ functions, so a test changes what the online
// layer reports just by assigning to them.
int32_t MachineCount, Me, Online;
std::string Traced;

int32_t fake_on() { return Online; }
int32_t fake_machines() { return MachineCount; }
int32_t fake_me() { return Me; }
// Hands out the first pad and pad count through the pointers and returns the state; i is used as
// an index unchecked, so it must be below StripMachines.
int32_t fake_machine(int32_t i, int32_t *first, int32_t *pads)
{
    *first = Machines[i].first_pad;
    *pads = Machines[i].pads;
    return Machines[i].state;
}
// Turns a game-wide player number into this machine's own pad number, or -1 when another machine
// holds it. With first_pad 2 and two pads, player 3 gives 1 and player 1 gives -1.
int32_t fake_own_pad(int32_t player)
{
    const StripMachine &m = Machines[Me];
    return player >= m.first_pad && player < m.first_pad + m.pads ? player - m.first_pad : -1;
}
// Each name gets a space after it, which is why the expected texts below end in one.
void trace(const char *name)
{
    Traced += std::string(name) + " ";
}

class Strip : public testing::Test {
protected:
    // The hooks, settings and game options are globals shared by the whole test program, so they
    // are copied here before being overwritten and put back in TearDown.
    void SetUp() override
    {
        saved_net_ = StripNet;
        saved_settings_ = *settings();
        saved_options_ = GameOptions;
        StripNet = {fake_on, fake_machines, fake_me, fake_machine, fake_own_pad};
        // The strip counts frames and remembers changes between calls, so each test has to start
        // from a cleared one.
        strip_reset();
        settings_defaults();
        // With test_run set, sound changes are printed instead of written to the settings file,
        // and the saving test needs the file.
        settings()->test_run = 0;
        // Four machines of one pad each, or set by the test; this machine is the first.
        for (int32_t i = 0; i < StripMachines; i++)
            Machines[i] = {0, i, 1};
        MachineCount = 4, Me = 0, Online = 1;
        Traced.clear();
        StandinTrace = trace;
    }
    void TearDown() override
    {
        StandinTrace = nullptr;
        StripNet = saved_net_;
        *settings() = saved_settings_;
        GameOptions = saved_options_;
        strip_reset();
        settings_reset_for_tests();
        folders_reset_for_tests(nullptr);
    }
    // One frame of the strip: each call moves its frame count on by one, so the number of calls
    // matters in the tests.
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
    // The call above was frame 1 and this loop makes frames 2 to 179, so the next call is frame
    // 180.
    for (int i = 2; i < 180; i++)
        step();
    EXPECT_EQ(step(), "ONLINE - 4 PLAYERS - YOU ARE PLAYER 1") << "frame 180";
    EXPECT_EQ(step(), "") << "frame 181";
}

TEST_F(Strip, AJoinerWithTwoPadsStopsAnsweringAndComesBack)
{
    MachineCount = 2;
    Machines[1] = {0, 2, 2};
    Me = 1;
    // The player count is the sum of the pads, 1 + 2, while the numbers shown come from first_pad
    // plus one, so pads 2 and 3 are players 3 and 4.
    EXPECT_EQ(step(), "ONLINE - 3 PLAYERS - YOU ARE PLAYERS 3 AND 4");
    Me = 0;
    Machines[1].state = 2;
    EXPECT_EQ(step(), "PLAYERS 3 AND 4 AREN'T ANSWERING");
    Machines[1].state = 1; // heard from again counts as playing
    EXPECT_EQ(step(), "PLAYERS 3 AND 4 ARE BACK");
    // The line first appeared in the step above, and 178 more calls make 179, leaving the next one
    // as the 180th.
    for (int i = 1; i < 179; i++)
        step();
    EXPECT_EQ(step(), "PLAYERS 3 AND 4 ARE BACK") << "the 180th frame since the change";
    EXPECT_EQ(step(), "");
}

TEST_F(Strip, WhichChangeIsReported)
{
    Machines[1].state = 3;
    Machines[2].state = 2;
    EXPECT_EQ(step(), "PLAYER 3 ISN'T ANSWERING") << "two changes in one frame: the higher number";
    Machines[3].state = 3;
    EXPECT_EQ(step(), "PLAYER 4 HAS LEFT") << "the newest change";
    EXPECT_EQ(step(), "PLAYER 4 HAS LEFT");
    // State 2 reads differently for this machine: it is told that it is catching up, not that a
    // player isn't answering.
    Machines[0] = {2, 0, 3};
    EXPECT_EQ(step(), "CATCHING UP WITH THE OTHERS");
    Machines[0].state = 0;
    EXPECT_EQ(step(), "") << "this machine playing again: no line";
    EXPECT_EQ(step(), "") << "the newest change is still this machine's";
}

TEST_F(Strip, Tags)
{
    Machines[0] = {0, 0, 1};
    // Pads 1 and 2 belong to the second machine, so player index 2 is tagged P3 and index 3
    // belongs to nobody. The return value is the index of the owning machine, or -1.
    Machines[1] = {0, 1, 2};
    MachineCount = 2;
    char text[16];
    EXPECT_EQ(strip_tag_text(0, Machines, 2, 0, text, sizeof text), 0);
    EXPECT_STREQ(text, "YOU");
    EXPECT_EQ(strip_tag_text(2, Machines, 2, 0, text, sizeof text), 1);
    EXPECT_STREQ(text, "P3");
    EXPECT_EQ(strip_tag_text(2, Machines, 2, 1, text, sizeof text), 1);
    EXPECT_STREQ(text, "P3") << "this machine's, but it has two pads";
    EXPECT_EQ(strip_tag_text(3, Machines, 2, 0, text, sizeof text), -1);

    TagsOnIcons = 0;
    online_tag_draw(0, 100, 100);
    EXPECT_EQ(TagsOnIcons, 1);
    online_strip_draw();
    EXPECT_EQ(TagsOnIcons, 0) << "read and cleared every frame";
}

TEST_F(Strip, OfflineTheGamesOwnOptions)
{
    Online = 0;
    GameOptions.music_volume = 35, GameOptions.effects_volume = 60, GameOptions.stereo = 0;
    EXPECT_EQ(heard_music(), 35);
    EXPECT_EQ(heard_sfx(), 60);
    EXPECT_EQ(heard_stereo(), 0);
    EXPECT_EQ(own_options(), 0);
    EXPECT_EQ(own_press(3), 1);
    own_sound_change(0, 1, 1);
    EXPECT_EQ(settings()->online_music, 70) << "offline nothing changes";
    TagsOnIcons = 0;
    online_tag_draw(0, 10, 10);
    EXPECT_EQ(TagsOnIcons, 0);
    Traced.clear();
    online_strip_draw();
    EXPECT_EQ(Traced, "online_strip_draw ") << "offline the strip draws nothing";

    // GameOptions still holds 35, 60 and 0, so these values can only come from the online
    // settings' defaults.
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
    // Copied because setenv may invalidate the text getenv returned; afterwards the pointer only
    // tells whether the variable was set.
    std::string saved_env = had ? had : "";
    setenv("ZIBBOPLOM_USER_FOLDER", temp.path().c_str(), 1);
    folders_reset_for_tests((temp.path() + "/prog/").c_str());
    settings_load();
    const std::string file = std::string(folders_path(FOLDER_SETTINGS)) + "settings.ini";

    own_sound_change(0, 1, 0);
    EXPECT_EQ(slurp(file), "<missing>") << "direction 0 saves nothing";
    own_sound_change(1, 0, 1);
    EXPECT_EQ(slurp(file), "<missing>") << "another machine's pad changes nothing";
    // Row 0 is a switch, so direction 0 flips it, while the same direction on the music row did
    // nothing.
    own_sound_change(0, 0, 0);
    EXPECT_EQ(Mono, 1) << "the engine switches to mono at once";
    EXPECT_EQ(settings()->online_stereo, 0);
    EXPECT_NE(slurp(file).find("\nonline_stereo=0\n"), std::string::npos) << slurp(file);
    // Eight presses up from the default 70 must end at exactly 100, and 22 down from 100 at
    // exactly 0.
    for (int i = 0; i < 8; i++)
        own_sound_change(0, 1, 1);
    EXPECT_EQ(settings()->online_music, 100);
    for (int i = 0; i < 22; i++)
        own_sound_change(0, 2, -1);
    EXPECT_EQ(settings()->online_sfx, 0);
    EXPECT_NE(slurp(file).find("\nonline_music=100\nonline_sfx=0\n"), std::string::npos) << slurp(file);

    Traced.clear();
    // Puts the engine at odds with the saved online_stereo of 0, so Mono returning to 1 shows that
    // own_sound_start applies the setting.
    audio_set_mono(0);
    own_sound_start();
    EXPECT_EQ(Traced, "own_sound_start ");
    EXPECT_EQ(Mono, 1);

    settings()->test_run = 1;
    testing::internal::CaptureStdout();
    // Flips stereo back on in memory and prints it, while the file must keep the earlier 0.
    own_sound_change(0, 0, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "own sound: music 100, fx 0, stereo\n");
    EXPECT_NE(slurp(file).find("\nonline_stereo=0\n"), std::string::npos) << "a test run writes nothing";

    // An unset variable is removed again, not left as an empty one. The test's only ASSERT comes
    // before setenv, so a failed check still reaches this.
    if (had)
        setenv("ZIBBOPLOM_USER_FOLDER", saved_env.c_str(), 1);
    else
        unsetenv("ZIBBOPLOM_USER_FOLDER");
}

} // namespace
