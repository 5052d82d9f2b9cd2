// The in-level panel's records and their set-up: which pieces a level shows, where they sit,
// and the operations the modes call to switch pieces on. The per-step refresh is in
// panel_update.cpp.
#include "game/front/panel/panel.h"

#include <cstring>

#include "game/core/ovlsection.h"
#include "game/level/enginepool.h"
#include "game/front/pause/pause.h"
#include "game/hero/hero.h"
#include "game/level/levelexit.h"
#include "game/load/dbase.h"
#include "game/objects/nas.h"
#include "game/shell/gameinfo.h"
#include "game/shell/shell.h"
#include "platform/data/card.h"
#include "render/layer/draw.h"
#include "game/text/screenitems.h"
#include "render/layer/subpool.h"

// Builds the panel's records in fixed storage for the HUD to draw. Init_Panel blanks them for a
// newly loaded level, Setup_panel then picks pieces by level number, and the Init operations fill
// the records and mostly set a bit in PanelCtrl. The icon groups must be laid before the bars and
// weapon icons, since laying them resets the pieces those use. The HUD reaches the engines through
// pointers such as PanelIcons, which Init_Panel sets to null.
OVL_GAME uint32_t PanelCtrl;
// Entries 0 to 3 are the icon groups, 4 is the countdown, and 5 and 6 are the pair laid by
// InitBossHealthBar.
OVL_GAME EngineRecord PanelTab[PANEL_ENGINES];
// Piece 0 is the icon, 1 a second picture hidden at first, 2 the heart or power picture, 3 and 4
// the bar's fill and back, 5 and 6 the weapon icons.
OVL_GAME SubObject IconParts[4][ICON_PARTS];
OVL_GAME EngineRecord *Icon[4];
OVL_GAME int16_t PanelHeroOrder[4];
OVL_GAME ScoreRecord Score[4];
OVL_GAME int16_t *pHeroHealth[4];
OVL_GAME int16_t *PanelWeapons[4][3];
OVL_GAME EngineRecord BigScore1, BigScore2;
OVL_GAME SubObject BigScoreParts1, BigScoreParts2;
OVL_GAME static char LeftScoreText[4] = "123";
OVL_GAME static char RightScoreText[4] = "456";
OVL_GAME char *left_score = LeftScoreText;
OVL_GAME char *right_score = RightScoreText;
OVL_GAME uint16_t BigScore_teamA, BigScore_teamB, BigScore_scale;
OVL_GAME EngineRecord *countdown_eng;
OVL_GAME SubObject counter_sub;
OVL_GAME int32_t HeroesOutTimer;
OVL_GAME int32_t CompletionShown;
OVL_GAME SubObject PauseVolSubA, PauseVolSubB;

OVL_GAME PanelNumber PanelClock;
OVL_GAME PanelNumber PanelCounter;
OVL_GAME PanelScore PanelScores[4];
OVL_GAME EngineRecord *PanelCountdown;
OVL_GAME EngineRecord *PanelBigScores[2];
OVL_GAME EngineRecord *PanelIcons[4];

struct PanelXY {
    int16_t x, y;
};
static const PanelXY IconPos4[4] = {{40, 24}, {160, 24}, {400, 24}, {520, 24}};
static const PanelXY IconPos2[4] = {{100, 24}, {460, 24}, {-600, 0}, {600, 0}};
static const PanelXY IconPos[4] = {{100, 24}, {460, 24}, {400, 24}, {520, 24}};
static const PanelXY ScoreIcon1Pos = {38, 50};
static const PanelXY ScoreIcon2Pos = {38, 70};
static const PanelXY ScoreIcon3Pos = {52, 50};
static const PanelXY HealthIconPos = {-8, 69};
static const PanelXY PanelIconOffset = {-2, -4};
// The completion digits' x offsets by digits shown: the percent sign first.
static const int16_t CompletionDigitSrc[4][4] = {{0, 0, 0, 0}, {11, -22, 0, 0}, {30, -11, -44, 0}, {40, 7, -26, -59}};

