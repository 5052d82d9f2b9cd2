// The hero tests' small arena: four heroes of static records (an object, a model engine with
// its model part, a ghost engine with one sub-object, a motion record, an AI record and an
// animation cursor each), hooks at their defaults, a flat floor at y 0, heroes standing at
// x = 1000 h, pads connected and at rest. step () runs one hero step the way the level does
// for the parts these tests cover: the hold timer and the attack cooldown and fatigue, then
// the pre-move hook, the action's frame and the move hook, and the drawn position at the end.
#pragma once
#include <gtest/gtest.h>

#include <cstring>

#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/hero/heroact.h"
#include "game/hero/heroanim.h"
#include "game/hero/herohooks.h"
#include "game/hero/heromove.h"
#include "game/level/level.h"
#include "game/level/level_fixture.h"
#include "game/objects/anim.h"
#include "game/objects/collide.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

namespace herotest {

inline NasObject Objects[4];
inline EngineRecord Engines[4], Ghosts[4];
inline SubObject Parts[4], Flashes[4];
inline HeroMotion Motions[4];
inline HeroAi Ais[4];
inline AnimCursor Cursors[4];

struct Heroes4 : testing::Test {
    GameInfo kept_game = {};
    int32_t want[4] = {}; // the buttons each pad holds in the next step

    static void SetUpTestSuite() { maths_init(); }

    void SetUp() override
    {
        kept_game = GameInfoState;
        ASSERT_NO_FATAL_FAILURE(lay_small_level({.heap_at = 24 << 20, .heap_bytes = 1 << 20, .subs = 64,
                                                 .ext_size = 4000, .first = 4, .slots = 8,
                                                 .table = EngineASTTable, .rows = AST_TABLE_ROWS}));
        SetRandomSeed(0x1234, 0x5678);
        GameInfoState = {};
        LevelSpecs.GetContour = nullptr;
        World_floor_level = 0;
        VelocityCalc = 1;
        SetDefaultHeroHooks();
        std::memset(Heroes, 0, sizeof Heroes);
        for (int h = 0; h < 4; h++)
            build(h, 1);
    }
    void TearDown() override
    {
        std::memset(Heroes, 0, sizeof Heroes);
        std::memset(Pads, 0, sizeof Pads);
        LevelSpecs.GetContour = nullptr;
        GameInfoState = kept_game;
    }

    static void build(int h, uint16_t character)
    {
        HeroSlot &s = Heroes[h];
        Objects[h] = {};
        Engines[h] = EngineTemplate;
        Ghosts[h] = EngineTemplate;
        Parts[h] = SubEngineTemplate;
        Flashes[h] = SubEngineTemplate;
        Engines[h].first_sub = Engines[h].last_sub = &Parts[h];
        Parts[h].next = Parts[h].prev = nullptr;
        Ghosts[h].first_sub = Ghosts[h].last_sub = &Flashes[h];
        Flashes[h].next = Flashes[h].prev = nullptr;
        Engines[h].position = Engines[h].drawn = {1000 * h, 0, 0};
        // Body 0x40 and attack 0x400 in one box: radius 100, 300 high.
        SetEngineColBox(&Engines[h], 0, 0, 0, 100, -300, COLBOX_BODY | 0x400);
        Motions[h] = {};
        Motions[h].speed_gear = 1;
        Motions[h].motion_flags = 3;
        Motions[h].move_mode = 1;
        Motions[h].may_move = 1;
        Motions[h].mode_word = 0xFFFF;
        Ais[h] = {};
        Cursors[h] = {};
        s = {};
        s.object = &Objects[h];
        s.model_engine = &Engines[h];
        s.model_part = &Parts[h];
        s.ghost_engine = &Ghosts[h];
        s.motion = &Motions[h];
        s.ai = &Ais[h];
        s.anim_cursor = &Cursors[h];
        s.character = character;
        s.partner = -1;
        s.health = HERO_FULL_HEALTH;
        s.hit_attacker = -1;
        s.idle_countdown = HERO_IDLE_START;
        Pads[h] = {};
        Pads[h].status = PAD_CONNECTED;
        SetHeroAction(h, HERO_ACT_IDLE);
    }

    // The pads as the pad step leaves them: held, and newly pressed against the last step's
    // game word (which the attack test may have changed).
    void pads()
    {
        for (int h = 0; h < 4; h++) {
            Pad &p = Pads[h];
            p.game_pressed = want[h] & ~p.game_held;
            p.game_held = want[h];
            p.hero_held = want[h];
        }
    }

    void step(int only = -1)
    {
        pads();
        for (int h = 0; h < 4; h++) {
            if (only >= 0 && h != only)
                continue;
            HeroSlot &s = Heroes[h];
            if (s.hold_timer)
                s.hold_timer--;
            if (s.attack_cooldown)
                s.attack_cooldown--;
            else if (s.attack_fatigue)
                s.attack_fatigue--;
            HeroHooks.PreMoveHero(h);
            if (HeroActionTable[s.action].frame)
                HeroActionTable[s.action].frame(h);
            HeroHooks.MoveHero(h);
        }
        for (int h = 0; h < 4; h++)
            Engines[h].drawn = Engines[h].position;
    }

    static LongVector &pos(int h) { return Engines[h].position; }
};

} // namespace herotest
