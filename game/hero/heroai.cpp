// The computer players' skill and tweak words, and the arena grid.
#include "game/hero/heroai.h"

#include <cstring>

#include "game/hero/hero.h"
#include "game/shell/gameinfo.h"

const int16_t DefaultAiSkills[10] = {24, 20, 16, 12, 16, 16, 16, 16, 16, 16};
const int16_t DefaultAiTeamSkills[6] = {8, 16, 24, 8, 16, 24};
const int16_t DefaultAiBotTweaks[10] = {8, 8, 8, 8, 16, 16, 16, 16, 16, 16};
const int16_t DefaultAiHumanTweaks[10] = {8, 8, 8, 8, 16, 16, 16, 16, 16, 16};
const int16_t DefaultAiHumanRoundTweaks[12] = {16, 24, 32, 16, 22, 28, 16, 20, 24, 16, 18, 20};

// Rows of the tables an index from the game record may reach.
constexpr int32_t TUNING_ROWS = 4;     // the adventure's tuning counts 0..3
// Used for whatever table a mode installs in place of DefaultAiSkills, so such a table needs at
// least 32 entries for boss levels.
constexpr int32_t BOSS_SKILL_ROWS = 32; // the boss modes' skill tables
constexpr int32_t DEFAULT_SKILL_ROWS = 10;
constexpr int32_t AI_SKILL_ROWS = 3;   // the battle options' skill 0..2

// rows is a count, not the last index: clamp(5, 4) gives 3 and clamp(-2, 4) gives 0.
static int32_t clamp(int32_t v, int32_t rows)
{
    return v < 0 ? 0 : v >= rows ? rows - 1 : v;
}

// The level's tuning count as the save holds it (0 for a level outside the table).
static int32_t level_tuning()
{
    const int32_t level = GameInfoState.LevelNumber;
    // sizeof counts bytes, so this bound equals the number of levels only while a LevelTuning
    // entry is one byte.
    return level >= 0 && level < (int32_t)sizeof GameInfoState.LevelTuning ? GameInfoState.LevelTuning[level] : 0;
}

// A tweak of 16 becomes 8, 12, 16 or 32 for tuning 0 to 3. Any other tuning leaves it unchanged,
// so callers pass the count unclamped.
static int32_t scale_by_tuning(int32_t t, int32_t tuning)
{
    switch (tuning) {
    case 0: return t >> 1;
    case 1: return (3 * t) / 4;
    case 2: return t;
    case 3: return 2 * t;
    default: return t;
    }
}

void SetTweakAi()
{
    GameInfo &g = GameInfoState;
    const uint16_t kind = g.GameKind;
    int32_t bot_tweak = -1; // the bot tweak given to the last computer hero
    for (int32_t i = 0; i < 4; i++) {
        int16_t *words = AiPlayerSkill[i];
        const int32_t cpu = g.CpuPlayers[i] != 0;
        int32_t index = -1; // a challenge's row
        // The kind bits are tested in a fixed order and the first match decides, so reordering
        // these tests changes the result when several bits are set.
        if (kind & 0x0100) {
            // A boss fight's tuning count rises by 2 a round, up to 31; the default table has
            // only its ten rows.
            const int32_t rows = AiSkillTable == DefaultAiSkills ? DEFAULT_SKILL_ROWS : BOSS_SKILL_ROWS;
            const int32_t t = clamp(level_tuning(), rows);
            g.Handicap[i] = (uint8_t)t;
            words[0] = AiSkillTable[t];
            words[2] = 16;
            continue;
        }
        if (kind & 0x0001) {
            words[0] = AiTeamSkillTable[clamp(g.AiSkill, AI_SKILL_ROWS)];
            words[2] = 16;
            continue;
        }
        if (kind & 0x0002) {
            // The clamp comes before the + 3, which keeps the index within 3..5, the second half
            // of the table.
            words[0] = AiTeamSkillTable[clamp(g.AiSkill, AI_SKILL_ROWS) + 3];
            words[2] = 16;
            continue;
        }
        if (kind & 0x0040)
            index = 4;
        else if (kind & 0x0020)
            index = (kind & 0x0008) ? 9 : 5;
        else if (kind & 0x0080)
            index = 6;
        if (index >= 0) {
            words[0] = AiSkillTable[index];
            words[2] = cpu ? AiBotTweakTable[index] : AiHumanTweakTable[index];
            if (cpu)
                bot_tweak = words[2];
            continue;
        }
        // With no known kind bit the hero keeps the words it already had.
        if (!(kind & 0x0010))
            continue;
        // Here the tuning count only reaches Handicap: the skill and tweaks come from fixed
        // entries, 9 being row 3, column 0 of the round table.
        if (g.spare112 != 0) {
            g.Handicap[i] = (uint8_t)clamp(level_tuning(), TUNING_ROWS);
            words[0] = AiSkillTable[3];
            words[2] = cpu ? AiBotTweakTable[3] : AiHumanRoundTweakTable[9];
        } else {
            const int32_t b = g.LevelNumber > 32 ? 0 : clamp(level_tuning(), TUNING_ROWS);
            const int32_t steps = g.HandicapSteps[i] < 2 ? g.HandicapSteps[i] : 2;
            g.Handicap[i] = (uint8_t)b;
            words[0] = AiSkillTable[b];
            // Three columns per tuning row: b = 2 with steps = 1 reads entry 7, which is 20 in the
            // default table.
            words[2] = cpu ? AiBotTweakTable[b] : AiHumanRoundTweakTable[b * 3 + steps];
        }
        if (cpu)
            bot_tweak = words[2];
    }
    // Runs after the loop because it replaces the tweak the loop stored for this hero. With a bot
    // tweak of 8 and tuning 1 it stores 6.
    const int32_t who = g.SkillTweakHero;
    // -1 and 0 mean none; any other value outside 1..3 (a damaged save) names no hero.
    if (bot_tweak >= 0 && who > 0 && who < 4 && g.Teams == 0 && (kind & 0x0010))
        AiPlayerSkill[who][2] = (int16_t)scale_by_tuning(bot_tweak, level_tuning());
}

