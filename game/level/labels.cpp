// Screen labels.
#include "game/level/labels.h"

#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/level/enginepool.h"
#include "game/shell/gameinfo.h"
#include "game/shell/process.h"
#include "game/shell/shell.h"
#include "render/layer/subobject.h"
#include "render/layer/subpool.h"
#include "render/layer/view.h"
#include "sound/sound.h"

#include "game/level/labels_layout.inc"

// Runs the round-start labels as a small state machine over one engine slot. Starting them writes
// the current heroes and win counts into the layout tables, places one table in the slot and sets
// ScreenCount; each update then poses the engine and its items for the current state, and the
// render step draws them. The items are found by position in the slot's list: 0 is the heading, 1
// is hidden during some pauses, and the ScreenCount spinning labels start at 2.
OVL_GAME ScreenLabelStateRecord ScreenLabelState = {0, -1, 0, 0, 0};
OVL_GAME int32_t ScreenCount;

const uint16_t HeroNameText[9] = {0, 8200, 8199, 8201, 8203, 8204, 8205, 8202, 8221};

constexpr int32_t LABEL_SLOT = 3;

enum : int32_t { LABELS_OFF = -1, LABELS_IN = 0, LABELS_SHOWN = 1, LABELS_OUT = 2, LABELS_DONE = 3 };

static EngineRecord *slot_engine() { return GetEngineSlot(LABEL_SLOT); }

static SubObject *sub_at(int32_t n)
{
    EngineRecord *e = slot_engine();
    SubObject *s = e ? e->first_sub : nullptr;
    for (; s && n > 0; n--)
        s = s->next;
    return s;
}

static uint32_t challenge_bits() { return GameInfoState.GameKind & 0xF0; }

static int16_t name_of(int32_t player)
{
    const uint8_t c = GameInfoState.LevelHeroes[player & 3];
    return (int16_t)(c <= 8 ? HeroNameText[c] : 0);
}

// A player outside 0..3 gets 8206, the same picture as a player with 0 steps.
static int16_t wins_of(int32_t player)
{
    return (int16_t)(8206 + (player >= 0 && player < 4 ? GameInfoState.HandicapSteps[player] : 0));
}

// Must run before PlaceEngineSlot, which builds the items from these rows. In each layout the
// ScreenCount label rows start at row 2, the name rows follow them and the win rows come last:
// with four labels the names start at row 6 and the wins at 10, with two labels the names start at
// row 4.
static void fill_pictures()
{
    for (int32_t p = 0; p < 4; p++) {
        ScreenLabels4P[6 + p].frame = name_of(p);
        ScreenLabels4P[10 + p].frame = wins_of(p);
        ScreenLabelsTeams[4 + p].frame = name_of(p);
    }
    ScreenLabelsTeams[8].frame = wins_of(GameInfoState.TeamLeaderA);
    ScreenLabelsTeams[9].frame = wins_of(GameInfoState.TeamLeaderB);
    for (int32_t p = 0; p < 2; p++) {
        ScreenLabelsPair[3 + p].frame = name_of(p);
        ScreenLabels2P[4 + p].frame = name_of(p);
        ScreenLabels2P[6 + p].frame = wins_of(p);
    }
    ScreenLabelsPair[5].frame = wins_of(0);
    ScreenLabelsOne[3].frame = name_of(0);
    ScreenLabelsOne[4].frame = wins_of(0);
}

static void set_heading(int16_t frame)
{
    ScreenLabels4P[0].frame = frame;
    ScreenLabelsTeams[0].frame = frame;
    ScreenLabelsPair[0].frame = frame;
    ScreenLabelsOne[0].frame = frame;
}