constexpr uint32_t PanelOn = ENG_SCREEN | ENG_VISIBLE;      // 0x10008000
constexpr uint32_t PieceOn = SUB_SCREEN | SUB_VISIBLE;      // 0x10008000
constexpr uint32_t BarFlags = SUB_SCREEN | SUB_FIXED_DEPTH; // 0x12000000, hidden
// Colours hold red in the low byte, as MakeSubBar takes them apart: 0x3FFF7F is red 127, green
// 255, blue 63.
constexpr uint32_t BarFill = 0x3FFF7F, BarFillBottom = 0x0F4F2F, BarBack = 0x0000BF;

static int32_t hero_present(int32_t i)
{
    return Heroes[i].character != HERO_NOT_PLAYED_CHARACTER;
}

static void set_scale(RotScale *rs, int32_t scale)
{
    rs->scale_on = 1;
    rs->scale = {scale, scale, scale};
    rs->dirty = 1;
}

// A shaded quad's bytes lie in the piece from its model field on, as the drawing layer reads
// them (game/text/screenitems.cpp): the first word there, the rest after the pointer's width.
static void put_quad(SubObject *sub, const ShadedQuad &quad)
{
    // The quad's first word shares the model pointer's place, so a piece holds either a bar or a
    // model, and a bar's model field must not be followed as a pointer.
    uint8_t *base = (uint8_t *)sub + offsetof(SubObject, model);
    std::memcpy(base, &quad, 4);
    std::memcpy(base + sizeof(void *), (const uint8_t *)&quad + 4, sizeof quad - 4);
}
static ShadedQuad get_quad(const SubObject *sub)
{
    ShadedQuad quad;
    const uint8_t *base = (const uint8_t *)sub + offsetof(SubObject, model);
    std::memcpy(&quad, base, 4);
    std::memcpy((uint8_t *)&quad + 4, base + sizeof(void *), sizeof quad - 4);
    return quad;
}

void MakeSubBar(SubObject *sub, int32_t x, int32_t y, uint32_t top, uint32_t bottom)
{
    ShadedQuad quad{};
    // Corners run top left, top right, bottom left, bottom right. With x 20 and y 55 the bar spans
    // 20 to 84 across and 55 to 67 down.
    const int32_t xs[4] = {x, x + 64, x, x + 64}, ys[4] = {y, y, y + 12, y + 12};
    for (int32_t c = 0; c < 4; c++) {
        quad.corner[c] = {(int16_t)xs[c], (int16_t)ys[c], 0, 0};
        const uint32_t colour = c < 2 ? top : bottom;
        quad.colour[c] = {(uint8_t)colour, (uint8_t)(colour >> 8), (uint8_t)(colour >> 16), 0};
    }
    // Cleared before put_quad, which writes into the same bytes; the other way round would wipe
    // the quad's first word.
    sub->model = nullptr;
    put_quad(sub, quad);
    sub->draw = draw_nas_model_flags;
    sub->fixed_depth = 8;
    sub->flags = BarFlags;
}

// Moves a bar's right (fill) or left (back) corners to x.
void panel_bar_edge(SubObject *sub, int32_t x, int32_t right)
{
    ShadedQuad quad = get_quad(sub);
    // The right corners are 1 and 3, the left ones 0 and 2. The quad is copied out, changed and
    // written back whole because its bytes lie in two runs.
    for (int32_t c = right ? 1 : 0; c < 4; c += 2)
        quad.corner[c].x = (int16_t)x;
    put_quad(sub, quad);
}
int32_t panel_bar_corner_x(const SubObject *sub, int32_t corner)
{
    return get_quad(sub).corner[corner & 3].x;
}

static void reset_engine(EngineRecord *e)
{
    *e = EngineTemplate;
    e->flags = 0;
}

void InitBossHealthBar()
{
    SubObject *subs[2] = {&PauseVolSubA, &PauseVolSubB};
    for (int32_t i = 0; i < 2; i++) {
        EngineRecord *e = &PanelTab[5 + i];
        subs_init_array(e, 1, subs[i]);
        e->flags |= PanelOn;
        subs[i]->flags |= PieceOn;
        subs[i]->model = &HeroModelBank[PanelModelEntry];
        subs[i]->frame = 0x2022;
        set_scale(&subs[i]->rs, 3584);
    }
}