int32_t AdjustAiSkill(int32_t v)
{
    const GameInfo &g = GameInfoState;
    if (v < 0 || g.SkillTweakHero == 0 || g.Teams != 0 || !(g.GameKind & 0x0010))
        return -1;
    // Scaling can round down to 0 (1 at tuning 0), so the result is raised to at least 1, which
    // also keeps it apart from the -1 return.
    int32_t t = scale_by_tuning(v, level_tuning());
    if (t < 1)
        t = 1;
    if (g.SkillTweakHero > 0 && g.SkillTweakHero < 4)
        AiPlayerSkill[g.SkillTweakHero][2] = (int16_t)t;
    return t;
}

int32_t arena_grid_cell(int32_t x, int32_t z)
{
    // Cells are 256 units wide. The shift rounds down, so x = -1 falls in column 9 and x = 0 in
    // column 10; rows count up as z falls.
    const int32_t column = (x >> 8) + 10, row = 9 - (z >> 8);
    if (column < 0 || column >= ARENA_GRID_SIDE || row < 0 || row >= ARENA_GRID_SIDE)
        return -1;
    return row * ARENA_GRID_SIDE + column;
}

void MarkHeroesOnGrid()
{
    for (int32_t h = 0; h < 4; h++) {
        const HeroSlot &hero = Heroes[h];
        if (hero.character < 1 || hero.character > 8 || !hero.model_engine)
            continue;
        const int32_t cell = arena_grid_cell(hero.model_engine->position.x, hero.model_engine->position.z);
        if (cell < 0)
            continue;
        const int32_t row = cell / ARENA_GRID_SIDE, column = cell % ARENA_GRID_SIDE;
        const uint16_t mark = (uint16_t)(0x80 + 32 * h);
        for (int32_t dr = -1; dr <= 1; dr++)
            for (int32_t dc = -1; dc <= 1; dc++) {
                // At an edge the clamp folds outside neighbours onto border cells, which the OR
                // makes harmless. The OR also keeps the high byte and earlier marks, so old
                // positions stay until ArenaGridClear.
                const int32_t r = clamp(row + dr, ARENA_GRID_SIDE), c = clamp(column + dc, ARENA_GRID_SIDE);
                ArenaGrid[r * ARENA_GRID_SIDE + c] |= mark;
            }
    }
}

void ArenaGridClear()
{
    for (uint16_t &cell : ArenaGrid)
        cell &= 0xFF00;
}

void ArenaGridReset()
{
    std::memset(ArenaGrid, 0, sizeof ArenaGrid);
}

void ArenaGridScan() {}
