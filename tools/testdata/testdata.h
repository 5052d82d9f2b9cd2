// The project's own synthetic game data, for tests and benchmarks.
//
// Nothing here copies the original game's data: entries are laid out by the
// built-in file table and carry made-up content in the formats the game reads.
//
// Writing
//   td_write_usa (path)        a USA-form ZIBBPLOM.DAT of the table's full length, sparse:
//                              every entry gets td_byte content in its first and last 256
//                              bytes (zeros between), model and texture entries their formats,
//                              the rows named for pictures, banks and music those files
// Content
//   td_byte (entry, offset)    the made-up byte an entry holds at an offset (outside the
//                              parts a format writer fills)
//   td_fill (buf, entry, size) fills a buffer the way td_write_usa fills an entry
// Model and texture files (models.cpp): every archive row the asset database names as a model
// file holds a model made from its row number, every texture row a texture file; the format
// fills the entry up to its last TdEdgeBytes, which keep td_byte content
//   td_format_entry (buf, entry, size)   that formatted part, when the entry has one
//   td_model_write (buf, room, row, damage)   a model; bytes used, 0 when room is too small
//   td_model_bytes (row), td_model_resident (row), td_anim_frames (row, i), td_anim_count (row),
//   td_anim_name (row, i), td_anim_start (row, i), td_anim_bytes (row, i), td_hero_model (row)
//   td_texture_write (buf, room, row, companion), td_texture_count (row, room)
// Converted (European-form) archives
//   td_europe_size (entry)     an entry's size in the converted form (not the USA table's)
//   td_europe_layout (files, rows)  the converted form's table: entries packed one after
//                              another from sector 0, no spare sectors
//   td_variant_byte (entry, language, offset)  a language variant's made-up byte
//   td_make_words (buf, cap, words)  a made-up word table of that many words; its size
//   td_write_europe (path, form)     a converted archive as TdEurope says (one entry's
//                              variants may be given bytes, e.g. a model)
//   td_write_trailer_only (path, length, version, files, languages)
//                              length bytes of zeros ending in a version-6-shaped trailer (its
//                              last length bytes when shorter): for trailers that don't fit
//   td_write_europe_set (outdir)     OUTDIR/europe-v1/ZIBBPLOM.DAT (992 files, nothing else) and
//                              OUTDIR/europe-v6/ZIBBPLOM.DAT (992 files, TdEuropeLanguages and
//                              td_make_words' TdEuropeWordCount words)
// Map scenes and collision models (maps.cpp)
//   td_map_write (buf, room, markers, count, damage)   a map scene with a marker list, sound
//                              or broken as TdMapDamage says; TdMapMarkers the standard markers
//   td_box_model_write (buf, room, boxes, count)       a model with collision boxes
// Map scenes with zone lists (zones.cpp)
//   td_zone_map_write (buf, room, zones, count)   a map scene whose body holds the zones
// Timed scripts in a model block (scripts.cpp)
//   td_script_model_write (buf, room, scripts, count)  a model block holding the scripts (no
//                              sub-models); bytes used, 0 when room is too small
//   td_script_model_bytes (scripts, count), td_script_track_offset (buf, script, track)
// Sound banks and songs (sound.cpp): VAB banks (the console SDK's, as the sound engine reads
// them) with sine-tone waveforms, SEQ songs from raw track bytes, and the bank and music files
// of the archive that hold them
//   td_adpcm_encode (pcm, samples, out, loop)   28-sample blocks by the chip's decoding rule
//                              (best filter and shift per block); loop: the first block starts
//                              the loop, the last repeats it; else the last ends; bytes written
//   td_adpcm_encode_loop (pcm, samples, out)    a loop's blocks from the history of its own end
//   td_wave_write (wave, out), td_vab_write (bank, header, body), td_bank_file_write,
//   td_seq_write (buf, room, resolution, tempo, track, bytes), td_music_file_write, td_varlen
//   TdTestBank                 the standard bank (see sound.cpp); written by make-test-data as
//                              OUTDIR/sound/test.bank, with OUTDIR/sound/test.music
// The archive's own sounds: waveforms (sound_waves.cpp), the bank rows' sets of the game's sound
// numbers (sound_sets.cpp) and the music rows' tunes (tunes.cpp); see below
// Scene scripts (scenes.cpp): the intro's scene entries (203, 204), the entries of the scripted
// scenes' rows (game/level/scene_rows.inc) and the common effects' entry hold timed scripts in
// place of a plain model: td_scene_script_count of them (2, the effects' entry 5), script s
// from frame 0 to td_scene_script_end (s) with one fade track
//   td_scene_entry_of_row (row) -> the entry whose model file the row is, 0 when none of these
//   td_scene_model_bytes (entry), td_scene_model_write (buf, room, entry)
// Mode text files (modetext.cpp): one level's first screen, one layout record list of the
// rows in order, the strings from byte 4 in row order (an empty text: no address), then a
// plain word 1, the list (ended by a kind-0 record), the screen's table, and the level's root
// table at its offset (PauseMenuOffsets, or the converted archive's roots for the language).
// The file ends with the root table.
//   td_mode_text_write (buf, room, spec) -> bytes, 0 when room is short or the content reaches
//                              the root; td_mode_text_root (spec)
//   td_mode_text_kind_write (buf, room, kind) -> bytes, 0 as above: the USA archive's file of a
//                              mode kind: two screens of one page each, the kind's start page
//                              (td_mode_start_page: its name, how to play, the accept button that
//                              starts the round) as every kind of play's intro pages and its
//                              rules page (td_mode_rules_page) as every kind of play's rules, for
//                              every level of the kind, each level's root at its PauseMenuOffsets
//                              offset
//   td_write_mode_text_set (outdir)   OUTDIR/modetext/usa-261.bin (USA layout, English),
//                              europe-261-0.bin and europe-261-1.bin (converted layout, English
//                              and French): level TdModeLevel's rows TdModeRowsEnglish / French
// The system font (sysfont.cpp): the texture file of the font's asset entry holds an image for
// every glyph number of the two pages (the game's InitSysFont tables): a large-page letter is
// TdFontLargeW x TdFontLargeH, the block font's 5 x 7 cells doubled from (2, 1); a small-page
// letter TdFontSmallW x TdFontSmallH, the cells from (1, 1); both white (index 2) with a
// one-texel dark outline (index 1) in CLUT 0. The button characters are TdFontIconW x
// TdFontIconH round buttons, images 99 (64 x 32), 103 and 104 (64 x 16) the d-pad, START and
// SELECT, 107 and 108 the save icon's two 16 x 16 frames, all in CLUT 1; the other images are
// 4 x 1 and clear.
//   td_font_image_size (image, &w, &h) -> 1 for an image of those, 0 for a clear one
//   td_font_texel (image, x, y) -> its palette index, 0 clear (and outside the image)
//   td_font_texture_write (buf, room, companion) -> bytes, 0 when room is too small
// The titles (titles.cpp): the model and texture files of the titles' models entry
// (game/front/titles/titles_premap.inc) hold, in place of the made-up model, the drawable layout with
// sub-model 1 the logo (a two-sided quad showing
// texture 0, the TdLogoW x TdLogoH logo picture) and sub-model 7 the backdrop (a sunburst of
// untextured two-sided wedges in blues); sub-models 2 to 6 have no faces; its mesh-animation rows
// 4 to 11 are the character select's pick animations, each the figure of one base hero (row 4
// hero 2, 5 hero 1, 6 hero 3, 7 hero 4, 8 hero 7, 9 hero 8, 10 hero 5, 11 hero 6) for as many
// frames as its card's steps run, and rows 0 to 3 (the logo's frames) are empty. The launcher's logo
// entry (204, also the intro's last scene) holds the same drawable layout with sub-model 6 the
// logo quad (frame 0x2006; 1 to 5 and 7 have no faces), then the scene's timed scripts, and its
// texture file the logo picture.
//   td_titles_row (row) -> 1 for those four rows; td_titles_row_write (buf, room, row) -> bytes
//   td_logo_texel (x, y) -> the logo picture's palette index (0 clear, 1 its outline, 2 its
//                              shadow, 3 to 9 the letters' gradient)
// The panel (panel.cpp): the texture file of each language's panel entry (LangPanelModels; the
// panel's asset entry takes that entry's files at a level load) holds
// TdPanelTextureCount 4-bit textures: each hero character's icon (the texture its IconImage
// frame names, TdPanelIconW x TdPanelIconH: a dark frame, the top quarter the character's hair
// colour, the rest its body colour, td_figure_colour's groups 2 and 0, in CLUT c for character
// c), the digits the clock and the completion counter show (textures TdPanelClockDigits + d,
// the colon TdPanelColon, the percent sign TdPanelPercent) and the scores' digits
// (TdPanelScoreDigits + d), TdPanelDigitW x TdPanelDigitH: the block font's figure doubled
// from (1, 1), white (index 2) with a dark outline (1), in CLUT 0; the pause's two banners, three
// pieces each (textures TdPanelBanner + 0..2 the start page's "GET READY", + 3..5 the rules
// pages' "RULES"), TdPanelBannerW x TdPanelBannerH, 63 pixels apart on a plate TdPanelBannerWhole
// wide: the words as the digits are drawn, on a dark plate (1) with light ends (2), in CLUT 0,
// in the rows that have room for them (not one European language's); the others 4 x 1 and clear.
//   td_panel_texel (texture, x, y) -> palette index, 0 clear; td_panel_clut (texture) -> CLUT
//   td_panel_colour (clut, index) -> 0xBBGGRR; td_panel_texture_write (buf, room, companion)
// All writers return 1 on success, 0 on failure (nothing is left half-written under path).
#pragma once
#include <cstdint>
#include <cstdio>

#include "platform/data/pal_tables.h"

#include "render/engine.h"
#include "render/layer/navigate.h"
#include "platform/data/archive.h"

// Made-up content is written at both ends of every entry, this many bytes each.
constexpr int32_t TdEdgeBytes = 256;

uint8_t td_byte(int32_t entry, int32_t offset);
void td_fill(uint8_t *buf, int32_t entry, int32_t size);
int td_write_usa(const char *path);

// Fills buf[0, size - TdEdgeBytes) with the entry's model or texture file, or the picture, bank
// or music file the game names it for (zeros after it); 1 when the entry is one, 0 (buf
// untouched) when not.
int td_format_entry(uint8_t *buf, int32_t entry, int32_t size);
// td_write_usa's part: writes every formatted entry into the open archive file fd at its place
// by DatIndex.
int td_write_formats(int fd);

