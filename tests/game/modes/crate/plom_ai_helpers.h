// The computer player's test fixture: level 0 emptied, the heroes idle at full health with
// skill and victim weight 16, hero 0 at the centre looking along +z and the rivals in the
// corners; put() places a hero, thing() an object with a crate record on the object list,
// cell() is a grid word.
#pragma once
#include "plom_fixture.h"
#include "game/core/maths.h"
#include "game/hero/heroai.h"
#include "game/modes/crate/plom_ai.h"

namespace plomtest {

struct PlomAi : PlomLevel {
    void SetUp() override
    {
        PlomLevel::SetUp();
        load(0);
        bare();
        ArenaGridReset();
        GameInfoState.LevelVariant = PLOM_JUNGLE;
        GameInfoState.Teams = 0;
        for (int h = 0; h < 4; h++) {
            HeroSlot &o = Heroes[h];
            o.status = 0;
            o.action = HERO_ACT_IDLE;
            o.health = 20;
            o.powerup = 0;
            o.powerup_words[HERO_WORD_SHOTS] = 0;
            o.attack_cooldown = 0;
            o.held_object = nullptr;
            o.motion->vertical_speed = 0;
            AiPlayerSkill[h][0] = 16;
            AiPlayerSkill[h][2] = 16;
            ai(h)->state = 1;
            ai(h)->target = -1;
            ai(h)->target_object = nullptr;
            ai(h)->previous_state = ai(h)->choice_timer = ai(h)->short_timer = ai(h)->range_timer = 0;
            ai(h)->chase_timer = 0;
        }
        // Hero 0 at the centre looking along +z (facing 2048); the rivals out in the corners.
        put(0, 0, 0, 2048);
        put(1, 1900, 1900);
        put(2, -1900, 1900);
        put(3, -1900, -1900);
    }
    void TearDown() override
    {
        PlomPenguinObj = nullptr;
        PlomPenguinEng = nullptr;
        PlomLevel::TearDown();
    }
    static PlomAiRecord *ai(int h) { return plom_ai_record(h); }
    static void put(int h, int32_t x, int32_t z, int16_t yaw = 0)
    {
        EngineRecord *e = Heroes[h].model_engine;
        e->position.x = x;
        e->position.z = z;
        e->rs.angles.y = yaw;
    }
    // An object on the object list with an engine at (x, z) and a crate record.
    static NasObject *thing(int32_t x, int32_t z, uint16_t kind, int16_t state = 1, uint16_t reacts = 3)
    {
        NasObject *o = CreateNAS(x, World_floor_level, z, 0x0003, NAS_CREATE_DEFAULT);
        EXPECT_NE(o, nullptr);
        if (!o)
            return nullptr;
        AddObject(o);
        LinkObject(o);
        o->first_engine->position = {x, World_floor_level, z};
        CrateData *d = crate_data(o);
        EXPECT_NE(d, nullptr);
        d->kind = kind;
        d->state = state;
        d->reacts = reacts;
        d->holder = -1;
        d->timer = 100;
        return o;
    }
};

// The arena grid word of the cell at (x, z).
inline uint16_t &cell(int32_t x, int32_t z) { return ArenaGrid[arena_grid_cell(x, z)]; }

} // namespace plomtest
