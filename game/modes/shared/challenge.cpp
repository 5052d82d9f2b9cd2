// The winner rules of the timed modes and their challenges (see challenge.h for the rules).
//
// What it trusts and what it checks: the game state's team leaders and the heroes' partners
// come from the menus or a save and are hero indexes only by convention, so every index is
// checked to lie in 0..3 before a hero record is read or marked; one outside counts no score
// and gets no bit. Results are only ever ORed in, never cleared.
#include "game/modes/shared/challenge.h"

#include "game/camera/camera.h"
#include "game/front/panel/panel.h"
#include "game/front/panel/panelclock.h"
#include "game/hero/hero.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"

// Picks the winner for the bonk, chase and pogo modes from scores, teams and who is a computer
// player. Bonk and chase go through a dispatcher that stops once the round has ended and otherwise
// calls the rule for the active challenge; pogo calls the ranking rule directly. Score and rank
// rules act only when hero is -1, while the relic rule and chase's alive check can end a round
// sooner. Places must be filled by ChallengePodiumOrder before anything reads the first place.
int32_t (*ChaseAliveFlag)(int32_t hero);

namespace {

// Either bit makes dispatch return at once. EXIT_DECIDED is set where there is a winner; the
// endings without one add the caller's finish bits instead.
constexpr uint16_t EXIT_FINISHED = 0x0001, EXIT_DECIDED = 0x0800;

bool valid(int32_t h) { return h >= 0 && h < 4; }
// Unlike score and mark, this does not check the index, so callers must have a hero in 0..3.
bool computer(int32_t h) { return GameInfoState.CpuPlayers[h] != 0; }
int32_t score(int32_t h) { return valid(h) ? Heroes[h].score : 0; }

void mark(int32_t h, uint16_t bit)
{
    if (valid(h))
        Heroes[h].status |= bit;
}

void off_camera(int32_t h)
{
    if (Heroes[h].object)
        RemoveCamera(Heroes[h].object);
}

// One side's heroes and their summed score. An index of -1 means that hero is missing.
struct Team {
    int32_t leader, partner, total;
};

// The partner is read only through a valid leader, so a bad leader gives an empty team with total
// 0. Leader 0 with 4 points and partner 2 with 3 total 7; if the partner index were 9 it would
// become -1 and the total stay 4.
Team team(int32_t leader)
{
    Team t = {leader, valid(leader) ? Heroes[leader].partner : -1, 0};
    if (!valid(t.leader))
        t.leader = -1;
    if (!valid(t.partner))
        t.partner = -1;
    t.total = score(t.leader) + score(t.partner);
    return t;
}

uint8_t character(int32_t h) { return valid(h) ? (uint8_t)Heroes[h].character : 0; }

// Missing members, held as -1, get no mark and give character 0, so a winning leader without a
// partner leaves WinnerPartner at 0.
void team_wins(const Team &won, const Team &lost)
{
    GameInfoState.ExitFlags |= EXIT_DECIDED;
    mark(won.leader, CHALLENGE_WINNER);
    mark(won.partner, CHALLENGE_WINNER);
    mark(lost.leader, CHALLENGE_LOSER);
    mark(lost.partner, CHALLENGE_LOSER);
    GameInfoState.Winner = character(won.leader);
    GameInfoState.WinnerPartner = character(won.partner);
}

// First (Places [0]) wins alone: the others lose.
void first_wins()
{
    const int32_t first = GameInfoState.Places[0];
    GameInfoState.Winner = character(first);
    GameInfoState.ExitFlags |= EXIT_DECIDED;
    for (int32_t h = 0; h < 4; h++)
        Heroes[h].status |= h == first ? CHALLENGE_WINNER : CHALLENGE_LOSER;
}

// No winner in a challenge: computer heroes lose (and leave the camera list when asked),
// humans are left without a result.
void nobody_wins(int32_t finish, bool leave_camera)
{
    GameInfoState.Winner = 0;
    GameInfoState.ExitFlags |= (uint16_t)finish;
    for (int32_t h = 0; h < 4; h++) {
        if (computer(h)) {
            if (leave_camera)
                off_camera(h);
            Heroes[h].status |= CHALLENGE_LOSER;
        } else {
            Heroes[h].status |= CHALLENGE_NO_RESULT;
        }
    }
}

// Compares only the first two places, which is enough once they are sorted: 5, 5, 2, 1 is a tie,
// 5, 2, 2, 1 is not.
bool single_first_ahead()
{
    const GameInfo &g = GameInfoState;
    return Heroes[g.Places[0]].score != Heroes[g.Places[1]].score;
}

// Shared by the crystal and gem challenges. It ends the round at time-up even when no side
// qualifies.
void score_rule(int32_t hero, int32_t finish)
{
    if (hero != -1)
        return;
    ChallengePodiumOrder();
    const GameInfo &g = GameInfoState;
    if (g.Teams) {
        InitBigScore();
        const Team a = team(g.TeamLeaderA), b = team(g.TeamLeaderB);
        // Only a strict lead of team A gives a team win here; a tie or a lead of team B falls
        // through to nobody_wins.
        if (a.total > b.total) {
            // Team A ahead under a computer leader hands the win to team B.
            if (a.leader >= 0 && computer(a.leader))
                team_wins(b, a);
            else
                team_wins(a, b);
            return;
        }
    } else if (!computer(g.Places[0]) && single_first_ahead()) {
        first_wins();
        return;
    }
    nobody_wins(finish, true);
}

// The rule for rounds without a challenge: computers and humans win alike, and only a tie for the
// lead gives no winner.
void rank_rule(int32_t hero, int32_t finish)
{
    if (hero != -1)
        return;
    ChallengePodiumOrder();
    GameInfo &g = GameInfoState;
    if (g.Teams) {
        InitBigScore();
        const Team a = team(g.TeamLeaderA), b = team(g.TeamLeaderB);
        if (a.total != b.total) {
            if (a.total > b.total)
                team_wins(a, b);
            else
                team_wins(b, a);
            return;
        }
    } else if (single_first_ahead()) {
        first_wins();
        return;
    }
    g.Winner = 0;
    g.ExitFlags |= (uint16_t)finish;
    for (int32_t h = 0; h < 4; h++)
        Heroes[h].status |= CHALLENGE_NO_RESULT;
}

void relic_rule(int32_t hero, int32_t finish)
{
    GameInfo &g = GameInfoState;
    int32_t candidate = -1;
    if (g.Teams) {
        const Team a = team(g.TeamLeaderA), b = team(g.TeamLeaderB);
        // The leader test matters because an empty team also totals 0 and would otherwise count as
        // finished. Team A is looked at first, so it takes the case where both are at 0.
        if (a.leader >= 0 && a.total == 0)
            candidate = a.leader;
        else if (b.leader >= 0 && b.total == 0)
            candidate = b.leader;
    } else {
        // The highest index at 0 becomes the candidate. If heroes 1 and 3 are both there, 3 is
        // taken, and if 3 is a computer nobody wins even though 1 may be human.
        for (int32_t h = 3; h >= 0 && candidate < 0; h--)
            if (Heroes[h].score == 0)
                candidate = h;
    }
    // Before time-up, with no one at 0, the round simply goes on. At time-up the missing candidate
    // leads to nobody_wins.
    if (candidate < 0 && hero != -1)
        return;
    Clock_flags |= CLOCK_TALLY;
    if (candidate < 0 || computer(candidate)) {
        nobody_wins(finish, false);
        return;
    }
    g.Winner = character(candidate);
    g.ExitFlags |= EXIT_DECIDED;
    // Every human wins, whatever team it plays on.
    for (int32_t h = 0; h < 4; h++)
        Heroes[h].status |= computer(h) ? CHALLENGE_LOSER : CHALLENGE_WINNER;
}

// The keg mode's alive check: 1 when a dead hero ended the round.
bool alive_check(int32_t finish)
{
    int32_t dead = -1;
    // Without a ChaseAliveFlag function the loop never runs and no hero counts as dead.
    for (int32_t h = 3; h >= 0 && dead < 0 && ChaseAliveFlag; h--)
        if (ChaseAliveFlag(h) == 0)
            dead = h;
    if (dead < 0)
        return false;
    GameInfoState.Winner = 0;
    GameInfoState.ExitFlags |= (uint16_t)finish;
    // A dead human gets no bit here, which sets it apart from the other humans; a computer loses
    // whether it died or not.
    for (int32_t h = 0; h < 4; h++) {
        if (computer(h)) {
            off_camera(h);
            Heroes[h].status |= CHALLENGE_LOSER;
        } else if (h != dead) {
            Heroes[h].status |= CHALLENGE_NO_RESULT;
        }
    }
    CameraMode = CAM_MODE_FRAME;
    return true;
}

using Rule = void (*)(int32_t hero, int32_t finish);
// One function for each challenge, and none for a round that has no challenge bit.
struct RuleSet {
    Rule crystal, gem, relic, none;
};

void dispatch(const RuleSet &rules, int32_t hero, int32_t finish)
{
    const GameInfo &g = GameInfoState;
    if (g.ExitFlags & (EXIT_DECIDED | EXIT_FINISHED))
        return;
    switch (ChallengeOf(g.GameKind)) {
    case CHALLENGE_CRYSTAL:
        rules.crystal(hero, finish);
        break;
    case CHALLENGE_GEM:
        rules.gem(hero, finish);
        break;
    case CHALLENGE_RELIC:
        rules.relic(hero, finish);
        break;
    default:
        rules.none(hero, finish);
        break;
    }
}

const RuleSet BonkRules = {BonkChooseWinnerScore, BonkChooseWinnerScoreB, BonkChooseWinnerTimed,
                           BonkChooseWinnerRank};
const RuleSet ChaseRules = {ChaseChooseWinnerScore, ChaseChooseWinnerScoreB, ChaseChooseWinnerTimed,
                            ChaseChooseWinnerRank};

} // namespace

