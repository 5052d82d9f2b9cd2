// Made-up model and texture files for the asset database's entries.
//
// Every archive row that the asset database names as a model file gets a model, every row it
// names as a texture file a texture file, both made from the row number alone, so a test can
// work out what an entry holds. A model:
//   0..87       the header: 28 entity table, 60 on-demand chunk table, 64 animation count,
//               68 animation rows (self-relative offsets), 84 sub-model count
//   88          2 + row % 3 sub-model records of 52 bytes; word 28 leads to a 16-bit texture
//               word, word 44 to a point list {i16 count, i16 boxes, 8-byte points, 16-byte boxes}
//   then        the point lists and texture words, the entity table (3 rows), the on-demand
//               table (2 rows), the 10 animation rows: the resident part, under one sector
//   2048 (i+1)  animation i's chunk, one per sector: the frame count, then 16-byte frame records
//               whose last word leads to the frame's point list (2 points each)
//   2048 * 11   the two on-demand chunks, one per sector
// The heroes' models (the entries of characters 1..8) carry instead the hero rows the
// sequences show (HERO_ANIM_NAMES, HERO_ANIM_FRAMES), each chunk on whole sectors of its own
// from 2048, and every point list of theirs, sub-model records' and frames' alike, the
// hero's two boxes: its body (0x40) and its attack's reach (0x400), both of radius 100 and
// 300 high at the hero's feet, the reach 150 ahead of the hero (the model faces -z), so that a
// strike reaches past the body to a solid whose push keeps it just clear (the mallet mode's heroes, entries 84 to 91, have their mallet,
// 0x01, radius 80 and 160 in front, in place of the reach; the ball mode's, 114 to 121, their
// body 0x41 and front 0x402, 130 ahead), and its named points (TdHeroPoints: the hands 0x10 and 0x20,
// the pick-up hand 0x40, the head 0x80; the ball mode's heroes TdBallHeroPoints) in place of the first made-up points. A hero's model
// also draws: its mesh records are the figure's part (figures.cpp, its data written after the
// rows; each record keeps its point list), its rows lead to mesh 0, and each of its chunks ends
// in the figure's poses and reference lists, which its frames name.
// A texture file holds up to 108 + row % 21 tiny textures (fewer when the file is too small)
// and three palettes of 16, 256 and 16 colours; its companion length is the resident part of
// the model that follows it. The entries that hold timed scripts instead (scenes.cpp) get
// their script model, and their texture file the script model's length as its companion.
#include <cstdlib>
#include <cstring>

#include "game/front/podium/podium.h"
#include "game/hero/heroanim.h"
#include "game/hero/herohooks.h"
#include "platform/data/archive.h"
#include "tools/testdata/testdata.h"
#include "tools/testdata/testdata_local.h"

const char *const TdAnimNames[TdAnimCount] = {"IDLE", "RUN", "WALK", "JUMP", "FALL",
                                              "LAND", "HIT", "DIE",  "WIN",  "LOSE"};

#define HERO_SEQ_WORDS_ONLY
#include "game/hero/heroseqs.inc"

const char *const TdHeroAnimNames[TdHeroAnimCount] = HERO_ANIM_NAMES;
static const int32_t HeroFrames[] = HERO_ANIM_FRAMES;
static_assert(sizeof HeroFrames / sizeof HeroFrames[0] == TdHeroAnimCount && TdHeroAnimCount == HERO_ANIM_ROWS,
              "the hero models have the sequences' rows");

