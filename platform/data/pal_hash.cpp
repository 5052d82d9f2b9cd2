// The hash of the European tables that a converted archive carries in its trailer.
//
// The CRC-32 of every table value that shapes a converted archive, each widened to a 32-bit
// little-endian word: a build whose tables differ makes another hash, and the start-up makes
// such an archive again. A word's preferred overlay is left out: it changes only which of
// equal words is chosen at run time, never the archive.
#include <zlib.h>

#include "platform/data/pal_local.h"

namespace {

struct Hash {
    uLong crc;
};

void add(Hash *h, uint32_t v)
{
    const Bytef word[4] = {(Bytef)v, (Bytef)(v >> 8), (Bytef)(v >> 16), (Bytef)(v >> 24)};
    h->crc = crc32(h->crc, word, 4);
}

} // namespace

uint32_t pal_table_hash()
{
    Hash h = {crc32(0L, Z_NULL, 0)};
    add(&h, PalTrailerVersion);
    add(&h, (uint32_t)PalDatSize);
    add(&h, PalDatCrc);
    for (const PalFile &f : PalFiles) {
        add(&h, (uint32_t)f.sector);
        add(&h, f.size);
        add(&h, f.kind);
    }
    for (int16_t v : PalFontOrder)
        add(&h, (uint32_t)(int32_t)v);
    for (int16_t v : PalInterfaceOrder)
        add(&h, (uint32_t)(int32_t)v);
    add(&h, PalBlankWidth);
    add(&h, PalBlankHeight);
    for (const PalLanguageFile &l : PalLanguageFiles) {
        add(&h, l.entry);
        add(&h, l.kind);
        for (const PalVariant &v : l.variant) {
            add(&h, v.sector);
            add(&h, v.size);
        }
    }
    for (const PalString &s : PalStrings) {
        add(&h, (uint32_t)s.source);
        add(&h, s.source_size);
        add(&h, (uint32_t)s.scrambled);
        for (uint32_t o : s.offset)
            add(&h, o);
    }
    return (uint32_t)h.crc;
}
