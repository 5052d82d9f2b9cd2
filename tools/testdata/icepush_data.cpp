// The ice-push mode's test data (see testdata.h, "Ice-push mode arena"): which entries are its
// map scenes and the arena each shows, the heroes' start points, the floe's contours in the
// scene's zone list, the riding heroes' models and the sounds of its levels' effect banks, all
// by game/modes/icepush/icepush_premap.inc.
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "render/engine.h"

#include "game/modes/icepush/icepush_boss.inc"
#include "game/modes/icepush/icepush_premap.inc"
#include "sound/music.h"
#include "tools/testdata/testdata.h"
#include "tools/testdata/testdata_local.h"

namespace {

struct BankRow {
    int32_t model, texture;
};
constexpr BankRow Bank[] = {
#include "game/load/model_bank.inc"
};
constexpr int32_t BankCount = (int32_t)(sizeof Bank / sizeof Bank[0]);

constexpr int32_t EdgeBytes = 56;
constexpr int32_t SubRecords = 88, SubBytes = 52;

// The ice lumps: two pieces of sub-model TdIcePushLumpPart on the floe's x axis, whose point
// list (one point at the top and one box) makes them the pieces with a collision shape.
constexpr CollisionBox LumpBox = {0, 0, 0, 120, -200, 0, 0x40};
constexpr int32_t LumpListBytes = 12 + 16;

// The boss level's machine and bear boss (the map scene's sub-models PolarBossPart and
// PolarBearBossPart, icepush_boss.inc): a point list each of one point and their boxes, in the
// words the sniper's box test reads (x min, bottom, z min, x max, top, z max): the machine's box
// 0 (the part a shot glances off, 400 tall) and the bear boss's box 1 (its body, 500 across,
// from 200 to 700 up).
constexpr CollisionBox BossBoxes[1] = {{-600, 0, -600, 600, -400, 600, 0x40}};
constexpr CollisionBox BearBossBoxes[2] = {{-300, 0, -300, 300, -800, 300, 0x40},
                                           {-250, -200, -250, 250, -700, 250, 0x40}};
struct BossList {
    int32_t part;
    const CollisionBox *boxes;
    int32_t count;
};
constexpr BossList BossLists[2] = {{PolarBossPart, BossBoxes, 1}, {PolarBearBossPart, BearBossBoxes, 2}};
constexpr int32_t BossListBytes = 12 + 16 * 1 + 12 + 16 * 2;

// The heroes' starts on the diagonals, well inside the floe, and the transmuter (trigger index 2)
// over the middle.
constexpr TdMarker Markers[] = {
    {0, -900, 0, 0, -1, 2, 0, 0, {0, 0, 0}},
    {-800, 0, -800, 0, 0, 0, 0, 0, {0, 0, 0}},
    {800, 0, -800, 0, 1, 0, 0, 0, {0, 0, 0}},
    {-800, 0, 800, 0, 2, 0, 0, 0, {0, 0, 0}},
    {800, 0, 800, 0, 3, 0, 0, 0, {0, 0, 0}},
};

// Level 20's floe: the heroes' starts and the melting mask (trigger index 6) over the middle.
constexpr TdMarker MeltMarkers[] = {
    {0, -700, 0, 0, -1, 6, 0, 0, {0, 0, 0}},
    {-800, 0, -800, 0, 0, 0, 0, 0, {0, 0, 0}},
    {800, 0, -800, 0, 1, 0, 0, 0, {0, 0, 0}},
    {-800, 0, 800, 0, 2, 0, 0, 0, {0, 0, 0}},
    {800, 0, 800, 0, 3, 0, 0, 0, {0, 0, 0}},
};
constexpr uint16_t RimFrame = 0x4000;
constexpr int32_t MeltVariant = 2; // level 20's

int32_t turn_sin(int32_t angle) { return (int32_t)std::lround(4096 * std::sin(2 * M_PI * angle / 4096)); }
int32_t turn_cos(int32_t angle) { return (int32_t)std::lround(4096 * std::cos(2 * M_PI * angle / 4096)); }

// Contour 0 the floe: the square of TdIcePushHalf round the centre. Contour 1 the outline of a
// melted-through sector (a square of 1200); 2 and 3 the notches of a sector, drawn for the
// sector round angle 0 (+z): beyond 1500 and beyond 1000. An edge keeps the side where
// (x - ex) cos d + (z - ez) sin d >= 0; a notch's edge is turned to the point's sector f with
// its point and its direction (d - f), so the notches' d is 3072 (z <= 1500 kept in sector 0,
// the hole beyond).
constexpr int32_t H = TdIcePushHalf;
constexpr TdZoneEdge Outline[4] = {{H, 0, 2048}, {-H, 0, 0}, {0, H, 3072}, {0, -H, 1024}};
constexpr TdZoneEdge Melted[4] = {{1200, 0, 2048}, {-1200, 0, 0}, {0, 1200, 3072}, {0, -1200, 1024}};
constexpr TdZoneEdge NotchA[1] = {{0, 1500, 3072}};
constexpr TdZoneEdge NotchB[1] = {{0, 1000, 3072}};
constexpr TdZone MeltZones[TdIcePushContours] = {{Outline, 4}, {Melted, 4}, {NotchA, 1}, {NotchB, 1}};
// The common floe's contours 1 to 3 are the boss level's floe stages, the parts each big missile
// takes away where it lands (at about 1086 out on a diagonal: first -x +z, then +x +z, then
// +x -z), each clear of the middle by TdIcePushStageGap, where the rifle falls: stage A the
// quarter beyond -x and +z, stage B the half beyond +z, stage C the half beyond +x.
constexpr int32_t G = TdIcePushStageGap;
constexpr TdZoneEdge StageA[2] = {{-G, 0, 2048}, {0, G, 1024}};
constexpr TdZoneEdge StageB[1] = {{0, G, 1024}};
constexpr TdZoneEdge StageC[1] = {{G, 0, 0}};
constexpr TdZone FloeZones[TdIcePushContours] = {{Outline, 4}, {StageA, 2}, {StageB, 1}, {StageC, 1}};

const TdZone *zones_of(int32_t arena) { return arena == TdIcePushMeltArena ? MeltZones : FloeZones; }

// The mode's sounds that the common bank lacks: the bumps, the splash and the fall out, the
// daze, the crystal challenge's start and drops, the snowball, the bears' steps, the
// transmuter's and the ice lumps'; in the waves
// the level banks hold already (their room on the disc has no place for another wave: the
// smallest, level 20's, takes its four sectors whole with a fourth program of tones).
struct Sound {
    int32_t first, count, wave, key, step, volume;
};
constexpr Sound Sounds[] = {
    {1095, 3, TdWaveThud, 64, 2, 110},  {1116, 1, TdWaveThud, 70, 0, 120},  {1117, 1, TdWaveThud, 58, 0, 120},
    {1127, 1, TdWaveChirp, 80, 0, 110}, {1150, 1, TdWaveChirp, 88, 0, 110}, {1151, 4, TdWaveBlip, 84, 2, 90},
    {1163, 1, TdWaveChirp, 76, 0, 100}, {1180, 5, TdWaveThud, 52, 1, 60},
    // The transmuter's beam opening and closing, its captures (shrink, grow, transmute, weight),
    // its warning, its sparks and their daze, and the ice lumps breaking.
    {1100, 2, TdWaveChirp, 90, 3, 110}, {1102, 4, TdWaveChirp, 79, 2, 110}, {1123, 4, TdWaveBlip, 91, 2, 100},
    {1130, 3, TdWaveThud, 72, 2, 110},
    // The crystal challenge's hazard; the walrus's grunts (1135 to 1138), its dive, its rise,
    // its landing, its slide's two scrapes and its fish's throw and landing, its slide's last
    // push.
    {1133, 1, TdWaveBlip, 86, 0, 110},  {1135, 4, TdWaveThud, 50, 2, 110}, {1139, 2, TdWaveThud, 46, 3, 110},
    {1141, 1, TdWaveThud, 55, 0, 120},  {1142, 2, TdWaveThud, 62, 2, 80},  {1144, 2, TdWaveChirp, 84, 2, 100},
    {1146, 1, TdWaveThud, 66, 0, 90},
    // Level 21's bombs: a hero near one, a bomb landing, its four blasts and its sinking.
    {1166, 7, TdWaveBlip, 70, 2, 100},
    // The melting mask: its ring's hum, its melt and its snowball catch; the sniper rifle taken
    // up and its view.
    {1106, 1, TdWaveChirp, 60, 0, 100}, {1161, 2, TdWaveThud, 68, 4, 110}, {575, 2, TdWaveBlip, 78, 3, 100},
    // Level 22's fight (kept only where the bank has room; level 20's has none): the boss's hum,
    // its throw, the bears' landings, cries and missiles in the air, the big missile's blast (550
    // to 559); the bears' steps and charges (560 to 565) and their bumps into a hero (566 to 568);
    // a sniper's hit, the bear boss's laugh, the aiming bear's beeps, its shot and a bear sinking
    // (570 to 574); a bear's missile flying and dazing a hero.
    {550, 10, TdWaveChirp, 60, 1, 100}, {560, 9, TdWaveThud, 48, 1, 90}, {570, 5, TdWaveBeep, 86, 2, 100},
    {1314, 1, TdWaveNoise, 66, 0, 90},  {1085, 1, TdWaveNoise, 54, 0, 110},
};

constexpr int16_t Levels[] = {18, 19, 20, 21, 22, 44};
constexpr int32_t BossSounds = 550; // the first of the fight's sounds, the last rows

} // namespace

