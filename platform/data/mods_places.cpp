// Where mods are looked for, the summary that tells when those places changed,
// and what the mods page opens: the mods folder in the system's file browser
// and the outside hero tool. The tool is started with posix_spawn and an
// argument vector, never through a shell, so no folder name can change what
// is run.
#include <SDL3/SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/data/folders.h"
#include "platform/data/mods_local.h"
#include "platform/platform_base.h"
#include "platform/settings.h"

extern char **environ;

namespace {

#ifdef _WIN32
const char *const ProgramSuffix = ".exe";
#else
const char *const ProgramSuffix = ""; // programs have no suffix here
#endif

pid_t ToolChild = -1; // the hero tool started last, reaped once it has ended

SDL_EnumerationResult SDLCALL take_name(void *userdata, const char *, const char *name)
{
    auto *names = (std::vector<std::string> *)userdata;
    if (name && name[0] && !std::strchr(name, '/') && !std::strchr(name, '\\'))
        names->push_back(name);
    return SDL_ENUM_CONTINUE;
}

int is_file(const char *path)
{
    SDL_PathInfo info;
    return SDL_GetPathInfo(path, &info) && info.type == SDL_PATHTYPE_FILE;
}

// The mods folder the page opens: the first standard place, or the second when the first
// can't be made and there are three; null when neither the program's nor the user folder
// is known. fallback: take the first place even when it can't be made. A test run makes no
// folder and takes the first place.
const char *mods_folder(char places[3][1024], int fallback)
{
    int n = standard_places(places, "mods");
    if (n < 2)
        return nullptr;
    if (settings()->test_run)
        return places[0];
    if (is_folder(places[0]) || SDL_CreateDirectory(places[0]))
        return places[0];
    if (n == 3 && (is_folder(places[1]) || SDL_CreateDirectory(places[1])))
        return places[1];
    return fallback ? places[0] : nullptr;
}

} // namespace

std::vector<std::string> list_folder(const char *folder)
{
    std::vector<std::string> names;
    SDL_EnumerateDirectory(folder, take_name, &names);
    std::sort(names.begin(), names.end());
    return names;
}

int is_folder(const char *path)
{
    SDL_PathInfo info;
    return path && path[0] && SDL_GetPathInfo(path, &info) && info.type == SDL_PATHTYPE_DIRECTORY;
}

int same_key(const char *a, const char *b)
{
    return SDL_strcasecmp(a, b) == 0;
}

int standard_places(char out[3][1024], const char *word)
{
    int n = 0;
    const char *base = platform_base_path();
    if (base && base[0])
        std::snprintf(out[n++], 1024, "%s%s/", base, word);
    const char *user = folders_user();
    if (user && user[0])
        std::snprintf(out[n++], 1024, "%s%s/", user, word);
    std::snprintf(out[n++], 1024, "%s/", word);
    return n;
}

uint64_t sign_roots()
{
    uint64_t sum = 0;
    for (int32_t r = 0; r < NumRoots; r++) {
        for (const std::string &name : list_folder(Roots[r].path)) {
            std::string path = std::string(Roots[r].path) + name;
            SDL_PathInfo info;
            if (!SDL_GetPathInfo(path.c_str(), &info))
                continue;
            const uint64_t h = mods_fnv(ModsFnvBasis, name.data(), name.size());
            const uint64_t P = ModsFnvPrime;
            sum += P * ((uint64_t)info.type ^ P * ((uint64_t)info.modify_time ^ P * ((uint64_t)info.size ^ h)));
        }
    }
    return sum;
}

void mods_folder_link(const char *folder, char url[ModsLinkSize])
{
    // Each byte of the name outside the plain ones goes into the link escaped, so that none
    // (a space, a '#', a '?', a '%') reads as part of the link instead of the name.
    std::strcpy(url, "file://");
    size_t at = std::strlen(url);
    for (const unsigned char *c = (const unsigned char *)folder; *c && at + 4 < ModsLinkSize; c++) {
        if (std::isalnum(*c) || std::strchr("/-._~", *c))
            url[at++] = (char)*c;
        else
            at += (size_t)std::snprintf(url + at, 4, "%%%02X", *c);
    }
    url[at] = 0;
}

void mods_open_folder()
{
    char places[3][1024];
    const char *folder = mods_folder(places, 0);
    if (!folder)
        return;
    char url[ModsLinkSize];
    mods_folder_link(folder, url);
    if (settings()->test_run) {
        platform_open_url(url); // a test run only logs it
        return;
    }
    if (!SDL_OpenURL(url))
        std::fprintf(stderr, "mods folder %s: %s\n", folder, SDL_GetError());
}

int hero_tool_path(char out[1024])
{
    const char *base = platform_base_path();
    if (!base)
        base = "";
    std::snprintf(out, 1024, "%sherotool/herotool%s", base, ProgramSuffix);
    if (is_file(out))
        return 1;
    std::snprintf(out, 1024, "%sherotool%s", base, ProgramSuffix);
    return is_file(out);
}

int mods_hero_tool_there()
{
    char path[1024];
    return hero_tool_path(path);
}

void mods_open_hero_tool()
{
    char tool[1024], places[3][1024], game[1024];
    if (!hero_tool_path(tool))
        return;
    const char *folder = mods_folder(places, 1);
    if (!folder)
        folder = "mods/";
    const char *base = platform_base_path();
    std::snprintf(game, sizeof game, "%szibboplom%s", base ? base : "", ProgramSuffix);
    if (ToolChild > 0 && waitpid(ToolChild, nullptr, WNOHANG) != 0)
        ToolChild = -1;
    char *argv[] = {tool, (char *)"--mods", (char *)folder, (char *)"--game", game, nullptr};
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID); // its own session: it outlives us
    pid_t pid;
    int failed = posix_spawn(&pid, tool, nullptr, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    if (failed) {
        std::fprintf(stderr, "hero tool %s: %s\n", tool, std::strerror(failed));
        return;
    }
    ToolChild = pid; // not waited for
}
