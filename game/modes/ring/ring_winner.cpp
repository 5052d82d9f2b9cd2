// The ring mode's end of a round: the heroes ranked by score into the podium order and the
// ChooseWinner hook, run every frame with the last hero in play and by the clock at time-up.
#include "game/front/panel/panel.h"
#include "game/hero/hero.h"
#include "game/modes/ring/spin.h"
#include "game/shell/gameinfo.h"

namespace {

// Ends a ring round by marking results in the heroes' status and setting the exit flags and the
// winner's character. SpinChooseWinner tries the crystal knock-out first, then hands a relic round
// to its own rule; the other rounds wait for hero -1, which stands for time-up. Only then are the
// heroes ranked, which fills Places and the two team totals that the team and single results read,
// so the ranking has to come first. Status and exit bits are added with OR, so earlier ones
// survive.
bool challenge(uint16_t bit) { return (GameInfoState.GameKind & bit) != 0; }
bool teams() { return GameInfoState.Teams != 0; }
bool has_result(int32_t h) { return (Heroes[h].status & HERO_RESULT_BITS) != 0; }
int32_t score(int32_t h) { return h >= 0 && h < 4 ? Heroes[h].score : 0; }
// Gives -1 for a missing or invalid partner; score then counts that as 0, so a leader without a
// partner is totalled alone.
int32_t partner_of(int32_t h)
{
    const int32_t p = h >= 0 && h < 4 ? Heroes[h].partner : -1;
    return p >= 0 && p < 4 ? p : -1;
}
// The relic challenge counts down: the lower score is the better.
bool better(int32_t a, int32_t b) { return challenge(KIND_RELIC) ? a < b : a > b; }

// Heroes that already hold a result keep it, which is why relic_rule marks its winners before
// calling this.
void losers_without_result()
{
    for (int32_t h = 0; h < 4; h++)
        if (!has_result(h))
            Heroes[h].status |= HERO_LOSER;
}

void end_without_winner(int32_t finish)
{
    GameInfoState.Winner = 0;
    GameInfoState.ExitFlags |= (uint16_t)finish;
    losers_without_result();
}

// A draw's mark is added to each hero's status, as the race's is: assigning it would wipe an
// out hero's out bit.
void draw(int32_t finish)
{
    GameInfoState.ExitFlags |= (uint16_t)finish;
    for (int32_t h = 0; h < 4; h++)
        Heroes[h].status |= 0x100;
    GameInfoState.Winner = 0;
}

// Winner takes the hero's character, not its index. The exit flags are left to the caller.
void win(int32_t h)
{
    Heroes[h].status |= HERO_WINNER;
    GameInfoState.Winner = (uint8_t)Heroes[h].character;
}

// 1 when the crystal challenge's knock-out ended the round; otherwise the score rule decides
// at time-up as in any round.
int32_t crystal_rule(int32_t finish)
{
    // In teams both hero 0 and hero 1 need a result; one of them being out does not end the round.
    if (!(has_result(0) && (!teams() || has_result(1))))
        return 0;
    end_without_winner(finish);
    return 1;
}

void relic_rule(int32_t hero, int32_t finish)
{
    // Time-up is tested before the scores, so it ends a relic round with no winner whatever they
    // are.
    if (hero == -1) {
        end_without_winner(finish);
        return;
    }
    int32_t candidate = -1;
    if (!teams()) {
        if (score(3) <= 0) {
            end_without_winner(finish);
            return;
        }
        // Counting down from 2 lets the higher index take a tie: with heroes 0 and 2 both at 0 the
        // candidate is 2, and the round ends without a winner.
        for (int32_t h = 2; h >= 0 && candidate < 0; h--)
            if (score(h) <= 0)
                candidate = h;
    } else if (score(GameInfoState.TeamLeaderB) <= 0) {
        candidate = GameInfoState.TeamLeaderB;
    } else if (score(GameInfoState.TeamLeaderA) <= 0) {
        candidate = GameInfoState.TeamLeaderA;
    }
    if (candidate < 0)
        return;
    if (candidate == 0 || (candidate == 1 && teams())) {
        win(candidate);
        if (teams() && partner_of(candidate) >= 0)
            Heroes[partner_of(candidate)].status |= HERO_WINNER;
        GameInfoState.ExitFlags |= (uint16_t)finish;
        losers_without_result();
        return;
    }
    end_without_winner(finish);
}

void team_result(int32_t w, int32_t finish)
{
    InitBigScore();
    const int32_t a = GameInfoState.TeamLeaderA, b = GameInfoState.TeamLeaderB;
    // SpinRankHeroes left team A's total in SpinBestScore and team B's in SpinBestHero, so equal
    // values mean a draw.
    if (SpinBestScore == SpinBestHero) {
        draw(finish);
        return;
    }
    GameInfoState.ExitFlags |= 0x800;
    const int32_t winner = w == a ? a : b, loser = w == a ? b : a;
    const int32_t wp = partner_of(winner), lp = partner_of(loser);
    // When leader A already has a result, only its partner is marked and named as winner. Team B's
    // leader is marked even with a result, and so is its partner.
    if (winner == a && has_result(a)) {
        if (wp >= 0) {
            GameInfoState.Winner = (uint8_t)Heroes[wp].character;
            Heroes[wp].status |= HERO_WINNER;
        }
    } else {
        const bool partner_free = wp >= 0 && !has_result(wp);
        win(winner);
        if (partner_free || (winner != a && wp >= 0)) {
            GameInfoState.WinnerPartner = (uint8_t)Heroes[wp].character;
            Heroes[wp].status |= HERO_WINNER;
        }
    }
    if (loser >= 0 && loser < 4)
        Heroes[loser].status |= HERO_LOSER;
    if (lp >= 0)
        Heroes[lp].status |= HERO_LOSER;
}

} // namespace