int32_t td_icepush_variant(int32_t entry)
{
    for (int32_t v = 0; v < PolarVariantCount; v++)
        if (PolarMapEntries[v] == entry)
            return v;
    return -1;
}

int32_t td_icepush_arena_of(int32_t variant) { return variant == MeltVariant ? TdIcePushMeltArena : TdIcePushArena; }

// The framing camera looks down on the floe at about 55 degrees (a rise of 1000 over 700). On the
// boss level it also keeps the boss machine in view, circling 7168 to 9216 beyond the floe's
// centre with its bear camera 1024 above it: from that steep a pitch the camera has to stand
// some 9000 off, where the hero's own margin below its feet is less than the part of the framed
// picture under the screen's lower edge (the level's picture centre is 110 rows below the
// middle), and the hero is framed out of sight. Level 22's floe is looked at from about 30
// degrees (404 over 700) instead: the boss lies farther in depth than up the picture, and the
// camera stands near enough to keep the hero on the screen.
constexpr int32_t BossVariant = 4; // level 22's
int32_t td_icepush_camera_rise(int32_t variant) { return variant == BossVariant ? 404 : 1000; }

int32_t td_icepush_markers(int32_t arena, TdMarker *out)
{
    int32_t n = 0;
    if (arena == TdIcePushMeltArena) {
        for (const TdMarker &m : MeltMarkers)
            out[n++] = m;
        return n;
    }
    for (const TdMarker &m : Markers)
        out[n++] = m;
    return n;
}

