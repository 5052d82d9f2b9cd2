// The European disc: its conversion into the USA layout, what start-up asks of converted
// archives, and its corrections and languages at run time. Its fixed tables and the picture
// reordering are in pal_tables.h.
//
// Converting (pal_convert.cpp), each a sentence for the player on failure, null on success;
// a failure never leaves a file at the destination, only the finished file is moved there:
//   pal_convert (read, context, program, program size, to, progress)
//                               converts the European archive that read gives into the USA
//                               layout at to; program: the disc's QTRE_379.15 or null (one of
//                               another size or CRC-32 is logged and left out); progress gets
//                               0 to 1 (the check, then the writing), or is null
//   pal_convert_file (from, to, progress)   the same from a European ZIBBPLOM.DAT, with the boot
//                               program found beside it; on success from is remembered as the
//                               source
//   pal_remember_source (to, source)   writes to's ".source" file naming where it was made from
//                               (a relative source with the working folder in front)
// Converted archives as start-up finds them (pal_files.cpp):
//   pal_is_size (size)          1 when size is the European archive's
//   pal_is_file (path)          1 when path is a plain file of the European archive's size
//   pal_is_made (path)          1 when the file ends with a converted archive's magic (any build)
//   pal_is_converted (path)     1 when its version-6 trailer carries this build's table hash
//   pal_missing_words (path)    words of such a file's word table with all five texts empty
//   pal_program_beside (path)   1 when the European boot program lies beside the archive
//   pal_source (path)           the archive's ".source" file as text (caller frees), or null
//   pal_table_hash ()           the CRC-32 of the conversion tables (pal_hash.cpp)
// At run time (pal_pictures.cpp: the stored entries corrected in memory; pal_text.cpp: the texts):
//   pal_put_right (entry, data, size, language)
//                               a corrected copy of a stored entry for a language (0 English,
//                               1..4 French, German, Italian, Spanish), size bytes, owned by the
//                               caller (malloc); null when the entry isn't corrected or its data
//                               isn't as expected
//   pal_text (text) -> the chosen language's version of an English text, or text itself
//   pal_font_glyphs (look-up, flags) -> the accented glyphs added to the system font (64), or 0
//   pal_mode_text (language, &base, &roots) -> 1 with the European mode text files' console
//                               base address and the language's 45 root offsets by level, for
//                               a converted archive; 0 (nothing written) otherwise
//   pal_mode_text_model (model) -> the USA asset entry of a European mode text model
//   pal_mode_text_glyph (code) -> the USA font's number of a European glyph code
#pragma once
#include <cstdint>

#include "platform/data/pal_tables.h"

const char *pal_text(const char *text);
int32_t pal_font_glyphs(uint16_t *glyphs, uint8_t *flags);
int32_t pal_mode_text(int32_t language, uint32_t *base, const uint16_t **roots);
int32_t pal_mode_text_model(int32_t model);
int32_t pal_mode_text_glyph(int32_t code);

uint8_t *pal_put_right(int32_t entry, const uint8_t *data, int32_t size, int32_t language);

constexpr int32_t PalPicturesCount = 126; // the USA main-menu file's pictures
extern const int16_t PalPicturesOrder[PalPicturesCount];
extern const int16_t PalPicturesLanguage[PalPicturesCount];

int pal_is_file(const char *path);
int pal_is_made(const char *path);
int pal_is_converted(const char *path);
int pal_missing_words(const char *path);
int pal_program_beside(const char *path);
char *pal_source(const char *path);
const char *pal_convert_file(const char *from, const char *to, void (*progress)(double fraction));

// Reads length bytes at offset of the European archive into buffer: 1 when all were read.
typedef int (*PalReader)(void *context, uint64_t offset, void *buffer, uint32_t length);

int pal_is_size(uint64_t size);
const char *pal_convert(PalReader read, void *context, const uint8_t *program, uint32_t program_size,
                        const char *to, void (*progress)(double fraction));
void pal_remember_source(const char *to, const char *source);
uint32_t pal_table_hash();

// The European language support at run time (pal_text.cpp, pal_pictures.cpp). Each call gives
// back its input (or 0) with a USA archive.
//   best_word (text, key, mode, skip) -> the word whose English text is text (mode 0), whose key
//                               is key (1 and 3) or key after its first five characters (2),
//                               the first skip matches passed over; of several, the first of
//                               the overlay loaded last, else the first that always applies,
//                               else the first; -1 when none
//   pal_text_second (text) -> the slot of Seconds that now remembers text, a text that takes
//                               the second of two words with the same English wording
//   pal_mainmenu_picture (picture) -> the European main-menu picture of a USA one (0..125)
//   pal_mainmenu_usa (picture) -> the USA main-menu picture that a European one stands for, or
//                               -1 when none does
//   PalPicturesOrder[126], PalPicturesLanguage[126]   per USA main-menu picture its European
//                               number, and the European number of its English version when it
//                               carries words (language l's that + l), else -1
//   pal_warp_frame (room, item, frame) -> the European frame of a warp room's item (0..4 each)
constexpr int32_t PalSecondCount = 8;
extern const char *Seconds[PalSecondCount];

int32_t best_word(const char *text, const char *key, int32_t mode, int32_t skip);
int32_t pal_text_second(const char *text);
int32_t pal_mainmenu_picture(int32_t picture);
int32_t pal_mainmenu_usa(int32_t picture);
int32_t pal_warp_frame(int32_t room, int32_t item, int32_t frame);
