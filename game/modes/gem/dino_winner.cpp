// The gem mode's winner rules, chosen by the adventure challenge: the score rule (gem and
// crystal challenges: the best scorer wins, but only a person), the puffs rule (no challenge:
// the best scorer wins and the others vanish in puffs) and the countdown rule (relic: scores
// fall from 20 for a person and 15 for a computer player; the first person on 0 wins).
//
// A rule only marks results (status bits ORed in, the winner bytes, the exit flags); the
// heroes' actions turn a winner into its winner action. The podium order is the shared one of
// the challenge rules. Team leaders and partners come from the menus or a save: an index
// outside 0..3 counts no score and is given no bit.
#include "game/front/panel/panelclock.h"
#include "game/hero/hero.h"
#include "game/level/levelfx.h"
#include "game/load/dbase.h"
#include "game/modes/gem/dino.h"
#include "game/modes/shared/challenge.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "render/layer/subobject.h"

#include "game/modes/gem/gem_premap.inc"

namespace {

constexpr uint16_t EXIT_FINISHED = 0x0001, EXIT_DECIDED = 0x0800;

bool valid(int32_t h) { return h >= 0 && h < 4; }
bool computer(int32_t h) { return GameInfoState.CpuPlayers[h] != 0; }
int32_t score(int32_t h) { return valid(h) ? Heroes[h].score : 0; }
uint8_t character(int32_t h) { return valid(h) ? (uint8_t)Heroes[h].character : 0; }
bool settled() { return (GameInfoState.ExitFlags & (EXIT_DECIDED | EXIT_FINISHED)) != 0; }

void mark(int32_t h, uint16_t bits)
{
    if (valid(h))
        Heroes[h].status |= bits;
}

void off_camera(int32_t h)
{
    NasObject *o = Heroes[h].object;
    if (o && (HeadOfCameras == o || o->camera_prev))
        RemoveCamera(o);
}

// A hero vanishes in a puff of smoke.
void vanish(int32_t h, uint16_t bits, bool leave_camera)
{
    if (!valid(h))
        return;
    HeroSlot &hero = Heroes[h];
    hero.status |= (uint16_t)(HERO_GONE | bits);
    if (hero.model_part)
        hero.model_part->flags &= ~SUB_VISIBLE;
    if (hero.model_engine)
        SpawnModelFx(DinoVanishEffect, &hero.model_engine->position, &HeroModelBank[DinoPropEntry]);
    if (leave_camera)
        off_camera(h);
}

struct Team {
    int32_t leader, partner, total;
};

Team team(int32_t leader)
{
    Team t = {valid(leader) ? leader : -1, valid(leader) ? Heroes[leader].partner : -1, 0};
    if (!valid(t.partner))
        t.partner = -1;
    t.total = score(t.leader) + score(t.partner);
    return t;
}

void team_wins(const Team &won, const Team &lost)
{
    GameInfoState.ExitFlags |= EXIT_DECIDED;
    mark(won.leader, CHALLENGE_WINNER);
    mark(won.partner, CHALLENGE_WINNER);
    GameInfoState.Winner = character(won.leader);
    GameInfoState.WinnerPartner = character(won.partner);
    mark(lost.leader, CHALLENGE_LOSER);
    mark(lost.partner, CHALLENGE_LOSER);
    vanish(lost.leader, 0, false);
    vanish(lost.partner, 0, false);
}

void first_wins()
{
    const int32_t first = GameInfoState.Places[0];
    GameInfoState.Winner = character(first);
    GameInfoState.ExitFlags |= EXIT_DECIDED;
    for (int32_t h = 0; h < 4; h++) {
        if (h == first)
            Heroes[h].status |= CHALLENGE_WINNER;
        else
            vanish(h, CHALLENGE_LOSER, false);
    }
}

void no_winner(int32_t finish, bool computers_leave)
{
    GameInfoState.Winner = 0;
    for (int32_t h = 0; h < 4; h++) {
        Heroes[h].status |= CHALLENGE_NO_RESULT;
        if (computers_leave && computer(h))
            off_camera(h);
    }
    GameInfoState.ExitFlags |= (uint16_t)finish;
}

// The countdown rule's end: with a person to win (-1: nobody) every person wins or is left
// without a result, and every computer player vanishes.
void countdown_end(int32_t winner, int32_t finish, uint16_t computer_bits)
{
    if (winner >= 0) {
        GameInfoState.Winner = character(winner);
        GameInfoState.ExitFlags |= EXIT_DECIDED;
    } else {
        GameInfoState.Winner = 0;
        GameInfoState.ExitFlags |= (uint16_t)finish;
    }
    Clock_flags |= CLOCK_TALLY;
    for (int32_t h = 0; h < 4; h++) {
        if (computer(h))
            vanish(h, computer_bits, true);
        else
            Heroes[h].status |= winner >= 0 ? CHALLENGE_WINNER : CHALLENGE_NO_RESULT;
    }
}

} // namespace