namespace {

constexpr const TdBankRow *Bank = TdModelBank;
constexpr int32_t BankCount = TdModelBankCount;
static_assert(BankCount == 833, "the asset database has 833 entries");
static_assert(TdBadModelEntry > 0 && TdBadModelEntry < BankCount, "the damaged model is an entry's");

// 1 model file, 2 texture file, 0 neither: what the asset database makes of each archive row.
struct Kinds {
    uint8_t of[DatIndexCount];
};

constexpr Kinds kinds()
{
    Kinds k{};
    for (int32_t e = 1; e < BankCount; e++) {
        k.of[Bank[e].model] = 1;
        k.of[Bank[e].texture] = 2;
    }
    return k;
}
constexpr Kinds RowKinds = kinds();

constexpr int32_t Sector = 2048;
constexpr int32_t SubBytes = 52;
constexpr int32_t RowBytes = 24;

// A collision box's words: centre x, bottom, centre z, radius, top, spare, kinds.
struct BoxWords {
    int16_t cx, bottom, cz, radius, top, spare;
    uint32_t flags;
};
constexpr int32_t HeroBoxes = 2;
constexpr BoxWords HeroBox[HeroBoxes] = {{0, 0, 0, 100, -300, 0, 0x40}, {0, 0, -150, 100, -300, 0, 0x400}};
// The mallet mode's heroes hold their mallet in place of the attack's reach: a box of radius 80
// 160 in front of them (the model faces -z); the left hand's point (0x51) is the mallet's (0x01).
constexpr BoxWords MalletBox = {0, 0, -160, 80, -300, 0, 0x01};
// The ball mode's heroes: their body box is also the mode's body (mask 0x01), the reach's box
// its front (0x02), ahead of the hero where its hands are held out.
constexpr BoxWords BallHeroBox[HeroBoxes] = {{0, 0, 0, 100, -300, 0, 0x41},
                                             {0, 0, TdBallHeroFrontZ, 100, -300, 0, 0x402}};

} // namespace

// A hero's two named points, the first two of each of its point lists: the left hand (also the
// pick-up hand and the single carry point) and the right hand (also the head, so that the
// lists keep their sizes).
const ModelPoint TdHeroPoints[TdHeroPointCount] = {{-80, -160, 40, 0x51}, {80, -160, 40, 0xA2}};
// The ball mode's heroes' two: the body's point, the chest a little ahead, and the hands held out
// in front, the front's point and the hand that holds a caught ball.
const ModelPoint TdBallHeroPoints[TdHeroPointCount] = {{0, -150, -40, 0x01}, {0, -160, TdBallHeroFrontZ, 0x06}};

