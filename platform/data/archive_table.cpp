// The built-in file table and file groups: the USA disc's layout, then the
// spare rows that extra heroes lend. A converted archive's trailer and the
// replacement layer rewrite these rows at run time.
#include "platform/data/archive.h"

namespace {

constexpr DatEntry DiscTable[DiscFileCount] = {
#include "platform/data/disc_table.inc"
};

constexpr FileGroup DiscGroups[FileGroupCount] = {
#include "platform/data/file_groups.inc"
};

struct BuiltIn {
    DatEntry rows[DatIndexCount];
};

constexpr BuiltIn built_in()
{
    BuiltIn t{};
    for (int i = 0; i < DatIndexCount; i++)
        t.rows[i] = i < DiscFileCount ? DiscTable[i] : DatEntry{DiscEndSector, 0};
    return t;
}


// The table must tile the disc from sector 0 to its end, in order.
constexpr bool tiles()
{
    int32_t at = 0;
    for (int i = 0; i < DiscFileCount; i++) {
        const DatEntry &e = DiscTable[i];
        if (e.sector < at || e.size <= 0)
            return false;
        at = e.sector + (e.size + SectorBytes - 1) / SectorBytes;
    }
    return at <= DiscEndSector;
}
static_assert(tiles(), "the built-in table's files must be ascending and must not overlap");

} // namespace

// Constant-initialised: the rows hold their built-in values before any code runs.
static BuiltIn Table = built_in();
DatEntry (&DatIndex)[DatIndexCount] = Table.rows;

FileGroup FileGroups[FileGroupCount] = {
#include "platform/data/file_groups.inc"
};