void Init_Panel()
{
    // The level framework's tests see the order of a step through this.
    call_trace("Init_Panel");
    PanelCtrl = 0;
    for (EngineRecord &e : PanelTab)
        reset_engine(&e);
    for (int32_t i = 0; i < 4; i++) {
        Icon[i] = nullptr;
        PanelIcons[i] = nullptr;
        pHeroHealth[i] = nullptr;
        Score[i] = {};
        PanelScores[i] = {};
        for (int16_t *&w : PanelWeapons[i])
            w = nullptr;
    }
    countdown_eng = nullptr;
    PanelCountdown = nullptr;
    PanelBigScores[0] = PanelBigScores[1] = nullptr;
    PanelClock = {};
    PanelCounter = {};
    // Comes after the loop over PanelTab, which would otherwise reset the two engines laid here.
    InitBossHealthBar();
}

// Lays the first n groups with only piece 0 visible. Pieces 2 and up go back to hidden models, so
// a bar laid earlier is lost and has to be laid again after this.
static void init_icons(int32_t n, const PanelXY *pos)
{
    for (int32_t i = 0; i < n; i++) {
        EngineRecord *e = &PanelTab[i];
        reset_engine(e);
        subs_init_array(e, ICON_PARTS, IconParts[i]);
        e->flags = PanelOn;
        // With four icons, an order of 0, 2, 1, 3 puts player 1 at x 400 and player 2 at x 160.
        // The mask keeps the index inside the table even for a negative leader number.
        const PanelXY at = pos[PanelHeroOrder[i] & 3];
        e->position = {at.x, at.y, 0};
        SubObject *parts = IconParts[i];
        const uint16_t character = Heroes[i].character;
        parts[0].flags = PieceOn;
        parts[0].model = &HeroModelBank[PanelModelEntry];
        parts[0].frame = character == HERO_NOT_PLAYED_CHARACTER || character >= 16 ? 0 : IconImage[character];
        parts[1].flags = SUB_SCREEN;
        parts[1].model = &HeroModelBank[PanelModelEntry];
        parts[1].frame = 0x3026;
        parts[1].x = PanelIconOffset.x;
        parts[1].y = PanelIconOffset.y;
        for (int32_t p = 2; p < ICON_PARTS; p++) {
            parts[p].flags = SUB_SCREEN;
            parts[p].model = &HeroModelBank[PanelModelEntry];
        }
        // The group is laid again without a bar: a level started again keeps no pointer to the
        // last fight's counter until a bar is laid anew (a boss's bar comes with its mode).
        pHeroHealth[i] = nullptr;
        Icon[i] = e;
        PanelIcons[i] = e;
    }
    PanelCtrl |= PANEL_ICONS;
}

void InitIcons4()
{
    init_icons(4, IconPos4);
}

void InitIcons2()
{
    init_icons(2, IconPos2);
}

static void init_scores(PanelXY at, uint32_t bit)
{
    for (int32_t i = 0; i < 4; i++)
        Score[i] = {0, at.x, at.y, (uint16_t)(hero_present(i) ? 1 : 0)};
    PanelCtrl |= bit;
}

// The 1 in the name picks the position, not the digit count: this sets the two-digit bit just as
// InitScore2Icons does, which places its scores 20 further down.
void InitScore1Icons()
{
    init_scores(ScoreIcon1Pos, PANEL_SCORE2);
}

void InitScore2Icons()
{
    init_scores(ScoreIcon2Pos, PANEL_SCORE2);
}

void InitScore3Icons()
{
    init_scores(ScoreIcon3Pos, PANEL_SCORE3);
}

// Heart (or icon) in item 2, bar fill and back in items 3 and 4.
static void lay_bar(int32_t i, int32_t entry, int32_t frame, int32_t ix, int32_t iy, int32_t bar_x)
{
    SubObject *parts = IconParts[i];
    parts[2].flags = PieceOn;
    parts[2].model = &HeroModelBank[entry];
    parts[2].frame = (uint16_t)frame;
    parts[2].x = ix;
    parts[2].y = iy;
    // Fill and back start over the same 64 units, both hidden. panel_bar_edge can then move the
    // right edge of the one and the left edge of the other to divide the bar between them.
    MakeSubBar(&parts[3], bar_x, 55, BarFill, BarFillBottom);
    MakeSubBar(&parts[4], bar_x, 55, BarBack, BarBack);
}

