// make-test-data OUTDIR: writes the project's synthetic game data into OUTDIR:
//   usa/ZIBBPLOM.DAT       the USA form, laid out by the built-in table
//   europe-v1/, europe-v6/ converted archives: their own table; v6 also languages and words
//   sound/test.bank, sound/test.music   a bank file and a music file of the sound engine's tests
//   modetext/          mode text files of both record layouts
//   heromods/          a mod folder with test hero packs
//   europe-disc/, europe-disc.iso   the European test disc: its ZIBBPLOM.DAT and QTRE_379.15,
//                      and an ISO image holding both
// make-test-data --europe-tables OUTDIR: writes the European tables' file (platform/data/pal_tables.cpp)
// for the test disc made from OUTDIR/usa/ZIBBPLOM.DAT to standard output.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "tools/testdata/heropack.h"
#include "tools/testdata/testdata.h"

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--europe-tables") == 0) {
        char usa[1100];
        std::snprintf(usa, sizeof usa, "%s/usa/ZIBBPLOM.DAT", argv[2]);
        TdEuropeDisc disc;
        if (!td_europe_disc_make(usa, &disc)) {
            std::fprintf(stderr, "make-test-data: can't make the European disc from %s\n", usa);
            return 1;
        }
        td_print_europe_tables(&disc, stdout);
        td_europe_disc_free(&disc);
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-test-data OUTDIR\n");
        return 2;
    }
    char path[1100];
    std::snprintf(path, sizeof path, "%s/usa", argv[1]);
    mkdir(argv[1], 0755);
    mkdir(path, 0755);
    std::snprintf(path, sizeof path, "%s/usa/ZIBBPLOM.DAT", argv[1]);
    if (!td_write_usa(path)) {
        std::fprintf(stderr, "make-test-data: can't write %s\n", path);
        return 1;
    }
    if (!td_write_europe_disc(argv[1]))
        return 1;
    if (!td_write_europe_set(argv[1])) {
        std::fprintf(stderr, "make-test-data: can't write the converted archives in %s\n", argv[1]);
        return 1;
    }
    if (!td_write_sound_set(argv[1])) {
        std::fprintf(stderr, "make-test-data: can't write the sound files in %s\n", argv[1]);
        return 1;
    }
    if (!td_write_mode_text_set(argv[1])) {
        std::fprintf(stderr, "make-test-data: can't write the mode text files in %s\n", argv[1]);
        return 1;
    }
    if (!td_write_hero_mods(argv[1])) {
        std::fprintf(stderr, "make-test-data: can't write the hero packs in %s\n", argv[1]);
        return 1;
    }
    return 0;
}
