// Finding, reading, classifying and ordering mods, and what the active ones
// give the game: archive files (whole and patched), textures and hero packs.
#include <SDL3/SDL.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "bps_fixture.h"
#include "mods_fixture.h"
#include "platform/data/mods_local.h"

namespace {

// The tests build mods as folders or zips below a temporary root, scan them, and check the
// records, the printed log and what the active mods put in place of the disc's data. Each follows
// the same path: write the mods, call scan(), which hands over the root on its first call, then
// switch mods on and call an apply function. Places given to mods_set_on and mods_info are those
// of the scan's order, so a test's mod names decide which index it uses. The fixture's settings
// mark a test run, in which found mods start off; the ordering test clears that mark. Later steps
// in a test build on the state that earlier ones left.
const std::string Zips = ZP_TESTZIPS_DIR;

// A record is built from names alone here, so every file simply holds its own name as text.
TEST_F(Mods, NamesAreClassifiedAsFilesTexturesAndHeroes)
{
    // Near misses stand beside good names: five digits or non-hex letters after files/, a
    // 32-character hero id beside one of 31, and picture names of 15 and 17 digits beside those of
    // 16. A picture inside a hero's folder must not count as a texture either.
    const char *names[] = {
        "files/1a2", "files/01A2.bin", "files/12345", "files/xyz", "files/1A2.bps", "files/.hidden",
        "files/3DF", // entry 991: program code
        "heroes/Blue_Fox/hero.json", "heroes/Blue_Fox/card.png", "heroes/has space/hero.json",
        "heroes/abcdefghijklmnopqrstuvwxyz012345/hero.json", "heroes/abcdefghijklmnopqrstuvwxyz01234/HERO.JSON",
        "0123456789ABCDEF.PNG", "pictures/fedcba9876543210.png", "123456789ABCDEF.png", "0123456789ABCDEF0.png",
        "readme.txt",
    };
    for (const char *n : names)
        write("Mixed", n, n);
    // A patch needs a mod of its own to be seen, because in Mixed the whole file for the same
    // entry comes first and wins.
    write("Patch", "files/1A2.bps", "p");
    // Lower-case digits name the same entry: 3df is 3*256 + 13*16 + 15 = 991.
    write("Code", "files/3df", "code");
    write("Empty", "readme.txt", "nothing");
    std::string log = scan();

    ModRecord *m = find("Mixed");
    ASSERT_NE(m, nullptr) << log;
    EXPECT_EQ(m->files, 1) << "files/01A2.bin, listed first, names 1A2; the rest of 1A2 is ignored";
    ASSERT_EQ(m->file_count, 1);
    // The name is read as hexadecimal without its extension, so the leading zero of 01A2 changes
    // nothing.
    EXPECT_EQ(m->file_list[0].archive_entry, 0x1A2);
    EXPECT_STREQ(m->entries[m->file_list[0].entry].name, "files/01A2.bin");
    EXPECT_EQ(m->file_list[0].patch, 0);
    EXPECT_EQ(m->textures, 2);
    ASSERT_EQ(m->texture_count, 2);
    EXPECT_EQ(m->texture_list[0].hash, 0x0123456789ABCDEFull);
    EXPECT_EQ(m->texture_list[1].hash, 0xFEDCBA9876543210ull);
    ASSERT_EQ(m->heroes, 2) << "blue_fox and the 31-character id";
    EXPECT_STREQ(m->hero_list[0].id, "blue_fox") << "Blue_Fox sorts before the lower-case id";
    EXPECT_STREQ(m->hero_list[1].id, "abcdefghijklmnopqrstuvwxyz01234");
    // files/3DF alone accounts for this message; the other unusable names are passed over without
    // an error of their own.
    EXPECT_STREQ(m->error, "ITS CODE IS LEFT OUT: THE PC GAME HAS ITS OWN");
    EXPECT_EQ(m->active, 0u) << "a mod found in a test run starts off";

    ModRecord *p = find("Patch");
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->file_count, 1);
    EXPECT_EQ(p->file_list[0].patch, 1);
    ModRecord *c = find("Code");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->files, 0);
    // With its one file left out the mod is also empty, which would otherwise give the message
    // that Empty gets below.
    EXPECT_STREQ(c->error, "ITS CODE IS LEFT OUT: THE PC GAME HAS ITS OWN") << "the first error stays";
    ModRecord *e = find("Empty");
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->error, "NO TEXTURES, FILES OR HEROES IN IT");
    EXPECT_NE(log.find("mod Code (Code): off, 0 textures, 0 files, 0 heroes, ITS CODE IS LEFT OUT: THE PC GAME HAS ITS "
                       "OWN\n"),
              std::string::npos)
        << log;
}

