// A made model lent to the game in place of bonus hero 1's foot model (archive rows 992 and
// 993, asset entry 283), for the tests that draw made models through the game's own reader.
//   LentModel::lend (texture, texture_length, model, model_length)   the rows lent, the archive
//                            laid out again, the asset database set up, and entry 283 pointed at
//                            the two rows (its old record kept)
//   LentModel::give_back ()  the entry released and put back, the rows and the layout restored
#pragma once
#include <cstdint>

#include "game/load/dbase.h"
#include "game/load/loader.h"
#include "platform/data/archive.h"

struct LentModel {
    static constexpr int32_t TextureRow = 992, ModelRow = 993;
    static constexpr int32_t Entry = 283;
    DbaseEntry saved = {};

    void lend(uint8_t *texture, int32_t texture_length, uint8_t *model, int32_t model_length)
    {
        archive_lend(TextureRow, texture, texture_length);
        archive_lend(ModelRow, model, model_length);
        archive_lay_out();
        init_file();
        dbase_init_all();
        loader_drain();
        saved = HeroModelBank[Entry];
        HeroModelBank[Entry].texture_file = &DatIndex[TextureRow];
        HeroModelBank[Entry].model_file = &DatIndex[ModelRow];
    }
    void give_back()
    {
        dbase_release(&HeroModelBank[Entry]);
        loader_drain();
        HeroModelBank[Entry] = saved;
        archive_lend(TextureRow, nullptr, 0);
        archive_lend(ModelRow, nullptr, 0);
        archive_lay_out();
    }
};
