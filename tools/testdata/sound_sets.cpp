// The effect banks of the test archive: which of the game's sound numbers each bank row holds and
// how each sounds (one of the project's own waveforms at a key, and a volume).
//
// The rows fall in five sets by what the game loads them for: the titles' banks (the menus and
// the intro), the modes' common banks loaded in every arena (the panel, the countdown, the end of
// a round, crates, pick-ups, power-ups and weapons), the levels' own banks (the ambience; the
// mallet level's holds the mode's sounds), the heroes' banks (each character's voice, by
// LevelSfxBanks' columns) and the scripted scenes' cue banks. Sound numbers sit in the key bytes of a bank's tones, 16 tones a program.
#include <cstring>
#include <initializer_list>

#include "game/level/intro.h"
#include "game/level/levelload.h"
#include "platform/data/archive.h"
#include "sound/music.h"

#include "tools/testdata/testdata.h"
#include "tools/testdata/testdata_local.h"

namespace {

struct Sfx {
    uint16_t sound;
    int8_t wave, key;
    uint8_t volume;
};

// The menus' moves, confirms and steps back are heard in levels too (the pause menu).
#define MENU_SOUNDS {400, TdWaveBlip, 81, 120}, {402, TdWaveChirp, 76, 120}, {900, TdWaveBlip, 69, 120}

const Sfx TitlesSet[] = {
    MENU_SOUNDS,
    {950, TdWaveBlip, 72, 100},  {951, TdWaveBlip, 76, 100},  {952, TdWaveBlip, 79, 100},
    {953, TdWaveBlip, 84, 100},  {955, TdWaveChirp, 72, 100}, {956, TdWaveChirp, 76, 100},
    {957, TdWaveChirp, 79, 100}, {958, TdWaveChirp, 84, 100}, {960, TdWaveBlip, 84, 100},
    {961, TdWaveBlip, 88, 100},  {962, TdWaveBlip, 91, 100},  {963, TdWaveBlip, 96, 100},
    {965, TdWaveBeep, 72, 90},   {966, TdWaveBeep, 76, 90},   {967, TdWaveBeep, 79, 90},
    {968, TdWaveBeep, 84, 90},
};

const Sfx CommonSet[] = {
    MENU_SOUNDS,
    // the panel's clock and labels
    {411, TdWaveBlip, 93, 100},
    {412, TdWaveBeep, 88, 110},
    {413, TdWaveChirp, 84, 100},
    {415, TdWaveChirp, 88, 100},
    // the start countdown and the round-end message
    {420, TdWaveBeep, TdCountdownKey, 120},
    {421, TdWaveBeep, TdCountdownKey, 120},
    {422, TdWaveBeep, TdCountdownKey, 120},
    {423, TdWaveBeep, TdStartKey, 120},
    {431, TdWaveChirp, 67, 110},
    // the victory sequence
    {430, TdWaveChirp, 79, 110},
    {432, TdWaveBlip, 72, 110},
    {433, TdWaveBlip, 76, 110},
    {434, TdWaveBlip, 79, 110},
    {440, TdWaveChirp, 72, 110},
    {441, TdWaveBlip, 84, 110},
    {442, TdWaveChirp, 84, 110},
    {443, TdWaveBlip, 67, 110},
    {450, TdWaveChirp, 83, 110},
    {451, TdWaveChirp, 79, 100},
    {452, TdWaveChirp, 81, 100},
    // health landing
    {453, TdWaveBlip, 84, 90},
    {454, TdWaveBlip, 86, 90},
    {455, TdWaveBlip, 88, 90},
    {456, TdWaveBlip, 89, 90},
    {457, TdWaveBlip, 91, 90},
    {458, TdWaveBlip, 93, 90},
    {459, TdWaveBlip, 95, 90},
    {460, TdWaveBlip, 96, 90},
    // breaks and blasts
    {1000, TdWaveNoise, 69, 110},
    {1002, TdWaveNoise, 71, 110},
    {1003, TdWaveNoise, 67, 110},
    {1004, TdWaveNoise, 62, 120},
    {1005, TdWaveNoise, 60, 120},
    {1006, TdWaveNoise, 64, 120},
    {1007, TdWaveNoise, 58, 120},
    {1008, TdWaveBlip, 96, 80},
    {1009, TdWaveNoise, 57, 120},
    {1011, TdWaveNoise, 59, 120},
    {1012, TdWaveNoise, 55, 120},
    {1013, TdWaveThud, 74, 110},
    {1015, TdWaveThud, 76, 110},
    {1016, TdWaveThud, 72, 110},
    {1017, TdWaveThud, 69, 110},
    {1018, TdWaveChirp, 65, 100},
    // heroes' moves, pick-ups and power-ups
    {1033, TdWaveChirp, 70, 100},
    {1040, TdWaveThud, 64, 100},
    {1050, TdWaveThud, 57, 120},
    {1051, TdWaveChirp, 86, 110},
    {1052, TdWaveChirp, 81, 110},
    {1053, TdWaveChirp, 62, 110},
    {1054, TdWaveThud, 62, 60},
    {1055, TdWaveBlip, 88, 100},
    {1056, TdWaveThud, 79, 100},
    {1057, TdWaveBlip, 64, 110},
    {1062, TdWaveChirp, 60, 110},
    {1063, TdWaveBlip, 67, 100},
    // weapons and hits
    {1082, TdWaveChirp, 88, 110},
    {1083, TdWaveChirp, 91, 110},
    {1084, TdWaveChirp, 84, 110},
    {1090, TdWaveBeep, TdHitKey, 120},
    {1091, TdWaveBeep, TdHitKey, 120},
    {1092, TdWaveBeep, TdHitKey, 120},
    {1093, TdWaveBeep, TdHitKey, 120},
    {1094, TdWaveBeep, TdHitKey, 110},
    {1106, TdWaveBlip, 98, 70},
    {1107, TdWaveChirp, 55, 110},
    {1108, TdWaveBlip, 91, 110},
    {1109, TdWaveNoise, 53, 120},
    // the heroes' idle sounds
    {1110, TdWaveBlip, 72, 50},
    {1111, TdWaveBlip, 74, 50},
    {1112, TdWaveBlip, 76, 50},
    {1113, TdWaveBlip, 77, 50},
    {1114, TdWaveBlip, 79, 50},
    {1115, TdWaveBlip, 81, 50},
};

// The ambience of the jungle (birds) and the drains (drips).
const Sfx LevelSet[] = {
    {1020, TdWaveChirp, 91, 70}, {1021, TdWaveBlip, 96, 60}, {1022, TdWaveBlip, 98, 60},
    {1023, TdWaveBlip, 100, 60}, {1024, TdWaveBlip, 93, 60}, {1025, TdWaveBlip, 95, 60},
    {1026, TdWaveBlip, 97, 60},  {1027, TdWaveBlip, 99, 60}, {1070, TdWaveThud, 76, 70},
    {1071, TdWaveBlip, 60, 60},  {1072, TdWaveBlip, 62, 60}, {1073, TdWaveBlip, 64, 60},
    {1074, TdWaveBlip, 65, 60},  {1075, TdWaveBlip, 67, 60}, {1076, TdWaveBlip, 69, 60},
    {1077, TdWaveBlip, 71, 60},
};

// The keg level's own (its bank is level 30's alone): the flames catching, the barrels and the
// chain's blasts, the pick-up taken and the egg's calls, in the waves the bank holds already
// (its room on the disc has no place for another).
const Sfx KegSet[] = {
    {1854, TdWaveThud, 76, 70},  {1855, TdWaveThud, 78, 70},  {1856, TdWaveThud, 80, 70},
    {1857, TdWaveThud, 82, 70},  {1858, TdWaveThud, 55, 120}, {1859, TdWaveThud, 57, 120},
    {1860, TdWaveThud, 53, 120}, {1861, TdWaveThud, 58, 120}, {1872, TdWaveChirp, 72, 110},
    {1873, TdWaveChirp, 76, 110}, {1874, TdWaveChirp, 79, 110}, {1875, TdWaveChirp, 83, 110},
    {1876, TdWaveChirp, 88, 120}, {1877, TdWaveChirp, 91, 120}, {1878, TdWaveBlip, 60, 110},
    {1879, TdWaveThud, 62, 90},   {1880, TdWaveThud, 64, 90},   {1881, TdWaveChirp, 67, 120},
    {1882, TdWaveThud, 50, 120}, {1081, TdWaveChirp, 86, 110},
};
constexpr int32_t KegLevel = 30;
// The tank levels' banks hold the tank mode's sounds too (tank_data.cpp).
constexpr int32_t TankFirstLevel = 5, TankLastLevel = 9;

// The ball levels' own sounds besides the ambience: goals, deflections, kicks, bounces and
// landings, walls, the launch, catches and throws, the laser walls, the boss, the sky floor's
// corners and the pick-ups' ring.
const Sfx BallSet[] = {
    {1400, TdWaveChirp, 60, 110}, {1401, TdWaveChirp, 62, 110}, {1402, TdWaveChirp, 64, 110},
    {1403, TdWaveChirp, 65, 110}, {1404, TdWaveThud, 72, 100},  {1405, TdWaveThud, 74, 100},
    {1406, TdWaveThud, 76, 100},  {1407, TdWaveThud, 77, 100},  {1408, TdWaveThud, 69, 100},
    {1409, TdWaveNoise, 79, 100}, {1410, TdWaveNoise, 81, 100}, {1411, TdWaveNoise, 83, 100},
    {1412, TdWaveNoise, 84, 100}, {1413, TdWaveBlip, 86, 100},  {1414, TdWaveNoise, 55, 110},
    {1415, TdWaveBlip, 72, 90},   {1416, TdWaveBlip, 74, 90},   {1417, TdWaveBlip, 76, 90},
    {1418, TdWaveBlip, 77, 90},   {1419, TdWaveBlip, 79, 90},   {1420, TdWaveBlip, 81, 90},
    {1421, TdWaveThud, 60, 90},   {1422, TdWaveThud, 62, 90},   {1423, TdWaveThud, 64, 90},
    {1424, TdWaveThud, 65, 90},   {1425, TdWaveNoise, 50, 120}, {1426, TdWaveBlip, 67, 90},
    {1440, TdWaveChirp, 84, 100}, {1451, TdWaveBeep, 72, 90},   {1452, TdWaveBeep, 74, 90},
    {1453, TdWaveBeep, 76, 90},   {1454, TdWaveBeep, 77, 90},   {1455, TdWaveBlip, 88, 100},
    {1456, TdWaveBlip, 89, 100},  {1457, TdWaveBlip, 91, 100},  {1458, TdWaveBlip, 93, 100},
    {1459, TdWaveChirp, 76, 100}, {1460, TdWaveChirp, 77, 100}, {1461, TdWaveChirp, 79, 100},
    {1462, TdWaveChirp, 81, 100}, {1463, TdWaveBeep, 96, 80},   {1464, TdWaveBeep, 91, 80},
    {1470, TdWaveNoise, 48, 110}, {1471, TdWaveBeep, 58, 100},  {1472, TdWaveNoise, 52, 110},
    {1473, TdWaveThud, 57, 110},  {1480, TdWaveBeep, 53, 50},   {1481, TdWaveNoise, 45, 110},
    {1482, TdWaveThud, 50, 100},  {1483, TdWaveThud, 52, 100},  {1484, TdWaveThud, 53, 100},
    {1485, TdWaveThud, 55, 100},  {1494, TdWaveChirp, 88, 100}, {1495, TdWaveBeep, 64, 70},
    {1496, TdWaveChirp, 67, 100}, {1498, TdWaveChirp, 91, 110},
};

// The final boss level's own besides the ball levels' (its bank is level 31's): the team-mate
// push, the missiles' launch, hits and explosions, the lasers, the take-off, the boss's shot and
// the slots' move; the flight's crashes (651 to 654), the mine-sound markers' and the missiles'
// passing (667 to 670), the second hero's lasers (687 to 690), the lasers on the boss (691 to
// 694), the boss's end (697) and burst (741), the lasers breaking on the course (700 to 705) and
// the mines going off (1009 to 1012).
const Sfx FinalSet[] = {
    {650, TdWaveThud, 67, 100},  {675, TdWaveChirp, 70, 100}, {676, TdWaveChirp, 72, 100},
    {677, TdWaveChirp, 74, 100}, {678, TdWaveChirp, 75, 100}, {679, TdWaveNoise, 60, 110},
    {680, TdWaveNoise, 62, 110}, {681, TdWaveNoise, 64, 110}, {682, TdWaveNoise, 65, 110},
    {683, TdWaveNoise, 48, 120}, {684, TdWaveNoise, 50, 120}, {685, TdWaveNoise, 52, 120},
    {686, TdWaveNoise, 53, 120}, {695, TdWaveChirp, 64, 100}, {706, TdWaveNoise, 70, 100},
    {707, TdWaveBeep, 45, 80},
    {651, TdWaveThud, 55, 120},  {652, TdWaveThud, 57, 120},  {653, TdWaveThud, 59, 120},
    {654, TdWaveThud, 60, 120},  {667, TdWaveChirp, 80, 90},  {668, TdWaveChirp, 82, 90},
    {669, TdWaveChirp, 84, 90},  {670, TdWaveChirp, 86, 90},  {687, TdWaveNoise, 55, 120},
    {688, TdWaveNoise, 57, 120}, {689, TdWaveNoise, 59, 120}, {690, TdWaveNoise, 60, 120},
    {691, TdWaveBlip, 90, 100},  {692, TdWaveBlip, 92, 100},  {693, TdWaveBlip, 94, 100},
    {694, TdWaveBlip, 96, 100},  {697, TdWaveChirp, 55, 120}, {741, TdWaveNoise, 40, 127},
    {700, TdWaveBlip, 84, 100},  {701, TdWaveBlip, 86, 100},  {702, TdWaveBlip, 88, 100},
    {703, TdWaveBlip, 89, 100},  {704, TdWaveBlip, 91, 100},  {705, TdWaveBlip, 93, 100},
    {1009, TdWaveNoise, 58, 110}, {1010, TdWaveNoise, 60, 110}, {1011, TdWaveNoise, 62, 110},
    {1012, TdWaveNoise, 64, 110},
};
constexpr int32_t FinalLevel = 31;
constexpr int32_t BallSetCount = sizeof BallSet / sizeof BallSet[0], LevelSetCount = sizeof LevelSet / sizeof LevelSet[0];
static_assert(LevelSetCount + BallSetCount + sizeof FinalSet / sizeof FinalSet[0] <= TdSfxSetMax,
              "the final boss level's bank holds all its sounds");

// A character's voice: offsets into its block of the sound table, at keys around its own pitch.
const Sfx HeroVoice[] = {
    {1, TdWaveChirp, 74, 110}, // cheer
    {2, TdWaveBlip, 79, 100},  // taunt
    {4, TdWaveThud, 67, 120},  // hurt, four of them (the last also the cry)
    {5, TdWaveThud, 69, 120},  {6, TdWaveThud, 65, 120}, {7, TdWaveThud, 70, 120},
    {10, TdWaveThud, 84, 40}, // footsteps
    {11, TdWaveThud, 86, 40},  {13, TdWaveThud, 57, 110}, // fall
    {14, TdWaveChirp, 69, 100},                            // attack
    {17, TdWaveThud, 60, 90},                              // landing after a knock-down
};
constexpr int32_t HeroVoiceCount = sizeof HeroVoice / sizeof HeroVoice[0];
const int32_t HeroBlock[8] = {0, 50, 100, 150, 300, 350, 250, 200};
const int32_t HeroPitch[8] = {0, 3, -2, 5, -4, 7, 2, -3};


enum SetKind { SET_NONE, SET_TITLES, SET_COMMON, SET_LEVEL, SET_BALL, SET_HERO, SET_CUES, SET_MALLET, SET_GEM, SET_RING, SET_POGO, SET_ICEPUSH, SET_RACE };

// The set a bank row holds; *character is the hero's (1..8) for SET_HERO.
SetKind set_of(int32_t row, int32_t *character)
{
    if (row == TitlesSfxBankEntry || row == TITLES_SFX_BANK || row == MUSIC_COMMON_BANK_TITLES_HUB)
        return SET_TITLES;
    if (row == MUSIC_COMMON_BANK_CHALLENGE || row == MUSIC_COMMON_BANK)
        return SET_COMMON;
    for (const auto &kind : LevelSfxBanks)
        for (int32_t c = 0; c < 8; c++)
            if (kind[c] == row) {
                *character = c + 1;
                return SET_HERO;
            }
    for (const TdCueNums &c : TdSceneCues)
        if (c.bank == row)
            return SET_CUES;
    if (td_mallet_bank(row))
        return SET_MALLET;
    if (td_ring_bank(row))
        return SET_RING;
    if (td_pogo_bank(row))
        return SET_POGO;
    if (td_icepush_bank(row))
        return SET_ICEPUSH;
    if (row == MusicTable[TdGemLevel].bank || row == MusicTable[TdGemLevel].bank_0x80)
        return SET_GEM;
    for (int32_t level : {14, 15, 16, 17, FinalLevel})
        if (MusicTable[level].bank == row || MusicTable[level].bank_0x80 == row)
            return SET_BALL;
    for (int32_t level = TdRaceFirstLevel; level < TdRaceFirstLevel + 4; level++)
        if (MusicTable[level].bank == row || MusicTable[level].bank_0x80 == row)
            return SET_RACE;
    for (const MusicRow &m : MusicTable)
        if (m.bank == row || m.bank_0x80 == row)
            return SET_LEVEL;
    return SET_NONE;
}

// A bank of the sounds: a tone each, 16 to a program, over the waves they use.
struct BankOf {
    TdTone tones[TdSfxSetMax];
    TdWave waves[TdVoiceWaveCount];
    TdBank bank;
    BankOf(const Sfx *s, int32_t n)
    {
        int32_t slot[TdVoiceWaveCount], wave_count = 0;
        for (int32_t &w : slot)
            w = 0;
        for (int32_t i = 0; i < n; i++) {
            if (!slot[s[i].wave]) {
                waves[wave_count++] = td_voice_wave(s[i].wave);
                slot[s[i].wave] = wave_count;
            }
            int32_t centre = 0, fine = 0;
            td_voice_tuning(s[i].wave, 60, s[i].key, &centre, &fine);
            // Full attack, held at the top, cut at once on a key-off: the sample shapes the sound.
            tones[i] = TdTone{i / 16, 0, 0, centre, fine, s[i].volume, 64, 0, 0x00FF, 0x1FC0, s[i].sound,
                              (int16_t)slot[s[i].wave], 0, 0};
        }
        bank = {tones, n, (n + 15) / 16, waves, wave_count, 127, 127};
    }
};

// The tank level (5..9) whose effect bank the row is, else 0.
int32_t tank_level(int32_t row)
{
    for (int32_t level = TankFirstLevel; level <= TankLastLevel; level++)
        if (row == MusicTable[level].bank || row == MusicTable[level].bank_0x80)
            return level;
    return 0;
}

// The sounds of a row's set into out (room for TdSfxSetMax); their count.
int32_t sounds_of(int32_t row, Sfx *out)
{
    int32_t character = 0, n = 0;
    auto copy = [&](const Sfx *set, int32_t count) {
        for (int32_t i = 0; i < count && n < TdSfxSetMax; i++)
            out[n++] = set[i];
    };
    switch (set_of(row, &character)) {
    case SET_TITLES:
        copy(TitlesSet, sizeof TitlesSet / sizeof TitlesSet[0]);
        break;
    case SET_COMMON:
        copy(CommonSet, sizeof CommonSet / sizeof CommonSet[0]);
        break;
    case SET_LEVEL:
        // The tank levels' banks hold the tank mode's sounds instead of the ambience (the
        // jungle's birds are heard in the crate mode's jungle).
        if (const int32_t level = tank_level(row)) {
            TdSfxSound t[TdSfxSetMax];
            int32_t kept = 0;
            const int32_t count = td_tank_sounds(t, TdSfxSetMax, level, &kept);
            for (int32_t i = 0; i < count && n < TdSfxSetMax; i++)
                out[n++] = Sfx{(uint16_t)t[i].sound, (int8_t)t[i].wave, (int8_t)t[i].key, (uint8_t)t[i].volume};
            // As many of the later ones as the row has room for.
            const int32_t room = row < DatIndexCount ? DatIndex[row].size - TdEdgeBytes : 0;
            while (n > kept && td_bank_file_bytes(BankOf(out, n).bank) > room)
                n--;
            return n;
        }
        copy(LevelSet, sizeof LevelSet / sizeof LevelSet[0]);
        if (row == MusicTable[KegLevel].bank || row == MusicTable[KegLevel].bank_0x80)
            copy(KegSet, sizeof KegSet / sizeof KegSet[0]);
        if (row == MusicTable[TdMokkoLevel].bank || row == MusicTable[TdMokkoLevel].bank_0x80) {
            TdSfxSound m[TdSfxSetMax];
            const int32_t count = td_mokko_sfx(m);
            for (int32_t i = 0; i < count && n < TdSfxSetMax; i++)
                out[n++] = Sfx{(uint16_t)m[i].sound, (int8_t)m[i].wave, (int8_t)m[i].key, (uint8_t)m[i].volume};
        }
        break;
    case SET_BALL:
        copy(LevelSet, sizeof LevelSet / sizeof LevelSet[0]);
        copy(BallSet, sizeof BallSet / sizeof BallSet[0]);
        if (row == MusicTable[FinalLevel].bank || row == MusicTable[FinalLevel].bank_0x80)
            copy(FinalSet, sizeof FinalSet / sizeof FinalSet[0]);
        break;
    case SET_HERO:
        for (int32_t i = 0; i < HeroVoiceCount; i++) {
            Sfx s = HeroVoice[i];
            s.sound = (uint16_t)(s.sound + HeroBlock[character - 1]);
            s.key = (int8_t)(s.key + HeroPitch[character - 1]);
            out[n++] = s;
        }
        break;
    case SET_CUES:
        // A scene's spoken lines: a held tone each, a different pitch per line.
        for (int32_t i = 0; i < TdSceneCueCount && n < TdSfxSetMax; i++) {
            bool seen = false;
            for (int32_t j = 0; j < n; j++)
                seen |= out[j].sound == TdSceneCues[i].sound;
            if (!seen)
                out[n++] = Sfx{(uint16_t)TdSceneCues[i].sound, TdWaveBeep, (int8_t)(60 + (5 * n) % 24), 100};
        }
        break;
    case SET_MALLET: {
        TdSfxSound m[TdSfxSetMax];
        const int32_t count = td_mallet_sounds(m, TdSfxSetMax);
        for (int32_t i = 0; i < count; i++)
            out[n++] = Sfx{(uint16_t)m[i].sound, (int8_t)m[i].wave, (int8_t)m[i].key, (uint8_t)m[i].volume};
        break;
    }
    case SET_RING: {
        copy(LevelSet, sizeof LevelSet / sizeof LevelSet[0]);
        TdSfxSound r[TdSfxSetMax];
        const int32_t count = td_ring_sounds(r, TdSfxSetMax);
        for (int32_t i = 0; i < count && n < TdSfxSetMax; i++)
            out[n++] = Sfx{(uint16_t)r[i].sound, (int8_t)r[i].wave, (int8_t)r[i].key, (uint8_t)r[i].volume};
        break;
    }
    case SET_POGO: {
        TdSfxSound m[TdSfxSetMax];
        const int32_t count = td_pogo_sounds(m, TdSfxSetMax);
        for (int32_t i = 0; i < count && n < TdSfxSetMax; i++)
            out[n++] = Sfx{(uint16_t)m[i].sound, (int8_t)m[i].wave, (int8_t)m[i].key, (uint8_t)m[i].volume};
        break;
    }
    case SET_GEM: {
        TdSfxSound gem[TdSfxSetMax];
        const int32_t count = td_gem_sfx(gem);
        for (int32_t i = 0; i < count && n < TdSfxSetMax; i++)
            out[n++] = Sfx{(uint16_t)gem[i].sound, (int8_t)gem[i].wave, (int8_t)gem[i].key, (uint8_t)gem[i].volume};
        break;
    }
    case SET_ICEPUSH: {
        copy(LevelSet, sizeof LevelSet / sizeof LevelSet[0]);
        TdSfxSound ice[TdSfxSetMax];
        int32_t kept = 0;
        const int32_t count = td_icepush_sounds(ice, TdSfxSetMax, &kept);
        kept += n;
        for (int32_t i = 0; i < count && n < TdSfxSetMax; i++)
            out[n++] = Sfx{(uint16_t)ice[i].sound, (int8_t)ice[i].wave, (int8_t)ice[i].key, (uint8_t)ice[i].volume};
        // As many of the boss level's as the row has room for.
        const int32_t room = row < DatIndexCount ? DatIndex[row].size - TdEdgeBytes : 0;
        while (n > kept && td_bank_file_bytes(BankOf(out, n).bank) > room)
            n--;
        break;
    }
    case SET_RACE: {
        copy(LevelSet, sizeof LevelSet / sizeof LevelSet[0]);
        TdSfxSound race[TdSfxSetMax];
        const int32_t count = td_race_sfx(race);
        for (int32_t i = 0; i < count && n < TdSfxSetMax; i++)
            out[n++] = Sfx{(uint16_t)race[i].sound, (int8_t)race[i].wave, (int8_t)race[i].key, (uint8_t)race[i].volume};
        break;
    }
    case SET_NONE:
        break;
    }
    return n;
}

} // namespace

int32_t td_sfx_set(int32_t row, TdSfxSound *out)
{
    Sfx s[TdSfxSetMax];
    int32_t n = sounds_of(row, s);
    for (int32_t i = 0; i < n; i++)
        out[i] = TdSfxSound{s[i].sound, s[i].wave, s[i].key, s[i].volume};
    return n;
}

int32_t td_sfx_bank_write(uint8_t *buf, int32_t room, int32_t row)
{
    Sfx s[TdSfxSetMax];
    const int32_t n = sounds_of(row, s);
    if (n == 0)
        return 0;
    BankOf b(s, n);
    return td_bank_file_write(b.bank, buf, room);
}