// Sorts by swapping neighbours only when the later one is strictly better, so ties keep the lower
// index first: scores 3, 5, 5, 1 give places 1, 2, 0, 3. Returns a hero index, in teams a
// leader's. Equal team totals return leader B, so the return value alone does not show a draw.
int32_t SpinRankHeroes()
{
    uint8_t *p = GameInfoState.Places;
    for (int32_t i = 0; i < 4; i++)
        p[i] = (uint8_t)i;
    for (int32_t pass = 0; pass < 4; pass++)
        for (int32_t i = 0; i < 3; i++)
            if (better(Heroes[p[i + 1]].score, Heroes[p[i]].score)) {
                const uint8_t t = p[i];
                p[i] = p[i + 1];
                p[i + 1] = t;
            }
    if (!teams())
        return p[0];
    const int32_t a = GameInfoState.TeamLeaderA, b = GameInfoState.TeamLeaderB;
    SpinBestScore = score(a) + score(partner_of(a));
    SpinBestHero = score(b) + score(partner_of(b));
    return better(SpinBestScore, SpinBestHero) ? a : b;
}

void SpinChooseWinner(int32_t hero, int32_t finish)
{
    if (spin_round_decided())
        return;
    if (challenge(KIND_CRYSTAL) && crystal_rule(finish))
        return;
    if (challenge(KIND_RELIC)) {
        relic_rule(hero, finish);
        return;
    }
    if (hero != -1)
        return;
    const int32_t w = SpinRankHeroes();
    // The gem and crystal challenges can be won only if the ranking returns hero 0, or hero 1 in
    // teams. This comes before the draw test, so a team tie with hero 2 as leader B ends without a
    // winner, not as a draw.
    if ((challenge(KIND_GEM) || challenge(KIND_CRYSTAL)) && w != 0) {
        if (!(teams() && w == 1)) {
            if (teams())
                InitBigScore();
            end_without_winner(finish);
            return;
        }
    }
    if (teams()) {
        team_result(w, finish);
        return;
    }
    const uint8_t *p = GameInfoState.Places;
    // The order is sorted, so a tie for the lead always shows in the first two places.
    if (Heroes[p[0]].score == Heroes[p[1]].score) {
        draw(finish);
        return;
    }
    GameInfoState.ExitFlags |= 0x800;
    for (int32_t h = 0; h < 4; h++)
        Heroes[h].status |= h == p[0] ? HERO_WINNER : HERO_LOSER;
    GameInfoState.Winner = (uint8_t)Heroes[p[0]].character;
}
