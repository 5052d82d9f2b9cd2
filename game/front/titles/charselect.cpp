// The character select.
#include "game/front/titles/charselect.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "game/camera/camera.h"
#include "game/core/extra_calls.h"
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/front/screens_local.h"
#include "game/front/titles/titles.h"
#include "game/hero/hero.h"
#include "game/load/dbase.h"
#include "game/objects/anim.h"
#include "game/objects/nas.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "game/shell/shell.h"
#include "game/text/mouse.h"
#include "game/text/systext.h"

// Runs the hero choice for four players over a shared set of twelve cards. CharSelectInit places
// the slots, ties subs to selectors and cards, and deals random start cards. On each update the
// computer players get a card once the humans have picked, and then UpdateCharSelector moves every
// selector and calls pick, which marks the card taken and stores the hero in GameInfoState. Bit 0
// of a card's flags is the shared lock between players, and a selector's counter, started by its
// pick, times everything that follows. The extra row reuses cards 8 to 11 for whichever packs are
// scrolled into view.
extern const PlaceRecord CharSelectPlace[], CharSelectModelsPlace[];

// There is no quit handler in the fourth place: CharSelectUpdate calls extra_call_select_leave
// itself on both ways out, so a new way out has to do the same.
OVL_MODE(title) Process CharSelect = {CharSelectInit, CharSelectUpdate, CharSelectRender, nullptr, nullptr};
OVL_MODE(title) CharSelector CharSelectors[4];
OVL_MODE(title) static CameraRecord CharSelectCamera;

// One corner of the 86 by 86 card for each player, so that four cursors on the same card stay
// apart.
static const int32_t CharSelectorOffsets[4][2] = {{7, 4}, {45, 4}, {7, 48}, {45, 48}};
static const int32_t CharMoveSfx[4] = {901, 902, 903, 904};
static const int32_t CharPickSfx[4] = {905, 906, 907, 908};

OVL_MODE(title) int32_t ExtraOn[4];
OVL_MODE(title) int32_t ExtraFirst;
// Holds a changed copy of CharSelectPlace plus the extra row; its 40 records include the closing
// zero record.
OVL_MODE(title) static PlaceRecord CharSelectPlaceMore[40];
OVL_MODE(title) static int32_t ExtraRowOpen; // the extended place list is in use

// Gives the number of cards in use on the extra row. With six packs it is 4 and the row scrolls;
// with two it is 2, and cards 10 and 11 stay taken.
static int32_t shown()
{
    int32_t total = extra_call_total();
    return total < 4 ? total : 4;
}


// Capped at 4 because the result bounds loops over CharSelectors and indexes the per-player
// tables.
static int32_t humans()
{
    int32_t n = GameInfoState.PlayerCount;
    return n < 4 ? n : 4;
}

// The spring brakes harder while it still moves away from the target, on either side of it, so
// that it overshoots, comes back and settles. (Braking on the way back above the target instead
// would swing wider every time, down through a size of 0.)
int32_t ApproachSpeed(int32_t value, int32_t target, int32_t speed, int32_t push, int32_t brake)
{
    // A speed of 0 counts as moving towards the target. With push 700 and brake 1600, a value
    // above its target and still rising at 2100 slows to 500, then turns to -1100.
    if (value < target)
        speed += speed < 0 ? brake : push;
    else if (value > target)
        speed -= speed >= 1 ? brake : push;
    int32_t size = speed < 0 ? -speed : speed, distance = target > value ? target - value : value - target;
    // Stops the spring within one push of the target, not exactly on it. The next call adds one
    // push to the speed of 0, finds 700 <= 700 and returns 0 again, so the value stays at rest.
    if (size <= push && distance <= push)
        return 0;
    return speed;
}

// Refills cards 8 and up from the pack list, starting at the index that extra_call_select_show
// returns, which may not be the one asked for. As the cards are reused, their taken bits are
// worked out afresh instead of being carried over.
void extra_row_show(int32_t first)
{
    ExtraFirst = extra_call_select_show(first, ExtraOn);
    const int32_t m = shown();
    for (int32_t i = 0; i < m; i++) {
        CharCard &card = CharCards[8 + i];
        const int32_t h = ExtraOn[i];
        card.hero = extra_call_prefer(h) & 0xFF;
        card.model = extra_call_model(h);
        // A pack hero that is not available gets no steps, and the flags below then make its card
        // refuse a pick.
        card.steps = extra_call_available(h) ? extra_call_select_steps(h) : nullptr;
        card.scale = extra_call_select_scale(h);
        card.flags = card.steps ? 0 : 1;
        // Closes the card of a pack hero that a human already plays, wherever it has scrolled to.
        // Computer players need no check here: they pick after the last human, and by then nobody
        // can scroll the row.
        for (int32_t p = 0; p < humans() && h; p++)
            if ((CharSelectors[p].flags & 1) && extra_call_of(p) == h)
                card.flags = 1;
    }
}