// Every model but the heroes' has TdAnimCount mesh animations; row i is named TdAnimNames[i]
// (its hash is string_hash of the name), its chunk starts at byte 2048 (i + 1) and holds
// td_anim_frames frames of 16 bytes after one word, then a 20-byte point list per frame.
// Everything before byte 2048 is resident: td_model_resident bytes. The two on-demand chunks
// start at 2048 * 11 and 2048 * 12 and are 512 and 384 + 4 (row % 64) bytes of td_byte content.
// The heroes' models (td_hero_model: the model rows of DefaultHeroModels' entries) have the
// hero rows instead: TdHeroAnimCount rows named TdHeroAnimNames with the sequences' frame
// counts (the ball mode's heroes, entries 114 to 121, 29 frames in rows 1, 3 and 4 for their
// lean), each chunk on whole sectors of its own from 2048 (td_anim_start), and the on-demand
// chunks after them (td_ondemand_start). Each of their point lists (sub-model records' and
// frames', 52 bytes per frame) ends in two boxes {0, 0, cz, radius 100, top -300, 0, kinds}:
// kinds 0x40 (the body, cz 0), then 0x400 (the attack's reach, cz -150: ahead of the hero, so
// that a strike reaches past the body to what the bodies' pushes hold off); their first two points are the named
// points TdHeroPoints (a list of one point has the first alone): the left hand (masks 0x10,
// the pick-up hand 0x40 and the single carry point 0x01) and the right hand (0x20, and the
// head 0x80).
// The ball mode's heroes (entries 114 to 121, which the final boss fight's heroes share) have
// their own: the named points TdBallHeroPoints, the body's point (mask 0x01, the chest, a
// little ahead) and the hands held out in front (the front's point 0x02 and the hand 0x04),
// and the boxes the mode measures, the body (0x41, cz 0) and the front (0x402, cz -130).
constexpr int32_t TdHeroPointCount = 2;
extern const ModelPoint TdHeroPoints[TdHeroPointCount];
extern const ModelPoint TdBallHeroPoints[TdHeroPointCount];
constexpr int16_t TdBallHeroFrontZ = -130;
constexpr int32_t TdAnimCount = 10;
extern const char *const TdAnimNames[TdAnimCount];
constexpr int32_t TdHeroAnimCount = 12;
extern const char *const TdHeroAnimNames[TdHeroAnimCount];
int td_hero_model(int32_t row);
int32_t td_anim_count(int32_t row);
const char *td_anim_name(int32_t row, int32_t i); // null past the model's rows
int32_t td_anim_start(int32_t row, int32_t i);
int32_t td_anim_bytes(int32_t row, int32_t i); // the chunk's bytes used: frames and point lists
int32_t td_ondemand_start(int32_t row, int32_t j);
// The asset entry whose model's last animation row ends 4096 bytes past the end of the file's
// formatted part (beyond any block the file is read into); its other rows are sound.
constexpr int32_t TdBadModelEntry = 227;

int32_t td_model_resident(int32_t row);
int32_t td_model_bytes(int32_t row);
int32_t td_anim_frames(int32_t row, int32_t i);
// damage != 0 makes the last animation row end 4096 bytes past room, as in TdBadModelEntry's.
int32_t td_model_write(uint8_t *buf, int32_t room, int32_t row, int32_t damage);
// Textures in the row's texture file: 108 + row % 21, fewer when room is short; 0 none fit.
// Texture i is 1 + i % 2 16-bit units wide (4 texels each, 2 when 8-bit: i % 5 == 1) and
// 1 + i % 3 rows high; palettes hold 16, 256 and 16 colours; every 32nd texture heads a
// language group of 4.
int32_t td_texture_count(int32_t row, int32_t room);
int32_t td_texture_write(uint8_t *buf, int32_t room, int32_t row, int32_t companion);

int32_t td_europe_size(int32_t entry);
void td_europe_layout(int32_t files, DatEntry *rows);
uint8_t td_variant_byte(int32_t entry, int32_t language, int32_t offset);
int32_t td_make_words(char *buf, int32_t cap, int32_t words);

// A language row: the entry's variants of a kind, for the languages in present.
struct TdLanguage {
    int32_t entry;       // an entry at or above the file count is written with made-up sectors
    int32_t kind;        // 1 to 4
    uint8_t present = 0xF; // bit l - 1: language l (1 French .. 4 Spanish) has a variant
};

constexpr int32_t TdReal = INT32_MIN; // a trailer field that holds the real value

// A converted archive: the entries by td_europe_layout (content by td_byte, as
// td_fill), then the variants of each language row (content by td_variant_byte,
// each the entry's size), the word table, the table, the language rows and the
// trailer of the version (1 to 6; any other version gets a 32-byte trailer).
// Version 1 has no language rows, versions 1 and 2 no word table.
struct TdEurope {
    int32_t version = 6;
    int32_t files = DiscFileCount;     // rows in the table, 1 to 2092
    const TdLanguage *languages = nullptr;
    int32_t language_count = 0;
    const char *words = nullptr;       // the word table's bytes
    int32_t words_size = 0;
    uint32_t hash = 0x7A9E11D5u;       // made up: no build's conversion tables
    const DatEntry *rows = nullptr;    // written as the table instead of the layout's rows
    int32_t files_field = TdReal;      // for trailers that don't fit: counts and the word
    int32_t languages_field = TdReal;  // table's place as written in the trailer
    int32_t word_sector_field = TdReal;
    int32_t word_size_field = TdReal;
    // The variants of this entry (in every language its row has) are these bytes, zeros after
    // them up to the entry's size, instead of made-up content.
    int32_t variant_entry = -1;
    const uint8_t *variant_data = nullptr;
    int32_t variant_bytes = 0;
};

int td_write_europe(const char *path, const TdEurope &form);
int td_write_trailer_only(const char *path, int32_t length, int32_t version, int32_t files,
                          int32_t languages);

constexpr int32_t TdEuropeLanguageCount = 16;
constexpr int32_t TdEuropeWordCount = 139;
extern const TdLanguage TdEuropeLanguages[TdEuropeLanguageCount];
int td_write_europe_set(const char *outdir);

// Map scenes (maps.cpp): a model-format block whose header word 0x18 leads to the scene
// header table (byte 88), its word at 4 to the scene body (96), the body's word at 16 to the
// marker list at TdMapList: i32 count, then 16-byte rows {i32 x, y, z, u32 word}; the word is
// the offset from itself of the row's 20-byte parameter block (the blocks follow the rows in
// order), ORed with the kind. Blocks: an object trigger {u16 index, u16 map flags, i16
// parameter, i16 0, i32 values[3]}, a map point {u16 0, u16 0x4000, i32 number, i32 values[3]}.
struct TdMarker {
    int32_t x, y, z;
    uint16_t kind;      // 0 to 3
    int32_t point;      // -1 an object trigger, else the number of a map point
    uint16_t index;     // object triggers: the row of the type lookup
    uint16_t map_flags; // object triggers (bit 0x4000 is written clear)
    int16_t parameter;  // object triggers
    int32_t values[3];  // at 8, 12, 16 of the block, for both kinds
};
constexpr int32_t TdMapList = 136;
// The standard markers: object triggers of kinds 0 to 3 (one with an index past a four-row
// lookup), map points 0, 3 and 11, and one numbered 32, past the table.
constexpr int32_t TdMapMarkerCount = 8;
extern const TdMarker TdMapMarkers[TdMapMarkerCount];
// What td_map_write can break: the count (one row past the block, so many rows that their
// bytes wrap 32 bits: both on a copy of the list that ends the block; negative), the last
// row's parameter block (past the end, before the start, its 20 bytes across the end of the
// written part) or the list's own offset (past the block).
enum TdMapDamage {
    TdMapSound,
    TdMapCountPastEnd,
    TdMapCountWraps,
    TdMapCountNegative,
    TdMapParamsPastEnd,
    TdMapParamsBefore,
    TdMapParamsStraddle,
    TdMapListPastEnd,
};
// Bytes of a map scene of count markers; td_map_room, with that damage.
int32_t td_map_bytes(int32_t count);
int32_t td_map_room(int32_t count, int32_t damage);
// A map scene of the markers; bytes used (td_map_room), 0 when room is too small.
int32_t td_map_write(uint8_t *buf, int32_t room, const TdMarker *markers, int32_t count, int32_t damage);
// A model whose sub-model record 1 (frame 0x2001) has a point list of one point (10, -20, 30;
// every mask bit) and the boxes; bytes used, 0 when room is too small.
int32_t td_box_model_bytes(int32_t boxes);
int32_t td_box_model_write(uint8_t *buf, int32_t room, const CollisionBox *boxes, int32_t count);

// Map scenes with zones (zones.cpp): a model-format block whose header word 0x18 leads to the
// scene header table (88), its word at 4 to the scene body (96), the body's word at 20 to the
// zone list at TdZoneList: i32 count, then one word per zone leading (from itself) to the
// zone: i32 edge count, then 56-byte edges {i32 x at 0, i32 z at 8, i32 direction at 28}.
struct TdZoneEdge {
    int32_t x, z, direction;
};
struct TdZone {
    const TdZoneEdge *edges;
    int32_t count;
};
constexpr int32_t TdZoneList = 136;
int32_t td_zone_map_bytes(const TdZone *zones, int32_t count);
// Bytes used, 0 when room is too small.
int32_t td_zone_map_write(uint8_t *buf, int32_t room, const TdZone *zones, int32_t count);

// A key of a model track (80 bytes) or an entity track (76 bytes: no frame word).
struct TdKey {
    int32_t start, length;  // length 0: the final key
    uint16_t frame;         // model keys only
    int32_t pos[3];
    int32_t angle[3];       // rotation angles, as script effects read them
    int32_t quat[4];        // x, y, z, w in 4.12
    int32_t omega, inv_sin; // the slerp block: angle to the next key, 2^24 / its sine
    int32_t scale[3];
    int32_t opacity;        // 4096 opaque
};
struct TdCamKey {
    int32_t start, length;
    int32_t target[3], eye[3];
};
// An emitter track's emission block, by field.
struct TdEmitter {
    int32_t flags, origin[3], count, per_step, life, last_emit, speed_low, speed_high;
    int16_t frame;
    int32_t radius, heading_low, heading_high, vertical_low, vertical_high;
    int32_t accel[3], damp[3]; // damping in 256ths
    int32_t fade_in, fade_out, grow_in, shrink, spin, continuous;
};
// One track; the fields its type doesn't have are ignored.
struct TdTrack {
    int32_t type;                 // 0 model, 1 emitter, 2 camera, 3 entity, 4 fade, 5 sub
    int32_t first, last;          // frames, inclusive
    int32_t end;                  // + 0x0C
    uint32_t flags;               // model
    int16_t depth;                // model, entity, sub
    const TdKey *keys;            // model, entity; key_count also goes to + 0x10
    int32_t key_count;
    const TdCamKey *cam_keys;     // camera
    int32_t cam_key_count;
    int32_t projection;           // camera
    int32_t levels[2];            // fade
    uint16_t base;                // entity: base frame, animation loop, delay, play once
    int32_t anim_first, anim_last, delay, once;
    int32_t nested;               // sub: script number, placement
    int32_t pos[3], rot[3], scale[3];
    TdEmitter emitter;            // emitter
};
struct TdScript {
    int16_t start;
    int32_t end;
    int32_t subs;                 // the header's second word
    const TdTrack *tracks;
    int32_t track_count;
};
int32_t td_script_model_bytes(const TdScript *scripts, int32_t count);
int32_t td_script_model_write(uint8_t *buf, int32_t room, const TdScript *scripts, int32_t count);
// The same scripts' table at `table` of a model block that has other parts too: the header's
// script count and table offset, the table and the scripts; returns the byte after them.
int32_t td_script_table_bytes(const TdScript *scripts, int32_t count);
int32_t td_script_table_write(uint8_t *buf, int32_t table, const TdScript *scripts, int32_t count);
// Byte offset of track `track` of script `script` in a block td_script_model_write made.
int32_t td_script_track_offset(const uint8_t *buf, int32_t script, int32_t track);