static void health_bar(int32_t i, int16_t *health, int32_t clear)
{
    // The address is kept, not the value, so the counter must stay alive until init_icons or
    // Init_Panel clears the pointer.
    pHeroHealth[i] = health;
    const int32_t x = HealthIconPos.x, y = HealthIconPos.y;
    if (clear)
        lay_bar(i, 23, PanelHeartFrame, x, y + 16, x + 8);
    else
        lay_bar(i, 23, PanelHeartFrame, x + 16, y + 16, x + 28);
}

void InitHealthIcons()
{
    for (int32_t i = 0; i < 4; i++)
        if (hero_present(i))
            health_bar(i, &Heroes[i].health, 0);
    PanelCtrl |= PANEL_HEALTH;
}

void ClearHealthIcons()
{
    for (int32_t i = 0; i < 4; i++)
        if (hero_present(i))
            health_bar(i, &Heroes[i].health, 1);
    PanelCtrl |= PANEL_HEALTH;
}

void InitBossHealthIcons()
{
    // The boss takes group 3, replacing the bar of a fourth hero if one was laid.
    health_bar(3, &BossState.health, 1);
    PanelCtrl |= PANEL_HEALTH;
}

void InitPowerupIcons(int16_t *a, int16_t *b)
{
    health_bar(2, a, 1);
    health_bar(3, b, 1);
    PanelCtrl |= PANEL_HEALTH;
}

void InitPowerIcons()
{
    for (int32_t i = 0; i < 4; i++) {
        if (!hero_present(i))
            continue;
        // The power bar uses the same pieces as the health bar, so the health pointer is dropped
        // and a group has one or the other.
        pHeroHealth[i] = nullptr;
        lay_bar(i, PanelModelEntry, 0x3021, HealthIconPos.x - 14, HealthIconPos.y - 16, HealthIconPos.x + 16);
    }
    PanelCtrl |= PANEL_POWER;
}

void InitTankWeaponIcons()
{
    for (int32_t i = 0; i < 4; i++) {
        if (!hero_present(i))
            continue;
        // The tank mode's per-hero records fill these when it starts its heroes; until then
        // the icons stay hidden.
        PanelWeapons[i][0] = nullptr;
        PanelWeapons[i][1] = nullptr;
        SubObject *parts = IconParts[i];
        parts[5].flags = SUB_SCREEN;
        parts[5].model = &HeroModelBank[55];
        parts[5].frame = 0x3029;
        parts[5].x = 46;
        parts[5].y = 56;
        parts[6].flags = SUB_SCREEN;
        parts[6].model = &HeroModelBank[55];
        parts[6].frame = 0x302B;
        parts[6].x = 10;
        parts[6].y = 57;
    }
    PanelCtrl |= PANEL_TANK;
}

// One score stands for a team: the leader's moves right by 70, from 38 to 108 in the first layout,
// and the partner's is hidden. The shift is added to the stored x, so this needs freshly laid
// scores and a single call for each laying.
void InitSharedScoreIcons()
{
    const GameInfo &g = GameInfoState;
    if (!g.Teams)
        return;
    const int16_t leaders[2] = {g.TeamLeaderA, g.TeamLeaderB};
    for (int16_t leader : leaders) {
        if (leader < 0 || leader > 3)
            continue;
        Score[leader].shown = 1;
        Score[leader].x += 70;
        const uint8_t partner = g.LevelPartners[leader];
        // A leader listed as his own partner is passed over, or the team's one score would be
        // hidden as well.
        if (partner < 4 && partner != leader)
            Score[partner].shown = 0;
    }
}

