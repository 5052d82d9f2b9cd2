// The record of an online game and its replay on one machine.
//
// Every online game writes a text record: the start conditions (the input delay, the player
// count, the four settings the host hands out, the hero packs played, the host's save slots),
// then one line per step with the final inputs of all four players. The game is deterministic,
// so the same saves and the same inputs play the same game again: --replay reads the record
// back and feeds its steps to the game in place of the lockstep, with no network at all.
//
//   zibboplom online 3
//   delay D
//   players P
//   settings SKIP_INTRO SKIP_LOADING CHEAT_MENU EXTRA_HEROES
//   hero HHHHHHHHHHHHHHHH          one a played pack, its hash in 16 hex digits
//   save S XXXX...                 one a save slot that isn't empty, every byte as 2 hex digits
//   N XXXX...                      one a step from 0 on, its 28 input bytes as 56 hex digits
//
// What it trusts: nothing in a record it reads. A mod or a player can hand over any file, so
// every number is read with its range checked, hex is read pair by pair with both digits
// checked, lines are read into fixed buffers, the saves go through the save check before the
// game sees them, and a hero pack must be one of an active mod here. A header that can't be
// played refuses the replay with a line saying why; a step line that can't be read ends the
// replay as if the record ended there.
#include "net/net_local.h"

#include "platform/data/card.h"
#include "platform/data/mods.h"
#include "platform/data/saves.h"
#include "platform/platform_base.h"
#include "platform/platform_host.h"
#include "platform/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int32_t ReplayPlayers;