// Drawable models (drawmodels.cpp): a model whose sub-models are TdDrawParts (model layout:
// colour table at 0x20, uv table at 0x24, positions at 0x28, sub-model count at 0x54, records
// from 0x58; a part's face count at 8, geometry at 0x10 (20-byte box, then 8-byte vertices),
// strips at 0x14, uv indices 0x18, texture words 0x1C, colour words 0x20).
struct TdStrip {
    uint8_t flags, count; // flags bit 0: untextured
};
struct TdDrawPart {
    int32_t faces;
    const TdStrip *strips;
    int32_t strip_count;
    const ShortVector *verts; // the pad field carries the face flags
    int32_t vert_count;
    int16_t box[10];
    const uint16_t *colours = nullptr; // per-face colour words; none: face f has 3 f
    // Per-face texture words (repeat count 0, one word a face) with every face's uv index 0;
    // none: one texture word 0 and face f's uv index 3 f.
    const uint16_t *textures = nullptr;
};
constexpr int32_t TdDrawPartCount = 2;
extern const TdDrawPart TdDrawParts[TdDrawPartCount];
extern const ShortVector TdSquare[4];
// What td_draw_model_write can break in sub-model 1: its strip list's offset (past the
// block), the list's end mark (never met before the block's end), its face count (below its
// triangles), its geometry (the vertices run past the block); or the model's sub-model count.
enum TdDrawDamage {
    TdDrawSound,
    TdDrawStripsPastEnd,
    TdDrawStripsUnended,
    TdDrawTooManyTris,
    TdDrawVertsPastEnd,
    TdDrawSubCount,
};
int32_t td_draw_model_bytes();
int32_t td_draw_model_write(uint8_t *buf, int32_t room, int32_t damage);
// A model of the same layout (and identity word) whose sub-models are the parts given;
// td_draw_model_bytes, 0 when room is too small or the parts don't fit in it.
int32_t td_draw_model_parts_write(uint8_t *buf, int32_t room, const TdDrawPart *parts, int32_t count);
// The same layout written into buf with no size limit: the parts' records from byte 88, their
// data from byte at (or after the records), the tables after them; returns the byte after
// the tables. The caller has checked the room (td_draw_parts_bytes).
int32_t td_draw_parts_layout(uint8_t *buf, int32_t at, const TdDrawPart *parts, int32_t count);
// The same with the colour table given (colour_count entries in place of the 16 greys).
int32_t td_draw_parts_layout_coloured(uint8_t *buf, int32_t at, const TdDrawPart *parts, int32_t count,
                                      const uint32_t *colours, int32_t colour_count);
int32_t td_draw_parts_bytes(const TdDrawPart *parts, int32_t count);

// A mesh animation row and its chunk (drawmodels.cpp): the chunk's first word is its frame count,
// also the offset of its position table from the chunk, so the table's first rows lie under the
// frame records and the point lists and its used rows start on the first whole row from `at`:
// each pose's corners in turn, then each pose's reference list (its strip vertices' corners,
// two-sided), then the frame records (the pose's list, the frame's point list). The row names
// the chunk, its end, the frame count and the part record `rec`. The caller writes the part and
// the point lists (frame f's at points + point_step * f).
constexpr int32_t TdMeshMaxPoses = 64;
struct TdMeshAnim {
    int32_t frames = 0;
    int32_t poses = 0, corners = 0, verts = 0;                             // at most TdMeshMaxPoses poses
    ShortVector (*corner)(const void *ctx, int32_t pose, int32_t k) = nullptr; // corner k of a pose
    const uint8_t *strip_corners = nullptr;                                // vertex v's corner; none: corner v
    // Poses laid out otherwise (a hero figure's, td_figure_chunk_write): writes them from at,
    // fills refs[pose] with each one's reference list and returns the end; none: the above.
    int32_t (*write_poses)(uint8_t *buf, int32_t chunk, int32_t at, const void *ctx, int32_t *refs) = nullptr;
    int32_t (*pose)(const void *ctx, int32_t frame) = nullptr; // a frame's pose
    const void *ctx = nullptr;
    int32_t points = 0, point_step = 0;
};
// Writes the frame count, the poses, the frame records and the row; returns the chunk's end
// (rounded up to a word).
int32_t td_mesh_anim_write(uint8_t *buf, int32_t row, int32_t rec, int32_t chunk, int32_t at, const TdMeshAnim &a);

