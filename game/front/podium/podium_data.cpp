// The podium's tables: the tie layouts, the heroes' cheers, blocks, models and animation
// scripts, and the score panel.
#include "game/level/enginepool.h"
#include "game/front/podium/podium.h"
#include "game/front/podium/podium_local.h"

// Per place (first to fourth): x, z, step, loser flag. A step of 1 stands on the ground.
extern const PodiumSpawn PodiumSpawns[8][4] = {
    {{0, 0, 4, 0}, {-768, 0, 3, 1}, {768, 0, 2, 1}, {640, -512, 1, 1}},       // no ties
    {{0, 0, 4, 0}, {-768, 0, 3, 1}, {768, 0, 1, 1}, {448, -512, 1, 1}},       // third and fourth
    {{0, 0, 4, 0}, {-768, 0, 3, 1}, {768, 0, 3, 1}, {640, -512, 1, 1}},       // second and third
    {{0, 0, 4, 0}, {-768, 0, 4, 0}, {768, 0, 3, 1}, {640, -512, 1, 1}},       // first and second
    {{0, 0, 4, 0}, {-768, 0, 4, 0}, {-384, -512, 1, 1}, {640, -512, 1, 1}},   // and third and fourth
    {{0, 0, 4, 0}, {-640, -512, 1, 1}, {0, -512, 1, 1}, {640, -512, 1, 1}},   // second to fourth
    {{0, 0, 4, 0}, {-768, 0, 4, 0}, {768, 0, 4, 0}, {640, -512, 1, 1}},       // first to third
    {{-768, 0, 1, 0}, {-384, -512, 1, 0}, {384, -512, 1, 0}, {768, 0, 1, 0}}, // all four
};

// By the winner's hero 1 to 8.
extern const int32_t PodiumWinSfx[9] = {0, 850, 850, 852, 852, 851, 852, 851, 852};
// By step 1 to 4: the block's frame in the scene entry, and how far the hero is lifted onto it.
extern const int32_t PodiumHeroAnims[5] = {0, 8204, 8204, 8203, 8201};
extern const int32_t PodiumHeroX[5] = {0, 0, 320, 384, 512};
extern const int16_t PodiumHeroModels[9] = {0, 214, 215, 216, 217, 218, 219, 220, 221};
extern const char *const PodiumAnimNames[5] = {"WIN_BREATHE", "WIN", "LOSE_BREATHE", "LOSE", nullptr};

// The heroes' animation scripts (command set 1): link 0 the winner's idle and link 1 the win
// move, link 4 the loser's idle and link 5 the lose move; a move goes on to the next link,
// which sends it back to its group's idle.
#define UP(n, f) 0x8011, n, f
#define DOWN(n, f) 0x8012, n, f
#define LOOP 0x8000
#define NEXT 0x8001
static const uint16_t Steps0A[] = {0, UP(25, 0x4100), LOOP}, Steps0B[] = {0, UP(23, 0x4119), NEXT},
                      Steps0C[] = {0, UP(32, 0x4000), LOOP},
                      Steps0D[] = {0, DOWN(11, 0x40A5), UP(11, 0x408E), UP(11, 0x408E), UP(11, 0x408E), UP(23, 0x408E), NEXT};
static const uint16_t Steps1A[] = {0, UP(28, 0x4000), LOOP}, Steps1B[] = {0, UP(100, 0x4100), NEXT},
                      Steps1C[] = {0, UP(28, 0x4000), LOOP}, Steps1D[] = {0, UP(56, 0x4080), NEXT};
static const uint16_t Steps2A[] = {0, UP(22, 0x4000), LOOP}, Steps2B[] = {0, UP(34, 0x4080), NEXT},
                      Steps2C[] = {0, UP(22, 0x4000), LOOP}, Steps2D[] = {0, UP(90, 0x4100), NEXT};
static const uint16_t Steps3A[] = {0, UP(32, 0x4100), LOOP},
                      Steps3B[] = {0, UP(32, 0x4000), UP(22, 0x4009), DOWN(10, 0x4009), NEXT},
                      Steps3C[] = {0, UP(32, 0x4100), LOOP},
                      Steps3D[] = {0, UP(47, 0x4080), UP(31, 0x408F), UP(7, 0x40AF), NEXT};