namespace {

// A point list at `at`; returns its length. boxes < 0: the hero's boxes, and its named points
// in place of the first made-up ones.
int32_t point_list(uint8_t *buf, int32_t at, int32_t row, int32_t seed, int32_t points, int32_t boxes)
{
    const int hero = boxes < 0, mallet = hero && td_mallet_hero_character(row), ball = hero && td_ball_hero_character(row);
    const int32_t named = hero ? (points < TdHeroPointCount ? points : TdHeroPointCount) : 0;
    if (hero)
        boxes = HeroBoxes;
    td_put16(buf, at, points);
    td_put16(buf, at + 2, boxes);
    for (int32_t p = named; p < points; p++) {
        int32_t q = at + 4 + 8 * p;
        td_put16(buf, q, (row * 7 + seed * 13 + p * 5) % 500 - 250);
        td_put16(buf, q + 2, -(seed * 11 + p * 17) % 300);
        td_put16(buf, q + 4, (row + seed * 3 + p * 29) % 400 - 200);
        td_put16(buf, q + 6, 1 << (p % 16));
    }
    for (int32_t p = 0; p < named; p++) {
        const ModelPoint &n = ball ? TdBallHeroPoints[p] : TdHeroPoints[p];
        int32_t q = at + 4 + 8 * p;
        td_put16(buf, q, n.x);
        td_put16(buf, q + 2, n.y);
        td_put16(buf, q + 4, n.z);
        td_put16(buf, q + 6, n.mask);
    }
    for (int32_t b = 0; b < boxes; b++) {
        const int32_t q = at + 4 + 8 * points + 16 * b;
        if (hero) {
            const BoxWords &h = mallet && b == 1 ? MalletBox : ball ? BallHeroBox[b] : HeroBox[b];
            td_put16(buf, q, h.cx);
            td_put16(buf, q + 2, h.bottom);
            td_put16(buf, q + 4, h.cz);
            td_put16(buf, q + 6, h.radius);
            td_put16(buf, q + 8, h.top);
            td_put16(buf, q + 10, h.spare);
            td_put32(buf, q + 12, (int32_t)h.flags);
            continue;
        }
        for (int32_t j = 0; j < 16; j++)
            buf[q + j] = td_byte(row, at + j);
    }
    return 4 + 8 * points + 16 * boxes;
}

// Boxes of a model row's sub-model record k (-1: the hero's).
int32_t sub_boxes(int32_t row, int32_t k) { return td_hero_model(row) ? -1 : k % 2; }
int32_t box_count(int32_t boxes) { return boxes < 0 ? HeroBoxes : boxes; }

// The point list of frame f of animation i: 2 points, the hero's boxes on a hero's model.
int32_t frame_list_bytes(int32_t row) { return 4 + 8 * 2 + 16 * (td_hero_model(row) ? HeroBoxes : 0); }

// The heroes' models of each kind of mode (the models the made heroes follow) carry, after the
// hero rows, the rows of that kind's moves that the hero rows lack, posed as the hero rows of a
// like move: on foot SKATE and SLIDE, on the pogo stick DAZED and TAZING, in the ball mode's car
// BANK and IDLE_A, in the tank IDLE1 and MINE, in the race cart RUN, on the fish SWIM and TRANS,
// on the dino RUN, SLIDE and RECOIL. The fish models (174 to 181, which no mode of this game
// loads) are hero figures too.
struct KindRows {
    int16_t entries[8]; // by character 1..8
    const char *names[4];
    int16_t poses[4];   // the hero row each is posed as
};
constexpr KindRows KindMoves[] = {
    {{135, 136, 137, 140, 138, 149, 139, 148}, {"SKATE", "SLIDE", nullptr}, {1, 2, 0}},
    {{9, 10, 11, 12, 13, 15, 14, 16}, {"DAZED", "TAZING", nullptr}, {6, 10, 0}},
    {{114, 115, 116, 117, 120, 121, 118, 119}, {"BANK", "IDLE_A", nullptr}, {2, 0, 0}},
    {{62, 63, 64, 66, 65, 68, 67, 69}, {"IDLE1", "MINE", nullptr}, {0, 10, 0}},
    {{162, 171, 163, 166, 164, 173, 165, 172}, {"RUN", nullptr, nullptr}, {1, 0, 0}},
    {{174, 180, 175, 179, 176, 178, 177, 181}, {"SWIM", "TRANS", nullptr}, {1, 6, 0}},
    {{187, 191, 188, 193, 189, 194, 190, 192}, {"RUN", "SLIDE", "RECOIL"}, {1, 2, 6}},
    // The polar models: the bear's ride moves that the hero rows lack (the push as the attack).
    {{17, 18, 19, 22, 20, 144, 21, 146}, {"RUN", "PUSH", "TAUNT", "LIGHT"}, {1, 10, 11, 0}},
};
constexpr int32_t KindMoveCount = sizeof KindMoves / sizeof KindMoves[0];
constexpr int32_t FishKind = 5, PolarKind = 7, ExtraFrames = 12;

// The kind row (and the character) of the row's hero model; -1 none.
int32_t kind_row(int32_t row, int32_t *character = nullptr)
{
    for (int32_t k = 0; k < KindMoveCount; k++)
        for (int32_t c = 0; c < 8; c++) {
            const int32_t e = KindMoves[k].entries[c];
            if (e > 0 && e < BankCount && Bank[e].model == row) {
                if (character)
                    *character = c + 1;
                return k;
            }
        }
    return -1;
}

int32_t extra_rows(int32_t row)
{
    const int32_t k = kind_row(row);
    int32_t n = 0;
    while (k >= 0 && n < 4 && KindMoves[k].names[n])
        n++;
    return n;
}

// The hero row whose poses row i of the row's model shows.
int32_t pose_anim(int32_t row, int32_t i)
{
    if (td_podium_hero_character(row))
        return td_podium_pose_anim(row, i);
    if (i >= TdHeroAnimCount && i < TdHeroAnimCount + extra_rows(row))
        return KindMoves[kind_row(row)].poses[i - TdHeroAnimCount];
    return i;
}

} // namespace

int td_fish_hero_character(int32_t row)
{
    int32_t c = 0;
    return kind_row(row, &c) == FishKind ? c : 0;
}

int td_figure_mount(int32_t row)
{
    int32_t c = 0;
    const int32_t k = kind_row(row, &c);
    // Every polar model is a rider on a bear; hero 1's models of the kinds a made hero follows
    // by hero 1's own records are jointed figures with their props.
    if (k == PolarKind)
        return TdShapePolar;
    if (c == 1) {
        constexpr int HeroOneShapes[] = {0, TdShapePogo, TdShapeCar, TdShapeTank, TdShapeRace, TdShapeFish, TdShapeDino};
        if (k >= 1 && k <= 6)
            return HeroOneShapes[k];
    }
    if (row == Bank[84].model)
        return TdShapeMallet;
    if (row == Bank[98].model)
        return TdShapeKeg;
    if (k == 1 && c == 2)
        return TdMountStick; // hero 2 on the pogo stick: the row the following is given
    return k == 1 || k == 2 || k == 4 || k == 5 || k == 6 ? TdMountRing : 0; // pogo, car, race cart, fish, dino
}