// A map scene (drawmodels.cpp): the drawable model's sub-models, a scene header table and body
// (paths table at body 12, placements at 28 and 32, background 40, 80, 120 with its flag), a
// back-link block, TdScenePaths and TdScenePieces (identity matrices).
struct TdKey3 {
    int32_t x, y, z, frame, hold;
};
struct TdPath {
    int32_t id, last;
    const TdKey3 *keys;
    int32_t key_count;
};
struct TdPiece {
    uint32_t flags;
    int32_t x, y, z;
    uint16_t frame;
    uint8_t tag;
    int16_t depth;
};
constexpr int32_t TdScenePathCount = 2;
constexpr int32_t TdScenePieceCount = 2;
extern const TdPath TdScenePaths[TdScenePathCount];
extern const TdPiece TdScenePieces[TdScenePieceCount];
// What td_scene_write can break: the paths count (past the block), the last path's offset.
enum TdSceneDamage {
    TdSceneSound,
    TdScenePathCountPastEnd,
    TdScenePathPastEnd,
};
int32_t td_scene_bytes();
int32_t td_scene_write(uint8_t *buf, int32_t room, int32_t damage);
// Crate mode arenas and props (arenas.cpp): the model file of each crate level's map entry
// (game/modes/crate/plom_premap.inc, by variant; the crystal-challenge variants have their
// arena's layout) holds an arena map scene, and the pick-up, crate and penguin entries hold prop
// models, in place of the made-up model.
//   Arena (0 jungle, 1 space, 2 snow, 3 drains, 8 the tie-breaker): TdArenaParts sub-models,
//   textured (the arena's texture file, td_arena_texture_write) under mid-grey faces: 1 the
//   snow's glint, 5 the tiles' edge piece (a skirt under a tile), TdArenaFloor the whole floor
//   (8 x 8 squares of 512 in two shades and a low wall round them), on space the tiles in two
//   shades, elsewhere 10 the tumbler and 11 to 13 the spring, the rest 512-unit squares; the
//   scene's path 1 gives the framing camera its downward pitch; pieces: one (frame
//   0x2000 | TdArenaFloor at the centre), on space instead the 8 x 8 tiles, tile (i, j) centred at (512 i - 1792, 512 j - 1792) with frame
//   0x2000 | (10 (i + 1) + 7 - j), but none at the hole (TdSpaceHoleI, TdSpaceHoleJ), and an
//   edge piece (frame 0x2005) at every tile; markers: crates of trigger indexes 1 and 3, map
//   points 0..3 (the heroes' starts, heading in value 0), on the jungle map point
//   TdTumblerPoint of kind 2. The tie-breaker's last TdArenaMarkParts records carry the
//   scene-mark tag.
//   Prop (entries 23, 24, 27, 130): TdPropFrames sub-models (frames 0x2001 up; coloured boxes
//   the width of the prop's box, the pick-ups' first a flat glow, their 2 to 9 the big puff and
//   0x18 to 0x25 the health power-up; the smoke sprites' 0x20 to 0x25 the smoke puff and 0x2F
//   the heroes' flat shadow; the race's effects entry, 170, 0x56 of them, its 0x49 to 0x56
//   the boost pick-up's gold block swelling and shrinking), each with one point
//   (mask 0x01) and its boxes: crates {radius 120, top -240, 0x50}, pick-ups {96, -160,
//   0x40}, the penguin {160, -320, 0x40} and its reach {256, -320, 0x400}. The crate entry's
//   effect 1 (the race's TNT crate bursting) shows the crate swelling.
constexpr int32_t TdArenaParts = 87;
constexpr int32_t TdArenaFloor = 8; // the sub-model of the one-piece arenas' whole floor
constexpr int32_t TdArenaMarkParts = 2;
constexpr int32_t TdArenaMaxPieces = 128;
constexpr int32_t TdTumblerPoint = 20;
constexpr int32_t TdSpaceHoleI = 7, TdSpaceHoleJ = 0;
constexpr int32_t TdPropFrames = 48;
// The pogo mode's effects entry (79) has 66 (to frame 0x2042), the race's (170) 86 (to 0x2056,
// its boost pick-up's last frame); no prop has more.
constexpr int32_t TdPogoEffectsFrames = 66, TdRaceEffectsFrames = 86, TdPropFramesMost = 86;
int32_t td_arena_entry_of_row(int32_t row); // the arena or prop entry whose model file the row is, 0 none
int32_t td_arena_model_bytes(int32_t entry);
int32_t td_arena_model_write(uint8_t *buf, int32_t room, int32_t entry);
// An arena's texture file (the row before its model file's): solid 4 x 4 textures, first the
// light and dark floor squares, the walls and the tile edges in the arena's colours, then the
// side filling's (TdArenaTextureCount in all, "Wide side filling" below); bytes.
int32_t td_arena_texture_bytes();
// An arena's colours (red low, then green, blue): texture 0 to 3 (light and dark squares,
// walls, tile edges), and the background the scene clears its view to.
uint32_t td_arena_texture_colour(int32_t arena, int32_t texture);
uint32_t td_arena_background(int32_t arena);
int32_t td_arena_texture_write(uint8_t *buf, int32_t room, int32_t entry, int32_t companion);
int32_t td_arena_markers(int32_t arena, TdMarker *out); // at most 9
// Hub scenes (hub.cpp, by game/front/hub/hub_premap.inc): the map entries of the warp rooms 33 to
// 37 and the demo hubs 38 and 39 hold a room round the middle (0, 0): a floor, the ring between
// TdHubInner and TdHubOuter, and for each item of the room's gateway list (the warp rooms'
// table) a lane pad halfway along its lane (tags {2, id}), a post beyond its door (tags {1, id};
// red for a level door, green for the save point, purple for the warp gateway) and a white sign
// beyond and above the door (tags {4, id}). Paths: 1 the camera (pitch about 30 degrees down,
// distance TdHubCameraDistance), 2 the middle with the ring's edges in its two keys' frame words, and
// 101 to 112 each lane, starting at TdHubLaneStart on bearing td_hub_gateway_angle (id) with its
// first key at the door, TdHubDoor from the middle; the second room (34) also has the walkers'
// paths 200 to 202 beyond the doors (200 pausing at its middle key, 201 turning there, 202 end
// to end) and the crystal holders' 203 and 204. Frames 0x2008 on are small figures (0x200E the
// crystal, 0x2018 to 0x202A the walkers in three colours). The hub's award entry (HubAwardEntry)
// holds boxes for frames 0x2001 to 0x2027 (0x2020 a flat dark shadow, 0x2021 on small bright
// spark heads) and ten timed scripts, each one fade track (the door flash plays 9).
// Podium (podium.cpp, by game/front/podium/podium.h): the scene entry PODIUM_SCENE_ENTRY holds a stage
// before a back wall with pillars, the step blocks (frames 0x2009, 0x200B and 0x200C, as high as
// PodiumHeroX lifts their heroes: 512, 384, 320) and the trophy (0x200A, a gold cup), one object
// trigger of lookup row 1 (the trophy) TdPodiumTrophyY above the winner's block, a night-blue
// background and the camera's paths 1 (a sweep round the front) and 2 (closer on the winner),
// 60 steps of flight each. The heroes' podium models (PodiumHeroModels) are hero figures whose
// four animation rows are PodiumAnimNames in order, each as long as the hero's podium script
// reads it; td_podium_pose_anim gives a row's pose code (TdPodiumPoseBase up) for the figure's
// poses, which td_podium_pose turns into standing and breathing (idles), hops (the win move) or
// a crouch (the lose move).
constexpr int32_t TdPodiumPoseBase = 100;
int td_podium_hero_character(int32_t row);                 // 1..8 for a podium hero model row, 0 none
int32_t td_podium_anim_frames(int32_t row, int32_t anim);  // that row's frames, 0 for no podium row
int32_t td_podium_pose_anim(int32_t row, int32_t anim);    // the pose code of a podium row, else anim
int32_t td_podium_pose(int32_t pose_anim, int32_t frame);  // the figure's pose (td_figure_pose's)
int32_t td_podium_entry_of_row(int32_t row);               // PODIUM_SCENE_ENTRY for its model row, 0 none
int32_t td_podium_model_bytes(int32_t entry);
int32_t td_podium_model_write(uint8_t *buf, int32_t room, int32_t entry);
constexpr int32_t TdHubInner = 600, TdHubOuter = 1000, TdHubLaneStart = 1100, TdHubDoor = 1800;
constexpr int32_t TdHubCameraDistance = 1400;
int32_t td_hub_gateway_angle(int32_t id);
int32_t td_hub_entry_of_row(int32_t row); // the hub scene or award entry whose model file the row is, 0 none
int32_t td_hub_model_bytes(int32_t entry);
int32_t td_hub_model_write(uint8_t *buf, int32_t room, int32_t entry);
// A path record of n keys at `at` in the hub rooms' form (the podium's too): the last key's frame
// at 4, the id at 12, the position at 48, the keys from 76, 28 bytes each (a key's hold field its
// whole flags word, 1 the held key's 0x2000); the byte after it.
int32_t td_hub_path_write(uint8_t *buf, int32_t at, int32_t id, const int32_t pos[4], const TdKey3 *keys, int32_t n = 2);
// Mallet mode arena (mallet_data.cpp, by game/modes/mallet/mallet_premap.inc): the map entries
// of level 29's two variants hold the one-piece arena TdMalletArena (the whole floor, a sand
// floor and wood walls) with the heroes' four start points on the diagonals at 900 and four
// flags (trigger index 3) at 1800, outside the heroes' disc; the stools' entry (83) is a prop
// (its frame 0x2002 the stool, 0x2015 the special stool, 0x200F the crate, 0x2014 the ring,
// 0x2013 the speed icon, each with the box {radius 160, top -320, 0x40}; 0x2029 to 0x202C the
// clouds its puff scripts 0 to 3 show); the mode's hero
// models (84 to 91) are hero figures like the default ones, with the mallet's box (0x01) in
// place of the attack's reach.
constexpr int32_t TdMalletArena = 9;
int32_t td_mallet_variant(int32_t entry); // 0, 1 for the map entries, else -1
int32_t td_mallet_markers(TdMarker *out); // at most 9
int td_mallet_hero_character(int32_t row); // the character whose mallet hero model the row is, 0 none
int td_fish_hero_character(int32_t row);   // the character whose fish model the row is, 0 none
// The flags (mallet_data.cpp): the mallet arena's map models hold mesh animation 0, a pole
// (colour group 1) with a cloth (group 2) that waves through four poses over TdMalletFlagFrames
// frames: the row and its part from `at` in the resident part (td_mallet_flag_resident_bytes
// of it), the chunk at `chunk` past it; returns the chunk's end.
constexpr int32_t TdMalletFlagFrames = 24;
uint32_t td_mallet_flag_colour(int32_t group); // groups 1 and 2, red low
int32_t td_mallet_flag_resident_bytes();
int32_t td_mallet_flag_write(uint8_t *buf, int32_t at, int32_t chunk);
// Keg mode arena (keg_data.cpp, by game/modes/keg/keg_premap.inc): the map entries of level
// 30's two variants hold the one-piece arena TdKegArena (the whole floor placed a quarter
// wider, 5120 across, a grey stone floor and walls) with the heroes' four start points on the
// diagonals at 1100, and the egg's puff scripts 0 to 3 (a fade track each); the props' entry
// (97) is a prop whose frames are td_keg_frame_shape's boxes (0x2001 the barrel, brown; 0x2002
// and 0x200F the coal, black; 0x200E the flame, orange; 0x2016 the gold barrel; 0x2017 the
// red barrel; 0x2029 to 0x202C the puffs' clouds; the rest barrels), each with the box
// {radius 160, top -320, 0x40}, the puff scripts 0 to 3 as the mallet mode's (a cloud each
// that swells and shrinks) and the fires' mesh animation 0 (the mallet flags',
// td_mallet_flag_write, in its colour groups 1 and 2, its chunk on the sector after the
// resident part); the mode's hero models (98 to 105) are hero figures like the default ones.
constexpr int32_t TdKegArena = 4; // a number no other arena has (the crate arenas are 0 to 3 and 8)
struct TdKegShape {
    int16_t half, height;
    uint16_t pair; // colour pair 0..4 of the prop's groups
};
int32_t td_keg_variant(int32_t entry); // 0, 1 for the map entries, else -1
int32_t td_keg_markers(TdMarker *out); // at most 9
int td_keg_hero_character(int32_t row); // the character whose keg hero model the row is, 0 none
int td_keg_prop_entry(int32_t entry);  // 1 for the props' entry
TdKegShape td_keg_frame_shape(int32_t frame); // frame 1..48 of the props' entry
// The keg map entries' model also holds the crystal challenge's egg: its mesh animation rows 0
// (circling) and 1 (pouncing, arriving), as long as the egg's frames reach, each a hero figure's
// part (figures.cpp) in the egg's colours (td_keg_egg_colour, the map's colour groups
// TdKegEggGroup to TdKegEggGroup + 2): hops as it circles, up on its toes as it pounces. The rows
// and the part from `at` in the resident part (td_keg_egg_resident_bytes of it), each chunk on
// a sector of its own after it; td_keg_egg_write returns the end of the last.
constexpr int32_t TdKegEggGroup = 1;
uint32_t td_keg_egg_colour(int32_t row); // row 0..8 of the egg's colour groups, red low
int32_t td_keg_egg_resident_bytes();
int32_t td_keg_egg_write(uint8_t *buf, int32_t at, int32_t chunk);
int32_t td_arena_pieces(int32_t arena, TdPiece *out);   // at most TdArenaMaxPieces
// Ring mode arena (ring_data.cpp, by game/modes/ring/ring_premap.inc): the map entries of
// level 27's two variants hold the arena TdRingArena: the whole floor, the heroes' four start
// points on the diagonals at radius 1700, and the pieces whose sub-model records from
// TdRingPieceFirst carry the kinds the mode reads: 10 and 11 the turning floor's rings (flat
// discs at the centre), 20 and 21 the hub's wheels, 22 an arch behind the floor, 23 and 24
// two signs to the sides.
constexpr int32_t TdRingArena = 24;
constexpr int32_t TdRingPieceFirst = 40, TdRingPieceCount = 7;
int32_t td_ring_variant(int32_t entry); // 0, 1 for the map entries, else -1
int32_t td_ring_markers(TdMarker *out);
int32_t td_ring_pieces(TdPiece *out);
int32_t td_ring_piece_kind(int32_t record); // the piece kind of a sub-model record, 0 none
// Level 27's bank row holds the ring mode's own sounds (ring_data.cpp), after the levels'
// ambience; the arena's running sound (1516) loops the bass wave at TdRingHumKey and the
// balloons' bursts are held tones at TdRingPopKey (black keys, outside the tunes' scale).
constexpr int32_t TdRingHumKey = 51, TdRingPopKey = 90;
int td_ring_bank(int32_t row);                          // 1 for the row of level 27's bank
int32_t td_ring_sounds(struct TdSfxSound *out, int32_t room); // its sounds, at most room
// The ring's balloons' entry (SpinBalloonEntry) is a prop: frames 0x2001 to 0x2005 the balloons
// of heroes 2, 3, 1, 0 and the special balloon, 0x2014 and 0x2015 the grip and magnet prizes,
// 0x2010 to 0x2013 the heroes' flat shadows, with the balloons' box {radius 160, from 160 above
// to 560 below, 0x40}; its effects 0 to 4 the bursts (balloon frame 0x2001 + n swelling away).
// The colour pair of a frame (1..48) of that entry, -1 for the shadows.
int32_t td_ring_prop_pair(int32_t frame);
// First boss fight arena (firstboss_data.cpp, by game/modes/firstboss/firstboss_premap.inc):
// the map entry of level 4 holds the arena TdMokkoArena, of TdMokkoParts sub-models: the 7 x 7
// tiles of 512, tile (column c, row r) the piece 10 (c + 1) + 7 - r at (512 c - 1536, 512 (r -
// 1) - 1536) in two shades with an edge piece (5) under it, sub-models 1 to 10 the tiles'
// dropping frames (squares shrinking away); the columns TdMokkoColumnFirst + 0 to 2 (left,
// x -2240) and + 11 to 13 (right, x 2240) at z -1024, 0 and 1024, tall blocks; the cover
// TdMokkoCover, a low plate at the boss's place. Markers: map points 0 and 1 the heroes'
// starts at (-512, -1024) and (512, -1024), 2 the boss's place (0, TdMokkoBossZ), 3 the corner
// (1536, -1536). The boss's
// and the minions' entries (44, 45) are props (the boss {radius 300, top -600, 0x40} and its
// stomp {640, -200, 0x400}, magenta; the minions {128, -256, 0x50} and their spin {200, -256,
// 0x400}, teal). Level 4's effect bank holds the mode's sounds (td_mokko_sfx).
constexpr int32_t TdMokkoArena = 5; // free: the crate arenas 0 to 3 and 8, the keg's 4
constexpr int32_t TdMokkoParts = 150, TdMokkoColumnFirst = 100, TdMokkoCover = 150, TdMokkoBossZ = 1536;
constexpr int32_t TdMokkoLevel = 4;
constexpr uint32_t TdMokkoBossColour[2] = {220 | 40 << 8 | 200 << 16, 255 | 130 << 8 | 240 << 16}; // sides, top
constexpr uint32_t TdMokkoMinionColour[2] = {20 | 150 << 8 | 140 << 16, 90 | 220 << 8 | 210 << 16};
int32_t td_mokko_variant(int32_t entry); // 0 for the map entry, else -1
int32_t td_mokko_markers(TdMarker *out);
int32_t td_mokko_pieces(TdPiece *out);
struct TdSfxSound;
int32_t td_mokko_sfx(TdSfxSound *out); // at most TdSfxSetMax; their count
// Ice-push mode arena (icepush_data.cpp, by game/modes/icepush/icepush_premap.inc): the map
// entries of the ten variants of levels 18 to 22 and 44 hold the arena TdIcePushArena: the
// whole floor in the snow arena's whites placed at 4608 across (the floe), the heroes' four
// start points on the diagonals at 800 and the transmuter's trigger (index 2) 900 over the middle,
// over dark water, and in the scene's zone list the floe's
// TdIcePushContours contours: 0 the floe's square of TdIcePushHalf, 1 to 3 the parts the boss
// level's stages take away, each TdIcePushStageGap clear of the middle (1 the quarter of x up to
// -gap and z from gap, 2 the half of z from gap, 3 the half of x from gap). The riding
// heroes' models (the three sets of entries) are hero figures like the default ones. After the
// back links the scene holds TdIcePushScripts effect scripts of one model track each, the ice
// lump's sub-model swelling and shrinking (the drops of level 18's crystal challenge play 0 and
// 2 to 6, the transmuter's flash 2, 3 or 7).
constexpr int32_t TdIcePushArena = 36;
// Level 20's floe (the variant of entry 0x84) is an arena of its own, TdIcePushMeltArena: the same
// floor and starts, contour 0 the same and 1 to 3 a melted sector's square of 1200 and the
// notches of the sector round +z (beyond 1500, beyond 1000), the melting mask's trigger (index 6) over the middle in the
// transmuter's place, no ice lumps, and round the rim TdIcePushRims pieces of frame 0x4000 (the
// rim pieces the mask melts): piece k at TdIcePushRimRadius from the centre in the middle of
// sector k (angle 256 k + 128), facing angle 256 (k + 1) + 128.
constexpr int32_t TdIcePushMeltArena = 37, TdIcePushRims = 16, TdIcePushRimRadius = 2048;
constexpr bool td_icepush_arena(int32_t arena) { return arena == TdIcePushArena || arena == TdIcePushMeltArena; }
constexpr int32_t TdIcePushHalf = 2304, TdIcePushContours = 4, TdIcePushScripts = 8;
// The boss level's floe stages (contours 1 to 3 of TdIcePushArena) keep clear of the middle by this.
constexpr int32_t TdIcePushStageGap = 384;
// Its ice lumps: TdIcePushLumps pieces of sub-model TdIcePushLumpPart (a box 120 round and 200
// tall, with a point list of one box: the pieces with a collision shape) at x TdIcePushLumpX on
// the floe's x axis.
constexpr int32_t TdIcePushLumps = 2, TdIcePushLumpPart = 10;
constexpr int32_t TdIcePushLumpX[TdIcePushLumps] = {1300, -1300};
// The smoke sprites' entry (130), the mode's effects model, holds TdIcePushFxScripts effect
// scripts of one fade track each (the daze plays 0, the finish rule's puff 5).
constexpr int32_t TdIcePushFxScripts = 6;
int32_t td_icepush_variant(int32_t entry); // 0..9 for the map entries, else -1
int32_t td_icepush_markers(int32_t arena, TdMarker *out);
int32_t td_icepush_pieces(int32_t arena, TdPiece *out);
int32_t td_icepush_arena_of(int32_t variant); // the arena of variant 0..9
// A placement's matrix as the arena wants it: the floor's scale, the rim pieces' turn.
void td_icepush_placement(uint8_t *buf, int32_t arena, int32_t q, const TdPiece &piece, int32_t i);
int32_t td_icepush_extra_bytes(int32_t arena); // the zone list; 0 for other arenas
void td_icepush_extra_write(uint8_t *buf, int32_t arena, int32_t at, int32_t body);
int td_icepush_hero_character(int32_t row); // the character whose riding model the row is, 0 none
// Gem mode arena (gem_data.cpp, by game/modes/gem/gem_premap.inc): the map entries of level
// 28's two variants hold the arena TdGemArena (TdGemCrystalArena for the crystal challenge):
// a floor of 8 x 8 squares of 704 (sub-model TdGemFloorPart, reaching past the rim of 2816),
// the heroes' four start points on the diagonals at 1000, the goal (entity 2, a post with the
// box {radius 300, top -700, 0x40}, placed at rest at (0, DINO_GOAL_REST)), on the crystal
// variant the three targets (entities 9, 11, 10) and their lights (12 to 14) in a row near the
// goal's rest place; entity n names sub-model TdGemEntityParts + n - 1 through the block's
// entity table and back-link. Zones: 0 the square |x|, |z| <= 2400, 1 to 3 the bands z <=
// -1400, z <= 0 and z <= 1400 (5, 3 and 2 points). The gems' entry (196) is a prop: frames
// 0x2001 to 0x2003 the gems in mint, pale yellow and maroon (TdGemColour), 0x2014 their shadow (flat, dark; also the
// heroes' shadow on level 28), 0x2015 the scratch mark (flat), 0x2016 the smoke;
// effects 0 and 1 (a gem's appearance, a loser's puff) are fade tracks. The mode's hero models
// (187 to 194) are hero figures like the default ones.
constexpr int32_t TdGemArena = 10, TdGemCrystalArena = 11;
constexpr int32_t TdGemFloorPart = 20, TdGemEntityParts = 21;
constexpr int32_t DINO_GOAL_REST = 2816;
int32_t td_gem_variant(int32_t entry); // 0, 1 for the map entries, else -1
int32_t td_gem_markers(TdMarker *out); // at most 9
int32_t td_gem_pieces(int32_t crystal, TdPiece *out);
int32_t td_gem_entity_part(int32_t entity);
int32_t td_gem_extra_bytes(int32_t arena); // the entity table, zones and the goal's box; 0 for other arenas
void td_gem_extra_write(uint8_t *buf, int32_t arena, int32_t at, int32_t body, int32_t back);
int td_gem_hero_character(int32_t row); // the character whose gem-mode hero model the row is, 0 none
// The gem mode's sounds, 1700 to 1747, in level 28's own effect bank (its MusicTable row):
// the runs' footsteps, the marks, the goal and its swing, the gems' bounces, knocks, rim,
// pick-up and appearance, the dashes, the throws, the bumps and the target warning.
constexpr int32_t TdGemLevel = 28;
struct TdSfxSound;
int32_t td_gem_sfx(TdSfxSound *out); // at most TdSfxSetMax; their count
constexpr uint32_t TdGemColour[3] = {120 | 255 << 8 | 200 << 16, 255 | 255 << 8 | 150 << 16, 150 | 0 << 8 | 60 << 16};
// Ball mode arenas (ball_data.cpp, by game/modes/ball/ball_premap.inc): the map entries of
// levels 14 to 17 (both variants of each) hold the arena TdBallArena + (level - 14): the whole
// floor, and the pieces the mode animates, each a box whose sub-model record carries its piece
// kind (the record's i16 at 12): the four corner posts (kinds 20..23, with caps 30..33), the
// corner launchers (10..13), the goal doors (50..53 and 60..63) and the back doors (90..93) of
// the four sides, on the sky level also the four corner sections (80..83), two floor sections
// (1, 2) and two clouds (100, 101); records 1 to 38 are the pieces' other frames (lit, closed),
// small boxes. Markers: map points 0..3 the heroes' starts, 4..7 the four posts; on the beach
// three seaweeds (trigger index 2, parameter its label). The map's effect scripts 0 and 1 (one
// fade track each) are the pick-ups' sparkle. The ball, board and boss entries (122, 123, 124)
// are props with one effect script (the smoke): the ball's box {radius 128, 96 below to 160
// above, 0x40}, the board's {100, 300 high, 0x40}, the boss's {300, 600 high, 0x40}; the mode's
// hero models (114 to 121) are hero figures like the default ones. The ball entry's texture
// file (td_ball_texture_write) holds one texture, the balls' glows (frames 8203 and 8214,
// textured boxes under the mid-grey colour group 6), a 4 x 4 solid square whose animation
// steps through TdBallGlowFrames colours (td_ball_glow_colour), one frame every two steps.
constexpr int32_t TdBallArena = 12; // 12 to 15, after the gem arenas
constexpr int32_t TdBallGlowFrames = 4;
uint32_t td_ball_glow_colour(int32_t frame); // red low, then green and blue
int32_t td_ball_texture_write(uint8_t *buf, int32_t room, int32_t companion); // bytes, 0 when room is short
constexpr int32_t TdBallPieceFirst = 40; // the sub-model record of the first piece kind
int32_t td_ball_variant(int32_t entry); // 0..7 for the map entries, else -1
int32_t td_ball_markers(int32_t level, TdMarker *out); // at most TdArenaMaxMarkers
int32_t td_ball_pieces(int32_t level, TdPiece *out);   // at most TdArenaMaxPieces
int32_t td_ball_piece_kind(int32_t record);            // the piece kind of a sub-model record, 0 none
int td_ball_hero_character(int32_t row); // the character whose ball hero model the row is, 0 none
constexpr int32_t TdArenaMaxMarkers = 24;
// Race mode tracks (race_data.cpp, by game/modes/race/race_premap.inc): the map entries of
// levels 23 to 26 (variants 0 to 3 and their crystal-challenge variants 4 to 7, arena
// TdRaceArena + level - 23) hold a closed track round the centre: the whole floor placed
// half as wide again (6144 across), the island (sub-model TdRaceIslandPart, an octagon of
// apothem TdRaceIsland) with its walls as the hidden piece (entity 1 on levels 23 and 24, 3 on
// 25 and 26; TdRaceWallTop high, two collision triangles a side), on level 23 a bumper block
// (TdRaceBumperPart at (TdRaceBumperX, 0, 0), half TdRaceBumperHalf, its walls both entity 3
// and entity 2), and light strips along the finish line (z -493, x > 0, TdRaceLinePart);
// a barrier round the near half of the track (the half nearest the race's held view, where a
// hero falling off would sink behind the track's edge: collision triangles of the island's
// hidden piece, sides TdRaceBarrierFirst to + TdRaceBarrierSides - 1 of the octagon of apothem
// TdRaceBarrierApothem facing the track, inside the drop-off edges' reach, marked by
// TdRacePostsASide posts of sub-model TdRacePostPart a side just outside it), the heroes' four
// start points at (TdRaceStartX + TdRaceStartStep h,
// 0, TdRaceStartZ), just before the line. Zones (octagons of the apothem given): 0 TdRaceZoneInner, 1 and 2
// TdRaceEdge, 3 TdRaceZoneOuter. Line lists: 0 the outer walls and 1 the drop-off edges at
// TdRaceEdge (normals outward, inward), 2 the island's sides (normals toward the centre). The
// map's effect scripts 0 to 10 are fade tracks. The mode's hero models (162 to 181) are hero
// figures like the default ones.
constexpr int32_t TdRaceArena = 44; // 44 to 47
constexpr int32_t TdRaceIslandPart = 40, TdRaceBumperPart = 41, TdRaceLinePart = 42;
// TOXIC DASH's barrels: pieces of entity 6 (sub-model TdRaceBarrelPart through the map's entity
// table, whose rows 1 to 6 name the island, the bumper (2 to 4), the island (5) and the barrel)
// at TdRaceBarrels, a textured box TdRaceBarrelHalf across, TdRaceBarrelHeight high: at radius
// 2650, each halfway in angle between two of the pick-ups' places (which lie 256 apart in angle
// at radius 2200 to 2299), so that no pick-up place is within a barrel's reach.
constexpr int32_t TdRaceBarrelPart = 43, TdRaceBarrelHalf = 120, TdRaceBarrelHeight = 300;
constexpr int32_t TdRaceBarrelCount = 4;
constexpr int32_t TdRaceBarrels[TdRaceBarrelCount][2] = {{1472, 2203}, {1472, -2203}, {-1472, -2203}, {-1472, 2203}};
constexpr int32_t TdRaceIsland = 1150, TdRaceEdge = 3000, TdRaceZoneInner = 1150, TdRaceZoneOuter = 2304;
constexpr int32_t TdRaceWallTop = -512, TdRaceBumperX = -2700, TdRaceBumperHalf = 150;
constexpr int32_t TdRaceStartX = 1500, TdRaceStartStep = 350, TdRaceStartZ = -150;
// DOT DASH's TNT crate: an object trigger of RaceLUP's row 8 (0x1703) at TdRaceTnt, on the
// racing line where the heroes come 3 seconds into the race, when it blows.
constexpr int32_t TdRaceTnt[2] = {-1900, -900};
constexpr int32_t TdRaceBarrierApothem = 2900, TdRaceBarrierFirst = 5, TdRaceBarrierSides = 3;
constexpr int32_t TdRacePostPart = 48, TdRacePostsASide = 6;
// Map points 12 and 13, which the camera frames with the heroes: the near corner lowered below
// the floor, (TdRaceFrameX, TdRaceFrameDrop, -TdRaceFrameZ), and the far corner (-TdRaceFrameX,
// 0, TdRaceFrameZ). The level view's centre sits 350 down the 480 lines, where the framing
// gives each half of the picture 240: without the drop the floor's near edge, and a hero there,
// would fall below the picture.
constexpr int32_t TdRaceFrameX = 3300, TdRaceFrameZ = 3600, TdRaceFrameDrop = 4000;
constexpr int32_t TdRaceMapScripts = 11;
// SPLASH DASH's six pistons (race_pistons.cpp): pieces at the centre showing mesh frame 0x4000
// (the race turns piston i to yaw i x 682 and shows frame 0x4000 + its height); the water map
// model's mesh animation 0 draws at frame h a block from -TdRacePistonOuter to
// -TdRacePistonInner in x and +-TdRacePistonHalf in z, up to 8 + TdRacePistonStep h, its sides
// and top in colour groups 1 and 2, and each frame's point list has the box of that height
// (top -TdRacePistonStep h: under 16 a hero at the track's height drives over it). The row and
// its part lie from `at` in the resident part (td_race_piston_resident_bytes of it), the chunk
// (td_race_piston_chunk_bytes) at `chunk` past it.
constexpr int32_t TdRacePistonFrames = 30, TdRacePistonStep = 16; // an even count: it is also the corner table's offset
constexpr int32_t TdRacePistonInner = 1650, TdRacePistonOuter = 2050, TdRacePistonHalf = 220;
uint32_t td_race_piston_colour(int32_t group); // groups 1 and 2, red low
int32_t td_race_piston_resident_bytes();
int32_t td_race_piston_chunk_bytes();
int32_t td_race_piston_write(uint8_t *buf, int32_t at, int32_t chunk);
int32_t td_race_variant(int32_t entry);     // 0..7 for the map entries, else -1
int32_t td_race_arena_of(int32_t variant);  // its arena
int32_t td_race_arena_level(int32_t arena); // 23..26 for TdRaceArena..+3, else 0
int32_t td_race_markers(int32_t arena, TdMarker *out);
int32_t td_race_pieces(int32_t arena, TdPiece *out);
int32_t td_race_extra_bytes(int32_t arena); // zones, line lists and triangles; 0 for other arenas
void td_race_extra_write(uint8_t *buf, int32_t arena, int32_t at, int32_t body);
int td_race_hero_character(int32_t row); // the character whose race hero model the row is, 0 none
// The race mode's sounds in the effect banks of levels 23 to 26 (after the levels' common ones):
// bumps, engines, boosts, the bumper, falls, laps, missiles, the water track's pistons, boosts
// and jumps, the volcano and the Dac, pick-ups and weapons.
constexpr int32_t TdRaceFirstLevel = 23;
struct TdSfxSound;
int32_t td_race_sfx(TdSfxSound *out); // at most TdSfxSetMax; their count
// Pogo mode arenas (pogo_data.cpp, by game/modes/pogo/pogo_premap.inc): the map entries of
// levels 10 to 13 (both variants of each) hold the arena TdPogoArena + (level - 10): the 8 x 8
// tiles in two shades, tile (i, j) centred at (512 i - 1792, 512 j - 1792) with frame 0x2000 |
// td_pogo_tile_record (i, j), on level 11 also the kerb ring's piece (frame 0x5000 |
// TdPogoKerbEntity), and the heroes' four start points on tile
// centres. The mode's effects entry (79) is a prop (its frame 0x2029, the shadow, flat) with
// the puffs' scripts 0 to TdPogoPuffs - 1 (td_pogo_puff_scripts: each one model track of a box
// of its own colour swelling and shrinking away over 12 frames), the mushroom's (75) and the
// enemy's (80) props, the enemy's with the mallet flags' pole and cloth as its mesh animation
// 0 (its animations' row, 24 frames); the mode's hero models (9 to 16) are hero figures like the default ones
// whose rows 1 to 3 hold at least TdPogoHopFrames frames (the hop pictures), and its levels'
// effect banks hold the mode's sounds.
constexpr int32_t TdPogoArena = 32; // 32 to 35
int32_t td_pogo_variant(int32_t entry); // 0..7 for the map entries, else -1
int32_t td_pogo_markers(TdMarker *out);
int32_t td_pogo_pieces(int32_t arena, TdPiece *out);
// The pogo arenas' sub-models: TdPogoParts of them, tile (i, j) shown by record
// td_pogo_tile_record (TdPogoTileRecord + 8 i + j, a floor square) whose data word is its number
// 10 (i + 1) + 7 - j. Level 11's arena also holds the kerb ring's pictures, one per ring step s
// (td_pogo_ring_record: record 11 + s, for step 0 record TdPogoKerbEntity), 32 flat stones round
// the floor, stone i in the owner picture of hero ((i + 4 - s) mod 32) div 8, and map entities
// TdPogoKerbEntity (the ring's piece starts there: its data word PogoKerbPiece) and
// TdPogoKerbEntityAlt (the crystal challenge's step 0), both the step-0 picture.
constexpr int32_t TdPogoParts = 150, TdPogoTileRecord = 87, TdPogoKerbEntity = 86, TdPogoKerbEntityAlt = 65;
int32_t td_pogo_tile_record(int32_t i, int32_t j);
int32_t td_pogo_ring_record(int32_t step);
int32_t td_pogo_record_word(int32_t arena, int32_t record); // a record's data word, -1 none
int td_pogo_entity(int32_t arena, int32_t record);          // 1 when the record is an entity there
void td_pogo_ring_parts(int32_t arena, TdDrawPart *parts);
int td_pogo_hero_character(int32_t row); // the character whose pogo hero model the row is, 0 none
int td_pogo_bank(int32_t row);           // 1 for the rows of levels 10..13's banks
constexpr int32_t TdPogoPuffs = 9, TdPogoHopFrames = 24;
int32_t td_pogo_puff_scripts(TdTrack *tracks, TdScript *scripts); // TdPogoPuffs
// A pogo arena's texture file (arena TdPogoArena + level - 10): the tiles' pictures, texture n
// picture 0x3000 + n by game/modes/pogo/pogo_pictures.inc, each 8 x 8 4-bit texels with its own
// 16-colour palette: palette colour 1 the ground, 2 its mark, the picture number's seven bits
// as dots in a three-by-three grid of 2 x 2 cells inside a one-texel border (bit b in cell b,
// row-major from the top left; the last two cells ground). The ground is by what the picture
// is to the arena's level: an owner's colour (normal or crystal) td_pogo_hero_colour, the
// unclaimed pictures the arena's light square, the TNT steps orange, the nitro magenta, the
// cross yellow, the locked picture grey, pictures 0 to 3 the arena's four textures' colours
// (its bare squares, walls and edges), any other a dim blue; the mark dark on a light ground,
// white on a dark one. Then the arena's 256- and 16-colour palettes. The bytes written, or 0.
int32_t td_pogo_texture_write(uint8_t *buf, int32_t room, int32_t level_index, int32_t entry, int32_t companion);
uint32_t td_pogo_picture_colour(int32_t level_index, int32_t picture); // the ground of 0x3000 + n
uint32_t td_pogo_hero_colour(int32_t hero);                           // red, green, purple, cyan
// Tank mode arenas (tank_data.cpp, by game/modes/tank/tank_premap.inc and the arenas' maps):
// the map entries of levels 5 to 9 (46 to 54, the crystal variants sharing their level's
// arena) hold the arenas TdTankArena + (level - 5): the whole floor placed over the grid (its
// placement scaled to the arena's columns and rows of 512, from (0, 0)), a wall block
// (sub-model TdTankWallPart, a cell across) on every blocked cell of the move map, and the
// heroes' four start points on free cell centres (1280, 256), (256, 2304), (2816, last row),
// (3840, 1280). The mode's props (entries 55, 56, 60, 61) are coloured boxes, the effects'
// entry (55) with TdTankEffects effect scripts (each one model track: the shot's box shrinking away
// over the script's frames, so that an effect plays once and ends); its hero models (62 to 69)
// are hero figures like the default ones. Its levels' banks hold the mode's own sounds, JUNGLE
// FOX's also its ambience's.
constexpr int32_t TdTankArena = 48, TdTankArenas = 5, TdTankWallPart = 30, TdTankEffects = 19;
int32_t td_tank_variant(int32_t entry);            // 0..8 for the map entries, else -1
int32_t td_tank_arena_of_variant(int32_t variant);
int td_tank_arena(int32_t arena);                  // 1 for the tank arenas
int32_t td_tank_markers(int32_t arena, TdMarker *out);
int32_t td_tank_pieces(int32_t arena, TdPiece *out);
void td_tank_floor_scale(int32_t arena, int16_t *x, int16_t *z); // the floor placement's scales
int td_tank_hero_character(int32_t row);
int td_tank_prop_entry(int32_t entry);
// The entries whose models hold the mode's mesh animations (tank_anims.cpp), each row a coloured
// box: the guns' (56: rows 0 and 2 to 5 the gun's firing, its box kicking back over 12 frames; 1
// the helicopter, a body under a turning rotor; 6 the hull, frames 17152 to 17157, a low wide
// box), the brothers' show and own tanks (58, 59: rows 0 to 2 Zuk's, 3 to 5 Qel's, bobbing; 6
// their hull), the boats (60: rows 0 to 7 their guns' firing and turning) and the totem (61:
// rows 0 to 5 its parts); their chunks on the sectors after the
// resident part.
int td_tank_anim_entry(int32_t entry);
int32_t td_tank_anims_resident_bytes(int32_t entry);
int32_t td_tank_anims_chunk_sectors(int32_t entry);
int32_t td_tank_anims_write(uint8_t *buf, int32_t entry, int32_t at, int32_t chunk); // the end
int32_t td_tank_scripts(int32_t entry);            // the effect scripts of a prop entry
int32_t td_tank_effect_scripts(TdTrack *tracks, TdScript *scripts); // entry 55's, TdTankEffects
// The sounds of tank level's bank (5..9), at most room; *kept (when not null) how many of the
// first ones the bank must hold, the rest in order as many as its row has room for.
int32_t td_tank_sounds(TdSfxSound *out, int32_t room, int32_t level, int32_t *kept);
// Wide side filling (wide_data.cpp, by render/wide/wide_backdrops.cpp's rules): what a wide picture
// needs to show each level's backdrop. The arenas' texture files hold TdArenaTextureCount solid
// textures (the four the faces use, then the images the backdrops draw: 7 the ring level's
// stands, 8 to 13 and 16 TOXIC DASH's walls and waste, 14 to 17 VORNA'S DASH's ring wall, 22 the
// sea, 23 ice), 15 and up in the third palette. The pieces a field grows from are map entities
// (each such entity n the arena's sub-model record n, other rows of the table naming nothing):
// DESERT FOX's and BEACH BALL's floor (piece 0, entity TdArenaFloor) and the floe's ice lumps
// (pieces 1 and 2, entity TdIcePushLumpPart, in texture 23); the pogo arenas of levels 10, 12 and
// 13 get piece 64 (entity TdWidePogoSlabPart, a slab under the tiles in the field's texture, 11
// or 7), TOXIC DASH rocks at its corners up to piece 15 and piece 16 (the race table's entity
// TdWidePoolEntity, record TdWidePoolPart: a slab of waste under the track, texture 16), and the
// floe piece 4 (TdWideLedgePart: the bear cliff's ledge beyond its right edge).
constexpr int32_t TdArenaTextureCount = 24;
constexpr int32_t TdWidePogoSlabPart = 19, TdWideLedgePart = 14, TdWidePoolPart = 49, TdWidePoolEntity = 7;
int32_t td_wide_entity(int32_t arena, int32_t record);  // 1 when record is a field's entity there
void td_wide_parts(int32_t arena, TdDrawPart *parts);   // the slabs', ledge's and lumps' records
int32_t td_wide_pieces(int32_t arena, TdPiece *out, int32_t n); // the pieces changed and added; count
int32_t td_wide_entity_bytes(int32_t arena);             // the entity table's bytes, 0 none
void td_wide_entity_write(uint8_t *buf, int32_t arena, int32_t at, int32_t back);
// Texture 4 to TdArenaTextureCount - 1's colour in the arena; wall its walls' colour.
uint32_t td_wide_texture_colour(int32_t arena, int32_t texture, uint32_t wall);
// Final boss arena (finalboss_data.cpp, by game/modes/finalboss/finalboss_premap.inc): the
// level's map entry (427) holds the arena TdFinalArena: the ball arena at the floor height
// 10240 (the whole floor, four pillars, the four launch slots, the entry gate and a piece never
// drawn, all group 99) and the flight course at the flight's height (scenery, rocks, an
// asteroid, a spinner, a lone-play asteroid, a backdrop left alone and the end marker at z
// 40000), each piece's sub-model record carrying its id and group (the record's i16 at 12 and
// 14); map points 0..3 at the course's start; paths 99 (the ball phase's camera) and 2 (the
// flight boss's ride). The level's model sets (428, 429) are props.
constexpr int32_t TdFinalArena = 30;
int32_t td_final_variant(int32_t entry); // 0 for the map entry, else -1
int32_t td_final_markers(TdMarker *out);
int32_t td_final_pieces(TdPiece *out);
int32_t td_final_piece_word(int32_t record, int32_t word); // the id (0) or group (1); -1 none
int32_t td_final_paths_bytes();
void td_final_paths_write(uint8_t *buf, int32_t table);
// The course pieces' collision boxes (the spinner's), as point lists from `at`; the records'
// point-list offsets set. Returns the end.
int32_t td_final_boxes_bytes();
constexpr int32_t TdFinalFxScripts = 6; // the model set's effects: the flight's kinds 0 to 5
int32_t td_final_boxes_write(uint8_t *buf, int32_t at, int32_t records, int32_t record_bytes);
// The level's model set (428) and board set (429), props, also hold mesh animation 0 of
// TdFinalCraftFrames frames (the craft's take-off, the boss's second piece and the board's
// glide in, frames 0x4000 up): a flat body with two raised wings that spread over six poses, a pose every five frames, in the prop's colour groups 1 (the body) and 2 (the wings),
// each frame's point list the model set's box; the row and its part from `at` in the resident
// part (td_final_craft_resident_bytes of it), the chunk at `chunk` past it; returns its end.
constexpr int32_t TdFinalCraftFrames = 30;
int td_final_craft_entry(int32_t entry); // 1 for entries 428 and 429
int32_t td_final_craft_resident_bytes();
int32_t td_final_craft_write(uint8_t *buf, int32_t at, int32_t chunk);
int td_space_tile_present(int32_t i, int32_t j);