static const uint16_t Steps4A[] = {0, UP(22, 0x4000), LOOP}, Steps4B[] = {0, UP(96, 0x4080), NEXT},
                      Steps4C[] = {0, UP(30, 0x4180), LOOP},
                      Steps4D[] = {0, UP(32, 0x4100), UP(20, 0x410B), UP(28, 0x410B), NEXT};
static const uint16_t Steps5A[] = {0, UP(20, 0x4100), LOOP}, Steps5B[] = {0, UP(13, 0x4180), NEXT},
                      Steps5C[] = {0, UP(20, 0x4000), LOOP}, Steps5D[] = {0, UP(67, 0x4080), LOOP};
static const uint16_t Steps6A[] = {0, UP(32, 0x4000), LOOP},
                      Steps6B[] = {0, UP(79, 0x4080), DOWN(33, 0x40A1), NEXT},
                      Steps6C[] = {0, UP(32, 0x4000), LOOP}, Steps6D[] = {0, UP(60, 0x4100), NEXT};
static const uint16_t Steps7A[] = {0, UP(32, 0x4100), LOOP}, Steps7B[] = {0, UP(102, 0x4080), NEXT},
                      Steps7C[] = {0, UP(32, 0x4100), LOOP},
                      Steps7D[] = {0, UP(64, 0x4000), DOWN(30, 0x401E), NEXT};
#undef UP
#undef DOWN
#undef LOOP
#undef NEXT

#define LINKS(a, b, c, d) {{.list = a}, {.list = b}, {.list = nullptr}, {.index = 0}, \
                           {.list = c}, {.list = d}, {.list = nullptr}, {.index = 4}}
static const AnimLabel Links0[8] = LINKS(Steps0A, Steps0B, Steps0C, Steps0D);
static const AnimLabel Links1[8] = LINKS(Steps1A, Steps1B, Steps1C, Steps1D);
static const AnimLabel Links2[8] = LINKS(Steps2A, Steps2B, Steps2C, Steps2D);
static const AnimLabel Links3[8] = LINKS(Steps3A, Steps3B, Steps3C, Steps3D);
static const AnimLabel Links4[8] = LINKS(Steps4A, Steps4B, Steps4C, Steps4D);
static const AnimLabel Links5[8] = LINKS(Steps5A, Steps5B, Steps5C, Steps5D);
static const AnimLabel Links6[8] = LINKS(Steps6A, Steps6B, Steps6C, Steps6D);
static const AnimLabel Links7[8] = LINKS(Steps7A, Steps7B, Steps7C, Steps7D);
#undef LINKS

static const ScriptInit Scripts[8] = {
    {nullptr, Links0, ANIM_SET1}, {nullptr, Links1, ANIM_SET1}, {nullptr, Links2, ANIM_SET1},
    {nullptr, Links3, ANIM_SET1}, {nullptr, Links4, ANIM_SET1}, {nullptr, Links5, ANIM_SET1},
    {nullptr, Links6, ANIM_SET1}, {nullptr, Links7, ANIM_SET1},
};
// By hero 1 to 8.
extern const ScriptInit *const PodiumHeroScripts[9] = {nullptr,     &Scripts[2], &Scripts[1], &Scripts[3],
                                                       &Scripts[0], &Scripts[6], &Scripts[7], &Scripts[4],
                                                       &Scripts[5]};

// kind, x, y, z, scale, rx, ry, rz, data, colour, model, frame, flags
#define ICON(x, p) {8, x, 16, 0, 1792, 0, 0, 0, nullptr, 0, 0, p, 0}
#define SCORE(x, t) {3, x, 64, 0, 4096, 0, 0, 0, t, 4, 0, 0, 0}
extern const PlaceRecord PodiumScorePanel[] = {
    {4, 0, 560, 0, 86, 0, 0, 0, nullptr, 0, 0, 0, 0},
    {10, 280, 64, 0, 6144, 256, -128, 0, nullptr, 0, 28, 0x2001, 2},
    ICON(0, 0), SCORE(61, PodiumScore1), ICON(112, 1), SCORE(173, PodiumScore2),
    ICON(336, 2), SCORE(397, PodiumScore3), ICON(448, 3), SCORE(509, PodiumScore4),
    {0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, 0, 0},
};
#undef ICON
#undef SCORE
