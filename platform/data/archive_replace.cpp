// Replaced and lent entries, and the sector layout that makes room for them.
//
// Mods replace entries with buffers the archive then owns; extra heroes lend
// buffers they keep owning (the spare rows 992 to 2091 among them). Neither
// changes the file: archive_lay_out moves the later entries' start sectors so
// that each replaced entry has the sectors its data needs, and the reads map
// every other entry back to its place in the disc's own table (Original).
//
// The layout only ever grows: an entry keeps at least the room it had on the
// disc, so a smaller replacement moves nothing, unless its data ends within a
// heap header (24 bytes) of its last sector's end: it then gets one sector
// more, since a group read writes the next member's header there.
#include <cstdlib>
#include <cstring>

#include "game/core/mal.h"
#include "platform/data/archive_local.h"

DatEntry *Original;
int32_t OriginalGroupSize[FileGroupCount];
uint8_t *Replaced[DatIndexCount];
int32_t ReplacedSize[DatIndexCount];
uint8_t Lent[DatIndexCount];
int32_t NumReplaced;

static DatEntry OriginalRows[DatIndexCount];

int32_t group_total(int64_t total, int64_t span_change)
{
    int64_t t = total + span_change * SectorBytes;
    return t > INT32_MAX ? INT32_MAX : t < INT32_MIN ? INT32_MIN : (int32_t)t;
}

// Takes the disc's own table on first use. The archive is opened first: a
// converted archive's trailer rewrites DatIndex when it opens, and a copy
// taken before that would keep the USA rows as the disc's own.
static int keep_originals()
{
    if (Original)
        return 1;
    archive_open();
    std::memcpy(OriginalRows, DatIndex, sizeof OriginalRows);
    for (int32_t g = 0; g < FileGroupCount; g++)
        OriginalGroupSize[g] = FileGroups[g].total;
    std::memset(Replaced, 0, sizeof Replaced);
    std::memset(ReplacedSize, 0, sizeof ReplacedSize);
    std::memset(Lent, 0, sizeof Lent);
    NumReplaced = 0;
    Original = OriginalRows;
    return 1;
}

// Forgets an entry's replacement, freeing its data unless it was lent.
static void drop(int32_t entry)
{
    if (!Replaced[entry])
        return;
    if (!Lent[entry])
        std::free(Replaced[entry]);
    Replaced[entry] = nullptr;
    ReplacedSize[entry] = 0;
    Lent[entry] = 0;
    NumReplaced--;
}

static void store(int32_t entry, uint8_t *buffer, int32_t size, uint8_t lent)
{
    if (!buffer)
        return;
    Replaced[entry] = buffer;
    ReplacedSize[entry] = size > 0 ? size : 0;
    Lent[entry] = lent;
    NumReplaced++;
}

void archive_replace(int32_t entry, uint8_t *buffer, int32_t size)
{
    if (entry < 0 || entry >= DatIndexCount || !keep_originals()) {
        std::free(buffer);
        return;
    }
    drop(entry);
    store(entry, buffer, size, 0);
}

void archive_lend(int32_t entry, uint8_t *buffer, int32_t size)
{
    if (entry < 0 || entry >= DatIndexCount || !keep_originals())
        return;
    drop(entry);
    store(entry, buffer, size, 1);
}

void archive_replace_none()
{
    if (!Original)
        return;
    for (int32_t e = 0; e < DatIndexCount; e++)
        drop(e);
}

// The sectors a replaced entry needs. A group read cuts its buffer into members
// by writing a heap block header in front of each member's first byte, inside
// the member before it; data that filled its last sector to within a header of
// the end would lose its last bytes to the next member's header. So a
// replacement (whose size can be anything) gets room for its data and one
// header. The disc's own files are as the console game laid them out.
static int64_t sectors_needed(int32_t size)
{
    return size > 0 ? sectors_for((int64_t)size + (int64_t)sizeof(MalBlock)) : 0;
}

void archive_lay_out()
{
    if (!Original)
        return;
    int64_t shift = 0;
    for (int32_t i = 0; i < DatIndexCount; i++) {
        DatIndex[i].sector = (int32_t)(Original[i].sector + shift);
        DatIndex[i].size = Replaced[i] ? ReplacedSize[i] : Original[i].size;
        if (!Replaced[i])
            continue;
        int64_t room = i + 1 < DatIndexCount ? (int64_t)Original[i + 1].sector - Original[i].sector
                                             : sectors_for(Original[i].size);
        int64_t need = sectors_needed(ReplacedSize[i]);
        if (need > room)
            shift += need - room;
    }
    for (int32_t g = 0; g < FileGroupCount; g++) {
        const FileGroup &f = FileGroups[g];
        int64_t last = (int64_t)f.first + f.count - 1;
        if (f.first < 0 || f.count <= 0 || last >= DatIndexCount) {
            FileGroups[g].total = OriginalGroupSize[g];
            continue;
        }
        int64_t moved_end = end_sector(DatIndex[last]) - end_sector(Original[last]);
        int64_t moved_start = (int64_t)DatIndex[f.first].sector - Original[f.first].sector;
        FileGroups[g].total = group_total(OriginalGroupSize[g], moved_end - moved_start);
    }
}

void replace_reset()
{
    if (Original)
        for (int32_t e = 0; e < DatIndexCount; e++)
            drop(e);
    Original = nullptr;
    NumReplaced = 0;
}
