// What the archive's files share: the open file, the disc's own table, the
// corrected entries and the replacement layer (archive.cpp opens the file and
// reads its trailer, archive_read.cpp answers reads and hands entries out,
// archive_replace.cpp replaces and lays out).
#pragma once
#include <cstdint>
#include <cstdio>

#include "platform/data/archive.h"

extern std::FILE *Dat;   // the archive, open for the run once found
extern int64_t DatLength; // its length in bytes
extern uint8_t LogReads;  // every read is logged ("files read: ...")

// len bytes from byte at of the file into buf; bytes outside the file, or that
// can't be read, are zero. 1 when every byte came from the file.
int read_file(int64_t at, uint8_t *buf, int64_t len);

// Entries corrected in memory: per entry its data as stored in the file (null
// for the others), and its corrected data for the archive's language, remade
// for every corrected entry when the language changed since the last time.
extern uint8_t *PutRightStored[DatIndexCount];
extern int32_t NumPutRight; // entries with stored data
const uint8_t *put_right_now(int32_t entry);

// The replacement layer, made by the first replacement or loan. While Original
// is null nothing was ever replaced and DatIndex is the disc's own table.
extern DatEntry *Original;                       // the disc's own table
extern int32_t OriginalGroupSize[FileGroupCount]; // the groups' totals in that table
extern uint8_t *Replaced[DatIndexCount];         // the data an entry reads as, null = the file's
extern int32_t ReplacedSize[DatIndexCount];
extern uint8_t Lent[DatIndexCount];              // 1 when the lender owns the data
extern int32_t NumReplaced;                      // entries with data in Replaced

// The disc's own table: Original once made, else DatIndex.
inline const DatEntry *own_table()
{
    return Original ? Original : DatIndex;
}

// Whole sectors that size bytes take (none for 0 or less).
inline int64_t sectors_for(int64_t size)
{
    return size > 0 ? (size + SectorBytes - 1) / SectorBytes : 0;
}

// The sector after an entry's last one.
inline int64_t end_sector(const DatEntry &e)
{
    return e.sector + sectors_for(e.size);
}

// A group's total bytes moved by how much its sector span changed, kept within an i32.
int32_t group_total(int64_t total, int64_t span_change);

// Frees what the replacement layer owns and forgets it (for archive_reset).
void replace_reset();