// Moves one card left or right through all rows as one ring, and scrolls the extra row at its ends
// before leaving it. With six packs, RIGHT on card 11 shows packs 1 to 4, then 2 to 5, with the
// cursor staying on 11; the third press wraps to card 0.
int32_t card_step(int32_t card, int32_t step)
{
    const int32_t total = extra_call_total(), m = shown();
    if (total == 0)
        return (card + step) & 7;
    if (step == 1 && card == 7 + m && ExtraFirst + m < total) {
        extra_row_show(ExtraFirst + 1);
        return card;
    }
    if (step == -1 && card == 8 && ExtraFirst > 0) {
        extra_row_show(ExtraFirst - 1);
        return 8;
    }
    // Entering the extra row from card 7 starts at its first pack, and wrapping into it from card
    // 0 starts at its last ones, so the scroll position suits the side the cursor comes from.
    if (step == 1 && card == 7 && ExtraFirst != 0)
        extra_row_show(0);
    else if (step == -1 && card == 0 && ExtraFirst + m < total)
        extra_row_show(total - m);
    // Adding m + 8 before the remainder keeps a step left from card 0 from going negative: with m
    // = 4, (0 - 1 + 12) % 12 is 11.
    return (card + step + m + 8) % (m + 8);
}

const PlaceRecord *char_select_place()
{
    const int32_t count = CountPlaceRecs(CharSelectPlace), m = shown();
    // The plain list has 26 records; four packs add a portrait and a frame each, then one box and
    // the zero record: 26 + 8 + 2 = 36, just within the first limit. One more record in the plain
    // list would turn the extra row off when four packs are shown.
    if (extra_call_total() == 0 || count + 2 * m + 2 > 36 || count + 2 * m + 1 > 40)
        return CharSelectPlace;
    int32_t k = 0;
    for (; k < count; k++) {
        PlaceRecord r = CharSelectPlace[k];
        // Makes room for the third row: the title moves from 278 to 348 and its box from 274..310
        // to 344..380. The other boxes belong to the card rows and stay.
        if (r.kind == 14)
            r.y += 70;
        if (r.kind == 4 && r.rx == 1) { // a box: left, right, top, bottom in x, y, z, scale
            r.z += 70;
            r.scale += 70;
        }
        CharSelectPlaceMore[k] = r;
    }
    for (int32_t i = 0; i < m; i++) {
        PlaceRecord portrait = {6, (int16_t)(150 + 90 * i), 238, 0, 4096, 0, 0, 0, nullptr, 0, 199, 12399, 0};
        PlaceRecord frame = {4, (int16_t)(142 + 90 * i), (int16_t)(228 + 90 * i), 232, 318, 11, 0, 0, nullptr, 0, 0, 0, 0};
        // The portrait goes in before its frame, because CharSelectInit looks up portraits at subs
        // 26 + 2 * i and frames at 27 + 2 * i. The row's box comes after the pairs so that it
        // doesn't shift them.
        CharSelectPlaceMore[k++] = portrait;
        CharSelectPlaceMore[k++] = frame;
    }
    CharSelectPlaceMore[k++] = {4, 0, 700, 240, 310, 12, 0, 0, nullptr, 0, 0, 0, 0};
    CharSelectPlaceMore[k] = {0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, 0, 0};
    return CharSelectPlaceMore;
}

