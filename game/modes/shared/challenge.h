// The winner rules of the timed modes (mallet, keg, pogo) and their adventure challenges: who
// won a round, by the game kind's challenge. A rule never moves a hero or plays anything: it
// ORs a result bit into heroes 0..3's status words (0x100 no result, 0x200 winner, 0x400
// loser; nothing is ever cleared), writes Winner / WinnerPartner / Places in GameInfoState and
// raises ExitFlags; the mode's hero actions turn the heroes into winners, losers or idle ones.
//
// Every rule and hook takes (hero, finish): hero is the last hero still in play this frame
// (-1 none, or the round clock's call at time up); finish is what ExitFlags gets when the
// round ends without a winner (1, or 0x201 with the loop-level cheat). A winner outcome adds
// 0x800 (decided) and leaves bit 0 to the winner's victory action.
//
// The challenge of a game kind (its low byte; the bits the hub's doors set, gameinfo.h), tested
// in this order, first match wins:
//   CHALLENGE_CRYSTAL 0x80, CHALLENGE_RELIC 0x20 (the platinum relic 0x28 too), CHALLENGE_GEM
//   0x40; none of them: 0
//   ChallengeOf (kind) -> that challenge bit, or 0
//   ChallengeIs (bit)  -> the game state's kind holds the bit (a mode's own variant tests)
//
// The hooks (the ChooseWinner slot of HeroHooks): return at once when ExitFlags holds 0x800 or
// bit 0, else run the rule of ChallengeOf (GameKind):
//   BonkChooseWinner (hero, finish)   crystal: BonkChooseWinnerScore, gem: ...ScoreB,
//                                     relic: ...Timed, none: ...Rank
//   ChaseChooseWinner (hero, finish)  the same with the Chase rules
//
// The rules (called by the hooks; the dispatch test is theirs, not the rules'):
//   ChallengePodiumOrder ()  Places [0..3] := heroes 0..3 by score, best first, the lower index
//                            first among equal scores
//   BonkChooseWinnerScore, BonkChooseWinnerScoreB, ChaseChooseWinnerScoreB   the score rule:
//        acts only with hero -1. Podium order; team play: team A (leader and partner) strictly
//        ahead of team B decides (a computer leader of A hands the win to team B), else no
//        winner; single play: a human first with a score unshared with second wins, else no
//        winner. No winner: Winner 0, ExitFlags |= finish, computer heroes leave the camera
//        list and get 0x400, humans get 0x100
//   ChaseChooseWinnerScore   the keg mode's alive check on every call (a hero whose alive flag
//        is 0 ends the round with no winner and CameraMode 1), then the score rule
//   BonkChooseWinnerTimed, ChaseChooseWinnerTimed   the relic rule (scores count down), on
//        every call: a candidate on 0 (team play: team A's leader if A's total is 0, else B's if
//        B's is; single play: the highest-numbered hero on 0); a human candidate wins and every
//        human gets 0x200, every computer 0x400; a computer candidate, or no candidate on the
//        call with -1, gives no winner (computers 0x400, humans 0x100, nobody leaves the camera
//        list); Clock_flags |= 0x200 either way. No candidate with hero != -1: nothing
//   BonkChooseWinnerRank, ChaseChooseWinnerRank, PogoWinner_Normal   the rank rule: acts only
//        with hero -1. Podium order; team play: unequal totals decide for the greater, human
//        or not; single play: first wins when its score differs from second's, human or not;
//        otherwise a draw: Winner 0, ExitFlags |= finish, all four get 0x100
//   Team play (GameInfoState.Teams nonzero): each team is its leader (TeamLeaderA / B) and the
//   leader's partner; the score and rank rules start the panel's big team score (InitBigScore).
//   A winning team's leader and partner characters go into Winner and WinnerPartner.
//
//   ChaseAliveFlag           the keg mode's hook: hero 0..3 -> its alive flag (1 from its start,
//                            0 once dead); null (the default) counts every hero alive
//
// Hero indexes read from the game state or a hero's partner outside 0..3 count no score and get
// no bit (a team whose leader is out of range totals 0). Game thread only.
#pragma once
#include <cstdint>

#include "game/shell/gameinfo.h"

enum : uint16_t {
    CHALLENGE_RELIC = KIND_RELIC,
    CHALLENGE_GEM = KIND_GEM,
    CHALLENGE_CRYSTAL = KIND_CRYSTAL,
};

// Result bits of the heroes' status words that the rules add.
enum : uint16_t {
    CHALLENGE_NO_RESULT = 0x0100,
    CHALLENGE_WINNER = 0x0200,
    CHALLENGE_LOSER = 0x0400,
};

uint16_t ChallengeOf(uint16_t kind);
bool ChallengeIs(uint16_t bit);

void ChallengePodiumOrder();

void BonkChooseWinner(int32_t hero, int32_t finish);
void BonkChooseWinnerScore(int32_t hero, int32_t finish);
void BonkChooseWinnerScoreB(int32_t hero, int32_t finish);
void BonkChooseWinnerTimed(int32_t hero, int32_t finish);
void BonkChooseWinnerRank(int32_t hero, int32_t finish);

void ChaseChooseWinner(int32_t hero, int32_t finish);
void ChaseChooseWinnerScore(int32_t hero, int32_t finish);
void ChaseChooseWinnerScoreB(int32_t hero, int32_t finish);
void ChaseChooseWinnerTimed(int32_t hero, int32_t finish);
void ChaseChooseWinnerRank(int32_t hero, int32_t finish);

void PogoWinner_Normal(int32_t hero, int32_t finish);

extern int32_t (*ChaseAliveFlag)(int32_t hero);
