// The pad records: sticks read as d-pad bits and the d-pad as sticks, averaging, forced
// buttons, newly pressed bits, how many slots are read, the rumble motors and the conditions
// under which they start; and the platform's pad words: scripted presses, sticks and macros,
// and the absent host.
#include "game/shell/pads_fixture.h"

namespace {

using namespace padfix;

// ---- pad_read on its own ----

TEST_F(PadTest, SticksAndDpad)
{
    struct Case {
        int x, y;
        uint32_t buttons;
        int sticks_read;
        int32_t held;
        // When real sticks are kept, this equals the input; when the d-pad takes over, it is the
        // position the d-pad stands for.
        int lx, ly; // the left stick after the read
        const char *what;
    };
    // The rows sit on both sides of each limit: on x, 37 to 218 is the dead zone, so 36 and 219
    // are the first values to read as a direction. The last two rows have no stick reading, so
    // their x and y must be overwritten.
    const Case cases[] = {
        {30, 128, 0, 1, PAD_LEFT, 30, 128, "x 30 reads Left"},
        {30, 128, PAD_RIGHT, 1, PAD_RIGHT, 255, 128, "a held Right wins and sets the stick"},
        {37, 128, 0, 1, 0, 37, 128, "x 37 is inside the dead zone"},
        {36, 128, 0, 1, PAD_LEFT, 36, 128, "x 36 reads Left"},
        {218, 128, 0, 1, 0, 218, 128, "x 218 is inside the dead zone"},
        {219, 128, 0, 1, PAD_RIGHT, 219, 128, "x 219 reads Right"},
        {128, 36, 0, 1, PAD_UP, 128, 36, "y 36 reads Up"},
        {128, 37, 0, 1, 0, 128, 37, "y 37 reads nothing"},
        {128, 219, 0, 1, PAD_DOWN, 128, 219, "y 219 reads Down"},
        {20, 230, 0, 1, PAD_LEFT | PAD_DOWN, 20, 230, "a diagonal gives two bits"},
        {30, 128, PAD_CROSS, 1, PAD_CROSS | PAD_LEFT, 30, 128, "other buttons don't hide the stick"},
        {30, 128, 0, 0, 0, 128, 128, "without sticks read the d-pad sets them"},
        {200, 50, PAD_UP | PAD_LEFT, 0, PAD_UP | PAD_LEFT, 0, 0, "d-pad Up+Left gives (0, 0)"},
    };
    for (const Case &c : cases) {
        reset_pads();
        Pad *p = &Pads[0];
        // pad_read is called without pads_read here, so the test sets the status bits itself.
        // PAD_STICKS_READ decides whether the stick values below count as a reading.
        p->status = PAD_CONNECTED | PAD_READ | (c.sticks_read ? (uint32_t)PAD_STICKS_READ : 0u);
        p->buttons = c.buttons;
        // Off-centre marks for the right stick: 3 is still there afterwards if the sticks were
        // left alone, and 128 if the d-pad set them.
        p->sticks[STICK_RX] = 3;
        p->sticks[STICK_RY] = 4;
        p->sticks[STICK_LX] = c.x;
        p->sticks[STICK_LY] = c.y;
        pad_read(p);
        EXPECT_EQ(p->pad_held, c.held) << c.what;
        EXPECT_EQ(p->game_held, c.held) << c.what;
        EXPECT_EQ(p->sticks[STICK_LX], c.lx) << c.what;
        EXPECT_EQ(p->sticks[STICK_LY], c.ly) << c.what;
        // The d-pad takes over both sticks when no sticks were read or when a d-pad button is
        // held. In the second row Right is held, so the right stick goes from 3 to 128 although
        // sticks were read; Cross in a later row leaves it at 3.
        bool dpad_set = !c.sticks_read || (c.buttons & PAD_DPAD);
        EXPECT_EQ(p->sticks[STICK_RX], dpad_set ? 128 : 3) << c.what << ": right stick";
    }
}

TEST_F(PadTest, AngleAndMagnitudeOfTheDpad)
{
    // A digital pad: stick 0 / 128 / 255; dx = x - 128, dy = 128 - y. Full left or up is a
    // distance of 128 (int_sqrt 8192); right and down reach only 127.
    struct Case {
        uint32_t buttons;
        // Angles run clockwise from Up, 1024 to a quarter turn. A magnitude of 8192 is the
        // distance 128 times 64.
        int32_t angle, magnitude; // -1: not checked
    } const cases[] = {
        {0, 0, 0},
        {PAD_UP, 0, 8192},
        {PAD_RIGHT, 1024, -1},
        {PAD_DOWN, 2048, -1},
        {PAD_LEFT, 3072, 8192},
    };
    for (const auto &c : cases) {
        reset_pads();
        // The status stays 0, so no sticks count as read and the buttons alone place the stick.
        Pads[0].buttons = c.buttons;
        pad_read(&Pads[0]);
        EXPECT_EQ(Pads[0].stick_angle, c.angle) << "buttons 0x" << std::hex << c.buttons;
        if (c.magnitude >= 0) {
            EXPECT_EQ(Pads[0].stick_magnitude, c.magnitude) << "buttons 0x" << std::hex << c.buttons;
        }
    }
}

TEST_F(PadTest, PressedAgainstTheStepBefore)
{
    // A bit is pressed when it is held now and was not held the step before. Step 1 adds Square to
    // a held Cross and gives only Square; step 4 gives Square again because step 3 let go of it.
    // The records must not be reset between steps, since they carry the previous held bits.
    const int32_t held[] = {PAD_CROSS, PAD_CROSS | PAD_SQUARE, PAD_SQUARE, 0, PAD_SQUARE};
    const int32_t pressed[] = {PAD_CROSS, PAD_SQUARE, 0, 0, PAD_SQUARE};
    for (int i = 0; i < 5; i++) {
        Pads[0].buttons = (uint32_t)held[i];
        pad_read(&Pads[0]);
        EXPECT_EQ(Pads[0].pad_pressed, pressed[i]) << "step " << i;
        EXPECT_EQ(Pads[0].game_pressed, pressed[i]) << "step " << i;
        EXPECT_EQ(Pads[0].held_copy, held[i]) << "step " << i;
    }
}

// ---- pads_read through the platform ----

TEST_F(PadTest, SticksAverageWithThePreviousReading)
{
    use_fake_host();
    // The first reading is averaged with what the record holds. Starting from the reset value 0, a
    // centred axis would come out as (0 + 128) >> 1 = 64 instead of 128.
    for (int k = 0; k < 4; k++)
        Pads[0].sticks[k] = 128;
    Host.has_sticks[0] = 1;
    // The right stick's two bytes come first, so index 2 is the left stick's x, here pushed fully
    // left.
    const uint8_t moved[4] = {128, 128, 0, 128};
    std::memcpy(Host.sticks[0], moved, 4);

    pad_step();
    EXPECT_EQ(Pads[0].status, PAD_CONNECTED | PAD_STICKS_READ | PAD_READ);
    EXPECT_EQ(Pads[0].sticks[STICK_LX], 64) << "(128 + 0) >> 1";
    EXPECT_EQ(Pads[0].sticks[STICK_RX], 128);
    EXPECT_EQ(Pads[0].pad_held, 0) << "64 is not yet Left";
    pad_step();
    EXPECT_EQ(Pads[0].sticks[STICK_LX], 32) << "(64 + 0) >> 1";
    EXPECT_EQ(Pads[0].pad_held, PAD_LEFT);

    // With no reading there is nothing to average: the stick jumps from 32 to the centre in one
    // step, as no d-pad button is held.
    Host.has_sticks[0] = 0;
    pad_step();
    EXPECT_EQ(Pads[0].status, PAD_CONNECTED | PAD_READ) << "no sticks this step";
    EXPECT_EQ(Pads[0].sticks[STICK_LX], 128) << "without sticks the d-pad sets the stick";
}

TEST_F(PadTest, ForcedButtonsLastOneStep)
{
    use_fake_host();
    Host.word[0] = PAD_SQUARE;
    // The forced buttons replace the pad's own for the game and hero fields, while the pad fields
    // keep the real Square. The read uses them up, so they must be set again for each step that
    // needs them.
    set_joypad(0, PAD_CROSS | PAD_LEFT);
    pad_step();
    const Pad &p = Pads[0];
    EXPECT_EQ(p.pad_held, PAD_SQUARE) << "menus see the real buttons";
    EXPECT_EQ(p.pad_pressed, PAD_SQUARE);
    EXPECT_EQ(p.game_held, PAD_CROSS | PAD_LEFT);
    EXPECT_EQ(p.hero_held, PAD_CROSS | PAD_LEFT);
    EXPECT_EQ(p.game_pressed, PAD_CROSS | PAD_LEFT);
    EXPECT_EQ(p.sticks[STICK_LX], 0) << "the forced Left moves the stick";
    EXPECT_EQ(p.forced, 0);

    // The real and the game buttons each have their own history. Square was already held on the
    // pad, so pad_pressed is 0, but the game last saw Cross and Left, so for it Square is new.
    pad_step();
    EXPECT_EQ(p.pad_held, PAD_SQUARE);
    EXPECT_EQ(p.pad_pressed, 0);
    EXPECT_EQ(p.game_held, PAD_SQUARE) << "the next step reads the pad's own buttons";
    EXPECT_EQ(p.game_pressed, PAD_SQUARE) << "the game saw Square only now";
    EXPECT_EQ(p.sticks[STICK_LX], 128);

    set_joypad(0, PAD_CROSS);
    pad_step();
    EXPECT_EQ(p.game_pressed, PAD_CROSS) << "the forced Cross was released in between";
}

TEST_F(PadTest, HowManySlotsAreRead)
{
    struct Case {
        int32_t words[4];
        // 2 when slots 2 and 3 are both absent, otherwise 4, even with gaps: words {0, -1, -1, 0}
        // count 4 although only slots 0 and 3 are connected (0x9).
        int32_t count;
        uint32_t connected; // bit i: slot i connected
    } const cases[] = {
        {{0, 0, -1, -1}, 2, 0x3},
        {{0, -1, -1, 0}, 4, 0x9},
        {{0, -1, 0, -1}, 4, 0x5},
        {{-1, 0, -1, -1}, 2, 0x2},
    };
    for (const Case &c : cases) {
        reset_pads();
        use_fake_host();
        std::memcpy(Host.word, c.words, sizeof Host.word);
        // Each slot starts out connected with Up held, so a slot the read merely skipped, such as
        // those past PadCount, would fail the checks below.
        for (int i = 0; i < PAD_SLOTS; i++) {
            Pads[i].status = PAD_CONNECTED;
            Pads[i].buttons = PAD_UP;
        }
        pad_step();
        EXPECT_EQ(PadCount, c.count) << "pads 0x" << std::hex << c.connected;
        for (int i = 0; i < PAD_SLOTS; i++) {
            bool on = (c.connected >> i) & 1;
            EXPECT_EQ(Pads[i].status & PAD_CONNECTED, on ? 1u : 0u) << "slot " << i;
            if (!on) {
                EXPECT_EQ(Pads[i].buttons, 0u) << "slot " << i;
                EXPECT_EQ(Pads[i].motor_setup, 1) << "slot " << i;
            }
        }
    }
}

TEST_F(PadTest, UnpluggedPadIsClearedAtOnce)
{
    use_fake_host();
    Host.word[1] = PAD_CROSS;
    Host.rumbles[1] = 1;
    pad_step();
    ASSERT_EQ(Pads[1].status, PAD_CONNECTED | PAD_READ | PAD_CAN_RUMBLE);
    // Motor requests still pending when the pad goes away must be dropped with it, or they would
    // be left over for the next pad in this slot.
    Pads[1].motors.change = 1;
    Pads[1].motors.stop = 1;
    Host.word[1] = -1;
    pad_step();
    EXPECT_EQ(Pads[1].status, 0u);
    EXPECT_EQ(Pads[1].buttons, 0u);
    EXPECT_EQ(Pads[1].motor_setup, 1);
    EXPECT_EQ(Pads[1].motors.change, 0);
    EXPECT_EQ(Pads[1].motors.stop, 0);
    EXPECT_EQ(Pads[1].pad_pressed, 0);
}

// ---- rumble ----

class RumbleTest : public PadTest {
protected:
    // The base SetUp clears the host and the options, so the fake host and the rumble option can
    // only be set after it. The step then turns the host's answer into PAD_CAN_RUMBLE, without
    // which the rumble starts change nothing.
    void SetUp() override
    {
        PadTest::SetUp();
        use_fake_host();
        Host.rumbles[0] = 1;
        GameOptions.rumble[0] = 1;
        pad_step(); // the pad is seen to have motors
        ASSERT_TRUE(Pads[0].status & PAD_CAN_RUMBLE);
    }
    // The motor levels sent during one step, as "small/big" pairs of pad 0.
    std::string step_sent()
    {
        Host.nsent = 0;
        pad_step();
        // Entries read pad:small/big in the order sent, for whichever pad they went to; an empty
        // string means nothing was sent in this step.
        std::string s;
        for (int i = 0; i < Host.nsent; i++)
            s += (s.empty() ? "" : " ") + std::to_string(Host.sent[i].pad) + ":" +
                 std::to_string(Host.sent[i].small) + "/" + std::to_string(Host.sent[i].big);
        return s;
    }
};

TEST_F(RumbleTest, MotorsRunForTheirFrames)
{
    pad_rumble_big(0, 0, 200);
    EXPECT_EQ(step_sent(), "0:0/0") << "a start for 0 frames ends at the next read";

    // With 2 frames the level goes out at the first read, the second sends nothing because no
    // level changed, and the third sends the stop.
    pad_rumble_big(0, 2, 200);
    EXPECT_EQ(step_sent(), "0:0/200");
    EXPECT_EQ(step_sent(), "");
    EXPECT_EQ(step_sent(), "0:0/0") << "off at the read of step N + frames + 1";

    // The small motor has no strength: it is on or off, and on is sent as 1.
    pad_rumble_small(0, 1);
    EXPECT_EQ(step_sent(), "0:1/0");
    EXPECT_EQ(step_sent(), "0:0/0");
    EXPECT_EQ(step_sent(), "");
}

TEST_F(RumbleTest, LaterStartReplacesARunningMotor)
{
    pad_rumble_big(0, 5, 100);
    EXPECT_EQ(step_sent(), "0:0/100");
    // The first start still had frames left. The new one replaces both its level and its end, so
    // the motor stops after 1 frame and not after the old 5.
    pad_rumble_big(0, 1, 250);
    EXPECT_EQ(step_sent(), "0:0/250");
    EXPECT_EQ(step_sent(), "0:0/0");
}

TEST_F(RumbleTest, ResetStopsAtTheNextRead)
{
    pad_rumble_big(0, 10, 200);
    pad_rumble_small(0, 10);
    EXPECT_EQ(step_sent(), "0:1/200");
    // The stop goes out with the next read, which also clears the flag, so the read after that is
    // silent again.
    pads_reset_rumble();
    EXPECT_EQ(step_sent(), "0:0/0");
    EXPECT_EQ(Pads[0].motors.stop, 0);
    EXPECT_EQ(step_sent(), "");
}

TEST_F(RumbleTest, NoRumbleConditionsChangeNothing)
{
    struct Case {
        const char *what;
        int32_t player;
        void (*set)();
    } const cases[] = {
        {"a computer player", 0, [] { GameInfoState.CpuPlayers[0] = 1; }},
        {"the no-rumble cheat", 0, [] { GameInfoState.CheatFlags = 0x80; }},
        {"vibration switched off", 0, [] { GameOptions.rumble[0] = 0; }},
        {"a pad without motors", 0, [] { Pads[0].status &= ~PAD_CAN_RUMBLE; }},
        {"player 4", 4, [] {}},
        {"player -1", -1, [] {}},
    };
    for (const Case &c : cases) {
        c.set();
        // The whole array is compared byte by byte, so a write to another player's record would
        // show as well.
        Pad before[PAD_SLOTS];
        std::memcpy(before, Pads, sizeof Pads);
        pad_rumble_big(c.player, 10, 200);
        pad_rumble_small(c.player, 10);
        EXPECT_EQ(std::memcmp(before, Pads, sizeof Pads), 0) << c.what;
        // Undoes the row's condition; left in place, it would block the rumble in the next rows
        // and hide whether their own condition works.
        SetUp();
    }
}

TEST_F(RumbleTest, LevelsWaitForAPadThatCanRumble)
{
    Host.word[1] = 0;
    pad_step();
    // Writes to the motor record directly. pad_rumble_big would have refused this pad, which is
    // connected but has no motors yet.
    pad_set_rumble_big(&Pads[1].motors, 5, 100);
    EXPECT_EQ(step_sent(), "");
    EXPECT_EQ(Pads[1].motors.change, 1) << "the change waits";
    Host.rumbles[1] = 1;
    EXPECT_EQ(step_sent(), "1:0/100");
}

TEST_F(RumbleTest, OneSetupWordPerTenFrames)
{
    Host.word[1] = 0;
    Host.rumbles[1] = 1;
    Pads[0].motor_setup = 1;
    Pads[1].motor_setup = 1;
    // A setup goes out only when FrameCount is above PadLastRead + 10. PadLastRead is 0 here, so
    // 11 is the first frame that passes, and pad 0 is served before pad 1.
    FrameCount = 11;
    pad_step(); // pad 1 is connected from here, and can rumble
    EXPECT_EQ(Pads[0].motor_setup, 0);
    EXPECT_EQ(PadLastRead, 11);
    EXPECT_EQ(Pads[1].motor_setup, 1) << "one pad per 10 frames";
    FrameCount = 21;
    pad_step();
    EXPECT_EQ(Pads[1].motor_setup, 1) << "21 is not above 11 + 10";
    // pad_step has moved FrameCount on to 22. This passes only because PadLastRead still holds 11,
    // the frame of the last setup; had the read at 21 moved it, pad 1 would wait longer.
    pad_step();
    EXPECT_EQ(Pads[1].motor_setup, 0);
    EXPECT_EQ(PadLastRead, 22);
}

// ---- the platform's pad words without a window ----

TEST_F(PadTest, ScriptedPressesLastSixVblanks)
{
    ASSERT_TRUE(platform_add_press(10, PAD_CROSS));
    ASSERT_TRUE(platform_add_press(13, PAD_SQUARE));
    const int32_t C = PAD_CROSS, S = PAD_SQUARE;
    // The press at 10 covers vblanks 10 to 15 and the one at 13 covers 13 to 18; while both are
    // active, at 13 to 15, their bits are combined.
    const int32_t expected[] = {0, C, C, C, C | S, C | S, C | S, S, S, S, 0}; // vblanks 9..19
    for (int v = 9; v <= 19; v++) {
        Vblanks = v;
        EXPECT_EQ(platform_local_pad(0), expected[v - 9]) << "at vblank " << v;
        EXPECT_EQ(platform_pad(0), expected[v - 9]) << "at vblank " << v;
    }
}

TEST_F(PadTest, PressesAreKeyedByEpoch)
{
    // An event key is the epoch times 100000000 plus the vblank, so the same vblank in another
    // epoch does not trigger the press.
    platform_add_press(100000000 + 10, PAD_START);
    Vblanks = 10;
    EXPECT_EQ(platform_local_pad(0), 0) << "epoch 0";
    Epoch = 1;
    EXPECT_EQ(platform_local_pad(0), PAD_START) << "epoch 1";
    EXPECT_EQ(platform_event_key(), 100000010);
}

TEST_F(PadTest, WithoutAWindow)
{
    platform_add_press(0, PAD_CROSS);
    // Without a window pad 0 is the union of the scripted presses, the bot's buttons and the
    // mouse's buttons.
    BotButtons = PAD_UP;
    uint8_t bytes[4] = {1, 2, 3, 4};
    for (int pad = 1; pad <= 3; pad++) {
        EXPECT_EQ(platform_local_pad(pad), -1) << "pad " << pad;
        EXPECT_EQ(platform_local_pad_sticks(pad, bytes), 0) << "pad " << pad;
        EXPECT_EQ(platform_local_pad_rumbles(pad), 0) << "pad " << pad;
    }
    EXPECT_EQ(platform_local_pad(4), -1);
    EXPECT_EQ(platform_local_pad(0), PAD_CROSS | PAD_UP) << "pad 0 reads its added bits";
    MouseButtons = PAD_DOWN;
    EXPECT_EQ(platform_local_pad(0), PAD_CROSS | PAD_UP | PAD_DOWN);
    EXPECT_EQ(platform_local_pad_sticks(0, bytes), 0);
    platform_bot_buttons(0);
    platform_mouse_buttons(0);
    // The press at 0 lasts through vblank 5, so with the bot and mouse bits cleared nothing is
    // left at 6.
    Vblanks = 6;
    EXPECT_EQ(platform_local_pad(0), 0);

    // Without a window the pad read sees pads 0 and 1 only.
    pad_step();
    EXPECT_EQ(PadCount, 2);
    EXPECT_EQ(Pads[0].status, PAD_CONNECTED | PAD_READ);
    EXPECT_EQ(Pads[1].status, 0u);
}

TEST_F(PadTest, PressTableIsBounded)
{
    for (int i = 0; i < MAX_PRESSES; i++)
        ASSERT_TRUE(platform_add_press(i, PAD_CROSS)) << "press " << i;
    // A full table refuses the press and keeps its count.
    EXPECT_FALSE(platform_add_press(0, PAD_CROSS)) << "the 513th press";
    EXPECT_EQ(NumPresses, MAX_PRESSES);
}

TEST_F(PadTest, ScriptedSticks)
{
    platform_add_stick(10, 20, 30);
    platform_add_stick(12, 200, 210);
    struct Case {
        int vblank;
        uint8_t lx, ly;
    } const cases[] = {{9, 0x80, 0x80}, {11, 20, 30}, {12, 200, 210}, {15, 200, 210}, {18, 0x80, 0x80}};
    // Scripted sticks also last six vblanks: 10 to 15 and 12 to 17. At 15 both are active and the
    // one added later wins; at 9 and 18 none is, and the stick reads as centred.
    for (const auto &c : cases) {
        Vblanks = c.vblank;
        uint8_t bytes[4] = {0, 0, 0, 0};
        // The answer is 1 even at vblanks where no scripted stick is active, so the pad does not
        // switch between analog and digital during a run.
        EXPECT_EQ(platform_pad_sticks(0, bytes), 1);
        EXPECT_EQ(bytes[0], 0x80);
        EXPECT_EQ(bytes[1], 0x80);
        EXPECT_EQ(bytes[2], c.lx) << "at vblank " << c.vblank << " (the last active stick wins)";
        EXPECT_EQ(bytes[3], c.ly) << "at vblank " << c.vblank;
    }
    EXPECT_EQ(platform_pad_rumbles(0), 1) << "a scripted pad counts as analog";
    uint8_t bytes[4];
    EXPECT_EQ(platform_pad_sticks(1, bytes), 0);
}

TEST_F(PadTest, MacroRepeats)
{
    ASSERT_TRUE(platform_add_macro_step(PAD_CROSS, 2));
    ASSERT_TRUE(platform_add_macro_step(0, 1));
    ASSERT_TRUE(platform_add_macro_step(PAD_SQUARE, 1));
    // The steps last 2 + 1 + 1 = 4 vblanks, so the macro starts over at 14. MacroUntil is
    // exclusive: at 15 the second vblank of Cross would be due, but the pad reads 0.
    MacroFrom = 10;
    MacroUntil = 15;
    const int32_t expected[] = {0, PAD_CROSS, PAD_CROSS, 0, PAD_SQUARE, PAD_CROSS, 0}; // keys 9..15
    for (int v = 9; v <= 15; v++) {
        Vblanks = v;
        EXPECT_EQ(platform_local_pad(0), expected[v - 9]) << "at vblank " << v;
    }
}

TEST_F(PadTest, RumbleIsLoggedWithoutAWindow)
{
    Vblanks = 7;
    testing::internal::CaptureStdout();
    pad_set_motors(1, 1, 200);
    // With StopAt set, the motor call is logged even though a window is now on.
    StopAt = 100;
    NoWindow = 0;
    platform_rumble(2, 0, 0); // a test run logs too
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "rumble: pad 1 small 1 big 200 at vblank 7\n"
                   "rumble: pad 2 small 0 big 0 at vblank 7\n");
}

} // namespace