int td_hero_model(int32_t row)
{
    if (td_podium_hero_character(row) || td_fish_hero_character(row))
        return 1;
    if (td_mallet_hero_character(row) || td_gem_hero_character(row) || td_ball_hero_character(row) ||
        td_keg_hero_character(row) || td_pogo_hero_character(row) ||
        td_tank_hero_character(row) ||
        td_icepush_hero_character(row) ||
        td_race_hero_character(row) || td_podium_hero_character(row))
        return 1;
    for (int32_t c = 1; c <= 8; c++) {
        const int32_t e = DefaultHeroModels[c];
        if (e > 0 && e < BankCount && Bank[e].model == row)
            return 1;
    }
    return 0;
}

int32_t td_anim_count(int32_t row)
{
    if (td_podium_hero_character(row))
        return 4;
    return td_hero_model(row) ? TdHeroAnimCount + extra_rows(row) : TdAnimCount;
}

const char *td_anim_name(int32_t row, int32_t i)
{
    if (i < 0 || i >= td_anim_count(row))
        return nullptr;
    if (td_podium_hero_character(row))
        return PodiumAnimNames[i];
    if (td_hero_model(row) && i >= TdHeroAnimCount)
        return KindMoves[kind_row(row)].names[i - TdHeroAnimCount];
    return td_hero_model(row) ? TdHeroAnimNames[i] : TdAnimNames[i];
}

int32_t td_anim_bytes(int32_t row, int32_t i)
{
    const int32_t frames = td_anim_frames(row, i), bytes = 4 + (16 + frame_list_bytes(row)) * frames;
    // A hero's chunks end in the figure's poses and reference lists.
    return bytes + (td_hero_model(row) ? td_figure_chunk_bytes(pose_anim(row, i), frames, bytes, td_figure_mount(row)) : 0);
}

// Where the chunks start: the sector after the resident part (one sector for every model but the
// jointed figures').
static int32_t chunks_start(int32_t row) { return (td_model_resident(row) + 24 + Sector - 1) / Sector * Sector; }

int32_t td_anim_start(int32_t row, int32_t i)
{
    int32_t at = chunks_start(row);
    for (int32_t k = 0; k < i; k++)
        at += (td_anim_bytes(row, k) + Sector - 1) / Sector * Sector;
    return at;
}

int32_t td_ondemand_start(int32_t row, int32_t j) { return td_anim_start(row, td_anim_count(row)) + Sector * j; }

int32_t td_model_resident(int32_t row)
{
    int32_t subs = 2 + row % 3;
    int32_t at = 88 + SubBytes * subs;
    for (int32_t k = 0; k < subs; k++)
        at += 4 + 8 * (1 + (row + k) % 4) + 16 * box_count(sub_boxes(row, k)) + 4; // point list, texture word
    return at + (4 + 12 * 3) + (4 + 16 * 2) + RowBytes * td_anim_count(row) +
           (td_hero_model(row) ? td_figure_bytes(td_figure_mount(row)) : 0);
}

int32_t td_anim_frames(int32_t row, int32_t i)
{
    if (td_podium_hero_character(row))
        return td_podium_anim_frames(row, i);
    if (td_hero_model(row)) {
        if (i >= TdHeroAnimCount && i < TdHeroAnimCount + extra_rows(row))
            return ExtraFrames;
        if (i < 0 || i >= TdHeroAnimCount)
            return 0;
        // The ball mode's heroes lean through frames 0 to 28 after the base frames of their
        // characters (the ends of rows 0, 2 and 3): rows 1, 3 and 4 hold at least 29 frames
        // there, an even count, as the chunk's first word (the frame count) also leads to its
        // pose table, which must start on a halfword.
        if (td_ball_hero_character(row) && (i == 1 || i == 3 || i == 4))
            return HeroFrames[i] > 30 ? HeroFrames[i] : 30;
        // The pogo mode's heroes show their hop pictures from rows 1 to 3.
        if (td_pogo_hero_character(row) && i >= 1 && i <= 3)
            return HeroFrames[i] > TdPogoHopFrames ? HeroFrames[i] : TdPogoHopFrames;
        return HeroFrames[i];
    }
    return 2 + (row + i) % 5;
}

