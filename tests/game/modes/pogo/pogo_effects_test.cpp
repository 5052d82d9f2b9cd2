// The pogo heroes' looks: the hop pictures by character and the puff each character raises at
// its effect picture, the rocket exhaust of characters 3 and 4 (its height by the exhaust
// picture, its tilt by the bounce level), the held-power icon over the head, the loser's rise,
// the power a hero takes into its round's end and the puff at a tazer beam's far end.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "game/core/maths.h"
#include "game/hero/herofields.h"
#include "game/hero/herohooks.h"
#include "game/level/level.h"
#include "render/layer/navigate.h"
#include "game/objects/naslist.h"
#include "game/shell/pads.h"
#include "heroes/play/extra_play.h"
#include "heroes/play/extra_which.h"
#include "heroes/make/pack_slots.h"
#include "pogo_fixture.h"
#include "tools/testdata/testdata.h"

#include "game/modes/pogo/pogo_premap.inc"
#define HERO_SEQ_WORDS_ONLY
#include "game/hero/heroseqs.inc"

namespace pogotest {
namespace {

std::set<NasObject *> puffs_now()
{
    std::set<NasObject *> all;
    for (NasObject *o = NASActiveHead; o; o = o->active_next)
        if (ASTTable[o->type_index].type_id == 0x1605)
            all.insert(o);
    return all;
}

// The puffs made by one step.
int new_puffs(const std::set<NasObject *> &before)
{
    int n = 0;
    for (NasObject *o : puffs_now())
        n += !before.count(o);
    return n;
}

NasObject *puff_at(int32_t x, int32_t z)
{
    for (NasObject *o = NASActiveHead; o; o = o->active_next)
        if (ASTTable[o->type_index].type_id == 0x1605 && o->first_engine && o->first_engine->position.x == x &&
            o->first_engine->position.z == z)
            return o;
    return nullptr;
}

TEST(PogoHopPictures, BaseAndFrameHeldAtTheLast)
{
    struct Case {
        int character, frame;
        uint16_t picture;
    } cases[] = {
        {1, 0, 0x4107},  {1, 10, 0x4111}, {1, 16, 0x4117}, {1, 17, 0x4117}, {2, 14, 0x408E}, {2, 17, 0x4091},
        {3, 2, 0x4085},  {3, 17, 0x4094}, {3, 30, 0x4094}, {4, 17, 0x4114}, {5, 17, 0x4191}, {6, 14, 0x410E},
        {6, 17, 0x4111}, {7, 2, 0x4082},  {7, 15, 0x408F}, {7, 16, 0x408F}, {7, 17, 0x4090}, {8, 15, 0x410F},
        {8, 17, 0x410F},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PogoHopPicture(c.character, c.frame), c.picture)
            << "character " << c.character << " frame " << c.frame;
}

// Every hop picture lies in a mesh animation row the pogo levels load, within the frames the
// test data's pogo heroes hold: a row left out draws the hopping hero as nothing.
TEST(PogoHopPictures, LieInTheRowsTheLevelsLoad)
{
    const char *const names[] = HERO_ANIM_NAMES;
    for (int c = 1; c <= 8; c++)
        for (int f = 0; f <= 17; f++) {
            const uint16_t picture = PogoHopPicture(c, f);
            ASSERT_EQ(picture & 0x7000, 0x4000);
            const int row = (picture >> 7) & 31, frame = picture & 0x7f;
            ASSERT_LT(row, (int)(sizeof names / sizeof names[0]));
            bool loaded = false;
            for (const char *const *n = PogoAnims; *n; n++)
                loaded = loaded || std::strcmp(*n, names[row]) == 0;
            EXPECT_TRUE(loaded) << "character " << c << " frame " << f << ": row " << names[row];
            EXPECT_LT(frame, TdPogoHopFrames) << "character " << c << " frame " << f;
        }
}

struct PogoLooks : PogoLevel {
    void SetUp() override
    {
        PogoLevel::SetUp();
        open(10);
        humans();
        LevelSpecs.Update = [] {
            PogoOccupancy();
            PogoTileTimers();
        };
        for (int h = 0; h < 4; h++)
            SetHeroAction(h, POGO_ACT_IDLE);
    }
};

// A hop shows the character's pictures from its second frame (the first is the idle action's,
// where it starts) and raises its puff once, at its effect picture: frame 10 of character 1
// (0x4111), frame 2 of character 3 (0x4085) and of character 8 (0x4102).
TEST_F(PogoLooks, AHopShowsItsPicturesAndRaisesOnePuff)
{
    struct Case {
        int character;
        uint16_t first, last; // the pictures of hop frames 1 and Mid - 1
    } cases[] = {{1, 0x4108, 0x4117}, {3, 0x4084, 0x4093}, {8, 0x4101, 0x410F}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "character " << c.character);
        Heroes[0].character = (uint16_t)c.character;
        put(0, 3, 3);
        SetHeroAction(0, POGO_ACT_IDLE);
        std::vector<uint16_t> shown;
        int puffs = 0;
        for (int i = 0; i < 60; i++) {
            set_joypad(0, i < 3 ? POGO_PAD_RIGHT : 0);
            const std::set<NasObject *> before = puffs_now();
            play_step();
            if (Heroes[0].action != POGO_ACT_HOP) {
                if (!shown.empty())
                    break;
                continue;
            }
            puffs += new_puffs(before);
            shown.push_back(Heroes[0].model_part->frame);
        }
        ASSERT_GE(shown.size(), 3u);
        EXPECT_EQ(shown[1], c.first);
        EXPECT_EQ(shown.back(), c.last);
        EXPECT_EQ(puffs, 1);
    }
}

// The exhaust of characters 3 and 4 stands at the model with its yaw; its height scale by the
// exhaust picture (0 and 21 on: 4096, 20: 2048, any other a random one of the first 16); its
// tilt the bounce level x 512 / 45.
TEST_F(PogoLooks, TheExhaustOfCharacters3And4)
{
    const std::set<int32_t> first16 = {4096, 4352, 4608, 5120, 5632, 6144, 7680, 8192, 7936, 6656};
    struct Case {
        int character, picture;
        int32_t height; // 0: one of the first 16
        int level, hopping, tilt;
    } cases[] = {
        {3, 0, 4096, 5, 0, 56},  {4, 20, 2048, 20, 0, 204}, {3, 21, 4096, 43, 1, 512},
        {4, 30, 4096, 30, 1, 398}, {3, 5, 0, 8, 0, 68},     {4, 1, 0, 9, 0, 79},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "character " << c.character << " picture " << c.picture);
        HeroSlot &h = Heroes[0];
        h.character = (uint16_t)c.character;
        h.model_engine->rs.angles.y = 1536;
        PogoExhaustPicture(c.character) = c.picture;
        PogoBounceCount[0] = c.level;
        h.action = c.hopping ? POGO_ACT_HOP : POGO_ACT_IDLE;
        EngineRecord *x = hero_effect_engine(h);
        ASSERT_NE(x, nullptr);
        x->flags &= ~ENG_VISIBLE;
        PostMovePOGO(0);
        EXPECT_NE(x->flags & ENG_VISIBLE, 0u);
        EXPECT_EQ(x->rs.angles.y, 1536);
        EXPECT_EQ(x->rs.angles.x, c.tilt);
        ASSERT_NE(x->first_sub, nullptr);
        EXPECT_EQ(x->first_sub->frame, 0x2021);
        EXPECT_EQ(x->first_sub->rs.scale_on, 1);
        EXPECT_EQ(x->first_sub->rs.scale.x, 4096);
        if (c.height)
            EXPECT_EQ(x->first_sub->rs.scale.y, c.height);
        else
            EXPECT_EQ(first16.count(x->first_sub->rs.scale.y), 1u) << x->first_sub->rs.scale.y;
    }
    // Other characters have none.
    Heroes[0].character = 1;
    EngineRecord *x = hero_effect_engine(Heroes[0]);
    x->flags &= ~ENG_VISIBLE;
    PostMovePOGO(0);
    EXPECT_EQ(x->flags & ENG_VISIBLE, 0u);
}