// The first match in the order crystal, relic, gem wins, so a kind with both the relic and the gem
// bit runs the relic rule. ChallengeIs tests a single bit and would answer true for either.
uint16_t ChallengeOf(uint16_t kind)
{
    static const uint16_t order[3] = {CHALLENGE_CRYSTAL, CHALLENGE_RELIC, CHALLENGE_GEM};
    for (uint16_t bit : order)
        if (kind & bit)
            return bit;
    return 0;
}

bool ChallengeIs(uint16_t bit) { return (GameInfoState.GameKind & bit) != 0; }

// Picks the best hero not yet placed, four times over. Only a strictly higher score replaces the
// current best, so ties go to the lower index: scores 2, 5, 5, 1 give places 1, 2, 0, 3. Each pass
// still has an unplaced hero, so best is a valid index when it is used.
void ChallengePodiumOrder()
{
    bool placed[4] = {};
    for (int32_t place = 0; place < 4; place++) {
        int32_t best = -1;
        for (int32_t h = 0; h < 4; h++)
            if (!placed[h] && (best < 0 || Heroes[h].score > Heroes[best].score))
                best = h;
        placed[best] = true;
        GameInfoState.Places[place] = (uint8_t)best;
    }
}

void BonkChooseWinner(int32_t hero, int32_t finish) { dispatch(BonkRules, hero, finish); }
void BonkChooseWinnerScore(int32_t hero, int32_t finish) { score_rule(hero, finish); }
void BonkChooseWinnerScoreB(int32_t hero, int32_t finish) { score_rule(hero, finish); }
void BonkChooseWinnerTimed(int32_t hero, int32_t finish) { relic_rule(hero, finish); }
void BonkChooseWinnerRank(int32_t hero, int32_t finish) { rank_rule(hero, finish); }

void ChaseChooseWinner(int32_t hero, int32_t finish) { dispatch(ChaseRules, hero, finish); }
void ChaseChooseWinnerScore(int32_t hero, int32_t finish)
{
    // The alive check runs on each call, not just at time-up, and when it ends the round the score
    // rule is skipped so no second set of results is added.
    if (!alive_check(finish))
        score_rule(hero, finish);
}
void ChaseChooseWinnerScoreB(int32_t hero, int32_t finish) { score_rule(hero, finish); }
void ChaseChooseWinnerTimed(int32_t hero, int32_t finish) { relic_rule(hero, finish); }
void ChaseChooseWinnerRank(int32_t hero, int32_t finish) { rank_rule(hero, finish); }

// Takes no account of challenge bits in GameKind.
void PogoWinner_Normal(int32_t hero, int32_t finish) { rank_rule(hero, finish); }
