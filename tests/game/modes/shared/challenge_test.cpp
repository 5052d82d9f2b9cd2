// The timed modes' winner rules on prepared hero records: every outcome worked out by hand from
// the rules (the podium order, who wins or loses or is left idle, the winner bytes, the exit
// flags, the clock's flag, who leaves the camera list, the keg mode's camera), the dispatch by
// the game kind's challenge bits, and a round that is judged only once.
#include <gtest/gtest.h>

#include <cstring>

#include "game/camera/camera.h"
#include "game/front/panel/panel.h"
#include "game/front/panel/panelclock.h"
#include "game/hero/hero.h"
#include "game/modes/shared/challenge.h"
#include "game/objects/nas.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "../../door_kinds.h"

namespace {

// Fills the winner bytes and the podium before each call. It matches no character used here (2, 4,
// 6, 8), no hero index and not the 0 written for "no winner", so a row can tell a byte the rule
// left alone from one it set to 0.
constexpr uint8_t UNTOUCHED = 0xEE;
// It is set in every hero's status beforehand and expected again afterwards, so a rule that
// assigns its result instead of adding it to the status fails.
constexpr uint16_t KEPT_STATUS = HERO_NO_ATTACK; // a bit the rules must never clear
// The result bits as the rows expect them. In a draw without a challenge N goes to all four
// heroes; in a challenge lost without a winner, humans get N and computers L. W and L mark the two
// sides of a round that has a winner.
constexpr uint16_t N = 0x100, W = 0x200, L = 0x400;

using Rule = void (*)(int32_t, int32_t);

// The team set-up of a row: the hero index leading each team, and for each hero the index of its
// partner, -1 for none. A team's total is its leader's score plus that of the leader's partner, so
// membership follows from these links and not from the hero order.
struct Layout {
    int16_t leader_a, leader_b;
    int16_t partner[4];
};
// The leaders are still filled in here, but the rows using this layout pass teams as 0, so each
// hero is judged on its own score.
const Layout SOLO = {0, 2, {-1, -1, -1, -1}};
const Layout AB = {0, 2, {1, 0, 3, 2}};    // team A heroes 0 and 1, team B heroes 2 and 3
// The leaders are in reverse order and the partners two apart, which catches a rule that assumes
// heroes 0 and 1 form a team. With scores 4, 1, 3, 2 team A has 1 + 2 = 3 and team B 4 + 3 = 7, so
// heroes 0 and 2 win.
const Layout CROSS = {1, 0, {2, 3, 0, 1}}; // team A heroes 1 and 3, team B heroes 0 and 2
// Leader 7 and partner 12 lie outside the four heroes. With scores 5, 5, 3, 5 team A counts 0 and
// team B only hero 2's 3, so hero 2 wins alone, the second winner's byte becomes 0 and the other
// three get no bit.
const Layout BAD = {7, 2, {-1, -1, 12, -1}};

// Kept outside the fixture because ChaseAliveFlag is a plain function pointer and its target
// cannot reach a fixture member. prepare refills it for each row.
uint8_t AliveFlags[4];
// Stands in for the keg mode's alive test. The index is not checked, so it must be 0..3.
int32_t alive_flag(int32_t hero) { return AliveFlags[hero]; }

// Saves the globals the rules read or write and puts them back after each test, so prepared
// heroes, flags and camera links do not leak into other tests of the same program. Tests call
// prepare first, then a rule, then compare.
class ChallengeRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Copies raw bytes, with the casts keeping the compiler quiet about memcpy on a class
        // type. The size is that of the saved array, so heroes 0..3 are covered.
        std::memcpy((void *)saved_heroes, (const void *)Heroes, sizeof saved_heroes);
        saved_game = GameInfoState;
        saved_clock = Clock_flags;
        saved_camera_mode = CameraMode;
        saved_panel = PanelCtrl;
        saved_cameras = HeadOfCameras;
        saved_alive = ChaseAliveFlag;
    }
    // Restoring is more than tidiness: the hero records and the camera list point into this
    // fixture's objects, which are destroyed with it. Those pointers must be gone from the globals
    // before that.
    void TearDown() override
    {
        std::memcpy((void *)Heroes, (const void *)saved_heroes, sizeof saved_heroes);
        GameInfoState = saved_game;
        Clock_flags = saved_clock;
        CameraMode = saved_camera_mode;
        PanelCtrl = saved_panel;
        HeadOfCameras = saved_cameras;
        // Takes the hook off alive_flag again, so later tests do not read this file's AliveFlags.
        ChaseAliveFlag = saved_alive;
    }

    // Heroes 0..3 with characters 2, 4, 6, 8, each on the camera list.
    void prepare(uint16_t kind, uint32_t teams, const Layout &layout, const int16_t score[4], const uint8_t cpu[4],
                 const uint8_t alive[4], uint16_t exit_flags)
    {
        // Every field a row checks is reset here, since one test runs all its rows in the same
        // fixture and a previous row's result would otherwise show through.
        GameInfo &g = GameInfoState;
        g.GameKind = kind;
        g.Teams = teams;
        g.TeamLeaderA = layout.leader_a;
        g.TeamLeaderB = layout.leader_b;
        g.ExitFlags = exit_flags;
        g.Winner = g.WinnerPartner = UNTOUCHED;
        std::memset(g.Places, UNTOUCHED, sizeof g.Places);
        // The list must be emptied before the objects are cleared and added again; otherwise the
        // previous row's head would still point at nodes that are being reused.
        HeadOfCameras = nullptr;
        for (int32_t h = 0; h < 4; h++) {
            g.CpuPlayers[h] = cpu[h];
            HeroSlot &hero = Heroes[h];
            // Gives 2, 4, 6, 8: distinct and not 0, so the winner byte names one hero. A winner
            // byte of 6, for example, is hero 2, since 2 * 2 + 2 = 6.
            hero.character = (uint16_t)(2 * h + 2);
            // Both scores start equal, so a rule gets the same answer whichever of the two it
            // reads.
            hero.score = hero.shown_score = score[h];
            hero.partner = layout.partner[h];
            hero.status = KEPT_STATUS;
            // Clears the links left by the previous row before AddCamera puts the object on the
            // list.
            objects[h] = NasObject{};
            hero.object = &objects[h];
            AddCamera(&objects[h]);
            AliveFlags[h] = alive[h];
        }
        // Installed for every row, also those of the other modes; the mallet crystal row relies on
        // this to show that a hero reported dead changes nothing there.
        ChaseAliveFlag = alive_flag;
        Clock_flags = CLOCK_RUNNING;
        // A known start value, 7 in the table. The keg rows with a dead hero expect 1 instead, so
        // a change by the rule is visible.
        CameraMode = CAM_MODE_PATH;
        // Starts with no panel bits, so a big-score bit found afterwards was raised by the call.
        PanelCtrl = 0;
    }

    // Bit h set: hero h's object is no longer on the camera list.
    uint8_t off_camera() const
    {
        // Starts with all four heroes counted as gone and clears the bit of each one met on the
        // list. If only hero 0 is still there, 0xF loses bit 0 and the result is 0xE.
        uint8_t mask = 0xF;
        for (NasObject *o = HeadOfCameras; o; o = o->camera_next)
            for (int32_t h = 0; h < 4; h++)
                if (o == &objects[h])
                    mask = (uint8_t)(mask & ~(1u << h));
        return mask;
    }

    // The list nodes themselves, not copies: AddCamera links these objects and off_camera
    // recognises them by address.
    NasObject objects[4];