// A player who plays a pack hero wears the exhaust by the hero's looks in the pogo kind, not by
// the base hero whose place it takes: a look-alike of character 3 or 4 in another's place, never
// a pack hero that looks like another in 3's or 4's place. The test figures carry no exhaust
// point, where a look-alike shows nothing and a real character 3 or 4 stands it at the model.
TEST_F(PogoLooks, APackHeroWearsTheExhaustByItsLooks)
{
    static const uint16_t Pogo[10] = {0, 9, 10, 11, 12, 13, 15, 14, 16, 0};
    static HeroDef def;
    struct Case {
        int base, looks, shown;
    } cases[] = {{4, 1, 0}, {3, 0, 0}, {3, 2, 0}, {1, 4, 0}, {2, 3, 0}};
    HeroDef *saved = HeroDefs[1];
    const uint16_t *from = ModelsFrom;
    HeroDefs[1] = &def;
    ModelsFrom = Pogo;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "in hero " << c.base << "'s place, looking like " << c.looks);
        def.kinds[2].looks = c.looks;
        PlayerExtra[0] = 1;
        PlayerBase[0] = c.base;
        HeroSlot &h = Heroes[0];
        h.character = (uint16_t)c.base;
        PogoExhaustPicture(c.base) = 0;
        EngineRecord *x = hero_effect_engine(h);
        ASSERT_NE(x, nullptr);
        x->flags &= ~ENG_VISIBLE;
        PostMovePOGO(0);
        EXPECT_EQ((x->flags & ENG_VISIBLE) != 0, c.shown != 0)
            << "expected the exhaust " << (c.shown ? "shown" : "hidden");
    }
    // With nobody playing a pack hero, character 4 wears it.
    PlayerExtra[0] = 0;
    PlayerBase[0] = 0;
    Heroes[0].character = 4;
    EngineRecord *x = hero_effect_engine(Heroes[0]);
    x->flags &= ~ENG_VISIBLE;
    PostMovePOGO(0);
    EXPECT_NE(x->flags & ENG_VISIBLE, 0u);
    HeroDefs[1] = saved;
    ModelsFrom = from;
}