int32_t td_model_bytes(int32_t row) { return td_ondemand_start(row, 1) + 256 + 128 + (row % 64) * 4; }

int32_t td_model_write(uint8_t *buf, int32_t room, int32_t row, int32_t damage)
{
    int32_t need = td_model_bytes(row);
    if (room < need || td_model_resident(row) > chunks_start(row) - 24)
        return 0;
    memset(buf, 0, (size_t)room);
    int32_t subs = 2 + row % 3;
    td_put32(buf, 0, 0x4C444F4D); // "MODL", read by nobody
    td_put32(buf, 84, subs);

    // Sub-model records, their point lists and texture words.
    int32_t at = 88 + SubBytes * subs;
    for (int32_t k = 0; k < subs; k++) {
        int32_t rec = 88 + SubBytes * k;
        for (int32_t j = 4; j < SubBytes; j++)
            buf[rec + j] = td_byte(row, rec + j);
        int32_t pl = at;
        at += point_list(buf, at, row, k, 1 + (row + k) % 4, sub_boxes(row, k));
        td_put32(buf, rec + 44, pl - (rec + 44));
        td_put16(buf, at, 0x100 + k);
        td_put16(buf, at + 2, 0);
        td_put32(buf, rec + 28, at - (rec + 28));
        at += 4;
    }

    // Entity table: rows 1 and 2 resolve into the on-demand chunks through their block words,
    // row 3 has no slot.
    int32_t ent = at, od = ent + 4 + 12 * 3, rows = od + 4 + 16 * 2;
    td_put32(buf, 28, ent - 28);
    td_put32(buf, ent, 3);
    for (int32_t r = 0; r < 3; r++) {
        int32_t q = ent + 4 + 12 * r;
        td_put32(buf, q, 16 * r);
        td_put32(buf, q + 4, r < 2 ? (od + 4 + 16 * r + 8) - (q + 4) : 0);
        td_put32(buf, q + 8, 1000 + r);
    }

    // On-demand chunks, after the animations.
    td_put32(buf, 60, od - 60);
    td_put32(buf, od, 2);
    for (int32_t j = 0; j < 2; j++) {
        int32_t start = td_ondemand_start(row, j);
        int32_t end = start + (j ? 256 + 128 + (row % 64) * 4 : 512);
        td_put32(buf, od + 4 + 16 * j, start);
        td_put32(buf, od + 8 + 16 * j, end);
        for (int32_t b = start; b < end; b++)
            buf[b] = td_byte(row, b);
    }

    // Mesh animations, one chunk per sector; a hero's figure after their rows.
    const int32_t count = td_anim_count(row), hero = td_hero_model(row), frame_boxes = hero ? -1 : 0;
    int32_t figure = 0;
    if (hero) {
        td_figure_write(buf, rows + RowBytes * count, row, &figure);
        // Every mesh record of a hero's model is the figure's part, as the game's model files
        // lay their meshes out (face count, vertices, strips, texture-coordinate starts, texture
        // words and corner colours), and keeps its own point list.
        for (int32_t k = 0; k < subs; k++) {
            const int32_t rec = 88 + SubBytes * k;
            td_put16(buf, rec + 8, (int32_t)(buf[figure + 8] | buf[figure + 9] << 8));
            for (int32_t off = 0x10; off <= 0x20; off += 4) {
                const int32_t to = figure + off + (int32_t)(buf[figure + off] | buf[figure + off + 1] << 8 |
                                                            buf[figure + off + 2] << 16 | (uint32_t)buf[figure + off + 3] << 24);
                td_rel(buf, rec + off, to);
            }
        }
        figure = 88;
    }
    td_put32(buf, 64, count);
    td_put32(buf, 68, rows - 68);
    for (int32_t i = 0; i < count; i++) {
        int32_t frames = td_anim_frames(row, i);
        int32_t start = td_anim_start(row, i);
        int32_t c = start;
        td_put32(buf, c, frames);
        int32_t pl = c + 4 + 16 * frames;
        int32_t refs[TdFigurePoses] = {}, figure_end = 0;
        if (hero)
            figure_end = td_figure_chunk_write(buf, c, pl + frames * frame_list_bytes(row), pose_anim(row, i), refs,
                                               td_figure_mount(row));
        for (int32_t f = 0; f < frames; f++) {
            int32_t fr = c + 4 + 16 * f;
            if (hero) {
                td_rel(buf, fr, refs[td_figure_pose_in(td_figure_mount(row), pose_anim(row, i), f)] - 20);
            } else {
                td_put32(buf, fr, row);
                td_put32(buf, fr + 4, i);
                td_put32(buf, fr + 8, f);
            }
            td_put32(buf, fr + 12, pl - (fr + 12));
            pl += point_list(buf, pl, row, 100 * i + f, 2, frame_boxes);
        }
        if (hero)
            pl = figure_end;
        int32_t q = rows + RowBytes * i;
        td_put32(buf, q, start);
        td_put32(buf, q + 4, pl);
        td_put32(buf, q + 8, frames);
        if (hero)
            td_rel(buf, q + 12, figure);
        else
            td_put32(buf, q + 12, row * 16 + i);
        uint32_t hash = 0;
        const char *name = td_anim_name(row, i);
        for (uint32_t pos = 1; name[pos - 1]; pos++)
            hash += (uint8_t)name[pos - 1] * pos;
        memcpy(buf + q + 16, &hash, 4);
        td_put32(buf, q + 20, 0);
    }
    if (damage)
        td_put32(buf, rows + RowBytes * (count - 1) + 4, room + 4096);
    return need;
}