private:
    HeroSlot saved_heroes[4];
    GameInfo saved_game;
    uint16_t saved_clock, saved_camera_mode;
    uint32_t saved_panel;
    NasObject *saved_cameras;
    int32_t (*saved_alive)(int32_t);
};

// Each row is a full round: prepare sets it up, the named function judges it once, and everything
// it may touch is compared, including what must stay as it was.
TEST_F(ChallengeRules, EachRuleMarksTheResultWorkedOutByHand)
{
    const struct {
        const char *what;
        // Lets a row choose the mode's entry point, so the same scores can be run through several
        // modes to show where they agree and where the keg's alive check makes them differ.
        Rule call;
        uint16_t kind;
        uint32_t teams;
        Layout layout;
        int16_t score[4];
        // cpu is 1 for a computer player, which decides whether a best score or a 0 counts as a
        // win in a challenge. alive is what the hook reports and matters in the keg's crystal
        // rows.
        uint8_t cpu[4], alive[4];
        // hero is -1 when time is up, otherwise the hero whose frame update makes the call. finish
        // holds the exit bits for a round without a winner: 0x201 comes back as 0x0201, while a
        // win gives 0x0800 even though finish is 1.
        int32_t hero, finish;
        // Not 0 in the two rows whose round is over beforehand; these expect the call to change
        // nothing.
        uint16_t exit_before;
        // after the call
        uint16_t exit_flags;
        // Just the bits the rule adds; the comparison puts KEPT_STATUS in.
        uint16_t status[4];
        // The relic rows and the keg's dead-hero rows keep UNTOUCHED in places, as those results
        // are reached without ranking the heroes.
        uint8_t winner, partner, places[4];
        bool tally;           // Clock_flags gained 0x200
        // In crystal and gem rounds without a winner the computers leave the list: cpu {0, 1, 0,
        // 1} gives bits 1 and 3, which is 0xA. The relic rows expect 0 even when nobody wins.
        uint8_t gone;         // heroes off the camera list, bit per hero
        uint16_t camera_mode; // CAM_MODE_PATH unless the keg's check framed the camera list
        // Expected in the team rows judged on totals at time up, and not in the team relic rows.
        bool big;             // the panel's big team score started
    } cases[] = {
        // No challenge: the rank rule.
        {"no challenge: 5, 9, 9, 2 is a draw", BonkChooseWinner, 0x01, 0, SOLO, {5, 9, 9, 2}, {0, 1, 1, 1},
         {1, 1, 1, 1}, -1, 1, 0, 0x0001, {N, N, N, N}, 0, UNTOUCHED, {1, 2, 0, 3}, false, 0, 7, false},
        {"pogo: the same draw with the loop cheat's finish", PogoWinner_Normal, 0x01, 0, SOLO, {5, 9, 9, 2},
         {0, 0, 0, 0}, {1, 1, 1, 1}, -1, 0x201, 0, 0x0201, {N, N, N, N}, 0, UNTOUCHED, {1, 2, 0, 3}, false, 0, 7,
         false},
        {"keg, no challenge: the same draw", ChaseChooseWinner, 0x00, 0, SOLO, {5, 9, 9, 2}, {0, 1, 1, 1},
         {1, 1, 1, 1}, -1, 1, 0, 0x0001, {N, N, N, N}, 0, UNTOUCHED, {1, 2, 0, 3}, false, 0, 7, false},
        {"no challenge: a human's best score shared is a draw", BonkChooseWinner, 0x00, 0, SOLO, {8, 3, 8, 1},
         {0, 1, 1, 1}, {1, 1, 1, 1}, -1, 1, 0, 0x0001, {N, N, N, N}, 0, UNTOUCHED, {0, 2, 1, 3}, false, 0, 7,
         false},
        {"no challenge: a computer's own best score wins", BonkChooseWinner, 0x00, 0, SOLO, {2, 9, 4, 4},
         {0, 1, 1, 1}, {1, 1, 1, 1}, -1, 1, 0, 0x0800, {L, W, L, L}, 4, UNTOUCHED, {1, 2, 3, 0}, false, 0, 7,
         false},
        {"no challenge: a frame's call judges nothing", BonkChooseWinner, 0x00, 0, SOLO, {2, 9, 4, 4},
         {0, 1, 1, 1}, {1, 1, 1, 1}, 1, 1, 0, 0, {0, 0, 0, 0}, UNTOUCHED, UNTOUCHED,
         {UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED}, false, 0, 7, false},

        // Crystal and gem challenges (the doors' bits): the score rule.
        {"crystal: a computer alone on the best score, no winner", BonkChooseWinner, 0x80, 0, SOLO, {7, 10, 3, 1},
         {0, 1, 1, 1}, {1, 1, 1, 1}, -1, 1, 0, 0x0001, {N, L, L, L}, 0, UNTOUCHED, {1, 0, 2, 3}, false, 0xE, 7,
         false},
        {"keg gem: the same", ChaseChooseWinner, door::GEM, 0, SOLO, {7, 10, 3, 1}, {0, 1, 1, 1}, {1, 1, 1, 1}, -1, 1,
         0, 0x0001, {N, L, L, L}, 0, UNTOUCHED, {1, 0, 2, 3}, false, 0xE, 7, false},
        {"crystal: a human first on its own wins", BonkChooseWinner, 0x80, 0, SOLO, {9, 4, 4, 2}, {0, 1, 1, 1},
         {1, 1, 1, 1}, -1, 1, 0, 0x0800, {W, L, L, L}, 2, UNTOUCHED, {0, 1, 2, 3}, false, 0, 7, false},
        {"crystal: a human's best score shared, no winner", BonkChooseWinner, 0x80, 0, SOLO, {8, 3, 8, 1},
         {0, 1, 1, 1}, {1, 1, 1, 1}, -1, 1, 0, 0x0001, {N, L, L, L}, 0, UNTOUCHED, {0, 2, 1, 3}, false, 0xE, 7,
         false},
        {"crystal: a frame's call judges nothing", BonkChooseWinner, 0x80, 0, SOLO, {9, 4, 4, 2}, {0, 1, 1, 1},
         {1, 1, 1, 1}, 0, 1, 0, 0, {0, 0, 0, 0}, UNTOUCHED, UNTOUCHED, {UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED},
         false, 0, 7, false},

        // Relic challenges, gold and platinum: scores count down to 0.
        {"relic: of two humans on 0 the higher is named, every human wins", BonkChooseWinner, door::RELIC, 0, SOLO,
         {0, 3, 0, 5}, {0, 1, 0, 1}, {1, 1, 1, 1}, 1, 1, 0, 0x0800, {W, L, W, L}, 6, UNTOUCHED,
         {UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED}, true, 0, 7, false},
        {"platinum relic: the same rule", ChaseChooseWinner, door::PLATINUM, 0, SOLO, {0, 3, 0, 5}, {0, 1, 0, 1},
         {1, 1, 1, 1}, 1, 1, 0, 0x0800, {W, L, W, L}, 6, UNTOUCHED, {UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED},
         true, 0, 7, false},
        {"gem: a human on 0 is no relic winner", BonkChooseWinner, door::GEM, 0, SOLO, {0, 3, 0, 5}, {0, 1, 0, 1},
         {1, 1, 1, 1}, 1, 1, 0, 0, {0, 0, 0, 0}, UNTOUCHED, UNTOUCHED, {UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED},
         false, 0, 7, false},
        {"relic: a computer reaching 0 ends the round with no winner", BonkChooseWinner, door::RELIC, 0, SOLO,
         {4, 6, 0, 5}, {0, 1, 1, 1}, {1, 1, 1, 1}, 3, 1, 0, 0x0001, {N, L, L, L}, 0, UNTOUCHED,
         {UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED}, true, 0, 7, false},
        {"relic: human 1 and computer 3 on 0 together, 3 decides", ChaseChooseWinner, door::RELIC, 0, SOLO,
         {5, 0, 4, 0}, {0, 0, 1, 1}, {1, 1, 1, 1}, 2, 1, 0, 0x0001, {N, N, L, L}, 0, UNTOUCHED,
         {UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED}, true, 0, 7, false},
        {"relic: nobody on 0, a frame's call changes nothing", BonkChooseWinner, door::RELIC, 0, SOLO, {5, 3, 4, 2},
         {0, 1, 1, 1}, {1, 1, 1, 1}, 2, 1, 0, 0, {0, 0, 0, 0}, UNTOUCHED, UNTOUCHED,
         {UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED}, false, 0, 7, false},
        {"relic: nobody on 0 at time up, no winner", BonkChooseWinner, door::RELIC, 0, SOLO, {5, 3, 4, 2}, {0, 1, 1, 1},
         {1, 1, 1, 1}, -1, 0x201, 0, 0x0201, {N, L, L, L}, 0, UNTOUCHED, {UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED},
         true, 0, 7, false},

        // The keg mode's alive check in the crystal challenge.
        {"keg crystal: a dead computer ends the round mid-frame", ChaseChooseWinner, 0x80, 0, SOLO, {9, 4, 4, 2},
         {0, 1, 1, 1}, {1, 1, 0, 1}, 3, 1, 0, 0x0001, {N, L, L, L}, 0, UNTOUCHED,
         {UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED}, false, 0xE, 1, false},
        {"keg crystal: a dead human gets no bit", ChaseChooseWinner, 0x80, 0, SOLO, {9, 4, 4, 2}, {0, 0, 1, 1},
         {0, 1, 1, 1}, -1, 1, 0, 0x0001, {0, N, L, L}, 0, UNTOUCHED, {UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED},
         false, 0xC, 1, false},
        {"keg crystal: of two dead the higher decides", ChaseChooseWinner, 0x80, 0, SOLO, {9, 4, 4, 2},
         {0, 0, 1, 1}, {1, 0, 1, 0}, 2, 1, 0, 0x0001, {N, N, L, L}, 0, UNTOUCHED,
         {UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED}, false, 0xC, 1, false},
        {"keg crystal, all alive: the score rule", ChaseChooseWinner, 0x80, 0, SOLO, {9, 4, 4, 2}, {0, 1, 1, 1},
         {1, 1, 1, 1}, -1, 1, 0, 0x0800, {W, L, L, L}, 2, UNTOUCHED, {0, 1, 2, 3}, false, 0, 7, false},
        {"mallet crystal: no alive check", BonkChooseWinner, 0x80, 0, SOLO, {9, 4, 4, 2}, {0, 1, 1, 1},
         {1, 1, 0, 1}, 3, 1, 0, 0, {0, 0, 0, 0}, UNTOUCHED, UNTOUCHED, {UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED},
         false, 0, 7, false},
        {"keg gem: no alive check", ChaseChooseWinner, door::GEM, 0, SOLO, {9, 4, 4, 2}, {0, 1, 1, 1}, {1, 1, 0, 1}, 3,
         1, 0, 0, {0, 0, 0, 0}, UNTOUCHED, UNTOUCHED, {UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED}, false, 0, 7,
         false},

        // Team play.
        {"teams score: A ahead under a computer leader, B wins", BonkChooseWinner, 0x80, 1, AB, {5, 4, 3, 2},
         {1, 0, 0, 1}, {1, 1, 1, 1}, -1, 1, 0, 0x0800, {L, L, W, W}, 6, 8, {0, 1, 2, 3}, false, 0, 7, true},
        {"teams score: A ahead under a human leader wins", BonkChooseWinner, 0x80, 1, AB, {5, 4, 3, 2},
         {0, 1, 1, 1}, {1, 1, 1, 1}, -1, 1, 0, 0x0800, {W, W, L, L}, 2, 4, {0, 1, 2, 3}, false, 0, 7, true},
        {"teams gem: B ahead, no winner", BonkChooseWinner, door::GEM, 1, AB, {1, 2, 5, 0}, {0, 1, 0, 1}, {1, 1, 1, 1},
         -1, 1, 0, 0x0001, {N, L, N, L}, 0, UNTOUCHED, {2, 1, 0, 3}, false, 0xA, 7, true},
        {"teams score: level totals, no winner", BonkChooseWinner, 0x80, 1, AB, {3, 3, 4, 2}, {0, 1, 1, 1},
         {1, 1, 1, 1}, -1, 1, 0, 0x0001, {N, L, L, L}, 0, UNTOUCHED, {2, 0, 1, 3}, false, 0xE, 7, true},
        {"teams rank: B ahead wins, computers or not", BonkChooseWinner, 0x00, 1, AB, {1, 2, 5, 0}, {0, 1, 1, 1},
         {1, 1, 1, 1}, -1, 1, 0, 0x0800, {L, L, W, W}, 6, 8, {2, 1, 0, 3}, false, 0, 7, true},
        {"teams rank: level totals draw", BonkChooseWinner, 0x00, 1, AB, {3, 3, 4, 2}, {0, 1, 1, 1}, {1, 1, 1, 1},
         -1, 1, 0, 0x0001, {N, N, N, N}, 0, UNTOUCHED, {2, 0, 1, 3}, false, 0, 7, true},
        {"teams rank: each team is its leader and the leader's partner", BonkChooseWinner, 0x00, 1, CROSS,
         {4, 1, 3, 2}, {0, 0, 1, 1}, {1, 1, 1, 1}, -1, 1, 0, 0x0800, {W, L, W, L}, 2, 6, {0, 2, 3, 1}, false, 0, 7,
         true},
        {"teams relic: A's total 0 under a human leader, every human wins", BonkChooseWinner, door::RELIC, 1, AB,
         {0, 0, 2, 3}, {0, 1, 0, 1}, {1, 1, 1, 1}, 3, 1, 0, 0x0800, {W, L, W, L}, 2, UNTOUCHED,
         {UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED}, true, 0, 7, false},
        {"teams relic: B's total 0 under a computer leader, no winner", BonkChooseWinner, door::RELIC, 1, AB,
         {2, 1, 0, 0}, {0, 0, 1, 1}, {1, 1, 1, 1}, 1, 1, 0, 0x0001, {N, N, L, L}, 0, UNTOUCHED,
         {UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED}, true, 0, 7, false},
        {"teams relic: both totals 0, A's computer leader decides over B's human, no winner", BonkChooseWinner,
         door::RELIC, 1, AB, {0, 0, 0, 0}, {1, 0, 0, 1}, {1, 1, 1, 1}, 2, 1, 0, 0x0001, {L, N, N, L}, 0, UNTOUCHED,
         {UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED}, true, 0, 7, false},
        {"teams relic: a hero on 0 beside a team-mate above is no candidate", BonkChooseWinner, door::RELIC, 1, AB,
         {3, 0, 1, 0}, {0, 1, 1, 1}, {1, 1, 1, 1}, 2, 1, 0, 0, {0, 0, 0, 0}, UNTOUCHED, UNTOUCHED,
         {UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED}, false, 0, 7, false},
        {"teams: indexes outside 0..3 count nothing and get no bit", BonkChooseWinner, 0x00, 1, BAD, {5, 5, 3, 5},
         {0, 1, 1, 1}, {1, 1, 1, 1}, -1, 1, 0, 0x0800, {0, 0, W, 0}, 6, 0, {0, 1, 3, 2}, false, 0, 7, true},

        // A round already decided or finished is never judged again; several challenge bits take the
        // first of crystal, relic, gem.
        {"decided already", BonkChooseWinner, 0x00, 0, SOLO, {9, 4, 4, 2}, {0, 1, 1, 1}, {1, 1, 1, 1}, -1, 1,
         0x0800, 0x0800, {0, 0, 0, 0}, UNTOUCHED, UNTOUCHED, {UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED}, false, 0,
         7, false},
        {"finished already, before the keg's alive check", ChaseChooseWinner, 0x80, 0, SOLO, {9, 4, 4, 2},
         {0, 1, 1, 1}, {0, 1, 1, 1}, 3, 1, 0x0001, 0x0001, {0, 0, 0, 0}, UNTOUCHED, UNTOUCHED,
         {UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED}, false, 0, 7, false},
        {"kind 0xE0 takes the crystal rule", BonkChooseWinner, 0xE0, 0, SOLO, {7, 10, 3, 1}, {0, 1, 1, 1},
         {1, 1, 1, 1}, -1, 1, 0, 0x0001, {N, L, L, L}, 0, UNTOUCHED, {1, 0, 2, 3}, false, 0xE, 7, false},
        {"kind 0x60 takes the relic rule, not the gem rule", BonkChooseWinner, 0x60, 0, SOLO, {4, 6, 0, 5},
         {0, 1, 1, 1}, {1, 1, 1, 1}, 3, 1, 0, 0x0001, {N, L, L, L}, 0, UNTOUCHED,
         {UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED}, true, 0, 7, false},
    };
    // The checks below are EXPECTs carrying the row's text, so one wrong row is named and the
    // remaining rows still run.
    for (const auto &c : cases) {
        prepare(c.kind, c.teams, c.layout, c.score, c.cpu, c.alive, c.exit_before);
        c.call(c.hero, c.finish);
        const GameInfo &g = GameInfoState;
        EXPECT_EQ(g.ExitFlags, c.exit_flags) << c.what << ": exit flags";
        for (int32_t h = 0; h < 4; h++)
            EXPECT_EQ(Heroes[h].status, KEPT_STATUS | c.status[h]) << c.what << ": hero " << h << "'s status";
        EXPECT_EQ(g.Winner, c.winner) << c.what << ": winner's character";
        EXPECT_EQ(g.WinnerPartner, c.partner) << c.what << ": second winner's character";
        for (int32_t p = 0; p < 4; p++)
            EXPECT_EQ(g.Places[p], c.places[p]) << c.what << ": podium place " << p;
        // Compares the whole word, so a rule that drops the running bit or raises any other flag
        // fails too.
        EXPECT_EQ(Clock_flags, CLOCK_RUNNING | (c.tally ? CLOCK_TALLY : 0)) << c.what << ": clock flags";
        EXPECT_EQ(off_camera(), c.gone) << c.what << ": heroes off the camera list";
        EXPECT_EQ(CameraMode, c.camera_mode) << c.what << ": camera mode";
        // Tests one bit; the rule is free to change the rest of PanelCtrl.
        EXPECT_EQ((PanelCtrl & PANEL_BIG_SCORES) != 0, c.big) << c.what << ": big team score";
        for (int32_t h = 0; h < 4; h++)
            EXPECT_EQ(Heroes[h].score, c.score[h]) << c.what << ": scores are never changed";
    }
}

