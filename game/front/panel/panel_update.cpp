// The panel's per-step refresh from the hero records: the bars, the counters' tally, the big
// team score and the tank weapon icons; then the heroes-out arming and the round result.
#include "game/front/panel/panel.h"

#include <initializer_list>


#include "game/hero/hero.h"
#include "game/hero/herolevels.h"
#include "game/level/retry.h"
#include "game/shell/gameinfo.h"
#include "game/shell/shell.h"
#include "game/text/screenitems.h"

int32_t panel_health_units(int32_t level, int32_t health)
{
    if (health < 0)
        health = 0;
    int32_t v;
    const uint32_t rules = hero_level_rules(level);
    if (rules & HERO_LEVEL_HEALTH_THIRDS)
        v = health / 3;
    else if (rules & HERO_LEVEL_HEALTH_EIGHTHS)
        v = health / 8;
    else
        v = health * 31 / 20;
    return v > 31 ? 31 : v;
}

// A bar of v units (w pixels a unit, full at `full`): the fill from the left edge, the back
// from the fill's end.
static void set_bar(int32_t i, int32_t v, int32_t w, int32_t full)
{
    SubObject *fill = &IconParts[i][3], *back = &IconParts[i][4];
    const int32_t x = panel_bar_corner_x(fill, 0) + w * v;
    panel_bar_edge(fill, x, 1);
    panel_bar_edge(back, x, 0);
    fill->flags = v ? fill->flags | SUB_VISIBLE : fill->flags & ~SUB_VISIBLE;
    back->flags = v < full ? back->flags | SUB_VISIBLE : back->flags & ~SUB_VISIBLE;
}

static int32_t has_bar(int32_t i)
{
    return IconParts[i][3].draw == draw_nas_model_flags;
}

void UpdateHealthIcons()
{
    const int32_t level = GameInfoState.LevelNumber;
    for (int32_t i = 0; i < 4; i++) {
        // A bar laid with a null counter stays empty; an icon without a bar has nothing here,
        // whatever its pointer: the bar's quad lies over a model piece's model and frame.
        if (!has_bar(i))
            continue;
        IconParts[i][2].frame = (uint16_t)(PanelHeartFrame + ((GameFrameCount / 2) + 4 * i) % 14);
        const int32_t v = pHeroHealth[i] ? panel_health_units(level, *pHeroHealth[i]) : 0;
        set_bar(i, v, 2, 31);
    }
}

// The ice-push meter and the race boost live in those modes' hero extensions, which come with
// the modes; until then every hero reads 0, as a hero without the extension does.
static int32_t hero_power(int32_t, int32_t)
{
    return 0;
}

void UpdatePowerIcons()
{
    const int32_t level = GameInfoState.LevelNumber;
    for (int32_t i = 0; i < 4; i++) {
        if (Heroes[i].character == HERO_NOT_PLAYED_CHARACTER || !has_bar(i))
            continue;
        int32_t v = (hero_level_rules(level) & HERO_LEVEL_POWER_BAR) ? hero_power(i, level) : 0;
        if (v > 63)
            v = 63;
        if (v < 0)
            v = 0;
        set_bar(i, v, 1, 63);
    }
}

void UpdateScoreIcons()
{
    const int32_t tally = (GameFrameCount % 4) == 0 || (Clock_flags & CLOCK_TALLY);
    for (int32_t i = 0; i < 4; i++) {
        HeroSlot &h = Heroes[i];
        h.score = h.score < 0 ? 0 : h.score > 999 ? 999 : h.score;
        if (!(PanelCtrl & PANEL_BIG_SCORES) && tally && h.shown_score != h.score)
            h.shown_score += h.shown_score < h.score ? 1 : -1;
        int32_t value = h.shown_score;
        if ((PanelCtrl & PANEL_TEAM_SUM) && h.partner >= 0 && h.partner < 4)
            value += Heroes[h.partner].shown_score;
        Score[i].value = (uint16_t)value;
        PanelScore &drawn = PanelScores[i];
        const EngineRecord *icon = Icon[i];
        drawn.x = (int16_t)((icon ? icon->position.x : 0) + Score[i].x);
        drawn.y = (int16_t)((icon ? icon->position.y : 0) + Score[i].y);
        drawn.flags = Score[i].shown ? 0x8000 : 0;
        drawn.value = Score[i].value;
    }
}

