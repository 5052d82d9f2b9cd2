// The pogo mode's computer player (PogoAI_Poll, the HeroBot hook): each frame it chooses a
// target tile, presses the pad direction that brings the hero one tile nearer and fire when
// its held weapon would hit. It writes only the pad; the hero then plays by a person's rules.
//
// States of the AI record: 1 choose, 3 wander to a random tile, 4 go for a collectable, 5 walk
// a 2 x 2 square round (enclose), 6 take a tile that encloses (encircle), 7 close a line.
#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/modes/pogo/pogo.h"
#include "game/modes/shared/challenge.h"
#include "game/objects/nas.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/shell.h"

// Runs a small state machine for each computer hero and turns its result into pad buttons.
// PogoAI_Poll clears the pad word, lets PogoAI_PrimeDirective set a target and state or
// PogoAI_MoveTowardsTarget walk to the one already set, adds fire and hands the word to
// set_joypad. Target, state and delays live in the hero's AI record, the progress of a square walk
// in PogoAIPlay. The landed flag is cleared at the end of a poll, so a landing counts for one poll
// only.
const int32_t EncloseStepsOdd[8][2] = {{1, 0}, {1, 0}, {0, -1}, {0, -1}, {-1, 0}, {-1, 0}, {0, 1}, {0, 1}};
const int32_t EncloseStepsEven[8][2] = {{-1, 0}, {-1, 0}, {0, -1}, {0, -1}, {1, 0}, {1, 0}, {0, 1}, {0, 1}};

// pogo_ai_record casts the hero's HeroAi to this layout, so the sizes must agree; the check does
// not notice fields that move within the record.
static_assert(sizeof(PogoAiRecord) == sizeof(HeroAi), "the pogo computer player's view of the AI record");

namespace {

// Direction index t: 0 row - 1, 1 column - 1, 2 row + 1, 3 column + 1.
constexpr int32_t PadOfDir[4] = {POGO_PAD_DOWN, POGO_PAD_LEFT, POGO_PAD_UP, POGO_PAD_RIGHT};

int32_t level_has_islands() { return pogo_level() == POGO_AGOGO || pogo_level() == POGO_LOCO; }
// Quarter turns of 1024 become the direction index t: 3072 gives 3, column + 1. A result of -1
// means no usable facing and must not be used as an index.
int32_t facing(int32_t hero)
{
    const HeroMotion *m = Heroes[hero].motion;
    return m && m->direction < 4096 ? m->direction / 1024 : -1;
}
int64_t sq(int64_t a) { return a * a; }

// The delay makes the next choices skip the line and enclosure searches, so the hero goes for
// collectables or wanders for a few landings first.
void choose_again(PogoAiRecord *ai)
{
    ai->state = POGO_AI_CHOOSE;
    ai->search_delay = (int16_t)(3 + Random(3));
}

// Cross tiles do not block: PogoAI_ScanForClosestPickup picks them as targets, and the walk could
// not reach them otherwise.
int32_t blocked_for_walk(const PogoTile &t)
{
    return t.state == TILE_TNT || t.state == TILE_NITRO || (t.object && pogo_kind(t.object) == KIND_MUSHROOM);
}

int32_t mate(int32_t hero, int32_t other)
{
    return GameInfoState.Teams && Heroes[hero].partner == other;
}

// The first other hero in line: answers 1 when it is a valid target.
int32_t shoot_check(int32_t hero, int32_t four_ways)
{
    int32_t c, r;
    if (!pogo_hero_tile(hero, &c, &r))
        return 0;
    const HeroMotion *m = Heroes[hero].motion;
    if (!m || m->direction >= 4096)
        return 0;
    const int32_t d = m->direction;
    for (int32_t h = 0; h < 4; h++) {
        int32_t hc, hr;
        if (h == hero || mate(hero, h) || !Heroes[h].object || !pogo_hero_tile(h, &hc, &hr))
            continue;
        int32_t in_line;
        if (four_ways)
            in_line = hc == c || hr == r;
        else
            in_line = (d == 1024 && hr == r && hc < c) || (d == 3072 && hr == r && hc > c) ||
                      (d == 0 && hc == c && hr < r) || (d == 2048 && hc == c && hr > r);
        if (!in_line)
            continue;
        if (ChallengeIs(CHALLENGE_GEM) && GameInfoState.CpuPlayers[h])
            return 0;
        return 1;
    }
    return 0;
}

// The kerb stone's colour one cell beyond the floor at (c, r), -1 when that is no kerb cell.
int32_t kerb_cell(int32_t c, int32_t r)
{
    if (c == -1 && r >= 0 && r < 8)
        return TileScan0[r];
    if (c == 8 && r >= 0 && r < 8)
        return TileScan1[r];
    if (r == 8 && c >= 0 && c < 8)
        return TileScan2[c];
    if (r == -1 && c >= 0 && c < 8)
        return TileScan3[c];
    return -1;
}

} // namespace