// Ties a player to fixed places in the lists: cursor p in slot 0, model p and stand p + 4 in slot
// 2. The slots must be placed first.
void InitCharSelector(int32_t p)
{
    CharSelector *s = &CharSelectors[p];
    s->model = slot_sub(2, p);
    s->cursor = slot_sub(0, p);
    s->stand = slot_sub(2, p + 4);
    memcpy(s->animator, ExtTemplate400, sizeof s->animator);
    s->flags = 0;
    s->player = p;
    s->forced = 0;
    s->bob = 30 + Random(30);
    s->speed_x = Random(512) - 256;
    s->speed_y = Random(512) - 256;
    if (s->model) {
        s->model->rs.scale_on = 1;
        s->model->fixed_depth = -100;
        // A scale of 0 keeps the model from showing until a pick lets the springs grow it.
        s->model->rs.scale.x = s->model->rs.scale.y = 0;
        s->model->flags |= SUB_FIXED_DEPTH;
    }
    s->card = p;
    s->counter = 0;
    sub_show(s->cursor, p < humans());
}

// Draws again until the card differs from those of the humans before. With at most four humans on
// eight cards one is always free, so the loop ends. The cursors are put straight onto their cards,
// without a glide.
void ShuffleCharSelectors()
{
    for (int32_t i = 0; i < humans(); i++) {
        CharSelector *s = &CharSelectors[i];
        for (;;) {
            s->card = Random(8);
            int32_t again = 0;
            for (int32_t j = 0; j < i; j++)
                again |= CharSelectors[j].card == s->card;
            if (!again)
                break;
        }
        if (s->cursor) {
            s->cursor->x = CharSelectorOffsets[i][0] + CharCards[s->card].x;
            s->cursor->y = CharSelectorOffsets[i][1] + CharCards[s->card].y;
        }
    }
}

void CharSelectInit()
{
    cam_init(&CharSelectCamera);
    CharSelectCamera.distance = 1024;
    CharSelectCamera.projection = 400;
    const PlaceRecord *place = char_select_place();
    ExtraRowOpen = place != CharSelectPlace;
    PlaceEngineSlot(0, place);
    PlaceEngineSlot(2, CharSelectModelsPlace);
    for (int32_t p = 0; p < 4; p++)
        InitCharSelector(p);
    for (int32_t i = 0; i < 8; i++) {
        CharCards[i].frame = slot_sub(0, 12 + i);
        CharCards[i].flags = 0;
    }
    // The extra cards start out taken, and extra_row_show then opens those in use, so cards
    // without a pack refuse every pick.
    for (int32_t i = 8; i < 12; i++)
        CharCards[i].flags = 1;
    ExtraOn[0] = ExtraOn[1] = ExtraOn[2] = ExtraOn[3] = 0;
    ExtraFirst = 0;
    const int32_t n = ExtraRowOpen ? shown() : 0;
    SubObject *portraits[4] = {};
    for (int32_t i = 0; i < n; i++) {
        CharCards[8 + i].frame = slot_sub(0, 27 + 2 * i);
        portraits[i] = slot_sub(0, 26 + 2 * i);
    }
    extra_call_select_enter(portraits, n);
    if (n > 0)
        extra_row_show(0);
    ShuffleCharSelectors();
}

// A search is needed because cards are not in hero order: hero 5 sits on card 2, for example.
static int32_t card_of_hero(int32_t hero)
{
    for (int32_t i = 0; i < 8; i++)
        if (CharCards[i].hero == hero)
            return i;
    return -1;
}

int32_t adventure_mode_head(int32_t player)
{
    const GameInfo *game = &GameInfoState;
    int32_t r = Random(2);
    int32_t h0 = game->HeroChoice[0], h1 = game->HeroChoice[1];
    // A hero choice outside 1..8 (nothing picked yet) would read outside the tables: none.
    if (h0 < 1 || h0 > 8)
        return 0;
    if (humans() <= 1) {
        if (player < 1 || player > 3)
            return 0;
        // Eight heroes by players 1 to 3 by two choices fill the 48 entries. Hero 3 and player 2
        // give 6 * 2 + 2 * 1 + r, entry 14 or 15.
        return AdventureHeadsSolo[6 * (h0 - 1) + 2 * (player - 1) + r];
    }
    if (h1 < 1 || h1 > 8 || player < 2 || player > 3)
        return 0;
    // Eight by eight hero pairs, players 2 and 3, and two choices fill the 256 entries. Heroes 3
    // and 5 with player 3 and r = 1 give 64 + 16 + 2 + 1 = 83.
    return AdventureHeadsTeam[32 * (h0 - 1) + 4 * (h1 - 1) + 2 * (player - 2) + r];
}

