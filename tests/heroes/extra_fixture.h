// Shared set-up of the extra-hero play tests: a hero definition published as hero 1 (and 2),
// every per-player table, play record, model table and hook put back after each test, and
// model files in the game's format for the tests' variants.
//   ExtraTest                the fixture: Def[0..1] published as heroes 1 and 2, moves per kind
//   anim_file ({{name, frames}, ...})   a model file of only those animation rows (names hashed)
#pragma once
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/hero/herohooks.h"
#include "game/load/dbase.h"
#include "game/shell/gameinfo.h"
#include "heroes/make/bonus_heroes.h"
#include "heroes/play/extra_play.h"
#include "heroes/play/extra_which.h"
#include "heroes/make/pack_made.h"
#include "platform/settings.h"

#include <gtest/gtest.h>

struct AnimName {
    const char *name;
    int32_t frames;
};

// A model file's header (88 bytes) and its animation rows: count at 64, the rows' offset at 68
// (self-relative), each row's frames at +8 and name hash at +16.
inline std::vector<uint8_t> anim_file(std::initializer_list<AnimName> anims)
{
    std::vector<uint8_t> f(88 + 24 * anims.size(), 0);
    hm_wr32(&f[64], (uint32_t)anims.size());
    hm_wr32(&f[68], 88 - 68);
    int32_t i = 0;
    for (const AnimName &a : anims) {
        hm_wr32(&f[88 + 24 * i + 8], (uint32_t)a.frames);
        hm_wr32(&f[88 + 24 * i + 16], string_hash(a.name));
        i++;
    }
    return f;
}

class ExtraTest : public ::testing::Test {
protected:
    HeroDef Def[2] = {};
    HeroMove Moves[2][4] = {};
    VoicePair Voices[4] = {{-1, 0}};
    HeroSlot SavedHeroes[5];
    HeroHooksRecord SavedHooks;
    GameInfo SavedInfo;
    DbaseEntry SavedBank[HeroModelCount];

    void SetUp() override
    {
        std::memcpy(SavedHeroes, Heroes, sizeof Heroes);
        SavedHooks = HeroHooks;
        SavedInfo = GameInfoState;
        std::memcpy(SavedBank, HeroModelBank, sizeof HeroModelBank);
        for (int32_t d = 0; d < 2; d++) {
            Def[d].id = d == 0 ? "pirate" : "robot";
            Def[d].name = d == 0 ? "PIRATE" : "ROBOT";
            Def[d].prefer = 3;
            Def[d].voices = Voices;
            for (HeroKindDef &k : Def[d].kinds) {
                k.moves = Moves[d];
                k.fallback = "BREATHE";
                k.keep_lift = 4096;
                k.subframes = 1;
            }
            HeroDefs[d + 1] = &Def[d];
        }
    }
    void TearDown() override
    {
        for (ExtraPlay &p : Play)
            for (ExtraVariant &v : p.variants)
                v.game_file = v.made_file = nullptr; // the tests' own buffers
        std::memset(Play, 0, sizeof Play);
        AnyPlaying = 0;
        std::memset(PlayerExtra, 0, sizeof PlayerExtra);
        std::memset(PlayerBase, 0, sizeof PlayerBase);
        ModelsFrom = FlagFrom = nullptr;
        HeroDefs[1] = HeroDefs[2] = nullptr;
        BonusHave[1] = BonusHave[2] = 0;
        for (int32_t p = 0; p < 4; p++)
            settings()->extra_hero[p] = 0;
        settings()->extra_heroes = 0;
        std::memcpy(Heroes, SavedHeroes, sizeof Heroes);
        HeroHooks = SavedHooks;
        GameInfoState = SavedInfo;
        std::memcpy(HeroModelBank, SavedBank, sizeof HeroModelBank);
    }
};