PogoAiRecord *pogo_ai_record(int32_t hero)
{
    if (hero < 0 || hero > 3)
        return nullptr;
    return reinterpret_cast<PogoAiRecord *>(Heroes[hero].ai);
}

int32_t PogoAI_CanPlayerShootAnyone(int32_t hero) { return shoot_check(hero, 0); }
int32_t PogoAI_CanPlayerShootAnyoneFourWays(int32_t hero) { return shoot_check(hero, 1); }

// Looks ahead and to both sides for an own tile or kerb stone beyond tiles that are not the
// hero's; hopping there paints the gap and closes the line. The rays grow together, so the nearest
// end wins. From (2, 3) facing column + 1, with (3, 3) to (5, 3) not his and (6, 3) his, step 4
// answers (6, 3).
int32_t PogoAI_RadialSearch(int32_t hero, int32_t *out_c, int32_t *out_r)
{
    int32_t c, r;
    if (!pogo_hero_tile(hero, &c, &r))
        return 0;
    static constexpr int32_t Rays[4][3][2] = {
        {{0, -1}, {1, 0}, {-1, 0}},
        {{-1, 0}, {0, -1}, {0, 1}},
        {{0, 1}, {-1, 0}, {1, 0}},
        {{1, 0}, {0, 1}, {0, -1}},
    };
    const int32_t f = facing(hero);
    if (f < 0)
        return 0;
    int32_t passed[3] = {0, 0, 0}, done[3] = {0, 0, 0};
    for (int32_t step = 1; step <= 10; step++) {
        for (int32_t k = 0; k < 3; k++) {
            if (done[k])
                continue;
            const int32_t x = c + Rays[f][k][0] * step, y = r + Rays[f][k][1] * step;
            if (!pogo_on_floor(x, y)) {
                // A kerb stone of the hero's colour ends a line as an own tile would, but the
                // target must be on the floor: a hit at (-1, 2) gives (0, 2).
                if (passed[k] && pogo_level() == POGO_AGOGO && kerb_cell(x, y) == hero) {
                    const int32_t ec = x < 0 ? 0 : x > 7 ? 7 : x, er = y < 0 ? 0 : y > 7 ? 7 : y;
                    if (!pogo_tile(ec, er).occupancy) {
                        *out_c = ec;
                        *out_r = er;
                        return 1;
                    }
                    return 0;
                }
                if (x < -1 || x > 8 || y < -1 || y > 8)
                    done[k] = 1;
                continue;
            }
            const PogoTile &t = pogo_tile(x, y);
            if (t.owner != hero) {
                passed[k] = 1;
                continue;
            }
            // Own tiles met before the first gap are stepped over, since reaching them would close
            // nothing.
            if (passed[k]) {
                if (t.occupancy)
                    return 0;
                *out_c = x;
                *out_r = y;
                return 1;
            }
        }
        if (done[0] && done[2])
            return 0;
    }
    return 0;
}

