// The kerb ring of level 11: 32 stones round the floor in four arcs of eight, one arc per
// hero's colour, that turn by one stone a step when the clock calls for a movement. The stones
// outside the edge tiles count as the hero's wall for the enclosures.
//
// Stones are numbered clockwise from the west side: 0..7 west of column 0 at rows 0..7, 8..15
// north of row 7 at columns 0..7, 16..23 east of column 7 at rows 7 down to 0, 24..31 south of
// row 0 at columns 7 down to 0.
#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/modes/pogo/pogo.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

const uint16_t KerbIndexA[32] = {0x5056, 0x200C, 0x200D, 0x200E, 0x200F, 0x2010, 0x2011, 0x2012,
                                 0x2013, 0x2014, 0x2015, 0x2016, 0x2017, 0x2018, 0x2019, 0x201A,
                                 0x201B, 0x201C, 0x201D, 0x201E, 0x201F, 0x2020, 0x2021, 0x2022,
                                 0x2023, 0x2024, 0x2025, 0x2026, 0x2027, 0x2028, 0x2029, 0x202A};
const uint16_t KerbIndexB[32] = {0x5041, 0x200C, 0x200D, 0x200E, 0x200F, 0x2010, 0x2011, 0x2012,
                                 0x2013, 0x2014, 0x2015, 0x2016, 0x2017, 0x2018, 0x2019, 0x201A,
                                 0x201B, 0x201C, 0x201D, 0x201E, 0x201F, 0x2020, 0x2021, 0x2022,
                                 0x2023, 0x2024, 0x2025, 0x2026, 0x2027, 0x2028, 0x2029, 0x202A};

namespace {

constexpr int32_t SFX_WARN = 1330, SFX_STEP = 1331, SFX_MOVE = 1332, SFX_CAPTURE = 1309;
constexpr int32_t KERB_PERIOD = 8;

// The edge tile a stone touches.
void stone_tile(int32_t stone, int32_t *c, int32_t *r)
{
    if (stone < 8) {
        *c = 0;
        *r = stone;
    } else if (stone < 16) {
        *c = stone - 8;
        *r = 7;
    } else if (stone < 24) {
        *c = 7;
        *r = 7 - (stone - 16);
    } else {
        *c = 7 - (stone - 24);
        *r = 0;
    }
}

void play(int32_t sound) { PlaySfx(sound, nullptr, nullptr, 4096, 7680, 0); }

int32_t rest_delay() { return pogo_crystal() ? 120 : 200 + Random(200); }

} // namespace

int32_t PogoKerbColour(int32_t stone, int32_t step) { return (((stone + 4 - step) % 32 + 32) % 32) / 8; }

void PogoKerb_Scan()
{
    for (int32_t i = 0; i < 8; i++) {
        TileScan0[i] = PogoKerbColour(i, KerbStep);
        TileScan2[i] = PogoKerbColour(8 + i, KerbStep);
        TileScan1[7 - i] = PogoKerbColour(16 + i, KerbStep);
        TileScan3[7 - i] = PogoKerbColour(24 + i, KerbStep);
    }
}

void PogoKerb_Init()
{
    KerbStep = 0;
    KerbDelay = pogo_crystal() ? 120 : 200 + Random(200);
    KerbMode = 0;
    KerbCount = 0;
    KerbPeriod = KERB_PERIOD;
    KerbClockSecond = 0;
    KerbDir = 0;
    KerbTimer = 0;
    PogoKerb_Scan();
}

void PogoKerb_Poll()
{
    if (!PogoKerbObj)
        return;
    const uint32_t t = pogo_clock();
    if (KerbMode == 0) {
        if ((int32_t)t == KerbClockSecond)
            return;
        static constexpr uint32_t Warnings[10] = {0x117, 0x116, 0x102, 0x101, 0x47, 0x46, 0x32, 0x31, 0x17, 0x16};
        static constexpr uint32_t Starts[5] = {0x115, 0x100, 0x45, 0x30, 0x15};
        for (uint32_t w : Warnings)
            if (t == w) {
                KerbClockSecond = (int32_t)t;
                play(SFX_WARN);
                return;
            }
        for (uint32_t s : Starts)
            if (t == s) {
                KerbClockSecond = (int32_t)t;
                KerbMode = Random(4) + 1;
                play(SFX_MOVE);
                KerbDir = KerbMode >= 3;
                KerbCount = KerbMode == 1 || KerbMode == 3 ? 8 : 16;
                KerbPeriod = KERB_PERIOD;
                KerbDelay = KERB_PERIOD;
                return;
            }
        return;
    }
    if (--KerbDelay > 0)
        return;
    const int32_t forward = KerbDir == 0;
    KerbStep = forward ? (KerbStep + 1) & 31 : (KerbStep + 31) & 31;
    PogoKerbObj->frame = (pogo_crystal() ? KerbIndexB : KerbIndexA)[KerbStep];
    PogoKerb_Scan();
    for (int32_t k = 0; k < 4; k++) {
        const int32_t stone = (KerbStep + (forward ? 3 : 4) + 8 * k) & 31;
        int32_t c, r;
        stone_tile(stone, &c, &r);
        Tile_Update(c, r);
    }
    for (int32_t hero = 0; hero < 4; hero++) {
        int32_t map[64];
        Tiles_FloodFillIslandMap(map, hero);
        if (Tiles_CountUnflagged(map, hero, 1)) {
            PogoPlaySfx(SFX_CAPTURE, Heroes[hero].model_engine);
            Bank_Tiles(hero);
        }
    }
    if (--KerbCount > 0) {
        KerbDelay = KerbPeriod;
    } else {
        KerbMode = 0;
        if (!pogo_crystal())
            KerbDelay = rest_delay();
    }
    play(SFX_STEP);
}