// Pins down the choice every rule call depends on: bit 0x80 is taken before 0x20, and 0x20 before
// 0x40. Thus 0x60 gives 0x20. Bits above the low byte are ignored, so 0x141 gives 0x40 and 0xFF1F,
// whose low byte has none of the three, gives 0.
TEST_F(ChallengeRules, TheChallengeIsTheFirstOfCrystalRelicGemInTheLowByte)
{
    const struct {
        // The door constants stand beside raw numbers, so the rows also tie the doors' bits to the
        // challenges; gold and platinum relics both map to the relic rule.
        uint16_t kind, want;
    } cases[] = {
        {0x00, 0},
        {0x01, 0},
        {0x04, 0},
        {door::TROPHY, 0},
        {door::GEM, CHALLENGE_GEM},
        {door::CRYSTAL, CHALLENGE_CRYSTAL},
        {door::RELIC, CHALLENGE_RELIC},
        {door::PLATINUM, CHALLENGE_RELIC},
        {0x80, 0x80},
        {0x20, 0x20},
        {0x40, 0x40},
        {0xE0, 0x80},
        {0x60, 0x20},
        {0xC0, 0x80},
        {0xA0, 0x80},
        {0x28, 0x20},
        {0x100, 0},
        {0x141, 0x40},
        {0x1E2, 0x80},
        {0xFF1F, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ChallengeOf(c.kind), c.want) << "kind 0x" << std::hex << c.kind;
}

// The hero update's call in a frame, then the round clock's with -1: the result stands.
TEST_F(ChallengeRules, AResultIsMarkedOnceInAFrame)
{
    const int16_t score[4] = {5, 0, 4, 2};
    const uint8_t cpu[4] = {0, 0, 1, 1}, alive[4] = {1, 1, 1, 1};
    // Hero 1 is a human already on 0, while heroes 2 and 3 are computers still above it.
    prepare(door::RELIC, 0, SOLO, score, cpu, alive, 0);
    BonkChooseWinner(1, 1);
    // An ASSERT, because the comparisons further down mean nothing unless the first call has
    // decided the round.
    ASSERT_EQ(GameInfoState.ExitFlags, 0x0800) << "human hero 1 on 0 wins the relic challenge";
    // Snapshots taken between the two calls; the second call is measured against them and not
    // against fixed values.
    HeroSlot after[4];
    std::memcpy((void *)after, (const void *)Heroes, sizeof after);
    const GameInfo decided = GameInfoState;
    // Makes a second judgement come out differently: with human 1 and computer 3 both on 0 the
    // higher index decides, which would mean no winner. An unchanged result therefore proves that
    // the round was not judged again.
    Heroes[3].score = 0; // a computer on 0 too by the clock's call
    BonkChooseWinner(-1, 1);
    EXPECT_EQ(GameInfoState.ExitFlags, 0x0800);
    EXPECT_EQ(GameInfoState.Winner, decided.Winner);
    for (int32_t h = 0; h < 4; h++)
        EXPECT_EQ(Heroes[h].status, after[h].status) << "hero " << h;
}

} // namespace
