// The asset database's tables: the 833 entries' files and the 646 asset lists.
//
// The rows come from model_bank.inc and dbase_lists.inc as archive row numbers and are checked
// here at compile time. The file pointers are addresses of DatIndex rows; DatIndex is reached
// through a reference defined in the archive's own file, which this file can't fold into a
// constant, so the pointers are filled by a static initialiser before main. That is safe in
// any order of initialisation: the reference and the rows it names are constant-initialised,
// and no other initialiser reads these tables.
#include "game/load/dbase.h"

#include "game/core/ovlsection.h"
#include "platform/data/archive.h"

namespace {

struct BankRow {
    int32_t model, texture;
};

struct ListRow {
    int32_t group, entry, model, texture;
};

constexpr BankRow Bank[] = {
#include "game/load/model_bank.inc"
};

constexpr ListRow Lists[] = {
#include "game/load/dbase_lists.inc"
};

constexpr FileGroup Groups[] = {
#include "platform/data/file_groups.inc"
};

static_assert(sizeof Bank / sizeof Bank[0] == HeroModelCount, "the asset database has 833 entries");
static_assert(sizeof Lists / sizeof Lists[0] == ModeDbaseListCount, "there are 646 asset lists");
static_assert(sizeof Groups / sizeof Groups[0] == FileGroupCount, "the file groups are 680 rows");

constexpr bool bank_ok()
{
    if (Bank[0].model != -1 || Bank[0].texture != -1)
        return false;
    for (int32_t e = 1; e < HeroModelCount; e++)
        if (Bank[e].texture < 0 || Bank[e].model != Bank[e].texture + 1 || Bank[e].model >= DatIndexCount)
            return false;
    return true;
}
static_assert(bank_ok(), "every entry names a texture file and the model file right after it");

constexpr bool lists_ok()
{
    for (const ListRow &r : Lists) {
        if (r.entry <= 0 || r.entry >= HeroModelCount || r.group < 0 || r.group >= FileGroupCount)
            return false;
        if (Bank[r.entry].model != r.model || Bank[r.entry].texture != r.texture)
            return false;
        if (Groups[r.group].first != r.texture || Groups[r.group].count != 2)
            return false;
    }
    return true;
}
static_assert(lists_ok(), "every asset list is a group of exactly its entry's two files, texture first");

DatEntry *file_row(int32_t row) { return row < 0 ? nullptr : &DatIndex[row]; }

int fill_tables()
{
    for (int32_t e = 0; e < HeroModelCount; e++) {
        HeroModelBank[e].model_file = file_row(Bank[e].model);
        HeroModelBank[e].texture_file = file_row(Bank[e].texture);
    }
    for (int32_t i = 0; i < ModeDbaseListCount; i++) {
        const ListRow &r = Lists[i];
        ModeDbaseLists[i] = {&FileGroups[r.group], &HeroModelBank[r.entry], file_row(r.model), file_row(r.texture)};
    }
    return 1;
}

} // namespace

OVL_GAME DbaseEntry HeroModelBank[HeroModelCount];
OVL_GAME DbaseListRow ModeDbaseLists[ModeDbaseListCount];

// Written once, before main, like the tables it marks, and kept with them.
OVL_GAME static int TablesFilled = fill_tables();