// The texture files of the polar models: the bear's maker reads them as the game's texture
// files are (kind 8 in the first word, at most 64 images).
static int polar_texture_row(int32_t row)
{
    for (int16_t e : KindMoves[PolarKind].entries)
        if (Bank[e].texture == row)
            return 1;
    return 0;
}

int32_t td_texture_count(int32_t row, int32_t room)
{
    int32_t n = polar_texture_row(row) ? 64 : 108 + row % 21;
    // Header, three palettes, then the textures: 20 bytes each plus their texels.
    int32_t fixed = 0x20 + (4 + 32) + (4 + 512) + (4 + 32);
    for (;;) {
        int32_t bytes = fixed;
        for (int32_t i = 0; i < n; i++)
            bytes += 20 + (td_europe_blank(row, i) ? 256 : 2 * (1 + i % 2) * (1 + i % 3));
        if (bytes <= room || n == 1)
            return bytes <= room ? n : 0;
        n--;
    }
}

int32_t td_texture_write(uint8_t *buf, int32_t room, int32_t row, int32_t companion)
{
    int32_t n = td_texture_count(row, room);
    if (n == 0)
        return 0;
    memset(buf, 0, (size_t)room);
    td_put16(buf, 8, n);
    td_put16(buf, 10, 3);
    td_put32(buf, 0x0C, 0x20 - 0x0C);
    td_put32(buf, 0x14, companion);
    // The rows the European disc holds as picture files (its fonts, interfaces and main-menu
    // pictures) carry the picture file's kind and whole size.
    if (td_europe_picture_row(row)) {
        td_put32(buf, 0, 8);
        td_put32(buf, 4, room + TdEdgeBytes);
    }
    if (polar_texture_row(row))
        td_put32(buf, 0, 8);
    int32_t at = 0x20;
    for (int32_t i = 0; i < n; i++) {
        if (td_europe_blank(row, i)) {
            // The blank the European interface order puts here: picture 0's head, 8 x 16.
            memcpy(buf + at, buf + 0x20, 20);
            td_put16(buf, at, 8);
            td_put16(buf, at + 2, 16);
            at += 20 + 256;
            continue;
        }
        if (td_europe_font_repeat(row, i)) {
            // The European font order shows picture 16 twice: here as well.
            int32_t sixteen = 0x20;
            for (int32_t k = 0; k < 16; k++)
                sixteen += 20 + 2 * (1 + k % 2) * (1 + k % 3);
            memcpy(buf + at, buf + sixteen, 20 + 4);
            at += 20 + 4;
            continue;
        }
        int32_t w16 = 1 + i % 2, h = 1 + i % 3, eight = i % 5 == 1;
        td_put16(buf, at, w16);
        td_put16(buf, at + 2, h);
        td_put32(buf, at + 8, row * 1000 + i);
        td_put16(buf, at + 0x0C, eight | ((eight ? 1 : i % 3 == 2 ? 2 : 0) << 1));
        td_put16(buf, at + 0x0E, i % 32 == 0 ? 2 : 0);
        td_put32(buf, at + 0x10, i % 32 == 0 ? 4 : 0);
        for (int32_t b = 0; b < 2 * w16 * h; b++)
            buf[at + 20 + b] = td_byte(row, at + 20 + b);
        at += 20 + 2 * w16 * h;
    }
    td_put32(buf, 0x10, at - 0x10);
    const int32_t colours[3] = {16, 256, 16};
    for (int32_t c = 0; c < 3; c++) {
        td_put16(buf, at, colours[c]);
        for (int32_t k = 0; k < colours[c]; k++)
            td_put16(buf, at + 4 + 2 * k, (row + c * 31 + k * 7) & 0x7FFF);
        at += 4 + 2 * colours[c];
    }
    return at;
}