// Tries the claim on the real grid: gives the tile to the hero, fills the island map, counts the
// tiles left unflagged, then puts the owner back.
int32_t PogoAI_ClaimingThisTileWillEncircle(int32_t hero, int32_t c, int32_t r)
{
    if (!pogo_on_floor(c, r))
        return 0;
    PogoTile &t = pogo_tile(c, r);
    if (t.occupancy || t.owner == hero)
        return 0;
    static constexpr int32_t Dc[4] = {-1, 1, 0, 0}, Dr[4] = {0, 0, -1, 1};
    // PogoKerbStoneOf numbers row + 1 as side 2 and row - 1 as side 3, so the last two entries are
    // swapped against the neighbour order above.
    static constexpr int32_t Side[4] = {0, 1, 3, 2};
    int32_t n = 0;
    for (int32_t k = 0; k < 4; k++) {
        const int32_t x = c + Dc[k], y = r + Dr[k];
        if (pogo_on_floor(x, y))
            n += pogo_tile(x, y).owner == hero;
        else if (pogo_level() == POGO_AGOGO) // the kerb ring stands only round level 11's floor
            n += PogoKerbStoneOf(c, r, Side[k]) == hero;
    }
    if (n < 2)
        return 0;
    const int16_t owner = t.owner;
    // No return may come between here and the line that restores the owner, or the tile would stay
    // claimed without a landing.
    t.owner = (int16_t)hero;
    int32_t map[64];
    Tiles_FloodFillIslandMap(map, hero);
    const int32_t enclosed = Tiles_CountUnflagged(map, hero, 0);
    t.owner = owner;
    return enclosed > 0;
}

// Takes the nearest such tile by squared distance. Ties keep the lowest column, then row: from (3,
// 3), both (1, 3) and (3, 5) give 4, and (1, 3) stays.
int32_t PogoAI_StartEncircling(int32_t hero)
{
    PogoAiRecord *ai = pogo_ai_record(hero);
    int32_t hc, hr;
    if (!ai || pogo_level() == POGO_LOCO || !pogo_hero_tile(hero, &hc, &hr))
        return 0;
    int64_t best = -1;
    int32_t bc = -1, br = -1;
    for (int32_t c = 0; c < 8; c++)
        for (int32_t r = 0; r < 8; r++) {
            if (!PogoAI_ClaimingThisTileWillEncircle(hero, c, r))
                continue;
            const int64_t d = sq(c - hc) + sq(r - hr);
            if (best < 0 || d < best) {
                best = d;
                bc = c;
                br = r;
            }
        }
    if (best < 0 || (bc == hc && br == hr))
        return 0;
    ai->target_column = bc;
    ai->target_row = br;
    ai->state = POGO_AI_ENCIRCLE;
    return 1;
}

// Starts an eight-step walk round one middle tile, for a hero with at least nine tiles. The
// frame's parity chooses which way round.
int32_t PogoAI_StartEnclosing(int32_t hero)
{
    PogoAiRecord *ai = pogo_ai_record(hero);
    int32_t hc, hr;
    if (!ai || !level_has_islands() || PogoCountTiles(hero) <= 8 || !pogo_hero_tile(hero, &hc, &hr))
        return 0;
    PogoAIPlayer &p = PogoAIPlay[hero];
    p.enclose_count = 0;
    p.enclose_total = 8;
    const int32_t e = FrameCount & 1;
    p.enclose_table = e;
    const LongVector &pos = Heroes[hero].model_engine->position;
    // The start index turns the square towards the middle of the floor, so its two-step sides stay
    // on it. At (1, 1) with the odd table it is 6: two rows up, two columns up, then back, round
    // (2, 2).
    int32_t start = 2 * e;
    if (pos.x < 0 && pos.z < 0)
        start = 2 * e + 4;
    else if (pos.x < 0)
        start = (2 * e) ^ 2;
    else if (pos.z < 0)
        start = (1 - e) * 2 + 4;
    p.enclose_start = start & 7;
    const int32_t(*table)[2] = e ? EncloseStepsOdd : EncloseStepsEven;
    ai->target_column = hc + table[p.enclose_start][0];
    ai->target_row = hr + table[p.enclose_start][1];
    ai->state = POGO_AI_ENCLOSE;
    return 1;
}