// Hero figures (figures.cpp): every hero model draws as a small figure in its character's
// colours (body and hair td_figure_colour groups 0 and 2, a skin-coloured head, group 1): one
// part of TdFigureFaces untextured two-sided faces whose record and data, colour table (0x20)
// and uv table (0x24) follow the animation rows; each row's word at 12 leads to that part.
// Each animation chunk's first word, its frame count, is also the self-relative offset of its
// position table, whose rows in use follow the point lists: the poses its frames use
// (td_figure_pose; td_figure_poses_of, bit p pose p) in order, 16 corners of 6 bytes each, from
// the first whole row there, then their reference lists of TdFigureVerts each, the chunk's end
// rounded up to 4; a frame's first word leads (plus 20) to its pose's list, its B and blend
// words are 0. Every hero chunk keeps the sectors it had without the figure.
// A hero that rides in its kind (the pogo stick, the car, the race cart, the fish, the dino:
// td_figure_mount) also has a mount, a ring of TdFigureMountFaces faces round its feet in its
// hair's colour, 240 across and 30 high, 8 corners and TdFigureMountVerts vertices more, its
// strip the first; hero 2's pogo model's (entry 10) is a stick in front of it instead.
constexpr int32_t TdFigurePoses = 4;  // standing, hopping, crouched, lying
constexpr int32_t TdFigureVerts = 28;
constexpr int32_t TdFigureFaces = 20;
constexpr int32_t TdFigureMountVerts = 10;
constexpr int32_t TdFigureMountFaces = 8;
enum { TdMountRing = 1, TdMountStick = 2 };
int td_figure_mount(int32_t row);     // the row's hero model's mount: 0 none, a ring or a stick,
                                      // or a jointed figure's shape (below)
