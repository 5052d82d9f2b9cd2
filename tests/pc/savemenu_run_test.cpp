// The memory-card screens in runs of the program driven by player 1's presses: a save made by
// hand (warp room 3, a name, awards) is loaded from the titles' LOAD GAME into its warp room;
// there the pause menu's SAVE GAME writes it into the next slot through the name entry; the new
// slot file passes --check-save and holds the same room and awards. A slot file damaged on
// disk shows as empty and the others load as before.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/data/card.h"
#include "platform/data/saves.h"
#include "program_fixture.h"

namespace {

using namespace progfix;

const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";
const char *const Start = "8", *const Down = "40", *const Right = "20", *const Cross = "4000";

struct Press {
    int at;
    const char *bits;
};

std::vector<std::string> run_args(const std::string &saves, const std::vector<Press> &presses, int frames)
{
    std::vector<std::string> args = {"--no-window", "--frames", std::to_string(frames), "--turbo", "--skip-intro",
                                     "--saves", saves};
    for (const Press &p : presses)
        args.insert(args.end(), {"--press", std::to_string(p.at), p.bits});
    args.insert(args.end(), {"--data", Archive});
    return args;
}

// From the titles' main menu: ADVENTURE, LOAD GAME, and CROSS on slot `slot`'s place.
std::vector<Press> load_slot(int slot)
{
    std::vector<Press> p = {{140, Cross}, {200, Down}, {240, Cross}};
    for (int i = 0; i < slot; i++)
        p.push_back({340 + 30 * i, Right});
    p.push_back({460, Cross});
    return p;
}

// A save the game could have written, in warp room 3, with awards.
SaveSlot made_save()
{
    SaveSlot s;
    memset(&s, 0, sizeof s);
    InitGameState(&s.Game);
    s.Game.LevelNumber = 35;
    s.Game.CurrentWarpRoom = 2;
    memcpy(s.Game.SaveName, "HANDMADE", 8);
    for (int l : {0, 1, 2, 10, 14, 19})
        s.Game.Trophies[l] = 1;
    s.Game.Relics[1] = 2;
    s.Game.Gems[2] = 1;
    s.Game.Crystals[3] = 1;
    s.Game.BossesBeaten[4] = 1;
    memcpy(s.HeroChoice, s.Game.HeroChoice, 4);
    return s;
}

bool read_slot(const std::string &file, SaveSlot *out)
{
    const Bytes b = slurp_bytes(file);
    if (b.size() != 16 + sizeof(SaveSlot))
        return false;
    memcpy(out, b.data() + 16, sizeof *out);
    return true;
}

TEST(SaveMenuRun, LoadIntoTheSavedRoomThenSaveFromThePauseMenu)
{
    Place place;
    ASSERT_TRUE(place.make());
    const std::string saves = place.root.path() + "/saves";
    saves_set_folder(saves.c_str());
    CardSlots[0] = made_save();
    memset(&CardSlots[1], 0, sizeof(SaveSlot) * 3);
    card_save();
    saves_set_folder(nullptr);

    // Loaded at 460; the room is in by 700. Then START, down twice to SAVE GAME, CROSS; the
    // save menu: right to slot 2, CROSS; the name entry starts on DONE (the name is there):
    // CROSS; the message: CROSS.
    std::vector<Press> p = load_slot(0);
    for (Press q : {Press{800, Start}, {840, Down}, {870, Down}, {900, Cross}, {1100, Right}, {1140, Cross},
                    {1300, Cross}, {1360, Cross}})
        p.push_back(q);
    const Ended e = run(place, run_args(saves, p, 1700));
    ASSERT_EQ(e.code, 0) << e.err;
    const size_t loaded = e.out.find("mode 35 loaded at vblank");
    EXPECT_NE(loaded, std::string::npos) << "the load menu loads the saved warp room\n" << e.out;
    EXPECT_NE(e.out.find("WARP ROOM 3 (mode 35)"), std::string::npos) << e.out;

    SaveSlot first, second;
    ASSERT_TRUE(read_slot(saves + "/slot1.sav", &first));
    ASSERT_TRUE(read_slot(saves + "/slot2.sav", &second)) << "the pause menu's save wrote slot 2\n" << e.out;
    EXPECT_EQ(memcmp(&first, &CardSlots[0], sizeof first), 0) << "slot 1 is as it was";
    EXPECT_EQ(second.Game.LevelNumber, 35) << "saved in the same room";
    EXPECT_EQ(std::string(second.Game.SaveName, 8), "HANDMADE") << "DONE keeps the name";
    EXPECT_EQ(memcmp(second.Game.Trophies, first.Game.Trophies, 33 * 5), 0) << "the same awards";

    const Ended check = run(place, {"--check-save", saves + "/slot2.sav"});
    EXPECT_EQ(check.code, 0) << check.out << check.err;
    EXPECT_EQ(check.out, "save ok\n");
}

TEST(SaveMenuRun, DamagedSlotFileIsEmptyAndTheOthersStillLoad)
{
    Place place;
    ASSERT_TRUE(place.make());
    const std::string saves = place.root.path() + "/saves";
    saves_set_folder(saves.c_str());
    memset(CardSlots, 0, sizeof CardSlots);
    CardSlots[0] = made_save();
    CardSlots[1] = made_save();
    CardSlots[1].Game.LevelNumber = 34;
    card_save();
    saves_set_folder(nullptr);
    Bytes hurt = slurp_bytes(saves + "/slot1.sav");
    ASSERT_GT(hurt.size(), 200u);
    hurt[200] ^= 1;
    spit_bytes(saves + "/slot1.sav", hurt);

    // CROSS on the damaged slot 1 does nothing; then slot 2 loads.
    std::vector<Press> p = load_slot(0);
    for (Press q : {Press{520, Right}, {560, Cross}})
        p.push_back(q);
    const Ended e = run(place, run_args(saves, p, 900));
    ASSERT_EQ(e.code, 0) << e.err;
    EXPECT_NE(e.err.find("slot1.sav can't be read, so that slot is empty."), std::string::npos) << e.err;
    EXPECT_EQ(e.out.find("mode 35 loaded"), std::string::npos) << "the damaged slot isn't loaded\n" << e.out;
    EXPECT_NE(e.out.find("mode 34 loaded"), std::string::npos) << "the next slot loads\n" << e.out;
    EXPECT_EQ(slurp_bytes(saves + "/slot1.sav"), hurt) << "the damaged file is left as it is";
}

// Whatever stands at slot 1's name in place of a good slot file, the slot shows as empty, CROSS
// on it loads nothing, the next slot loads, and what was there is left as it was: the run reads
// no further than the file's own size, and waits on nothing.
TEST(SaveMenuRun, AnythingButASlotFileAtItsNameIsEmpty)
{
    struct Case {
        const char *what;
        int kind;      // 0 bytes written, 1 a link to nowhere, 2 a pipe, 3 a folder
        size_t keep;   // kind 0: the good file's first bytes kept (0: all of them)
        int extra;     // kind 0: bytes added at the end
        int header;    // kind 0: the length the header gives (0: as written)
        bool reported; // "can't be read" on standard error
    };
    const Case cases[] = {
        {"cut inside its header", 0, 10, 0, 0, true},
        {"cut inside its data", 0, 200, 0, 0, true},
        {"one byte longer", 0, 0, 1, 0, true},
        {"a header for 400 bytes", 0, 0, 0, 400, true},
        {"an empty file", 0, 0, 0, -1, true},
        {"a link to nowhere", 1, 0, 0, 0, false},
        {"a pipe", 2, 0, 0, 0, true},
        {"a folder", 3, 0, 0, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Place place;
        ASSERT_TRUE(place.make());
        const std::string saves = place.root.path() + "/saves";
        saves_set_folder(saves.c_str());
        memset(CardSlots, 0, sizeof CardSlots);
        CardSlots[0] = made_save();
        CardSlots[1] = made_save();
        CardSlots[1].Game.LevelNumber = 34;
        card_save();
        saves_set_folder(nullptr);
        const std::string first = saves + "/slot1.sav";
        Bytes bytes = slurp_bytes(first);
        const Bytes second = slurp_bytes(saves + "/slot2.sav");
        ASSERT_EQ(bytes.size(), 16 + sizeof(SaveSlot));
        ASSERT_EQ(unlink(first.c_str()), 0);
        if (c.kind == 0) {
            if (c.header < 0)
                bytes.clear();
            else if (c.header)
                memcpy(bytes.data() + 8, &c.header, 4);
            if (c.keep)
                bytes.resize(c.keep);
            bytes.resize(bytes.size() + c.extra, 0);
            spit_bytes(first, bytes);
        } else if (c.kind == 1) {
            ASSERT_EQ(symlink((place.root.path() + "/nowhere.sav").c_str(), first.c_str()), 0);
        } else if (c.kind == 2) {
            ASSERT_EQ(mkfifo(first.c_str(), 0600), 0); // nothing ever writes to it
        } else {
            ASSERT_EQ(mkdir(first.c_str(), 0700), 0);
        }

        std::vector<Press> p = load_slot(0);
        for (Press q : {Press{520, Right}, {560, Cross}})
            p.push_back(q);
        const Ended e = run(place, run_args(saves, p, 900));
        ASSERT_EQ(e.code, 0) << e.err;
        EXPECT_EQ(e.err.find("slot1.sav can't be read, so that slot is empty.") != std::string::npos, c.reported)
            << e.err;
        EXPECT_EQ(e.out.find("mode 35 loaded"), std::string::npos) << "nothing loads from slot 1\n" << e.out;
        EXPECT_NE(e.out.find("mode 34 loaded"), std::string::npos) << "the next slot loads\n" << e.out;
        EXPECT_EQ(slurp_bytes(saves + "/slot2.sav"), second) << "the other slot file is as it was";
        struct stat st;
        if (c.kind == 0) {
            EXPECT_EQ(slurp_bytes(first), bytes) << "the damaged file is left as it is";
        } else if (c.kind == 1) {
            ASSERT_EQ(lstat(first.c_str(), &st), 0);
            EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link is left";
        } else {
            ASSERT_EQ(lstat(first.c_str(), &st), 0);
            EXPECT_TRUE(c.kind == 2 ? S_ISFIFO(st.st_mode) : S_ISDIR(st.st_mode)) << "it is left";
        }
    }
}

} // namespace