int32_t td_icepush_pieces(int32_t arena, TdPiece *out)
{
    out[0] = {0x1008000, 0, 0, 0, (uint16_t)(0x2000 | TdArenaFloor), 0, 0};
    if (arena == TdIcePushMeltArena) {
        for (int32_t k = 0; k < TdIcePushRims; k++) {
            const int32_t a = 256 * k + 128;
            out[1 + k] = {0x1008000, TdIcePushRimRadius * turn_sin(a) / 4096, 0, TdIcePushRimRadius * turn_cos(a) / 4096,
                          RimFrame, 0, 0};
        }
        return 1 + TdIcePushRims;
    }
    for (int32_t k = 0; k < TdIcePushLumps; k++)
        out[1 + k] = {0x1008000, TdIcePushLumpX[k], 0, 0, (uint16_t)(0x2000 | TdIcePushLumpPart), 0, 0};
    // The boss level's floe piece (frame 0x5003, the floe whole), which the fight's stages change.
    out[1 + TdIcePushLumps] = {0x1008000, 0, 0, 0, 0x5003, 0, 0};
    return 2 + TdIcePushLumps;
}

void td_icepush_placement(uint8_t *buf, int32_t arena, int32_t q, const TdPiece &piece, int32_t i)
{
    if (!td_icepush_arena(arena))
        return;
    if (arena == TdIcePushMeltArena && piece.frame == RimFrame) {
        // A turn about y: forward (0, 0, 4096) becomes (sin d, 0, cos d).
        const int32_t d = 256 * i + 128; // piece i is rim piece i - 1: facing 256 i + 128
        const int32_t sn = turn_sin(d), cs = turn_cos(d);
        const int16_t m[9] = {(int16_t)cs, 0, (int16_t)sn, 0, 4096, 0, (int16_t)-sn, 0, (int16_t)cs};
        for (int32_t k = 0; k < 9; k++)
            td_put16(buf, q + 0x28 + 2 * k, m[k]);
        return;
    }
    if (arena == TdIcePushMeltArena && i != 0)
        return;
    td_put16(buf, q + 0x28, 2 * TdIcePushHalf);
    td_put16(buf, q + 0x28 + 16, 2 * TdIcePushHalf);
}