namespace {

constexpr int32_t RecordVersion = 3;
constexpr int32_t RoleHost = 1, RoleJoiner = 2, RoleReplay = 3;
constexpr int32_t MostPlayed = 50;
constexpr int32_t MostSave = 1024;

FILE *RecordFile;  // the record being written, or none
FILE *ReplayFile;  // the record being replayed, or none
char RecordPath[1100];

int32_t nibble(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Hex pairs from text into out, at most most of them: a pair counts when its second character
// is a visible one and both are hex digits; the first that isn't ends the bytes. The count.
int32_t read_hex(const char *text, uint8_t *out, int32_t most)
{
    int32_t n = 0;
    while (n < most && text[0] && text[1] > ' ' && text[1] < 127) {
        int32_t high = nibble(text[0]), low = nibble(text[1]);
        if (high < 0 || low < 0)
            break;
        out[n++] = (uint8_t)(high << 4 | low);
        text += 2;
    }
    return n;
}

// A decimal number at *text (no sign, no blanks before it) that fits 0 .. most; the text moves
// past it. 0 when there is none or it is larger.
int32_t read_number(const char **text, int32_t most, int32_t *out)
{
    const char *p = *text;
    if (*p < '0' || *p > '9')
        return 0;
    int64_t v = 0;
    while (*p >= '0' && *p <= '9') {
        v = v * 10 + (*p++ - '0');
        if (v > most)
            return 0;
    }
    *out = (int32_t)v;
    *text = p;
    return 1;
}

// 1 when line starts with word followed by a blank; text then points past the blank(s).
int32_t starts(const char *line, const char *word, const char **text)
{
    size_t n = std::strlen(word);
    if (std::strncmp(line, word, n) != 0 || line[n] != ' ')
        return 0;
    const char *p = line + n;
    while (*p == ' ')
        p++;
    *text = p;
    return 1;
}

int32_t players_of_game()
{
    if (Role == RoleReplay)
        return ReplayPlayers;
    int32_t n = 0;
    for (int32_t i = 0; i < NumMachines && i < 4; i++)
        n += Machines[i].pads;
    return n;
}

void write_header(FILE *f)
{
    const Settings *s = settings();
    std::fprintf(f, "zibboplom online %d\ndelay %d\nplayers %d\nsettings %d %d %d %d\n", (int)RecordVersion, (int)Delay,
                 (int)players_of_game(), (int)s->skip_intro, (int)s->skip_loading, (int)s->cheat_menu,
                 (int)s->extra_heroes);
    for (int32_t i = 0; i < NumPlayed && i < MostPlayed; i++)
        std::fprintf(f, "hero %016llX\n", (unsigned long long)Played[i]);
    for (int32_t slot = 0; slot < 4; slot++) {
        static uint8_t save[MostSave];
        int length = saves_get(slot, save, sizeof save);
        if (length <= 0)
            continue;
        std::fprintf(f, "save %d ", slot);
        for (int i = 0; i < length; i++)
            std::fprintf(f, "%02X", save[i]);
        std::fputc('\n', f);
    }
    std::fflush(f);
}

// Skips what is left of a line that didn't fit the buffer.
void skip_rest(FILE *f, const char *line)
{
    if (std::strchr(line, '\n'))
        return;
    int c;
    while ((c = std::fgetc(f)) != EOF && c != '\n') {
    }
}

// The header's lines after the first; 1 when the replay can start.
int32_t read_header(const char *path)
{
    // The hashes of every hero pack here, worked out once: each hashes the pack's files.
    static uint64_t here[100];
    int32_t packs = mods_heroes_all();
    if (packs > 100)
        packs = 100;
    for (int32_t i = 0; i < packs; i++)
        here[i] = mods_hero_hash(i);

    static char line[2112];
    for (;;) {
        long began = std::ftell(ReplayFile);
        if (!std::fgets(line, sizeof line, ReplayFile))
            break;
        skip_rest(ReplayFile, line);
        const char *p;
        int32_t v;
        if (starts(line, "delay", &p)) {
            if (read_number(&p, 30, &v))
                Delay = v;
        } else if (starts(line, "players", &p)) {
            if (read_number(&p, 4, &v))
                ReplayPlayers = v;
        } else if (starts(line, "settings", &p)) {
            int32_t value[4] = {0, 0, 0, 0};
            for (int32_t i = 0; i < 4; i++) {
                int32_t x = 0;
                while (*p == ' ')
                    p++;
                if (read_number(&p, 0x7FFFFFFF, &x))
                    value[i] = x != 0;
            }
            settings_borrow(value[0], value[1], value[2], value[3]);
        } else if (starts(line, "hero", &p)) {
            if (NumPlayed >= MostPlayed)
                continue;
            errno = 0;
            char *end = nullptr;
            unsigned long long hash = std::strtoull(p, &end, 16);
            int32_t at = -1;
            for (int32_t i = 0; i < packs && at < 0 && end != p && errno == 0; i++)
                if (here[i] == hash)
                    at = i;
            if (at < 0) {
                say("%s needs a hero pack that isn't in a mod that's on here (%016llX)", path, hash);
                return 0;
            }
            // A game plays each pack once: a pack named again is the one already played.
            int32_t again = 0;
            for (int32_t i = 0; i < NumPlayed && !again; i++)
                again = Played[i] == hash;
            if (again)
                continue;
            Played[NumPlayed] = hash;
            PlayedAt[NumPlayed++] = at;
            mods_heroes_only(PlayedAt, NumPlayed);
        } else if (starts(line, "save", &p)) {
            int32_t slot;
            if (!read_number(&p, 3, &slot) || *p != ' ') {
                // No such slot: the line can't be a save, and the record is damaged.
                say("%s isn't a game's record", path);
                return 0;
            }
            static uint8_t bytes[MostSave];
            int32_t count = read_hex(p + 1, bytes, MostSave);
            char reason[64] = "";
            if (!card_check(bytes, (size_t)count, reason, sizeof reason)) {
                say("%s's save slot %d isn't one the game could have made (%s)", path, (int)slot + 1, reason);
                return 0;
            }
            saves_put(slot, bytes, count);
        } else {
            // The first step line: the steps start where it began.
            std::fseek(ReplayFile, began, SEEK_SET);
            break;
        }
    }
    return 1;
}

// 1 when path names the file being replayed (by any of its names).
int32_t is_replayed_file(const char *path)
{
    struct stat playing, asked;
    if (!ReplayFile || fstat(fileno(ReplayFile), &playing) != 0 || stat(path, &asked) != 0)
        return 0;
    return playing.st_dev == asked.st_dev && playing.st_ino == asked.st_ino;
}

} // namespace

void net_record()
{
    host_trace("net_record");
    if (RecordFile)
        return;
    if (!Options.record && Role != RoleHost && Role != RoleJoiner)
        return;
    if (Options.record) {
        std::snprintf(RecordPath, sizeof RecordPath, "%s", Options.record);
    } else {
        const char *folder = saves_folder();
        if (!folder || !folder[0])
            return;
        std::snprintf(RecordPath, sizeof RecordPath, "%slast-online-game.txt", folder);
    }
    // A replay told to record to the file it plays would empty its own record: it isn't kept.
    if (Role == RoleReplay && is_replayed_file(RecordPath))
        return;
    // Opened without following a link at the name: a link planted at last-online-game.txt
    // would have the record empty whatever it names. The record is written as the game goes
    // (a game cut short keeps every step it played), so it can't wait for a temporary name's end.
    int fd = open(RecordPath, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    RecordFile = fd >= 0 ? fdopen(fd, "wb") : nullptr;
    if (!RecordFile) {
        const int err = errno;
        if (fd >= 0)
            close(fd);
        say("this game's presses aren't kept: %s can't be written (%s)", RecordPath,
            err == ELOOP ? "a link is at that name" : std::strerror(err));
        return;
    }
    write_header(RecordFile);
    if (!Options.record)
        say("this game's presses are kept in %s, to play it again (--replay)", RecordPath);
}

void net_record_step(int32_t step, const uint8_t now[28])
{
    if (!RecordFile || (Role != RoleHost && Role != RoleJoiner))
        return;
    char line[80];
    int at = std::snprintf(line, sizeof line, "%d ", (int)step);
    for (int i = 0; i < 28; i++)
        at += std::snprintf(line + at, sizeof line - (size_t)at, "%02X", now[i]);
    line[at++] = '\n';
    std::fwrite(line, 1, (size_t)at, RecordFile);
    std::fflush(RecordFile); // a game cut short still leaves every step it played
}

void net_record_close()
{
    if (RecordFile)
        std::fclose(RecordFile);
    RecordFile = nullptr;
    if (ReplayFile)
        std::fclose(ReplayFile);
    ReplayFile = nullptr;
}

int32_t net_replay_start(const char *path)
{
    reset_session();
    ReplayPlayers = 0;
    ReplayFile = path ? std::fopen(path, "rb") : nullptr;
    static char line[2112];
    int32_t version = -1;
    if (ReplayFile && std::fgets(line, sizeof line, ReplayFile)) {
        const char *p;
        if (starts(line, "zibboplom online", &p) && read_number(&p, 1000, &version) &&
            (*p == 0 || *p == '\n' || *p == '\r'))
            skip_rest(ReplayFile, line);
        else
            version = -1;
    }
    if (version != RecordVersion) {
        say("%s isn't a game's record", path ? path : "");
        net_record_close();
        return 0;
    }
    for (int slot = 0; slot < 4; slot++)
        saves_put(slot, nullptr, 0);
    saves_in_memory(1);
    if (!read_header(path)) {
        reset_session();
        return 0;
    }
    Role = RoleReplay;
    say("playing %s again", path);
    net_record();
    return 1;
}

void net_replay_step(int32_t *next, uint8_t now[28])
{
    char line[128];
    if (ReplayFile && std::fgets(line, sizeof line, ReplayFile)) {
        const char *p = line;
        int32_t step;
        const char *blank = std::strchr(line, ' ');
        uint8_t bytes[28];
        if (read_number(&p, 0x7FFFFFFF, &step) && step == *next && blank && read_hex(blank + 1, bytes, 28) == 28) {
            std::memcpy(now, bytes, 28);
            *next += 1;
            return;
        }
    }
    say("the record ends at step %d", (int)*next);
    host_finish(0);
}
