// The fixed tables that describe the European disc, and the picture reordering they drive.
//
// The European disc holds the same game as the USA one in another layout. These tables say
// where each USA file lies on it, which files it has in every language, where its words are,
// and how its font and interface pictures are ordered. Its layout and words were measured from
// the disc; the values here are this project's own, kept in pal_tables.cpp and followed by the
// project's European test disc (tools/make-test-data).
//
//   PalFiles[992]            per USA entry: its European start sector, size and PalKind
//   PalFontOrder[109], PalInterfaceOrder[46]
//                            the European picture number for each USA picture (-1 a blank)
//   PalLanguageFiles[91]     the entries that have French, German, Italian and Spanish variants
//   PalStrings[139]          where each word's five texts lie (-1 source: the boot program)
//   PalDatSize, PalDatCrc    the European ZIBBPLOM.DAT's size and CRC-32
//   PalExeSize, PalExeCrc    the European boot program QTRE_379.15's size and CRC-32
//   PalScrambleKey[2]        the key bytes of a scrambled word file (even, odd offsets)
//
//   pal_reorder (file, size, order, count, &out_size)
//                            a new picture file (malloc, caller frees) with its pictures put in
//                            order; null when the file isn't a picture file, its pictures don't
//                            fit, or an order value names a picture it hasn't
#pragma once
#include <cstdint>

// What the conversion does with a disc file, and what the archive does with it at run time.
enum PalKind : uint8_t {
    PAL_COPY = 0,       // copied as it is; read as stored
    PAL_FONT = 1,       // a font file, its pictures put in the USA order; read as stored
    PAL_INTERFACE = 2,  // an interface picture file: replaced by the chosen language's interface
    PAL_EMPTY = 3,      // no European counterpart: written empty
    PAL_PICTURES = 4,   // the main-menu pictures: corrected in memory
};

// One row per USA entry, in entry order (12 bytes).
struct PalFile {
    int32_t sector; // start sector on the European disc's archive
    uint32_t size;  // size in bytes there
    uint8_t kind;   // PalKind
    uint8_t zero[3];
};

// The kinds of entries with language variants.
enum PalLanguageKind : uint8_t {
    PAL_LANG_TEXT = 1,      // a mode text file (entries 141 to 152)
    PAL_LANG_SOUND = 2,     // a sound bank
    PAL_LANG_INTERFACE = 3, // the interface picture file (entry 312)
    PAL_LANG_MENU = 4,      // a menu model's picture file (entries 311 and 313)
};

struct PalVariant {
    uint32_t sector; // start sector on the European archive
    uint32_t size;   // size in bytes
};

// One row per entry with language variants (36 bytes); variant[0..3] French, German, Italian,
// Spanish.
struct PalLanguageFile {
    uint16_t entry;
    uint8_t kind; // PalLanguageKind
    uint8_t zero;
    PalVariant variant[4];
};

// Where one word's five texts lie (36 bytes): offset[0..4] English, French, German, Italian,
// Spanish, within the source.
struct PalString {
    int32_t source;       // European start sector of the file holding the word; -1 the boot program
    uint32_t source_size; // the source's size: offsets must be below it
    uint32_t offset[5];
    int32_t overlay;      // the archive entry of the overlay the word belongs to; 991 or -1 always
                          // apply, -2 never preferred
    int32_t scrambled;    // 1 when the source's first PalScrambledBytes bytes are scrambled
};

constexpr int32_t PalFileCount = 992;
constexpr int32_t PalFontOrderCount = 109;
constexpr int32_t PalInterfaceOrderCount = 46;
constexpr int32_t PalLanguageFileCount = 91;
constexpr int32_t PalStringCount = 139;
constexpr int32_t PalProgramWords = 43;      // the first words, read from the boot program
constexpr int32_t PalScrambledBytes = 8192;  // a scrambled source's scrambled part
constexpr int32_t PalBlankWidth = 8;         // the blank picture reorder puts for a -1
constexpr int32_t PalBlankHeight = 16;

extern const PalFile PalFiles[PalFileCount];
extern const int16_t PalFontOrder[PalFontOrderCount];
extern const int16_t PalInterfaceOrder[PalInterfaceOrderCount];
extern const PalLanguageFile PalLanguageFiles[PalLanguageFileCount];
extern const PalString PalStrings[PalStringCount];
extern const uint64_t PalDatSize;
extern const uint32_t PalDatCrc;
extern const uint32_t PalExeSize;
extern const uint32_t PalExeCrc;
extern const uint8_t PalScrambleKey[2];

uint8_t *pal_reorder(const uint8_t *file, int32_t size, const int16_t *order, int32_t count, int32_t *out_size);
