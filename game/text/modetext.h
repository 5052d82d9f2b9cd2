// The mode text files: per arena mode, the screens the pause menu and the end of a round show
// for each level of the mode (layout record lists and their strings), stored as a memory image
// of the console. A loaded file is converted into records the game uses directly; with a
// language other than English on a converted European archive, that language's copy of the
// file is aligned with the English one screen by screen to pair every English string with its
// translation.
//
// Files and tables
//   ModeTextFilesLang[14]    by mode kind - 257: the file's archive entry, -1 none (titles, hub)
//   PauseMenuOffsets[45]     the USA files' root offset per level, 0 none
//   mode_text_room (entry) -> 16384 for one of the twelve files (the most a mod may replace
//                            one with), else 0
// Converting (the level load, after the file is in ModeTextBuffer)
//   ModeTextTranslate (size, kind) -> 1, or 0 when refused (a line says why): a file above
//                            18016 bytes, one without layouts (cut short), a record's text or
//                            table address outside the file, a level of the kind (when not 0)
//                            whose screens don't lie in the file, or more than 65536 bytes of
//                            converted items; refused, every level shows ModeTextEmpty
//   ModeTextLanguage (entry)   the translation table for the chosen language (drops the save
//                            state first); nothing for English or a USA archive
//   mode_text_heard (copy, size, mode)   the same from a language copy already read (owns copy)
//   ModeTextHeard (text) -> the translation of an English string of ModeTextBuffer, else text
// Scans (as the game makes them; used for both files)
//   find_records (file, size, base, start, targets, records, count)
//   list_strings (file, size, strings end, list, strings, keys, n) -> n
//   mode_text_strings_end (file, size, copy) -> where the string area ends
// Results
//   PauseMenuTexts[45]       per level its nine screens (8-byte slots in ModeTextData), or
//                            ModeTextEmpty; PauseMenuSets hands them to the layout layer
//
// Every offset and address is checked against the file's size before it is followed: a mod may
// replace a file with anything up to 16384 bytes. Strings are read from ModeTextBuffer, which is
// zero past the file, so a string never runs beyond it. Game thread only, during level loading.
#pragma once
#include <cstdint>

constexpr int32_t ModeTextBufferBytes = 18016;
constexpr int32_t ModeTextDataBytes = 65536;
constexpr int32_t ModeTextRoom = 16384;
constexpr int32_t ModeTextWords = 4512;
constexpr int32_t ModeTextLevels = 45;
constexpr int32_t ModeTextScreens = 9;
constexpr int32_t ModeTextScreenLists = 16;
constexpr int32_t ModeTextMapMax = 1024;
constexpr int32_t ModeTextPairMax = 96;
constexpr uint32_t ModeTextUsaBase = 0x800AEC60u;
constexpr int32_t UsaRecordBytes = 36;
constexpr int32_t EuropeRecordBytes = 28;

extern const int16_t ModeTextFilesLang[14];
extern const uint16_t PauseMenuOffsets[ModeTextLevels];

extern uint8_t ModeTextBuffer[ModeTextBufferBytes + 4];
extern uint8_t ModeTextData[ModeTextDataBytes];
extern const uint64_t ModeTextEmpty[ModeTextScreens];
extern const uint64_t *PauseMenuTexts[ModeTextLevels];
extern int32_t Europe;
extern uint32_t ModeTextBase;
extern int32_t ModeTextSend, ModeTextLen, ModeTextLists, ModeTextRecords;
extern const char *MapFrom[ModeTextMapMax];
extern const char *MapTo[ModeTextMapMax];
extern int32_t MapCount;
extern uint8_t *HeardText;
extern int32_t HeardLen, HeardSend;

int32_t mode_text_room(int32_t entry);
int32_t ModeTextTranslate(int32_t size, int32_t kind = 0);
void ModeTextLanguage(const void *entry);
void mode_text_heard(uint8_t *copy, int32_t size, int32_t mode);
const char *ModeTextHeard(const char *text);

int32_t mode_text_strings_end(const uint8_t *file, int32_t size, int32_t copy);
void find_records(const uint8_t *file, int32_t size, uint32_t base, int32_t start, uint8_t *targets,
                  uint8_t *records, int32_t count);
int32_t list_strings(const uint8_t *file, int32_t size, int32_t strings_end, int32_t list, const char **strings,
                     uint16_t *keys, int32_t n);

// In the European layout a console address where a record would begin is no record: it ends
// a list (both the record scan and the list-of-texts scan stop there).
inline bool mode_text_europe_address(uint32_t w)
{
    const uint32_t third = w >> 16 & 0xFF;
    return (third == 0x0A || third == 0x0B) && (int32_t)w < -0x7F000000;
}