// Values read before a fault are kept and the rest stay empty; a missing or empty name falls back
// to the mod's key.
TEST_F(Mods, ModJsonFillsTheDescriptionAsFarAsItCanBeRead)
{
    // The damaged texts differ in where they stop. In j-broken the missing comma ends the reading
    // after the author, so version 3 is lost. In j-open the closing brace is missing but "Al" is a
    // finished string and is kept, while in j-open-string the string itself is unfinished and is
    // dropped. In j-nested the inner name must not be taken for the mod's, nor the bracket inside
    // a string for the end of the list.
    struct Case {
        const char *key, *text, *title, *author, *version, *description;
    } cases[] = {
        {"j-full", R"({"name": "Full", "author": "Ann", "version": "1.2", "description": "All of it"})", "Full", "Ann",
         "1.2", "All of it"},
        {"j-bom", "\xEF\xBB\xBF{\"NAME\": \"Bom\", \"Author\": \"B\"}", "Bom", "B", "", ""},
        {"j-empty-name", R"({"name": "", "author": 5, "version": ["1"], "description": {"a": "b"}})", "j-empty-name", "",
         "", ""},
        {"j-cut", "{\"name\": \"Cut\", \"author\": \"Ann\", \"version\": \"1", "Cut", "Ann", "", ""},
        {"j-broken", "{\"name\": \"Early\", \"author\": \"Ann\" \"version\": \"3\"}", "Early", "Ann", "", ""},
        {"j-open", "{\"name\": \"Open\", \"author\": \"Al\"", "Open", "Al", "", ""},
        {"j-open-string", "{\"name\": \"Open\", \"author\": \"Al", "Open", "", "", ""},
        {"j-not-json", "name = Something", "j-not-json", "", "", ""},
        {"j-controls", R"({"name": "Tab\there", "description": "two\nlines"})", "Tab here", "", "", "two lines"},
        {"j-nested", R"({"extra": {"name": "Inner", "list": [1, {"x": "]"}]}, "name": "Outer"})", "Outer", "", "", ""},
        {"j-escapes", R"({"name": "A \"quoted\" \/ \\ name"})", "A \"quoted\" / \\ name", "", "", ""},
    };
    for (const Case &c : cases) {
        write(c.key, "mod.json", c.text);
        // Without something usable in the mod, the check for an empty error below would meet the
        // message for empty mods.
        write(c.key, "files/10", "x");
    }
    std::string long_version(40, '7');
    write("j-long", "mod.json", "{\"version\": \"" + long_version + "\"}");
    write("j-long", "files/10", "x");
    scan();
    for (const Case &c : cases) {
        ModRecord *m = find(c.key);
        ASSERT_NE(m, nullptr) << c.key;
        EXPECT_STREQ(m->title, c.title) << c.key;
        EXPECT_STREQ(m->author, c.author) << c.key;
        EXPECT_STREQ(m->version, c.version) << c.key;
        EXPECT_STREQ(m->description, c.description) << c.key;
        EXPECT_STREQ(m->error, "") << c.key << ": a description that isn't the form is no error";
    }
    ModRecord *l = find("j-long");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(std::string(l->version), std::string(31, '7')) << "31 characters kept";
}