// The icon stands over the head point, lifted by the character's height (80, 112, 96 for
// characters 1, 3, 4), or 640 over the model without one.
TEST_F(PogoLooks, TheHeldPowerIconStandsOverTheHead)
{
    struct Case {
        int character, lift;
    } cases[] = {{1, 80}, {3, 112}, {4, 96}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "character " << c.character);
        HeroSlot &h = Heroes[0];
        h.character = (uint16_t)c.character;
        put(0, 3, 3);
        PogoPlay[0].power = POWER_ROCKET;
        PogoHero_ExtraEffects(0);
        EngineRecord *icon = hero_icon_engine(h);
        ASSERT_NE(icon, nullptr);
        EXPECT_NE(icon->flags & ENG_VISIBLE, 0u);
        EXPECT_EQ(icon->first_sub->frame, 0x200D);
        LongVector head;
        if (sub_find_point(h.model_engine, h.model_part, 0x80, &head)) {
            EXPECT_EQ(icon->position.y, head.y - c.lift);
            EXPECT_EQ(icon->position.x, head.x);
        } else {
            EXPECT_EQ(icon->position.y, h.model_engine->position.y - 640);
        }
        // Without the point: 640 over the model.
        const uint16_t frame = h.model_part->frame;
        h.model_part->frame = 0;
        PogoHero_ExtraEffects(0);
        EXPECT_EQ(icon->position.y, h.model_engine->position.y - 640);
        EXPECT_EQ(icon->position.x, h.model_engine->position.x);
        h.model_part->frame = frame;
        PogoPlay[0].power = POWER_NONE;
        PogoHero_ExtraEffects(0);
        EXPECT_EQ(icon->flags & ENG_VISIBLE, 0u);
    }
}

// The loser rises 48 a frame for good (its motion's rise never slows and has no gravity).
TEST_F(PogoLooks, TheLoserRises)
{
    put(0, 3, 3);
    Heroes[0].status = 0x400;
    play_step();
    ASSERT_EQ(Heroes[0].action, POGO_ACT_LOSER);
    const HeroMotion *m = Heroes[0].motion;
    EXPECT_EQ(m->gravity, 0);
    EXPECT_EQ(m->rise_slowing, 0);
    EXPECT_EQ(m->top_fall_speed, 144);
    const int32_t y = Heroes[0].model_engine->position.y;
    for (int i = 0; i < 10; i++)
        play_step();
    EXPECT_EQ(Heroes[0].model_engine->position.y, y - 480);
    EXPECT_EQ(Heroes[0].action, POGO_ACT_LOSER);
}