int32_t PogoAI_ScanForClosestPickup(int32_t hero, int32_t *out_c, int32_t *out_r)
{
    int32_t hc, hr;
    if (!pogo_hero_tile(hero, &hc, &hr))
        return 0;
    int64_t best = -1;
    const int32_t power = PogoPlay[hero].power;
    for (int32_t c = 0; c < 8; c++)
        for (int32_t r = 0; r < 8; r++) {
            const PogoTile &t = pogo_tile(c, r);
            int32_t take = PogoPadlock_IsHere(c, r);
            if (!take && !t.occupancy && (t.reservation == 0 || t.reservation == hero + 1)) {
                // An object must be of a higher kind than the power held: with POWER_STEAL, 4, a
                // tazer is passed over, while POWER_QUICK, 5, zap arrows and bankers still draw
                // the hero.
                if (t.object)
                    take = pogo_kind(t.object) != KIND_MUSHROOM && pogo_second(t.object) <= 0 &&
                           pogo_state(t.object) >= 3 && power < pogo_kind(t.object);
                else
                    take = t.state == TILE_CROSS;
            }
            if (!take)
                continue;
            const int64_t d = sq(c - hc) + sq(r - hr);
            if (best < 0 || d < best) {
                best = d;
                *out_c = c;
                *out_r = r;
            }
        }
    return best >= 0;
}

// Island searches come before collectables, in the order line, encircle, enclose. Success
// overwrites target and state; on 0 both are left as they were.
int32_t PogoAI_PrimeDirective(int32_t hero)
{
    PogoAiRecord *ai = pogo_ai_record(hero);
    if (!ai)
        return 0;
    if (level_has_islands() && ai->search_delay <= 0) {
        // Set again before the searches run, so failed ones wait for landings too and the trial
        // claims over the whole grid do not repeat every frame.
        ai->search_delay = (int16_t)(3 + Random(3));
        int32_t c, r;
        if (PogoAI_RadialSearch(hero, &c, &r)) {
            ai->target_column = c;
            ai->target_row = r;
            ai->state = POGO_AI_LINE;
            return 1;
        }
        if (PogoAI_StartEncircling(hero) || PogoAI_StartEnclosing(hero))
            return 1;
    }
    int32_t c, r;
    if (PogoAI_ScanForClosestPickup(hero, &c, &r)) {
        ai->target_column = c;
        ai->target_row = r;
        ai->state = POGO_AI_COLLECT;
        return 1;
    }
    return 0;
}

// Handles arrival, then presses towards the open neighbour closest to the target. It plans no
// path: that neighbour is taken even if it lies farther off than the hero's own tile.
int32_t PogoAI_MoveTowardsTarget(int32_t hero)
{
    PogoAiRecord *ai = pogo_ai_record(hero);
    int32_t c, r;
    if (!ai || !pogo_hero_tile(hero, &c, &r))
        return 0;
    if (c == ai->target_column && r == ai->target_row) {
        if (ai->state == POGO_AI_WANDER || ai->state == POGO_AI_ENCIRCLE || ai->state == POGO_AI_LINE) {
            choose_again(ai);
        } else if (ai->state == POGO_AI_ENCLOSE) {
            PogoAIPlayer &p = PogoAIPlay[hero];
            const int32_t(*table)[2] = p.enclose_table ? EncloseStepsOdd : EncloseStepsEven;
            // The count rises with each target reached; at 8 the hero is back where he started and
            // chooses again.
            p.enclose_count++;
            const int32_t k = (p.enclose_count + p.enclose_start) & 7;
            const int32_t nc = ai->target_column + table[k][0], nr = ai->target_row + table[k][1];
            if (p.enclose_count >= p.enclose_total || !pogo_on_floor(nc, nr)) {
                choose_again(ai);
            } else {
                const PogoTile &t = pogo_tile(nc, nr);
                if (t.occupancy || (t.reservation && t.reservation != hero + 1) || blocked_for_walk(t))
                    choose_again(ai);
                else {
                    ai->target_column = nc;
                    ai->target_row = nr;
                }
            }
        }
    }
    static constexpr int32_t Order[4] = {2, 0, 3, 1}; // row + 1, row - 1, column + 1, column - 1
    static constexpr int32_t Dc[4] = {0, -1, 0, 1}, Dr[4] = {-1, 0, 1, 0};
    int32_t chosen = -1;
    // On level 13 the first pass avoids the hero's own tiles, unless they hold a banker or he has
    // the freeze power. The second allows them, so he can still move when surrounded by them.
    for (int32_t pass = 0; pass < 2 && chosen < 0; pass++) {
        int64_t best = -1;
        for (int32_t t : Order) {
            const int32_t x = c + Dc[t], y = r + Dr[t];
            if (!pogo_on_floor(x, y))
                continue;
            const PogoTile &tile = pogo_tile(x, y);
            if (tile.occupancy || (tile.reservation && tile.reservation != hero + 1) || blocked_for_walk(tile))
                continue;
            if (pogo_level() == POGO_PADLOCK && pass == 0 && tile.owner == hero &&
                !(tile.object && pogo_kind(tile.object) == KIND_BANKER) && PogoPlay[hero].power != POWER_FREEZE)
                continue;
            // Ties go to the earlier entry of Order: from (3, 3) to (5, 5), (3, 4) and (4, 3) both
            // give 5, so row + 1 is pressed.
            const int64_t d = sq(x - ai->target_column) + sq(y - ai->target_row);
            if (best < 0 || d < best) {
                best = d;
                chosen = t;
            }
        }
        if (pogo_level() != POGO_PADLOCK)
            break;
    }
    if (chosen < 0)
        return 0;
    ai->pad |= PadOfDir[chosen];
    if (PogoAIPlay[hero].landed && chosen != facing(hero))
        ai->search_delay = (int16_t)(2 + Random(2));
    return 1;
}