int td_hero_character(int32_t row);   // the character (1..8) whose hero model the row is, 0 none
uint32_t td_figure_colour(int32_t character, int32_t group); // red low, then green, blue
int32_t td_figure_pose(int32_t anim, int32_t frame);
int32_t td_figure_bytes(int mount = 0); // what td_figure_write adds
// Writes the figure's part from at (setting the model's words 0x20 and 0x24); the byte after
// it, and the part record's place in *part_record.
int32_t td_figure_write(uint8_t *buf, int32_t at, int32_t row, int32_t *part_record);
// The figure's part record and data alone at at, its faces' colour words from colour_base on
// (the TdFigureColourRows rows td_figure_colours_write puts into a colour table: three of the
// body's colour, three of the skin's, three of the hair's); each returns the byte after it.
constexpr int32_t TdFigureColourRows = 9;
int32_t td_figure_part_write(uint8_t *buf, int32_t at, int32_t colour_base, int mount = 0);
int32_t td_figure_colours_write(uint8_t *buf, int32_t at, int32_t character, int32_t rows = TdFigureColourRows);

// Jointed figures (mannequins.cpp): hero 1's models of the riding and holding kinds and every
// hero's polar model draw as a figure of boxes, the hero's thirteen first (three strips each:
// hips, chest, head, upper arms, forearms, hands, thighs, shins, its strips 0 to 38; the dino's
// body and neck, five strips, before them), then the kind's prop: the pogo stick, the car's
// side panels (textured), the race cart, the fish, the mallet, the dino's head, legs and tail,
// the keg, or the polar bear under its rider (white fur, its saddle's top the seat). Their
// joints and props lie where the game's own models keep what the made heroes follow in hero 1's
// kinds and on the bear. A shape's corners are its boxes' own (8 each), posed as the plain
// figure's (td_figure_pose_in: the bear and its rider stand but for the win and the taunt, up
// on its toes, one pose to a chunk); its colour table has TdShapeColourRows rows: the groups of td_figure_colour, then fur
// and metal (td_shape_colour groups 3 and 4).
enum {
    TdShapePogo = 3, TdShapeCar, TdShapeTank, TdShapeRace, TdShapeFish, TdShapeMallet, TdShapeDino, TdShapeKeg,
    TdShapePolar, TdShapeEnd
};
constexpr int32_t TdShapeMaxCorners = 8 * 24, TdShapeMaxVerts = 18 * 24, TdShapeMaxFaces = 12 * 24;
constexpr int32_t TdShapeMaxStrips = 3 * 24, TdShapeColourRows = 15;
struct TdShape {
    int32_t corners, verts, faces, strip_count;
    const ShortVector *rest;       // the corners at rest
    const uint16_t *strip_corners; // the corner of each strip vertex
    const TdStrip *strips;
    const uint16_t *colours;       // per face, its colour word
    const uint16_t *textures;      // per face, its texture word; null: every strip untextured
    int16_t box[10];
};
const TdShape *td_shape(int shape); // null for the plain figure, the ring and the stick
uint32_t td_shape_colour(int32_t character, int32_t group);
// The chunk of animation anim at `chunk` (its frame count written) gets its poses and reference
// lists from at: the end (rounded to 4), each pose's list in refs[pose] (0: not in the chunk).
// td_figure_chunk_bytes: what that adds to a chunk of that many frames from at bytes into it.
int32_t td_figure_poses_of(int32_t anim, int32_t frames, int mount = 0);
int32_t td_figure_pose_in(int mount, int32_t anim, int32_t frame); // a frame's pose on that figure
int32_t td_figure_chunk_write(uint8_t *buf, int32_t chunk, int32_t at, int32_t anim, int32_t *refs, int mount = 0);
int32_t td_figure_chunk_bytes(int32_t anim, int32_t frames, int32_t at, int mount = 0);