// Zips and folders go through the same records: a lone top folder is dropped from the names unless
// it is one that has a meaning itself, such as files/.
TEST_F(Mods, ZipModsLoseTheirTopFolderAndKeepTheirWords)
{
    spit_bytes(root + "/Pack.zip", slurp_bytes(Zips + "/Pack.zip"));
    // The upper-case extension checks that a zip is recognised whatever the case of its ending.
    spit_bytes(root + "/Cut.ZIP", slurp_bytes(Zips + "/izip-cut.zip"));
    spit_bytes(root + "/Split.zip", slurp_bytes(Zips + "/izip-split.zip"));
    // A loose file that isn't a zip gets no record, so the count below is three zips and two
    // folders.
    spit(root + "/notes.txt", "not a mod");
    write("Nested", "Nested/Inner/files/10", "deep");
    write("Nested", "Nested/Inner/mod.json", "{\"name\": \"Deep\"}");
    write("Top", "files/11", "top");
    std::string log = scan();
    EXPECT_EQ(mods_count(), 5) << log;

    ModRecord *p = find("Pack.zip");
    ASSERT_NE(p, nullptr) << log;
    EXPECT_STREQ(p->title, "Packed");
    EXPECT_EQ(p->files, 1);
    EXPECT_STREQ(p->entries[p->file_list[0].entry].name, "files/8D") << "Pack/ is stripped";
    uint32_t size = 0;
    const char *error = nullptr;
    // The 100 is the largest size accepted. The bytes come back in memory that the caller must
    // free.
    uint8_t *data = read_thing(p, p->file_list[0].entry, 100, &size, &error);
    ASSERT_NE(data, nullptr) << error;
    EXPECT_EQ(std::string((char *)data, size), "mod bytes\n");
    std::free(data);

    ModRecord *cut = find("Cut.ZIP");
    ASSERT_NE(cut, nullptr);
    // Nothing could be read from the zip, so the title is the file's name without its extension,
    // while the key keeps it.
    EXPECT_STREQ(cut->title, "Cut");
    EXPECT_STREQ(cut->error, "NOT A ZIP IT CAN READ");
    // An unreadable zip still gets a record, so that its error can be shown, but has no entries.
    EXPECT_EQ(cut->entry_count, 0);
    ASSERT_NE(find("Split.zip"), nullptr);
    EXPECT_STREQ(find("Split.zip")->error, "A ZIP SPLIT IN PARTS");
    EXPECT_NE(log.find("mod Cut.ZIP (Cut): off, 0 textures, 0 files, 0 heroes, NOT A ZIP IT CAN READ\n"),
              std::string::npos)
        << log;

    ModRecord *n = find("Nested");
    ASSERT_NE(n, nullptr);
    EXPECT_STREQ(n->title, "Deep");
    // The path moves down to the folder where the mod's content starts, and entry names are
    // relative to it; reading an entry needs both to agree.
    EXPECT_EQ(n->path, root + "/Nested/Nested/Inner/") << "both top folders are stripped";
    data = read_thing(n, n->file_list[0].entry, 100, &size, &error);
    ASSERT_NE(data, nullptr) << error;
    EXPECT_EQ(std::string((char *)data, size), "deep");
    std::free(data);
    // The text "deep" is 4 bytes, one over the limit of 3, so nothing is returned and the reason
    // is set.
    EXPECT_EQ(read_thing(n, n->file_list[0].entry, 3, &size, &error), nullptr);
    EXPECT_STREQ(error, "TOO BIG");
    ModRecord *t = find("Top");
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->entries[0].name, "files/11") << "files/ is never stripped";
}

// A folder mod unpacked with links in it: a link back to the mod's own folder (or a parent)
// would make every level list the mod again; a link to another folder is followed.
TEST_F(Mods, LinksBackIntoTheModAreNotWalkedAgain)
{
    write("Loop", "files/10", "x");
    spit(folder + "/shared/files/11", "y");
    // Three links to the same folder make an unguarded walk branch three ways at every level, not
    // just go deeper.
    for (const char *link : {"again1", "again2", "again3"})
        ASSERT_EQ(symlink(".", (root + "/Loop/" + link).c_str()), 0);
    // The target is relative to the link's own folder, files/, so this one leads back to Loop.
    ASSERT_EQ(symlink("..", (root + "/Loop/files/up").c_str()), 0);
    // The shared folder lies outside the mods root, so it is reached through this link and isn't
    // found as a mod itself.
    ASSERT_EQ(symlink((folder + "/shared").c_str(), (root + "/Loop/more").c_str()), 0);
    scan();
    ModRecord *m = find("Loop");
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->entry_count, 2) << "expected files/10 and more/files/11 once each";
    EXPECT_STREQ(m->entries[0].name, "files/10");
    EXPECT_STREQ(m->entries[1].name, "more/files/11");
    // more/files/11 is listed as an entry but replaces nothing, since its files/ isn't at the top
    // of the mod.
    EXPECT_EQ(m->files, 1);
}