void InitCountdown()
{
    countdown_eng = &PanelTab[4];
    reset_engine(countdown_eng);
    countdown_eng->flags = ENG_VISIBLE;
    countdown_eng->position = {0, 0, 0};
    subs_init_array(countdown_eng, 1, &counter_sub);
    counter_sub.model = &HeroModelBank[PanelModelEntry];
    counter_sub.frame = 0x2004;
    // SUB_VISIBLE is left out because put_up in countdown.cpp acts only while the piece is hidden;
    // a visible piece would hold back the next picture.
    counter_sub.flags = SUB_SCREEN | SUB_NO_CULL;
    counter_sub.x = 320;
    counter_sub.y = 180;
    counter_sub.z = 0;
    set_scale(&counter_sub.rs, 2560);
    PanelCountdown = countdown_eng;
}

void StartPanelCountdown()
{
    HeroesOutTimer = 240;
    PanelCtrl |= PANEL_OUT_ARMED;
}

void InitCompletionCounter()
{
    CompletionBcd = 0;
    CompletionShown = 0;
    PanelCounter.x = 312;
    PanelCounter.y = 32;
    PanelCtrl |= PANEL_COUNTER;
}

// Setup_panel clears PANEL_BIG_SCORES, so this has to be called after it. The HUD tests that bit
// before the pointers, which can outlast it.
void InitBigScore()
{
    EngineRecord *engines[2] = {&BigScore1, &BigScore2};
    SubObject *parts[2] = {&BigScoreParts1, &BigScoreParts2};
    const int32_t xs[2] = {130, 480};
    char *texts[2] = {left_score, right_score};
    for (int32_t i = 0; i < 2; i++) {
        EngineRecord *e = engines[i];
        *e = EngineTemplate;
        e->flags = PanelOn;
        e->position = {xs[i], 140, 0};
        e->rs.scale_on = 1;
        subs_init_array(e, 1, parts[i]);
        PlaceFlashSub(parts[i], -48, 0, texts[i], 0);
        parts[i]->flags &= ~SUB_SCREEN; // scales with its engine
        PanelBigScores[i] = e;
    }
    BigScore_scale = 16;
    BigScore_teamA = BigScore_teamB = 0;
    PanelCtrl |= PANEL_BIG_SCORES;
}

void SetPanelHeroIconA(int32_t entry, int32_t frame, int32_t frame2)
{
    if (!(PanelCtrl & PANEL_ICONS) || entry < 0 || entry >= HeroModelCount)
        return;
    IconParts[2][0].model = &HeroModelBank[entry];
    IconParts[2][0].frame = (uint16_t)frame;
    PanelTab[2].position = {IconPos[2].x, IconPos[2].y, 0};
    IconParts[3][0].model = &HeroModelBank[entry];
    IconParts[3][0].frame = (uint16_t)frame2;
    PanelTab[3].position = {IconPos[3].x, IconPos[3].y, 0};
}

// Changes the picture of group 3 alone and moves it to x 460, the second place of a two-icon
// layout. Outside team play group 0 goes to x 100 to match.
void SetPanelHeroIconB(int32_t entry, int32_t frame)
{
    if (!(PanelCtrl & PANEL_ICONS) || entry < 0 || entry >= HeroModelCount)
        return;
    IconParts[3][0].model = &HeroModelBank[entry];
    IconParts[3][0].frame = (uint16_t)frame;
    draw_mark_icon(&IconParts[3][0]);
    PanelTab[3].position = {IconPos[1].x, IconPos[1].y, 0};
    if (!GameInfoState.Teams)
        PanelTab[0].position = {IconPos[0].x, IconPos[0].y, 0};
}

// Each hex digit of CompletionBcd is one decimal digit, units lowest. 0x045 gives 5, 4 and a
// hidden 0; row 2 of the offsets then puts the percent sign at 30, the 5 at -11 and the 4 at -44
// from the counter's x.
void SetupCompletionDigits()
{
    const uint32_t c = CompletionBcd;
    PanelDigit *d = PanelCounter.digits;
    d[0] = {0x3014, 0, 0, 0x8000};
    for (int32_t k = 1; k < 4; k++) {
        const uint32_t digit = c >> (4 * (k - 1)) & 0xF;
        d[k] = {(uint16_t)(0x3009 + (digit < 10 ? digit : 0)), 0, 0, 0x8000};
    }
    int32_t n = 3;
    // Zeros are hidden from the top, and the tens are tested only when the hundreds are 0, so
    // 0x100 keeps all its digits. The units stay in every case, and a count of nothing shows as 0
    // with its sign.
    if (d[3].sprite == 0x3009) {
        d[3].flags = 0;
        n = 2;
        if (d[2].sprite == 0x3009) {
            d[2].flags = 0;
            n = 1;
        }
    }
    for (int32_t k = 0; k <= n; k++)
        d[k].x = CompletionDigitSrc[n][k];
    PanelCounter.flags = 0x8000;
}