void PogoAI_Poll(int32_t hero)
{
    if (hero < 0 || hero > 3 || (GameInfoState.PauseBits & POGO_ROUND_OFF))
        return;
    PogoAiRecord *ai = pogo_ai_record(hero);
    if (!ai) {
        PogoAIPlay[hero].landed = 0;
        return;
    }
    ai->pad = 0;
    if (ai->shoot_delay > 0)
        ai->shoot_delay--;
    // This delay counts landings, not frames, whereas the shoot delay falls on each poll.
    if (level_has_islands() && PogoAIPlay[hero].landed && ai->search_delay > 0)
        ai->search_delay--;
    switch (ai->state) {
    case POGO_AI_CHOOSE:
        if (!PogoAI_PrimeDirective(hero)) {
            ai->target_column = Random(8);
            ai->target_row = Random(8);
            ai->state = POGO_AI_WANDER;
        }
        break;
    case POGO_AI_WANDER:
        if (!PogoAI_PrimeDirective(hero))
            PogoAI_MoveTowardsTarget(hero);
        break;
    // These three walk on without calling PogoAI_PrimeDirective, so a nearby collectable does not
    // break off a half-made enclosure.
    case POGO_AI_ENCLOSE:
    case POGO_AI_ENCIRCLE:
    case POGO_AI_LINE:
        PogoAI_MoveTowardsTarget(hero);
        break;
    // The scan runs again on each poll, so a target that someone else took is replaced; with
    // nothing left the hero chooses anew.
    case POGO_AI_COLLECT:
        if (PogoAI_PrimeDirective(hero))
            PogoAI_MoveTowardsTarget(hero);
        else
            ai->state = POGO_AI_CHOOSE;
        break;
    default:
        ai->state = POGO_AI_CHOOSE;
        break;
    }
    // The gem challenge ignores the shoot delay. Quick and freeze never press fire here; four-way
    // needs only a shared row or column.
    if (ai->shoot_delay == 0 || ChallengeIs(CHALLENGE_GEM)) {
        const int32_t power = PogoPlay[hero].power;
        if (((power == POWER_TAZER || power == POWER_STEAL || power == POWER_ROCKET) &&
             PogoAI_CanPlayerShootAnyone(hero)) ||
            (power == POWER_FOUR_WAY && PogoAI_CanPlayerShootAnyoneFourWays(hero)))
            ai->pad |= POGO_PAD_FIRE;
    }
    set_joypad(hero, ai->pad);
    PogoAIPlay[hero].landed = 0;
}