// Mods missing from the saved list come first, sorted without regard to case; the listed ones
// follow in the list's order.
TEST_F(Mods, NewModsComeFirstAndTheListFollowsTheFolders)
{
    settings()->test_run = 0; // the first-run rules: mods found in a "mods" place start on
    for (const char *k : {"b", "C", "a", "d"})
        write(k, "files/10", k);
    // The saved list holds D, gone and b. D must match the folder d despite its case, gone has no
    // folder, and a and C are new, which gives a, C, d, b.
    Settings *s = settings();
    s->mod_count = 3;
    std::snprintf(s->mods[0].name, sizeof s->mods[0].name, "D");
    s->mods[0].on = 0;
    std::snprintf(s->mods[1].name, sizeof s->mods[1].name, "gone");
    s->mods[1].on = 1;
    std::snprintf(s->mods[2].name, sizeof s->mods[2].name, "b");
    s->mods[2].on = 0;
    // This comes before the scan, which applies the request over the list's saved off; B matches b
    // whatever its case.
    mods_turn_on("B");
    std::string log = scan();

    const char *order[] = {"a", "C", "d", "b"};
    ASSERT_EQ(mods_count(), 4) << log;
    for (int i = 0; i < 4; i++)
        EXPECT_STREQ(mods_info(i)->key, order[i]) << "place " << i;
    EXPECT_EQ(mods_info(0)->on, 1u) << "new mods in a mods place are on";
    EXPECT_EQ(mods_info(2)->on, 0u) << "d keeps the list's off";
    EXPECT_EQ(mods_info(3)->on, 1u) << "--mod B switches b on";
    EXPECT_NE(log.find("mod a (a): on, 0 textures, 1 files, 0 heroes\n"), std::string::npos) << log;
    ASSERT_EQ(s->mod_count, 4) << "the vanished mod left the list";
    // The scan writes the list back with the folder's own spelling, so D has become d.
    EXPECT_STREQ(s->mods[2].name, "d");
    EXPECT_EQ(s->mods[2].on, 0);

    mods_move(0, -1);
    mods_move(3, 1);
    EXPECT_STREQ(mods_info(0)->key, "a") << "moves past either end change nothing";
    // Moving a down one place gives C, a, d, b, and the saved list must change along with the
    // records.
    mods_move(0, 1);
    EXPECT_STREQ(mods_info(0)->key, "C");
    EXPECT_STREQ(s->mods[1].name, "a");
    mods_set_on(2, 1);
    EXPECT_EQ(mods_info(2)->active, 1u);
    EXPECT_EQ(s->mods[2].on, 1);
    // Indexes run from 0 to 3 here; one outside gives null, not the nearest record.
    EXPECT_EQ(mods_info(4), nullptr);
    EXPECT_EQ(mods_info(-1), nullptr);

    // Nothing changed: no rescan. A new folder: a rescan that finds it first.
    EXPECT_EQ(mods_rescan_if_changed(), 0);
    write("aa", "files/10", "aa");
    // The rescan prints the scan's log, which is captured and dropped to keep it out of the test's
    // output.
    testing::internal::CaptureStdout();
    EXPECT_EQ(mods_rescan_if_changed(), 1);
    testing::internal::GetCapturedStdout();
    EXPECT_STREQ(mods_info(0)->key, "aa");
    EXPECT_STREQ(mods_info(1)->key, "C") << "the listed ones keep their order after the new";
}