int32_t CpuPickCharacter(int32_t player)
{
    if (GameInfoState.GameKind & 4)
        return card_of_hero(adventure_mode_head(player));
    if (extra_call_total() > 0) {
        int32_t list[4], length = 0, free_base = 0;
        for (int32_t c = 8; c < 8 + shown(); c++)
            if (!(CharCards[c].flags & 1))
                list[length++] = c;
        for (int32_t c = 0; c < 8; c++)
            free_base += !(CharCards[c].flags & 1);
        if (length > 0 && free_base > 0) {
            // Gives each free card, pack or base, the same weight in deciding between the two
            // kinds: two free packs and six free base cards make a pack come up 2 times in 8. A
            // higher k falls through to the pairs below.
            int32_t k = Random(length + free_base);
            if (k < length)
                return list[k];
        }
    }
    // This ends because a pick closes at most one base card, even when a pack hero is picked: the
    // three players before can break at most three of the four pairs.
    for (;;) {
        int32_t j = Random(4);
        if (!(CharCards[2 * j].flags & 1) && !(CharCards[2 * j + 1].flags & 1))
            return 2 * j + Random(2);
    }
}

// Turns the selector's current card into a choice, or refuses it and changes nothing in the
// selector. A refused human can try again, and a refused computer player is given a new card on
// the next update.
static void pick(CharSelector *s)
{
    GameInfo *game = &GameInfoState;
    // Subs 20 and 21 are the title and its box; they disappear at the first try, even a refused
    // one.
    sub_show(slot_sub(0, 20), 0);
    sub_show(slot_sub(0, 21), 0);
    if (s->card < 0 || s->card > 11 || (CharCards[s->card].flags & 1)) {
        menu_sfx(909);
        return;
    }
    CharCard &card = CharCards[s->card];
    const int32_t extra = s->card >= 8 && s->card < 8 + shown();
    if (!s->forced && card.voice >= 0)
        menu_sfx(card.voice);
    if (extra)
        extra_call_voice(ExtraOn[s->card - 8], 2);
    card.flags |= 1;
    s->speed_x = s->speed_y = s->size_x = s->size_y = 0;
    s->flags |= 1;
    if (s->model) {
        s->model->model = card.model > 0 && card.model < HeroModelCount ? &HeroModelBank[card.model] : nullptr;
        s->model->flags |= SUB_VISIBLE;
        s->model->rs.angles.y = extra ? 3840 : 0;
        s->model->rs.dirty = 1;
    }
    // A pack hero takes a base hero's place: its preferred one while free, else the first free.
    int32_t v = card.hero, w = extra ? ExtraOn[s->card - 8] : 0;
    if (w) {
        int32_t base = card_of_hero(v);
        // Example: a pack hero that prefers hero 3 closes card 4 and plays as 3. If card 4 is
        // taken, the first free card from 0 up gives its hero. Closing that card keeps another
        // player from getting the same base hero.
        if (base < 0 || (CharCards[base].flags & 1))
            for (base = 0; base < 8 && (CharCards[base].flags & 1); base++) {
            }
        if (base < 8) {
            CharCards[base].flags |= 1;
            v = CharCards[base].hero;
        }
    }
    game->LevelHeroes[s->player] = (uint8_t)v;
    game->HeroChoice[s->player] = (uint8_t)v;
    // For a base hero w is 0, which is passed on as well, so that no pack hero stays set for this
    // player.
    extra_call_pick(s->player, w);
    menu_sfx(CharPickSfx[s->player]);
    memcpy(s->animator, ExtTemplate400, sizeof s->animator);
    AnimCursor *cursor = (AnimCursor *)(void *)s->animator;
    cursor->list = card.steps;
    // A pack hero's list starts with its frame length, which a fresh cursor would read as its
    // first frame (no frame of a made model): it starts past that word.
    if (extra)
        cursor->position = 0;
    // The counter goes from 0 to 1 here and by one on each later update; CharSelectUpdate reads it
    // as the age of the pick.
    s->counter++;
}

// UP and DOWN: between the rows, to the extra row's card below the column when it is shown.
static int32_t card_up(int32_t card)
{
    const int32_t total = extra_call_total(), column = card & 3;
    // From the top row UP wraps to the extra row, or to the bottom row where the column has no
    // pack: with two packs, card 1 goes to 9 but card 3 goes to 7.
    if (total == 0 || card < 4)
        return total && column < total ? 8 + column : (card & 7) ^ 4;
    if (card >= 8)
        return card - 4;
    return (card & 7) ^ 4;
}

