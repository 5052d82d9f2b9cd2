// Finding or making the game's data at start-up, and opening it.
//
// The archive is looked for where the player put it (--data, then the usual places); failing
// that it is copied once out of a disc image beside the program, or one the player picks in
// the first-run box. A European archive is played from a converted copy in the data folder;
// a converted archive that another build made is made again from what it was made from when
// that can be found, and otherwise plays as it is.
#include <cstdio>
#include <cstdlib>

#include "platform/data/archive.h"
#include "platform/data/disc.h"
#include "platform/data/files.h"
#include "platform/data/folders.h"
#include "platform/data/pal.h"
#include "pc/options/options.h"
#include "pc/host/platform.h"
#include "platform/settings.h"
#include "pc/startup.h"

namespace {

// Where an archive copied out of a disc image goes: --data's path, else the data folder's.
// Naming the data folder's path makes no folder; writing is when it is made, so that a test
// run that looks for a disc image and finds none leaves nothing behind. (Outside a test run
// the folders are made at start-up in any case.)
const char *destination(bool writing)
{
    if (DataPath)
        return DataPath;
    if (writing)
        folders_path(FOLDER_DATA);
    return own_data_path();
}

// A European archive given as the data: the game plays from the converted copy in the data
// folder, made again when this build didn't make it or when its words can now be had.
void play_european(const char *archive)
{
    static char european[FilesPathSize]; // every path the system takes, whole
    std::snprintf(european, sizeof european, "%s", archive);
    const char *copy = own_data_path();
    bool words_now = pal_missing_words(copy) > 0 && pal_program_beside(european);
    if (!pal_is_converted(copy) || words_now) {
        folders_path(FOLDER_DATA); // the copy's folder
        std::printf("data: %s is the European disc's, made into the USA game's in %s%s\n", european, copy,
                    words_now ? " again, with its program file's words" : "");
        if (const char *error = pal_convert_file(european, copy, nullptr))
            platform_fatal(error);
    }
    int missing = pal_missing_words(copy);
    if (missing > 0)
        std::printf("data: %d of its words stay English: it was made without the European disc's program "
                    "file (QTRE_379.15)\n",
                    missing);
    DataPath = copy;
}

// A converted archive that another build made: made again from its source when that is
// still there, else from a disc image beside the program; failing both it plays as it is.
void make_again(const char *archive)
{
    char *source = pal_source(archive);
    const char *error = "nothing's where it was made from";
    if (folders_exists(source)) {
        std::printf("data: made by another build: made again from %s\n", source);
        error = pal_is_file(source) ? pal_convert_file(source, archive, nullptr) : disc_extract(source, archive);
    }
    std::free(source);
    if (!error)
        return;
    const char *beside = nullptr;
    if (disc_find_beside(archive, &beside))
        std::printf("data: made by another build: made again from a disc image beside the program\n");
    else
        std::printf("data: made by another build, and can't be made again now (%s): it plays as it is, and "
                    "is tried again next time\n",
                    beside ? beside : error);
}

} // namespace

int startup_find_data(int test_run)
{
    if (Opts.image) {
        if (const char *error = disc_extract(Opts.image, destination(true)))
            platform_fatal(error);
    } else if (!folders_exists(platform_data_path())) {
        // No archive: a disc image beside the program, else (not in a test run, which must
        // never wait for a player) the first-run box. Without data a test run ends at the
        // archive's own fatal message.
        const char *to = destination(!test_run);
        const char *error = nullptr;
        if (!disc_find_beside(to, &error) && !test_run && !disc_first_run(to, error))
            return 0;
    }

    const char *path = platform_data_path();
    if (path && pal_is_file(path))
        play_european(path);
    else if (path && pal_is_made(path) && !pal_is_converted(path))
        make_again(path);
    return 1;
}

void startup_open_data()
{
    archive_open();
    // A file shorter than the end of its table's data (a copy cut short, some other file under
    // the name) can't be the game's data: played, every entry past the cut would read as zeros.
    int64_t length = archive_length(), end = archive_data_end();
    if (length < end) {
        static char message[1600];
        std::snprintf(message, sizeof message,
                      "%s isn't the game's data: it's cut short, %lld bytes where its files need %lld.\n\n"
                      "Copy ZIBBPLOM.DAT again from your own copy of Zibbo Plom (USA or Europe) into the same "
                      "folder as this program. It's in the ZIBBPLOM folder on the disc.",
                      platform_data_path(), (long long)length, (long long)end);
        platform_fatal(message);
    }
    if (archive_from_europe())
        std::printf("game: the European disc (QTRE-37915), in %s%s\n", settings_language_id(archive_language()),
                    archive_languages() ? "" : " (its languages need its data made again)");
    else
        std::printf("game: the USA disc (QTRV-61823)\n");
}