void InitScreenLabels()
{
    ScreenCount = 0;
    fill_pictures();
    const uint32_t g = challenge_bits();
    // This settles the heading only until the first update, when ShowLevelLabel decides again: it
    // shows the heading for 0x80 and 0x40 and hides it for the other kinds.
    int32_t hide_heading = 1;
    if (g == 0x80 || g == 0x40) {
        ScreenLabelsNotice[0].frame = g == 0x80 ? 8222 : 8223;
        PlaceEngineSlot(LABEL_SLOT, ScreenLabelsNotice);
        hide_heading = g == 0x40;
    } else if (g == 0x20) {
        set_heading((GameInfoState.GameKind & 0x08) ? 8224 : 8225);
        PlaceEngineSlot(LABEL_SLOT, GameInfoState.Teams ? ScreenLabelsPair : ScreenLabelsOne);
        ScreenCount = 1;
        hide_heading = 0;
    } else {
        set_heading(8226);
        if (GameInfoState.LevelNumber == 32) {
            PlaceEngineSlot(LABEL_SLOT, ScreenLabels2P);
            ScreenCount = 2;
        } else if (GameInfoState.Teams) {
            PlaceEngineSlot(LABEL_SLOT, ScreenLabelsTeams);
            ScreenCount = 2;
        } else {
            PlaceEngineSlot(LABEL_SLOT, ScreenLabels4P);
            ScreenCount = 4;
        }
    }
    if (hide_heading && sub_at(0))
        sub_at(0)->flags &= ~SUB_VISIBLE;
    if (EngineRecord *e = slot_engine()) {
        e->position.x = 320;
        e->position.y = 280;
        e->flags &= ~0x10000000u;
    }
}

void ScreenLabelsStart()
{
    // A finished run still counts as running, so a second start does nothing until ScreenLabelsOff
    // or ResetScreenLabels clears the flag.
    if (ScreenLabelState.running)
        return;
    ScreenLabelState.running = 1;
    ScreenLabelState.state = LABELS_IN;
    ScreenLabelState.timer = 0;
    InitScreenLabels();
    PlaySfx(413, nullptr, nullptr, 4096, 0x1E00, 0);
}

void ScreenLabelsOff()
{
    // The state is left alone, so labels already placed go on being updated and drawn;
    // ResetScreenLabels is what stops them.
    ScreenLabelState.running = 0;
}

void ResetScreenLabels()
{
    call_trace("ResetScreenLabels");
    ScreenLabelState.running = 0;
    ScreenLabelState.state = LABELS_OFF;
    ScreenLabelState.leave = 0;
    ScreenLabelState.spare = 0;
}

static void scaled(SubObject *s)
{
    s->rs.scale.z = 409;
    s->rs.scale_on = 1;
    s->rs.order = ROT_XYZ;
    s->rs.dirty = 1;
}

void ShowScreenLabels()
{
    SubObject *s = sub_at(2);
    for (int32_t i = 0; s && i < ScreenCount; i++, s = s->next) {
        scaled(s);
        s->flags |= SUB_VISIBLE;
        // A turn is 4096, so four labels stand 819 apart and the spin takes about 102 frames. The
        // cast to 16 bits may wrap without a jump, because 65536 is a whole number of turns.
        s->rs.angles.y = (int16_t)(i * (4096 / (ScreenCount + 1)) + FrameCount * 40);
    }
}

void HideScreenLabels()
{
    SubObject *s = sub_at(2);
    for (int32_t i = 0; s && i < ScreenCount; i++, s = s->next)
        s->flags &= ~SUB_VISIBLE;
}

