// The hero record's fields under the modes' names: each name is a field of its own, and every
// one that changes while a round runs lies in the part of the record the state fingerprint
// hashes (from the action to the record's end), so that two runs that differ in it differ.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "game/hero/herofields.h"

namespace {

TEST(HeroFields, EachNameIsAWordOfItsOwnInTheHashedTail)
{
    HeroSlot h{};
    const uint8_t *base = (const uint8_t *)&h;
    const struct {
        const char *name;
        const int16_t *word;
    } words[] = {
        {"flash step", &hero_flash_step(h)},   {"hit recovery", &hero_recovery(h)},
        {"action timer", &hero_action_timer(h)}, {"pass guard", &hero_pass_guard(h)},
        {"shot count", &hero_shots(h)},        {"shot cooldown", &hero_shot_cooldown(h)},
        {"power-up", &h.powerup},              {"power-up timer", &h.powerup_timer},
    };
    std::set<const int16_t *> seen;
    for (const auto &w : words) {
        EXPECT_TRUE(seen.insert(w.word).second) << w.name << " shares its word";
        const intptr_t at = (const uint8_t *)w.word - base;
        EXPECT_GE(at, HERO_TAIL_FROM) << w.name << " is outside the fingerprinted tail";
        EXPECT_LE(at + 2, HERO_TAIL_FROM + HERO_TAIL_BYTES) << w.name;
    }
    // The icon and the effect are two engines of their own, apart from the model's.
    EngineRecord a{}, b{};
    h.prop_engine = &a;
    h.ghost_engine = &b;
    EXPECT_EQ(hero_icon_engine(h), &a);
    EXPECT_EQ(hero_effect_engine(h), &b);
    // The reading forms read the same words.
    hero_shots(h) = 3;
    hero_recovery(h) = 7;
    const HeroSlot &c = h;
    EXPECT_EQ(hero_shots(c), 3);
    EXPECT_EQ(hero_recovery(c), 7);
}

} // namespace
