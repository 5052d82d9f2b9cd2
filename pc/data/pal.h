// The European disc's corrections that the archive applies at run time.
//
// The European conversion is not built yet, so this is its interface with the
// smallest honest body: no entry is corrected in memory. The real kinds and
// the corrected copies come with the conversion.
//
//   PalFiles[entry]             per disc file: where it lies on the European disc and its kind
//   pal_put_right (entry, data, size, language)
//                               a corrected copy of a stored entry for a language (0 English,
//                               1..4 French, German, Italian, Spanish), size bytes, owned by the
//                               caller (malloc); null when the entry isn't corrected or its data
//                               isn't as expected
//   PalStringCount              the number of words a converted archive's word table has
//
// Converted archives as start-up finds them:
//   pal_is_file (path)          1 when path is a file of the European archive's size
//   pal_is_made (path)          1 when the file ends with a converted archive's trailer magic
//                               (made by any build)
//   pal_is_converted (path)     1 when it was converted with this build's tables
//   pal_missing_words (path)    words of such a file's word table that lack their translations
//   pal_program_beside (path)   1 when the European boot program lies beside the archive
//   pal_source (path)           the archive's ".source" file as text (caller frees), or null
//   pal_convert_file (from, to, progress)   converts a European archive into the USA layout at
//                               to; null on success, else a sentence for the player
// From a disc image:
//   pal_is_size (size)          1 when size may be the European archive's
//   pal_convert (read, context, program, program size, to, progress)   converts the European
//                               archive that read gives (program: the disc's QTRE_379.15 or
//                               null); null on success, else a sentence for the player
//   pal_remember_source (to, source)   writes to's ".source" file naming where it was made from
//
// At run time, for the game's texts (pal_text.cpp):
//   pal_text (text) -> the chosen language's version of an English text, or text itself
//   pal_font_glyphs (look-up, flags) -> the accented glyphs added to the system font (64), or 0
//   pal_mode_text (language, &base, &roots) -> 1 with the European mode text files' console
//                               base address and the language's 45 root offsets by level, for
//                               a converted archive; 0 (nothing written) otherwise
//   pal_mode_text_model (model) -> the USA asset entry of a European mode text model
//   pal_mode_text_glyph (code) -> the USA font's number of a European glyph code
// Until the conversion's tables exist no file is recognised as the European archive and no
// converted archive counts as this build's, so every converted archive is another build's.
// A European disc's archive can't be told by its size either, so every one is handed to
// pal_convert, which says that it can't be made into the USA game's yet.
#pragma once
#include <cstdint>

#include "pc/data/pal_tables.h"

const char *pal_text(const char *text);
int32_t pal_font_glyphs(uint16_t *glyphs, uint8_t *flags);
int32_t pal_mode_text(int32_t language, uint32_t *base, const uint16_t **roots);
int32_t pal_mode_text_model(int32_t model);
int32_t pal_mode_text_glyph(int32_t code);

uint8_t *pal_put_right(int32_t entry, const uint8_t *data, int32_t size, int32_t language);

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
//   pal_warp_frame (room, item, frame) -> the European frame of a warp room's item (0..4 each)
constexpr int32_t PalSecondCount = 8;
extern const char *Seconds[PalSecondCount];

int32_t best_word(const char *text, const char *key, int32_t mode, int32_t skip);
int32_t pal_text_second(const char *text);
int32_t pal_mainmenu_picture(int32_t picture);
int32_t pal_mainmenu_usa(int32_t picture);
int32_t pal_warp_frame(int32_t room, int32_t item, int32_t frame);