// A sine waveform: period in samples, peak amplitude, length in 28-sample blocks, looping; or,
// with pcm set, those blocks' samples as given (period and amplitude then unused).
struct TdWave {
    int32_t period, amplitude, blocks, loop;
    const int16_t *pcm = nullptr;
};
// A tone of program `program` (tones are numbered in order within their program): sound != 0
// writes the effect's sound number in the key bytes instead of low and high.
struct TdTone {
    int32_t program, low, high, centre, fine, volume, pan, reverb;
    uint16_t adsr1, adsr2, sound;
    int16_t wave;
    int32_t bend_down, bend_up;
};
struct TdBank {
    const TdTone *tones;
    int32_t tone_count, programs;
    const TdWave *waves;
    int32_t wave_count, master, program_volume;
};
int32_t td_adpcm_encode(const int16_t *pcm, int32_t samples, uint8_t *out, int32_t loop);
int32_t td_adpcm_encode_loop(const int16_t *pcm, int32_t samples, uint8_t *out); // as heard looping
int32_t td_wave_bytes(const TdWave &w);
int32_t td_wave_write(const TdWave &w, uint8_t *out);
int32_t td_vab_header_bytes(int32_t programs);
int32_t td_vab_body_bytes(const TdBank &b);
void td_vab_write(const TdBank &b, uint8_t *header, uint8_t *body);
// A bank file: i32 body offset (8), i32 header offset, the body, the header.
int32_t td_bank_file_bytes(const TdBank &b);
int32_t td_bank_file_write(const TdBank &b, uint8_t *buf, int32_t room);
int32_t td_varlen(uint8_t *out, uint32_t value);
int32_t td_seq_write(uint8_t *buf, int32_t room, int32_t resolution, int32_t tempo, const uint8_t *track,
                     int32_t track_bytes);
// A music file: i32 body offset (28), header offset, 5 song offsets; body, header, songs.
int32_t td_music_file_write(const TdBank &b, const uint8_t *const *songs, const int32_t *song_bytes,
                            int32_t count, uint8_t *buf, int32_t room);
extern const TdWave TdSineWaves[2];
extern const TdTone TdBankTones[4];
extern const TdBank TdTestBank;
// The standard song: note 60 for a quarter note at 120 beats a minute, resolution 480, for ever.
int32_t td_test_song(uint8_t *buf, int32_t room);
int td_write_sound_set(const char *outdir);