void BobSub(SubObject *s)
{
    if (!s)
        return;
    // The whole pose comes from FrameCount and nothing accumulates, so the bob carries on smoothly
    // whichever state calls it. The differing masks all just wrap to one turn: 70 * t + 3072 is
    // always even, and the 140 and 100 products are multiples of 4, so no set bit is lost. The x
    // offset swings up to 480 either way and y up to 128.
    const int32_t t = FrameCount;
    const int32_t c1 = (70 * t + 3072) & 0xFFE;
    s->rs.angles.x = (int16_t)(table_cos(c1) >> 4);
    s->rs.angles.y = (int16_t)((table_cos((140 * t + 3072) & 0xFFC) + 2048) >> 5);
    s->rs.angles.z = (int16_t)((table_cos(c1) + table_cos((100 * t + 3072) & 0xFFC)) >> 5);
    s->x = table_cos((75 * t + 3072) & 0xFFF) * 480 / 4096;
    s->y = (table_cos((45 * t + 3072) & 0xFFF) + table_cos((145 * t + 3072) & 0xFFF)) >> 6;
    scaled(s);
}

void anim_item()
{
    SubObject *heading = sub_at(0);
    if (!heading)
        return;
    heading->flags |= SUB_VISIBLE;
    BobSub(heading);
}

void ShowLevelLabel()
{
    const uint32_t g = challenge_bits();
    if (g == 0x80 || g == 0x40)
        anim_item();
    else if (SubObject *heading = sub_at(0))
        heading->flags &= ~SUB_VISIBLE;
}

void UpdateScreenLabels()
{
    call_trace("UpdateScreenLabels");
    EngineRecord *e = slot_engine();
    if (ScreenLabelState.state == LABELS_OFF || !e || !e->first_sub)
        return;
    e->toggle = 0;
    e->flags = 0x10008000;
    e->position = {320, 280, 0};
    ScreenLabelStateRecord &st = ScreenLabelState;
    switch (st.state) {
    case LABELS_IN:
        e->rs.angles.z = (int16_t)lerp_angle(-2048, 0, 20, st.timer);
        e->rs.angles.x = (int16_t)lerp_angle(-1024, 0, 20, st.timer);
        {
            const int32_t s = interp(2048, 6144, 20, st.timer);
            e->rs.scale = {s, s, s};
        }
        e->rs.dirty = 1;
        ShowScreenLabels();
        ShowLevelLabel();
        // The pose above uses timers 0 to 20, so the end values are reached before the state
        // changes.
        if (++st.timer == 21) {
            st.state = LABELS_SHOWN;
            st.timer = 0;
        }
        break;
    case LABELS_SHOWN:
        ShowScreenLabels();
        ShowLevelLabel();
        // The 0x80 and 0x40 challenges never leave this state by themselves, so their notice stays
        // up. A leave request made during the move in is kept and acted on here.
        if (!(GameInfoState.GameKind & 0xC0) && st.leave) {
            st.state = LABELS_OUT;
            st.timer = 0;
            PlaySfx(415, nullptr, nullptr, 4096, 0x1E00, 0);
        }
        break;
    case LABELS_OUT:
        // The labels give way to the heading halfway through the half turn, when the engine is
        // about edge-on and the swap is hardest to see.
        if (st.timer <= 9) {
            ShowScreenLabels();
            ShowLevelLabel();
        } else {
            anim_item();
            HideScreenLabels();
        }
        st.timer++;
        e->rs.angles.y = (int16_t)lerp_angle(0, 2048, 20, st.timer);
        e->rs.dirty = 1;
        if (st.timer == 20)
            st.state = LABELS_DONE;
        break;
    default:
        anim_item();
        HideScreenLabels();
        break;
    }
}

void RenderScreenLabels()
{
    call_trace("RenderScreenLabels");
    gfx_set_viewport(&MainViewport, &MainGfxCamera);
    RenderState.fade = ScreenFade.level;
    if (ScreenLabelState.state == LABELS_OFF)
        return;
    EngineRecord *e = slot_engine();
    if (!e)
        return;
    if (SubObject *second = sub_at(1)) {
        // Both bits must be set to hide the item; it is decided afresh on every draw, so it
        // returns once either bit clears.
        if ((GameInfoState.PauseBits & 0x0240) == 0x0240)
            second->flags &= ~SUB_VISIBLE;
        else
            second->flags |= SUB_VISIBLE;
    }
    eng_render_subs(e);
}