int32_t PanelCountCompletion()
{
    return count_completion(&GameInfoState);
}

// Outside team play each player's place is his own number. In teams, leaders 0 and 1 with partners
// 2 and 3 give 0, 2, 1, 3; a partner number of 4 or more is replaced by the leader's own.
static void hero_order()
{
    const GameInfo &g = GameInfoState;
    for (int16_t i = 0; i < 4; i++)
        PanelHeroOrder[i] = i;
    if (!g.Teams)
        return;
    auto partner_of = [&](int16_t leader) -> int16_t {
        const uint8_t p = leader >= 0 && leader < 4 ? g.LevelPartners[leader] : 0xFF;
        return p < 4 ? (int16_t)p : leader;
    };
    PanelHeroOrder[0] = g.TeamLeaderA;
    PanelHeroOrder[1] = partner_of(g.TeamLeaderA);
    PanelHeroOrder[2] = g.TeamLeaderB;
    PanelHeroOrder[3] = partner_of(g.TeamLeaderB);
}

// On a new level Init_Panel must run first: only the bits listed here are cleared, so clock, icon,
// bar and score bits from before stay set. hero_order comes ahead of the icons because init_icons
// reads its result.
void Setup_panel()
{
    hero_order();
    CompletionBcd = 0;
    CompletionShown = 0;
    PanelCounter.x = 312;
    PanelCounter.y = 32;
    PanelCtrl = (PanelCtrl & ~(PANEL_SHOWN | PANEL_COUNTER | PANEL_OUT_LEAVING | PANEL_OUT_ARMED |
                               PANEL_OUT_MESSAGE | PANEL_BIG_SCORES)) |
                PANEL_SHOWN | PANEL_COUNTER;
    const int32_t level = GameInfoState.LevelNumber;
    const int32_t kind = level_mode_kind(level);
    if (kind != MODE_KIND_TITLES && kind != MODE_KIND_HUB) {
        const int32_t two = level == 32;
        if (two)
            InitIcons2();
        else
            InitIcons4();
        // Each test relies on the ones before it, so level <= 8 means 5 to 8 here. Levels 27 to 32
        // are picked out by number: 31 joins 4, 27 to 29 join 10 to 13, and 30 and 32 have their
        // own sets. Later numbers get the countdown alone beside their icons.
        if (level <= 3) {
            InitHealthIcons(), InitCountdown(), StartPanelCountdown();
        } else if (level == 4 || level == 31) {
            InitHealthIcons(), InitCountdown();
        } else if (level <= 8) {
            InitHealthIcons(), InitCountdown(), StartPanelCountdown(), InitTankWeaponIcons();
        } else if (level == 9) {
            InitHealthIcons(), InitCountdown(), InitTankWeaponIcons();
        } else if (level <= 13 || (level >= 27 && level <= 29)) {
            InitScore3Icons(), InitCountdown();
        } else if (level <= 17) {
            InitScore1Icons(), InitCountdown(), StartPanelCountdown();
        } else if (level <= 21) {
            InitPowerIcons(), InitCountdown(), StartPanelCountdown();
        } else if (level == 22) {
            InitPowerIcons(), InitCountdown();
        } else if (level <= 26) {
            InitCountdown(), InitScore2Icons(), InitPowerIcons();
        } else if (level == 30) {
            InitScore3Icons(), InitCountdown(), StartPanelCountdown();
        } else if (level == 32) {
            InitHealthIcons(), InitCountdown();
        } else {
            InitCountdown();
        }
    }
    InitTrophyCups();
    PauseRecSet = nullptr;
    PauseRec = nullptr;
    PauseRecIndex = 0;
}