// The project's own waveforms (sound_waves.cpp): effect shapes, the music's looping instruments
// and drums, each recorded at its own rate; key is the key (69 = A 440) it sounds at when played
// at that rate, where a tone's centre note and tuning make one sample an output frame.
enum TdVoiceWaveKind : int32_t {
    TdWaveBlip,  // a short plucked tone
    TdWaveBeep,  // a held tone (the countdown)
    TdWaveNoise, // a noise burst (breaks, blasts)
    TdWaveThud,  // a falling knock (kicks, landings, hurts)
    TdWaveChirp, // a rising tone (pick-ups, power-ups)
    TdWaveLead,  // looping: the tunes' melody
    TdWaveBass,  // looping: the tunes' bass
    TdWaveKick,
    TdWaveSnare,
    TdWaveHat,
    TdVoiceWaveCount
};
struct TdVoiceWave {
    int32_t rate, blocks, loop, amplitude;
    double key;
};
constexpr int32_t TdVoiceWaveMaxBlocks = 128;
extern const TdVoiceWave TdVoiceWaves[TdVoiceWaveCount];
const TdWave &td_voice_wave(int32_t wave); // its samples as a TdWave (pcm set)
// The centre note and tuning of a tone of the wave that, played at note, sounds key.
void td_voice_tuning(int32_t wave, int32_t note, int32_t key, int32_t *centre, int32_t *fine);

// The effect banks of the archive's bank rows (sound_sets.cpp): each row holds one set of the
// game's sound numbers (the titles', the modes' common one, a level's ambience, a character's
// voice, the scenes' cues), a tone each at note 60 sounding its key (69 = A 440). The countdown's
// three counts sound TdCountdownKey and its start TdStartKey, a hero's hit on a crate or another
// hero (and a ring's or the penguin's push) TdHitKey, each a held tone of a fifth of a second: keys outside the tunes' scales, so they stand out from the music.
constexpr int32_t TdCountdownKey = 82, TdStartKey = 94, TdHitKey = 87;
constexpr int32_t TdSfxSetMax = 128;
struct TdSfxSound {
    int32_t sound, wave, key, volume;
};
int32_t td_sfx_set(int32_t row, TdSfxSound *out);                  // the row's sounds, 0 when no bank row
// The mallet level's bank row holds the mode's own sounds (mallet_data.cpp).
int td_mallet_bank(int32_t row);                            // 1 for the row of level 29's bank
int32_t td_mallet_sounds(TdSfxSound *out, int32_t room);    // its sounds, at most room
int32_t td_pogo_sounds(TdSfxSound *out, int32_t room);      // the pogo levels' sounds, at most room
// The ice-push levels' bank rows hold the mode's own sounds too (icepush_data.cpp).
int td_icepush_bank(int32_t row);                           // 1 for the rows of levels 18..22, 44
int32_t td_icepush_sounds(TdSfxSound *out, int32_t room, int32_t *kept); // *kept: those every bank holds
int32_t td_sfx_bank_write(uint8_t *buf, int32_t room, int32_t row); // bytes, 0 none or too small
// The music files of the archive's music rows (tunes.cpp): one bank of a melody and a bass
// instrument (programs 0 and 1, any key, in tune at A 440) and three drums (program 2, keys 36,
// 38 and 42), and songs 0 to 2 (3 and 4 are song 1), each at the base tempo of the first level
// naming the row; song 1 alone under every number where three don't fit.
int32_t td_music_tempo(int32_t row);                                 // beats a minute, 0 when no music row
int32_t td_music_row_write(uint8_t *buf, int32_t room, int32_t row); // bytes, 0 none or too small

// The rows the game names for other files (named.cpp): the intro's pictures, the effect banks
// (the titles', the scripted scenes' cues, the music table's, the modes' common ones and the
// heroes'), the music files of the music table and the modes' text files (ModeTextTables).
// Each holds such a file, written before its last TdEdgeBytes: a picture is an uncompressed
// 16-bit picture (18-byte header: type 2 at 2, width at 12, height at 14, 16 bits at 16; rows
// bottom first) of td_picture_pixel (the intro's title cards), a bank td_sfx_bank_write's, a music file
// td_music_row_write's, a mode text file td_mode_text_kind_write's for the row's mode kind.
enum TdRowKind : int32_t {
    TdRowPicture = 1,
    TdRowBank = 2,
    TdRowMusic = 3,
    TdRowModeText = 4,
};
// The intro's pictures are the screen's size: its 512 x 240 and the 8 rows skipped above them.
// Row TdIntroTitleCard (shown first) is the game's name over a sunburst with the eight heroes in
// a row; the other (138) an arena with crates and four heroes (intro_cards.cpp).
constexpr int32_t TdPictureWidth = 512;
constexpr int32_t TdPictureHeight = 248;
constexpr int32_t TdIntroTitleCard = 139;
int32_t td_named_kind(int32_t row); // a TdRowKind, 0 none
uint16_t td_picture_pixel(int32_t row, int32_t x, int32_t y);
int32_t td_picture_write(uint8_t *buf, int32_t room, int32_t row);
int32_t td_named_write(uint8_t *buf, int32_t room, int32_t row); // bytes, 0 none or too small
int32_t td_scene_script_count(int32_t entry);
int32_t td_scene_script_end(int32_t script);
int32_t td_scene_entry_of_row(int32_t row);
int32_t td_scene_model_bytes(int32_t entry);
int32_t td_scene_model_write(uint8_t *buf, int32_t room, int32_t entry);
// The entry's scene scripts (tracks and scripts of TdSceneScriptsMax rows each); returns their count.
constexpr int32_t TdSceneScriptsMax = 5;
int32_t td_scene_scripts(int32_t entry, TdTrack *tracks, TdScript *scripts);

struct TdModeRow {
    int32_t kind;
    int16_t x, y;     // a box's y: its width (centred) or its right edge
    int32_t centred;  // x becomes -32768
    const char *text; // "" none
    int32_t colour;
    int16_t model, frame;
    int16_t top = 0, bottom = 0, style = 0; // a box's (kind 4): its edges and TextTemplates row
};
struct TdModeText {
    int32_t europe;   // the 28-byte layout and the converted archive's roots
    int32_t language; // the roots' language (converted layout only)
    int32_t level;
    const TdModeRow *rows;
    int32_t row_count; // at most 16
};
constexpr int32_t TdModeLevel = 4; // the only level of mode kind 261
constexpr int32_t TdModeRowCount = 4;
extern const TdModeRow TdModeRowsEnglish[TdModeRowCount];
extern const TdModeRow TdModeRowsFrench[TdModeRowCount + 1];
uint16_t td_mode_text_root(const TdModeText &spec);
int32_t td_mode_text_write(uint8_t *buf, int32_t room, const TdModeText &spec);
int32_t td_mode_text_kind_write(uint8_t *buf, int32_t room, int32_t kind);
// The pages of a mode kind's file (257 + 2 to 257 + 13) in a language (0 English .. 4 Spanish),
// in page row order; their row count (0 for a language outside 0..4).
constexpr int32_t TdModePageRows = 6;
int32_t td_mode_start_page(int32_t kind, int32_t language, TdModeRow *rows);
int32_t td_mode_rules_page(int32_t kind, int32_t language, TdModeRow *rows);
int td_write_mode_text_set(const char *outdir);
// The European disc's mode text file of a kind in a language (0 English .. 4 Spanish): the
// kind's start and rules pages in that language as every level's intro and rules screens, the
// roots at the converted archive's roots; bytes, 0 when room is short
int32_t td_mode_text_europe_write(uint8_t *buf, int32_t room, int32_t kind, int32_t language);

// The European test disc (europe_disc.cpp): made from the USA test archive as the European
// tables (platform/data/pal_tables.h) say its files lie, each European file the USA file it becomes
// (fonts and interfaces in the European picture order, the mode texts in the European layout),
// with the language variants, the three word files after them and the words of the first 43
// in the boot program.
//   td_europe_picture_row (row)   1 for a USA row the European disc holds as a picture file
//                                 (kinds 1, 2 and 4): its texture file has kind 8 and its size
//   td_europe_blank (row, i), td_europe_font_repeat (row, i)   the USA pictures that the European
//                                 orders make: blanks 34 to 37 of an interface, 28 of a font (16)
//   td_europe_disc_make (usa, &disc)   the disc in memory from the USA archive at usa; 0 on failure
//   td_europe_disc_free (&disc)
//   td_write_europe_disc (outdir) OUTDIR/europe-disc/ZIBBPLOM.DAT and QTRE_379.15, and
//                                 OUTDIR/europe-disc.iso (genisoimage) holding both
//   td_print_europe_tables (disc, out)   the tables' file (platform/data/pal_tables.cpp) for the disc
struct TdEuropeDisc {
    PalFile files[PalFileCount];
    PalLanguageFile languages[PalLanguageFileCount];
    PalString strings[PalStringCount];
    uint8_t *dat;  // the European ZIBBPLOM.DAT
    uint64_t dat_size;
    uint32_t dat_crc;
    uint8_t *exe;  // QTRE_379.15
    uint32_t exe_size, exe_crc;
};
extern const char *const TdEuropeWords[PalStringCount][5];
constexpr uint8_t TdEuropeKey[2] = {0x5A, 0xC3};
int td_europe_picture_row(int32_t row);
int td_europe_blank(int32_t row, int32_t i);
int td_europe_font_repeat(int32_t row, int32_t i);
int td_europe_disc_make(const char *usa, TdEuropeDisc *disc);
void td_europe_disc_free(TdEuropeDisc *disc);
int td_write_europe_disc(const char *outdir);
void td_print_europe_tables(const TdEuropeDisc *disc, std::FILE *out);

constexpr int32_t TdFontEntry = 202;
constexpr int32_t TdFontImageCount = 109;
constexpr int32_t TdFontLargeW = 16, TdFontLargeH = 16;
constexpr int32_t TdFontSmallW = 12, TdFontSmallH = 10;
constexpr int32_t TdFontIconW = 24, TdFontIconH = 16;
int32_t td_font_image_size(int32_t image, int32_t *w, int32_t *h);
int td_font_texel(int32_t image, int32_t x, int32_t y);
int32_t td_font_texture_bytes();
int32_t td_font_texture_write(uint8_t *buf, int32_t room, int32_t companion);
int32_t td_font_texture_row(); // the archive row of the font's texture file

constexpr int32_t TdLogoW = 256, TdLogoH = 64;
int td_titles_row(int32_t row);
int32_t td_titles_row_write(uint8_t *buf, int32_t room, int32_t row);
int td_logo_texel(int32_t x, int32_t y);

constexpr int32_t TdPanelTextureCount = 64, TdPanelCluts = 9;
constexpr int32_t TdPanelClockDigits = 9, TdPanelColon = 0x13, TdPanelPercent = 0x14, TdPanelScoreDigits = 23;
constexpr int32_t TdPanelIconW = 32, TdPanelIconH = 16, TdPanelDigitW = 12, TdPanelDigitH = 16;
constexpr int32_t TdPanelBanner = 0x27, TdPanelBannerW = 64, TdPanelBannerH = 18, TdPanelBannerWhole = 189;
int td_panel_texel(int32_t texture, int32_t x, int32_t y);
int32_t td_panel_clut(int32_t texture);
uint32_t td_panel_colour(int32_t clut, int32_t index);
int32_t td_panel_texture_bytes(int banners); // with the banners or without them
// The panel's model file (panel_model.cpp), in each language's panel entry's model row: the
// countdown's, the round-end messages', the heroes' name plates', the round-win counts' and
// the challenge icons' sub-models (frames 0x2002 to 0x2022), flat coloured quads.
int td_panel_model_row(int32_t row);
int32_t td_panel_model_bytes();
int32_t td_panel_model_write(uint8_t *buf, int32_t room); // bytes, 0 when room is short
int32_t td_panel_texture_write(uint8_t *buf, int32_t room, int32_t companion);
int td_panel_texture_row(int32_t row); // 1 for the rows of the panel's texture files