static int32_t card_down(int32_t card)
{
    const int32_t total = extra_call_total(), column = card & 3;
    if (total == 0 || card < 4)
        return (card & 7) ^ 4;
    if (card >= 8)
        return card - 8;
    // A column without a pack lands on the last pack shown: with two packs, DOWN from card 7 goes
    // to 9.
    return column < total ? 8 + column : 8 + shown() - 1;
}

void UpdateCharSelector(CharSelector *s)
{
    const int32_t p = s->player;
    int32_t dx = 0, dy = 0;
    // A computer player's choice of -1 (no card has its hero) is refused by the pick; the
    // cursor never reads outside the cards for it.
    if (s->cursor && s->card >= 0 && s->card < 12) {
        int32_t tx = CharCards[s->card].x + CharSelectorOffsets[p][0];
        int32_t ty = CharCards[s->card].y + CharSelectorOffsets[p][1];
        // Covers half of the remaining way on each update; dx and dy then tell whether the cursor
        // has arrived.
        s->cursor->x = lerp_snap(s->cursor->x, tx, 2048);
        s->cursor->y = lerp_snap(s->cursor->y, ty, 2048);
        dx = tx > s->cursor->x ? tx - s->cursor->x : s->cursor->x - tx;
        dy = ty > s->cursor->y ? ty - s->cursor->y : s->cursor->y - ty;
    }
    int32_t bob = 420 + (int8_t)(sin_cos_table[(s->bob * FrameCount + 3072) & 4095].cosine >> 8);
    if (s->model)
        s->model->y = bob;
    if (s->stand)
        s->stand->y = bob;
    if (s->flags & 1) {
        const int32_t target = CharCards[s->card].scale; // the pick checked the card
        // Height gets a stronger push and brake than width, so the two settle at different times
        // and the model wobbles as it grows.
        s->speed_x = ApproachSpeed(s->size_x, target, s->speed_x, 700, 1600);
        s->size_x += s->speed_x;
        s->speed_y = ApproachSpeed(s->size_y, target, s->speed_y, 1000, 1900);
        s->size_y += s->speed_y;
        if (s->model) {
            // Sizes carry four more bits than the model's scale: 52428 becomes 3276, about 0.8 of
            // 4096, and 39321 becomes 2457, about 0.6.
            s->model->rs.scale.x = s->size_x >> 4;
            s->model->rs.scale.y = s->size_y >> 4;
            AnimCursor *cursor = (AnimCursor *)(void *)s->animator;
            if (cursor->list)
                DoAnimCommand(nullptr, GetEngineSlot(2), s->model, cursor);
            s->model->rs.dirty = 1;
        }
        s->counter++;
        return;
    }
    const int32_t human = p < humans();
    if (human) {
        uint32_t pressed = (uint32_t)Pads[p].pad_pressed;
        if (pressed & PAD_LEFT) {
            s->card = card_step(s->card, -1);
            menu_sfx(CharMoveSfx[p]);
        }
        if (pressed & PAD_RIGHT) {
            s->card = card_step(s->card, 1);
            menu_sfx(CharMoveSfx[p]);
        }
        if (pressed & PAD_UP) {
            s->card = card_up(s->card);
            menu_sfx(CharMoveSfx[p]);
        }
        if (pressed & PAD_DOWN) {
            s->card = card_down(s->card);
            menu_sfx(CharMoveSfx[p]);
        }
        const int32_t m = shown(), total = extra_call_total();
        if (s->card < 8 || s->card >= 8 + m)
            s->card &= 7;
        menu_mouse_list(p, s->card, dx + dy > 0 ? 33 : 1);
        for (int32_t c = 0; c < 8 + m; c++)
            menu_mouse_row(c, CharCards[c].x, CharCards[c].y, CharCards[c].x + 86, CharCards[c].y + 86, 0);
        // Adds areas over the arrows for more packs, at the same offsets that CharSelectRender
        // draws them: 46 left of the first card and 94 right of the last card's left edge.
        if (total > m) {
            const int32_t y = CharCards[8].y, last = CharCards[7 + m].x;
            int32_t row = 8 + m;
            if (ExtraFirst > 0) {
                menu_mouse_row(row++, CharCards[8].x - 46, y, CharCards[8].x - 8, y + 86, 0);
                menu_mouse_press(PAD_LEFT, PAD_LEFT);
            }
            if (ExtraFirst + m < total) {
                menu_mouse_row(row++, last + 94, y, last + 132, y + 86, 0);
                menu_mouse_press(PAD_RIGHT, PAD_RIGHT);
            }
        }
        // CROSS is ignored while the cursor still glides, so a hero can't be picked before the
        // cursor reaches its card.
        if ((pressed & PAD_CROSS) && dx + dy == 0) {
            pick(s);
            return;
        }
    }
    if (s->forced)
        pick(s);
}