// An entry belongs to the first active mod that names it, even when that mod's file turns out to
// be unusable; the disc's own data then stays, and later mods aren't asked.
TEST_F(Mods, TheFirstActiveModWinsAnEntryAndBrokenFilesKeepTheDiscs)
{
    const int32_t text_entry = 0x8D; // a mode text file: 16,384 bytes at most
    Bytes own16 = usa_entry(0x16, built_in[0x16].size);
    own16.resize((size_t)built_in[0x16].size);
    // The patch has two actions: nine literal bytes, "patched: ", then a copy of the source from
    // offset 9 to its end. The result is as long as the disc's file, with its first nine bytes
    // replaced.
    Patch good;
    good.source = own16;
    good.target = bytes_of("patched: ");
    put_number(good.body, act(9, 1));
    // The literal bytes must be copied while the target holds just those nine; the line after adds
    // the rest of the file to it.
    good.body.insert(good.body.end(), good.target.begin(), good.target.end());
    good.target.insert(good.target.end(), own16.begin() + 9, own16.end());
    put_number(good.body, act(own16.size() - 9, 0));
    Patch other = good;
    // One changed byte gives the patch a source checksum that doesn't fit the disc's data.
    other.source[0] ^= 1; // made for another disc's copy

    write("m1", "files/10", "first mod");
    write("m1", "files/12.bps", "not a patch at all, long enough");
    // One byte over the 16,384 that a mode text file may have.
    write("m1", "files/8D", std::string(16385, 't'));
    spit_bytes(root + "/m1/files/16.bps", good.make());
    spit_bytes(root + "/m1/files/17.bps", other.make());
    write("m2", "files/10", "second mod");
    write("m2", "files/11", "only in the second");
    write("m2", "files/12", "the second's 12");
    write("m3", "files/13", "switched off");
    write("m4", "files/8E", std::string(16385, 't'));
    scan();
    mods_set_on(0, 1);
    mods_set_on(1, 1);
    // The four mods sort as m1 to m4, so place 3 is m4; m3, at place 2, stays off and its files/13
    // must have no effect.
    mods_set_on(3, 1);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    mods_apply_files();
    std::string out = testing::internal::GetCapturedStdout(), err = testing::internal::GetCapturedStderr();

    // The three are 10 and 11, given whole, and 16, made by the patch.
    EXPECT_EQ(out, "mods: 3 of the archive's files replaced\n");
    EXPECT_NE(err.find("mod m1: files/12.bps: NOT A PATCH IT CAN READ\n"), std::string::npos) << err;
    EXPECT_NE(err.find("mod m1: files/8D: TOO BIG\n"), std::string::npos) << err;
    EXPECT_NE(err.find("mod m1: files/17.bps: FOR ANOTHER FILE\n"), std::string::npos) << err;
    // The names sort as 10, 12.bps, 16.bps, 17.bps, 8D, so the unreadable patch is met before the
    // other two failures.
    EXPECT_STREQ(mods_info(0)->error, "A PATCH IN IT CAN'T BE USED") << "the first failure in entry order";
    EXPECT_STREQ(mods_info(3)->error, "A TEXT FILE IN IT IS TOO BIG FOR THE GAME");

    // Entry 12 expects the disc's bytes although m2 has a good file for it, because m1's broken
    // patch has already claimed it.
    struct Want {
        int32_t entry;
        std::string bytes; // "" for the disc's own
    } wants[] = {
        {0x10, "first mod"}, {0x11, "only in the second"}, {0x12, ""}, {0x13, ""}, {text_entry, ""}, {0x8E, ""},
        {0x16, std::string(good.target.begin(), good.target.end())}, {0x17, ""},
    };
    for (const Want &w : wants) {
        int32_t sector = 0, size = 0;
        archive_entry_now(w.entry, &sector, &size);
        // Reading goes by whole sectors, so the size is rounded up: the 9 bytes of "first mod"
        // need one sector. The bytes past the entry's size are then cut off before comparing.
        Bytes got = read(sector, (uint32_t)((size + SectorBytes - 1) / SectorBytes));
        got.resize((size_t)size);
        Bytes want(w.bytes.begin(), w.bytes.end());
        if (w.bytes.empty()) {
            want = usa_entry(w.entry, built_in[w.entry].size);
            want.resize((size_t)built_in[w.entry].size);
        }
        EXPECT_TRUE(got == want) << "entry " << std::hex << w.entry << ": expected " << std::dec << want.size()
                                 << " bytes, got " << got.size() << " other ones";
    }

    // A text file of another kind may be larger; a patch for another file says so.
    Mods::TearDown();
    // Running the fixture's set-up again gives a fresh root and archive, and makes the next scan()
    // hand over the new root.
    Mods::SetUp();
    // With no earlier failure to hold the error, the message for a patch made for other data is
    // the one that shows.
    spit_bytes(root + "/m/files/17.bps", other.make());
    // 20,000 bytes is over the text limit, but entry 20 isn't a mode text file, so it is accepted.
    write("m", "files/20", std::string(20000, 'b'));
    scan();
    mods_set_on(0, 1);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    mods_apply_files();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "mods: 1 of the archive's files replaced\n");
    testing::internal::GetCapturedStderr();
    EXPECT_STREQ(mods_info(0)->error, "A PATCH IN IT IS FOR OTHER FILES THAN YOURS");
    EXPECT_EQ(DatIndex[0x20].size, 20000);

    // Online play uses no mod file.
    mods_apply_online();
    // The index had held the mod's 20,000 bytes; it must now show the built-in size again.
    EXPECT_EQ(DatIndex[0x20].size, built_in[0x20].size);
}