// One team's big total toward its leader's and partner's scores; the heroes' shown scores
// keep the part not yet counted.
static void team_total(int32_t leader, uint16_t *total)
{
    if (leader < 0 || leader > 3)
        return;
    const uint8_t p = GameInfoState.LevelPartners[leader];
    HeroSlot &l = Heroes[leader];
    HeroSlot *partner = p < 4 && p != leader ? &Heroes[p] : nullptr;
    const int32_t target = l.score + (partner ? partner->score : 0);
    if (*total < target) {
        const int32_t gap = target - *total;
        *total = (uint16_t)(*total + (gap >= 121 ? 5 : gap >= 91 ? 4 : gap >= 61 ? 3 : gap > 30 ? 2 : 1));
    }
    if (*total >= target) {
        l.shown_score = 0;
        if (partner)
            partner->shown_score = 0;
    } else if (!partner) {
        l.shown_score = (int16_t)(l.score - *total);
    } else if (l.score < *total) {
        l.shown_score = 0;
        partner->shown_score = (int16_t)(target - *total);
    } else {
        l.shown_score = (int16_t)(l.score - *total);
        partner->shown_score = partner->score;
    }
}

static void three_digits(char *text, uint32_t n)
{
    text[0] = (char)('0' + n / 100 % 10);
    text[1] = (char)('0' + n / 10 % 10);
    text[2] = (char)('0' + n % 10);
}

void UpdateBigScore()
{
    int32_t target = 4096;
    if (CupMode != 0) {
        for (EngineRecord *e : {&BigScore1, &BigScore2})
            if (e->position.y >= 91)
                e->position.y -= 8;
        for (ScoreRecord &s : Score)
            if (s.y >= -255)
                s.y -= 8;
        target = 2560;
    }
    if (BigScore_scale < target)
        BigScore_scale = (uint16_t)(BigScore_scale + 256 > target ? target : BigScore_scale + 256);
    else if (BigScore_scale > target)
        BigScore_scale = (uint16_t)(BigScore_scale - 256 < target ? target : BigScore_scale - 256);
    for (EngineRecord *e : {&BigScore1, &BigScore2}) {
        e->rs.scale = {BigScore_scale, BigScore_scale, BigScore_scale};
        e->rs.dirty = 1;
    }
    team_total(GameInfoState.TeamLeaderA, &BigScore_teamA);
    team_total(GameInfoState.TeamLeaderB, &BigScore_teamB);
    three_digits(left_score, BigScore_teamA);
    three_digits(right_score, BigScore_teamB);
}

static int32_t weapon_value(const int16_t *p)
{
    return p ? *p : 0;
}

void UpdateTankWeaponIcons()
{
    for (int32_t i = 0; i < 4; i++) {
        if (Heroes[i].character == HERO_NOT_PLAYED_CHARACTER)
            continue;
        SubObject *a = &IconParts[i][5], *b = &IconParts[i][6];
        const int32_t kind = weapon_value(PanelWeapons[i][0]);
        const int32_t level = weapon_value(PanelWeapons[i][1]);
        const int32_t second = weapon_value(PanelWeapons[i][2]);
        int32_t frame = 0;
        if (kind == 2)
            frame = level == 2 ? 0x302F : level == 1 ? 0x3030 : level == 0 ? 0 : 0x302E;
        else if (kind == 3)
            frame = level == 2 ? 0x302D : level == 1 ? 0x3029 : 0x302C;
        if (frame) {
            a->frame = (uint16_t)frame;
            a->flags |= SUB_VISIBLE;
        } else {
            a->flags &= ~SUB_VISIBLE;
        }
        frame = second == 2 ? 0x302A : second == 1 ? 0x302B : second == 0 ? 0 : 0x3028;
        if (frame) {
            b->frame = (uint16_t)frame;
            b->flags |= SUB_VISIBLE;
        } else {
            b->flags &= ~SUB_VISIBLE;
        }
    }
}

void UpdatePanel()
{
    // The level framework's tests see the order of a step through this.
    call_trace("UpdatePanel");
    if (PanelCtrl & PANEL_HEALTH)
        UpdateHealthIcons();
    if (PanelCtrl & PANEL_POWER)
        UpdatePowerIcons();
    if (PanelCtrl & PANEL_SCORES)
        UpdateScoreIcons();
    if (PanelCtrl & PANEL_BIG_SCORES)
        UpdateBigScore();
    CheckHeroesAllOut();
    if (PanelCtrl & PANEL_TANK)
        UpdateTankWeaponIcons();
    Cups_Update();
}
