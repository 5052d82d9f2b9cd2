// The pogo mode's winner hook and its challenge rules. The rules only mark results (status
// 0x100 no result, 0x200 winner, 0x400 loser, the winner bytes, the exit flags); the hero
// actions turn the marked heroes into winners, losers and tied heroes.
//   crystal: levels 10 and 12 a human in action 59 holding the crystal ends the round (the
//            highest-numbered such hero; a computer holder ends nothing); levels 11 and 13
//            the score rule
//   gem:     the score rule at time-out (a human first, alone, wins; teams: the leading team
//            when its leader is human)
//   relic:   the first hero (team) to bring its count to 0; a human wins with every human
//   none:    the rank rule (PogoWinner_Normal)
#include "game/camera/camera.h"
#include "game/front/panel/panel.h"
#include "game/front/panel/panelclock.h"
#include "game/hero/hero.h"
#include "game/modes/pogo/pogo.h"
#include "game/modes/shared/challenge.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"

namespace {

bool in_range(int32_t h) { return h >= 0 && h < 4; }
bool human(int32_t h) { return in_range(h) && !GameInfoState.CpuPlayers[h]; }
void mark(int32_t h, uint16_t bit)
{
    if (in_range(h))
        Heroes[h].status |= bit;
}
void off_camera(int32_t h)
{
    if (in_range(h) && Heroes[h].object)
        RemoveCamera(Heroes[h].object);
}

// No winner: computers off the camera list and losers, humans tied.
void no_winner(int32_t finish)
{
    GameInfoState.Winner = 0;
    GameInfoState.ExitFlags |= (uint16_t)finish;
    for (int32_t h = 0; h < 4; h++) {
        if (GameInfoState.CpuPlayers[h]) {
            off_camera(h);
            mark(h, CHALLENGE_LOSER);
        } else {
            mark(h, CHALLENGE_NO_RESULT);
        }
    }
    CameraMode = 1;
}

int32_t score_of(int32_t h) { return in_range(h) ? Heroes[h].score : 0; }
int32_t partner_of(int32_t h) { return in_range(h) ? Heroes[h].partner : -1; }
uint8_t character_of(int32_t h) { return in_range(h) ? (uint8_t)Heroes[h].character : 0; }

} // namespace

void PogoHeroChooseWinner(int32_t hero, int32_t finish)
{
    if (GameInfoState.ExitFlags & 0x801)
        return;
    switch (ChallengeOf(GameInfoState.GameKind)) {
    case CHALLENGE_CRYSTAL:
        PogoWinner_Crystal(hero, finish);
        break;
    case CHALLENGE_GEM:
        PogoWinner_Gem(hero, finish);
        break;
    case CHALLENGE_RELIC:
        PogoWinner_Relic(hero, finish);
        break;
    default:
        PogoWinner_Normal(hero, finish);
        break;
    }
}

void PogoWinner_Crystal(int32_t hero, int32_t finish)
{
    const int32_t level = GameInfoState.LevelNumber;
    if (level < POGO_FIRST_LEVEL || level > POGO_PADLOCK)
        return;
    if (level == POGO_AGOGO || level == POGO_PADLOCK) {
        PogoWinner_CrystalOther(hero, finish);
        return;
    }
    int32_t holder = -1;
    for (int32_t h = 0; h < 4; h++)
        if (Heroes[h].action == POGO_ACT_DAZED && (PogoPlay[h].flags & 1))
            holder = h;
    if (holder < 0) {
        PogoWinner_CrystalOther(hero, finish);
        return;
    }
    if (!human(holder))
        return;
    GameInfoState.Winner = 0;
    GameInfoState.ExitFlags |= (uint16_t)finish;
    for (int32_t h = 0; h < 4; h++) {
        if (GameInfoState.CpuPlayers[h]) {
            off_camera(h);
            mark(h, CHALLENGE_LOSER);
        } else if (h != holder) {
            mark(h, CHALLENGE_NO_RESULT);
        }
    }
    CameraMode = 1;
}

void PogoWinner_CrystalOther(int32_t hero, int32_t finish)
{
    if (hero != -1)
        return;
    ChallengePodiumOrder();
    if (GameInfoState.Teams) {
        InitBigScore();
        CameraMode = 1;
        const int32_t la = GameInfoState.TeamLeaderA, lb = GameInfoState.TeamLeaderB;
        const int32_t pa = partner_of(la), pb = partner_of(lb);
        const int32_t a = score_of(la) + score_of(pa), b = score_of(lb) + score_of(pb);
        const int32_t lead = a > b ? la : lb, lead_partner = a > b ? pa : pb;
        if (a != b && human(lead)) {
            GameInfoState.ExitFlags |= 0x800;
            for (int32_t h = 0; h < 4; h++)
                mark(h, h == lead || h == lead_partner ? CHALLENGE_WINNER : CHALLENGE_LOSER);
            GameInfoState.Winner = character_of(lead);
            GameInfoState.WinnerPartner = character_of(lead_partner);
            return;
        }
        no_winner(finish);
        return;
    }
    const int32_t first = GameInfoState.Places[0], second = GameInfoState.Places[1];
    if (human(first) && score_of(first) != score_of(second)) {
        GameInfoState.Winner = character_of(first);
        GameInfoState.ExitFlags |= 0x800;
        for (int32_t h = 0; h < 4; h++)
            mark(h, h == first ? CHALLENGE_WINNER : CHALLENGE_LOSER);
        return;
    }
    no_winner(finish);
}

void PogoWinner_Gem(int32_t hero, int32_t finish) { PogoWinner_CrystalOther(hero, finish); }

void PogoWinner_Relic(int32_t hero, int32_t finish)
{
    int32_t done = -1;
    if (GameInfoState.Teams) {
        const int32_t la = GameInfoState.TeamLeaderA, lb = GameInfoState.TeamLeaderB;
        if (in_range(la) && score_of(la) + score_of(partner_of(la)) == 0)
            done = la;
        else if (in_range(lb) && score_of(lb) + score_of(partner_of(lb)) == 0)
            done = lb;
    } else {
        for (int32_t h = 0; h < 4; h++)
            if (Heroes[h].score == 0)
                done = h;
    }
    if (done >= 0 && human(done)) {
        GameInfoState.Winner = character_of(done);
        if (GameInfoState.Teams)
            GameInfoState.WinnerPartner = character_of(partner_of(done));
        GameInfoState.ExitFlags |= 0x800;
        Clock_flags |= 0x200;
        for (int32_t h = 0; h < 4; h++) {
            if (GameInfoState.CpuPlayers[h]) {
                off_camera(h);
                mark(h, CHALLENGE_LOSER);
            } else {
                mark(h, CHALLENGE_WINNER);
            }
        }
        if (hero == -1) {
            no_winner(finish);
            Clock_flags |= 0x200;
        }
        return;
    }
    if (done >= 0 || hero == -1) {
        no_winner(finish);
        Clock_flags |= 0x200;
    }
}