// Mods sort as a, b, c, and both picture hashes and hero ids are settled in that order.
TEST_F(Mods, TexturesAndHeroPacksGoToTheFirstActiveMod)
{
    write("a", "heroes/blue_fox/hero.json", "{}");
    write("a", "heroes/blue_fox/model.gltf", "model a");
    write("a", "0000000000000001.png", "png a");
    // Hero ids are compared in lower case, so this is the same hero as a's blue_fox and loses to
    // it.
    write("b", "heroes/Blue_Fox/hero.json", "{}");
    write("b", "heroes/red_cat/hero.json", "{}");
    write("b", "0000000000000001.png", "png b");
    write("b", "00000000000000FF.png", "png b ff");
    write("c", "heroes/green_owl/hero.json", "{}");
    scan();
    for (int i = 0; i < 3; i++)
        mods_set_on(i, 1);
    uint32_t before = mods_textures_generation();
    mods_apply_textures();
    EXPECT_EQ(mods_textures_generation(), before + 1);
    EXPECT_TRUE(mods_texture_has(1));
    EXPECT_TRUE(mods_texture_has(0xFF));
    EXPECT_FALSE(mods_texture_has(2));
    uint32_t size = 0;
    // The picture comes back as a copy that the caller frees.
    uint8_t *png = mods_texture_read(1, &size);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(std::string((char *)png, size), "png a") << "the earlier mod wins the hash";
    std::free(png);

    EXPECT_EQ(mods_heroes_all(), 3) << "blue_fox once, red_cat, green_owl";
    EXPECT_STREQ(mods_hero_id(0), "blue_fox");
    EXPECT_STREQ(mods_hero_id(1), "red_cat");
    EXPECT_STREQ(mods_hero_id(2), "green_owl");
    EXPECT_STREQ(mods_hero_mod(0)->key, "a");
    // The name is matched without regard to case; as with the other reads, the number is the
    // largest size accepted.
    uint8_t *model = mods_hero_file(0, "MODEL.gltf", 100, &size);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(std::string((char *)model, size), "model a");
    std::free(model);

    // One bad index empties the whole choice: gap also holds the valid 0, yet no hero is left.
    int32_t gap[] = {3, 0}, two[] = {2, 0};
    mods_heroes_only(gap, 2);
    EXPECT_EQ(mods_heroes_count(), 0) << "index 3 doesn't exist";
    // The choice sets the order as well as the members: 2 then 0 puts green_owl first and blue_fox
    // second.
    mods_heroes_only(two, 2);
    EXPECT_EQ(mods_heroes_count(), 2);
    EXPECT_STREQ(mods_hero_id(0), "green_owl");
    EXPECT_EQ(mods_hero_id(2), nullptr);
    // A count of 0 means no heroes, while the null list with -1 below brings all of them back.
    mods_heroes_only(two, 0);
    EXPECT_EQ(mods_heroes_count(), 0);
    mods_heroes_only(nullptr, -1);
    EXPECT_EQ(mods_heroes_count(), 3);

    // The digest: by content, whatever the order; one byte more changes it.
    uint64_t hash = mods_hero_hash(0);
    EXPECT_NE(hash, 0u);
    // Past the last hero the digest is 0, which is why a real one is expected to differ from 0.
    EXPECT_EQ(mods_hero_hash(3), 0u);
    // The length stays the same and one letter changes, so a digest of names and sizes would miss
    // it. No scan follows: the digest has to come from the file as it is now.
    write("a", "heroes/blue_fox/model.gltf", "model A");
    EXPECT_NE(mods_hero_hash(0), hash);

    // Switching a off: its textures and hero go to the next mod.
    mods_set_on(0, 0);
    // The texture table is rebuilt by this call; switching the mod off is not enough by itself in
    // the order used here.
    mods_apply_textures();
    png = mods_texture_read(1, &size);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(std::string((char *)png, size), "png b");
    std::free(png);
    EXPECT_STREQ(mods_hero_mod(0)->key, "b");
    // Dropping a hash removes that picture alone; the others stay.
    mods_texture_drop(1);
    EXPECT_FALSE(mods_texture_has(1));
    EXPECT_TRUE(mods_texture_has(0xFF));
}