// Bytes of the entry's formatted part that are not zero-filled, 0 when it has none.
static int32_t format_entry(uint8_t *buf, int32_t entry, int32_t size)
{
    if (entry < 0 || entry >= DatIndexCount)
        return 0;
    int32_t room = size - TdEdgeBytes;
    if (td_titles_row(entry))
        return td_titles_row_write(buf, room, entry);
    if (RowKinds.of[entry] == 0)
        return td_named_kind(entry) ? td_named_write(buf, room, entry) : 0;
    if (RowKinds.of[entry] == 1) {
        if (int32_t scene = td_scene_entry_of_row(entry))
            return td_scene_model_write(buf, room, scene);
        if (int32_t arena = td_arena_entry_of_row(entry))
            return td_arena_model_write(buf, room, arena);
        if (int32_t hub = td_hub_entry_of_row(entry))
            return td_hub_model_write(buf, room, hub);
        if (int32_t podium = td_podium_entry_of_row(entry))
            return td_podium_model_write(buf, room, podium);
        if (td_panel_model_row(entry))
            return td_panel_model_write(buf, room);
        return td_model_write(buf, room, entry, entry == Bank[TdBadModelEntry].model);
    }
    int32_t next = entry + 1 < DatIndexCount && RowKinds.of[entry + 1] == 1 ? entry + 1 : -1;
    int32_t scene = next >= 0 ? td_scene_entry_of_row(next) : 0;
    if (entry == td_font_texture_row())
        return td_font_texture_write(buf, room, next >= 0 ? td_model_resident(next) : 0);
    if (td_panel_texture_row(entry))
        return td_panel_texture_write(buf, room, next >= 0 && td_panel_model_row(next) ? td_panel_model_bytes() : 0);
    int32_t arena = next >= 0 ? td_arena_entry_of_row(next) : 0;
    int32_t hub = next >= 0 ? td_hub_entry_of_row(next) : 0;
    int32_t podium = next >= 0 ? td_podium_entry_of_row(next) : 0;
    int32_t companion = next < 0      ? 0
                        : scene ? td_scene_model_bytes(scene)
                        : hub   ? td_hub_model_bytes(hub)
                        : podium ? td_podium_model_bytes(podium)
                        : arena ? td_arena_model_bytes(arena)
                                : td_model_resident(next);
    if (arena)
        if (const int32_t n = td_arena_texture_write(buf, room, arena, companion))
            return n;
    return td_texture_write(buf, room, entry, companion);
}

int td_format_entry(uint8_t *buf, int32_t entry, int32_t size) { return format_entry(buf, entry, size) != 0; }

int td_write_formats(int fd)
{
    int32_t largest = 0;
    for (int32_t e = 0; e < DiscFileCount; e++)
        if ((RowKinds.of[e] || td_named_kind(e)) && DatIndex[e].size > largest)
            largest = DatIndex[e].size;
    uint8_t *buf = (uint8_t *)malloc((size_t)largest + 1);
    if (!buf)
        return 0;
    int ok = 1;
    for (int32_t e = 0; ok && e < DiscFileCount; e++) {
        const DatEntry &d = DatIndex[e];
        if (!RowKinds.of[e] && !td_named_kind(e))
            continue;
        int32_t used = format_entry(buf, e, d.size);
        // A named row too small for its file is a fault of the tables: the data is not written.
        if (!used) {
            ok = !td_named_kind(e);
            continue;
        }
        // The rest up to the last edge is zero already: the archive is sparse there.
        ok = td_write_at(fd, buf, (size_t)used, (int64_t)d.sector * SectorBytes);
    }
    free(buf);
    return ok;
}
