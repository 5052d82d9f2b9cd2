// The levels' rules as their modes hand them over (herolevels.h).
#include "game/hero/herolevels.h"

#include "game/core/ovlsection.h"

namespace {

constexpr int32_t RuledLevels = 64;
OVL_GAME uint32_t LevelRules[RuledLevels];

} // namespace

void hero_register_level(int32_t level, uint32_t rules)
{
    if (level >= 0 && level < RuledLevels)
        LevelRules[level] = rules;
}

uint32_t hero_level_rules(int32_t level)
{
    return level >= 0 && level < RuledLevels ? LevelRules[level] : 0;
}