TEST_F(Mods, HeroDigestsDontDependOnTheListingsOrder)
{
    // The same pack in a folder and in zips listed both ways round.
    write("folder", "heroes/fox/hero.json", "{\"name\": \"Fox\"}");
    write("folder", "heroes/fox/voice.wav", "RIFF....");
    // The sources lie outside the mods root, so they aren't scanned as another mod.
    std::string src = folder + "/src";
    spit(src + "/heroes/fox/hero.json", "{\"name\": \"Fox\"}");
    spit(src + "/heroes/fox/voice.wav", "RIFF....");
    // zip stores files in the order its command line names them, and the cd keeps the folder's
    // path out of the stored names.
    std::string forward = "cd " + src + " && zip -q " + root + "/z1.zip heroes/fox/hero.json heroes/fox/voice.wav";
    std::string backward = "cd " + src + " && zip -q " + root + "/z2.zip heroes/fox/voice.wav heroes/fox/hero.json";
    ASSERT_EQ(std::system(forward.c_str()), 0);
    ASSERT_EQ(std::system(backward.c_str()), 0);
    scan();
    uint64_t hashes[3];
    for (int i = 0; i < 3; i++) {
        // All three mods hold the same hero id, so just one may be on at a time; otherwise the
        // first would supply the pack in every round.
        for (int j = 0; j < 3; j++)
            mods_set_on(j, i == j);
        ASSERT_EQ(mods_heroes_all(), 1) << i;
        hashes[i] = mods_hero_hash(0);
    }
    // Equal digests let the same pack be recognised whether it comes from a folder or a zip.
    EXPECT_EQ(hashes[0], hashes[1]);
    EXPECT_EQ(hashes[1], hashes[2]);
}

TEST_F(Mods, TheHeroToolStartsWithItsArgumentsAndNoShell)
{
    char path[1024];
    EXPECT_EQ(hero_tool_path(path), 0) << "no tool beside the tests: " << path;
    mods_open_hero_tool(); // does nothing
    const char *base = SDL_GetBasePath();
    ASSERT_NE(base, nullptr);
    std::string tool_folder = std::string(base) + "herotool";
    std::string said = folder + "/said.txt";
    // The script prints each argument on a line of its own, which shows how they were split. It
    // writes to a .part file and renames it, so the wait below can't read half an answer.
    spit(tool_folder + "/herotool", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + said + ".part'\nmv '" + said + ".part' '" + said + "'\n");
    chmod((tool_folder + "/herotool").c_str(), 0755);
    ASSERT_EQ(hero_tool_path(path), 1);
    EXPECT_EQ(std::string(path), tool_folder + "/herotool");
    EXPECT_EQ(mods_hero_tool_there(), 1);
    mods_open_hero_tool();
    // The tool runs as a process of its own, so its answer is polled for: 200 waits of 10 ms,
    // about two seconds at most.
    for (int i = 0; i < 200 && slurp(said) == "<missing>"; i++)
        usleep(10000);
    std::string mods_folder = std::string(base) + "mods/";
    EXPECT_EQ(slurp(said), "--mods\n" + mods_folder + "\n--game\n" + std::string(base) + "zibboplom\n");
    std::error_code ec;
    // The folder isn't in the temporary one, so it must be removed here; left behind, it would
    // make the first check of this test fail on the next run.
    std::filesystem::remove_all(tool_folder, ec);
    EXPECT_FALSE(std::filesystem::exists(mods_folder)) << "a test run makes no mods folder";

    // A folder's link escapes every byte that could read as part of the link.
    struct Link {
        // Slashes stay as they are and other special bytes become % and two hex digits: the % in
        // 50% turns into %25, and the two UTF-8 bytes of the accented letter into %C3%A9.
        const char *folder, *url;
    } links[] = {
        {"/home/a/mods/", "file:///home/a/mods/"},
        {"/home/a b/My Mods #1?/", "file:///home/a%20b/My%20Mods%20%231%3F/"},
        {"/x/50%/\xc3\xa9;$(id)/", "file:///x/50%25/%C3%A9%3B%24%28id%29/"},
    };
    for (const Link &l : links) {
        char url[ModsLinkSize];
        mods_folder_link(l.folder, url);
        EXPECT_STREQ(url, l.url) << l.folder;
    }

    // The mods folder in the file browser: a test run only says so.
    testing::internal::CaptureStdout();
    mods_open_folder();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "launcher: opened file://" + mods_folder + " at vblank 0\n");
}

} // namespace