void DinoChooseWinner(int32_t hero, int32_t finish)
{
    if (settled())
        return;
    const uint16_t kind = GameInfoState.GameKind;
    if (kind & DINO_RELIC)
        DinoChooseWinnerTeam(hero, finish);
    else if (kind & (DINO_GEM_CHALLENGE | DINO_CRYSTAL))
        DinoChooseWinnerScore(hero, finish);
    else
        DinoChooseWinnerPuffs(hero, finish);
}

void DinoChooseWinnerScore(int32_t hero, int32_t finish)
{
    if (hero != -1 || settled())
        return;
    ChallengePodiumOrder();
    if (dino_teams()) {
        const Team a = team(GameInfoState.TeamLeaderA), b = team(GameInfoState.TeamLeaderB);
        // The team ahead wins when a person leads it.
        const Team &ahead = a.total > b.total ? a : b, &behind = a.total > b.total ? b : a;
        if (a.total != b.total && valid(ahead.leader) && !computer(ahead.leader)) {
            team_wins(ahead, behind);
            return;
        }
        no_winner(finish, false);
        return;
    }
    const int32_t first = GameInfoState.Places[0], second = GameInfoState.Places[1];
    if (valid(first) && !computer(first) && score(first) != score(second)) {
        first_wins();
        return;
    }
    no_winner(finish, true);
}

void DinoChooseWinnerPuffs(int32_t hero, int32_t finish)
{
    if (hero != -1 || settled())
        return;
    ChallengePodiumOrder();
    if (dino_teams()) {
        const Team a = team(GameInfoState.TeamLeaderA), b = team(GameInfoState.TeamLeaderB);
        if (a.total != b.total) {
            team_wins(a.total > b.total ? a : b, a.total > b.total ? b : a);
            return;
        }
        no_winner(finish, false);
        return;
    }
    const int32_t first = GameInfoState.Places[0], second = GameInfoState.Places[1];
    if (valid(first) && score(first) != score(second)) {
        first_wins();
        return;
    }
    no_winner(finish, false);
}

void DinoChooseWinnerTeam(int32_t hero, int32_t finish)
{
    if (settled())
        return;
    if (dino_teams()) {
        const Team a = team(GameInfoState.TeamLeaderA), b = team(GameInfoState.TeamLeaderB);
        if (a.leader >= 0 && a.total <= 0) {
            countdown_end(computer(a.leader) ? -1 : a.leader, finish, CHALLENGE_LOSER);
            return;
        }
        if (b.leader >= 0 && b.total <= 0) {
            countdown_end(computer(b.leader) ? -1 : b.leader, finish,
                          computer(b.leader) ? CHALLENGE_LOSER : CHALLENGE_NO_RESULT);
            return;
        }
    } else {
        for (int32_t h = 3; h >= 0; h--)
            if (!(Heroes[h].status & HERO_NOT_PLAYED) && Heroes[h].score <= 0) {
                countdown_end(computer(h) ? -1 : h, finish, CHALLENGE_LOSER);
                return;
            }
    }
    if (hero == -1)
        countdown_end(-1, finish, CHALLENGE_LOSER);
}