using PogoEnds = PogoLevel;

// Each end action drops the held power: the freeze lets the hero's tiles go; the quick bounce
// ends without leaving the end action.
TEST_F(PogoEnds, TheEndActionsDropTheHeldPower)
{
    struct Case {
        uint16_t status;
        int action;
    } cases[] = {{0x200, POGO_ACT_WINNER}, {0x400, POGO_ACT_LOSER}, {0x100, POGO_ACT_TIED}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.status);
        for (int power : {POWER_FREEZE, POWER_QUICK}) {
            open(13);
            humans();
            put(0, 3, 3);
            own(0, {{0, 0}, {1, 1}});
            PogoPlay[0].power = (int16_t)power;
            PogoPlay[0].power_timer = 200;
            if (power == POWER_FREEZE)
                PogoFour_FreezeMyTiles(0);
            SetHeroAction(0, POGO_ACT_IDLE);
            ASSERT_EQ(Heroes[0].sequence, power == POWER_QUICK ? 47 : 46);
            Heroes[0].status = c.status;
            HeroActionTable[POGO_ACT_IDLE].frame(0);
            EXPECT_EQ(Heroes[0].action, c.action);
            EXPECT_EQ(PogoPlay[0].power, POWER_NONE);
            EXPECT_EQ(pogo_tile(0, 0).state, TILE_NORMAL);
            EXPECT_EQ(pogo_tile(1, 1).owner, 0);
            HeroActionTable[c.action].frame(0);
            EXPECT_EQ(Heroes[0].action, c.action);
            TearDown();
            SetUp();
        }
    }
}

// The tazer's puff at the beam's far end: the floor's edge beyond the last tile it crosses.
TEST_F(PogoEnds, ATazerBeamPuffsAtItsFarEnd)
{
    struct Case {
        uint16_t facing;
        Cell from;
        int32_t x, z;
    } cases[] = {
        {3072, {1, 3}, 2048, -256}, {1024, {6, 2}, -2048, -768}, {2048, {4, 0}, 256, 2048}, {0, {2, 5}, -768, -2048},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.facing);
        open(11);
        put(0, c.from.c, c.from.r);
        Heroes[0].motion->direction = c.facing;
        PogoPlay[0].power = POWER_TAZER;
        Pads[0].game_pressed = POGO_PAD_FIRE;
        Pads[0].hero_held = 0;
        ASSERT_EQ(TestHeroPogoShoot(0), 1);
        Pads[0].game_pressed = 0;
        EXPECT_NE(puff_at(c.x, c.z), nullptr);
        TearDown();
        SetUp();
    }
}

// A winner's frame draws a random exhaust picture only for characters 3 and 4, which have an
// exhaust: the other characters leave the random numbers to the rest of the game.
TEST_F(PogoEnds, OnlyAWinnerWithAnExhaustDrawsItsPicture)
{
    struct Case {
        int character;
        bool draws;
    } cases[] = {{1, false}, {2, false}, {3, true}, {4, true}, {5, false}, {8, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "character " << c.character);
        open(10);
        humans();
        Heroes[0].character = (uint16_t)c.character;
        put(0, 3, 3);
        Heroes[0].status = 0x200;
        HeroActionTable[POGO_ACT_IDLE].frame(0);
        ASSERT_EQ(Heroes[0].action, POGO_ACT_WINNER);
        SetRandomSeed(1234, 5678);
        HeroActionTable[POGO_ACT_WINNER].frame(0);
        const bool drew = RandomSeedA != 1234 || RandomSeedB != 5678;
        EXPECT_EQ(drew, c.draws);
        if (c.draws) {
            EXPECT_LT(PogoExhaustPicture(c.character), 16);
        }
        TearDown();
        SetUp();
    }
}

} // namespace
} // namespace pogotest