int32_t td_icepush_extra_bytes(int32_t arena)
{
    if (!td_icepush_arena(arena))
        return 0;
    int32_t n = 4 + 4 * TdIcePushContours;
    const TdZone *zones = zones_of(arena);
    for (int32_t i = 0; i < TdIcePushContours; i++)
        n += 4 + EdgeBytes * zones[i].count;
    return n + LumpListBytes + BossListBytes;
}

void td_icepush_extra_write(uint8_t *buf, int32_t arena, int32_t at, int32_t body)
{
    if (!td_icepush_extra_bytes(arena))
        return;
    td_rel(buf, body + 20, at);
    td_put32(buf, at, TdIcePushContours);
    const TdZone *zones = zones_of(arena);
    int32_t zone = at + 4 + 4 * TdIcePushContours;
    for (int32_t i = 0; i < TdIcePushContours; i++) {
        td_rel(buf, at + 4 + 4 * i, zone);
        td_put32(buf, zone, zones[i].count);
        for (int32_t e = 0; e < zones[i].count; e++) {
            const int32_t edge = zone + 4 + EdgeBytes * e;
            td_put32(buf, edge, zones[i].edges[e].x);
            td_put32(buf, edge + 8, zones[i].edges[e].z);
            td_put32(buf, edge + 28, zones[i].edges[e].direction);
        }
        zone += 4 + EdgeBytes * zones[i].count;
    }
    const int32_t rec = SubRecords + SubBytes * (TdIcePushLumpPart - 1);
    td_rel(buf, rec + 44, zone);
    td_put16(buf, zone, 1);
    td_put16(buf, zone + 2, 1);
    td_put16(buf, zone + 6, LumpBox.top);
    td_put16(buf, zone + 10, 0x01);
    std::memcpy(buf + zone + 12, &LumpBox, sizeof LumpBox);
    int32_t list = zone + LumpListBytes;
    for (const BossList &l : BossLists) {
        td_rel(buf, SubRecords + SubBytes * (l.part - 1) + 44, list);
        td_put16(buf, list, 1);
        td_put16(buf, list + 2, (uint16_t)l.count);
        td_put16(buf, list + 6, l.boxes[l.count - 1].top);
        td_put16(buf, list + 10, 0x01);
        std::memcpy(buf + list + 12, l.boxes, sizeof(CollisionBox) * l.count);
        list += 12 + 16 * l.count;
    }
}

int td_icepush_hero_character(int32_t row)
{
    for (const int16_t *set : {PolarHeroModelEntries, PolarHeroModelEntriesB, PolarHeroModelEntriesCut})
        for (int32_t c = 1; c <= 8; c++) {
            const int32_t e = set[c - 1];
            if (e > 0 && e < BankCount && Bank[e].model == row)
                return c;
        }
    return 0;
}

int td_icepush_bank(int32_t row)
{
    for (int16_t level : Levels) {
        const MusicRow &m = MusicTable[level];
        if (row == m.bank || row == m.bank_0x80)
            return 1;
    }
    return 0;
}

int32_t td_icepush_sounds(TdSfxSound *out, int32_t room, int32_t *kept)
{
    int32_t n = 0;
    *kept = 0;
    for (const Sound &s : Sounds) {
        if (s.first == BossSounds)
            *kept = n;
        for (int32_t k = 0; k < s.count && n < room; k++)
            out[n++] = {s.first + k, s.wave, s.key + s.step * k, s.volume};
    }
    return n;
}
