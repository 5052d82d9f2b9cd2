// The relic challenge's count-down scores (mode_relic.h).
#include "game/modes/shared/mode_relic.h"

#include "game/front/panel/panel.h"
#include "game/hero/hero.h"
#include "game/shell/gameinfo.h"

namespace {

bool hero_index(int32_t h) { return h >= 0 && h < 4; }

} // namespace

void mode_relic_scores(int16_t computer, int16_t person, int16_t team)
{
    const int32_t teams = GameInfoState.Teams != 0;
    for (int32_t h = 0; h < 4; h++) {
        // The computer test comes first, so a computer hero gets its own start even in team play.
        const int16_t start = GameInfoState.CpuPlayers[h] ? computer : teams ? team : person;
        Heroes[h].score = start;
        Heroes[h].shown_score = start;
    }
    InitSharedScoreIcons();
    if (teams)
        PanelCtrl |= PANEL_TEAM_SUM;
}

void mode_take_points(int32_t hero, int32_t points)
{
    if (!hero_index(hero))
        return;
    HeroSlot &h = Heroes[hero];
    // Outside team play the whole amount comes off here, whatever the score.
    if (!GameInfoState.Teams || h.score >= points) {
        h.score = (int16_t)(h.score - points);
        return;
    }
    // With a score of 3 and 5 points to lose, the hero drops to 0 and the partner loses 2, which
    // may take the partner below 0.
    const int32_t rest = points - h.score;
    h.score = 0;
    const int32_t partner = h.partner;
    if (hero_index(partner) && partner != hero)
        Heroes[partner].score = (int16_t)(Heroes[partner].score - rest);
}
