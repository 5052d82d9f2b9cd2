// A person's mallet hero in whole game steps (the pads read as the shell reads them, then the
// heroes and the objects): the d-pad runs it at 45 a step, a short press swings at the stool
// ahead and scores it, a held press also sends out a shockwave that knocks back a hero 600 in
// front, who then recovers, blinks and can't be knocked again until the blinking is over.
#include <string>

#include "bonk_fixture.h"
#include "game/hero/herofields.h"
#include "game/hero/herohooks.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"

namespace bonktest {

struct BonkPlay : BonkLevel {
    void SetUp() override
    {
        BonkLevel::SetUp();
        humans();
        GameInfoState.GameKind = 0x01;
    }
    // The arena bare, hero 0 idle at the centre and the others far off in three corners.
    static void start()
    {
        empty();
        const LongVector at[4] = {{0, -16, 0}, {1800, -16, 1200}, {-1800, -16, 1200}, {1800, -16, -1200}};
        for (int h = 0; h < 4; h++) {
            HeroSlot &s = Heroes[h];
            s.model_engine->position = at[h];
            s.model_engine->rs.angles.y = 0;
            s.motion->direction = 0;
            s.status = 0;
            s.score = 0;
            s.flash_timer = 0;
            hero_recovery(s) = 0;
            BonkSlots[h] = {nullptr, 0, BONK_POWERUP_NONE, 0, 0};
            SetHeroAction(h, BONK_ACT_IDLE);
        }
    }
    // n steps with pad 0 holding `buttons`.
    static void hold(uint32_t buttons, int n)
    {
        for (int i = 0; i < n; i++) {
            set_joypad(0, (int32_t)buttons);
            play_step();
        }
    }
    static int rings()
    {
        int n = 0;
        for (NasObject *o = NASActiveHead; o; o = o->active_next)
            n += ASTTable[o->type_index].type_id == BONK_SHOCKWAVE_TYPE;
        return n;
    }
};

TEST_F(BonkPlay, APersonsPressesRunAndSwing)
{
    struct Case {
        const char *name;
        int press;     // steps the swing button is held
        int32_t stool; // the risen stool's offset along +x (the way the hero faces)
        int score, ring, knocked;
    };
    const Case cases[] = {
        {"a short press at the stool ahead", 2, 300, 2, 0, 0},
        {"a short press with the stool behind", 2, -300, 0, 0, 0},
        {"a held press at the stool ahead", 30, 300, 2, 1, 1},
        {"a held press with the stool behind", 30, -300, 0, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        start();
        HeroSlot &h = Heroes[0];
        EngineRecord *e = h.model_engine;
        hold(0x20, 10); // right: the heading 1024 + 2048, 45 a step from the first
        EXPECT_EQ(e->position.x, 450);
        EXPECT_EQ(e->position.z, 0);
        hold(0, 12);
        ASSERT_EQ(h.action, BONK_ACT_IDLE);
        EXPECT_EQ(e->position.x, 450) << "let go, it stands";

        NasObject *o = stool(0, 200);
        o->first_engine->position = {e->position.x + c.stool, -16, 0};
        bonk_state(o) = BONK_UP;
        HeroSlot &other = Heroes[1];
        other.model_engine->position = {e->position.x + 600, -16, 0};
        const int before = rings();
        hold(0x8000, c.press);
        int n = 0;
        for (; n < 80 && h.action != BONK_ACT_IDLE; n++)
            hold(0, 1);
        ASSERT_EQ(h.action, BONK_ACT_IDLE) << "the swing played out";
        EXPECT_EQ(h.score, c.score);
        EXPECT_EQ(bonk_state(o) == BONK_UP, c.score == 0);
        EXPECT_EQ(rings() - before > 0, c.ring != 0);
        EXPECT_EQ(other.action == BONK_ACT_HIT, c.knocked != 0);
        if (!c.knocked)
            continue;
        EXPECT_GT(other.model_engine->position.x, e->position.x + 600) << "driven away from the blow";
        for (n = 0; n < 80 && (other.action == BONK_ACT_HIT || hero_recovery(other)); n++)
            hold(0, 1);
        EXPECT_EQ(other.action, BONK_ACT_IDLE);
        EXPECT_GT(other.flash_timer, 30) << "it blinks once it has recovered";
        // A second shockwave while it blinks leaves it standing.
        other.model_engine->position = {e->position.x + 600, -16, 0};
        hold(0x8000, 30);
        for (n = 0; n < 30 && h.action != BONK_ACT_IDLE; n++)
            hold(0, 1);
        EXPECT_NE(other.action, BONK_ACT_HIT);
        EXPECT_EQ(other.model_engine->position.x, e->position.x + 600);
    }
}

} // namespace bonktest