void CharSelectUpdate()
{
    AnimateTitlesBackdrop();
    if (SubObject *sub = slot_sub(0, 24)) {
        sub->y = (wave(50, 3072, 4094) * 5 >> 10) + 110;
        sub->rs.angles.y = (int16_t)(wave(25, 3072, 4095) * 75 >> 11);
        sub->rs.angles.z = (int16_t)(wave(36, 3072, 4092) * 5 >> 9);
        sub->rs.dirty = 1;
    }
    if (SubObject *sub = slot_sub(0, 25)) {
        sub->y = (wave(41, 3072, 4095) * 5 >> 10) + 190;
        sub->rs.angles.y = (int16_t)(wave(35, 3072, 4095) * 75 >> 11);
        sub->rs.angles.z = (int16_t)(wave(26, 3072, 4094) * 5 >> 9);
        sub->rs.dirty = 1;
    }
    const int32_t n = humans();
    int32_t least = INT_MAX;
    // Finds the age of the latest human pick; it is 0 while any human is still choosing, which
    // holds back everything below.
    for (int32_t i = 0; i < n; i++)
        if (CharSelectors[i].counter < least)
            least = CharSelectors[i].counter;
    if (n == 0 || least >= 16) {
        int32_t ended = 0;
        for (int32_t i = n; i < 4 && !ended; i++) {
            CharSelector *s = &CharSelectors[i];
            // A pick 1 to 14 frames old holds back the next player, and ended lets one player at
            // most start per update. With one human the others usually pick at counts 16, 31 and
            // 46, well before the chain moves on past 120.
            if (s->counter >= 1 && s->counter <= 14) {
                ended = 1;
            } else if (s->counter == 0) {
                s->card = CpuPickCharacter(i);
                s->forced++;
                ended = 1;
            }
        }
        if (!ended && least > 120) {
            TitlesSetHeroMasks();
            extra_call_select_leave();
            MenuChainNext();
        }
    }
    if ((uint32_t)Pads[0].pad_pressed & PAD_TRIANGLE) {
        menu_sfx(900);
        for (int32_t p = 0; p < 4; p++)
            extra_call_pick(p, 0);
        extra_call_select_leave();
        MenuChainBack();
    }
    // Runs after the computer players got their cards, so a forced pick takes effect in the same
    // update.
    for (int32_t p = 0; p < 4; p++)
        UpdateCharSelector(&CharSelectors[p]);
}

void CharSelectRender(ProcessController *)
{
    // The place list counts from the top left corner of a 640 by 480 screen; this moves its origin
    // there from the centre.
    if (EngineRecord *slot0 = GetEngineSlot(0))
        slot0->position = {-320, -240, 0};
    RenderTitlesBackdropAndMenu();
    draw_slot(2, &TitlesMenuView, &CharSelectCamera);
    const int32_t total = extra_call_total(), m = shown();
    if (total <= m || !ExtraRowOpen)
        return;
    const int32_t rest = total - m - ExtraFirst, y = CharCards[8].y, first = CharCards[8].x,
                  last = CharCards[7 + m].x;
    char text[16];
    if (ExtraFirst > 0) {
        DrawSysTextScaled(first - 46, y + 24, "<", 0xD0FF, 2, 1);
        snprintf(text, sizeof text, "%d", ExtraFirst);
        // Takes off the text's width so that the count ends just left of the arrow, however many
        // digits it has.
        DrawSysTextScaled(first - SysGetLenScaled(text, 1, 1) - 50, y + 38, text, 0xD0FF, 1, 1);
    }
    if (rest > 0) {
        DrawSysTextScaled(last + 94, y + 24, ">", 0xD0FF, 2, 1);
        snprintf(text, sizeof text, "%d", rest);
        DrawSysTextScaled(last + 136, y + 38, text, 0xD0FF, 1, 1);
    }
}
